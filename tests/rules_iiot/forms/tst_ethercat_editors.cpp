/*
 * Drives the EtherCAT variable and group editors through their grids, buttons and message boxes as
 * a user would, and checks what they show, what OK saves and what the image section reads back.
 * The two forms are made once in initTestCase and reused by every test, so state inside them
 * carries from one test to the next. open() and open_groups() hide and show a form again, and the
 * tests rely on each showing reading the files anew, while init() gives each test an empty project
 * folder and clipboard. Grid cells are addressed as (column, row), with row 0 the header and
 * column 0 the row number. MessageRecorder collects the messages and answers the questions.
 */
#include <QTest>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "image/iiot_records.h"
#include "rules_iiot/ethercat_section.h"
#include "rules_iiot/forms/TFEtherCATSlave.h"
#include "rules_iiot/forms/TFEtherCATSlave_Group.h"
#include "support/grid_mouse.h"
#include "support/grid_rows.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// Chooses a type in the Type drop-down of a row, as the user does; false when
// the list does not open or the cell does not take the type.
[[nodiscard]] bool choose_type(TRuleGrid *g, int row, const QString &type)
{
    // Editors from earlier edits are deleted only through posted events. Deleting them now leaves
    // the new Type drop-down as the grid's only QComboBox for findChild.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // earlier editors
    g->Set_Current(2, row);
    // Grid rows count from 1 below the header, while model rows count from 0.
    g->edit(g->model()->index(row - 1, 2));
    auto *box = g->findChild<QComboBox *>();
    if (!box)
        return false;
    // A type not in the list gives index -1, and the wait below then fails.
    box->setCurrentIndex(box->findText(type));
    g->Set_Current(4, row); // leaving the cell commits the choice
    // Waits, up to qWaitFor's default time, for the committed text to reach the cell.
    return QTest::qWaitFor([&] { return g->Cells(2, row) == type; });
}

// Types a text into a cell, as the user does; false when the cell does not
// take it.
[[nodiscard]] bool type_text(TRuleGrid *g, int col, int row, const QString &text)
{
    // Sets the text in the model directly, without an editor; the result is whether the model
    // accepted it.
    return g->model()->setData(g->model()->index(row - 1, col), text, Qt::EditRole);
}

QStringList column(TRuleGrid *g, int col, int rows)
{
    QStringList out;
    for (int r = 1; r <= rows; ++r)
        out << g->Cells(col, r);
    return out;
}

// Returns Position and Bit as "byte/bit". They are columns 6 and 7 of the slave-to-master grid;
// master-to-slave has them one column to the left, so it passes 5.
QStringList positions(TRuleGrid *g, int rows, int pos_col = 6)
{
    QStringList out;
    for (int r = 1; r <= rows; ++r)
        out << g->Cells(pos_col, r) + "/" + g->Cells(pos_col + 1, r);
    return out;
}

// Collects every cell but the row number, starting at column 1.
QStringList row_cells(TRuleGrid *g, int row)
{
    QStringList out;
    for (int c = 1; c < g->columnCount(); ++c)
        out << g->Cells(c, row);
    return out;
}

} // namespace

class TestEtherCATEditors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstShowing();
    void typesAndPositions();
    void groupColumn();
    void checksOnOK();
    void goldenAndRoundTrip();
    void movesAndRows();
    void copyBetweenTables();
    void import();
    void importRefusedOrFailed();
    void importOverflow();
    void groupEditor();
    void groupEditorLimits();

private:
    TFEtherCATSlave *open();
    TFEtherCATSlave_Group *open_groups();
    // IOLink_SetAccess.xml with these channels; false when it cannot be written.
    [[nodiscard]] bool write_iolink(const QByteArray &channels);
    // One temporary program folder per test; the two forms live for the whole run.
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<TFEtherCATSlave> form_;
    std::unique_ptr<TFEtherCATSlave_Group> groups_;
};

void TestEtherCATEditors::initTestCase()
{
    Load_Default_Texts();
    // Made only once: firstShowing checks that the form is not yet built, so it relies on running
    // before the other slots that open it.
    form_ = std::make_unique<TFEtherCATSlave>();
    groups_ = std::make_unique<TFEtherCATSlave_Group>();
}

void TestEtherCATEditors::init()
{
    dir_ = std::make_unique<TempProgramDir>();
    Project_Path = Projects_Path + "/E";
    QDir().mkpath(Project_Path);
    EtherCAT_Slave_File = Project_Path + "/EtherCAT_Slave.xml";
    EtherCAT_Slave_Group_File = Project_Path + "/EtherCAT_Slave_Group.xml";
    IOLink_SetAccess_File = Project_Path + "/IOLink_SetAccess.xml";
    Device_Type = 19;
    // Without this, a row copied in an earlier test could be pasted in the next.
    Row_Clipboard.clear();
}

