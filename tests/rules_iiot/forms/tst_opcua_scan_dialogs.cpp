// The OPC UA variable scan driven headless through its dialogs: the numbers
// dialog and its checks, the scan table (ticks by access level, select and
// clear buttons), and whole scans from the client editor with the stand-in
// scanner: appending, replacing or keeping the server's variables, no server
// selected, a missing scanner, Cancel, and OK pressed while the scan runs.
#include <QTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/code_tables.h"
#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "rules_iiot/forms/TFOPC_UA_Client_Access.h"
#include "rules_iiot/forms/TFOPC_UA_Scan_Server.h"
#include "rules_iiot/forms/TFOPC_UA_Scan_Server_Min_Max_Vars.h"
#include "rules_iiot/opcua_client_file.h"
#include "rules_iiot/opcua_client_fixture.h"
#include "rules_iiot/opcua_client_tables.h"
#include "support/grid_mouse.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <functional>

namespace {

QString Standin()
{
    return Tools_Bin_Dir() + QStringLiteral("/scanner_standin");
}

QStringList Names(const TOPC_UA_Variable_List &list)
{
    QStringList out;
    for (const auto &v : list)
        out << v->DispalyName;
    return out;
}

QStringList Column(TRuleGrid *g, int col)
{
    QStringList out;
    for (int r = 1; r <= g->Data_Rows(); ++r)
        out << g->Cells(col, r);
    return out;
}

// Runs `act` from the event loop (inside a modal dialog) once `ready` holds;
// after 15 s every modal dialog is closed instead, so a failing test ends.
void When(const std::function<bool()> &ready, const std::function<void()> &act)
{
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, ready, act] {
        if (clock->elapsed() > 15000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            while (QWidget *w = QApplication::activeModalWidget())
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->QDialog::done(QDialog::Rejected);
                else
                    break;
            return;
        }
        if (!ready())
            return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        act();
    });
    timer->start();
}

// The numbers dialog once shown: its edits set and OK clicked.
void Answer_Limits(const QString &min = QString(), const QString &max = QString())
{
    When([] { return FOPC_UA_Scan_Server_Min_Max_Vars->isVisible(); },
         [min, max] {
             TFOPC_UA_Scan_Server_Min_Max_Vars *d = FOPC_UA_Scan_Server_Min_Max_Vars;
             if (!min.isNull())
                 d->EMinVars->setText(min);
             if (!max.isNull())
                 d->EMaxVars->setText(max);
             QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
         });
}

// The scan dialog once its scan is over: `act` runs, then `button` is clicked.
void Answer_Scan(const std::function<void(TFOPC_UA_Scan_Server *)> &act, bool ok = true)
{
    When([] { return FOPC_UA_Scan_Server->isVisible() && !FOPC_UA_Scan_Server->Scanning(); },
         [act, ok] {
             TFOPC_UA_Scan_Server *d = FOPC_UA_Scan_Server;
             if (act)
                 act(d);
             QTest::mouseClick(ok ? d->Btn_OK : d->Btn_Cancel, Qt::LeftButton);
         });
}

// Runs `use` on the dialog from its own event loop and gives the dialog's
// result. A dialog that `use` left open (a check in it failed) is rejected,
// so no test waits on it; the caller stops on QTest::currentTestFailed().
int Exec_With(QDialog *d, const std::function<void()> &use)
{
    QTimer::singleShot(0, d, [d, use] {
        use();
        if (d->isVisible())
            d->reject();
    });
    return d->exec();
}

// One server with read "B1" and write "BW".
void One_Server(TOPC_UA_Server_List &s)
{
    TOPC_UA_Server &a = Add_Server(s, "opc.tcp://127.0.0.1:4840");
    a.Var_List_R.push_back(Read_Var("A1"));
    TOPC_UA_Server &b = Add_Server(s, "opc.tcp://127.0.0.1:4841/x y;\"z\"");
    b.Var_List_R.push_back(Read_Var("B1", "Int16", "100"));
    b.Var_List_W.push_back(Write_Var("BW", "Int16", "100"));
}

void No_Server(TOPC_UA_Server_List &) {}

} // namespace

class TestOPCUAScanDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void limitsDialog_data();
    void limitsDialog();
    void scanTableByAccessLevel();
    void scanFromTheClientEditor_data();
    void scanFromTheClientEditor();
    void noServerSelected();
    void missingScannerAndCancel();
    void okWhileScanning();

