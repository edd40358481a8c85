/*
 * Defines the OPC UA server variable table: its drop-down items, column layouts, default rows,
 * type lengths and row checks that yield a numbered failure. It also reads and writes the rule
 * file and converts enabled rows into TOPC_UA_Var records for the image. Loading goes through
 * TOPC_UA_Server_File, whose rows, root and has_variables are then used in one of two ways. The
 * editor path, Load_OPC_UA_Server_File, normalises the check boxes; the image path,
 * OPC_UA_Server_Image_Variables, uses the rows as read and checks root and section first.
 */
#include "rules_iiot/opcua_server_rules.h"

#include "common/field_numbers.h"
#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/numbers.h"
#include "rules_iiot/opcua_server_section.h"

#include <QDir>

namespace C = OPC_UA_Srv_Col;

namespace {
constexpr int Txt_Position_Error = 4927;
constexpr int Txt_Length_Error = 4940;
constexpr int Txt_Start_Bit_Error = 4941;
const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");
const QString Root = QLatin1String(OPC_UA_Server_Root);
const QString Variables = QStringLiteral("OPC_UA_Server_Variables");

// A row's failure with its whole message.
TRule_Failure Failure(int row, int text_id, qint64 bound)
{
    TRule_Failure f;
    f.row = row;
    f.text_id = text_id;
    // The text is filled in order with the 1-based row and the bound, for example row 3 and 65536
    // for a position over 16 bits.
    f.message = Fill_Percent_D(LT(text_id), {row, bound});
    return f;
}

} // namespace

QStringList OPC_UA_Server_Node_Types() { return {QStringLiteral("Numeric"), QStringLiteral("String")}; }

QStringList OPC_UA_Server_Var_Types()
{
    return {QStringLiteral("Boolean"),   QStringLiteral("Signed Byte"), QStringLiteral("Byte"),
            QStringLiteral("Int16"),     QStringLiteral("UInt16"),      QStringLiteral("Int32"),
            QStringLiteral("UInt32"),    QStringLiteral("Int64"),       QStringLiteral("UInt64"),
            QStringLiteral("Float"),     QStringLiteral("Double"),      QStringLiteral("String"),
            QStringLiteral("ByteString")};
}

QStringList OPC_UA_Server_RW_Types() { return {QStringLiteral("Read Only"), QStringLiteral("Read/Write")}; }

QStringList OPC_UA_Server_Start_Bits()
{
    QStringList l;
    for (int i = 0; i < 8; ++i)
        l << QString::number(i);
    return l;
}

const TRule_Table_Layout &OPC_UA_Server_Layout()
{
    // C::Type is given as the key column with TBlank_Key::Skipped as its blank-key rule.
    // OPC_UA_Server_Check and Load walk rows with this layout.
    static const TRule_Table_Layout layout{Variables,
                                           {{QStringLiteral("Enable"), C::Enable},
                                            {QStringLiteral("NodeType"), C::Node_Type},
                                            {QStringLiteral("Type"), C::Type},
                                            {QStringLiteral("Position"), C::Position},
                                            {QStringLiteral("StartBit"), C::Start_Bit},
                                            {QStringLiteral("Length"), C::Length},
                                            {QStringLiteral("Name"), C::Name},
                                            {QStringLiteral("ReadWrite"), C::RW},
                                            {QStringLiteral("Swap"), C::Swap},
                                            {QStringLiteral("SwapWord"), C::Swap_Word},
                                            {QStringLiteral("SwapAll"), C::Swap_All},
                                            {QStringLiteral("Mnemonic"), C::Mnemonic}},
                                           C::Type,
                                           TBlank_Key::Skipped};
    return layout;
}

const TRule_Table_Layout &OPC_UA_Server_File_Layout()
{
    // The file layout copies the editor layout and changes only blank_key to Ends_Table; Compose
    // writes with it.
    static const TRule_Table_Layout layout = [] {
        TRule_Table_Layout l = OPC_UA_Server_Layout();
        l.blank_key = TBlank_Key::Ends_Table;
        return l;
    }();
    return layout;
}