void TestEtherCATEditors::cleanup()
{
    // The forms are hidden rather than destroyed, so the next test's open() gives them a new
    // showing.
    form_->hide();
    groups_->hide();
}

TFEtherCATSlave *TestEtherCATEditors::open()
{
    // Hiding first makes show() a new showing even when the form is still open.
    form_->hide();
    form_->show();
    // A window that is not exposed only produces a warning, so the checks that follow report the
    // failure.
    if (!QTest::qWaitForWindowExposed(form_.get()))
        qWarning("editor not exposed");
    return form_.get();
}

TFEtherCATSlave_Group *TestEtherCATEditors::open_groups()
{
    groups_->hide();
    groups_->show();
    return groups_.get();
}

bool TestEtherCATEditors::write_iolink(const QByteArray &channels)
{
    return Write_Test_File(IOLink_SetAccess_File,
                           "<IO-Link><IO-Link_Channels>" + channels + "</IO-Link_Channels></IO-Link>");
}

void TestEtherCATEditors::firstShowing()
{
    QVERIFY(!form_->Is_Built()); // built at the first showing
    QCOMPARE(form_->windowTitle(), LT(3700));
    TFEtherCATSlave *f = open();
    QCOMPARE(f->size(), QSize(1200, 337));
    QCOMPARE(f->ASG_SlaveMaster, f->findChild<TRuleGrid *>("ASG_SlaveMaster"));
    TRuleGrid *s = f->ASG_SlaveMaster, *m = f->ASG_MasterSlave;
    // 257 rows: the header and 256 variables.
    QCOMPARE(s->Row_Count(), 257);
    QCOMPARE(s->columnCount(), 10);
    QCOMPARE(m->columnCount(), 9);
    QCOMPARE(column(s, 1, 256), QStringList(256, "Y"));
    QCOMPARE(s->Cells(0, 256), QString("256"));
    QCOMPARE(s->Cells(5, 0), QString("Init Value"));
    QCOMPARE(m->Cells(7, 0), QString("Group"));
    QCOMPARE(f->PageControl1->tabText(1), QString("Master to Slave"));
    // One hint per data column: nine for slave-to-master and eight for master-to-slave.
    QCOMPARE(f->Hint_StM().size(), 9);
    QCOMPARE(f->Hint_MtS().size(), 8);
    QCOMPARE(s->Header_Hint(8), LT(3761));
    QCOMPARE(f->Btn_MoveUp->text(), QString("Move Up"));
    QCOMPARE(f->Btn_Import_IO_Link->text(), QString("Import IO Link"));
    // The Type list in its order; the files keep the type's text.
    const QStringList types = {"Bool",   "Int8",   "Int16",   "Int32", "UInt8",
                               "UInt16", "UInt32", "Float32", "Array", "String"};
    QCOMPARE(f->VarType, types);
    QCOMPARE(s->Combo_Items(2, 1), types);
    QCOMPARE(m->Combo_Items(2, 1), types);
    QCOMPARE(s->Column_Color(1), QColor(0xFF, 0xD8, 0xB0));
    QCOMPARE(s->Column_Color(5), QColor(0xA8, 0xFF, 0xA8));
    QCOMPARE(s->Column_Color(8), QColor(0xFF, 0xFF, 0xA8));
    QCOMPARE(m->Column_Color(5), QColor(0xFC, 0xD6, 0xF4));
    // Position, Bit and Group are computed, so they are read-only. In master-to-slave the Group
    // column is 7, and Mnemonic at 8 stays editable.
    QVERIFY(s->Is_Read_Only(6, 1) && s->Is_Read_Only(7, 1) && s->Is_Read_Only(8, 1));
    QVERIFY(m->Is_Read_Only(7, 1) && !m->Is_Read_Only(8, 1));

    MessageRecorder rec;
    // With no types entered, OK reports nothing, closes the form and writes both sections empty.
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(!f->isVisible());
    QCOMPARE(Read_Test_File(EtherCAT_Slave_File),
             QByteArray("<EtherCAT_Slave>\n  <EtherCAT_Slave_Variables>\n    <EtherCAT_Slave_To_Master/>\n"
                        "    <EtherCAT_Master_To_Slave/>\n  </EtherCAT_Slave_Variables>\n</EtherCAT_Slave>\n"
                        "<!--SW_VERSION = 1.006-->\n"));
}

