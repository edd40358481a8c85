/*
 * Exercises the parameter-generator document layer through its free functions. ParGen_Serialize
 * and ParGen_Save write a name/value set as a Par_Gen document, and ParGen_Reader parses it back,
 * so most cases serialize first and then read through Parse, Text, Find and Has. Other cases pin
 * the edition-dependent tables: version strings, written and shown panel lists, IO-Link device
 * lists and octet chains. The Check_* validators are also covered; each returns a ParGen_Failure
 * whose id is 0 when every value passes. Each *_data table feeds the slot of the same stem through
 * QFETCH.
 */
#include <QTest>

#include "params/pargen_checks.h"
#include "params/pargen_document.h"
#include "params/pargen_editions.h"
#include "support/test_env.h"

class TestParGenDocument : public QObject {
    Q_OBJECT
private slots:
    void writesRootCommentAndOrder();
    void versions_data();
    void versions();
    void readerTakesRootElementAfterDeclaration();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void savedFileIsOwnerOnly();
    void checks_data();
    void checks();
    void tunnelPort_data();
    void tunnelPort();
    void writtenGroups();
    void hubPanels_data();
    void hubPanels();
    void ioLinkDevices();
    void octetChains();
};

void TestParGenDocument::writesRootCommentAndOrder()
{
    // Keys are given as B, A, C and one value carries markup characters, so this single document
    // shows both that the given order is kept rather than sorted and that escaping survives a
    // round trip.
    const QByteArray bytes = ParGen_Serialize({{"B", "2"}, {"A", ""}, {"C", "x<&y"}}, 16);
    // No XML declaration is written; the bytes begin directly with the root element.
    QVERIFY(!bytes.startsWith("<?xml"));
    QVERIFY(bytes.startsWith("<Par_Gen>"));
    const int end = bytes.indexOf("</Par_Gen>");
    // Edition 16 maps to version 1.018 in the versions table, which is why this exact comment text
    // is searched for.
    const int comment = bytes.indexOf("<!--SW_VERSION = 1.018-->");
    QVERIFY(end > 0);
    QVERIFY(comment > end); // after the root, at document level
    ParGen_Reader r;
    QVERIFY(r.Parse(bytes));
    QCOMPARE(r.Text("B", "?"), QString("2"));
    QCOMPARE(r.Text("A", "?"), QString(""));
    QCOMPARE(r.Text("C", "?"), QString("x<&y"));
    // A name absent from the document yields the caller's default instead of an empty string.
    QCOMPARE(r.Text("D", "def"), QString("def"));
    QVERIFY(bytes.indexOf("<B>") < bytes.indexOf("<A>"));
}

// Edition 42 has no entry of its own and falls back to 1.000, the same string that edition 19 maps
// to.
void TestParGenDocument::versions_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("version");
    QTest::newRow("16") << 16 << "1.018";
    QTest::newRow("1") << 1 << "1.104";
    QTest::newRow("19") << 19 << "1.000";
    QTest::newRow("20000") << 20000 << "1.005";
    QTest::newRow("other") << 42 << "1.000";
}

void TestParGenDocument::versions()
{
    QFETCH(int, edition);
    QFETCH(QString, version);
    QCOMPARE(ParGen_Version(edition), version);
}

void TestParGenDocument::readerTakesRootElementAfterDeclaration()
{
    ParGen_Reader r;
    // A declaration and a comment may precede the root; the reader still finds the root element
    // and its children.
    QVERIFY(r.Parse("<?xml version=\"1.0\"?>\n<!-- x --><Par_Gen><PROFINET_PORT>3000</PROFINET_PORT></Par_Gen>"));
    QCOMPARE(r.Text("PROFINET_PORT", "2000"), QString("3000"));
    // The first element of a name counts; nested and prefixed names are not it.
    QVERIFY(r.Parse("<Par_Gen><g><PLC_TYPE>x</PLC_TYPE></g><PLC_TYPE>Remote</PLC_TYPE><PLC_TYPE>Local</PLC_TYPE>"
                    "<p:PLC_ENABLE>1</p:PLC_ENABLE></Par_Gen>"));
    // Traced: the PLC_TYPE nested in g is skipped, and of the two direct children the first,
    // Remote, wins over Local.
    QCOMPARE(r.Text("PLC_TYPE", ""), QString("Remote"));
    // p:PLC_ENABLE is not matched by its local name alone, so Has reports the name as absent.
    QVERIFY(!r.Has("PLC_ENABLE"));
    // An unclosed element makes Parse fail.
    QVERIFY(!r.Parse("<Par_Gen><a></Par_Gen>"));
    // The failed Parse also drops what the earlier successful Parse held, so PROFINET_PORT is no
    // longer found.
    QVERIFY(!r.Has("PROFINET_PORT"));
}

