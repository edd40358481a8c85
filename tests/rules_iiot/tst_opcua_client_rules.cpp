// OPC UA client configuration: OPC_UA_Client.xml (golden file, loading,
// defaults, failures, owner-only writes), the checks of OK and the automatic
// positions, as tables of server and variable sets.
#include <QTest>

#include <QTemporaryDir>
#include <functional>

#include "common/lang_texts.h"
#include "rules_iiot/opcua_client_checks.h"
#include "rules_iiot/opcua_client_file.h"
#include "rules_iiot/opcua_client_fixture.h"
#include "support/test_files.h"

using Config_Fn = std::function<void(TOPC_UA_Server_List &)>;
Q_DECLARE_METATYPE(Config_Fn)

namespace {

QString Golden_Path(const QString &name)
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/golden/") + name;
}

// The base of the check cases: server 1 and server 2, each with one read
// and one write variable that pass.
TOPC_UA_Server_List Check_Base()
{
    TOPC_UA_Server_List servers;
    for (int i = 0; i < 2; ++i) {
        TOPC_UA_Server &s = Add_Server(servers);
        s.Var_List_R.push_back(Read_Var("R"));
        s.Var_List_W.push_back(Write_Var("W"));
    }
    return servers;
}

TOPC_UA_Variable &R(TOPC_UA_Server_List &s, int server = 1, int var = 1)
{
    return *s[size_t(server - 1)]->Var_List_R[size_t(var - 1)];
}

TOPC_UA_Variable &W(TOPC_UA_Server_List &s, int server = 1, int var = 1)
{
    return *s[size_t(server - 1)]->Var_List_W[size_t(var - 1)];
}

QString Positions(const TOPC_UA_Variable_List &list)
{
    QStringList out;
    for (const auto &v : list)
        out << v->Position;
    return out.join(',');
}

} // namespace

class TestOPCUAClientRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void goldenFileAndRoundTrip();
    void loadDefaults();
    void loadFailures_data();
    void loadFailures();
    void tooManyVariables();
    void missingFile();
    void savedOwnerOnly();
    void badCharacterWritesNothing();
    void checks_data();
    void checks();
    void checkOrder();
    void typeSizes_data();
    void typeSizes();
    void autoPositions_data();
    void autoPositions();
};

void TestOPCUAClientRules::goldenFileAndRoundTrip()
{
    TOPC_UA_Server_List servers;
    Sample_Config(servers);
    QByteArray bytes;
    QString error;
    QVERIFY2(Compose_OPC_UA_Client_File(servers, bytes, &error), qPrintable(error));
    QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(Read_Test_File(Golden_Path("OPC_UA_Client.xml"))));
    QVERIFY(!bytes.contains("SW_VERSION"));

    // Read back, the same file again.
    QDomDocument doc;
    QVERIFY(doc.setContent(bytes));
    TOPC_UA_Server_List again;
    const TOPC_UA_Client_Load r = Read_OPC_UA_Client(doc, again);
    QVERIFY2(r.complete, qPrintable(r.error));
    QCOMPARE(int(again.size()), 2);
    QCOMPARE(again[0]->ServerAddress, QString("opc.tcp://plc.local:4840 "));
    QCOMPARE(again[0]->Password, QString("p&ss \"word\""));
    QCOMPARE(again[1]->PrivateKey, servers[1]->PrivateKey);
    const TOPC_UA_Variable &w = *again[0]->Var_List_W[0];
    QCOMPARE(w.VarArray, QString("Var"));
    QCOMPARE(w.Start, QString("0"));
    QCOMPARE(w.NodeID(), QString("QUJD"));
    QCOMPARE(again[0]->Var_List_R[1]->NodeID(), QString("01234567-89AB-CDEF-0123-456789ABCDEF"));
    QVERIFY(!again[0]->Var_List_R[1]->Enable);
    QByteArray second;
    QVERIFY(Compose_OPC_UA_Client_File(again, second));
    QCOMPARE(second, bytes);
}

