/*
 * Reads SNMP_Trap.xml into text rows and derives from them both the editor's checks and the
 * device's variables. Load fills `read` and `write` through Read_Rule_File_All and records, per
 * table, which row elements are enabled and which carry NumBits. Device_Variables depends on that
 * record, so Load must come first. Check walks the rows with SNMP_Check_Tables, and Compose writes
 * them back through TRule_File_Writer. Device_Variables turns each enabled row into a
 * TSNMP_Variable with Make_Variable, refusing only what the device's fields cannot hold, and
 * Load_SNMP_Variables chains Load and Device_Variables for the image section.
 */
#include "rules_iiot/snmp_trap_file.h"

#include "common/field_numbers.h"
#include "common/ip_address.h"
#include "common/lang_texts.h"
#include "common/numbers.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Check texts of one table.
struct TSNMP_Check_Texts {
    // Each field is the text id that Check_Table reports when the check of that name fails.
    int community;
    int type;
    int time; // read table only
    int position;
    int bit;
    int bit_string;
    int bits_int;
    int bytes_string;
    int description;
    int reserved;
    int keyword;
    int ip_address; // read table only
    int conversion;
};

// Values are in the field order of TSNMP_Check_Texts. The write table's 0 for time and ip_address
// is never reported, since Check_Table runs those two checks only for the read table.
constexpr TSNMP_Check_Texts Read_Texts = {
        3276, 3261, 3262, 3263, 3264, 3265, 3266, 3267, 3277, Txt_SNMP_Read_Reserved_Name, Txt_SNMP_Read_Keyword_Name,
        3268, 3285};
constexpr TSNMP_Check_Texts Write_Texts = {
        3278, 3269, 0, 3270, 3271, 3272, 3273, 3274, 3279, Txt_SNMP_Write_Reserved_Name, Txt_SNMP_Write_Keyword_Name,
        0,    3286};

// Texts of the device's limits.
constexpr int Txt_File_Unreadable = 3289;       // "%1": the file, "%2": the reason
constexpr int Txt_Too_Many_Rows = 3290;         // file, section, rows, limit
constexpr int Txt_Community_Too_Long = 3291;    // file, section, row, length, limit
constexpr int Txt_Description_Too_Long = 3292;  // file, section, row, description, length, limit
constexpr int Txt_Number_Does_Not_Fit = 3296;   // file, section, row, attribute, value, lowest, highest
constexpr int Txt_Character_Beyond_Byte = 3299; // file, section, row, attribute

// Column numbers of one table.
struct TSNMP_Columns {
    int position, bit, numbits, description, conversion;
};

// Gathers the columns whose numbers differ between the two tables so that Check_Table and
// Make_Variable can use one struct; the shared columns (Enable, Community Name, Type) come from
// SNMP_Col directly.
constexpr TSNMP_Columns Read_Columns = {SNMP_Col::R_Position, SNMP_Col::R_Bit, SNMP_Col::R_NumBits,
                                        SNMP_Col::R_Description, SNMP_Col::R_Conversion};
constexpr TSNMP_Columns Write_Columns = {SNMP_Col::W_Position, SNMP_Col::W_Bit, SNMP_Col::W_NumBits,
                                         SNMP_Col::W_Description, SNMP_Col::W_Conversion};

