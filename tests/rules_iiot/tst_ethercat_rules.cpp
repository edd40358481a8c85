/*
 * Drives the EtherCAT variable and group rules and the IO-Link import with inputs built by hand.
 * Table rows are lists of cell strings. Slave-to-master rows have ten cells: enable at 1, type at
 * 2, length at 3, init value at 5, position at 6 and start bit at 7. Master-to-slave rows have
 * nine, with position at 5 and start bit at 6. A blank Type ends a table, so rows below it are set
 * up to show they are left alone. The import tests write an IOLink_SetAccess.xml from the port,
 * pd_in and iolink builders into a temporary program directory, then compare the rows read back,
 * each flattened to one text line.
 */
#include <QDir>
#include <QTest>

#include "common/lang_texts.h"
#include "rules_iiot/ethercat_rules.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// A slave-to-master row from "Type[:Length][-]" ("-" disables it).
QStringList s2m_row(const QString &spec)
{
    // Works on a copy so the trailing "-" can be chopped without touching the spec.
    QString s = spec;
    const bool off = s.endsWith('-');
    if (off)
        s.chop(1);
    // "Array:x" keeps "x" as its Length, so Lengths that are no number still reach the rules; with
    // no colon, p.value(1) gives an empty Length.
    const QStringList p = s.split(':');
    QString length = p.value(1);
    bool editable = false;
    // With no Length given, EtherCAT_Type_Length gets the type and the empty cell to fill, as the
    // editor's table would.
    if (length.isEmpty())
        EtherCAT_Type_Length(p[0], length, editable);
    // Only enable, type and length are set, so position and start bit stay blank for
    // Calc_Position_Bit to fill.
    QStringList row(10);
    row[1] = off ? "N" : "Y";
    row[2] = p[0];
    row[3] = length;
    return row;
}

// Every row is enabled but has no Type, so the row right after the specs has a blank Type and ends
// the table; specs must not outnumber EtherCAT_Table_Rows.
TRule_Rows s2m_rows(const QStringList &specs)
{
    TRule_Rows rows(EtherCAT_Table_Rows, QStringList(10));
    for (QStringList &r : rows)
        r[1] = "Y";
    for (int i = 0; i < specs.size(); ++i)
        rows[i] = s2m_row(specs[i]);
    return rows;
}

// A passing check gives an empty string, so data rows can expect QString() for success.
QString message(int error_row_id, const TRule_Failure &f)
{
    return f.failed() ? Rule_Failure_Message(error_row_id, f) : QString();
}

// IOLink_SetAccess.xml with the given Channel elements.
QByteArray iolink(const QByteArray &channels)
{
    return "<IO-Link><IO-Link_Channels>" + channels + "</IO-Link_Channels></IO-Link><!--SW_VERSION = 1-->";
}

// The default attributes make an IO-Link port that does not read pin 2, so the port adds only what
// inner describes.
QByteArray port(const QByteArray &inner, const QByteArray &iodd = "Pin4Mode=\"IO-Link\" ReadPin2=\"N\"")
{
    return "<Channel><IODD_File " + iodd + "/>" + inner + "</Channel>";
}

QByteArray pd_in(const QByteArray &type, int bits, const QByteArray &name, int pos, int bit)
{
    return "<PD_Record VarType=\"" + type + "\" BitLength=\"" + QByteArray::number(bits) + "\" Name=\"" + name
           + "\" Position=\"" + QByteArray::number(pos) + "\" Bit=\"" + QByteArray::number(bit) + "\"/>";
}

// One "Type,Length,Name,Position,Bit" string per row, so a whole import compares as one list.
QStringList flat(const QVector<TEtherCAT_Import_Row> &rows)
{
    QStringList out;
    for (const TEtherCAT_Import_Row &r : rows)
        out << QStringList{r.Type, r.Length, r.Name, r.Position, r.Bit}.join(',');
    return out;
}

} // namespace

class TestEtherCATRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void positions_data();
    void positions();
    void masterToSlavePositions();
    void groups_data();
    void groups();
    void checks_data();
    void checks();
    void groupChecks_data();
    void groupChecks();
    void getType_data();
    void getType();
    void import_data();
    void import();
    void importFailures_data();
    void importFailures();
    void groupFile();
};

