// OPC UA client objects: node ids by type, GUID texts, type names, ownership,
// and the rows of the editor's tables.
#include <QTest>

#include "rules_iiot/opcua_client_objects.h"
#include "rules_iiot/opcua_client_tables.h"

namespace {

QByteArray Guid4(const TOPC_UA_Variable &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.guide4), 8).toHex(' ');
}

} // namespace

class TestOPCUAClientObjects : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void nodeIds_data();
    void nodeIds();
    void onlyTheCurrentTypeIsRead();
    void nodeTypes_data();
    void nodeTypes();
    void varTypes_data();
    void varTypes();
    void serverOwnsItsVariables();
    void tableRows();
    void readBackStopsAtEmptyDisplayName();
    void serverRowMasksSecrets();
};

void TestOPCUAClientObjects::defaults()
{
    TOPC_UA_Variable v;
    QVERIFY(!v.Enable);
    QCOMPARE(v.StartBit, QString("0"));
    QVERIFY(v.Position.isEmpty() && v.Time.isEmpty() && v.OnChange.isEmpty() && v.ReadWrite.isEmpty());
    QVERIFY(!v.Swap && !v.Swap_Word && !v.Swap_All);
    QCOMPARE(v.NodeType(), QString("Numeric"));
    QCOMPARE(v.NodeID(), QString("0"));
    QCOMPARE(v.VarType(), QString("Boolean"));
    TOPC_UA_Server s;
    QVERIFY(!s.Enable);
    QVERIFY(s.ServerAddress.isEmpty() && s.Password.isEmpty());
    QVERIFY(s.Var_List_R.empty() && s.Var_List_W.empty());
}

void TestOPCUAClientObjects::nodeIds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QString>("fields"); // what the decoded fields hold

    QTest::newRow("numeric max") << "Numeric" << "4294967295" << "4294967295" << "4294967295";
    QTest::newRow("numeric beyond") << "Numeric" << "4294967296" << "0" << "0";
    QTest::newRow("numeric negative") << "Numeric" << "-1" << "0" << "0";
    QTest::newRow("numeric not a number") << "Numeric" << "abc" << "0" << "0";
    QTest::newRow("numeric empty") << "Numeric" << "" << "0" << "0";
    QTest::newRow("numeric hexadecimal") << "Numeric" << "0x10" << "16" << "16";
    QTest::newRow("numeric leading blanks") << "Numeric" << "  2045" << "2045" << "2045";
    QTest::newRow("numeric trailing blank") << "Numeric" << "2045 " << "0" << "0";
    QTest::newRow("numeric 64-bit overflow") << "Numeric" << "99999999999999999999" << "0" << "0";
    QTest::newRow("string as typed") << "String" << " ns=2;s=Tank.Level " << " ns=2;s=Tank.Level "
                                     << " ns=2;s=Tank.Level ";
    QTest::newRow("byte string") << "ByteString" << "AQID" << "AQID" << "AQID";
    QTest::newRow("guid") << "Guid" << "01234567-89AB-CDEF-0123-456789ABCDEF"
                          << "01234567-89AB-CDEF-0123-456789ABCDEF"
                          << "01234567 89ab cdef 01 23 45 67 89 ab cd ef";
    QTest::newRow("guid lower case, blanks around") << "Guid" << "  01234567-89ab-cdef-0123-456789abcdef "
                                                    << "01234567-89AB-CDEF-0123-456789ABCDEF"
                                                    << "01234567 89ab cdef 01 23 45 67 89 ab cd ef";
    // The last two groups are cut by position: "4-" is no hexadecimal byte.
    QTest::newRow("guid short groups") << "Guid" << "1-2-3-4-5" << "00000001-0002-0003-0005-000000000000"
                                       << "00000001 0002 0003 00 05 00 00 00 00 00 00";
    QTest::newRow("guid not hexadecimal") << "Guid" << "xyz" << "00000000-0000-0000-0000-000000000000"
                                          << "00000000 0000 0000 00 00 00 00 00 00 00 00";
    QTest::newRow("guid wide groups keep their low bits") << "Guid" << "1-12345-ABCDE"
                                                          << "00000001-2345-BCDE-0000-000000000000"
                                                          << "00000001 2345 bcde 00 00 00 00 00 00 00 00";
}