void TestEtherCATEditors::typesAndPositions()
{
    TFEtherCATSlave *f = open();
    TRuleGrid *s = f->ASG_SlaveMaster;
    const QStringList types = {"Bool", "Bool", "Int16", "Bool", "Bool", "UInt8"};
    for (int r = 1; r <= types.size(); ++r)
        QVERIFY(choose_type(s, r, types[r - 1]));
    // The two Bools share byte 0 as bits 0 and 1. The Int16 starts at the next whole byte, 1, and
    // takes 2 bytes, so the next Bool is at 3/0 and the UInt8 at 4/0.
    QCOMPARE(positions(s, 6), (QStringList{"0/0", "0/1", "1/0", "3/0", "3/1", "4/0"}));
    Click_Cell(s, 1, 4);
    QCOMPARE(s->Cells(1, 4), QString("N"));
    // Disabling row 4 shows it at 0/0 and frees its bit, so row 5's Bool moves from 3/1 to 3/0.
    QCOMPARE(positions(s, 6), (QStringList{"0/0", "0/1", "1/0", "0/0", "3/0", "4/0"}));

    // The Length follows the type; only Array and String may be typed.
    QCOMPARE(column(s, 3, 6), (QStringList{"1", "1", "2", "1", "1", "1"}));
    QVERIFY(s->Is_Read_Only(3, 3));
    QVERIFY(choose_type(s, 7, "String"));
    // String, like Array, makes Length editable, starting at 10.
    QCOMPARE(s->Cells(3, 7), QString("10"));
    QVERIFY(!s->Is_Read_Only(3, 7));
    QVERIFY(choose_type(s, 8, "Int8"));
    QCOMPARE(s->Cells(6, 8), QString("16"));
    QVERIFY(type_text(s, 3, 7, "3"));
    // The String starts at byte 5 after the UInt8 and takes one byte more than its Length. With
    // Length 10 row 8 is at 5 + 11 = 16, and with Length 3 it is at 5 + 4 = 9; the 4-byte Float32
    // also places it at 9.
    QCOMPARE(s->Cells(6, 8), QString("9"));
    QVERIFY(choose_type(s, 7, "Float32"));
    QCOMPARE(s->Cells(3, 7), QString("4"));
    QVERIFY(s->Is_Read_Only(3, 7));
    QCOMPARE(s->Cells(6, 8), QString("9"));

    // The master-to-slave table has its own array from byte 0.
    TRuleGrid *m = f->ASG_MasterSlave;
    f->PageControl1->setCurrentIndex(1);
    QVERIFY(choose_type(m, 1, "Array"));
    QVERIFY(choose_type(m, 2, "Bool"));
    // The 10-byte Array fills bytes 0-9 of its own table, so the Bool after it starts at 10.
    QCOMPARE(positions(m, 2, 5), (QStringList{"0/0", "10/0"}));
}

void TestEtherCATEditors::groupColumn()
{
    QVERIFY(Write_Test_File(EtherCAT_Slave_Group_File,
                            "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>"
                            "<row Group_Name=\"A\" Num_Variables=\"2\" Mnemonic=\"\"/>"
                            "<row Group_Name=\"B\" Num_Variables=\"3\" Mnemonic=\"\"/></Slave_to_Master>"
                            "<Master_to_Slave><row Group_Name=\"Out\" Num_Variables=\"1\"/></Master_to_Slave>"
                            "</PROFINET_Master_to_Modbus_TCP_Master>"));
    TFEtherCATSlave *f = open();
    TRuleGrid *s = f->ASG_SlaveMaster;
    QCOMPARE(f->Group_StoM.size(), 2);
    // Without a variable file every row is enabled: the groups take rows 1..5.
    QCOMPARE(column(s, 8, 7), (QStringList{"A", "A", "B", "B", "B", "", ""}));
    QCOMPARE(column(f->ASG_MasterSlave, 7, 2), (QStringList{"Out", ""}));
    // Disabling row 2 skips it: group A takes rows 1 and 3, and B takes rows 4 to 6. Enabling it
    // again restores the first layout.
    Click_Cell(s, 1, 2);
    QCOMPARE(column(s, 8, 8), (QStringList{"A", "", "A", "B", "B", "B", "", ""}));
    // Rows after the grouped ones stay empty up to row 256.
    QCOMPARE(column(s, 8, 256).mid(6), QStringList(250, QString()));
    Click_Cell(s, 1, 2);
    QCOMPARE(column(s, 8, 3), (QStringList{"A", "A", "B"}));

    // An unreadable group file gives no groups; the editor stays usable.
    QVERIFY(Write_Test_File(EtherCAT_Slave_Group_File, "<X><Slave_to_Master>"));
    f = open();
    QCOMPARE(column(f->ASG_SlaveMaster, 8, 2), (QStringList{"", ""}));
}