void TestOPCUAClientRules::loadDefaults()
{
    // A write variable without VarArray and Start, flags absent or not "1".
    const QByteArray xml = "<OPC_UA_Client><OPC_UA_Server_List>"
                           "<Server ServerAddress='a' Authorization='Anonymous' UserName='' Password='' "
                           "Certificate='' PrivateKey='' SecurityType='None' SecurityPolicy='Basic 256' Mnemonic=''>"
                           "<OPC_UA_Variables><OPC_UA_Read_Var>"
                           "<V Enable='true' DisplayName='r' NodeType='Numeric' NodeID='5' VarType='uint8' "
                           "NameSpaceIndex=' 0x10' Time='' Position='' Mnemonic='' OnChange='1' Swap='yes'/>"
                           "</OPC_UA_Read_Var><OPC_UA_Write_Var>"
                           "<Variable Enable='1' DisplayName='w' NodeType='String' NodeID='s' VarType='String' "
                           "NameSpaceIndex='3' Length='12' OnTimer='1' Time='100' Position='8' Mnemonic='m' "
                           "Swap_All='1'/>"
                           "</OPC_UA_Write_Var></OPC_UA_Variables></Server>"
                           "</OPC_UA_Server_List></OPC_UA_Client>";
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    TOPC_UA_Server_List servers;
    const TOPC_UA_Client_Load r = Read_OPC_UA_Client(doc, servers);
    QVERIFY2(r.complete, qPrintable(r.error));
    QCOMPARE(int(servers.size()), 1);
    QVERIFY(!servers[0]->Enable); // missing
    const TOPC_UA_Variable &rv = *servers[0]->Var_List_R[0];
    QVERIFY(!rv.Enable); // "true" is not "1"
    QCOMPARE(rv.VarType(), QString("UInt8"));
    QCOMPARE(int(rv.nameSpaceIndex), 16);
    QCOMPARE(rv.VarArray, QString("Variable"));
    QCOMPARE(rv.Start + rv.Len + rv.StartBit, QString("000"));
    QCOMPARE(rv.OnChange + rv.OnCMD + rv.OnTimer, QString("YNN"));
    QVERIFY(!rv.Swap);
    const TOPC_UA_Variable &wv = *servers[0]->Var_List_W[0];
    QVERIFY(wv.Enable);
    QCOMPARE(wv.Len, QString("12"));
    QCOMPARE(wv.OnTimer, QString("Y"));
    QVERIFY(wv.Swap_All);

    QByteArray out;
    QVERIFY(Compose_OPC_UA_Client_File(servers, out));
    QVERIFY(out.contains("<OPC_UA_Server Enable=\"0\" ServerAddress=\"a\""));
    QVERIFY(out.contains("<Variable Enable=\"1\" DisplayName=\"w\" NodeType=\"String\" NodeID=\"s\" "
                         "VarType=\"String\" NameSpaceIndex=\"3\" VarArray=\"Var\" Start=\"0\" Length=\"12\" "
                         "OnChange=\"0\" OnCMD=\"0\" OnTimer=\"1\" Time=\"100\" Position=\"8\" StartBit=\"0\" "
                         "Swap=\"0\" Swap_Word=\"0\" Swap_All=\"1\" Mnemonic=\"m\"/>"));
    QVERIFY(out.contains("NameSpaceIndex=\"16\" VarArray=\"Variable\" Start=\"0\" Length=\"0\" OnChange=\"1\""));
}