void TestEtherCATRules::positions_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("expected"); // position/bit per row
    // Traced: the two Bools share byte 0 at bits 0 and 1. The Int16 starts a fresh byte at 1 and
    // takes bytes 1 and 2. The disabled Bool gets 0/0 and moves nothing. The next Bool starts at
    // byte 3, and the UInt8 follows at 4.
    QTest::newRow("bools around an int16") << QStringList{"Bool", "Bool", "Int16", "Bool-", "Bool", "UInt8"}
                                           << QStringList{"0/0", "0/1", "1/0", "0/0", "3/0", "4/0"};
    QStringList nine(9, "Bool");
    QTest::newRow("nine bools and an int8")
            << (nine << "Int8") << QStringList{"0/0", "0/1", "0/2", "0/3", "0/4", "0/5", "0/6", "0/7", "1/0", "2/0"};
    QTest::newRow("eight bools and an int8")
            << (QStringList(8, "Bool") << "Int8")
            << QStringList{"0/0", "0/1", "0/2", "0/3", "0/4", "0/5", "0/6", "0/7", "1/0"};
    // A disabled row between Bools does not break their bit run: the second Bool takes bit 1 of
    // byte 0.
    QTest::newRow("disabled int32 between bools")
            << QStringList{"Bool", "Int32-", "Bool"} << QStringList{"0/0", "0/0", "0/1"};
    // A String takes its Length plus one byte, so 10 characters push the Int8 to byte 11; an Array
    // takes exactly its Length.
    QTest::newRow("string of 10") << QStringList{"String:10", "Int8"} << QStringList{"0/0", "11/0"};
    QTest::newRow("array of 10") << QStringList{"Array:10", "Int8"} << QStringList{"0/0", "10/0"};
    // An Array whose Length is no number takes no byte here, so the Float32 shares position 0 with
    // it.
    QTest::newRow("array without a number")
            << QStringList{"Array:x", "Float32", "UInt32", "Int8"} << QStringList{"0/0", "0/0", "4/0", "8/0"};
}

void TestEtherCATRules::positions()
{
    QFETCH(QStringList, types);
    QFETCH(QStringList, expected);
    TRule_Rows rows = s2m_rows(types);
    // Row types.size() keeps the blank Type from s2m_rows; the Int8 row below it carries "keep" in
    // its position cell to prove that Calc_Position_Bit stops at the blank row.
    rows[types.size() + 1] = s2m_row("Int8"); // after a blank Type: not part of the table
    rows[types.size() + 1][6] = "keep";
    Calc_Position_Bit(rows, true);
    QStringList got;
    for (int i = 0; i < types.size(); ++i)
        got << rows[i][6] + "/" + rows[i][7];
    QCOMPARE(got, expected);
    QCOMPARE(rows[types.size()][6], QString());
    QCOMPARE(rows[types.size() + 1][6], QString("keep"));
}

void TestEtherCATRules::masterToSlavePositions()
{
    TRule_Rows rows(EtherCAT_Table_Rows, QStringList(9));
    const QStringList types = {"Bool", "UInt16", "String"};
    for (int i = 0; i < 3; ++i) {
        rows[i][1] = "Y";
        rows[i][2] = types[i];
        rows[i][3] = i == 2 ? "3" : "";
    }
    // Traced: Bool at 0/0, UInt16 at byte 1 taking bytes 1 and 2, String of Length 3 at byte 3
    // taking four bytes, so the last Bool lands at 7/0.
    rows[3][2] = "Bool";
    rows[3][1] = "Y";
    Calc_Position_Bit(rows, false);
    QStringList got;
    for (int i = 0; i < 4; ++i)
        got << rows[i][5] + "/" + rows[i][6];
    QCOMPARE(got, (QStringList{"0/0", "1/0", "3/0", "7/0"}));
}

