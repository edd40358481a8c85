#pragma once
// The live view's tables without widgets: how the role menus of a channel's
// IODD become the rows of the Identity, Parameters and Diagnosis tables, and
// how its process-data description becomes the rows of the process-data
// tables, with the row object behind each row.
//
// The routines fill a TLive_Table (the texts of every cell of the data rows)
// and a list of row objects, entry r - 1 for grid row r; the form copies the
// texts into its grids and sets the value cells' editors from the row
// objects. Texts taken from the IODD are plain text.
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

#include "iolink/iodd_reader.h"

enum TAccessCell { acNone, acReadWrite, acReadOnly, acWriteOnly };
// ctButton is never assigned: a button is marked by TRowObject::Button.
enum TCellType { ctEdit, ctComboList, ctComboEdit, ctButton };

// Columns of the three parameter tables and of the two process-data tables.
namespace Live_Col {
inline constexpr int VarID = 0, Index = 1, SubIndex = 2, Name = 3, Value = 4, Unit = 5, Default = 6, Dim = 7,
                     Access = 8, Min = 9, Max = 10, Description = 11, Count = 12;
inline constexpr int PD_Name = 0, PD_Value = 1, PD_Unit = 2, PD_Dim = 3, PD_Min = 4, PD_Max = 5, PD_Description = 6,
                     PD_Count = 7;
} // namespace Live_Col

// Header texts: parameter tables 5016..5027 (Identity), 5028..5039
// (Parameters), 5054..5065 (Diagnosis); process data in 5040..5046, out
// 5047..5053.
namespace Live_Text {
inline constexpr int Ident_Headers = 5016, Param_Headers = 5028, Diagn_Headers = 5054;
inline constexpr int PD_In_Headers = 5040, PD_Out_Headers = 5047;
inline constexpr int Unknown_Device = 5066; // channel, vendor id, device id
} // namespace Live_Text

inline const QString Access_Read_Only = QStringLiteral("Read Only");

// Single values and value range of a simple type, shared by both row kinds.
struct TRowValues {
    const TSimpleDataType *SDT = nullptr; // resolved; not owned
    TAccessCell AccessCell = acNone;
    TCellType CellType = ctEdit;
    bool isBoolean = false, isInteger = false, isFloat = false;
    std::vector<bool> BoolValue;
    std::vector<qint64> IntValue;
    std::vector<float> FloatValue;
    QStringList StrDicretoFinal; // display name of each single value
    QStringList StrDicretoId;    // text id of each single value's name
    bool MinMaxExist = false;
    qint64 MinInt = 0, MaxInt = 0;
    float MinFloat = 0, MaxFloat = 0;

    // Index of the single value equal to `value` (by the row's kind), -1 when
    // none.
    int Single_Value_Index(const QVariant &value) const;
    // Min and Max as shown: integer bounds in decimal, float bounds in the
    // shortest general format; empty without exactly one range.
    QString Min_Text(QChar DecSep) const;
    QString Max_Text(QChar DecSep) const;
};

// The object behind one row of a parameter table.
class TRowObject : public TRowValues {
public:
    TVariable *Variable = nullptr; // not owned
    bool Button = false;           // the value cell carries a button
    QString Value;                 // the value the button writes
    QString SubIndex;              // "" for a whole simple variable
    QString ValueOnRead;           // value cell text when the table was filled
    bool ValueChange = false;      // the user changed the value cell since
    QString Gradient, Offset;      // texts of the menu reference
    QString ButtonCaption;         // caption of the value button
};

// The object behind one row of a process-data table.
class TRowPDObject : public TRowValues {
public:
    const TDataType *DT = nullptr; // data type of the whole process data of the direction, resolved
    int BitOffset = 0;
    int SubIndex = -1;
    float Gradient = 1.0f, Offset = 0.0f;
    qint64 UnitCode = 0;
    QString Name, Description;
};

using TRowList = std::vector<std::unique_ptr<TRowObject>>;
using TRowPDList = std::vector<std::unique_ptr<TRowPDObject>>;

// The texts of a table's data rows: Rows[r - 1] holds the cells of grid row r.
struct TLive_Table {
    std::vector<QStringList> Rows;
    int Columns = Live_Col::Count;
    void Clear() { Rows.clear(); }
};

// Shortest general float format: up to 15 significant digits, DecSep as the
// decimal separator, an exponent ("1E20", "1E-5") only where needed.
QString Float_To_Str_General(double value, QChar DecSep);

// A number with either separator: with DecSep other than "." every "." is
// turned into ",", else every "," into "."; then read with DecSep. `def`
// when the text is no number.
double StrToFloatDefSep(const QString &text, double def, QChar DecSep);

// True when the first menu-set entry with that variable id and subindex holds
// Value; none gives false.
bool CheckVarValue(const QString &VarID, const QString &SubIndex, const TIODD *a, int Value);

// Columns 0..3 of row Numvar; the table grows to Numvar rows.
void PrintDataTable(TLive_Table &t, int Numvar, const QString &VarID, const QString &VarIndex,
                    const QString &VarSubIndex, const QString &VarName);

// Fills a row object from a simple type: single values, range, editor, kind;
// and (variable rows) the variable and the button of the reference (MVR or
// MRIR, either may be none).
void DecodeRow(TRowObject &RowObj, const TSimpleDataType *SDT, TVariable *Variable, const TMenuVariableRef *MVR,
               const TMenuRecordItemRef *MRIR, const TIODD *a);
void DecodePDRow(TRowPDObject &RowPDObj, const TSimpleDataType *SDT, const TIODD *a);

// Text of a value cell: the menu-set entry's value as a single value's name,
// scaled (integer and float rows), or unchanged; empty without an entry.
QString GetVarValueText(const QString &VarID, const QString &SubIndex, const TIODD *a, const TRowObject &RowObj,
                        const QString &GradientText, const QString &OffsetText, QChar DecSep);

// Rows of one role menu (and the menus it refers to whose condition holds):
// Numvar counts the rows, RowList gets one row object per row.
void ShowDataSection(const QString &MenuStr, const TIODD *a, TLive_Table &t, int &Numvar, TRowList &RowList,
                     QChar DecSep);

// The process-data variant of the IODD (the first, or with several the
// first without a condition or whose condition holds); none without
// process data.
const TProcessData *Select_Process_Data(const TIODD *a);

// Process-data rows of both directions, scaling and units from the
// observation menu MenuStr.
void PrepareProcessData(const QString &MenuStr, const TIODD *a, TRowPDList &RowIn, TRowPDList &RowOut, QChar DecSep);
void SearchGradientOffset(const QString &MenuStr, const TIODD *a, TRowPDList &RowIn, TRowPDList &RowOut, QChar DecSep);
void SetGradOffUnit(TRowPDList &Rows, int SubIndex, const QString &Gradient, const QString &Offset,
                    const QString &UnitCode, QChar DecSep);

// The cells of a process-data row without its value (column 1 empty).
QStringList PD_Row_Cells(const TRowPDObject &row, QChar DecSep);

// Length in bits of a simple type as resolved (0 when none).
int Simple_Type_Bits(const TSimpleDataType *s);