void TestEtherCATEditors::checksOnOK()
{
    TFEtherCATSlave *f = open();
    TRuleGrid *s = f->ASG_SlaveMaster;
    QVERIFY(choose_type(s, 1, "Bool"));
    QVERIFY(choose_type(s, 2, "Bool"));
    QVERIFY(choose_type(s, 3, "Array"));
    // An Array with Length 0 on an enabled row breaks the 1 to 255 rule, so OK keeps the form open
    // and writes no file.
    QVERIFY(type_text(s, 3, 3, "0"));
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{"Error row 3!! [Slave to Master] Length must be beetween 1 and 255"});
    QVERIFY(f->isVisible());
    QVERIFY(!QFile::exists(EtherCAT_Slave_File));
    // Disabled, the same row passes and is saved as it stands.
    Click_Cell(s, 1, 3);
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(Read_Test_File(EtherCAT_Slave_File).contains("<row Enable=\"N\" Type=\"Array\" Length=\"0\""));
}

void TestEtherCATEditors::goldenAndRoundTrip()
{
    // One group of one variable, so only row 1 belongs to it.
    QVERIFY(Write_Test_File(EtherCAT_Slave_Group_File,
                            "<G><Slave_to_Master><row Group_Name=\"In\" Num_Variables=\"1\"/></Slave_to_Master></G>"));
    TFEtherCATSlave *f = open();
    TRuleGrid *s = f->ASG_SlaveMaster, *m = f->ASG_MasterSlave;
    QVERIFY(choose_type(s, 1, "Bool"));
    // The quotes and ampersand test the escaping of saved attributes; the reopen below gets them
    // back.
    QVERIFY(type_text(s, 4, 1, "Run & \"go\""));
    QVERIFY(type_text(s, 5, 1, "1"));
    QVERIFY(choose_type(s, 2, "Array"));
    QVERIFY(type_text(s, 3, 2, "2"));
    QVERIFY(type_text(s, 5, 2, "0a0b"));
    QVERIFY(type_text(s, 9, 2, "two bytes"));
    QVERIFY(choose_type(s, 3, "UInt32"));
    // Row 3 is disabled and its name has a non-ASCII letter, so the golden file also covers
    // disabled rows and UTF-8 text.
    Click_Cell(s, 1, 3);
    QVERIFY(type_text(s, 4, 3, "Zähler"));
    QVERIFY(choose_type(m, 1, "String"));
    QVERIFY(type_text(m, 4, 1, "Text"));
    // Rows after a blank Type are not saved: a filled one is refused rather
    // than lost, and saved as nothing once emptied.
    QVERIFY(choose_type(s, 5, "Int8"));
    MessageRecorder rec;
    // The row after the blank Type brings one refusal, and no file appears.
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts().size(), 1);
    QVERIFY(!QFile::exists(EtherCAT_Slave_File));
    Clear_Grid_Row(s, 5);
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    const QByteArray bytes = Read_Test_File(EtherCAT_Slave_File);
    QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(Golden_File(__FILE__, "EtherCAT_Slave.xml")));

    // The image section reads what the editor wrote.
    Read_EtherCAT_Slave(0);
    QCOMPARE(EtherCAT_Slave_Config.num_pd_In, quint16(2));
    QCOMPARE(EtherCAT_Slave_Config.num_pd_Out, quint16(1));
    QCOMPARE(EtherCAT_S2M[1].Data_Type, quint8(EC_Array));
    QCOMPARE(EtherCAT_S2M[1].length, quint8(2));
    QCOMPARE(EtherCAT_S2M[1].position, quint32(1));
    QCOMPARE(EtherCAT_S2M[0].group_index, 0u);
    QCOMPARE(EtherCAT_M2S[0].name, QString("Text"));

    // Reopened: every cell comes back; OK writes the same bytes.
    f = open();
    // Row 2's Group cell is empty because the group "In" holds one variable, which is row 1.
    QCOMPARE(row_cells(f->ASG_SlaveMaster, 2), (QStringList{"Y", "Array", "2", "", "0a0b", "1", "0", "", "two bytes"}));
    QCOMPARE(f->ASG_SlaveMaster->Cells(4, 1), QString("Run & \"go\""));
    QVERIFY(!f->ASG_SlaveMaster->Is_Read_Only(3, 2));
    QVERIFY(f->ASG_SlaveMaster->Is_Read_Only(3, 3));
    QCOMPARE(f->ASG_SlaveMaster->Cells(2, 5), QString());
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(Read_Test_File(EtherCAT_Slave_File), bytes);

    // Only "N" unchecks a row; a missing attribute gives an empty cell and a
    // missing direction an empty table.
    QVERIFY(Write_Test_File(EtherCAT_Slave_File,
                            "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                            "<row Enable=\"n\" Type=\"Bool\"/><row Enable=\"N\" Type=\"Int8\"/><row Type=\"Array\"/>"
                            "</EtherCAT_Slave_To_Master></EtherCAT_Slave_Variables></EtherCAT_Slave>"));
    f = open();
    // Enable "n" and a missing Enable both show Y, and so do rows beyond the file.
    QCOMPARE(column(f->ASG_SlaveMaster, 1, 4), (QStringList{"Y", "N", "Y", "Y"}));
    QCOMPARE(f->ASG_SlaveMaster->Cells(3, 3), QString());
    QCOMPARE(f->ASG_SlaveMaster->Cells(6, 1), QString()); // positions shown as read
    QCOMPARE(f->ASG_MasterSlave->Cells(2, 1), QString());
}

