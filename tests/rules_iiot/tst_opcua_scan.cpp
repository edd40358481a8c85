// The OPC UA variable scan without its dialogs: the checks of the numbers to
// find, the server record and the scanner's arguments, result lines into
// nodes, the bounded reading of a hostile result file, appending ticked nodes,
// and whole scanner runs with the stand-in scanner in each of its modes.
#include <QTest>

#include <QSignalSpy>

#include "common/code_tables.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "rules_iiot/opcua_scan.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <sys/stat.h>

Q_DECLARE_METATYPE(opcua_structure)

namespace {

// Full path of the scanner_standin executable in the tools binary folder. initTestCase refuses to
// go on unless it is executable, and the run tests point CONFIGURATOR_SCANNER at it so that the
// scan starts this program and not the default one.
QString Standin()
{
    return Tools_Bin_Dir() + QStringLiteral("/scanner_standin");
}

// Renders the node's identifier as text through OPCUA_NodeId_To_Text, so the data rows can compare
// numeric, string, guid and byte-string ids alike as strings; the guid row shows the text coming
// back in upper case.
QString Id_Text(const opcua_structure &n)
{
    QString t;
    OPCUA_NodeId_To_Text(n, t);
    return t;
}

// Display names of the list in list order, decoded as local 8-bit, so a test checks in one
// comparison both which nodes were read and their order.
QStringList Names(const TOPC_UA_Scan_List &list)
{
    QStringList out;
    for (int i = 0; i < list.size(); ++i)
        out << QString::fromLocal8Bit(list[i].displayName);
    return out;
}

// The environment variables of the stand-in, removed when the test ends.
struct Standin_Env {
    // Only the mode is set here; the tests set the other variables themselves with qputenv. The
    // destructor still clears them all, because the object lives until the slot returns, also when
    // a failed QCOMPARE returns early. So no setting reaches the next test.
    explicit Standin_Env(const QByteArray &mode) { qputenv("SCANNER_STANDIN_MODE", mode); }
    ~Standin_Env()
    {
        for (const char *name :
             {"SCANNER_STANDIN_MODE", "SCANNER_STANDIN_OUT", "SCANNER_STANDIN_INPUT", "SCANNER_STANDIN_DELAY_MS",
              "SCANNER_STANDIN_PAUSE_MS", "SCANNER_STANDIN_LINGER_MS", "SCANNER_STANDIN_GATE", "CONFIGURATOR_SCANNER"})
            qunsetenv(name);
    }
};

} // namespace

// Qt Test runs the private slots in the order declared, and calls init before each one, so every
// test starts with a new temporary program folder and a new scan run.
class TestOPCUAScan : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void checkNumVars_data();
    void checkNumVars();
    void serverRecordAndArguments();
    void resultLines_data();
    void resultLines();
    void linesThatNameNoNode_data();
    void linesThatNameNoNode();
    void hostileResultFile();
    void appendTickedNodes();
    void scannerRuns_data();
    void scannerRuns();
    void staleResultIsDeletedFirst();
    void missingScanner();
    void resultWithinAndAfterTheWait();
    void scannerThatKeepsRunning();

private:
    // Runs one scan of `server` to its end; returns the nodes found.
    int run_scan(const opcua_server_to_discover &server, TOPC_UA_Scan_List &list, TOPC_UA_Scan_Run **out = nullptr);
    // Made anew by init for each test; the tests keep their own files under its path (inputs,
    // argument records, gates, a result file of their own).
    std::unique_ptr<TempProgramDir> dir_;
    // A new run for each test, so Started, Result_Found and Busy never carry over from an earlier
    // test; run_scan spies on its Finished signal.
    std::unique_ptr<TOPC_UA_Scan_Run> run_;
};

void TestOPCUAScan::initTestCase()
{
    Load_Default_Texts();
    QVERIFY2(QFileInfo(Standin()).isExecutable(), "the stand-in scanner is not built");
    // Checks often, so that the scans end soon; the stand-in's result file
    // appears whole (but in the slow mode), so no check sees it half written.
    OPC_UA_Scan_Check_Ms = 20;
    // Upper bound of one scan, 30 s. Only resultWithinAndAfterTheWait reaches a limit, after
    // lowering it to 1 s for one run.
    OPC_UA_Scan_Limit_Ms = 30000;
}