private:
    // The client editor shown on the servers `build` makes, the server row
    // selected; null when their file cannot be written.
    TFOPC_UA_Client_Access *open(void (*build)(TOPC_UA_Server_List &), int server_row);
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<TFOPC_UA_Client_Access> editor_;
    QString args_;
};

void TestOPCUAScanDialogs::initTestCase()
{
    Load_Default_Texts();
    SW_Code_Caption = "QB41X4";
    QVERIFY2(QFileInfo(Standin()).isExecutable(), "the stand-in scanner is not built");
    FOPC_UA_Scan_Server_Min_Max_Vars = new TFOPC_UA_Scan_Server_Min_Max_Vars();
    FOPC_UA_Scan_Server_Min_Max_Vars->Ensure_Built();
    FOPC_UA_Scan_Server = new TFOPC_UA_Scan_Server();
    editor_ = std::make_unique<TFOPC_UA_Client_Access>();
    OPC_UA_Scan_Check_Ms = 20;
    OPC_UA_Scan_Limit_Ms = 5000;
}

void TestOPCUAScanDialogs::cleanupTestCase()
{
    editor_.reset();
    delete FOPC_UA_Scan_Server;
    FOPC_UA_Scan_Server = nullptr;
    delete FOPC_UA_Scan_Server_Min_Max_Vars;
    FOPC_UA_Scan_Server_Min_Max_Vars = nullptr;
}

void TestOPCUAScanDialogs::init()
{
    dir_ = std::make_unique<TempProgramDir>();
    Project_Path = Projects_Path + "/P1";
    QDir().mkpath(Project_Path);
    OPC_UA_Client_File = Project_Path + "/OPC_UA_Client.xml";
    args_ = dir_->path() + "/args.txt";
    qputenv("CONFIGURATOR_SCANNER", Standin().toLocal8Bit());
    qputenv("SCANNER_STANDIN_OUT", args_.toLocal8Bit());
    FOPC_UA_Scan_Server_Min_Max_Vars->EMinVars->setText("3");
    FOPC_UA_Scan_Server_Min_Max_Vars->EMaxVars->setText("6");
}

void TestOPCUAScanDialogs::cleanup()
{
    editor_->hide();
    for (const char *name : {"CONFIGURATOR_SCANNER", "SCANNER_STANDIN_OUT", "SCANNER_STANDIN_DELAY_MS"})
        qunsetenv(name);
}

TFOPC_UA_Client_Access *TestOPCUAScanDialogs::open(void (*build)(TOPC_UA_Server_List &), int server_row)
{
    TOPC_UA_Server_List servers;
    build(servers);
    QString error;
    if (!Save_OPC_UA_Client_File(OPC_UA_Client_File, servers, false, &error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    editor_->hide();
    editor_->show();
    if (server_row > 0)
        editor_->ACG_OPC_UA_Server->Select_Row(server_row);
    return editor_.get();
}

void TestOPCUAScanDialogs::limitsDialog_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<int>("error");
    QTest::newRow("0") << "0" << "6" << 4610;
    QTest::newRow("1025") << "1025" << "6" << 4610;
    QTest::newRow("x") << "x" << "6" << 4610;
    QTest::newRow("max 0") << "3" << "0" << 4611;
    QTest::newRow("6 and 5") << "6" << "5" << 4612;
    QTest::newRow("1 and 1024") << "1" << "1024" << 0;
}

void TestOPCUAScanDialogs::limitsDialog()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(int, error);
    // A fresh dialog: its layout and start values.
    TFOPC_UA_Scan_Server_Min_Max_Vars d;
    d.Ensure_Built();
    QCOMPARE(d.size(), QSize(465, 216));
    QCOMPARE(d.EMinVars->text(), QString("3"));
    QCOMPARE(d.EMaxVars->text(), QString("6"));
    QCOMPARE(d.windowTitle(), LT(4600));
    QCOMPARE(d.LMinVars->text(), QString("Minimum number of variables to find"));
    QCOMPARE(d.LMaxVars->text(), QString("Maximum number of variables to find"));
    QCOMPARE(d.L_SW_Code->text(), QString("QB41X4"));

    MessageRecorder msgs;
    bool closed = false;
    d.EMinVars->setText(min);
    d.EMaxVars->setText(max);
    QTimer::singleShot(0, &d, [&] {
        QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
        closed = !d.isVisible();
        if (!closed)
            QTest::mouseClick(d.Btn_Cancel, Qt::LeftButton);
    });
    const int result = d.exec();
    if (error) {
        QCOMPARE(msgs.texts(), QStringList{LT(error)});
        QCOMPARE(msgs.entries().first().kind, MsgKind::Error);
        QVERIFY(!closed); // the dialog stays open
        QCOMPARE(result, int(QDialog::Rejected));
    } else {
        QVERIFY(msgs.texts().isEmpty());
        QVERIFY(closed);
        QCOMPARE(result, int(QDialog::Accepted));
    }
    // What was typed stays for the next scan.
    QCOMPARE(d.EMinVars->text(), min);
}

