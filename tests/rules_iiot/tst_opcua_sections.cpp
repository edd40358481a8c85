// The OPC UA server and client sections of the configuration image: golden
// bytes, row-to-entry tables, missing and malformed files, and the family
// build with its three image copies.
#include <QtEndian>
#include <QTest>

#include <QTemporaryDir>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "image/banks.h"
#include "image/iiot_records.h"
#include "image/parameters.h"
#include "rules_iiot/opcua_client_section.h"
#include "rules_iiot/opcua_server_rules.h"
#include "rules_iiot/opcua_server_section.h"
#include "support/test_files.h"
#include "update/bank_builders.h"

namespace {

// Reads a little-endian value at byte offset at of a built section; the caller keeps at plus the
// value's size within b, since nothing here checks the length.
quint32 U32(const QByteArray &b, quint32 at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 U16(const QByteArray &b, quint32 at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// A configuration folder holding the two OPC UA files.
struct OPCUA_Project {
    // The temporary folder is removed with the object, so each test starts from an empty project.
    QTemporaryDir dir;
    // Points the global project paths at PROJECTS/P1 inside the temporary folder and creates its
    // bin folder; the section readers and Build_Banks take their file names from these globals.
    OPCUA_Project()
    {
        Project_Name = QStringLiteral("P1");
        Project_Path = dir.path() + QStringLiteral("/PROJECTS/P1");
        QDir().mkpath(Project_Path + QStringLiteral("/bin"));
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        OPC_UA_Server_File = Project_Path + QStringLiteral("/OPC_UA_Server.xml");
        OPC_UA_Client_File = Project_Path + QStringLiteral("/OPC_UA_Client.xml");
    }
    // Clears every global path so that a later test cannot reach files of a folder that no longer
    // exists.
    ~OPCUA_Project()
    {
        for (QString *s : {&Project_Name, &Project_Path, &ParGen_File, &IOLink_SetAccess_File, &OPC_UA_Server_File,
                           &OPC_UA_Client_File})
            s->clear();
    }
    // OPC_UA_Server.xml with one row per attribute list.
    bool Server_Rows(const QList<QByteArray> &rows)
    {
        // Each list entry becomes the attributes of one empty row element, and the file ends with
        // the same SW_VERSION comment that Compose_OPC_UA_Server_File writes.
        QByteArray x = "<OPC_UA_Server><OPC_UA_Server_Variables>";
        for (const QByteArray &r : rows)
            x += "<row " + r + "/>";
        x += "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.005-->";
        return Write_Test_File(OPC_UA_Server_File, x);
    }
};

// Runs the section through Clear, Set_Base, Read and Save at offset 0. Save returns the offset
// just past the section, so the buffer is cut to exactly the section's bytes, and next receives
// that size.
QByteArray Build_Server(quint32 base, quint32 *next = nullptr)
{
    TOPC_UA_Server_Section s;
    s.Clear();
    s.Set_Base(base);
    s.Read();
    QByteArray buf;
    const quint32 end = s.Save(0, buf, Bank_Max);
    if (next)
        *next = end;
    return buf.left(int(end));
}

// A server element; `vars` holds its read and write variable lists.
QByteArray Server(const QByteArray &attrs, const QByteArray &reads, const QByteArray &writes = {})
{
    // The reads go inside OPC_UA_Read_Var and the writes inside OPC_UA_Write_Var, so an empty
    // argument still yields an empty list element.
    return "<Server " + attrs + "><OPC_UA_Variables><OPC_UA_Read_Var>" + reads + "</OPC_UA_Read_Var><OPC_UA_Write_Var>"
           + writes + "</OPC_UA_Write_Var></OPC_UA_Variables></Server>";
}

// An enabled server with Anonymous authorization and no security; client_golden expects its
// address string right after the zero byte of the string area.
const QByteArray Anonymous = "Enable=\"1\" ServerAddress=\"opc.tcp://10.0.0.1:8\" Authorization=\"Anonymous\" "
                             "UserName=\"\" Password=\"\" Certificate=\"\" PrivateKey=\"\" SecurityType=\"None\" "
                             "SecurityPolicy=\"None\"";

QByteArray Var(const QByteArray &attrs)
{
    // Fixes NameSpaceIndex 2, Position 100 and Time 1000, the values client_golden finds at
    // offsets 56, 76 and 80; the caller adds NodeType, NodeID, VarType and the rest.
    return "<Variable Enable=\"1\" DisplayName=\"v\" NameSpaceIndex=\"2\" Position=\"100\" Time=\"1000\" "
           "StartBit=\"0\" "
           + attrs + "/>";
}

// Concatenates the server elements inside OPC_UA_Server_List and writes the result to the global
// client file path.
bool Client_File(const QList<QByteArray> &servers)
{
    QByteArray x = "<OPC_UA_Client><OPC_UA_Server_List>";
    for (const QByteArray &s : servers)
        x += s;
    x += "</OPC_UA_Server_List></OPC_UA_Client>";
    return Write_Test_File(OPC_UA_Client_File, x);
}

// The client counterpart of Build_Server, with the same call order and cut to the returned end.
QByteArray Build_Client(quint32 base, quint32 *next = nullptr)
{
    TOPC_UA_Client_Section s;
    s.Clear();
    s.Set_Base(base);
    s.Read();
    QByteArray buf;
    const quint32 end = s.Save(0, buf, Bank_Max);
    if (next)
        *next = end;
    return buf.left(int(end));
}

// One enabled Int16 row named T1 at Position 10 with Length 2. It gives a 36-byte section: a
// 16-byte header, one 16-byte entry, the shared zero byte, and "T1" plus its terminator.
const QByteArray T1_Row = "Enable=\"Y\" Name=\"T1\" Type=\"Int16\" NodeType=\"Numeric\" ReadWrite=\"Read/Write\" "
                          "Position=\"10\" Length=\"2\" StartBit=\"0\"";

} // namespace

class TestOPCUASections : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }

    void server_golden()
    {
        OPCUA_Project p;
        QVERIFY(p.Server_Rows({T1_Row}));
        quint32 next = 0;
        // At base 0xB0000 the entry list starts at base+16 (offset 4 holds 0xB0010), the name area
        // at base+32 (offset 8 holds 0xB0020), and T1's name at base+33 (offset 28 holds 0xB0021).
        // The first two bytes are 4840, the same port as in server_missing_file.
        const QByteArray b = Build_Server(0xB0000, &next);
        QCOMPARE(next, 36u);
        QCOMPARE(b.toHex(' '), QByteArray("e8 12 01 00 10 00 0b 00 20 00 0b 00 0a 00 00 00 03 00 00 00 0a 00 02 00 "
                                          "00 00 01 00 21 00 0b 00 00 54 31 00"));

        // Another base moves the three addresses only.
        const QByteArray m = Build_Server(0x70280000);
        // The same rows at another base must give the same length.
        QCOMPARE(m.size(), b.size());
        for (quint32 at : {4u, 8u, 28u})
            QCOMPARE(U32(m, at) - U32(b, at), 0x70280000u - 0xB0000u);
        // With those three fields zeroed in both copies, every other byte must match, so no other
        // field depends on the base.
        QByteArray a = m, c = b;
        for (quint32 at : {4u, 8u, 28u}) {
            qToLittleEndian<quint32>(0, a.data() + at);
            qToLittleEndian<quint32>(0, c.data() + at);
        }
        QCOMPARE(a, c);
    }

