/*
 * Checks the program's text-to-code and code-to-text routines against one data-driven table.
 * Routines() wraps each routine in a lambda that takes its argument as text and returns its result
 * as text, so a single test function can drive them all. table_data() supplies rows of routine
 * name, argument and expected text, and table() looks the name up and compares.
 * nameAndCodeRoundTrip() then checks that names produced from chosen codes map back to the same
 * codes.
 */
#include <QTest>

#include <functional>
#include <map>

#include "common/code_tables.h"

// Every routine is checked through one table: routine, argument, expected
// result, all as text (Booleans as "true"/"false", integers in decimal).
class TestCodeTables : public QObject {
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void nameAndCodeRoundTrip();
};

namespace {

using Fn = std::function<QString(const QString &)>;

// Renders a bool the way the expected column spells it, so Boolean results compare as plain text.
QString B(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
QString I(int v) { return QString::number(v); }

// Built once, on the first call, and returned by reference. Keys must match the routine column
// exactly, since table() finds them by name. Name routines take an int code, so their lambdas
// convert the argument with toInt(), which yields 0 for text that is not a number.
const std::map<QString, Fn> &Routines()
{
    static const std::map<QString, Fn> m{
        {"SNMP_Get_Security_Level", [](const QString &s) { return I(SNMP_Get_Security_Level(s)); }},
        {"SNMP_Is_Auth_SHA", [](const QString &s) { return B(SNMP_Is_Auth_SHA(s)); }},
        {"SNMP_Is_Priv_AES", [](const QString &s) { return B(SNMP_Is_Priv_AES(s)); }},
        {"Get_Local_Remote_Code", [](const QString &s) { return I(Get_Local_Remote_Code(s)); }},
        {"Get_IIoT_Protocol_Code", [](const QString &s) { return I(Get_IIoT_Protocol_Code(s)); }},
        {"Get_Fieldbus_Protocol_Code", [](const QString &s) { return I(Get_Fieldbus_Protocol_Code(s)); }},
        {"Get_Master_Model_Index", [](const QString &s) { return I(Get_Master_Model_Index(s)); }},
        {"OPCUA_NodeId_Type_Name", [](const QString &s) { return OPCUA_NodeId_Type_Name(s.toInt()); }},
        {"OPCUA_NodeId_Type_Code", [](const QString &s) { return I(OPCUA_NodeId_Type_Code(s)); }},
        {"OPCUA_Data_Type_Name", [](const QString &s) { return OPCUA_Data_Type_Name(s.toInt()); }},
        {"OPCUA_Data_Type_Code", [](const QString &s) { return I(OPCUA_Data_Type_Code(s)); }},
        {"OPCUA_Auth_Name", [](const QString &s) { return OPCUA_Auth_Name(s.toInt()); }},
        {"OPCUA_Auth_Code", [](const QString &s) { return I(OPCUA_Auth_Code(s)); }},
        {"OPCUA_Security_Mode_Name", [](const QString &s) { return OPCUA_Security_Mode_Name(s.toInt()); }},
        {"OPCUA_Security_Mode_Code", [](const QString &s) { return I(OPCUA_Security_Mode_Code(s)); }},
        {"OPCUA_Security_Policy_Name", [](const QString &s) { return OPCUA_Security_Policy_Name(s.toInt()); }},
        {"OPCUA_Security_Policy_Code", [](const QString &s) { return I(OPCUA_Security_Policy_Code(s)); }},
        {"Get_Max_Current_Index", [](const QString &s) { return I(Get_Max_Current_Index(s)); }},
        {"Text_To_Bool", [](const QString &s) { return B(Text_To_Bool(s)); }},
        {"IODD_Simple_Type_Code", [](const QString &s) { return I(IODD_Simple_Type_Code(s)); }},
    };
    return m;
}

} // namespace

void TestCodeTables::table_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("expected");
    auto row = [](const char *r, const QString &a, const QString &e) {
        // Each row is named after the call and its input, so a failure report shows exactly which
        // routine and argument broke.
        QTest::addRow("%s(%s)", r, qPrintable(a)) << QString::fromLatin1(r) << a << e;
    };

    // SNMPv3: trimmed, upper case.
    row("SNMP_Get_Security_Level", "Authority NoPrivacy", "1");
    // With the row above, these show the level text is trimmed and matched without regard to case:
    // " \tauthority privacy  " gives 2. A missing space or empty text falls to 0.
    row("SNMP_Get_Security_Level", "Authority Privacy", "2");
    row("SNMP_Get_Security_Level", " \tauthority privacy  ", "2");
    row("SNMP_Get_Security_Level", "NoAuthority NoPrivacy", "0");
    row("SNMP_Get_Security_Level", "", "0");
    row("SNMP_Get_Security_Level", "AuthorityPrivacy", "0");
    row("SNMP_Is_Auth_SHA", "SHA", "true");
    row("SNMP_Is_Auth_SHA", "  sha ", "true");
    row("SNMP_Is_Auth_SHA", "MD5", "false");
    // SHA256 gives false, so the whole trimmed word must match, not just its start.
    row("SNMP_Is_Auth_SHA", "SHA256", "false");
    row("SNMP_Is_Priv_AES", "aes", "true");
    row("SNMP_Is_Priv_AES", "DES", "false");
    row("SNMP_Is_Priv_AES", "", "false");