void TestEtherCATRules::groups_data()
{
    QTest::addColumn<QString>("enabled");    // one character per row, "1" enabled
    QTest::addColumn<QStringList>("groups"); // name:count
    QTest::addColumn<QStringList>("expected");
    // Disabled rows show no group and count toward none: A covers rows 1 and 3, B the next three
    // enabled rows, and rows past the last group show nothing.
    QTest::newRow("A2 B3, row 2 off") << "101111111" << QStringList{"A:2", "B:3"}
                                      << QStringList{"A", "", "A", "B", "B", "B", "", "", ""};
    QTest::newRow("no groups") << "111" << QStringList{} << QStringList{"", "", ""};
    // Groups with a count of 0 claim no row; this includes B, whose "x" reads as 0 through toInt.
    // So A and C take the first two rows.
    QTest::newRow("empty group passed over")
            << "111" << QStringList{"E:0", "A:1", "B:x", "C:1"} << QStringList{"A", "C", ""};
    // When the rows end first, the remaining counts are dropped: A claims only the two enabled
    // rows and B gets none.
    QTest::newRow("rows run out") << "0101" << QStringList{"A:5", "B:1"} << QStringList{"", "A", "", "A"};
}

void TestEtherCATRules::groups()
{
    QFETCH(QString, enabled);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, expected);
    QVector<bool> on;
    for (QChar c : enabled)
        on << (c == '1');
    QVector<TGroup> g;
    for (const QString &s : groups)
        g << TGroup{s.section(':', 0, 0), s.section(':', 1).toInt()};
    QCOMPARE(Show_Group(on, g), expected);
}

