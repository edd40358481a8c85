#pragma once
// The BACnet objects of the BACnet slave converter (edition 5): the object
// types, the read and write tables of the object editor, their checks, and
// the document of the file BACnet_Slave_SetAccess.xml, through which the
// editor, the image section and the EDE file read it.
//
// The file: root BACnet_to_Modbus with, always both and in this order,
// BACnet_in_Read and BACnet_in_Write, each holding one `row` per table row
// with the attributes Data_Type, Eng_Unit, Position, Bit, Length, Swap,
// SwapWord, Mnemonic (the cell texts as they stand); the comment
// "SW_VERSION = 1.101" after the root. The rows of a table end at the first
// row whose Data Type is blank.
//
// Table columns (both tables): 1 Data Type, 2 Eng. Unit, 3 Position,
// 4 Start Bit, 5 Length, 6 Swap, 7 Swap Word, 8 Mnemonic.
#include "common/rule_file.h"
#include "rules_fieldbus/rule_file_values.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// ---- object types --------------------------------------------------------

// BACnetObjectType codes of the types the object files name.
namespace BACnet_Object_Code {
enum : int {
    Analog_Input = 0,
    Analog_Output = 1,
    Analog_Value = 2,
    Binary_Input = 3,
    Binary_Output = 4,
    Binary_Value = 5,
    Multi_State_Input = 13,
    Multi_State_Output = 14,
    Multi_State_Value = 19,
    Life_Safety_Point = 21,
    Life_Safety_Zone = 22,
    Accumulator = 23,
    Access_Door = 30,
    CharacterString_Value = 40,
    DateTime_Value = 44,
    Integer_Value = 45,
    Large_Analog_Value = 46,
    OctetString_Value = 47,
    Positive_Integer_Value = 48,
};
} // namespace BACnet_Object_Code

// The 19 types as the files name them, upper case ("ANALOG INPUT",
// "ANALOG OUT", ..., "OCTET STRING", "POSITIVE INTEGER VALUE"), with their
// codes, in ascending code order.
struct TBACnet_Object_Type {
    const char *name;
    int code;
};
constexpr int BACnet_Object_Type_Count = 19;
const TBACnet_Object_Type &BACnet_Object_Type(int index);
// The upper-case name of a code ("" for a code that is none of the 19).
QString BACnet_Object_Type_Name(int code);
// The index (0..18) of a code in the list above, -1 for none.
int BACnet_Object_Type_Index(int code);

// ---- the file ------------------------------------------------------------

inline const QString BACnet_Objects_Root = QStringLiteral("BACnet_to_Modbus");
inline const QString BACnet_Objects_Version = QStringLiteral("1.101");
inline const QString BACnet_Read_Section = QStringLiteral("BACnet_in_Read");
inline const QString BACnet_Write_Section = QStringLiteral("BACnet_in_Write");

// Attributes of a row.
namespace BACnet_Attr {
inline constexpr char Data_Type[] = "Data_Type";
inline constexpr char Eng_Unit[] = "Eng_Unit";
inline constexpr char Position[] = "Position";
inline constexpr char Bit[] = "Bit";
inline constexpr char Length[] = "Length";
inline constexpr char Swap[] = "Swap";
inline constexpr char SwapWord[] = "SwapWord";
inline constexpr char Mnemonic[] = "Mnemonic";
} // namespace BACnet_Attr

// Columns of both tables.
namespace BACnet_Col {
enum : int { Data_Type = 1, Eng_Unit, Position, Bit, Length, Swap, SwapWord, Mnemonic };
}
constexpr int BACnet_Objects_Columns = 9; // the row numbers included

TRule_Table_Layout BACnet_Read_Layout();
TRule_Table_Layout BACnet_Write_Layout();

// ---- the tables ----------------------------------------------------------

// Size of the input and of the output exchange array (positions 0..1439).
constexpr int BACnet_Exchange_Bytes = 1440;

// Objects of both tables together, and rows of each table: 1000 with the
// 32-character descriptions (BACnet_Desc_Chars_Limit "1"), else 2000.
int BACnet_Object_Limit(bool long_descriptions);

// The Data Type items of the read table and of the write table, in list order.
QStringList BACnet_Read_Data_Types();
QStringList BACnet_Write_Data_Types();

// The Length the write table sets when a Data Type is chosen (the text is
// compared upper case): "4", "8" or "1"; "" for a type without a preset.
QString BACnet_Length_Preset(const QString &data_type);

// Text ids of the editor.
constexpr int Txt_BACnet_Error_Row = 2132;
constexpr int Txt_BACnet_Too_Many = 2159; // + the limit, without a row
constexpr int Txt_BACnet_Delete_Row = 2160;

// The checks: the read table, then the write table, each row up to the first
// blank Data Type in order: Eng. Unit 0..65535, Position 0..nbytes-1 (+ the
// bound), a binary type's Start Bit not empty, another type's Length by type,
// the object's last byte (the Position alone for a binary type, else
// Position + Length - 1) below nbytes; then, for a row the image takes, the
// fields the editor leaves open must fit the image: Length and Start Bit
// 0..255 (text 4268). Then the rows of both tables together against `limit`
// (a failure without a row). Data types are known by their exact item text
// in the table's list. The image's view checks the rows the image takes
// after the table's end too, with its defaults (a Start Bit that is no
// number is 0, a binary object's Length that is no number is 1).
TRule_Failure BACnet_Objects_Check(const TRule_Rows &read, const TRule_Rows &write, int nbyte_in, int nbyte_out,
                                   int limit, TRule_View view = TRule_View::Editor);

// ---- the objects as the image takes them ----------------------------------

// The image takes the rows whose Data_Type, upper-cased and not trimmed, is
// one of the 19 names but "OCTET STRING": their code, else -1.
int BACnet_Image_Type(const QString &data_type);

// Objects the image holds: 1023 with 32-character descriptions, else 2047.
int BACnet_Image_Objects(bool long_descriptions);

// One object the image takes, its numbers checked against their fields.
struct TBACnet_Image_Object {
    int code = -1;      // BACnet_Object_Code
    bool write = false; // from the write table
    quint32 position = 0;
    quint16 eng_unit = 0;
    quint8 length = 0;
    quint8 bit = 0;
    bool swap = false;      // exactly "Y"
    bool swap_word = false; // exactly "Y"
    quint16 row = 0;        // read rows 1..R, write rows R + their number
    QString mnemonic;       // whole
};

// ---- the file ------------------------------------------------------------

class TBACnet_Objects_File {
public:
    // The tables' texts (entry c of a row: column c).
    TRule_Rows Read;
    TRule_Rows Write;
    // The sections the file lacks (the editor opens with what there is; the
    // image and the EDE file refuse such a file).
    QStringList Missing_Sections;

    // Reads the file; at most max_rows per table are kept, the others counted
    // as surplus.
    TRule_File_Read Load(const QString &path, int max_rows = std::numeric_limits<int>::max());
    // The file's bytes, as the editor writes them.
    bool Compose(QByteArray &out, QString *error) const;
    // The editor's check.
    TRule_Failure Check(bool long_descriptions) const;

    // The objects the image takes, in file order (read rows first), after
    // the image's checks: a missing section (text 4266), more objects than
    // the image holds (4264), then BACnet_Objects_Check in the image's view
    // with the editor's limit. Empty, with the objects in `out`, when the
    // file passes; else the message naming the file `path`.
    QString Image_Objects(const QString &path, bool long_descriptions,
                          QVector<TBACnet_Image_Object> *out = nullptr) const;
};