    // Exact tables.
    row("Get_Local_Remote_Code", "Local", "1");
    // Here matching is exact: a lowercase or padded spelling, or empty text, gives 0, the value
    // for no match.
    row("Get_Local_Remote_Code", "Remote", "2");
    row("Get_Local_Remote_Code", "Local + Remote", "3");
    row("Get_Local_Remote_Code", "remote", "0");
    row("Get_Local_Remote_Code", "", "0");
    row("Get_IIoT_Protocol_Code", "MQTT", "1");
    row("Get_IIoT_Protocol_Code", "OPC UA Client", "2");
    row("Get_IIoT_Protocol_Code", "OPC UA Server", "3");
    row("Get_IIoT_Protocol_Code", "None", "0");
    row("Get_IIoT_Protocol_Code", "mqtt", "0");
    row("Get_Fieldbus_Protocol_Code", "PROFINET Slave", "1");
    row("Get_Fieldbus_Protocol_Code", "EtherNet/IP Slave", "2");
    row("Get_Fieldbus_Protocol_Code", "Modbus TCP Slave", "3");
    row("Get_Fieldbus_Protocol_Code", "EtherCAT Slave", "4");
    row("Get_Fieldbus_Protocol_Code", "profinet slave", "0");
    row("Get_Fieldbus_Protocol_Code", "PROFINET Slave ", "0");
    row("Get_Master_Model_Index", "QB41X8MK", "0");
    row("Get_Master_Model_Index", "QB41X8MB", "1");
    row("Get_Master_Model_Index", "QB41X4EB", "7");
    // The VTQ names map onto the same indexes as the QB names: "VTQ-8M-52S" and "QB41X8MB" both
    // give 1. An unknown or lowercase name gives 0, which is also the index of "QB41X8MK", so 0
    // alone does not show a failed lookup.
    row("Get_Master_Model_Index", "VTQ-8M-52S", "1");
    row("Get_Master_Model_Index", "VTQ-4E-52S", "7");
    row("Get_Master_Model_Index", "VTQ-8E-31K", "4");
    row("Get_Master_Model_Index", "qb41x4eb", "0");
    row("Get_Master_Model_Index", "", "0");

    // OPC UA node id type.
    row("OPCUA_NodeId_Type_Name", "0", "Numeric");
    // Code 1 gives empty text, and the round trip below walks only 0, 3, 4 and 5.
    row("OPCUA_NodeId_Type_Name", "3", "String");
    row("OPCUA_NodeId_Type_Name", "4", "Guid");
    row("OPCUA_NodeId_Type_Name", "5", "ByteString");
    row("OPCUA_NodeId_Type_Name", "1", "");
    row("OPCUA_NodeId_Type_Code", "Guid", "4");
    // Lookup ignores case ("bytestring" gives 5) but does not trim: a leading space gives 0, the
    // code of Numeric.
    row("OPCUA_NodeId_Type_Code", "bytestring", "5");
    row("OPCUA_NodeId_Type_Code", " Guid", "0");
    row("OPCUA_NodeId_Type_Code", "String", "3");

    // OPC UA data type: unknown text gives 1, not 0.
    row("OPCUA_Data_Type_Name", "0", "Boolean");
    row("OPCUA_Data_Type_Name", "12", "DateTime");
    row("OPCUA_Data_Type_Name", "14", "ByteString");
    // Names run from code 0 to 14; 15 and -1 give empty text.
    row("OPCUA_Data_Type_Name", "15", "");
    row("OPCUA_Data_Type_Name", "-1", "");
    row("OPCUA_Data_Type_Code", "Boolean", "0");
    row("OPCUA_Data_Type_Code", "Int8", "1");
    // Lookup ignores case ("uint64" gives 8) but not padding: "Boolean " gives the unknown value
    // 1, which is also the code of Int8.
    row("OPCUA_Data_Type_Code", "uint64", "8");
    row("OPCUA_Data_Type_Code", "Double", "10");
    row("OPCUA_Data_Type_Code", "ByteString", "14");
    row("OPCUA_Data_Type_Code", "Decimal", "1");
    row("OPCUA_Data_Type_Code", "Boolean ", "1");