void TestEtherCATRules::checks_data()
{
    QTest::addColumn<QStringList>("s2m"); // row 3: Enable, Type, Length, Init Value
    QTest::addColumn<QStringList>("m2s"); // row 1: Enable, Type, Length
    QTest::addColumn<QString>("expected");
    const QStringList ok_m2s{"Y", "UInt8", "1"};
    // The literal message pins the default wording of the row prefix and of the Length text, so a
    // changed text fails here and not only as matching ids.
    QTest::newRow("array length 0") << QStringList{"Y", "Array", "0", ""} << ok_m2s
                                    << "Error row 3!! [Slave to Master] Length must be beetween 1 and 255";
    QTest::newRow("array length 256") << QStringList{"Y", "Array", "256", ""} << ok_m2s << LT(3751) + "3" + LT(3752);
    QTest::newRow("array length text") << QStringList{"Y", "Array", "ten", ""} << ok_m2s << LT(3751) + "3" + LT(3752);
    // An Array init value is hex text of at most Length bytes. An odd count of digits, more bytes
    // than Length (two bytes for Length 1) and a digit that is not hex each have their own text.
    QTest::newRow("odd init") << QStringList{"Y", "Array", "10", "0a1"} << ok_m2s << LT(3751) + "3" + LT(3753);
    QTest::newRow("too many bytes") << QStringList{"Y", "Array", "1", "0A0B"} << ok_m2s << LT(3751) + "3" + LT(3754);
    QTest::newRow("not hex") << QStringList{"Y", "Array", "1", "0G"} << ok_m2s << LT(3751) + "3" + LT(3755);
    QTest::newRow("hex passes") << QStringList{"Y", "Array", "2", "0a0b"} << ok_m2s << QString();
    // Disabled rows are not checked at all, even with a bad Length and init value.
    QTest::newRow("disabled array length 0") << QStringList{"N", "Array", "0", "zz"} << ok_m2s << QString();
    // Init values of other types are not read: an Int16 with "abc" passes.
    QTest::newRow("int16 init abc") << QStringList{"Y", "Int16", "2", "abc"} << ok_m2s << QString();
    QTest::newRow("string length 0") << QStringList{"Y", "String", "0", ""} << ok_m2s << LT(3751) + "3" + LT(3756);
    // A String init value may fill all of Length but no more: "abc" fails at Length 2 and fits at
    // 3.
    QTest::newRow("string too long") << QStringList{"Y", "String", "2", "abc"} << ok_m2s << LT(3751) + "3" + LT(3757);
    QTest::newRow("string fits") << QStringList{"Y", "String", "3", "abc"} << ok_m2s << QString();
    QTest::newRow("m2s string 300") << QStringList{"Y", "Bool", "1", ""} << QStringList{"Y", "String", "300"}
                                    << LT(3751) + "1" + LT(3758);
    QTest::newRow("m2s array 0") << QStringList{"Y", "Bool", "1", ""} << QStringList{"Y", "Array", ""}
                                 << "Error row 1!! [Master to Slave] Length must be beetween 1 and 255";
    QTest::newRow("m2s disabled") << QStringList{"Y", "Bool", "1", ""} << QStringList{"N", "Array", ""} << QString();
    // When both tables fail, the slave-to-master message comes first.
    QTest::newRow("s2m first") << QStringList{"Y", "Array", "0", ""} << QStringList{"Y", "Array", ""}
                               << LT(3751) + "3" + LT(3752);
    // What the image's entry holds: an 8-bit length and start bit, a 32-bit
    // position; a text that is no number takes the reader's default. A
    // fixed-size type takes its size: its Length (a read-only cell) is not
    // read.
    QTest::newRow("int16 length 300") << QStringList{"Y", "Int16", "300", ""} << ok_m2s << QString();
    QTest::newRow("bool length -1") << QStringList{"Y", "Bool", "-1", ""} << ok_m2s << QString();
    QTest::newRow("int8 length not a number") << QStringList{"Y", "Int8", "x", ""} << ok_m2s << QString();
    // An unknown type has no fixed size, so its Length must fit the entry's 8-bit field. Length
    // 300 fails with the 0 to 255 text, and so does -1 for "int8", which differs from Int8 only in
    // case.
    QTest::newRow("unknown type length 300") << QStringList{"Y", "Word", "300", ""} << ok_m2s
                                             << "Error row 3!! [Slave to Master] Length must be between 0 and 255";
    QTest::newRow("unknown type length -1")
            << QStringList{"Y", "int8", "-1", ""} << ok_m2s << LT(3751) + "3" + LT(3770);
    // The position is a 32-bit unsigned field: -1 and 4294967296 fail, and 4294967295 (2^32 - 1)
    // is the largest that passes. The start bit is 8-bit, so 256 fails.
    QTest::newRow("position -1") << QStringList{"Y", "Int8", "1", "", "-1", "0"} << ok_m2s << LT(3751) + "3" + LT(3772);
    QTest::newRow("position 4294967295") << QStringList{"Y", "Int8", "1", "", "4294967295", "0"} << ok_m2s << QString();
    QTest::newRow("position 4294967296") << QStringList{"Y", "Int8", "1", "", "4294967296", "0"} << ok_m2s
                                         << LT(3751) + "3" + LT(3772);
    QTest::newRow("start bit 256") << QStringList{"Y", "Bool", "1", "", "0", "256"} << ok_m2s
                                   << LT(3751) + "3" + LT(3774);
    QTest::newRow("disabled, out of range") << QStringList{"N", "Int8", "999", "", "-1", "-1"} << ok_m2s << QString();
    QTest::newRow("m2s uint8 length 999")
            << QStringList{"Y", "Bool", "1", ""} << QStringList{"Y", "UInt8", "999"} << QString();
    // The master-to-slave side uses the text one above its slave-to-master twin: 3771 for Length,
    // 3773 for position and 3775 for start bit.
    QTest::newRow("m2s unknown type length 999")
            << QStringList{"Y", "Bool", "1", ""} << QStringList{"Y", "Byte", "999"} << LT(3751) + "1" + LT(3771);
    QTest::newRow("m2s position $FFFFFFFF")
            << QStringList{"Y", "Bool", "1", ""} << QStringList{"Y", "UInt8", "1", "$FFFFFFFF", "0"}
            << LT(3751) + "1" + LT(3773);
    QTest::newRow("m2s start bit 300") << QStringList{"Y", "Bool", "1", ""}
                                       << QStringList{"Y", "UInt8", "1", "0", "300"} << LT(3751) + "1" + LT(3775);
}