void TestOPCUAScan::init()
{
    // Assigning the new objects destroys those of the previous test.
    dir_ = std::make_unique<TempProgramDir>();
    run_ = std::make_unique<TOPC_UA_Scan_Run>();
}

// Returns -1 when Start refuses the server, -2 when Finished does not come exactly once within the
// wait, and otherwise the number of nodes read from the result file. The spy is made before Start
// so that no emission of Finished can be missed.
int TestOPCUAScan::run_scan(const opcua_server_to_discover &server, TOPC_UA_Scan_List &list, TOPC_UA_Scan_Run **out)
{
    QSignalSpy finished(run_.get(), &TOPC_UA_Scan_Run::Finished);
    if (!run_->Start(server))
        return -1;
    // The wait runs 30 s past the scan's own limit, so a slow scan is ended by its limit and not
    // by this wait.
    if (!finished.wait(OPC_UA_Scan_Limit_Ms + 30000) || finished.size() != 1)
        return -2;
    if (out)
        *out = run_.get();
    // Cleared first, so a second run in the same test does not add to the first run's nodes; with
    // no result file the count is 0.
    list.Clear();
    if (run_->Result_Found())
        Read_OPC_UA_Scan_File(OPC_UA_Scan_Result_File(), OPC_UA_Scan_Node_Limit(server), list);
    return list.size();
}

// An id of 0 means both numbers pass; otherwise it is the text id of the first check that fails.
// Each number must lie in 1..1024, both ends included, and the minimum is checked first: with 0
// and 0 the minimum's message is given, although the maximum fails too.
void TestOPCUAScan::checkNumVars_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<int>("id");
    QTest::newRow("defaults") << "3" << "6" << 0;
    QTest::newRow("1 and 1024") << "1" << "1024" << 0;
    QTest::newRow("equal") << "1024" << "1024" << 0;
    QTest::newRow("hex and blanks") << " 2" << "$10" << 0;
    QTest::newRow("min 0") << "0" << "6" << int(Txt_Scan_Min_Vars);
    QTest::newRow("min 1025") << "1025" << "2000" << int(Txt_Scan_Min_Vars);
    QTest::newRow("min x") << "x" << "6" << int(Txt_Scan_Min_Vars);
    QTest::newRow("min empty") << "" << "6" << int(Txt_Scan_Min_Vars);
    QTest::newRow("min first") << "0" << "0" << int(Txt_Scan_Min_Vars);
    QTest::newRow("max 1025") << "3" << "1025" << int(Txt_Scan_Max_Vars);
    QTest::newRow("max abc") << "3" << "abc" << int(Txt_Scan_Max_Vars);
    QTest::newRow("min above max") << "6" << "5" << int(Txt_Scan_Min_Above_Max);
}

// For each refusal, also checks that its text id has a non-empty text in the default texts.
void TestOPCUAScan::checkNumVars()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(int, id);
    QCOMPARE(OPC_UA_Check_Num_Vars(min, max), id);
    if (id)
        QVERIFY(!LT(id).isEmpty());
}