void TestParGenDocument::valuesRoundTrip_data()
{
    // Blank-only, padded and tab values check that blanks are neither trimmed nor collapsed; the
    // markup row checks escaping of angle brackets, ampersand and quotes.
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("outer blanks") << " pw ";
    QTest::newRow("markup") << "a<b>&\"c\"";
    QTest::newRow("tab") << "\t";
}

// What the user typed is read back exactly as written.
void TestParGenDocument::valuesRoundTrip()
{
    QFETCH(QString, value);
    const QByteArray bytes = ParGen_Serialize({{"WebServer_Password", value}, {"PLC_ENABLE", "1"}}, 16);
    ParGen_Reader r;
    QVERIFY(r.Parse(bytes));
    // Find returns an optional, so the empty row expects an optional holding an empty string
    // rather than nullopt, which separates an empty value from a missing name.
    QCOMPARE(r.Find("WebServer_Password"), std::optional<QString>(value));
    QCOMPARE(r.Text("PLC_ENABLE", "0"), QString("1"));
}

void TestParGenDocument::savedFileIsOwnerOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    // After saving, the owner can read the file while group and others cannot.
    QVERIFY(ParGen_Save(path, {{"WebServer_Password", "secret"}}, 16));
    const QFile::Permissions p = QFile::permissions(path);
    QVERIFY(p & QFile::ReadOwner);
    QVERIFY(!(p & (QFile::ReadGroup | QFile::ReadOther)));
    QString error;
    // The directory "missing" does not exist, so the save fails and fills the error out-parameter
    // with text.
    QVERIFY(!ParGen_Save(dir.filePath("missing/ParGen.xml"), {}, 16, &error));
    QVERIFY(!error.isEmpty());
}

namespace {

// Baseline that passes Check_PROFINET at edition 16, as the "profinet ok" row expects id 0.
// Gateway and diagnostic are switched off, so rows that turn them on exercise the fields they
// gate.
ParGen_Values profinet_ok()
{
    ParGen_Values v;
    const QStringList ip = {"192", "168", "0", "5"}, sm = {"255", "255", "255", "0"}, gw = {"192", "168", "0", "1"};
    for (int i = 0; i < 4; ++i) {
        v["PROFINET_IP" + QString::number(i + 1)] = ip[i];
        v["PROFINET_SM" + QString::number(i + 1)] = sm[i];
        v["PROFINET_GAT" + QString::number(i + 1)] = gw[i];
    }
    v["PROFINET_EN_GAT"] = "0";
    v["PROFINET_PORT"] = "2000";
    v["PROFINET_NB_IN"] = "1438";
    v["PROFINET_NB_OUT"] = "1438";
    v["PROFINET_ENABLE_DIAGNOSTIC"] = "0";
    v["PROFINET_DIAGNOSTIC_ADDRESS"] = "0";
    return v;
}

// The gateway octets hold "x" and still pass because EtherNetIP_EN_GAT is 0; the "enip gateway on"
// row flips that flag and expects a failure.
ParGen_Values enip_ok()
{
    ParGen_Values v;
    for (int i = 1; i <= 4; ++i) {
        v["EtherNetIP_IP" + QString::number(i)] = "1";
        v["EtherNetIP_SM" + QString::number(i)] = "255";
        v["EtherNetIP_GAT" + QString::number(i)] = "x";
    }
    v["EtherNetIP_EN_GAT"] = "0";
    v["EtherNetIP_NB_Input"] = "496";
    v["EtherNetIP_NB_Output"] = "0";
    return v;
}

} // namespace

