#pragma once
// The IO-Link channel editor's state without its widgets: one port object per
// port of the converter model, the decoded IODD of each port, the byte limits
// of the exchange areas and the texts of the port grid's rows. The editor
// dialog binds its widgets to this object; it is restored from
// IOLink_SetAccess.xml (Load_Configuration), checked before saving
// (Check_Configuration) and saved through the file writer (Save_Configuration).
#include <QChar>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

#include "common/lang_format.h"
#include "iolink/channel_iolink.h"
#include "iolink/converter_model.h"

struct TIOLink_File_Port;
class TIODD;
class TSimpleDataType;

// The texts of one row of the port grid (row k+1 for port k+1), as the grid
// shows them.
struct TIOLink_Port_Row {
    QString Channel;               // column 0: "Channel #01" for port 1
    QString Pin4Mode;              // 1 "Pin 4 Mode"
    QString Type;                  // 2 "Type": "A" or "B" (master family only)
    QString ReadPin2;              // 3 "Read Pin 2": "Y" / "N"
    bool ReadPin2_Editable = true; //   the cell can be edited (class A ports)
    QString Vendor;                // 4 "Vendor"
    QString Device;                // 5 "Device"
    QString FileName;              // 6 "FileName"
    QString TimeOut;               // 7 "TimeOut (s)"
    QString MaxCurrent;            // 8 "Max Current" (master family only)
    QString ResetOnInvalidData;    // 9 "Reset On Invalid Data" (master family only)
};

// A message of the checks: a text id of the language table and the values
// its placeholders show.
struct TIOLink_Check_Message {
    int Id = 0;
    TFormat_Args Args;
    QString Text() const { return Format_Lang(Id, Args); }
};

// The outcome of the checks before saving: the first failure, or success
// with or without the warning about variable positions.
struct TIOLink_Check_Result {
    std::optional<TIOLink_Check_Message> Error;
    bool Warning = false; // show text 1745 (only when there is no error)
    bool Ok() const { return !Error; }
};

// Text ids of the checks' messages.
namespace IOLink_Text {
inline constexpr int Var_Not_Exists = 1277;
inline constexpr int Var_Value_Error = 1278;
inline constexpr int Var_SubIndex_Not_Exists = 1279;
inline constexpr int Var_Type_Not_Exists = 1280;
inline constexpr int Channel_Not_Exists = 1281;
inline constexpr int Var_Value_Empty = 1282;
inline constexpr int PD_In_Gradient = 1283;
inline constexpr int PD_In_Offset = 1284;
inline constexpr int PD_In_Position = 1286;
inline constexpr int PD_In_Bit = 1287;
inline constexpr int PD_Out_Gradient = 1288;
inline constexpr int PD_Out_Offset = 1289;
inline constexpr int PD_Out_Position = 1291;
inline constexpr int PD_Out_Bit = 1292;
inline constexpr int Record_Selection = 1293;
inline constexpr int No_IODD_File = 1700;
inline constexpr int Pin2_Position = 1701;
inline constexpr int Pin2_Bit = 1702;
inline constexpr int Pin4_Position = 1703;
inline constexpr int Pin4_Bit = 1704;
inline constexpr int PD_In_Start = 1705;
inline constexpr int PD_Out_Start = 1706;
inline constexpr int PD_In_Too_Many = 1707;
inline constexpr int PD_Out_Too_Many = 1708;
inline constexpr int Event_TimeOut = 1725;
inline constexpr int Event_Position = 1726;
inline constexpr int Var_Position = 1727;
inline constexpr int Var_ReadTime = 1730;
inline constexpr int Port_TimeOut = 1732;
inline constexpr int Var_ReadPos = 1735;
inline constexpr int Max_Current = 1742;
inline constexpr int Var_Position_Warning = 1745;
inline constexpr int File_Not_Readable = 1747;
} // namespace IOLink_Text

