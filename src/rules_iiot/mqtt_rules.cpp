/*
 * Describes the MQTT publish and subscribe tables of the rule file and checks them. The layouts
 * map each XML attribute to its column, with Topic as the key column that Rule_Walk uses to pick
 * the rows to check. MQTT_Check_Tables validates type, dimension, position and template for each
 * walked row, publish first, and returns the first failure with a 1-based row number.
 * MQTT_Default_Missing_Flags reopens the XML after a read and puts "N" into flag columns whose
 * attribute is absent. The item lists supply the fixed choices of the QoS, data type and Ethernet
 * type columns.
 */
#include "rules_iiot/mqtt_rules.h"

#include "common/project_xml.h"

#include <QDomDocument>
#include <QFileInfo>

QStringList MQTT_QoS_Items() { return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}; }

// Check_Row compares types upper-cased, so "Int" and "INT" count the same.
QStringList MQTT_DataType_Items()
{
    return {QStringLiteral("Int"), QStringLiteral("SInt"), QStringLiteral("Float"), QStringLiteral("String"),
            QStringLiteral("Base64")};
}

QStringList MQTT_EthType_Items() { return {QStringLiteral("TCP"), QStringLiteral("UDP")}; }

TRule_Table_Layout MQTT_Publish_Layout()
{
    using namespace MQTT_Pub;
    TRule_Table_Layout l;
    l.section = MQTT_Publish_Section;
    l.key_column = Topic;
    l.blank_key = TBlank_Key::Ends_Table;
    l.attributes = {{QStringLiteral("Topic"), Topic},
                    {QStringLiteral("Retained"), Retained},
                    {QStringLiteral("QoS"), QoS},
                    {QStringLiteral("DataType"), DataType},
                    {QStringLiteral("Dimension"), Dimension},
                    {QStringLiteral("Position"), Position},
                    {QStringLiteral("IPAddress"), IPAddress},
                    {QStringLiteral("InputTemplate"), InputTemplate},
                    {QStringLiteral("Template"), Template},
                    {QStringLiteral("OnChange"), OnChange},
                    {QStringLiteral("OnTimer"), OnTimer},
                    {QStringLiteral("Time"), Time},
                    {QStringLiteral("Swap"), Swap},
                    {QStringLiteral("Swap_Word"), Swap_Word},
                    {QStringLiteral("Mnemonic"), Mnemonic}};
    return l;
}

TRule_Table_Layout MQTT_Subscribe_Layout()
{
    using namespace MQTT_Sub;
    TRule_Table_Layout l;
    l.section = MQTT_Subscribe_Section;
    l.key_column = Topic;
    l.blank_key = TBlank_Key::Ends_Table;
    // The subscribe table has Port and EthType, but no OnChange, OnTimer or Time columns.
    l.attributes = {{QStringLiteral("Topic"), Topic},
                    {QStringLiteral("Retained"), Retained},
                    {QStringLiteral("QoS"), QoS},
                    {QStringLiteral("DataType"), DataType},
                    {QStringLiteral("Dimension"), Dimension},
                    {QStringLiteral("Position"), Position},
                    {QStringLiteral("IPAddress"), IPAddress},
                    {QStringLiteral("Port"), Port},
                    {QStringLiteral("EthType"), EthType},
                    {QStringLiteral("InputTemplate"), InputTemplate},
                    {QStringLiteral("Template"), Template},
                    {QStringLiteral("Swap"), Swap},
                    {QStringLiteral("Swap_Word"), Swap_Word},
                    {QStringLiteral("Mnemonic"), Mnemonic}};
    return l;
}

// Keywords are enclosed in '$' pairs, so an odd count is an error: "a/$VALUE$/b" has 2 and passes,
// "a/$VALUE" has 1 and fails. Names between the marks are not checked.
bool Error_In_Topic_Template(const QString &Str) { return Str.count(QLatin1Char('$')) % 2 != 0; }

