#pragma once
// The IO-Link channel editor's data model: one port object per IO-Link port
// of the converter with its settings and the lists of what the port's device
// exchanges with the other side (variables, process data, events).
//
// Values are held as the grids show them and the configuration file stores
// them (texts); numbers are converted where they are used.
#include <QString>
#include <QVector>
#include <optional>

// Copy of one single value or value range of a process-data item's type.
struct TValueRangeCopy {
    enum Kind { Boolean, Integer, Float32 };
    Kind kind = Integer;
    bool ValueType = false;   // Integer/Float32: true = a single value, false = a range
    bool BoolValue = false;   // Boolean: the value
    qint64 Value = 0, LowerValue = 0, UpperValue = 0;       // Integer
    float FValue = 0, FLowerValue = 0, FUpperValue = 0;     // Float32
    QString Name;             // text id of the IODD (or the text itself)
};

// One device variable, or one array element or record item of it.
struct TVarObjValue {
    bool Enable = false;
    QString Index;
    QString SubIndex;
    QString Value;
    QString Dimension = QStringLiteral("0");
    QString Access;
    QString total_bit_length;
    QString subindexAccessSupported;
    QString bit_offset;
    bool SubindexAccSupPresent = false;
    QString Position;
    QString Bit;
    bool On_CMD = false;
    bool On_Change = false;
    bool On_Timer = false;
    QString Time;
    QString ReadTime;
    QString ReadPos;
    QString ReadBit;
    bool SubIndex_Present = false;
    QString Name;
    QString VarType;
};

// One process-data item (the whole process data, a record item or an array element).
struct TProcDataObjValue {
    QString variableId;
    QString SubIndex;
    QString BitLength = QStringLiteral("0");
    QString BitOffset = QStringLiteral("0");
    QString gradient = QStringLiteral("1");
    QString offset = QStringLiteral("0");
    QString unitCode = QStringLiteral("-1");
    QString position = QStringLiteral("0");
    QString bit = QStringLiteral("0");
    QString Name;
    QString VarType;
    QVector<TValueRangeCopy> ValueRangeList;   // empty = none
};

// One device event.
struct TEventObjValue {
    int RealCode = -1;
    bool Enable = false;
    QString Code = QStringLiteral("-1");
    QString Name;
    QString Description;
    QString EventType;
    QString TimeOut = QStringLiteral("0");
    QString Position = QStringLiteral("0");
    QString Bit = QStringLiteral("0");
    QString Mnemonic;
};

// One IO-Link port.
class TChannel_IOLink {
public:
    QString IODD_File;
    QString VendorID;
    QString VendorName;
    QString DeviceID;
    QString DeviceName;
    QString Pin4Mode;
    QString ReadPin2 = QStringLiteral("N");
    bool TypeA = true;
    QString Pin2_Pos;
    QString Pin2_Bit;
    QString Pin2_Inv = QStringLiteral("N");
    QString Pin2_In_Type = QStringLiteral("None");
    QString Pin2_Mne;
    QString Pin4_Pos;
    QString Pin4_Bit;
    QString Pin4_Inv = QStringLiteral("N");
    QString Pin4_Mne;
    QString TimeOut;
    QString MaxCurrent;
    QString ResetOnInvalidData = QStringLiteral("N");
    int ProcDataCondition = 0;
    QVector<TVarObjValue> Var_List;
    // Absent until the first insertion; ProcessData_Erase makes them absent again.
    std::optional<QVector<TProcDataObjValue>> ProcDataIn_List;
    std::optional<QVector<TProcDataObjValue>> ProcDataOut_List;
    QVector<TEventObjValue> Event_List;

    // Variable look-ups by (Index, SubIndex); the first match wins.
    int Get_Index(const QString &index, const QString &subindex) const;
    bool Get_Enable(const QString &index, const QString &subindex) const;
    QString Get_Value(const QString &index, const QString &subindex) const;
    QString Get_Position(const QString &index, const QString &subindex) const;
    QString Get_Bit(const QString &index, const QString &subindex) const;
    QString Get_Time(const QString &index, const QString &subindex) const;
    QString Get_Read_Position(const QString &index, const QString &subindex) const;
    QString Get_ReadPos(const QString &index, const QString &subindex) const { return Get_Read_Position(index, subindex); }
    QString Get_Read_Bit(const QString &index, const QString &subindex) const;
    QString Get_ReadBit(const QString &index, const QString &subindex) const { return Get_Read_Bit(index, subindex); }
    QString Get_ReadTime(const QString &index, const QString &subindex) const;
    bool Get_On_CMD(const QString &index, const QString &subindex) const;
    bool Get_On_Change(const QString &index, const QString &subindex) const;
    bool Get_On_Timer(const QString &index, const QString &subindex) const;

    // Process-data look-ups by (variableId, SubIndex) in the list of one direction.
    int PD_Get_Index(bool PdIn, const QString &VarId, const QString &SubIndex) const;
    QString PD_Get_Gradient(bool PdIn, const QString &VarId, const QString &SubIndex) const;
    QString PD_Get_Offset(bool PdIn, const QString &VarId, const QString &SubIndex) const;
    QString PD_Get_UnitCode(bool PdIn, const QString &VarId, const QString &SubIndex) const;
    QString PD_Get_Position(bool PdIn, const QString &VarId, const QString &SubIndex) const;
    QString PD_Get_Bit(bool PdIn, const QString &VarId, const QString &SubIndex) const;
    // By list position, VarId not compared.
    QString PD_Get_Position_Arr(bool PdIn, const QString &VarId, int SubIndex) const;
    QString PD_Get_Bit_Arr(bool PdIn, const QString &VarId, int SubIndex) const;

    int Event_Get_Index(int Code) const;

    void ProcessData_Erase();

    // The list of one direction, created when absent.
    QVector<TProcDataObjValue> &PD_List(bool PdIn);
    const std::optional<QVector<TProcDataObjValue>> &PD_List_Opt(bool PdIn) const
    {
        return PdIn ? ProcDataIn_List : ProcDataOut_List;
    }

private:
    const TVarObjValue *Find_Var(const QString &index, const QString &subindex) const;
    const TProcDataObjValue *Find_PD(bool PdIn, const QString &VarId, const QString &SubIndex) const;
};

using TChannels = QVector<TChannel_IOLink>;