// "Disable", "IO-Link", "DIn" and "DOut" (exact, case-sensitive) come back
// unchanged; any other text gives "Disable".
QString Get_Pin4Mode(const QString &Pin4Mode);

// True when `Value` is a valid value of the simple type: BooleanT 0 or 1,
// UIntegerT 0 .. 2^BitLength - 1, IntegerT -2^(BitLength-1) ..
// 2^(BitLength-1) - 1 (whole decimal numbers only, as 64-bit integers),
// Float32T a number written with the decimal separator `dec_sep` (the
// user's, Get_Decimal_Separator, when not given), any text for other types.
bool Check_SimpleDataType(const TSimpleDataType &aSimpleDT, const QString &Value, QChar dec_sep = QChar());

class TIOLink_Editor_State {
public:
    TIOLink_Editor_State();
    ~TIOLink_Editor_State();
    TIOLink_Editor_State(const TIOLink_Editor_State &) = delete;
    TIOLink_Editor_State &operator=(const TIOLink_Editor_State &) = delete;

    int Edition = 0; // the Device_Type the state was created for
    int Num_Channels = 0;
    int NChannelsA = 0;
    int NChannelsB = 0;
    int IndexDeviceCiabatta = 0;
    int Protocol = 0;
    int IIoT_Protocol = 0;
    int Protocol_Max_Byte_In = 1438;
    int Protocol_Max_Byte_Out = 1438;

    TChannels Channels;                            // entry k: port k+1
    std::vector<std::unique_ptr<TIODD>> IODD_List; // entry k: the decoded IODD of port k+1, or empty
    QVector<TIOLink_Port_Row> Port_Rows;           // entry k: row k+1 of the port grid

    // Decimal separator of the checks (gradients and Float32T values): the
    // user's setting (Get_Decimal_Separator) unless set otherwise.
    QChar DecSep;

    // The decoded IODD of port `index` (from 0), or nullptr.
    TIODD *IODD(int index) const;

    // Everything the editor does when it is shown, without its widgets: the
    // model from ParGen.xml, fresh ports, the saved configuration, then the
    // automatic placement where the edition uses it.
    void Show();

    // Fresh port objects for `model` in edition `edition`: every port
    // "Disable", the class by the port-class rule, no IODDs, the rows empty
    // but for the channel names. Byte limits back to 1438.
    void Create_Ports(const TConverterModel &model, int edition);

    // Restores the state saved in IOLink_SetAccess_File into fresh ports of
    // the model Create_Ports set (ParGen_File, Project_Path and
    // IOLink_StaDef_Path are the open configuration's). A file that cannot
    // be read is reported through the message layer and leaves the ports as
    // created; an IODD copy that cannot be read leaves its port without
    // lists.
    void Load_Configuration();
    void Load_Configuration(const QString &pargen_file, const QString &setaccess_file);

    // The checks before saving. Check_Configuration shows the first failure
    // (or the warning) through the message layer and returns whether the
    // configuration may be saved; Check returns the same without showing.
    bool Check_Configuration();
    TIOLink_Check_Result Check() const;

    // The value check of variable entry `Ind_Var` of port `Ind_Chan` (both
    // from 0) against its IODD data type. VarInRange shows its failure.
    bool VarInRange(const QString &Value, int Ind_Chan, int Ind_Var);
    std::optional<TIOLink_Check_Message> Var_Value_Error(const QString &Value, int Ind_Chan, int Ind_Var) const;

    // The add-names pass over every port that has an IODD.
    void Add_Name_to_Configuration();

    // The whole file from the port objects (range names from each port's IODD).
    QByteArray Configuration_Bytes() const;
    bool Save_Configuration(const QString &path, QString *error = nullptr) const;

private:
    void Fresh_Ports();
    void Default_Rows();
    void Class_Row(int k);
    void Restore_Port(int k, const TIOLink_File_Port &saved, int &start);
};