void TestEtherCATEditors::movesAndRows()
{
    TFEtherCATSlave *f = open();
    TRuleGrid *s = f->ASG_SlaveMaster;
    QVERIFY(choose_type(s, 1, "Int16"));
    QVERIFY(choose_type(s, 2, "Array"));
    QVERIFY(type_text(s, 4, 2, "arr"));
    Click_Cell(s, 1, 2);
    QVERIFY(choose_type(s, 3, "Bool"));
    // Row 2 is a disabled Array named "arr"; these snapshots are compared after the rows move.
    const QStringList first = row_cells(s, 1), second = row_cells(s, 2);

    s->Select_Row(1);
    // Moving the first row up changes nothing, and the selection stays there.
    QTest::mouseClick(f->Btn_MoveUp, Qt::LeftButton);
    QCOMPARE(row_cells(s, 1), first);
    QCOMPARE(s->Row(), 1);

    s->Select_Row(2);
    QTest::mouseClick(f->Btn_MoveUp, Qt::LeftButton);
    QCOMPARE(s->Row(), 1); // the selection follows the row
    // Row numbers stay in place; the contents and the Length's editability move with the row.
    QCOMPARE(s->Cells(0, 1), QString("1"));
    QCOMPARE(s->Cells(1, 1), QString("N"));
    QCOMPARE(s->Cells(4, 1), QString("arr"));
    QVERIFY(!s->Is_Read_Only(3, 1));
    QVERIFY(s->Is_Read_Only(3, 2));
    // After the move, the disabled Array shows 0/0, the Int16 starts at 0, and the Bool after its
    // 2 bytes is at 2/0.
    QCOMPARE(positions(s, 3), (QStringList{"0/0", "0/0", "2/0"})); // recomputed
    QTest::mouseClick(f->Btn_MoveDown, Qt::LeftButton);
    // Moving down undoes the move, so the typed cells return to their rows.
    QCOMPARE(row_cells(s, 1).mid(0, 5), first.mid(0, 5));
    QCOMPARE(row_cells(s, 2).mid(0, 5), second.mid(0, 5));

    // The last row does not move down; row 255 moves into row 256.
    s->Set_Cells(4, 255, "a");
    s->Set_Cells(4, 256, "b");
    s->Select_Row(256);
    // The last row does not move, and the selection stays on it.
    QTest::mouseClick(f->Btn_MoveDown, Qt::LeftButton);
    QCOMPARE(s->Cells(4, 256), QString("b"));
    QCOMPARE(s->Row(), 256);
    s->Select_Row(255);
    QTest::mouseClick(f->Btn_MoveDown, Qt::LeftButton);
    QCOMPARE(s->Cells(4, 256), QString("a"));
    QCOMPARE(s->Row(), 256);

    // Delete asks, moves the rows up and gives the freed last row a checked box.
    s->Set_Cells(1, 256, "N");
    s->Select_Row(1);
    // Answering No keeps the first delete from changing anything.
    MessageRecorder rec(Msg_No);
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{"Are you sure to delete the Row number 1"});
    QCOMPARE(s->Cells(2, 1), QString("Int16"));
    rec.setAnswer(Msg_Yes);
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    // After Yes the rows below move up one. The freed row 256 is enabled again, although it was
    // set to N before.
    QCOMPARE(s->Cells(2, 1), QString("Array"));
    QVERIFY(!s->Is_Read_Only(3, 1));
    QCOMPARE(s->Cells(1, 256), QString("Y"));
    // The disabled Array shows 0/0, so the Bool now starts at 0.
    QCOMPARE(positions(s, 2), (QStringList{"0/0", "0/0"}));

    // Insert: a new enabled row without a type ends the table there.
    s->Select_Row(1);
    QTest::mouseClick(f->Btn_InsRow, Qt::LeftButton);
    // The inserted row is enabled and has no type, and the Array below keeps its editable Length.
    QCOMPARE(row_cells(s, 1).mid(0, 2), (QStringList{"Y", ""}));
    QCOMPARE(s->Cells(2, 2), QString("Array"));
    QVERIFY(!s->Is_Read_Only(3, 2));
}