void TestEtherCATRules::checks()
{
    QFETCH(QStringList, s2m);
    QFETCH(QStringList, m2s);
    QFETCH(QString, expected);
    // Three enabled Bool rows, so only row 3, overwritten from the data, can fail, and the message
    // names row 3.
    TRule_Rows a = s2m_rows({"Bool", "Bool", "Bool"});
    a[2][1] = s2m[0];
    a[2][2] = s2m[1];
    a[2][3] = s2m[2];
    a[2][5] = s2m[3];
    // value() gives an empty cell when a data row leaves position and start bit out.
    a[2][6] = s2m.value(4); // Position
    a[2][7] = s2m.value(5); // Start Bit
    // Rows after a blank Type are never checked.
    a[4] = s2m_row("Array:0");
    // Only row 1 gets a Type here, so it alone is checked on the master-to-slave side.
    TRule_Rows b(EtherCAT_Table_Rows, QStringList(9));
    b[0][1] = m2s[0];
    b[0][2] = m2s[1];
    b[0][3] = m2s[2];
    b[0][5] = m2s.value(3);
    b[0][6] = m2s.value(4);
    QCOMPARE(message(Txt_EC_Error_Row, EtherCAT_Check_Variables(a, b)), expected);
}

void TestEtherCATRules::groupChecks_data()
{
    QTest::addColumn<QStringList>("s2m"); // name:count
    QTest::addColumn<QStringList>("m2s");
    QTest::addColumn<QString>("expected");
    // Slave-to-master counts may total 256 but not 257; a side with no groups passes.
    QTest::newRow("200+56") << QStringList{"A:200", "B:56"} << QStringList{"C:256"} << QString();
    QTest::newRow("200+57") << QStringList{"A:200", "B:57"} << QStringList{}
                            << "Error!! [Slave to Master] Num Variables in total must be minor or equal to 256";
    // Master-to-slave totals above 256 have their own text; here 100 and 200 make 300.
    QTest::newRow("m2s 300") << QStringList{} << QStringList{"A:100", "B:200"} << LT(3829);
    // A count that is empty or 0 fails with its group's row number; a single group above 256 has a
    // text of its own.
    QTest::newRow("empty count") << QStringList{"A:1", "B:"} << QStringList{} << LT(3825) + "2" + LT(3826);
    QTest::newRow("count 0") << QStringList{"A:0"} << QStringList{} << LT(3825) + "1" + LT(3826);
    QTest::newRow("m2s count 257") << QStringList{} << QStringList{"A:257"} << LT(3825) + "1" + LT(3828);
    // A name of only blanks ends the table like an empty one, so " :x" and C:999 below it are
    // never checked.
    QTest::newRow("blank name ends the table") << QStringList{"A:1", " :x", "C:999"} << QStringList{} << QString();
}

void TestEtherCATRules::groupChecks()
{
    QFETCH(QStringList, s2m);
    QFETCH(QStringList, m2s);
    QFETCH(QString, expected);
    auto rows = [](const QStringList &g) {
        // Group rows have four cells, with the name at 1 and the count at 2.
        TRule_Rows r(EtherCAT_Group_Rows, QStringList(4));
        for (int i = 0; i < g.size(); ++i) {
            r[i][1] = g[i].section(':', 0, 0);
            r[i][2] = g[i].section(':', 1);
        }
        return r;
    };
    QCOMPARE(message(Txt_ECG_Error_Row, EtherCAT_Check_Groups(rows(s2m), rows(m2s))), expected);
}

void TestEtherCATRules::getType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("expected");
    // Integer types round their bits up to 8, 16 or 32, so 12 gives Int16 and 0 gives Int8. More
    // than 32 bits, strings and unknown or empty types give Array. Float32T is Float32 whatever
    // its bits.
    QTest::newRow("uint 16") << "UIntegerT" << 16 << "UInt16";
    QTest::newRow("int 12") << "IntegerT" << 12 << "Int16";
    QTest::newRow("uint 33") << "UIntegerT" << 33 << "Array";
    QTest::newRow("int 32") << "IntegerT" << 32 << "Int32";
    QTest::newRow("int 0") << "IntegerT" << 0 << "Int8";
    QTest::newRow("bool") << "BooleanT" << 1 << "Bool";
    QTest::newRow("float 64") << "Float32T" << 64 << "Float32";
    QTest::newRow("string") << "StringT" << 80 << "Array";
    // Type names match without regard to case or surrounding blanks.
    QTest::newRow("lower case, blanks") << " uintegert " << 8 << "UInt8";
    QTest::newRow("empty") << "" << 8 << "Array";
}