QStringList OPC_UA_Server_Empty_Row(int number)
{
    QStringList row;
    // Making C::Count cells first keeps every column index used below in range.
    for (int c = 0; c < C::Count; ++c)
        row << QString();
    row[0] = QString::number(number);
    row[C::Enable] = Yes;
    // Only the check boxes get defaults here; Type, Length and Read/Write stay empty.
    row[C::Swap] = row[C::Swap_Word] = row[C::Swap_All] = No;
    return row;
}

bool OPC_UA_Server_Type_Length(const QString &type, QString &length, bool &editable)
{
    static const struct {
        const char *type;
        const char *length;
        bool editable;
    } presets[] = {
            {"Boolean", "1", false},    {"Signed Byte", "1", false}, {"Byte", "1", false},   {"Int16", "2", false},
            {"UInt16", "2", false},     {"Int32", "4", false},       {"UInt32", "4", false}, {"Float", "4", false},
            {"Int64", "8", false},      {"UInt64", "8", false},      {"Double", "8", false}, {"String", "10", true},
            {"ByteString", "10", true},
    };
    // A linear search over the 13 presets. An unknown type, including an empty one, returns false
    // and leaves length and editable unchanged.
    for (const auto &p : presets)
        if (type == QLatin1String(p.type)) {
            length = QLatin1String(p.length);
            editable = p.editable;
            return true;
        }
    return false;
}

bool OPC_UA_Server_Set_Length(QStringList &row, const QString &type)
{
    QString length;
    // Starting true means a type with no preset leaves Length as it was and reports it editable.
    // For example, "Int32" writes "4" and returns false, while "String" writes "10" and returns
    // true.
    bool editable = true;
    if (OPC_UA_Server_Type_Length(type, length, editable))
        row[C::Length] = length;
    // Read/Write is filled only when the cell is empty, so a chosen "Read Only" survives a type
    // change.
    if (row[C::RW].isEmpty())
        row[C::RW] = QStringLiteral("Read/Write");
    return editable;
}

int OPC_UA_Server_Check_Row(const QStringList &row, qint64 &bound)
{
    // The position range is checked only for a row with a type. bound becomes the first value over
    // the limit so the message can show it.
    if (!row.value(C::Type).trimmed().isEmpty()
        && !Rule_In_Range(row.value(C::Position), 0, OPC_UA_Server_Max_Position)) {
        bound = OPC_UA_Server_Max_Position + 1;
        return Txt_Position_Error;
    }
    return OPC_UA_Server_Field_Check(row, bound);
}

int OPC_UA_Server_Field_Check(const QStringList &row, qint64 &bound)
{
    // Each field must fit the 16 bits the image stores it in. For example, Position "70000" fails
    // with bound 65536, while Length and Start Bit failures report 65535.
    if (!Field_Fits(row.value(C::Position), 0, 0xFFFF)) {
        bound = 0x10000;
        return Txt_Position_Error;
    }
    bound = 0xFFFF;
    if (!Field_Fits(row.value(C::Length), 0, 0xFFFF))
        return Txt_Length_Error;
    if (!Field_Fits(row.value(C::Start_Bit), 0, 0xFFFF))
        return Txt_Start_Bit_Error;
    return 0;
}

TRule_Failure OPC_UA_Server_Check(const TRule_Rows &rows)
{
    for (int i : Rule_Walk(rows, OPC_UA_Server_Layout())) {
        const QStringList &r = rows[i];
        // Only an exact "Y" is checked, so disabled rows may hold anything. The first failure
        // stops the walk, with rows numbered from 1.
        if (r.value(C::Enable) != Yes)
            continue;
        qint64 bound = 0;
        if (const int id = OPC_UA_Server_Check_Row(r, bound))
            return Failure(i + 1, id, bound);
    }
    return TRule_Failure();
}

QString OPC_UA_Server_Check_Message(const TRule_Failure &failure)
{
    if (!failure.message.isEmpty())
        return failure.message;
    // A failure without a message is filled here with OPC_UA_Server_Max_Position + 1 as its second
    // value, whatever its text id.
    return Fill_Percent_D(LT(failure.text_id), {failure.row, OPC_UA_Server_Max_Position + 1});
}

