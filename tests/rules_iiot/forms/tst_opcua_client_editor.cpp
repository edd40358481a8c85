// The OPC UA client editor driven headless: layout and hints, loading and
// saving the golden file, reading a variable table back when it loses the
// focus (across servers, after a deletion), the tables following the server
// list's current row (keys, server buttons), the row buttons and their copy
// rules, masked server cells, Auto Pos, the checks of OK and a file that
// could not be loaded completely.
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"
#include "rules_iiot/forms/TFOPC_UA_Client_Access.h"
#include "rules_iiot/opcua_client_file.h"
#include "rules_iiot/opcua_client_tables.h"
#include "rules_iiot/opcua_client_fixture.h"
#include "support/grid_mouse.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "support/user_keys.h"

namespace {

QByteArray Golden()
{
    return Read_Test_File(QFileInfo(QStringLiteral(__FILE__)).absolutePath()
                          + QStringLiteral("/../golden/OPC_UA_Client.xml"));
}

QStringList Names(const TOPC_UA_Variable_List &list)
{
    QStringList out;
    for (const auto &v : list)
        out << v->DispalyName;
    return out;
}

QStringList Column(TRuleGrid *g, int col, int rows)
{
    QStringList out;
    for (int r = 1; r <= rows; ++r)
        out << g->Cells(col, r);
    return out;
}

// Two servers: "A1", "A2" read in the first, "B1" read and "BW" write in the second.
void Two_Servers(TOPC_UA_Server_List &s)
{
    TOPC_UA_Server &a = Add_Server(s, "opc.tcp://127.0.0.1:4840");
    a.Var_List_R.push_back(Read_Var("A1", "Int32", "0"));
    a.Var_List_R.push_back(Read_Var("A2", "Double", "10"));
    TOPC_UA_Server &b = Add_Server(s, "opc.tcp://127.0.0.1:4841");
    b.Var_List_R.push_back(Read_Var("B1", "Int16", "100"));
    b.Var_List_W.push_back(Write_Var("BW", "Int16", "100"));
}

// Three servers "a", "b", "c", each with one read ("A1" ...) and one write
// ("AW" ...) variable.
void Three_Servers(TOPC_UA_Server_List &s)
{
    for (const QString n : {"a", "b", "c"}) {
        TOPC_UA_Server &x = Add_Server(s, n);
        x.Var_List_R.push_back(Read_Var(n.toUpper() + "1"));
        x.Var_List_W.push_back(Write_Var(n.toUpper() + "W"));
    }
}

// Each server of a file as "address:read names;write names".
QStringList File_Summary(const QString &path)
{
    TOPC_UA_Server_List list;
    Load_OPC_UA_Client_File(path, list);
    QStringList out;
    for (const auto &s : list)
        out << s->ServerAddress + ":" + Names(s->Var_List_R).join(",") + ";" + Names(s->Var_List_W).join(",");
    return out;
}

// The first row without a Display Name (the same column in both tables).
int First_Free_Row(TRuleGrid *g)
{
    int row = 1;
    while (row < g->Data_Rows() && !g->Cells(OPC_UA_Read_Col::Display_Name, row).isEmpty())
        ++row;
    return row;
}

// The variables the tables show, as "read names;write names".
QString Tables_Summary(TFOPC_UA_Client_Access *f)
{
    return Column(f->ACG_OPC_UA_Var_R, OPC_UA_Read_Col::Display_Name, First_Free_Row(f->ACG_OPC_UA_Var_R) - 1).join(",")
           + ";"
           + Column(f->ACG_OPC_UA_Var_W, OPC_UA_Write_Col::Display_Name, First_Free_Row(f->ACG_OPC_UA_Var_W) - 1)
                     .join(",");
}

// A read variable typed as a user does: its Enable box unticked (so that
// OK checks nothing of it), then its Display Name typed; the editor stays
// open unless `commit`.
void Type_Read_Var(TRuleGrid *r, int row, const QString &name, bool commit = true)
{
    Click_Cell(r, OPC_UA_Read_Col::Enable, row);
    Click_Cell(r, OPC_UA_Read_Col::Display_Name, row);
    User_Types(name);
    if (commit)
        User_Presses(Qt::Key_Return);
}

// A click on Add or Modify, the server dialog answered with OK (in add
// mode with this address); false when the editor's window did not become
// the active one again.
[[nodiscard]] bool Server_By_Dialog(QPushButton *button, const QString &address = QString())
{
    if (!FOPC_UA_Add_Server)
        FOPC_UA_Add_Server = new TFOPC_UA_Add_Server();
    TFOPC_UA_Add_Server *d = FOPC_UA_Add_Server;
    QTimer::singleShot(0, d, [d, address] {
        if (!address.isEmpty())
            d->E_Server_Add->setText(address);
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // The editor's window is the active one again, as on a desktop (the
    // offscreen platform leaves that to the test).
    return Show_Active(button->window());
}

} // namespace

class TestOPCUAClientEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void layoutAndHints();
    void goldenFileThroughTheTables();
    void missingFileAndWriteDefaults();
    void focusReadBackAcrossServers();
    void readBackStopsAtEmptyDisplayName();
    void deleteServerWithTablesShown();
    void rowButtons();
    void rowButtonsWithoutServer();
    void noServerTakesNothing();
    void addAndModifyServer();
    void autoPosition();
    void checksOnOk();
    void incompleteFile();
    void serverListByWholeRows();
    void keyboardMoveKeepsEachServersVariables();
    void tablesFollowTheCurrentServer_data();
    void tablesFollowTheCurrentServer();

private:
    TFOPC_UA_Client_Access *open();
    // OPC_UA_Client.xml of the servers `build` makes; false, with the
    // writer's reason as a warning, when it cannot be written.
    [[nodiscard]] bool write_config(void (*build)(TOPC_UA_Server_List &));
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<TFOPC_UA_Client_Access> form_;
};

void TestOPCUAClientEditor::initTestCase()
{
    Load_Default_Texts();
    SW_Code_Caption = "QB41X4";
    form_ = std::make_unique<TFOPC_UA_Client_Access>();
    // Created at start: the widgets come with the first showing.
    QVERIFY(form_->findChildren<TRuleGrid *>().isEmpty());
    QCOMPARE(form_->windowTitle(), QString("OPC UA Client Access"));
    QCOMPARE(form_->Hint_Var_W_List.size(), 17);
}

void TestOPCUAClientEditor::cleanupTestCase()
{
    form_.reset();
    delete FOPC_UA_Add_Server;
    FOPC_UA_Add_Server = nullptr;
}

void TestOPCUAClientEditor::init()
{
    dir_ = std::make_unique<TempProgramDir>();
    Project_Path = Projects_Path + "/P1";
    QDir().mkpath(Project_Path);
    OPC_UA_Client_File = Project_Path + "/OPC_UA_Client.xml";
    Row_Clipboard.clear();
}

void TestOPCUAClientEditor::cleanup()
{
    form_->hide();
}

TFOPC_UA_Client_Access *TestOPCUAClientEditor::open()
{
    form_->hide();
    // The focus moves of the application reach the form only while its
    // window is the active one (the offscreen platform keeps its window
    // focused across hide and show, so it is made active here); null when
    // it does not become active.
    return Show_Active(form_.get()) ? form_.get() : nullptr;
}

bool TestOPCUAClientEditor::write_config(void (*build)(TOPC_UA_Server_List &))
{
    TOPC_UA_Server_List servers;
    build(servers);
    QString error;
    if (Save_OPC_UA_Client_File(OPC_UA_Client_File, servers, false, &error))
        return true;
    qWarning("%s", qPrintable(error));
    return false;
}

void TestOPCUAClientEditor::layoutAndHints()
{
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    QCOMPARE(f->size(), QSize(1150, 660));
    QCOMPARE(f->L_SW_Code->text(), QString("QB41X4"));
    QCOMPARE(f->ACG_OPC_UA_Server->columnCount(), 11);
    QCOMPARE(f->ACG_OPC_UA_Var_R->columnCount(), 17);
    QCOMPARE(f->ACG_OPC_UA_Var_W->columnCount(), 18);
    QCOMPARE(f->ACG_OPC_UA_Var_R->Data_Rows(), 1024);
    QCOMPARE(f->ACG_OPC_UA_Var_W->Data_Rows(), 1024);
    QCOMPARE(f->ACG_OPC_UA_Server->Data_Rows(), 1);
    QVERIFY(f->Btn_Scan_Server->isHidden());
    QCOMPARE(f->Btn_AutoPosition->text(), QString("Auto Pos"));
    QCOMPARE(f->Btn_Add_Server->text(), QString("Add"));
    QCOMPARE(f->PC_OPC_UA_Vars->currentWidget(), f->TS_OPC_UA_Var_Read);
    QCOMPARE(f->PC_OPC_UA_Vars->tabText(1), QString("Variables in Write"));
    // Every write header from column 1 to 17 has its own hint; Mnemonic is 4788.
    QSet<QString> hints;
    for (int c = 1; c <= 17; ++c) {
        const QString h = f->ACG_OPC_UA_Var_W->Header_Hint(c);
        QVERIFY2(!h.isEmpty(), qPrintable(QString::number(c)));
        hints.insert(h);
    }
    QCOMPARE(hints.size(), 17);
    QCOMPARE(f->ACG_OPC_UA_Var_W->Header_Hint(17), LT(4788));
    QCOMPARE(f->ACG_OPC_UA_Var_W->Header_Hint(0), QString());
    QCOMPARE(f->ACG_OPC_UA_Var_R->Header_Hint(16), LT(4763));
    QCOMPARE(f->ACG_OPC_UA_Server->Header_Hint(10), LT(4731));
    // Erased tables: row numbers, enable boxes ticked, nothing else.
    QCOMPARE(f->ACG_OPC_UA_Var_W->Cells(0, 1024), QString("1024"));
    QCOMPARE(f->ACG_OPC_UA_Var_W->Cells(1, 1024), QString("Y"));
    QCOMPARE(f->ACG_OPC_UA_Var_W->Cells(2, 1), QString());
    QCOMPARE(f->ACG_OPC_UA_Var_R->Combo_Items(OPC_UA_Read_Col::Var_Type, 1).size(), 15);
}

void TestOPCUAClientEditor::goldenFileThroughTheTables()
{
    QVERIFY(write_config(Sample_Config));
    QFile::remove(OPC_UA_Client_File + ".unreadable");
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    QCOMPARE(int(f->OPC_UA_Server_List.size()), 2);
    // The server table: the texts, passwords and keys masked.
    TRuleGrid *g = f->ACG_OPC_UA_Server;
    QCOMPARE(g->Data_Rows(), 2);
    QCOMPARE(g->Cells(1, 1), QString("Y"));
    QCOMPARE(g->Cells(2, 1), QString("opc.tcp://plc.local:4840 "));
    QCOMPARE(g->Cells(4, 1), QString("operator"));
    QCOMPARE(g->Cells(5, 1), OPC_UA_Secret_Marker);
    QCOMPARE(g->Cells(6, 1), QString());
    QCOMPARE(g->Cells(6, 2), OPC_UA_Secret_Marker);
    QCOMPARE(g->Cells(7, 2), OPC_UA_Secret_Marker);
    for (int c = 0; c < g->columnCount(); ++c)
        for (int r = 1; r <= 2; ++r)
            QVERIFY(!g->Cells(c, r).contains("ss \"word") && !g->Cells(c, r).contains("PRIVATE"));
    // The first server's variables are in the tables.
    QCOMPARE(Column(f->ACG_OPC_UA_Var_R, 2, 3), (QStringList{"Speed", "Levels", ""}));
    QCOMPARE(f->ACG_OPC_UA_Var_R->Cells(OPC_UA_Read_Col::Node_ID, 2), QString("01234567-89AB-CDEF-0123-456789ABCDEF"));
    QCOMPARE(f->ACG_OPC_UA_Var_R->Cells(OPC_UA_Read_Col::Enable, 2), QString("N"));
    QCOMPARE(Column(f->ACG_OPC_UA_Var_W, 2, 2), (QStringList{"Label", "Setpoint"}));
    QCOMPARE(f->ACG_OPC_UA_Var_W->Cells(OPC_UA_Write_Col::On_Timer, 1), QString("Y"));

    // Both tables read back into the objects, then OK: the same file.
    f->ACG_OPC_UA_Var_R->setFocus();
    QCOMPARE(f->Ind_Server, 0);
    f->PC_OPC_UA_Vars->setCurrentWidget(f->TS_OPC_UA_Var_Write);
    f->ACG_OPC_UA_Var_W->setFocus();
    QCOMPARE(f->Ind_Server, 0);
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QCOMPARE(Read_Test_File(OPC_UA_Client_File), Golden());
    QCOMPARE(QFile::permissions(OPC_UA_Client_File) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    QVERIFY(!QFile::exists(OPC_UA_Client_File + ".unreadable"));
}

void TestOPCUAClientEditor::missingFileAndWriteDefaults()
{
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    QVERIFY(f->OPC_UA_Server_List.empty());
    QCOMPARE(f->ACG_OPC_UA_Server->Data_Rows(), 1);
    QCOMPARE(f->ACG_OPC_UA_Server->Cells(2, 1), QString());
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(Read_Test_File(OPC_UA_Client_File),
             QByteArray("<OPC_UA_Client>\n  <OPC_UA_Server_List/>\n</OPC_UA_Client>\n"));

    // A write variable without VarArray and Start loads and is written with them.
    QVERIFY(Write_Test_File(OPC_UA_Client_File,
                            "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable='1' ServerAddress='a' "
                            "Authorization='Anonymous' UserName='' Password='' Certificate='' PrivateKey='' "
                            "SecurityType='None' SecurityPolicy='Basic 256' Mnemonic=''><OPC_UA_Variables>"
                            "<OPC_UA_Read_Var/><OPC_UA_Write_Var><Variable Enable='1' DisplayName='w' "
                            "NodeType='Numeric' NodeID='7' VarType='Int16' NameSpaceIndex='1' Length='' "
                            "OnChange='1' Time='' Position='4' StartBit='0' Mnemonic=''/></OPC_UA_Write_Var>"
                            "</OPC_UA_Variables></OPC_UA_Server></OPC_UA_Server_List></OPC_UA_Client>"));
    f = open();
    QVERIFY(f);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(f->ACG_OPC_UA_Var_W->Cells(OPC_UA_Write_Col::Display_Name, 1), QString("w"));
    f->PC_OPC_UA_Vars->setCurrentWidget(f->TS_OPC_UA_Var_Write);
    f->ACG_OPC_UA_Var_W->setFocus();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(Read_Test_File(OPC_UA_Client_File)
                    .contains("<Variable Enable=\"1\" DisplayName=\"w\" NodeType=\"Numeric\" NodeID=\"7\" "
                              "VarType=\"Int16\" NameSpaceIndex=\"1\" VarArray=\"Var\" Start=\"0\" Length=\"\" "
                              "OnChange=\"1\""));
}

void TestOPCUAClientEditor::focusReadBackAcrossServers()
{
    QVERIFY(write_config(Two_Servers));
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    QCOMPARE(f->ACG_OPC_UA_Server->Row(), 1);
    TRuleGrid *r = f->ACG_OPC_UA_Var_R;
    r->setFocus();
    QCOMPARE(f->Ind_Server, 0);
    r->Set_Cells(2, 1, "A1x");
    r->Set_Cells(2, 3, "A3");
    // A cell editor taking the focus is no loss of the table's focus.
    r->Set_Current(2, 2);
    r->edit(r->currentIndex());
    QVERIFY(QApplication::focusWidget() != r);
    QCOMPARE(f->Ind_Server, 0);
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_R), (QStringList{"A1", "A2"}));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->setText("A2x");
    r->setFocus(); // the editor commits and closes
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(r));

    // Clicking server 2 stores the table into server 1 first, then shows server 2.
    Click_Cell(f->ACG_OPC_UA_Server, 2, 2);
    QCOMPARE(f->ACG_OPC_UA_Server->Row(), 2);
    QCOMPARE(f->Ind_Server, -1);
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_R), (QStringList{"A1x", "A2x", "A3"}));
    QCOMPARE(Names(f->OPC_UA_Server_List[1]->Var_List_R), QStringList{"B1"});
    QCOMPARE(Column(r, 2, 2), (QStringList{"B1", ""}));
    QCOMPARE(Column(f->ACG_OPC_UA_Var_W, 2, 1), QStringList{"BW"});

    // Back to server 1: its stored rows.
    Click_Cell(f->ACG_OPC_UA_Server, 1, 1);
    QCOMPARE(Column(r, 2, 4), (QStringList{"A1x", "A2x", "A3", ""}));
}

