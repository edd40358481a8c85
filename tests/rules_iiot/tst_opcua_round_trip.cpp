// The OPC UA files as their editors save them (golden files written through
// the editors: forms/tst_opcua_server_access writes forms/golden/
// OPC_UA_Server.xml, forms/tst_opcua_client_editor golden/OPC_UA_Client.xml)
// through their image sections, so that the editors and the sections cannot
// drift apart; and client files the section refuses, with the editor's own
// message where the editor's check refuses them too.
#include <QTest>

#include <QTemporaryDir>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/banks.h"
#include "image/section.h"
#include "rules_iiot/opcua_client_checks.h"
#include "rules_iiot/opcua_client_file.h"
#include "rules_iiot/opcua_client_section.h"
#include "rules_iiot/opcua_server_section.h"
#include "support/test_files.h"

namespace {

QString Here() { return QFileInfo(QStringLiteral(__FILE__)).absolutePath(); }

// The section of one of the two files at base 0xB0000, Offset 0 of its bank.
QByteArray Build(TImageSection &s)
{
    s.Clear();
    s.Set_Base(0xB0000);
    s.Read();
    QByteArray buf;
    const quint32 end = s.Save(0, buf, Bank_Max);
    return buf.left(int(end));
}

// A client file with one server holding `reads` and `writes`.
QByteArray Client(const QByteArray &reads, const QByteArray &writes = {}, const QByteArray &enable = "1")
{
    return "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"" + enable
           + "\" ServerAddress=\"opc.tcp://127.0.0.1:4840\" Authorization=\"Anonymous\" UserName=\"\" Password=\"\" "
             "Certificate=\"\" PrivateKey=\"\" SecurityType=\"None\" SecurityPolicy=\"None\" Mnemonic=\"\">"
             "<OPC_UA_Variables><OPC_UA_Read_Var>"
           + reads + "</OPC_UA_Read_Var><OPC_UA_Write_Var>" + writes
           + "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server></OPC_UA_Server_List></OPC_UA_Client>";
}

// A variable that passes every check, with `attrs` in place of its own.
QByteArray Var(QByteArray attrs)
{
    QByteArray v = "Enable=\"1\" DisplayName=\"v\" NodeType=\"Numeric\" NodeID=\"7\" VarType=\"Int16\" "
                   "NameSpaceIndex=\"2\" VarArray=\"Variable\" Start=\"0\" Length=\"0\" OnChange=\"1\" OnCMD=\"0\" "
                   "OnTimer=\"0\" Time=\"1000\" Position=\"0\" StartBit=\"0\" Swap=\"0\" Swap_Word=\"0\" "
                   "Swap_All=\"0\" Mnemonic=\"\"";
    for (const QByteArray &a : attrs.split(' ')) {
        const QByteArray name = a.left(a.indexOf('=') + 1);
        const int at = v.indexOf(" " + name) + 1;
        v.replace(at, v.indexOf('"', v.indexOf('"', at) + 1) - at + 1, a);
    }
    return "<Variable " + v + "/>";
}

} // namespace