// Converts an editor's server record into the scanner's record. Here "Username and Password" gives
// flag 1, "Sign" gives security type 1 and "Basic 256 SHA 256" gives policy 3, while the counts
// "x" and "" are not numbers and fall back to 3 and 6.
void TestOPCUAScan::serverRecordAndArguments()
{
    TOPC_UA_Server s;
    s.ServerAddress = "opc.tcp://127.0.0.1:4840";
    s.Authorization = "Username and Password";
    s.UserName = "op";
    s.Password = "secret";
    s.SecurityType = "Sign";
    s.SecurityPolicy = "Basic 256 SHA 256";
    opcua_server_to_discover d = OPC_UA_Server_To_Discover(s, "x", "");
    QCOMPARE(d.server_address, QByteArray("opc.tcp://127.0.0.1:4840"));
    QCOMPARE(d.user_pass_auth_flag, 1);
    QCOMPARE(d.username, QByteArray("op"));
    QCOMPARE(d.password, QByteArray("secret"));
    QCOMPARE(d.security_type, 1);
    QCOMPARE(d.security_policy, 3);
    QCOMPARE(d.Minimum_Vars, 3); // not numbers: the defaults
    QCOMPARE(d.Maximum_Vars, 6);
    // Only the address and the numbers reach the scanner, as three arguments.
    QCOMPARE(OPC_UA_Scanner_Arguments(d), (QStringList{"opc.tcp://127.0.0.1:4840", "3", "6"}));

    // Numbers that parse are kept as given, so the arguments after the address are exactly "10"
    // and "20".
    d = OPC_UA_Server_To_Discover(s, "10", "20");
    QCOMPARE(OPC_UA_Scanner_Arguments(d).mid(1), (QStringList{"10", "20"}));
    // An address of 300 characters reaches the scanner cut down to 255.
    s.ServerAddress = QString(300, 'a');
    d = OPC_UA_Server_To_Discover(s, "1", "2");
    QCOMPARE(OPC_UA_Scanner_Arguments(d).first(), QString(255, 'a'));

    // Clearing empties the texts and sets Maximum_Vars to 0.
    Clear_Server_To_Discover(d);
    QVERIFY(d.server_address.isEmpty() && d.password.isEmpty() && d.username.isEmpty());
    QCOMPARE(d.Maximum_Vars, 0);
    // The node limit clamps Maximum_Vars: 0 gives 1 and 5000 gives 1024.
    QCOMPARE(OPC_UA_Scan_Node_Limit(d), 1);
    d.Maximum_Vars = 5000;
    QCOMPARE(OPC_UA_Scan_Node_Limit(d), 1024);
}

// Each row is one result line of the form "Name: w Type: w Value: w". The rows give identifier
// types 0 numeric, 3 string, 4 guid and 5 byte string, and the namespace is 0 when there is no
// "ns=". Ids out of range (i=4294967296, ns=65536) or in a malformed form stay string ids holding
// the whole word, with namespace 0.
void TestOPCUAScan::resultLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ns");
    QTest::addColumn<int>("idType");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("dataType");

    QTest::newRow("numeric") << QByteArray("Name: Temperature Type: Float Value: ns=2;i=1001") << "Temperature" << 2
                             << 0 << "1001" << "Float";
    QTest::newRow("string") << QByteArray("Name: Label Type: String Value: ns=3;s=Line.Label") << "Label" << 3 << 3
                            << "Line.Label" << "String";
    QTest::newRow("guid") << QByteArray("Name: Batch Type: Int32 Value: g=09087e75-8e5e-499b-954f-f2a9603db28a")
                          << "Batch" << 0 << 4 << "09087E75-8E5E-499B-954F-F2A9603DB28A" << "Int32";
    QTest::newRow("byte string") << QByteArray("Name: Raw Type: ByteString Value: ns=1;b=QUJD") << "Raw" << 1 << 5
                                 << "QUJD" << "ByteString";
    QTest::newRow("numeric max") << QByteArray("Name: N Type: UInt32 Value: i=4294967295") << "N" << 0 << 0
                                 << "4294967295" << "UInt32";
    QTest::newRow("namespace max") << QByteArray("Name: N Type: Int16 Value: ns=65535;i=0") << "N" << 65535 << 0
                                   << "0" << "Int16";
    // Words that are none of the forms are string ids of the whole word.
    QTest::newRow("plain word") << QByteArray("Name: N Type: Int16 Value: Temperature") << "N" << 0 << 3
                                << "Temperature" << "Int16";
    QTest::newRow("numeric too big") << QByteArray("Name: N Type: Int16 Value: i=4294967296") << "N" << 0 << 3
                                     << "i=4294967296" << "Int16";
    QTest::newRow("namespace too big") << QByteArray("Name: N Type: Int16 Value: ns=65536;i=1") << "N" << 0 << 3
                                       << "ns=65536;i=1" << "Int16";
    QTest::newRow("namespace without ;") << QByteArray("Name: N Type: Int16 Value: ns=2") << "N" << 0 << 3
                                         << "ns=2" << "Int16";
    QTest::newRow("short guid") << QByteArray("Name: N Type: Int16 Value: g=1234") << "N" << 0 << 3 << "g=1234"
                                << "Int16";
    QTest::newRow("unknown form") << QByteArray("Name: N Type: Int16 Value: ns=2;x=5") << "N" << 0 << 3
                                  << "ns=2;x=5" << "Int16";
    // Blanks and tabs part the words; words after the three keys are left.
    QTest::newRow("blanks") << QByteArray("Name:\tA  Type:   Double Value: i=7 more words") << "A" << 0 << 0 << "7"
                            << "Double";
    QTest::newRow("keys in another order") << QByteArray("Value: i=7 Type: UInt8 Name: A") << "A" << 0 << 0 << "7"
                                           << "UInt8";
    QTest::newRow("name that is a key") << QByteArray("Name: Type: Type: UInt8 Value: i=1") << "Type:" << 0 << 0
                                        << "1" << "UInt8";
    // The length 34 keeps the zero byte inside the array: 6 bytes of "Name: ", plus "ab", the zero
    // byte and "cd" make 11, the type key and word make 23, and " Value: i=1" makes 34. The name
    // ends at the zero byte, so it is "ab".
    QTest::newRow("name with a zero byte") << QByteArray("Name: ab\0cd Type: UInt8 Value: i=1", 34) << "ab" << 0
                                           << 0 << "1" << "UInt8";
    // Type names are compared in upper case; an unknown one gives code 1.
    QTest::newRow("type in lower case") << QByteArray("Name: N Type: float Value: i=1") << "N" << 0 << 0 << "1"
                                        << "Float";
    QTest::newRow("unknown type") << QByteArray("Name: N Type: Real Value: i=1") << "N" << 0 << 0 << "1"
                                  << "Int8";
}