void TestOPCUAClientRules::loadFailures_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("servers"); // loaded before the failure

    const QByteArray server = "<OPC_UA_Server Enable='1' ServerAddress='a' Authorization='Anonymous' UserName='' "
                              "Password='' Certificate='' PrivateKey='' SecurityType='None' "
                              "SecurityPolicy='Basic 256' Mnemonic=''>";
    const QByteArray vars = "<OPC_UA_Variables><OPC_UA_Read_Var/><OPC_UA_Write_Var/></OPC_UA_Variables>";
    const QByteArray good = server + vars + "</OPC_UA_Server>";
    auto file = [](const QByteArray &servers) {
        return "<OPC_UA_Client><OPC_UA_Server_List>" + servers + "</OPC_UA_Server_List></OPC_UA_Client>";
    };
    const QByteArray var = "<Variable DisplayName='v' NodeType='Numeric' NodeID='1' VarType='Int8' "
                           "NameSpaceIndex='%1' Time='1' Position='0' Mnemonic=''/>";

    QTest::newRow("other root") << QByteArray("<OPC_UA_Server><OPC_UA_Server_List/></OPC_UA_Server>")
                                << "the element OPC_UA_Client is missing" << 0;
    QTest::newRow("no server list") << QByteArray("<OPC_UA_Client/>")
                                    << "OPC_UA_Client: the element OPC_UA_Server_List is missing" << 0;
    QByteArray no_password = server;
    no_password.replace("Password='' ", "");
    QTest::newRow("second server without Password") << file(good + no_password + vars + "</OPC_UA_Server>")
                                                    << "server 2: the attribute Password is missing" << 1;
    QTest::newRow("no OPC_UA_Variables") << file(good + server + "</OPC_UA_Server>")
                                         << "server 2: the element OPC_UA_Variables is missing" << 1;
    QTest::newRow("no OPC_UA_Write_Var")
            << file(server + "<OPC_UA_Variables><OPC_UA_Read_Var/></OPC_UA_Variables></OPC_UA_Server>")
            << "server 1: the element OPC_UA_Write_Var is missing" << 0;
    QByteArray no_time = QByteArray(var).replace("%1", "0");
    no_time.replace("Time='1' ", "");
    QTest::newRow("variable without Time")
            << file(server + "<OPC_UA_Variables><OPC_UA_Read_Var>" + QByteArray(var).replace("%1", "0") + no_time
                    + "</OPC_UA_Read_Var><OPC_UA_Write_Var/></OPC_UA_Variables></OPC_UA_Server>")
            << "server 1, read variable 2: the attribute Time is missing" << 0;
    QTest::newRow("NameSpaceIndex not a number")
            << file(good + server + "<OPC_UA_Variables><OPC_UA_Read_Var/><OPC_UA_Write_Var>"
                    + QByteArray(var).replace("%1", "abc") + "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>")
            << "server 2, write variable 1: NameSpaceIndex \"abc\" is not a number" << 1;
    // A number its 16-bit field cannot hold is not narrowed into it.
    QTest::newRow("NameSpaceIndex 65536")
            << file(server + "<OPC_UA_Variables><OPC_UA_Read_Var>" + QByteArray(var).replace("%1", "65536")
                    + "</OPC_UA_Read_Var><OPC_UA_Write_Var/></OPC_UA_Variables></OPC_UA_Server>")
            << "server 1, read variable 1: NameSpaceIndex \"65536\" must be between 0 and 65535" << 0;
}

void TestOPCUAClientRules::loadFailures()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    QFETCH(int, servers);
    QTemporaryDir dir;
    const QString path = dir.filePath("OPC_UA_Client.xml");
    QVERIFY(Write_Test_File(path, xml));
    TOPC_UA_Server_List list;
    Add_Server(list); // emptied first
    const TOPC_UA_Client_Load r = Load_OPC_UA_Client_File(path, list);
    QVERIFY(r.exists);
    QVERIFY(!r.complete);
    QCOMPARE(r.error, error);
    QCOMPARE(int(list.size()), servers);
}

void TestOPCUAClientRules::tooManyVariables()
{
    TOPC_UA_Server_List servers;
    TOPC_UA_Server &s = Add_Server(servers);
    for (int i = 0; i <= OPC_UA_Max_Variables; ++i)
        s.Var_List_R.push_back(Read_Var(QString("V%1").arg(i)));
    s.Var_List_W.push_back(Write_Var("W"));
    QByteArray bytes;
    QVERIFY(Compose_OPC_UA_Client_File(servers, bytes));
    QDomDocument doc;
    QVERIFY(doc.setContent(bytes));
    TOPC_UA_Server_List loaded;
    const TOPC_UA_Client_Load r = Read_OPC_UA_Client(doc, loaded);
    QVERIFY(!r.complete);
    QVERIFY(r.error.isEmpty());
    QCOMPARE(r.surplus, QStringList{"server 1, read variables"});
    QCOMPARE(int(loaded[0]->Var_List_R.size()), OPC_UA_Max_Variables);
    QCOMPARE(int(loaded[0]->Var_List_W.size()), 1);

    // Not well-formed.
    QTemporaryDir dir;
    const QString path = dir.filePath("OPC_UA_Client.xml");
    QVERIFY(Write_Test_File(path, "<OPC_UA_Client><OPC_UA_Server_List>"));
    const TOPC_UA_Client_Load bad = Load_OPC_UA_Client_File(path, loaded);
    QVERIFY(bad.exists && !bad.complete && !bad.error.isEmpty());
    QVERIFY(loaded.empty());
}

void TestOPCUAClientRules::missingFile()
{
    QTemporaryDir dir;
    TOPC_UA_Server_List list;
    Add_Server(list);
    const TOPC_UA_Client_Load r = Load_OPC_UA_Client_File(dir.filePath("OPC_UA_Client.xml"), list);
    QVERIFY(!r.exists);
    QVERIFY(r.complete);
    QVERIFY(list.empty());
}