void TestEtherCATRules::getType()
{
    QFETCH(QString, type);
    QFETCH(int, bits);
    QFETCH(QString, expected);
    QCOMPARE(Get_Type(type, bits), expected);
}

void TestEtherCATRules::import_data()
{
    QTest::addColumn<QByteArray>("channels");
    QTest::addColumn<QStringList>("s2m");
    QTest::addColumn<QStringList>("m2s");
    const QByteArray in = "<ProcessData><ProcessDataIn>";
    // Lengths are bytes rounded up from BitLength: 33 bits give an Array of 5, 80 bits one of 10,
    // and 12 bits an Int16 of 2. Each row keeps the record's name, position and bit.
    QTest::newRow("types") << port(in + pd_in("UIntegerT", 16, "Temp", 4, 0) + pd_in("IntegerT", 12, "I", 6, 0)
                                   + pd_in("UIntegerT", 33, "U", 8, 0) + pd_in("BooleanT", 1, "B", 13, 3)
                                   + pd_in("StringT", 80, "S", 14, 0) + pd_in("uintegert", 8, "L", 24, 0)
                                   + pd_in("", 8, "E", 25, 0) + "</ProcessDataIn></ProcessData>")
                           << QStringList{"UInt16,2,Temp,4,0", "Int16,2,I,6,0",  "Array,5,U,8,0", "Bool,1,B,13,3",
                                          "Array,10,S,14,0",   "UInt8,1,L,24,0", "Array,1,E,25,0"}
                           << QStringList{};
    // A BitLength that is no number gives a Length of 0, and the type still comes out as UInt8.
    QTest::newRow("bit length not a number")
            << port("<ProcessData><ProcessDataOut><PD_Record VarType=\"UIntegerT\" BitLength=\"x\" Name=\"O\" "
                    "Position=\"1\" Bit=\"2\"/></ProcessDataOut></ProcessData>")
            << QStringList{} << QStringList{"UInt8,0,O,1,2"};
    // A port in DIn mode adds nothing: neither its process data nor pin 2, though ReadPin2 is Y.
    QTest::newRow("DIn port adds nothing")
            << port(in + pd_in("UIntegerT", 8, "X", 0, 0) + "</ProcessDataIn></ProcessData>",
                    "Pin4Mode=\"DIn\" ReadPin2=\"Y\" Pin2Pos=\"1\" Pin2Bit=\"0\"")
            << QStringList{} << QStringList{};
    QTest::newRow("port without IODD_File") << QByteArray("<Channel/>") << QStringList{} << QStringList{};
    // Ports add rows in file order. When a port reads pin 2, that row follows the port's process
    // data as a Bool named "Pin2 State" at Pin2Pos and Pin2Bit.
    QTest::newRow("two ports follow each other")
            << port(in + pd_in("UIntegerT", 8, "A", 0, 0) + "</ProcessDataIn><ProcessDataOut>"
                    + pd_in("UIntegerT", 8, "OA", 0, 0) + "</ProcessDataOut></ProcessData>")
                       + port(in + pd_in("IntegerT", 16, "B", 10, 0) + "</ProcessDataIn></ProcessData>",
                              "Pin4Mode=\"IO-Link\" ReadPin2=\"Y\" Pin2Pos=\"12\" Pin2Bit=\"5\"")
            << QStringList{"UInt8,1,A,0,0", "Int16,2,B,10,0", "Bool,1,Pin2 State,12,5"}
            << QStringList{"UInt8,1,OA,0,0"};
    // Without Pin2Pos and Pin2Bit, the pin 2 row keeps its position and bit empty.
    QTest::newRow("pin 2 without position")
            << port("", "Pin4Mode=\"IO-Link\" ReadPin2=\"Y\"") << QStringList{"Bool,1,Pin2 State,,"} << QStringList{};
    // Only enabled events add rows, each a Bool; an event with no Name gets an empty name.
    QTest::newRow("events") << port("<Events><Event Enable=\"True\" Name=\"Ev\" Position=\"3\" Bit=\"1\"/>"
                                    "<Event Enable=\"False\" Name=\"Off\" Position=\"3\" Bit=\"2\"/>"
                                    "<Event Enable=\"True\" Position=\"3\" Bit=\"3\"/></Events>")
                            << QStringList{"Bool,1,Ev,3,1", "Bool,1,,3,3"} << QStringList{};
    // One parameter template whose Enable, On_Change, On_Timer and ReadTime are filled in by p;
    // its 32 bits read as a UInt32 of 4 bytes.
    const QByteArray param = "<Variable Enable=\"%E\" On_Change=\"%C\" On_Timer=\"%T\" ReadTime=\"%R\" "
                             "VarType=\"UIntegerT\" Length=\"32\" Name=\"P\" ReadPos=\"20\" ReadBit=\"0\" "
                             "Position=\"30\" Bit=\"0\"/>";
    auto p = [&param](const char *e, const char *c, const char *t, const char *r) {
        return QByteArray(param).replace("%E", e).replace("%C", c).replace("%T", t).replace("%R", r);
    };
    // Across these rows, an enabled parameter with any ReadTime, even "0", adds a slave-to-master
    // row at ReadPos and ReadBit. One with On_Change or On_Timer adds a master-to-slave row at
    // Position and Bit. A disabled parameter adds nothing.
    QTest::newRow("parameter read and on change")
            << port("<Variables>" + p("True", "True", "False", "100") + "</Variables>")
            << QStringList{"UInt32,4,P,20,0"} << QStringList{"UInt32,4,P,30,0"};
    QTest::newRow("parameter on timer only") << port("<Variables>" + p("True", "False", "True", "") + "</Variables>")
                                             << QStringList{} << QStringList{"UInt32,4,P,30,0"};
    QTest::newRow("parameter neither") << port("<Variables>" + p("True", "False", "False", "") + "</Variables>")
                                       << QStringList{} << QStringList{};
    QTest::newRow("parameter disabled") << port("<Variables>" + p("False", "True", "True", "0") + "</Variables>")
                                        << QStringList{} << QStringList{};
    // Inside a port the order is fixed, whatever the order of its elements: process data, pin 2,
    // events, then parameters.
    QTest::newRow("order in a port: pd, pin 2, events, parameters")
            << port("<Variables>" + p("True", "False", "False", "0")
                            + "</Variables><Events><Event Enable=\"True\" "
                              "Name=\"Ev\" Position=\"3\" Bit=\"1\"/></Events>"
                            + in + pd_in("BooleanT", 1, "D", 2, 0) + "</ProcessDataIn></ProcessData>",
                    "Pin4Mode=\"IO-Link\" ReadPin2=\"Y\" Pin2Pos=\"1\" Pin2Bit=\"7\"")
            << QStringList{"Bool,1,D,2,0", "Bool,1,Pin2 State,1,7", "Bool,1,Ev,3,1", "UInt32,4,P,20,0"}
            << QStringList{};
}