    // The columns give the entry fields at offsets 16 (type), 20 (position), 22 (length) and 26
    // (options). Type codes as expected here: Signed Byte 1, Byte 2, Int16 3, Int32 5, String 11
    // and ByteString 14; a missing or unknown Type, including lower-case int16, gives 0.
    void server_rows_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<quint32>("type");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("options");
        // Enable must be an upper-case Y for the row to be kept, while Swap accepts a lower-case
        // y.
        QTest::newRow("enable y left out") << QByteArray("Enable=\"y\" Type=\"Int16\"") << false << 0u << 0 << 0 << 0;
        QTest::newRow("swap y") << QByteArray("Enable=\"Y\" Swap=\"y\"") << true << 0u << 0 << 1 << 0x10;
        // SwapWord and SwapAll together give options 0x60, compared with 0x10 for Swap alone.
        QTest::newRow("swaps") << QByteArray("Enable=\"Y\" SwapWord=\"Y\" SwapAll=\"y\"") << true << 0u << 0 << 1
                               << 0x60;
        QTest::newRow("lower case node type and r/w")
                << QByteArray("Enable=\"Y\" NodeType=\"string\" ReadWrite=\"read/write\"") << true << 0u << 0 << 1 << 0;
        QTest::newRow("string node id") << QByteArray(
                "Enable=\"Y\" NodeType=\"String\" ReadWrite=\"Read\" Type=\"String\" "
                "Position=\"0\" Length=\"25\"")
                                        << true << 11u << 0 << 25 << 0x100;
        // Numbers that are none take the image's defaults, and Positions the
        // editor refuses are taken as they are.
        QTest::newRow("bad numbers") << QByteArray("Enable=\"Y\" Type=\"int16\" Position=\"abc\" Length=\"x\"") << true
                                     << 0u << 0 << 1 << 0;
        // A missing Length, or one that is not a number, gives 1; a Position that is not a number
        // gives 0 and does not stop the build.
        QTest::newRow("no Type: position not a number")
                << QByteArray("Enable=\"Y\" Position=\"abc\"") << true << 0u << 0 << 1 << 0;
        QTest::newRow("position empty") << QByteArray("Enable=\"Y\" Type=\"Int32\" Position=\"\" Length=\"4\"") << true
                                        << 5u << 0 << 4 << 0;
        // Positions of 2000 and 65535, which position_check refuses in the editor, still go into
        // the 16-bit field unchanged.
        QTest::newRow("position 2000") << QByteArray("Enable=\"Y\" Type=\"Byte\" Position=\"2000\"") << true << 2u
                                       << 2000 << 1 << 0;
        QTest::newRow("position 65535") << QByteArray("Enable=\"Y\" Type=\"Byte\" Position=\"65535\"") << true << 2u
                                        << 65535 << 1 << 0;
        // A 0x prefix is read as hex, so 0x10 becomes position 16.
        QTest::newRow("hex position") << QByteArray("Enable=\"Y\" Type=\"ByteString\" Position=\"0x10\"") << true << 14u
                                      << 16 << 1 << 0;
        QTest::newRow("Signed Byte") << QByteArray("Enable=\"Y\" Type=\"Signed Byte\"") << true << 1u << 0 << 1 << 0;
    }
    void server_rows()
    {
        QFETCH(QByteArray, row);
        OPCUA_Project p;
        QVERIFY(p.Server_Rows({row}));
        const QByteArray b = Build_Server(0x1000);
        QFETCH(bool, kept);
        // The entry count at offset 2 is 1 for a kept row and 0 for a dropped one.
        QCOMPARE(U16(b, 2), quint16(kept ? 1 : 0));
        if (!kept)
            return;
        QTEST(U32(b, 16), "type");
        QTEST(int(U16(b, 20)), "position");
        QTEST(int(U16(b, 22)), "length");
        QTEST(int(U16(b, 26)), "options");
        // A row without a name points at the shared zero byte at base+32, and the section ends
        // there: 16 + 16 + 1 = 33 bytes.
        QCOMPARE(U32(b, 28), 0x1000u + 32u); // no name: the zero byte
        QCOMPARE(b.size(), 33);
    }

    void server_disabled_row_and_names()
    {
        OPCUA_Project p;
        // The row with Enable N is dropped, so the third row becomes the second entry; its
        // position 3 is at 36, which is 16 bytes after the first entry's position field at 20.
        QVERIFY(p.Server_Rows({"Enable=\"Y\" Name=\"A\" Position=\"1\"", "Enable=\"N\" Name=\"B\" Position=\"2\"",
                               QStringLiteral("Enable=\"Y\" Name=\"\u0141x\" Position=\"3\"").toUtf8()}));
        const QByteArray b = Build_Server(0);
        QCOMPARE(U16(b, 2), quint16(2));
        QCOMPARE(U16(b, 20), quint16(1));
        QCOMPARE(U16(b, 36), quint16(3));
        // The names start at 48 with the shared zero byte, so A is at 49 and the second name at 51
        // (offset 44 is that entry's name field, 28 + 16).
        QCOMPARE(U32(b, 28), 49u);
        QCOMPARE(U32(b, 44), 51u);
        // Each name ends with its own zero byte, and the two-character name takes two bytes.
        QCOMPARE(b.mid(48), QByteArray("\0A\0\x41x\0", 6));
    }

    void server_missing_file()
    {
        OPCUA_Project p;
        quint32 next = 0;
        const QByteArray b = Build_Server(0xB0000, &next);
        // Without the file the section is only the header plus the zero byte (17 bytes); the
        // entry-list and name-area addresses both point at base+16, with the default port 4840.
        QCOMPARE(next, 17u);
        QCOMPARE(U16(b, 0), quint16(4840));
        QCOMPARE(U16(b, 2), quint16(0));
        QCOMPARE(U32(b, 4), 0xB0010u);
        QCOMPARE(U32(b, 8), 0xB0010u);
        QCOMPARE(U32(b, 12), 10u);
        QCOMPARE(b.at(16), '\0');
    }

    void server_bad_files_data()
    {
        // An unterminated root, a wrong root and a root without the variables element each must
        // stop the build with a message that names the file.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not well-formed") << QByteArray("<OPC_UA_Server><OPC_UA_Server_Variables>");
        QTest::newRow("other root") << QByteArray("<X><OPC_UA_Server_Variables/></X>");
        QTest::newRow("no variables") << QByteArray("<OPC_UA_Server/>");
    }
    void server_bad_files()
    {
        QFETCH(QByteArray, content);
        OPCUA_Project p;
        QVERIFY(Write_Test_File(OPC_UA_Server_File, content));
        try {
            Build_Server(0);
            QFAIL("no error");
        } catch (const Image_Build_Error &e) {
            QVERIFY2(e.message().contains(QStringLiteral("OPC_UA_Server.xml")), qPrintable(e.message()));
        }
    }

    // Values the entry's 16-bit fields cannot hold: the build stops with a
    // message naming the file and the row; the editor refuses the rows with
    // a Type too.
    void server_refused_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("message");
        QTest::newRow("position 65536") << QByteArray("Enable=\"Y\" Type=\"Int16\" Position=\"65536\"")
                                        << "Error row 2!! Position Must be Between 0 and 65536";
        QTest::newRow("position -1") << QByteArray("Enable=\"Y\" Type=\"Int16\" Position=\"-1\"")
                                     << "Error row 2!! Position Must be Between 0 and 65536";
        QTest::newRow("length 70000") << QByteArray("Enable=\"Y\" Type=\"String\" Position=\"1\" Length=\"70000\"")
                                      << "Error row 2!! Length Must be Between 0 and 65535";
        QTest::newRow("start bit -1") << QByteArray("Enable=\"Y\" Type=\"Boolean\" Position=\"1\" StartBit=\"-1\"")
                                      << "Error row 2!! Start Bit Must be Between 0 and 65535";
        QTest::newRow("no Type, position 70000") << QByteArray("Enable=\"Y\" Position=\"70000\"")
                                                 << "Error row 2!! Position Must be Between 0 and 65536";
    }
    void server_refused()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, message);
        OPCUA_Project p;
        // The tested row is row 2, behind T1. The third row is disabled, and its non-numeric
        // Position must not raise an error, so any error reported belongs to row 2.
        QVERIFY(p.Server_Rows({T1_Row, row, "Enable=\"N\" Type=\"Int16\" Position=\"x\""}));
        try {
            Build_Server(0xB0000);
            QFAIL("no error");
        } catch (const Image_Build_Error &e) {
            // The message is the path with native separators, then ": ", then the row text.
            QCOMPARE(e.message(), QDir::toNativeSeparators(OPC_UA_Server_File) + ": " + message);
        }
        TRule_Rows rows(OPC_UA_Server_Rows);
        QVERIFY(Load_OPC_UA_Server_File(OPC_UA_Server_File, rows).read);
        const TRule_Failure f = OPC_UA_Server_Check(rows);
        // The editor check reports row 2 only when the row has a Type, because rows without a Type
        // are passed over.
        QCOMPARE(f.failed() ? f.row : 0, row.contains("Type=") ? 2 : 0);
    }

    void section_longer_than_bank()
    {
        OPCUA_Project p;
        QVERIFY(p.Server_Rows({T1_Row}));
        TOPC_UA_Server_Section s;
        s.Clear();
        s.Set_Base(0);
        s.Read();
        // Save must leave the buffer untouched when it refuses.
        QByteArray buf(40, 'x');
        // At offset 5 the 36-byte section would end at 41, past the limit of 39, and is refused;
        // at offset 4 it ends at 40 and is accepted, and Save returns that end offset.
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, s.Save(5, buf, 39));
        QCOMPARE(buf, QByteArray(40, 'x'));
        QCOMPARE(s.Save(4, buf, 39), 40u);
    }

    void client_golden()
    {
        OPCUA_Project p;
        QVERIFY(Client_File({Server(Anonymous, Var("NodeType=\"String\" NodeID=\"abcd\" VarType=\"Float\" "
                                                   "VarArray=\"Var\" Start=\"0\" Length=\"0\""))}));
        for (quint32 B : {0xB0000u, 0x70280000u}) {
            quint32 next = 0;
            const QByteArray b = Build_Client(B, &next);
            // The 118 bytes are a 16-byte header, one 40-byte server record at 16, one 36-byte
            // request at 56, and the string area at 92: a zero byte, the 21 bytes of the address
            // with its terminator, then the 4 bytes of abcd.
            QCOMPARE(next, 118u);
            // The header holds a server count of 1, a 0, the string area at B+92, and the server
            // table at B+16.
            const quint32 header[] = {1, 0, B + 92, B + 16};
            for (int i = 0; i < 4; ++i)
                QCOMPARE(U32(b, quint32(4 * i)), header[i]);
            // The server's address string is at B+93, and four fields point at the zero byte B+92.
            // Its request count of 1 is at offset 48, and the request table address B+56 is at
            // offset 52.
            const quint32 server[] = {B + 93, 0, B + 92, B + 92, B + 92, B + 92, 1, 0, 1, B + 56};
            for (int i = 0; i < 10; ++i)
                QCOMPARE(U32(b, 16 + quint32(4 * i)), server[i]);
            QCOMPARE(U16(b, 56), quint16(2));
            // For this String node the value 3 follows the namespace index; client_requests
            // expects 0 there for Numeric nodes and client_guid expects 4 for GUID ones.
            QCOMPARE(U16(b, 58), quint16(3));
            // Where numeric requests hold the NodeID number, this String request holds 4, the
            // length of abcd, and offset 64 holds its address B+114; abcd is stored without a
            // terminating zero.
            QCOMPARE(U32(b, 60), 4u);
            QCOMPARE(U32(b, 64), B + 114);
            QCOMPARE(b.mid(68, 8), QByteArray(8, '\0'));
            QCOMPARE(U32(b, 76), 100u);
            QCOMPARE(U32(b, 80), 1000u);
            QCOMPARE(b.mid(84, 4), QByteArray("\x09\x01\x04\x00", 4));
            QCOMPARE(U16(b, 88), quint16(0));
            // A Float variable that is not an array reads 4 bytes from start 0, whatever Length
            // says.
            QCOMPARE(U16(b, 90), quint16(4));
            QCOMPARE(b.mid(92), QByteArray("\0opc.tcp://10.0.0.1:8\0abcd", 26));
        }
    }

    // Read requests: (variable attributes) -> (Start, Tot, options).
    void client_requests_data()
    {
        // Each row checks the request at offset 56: the NodeID number at +4, a read flag at +29,
        // options at +30, Start at +32 and Tot at +34.
        QTest::addColumn<bool>("write");
        QTest::addColumn<QByteArray>("attrs");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("tot");
        QTest::addColumn<int>("options");
        QTest::addColumn<quint32>("numeric");
        // An Int16 array with Start 3 and Length 4 gives start 6 (3 × 2 bytes) and tot 8 (4 × 2
        // bytes).
        QTest::newRow("read Int16 array") << false
                                          << QByteArray("NodeType=\"Numeric\" NodeID=\"7\" VarType=\"Int16\" "
                                                        "VarArray=\"Array\" Start=\"3\" Length=\"4\"")
                                          << 6 << 8 << 0x04 << 7u;
        // As a single Var, Start and Length are ignored and tot is the 2 bytes of one Int16; Swap
        // adds 0x10 to the read options 0x04.
        QTest::newRow("read Int16 var") << false
                                        << QByteArray("NodeType=\"Numeric\" NodeID=\"7\" VarType=\"Int16\" "
                                                      "VarArray=\"Var\" Start=\"3\" Length=\"4\" Swap=\"1\"")
                                        << 0 << 2 << 0x14 << 7u;
        // A NodeID at or above 2^31 keeps its full unsigned 32-bit value, and a String's tot is
        // its Length.
        QTest::newRow("read String 20") << false
                                        << QByteArray("NodeType=\"Numeric\" NodeID=\"2147483648\" "
                                                      "VarType=\"String\" VarArray=\"Var\" Start=\"0\" Length=\"20\"")
                                        << 0 << 20 << 0x04 << 2147483648u;
        // NUMERIC in capitals counts as Numeric, a NodeID that is not a number gives 0, and a
        // missing Start gives 0.
        QTest::newRow("read array without start") << false
                                                  << QByteArray("NodeType=\"NUMERIC\" NodeID=\"abc\" "
                                                                "VarType=\"Int32\" VarArray=\"Array\" Length=\"4\"")
                                                  << 0 << 4 << 0x04 << 0u;
        // A String write ignores Start even for an Array, so start is 0 and tot is 50; OnChange,
        // OnCMD and Swap_All give 0x43.
        QTest::newRow("write String 50") << true
                                         << QByteArray(
                                                    "NodeType=\"Numeric\" NodeID=\"4294967295\" "
                                                    "VarType=\"String\" VarArray=\"Array\" Start=\"5\" Length=\"50\" "
                                                    "OnChange=\"1\" OnCMD=\"1\" Swap_All=\"1\"")
                                         << 0 << 50 << 0x43 << 4294967295u;
        // A write Float takes 4 bytes whatever Length says; OnTimer with Swap_Word gives 0x24.
        QTest::newRow("write Float") << true
                                     << QByteArray("NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Float\" "
                                                   "Length=\"50\" OnTimer=\"1\" Swap_Word=\"1\"")
                                     << 0 << 4 << 0x24 << 1u;
    }
    void client_requests()
    {
        QFETCH(bool, write);
        QFETCH(QByteArray, attrs);
        OPCUA_Project p;
        // The variable goes into either the read list or the write list, never both, so exactly
        // one request is built.
        QVERIFY(Client_File({Server(Anonymous, write ? QByteArray() : Var(attrs), write ? Var(attrs) : QByteArray())}));
        const QByteArray b = Build_Client(0);
        const quint32 r = 56;
        QCOMPARE(U16(b, r + 2), quint16(0));
        QTEST(U32(b, r + 4), "numeric");
        QCOMPARE(quint8(b.at(int(r + 29))), quint8(write ? 0 : 1));
        QTEST(int(quint8(b.at(int(r + 30)))), "options");
        QTEST(int(U16(b, r + 32)), "start");
        QTEST(int(U16(b, r + 34)), "tot");
    }

    void client_servers_and_order()
    {
        OPCUA_Project p;
        QByteArray off = Anonymous;
        off.replace("Enable=\"1\"", "Enable=\"0\"");
        const QByteArray reads =
                Var("NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Int16\"")
                + Var("NodeType=\"Numeric\" NodeID=\"2\" VarType=\"Int16\"").replace("Enable=\"1\"", "Enable=\"0\"")
                + Var("NodeType=\"Numeric\" NodeID=\"3\" VarType=\"Int16\"");
        const QByteArray writes = Var("NodeType=\"Numeric\" NodeID=\"4\" VarType=\"Int16\"");
        // The first server is disabled, so it and its NodeID 9 variable are left out, leaving a
        // server count of 1.
        QVERIFY(Client_File({Server(off, Var("NodeType=\"Numeric\" NodeID=\"9\" VarType=\"Int16\"")),
                             Server(Anonymous, reads, writes)}));
        const QByteArray b = Build_Client(0);
        QCOMPARE(U32(b, 0), 1u);
        // Of the four variables of the enabled server, the disabled NodeID 2 is dropped, leaving
        // reads 1 and 3 and then write 4, at 36-byte steps from 56.
        QCOMPARE(U32(b, 16 + 32), 3u); // num_requests
        QCOMPARE(U32(b, 16 + 36), 56u);
        QCOMPARE(U32(b, 56 + 4), 1u);
        QCOMPARE(U32(b, 92 + 4), 3u);
        QCOMPARE(U32(b, 128 + 4), 4u);
        // The write request, which comes after the reads, has its read flag cleared.
        QCOMPARE(quint8(b.at(128 + 29)), quint8(0));
    }

    void client_guid()
    {
        OPCUA_Project p;
        QVERIFY(Client_File({Server(
                Anonymous, Var("NodeType=\"Guid\" NodeID=\"01234567-89AB-CDEF-0123-456789ABCDEF\" VarType=\"Int16\"")
                                   + Var("NodeType=\"GUID\" NodeID=\"01234567-89AB\" VarType=\"Int16\""))}));
        const QByteArray b = Build_Client(0);
        // Node type 4 marks GUID, and the check accepts both Guid and GUID.
        QCOMPARE(U16(b, 56 + 2), quint16(4));
        // The first three groups of the GUID are stored little-endian (01234567 becomes 67452301)
        // and the last eight bytes are stored as written.
        QCOMPARE(b.mid(56 + 4, 16).toHex(), QByteArray("67452301ab89efcd0123456789abcdef"));
        // A GUID text shorter than the full form leaves all 16 bytes zero instead of stopping the
        // build.
        QCOMPARE(b.mid(92 + 4, 16), QByteArray(16, '\0'));
    }

    void client_missing_file_after_servers()
    {
        OPCUA_Project p;
        QVERIFY(Client_File({Server(Anonymous, Var("NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Int16\""))}));
        // 16 header + 40 server + 36 request + 1 zero byte + 21 address bytes = 114, since a
        // Numeric NodeID adds no string.
        QCOMPARE(Build_Client(0x100).size(), 16 + 40 + 36 + 1 + 21);
        QVERIFY(QFile::remove(OPC_UA_Client_File));
        quint32 next = 0;
        // A fresh build after the file is removed must not carry over the earlier server: the
        // count is 0, the server table field is 0, and the string area sits at base+16 with its
        // single zero byte.
        const QByteArray b = Build_Client(0x100, &next);
        QCOMPARE(next, 17u);
        QCOMPARE(U32(b, 0), 0u);
        QCOMPARE(U32(b, 4), 0u);
        QCOMPARE(U32(b, 8), 0x110u);
        QCOMPARE(U32(b, 12), 0u);
    }

    void client_bad_files_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not well-formed") << QByteArray("<OPC_UA_Client>");
        QTest::newRow("no server list") << QByteArray("<OPC_UA_Client/>");
        // A server without an OPC_UA_Variables element, one without ServerAddress, and a variable
        // whose Position is not a number must each stop the build, unlike the server file, where a
        // bad number takes a default.
        QByteArray no_vars =
                "<OPC_UA_Client><OPC_UA_Server_List><Server " + Anonymous + "/></OPC_UA_Server_List></OPC_UA_Client>";
        QTest::newRow("no variables") << no_vars;
        QByteArray no_address = "<OPC_UA_Client><OPC_UA_Server_List>"
                                + Server(QByteArray(Anonymous).replace("ServerAddress=", "X="), "")
                                + "</OPC_UA_Server_List></OPC_UA_Client>";
        QTest::newRow("no address") << no_address;
        QTest::newRow("position not a number")
                << "<OPC_UA_Client><OPC_UA_Server_List>"
                           + Server(Anonymous, Var("NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Int16\"")
                                                       .replace("Position=\"100\"", "Position=\"x\""))
                           + "</OPC_UA_Server_List></OPC_UA_Client>";
    }
    void client_bad_files()
    {
        QFETCH(QByteArray, content);
        OPCUA_Project p;
        QVERIFY(Write_Test_File(OPC_UA_Client_File, content));
        try {
            Build_Client(0);
            QFAIL("no error");
        } catch (const Image_Build_Error &e) {
            QVERIFY2(e.message().contains(QStringLiteral("OPC_UA_Client.xml")), qPrintable(e.message()));
        }
    }

    // The family build places the section in bank 4 of each copy; the
    // copies differ only by their addresses.
    void family_build_data()
    {
        QTest::addColumn<QByteArray>("iiot");
        QTest::addColumn<quint32>("field");
        QTest::newRow("server") << QByteArray("OPC UA Server") << quint32(Par::OPC_UA_Server_Base_Address);
        QTest::newRow("client") << QByteArray("OPC UA Client") << quint32(Par::OPC_UA_Client_Base_Address);
    }
    void family_build()
    {
        QFETCH(QByteArray, iiot);
        QFETCH(quint32, field);
        OPCUA_Project p;
        // Device_Type is set to IOLink_Master so that Build_Banks includes the IIoT section picked
        // in ParGen.xml.
        Device_Type = Edition::IOLink_Master;
        QVERIFY(p.Server_Rows({T1_Row}));
        QVERIFY(Client_File({Server(Anonymous, Var("NodeType=\"String\" NodeID=\"abcd\" VarType=\"Float\""))}));
        // The OPC_UA_Server_Port value of 502 in ParGen.xml replaces the default 4840 in the
        // server section.
        QVERIFY(Write_Test_File(ParGen_File,
                                "<ParGen><Select_Protocol_Select_Protocol>EtherNet/IP Slave"
                                "</Select_Protocol_Select_Protocol><Select_IIoT_Protocol_Select_IIoT_Protocol>"
                                        + iiot
                                        + "</Select_IIoT_Protocol_Select_IIoT_Protocol>"
                                          "<OPC_UA_Server_Port>502</OPC_UA_Server_Port></ParGen>"));
        QString why;
        QVERIFY2(Build_Banks(&why), qPrintable(why));
        const bool server = iiot.endsWith("Server");
        // The Main copy is built at base 0xB0000, so its bank 4 has the same bytes and sizes (36
        // and 118) as the golden tests.
        const QByteArray main = Bank_Content(Bank_Variant::Main, 4);
        QCOMPARE(main.size(), server ? 36 : 118);
        if (server)
            QCOMPARE(U16(main, 0), quint16(502));
        for (Bank_Variant v : {Bank_Variant::STM32, Bank_Variant::IMXRT}) {
            // Bank 1 of each other copy records, at the parameter's offset, the device address of
            // its bank 4; the section in that copy must be built at this address.
            const quint32 base = qFromLittleEndian<quint32>(Bank_Content(v, 1).constData() + field);
            QCOMPARE(base, Bank_Device_Address(v, 4));
            const QByteArray copy = Bank_Content(v, 4);
            QCOMPARE(copy.size(), main.size());
            const QList<quint32> adds =
                    server ? QList<quint32>{4, 8, 28} : QList<quint32>{8, 12, 16, 24, 28, 32, 36, 52, 64};
            QByteArray a = copy, b = main;
            for (quint32 at : adds) {
                QCOMPARE(U32(copy, at) - U32(main, at), base - 0xB0000u);
                qToLittleEndian<quint32>(0, a.data() + at);
                qToLittleEndian<quint32>(0, b.data() + at);
            }
            QCOMPARE(a, b);
        }
        // Reset so that later tests do not build with the IO-Link master edition.
        Device_Type = 0;
    }
};

QTEST_GUILESS_MAIN(TestOPCUASections)
#include "tst_opcua_sections.moc"