void TestOPCUAClientEditor::readBackStopsAtEmptyDisplayName()
{
    QVERIFY(write_config(Two_Servers));
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    TRuleGrid *r = f->ACG_OPC_UA_Var_R;
    r->setFocus();
    r->Set_Cells(2, 2, "A2");
    r->Set_Cells(2, 4, "A4"); // row 3 empty: rows 4 on are dropped
    r->Set_Cells(OPC_UA_Read_Col::Time, 4, "1");
    f->ACG_OPC_UA_Server->setFocus();
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_R), (QStringList{"A1", "A2"}));
    // The cells are taken as they are: a Display Name of a blank is a row.
    r->setFocus();
    r->Set_Cells(2, 3, " ");
    f->ACG_OPC_UA_Server->setFocus();
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_R), (QStringList{"A1", "A2", " ", "A4"}));
}

void TestOPCUAClientEditor::deleteServerWithTablesShown()
{
    QVERIFY(write_config(Two_Servers));
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    const int variables = TOPC_UA_Variable::Instances();
    TRuleGrid *r = f->ACG_OPC_UA_Var_R;
    r->setFocus();
    r->Set_Cells(2, 1, "edited");
    MessageRecorder rec(Msg_Cancel);
    QTest::mouseClick(f->Btn_Delete_Server, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(4789)});
    QCOMPARE(int(f->OPC_UA_Server_List.size()), 2);
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_R), (QStringList{"edited", "A2"}));

    r->setFocus();
    r->Set_Cells(2, 1, "edited again");
    rec.setAnswer(Msg_Yes);
    QTest::mouseClick(f->Btn_Delete_Server, Qt::LeftButton);
    QCOMPARE(int(f->OPC_UA_Server_List.size()), 1);
    QCOMPARE(TOPC_UA_Variable::Instances(), variables - 2); // server 1 with its two variables
    QCOMPARE(f->ACG_OPC_UA_Server->Data_Rows(), 1);
    QCOMPARE(f->ACG_OPC_UA_Server->Cells(2, 1), QString("opc.tcp://127.0.0.1:4841"));
    // The tables show the server now selected; the deleted rows never reach it.
    QCOMPARE(Column(r, 2, 2), (QStringList{"B1", ""}));
    r->setFocus();
    f->ACG_OPC_UA_Server->setFocus();
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_R), QStringList{"B1"});
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_W), QStringList{"BW"});

    // The last server: the table keeps one empty row.
    QTest::mouseClick(f->Btn_Delete_Server, Qt::LeftButton);
    QVERIFY(f->OPC_UA_Server_List.empty());
    QCOMPARE(f->ACG_OPC_UA_Server->Data_Rows(), 1);
    QCOMPARE(f->ACG_OPC_UA_Server->Cells(2, 1), QString());
    QCOMPARE(r->Cells(2, 1), QString());
}