TRule_File_Read TOPC_UA_Server_File::Load(const QString &path)
{
    QVector<TRule_File_Table> tables;
    const TRule_File_Read r = Read_Rule_File_All(path, {{OPC_UA_Server_Layout(), C::Count}}, tables);
    rows = tables.value(0).rows;
    root = r.root;
    has_variables = tables.value(0).found; // a missing section told from an empty one
    return r;
}

bool TOPC_UA_Server_File::Compose(QByteArray &out, QString *error) const
{
    TRule_File_Writer w(Root);
    w.Write_Table(OPC_UA_Server_File_Layout(), rows);
    return w.Finish(QLatin1String(OPC_UA_Server_Version), out, error);
}

bool Compose_OPC_UA_Server_File(const TRule_Rows &rows, QByteArray &out, QString *error)
{
    TOPC_UA_Server_File file;
    file.rows = rows;
    return file.Compose(out, error);
}

TRule_File_Read Load_OPC_UA_Server_File(const QString &path, TRule_Rows &rows)
{
    TOPC_UA_Server_File file;
    TRule_File_Read r = file.Load(path);
    // On a failed read, rows is left untouched and the read result is returned as it is.
    if (!r.read)
        return r;
    // Only an exact "N" leaves a box unticked.
    for (QStringList &row : file.rows)
        for (int c : {int(C::Enable), int(C::Swap), int(C::Swap_Word), int(C::Swap_All)})
            row[c] = row[c] == No ? No : Yes;
    // Fill_Rule_Table copies the file rows into the caller's table, and its result is kept as the
    // read's surplus.
    r.surplus = {Fill_Rule_Table(file.rows, rows)};
    return r;
}

bool OPC_UA_Server_Image_Variables(const TOPC_UA_Server_File &file, const QString &path, QVector<TOPC_UA_Var> &out,
                                   QString *error)
{
    out.clear();
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        out.clear();
        return false;
    };
    // Both refusals use text 3791 with the file as shown and the missing name: first the root,
    // then the variables section. An empty but present section passes.
    if (file.root != Root)
        return fail(LT(3791).arg(Rule_File_Shown(path), Root));
    if (!file.has_variables)
        return fail(LT(3791).arg(Rule_File_Shown(path), Variables));
    auto yes = [](const QString &text) { return text.toUpper() == Yes; };
    for (int i = 0; i < file.rows.size(); ++i) {
        const QStringList &row = file.rows.at(i);
        // These rows are as loaded, without the box normalisation of Load_OPC_UA_Server_File. So
        // only an exact "Y" enables a row, while the swap boxes accept either case through yes().
        if (row.value(C::Enable) != Yes)
            continue;
        qint64 bound = 0;
        // Only the 16-bit field checks run here, not the position range of
        // OPC_UA_Server_Check_Row. A failure discards every variable built so far through fail.
        if (const int id = OPC_UA_Server_Field_Check(row, bound))
            return fail(Rule_File_Refusal(path, 0, Failure(i + 1, id, bound)));
        TOPC_UA_Var v;
        // Node_Type and RW are compared exactly, so "string" or "read/write" leave their bits
        // clear.
        if (row.value(C::Node_Type) == QLatin1String("String"))
            v.Options |= 0x0100;
        if (row.value(C::RW) == QLatin1String("Read/Write"))
            v.Options |= 0x0001;
        if (yes(row.value(C::Swap)))
            v.Options |= 0x0010;
        if (yes(row.value(C::Swap_Word)))
            v.Options |= 0x0020;
        if (yes(row.value(C::Swap_All)))
            v.Options |= 0x0040;
        v.VarType = Get_OPC_UA_Server_Type(row.value(C::Type));
        // When Field_Number finds no number, Position and BitStart default to 0 and Length to 1.
        v.Position = quint16(Field_Number(row.value(C::Position)).value_or(0));
        v.BitStart = quint16(Field_Number(row.value(C::Start_Bit)).value_or(0));
        v.Length = quint16(Field_Number(row.value(C::Length)).value_or(1));
        v.Name = row.value(C::Name);
        out.append(v);
    }
    return true;
}