void TestEtherCATRules::import()
{
    QFETCH(QByteArray, channels);
    QFETCH(QStringList, s2m);
    QFETCH(QStringList, m2s);
    // Each data row gets its own temporary program directory, so no file is carried from one row
    // to the next.
    TempProgramDir dir;
    const QString path = dir.path() + "/IOLink_SetAccess.xml";
    QVERIFY(Write_Test_File(path, iolink(channels)));
    TEtherCAT_Import r;
    QString error;
    QVERIFY2(Read_EtherCAT_Import(path, r, &error), qPrintable(error));
    QCOMPARE(flat(r.s2m), s2m);
    QCOMPARE(flat(r.m2s), m2s);
}

void TestEtherCATRules::importFailures_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    // An empty reason only checks that the message names the file, since every string contains the
    // empty one.
    QTest::newRow("not well-formed") << QByteArray("<IO-Link><IO-Link_Channels>") << QString();
    QTest::newRow("no channels") << QByteArray("<IO-Link/>") << LT(Txt_EC_Import_No_Channels);
    // A missing attribute is reported with the port's 1-based number; in the last row the first
    // port is empty, so port 2 is named.
    QTest::newRow("record without Position")
            << iolink(port("<ProcessData><ProcessDataIn><PD_Record VarType=\"UIntegerT\" BitLength=\"8\" Name=\"A\" "
                           "Bit=\"0\"/></ProcessDataIn></ProcessData>"))
            << "port 1: the element PD_Record lacks the attribute Position";
    QTest::newRow("parameter without ReadTime")
            << iolink(port("")
                      + port("<Variables><Variable Enable=\"True\" VarType=\"UIntegerT\" Length=\"8\" "
                             "Name=\"P\"/></Variables>"))
            << "port 2: the element Variable lacks the attribute ReadTime";
}