void TestOPCUAClientEditor::rowButtons()
{
    QVERIFY(write_config(Two_Servers));
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    TRuleGrid *r = f->ACG_OPC_UA_Var_R;
    TRuleGrid *w = f->ACG_OPC_UA_Var_W;
    MessageRecorder rec;

    // A read row pasted into the write table: 1502, nothing changes.
    f->PC_OPC_UA_Vars->setCurrentWidget(f->TS_OPC_UA_Var_Read); // a showing keeps the page
    r->Set_Current(2, 1);
    QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
    QVERIFY(f->Do_Copy_Read && !f->Do_Copy_Write);
    f->PC_OPC_UA_Vars->setCurrentWidget(f->TS_OPC_UA_Var_Write);
    w->Set_Current(2, 1);
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(1502)});
    QCOMPARE(w->Cells(2, 1), QString());
    QVERIFY(f->OPC_UA_Server_List[0]->Var_List_W.empty());
    rec.clear();

    // Back in the read table: paste into row 3, read back into the server.
    f->PC_OPC_UA_Vars->setCurrentWidget(f->TS_OPC_UA_Var_Read);
    r->Set_Current(2, 3);
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_R), (QStringList{"A1", "A2", "A1"}));

    // Insert before row 1: an empty row ends the table at once.
    r->Set_Current(2, 1);
    QTest::mouseClick(f->Btn_InsRow, Qt::LeftButton);
    QCOMPARE(r->Cells(1, 1), QString("Y"));
    QCOMPARE(r->Cells(2, 2), QString("A1"));
    QVERIFY(f->OPC_UA_Server_List[0]->Var_List_R.empty());

    // Delete it again after the question.
    rec.setAnswer(Msg_No);
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(4793) + "1"});
    QCOMPARE(r->Cells(2, 2), QString("A1"));
    rec.setAnswer(Msg_Yes);
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    QCOMPARE(Names(f->OPC_UA_Server_List[0]->Var_List_R), (QStringList{"A1", "A2", "A1"}));
    QCOMPARE(Names(f->OPC_UA_Server_List[1]->Var_List_R), QStringList{"B1"});

    // A write row copied and pasted in the write table.
    Click_Cell(f->ACG_OPC_UA_Server, 2, 2);
    f->PC_OPC_UA_Vars->setCurrentWidget(f->TS_OPC_UA_Var_Write);
    w->Set_Current(2, 1);
    QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
    QVERIFY(!f->Do_Copy_Read && f->Do_Copy_Write);
    w->Set_Current(2, 2);
    rec.clear();
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(Names(f->OPC_UA_Server_List[1]->Var_List_W), (QStringList{"BW", "BW"}));
    QCOMPARE(f->OPC_UA_Server_List[1]->Var_List_W[1]->VarArray, QString());

    // A new showing clears the copy flags.
    f = open();
    QVERIFY(f);
    QVERIFY(!f->Do_Copy_Read && !f->Do_Copy_Write);
}