// Besides the columns, every parsed node must have a name length equal to the name's local 8-bit
// size and access level 3.
void TestOPCUAScan::resultLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, name);
    QFETCH(int, ns);
    QFETCH(int, idType);
    QFETCH(QString, id);
    QFETCH(QString, dataType);
    TOPC_UA_Scan_List list;
    QVERIFY(Parse_OPC_UA_Scan_Line(line, list));
    QCOMPARE(list.size(), 1);
    const opcua_structure &n = list[0];
    QCOMPARE(QString::fromLocal8Bit(n.displayName), name);
    QCOMPARE(int(n.displayNameLength), name.toLocal8Bit().size());
    QCOMPARE(int(n.nameSpaceIndex), ns);
    QCOMPARE(int(n.identifierType), idType);
    QCOMPARE(Id_Text(n), id);
    QCOMPARE(OPCUA_Data_Type_Name(n.dataType), dataType);
    QCOMPARE(int(n.accessLevel), 3);
}

// Each of these lines lacks a key, a blank after a key or a word after it. The keys match only in
// the given case, and shell characters are only text.
void TestOPCUAScan::linesThatNameNoNode_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no value") << QByteArray("Name: A Type: Int16");
    QTest::newRow("no name") << QByteArray("Type: Int16 Value: i=1");
    QTest::newRow("no type") << QByteArray("Name: A Value: i=1");
    QTest::newRow("key without a word") << QByteArray("Name: A Type: Int16 Value:");
    QTest::newRow("keys without blank") << QByteArray("Name:A Type:Int16 Value:i=1");
    QTest::newRow("lower-case keys") << QByteArray("name: A type: Int16 value: i=1");
    QTest::newRow("garbage") << QByteArray("\x01\xff\xfe ; rm -rf / ;");
}

// A line that names no node returns false and adds nothing to the list.
void TestOPCUAScan::linesThatNameNoNode()
{
    QFETCH(QByteArray, line);
    TOPC_UA_Scan_List list;
    QVERIFY(!Parse_OPC_UA_Scan_Line(line, list));
    QVERIFY(list.empty());
}