void TestEtherCATRules::importFailures()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    TempProgramDir dir;
    const QString path = dir.path() + "/IOLink_SetAccess.xml";
    QVERIFY(Write_Test_File(path, file));
    TEtherCAT_Import r;
    QString error;
    QVERIFY(!Read_EtherCAT_Import(path, r, &error));
    // A failed read leaves both tables empty rather than half-filled.
    QVERIFY(r.s2m.isEmpty() && r.m2s.isEmpty());
    QVERIFY2(error.contains(path) && error.contains(reason), qPrintable(error));
}

// The group file as the variable editor and the image take it.
void TestEtherCATRules::groupFile()
{
    TempProgramDir dir;
    const QString path = dir.path() + "/EtherCAT_Slave_Group.xml";
    TEtherCAT_Group_File file;
    QVERIFY(!file.Load(path).exists); // missing file: no groups
    QVERIFY(EtherCAT_Editor_Groups(file, true).isEmpty());
    // The file mixes a named row, a nameless row whose count is no number, an element of another
    // name, and a named row below the nameless one.
    QVERIFY(Write_Test_File(path, "<X><Slave_to_Master><row Group_Name=\"A\" Num_Variables=\"2\"/>"
                                  "<row Num_Variables=\"abc\"/><group Group_Name=\"C\"/>"
                                  "<row Group_Name=\"D\" Num_Variables=\"1\"/></Slave_to_Master></X>"));
    QVERIFY(file.Load(path).read);
    const QVector<TGroup> a = EtherCAT_Editor_Groups(file, true);
    QCOMPARE(a.size(), 4); // every element, named or not
    QCOMPARE(a[0].Name, QString("A"));
    QCOMPARE(a[0].Num_Var, 2);
    // The nameless row keeps an empty name and its "abc" count reads as 0; the "group" element,
    // with no Num_Variables, also counts 0.
    QCOMPARE(a[1].Name, QString());
    QCOMPARE(a[1].Num_Var, 0);
    QCOMPARE(a[2].Num_Var, 0);
    // The file has no master-to-slave element, so that side gives no group.
    QVERIFY(EtherCAT_Editor_Groups(file, false).isEmpty());
    // The image: the named "row" elements, also below a blank name, their
    // counts as they are (0 when no number), whatever the group editor
    // would say of them.
    QVector<TGroup> in, out;
    QString why;
    QVERIFY2(EtherCAT_Image_Groups(file, path, in, out, &why), qPrintable(why));
    // Only A and D, the named "row" elements, reach the image; D is taken though it lies below the
    // nameless row.
    QCOMPARE(in.size(), 2);
    QCOMPARE(in[1].Name, QString("D"));
    QVERIFY(Write_Test_File(path, "<X><Slave_to_Master><row Group_Name=\"A\" Num_Variables=\"abc\"/>"
                                  "<row Group_Name=\"B\" Num_Variables=\"300\"/></Slave_to_Master></X>"));
    QVERIFY(file.Load(path).read);
    QVERIFY2(EtherCAT_Image_Groups(file, path, in, out, &why), qPrintable(why));
    QCOMPARE(in.size(), 2);
    // "abc" becomes 0 and 300 stays 300: the image takes counts as they are, though a group check
    // refuses a single group above 256.
    QCOMPARE(in[0].Num_Var, 0);
    QCOMPARE(in[1].Num_Var, 300);
    QVERIFY(out.isEmpty());
    // A file cut off after its opening tags cannot be parsed.
    QVERIFY(Write_Test_File(path, "<X><Slave_to_Master>"));
    const TRule_File_Read r = file.Load(path); // unreadable: reported, no groups
    QVERIFY(r.exists && !r.read);
    QVERIFY(EtherCAT_Editor_Groups(file, true).isEmpty());
}

QTEST_GUILESS_MAIN(TestEtherCATRules)
#include "tst_ethercat_rules.moc"