void TestOPCUAClientRules::savedOwnerOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OPC_UA_Client.xml");
    QVERIFY(Write_Test_File(path, "<OPC_UA_Client>"));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    TOPC_UA_Server_List servers;
    Sample_Config(servers);
    QString error;
    QVERIFY2(Save_OPC_UA_Client_File(path, servers, true, &error), qPrintable(error));
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther
                                            | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(path) & (owner | others), owner);
    // The file that could not be loaded is kept, owner-only too.
    const QString kept = path + ".unreadable";
    QCOMPARE(Read_Test_File(kept), QByteArray("<OPC_UA_Client>"));
    QCOMPARE(QFile::permissions(kept) & others, QFileDevice::Permissions());
    QCOMPARE(Read_Test_File(path), Read_Test_File(Golden_Path("OPC_UA_Client.xml")));
}

void TestOPCUAClientRules::badCharacterWritesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("OPC_UA_Client.xml");
    QVERIFY(Write_Test_File(path, "old"));
    TOPC_UA_Server_List servers;
    Add_Server(servers).Mnemonic = QString("bell") + QChar(7);
    QString error;
    QVERIFY(!Save_OPC_UA_Client_File(path, servers, false, &error));
    QCOMPARE(error, LT(5481).arg("OPC_UA_Server/Mnemonic"));
    QCOMPARE(Read_Test_File(path), QByteArray("old"));
}

void TestOPCUAClientRules::checks_data()
{
    QTest::addColumn<Config_Fn>("change");
    QTest::addColumn<QString>("expected");
    const QString r11 = "Error in Server Number 1 in Read Variable 1!! ";
    const QString w11 = "Error in Server Number 1 in Write Variable 1!! ";
    auto row = [](const char *name, Config_Fn fn, const QString &expected) {
        QTest::newRow(name) << fn << expected;
    };
    row("valid", [](TOPC_UA_Server_List &) {}, QString());
    // Write variables.
    row("write String Str Length 101", [](auto &s) { W(s).Set_VarType("String"), W(s).Len = "101"; },
        w11 + "Str Length must be between 1 and 100");
    row("write String Str Length 0", [](auto &s) { W(s).Set_VarType("String"), W(s).Len = "0"; },
        w11 + "Str Length must be between 1 and 100");
    row("write ByteString Str Length 100", [](auto &s) { W(s).Set_VarType("ByteString"), W(s).Len = "100"; },
        QString());
    row("write Int16 with a string node id needs no Str Length",
        [](auto &s) { W(s).Set_NodeType("String"), W(s).Set_NodeID("x"), W(s).Len = ""; }, QString());
    row("write On Timer unticked, empty Time", [](auto &s) { W(s).OnTimer = "N", W(s).Time = ""; }, QString());
    row("write On Timer, empty Time", [](auto &s) { W(s).OnTimer = "Y", W(s).Time = " "; },
        w11 + "Time cannot be empty");
    row("write On Timer, Time 0", [](auto &s) { W(s).OnTimer = "Y", W(s).Time = "0"; },
        w11 + "Time must be major to 0");
    row("write Position empty", [](auto &s) { W(s).Position = ""; }, w11 + "Position cannot be empty");
    row("write Position -1", [](auto &s) { W(s).Position = "-1"; }, w11 + "Position must be between 0 and 1499");
    row("write StartBit empty", [](auto &s) { W(s).StartBit = ""; }, w11 + "StartBit cannot be empty");
    row("write StartBit 8", [](auto &s) { W(s).StartBit = "8"; }, w11 + "StartBit must be between 0 and 7");
    // Read variables.
    row("read Position 1500", [](auto &s) { R(s).Position = "1500"; }, r11 + "Position must be between 0 and 1499");
    row("read Position 1499", [](auto &s) { R(s).Position = "1499"; }, QString());
    row("read Position hexadecimal", [](auto &s) { R(s).Position = "0x10"; }, QString());
    row("read Position not a number", [](auto &s) { R(s).Position = "1o"; },
        r11 + "Position must be between 0 and 1499");
    row("read Position empty", [](auto &s) { R(s).Position = ""; }, r11 + "Position cannot be empty");
    row("read Time empty", [](auto &s) { R(s).Time = ""; }, r11 + "Time cannot be empty");
    row("read Time 0", [](auto &s) { R(s).Time = "0"; }, r11 + "Time must be major to 0");
    row("read Var/Array empty", [](auto &s) { R(s).VarArray = " "; }, r11 + "Var/Array cannot be empty");
    row("read Array of ByteString", [](auto &s) { R(s).VarArray = "Array", R(s).Set_VarType("ByteString"); },
        r11 + "The String and ByteString cannot be Array");
    row("read ' array ' counts as an array", [](auto &s) { R(s).VarArray = " array ", R(s).Start = "-1"; },
        r11 + "Start byte is Wrong");
    row("read ARRAY with an empty Length", [](auto &s) { R(s).VarArray = "ARRAY", R(s).Len = ""; },
        r11 + "Length is Wrong");
    row("read Array of Int16 with Start and Length 0", [](auto &s) { R(s).VarArray = "Array"; }, QString());
    row("read Variable String, Start empty",
        [](auto &s) { R(s).VarArray = "Variable", R(s).Set_VarType("String"), R(s).Start = ""; },
        r11 + "Start byte is Wrong");
    row("read Variable String, Length x",
        [](auto &s) { R(s).VarArray = "Variable", R(s).Set_VarType("String"), R(s).Len = "x"; },
        r11 + "Length is Wrong");
    row("read Variable Int16 needs neither Start nor Length",
        [](auto &s) { R(s).Start = "", R(s).Len = "x"; }, QString());
    row("read StartBit empty", [](auto &s) { R(s).StartBit = ""; }, r11 + "StartBit cannot be empty");
    row("read StartBit 7", [](auto &s) { R(s).StartBit = "7"; }, QString());
    row("read StartBit -1", [](auto &s) { R(s).StartBit = "-1"; }, r11 + "StartBit must be between 0 and 7");
    // Disabled variables and servers.
    row("disabled variable with empty Position and Time",
        [](auto &s) { R(s).Enable = false, R(s).Position = "", R(s).Time = ""; }, QString());
    row("variable of a disabled server is checked",
        [](auto &s) { s[1]->Enable = false, R(s, 2).Time = ""; },
        "Error in Server Number 2 in Read Variable 1!! Time cannot be empty");
    row("second variable of the second server",
        [](auto &s) { s[1]->Var_List_W.push_back(Write_Var("W2")), W(s, 2, 2).Position = "2000"; },
        "Error in Server Number 2 in Write Variable 2!! Position must be between 0 and 1499");
}