bool Ascii_Letter_Or_Digit(QChar c)
{
    const char16_t u = c.unicode();
    // Compares the UTF-16 code unit, so a non-ASCII letter such as "é" is refused.
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// A row shorter than col gives an empty text instead of an out-of-range access.
QString Cell(const QStringList &r, int col) { return col < r.size() ? r.at(col) : QString(); }

// The first failure of the rows `visit` of one table, or none; the
// descriptions checked are appended to `descriptions`.
TRule_Failure Check_Table(const TRule_Rows &rows, const QVector<int> &visit, bool read, QStringList &descriptions)
{
    const TSNMP_Check_Texts &t = read ? Read_Texts : Write_Texts;
    const TSNMP_Columns &c = read ? Read_Columns : Write_Columns;
    // visit holds row indices from Rule_Walk. The order of the tests below decides which failure a
    // row with several faults reports.
    for (int i : visit) {
        const QStringList &r = rows.at(i);
        const auto cell = [&r](int col) { return Cell(r, col); };
        if (!SNMP_Enabled(cell(SNMP_Col::Enable)))
            continue;
        TRule_Failure f;
        // A failure names the table row, one more than the index.
        f.row = i + 1;
        const auto fail = [&f](int id) {
            f.text_id = id;
            return f;
        };
        // Only letters and digits pass, so a space or an underscore fails.
        if (Check_Error_CommName_Desc(cell(SNMP_Col::Community_Name), 0))
            return fail(t.community);
        if (cell(SNMP_Col::Type).trimmed().isEmpty())
            return fail(t.type);
        // Any Type other than INT, in any case, counts as String: "int" is Int and "Text" is
        // String.
        const bool is_int = cell(SNMP_Col::Type).toUpper() == QLatin1String("INT");
        // Time is checked only when On Timer is "Y" or "y"; with the timer off, any Time passes.
        if (read && cell(SNMP_Col::On_Timer).toUpper() == QLatin1String("Y")
            && !Rule_In_Range(cell(SNMP_Col::Time), 1, 1000000000))
            return fail(t.time);
        if (cell(c.position).trimmed().isEmpty())
            return fail(t.position);
        const QString bit = cell(c.bit).trimmed();
        if (bit.isEmpty())
            return fail(t.bit);
        // A String row must have Start Bit exactly "0" after trimming, so "00" fails.
        if (!is_int && bit != QLatin1String("0"))
            return fail(t.bit_string);
        // Int rows count bits (1..64), and String rows count bytes (1..16).
        if (is_int && !Rule_In_Range(cell(c.numbits), 1, 64))
            return fail(t.bits_int);
        if (!is_int && !Rule_In_Range(cell(c.numbits), 1, 16))
            return fail(t.bytes_string);
        const QString description = cell(c.description);
        if (const int id = SNMP_Description_Failure(description, read))
            return fail(id);
        // A description is appended only once it passes, so `descriptions` never holds one that
        // failed here.
        descriptions << description;
        if (read) {
            // Only the address's validity matters here; the four parts are discarded.
            QString a, b, cc, d;
            if (!Check_IP_Address(cell(SNMP_Col::IP_Address), a, b, cc, d))
                return fail(t.ip_address);
        }
        if (cell(c.conversion).trimmed().isEmpty())
            return fail(t.conversion);
    }
    return TRule_Failure();
}

// The checks of both tables over the rows `visit_read` and `visit_write`.
TRule_Failure Check_Tables(const TRule_Rows &read, const QVector<int> &visit_read, const TRule_Rows &write,
                           const QVector<int> &visit_write, QStringList *descriptions)
{
    // One list serves both tables, so a write description equal to a read description also fails
    // the test for differing descriptions.
    QStringList seen;
    TRule_Failure f = Check_Table(read, visit_read, true, seen);
    if (!f.failed())
        f = Check_Table(write, visit_write, false, seen);
    // The list is handed out even on failure, and then holds the descriptions that passed before
    // the failing row.
    if (descriptions)
        *descriptions = seen;
    if (f.failed())
        return f;
    // Every pair is compared exactly and case-sensitively: "tempA" and "tempa" differ. Two enabled
    // rows with empty descriptions, which pass every single check, count as equal.
    for (int i = 0; i < seen.size(); ++i)
        for (int j = i + 1; j < seen.size(); ++j)
            if (seen.at(i) == seen.at(j)) {
                f.text_id = Txt_SNMP_Descriptions_Differ;
                f.no_row = true;
                return f;
            }
    return f;
}

// The number of a cell as the device reads it (`def` when it is not one);
// false when it lies outside lo..hi.
bool Device_Number(const QString &cell, int def, qint64 lo, qint64 hi, qint64 &value)
{
    // The value is set before the range test, so on failure it holds the offending number for the
    // message. A cell that is no number takes def: an empty NumBits becomes 1.
    const TField_Value f = Read_Field(cell, lo, hi);
    value = f.Is_Number() ? f.value : def;
    return value >= lo && value <= hi;
}

// A text's characters each fit the one byte the device stores them in.
bool Fits_Bytes(const QString &text)
{
    // Tests each UTF-16 unit: "é" (0xE9) fits and "€" (0x20AC) does not.
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// The variable of an enabled row, each value as it stands with the device's
// defaults; false with the message when a text or number does not fit its
// field. `numbits_given`: the row element has NumBits.
bool Make_Variable(const QString &file, const QString &section, const QStringList &r, int row, bool read,
                   bool numbits_given, TSNMP_Variable &v, QString *error)
{
    const TSNMP_Columns &c = read ? Read_Columns : Write_Columns;
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    // Resetting first keeps at 0 the fields a table never sets, such as the write table's
    // triggers, time and address.
    v = TSNMP_Variable();
    v.row = row;
    // The community name is the agent's shared secret: a message gives its
    // length only.
    v.community_name = Cell(r, SNMP_Col::Community_Name);
    // The length counts UTF-16 units against 15, and each unit becomes one byte of the 16-byte
    // image field.
    if (v.community_name.size() > SNMP_Text_Max_Length)
        return fail(LT(Txt_Community_Too_Long)
                            .arg(file, section, QString::number(row), QString::number(v.community_name.size()),
                                 QString::number(SNMP_Text_Max_Length)));
    if (!Fits_Bytes(v.community_name))
        return fail(LT(Txt_Character_Beyond_Byte).arg(file, section, QString::number(row), SNMP_Names::Community_Name));
    v.description = Cell(r, c.description);
    // Unlike the community name, the description itself goes into the message.
    if (v.description.size() > SNMP_Text_Max_Length)
        return fail(LT(Txt_Description_Too_Long)
                            .arg(file, section, QString::number(row), v.description,
                                 QString::number(v.description.size()), QString::number(SNMP_Text_Max_Length)));
    if (!Fits_Bytes(v.description))
        return fail(LT(Txt_Character_Beyond_Byte).arg(file, section, QString::number(row), SNMP_Names::Description));
    v.is_int = Cell(r, SNMP_Col::Type).toUpper() == QLatin1String("INT");
    qint64 n = 0;
    // Every number here has 0 as its lower bound. n keeps the value read even on failure, and that
    // value goes into the message.
    const auto number = [&](int col, const QString &attribute, int def, qint64 hi) {
        if (Device_Number(Cell(r, col), def, 0, hi, n))
            return true;
        return fail(Field_Range_Text(Txt_Number_Does_Not_Fit,
                                     {file, section, QString::number(row), attribute, QString::number(n)}, 0, hi));
    };
    if (read) {
        v.on_change = SNMP_Enabled(Cell(r, SNMP_Col::On_Change));
        v.on_command = SNMP_Enabled(Cell(r, SNMP_Col::On_Command));
        v.on_timer = SNMP_Enabled(Cell(r, SNMP_Col::On_Timer));
        // Time may be any value a quint32 holds, unlike the editor's check of 1..1,000,000,000.
        if (!number(SNMP_Col::Time, SNMP_Names::Time, 0, 0xFFFFFFFFll))
            return false;
        v.time = quint32(n);
        // An address the editor takes is the address it shows, blanks around
        // its parts allowed; of any other text, a part that is no octet gives
        // 0, and an empty or missing address is 0.0.0.0.
        const QString address = Cell(r, SNMP_Col::IP_Address);
        QString part[4];
        quint8 octet[4] = {0, 0, 0, 0};
        if (Check_IP_Address(address, part[0], part[1], part[2], part[3]))
            for (int i = 0; i < 4; ++i)
                octet[i] = quint8(Str_To_Int_Def(part[i], 0)); // 0..255, checked
        else
            IP_To_Bytes(address, octet[0], octet[1], octet[2], octet[3]);
        // Shifts each octet in with the first part highest: octets 1, 2, 3, 4 give 0x01020304.
        for (quint8 o : octet)
            v.ip_address = (v.ip_address << 8) | o;
    }
    if (!number(c.position, SNMP_Names::Position, 0, 0xFFFF))
        return false;
    v.position = quint16(n);
    if (!number(c.bit, SNMP_Names::Bit, 0, 0xFFFF))
        return false;
    v.bit = quint16(n);
    // Bits of an Int row; bytes of a String row, eight bits each.
    if (numbits_given) {
        // A String byte count may reach 0xFFFF / 8 = 8191, and 8191 x 8 = 65,528 still fits
        // quint16; an Int row may reach 65,535 bits.
        if (!number(c.numbits, SNMP_Names::NumBits, 1, v.is_int ? 0xFFFF : 0xFFFF / 8))
            return false;
        v.num_bits = quint16(n * (v.is_int ? 1 : 8));
    }
    // The text is trimmed and upper-cased here, as Get_SNMP_Conversion requires; "None" or any
    // unknown text gives 0.
    v.conversion = Get_SNMP_Conversion(Cell(r, c.conversion).trimmed().toUpper());
    return true;
}

} // namespace

QStringList SNMP_Types() { return {QStringLiteral("Int"), QStringLiteral("String")}; }

QStringList SNMP_Conversions()
{
    return {QStringLiteral("None"),        QStringLiteral("Float"),      QStringLiteral("Float * 10"),
            QStringLiteral("Float * 100"), QStringLiteral("Float / 10"), QStringLiteral("Float / 100")};
}

QStringList SNMP_Community_Names() { return {QStringLiteral("Public"), QStringLiteral("Private")}; }

TRule_Table_Layout SNMP_Read_Layout()
{
    using namespace SNMP_Col;
    namespace A = SNMP_Names;
    // Each attribute entry holds its name in the file, its column, and the text used when a row
    // element lacks it (empty for none).
    const QString Y = QStringLiteral("Y"), N = QStringLiteral("N");
    TRule_Table_Layout l;
    l.section = A::Read_Section;
    l.attributes = {{A::Enable, Enable, Y},
                    {A::Community_Name, Community_Name, {}},
                    {A::Type, Type, {}},
                    {A::On_Change, On_Change, N},
                    {A::On_Command, On_Command, N},
                    {A::On_Timer, On_Timer, N},
                    {A::Time, Time, {}},
                    {A::Position, R_Position, {}},
                    {A::Bit, R_Bit, {}},
                    {A::NumBits, R_NumBits, {}},
                    {A::Description, R_Description, {}},
                    {A::IP_Address, IP_Address, {}},
                    {A::Conversion, R_Conversion, QStringLiteral("None")},
                    {A::Mnemonic, R_Mnemonic, {}}};
    // A Community Name that is blank ends the table for Rule_Walk and for the rows Compose writes.
    l.key_column = Community_Name;
    l.blank_key = TBlank_Key::Ends_Table;
    return l;
}

TRule_Table_Layout SNMP_Write_Layout()
{
    using namespace SNMP_Col;
    namespace A = SNMP_Names;
    TRule_Table_Layout l;
    l.section = A::Write_Section;
    // Same as the read layout without the triggers, Time and IP Address, and with the write
    // table's own column numbers.
    l.attributes = {{A::Enable, Enable, QStringLiteral("Y")},
                    {A::Community_Name, Community_Name, {}},
                    {A::Type, Type, {}},
                    {A::Position, W_Position, {}},
                    {A::Bit, W_Bit, {}},
                    {A::NumBits, W_NumBits, {}},
                    {A::Description, W_Description, {}},
                    {A::Conversion, W_Conversion, QStringLiteral("None")},
                    {A::Mnemonic, W_Mnemonic, {}}};
    l.key_column = Community_Name;
    l.blank_key = TBlank_Key::Ends_Table;
    return l;
}

bool Check_Error_CommName_Desc(const QString &str, int Check_Type)
{
    for (qsizetype i = 0; i < str.size(); ++i) {
        const QChar c = str.at(i);
        // For type 1, only position 0 is tested differently: "aB3" passes, while "Ab3" and "1ab"
        // fail. Any Check_Type other than 1 acts as 0.
        if (Check_Type == 1 && i == 0) {
            if (c.unicode() < u'a' || c.unicode() > u'z')
                return true;
        } else if (!Ascii_Letter_Or_Digit(c)) {
            return true;
        }
    }
    return false;
}

bool SNMP_Reserved_Name(const QString &description)
{
    // Matches are exact and case-sensitive: "data" is reserved and "Data" is not, though "Data"
    // already fails the first-letter test.
    static const QStringList names = {
            QStringLiteral("identity"),     QStringLiteral("enterprises"), QStringLiteral("brivak"),
            QStringLiteral("gateway"),      QStringLiteral("application"), QStringLiteral("data"),
            QStringLiteral("hellostring"),  QStringLiteral("countin"),     QStringLiteral("countout"),
            QStringLiteral("bufferin"),     QStringLiteral("bufferinval"), QStringLiteral("bufferout"),
            QStringLiteral("bufferoutval"), QStringLiteral("traps"),       QStringLiteral("trapsval")};
    // The numbered names: "bufferinblk3" and "trapval12" match, and "bufferinblk9" does not.
    static const QRegularExpression numbered(QStringLiteral(
            "^(?:bufferinblk[1-8]|bufferoutblk[1-8]|trapval[0-9]+|bufferinval[0-9]+|bufferoutval[0-9]+)$"));
    return names.contains(description) || numbered.match(description).hasMatch();
}

bool SNMP_Keyword_Name(const QString &description)
{
    static const QStringList words = {QStringLiteral("current"), QStringLiteral("deprecated"),
                                      QStringLiteral("obsolete"), QStringLiteral("mandatory"),
                                      QStringLiteral("optional")};
    // An exact, case-sensitive match, as in SNMP_Reserved_Name.
    return words.contains(description);
}

int SNMP_Description_Failure(const QString &description, bool read)
{
    const TSNMP_Check_Texts &t = read ? Read_Texts : Write_Texts;
    // The character test runs first, so a text that fails several tests reports the character
    // failure, not the reserved or keyword one.
    if (Check_Error_CommName_Desc(description, 1))
        return t.description;
    if (SNMP_Reserved_Name(description))
        return t.reserved;
    if (SNMP_Keyword_Name(description))
        return t.keyword;
    return 0;
}

// There is no trimming: "y" counts and " Y" does not.
bool SNMP_Enabled(const QString &enable) { return enable.toUpper() == QLatin1String("Y"); }

TRule_Failure SNMP_Check_Tables(const TRule_Rows &read, const TRule_Rows &write, QStringList *descriptions)
{
    // Rule_Walk, given each layout, returns the row indices to visit, stopping at the blank key.
    return Check_Tables(read, Rule_Walk(read, SNMP_Read_Layout()), write, Rule_Walk(write, SNMP_Write_Layout()),
                        descriptions);
}

QStringList SNMP_Row_Numbers(const TRule_Rows &rows)
{
    QStringList out;
    out.reserve(rows.size());
    // Counts every enabled row of the whole list, not only those before a blank Community Name;
    // r.value gives "" for a row without column 1. Enable values Y, N, y give "1", "", "2".
    int n = 1;
    for (const QStringList &r : rows)
        out << (SNMP_Enabled(r.value(SNMP_Col::Enable)) ? QString::number(n++) : QString());
    return out;
}

quint8 Get_SNMP_Conversion(const QString &Text)
{
    // A match returns its index plus one, so "FLOAT / 10" gives 4. The text must already be
    // upper-cased: "Float" gives 0.
    static const char *const codes[] = {"FLOAT", "FLOAT * 10", "FLOAT * 100", "FLOAT / 10", "FLOAT / 100"};
    for (int i = 0; i < 5; ++i)
        if (Text == QLatin1String(codes[i]))
            return quint8(i + 1);
    return 0;
}

// --- the document -----------------------------------------------------------

TRule_File_Read TSNMP_Trap_File::Load(const QString &path)
{
    QVector<TRule_File_Table> tables;
    // Both sections come in one read: entry 0 of `tables` is the read section and entry 1 the
    // write section.
    const TRule_File_Read r = Read_Rule_File_All(
            path, {{SNMP_Read_Layout(), SNMP_Read_Columns}, {SNMP_Write_Layout(), SNMP_Write_Columns}}, tables);
    // The device takes a row only when its element says it is enabled.
    const int numbits[2] = {SNMP_Col::R_NumBits, SNMP_Col::W_NumBits};
    for (int t = 0; t < 2; ++t) {
        // Cleared on each Load, so a second Load keeps no indices from the first file.
        enabled_[t].clear();
        numbits_given_[t].clear();
        for (int i = 0; i < tables.at(t).Count(); ++i) {
            // Given is required as well as Y. The layout shows a missing Enable as Y, but such a
            // row does not count here.
            if (tables.at(t).Given(i, SNMP_Col::Enable) && SNMP_Enabled(tables.at(t).Text(i, SNMP_Col::Enable)))
                enabled_[t] << i;
            // One entry per row element, enabled or not, so Device_Variables can index it by the
            // row's index.
            numbits_given_[t] << tables.at(t).Given(i, numbits[t]);
        }
    }
    // value() gives an empty table when the file yielded none, so the rows stay empty.
    read = tables.value(0).rows;
    write = tables.value(1).rows;
    return r;
}

TRule_File_Read TSNMP_Trap_File::Fill_Editor_Tables(const TRule_File_Read &loaded, QVector<TRule_Rows> &tables) const
{
    return Fill_Rule_Tables(loaded, {&read, &write}, tables);
}

TRule_Failure TSNMP_Trap_File::Check(QStringList *descriptions) const
{
    return SNMP_Check_Tables(read, write, descriptions);
}

bool TSNMP_Trap_File::Compose(QByteArray &out, QString *error) const
{
    TRule_File_Writer w(SNMP_Names::Root);
    w.Write_Table(SNMP_Read_Layout(), read);
    // Sections go out read first, then write, under the root; Finish receives the version text.
    w.Write_Table(SNMP_Write_Layout(), write);
    return w.Finish(SNMP_Names::Version, out, error);
}

bool TSNMP_Trap_File::Device_Variables(const QString &path, QVector<TSNMP_Variable> &read_variables,
                                       QVector<TSNMP_Variable> &write_variables, QString *error) const
{
    // The outputs are cleared first, so any failure leaves both empty.
    read_variables.clear();
    write_variables.clear();
    const QString file = QDir::toNativeSeparators(path);
    const QString sections[2] = {SNMP_Names::Read_Section, SNMP_Names::Write_Section};
    // Both tables' counts are checked before any row is converted, so too many rows are reported
    // ahead of any faulty cell.
    for (int t = 0; t < 2; ++t)
        if (enabled_[t].size() > SNMP_Max_Variables) {
            if (error)
                *error = LT(Txt_Too_Many_Rows)
                                 .arg(file, sections[t], QString::number(enabled_[t].size()),
                                      QString::number(SNMP_Max_Variables));
            return false;
        }
    const TRule_Rows *rows[2] = {&read, &write};
    // The variables are built in locals and handed out only when every row of both tables
    // converts.
    QVector<TSNMP_Variable> out[2];
    for (int t = 0; t < 2; ++t)
        for (int i : enabled_[t]) {
            TSNMP_Variable v;
            // i + 1 is the row number that the messages give; value(i) yields false for an index
            // past the list.
            if (!Make_Variable(file, sections[t], rows[t]->at(i), i + 1, t == 0, numbits_given_[t].value(i), v, error))
                return false;
            out[t] << v;
        }
    read_variables = out[0];
    write_variables = out[1];
    return true;
}

bool Load_SNMP_Variables(const QString &path, QVector<TSNMP_Variable> &read_variables,
                         QVector<TSNMP_Variable> &write_variables, QString *error)
{
    read_variables.clear();
    write_variables.clear();
    TSNMP_Trap_File doc;
    const TRule_File_Read r = doc.Load(path);
    // A missing file (exists false) falls through to Device_Variables with no rows, giving true
    // and no variables.
    if (r.exists && !r.read) {
        if (error)
            *error = LT(Txt_File_Unreadable).arg(QDir::toNativeSeparators(path), r.error);
        return false;
    }
    return doc.Device_Variables(path, read_variables, write_variables, error);
}