void TestEtherCATEditors::copyBetweenTables()
{
    TFEtherCATSlave *f = open();
    TRuleGrid *s = f->ASG_SlaveMaster, *m = f->ASG_MasterSlave;
    QVERIFY(choose_type(s, 1, "Array"));
    QVERIFY(type_text(s, 3, 1, "4"));
    QVERIFY(choose_type(s, 2, "Int32"));
    s->Select_Row(1);
    QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
    // The copy records which table it came from.
    QVERIFY(f->Do_Copy_StM() && !f->Do_Copy_MtS());

    MessageRecorder rec(Msg_Yes);
    f->PageControl1->setCurrentIndex(1);
    m->Select_Row(1);
    // Pasting into the other table shows LT(1502), answered Yes, yet the row stays empty: copies
    // do not cross tables.
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(1502)});
    QCOMPARE(m->Cells(2, 1), QString());

    // Pasted in its own table over the Int32: the Length stays editable and
    // the positions follow.
    f->PageControl1->setCurrentIndex(0);
    s->Select_Row(2);
    rec.clear();
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    // In its own table the paste shows LT(1500) and, answered Yes, replaces the Int32.
    QCOMPARE(rec.texts(), QStringList{LT(1500)});
    QCOMPARE(s->Cells(2, 2), QString("Array"));
    QVERIFY(!s->Is_Read_Only(3, 2));
    // The pasted Array starts after the first Array's 4 bytes.
    QCOMPARE(positions(s, 2), (QStringList{"0/0", "4/0"}));
}

void TestEtherCATEditors::import()
{
    // One IO-Link channel with Pin 2 read at 9/1, a 16-bit unsigned input Temp at 4/0 and an
    // 80-bit string output Out at 2/0.
    const QByteArray port = "<Channel><IODD_File Pin4Mode=\"IO-Link\" ReadPin2=\"Y\" Pin2Pos=\"9\" Pin2Bit=\"1\"/>"
                            "<ProcessData><ProcessDataIn><PD_Record VarType=\"UIntegerT\" BitLength=\"16\" "
                            "Name=\"Temp\" Position=\"4\" Bit=\"0\"/></ProcessDataIn><ProcessDataOut><PD_Record "
                            "VarType=\"StringT\" BitLength=\"80\" Name=\"Out\" Position=\"2\" Bit=\"0\"/>"
                            "</ProcessDataOut></ProcessData></Channel>";
    // The second channel's Pin4Mode is DIn and adds no row, even though its ReadPin2 is Y.
    QVERIFY(write_iolink(port + "<Channel><IODD_File Pin4Mode=\"DIn\" ReadPin2=\"Y\"/></Channel>"));
    TFEtherCATSlave *f = open();
    TRuleGrid *s = f->ASG_SlaveMaster, *m = f->ASG_MasterSlave;
    for (int r = 1; r <= 4; ++r)
        QVERIFY(choose_type(s, r, "Float32"));
    Click_Cell(s, 1, 1);
    // Four filled rows and a Mnemonic on row 4 show whether the import replaces the table or
    // merges into it.
    QVERIFY(type_text(s, 9, 4, "old"));
    MessageRecorder rec(Msg_Yes);
    QTest::mouseClick(f->Btn_Import_IO_Link, Qt::LeftButton);
    // The import asks first, and the answer Yes lets it go on.
    QCOMPARE(rec.texts(), QStringList{LT(3765)});
    // The 16 bits become a UInt16 of Length 2, and the file's position 4/0 is kept rather than
    // recomputed. Pin 2 gives a Bool named "Pin2 State" at Pin2Pos 9, Pin2Bit 1.
    QCOMPARE(row_cells(s, 1), (QStringList{"Y", "UInt16", "2", "Temp", "", "4", "0", "", ""}));
    QCOMPARE(row_cells(s, 2), (QStringList{"Y", "Bool", "1", "Pin2 State", "", "9", "1", "", ""}));
    QCOMPARE(row_cells(s, 3).mid(0, 8), QStringList({"Y", "", "", "", "", "", "", ""}));
    QCOMPARE(s->Cells(9, 4), QString()); // every earlier row is gone
    // The 80-bit StringT output arrives as an Array of 10 bytes, with an editable Length.
    QCOMPARE(row_cells(m, 1), (QStringList{"Y", "Array", "10", "Out", "2", "0", "", ""}));
    QVERIFY(s->Is_Read_Only(3, 1));
    QVERIFY(!m->Is_Read_Only(3, 1));
    // Saved as imported.
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // OK saves the imported position 4 unchanged.
    QVERIFY(Read_Test_File(EtherCAT_Slave_File).contains("Name=\"Temp\" InitValue=\"\" Position=\"4\" BitStart=\"0\""));
}