void TestOPCUAClientRules::checks()
{
    QFETCH(Config_Fn, change);
    QFETCH(QString, expected);
    TOPC_UA_Server_List servers = Check_Base();
    change(servers);
    const TOPC_UA_Check_Failure f = OPC_UA_Client_Check(servers);
    QCOMPARE(f.failed() ? f.Message() : QString(), expected);
}

void TestOPCUAClientRules::checkOrder()
{
    // Read before write in a server, server 1 before server 2.
    TOPC_UA_Server_List s = Check_Base();
    R(s, 2).Time = "";
    W(s, 1).Position = "";
    R(s, 1).StartBit = "9";
    TOPC_UA_Check_Failure f = OPC_UA_Client_Check(s);
    QCOMPARE(f.text_id, 4834);
    R(s, 1).StartBit = "0";
    f = OPC_UA_Client_Check(s);
    QCOMPARE(f.text_id, 4803);
    QCOMPARE(f.server, 1);
    W(s, 1).Position = "1";
    f = OPC_UA_Client_Check(s);
    QCOMPARE(f.text_id, 4797);
    QCOMPARE(f.server, 2);
    QCOMPARE(f.variable, 1);
    // The third value of 4800 comes from the language text's own "%d".
    Lang_Texts[4800] = "S%d V%d max %d";
    R(s, 2).Time = "1";
    R(s, 2).Position = "1500";
    QCOMPARE(OPC_UA_Client_Check(s).Message(), QString("S2 V1 max 1499"));
    Load_Default_Texts();
}

void TestOPCUAClientRules::typeSizes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("size");
    const int sizes[15] = {1, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 20, 8, 16, 20};
    for (int i = 0; i < 15; ++i)
        QTest::addRow("%s", OPC_UA_Var_Type_Names[i]) << QString(OPC_UA_Var_Type_Names[i]) << sizes[i];
    QTest::newRow("lower case") << "datetime" << 8;
    QTest::newRow("unknown") << "Real" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestOPCUAClientRules::typeSizes()
{
    QFETCH(QString, type);
    QFETCH(int, size);
    QCOMPARE(GetLenVarType(type), size);
}