// Panel picks both the baseline values and the validator; changes override single names on top of
// the baseline; id is the expected failure id, with 0 meaning pass; suffix is the text the failure
// carries.
void TestParGenDocument::checks_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("changes"); // name=value
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("profinet ok") << "PROFINET" << 16 << QStringList{} << 0 << "";
    QTest::newRow("ip3 empty") << "PROFINET" << 16 << QStringList{"PROFINET_IP3="} << 1002 << "";
    QTest::newRow("mask letters") << "PROFINET" << 16 << QStringList{"PROFINET_SM1=ab"} << 1004 << "";
    // IP4 and SM1 are both invalid, yet the IP failure id is expected, so IP octets are checked
    // before masks.
    QTest::newRow("ip 256 before mask") << "PROFINET" << 16 << QStringList{"PROFINET_IP4=256", "PROFINET_SM1=-1"} << 1003 << "";
    // With the gateway disabled, even an out-of-range gateway octet passes.
    QTest::newRow("gateway off 999") << "PROFINET" << 16 << QStringList{"PROFINET_GAT2=999"} << 0 << "";
    QTest::newRow("gateway on 999") << "PROFINET" << 16 << QStringList{"PROFINET_GAT2=999", "PROFINET_EN_GAT=1"} << 1009 << "";
    QTest::newRow("port 34963") << "PROFINET" << 16 << QStringList{"PROFINET_PORT=34963"} << 1012 << "";
    // At editions 10000 and 20000 the port is not checked, so "x" and "0" both pass.
    QTest::newRow("port hub unchecked") << "PROFINET" << 10000 << QStringList{"PROFINET_PORT=x"} << 0 << "";
    QTest::newRow("port 20000 unchecked") << "PROFINET" << 20000 << QStringList{"PROFINET_PORT=0"} << 0 << "";
    // 1431 fails and carries the suffix "1430", while 1430 itself passes, so the limit is 1430
    // inclusive.
    QTest::newRow("diag 1431") << "PROFINET" << 16 << QStringList{"PROFINET_ENABLE_DIAGNOSTIC=1", "PROFINET_DIAGNOSTIC_ADDRESS=1431"} << 1015 << "1430";
    QTest::newRow("diag 1430") << "PROFINET" << 16 << QStringList{"PROFINET_ENABLE_DIAGNOSTIC=1", "PROFINET_DIAGNOSTIC_ADDRESS=1430"} << 0 << "";
    // With diagnostics off, a non-numeric address is never looked at.
    QTest::newRow("diag off letters") << "PROFINET" << 16 << QStringList{"PROFINET_DIAGNOSTIC_ADDRESS=zz"} << 0 << "";
    QTest::newRow("enip ok") << "EtherNetIP" << 11 << QStringList{} << 0 << "";
    QTest::newRow("enip in 497") << "EtherNetIP" << 11 << QStringList{"EtherNetIP_NB_Input=497"} << 967 << "496";
    QTest::newRow("enip out -1") << "EtherNetIP" << 11 << QStringList{"EtherNetIP_NB_Output=-1"} << 968 << "496";
    QTest::newRow("enip gateway on") << "EtherNetIP" << 11 << QStringList{"EtherNetIP_EN_GAT=1"} << 962 << "";
    // DNS octets are only checked once Eth_Conn_Enable_DNS is 1; the baseline never sets it.
    QTest::newRow("dns off 300") << "EthConn" << 16 << QStringList{"Eth_Conn_Primary_DNS1=300"} << 0 << "";
    QTest::newRow("dns on empty") << "EthConn" << 16 << QStringList{"Eth_Conn_Enable_DNS=1", "Eth_Conn_Primary_DNS1="} << 1113 << "";
    QTest::newRow("dns secondary 4") << "EthConn" << 16 << QStringList{"Eth_Conn_Enable_DNS=1", "Eth_Conn_Secondary_DNS4=256"} << 1120 << "";
    QTest::newRow("ethernet ip2") << "Ethernet" << 0 << QStringList{"Ethernet_IP2=-5"} << 859 << "";
    QTest::newRow("ethernet gateway on") << "Ethernet" << 0 << QStringList{"Ethernet_EN_GAT=1", "Ethernet_GAT4=x"} << 869 << "";
}

