#pragma once
// What the lower panels of the IO-Link channel editor show for one port,
// without the widgets: the texts of the variables grid, the process-data
// grids and their variant choice, the events grid, the identity and
// transport labels and the I/O options grid, and the rules that say which
// columns are shown and which cells can be edited. The editor form writes
// these texts into its grids; the port object (TChannel_IOLink) and the
// port's decoded IODD (TIODD) are the sources.
//
// "Text of x" below is the port IODD's text for x (TIODD::GetDesc_ExtTextCol):
// the IODD's text when x is a text id, else x itself.
#include <QString>
#include <QStringList>
#include <QVector>

#include "iolink/channel_iolink.h"

class TIODD;
class TVariable;
class TProcessDataInOut;

// Fieldbus protocol codes of the IO-Link master family (TConverterModel::Protocol).
namespace IOLink_Protocol {
inline constexpr int None = 0;
inline constexpr int PROFINET = 1;
inline constexpr int EtherNetIP = 2;
inline constexpr int Modbus_TCP = 3;
inline constexpr int EtherCAT = 4;
} // namespace IOLink_Protocol

// ---------------------------------------------------------------- variables grid

namespace IOLink_Var_Col {
inline constexpr int Enable = 0;
inline constexpr int Index = 1;
inline constexpr int SubIndex = 2;
inline constexpr int Id = 3;
inline constexpr int Name = 4;
inline constexpr int Type = 5;
inline constexpr int Access = 6;
inline constexpr int Length = 7;
inline constexpr int SindAccSupp = 8;
inline constexpr int TotBitLen = 9;
inline constexpr int BitOff = 10;
inline constexpr int Default_Value = 11;
inline constexpr int Value = 12;
inline constexpr int Position = 13;
inline constexpr int Start_Bit = 14;
inline constexpr int On_CMD = 15;
inline constexpr int On_Change = 16;
inline constexpr int On_Timer = 17;
inline constexpr int Time = 18;
inline constexpr int Read_Pos = 19;
inline constexpr int Read_Start_Bit = 20;
inline constexpr int Read_Time = 21;
inline constexpr int Description = 22;
inline constexpr int Count = 23;
} // namespace IOLink_Var_Col

// Header text ids of the 23 columns, "Enable" (1247) to "Description" (1227).
extern const int IOLink_Var_Header_Ids[IOLink_Var_Col::Count];

// Check-box columns ("Y"/"N"): Enable, On CMD, On Change, On Timer.
bool IOLink_Var_Is_Check_Column(int col);

// Whether column `col` is shown: "Position" to "Read Time (ms)" (13-21) in
// editions 1, 3, 5, 6, 7, 16, 18 and 19 and the master family with protocol
// 1 to 4; "On CMD" (15) not in editions 16 and 19 nor the master family with
// protocol 1, 2 or 4. The other columns always.
bool IOLink_Var_Column_Shown(int edition, int protocol, int col);

// Width in pixels of column `col`; 0 where the grid's default applies
// (columns 13-21 have their own widths only in editions 1, 3, 5, 6, 7 and 18
// and the master family with protocol 3).
int IOLink_Var_Column_Width(int edition, int protocol, int col);

// Whether column `col` of a row with the access text `access` is read-only:
// the IODD's facts (1-11, 22) always; the places (13, 14, 19, 20) in edition
// 19 and the master family with protocol 1 or 4; "Read Only" rows 12-18;
// "Write Only" rows 19-21.
bool IOLink_Var_Cell_Read_Only(int edition, int protocol, const QString &access, int col);

// Whether column `col` shows one of the IODD's facts (1-11, 22) rather than
// one of the user's settings (0, 12-21); the two kinds are coloured apart.
bool IOLink_Var_Is_Fact_Column(int col);

// The rows of one variable: the row of the whole variable, then one per
// record item, or one per array element when the element type is one entry.
// `aVar` is the variable, `refVar` the standard-variable reference it is
// shown through (or nullptr), `VarRef` True for a standard variable.
struct TIOLink_Var_Row {
    QStringList Cells; // IOLink_Var_Col::Count texts; check columns "Y" / "N"
};
QVector<TIOLink_Var_Row> IOLink_Var_Rows(const TChannel_IOLink &port, const TVariable &aVar, const TVariable *refVar,
                                         bool VarRef, const TIODD &iodd);

