/*
 * Checks and describes the SNMP read and write tables and reads the trap file. Check_Table runs
 * one table's per-row checks in a fixed order, picking its text ids and column numbers by whether
 * it is the read table. SNMP_Check_Tables checks read before write and gathers every description
 * that passed, then requires them all to differ across both tables. Load_SNMP_Trap_File keeps the
 * parsed document and picks out the enabled elements of each section together with their places in
 * the file.
 */
#include "rules_iiot/snmp_rules.h"

#include "common/ip_address.h"
#include "common/lang_texts.h"
#include "common/project_xml.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Check texts of one table.
struct TSNMP_Check_Texts {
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
    int ip_address; // read table only
    int conversion;
};

// Write_Texts holds 0 for time and ip_address because those checks run only for the read table.
constexpr TSNMP_Check_Texts Read_Texts = {3276, 3261, 3262, 3263, 3264, 3265, 3266, 3267, 3277, 3287, 3268, 3285};
constexpr TSNMP_Check_Texts Write_Texts = {3278, 3269, 0, 3270, 3271, 3272, 3273, 3274, 3279, 3288, 0, 3286};

// Column numbers of one table.
struct TSNMP_Columns {
    int position, bit, numbits, description, conversion;
};

constexpr TSNMP_Columns Read_Columns = {SNMP_Col::R_Position, SNMP_Col::R_Bit, SNMP_Col::R_NumBits,
                                        SNMP_Col::R_Description, SNMP_Col::R_Conversion};
constexpr TSNMP_Columns Write_Columns = {SNMP_Col::W_Position, SNMP_Col::W_Bit, SNMP_Col::W_NumBits,
                                         SNMP_Col::W_Description, SNMP_Col::W_Conversion};

// Only ASCII letters and digits pass, so accented letters or other scripts' digits are refused.
bool Ascii_Letter_Or_Digit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// The first failure of one table, or none; the descriptions checked are
// appended to `descriptions`.
TRule_Failure Check_Table(const TRule_Rows &rows, const TRule_Table_Layout &layout, bool read,
                          QStringList &descriptions)
{
    const TSNMP_Check_Texts &t = read ? Read_Texts : Write_Texts;
    const TSNMP_Columns &c = read ? Read_Columns : Write_Columns;
    for (int i : Rule_Walk(rows, layout)) {
        const QStringList &r = rows.at(i);
        // Rows shorter than a column read that cell as empty, so missing cells fail like blank
        // ones.
        const auto cell = [&r](int col) { return col < r.size() ? r.at(col) : QString(); };
        // Disabled rows are skipped entirely, and their descriptions take no part in the duplicate
        // check.
        if (!SNMP_Enabled(cell(SNMP_Col::Enable)))
            continue;
        TRule_Failure f;
        // The reported row is the 1-based index in the table, counting disabled rows too.
        f.row = i + 1;
        const auto fail = [&f](int id) {
            f.text_id = id;
            return f;
        };
        // Mode 0 accepts an empty name, since the character loop never runs.
        if (Check_Error_CommName_Desc(cell(SNMP_Col::Community_Name), 0))
            return fail(t.community);
        if (cell(SNMP_Col::Type).trimmed().isEmpty())
            return fail(t.type);
        // Type is compared case-insensitively with "INT"; any other non-empty text is handled as a
        // string row.
        const bool is_int = cell(SNMP_Col::Type).toUpper() == QLatin1String("INT");
        // Time is checked, with bounds 1 and 1000000000, only when On_Timer is "Y" in any case.
        if (read && cell(SNMP_Col::On_Timer).toUpper() == QLatin1String("Y")
            && !Rule_In_Range(cell(SNMP_Col::Time), 1, 1000000000))
            return fail(t.time);
        if (cell(c.position).trimmed().isEmpty())
            return fail(t.position);
        const QString bit = cell(c.bit).trimmed();
        if (bit.isEmpty())
            return fail(t.bit);
        // A string row needs Bit exactly "0" after trimming, so "00" is refused.
        if (!is_int && bit != QLatin1String("0"))
            return fail(t.bit_string);
        // NumBits must lie between 1 and 64 for Int rows and between 1 and 16 for string rows.
        if (is_int && !Rule_In_Range(cell(c.numbits), 1, 64))
            return fail(t.bits_int);
        if (!is_int && !Rule_In_Range(cell(c.numbits), 1, 16))
            return fail(t.bytes_string);
        const QString description = cell(c.description);
        if (Check_Error_CommName_Desc(description, 1))
            return fail(t.description);
        if (SNMP_Reserved_Name(description))
            return fail(t.reserved);
        // A description is collected only after both of its checks pass; a later failure ends the
        // walk anyway.
        descriptions << description;
        if (read) {
            QString a, b, cc, d;
            // The four parts that Check_IP_Address returns are not used; only its verdict matters.
            if (!Check_IP_Address(cell(SNMP_Col::IP_Address), a, b, cc, d))
                return fail(t.ip_address);
        }
        if (cell(c.conversion).trimmed().isEmpty())
            return fail(t.conversion);
    }
    return TRule_Failure();
}