void TestOPCUAClientEditor::rowButtonsWithoutServer()
{
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    TRuleGrid *r = f->ACG_OPC_UA_Var_R;
    r->Set_Cells(2, 1, "typed");
    r->Set_Current(2, 1);
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
    r->Set_Current(2, 1);
    for (QPushButton *b : {f->Btn_DelRow, f->Btn_InsRow, f->Btn_PasteRow, f->Btn_AutoPosition, f->Btn_Modify_Server,
                           f->Btn_Delete_Server})
        QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(Column(r, 2, 2), (QStringList{"typed", ""}));
    QVERIFY(f->OPC_UA_Server_List.empty());
}

// With no server the variable tables and their row buttons take nothing: a
// click and typing change no cell of either table and leave no focus in it,
// and Tab passes them by. The first server added makes them take typing,
// the rows typed then are its own, and they stay its own when a second
// server comes; the last server deleted makes them take nothing again.
void TestOPCUAClientEditor::noServerTakesNothing()
{
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    TRuleGrid *r = f->ACG_OPC_UA_Var_R;
    TRuleGrid *w = f->ACG_OPC_UA_Var_W;
    const QList<QWidget *> takers = {
            r, w, f->Btn_DelRow, f->Btn_InsRow, f->Btn_CopyRow, f->Btn_PasteRow, f->Btn_AutoPosition};
    const auto taking = [&] {
        QStringList out;
        for (QWidget *x : takers)
            if (x->isEnabled())
                out << x->objectName();
        return out;
    };
    MessageRecorder rec;
    for (QWidget *page : {f->TS_OPC_UA_Var_Read, f->TS_OPC_UA_Var_Write}) {
        f->PC_OPC_UA_Vars->setCurrentWidget(page);
        TRuleGrid *g = page == f->TS_OPC_UA_Var_Read ? r : w;
        Click_Cell(g, OPC_UA_Read_Col::Display_Name, 1);
        User_Types("lost");
        User_Presses(Qt::Key_Return);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {},
                           g->visualRect(g->model()->index(1, OPC_UA_Read_Col::Display_Name)).center());
        User_Types("lost");
        QVERIFY(!g->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != g);
    }
    QCOMPARE(Tables_Summary(f), QString(";"));
    QCOMPARE(taking(), QStringList());
    f->Btn_Add_Server->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 30; ++i) {
        User_Tabs(true);
        QVERIFY2(!takers.contains(QApplication::focusWidget()), qPrintable(Widget_Name(QApplication::focusWidget())));
    }
    QCOMPARE(rec.texts(), QStringList());

    QVERIFY(Server_By_Dialog(f->Btn_Add_Server, "SRV1"));
    QCOMPARE(taking().size(), takers.size());
    f->PC_OPC_UA_Vars->setCurrentWidget(f->TS_OPC_UA_Var_Read);
    Type_Read_Var(r, 1, "R1");
    QVERIFY(Server_By_Dialog(f->Btn_Add_Server, "SRV2"));
    QCOMPARE(Tables_Summary(f), QString("R1;"));
    Click_Cell(f->ACG_OPC_UA_Server, OPC_UA_Server_Col::Server_Address, 2);
    QCOMPARE(Tables_Summary(f), QString(";"));
    Click_Cell(f->ACG_OPC_UA_Server, OPC_UA_Server_Col::Server_Address, 1);
    QCOMPARE(Tables_Summary(f), QString("R1;"));
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(File_Summary(OPC_UA_Client_File), (QStringList{"SRV1:R1;", "SRV2:;"}));

    f = open();
    QVERIFY(f);
    rec.setAnswer(Msg_Yes);
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(f->Btn_Delete_Server, Qt::LeftButton);
    QVERIFY(f->OPC_UA_Server_List.empty());
    QCOMPARE(taking(), QStringList());
}