// The variables of an IODD in grid order: the standard-variable references
// whose standard variable exists, then the own variables.
struct TIOLink_Var_Entry {
    const TVariable *aVar = nullptr;
    const TVariable *refVar = nullptr;
    bool VarRef = false;
};
QVector<TIOLink_Var_Entry> IOLink_Var_Entries(const TIODD &iodd);
// Whether the IODD has own variables (its variable list is not empty).
bool IOLink_Has_Own_Variables(const TIODD &iodd);

// ---------------------------------------------------------------- process data

namespace IOLink_PD_Col {
inline constexpr int Id = 0;
inline constexpr int SubIndex = 1;
inline constexpr int Name = 2;
inline constexpr int Type = 3;
inline constexpr int Length = 4;
inline constexpr int Gradient = 5;
inline constexpr int Offset = 6;
inline constexpr int Position = 7;
inline constexpr int Start_Bit = 8;
inline constexpr int Modbus_Add = 9;
inline constexpr int Count = 10;
} // namespace IOLink_PD_Col

// Header text ids of the process-data grids (in, out).
extern const int IOLink_PD_In_Header_Ids[IOLink_PD_Col::Count];
extern const int IOLink_PD_Out_Header_Ids[IOLink_PD_Col::Count];

// "Modbus Add" of a position text: the 16-bit register holding the byte
// (position div 2) when the text is a whole number (Str_To_Int_Def) of 0 or
// more, else "".
QString IOLink_Modbus_Add(const QString &position);

// The "Modbus Add" column is shown for the master family with Modbus TCP.
bool IOLink_Modbus_Add_Shown(int edition, int protocol);

// The rows of one process data of direction `PdIn`: one for a simple type,
// one per record item, one per array element (sub-index k+1, the place of
// element k), each with its "Modbus Add".
QVector<QStringList> IOLink_PD_Rows(const TChannel_IOLink &port, const TProcessDataInOut &aPD, bool PdIn,
                                    const TIODD &iodd);

// The items of the variant choice, one per process-data variant: "Var Name :
// <name>, SubIndex : <s>, Value : <v>" when the condition's variable exists
// in the IODD, else "<VariableId> <SubIndex> <Value>".
QStringList IOLink_PD_Condition_Items(const TIODD &iodd);

// ---------------------------------------------------------------- events

namespace IOLink_Event_Col {
inline constexpr int Enable = 0;
inline constexpr int Code = 1;
inline constexpr int Name = 2;
inline constexpr int Type = 3;
inline constexpr int TimeOut = 4;
inline constexpr int Position = 5;
inline constexpr int Start_Bit = 6;
inline constexpr int Mnemonic = 7;
inline constexpr int Count = 8;
} // namespace IOLink_Event_Col

extern const int IOLink_Event_Header_Ids[IOLink_Event_Col::Count];

// One row per event of the port; one row "N" with the other cells empty
// when it has none.
QVector<QStringList> IOLink_Event_Rows(const TChannel_IOLink &port);

// ---------------------------------------------------------------- identity, transport

struct TIOLink_Identity_Texts {
    QString VendorId, VendorName, DeviceId, VendorText, VendorUrl, DeviceName, DeviceFamily;
    QVector<QStringList> Variants; // product id, name, description per device variant
};
TIOLink_Identity_Texts IOLink_Identity_Texts(const TIODD &iodd);

struct TIOLink_Transport_Texts {
    QString BitRate, MinCycleTime, SIOSupported, MSequenceCapability;
};
TIOLink_Transport_Texts IOLink_Transport_Texts(const TIODD &iodd);

// ---------------------------------------------------------------- I/O options

namespace IOLink_IO_Col {
inline constexpr int Name = 0;
inline constexpr int Access = 1;
inline constexpr int Position = 2;
inline constexpr int Start_Bit = 3;
inline constexpr int Invert = 4;
inline constexpr int Input_Type = 5;
inline constexpr int Mnemonic = 6;
inline constexpr int Count = 7;
} // namespace IOLink_IO_Col

extern const int IOLink_IO_Header_Ids[IOLink_IO_Col::Count];
// Items of the "Input Type" choice.
QStringList IOLink_Input_Types();

// The two rows of the I/O options grid for a port (row 1 pin 2, row 2 pin 4).
struct TIOLink_IO_Options {
    QStringList Rows[2]; // IOLink_IO_Col::Count texts each
    bool Shown[2] = {true, true};
    bool Place_Read_Only = false;      // "Position" and "Start Bit" (automatic placement)
    bool Pin_Read_Only = false;        // "Position" to "Menmonic" of every row (no pin in use)
    bool Pin4_Input_Read_Only = false; // "Input Type" of the pin 4 row
};
TIOLink_IO_Options IOLink_IO_Options(const TChannel_IOLink &port, int edition, int protocol);