// Reading replaces the list's contents: the call with limit 2 leaves only A and B, although the
// list held four nodes just before.
void TestOPCUAScan::hostileResultFile()
{
    const QString path = dir_->path() + "/search.txt";
    TOPC_UA_Scan_List list;
    QCOMPARE(Read_OPC_UA_Scan_File(path, 10, list), 0); // missing

    // Lines too long are passed over to their end; CR LF lines and lines
    // without a node do no harm; the limit of nodes holds.
    QByteArray bytes = "Name: A Type: Int16 Value: i=1\r\n";
    // A line three times the maximum line length is skipped up to its newline, so B on a later
    // line is still found.
    bytes += "Name: Long Type: Int16 Value: s=" + QByteArray(OPC_UA_Scan_Max_Line * 3, 'x') + "\n";
    bytes += "junk\n\n";
    bytes += "   Name: B Type: Int16 Value: i=2   \n";
    bytes += QByteArray("\0\0\0\n", 4);
    bytes += "Name: C Type: Int16 Value: i=3\n";
    bytes += "Name: D Type: Int16 Value: i=4"; // the last line without an end
    QVERIFY(Write_Test_File(path, bytes));
    QCOMPARE(Read_OPC_UA_Scan_File(path, 10, list), 4);
    QCOMPARE(Names(list), (QStringList{"A", "B", "C", "D"}));
    QCOMPARE(Read_OPC_UA_Scan_File(path, 2, list), 2);
    QCOMPARE(Names(list), (QStringList{"A", "B"}));

    // A node per line, far more than the table holds: 1024 at most.
    QByteArray many;
    // The file has 3000 lines, but reading keeps only the first 1024 nodes, in file order: entry
    // 1023 holds numeric id 1023.
    for (int i = 0; i < 3000; ++i)
        many += "Name: V" + QByteArray::number(i) + " Type: Int16 Value: i=" + QByteArray::number(i) + "\n";
    QVERIFY(Write_Test_File(path, many));
    QCOMPARE(Read_OPC_UA_Scan_File(path, OPC_UA_Scan_Max_Nodes, list), 1024);
    QCOMPARE(int(list[1023].numeric), 1023);

    // A file of one endless line: reading stops at the byte limit.
    QVERIFY(Write_Test_File(path, QByteArray(int(OPC_UA_Scan_Max_File_Bytes) + 4096, 'y')
                                          + "\nName: E Type: Int16 Value: i=5\n"));
    QCOMPARE(Read_OPC_UA_Scan_File(path, 10, list), 0);

    // A pipe named search.txt is not opened (it would block); a folder is
    // not read either.
    QFile::remove(path);
    // mkfifo is the POSIX call from sys/stat.h; 0 means the named pipe was made at the result
    // path.
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QCOMPARE(Read_OPC_UA_Scan_File(path, 10, list), 0);
    QFile::remove(path);
    QVERIFY(QDir().mkdir(path));
    QCOMPARE(Read_OPC_UA_Scan_File(path, 10, list), 0);
}