void TestOPCUAClientEditor::addAndModifyServer()
{
    QVERIFY(write_config(Two_Servers));
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    if (!FOPC_UA_Add_Server)
        FOPC_UA_Add_Server = new TFOPC_UA_Add_Server();
    TFOPC_UA_Add_Server *d = FOPC_UA_Add_Server;

    // Add: the dialog in add mode; OK appends the server.
    int form_type = 0;
    QTimer::singleShot(0, d, [d, &form_type] {
        form_type = d->FormType;
        d->E_Server_Add->setText(" opc.tcp://127.0.0.1:4842");
        d->CB_Auth->setCurrentIndex(1);
        d->E_User->setText("op");
        d->E_Pass->setText("secret");
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(f->Btn_Add_Server, Qt::LeftButton);
    QCOMPARE(form_type, 1);
    QCOMPARE(int(f->OPC_UA_Server_List.size()), 3);
    const TOPC_UA_Server &s = *f->OPC_UA_Server_List[2];
    QCOMPARE(s.ServerAddress, QString(" opc.tcp://127.0.0.1:4842"));
    QCOMPARE(s.Authorization, QString("Username and Password"));
    QCOMPARE(s.Password, QString("secret"));
    QVERIFY(s.Var_List_R.empty() && s.Var_List_W.empty());
    QCOMPARE(f->ACG_OPC_UA_Server->Data_Rows(), 3);
    QCOMPARE(f->ACG_OPC_UA_Server->Cells(5, 3), OPC_UA_Secret_Marker);

    // Cancel adds nothing.
    QTimer::singleShot(0, d, [d] { QTest::mouseClick(d->Btn_Cancel, Qt::LeftButton); });
    QTest::mouseClick(f->Btn_Add_Server, Qt::LeftButton);
    QCOMPARE(int(f->OPC_UA_Server_List.size()), 3);

    // Modify server 2: its values in the dialog, OK writes them back, variables stay.
    Click_Cell(f->ACG_OPC_UA_Server, 2, 2);
    QString shown;
    QTimer::singleShot(0, d, [d, &shown, &form_type] {
        form_type = d->FormType;
        shown = d->E_Server_Add->text();
        d->E_Mnemonic->setText("line 2");
        d->CB_Sec_Type->setCurrentIndex(1);
        d->CB_Sec_Policy->setCurrentIndex(1);
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(f->Btn_Modify_Server, Qt::LeftButton);
    QCOMPARE(form_type, 2);
    QCOMPARE(shown, QString("opc.tcp://127.0.0.1:4841"));
    const TOPC_UA_Server &m = *f->OPC_UA_Server_List[1];
    QCOMPARE(m.Mnemonic, QString("line 2"));
    QCOMPARE(m.SecurityType, QString("Sign"));
    QCOMPARE(m.SecurityPolicy, QString("Basic 256 SHA 256"));
    QCOMPARE(Names(m.Var_List_R), QStringList{"B1"});
    QCOMPARE(f->ACG_OPC_UA_Server->Cells(10, 2), QString("line 2"));
    QCOMPARE(f->ACG_OPC_UA_Server->Row(), 2);
}

void TestOPCUAClientEditor::autoPosition()
{
    QVERIFY(write_config(Two_Servers));
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    Click_Cell(f->ACG_OPC_UA_Server, 2, 2);
    TRuleGrid *r = f->ACG_OPC_UA_Var_R;
    r->setFocus();
    r->Set_Cells(2, 2, "S");
    r->Set_Cells(OPC_UA_Read_Col::Var_Type, 2, "String");
    r->Set_Cells(2, 3, "D");
    r->Set_Cells(OPC_UA_Read_Col::Var_Type, 3, "DateTime");
    r->Set_Cells(OPC_UA_Read_Col::Position, 3, "1");

    MessageRecorder rec(Msg_No);
    QTest::mouseClick(f->Btn_AutoPosition, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(4794)});
    QCOMPARE(Column(r, OPC_UA_Read_Col::Position, 3), (QStringList{"100", "", "1"}));

    // Server 1 ends at 18 (Int32 at 0, Double at 10): 18, then +2, +20, +8.
    rec.setAnswer(Msg_Yes);
    QTest::mouseClick(f->Btn_AutoPosition, Qt::LeftButton);
    QCOMPARE(Column(r, OPC_UA_Read_Col::Position, 4), (QStringList{"18", "20", "40", ""}));
    QCOMPARE(f->ACG_OPC_UA_Var_W->Cells(OPC_UA_Write_Col::Position, 1), QString("0"));
    QCOMPARE(f->OPC_UA_Server_List[1]->Var_List_R[2]->Position, QString("40"));
    QCOMPARE(f->OPC_UA_Server_List[0]->Var_List_R[1]->Position, QString("10"));
}

void TestOPCUAClientEditor::checksOnOk()
{
    QVERIFY(write_config(Two_Servers));
    const QByteArray before = Read_Test_File(OPC_UA_Client_File);
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    Click_Cell(f->ACG_OPC_UA_Server, 2, 2);
    f->PC_OPC_UA_Vars->setCurrentWidget(f->TS_OPC_UA_Var_Write);
    TRuleGrid *w = f->ACG_OPC_UA_Var_W;
    w->setFocus();
    w->Set_Cells(OPC_UA_Write_Col::Var_Type, 1, "String");
    w->Set_Cells(OPC_UA_Write_Col::Str_Length, 1, "101");
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(),
             QStringList{"Error in Server Number 2 in Write Variable 1!! Str Length must be between 1 and 100"});
    QVERIFY(f->isVisible());
    QCOMPARE(Read_Test_File(OPC_UA_Client_File), before);
    // Cancel writes nothing either.
    QTest::mouseClick(f->Btn_Cancel, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(Read_Test_File(OPC_UA_Client_File), before);
}

void TestOPCUAClientEditor::incompleteFile()
{
    // Server 2 lacks its Password: server 1 is loaded, the rest is not.
    QVERIFY(write_config(Two_Servers));
    QByteArray bytes = Read_Test_File(OPC_UA_Client_File);
    const int second = bytes.indexOf("<OPC_UA_Server ", bytes.indexOf("<OPC_UA_Server ") + 1);
    QVERIFY(second > 0);
    bytes.replace(bytes.indexOf("Password=\"\" ", second), 12, "");
    QVERIFY(Write_Test_File(OPC_UA_Client_File, bytes));

    MessageRecorder rec(Msg_No);
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    QCOMPARE(rec.texts().size(), 1);
    QVERIFY(rec.texts().at(0).contains("server 2: the attribute Password is missing"));
    QVERIFY(rec.texts().at(0).contains(QDir::toNativeSeparators(OPC_UA_Client_File)));
    QCOMPARE(int(f->OPC_UA_Server_List.size()), 1);
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(4840)});
    QVERIFY(f->isVisible());
    QCOMPARE(Read_Test_File(OPC_UA_Client_File), bytes);

    rec.setAnswer(Msg_Yes);
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(Read_Test_File(OPC_UA_Client_File + ".unreadable"), bytes);
    TOPC_UA_Server_List again;
    QVERIFY(Load_OPC_UA_Client_File(OPC_UA_Client_File, again).complete);
    QCOMPARE(int(again.size()), 1);
}

// The server list picks servers by whole rows: a click on a server's Enable
// box (changed only through the server dialog) makes its row current and
// shows its variables, and the list selects the whole current row when it
// takes the focus.
void TestOPCUAClientEditor::serverListByWholeRows()
{
    QVERIFY(write_config(Two_Servers));
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    TRuleGrid *s = f->ACG_OPC_UA_Server;
    QCOMPARE(s->Row(), 1);
    const bool was = s->Is_Checked(OPC_UA_Server_Col::Enable, 2);
    Click_Cell(s, OPC_UA_Server_Col::Enable, 2);
    QCOMPARE(s->Is_Checked(OPC_UA_Server_Col::Enable, 2), was);
    QCOMPARE(s->Row(), 2);
    QCOMPARE(Column(f->ACG_OPC_UA_Var_R, 2, 1), QStringList{"B1"});
    QVERIFY(s->selectionModel()->isRowSelected(1, QModelIndex()));

    f->ACG_OPC_UA_Var_R->setFocus(Qt::OtherFocusReason);
    s->selectionModel()->clearSelection();
    s->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(s->Row(), 2);
    QVERIFY(s->selectionModel()->isRowSelected(1, QModelIndex()));
    QCOMPARE(s->selectionModel()->selectedIndexes().size(), s->columnCount() - 1); // the numbers take no selection
}

// Two servers added through the dialog, a variable typed for each; then a
// click on the first, Down, and a variable typed: the tables show the second
// server from the key on, and each server keeps its own variables in the file.
void TestOPCUAClientEditor::keyboardMoveKeepsEachServersVariables()
{
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    QVERIFY(Server_By_Dialog(f->Btn_Add_Server, "SRV1"));
    QVERIFY(Server_By_Dialog(f->Btn_Add_Server, "SRV2"));
    TRuleGrid *s = f->ACG_OPC_UA_Server;
    TRuleGrid *r = f->ACG_OPC_UA_Var_R;
    QCOMPARE(s->Data_Rows(), 2);
    Click_Cell(s, OPC_UA_Server_Col::Server_Address, 1);
    Type_Read_Var(r, 1, "A1");
    Click_Cell(s, OPC_UA_Server_Col::Server_Address, 2);
    QCOMPARE(Column(r, 2, 1), QStringList{""});
    Type_Read_Var(r, 1, "B2");

    Click_Cell(s, OPC_UA_Server_Col::Server_Address, 1);
    QCOMPARE(Column(r, 2, 2), (QStringList{"A1", ""}));
    User_Presses(Qt::Key_Down);
    QCOMPARE(s->Row(), 2);
    QCOMPARE(Column(r, 2, 2), (QStringList{"B2", ""}));
    Type_Read_Var(r, 2, "X");
    Click_Cell(s, OPC_UA_Server_Col::Server_Address, 1);
    QCOMPARE(Column(r, 2, 2), (QStringList{"A1", ""}));

    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(!f->isVisible());
    QCOMPARE(File_Summary(OPC_UA_Client_File), (QStringList{"SRV1:A1;", "SRV2:B2,X;"}));
}

// However the server list's current row moves (keys, Add, Modify, Delete),
// the tables show that server's variables: a variable typed before the move
// (its editor still open) lands in the server it was typed for, one typed
// after it in the server now shown, and no other server changes.
void TestOPCUAClientEditor::tablesFollowTheCurrentServer_data()
{
    QTest::addColumn<bool>("servers");  // the three servers a, b, c; else none
    QTest::addColumn<int>("start");     // the row clicked first
    QTest::addColumn<QString>("move");  // a key, or the server button
    QTest::addColumn<int>("modifiers"); // of the key
    QTest::addColumn<QString>("shown"); // the tables after the move, as "read;write"
    QTest::addColumn<QStringList>("file");

    const QString a = "a:A1;AW", b = "b:B1;BW", c = "c:C1;CW";
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Down") << true << 2 << "Down" << 0 << "C1;CW" << QStringList{a, "b:B1,pend;BW", "c:C1,new;CW"};
    QTest::newRow("Up") << true << 3 << "Up" << 0 << "B1;BW" << QStringList{a, "b:B1,new;BW", "c:C1,pend;CW"};
    QTest::newRow("Ctrl+End") << true << 1 << "End" << ctrl << "C1;CW" << QStringList{"a:A1,pend;AW", b, "c:C1,new;CW"};
    QTest::newRow("Ctrl+Home") << true << 3 << "Home" << ctrl << "A1;AW"
                               << QStringList{"a:A1,new;AW", b, "c:C1,pend;CW"};
    QTest::newRow("PageDown") << true << 1 << "PageDown" << 0 << "C1;CW"
                              << QStringList{"a:A1,pend;AW", b, "c:C1,new;CW"};
    QTest::newRow("PageUp") << true << 3 << "PageUp" << 0 << "A1;AW" << QStringList{"a:A1,new;AW", b, "c:C1,pend;CW"};
    QTest::newRow("Add") << true << 2 << "Add" << 0 << "B1,pend;BW" << QStringList{a, "b:B1,pend,new;BW", c, "d:;"};
    QTest::newRow("Add the first server") << false << 1 << "Add" << 0 << ";" << QStringList{"d:new;"};
    QTest::newRow("Modify") << true << 2 << "Modify" << 0 << "B1,pend;BW" << QStringList{a, "b:B1,pend,new;BW", c};
    QTest::newRow("Delete") << true << 2 << "Delete" << 0 << "C1;CW" << QStringList{a, "c:C1,new;CW"};
    QTest::newRow("Delete the last") << true << 3 << "Delete" << 0 << "B1;BW" << QStringList{a, "b:B1,new;BW"};
}

void TestOPCUAClientEditor::tablesFollowTheCurrentServer()
{
    QFETCH(bool, servers);
    QFETCH(int, start);
    QFETCH(QString, move);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(QStringList, file);
    if (servers)
        QVERIFY(write_config(Three_Servers));
    TFOPC_UA_Client_Access *f = open();
    QVERIFY(f);
    TRuleGrid *s = f->ACG_OPC_UA_Server;
    TRuleGrid *r = f->ACG_OPC_UA_Var_R;
    Click_Cell(s, OPC_UA_Server_Col::Server_Address, start);
    Type_Read_Var(r, First_Free_Row(r), "pend", false);

    MessageRecorder rec(Msg_Yes);
    if (move == "Add") {
        QVERIFY(Server_By_Dialog(f->Btn_Add_Server, "d"));
    } else if (move == "Modify") {
        QVERIFY(Server_By_Dialog(f->Btn_Modify_Server));
    } else if (move == "Delete") {
        QTest::mouseClick(f->Btn_Delete_Server, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{LT(4789)});
    } else {
        Click_Cell(s, OPC_UA_Server_Col::Server_Address, start);
        const int key = QMetaEnum::fromType<Qt::Key>().keyToValue(qPrintable("Key_" + move));
        User_Presses(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    QCOMPARE(Tables_Summary(f), shown);

    Type_Read_Var(r, First_Free_Row(r), "new");
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(!f->isVisible());
    QCOMPARE(File_Summary(OPC_UA_Client_File), file);
}

QTEST_MAIN(TestOPCUAClientEditor)
#include "tst_opcua_client_editor.moc"