// place counts every child element from 1, disabled ones included, so places records each enabled
// row's position in the file. An element without an Enable attribute is not collected.
void Collect_Enabled(const QDomElement &root, const QString &section, QVector<QDomElement> &rows, QVector<int> &places)
{
    const QDomElement s = Xml_Child(root, section);
    int place = 0;
    for (QDomElement e = s.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        ++place;
        if (e.hasAttribute(QStringLiteral("Enable")) && SNMP_Enabled(e.attribute(QStringLiteral("Enable")))) {
            rows << e;
            places << place;
        }
    }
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
    const QString Y = QStringLiteral("Y"), N = QStringLiteral("N");
    TRule_Table_Layout l;
    l.section = SNMP_Read_Section;
    l.attributes = {{QStringLiteral("Enable"), Enable, Y},
                    {QStringLiteral("Community_Name"), Community_Name, {}},
                    {QStringLiteral("Type"), Type, {}},
                    {QStringLiteral("On_Change"), On_Change, N},
                    {QStringLiteral("On_Command"), On_Command, N},
                    {QStringLiteral("On_Timer"), On_Timer, N},
                    {QStringLiteral("Time"), Time, {}},
                    {QStringLiteral("Position"), R_Position, {}},
                    {QStringLiteral("Bit"), R_Bit, {}},
                    {QStringLiteral("NumBits"), R_NumBits, {}},
                    {QStringLiteral("Description"), R_Description, {}},
                    {QStringLiteral("IP_Address"), IP_Address, {}},
                    {QStringLiteral("Conversion"), R_Conversion, QStringLiteral("None")},
                    {QStringLiteral("Mnemonic"), R_Mnemonic, {}}};
    l.key_column = Community_Name;
    l.blank_key = TBlank_Key::Ends_Table;
    return l;
}

TRule_Table_Layout SNMP_Write_Layout()
{
    using namespace SNMP_Col;
    TRule_Table_Layout l;
    l.section = SNMP_Write_Section;
    l.attributes = {{QStringLiteral("Enable"), Enable, QStringLiteral("Y")},
                    {QStringLiteral("Community_Name"), Community_Name, {}},
                    {QStringLiteral("Type"), Type, {}},
                    {QStringLiteral("Position"), W_Position, {}},
                    {QStringLiteral("Bit"), W_Bit, {}},
                    {QStringLiteral("NumBits"), W_NumBits, {}},
                    {QStringLiteral("Description"), W_Description, {}},
                    {QStringLiteral("Conversion"), W_Conversion, QStringLiteral("None")},
                    {QStringLiteral("Mnemonic"), W_Mnemonic, {}}};
    l.key_column = Community_Name;
    l.blank_key = TBlank_Key::Ends_Table;
    return l;
}

// Mode 1 requires the first character to be a lowercase ASCII letter and the rest ASCII letters or
// digits. Mode 0 applies the letter-or-digit rule to every character. An empty text passes both:
// "temp1" passes mode 1, while "Temp" and "1temp" fail it.
bool Check_Error_CommName_Desc(const QString &str, int Check_Type)
{
    for (qsizetype i = 0; i < str.size(); ++i) {
        const QChar c = str.at(i);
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
    static const QStringList names = {
            QStringLiteral("identity"),     QStringLiteral("enterprises"), QStringLiteral("brivak"),
            QStringLiteral("gateway"),      QStringLiteral("application"), QStringLiteral("data"),
            QStringLiteral("hellostring"),  QStringLiteral("countin"),     QStringLiteral("countout"),
            QStringLiteral("bufferin"),     QStringLiteral("bufferinval"), QStringLiteral("bufferout"),
            QStringLiteral("bufferoutval"), QStringLiteral("traps"),       QStringLiteral("trapsval")};
    // Matching is anchored and case-sensitive: "trapval12" and "bufferinblk8" are reserved, but
    // "bufferinblk9" is not.
    static const QRegularExpression numbered(QStringLiteral(
            "^(?:bufferinblk[1-8]|bufferoutblk[1-8]|trapval[0-9]+|bufferinval[0-9]+|bufferoutval[0-9]+)$"));
    return names.contains(description) || numbered.match(description).hasMatch();
}

// Any case of "Y" enables a row; every other text, including an empty one, disables it.
bool SNMP_Enabled(const QString &enable) { return enable.toUpper() == QLatin1String("Y"); }

TRule_Failure SNMP_Check_Tables(const TRule_Rows &read, const TRule_Rows &write, QStringList *descriptions)
{
    QStringList seen;
    TRule_Failure f = Check_Table(read, SNMP_Read_Layout(), true, seen);
    // The write table is checked only when the read table passes.
    if (!f.failed())
        f = Check_Table(write, SNMP_Write_Layout(), false, seen);
    // The descriptions gathered are handed out even when a check failed.
    if (descriptions)
        *descriptions = seen;
    if (f.failed())
        return f;
    // Duplicates are compared exactly across both tables: "temp" in a read row and "temp" in a
    // write row fail without a row number.
    for (int i = 0; i < seen.size(); ++i)
        for (int j = i + 1; j < seen.size(); ++j)
            if (seen.at(i) == seen.at(j)) {
                f.text_id = Txt_SNMP_Descriptions_Differ;
                f.no_row = true;
                return f;
            }
    return f;
}

QStringList SNMP_Row_Numbers(const TRule_Rows &rows)
{
    QStringList out;
    out.reserve(rows.size());
    int n = 1;
    for (const QStringList &r : rows)
        out << (SNMP_Enabled(r.value(SNMP_Col::Enable)) ? QString::number(n++) : QString());
    return out;
}

bool Load_SNMP_Trap_File(const QString &path, TSNMP_Trap_File &file, QString *error)
{
    // The reset comes first, so a missing file returns true with exists false and no rows.
    file = TSNMP_Trap_File();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return true;
    file.exists = true;
    QString why;
    if (!Load_Xml_File(path, file.doc, &why)) {
        // The message names the file in native separators and gives the parser's reason.
        if (error)
            *error = LT(3289).arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    const QDomElement root = file.doc.documentElement();
    Collect_Enabled(root, SNMP_Read_Section, file.read, file.read_rows);
    Collect_Enabled(root, SNMP_Write_Section, file.write, file.write_rows);
    return true;
}