namespace {

// A column past the row's end reads as an empty cell, so short rows need no padding.
QString Cell(const QStringList &row, int col) { return row.value(col); }

bool Is_One_Of(int v, std::initializer_list<int> values)
{
    for (int x : values)
        if (v == x)
            return true;
    return false;
}

// Text ids of the checks of one table.
struct TChecks {
    // Text ids of the failure messages, in the order the checks run.
    int type, dim_int, dim_float, dim_other, position, templ;
    bool sint_as_int; // the publish table bounds SInt as Int
};

TRule_Failure Check_Row(const QStringList &row, int row_number, const TChecks &t, int type_col, int dim_col,
                        int pos_col, int templ_col, int nbytes)
{
    // An empty type fails before any other check.
    const QString type = Cell(row, type_col).trimmed().toUpper();
    if (type.isEmpty())
        return {row_number, t.type, QString()};
    const int dim = Rule_Int(Cell(row, dim_col));
    // INT, and SINT in the publish table, take 1, 2, 4 or 8 bytes. FLOAT takes 4 or 8. Any other
    // type, including a subscribe SINT, needs at least 1. So a subscribe SInt of 3 passes, while a
    // publish SInt of 3 fails with dim_int.
    if (type == QLatin1String("INT") || (t.sint_as_int && type == QLatin1String("SINT"))) {
        if (!Is_One_Of(dim, {1, 2, 4, 8}))
            return {row_number, t.dim_int, QString()};
    } else if (type == QLatin1String("FLOAT")) {
        if (!Is_One_Of(dim, {4, 8}))
            return {row_number, t.dim_float, QString()};
    } else if (dim < 1) {
        return {row_number, t.dim_other, QString()};
    }
    // Position must be within 0 to nbytes - 1, and the failure carries that upper bound for the
    // message: with nbytes 256 the range is 0 to 255, and the detail is "255".
    if (!Rule_In_Range(Cell(row, pos_col), 0, nbytes - 1))
        return {row_number, t.position, QString::number(nbytes - 1)};
    if (Error_In_Topic_Template(Cell(row, templ_col).trimmed()))
        return {row_number, t.templ, QString()};
    return {};
}

} // namespace

// Publish rows are bounded by Byte_IN and subscribe rows by Byte_OUT; the first failure found,
// publish before subscribe, is returned.
TRule_Failure MQTT_Check_Tables(const TRule_Rows &publish, const TRule_Rows &subscribe, int Byte_IN, int Byte_OUT)
{
    const TChecks pub{3352, 3353, 3354, 3355, 3356, 3378, true};
    for (int i : Rule_Walk(publish, MQTT_Publish_Layout())) {
        const QStringList &row = publish.at(i);
        using namespace MQTT_Pub;
        TRule_Failure f = Check_Row(row, i + 1, pub, DataType, Dimension, Position, Template, Byte_IN);
        if (f.failed())
            return f;
        // OnTimer "Y" (blanks and case ignored) requires a Time from 1 to 1000000000.
        if (Cell(row, OnTimer).trimmed().toUpper() == QLatin1String("Y")
            && !Rule_In_Range(Cell(row, Time), 1, 1000000000))
            return {i + 1, 3389, QString()};
    }
    const TChecks sub{3357, 3358, 3359, 3360, 3361, 3380, false};
    for (int i : Rule_Walk(subscribe, MQTT_Subscribe_Layout())) {
        using namespace MQTT_Sub;
        TRule_Failure f = Check_Row(subscribe.at(i), i + 1, sub, DataType, Dimension, Position, Template, Byte_OUT);
        if (f.failed())
            return f;
    }
    return {};
}

void MQTT_Default_Missing_Flags(const QString &path, QVector<TRule_Rows> &tables)
{
    // No file or fewer than two tables: nothing to default. An unreadable XML also leaves the
    // tables as they are.
    if (path.isEmpty() || !QFileInfo(path).isFile() || tables.size() < 2)
        return;
    QDomDocument doc;
    if (!Load_Xml_File(path, doc, nullptr))
        return;
    const QDomElement root = doc.documentElement();
    // The flag attributes that default to "N" when absent, with their columns, for each table.
    const struct {
        QString section;
        QVector<QPair<QString, int>> flags;
    } sections[2] = {
            {MQTT_Publish_Section,
             {{QStringLiteral("OnChange"), MQTT_Pub::OnChange},
              {QStringLiteral("OnTimer"), MQTT_Pub::OnTimer},
              {QStringLiteral("Swap"), MQTT_Pub::Swap},
              {QStringLiteral("Swap_Word"), MQTT_Pub::Swap_Word}}},
            {MQTT_Subscribe_Section,
             {{QStringLiteral("Swap"), MQTT_Sub::Swap}, {QStringLiteral("Swap_Word"), MQTT_Sub::Swap_Word}}},
    };
    for (int t = 0; t < 2; ++t) {
        TRule_Rows &rows = tables[t];
        int i = 0;
        // Pairs the section's child elements, of any tag name, with rows by position, and stops at
        // the end of either. Row i is thus taken to come from the i-th element.
        for (QDomElement e = root.firstChildElement(sections[t].section).firstChildElement();
             !e.isNull() && i < rows.size(); e = e.nextSiblingElement(), ++i) {
            for (const auto &f : sections[t].flags) {
                // An attribute that is present, even empty, keeps the value already read.
                if (e.hasAttribute(f.first))
                    continue;
                // Pads a short row with empty cells up to the flag's column, so that it can be
                // written.
                while (rows[i].size() <= f.second)
                    rows[i] << QString();
                // For example, a publish element without Swap gets "N" in the Swap column.
                rows[i][f.second] = QStringLiteral("N");
            }
        }
    }
}