void TestOPCUAClientRules::autoPositions_data()
{
    QTest::addColumn<Config_Fn>("build");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("read");  // positions of the selected server's read variables
    QTest::addColumn<QString>("write"); // and of its write variables

    QTest::newRow("after Int32 at 0 and Double at 10") << Config_Fn([](TOPC_UA_Server_List &s) {
        TOPC_UA_Server &a = Add_Server(s);
        a.Var_List_R.push_back(Read_Var("a", "Int32", "0"));
        a.Var_List_R.push_back(Read_Var("b", "Double", "10"));
        TOPC_UA_Server &b = Add_Server(s);
        for (const char *t : {"Int16", "String", "DateTime", "Guid", "Boolean"})
            b.Var_List_R.push_back(Read_Var("x", t, "999"));
        b.Var_List_R[1]->Len = "80"; // a String advances 20 whatever its length
        b.Var_List_R[2]->Enable = false; // disabled variables get positions too
    }) << 1 << "18,20,40,48,64" << "";
    QTest::newRow("first server starts at 0, read and write apart") << Config_Fn([](TOPC_UA_Server_List &s) {
        TOPC_UA_Server &a = Add_Server(s);
        a.Var_List_R.push_back(Read_Var("a", "UInt64", "700"));
        a.Var_List_W.push_back(Write_Var("w", "Float", "300"));
        a.Var_List_W.push_back(Write_Var("w", "ByteString", "300"));
        Add_Server(s).Var_List_R.push_back(Read_Var("b", "Int8", "1"));
    }) << 0 << "0" << "0,4";
    QTest::newRow("the third server ignores the first") << Config_Fn([](TOPC_UA_Server_List &s) {
        TOPC_UA_Server &a = Add_Server(s);
        a.Var_List_R.push_back(Read_Var("a", "Double", "1400"));
        a.Var_List_W.push_back(Write_Var("a", "Double", "1400"));
        TOPC_UA_Server &b = Add_Server(s);
        b.Var_List_R.push_back(Read_Var("b", "Int8", "5"));
        b.Var_List_R.push_back(Read_Var("b", "Int16", "1")); // ends at 3: the largest end counts
        b.Var_List_W.push_back(Write_Var("b", "UInt16", "abc")); // not a number: 0
        TOPC_UA_Server &c = Add_Server(s);
        c.Var_List_R.push_back(Read_Var("c", "UInt32", "0"));
        c.Var_List_W.push_back(Write_Var("c", "UInt32", "0"));
    }) << 2 << "6" << "2";
    QTest::newRow("predecessor ends below 0") << Config_Fn([](TOPC_UA_Server_List &s) {
        Add_Server(s).Var_List_W.push_back(Write_Var("a", "Int32", "-50"));
        TOPC_UA_Server &b = Add_Server(s);
        b.Var_List_W.push_back(Write_Var("b", "Int32", "9"));
    }) << 1 << "" << "0";
    QTest::newRow("index outside the list changes nothing") << Config_Fn([](TOPC_UA_Server_List &s) {
        Add_Server(s).Var_List_R.push_back(Read_Var("a", "Int32", "33"));
    }) << 1 << "" << "";
}

void TestOPCUAClientRules::autoPositions()
{
    QFETCH(Config_Fn, build);
    QFETCH(int, selected);
    QFETCH(QString, read);
    QFETCH(QString, write);
    TOPC_UA_Server_List servers;
    build(servers);
    TOPC_UA_Server_List before;
    build(before);
    OPC_UA_Auto_Position(servers, selected);
    if (selected < int(servers.size())) {
        QCOMPARE(Positions(servers[size_t(selected)]->Var_List_R), read);
        QCOMPARE(Positions(servers[size_t(selected)]->Var_List_W), write);
    }
    // The other servers keep their positions.
    for (size_t i = 0; i < servers.size(); ++i) {
        if (int(i) == selected)
            continue;
        QCOMPARE(Positions(servers[i]->Var_List_R), Positions(before[i]->Var_List_R));
        QCOMPARE(Positions(servers[i]->Var_List_W), Positions(before[i]->Var_List_W));
    }
}

QTEST_GUILESS_MAIN(TestOPCUAClientRules)
#include "tst_opcua_client_rules.moc"