void TestOPCUAScanDialogs::scanTableByAccessLevel()
{
    TFOPC_UA_Scan_Server *d = FOPC_UA_Scan_Server;
    d->Ensure_Built(); // the table before the first showing
    QCOMPARE(d->size(), QSize(1035, 337));
    QCOMPARE(d->ACG_OPC_UA_Scan_Var->columnCount(), 9);
    QCOMPARE(d->Hint_ACG, (QStringList{LT(4517), LT(4525), LT(4518), LT(4519), LT(4520), LT(4521), LT(4522)}));
    QCOMPARE(d->ACG_OPC_UA_Scan_Var->Cells(1, 0), QString("Read"));
    QCOMPARE(d->ACG_OPC_UA_Scan_Var->Cells(2, 0), QString("Write"));
    QCOMPARE(d->ACG_OPC_UA_Scan_Var->Cells(8, 0), QString("Read/Write"));
    QCOMPARE(d->LWaiting->text(), QString("WAITING FOR SCAN..."));
    QCOMPARE(d->Btn_SelectAllWrite->text(), QString("Select All W"));

    // Shown without an address: the last scan list again, without a scan.
    Clear_Server_To_Discover(d->Server);
    d->List_Var.Clear();
    const struct {
        const char *line;
        quint8 level;
    } nodes[] = {{"Name: R1 Type: Int16 Value: ns=2;i=5", 1},
                 {"Name: W2 Type: Float Value: s=Tank.Level", 2},
                 {"Name: N0 Type: Boolean Value: g=09087e75-8e5e-499b-954f-f2a9603db28a", 0},
                 {"Name: B3 Type: ByteString Value: ns=4;b=QUJD", 3}};
    for (const auto &n : nodes) {
        TOPC_UA_Scan_List one;
        QVERIFY(Parse_OPC_UA_Scan_Line(n.line, one));
        opcua_structure node = one[0];
        node.accessLevel = n.level;
        d->List_Var.Add(node, node.stringname, node.byteString, node.displayName);
    }
    int result = Exec_With(d, [d] {
        TRuleGrid *g = d->ACG_OPC_UA_Scan_Var;
        QVERIFY(!d->LWaiting->isVisible());
        QCOMPARE(g->Data_Rows(), 4);
        QCOMPARE(Column(g, 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(Column(g, 1), (QStringList{"Y", "", "Y", "Y"}));
        QCOMPARE(Column(g, 2), (QStringList{"", "Y", "Y", "Y"}));
        QCOMPARE(Column(g, 3), (QStringList{"R1", "W2", "N0", "B3"}));
        QCOMPARE(Column(g, 4), (QStringList{"Numeric", "String", "Guid", "ByteString"}));
        QCOMPARE(Column(g, 5), (QStringList{"5", "Tank.Level", "09087E75-8E5E-499B-954F-F2A9603DB28A", "QUJD"}));
        QCOMPARE(Column(g, 6), (QStringList{"Int16", "Float", "Boolean", "ByteString"}));
        QCOMPARE(Column(g, 7), (QStringList{"2", "0", "0", "4"}));
        QCOMPARE(Column(g, 8), (QStringList{"Read", "Write", "Read/Write", "Read/Write"}));
        QVERIFY(g->Is_Read_Only(3, 1) && g->Is_Read_Only(7, 4));
        // The buttons set every data row of their column.
        QTest::mouseClick(d->Btn_SelectAllWrite, Qt::LeftButton);
        QCOMPARE(Column(g, 2), (QStringList{"Y", "Y", "Y", "Y"}));
        QTest::mouseClick(d->Btn_ClearAllRead, Qt::LeftButton);
        QCOMPARE(Column(g, 1), (QStringList{"N", "N", "N", "N"}));
        QTest::mouseClick(d->Btn_SelectAllRead, Qt::LeftButton);
        QTest::mouseClick(d->Btn_ClearAllWrite, Qt::LeftButton);
        QCOMPARE(Column(g, 1), (QStringList{"Y", "Y", "Y", "Y"}));
        QCOMPARE(Column(g, 2), (QStringList{"N", "N", "N", "N"}));
        QTest::mouseClick(d->Btn_Cancel, Qt::LeftButton);
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(result, int(QDialog::Rejected));

    // An empty list: one erased row, and the buttons leave it alone.
    d->List_Var.Clear();
    result = Exec_With(d, [d] {
        TRuleGrid *g = d->ACG_OPC_UA_Scan_Var;
        QCOMPARE(g->Data_Rows(), 1);
        QTest::mouseClick(d->Btn_SelectAllRead, Qt::LeftButton);
        for (int c = 0; c < 9; ++c)
            QCOMPARE(g->Cells(c, 1), QString());
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(result, int(QDialog::Accepted));
}

void TestOPCUAScanDialogs::scanFromTheClientEditor_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QStringList>("writes");
    // The scan finds Temperature, Label, Batch and Raw, all read and write;
    // Label's Read is unticked and every Write cleared.
    QTest::newRow("Yes appends") << int(Msg_Yes) << QStringList{"B1", "Temperature", "Batch", "Raw"}
                                 << QStringList{"BW"};
    QTest::newRow("No replaces") << int(Msg_No) << QStringList{"Temperature", "Batch", "Raw"} << QStringList();
    QTest::newRow("Cancel keeps") << int(Msg_Cancel) << QStringList{"B1"} << QStringList{"BW"};
}

void TestOPCUAScanDialogs::scanFromTheClientEditor()
{
    QFETCH(int, answer);
    QFETCH(QStringList, reads);
    QFETCH(QStringList, writes);
    TFOPC_UA_Client_Access *f = open(One_Server, 2);
    QVERIFY(f);
    MessageRecorder msgs(answer);
    // A result left from an earlier scan is never read.
    {
        QFile old(Exe_Path + "/search.txt");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("Name: Old Type: Int16 Value: i=1\n");
    }
    bool waiting_shown = false;
    When([&] { return FOPC_UA_Scan_Server->isVisible() && FOPC_UA_Scan_Server->LWaiting->isVisible(); },
         [&] { waiting_shown = true; });
    Answer_Limits();
    bool waiting_after_the_scan = true;
    Answer_Scan([&](TFOPC_UA_Scan_Server *d) {
        waiting_after_the_scan = d->LWaiting->isVisible();
        Click_Cell(d->ACG_OPC_UA_Scan_Var, OPC_UA_Scan_Col::Read, 2); // untick Label
        QTest::mouseClick(d->Btn_ClearAllWrite, Qt::LeftButton);
    });
    f->Scan_Server();

    QVERIFY(waiting_shown);
    QVERIFY(!waiting_after_the_scan);
    // Exactly three arguments: the address unchanged, 3 and 6.
    QCOMPARE(Read_Test_Lines(args_),
             (QStringList{"argc=3", "arg=opc.tcp://127.0.0.1:4841/x y;\"z\"", "arg=3", "arg=6", "stale=no"}));
    QCOMPARE(FOPC_UA_Scan_Server->List_Var.size(), 4);
    QCOMPARE(msgs.texts(), (QStringList{LT(4791), LT(4792)}));
    const TOPC_UA_Server &s = *f->OPC_UA_Server_List[1];
    QCOMPARE(Names(s.Var_List_R), reads);
    QCOMPARE(Names(s.Var_List_W), writes);
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_R), QStringList{"A1"});
    // The server's copies for the scan are gone.
    QVERIFY(FOPC_UA_Scan_Server->Server.server_address.isEmpty());

    // The tables show the selected server's variables, the new ones with
    // their node ids and types.
    TRuleGrid *g = f->ACG_OPC_UA_Var_R;
    QCOMPARE(Column(g, OPC_UA_Read_Col::Display_Name).mid(0, reads.size() + 1), reads + QStringList{""});
    const int row = int(reads.indexOf("Batch")) + 1;
    if (row == 0)
        return;
    QCOMPARE(g->Cells(OPC_UA_Read_Col::Display_Name, row), QString("Batch"));
    QCOMPARE(g->Cells(OPC_UA_Read_Col::Enable, row), QString("Y"));
    QCOMPARE(g->Cells(OPC_UA_Read_Col::Node_Type, row), QString("Guid"));
    QCOMPARE(g->Cells(OPC_UA_Read_Col::Node_ID, row), QString("09087E75-8E5E-499B-954F-F2A9603DB28A"));
    QCOMPARE(g->Cells(OPC_UA_Read_Col::Var_Type, row), QString("Int32"));
}

void TestOPCUAScanDialogs::noServerSelected()
{
    TFOPC_UA_Client_Access *f = open(No_Server, 0);
    QVERIFY(f);
    MessageRecorder msgs;
    f->Scan_Server();
    QCOMPARE(msgs.texts(), QStringList{LT(4790)});
    QVERIFY(!QFile::exists(args_));
}

void TestOPCUAScanDialogs::missingScannerAndCancel()
{
    TFOPC_UA_Client_Access *f = open(One_Server, 2);
    QVERIFY(f);
    MessageRecorder msgs;

    // Cancel in the numbers dialog: no scan.
    When([] { return FOPC_UA_Scan_Server_Min_Max_Vars->isVisible(); },
         [] { QTest::mouseClick(FOPC_UA_Scan_Server_Min_Max_Vars->Btn_Cancel, Qt::LeftButton); });
    f->Scan_Server();
    QVERIFY(!QFile::exists(args_));

    // Cancel in the scan dialog: nothing changes.
    Answer_Limits();
    Answer_Scan({}, false);
    f->Scan_Server();
    QVERIFY(QFile::exists(args_));
    QCOMPARE(Names(f->OPC_UA_Server_List[1]->Var_List_R), QStringList{"B1"});

    // Without the scanner program: an empty table and no message.
    qputenv("CONFIGURATOR_SCANNER", (dir_->path() + "/search_program.exe").toLocal8Bit());
    int rows = -1;
    QString first;
    Answer_Limits();
    Answer_Scan([&](TFOPC_UA_Scan_Server *d) {
        rows = d->ACG_OPC_UA_Scan_Var->Data_Rows();
        first = d->ACG_OPC_UA_Scan_Var->Cells(3, 1);
    });
    f->Scan_Server();
    QCOMPARE(rows, 1);
    QCOMPARE(first, QString());
    QVERIFY(FOPC_UA_Scan_Server->List_Var.empty());
    QVERIFY(msgs.texts().isEmpty());
    QCOMPARE(Names(f->OPC_UA_Server_List[1]->Var_List_R), QStringList{"B1"});
    QCOMPARE(Names(f->OPC_UA_Server_List[1]->Var_List_W), QStringList{"BW"});
}

void TestOPCUAScanDialogs::okWhileScanning()
{
    // OK pressed while the scan runs: the dialog ends when the scan is over,
    // with the nodes found (every node ticked for both lists).
    TFOPC_UA_Client_Access *f = open(One_Server, 1);
    QVERIFY(f);
    MessageRecorder msgs(Msg_Yes);
    qputenv("SCANNER_STANDIN_DELAY_MS", "300");
    bool still_open = false;
    Answer_Limits("1", "2");
    When([] { return FOPC_UA_Scan_Server->isVisible() && FOPC_UA_Scan_Server->Scanning(); },
         [&] {
             QTest::mouseClick(FOPC_UA_Scan_Server->Btn_OK, Qt::LeftButton);
             still_open = FOPC_UA_Scan_Server->isVisible();
         });
    f->Scan_Server();
    QVERIFY(still_open);
    QVERIFY(!FOPC_UA_Scan_Server->isVisible());
    QCOMPARE(Read_Test_Lines(args_).mid(1, 3), (QStringList{"arg=opc.tcp://127.0.0.1:4840", "arg=1", "arg=2"}));
    // The maximum asked for bounds the nodes taken.
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_R), (QStringList{"A1", "Temperature", "Label"}));
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_W), (QStringList{"Temperature", "Label"}));
    QCOMPARE(msgs.texts(), QStringList{LT(4791)}); // no write variables: appended without a question
}

QTEST_MAIN(TestOPCUAScanDialogs)
#include "tst_opcua_scan_dialogs.moc"