// Four parsed nodes of four id kinds. The ticks say which of them to append, in order, to a
// variable list that keeps its entries; the return value counts the ticked nodes that did not fit.
void TestOPCUAScan::appendTickedNodes()
{
    TOPC_UA_Scan_List list;
    QVERIFY(Parse_OPC_UA_Scan_Line("Name: T Type: Float Value: ns=2;i=1001", list));
    QVERIFY(Parse_OPC_UA_Scan_Line("Name: L Type: String Value: ns=3;s=Line.Label", list));
    QVERIFY(Parse_OPC_UA_Scan_Line("Name: G Type: Int32 Value: g=09087e75-8e5e-499b-954f-f2a9603db28a", list));
    QVERIFY(Parse_OPC_UA_Scan_Line("Name: R Type: ByteString Value: ns=1;b=QUJD", list));

    TOPC_UA_Variable_List target;
    target.push_back(std::make_unique<TOPC_UA_Variable>());
    target.back()->DispalyName = "kept";
    // T is not ticked, so L, G and R follow the kept entry: four variables.
    QCOMPARE(Add_Scanned_Variables(list, {false, true, true, true}, target), 0);
    QCOMPARE(int(target.size()), 4);
    QCOMPARE(target[0]->DispalyName, QString("kept"));
    const TOPC_UA_Variable &l = *target[1];
    QVERIFY(l.Enable);
    QCOMPARE(l.DispalyName, QString("L"));
    QCOMPARE(l.NodeType(), QString("String"));
    QCOMPARE(l.NodeID(), QString("Line.Label"));
    QCOMPARE(int(l.nameSpaceIndex), 3);
    QCOMPARE(l.VarType(), QString("String"));
    // Everything else as a new variable has it.
    QCOMPARE(l.StartBit, QString("0"));
    QVERIFY(l.Position.isEmpty() && l.Time.isEmpty() && l.VarArray.isEmpty() && !l.Swap);
    QCOMPARE(target[2]->NodeID(), QString("09087E75-8E5E-499B-954F-F2A9603DB28A"));
    QCOMPARE(target[2]->VarType(), QString("Int32"));
    QCOMPARE(target[3]->NodeType(), QString("ByteString"));
    QCOMPARE(target[3]->NodeID(), QString("QUJD"));

    // A list that is full takes no more; the nodes left out are counted.
    TOPC_UA_Variable_List full;
    // One place short of OPC_UA_Max_Variables: of the three ticked nodes T, L and G only T fits,
    // and the two left out are returned.
    for (int i = 0; i < OPC_UA_Max_Variables - 1; ++i)
        full.push_back(std::make_unique<TOPC_UA_Variable>());
    QCOMPARE(Add_Scanned_Variables(list, {true, true, true, false}, full), 2);
    QCOMPARE(int(full.size()), OPC_UA_Max_Variables);
    QCOMPARE(full.back()->DispalyName, QString("T"));
}

// The mode goes to scanner_standin through SCANNER_STANDIN_MODE, a non-empty input through a file
// named in SCANNER_STANDIN_INPUT, and max becomes the server's Maximum_Vars. With no input the
// copy mode yields the four sample nodes.
void TestOPCUAScan::scannerRuns_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("max");
    QTest::addColumn<QStringList>("names");

    const QStringList sample{"Temperature", "Label", "Batch", "Raw"};
    QTest::newRow("normal") << QByteArray("copy") << QByteArray() << 6 << sample;
    QTest::newRow("fewer asked than found") << QByteArray("copy") << QByteArray() << 2
                                            << QStringList{"Temperature", "Label"};
    QTest::newRow("empty file") << QByteArray("empty") << QByteArray() << 6 << QStringList();
    QTest::newRow("no file") << QByteArray("none") << QByteArray() << 6 << QStringList();
    // Forty lines, the nodes among lines that name none, the last node last.
    QByteArray slow;
    for (const QByteArray &node : {QByteArray("Name: Temperature Type: Float Value: ns=2;i=1001"),
                                   QByteArray("Name: Label Type: String Value: ns=3;s=Line.Label"),
                                   QByteArray("Name: Batch Type: Int32 Value: g=09087e75-8e5e-499b-954f-f2a9603db28a"),
                                   QByteArray("Name: Raw Type: ByteString Value: ns=1;b=QUJD")})
        slow += QByteArray("rubbish\n").repeated(9) + node + "\n";
    QTest::newRow("slowly written") << QByteArray("slow") << slow << 6 << sample;
    // A lacks its Value key and the rubbish and control bytes name no node. C's unknown type falls
    // back to code 1 and "zz" becomes a string id, so only B and C are found.
    QTest::newRow("malformed lines")
            << QByteArray("copy")
            << QByteArray("Name: A Type: Int16\nrubbish\nName: B Type: Int16 Value: i=2\n\x01\x02\nName: C Type: X "
                          "Value: zz\n")
            << 6 << QStringList{"B", "C"};
    // The many mode writes more nodes than asked; a maximum of 4 keeps V1 to V4.
    QTest::newRow("more lines than asked") << QByteArray("many") << QByteArray() << 4
                                           << QStringList{"V1", "V2", "V3", "V4"};
}