void TestEtherCATEditors::importRefusedOrFailed()
{
    TFEtherCATSlave *f = open();
    TRuleGrid *s = f->ASG_SlaveMaster;
    QVERIFY(choose_type(s, 1, "Int8"));
    QVERIFY(type_text(s, 4, 1, "kept"));
    QVERIFY(write_iolink("<Channel><IODD_File Pin4Mode=\"IO-Link\" ReadPin2=\"Y\"/></Channel>"));

    // Answering No leaves the table untouched.
    MessageRecorder rec(Msg_No);
    QTest::mouseClick(f->Btn_Import_IO_Link, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(3765)});
    QCOMPARE(s->Cells(4, 1), QString("kept"));

    // A file that cannot be read, or that lacks what the import needs, is
    // reported and both tables stay as they were.
    rec.setAnswer(Msg_Yes);
    // The three cases are an unclosed file, a file without channels, and an enabled event without
    // Position and Bit.
    for (const QByteArray &bad : {QByteArray("<IO-Link><IO-Link_Channels>"), QByteArray("<IO-Link/>"),
                                  QByteArray("<IO-Link><IO-Link_Channels><Channel><IODD_File Pin4Mode=\"IO-Link\"/>"
                                             "<Events><Event Enable=\"True\" Name=\"E\"/></Events></Channel>"
                                             "</IO-Link_Channels></IO-Link>")}) {
        QVERIFY(Write_Test_File(IOLink_SetAccess_File, bad));
        rec.clear();
        QTest::mouseClick(f->Btn_Import_IO_Link, Qt::LeftButton);
        // Each case gives the question, then an error that names the file with native separators.
        QCOMPARE(rec.texts().size(), 2);
        QVERIFY2(rec.texts().at(1).contains(QDir::toNativeSeparators(IOLink_SetAccess_File)),
                 qPrintable(rec.texts().at(1)));
        QCOMPARE(rec.entries().at(1).kind, MsgKind::Error);
        QCOMPARE(s->Cells(4, 1), QString("kept"));
    }

    // No IO-Link configuration: nothing happens.
    QFile::remove(IOLink_SetAccess_File);
    rec.clear();
    QTest::mouseClick(f->Btn_Import_IO_Link, Qt::LeftButton);
    // Only the question is shown.
    QCOMPARE(rec.texts(), QStringList{LT(3765)});
    QCOMPARE(s->Cells(4, 1), QString("kept"));
}

void TestEtherCATEditors::importOverflow()
{
    QByteArray events;
    // 300 enabled events exceed the 256 rows. E0 to E255 are imported, and the remaining 300 - 256
    // = 44 are reported as left out.
    for (int i = 0; i < 300; ++i)
        events += "<Event Enable=\"True\" Name=\"E" + QByteArray::number(i) + "\" Position=\"0\" Bit=\"0\"/>";
    QVERIFY(write_iolink("<Channel><IODD_File Pin4Mode=\"IO-Link\"/><Events>" + events + "</Events></Channel>"));
    TFEtherCATSlave *f = open();
    MessageRecorder rec(Msg_Yes);
    QTest::mouseClick(f->Btn_Import_IO_Link, Qt::LeftButton);
    QCOMPARE(rec.texts().size(), 2);
    QCOMPARE(rec.texts().at(1), QString("44 variables of the table Slave to Master were left out: a table holds 256 "
                                        "variables."));
    QCOMPARE(f->ASG_SlaveMaster->Cells(4, 256), QString("E255"));
}