void TestParGenDocument::checks()
{
    QFETCH(QString, panel);
    QFETCH(int, edition);
    QFETCH(QStringList, changes);
    QFETCH(int, id);
    QFETCH(QString, suffix);
    ParGen_Values v;
    if (panel == "PROFINET")
        v = profinet_ok();
    else if (panel == "EtherNetIP")
        v = enip_ok();
    else if (panel == "EthConn") {
        for (int i = 1; i <= 4; ++i) {
            v["Eth_Conn_Primary_DNS" + QString::number(i)] = "8";
            v["Eth_Conn_Secondary_DNS" + QString::number(i)] = "4";
        }
    } else {
        for (int i = 1; i <= 4; ++i) {
            v["Ethernet_IP" + QString::number(i)] = "10";
            v["Ethernet_SM" + QString::number(i)] = "255";
            v["Ethernet_GAT" + QString::number(i)] = "1";
        }
    }
    // section(1) takes everything after the first '=', so "PROFINET_IP3=" stores an empty value
    // rather than removing the key.
    for (const QString &c : changes)
        v[c.section('=', 0, 0)] = c.section('=', 1);
    ParGen_Failure f;
    // Only Check_PROFINET receives the edition column; for the other panels that column is not
    // used.
    if (panel == "PROFINET")
        f = Check_PROFINET(v, edition);
    else if (panel == "EtherNetIP")
        f = Check_EtherNetIP(v);
    else if (panel == "EthConn")
        f = Check_Ethernet_Connection(v);
    else
        f = Check_Ethernet(v);
    QCOMPARE(f.id, id);
    QCOMPARE(f.suffix, suffix);
}

void TestParGenDocument::tunnelPort_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("valid");
    // The rejected set covers the bounds 0 and 65536, empty, non-numeric and negative input, and
    // several specific ports inside the valid range.
    for (const char *bad : {"34962", "34963", "34964", "10000", "10001", "5000", "0", "65536", "", "abc", "-1"})
        QTest::newRow(bad) << QString(bad) << false;
    // 1 and 65535 are the accepted bounds, and " 2000" shows that a leading blank is tolerated.
    for (const char *good : {"1", "65535", "2000", " 2000"})
        QTest::newRow(good) << QString(good) << true;
}

void TestParGenDocument::tunnelPort()
{
    QFETCH(QString, port);
    QFETCH(bool, valid);
    QCOMPARE(ParGen_Tunnel_Port_Valid(port), valid);
}

void TestParGenDocument::writtenGroups()
{
    // The comparison is exact, so both the set of panels and their order are pinned for editions
    // 16 and 20000.
    QCOMPARE(ParGen_Written_Panels(16), QStringList({"CP_Ethernet_Connection", "CP_IOLink", "CP_PROFINET", "CP_WebServer", "CP_PLC"}));
    QCOMPARE(ParGen_Written_Panels(20000),
             QStringList({"CP_Select_Device", "CP_Select_Protocol", "CP_Select_IIoT_Protocol", "CP_Ethernet_Connection",
                          "CP_Ethernet", "CP_Modbus_TCP_Slave", "CP_EtherNetIP", "CP_MQTT", "CP_TLS", "CP_NTP",
                          "CP_PROFINET", "CP_OPC_UA_Client", "CP_OPC_UA_Server", "CP_WebServer", "CP_PLC"}));
    QVERIFY(ParGen_Written_Panels(10000).contains("CP_EtherCAT_Slave"));
    QVERIFY(!ParGen_Written_Panels(14).contains("CP_RS485_1"));
    // At edition 10 a default layout state shows no panels at all.
    QCOMPARE(ParGen_Shown_Panels(10, {}), QStringList());
    ParGen_Layout_State bip;
    bip.bacnet_slave_type = 0;
    // With bacnet_slave_type 0, CP_Ethernet is dropped from the shown list but kept in the layout
    // list; at -1 it is shown again.
    QVERIFY(!ParGen_Shown_Panels(5, bip).contains("CP_Ethernet"));
    QVERIFY(ParGen_Layout_Panels(5, bip).contains("CP_Ethernet"));
    bip.bacnet_slave_type = -1;
    QVERIFY(ParGen_Shown_Panels(5, bip).contains("CP_Ethernet"));
}