    // OPC UA client server settings.
    row("OPCUA_Auth_Name", "0", "Anonymous");
    row("OPCUA_Auth_Name", "1", "Username and Password");
    row("OPCUA_Auth_Name", "2", "Certificate");
    // A code of -1 also names Certificate, and unmatched text such as lowercase "anonymous" gives
    // 2, so both directions fall back to Certificate.
    row("OPCUA_Auth_Name", "-1", "Certificate");
    row("OPCUA_Auth_Code", "Anonymous", "0");
    row("OPCUA_Auth_Code", "Username and Password", "1");
    row("OPCUA_Auth_Code", "anonymous", "2");
    row("OPCUA_Security_Mode_Name", "0", "None");
    row("OPCUA_Security_Mode_Name", "1", "Sign");
    // Code 7 also gives "Sign and Encrypt", the text that Security_Mode_Code maps to 2.
    row("OPCUA_Security_Mode_Name", "7", "Sign and Encrypt");
    row("OPCUA_Security_Mode_Code", "None", "0");
    row("OPCUA_Security_Mode_Code", "Sign", "1");
    row("OPCUA_Security_Mode_Code", "Sign and Encrypt", "2");
    row("OPCUA_Security_Policy_Name", "0", "Basic 256");
    row("OPCUA_Security_Policy_Name", "1", "Basic 256 SHA 256");
    // Name and code tables differ here: name 0 is "Basic 256", yet "Basic 256" as text gives code
    // 2. A round trip from 0 would give 2, and the round trip below does not include this pair.
    row("OPCUA_Security_Policy_Name", "-1", "Basic 256");
    row("OPCUA_Security_Policy_Name", "2", "Basic 256");
    row("OPCUA_Security_Policy_Code", "None", "0");
    row("OPCUA_Security_Policy_Code", "Basic 128 RSA 15", "1");
    row("OPCUA_Security_Policy_Code", "Basic 256", "2");
    row("OPCUA_Security_Policy_Code", "Basic 256 SHA 256", "3");
    row("OPCUA_Security_Policy_Code", "AES 128 SHA 256 RSA OAEP", "4");
    // Lowercase text gives 5, a code that none of the listed names take.
    row("OPCUA_Security_Policy_Code", "basic 256", "5");

    // Port current limit.
    row("Get_Max_Current_Index", "0.25A", "0");
    // Indexes are not spaced evenly over the amps: "0.85A" is 7, "1A" is 8, "1.5A" is 11. Only an
    // upper-case unit with no space matches; anything else gives 0, like "0.25A".
    row("Get_Max_Current_Index", "0.85A", "7");
    row("Get_Max_Current_Index", "1A", "8");
    row("Get_Max_Current_Index", "1.5A", "11");
    row("Get_Max_Current_Index", "1.9A", "14");
    row("Get_Max_Current_Index", "2.2A", "15");
    row("Get_Max_Current_Index", "1.5a", "0");
    row("Get_Max_Current_Index", "1.5 A", "0");

    // Text is trimmed and matched without regard to case. "1" counts as true, but "yes" does not.
    row("Text_To_Bool", "TRUE", "true");
    row("Text_To_Bool", " true ", "true");
    row("Text_To_Bool", "1", "true");
    row("Text_To_Bool", "0", "false");
    row("Text_To_Bool", "yes", "false");

    // Type names are trimmed (" Float32T " gives 3). An unmatched name gives -1 rather than 0,
    // since 0 is the code of BooleanT.
    row("IODD_Simple_Type_Code", "BooleanT", "0");
    row("IODD_Simple_Type_Code", " Float32T ", "3");
    row("IODD_Simple_Type_Code", "OctetStringT", "5");
    row("IODD_Simple_Type_Code", "TimeSpanT", "7");
    row("IODD_Simple_Type_Code", "RecordT", "-1");
}

void TestCodeTables::table()
{
    QFETCH(QString, routine);
    QFETCH(QString, arg);
    QFETCH(QString, expected);
    const auto it = Routines().find(routine);
    // A routine missing from Routines() fails here with its name, before end() could be
    // dereferenced.
    QVERIFY2(it != Routines().end(), qPrintable(routine));
    QCOMPARE(it->second(arg), expected);
}

void TestCodeTables::nameAndCodeRoundTrip()
{
    // Every data type code from 0 to 14 must survive name-then-code, so each name must be spelled
    // as the code lookup expects.
    for (int c = 0; c <= 14; ++c)
        QCOMPARE(OPCUA_Data_Type_Code(OPCUA_Data_Type_Name(c)), c);
    for (int c : {0, 3, 4, 5})
        QCOMPARE(OPCUA_NodeId_Type_Code(OPCUA_NodeId_Type_Name(c)), c);
    // Auth and security mode are checked together over codes 0 to 2.
    for (int i = 0; i <= 2; ++i) {
        QCOMPARE(OPCUA_Auth_Code(OPCUA_Auth_Name(i)), i);
        QCOMPARE(OPCUA_Security_Mode_Code(OPCUA_Security_Mode_Name(i)), i);
    }
}

QTEST_GUILESS_MAIN(TestCodeTables)
#include "tst_code_tables.moc"