void TestOPCUAScan::scannerRuns()
{
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, input);
    QFETCH(int, max);
    QFETCH(QStringList, names);
    Standin_Env env(mode);
    qputenv("CONFIGURATOR_SCANNER", Standin().toLocal8Bit());
    // The slow mode's forty lines take about two checks to be written, and
    // each comes a twentieth of a check after the one before: the scan must
    // not end before the file is whole.
    qputenv("SCANNER_STANDIN_PAUSE_MS", "50");
    // The check interval is restored right after the run, before any QCOMPARE that could return
    // early and leave the slow mode's 1000 ms in place for later tests.
    const int check_ms = OPC_UA_Scan_Check_Ms;
    if (mode == "slow")
        OPC_UA_Scan_Check_Ms = 1000;
    if (!input.isEmpty()) {
        QVERIFY(Write_Test_File(dir_->path() + "/input.txt", input));
        qputenv("SCANNER_STANDIN_INPUT", (dir_->path() + "/input.txt").toLocal8Bit());
    }
    opcua_server_to_discover server;
    server.server_address = "opc.tcp://127.0.0.1:4840";
    server.Minimum_Vars = 1;
    server.Maximum_Vars = max;
    TOPC_UA_Scan_List list;
    TOPC_UA_Scan_Run *run = nullptr;
    // Started must be true in every mode, Result_Found false only when the scanner writes no file,
    // and the run no longer busy once Finished came.
    const int found = run_scan(server, list, &run);
    OPC_UA_Scan_Check_Ms = check_ms;
    QCOMPARE(found, names.size());
    QVERIFY(run->Started());
    QCOMPARE(run->Result_Found(), mode != "none");
    QCOMPARE(Names(list), names);
    QVERIFY(!run->Busy());
}

// An old result file is written before the run. The "none" mode writes no new one, so the file's
// absence afterwards, and "stale=no" in the scanner's own record, show that it was deleted before
// the scanner started.
void TestOPCUAScan::staleResultIsDeletedFirst()
{
    Standin_Env env("none");
    qputenv("CONFIGURATOR_SCANNER", Standin().toLocal8Bit());
    const QString out = dir_->path() + "/args.txt";
    qputenv("SCANNER_STANDIN_OUT", out.toLocal8Bit());
    QVERIFY(Write_Test_File(OPC_UA_Scan_Result_File(), "Name: Old Type: Int16 Value: i=1\n"));

    // An address with blanks, quotes and shell characters arrives whole.
    opcua_server_to_discover server;
    server.server_address = "opc.tcp://h st:4840/\"a\";$(touch x)'b' | c";
    server.Minimum_Vars = 3;
    server.Maximum_Vars = 6;
    TOPC_UA_Scan_List list;
    // The address reaches the scanner as one argument of the three, untouched, and no file "x"
    // appears, so no shell ran "$(touch x)".
    QCOMPARE(run_scan(server, list), 0);
    QCOMPARE(Read_Test_Lines(out),
             (QStringList{"argc=3", "arg=opc.tcp://h st:4840/\"a\";$(touch x)'b' | c", "arg=3", "arg=6", "stale=no"}));
    QVERIFY(!QFile::exists(OPC_UA_Scan_Result_File()));
    QVERIFY(!QFile::exists(dir_->path() + "/x"));
}