void TestParGenDocument::hubPanels_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("iiot");
    QTest::addColumn<QStringList>("panels");
    // Every row starts with these four panels, and the selected protocols decide what follows.
    const QStringList head = {"CP_Select_Device", "CP_Select_Protocol", "CP_Select_IIoT_Protocol", "CP_Ethernet_Connection"};
    QTest::newRow("10000 PN MQTT") << 10000 << "PROFINET Slave" << "MQTT"
                                   << head + QStringList{"CP_PROFINET", "CP_MQTT", "CP_Ethernet", "CP_TLS", "CP_NTP", "CP_WebServer", "CP_PLC"};
    QTest::newRow("11000 ECAT none") << 11000 << "EtherCAT Slave" << "None"
                                     << head + QStringList{"CP_EtherCAT_Slave", "CP_Ethernet", "CP_PLC"};
    QTest::newRow("20000 PN OPC client") << 20000 << "PROFINET Slave" << "OPC UA Client"
                                         << head + QStringList{"CP_PROFINET", "CP_OPC_UA_Client", "CP_NTP", "CP_PLC"};
    // Lower-case "profinet slave" yields no fieldbus panel, so name matching is case-sensitive;
    // only WebServer and PLC follow the head.
    QTest::newRow("no protocol") << 10000 << "profinet slave" << "" << head + QStringList{"CP_WebServer", "CP_PLC"};
}

void TestParGenDocument::hubPanels()
{
    QFETCH(int, edition);
    QFETCH(QString, protocol);
    QFETCH(QString, iiot);
    QFETCH(QStringList, panels);
    ParGen_Layout_State s;
    s.fieldbus_code = ParGen_Fieldbus_Code(protocol);
    s.iiot_code = ParGen_IIoT_Code(iiot);
    QCOMPARE(ParGen_Shown_Panels(edition, s), panels);
}

void TestParGenDocument::ioLinkDevices()
{
    // The second argument is -1 here; at edition 5 the values 0 and 1 give lists of 10 and 7
    // devices.
    const QStringList l16 = ParGen_IOLink_Devices(16, -1);
    QCOMPARE(l16.size(), 10);
    QCOMPARE(l16.first(), QString("QB41226-A1-4A"));
    QCOMPARE(l16.last(), QString("QB41226-A1-4A-2B"));
    QCOMPARE(ParGen_IOLink_Devices(0, -1),
             QStringList({"QB41210-A1-4A", "QB41210-A1-2A", "QB41210-A1-2A-2B", "QB41210-A1-2B", "QB41210-A1-4B",
                          "QB41210-A1-2A-4B", "QB41210-A1-6A"}));
    QCOMPARE(ParGen_IOLink_Devices(3, -1).last(), QString("QZ41PLX-4-M"));
    QCOMPARE(ParGen_IOLink_Devices(3, -1).size(), 11);
    QCOMPARE(ParGen_IOLink_Devices(5, 0).size(), 10);
    QCOMPARE(ParGen_IOLink_Devices(5, 1).size(), 7);
    // At edition 19 the first entry has nothing before "-A1-4A".
    QCOMPARE(ParGen_IOLink_Devices(19, -1).first(), QString("-A1-4A"));
}

void TestParGenDocument::octetChains()
{
    // Each chain is a list of field names and is identified by its first name.
    auto has_chain = [](int edition, const QString &first) {
        for (const QStringList &c : ParGen_Octet_Chains(edition))
            if (c.first() == first)
                return true;
        return false;
    };
    QVERIFY(has_chain(16, "E_PROFINET_IP1"));
    QVERIFY(!has_chain(16, "E_Ethernet_IP1"));
    QVERIFY(has_chain(11000, "E_OPC_UA_Client_IP1"));
    // Edition 20000 follows the chains of the addresses it shows, as 10000 does.
    for (const char *first : {"E_Ethernet_IP1", "E_ModbusTCPSlave_IP1", "E_EtherNetIP_IP1", "E_PROFINET_IP1",
                              "E_OPC_UA_Server_IP1", "E_OPC_UA_Client_IP1"})
        QVERIFY2(has_chain(20000, first), first);
    for (const QStringList &c : ParGen_Octet_Chains(16))
        if (c.first() == "E_PROFINET_IP1") {
            // The PROFINET chain holds 12 names and ends at E_PROFINET_GAT4.
            QCOMPARE(c.size(), 12);
            QCOMPARE(c.last(), QString("E_PROFINET_GAT4"));
        }
}

// Runs without a GUI application, since no case here creates widgets.
QTEST_GUILESS_MAIN(TestParGenDocument)
#include "tst_pargen_document.moc"