void TestOPCUAClientObjects::nodeIds()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    QFETCH(QString, fields);
    TOPC_UA_Variable v;
    v.Set_NodeType(type);
    v.Set_NodeID(text);
    QCOMPARE(v.NodeID(), readBack);
    QString decoded;
    switch (v.identifierType) {
    case OPC_UA_Id_Numeric: decoded = QString::number(v.numeric); break;
    case OPC_UA_Id_String: decoded = v.stringname; break;
    case OPC_UA_Id_ByteString: decoded = v.byteString; break;
    case OPC_UA_Id_Guid:
        decoded = QStringLiteral("%1 %2 %3 ")
                          .arg(v.guide1, 8, 16, QLatin1Char('0'))
                          .arg(v.guide2, 4, 16, QLatin1Char('0'))
                          .arg(v.guide3, 4, 16, QLatin1Char('0'))
                  + QString::fromLatin1(Guid4(v));
        break;
    }
    QCOMPARE(decoded, fields);
    // What NodeID gives reads back to itself.
    TOPC_UA_Variable again;
    again.Set_NodeType(type);
    again.Set_NodeID(v.NodeID());
    QCOMPARE(again.NodeID(), v.NodeID());
}

void TestOPCUAClientObjects::onlyTheCurrentTypeIsRead()
{
    TOPC_UA_Variable v;
    v.Set_NodeType("Numeric");
    v.Set_NodeID("77");
    v.Set_NodeType("String");
    QCOMPARE(v.NodeID(), QString());
    QCOMPARE(v.numeric, 77u);
    v.Set_NodeType("Numeric");
    QCOMPARE(v.NodeID(), QString("77"));
    // An id written for another type leaves the current type's field alone.
    v.Set_NodeType("Guid");
    v.Set_NodeID("01234567-89AB-CDEF-0123-456789ABCDEF");
    v.Set_NodeType("Numeric");
    QCOMPARE(v.NodeID(), QString("77"));
    v.identifierType = 7;
    QCOMPARE(v.NodeType(), QString());
    QCOMPARE(v.NodeID(), QString());
    v.Set_NodeID("12"); // an unknown type takes nothing
    QCOMPARE(v.numeric, 77u);
}

void TestOPCUAClientObjects::nodeTypes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("Numeric") << "Numeric" << 0 << "Numeric";
    QTest::newRow("String") << "String" << 3 << "String";
    QTest::newRow("guid lower case") << "guid" << 4 << "Guid";
    QTest::newRow("BYTESTRING") << "BYTESTRING" << 5 << "ByteString";
    QTest::newRow("unknown") << "Opaque" << 0 << "Numeric";
    QTest::newRow("blanks are not trimmed") << " String" << 0 << "Numeric";
}

void TestOPCUAClientObjects::nodeTypes()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, name);
    TOPC_UA_Variable v;
    v.identifierType = 3;
    v.Set_NodeType(text);
    QCOMPARE(int(v.identifierType), code);
    QCOMPARE(v.NodeType(), name);
}

void TestOPCUAClientObjects::varTypes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    for (int i = 0; i < 15; ++i)
        QTest::addRow("%s", OPC_UA_Var_Type_Names[i]) << QString(OPC_UA_Var_Type_Names[i]) << i
                                                      << QString(OPC_UA_Var_Type_Names[i]);
    QTest::newRow("datetime lower case") << "datetime" << 12 << "DateTime";
    QTest::newRow("Real") << "Real" << 0 << "Boolean";
    QTest::newRow("empty") << "" << 0 << "Boolean";
}

void TestOPCUAClientObjects::varTypes()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, name);
    TOPC_UA_Variable v;
    v.dataType = 9;
    v.Set_VarType(text);
    QCOMPARE(v.dataType, code);
    QCOMPARE(v.VarType(), name);
    // Codes outside 0..14 read as "Boolean".
    v.dataType = 15;
    QCOMPARE(v.VarType(), QString("Boolean"));
    v.dataType = -1;
    QCOMPARE(v.VarType(), QString("Boolean"));
}

void TestOPCUAClientObjects::serverOwnsItsVariables()
{
    const int before = TOPC_UA_Variable::Instances();
    TOPC_UA_Server_List servers;
    servers.push_back(std::make_unique<TOPC_UA_Server>());
    servers.push_back(std::make_unique<TOPC_UA_Server>());
    for (int i = 0; i < OPC_UA_Max_Variables; ++i) {
        servers[0]->Var_List_R.push_back(std::make_unique<TOPC_UA_Variable>());
        servers[0]->Var_List_W.push_back(std::make_unique<TOPC_UA_Variable>());
    }
    servers[1]->Var_List_R.push_back(std::make_unique<TOPC_UA_Variable>());
    QCOMPARE(TOPC_UA_Variable::Instances(), before + 2049);
    servers.erase(servers.begin()); // deleting a server frees all its variables
    QCOMPARE(TOPC_UA_Variable::Instances(), before + 1);
    Clear_Variables(servers[0]->Var_List_R);
    QVERIFY(servers[0]->Var_List_R.empty());
    QCOMPARE(TOPC_UA_Variable::Instances(), before);
    servers[0]->Var_List_W.push_back(std::make_unique<TOPC_UA_Variable>());
    Clear_Servers(servers);
    QVERIFY(servers.empty());
    QCOMPARE(TOPC_UA_Variable::Instances(), before);
}