class TestOPCUARoundTrip : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        OPC_UA_Server_File = dir.filePath(QStringLiteral("OPC_UA_Server.xml"));
        OPC_UA_Client_File = dir.filePath(QStringLiteral("OPC_UA_Client.xml"));
    }
    void cleanupTestCase()
    {
        OPC_UA_Server_File.clear();
        OPC_UA_Client_File.clear();
    }

    void round_trip_data()
    {
        QTest::addColumn<bool>("client");
        QTest::addColumn<QString>("saved"); // the editor's file
        QTest::addColumn<QString>("section");
        // Two enabled variables (Int16 T1, String of 25 bytes with a string
        // node id, swapped, read only), the disabled Double left out.
        QTest::newRow("server") << false << "forms/golden/OPC_UA_Server.xml"
                                << "opcua_server_section_editor.bin";
        // One enabled server of two: its enabled read variable, then its two
        // write variables; its address, user and password texts, then the
        // byte-string and string node ids.
        QTest::newRow("client") << true << "golden/OPC_UA_Client.xml"
                                << "opcua_client_section_editor.bin";
    }
    void round_trip()
    {
        QFETCH(bool, client);
        QFETCH(QString, saved);
        QFETCH(QString, section);
        QFile::remove(OPC_UA_Server_File);
        QFile::remove(OPC_UA_Client_File);
        QVERIFY(Write_Test_File(client ? OPC_UA_Client_File : OPC_UA_Server_File,
                                Read_Test_File(Here() + QLatin1Char('/') + saved)));
        TOPC_UA_Server_Section server;
        TOPC_UA_Client_Section client_section;
        const QByteArray b = Build(client ? static_cast<TImageSection &>(client_section) : server);
        QCOMPARE(b.toHex(' '), Read_Test_File(Here() + QStringLiteral("/golden/") + section).toHex(' '));
    }

    // Client files the section refuses: the message names the file, the
    // server and the variable; where the editor's check refuses the file as
    // loaded, it gives the same message.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message"); // after "<file>: "
        QTest::addColumn<QString>("editor");  // the editor's message, "load: " its loading's, "" it accepts

        const QString start = "Error in Server Number 1 in Read Variable 1!! Start and Length must be between 0 and "
                              "32767";
        QTest::newRow("array Start beyond 16 bits")
                << Client(Var("VarArray=\"Array\" Start=\"40000\" Length=\"1\"")) << start << start;
        const QString time = "Error in Server Number 1 in Write Variable 1!! Time must be between 0 and 4294967295";
        QTest::newRow("write Time -5 without On Timer") << Client({}, Var("Time=\"-5\"")) << time << time;
        const QString position = "Error in Server Number 1 in Read Variable 1!! Position must be between 0 and 1499";
        QTest::newRow("position 1500") << Client(Var("Position=\"1500\"")) << position << position;
        // The editor checks the variables of a disabled server too.
        QTest::newRow("disabled server") << Client(Var("Position=\"1500\""), {}, "0") << position << position;
        QTest::newRow("NameSpaceIndex 70000")
                << Client(Var("NameSpaceIndex=\"70000\""))
                << "server 1, read variable 1: NameSpaceIndex \"70000\" must be between 0 and 65535."
                << "load: server 1, read variable 1: NameSpaceIndex \"70000\" must be between 0 and 65535";
        // The editor reads a numeric node id it cannot hold as 0.
        QTest::newRow("numeric NodeID -1") << Client(Var("NodeID=\"-1\""))
                                           << "server 1, read variable 1: NodeID \"-1\" must be between 0 and "
                                              "4294967295."
                                           << "";
        QTest::newRow("enabled variable without NodeID")
                << Client(Var("Position=\"1\"").replace("NodeID=\"7\" ", ""))
                << "server 1, read variable 1: the attribute NodeID is missing."
                << "load: server 1, read variable 1: the attribute NodeID is missing";
    }
    void refused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(QString, editor);
        QVERIFY(Write_Test_File(OPC_UA_Client_File, file));
        TOPC_UA_Client_Section s;
        try {
            Build(s);
            QFAIL("no error");
        } catch (const Image_Build_Error &e) {
            QCOMPARE(e.message(), QDir::toNativeSeparators(OPC_UA_Client_File) + QStringLiteral(": ") + message);
        }
        TOPC_UA_Server_List servers;
        const TOPC_UA_Client_Load load = Load_OPC_UA_Client_File(OPC_UA_Client_File, servers);
        const TOPC_UA_Check_Failure f = OPC_UA_Client_Check(servers);
        QCOMPARE(!load.complete ? "load: " + load.error : f.failed() ? f.Message() : QString(), editor);
    }
};

QTEST_GUILESS_MAIN(TestOPCUARoundTrip)
#include "tst_opcua_round_trip.moc"