void TestEtherCATEditors::groupEditor()
{
    TFEtherCATSlave_Group *f = open_groups();
    QCOMPARE(f->width(), 800);
    TRuleGrid *s = f->ACG_Group_StoM, *m = f->ACG_Group_MtoS;
    // 17 rows: the header and 16 groups.
    QCOMPARE(s->Row_Count(), 17);
    QCOMPARE(s->columnCount(), 4);
    QCOMPARE(s->Cells(2, 0), QString("Num Variables"));
    QCOMPARE(f->PageControl1->tabText(0), QString("Slave to Master"));
    s->Set_Cells(1, 1, "Inputs");
    s->Set_Cells(2, 1, "200");
    s->Set_Cells(1, 2, "More & \"more\"");
    s->Set_Cells(2, 2, "57");
    s->Set_Cells(3, 2, "note");
    m->Set_Cells(1, 1, "Outputs");
    m->Set_Cells(2, 1, "abc");
    MessageRecorder rec;
    // 200 + 57 = 257 slave-to-master variables exceed the 256 a table holds.
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(),
             QStringList{"Error!! [Slave to Master] Num Variables in total must be minor or equal to 256"});
    // 200 + 56 = 256 fits. The next error is for master-to-slave row 1, whose "abc" is not a
    // number.
    s->Set_Cells(2, 2, "56");
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(3825) + "1" + LT(3828)});
    m->Set_Cells(2, 1, "300");
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    // A count of 300 is refused with the same per-row message.
    QCOMPARE(rec.texts(), QStringList{LT(3825) + "1" + LT(3828)});
    m->Set_Cells(2, 1, "150");
    m->Set_Cells(1, 2, "Second");
    m->Set_Cells(2, 2, "150");
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    // 150 + 150 = 300 passes each row but fails the total, which has its own message.
    QCOMPARE(rec.texts(), QStringList{LT(3829)});
    // An empty Group Name in the middle ends the table: the filled row
    // after it is refused rather than lost, and left out once emptied.
    m->Set_Cells(1, 2, " ");
    m->Set_Cells(1, 3, "Third");
    m->Set_Cells(2, 3, "x");
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts().size(), 1);
    Clear_Grid_Row(m, 3);
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    const QByteArray bytes = Read_Test_File(EtherCAT_Slave_Group_File);
    QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(Golden_File(__FILE__, "EtherCAT_Slave_Group.xml")));

    f = open_groups();
    // The escaped name reads back intact, the cleared row 3 is empty, and OK then writes identical
    // bytes.
    QCOMPARE(f->ACG_Group_StoM->Cells(1, 2), QString("More & \"more\""));
    QCOMPARE(f->ACG_Group_MtoS->Cells(1, 3), QString());
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(Read_Test_File(EtherCAT_Slave_Group_File), bytes);

    // The variable editor shows the groups at its next showing.
    TFEtherCATSlave *v = open();
    // Groups cover rows in order: "Inputs" takes rows 1-200 and the 56-variable group starts at
    // row 201. In master-to-slave the blank name ended the table after "Outputs", so row 151 has
    // no group.
    QCOMPARE(v->ASG_SlaveMaster->Cells(8, 200), QString("Inputs"));
    QCOMPARE(v->ASG_SlaveMaster->Cells(8, 201), QString("More & \"more\""));
    QCOMPARE(v->ASG_MasterSlave->Cells(7, 151), QString());
}

void TestEtherCATEditors::groupEditorLimits()
{
    // A row without Num_Variables or Group_Name loads as empty cells; OK then
    // reports the row.
    QVERIFY(Write_Test_File(EtherCAT_Slave_Group_File,
                            "<X><Slave_to_Master><row Group_Name=\"A\"/><row Num_Variables=\"3\"/></Slave_to_Master>"
                            "<Master_to_Slave><row Group_Name=\"B\" Num_Variables=\"abc\"/></Master_to_Slave></X>"));
    TFEtherCATSlave_Group *f = open_groups();
    // Row 1's Num_Variables and row 2's Group_Name are missing, so those cells are empty, and
    // "abc" is shown as written.
    QCOMPARE(f->ACG_Group_StoM->Cells(2, 1), QString());
    QCOMPARE(f->ACG_Group_StoM->Cells(1, 2), QString());
    QCOMPARE(f->ACG_Group_MtoS->Cells(2, 1), QString("abc"));
    MessageRecorder rec(Msg_Yes);
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    // OK reports row 1.
    QCOMPARE(rec.texts(), QStringList{LT(3825) + "1" + LT(3826)});

    // Copy in one table, paste in the other: refused.
    f->ACG_Group_StoM->Select_Row(1);
    QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
    QVERIFY(f->Do_Copy_StM());
    f->PageControl1->setCurrentIndex(1);
    f->ACG_Group_MtoS->Select_Row(2);
    rec.clear();
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    // A row copied in one table is refused in the other.
    QCOMPARE(rec.texts(), QStringList{LT(1502)});
    rec.clear();
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    // Delete asks about the selected row of the current table, row 2.
    QCOMPARE(rec.texts(), QStringList{"Are you sure to delete the Row number 2"});
}

QTEST_MAIN(TestEtherCATEditors)
#include "tst_ethercat_editors.moc"