void TestOPCUAClientObjects::tableRows()
{
    // A read row: columns 1..16 as the table shows them.
    const QStringList read = {"1",  "Y",  "Level", "Guid", "01234567-89ab-CDEF-0123-456789ABCDEF", "Float",
                              "x",  "Array", "2",   "4",    "100",  "12", "3", "Y", "N", "Y", "tank"};
    auto r = OPC_UA_Variable_From_Row(read, false);
    QVERIFY(r->Enable);
    QCOMPARE(r->DispalyName, QString("Level"));
    QCOMPARE(r->NodeID(), QString("01234567-89AB-CDEF-0123-456789ABCDEF")); // type before id
    QCOMPARE(r->dataType, 9);
    QCOMPARE(int(r->nameSpaceIndex), 0); // not a number
    QCOMPARE(r->VarArray, QString("Array"));
    QCOMPARE(r->Start, QString("2"));
    QCOMPARE(r->Len, QString("4"));
    QCOMPARE(r->Time, QString("100"));
    QCOMPARE(r->Position, QString("12"));
    QCOMPARE(r->StartBit, QString("3"));
    QVERIFY(r->Swap && !r->Swap_Word && r->Swap_All);
    QCOMPARE(r->OnChange + r->OnCMD + r->OnTimer, QString("NNN"));
    QCOMPARE(r->Mnemonic, QString("tank"));
    QStringList shown = read;
    shown[0] = QString();
    shown[4] = "01234567-89AB-CDEF-0123-456789ABCDEF";
    shown[6] = "0";
    QCOMPARE(OPC_UA_Variable_Row(*r, false), shown);

    // A write row: check boxes true only for "Y", Var/Array and Start empty.
    const QStringList write = {"1", "y", "Valve", "Numeric", "0x20", "String", "3",  " 10", "Y",
                               "",  "Y", "500",   "7",       "0",    "",       "N", "Y",  "valve"};
    auto w = OPC_UA_Variable_From_Row(write, true);
    QVERIFY(!w->Enable);
    QCOMPARE(w->numeric, 32u);
    QCOMPARE(int(w->nameSpaceIndex), 3);
    QCOMPARE(w->Len, QString(" 10"));
    QCOMPARE(w->OnChange + w->OnCMD + w->OnTimer, QString("YNY"));
    QVERIFY(w->VarArray.isEmpty() && w->Start.isEmpty());
    QCOMPARE(w->Time, QString("500"));
    QCOMPARE(w->Position, QString("7"));
    QCOMPARE(w->StartBit, QString("0"));
    QVERIFY(!w->Swap && !w->Swap_Word && w->Swap_All);
    QCOMPARE(OPC_UA_Variable_Row(*w, true),
             QStringList({"", "N", "Valve", "Numeric", "32", "String", "3", " 10", "Y", "N", "Y", "500", "7", "0",
                          "N", "N", "Y", "valve"}));
}

void TestOPCUAClientObjects::readBackStopsAtEmptyDisplayName()
{
    TRule_Rows rows(6, QStringList(OPC_UA_Read_Col::Count));
    rows[0][2] = "A";
    rows[1][2] = " "; // blank, not empty: the row is kept
    rows[3][2] = "D"; // after the empty row 3: dropped
    TOPC_UA_Variable_List list;
    list.push_back(std::make_unique<TOPC_UA_Variable>());
    const int before = TOPC_UA_Variable::Instances();
    OPC_UA_Variables_From_Rows(rows, false, list);
    QCOMPARE(int(list.size()), 2);
    QCOMPARE(list[0]->DispalyName, QString("A"));
    QCOMPARE(list[1]->DispalyName, QString(" "));
    QCOMPARE(TOPC_UA_Variable::Instances(), before + 1); // the old variable was freed
}

void TestOPCUAClientObjects::serverRowMasksSecrets()
{
    TOPC_UA_Server s;
    s.Enable = true;
    s.ServerAddress = "opc.tcp://10.0.0.5:4840";
    s.Authorization = "Username and Password";
    s.UserName = "operator";
    s.Password = "s3cret";
    s.PrivateKey = "-----BEGIN PRIVATE KEY-----";
    s.SecurityType = "Sign";
    s.SecurityPolicy = "Basic 256 SHA 256";
    s.Mnemonic = "line 1";
    const QStringList row = OPC_UA_Server_Row(s);
    QCOMPARE(row.size(), int(OPC_UA_Server_Col::Count));
    QCOMPARE(row, QStringList({"", "Y", "opc.tcp://10.0.0.5:4840", "Username and Password", "operator",
                               OPC_UA_Secret_Marker, "", OPC_UA_Secret_Marker, "Sign", "Basic 256 SHA 256",
                               "line 1"}));
    QVERIFY(!row.join(' ').contains("s3cret"));
}

QTEST_GUILESS_MAIN(TestOPCUAClientObjects)
#include "tst_opcua_client_objects.moc"