// A scanner path that does not exist still gives one Finished and 0 nodes, not -1 or -2; Started
// stays false, and the old result is deleted all the same.
void TestOPCUAScan::missingScanner()
{
    Standin_Env env("copy");
    qputenv("CONFIGURATOR_SCANNER", (dir_->path() + "/no_such_scanner").toLocal8Bit());
    QVERIFY(Write_Test_File(OPC_UA_Scan_Result_File(), "Name: Old Type: Int16 Value: i=1\n"));
    opcua_server_to_discover server;
    server.server_address = "opc.tcp://127.0.0.1:4840";
    server.Maximum_Vars = 6;
    TOPC_UA_Scan_List list;
    TOPC_UA_Scan_Run *run = nullptr;
    QCOMPARE(run_scan(server, list, &run), 0);
    QVERIFY(!run->Started());
    QVERIFY(!QFile::exists(OPC_UA_Scan_Result_File())); // still deleted

    // The default place is beside the program.
    qunsetenv("CONFIGURATOR_SCANNER");
    // Without CONFIGURATOR_SCANNER the program is search_program.exe in the program folder, and
    // its result is search.txt under Exe_Path.
    QCOMPARE(OPC_UA_Scanner_Program(), Program_Folder() + "/search_program.exe");
    QCOMPARE(OPC_UA_Scan_Result_File(), Exe_Path + "/search.txt");
}

// With a delay of 100 ms the file comes well before the 30 s limit and all four nodes are read.
void TestOPCUAScan::resultWithinAndAfterTheWait()
{
    Standin_Env env("copy");
    qputenv("CONFIGURATOR_SCANNER", Standin().toLocal8Bit());
    opcua_server_to_discover server;
    server.server_address = "opc.tcp://127.0.0.1:4840";
    server.Maximum_Vars = 6;
    TOPC_UA_Scan_List list;

    qputenv("SCANNER_STANDIN_DELAY_MS", "100"); // well within the wait
    QCOMPARE(run_scan(server, list), 4);

    // The scanner writes only when the test lets it, after the wait has
    // ended: the scan ends at its limit, empty.
    const QString gate = dir_->path() + "/gate";
    qputenv("SCANNER_STANDIN_GATE", gate.toLocal8Bit());
    qputenv("SCANNER_STANDIN_DELAY_MS", "60000");
    // Lowered to 1 s for this run, then restored before the checks, so the next tests keep the 30
    // s limit.
    const int limit = OPC_UA_Scan_Limit_Ms;
    OPC_UA_Scan_Limit_Ms = 1000;
    QElapsedTimer t;
    t.start();
    QCOMPARE(run_scan(server, list), 0);
    const qint64 waited = t.elapsed();
    OPC_UA_Scan_Limit_Ms = limit;
    // The run must last at least the lowered limit of 1000 ms, which shows that its end came from
    // the limit and not from a result.
    QVERIFY2(waited >= 1000, qPrintable(QString::number(waited)));
    // The scanner left running writes its file later.
    QVERIFY(!QFile::exists(OPC_UA_Scan_Result_File()));
    // Creating the gate file lets the scanner go on; its result must then appear within 20 s.
    QVERIFY(Write_Test_File(gate, ""));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(OPC_UA_Scan_Result_File()), 20000);
}

// The linger mode writes the result, then keeps the scanner running for up to 60 s or until the
// gate file exists.
void TestOPCUAScan::scannerThatKeepsRunning()
{
    // The file is complete but the scanner runs on until the test lets it
    // end: the scan ends when the file's size no longer changes, before the
    // scanner ends.
    Standin_Env env("linger");
    qputenv("CONFIGURATOR_SCANNER", Standin().toLocal8Bit());
    const QString gate = dir_->path() + "/gate";
    qputenv("SCANNER_STANDIN_GATE", gate.toLocal8Bit());
    qputenv("SCANNER_STANDIN_LINGER_MS", "60000");
    opcua_server_to_discover server;
    server.server_address = "opc.tcp://127.0.0.1:4840";
    server.Maximum_Vars = 6;
    TOPC_UA_Scan_List list;
    // All four nodes are read although the scanner is still running when the scan ends.
    QCOMPARE(run_scan(server, list), 4);
    QVERIFY(Write_Test_File(gate, "")); // the scanner may end now
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(gate), 20000);
}

// QTEST_GUILESS_MAIN gives a main without a GUI, and its event loop lets QSignalSpy::wait and the
// scanner process's signals work.
QTEST_GUILESS_MAIN(TestOPCUAScan)
#include "tst_opcua_scan.moc"
