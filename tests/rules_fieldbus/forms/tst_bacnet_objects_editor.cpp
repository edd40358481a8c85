// The BACnet object editor and the engineering-unit picker, driven through
// their widgets: the picker's opening protocol, the tables at a showing, the
// checks as one table, the object limit by setting, the Length presets, the
// unit picker on a double click, the file and its round trip, copy across
// the tables.
#include <QTest>
#include <QTimer>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rules_fieldbus/bacnet_units.h"
#include "rules_fieldbus/forms/TFBACnetSlaveSetAccess.h"
#include "rules_fieldbus/forms/TFBACnet_Eng_Unit.h"
#include "support/grid_rows.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// Cells 1..8: Data Type, Eng. Unit, Position, Start Bit, Length, Swap, Swap Word, Mnemonic.
void put(TRuleGrid *g, int row, const QStringList &cells)
{
    // cells[0] lands in column 1 (Data Type), because column 0 holds the row number.
    for (int c = 0; c < cells.size(); ++c)
        g->Set_Cells(c + 1, row, cells[c]);
}

// Position 0 with Length 4 spans bytes 0..3. These rows pass every check, and the cases below
// build on them.
const QStringList Valid_Read = {"Analog Input", "62", "0", "", "4", "N", "N", "in"};
const QStringList Valid_Write = {"Analog Out", "62", "0", "", "4", "N", "N", "out"};

QByteArray ParGen(const QByteArray &limit)
{
    // A ParGen.xml holding only the description-length setting. In limitBySetting "1" gives 1000
    // rows per table and "0" gives 2000.
    return "<Par_Gen><BACnet_Desc_Chars_Limit>" + limit + "</BACnet_Desc_Chars_Limit></Par_Gen>";
}

// A double click on a cell as a widget gets it: press, release, double
// click, release.
void double_click(TRuleGrid *g, int col, int row)
{
    // Grid row n is model row n-1, and the click goes to the centre of the cell's rectangle in
    // viewport coordinates.
    const QPoint at = g->visualRect(g->model()->index(row - 1, col)).center();
    // The press and release come first so the view gets the same event order as from a real double
    // click.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
}

// Runs `act` on the picker once it shows (modally): `act` must close it.
void when_picker_shows(const std::function<void(TFBACnet_Eng_Unit *)> &act)
{
    // The picker runs modally, so Pick() blocks. A timer started beforehand fires inside the modal
    // loop every 10 ms. If act never closes the picker, Pick never returns.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Ticks before the picker is visible do nothing.
        if (!FBACnet_Eng_Unit->isVisible())
            return;
        // Stopped and scheduled for deletion before act runs, so act runs exactly once for this
        // call.
        timer->stop();
        timer->deleteLater();
        act(FBACnet_Eng_Unit);
    });
    timer->start();
}

} // namespace

class TestBACnetObjectsEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { form_->hide(); }
    void pickerOpening();
    void pickerListsAndTexts();
    void showing();
    void checks_data();
    void checks();
    void limitBySetting_data();
    void limitBySetting();
    void lengthPresets();
    void unitPickerOnDoubleClick();
    void fileAndRoundTrip();
    void blankDataTypeEndsTables();
    void surplusRows();
    void copyAcrossTables();

private:
    TFBACnetSlaveSetAccess *open();
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<TFBACnetSlaveSetAccess> form_;
};

void TestBACnetObjectsEditor::initTestCase()
{
    Load_Default_Texts();
    // The picker is built once into the global FBACnet_Eng_Unit before the form. The helpers and
    // the double-click tests reach it through that global.
    FBACnet_Eng_Unit = new TFBACnet_Eng_Unit();
    form_ = std::make_unique<TFBACnetSlaveSetAccess>();
}

void TestBACnetObjectsEditor::init()
{
    dir_ = std::make_unique<TempProgramDir>();
    Project_Path = Projects_Path + "/B";
    QDir().mkpath(Project_Path);
    // Only the path is set. No file is written here, so tests that write none see the 2000-row
    // layout.
    ParGen_File = Project_Path + "/ParGen.xml";
    BACnet_Slave_SetAccess_File = Project_Path + "/BACnet_Slave_SetAccess.xml";
    Device_Type = 5;
    // Prevents a row copied in one test from being pasted in another.
    Row_Clipboard.clear();
}

TFBACnetSlaveSetAccess *TestBACnetObjectsEditor::open()
{
    // A hide first, so show() is a new showing that reloads both files.
    form_->hide();
    form_->show();
    return form_.get();
}

void TestBACnetObjectsEditor::pickerOpening()
{
    TFBACnet_Eng_Unit *p = FBACnet_Eng_Unit;
    // Builds the picker's widgets without showing it, so sizes and lists can be read directly.
    p->Ensure_Built();
    QCOMPARE(p->size(), QSize(548, 306));
    QCOMPARE(p->CB_Select_Type->currentText(), QString("Acceleration"));

    // An empty cell: "-> unknown"; OK without a choice gives the empty text.
    QString seen;
    // The handler must be armed before Pick, which does not return until the picker closes.
    when_picker_shows([&seen](TFBACnet_Eng_Unit *u) {
        seen = u->Label5->text();
        QTest::mouseClick(u->Btn_OK, Qt::LeftButton);
    });
    QString code;
    // Pick takes the cell's current code in code and returns true on OK, with the chosen code
    // written back.
    QVERIFY(p->Pick(code));
    QCOMPARE(seen, QString("-> unknown"));
    QCOMPARE(code, QString());

    // "Currency", item 9, Select: 114 and "-> currency10".
    QStringList after;
    when_picker_shows([&seen, &after](TFBACnet_Eng_Unit *u) {
        seen = u->Label5->text();
        u->CB_Select_Type->setCurrentIndex(u->CB_Select_Type->findText("Currency"));
        u->CB_Select_Unit->setCurrentIndex(9);
        QTest::mouseClick(u->Btn_Select_Eng_Unit, Qt::LeftButton);
        after << u->E_Selected_EU->text() << u->Label5->text();
        QTest::mouseClick(u->Btn_OK, Qt::LeftButton);
    });
    // Starting from code 62, the label shows that unit's name.
    code = "62";
    QVERIFY(p->Pick(code));
    QCOMPARE(seen, QString("-> degrees-Celsius"));
    // Select writes the chosen unit's code into E_Selected_EU and updates the label to match.
    QCOMPARE(after, (QStringList{"114", "-> currency10"}));
    QCOMPARE(code, QString("114"));

    // "Pressure" chosen, then Cancel: the code stays; the next showing opens
    // on "Pressure" with "pascals".
    when_picker_shows([](TFBACnet_Eng_Unit *u) {
        u->CB_Select_Type->setCurrentIndex(u->CB_Select_Type->findText("Pressure"));
        u->CB_Select_Unit->setCurrentIndex(3);
        QTest::mouseClick(u->Btn_Select_Eng_Unit, Qt::LeftButton);
        QTest::mouseClick(u->Btn_Cancel, Qt::LeftButton);
    });
    code = "7";
    // Cancel makes Pick return false and leaves code untouched, even though a unit was selected.
    QVERIFY(!p->Pick(code));
    QCOMPARE(code, QString("7"));
    QStringList opened;
    when_picker_shows([&opened](TFBACnet_Eng_Unit *u) {
        // The category and unit chosen before Cancel are kept for this showing. The label follows
        // the passed code "x", which maps to no unit.
        opened << u->CB_Select_Type->currentText() << u->CB_Select_Unit->currentText() << u->Label5->text();
        // A typed code is returned as typed, the label does not follow it.
        u->E_Selected_EU->clear();
        QTest::keyClicks(u->E_Selected_EU, " 0x3E");
        opened << u->Label5->text();
        QTest::mouseClick(u->Btn_OK, Qt::LeftButton);
    });
    code = "x";
    QVERIFY(p->Pick(code));
    QCOMPARE(opened, (QStringList{"Pressure", "pascals", "-> unknown", "-> unknown"}));
    // OK returns the edit's text verbatim, leading space included.
    QCOMPARE(code, QString(" 0x3E"));
    // Unit_Label reads "$3E" as hexadecimal 62, the code whose label the second showing displayed.
    QCOMPARE(TFBACnet_Eng_Unit::Unit_Label("$3E"), QString("-> degrees-Celsius"));
}

void TestBACnetObjectsEditor::pickerListsAndTexts()
{
    TFBACnet_Eng_Unit *p = FBACnet_Eng_Unit;
    p->Ensure_Built();
    // 23 categories, and both combo boxes are drop-down lists only.
    QCOMPARE(p->CB_Select_Type->count(), 23);
    QVERIFY(!p->CB_Select_Type->isEditable());
    QVERIFY(!p->CB_Select_Unit->isEditable());
    for (int i = 0; i < 23; ++i) {
        p->CB_Select_Type->setCurrentIndex(i);
        // Each category's unit list is BACnet_Unit_Category_Codes for that index, named by
        // Desc_Unit, in order, with the first entry selected.
        const QVector<int> codes = BACnet_Unit_Category_Codes(i);
        QCOMPARE(p->CB_Select_Unit->count(), codes.size());
        QCOMPARE(p->CB_Select_Unit->currentIndex(), 0);
        for (int k = 0; k < codes.size(); ++k)
            QCOMPARE(p->CB_Select_Unit->itemText(k), Desc_Unit(codes.at(k)));
    }
    p->CB_Select_Type->setCurrentIndex(22);
    QCOMPARE(p->CB_Select_Unit->itemText(9), QString("megajoules-per-square-meter"));
    p->CB_Select_Type->setCurrentIndex(3);
    QCOMPARE(p->CB_Select_Unit->itemText(11), QString("ohm-meters"));
    QCOMPARE(p->windowTitle(), QString("Select the BACnet Engineering Unit"));
    QCOMPARE(p->Btn_Select_Eng_Unit->text(), QString("Select Engineering Unit"));
    QCOMPARE(p->Label3->text(), QString("Select the Type"));
    // A single overridden id reaches Label4 through Set_Lang. The defaults are restored
    // afterwards.
    Apply_Language_Text("STR2207=Einheit");
    p->Set_Lang();
    QCOMPARE(p->Label4->text(), QString("Einheit"));
    Load_Default_Texts();
    p->Set_Lang();
}

void TestBACnetObjectsEditor::showing()
{
    TFBACnetSlaveSetAccess *f = open();
    QCOMPARE(f->size(), QSize(920, 337));
    QCOMPARE(f->windowTitle(), QString("BACnet Set Access"));
    // Two tabs, one per table, with the read table current at a showing.
    QCOMPARE(f->PageControl1->count(), 2);
    QCOMPARE(f->PageControl1->currentIndex(), 0);
    QCOMPARE(f->PageControl1->tabText(1), QString("BACnet in Write"));
    QVERIFY(f->findChild<QWidget *>("TS_BACnet_in_Read"));
    for (TRuleGrid *g : {f->ACG_BACnet_in_Read, f->ACG_BACnet_in_Write}) {
        QCOMPARE(g->columnCount(), 9);
        // Without ParGen.xml each table has 2000 data rows.
        QCOMPARE(g->Data_Rows(), 2000); // no ParGen.xml
        QCOMPARE(g->Cells(2, 0), QString("Eng. Unit"));
        QCOMPARE(g->Cells(7, 0), QString("Swap Word"));
        QCOMPARE(g->Cells(8, 0), QString("Mnemonic"));
        QCOMPARE(g->Header_Hint(1), QString());
        // Combo_Items(column, row): Position offers 0..1439, which is 1440 entries, and Start Bit
        // offers 0..7.
        QCOMPARE(g->Combo_Items(3, 5).size(), 1440);
        QCOMPARE(g->Combo_Items(3, 5).last(), QString("1439"));
        QCOMPARE(g->Combo_Items(4, 5), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
        // Swap and Swap Word are check columns.
        QVERIFY(g->Is_Check_Column(6) && g->Is_Check_Column(7));
        for (int c = 1; c <= 8; ++c)
            QCOMPARE(g->Cells(c, 1), QString());
    }
    // The read table offers 13 Data Types, ending with Accumulator. The write table offers the ten
    // listed next.
    QCOMPARE(f->ACG_BACnet_in_Read->Combo_Items(1, 1).size(), 13);
    QCOMPARE(f->ACG_BACnet_in_Read->Combo_Items(1, 1).at(12), QString("Accumulator"));
    QCOMPARE(f->ACG_BACnet_in_Write->Combo_Items(1, 1),
             (QStringList{"Analog Out", "Analog Value", "Binary Out", "Binary Value", "Positive Integer Value",
                          "Large Analog Value", "Integer Value", "Multi State Output", "Multi State Value",
                          "Access Door"}));
    QCOMPARE(f->Btn_OK->toolTip(), LT(2110));
    // NByte_IN matches the 1440 Positions offered in column 3.
    QCOMPARE(f->NByte_IN, 1440);
    // Without the setting the flag is false. limitBySetting shows it is true exactly for the
    // 1000-row layout.
    QVERIFY(!f->Desc_Lenght);
    // A new showing starts with no copied row in either table.
    QVERIFY(!f->Do_Copy_Read() && !f->Do_Copy_Write());

    // OK on empty tables writes both sections.
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    QVERIFY(!f->isVisible());
    // Both sections are written even when both tables are empty.
    QCOMPARE(Read_Test_File(BACnet_Slave_SetAccess_File),
             QByteArray("<BACnet_to_Modbus>\n  <BACnet_in_Read/>\n  <BACnet_in_Write/>\n</BACnet_to_Modbus>\n"
                        "<!--SW_VERSION = 1.101-->\n"));
}

void TestBACnetObjectsEditor::checks_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("expected");
    // Builds an error text from the prefix LT(2132), the row number, the message id for the fault
    // and an optional suffix.
    const auto err = [](int row, int id, const QString &suffix = QString()) {
        return LT(2132) + QString::number(row) + LT(id) + suffix;
    };
    // Lets a braced list be streamed as a QStringList into the test row.
    const auto R = [](QStringList c) { return c; };
    // Length 4 at 1436 covers bytes 1436..1439, the last one. At 1437 it would reach 1440, past
    // the end.
    QTest::newRow("read AI last byte 1439")
            << false << 1 << R({"Analog Input", "62", "1436", "", "4", "", "", ""}) << QString();
    QTest::newRow("read AI past the array")
            << false << 1 << R({"Analog Input", "62", "1437", "", "4", "", "", ""}) << err(1, 2146);
    // A binary type needs a Start Bit but no Length, so bit 7 of byte 1439 fits.
    QTest::newRow("read BV at 1439, no Length")
            << false << 1 << R({"Binary Value", "0", "1439", "7", "", "Y", "N", ""}) << QString();
    QTest::newRow("read BV without Start Bit")
            << false << 1 << R({"Binary Value", "0", "1439", "", "", "", "", ""}) << err(1, 2145);
    // The same fault as the read case, reported with the write table's own message id.
    QTest::newRow("write BV without Start Bit")
            << true << 1 << R({"Binary Value", "0", "1439", "", "", "", "", ""}) << err(1, 2157);
    QTest::newRow("write BO at 1439") << true << 2 << R({"Binary Out", "0", "1439", "0", "1", "", "", ""}) << QString();
    QTest::newRow("write LAV Length 9") << true << 1 << R({"Large Analog Value", "0", "0", "", "9", "", "", ""})
                                        << err(1, 2152);
    // Length 8 at 1432 covers bytes 1432..1439.
    QTest::newRow("read LAV Length 8 at 1432")
            << false << 1 << R({"Large Analog Value", "0", "1432", "", "8", "", "", ""}) << QString();
    QTest::newRow("read LAV Length 9") << false << 1 << R({"Large Analog Value", "0", "0", "", "9", "", "", ""})
                                       << err(1, 2137);
    QTest::newRow("read IV Length 9") << false << 1 << R({"Integer Value", "0", "0", "", "9", "", "", ""})
                                      << err(1, 2161);
    // Row 1 holds a valid row, so the fault is reported for row 2.
    QTest::newRow("read IV without Length")
            << false << 2 << R({"Integer Value", "0", "0", "", "", "", "", ""}) << err(2, 2161);
    QTest::newRow("read IV Length 4") << false << 1 << R({"Integer Value", "0", "0", "", "4", "", "", ""}) << QString();
    QTest::newRow("write IV Length 5") << true << 1 << R({"Integer Value", "0", "0", "", "5", "", "", ""})
                                       << err(1, 2153);
    QTest::newRow("Eng. Unit 70000 in read row 3")
            << false << 3 << R({"Analog Input", "70000", "0", "", "4", "", "", ""})
            << QString("Error row 3!! [BACnet in Read] Eng. Unit must be between 0 and 65535");
    QTest::newRow("Eng. Unit empty") << false << 1 << R({"Analog Input", "", "0", "", "4", "", "", ""}) << err(1, 2133);
    QTest::newRow("Eng. Unit -1 write") << true << 1 << R({"Analog Out", "-1", "0", "", "4", "", "", ""})
                                        << err(1, 2147);
    // 0xFFFF is 65535, the highest Eng. Unit accepted, and hexadecimal is read.
    QTest::newRow("Eng. Unit 65535 and hexadecimal")
            << false << 1 << R({"Analog Input", "0xFFFF", "0", "", "4", "", "", ""}) << QString();
    // The suffix "1439" is the highest Position, appended after the message.
    QTest::newRow("read Position 1440") << false << 1 << R({"Analog Input", "1", "1440", "", "1", "", "", ""})
                                        << err(1, 2134, "1439");
    QTest::newRow("write Position empty") << true << 1 << R({"Analog Out", "1", "", "", "1", "", "", ""})
                                          << QString("Error row 1!! [BACnet in Write] Position must be between 0 "
                                                     "and 1439");
    QTest::newRow("write AO Length 5") << true << 1 << R({"Analog Out", "1", "0", "", "5", "", "", ""}) << err(1, 2149);
    QTest::newRow("read LSP Length 3") << false << 1 << R({"Life Safety Point", "1", "0", "", "3", "", "", ""})
                                       << err(1, 2141);
    QTest::newRow("read LSZ Length 2") << false << 1 << R({"Life Safety Zone", "1", "0", "", "2", "", "", ""})
                                       << QString();
    QTest::newRow("read Access Door Length 2")
            << false << 1 << R({"Access Door", "1", "0", "", "2", "", "", ""}) << err(1, 2143);
    QTest::newRow("write Access Door Length 2")
            << true << 1 << R({"Access Door", "1", "0", "", "2", "", "", ""}) << err(1, 2156);
    QTest::newRow("read Accumulator Length 0")
            << false << 1 << R({"Accumulator", "1", "0", "", "0", "", "", ""}) << err(1, 2144);
    // Length 4 at 1437 runs past byte 1439.
    QTest::newRow("read MSI span") << false << 1 << R({"Multi State Input", "1", "1437", "", "4", "", "", ""})
                                   << err(1, 2146);
    // Length 2 at 1439 needs byte 1440.
    QTest::newRow("write MSV span") << true << 1 << R({"Multi State Value", "1", "1439", "", "2", "", "", ""})
                                    << err(1, 2158);
    QTest::newRow("write PIV Length x") << true << 1 << R({"Positive Integer Value", "1", "0", "", "x", "", "", ""})
                                        << err(1, 2151);
    // Types outside the table's list have no Length check of their own, but
    // the image takes them and its Length and Start Bit are one byte each.
    QTest::newRow("type of the other table: Length fits a byte")
            << true << 1 << R({"Analog Input", "1", "0", "", "200", "", "", ""}) << QString();
    QTest::newRow("type of the other table without Length")
            << true << 1 << R({"Analog Input", "1", "0", "", "", "", "", ""})
            << QString("Error row 1!! [BACnet in Write] Length must be between 0 and 255");
    QTest::newRow("type in other case, Length 256")
            << false << 1 << R({"analog input", "1", "0", "", "256", "", "", ""})
            << QString("Error row 1!! [BACnet in Read] Length must be between 0 and 255");
    QTest::newRow("Start Bit 256") << false << 1 << R({"Analog Input", "1", "0", "256", "4", "", "", ""})
                                   << QString("Error row 1!! [BACnet in Read] Bit must be between 0 and 255");
    // A Data Type the image does not know skips every field check, so even the Start Bit "x"
    // passes.
    QTest::newRow("type the image does not know: no field checks")
            << false << 1 << R({"Octet String", "1", "0", "x", "", "", "", ""}) << QString();
}

void TestBACnetObjectsEditor::checks()
{
    QFETCH(bool, write);
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    QFETCH(QString, expected);
    TFBACnetSlaveSetAccess *f = open();
    TRuleGrid *g = write ? f->ACG_BACnet_in_Write : f->ACG_BACnet_in_Read;
    // The rows above the tested row are valid, so the tested row's fault is the only message.
    for (int r = 1; r < row; ++r)
        put(g, r, write ? Valid_Write : Valid_Read);
    put(g, row, cells);
    // A fault in the write table is found after a valid read table.
    if (write)
        put(f->ACG_BACnet_in_Read, 1, Valid_Read);
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), expected.isEmpty() ? QStringList() : QStringList{expected});
    // Refusals are raised as error messages.
    if (!expected.isEmpty())
        QCOMPARE(rec.entries().at(0).kind, MsgKind::Error);
    QCOMPARE(f->isVisible(), !expected.isEmpty());
    QCOMPARE(QFile::exists(BACnet_Slave_SetAccess_File), expected.isEmpty());
}

void TestBACnetObjectsEditor::limitBySetting_data()
{
    QTest::addColumn<QByteArray>("pargen"); // empty: no file
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("write");
    QTest::addColumn<QString>("expected");
    // With setting "1" the limit is 1000 objects across both tables together: 600 + 401 is refused
    // and 600 + 400 passes. With "0" the limit is 2000.
    QTest::newRow("32 characters: 600 + 401")
            << ParGen("1") << 1000 << 600 << 401 << "Error!! Too many Requests. Max requests 1000";
    QTest::newRow("32 characters: 600 + 400") << ParGen("1") << 1000 << 600 << 400 << "";
    QTest::newRow("16 characters: 1000 + 1001")
            << ParGen("0") << 2000 << 1000 << 1001 << "Error!! Too many Requests. Max requests 2000";
    QTest::newRow("no setting: 1000 + 1000") << QByteArray() << 2000 << 1000 << 1000 << "";
    // A ParGen.xml that cannot be parsed is treated like a missing one, so the tables have 2000
    // rows.
    QTest::newRow("ParGen.xml not readable: 2000 rows") << QByteArray("<Par_Gen>") << 2000 << 0 << 0 << "";
}

void TestBACnetObjectsEditor::limitBySetting()
{
    QFETCH(QByteArray, pargen);
    QFETCH(int, rows);
    QFETCH(int, read);
    QFETCH(int, write);
    QFETCH(QString, expected);
    if (!pargen.isEmpty())
        QVERIFY(Write_Test_File(ParGen_File, pargen));
    TFBACnetSlaveSetAccess *f = open();
    QCOMPARE(f->ACG_BACnet_in_Read->Data_Rows(), rows);
    QCOMPARE(f->ACG_BACnet_in_Write->Data_Rows(), rows);
    QCOMPARE(f->Desc_Lenght, rows == 1000);
    for (int r = 1; r <= read; ++r)
        put(f->ACG_BACnet_in_Read, r, {"Binary Input", "0", QString::number(r % 1440), "0"});
    for (int r = 1; r <= write; ++r)
        put(f->ACG_BACnet_in_Write, r, {"Binary Out", "0", QString::number(r % 1440), "0"});
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), expected.isEmpty() ? QStringList() : QStringList{expected});
    QCOMPARE(QFile::exists(BACnet_Slave_SetAccess_File), expected.isEmpty());
    if (expected.isEmpty())
        QCOMPARE(QString::fromUtf8(Read_Test_File(BACnet_Slave_SetAccess_File)).count("<row "), read + write);
}

void TestBACnetObjectsEditor::lengthPresets()
{
    TFBACnetSlaveSetAccess *f = open();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // Chooses an item in a Data Type cell through its drop-down editor; false
    // when the list does not open or the cell does not take the item.
    const auto choose = [f](TRuleGrid *g, int row, const QString &item) {
        // The table's tab must be current for its cell editor to show.
        f->PageControl1->setCurrentWidget(g->parentWidget());
        g->Set_Current(1, row);
        g->edit(g->model()->index(row - 1, 1));
        QComboBox *box = nullptr;
        // qWaitFor polls until the drop-down editor exists and is visible, and gives up after its
        // default timeout.
        if (!QTest::qWaitFor([&] { return (box = g->findChild<QComboBox *>()) && box->isVisible(); }))
            return false;
        box->setCurrentIndex(box->findText(item));
        g->Set_Current(2, row); // leaving the cell commits the editor
        // Waits until the committed text reaches the cell.
        return QTest::qWaitFor([&] { return g->Cells(1, row) == item; });
    };
    TRuleGrid *w = f->ACG_BACnet_in_Write;
    const struct {
        const char *type;
        const char *length;
    } presets[] = {{"Access Door", "1"},      {"Analog Out", "4"},         {"Analog Value", "4"},
                   {"Binary Out", "1"},       {"Binary Value", "1"},       {"Positive Integer Value", "4"},
                   {"Integer Value", "4"},    {"Large Analog Value", "8"}, {"Multi State Output", "4"},
                   {"Multi State Value", "4"}};
    int row = 1;
    // Each write Data Type sets its own Length when chosen, one type per row from row 1 to 10.
    for (const auto &p : presets) {
        // A value no type presets, so a match afterwards proves the preset overwrote it.
        w->Set_Cells(5, row, "77"); // overwritten
        QVERIFY(choose(w, row, QString::fromLatin1(p.type)));
        QCOMPARE(w->Cells(5, row), QString::fromLatin1(p.length));
        ++row;
    }
    // The read table presets nothing.
    TRuleGrid *r = f->ACG_BACnet_in_Read;
    // In the read table, choosing a type keeps an existing Length and leaves an empty one empty.
    r->Set_Cells(5, 1, "3");
    QVERIFY(choose(r, 1, "Access Door"));
    QCOMPARE(r->Cells(5, 1), QString("3"));
    QVERIFY(choose(r, 2, "Analog Input"));
    QCOMPARE(r->Cells(5, 2), QString());
}

void TestBACnetObjectsEditor::unitPickerOnDoubleClick()
{
    TFBACnetSlaveSetAccess *f = open();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    TRuleGrid *g = f->ACG_BACnet_in_Read;
    g->Set_Cells(2, 2, "62");
    const auto dclick = [g](int col, int row) { double_click(g, col, row); };
    QString label;
    when_picker_shows([&label](TFBACnet_Eng_Unit *u) {
        label = u->Label5->text();
        u->CB_Select_Type->setCurrentIndex(u->CB_Select_Type->findText("Currency"));
        u->CB_Select_Unit->setCurrentIndex(9);
        QTest::mouseClick(u->Btn_Select_Eng_Unit, Qt::LeftButton);
        QTest::mouseClick(u->Btn_OK, Qt::LeftButton);
    });
    // A double click on the Eng. Unit cell opens the picker on the cell's code. OK writes the
    // chosen code into the cell.
    dclick(2, 2);
    QCOMPARE(label, QString("-> degrees-Celsius"));
    QCOMPARE(g->Cells(2, 2), QString("114"));
    // Waits past the double-click interval, so an editor a trailing click might open has had time
    // to appear before the check.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    for (QLineEdit *e : g->findChildren<QLineEdit *>())
        QVERIFY(!e->isVisible()); // no cell editor opened

    // Cancel leaves the cell as it was.
    when_picker_shows([](TFBACnet_Eng_Unit *u) {
        // The edit is changed before Cancel, and the cell still keeps 114.
        u->E_Selected_EU->setText("5");
        QTest::mouseClick(u->Btn_Cancel, Qt::LeftButton);
    });
    dclick(2, 2);
    QCOMPARE(g->Cells(2, 2), QString("114"));

    // The write table too; an empty cell shows "-> unknown" and OK keeps it empty.
    f->PageControl1->setCurrentIndex(1);
    TRuleGrid *w = f->ACG_BACnet_in_Write;
    // The write grid becomes visible only after its tab is made current.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    when_picker_shows([&label](TFBACnet_Eng_Unit *u) {
        label = u->Label5->text();
        QTest::mouseClick(u->Btn_OK, Qt::LeftButton);
    });
    double_click(w, 2, 1);
    QCOMPARE(label, QString("-> unknown"));
    QCOMPARE(w->Cells(2, 1), QString());
}

void TestBACnetObjectsEditor::fileAndRoundTrip()
{
    TFBACnetSlaveSetAccess *f = open();
    // Read row 2 puts XML special characters in the Mnemonic. The write row's hexadecimal Eng.
    // Unit with a leading space is stored as typed.
    put(f->ACG_BACnet_in_Read, 1, {"Analog Input", "62", "0", "", "4", "Y", "N", "Temp"});
    put(f->ACG_BACnet_in_Read, 2, {"Binary Input", "95", "4", "3", "", "", "", "a & \"b\" <c>"});
    put(f->ACG_BACnet_in_Write, 1, {"Analog Out", " 0x3E", "10", "", "4", "N", "Y", "Set point"});
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    const QByteArray bytes = Read_Test_File(BACnet_Slave_SetAccess_File);
    // The saved bytes must match the golden file stored next to this source.
    QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(Golden_File(__FILE__, "BACnet_Slave_SetAccess.xml")));
    f = open();
    QCOMPARE(f->ACG_BACnet_in_Read->Cells(8, 2), QString("a & \"b\" <c>"));
    QCOMPARE(f->ACG_BACnet_in_Write->Cells(2, 1), QString(" 0x3E"));
    // Only the two saved rows come back, so read row 3 is empty.
    QCOMPARE(f->ACG_BACnet_in_Read->Cells(1, 3), QString());
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // Saving the reloaded tables unchanged reproduces the same bytes.
    QCOMPARE(Read_Test_File(BACnet_Slave_SetAccess_File), bytes);

    // Cancel writes nothing.
    f = open();
    f->ACG_BACnet_in_Read->Set_Cells(8, 1, "changed");
    QTest::mouseClick(f->Btn_Cancel, Qt::LeftButton);
    QVERIFY(!f->isVisible());
    QCOMPARE(Read_Test_File(BACnet_Slave_SetAccess_File), bytes);
}

void TestBACnetObjectsEditor::blankDataTypeEndsTables()
{
    TFBACnetSlaveSetAccess *f = open();
    for (int r = 1; r <= 4; ++r)
        put(f->ACG_BACnet_in_Read, r, Valid_Read);
    // A Data Type of only spaces counts as blank.
    put(f->ACG_BACnet_in_Read, 5, {"  ", "x", "x", "", "", "", "", "blank"});
    put(f->ACG_BACnet_in_Read, 6, {"Analog Input", "70000", "x", "", "", "", "", "not checked"});
    // A filled row below the blank one is refused, not lost; emptied, it is
    // neither checked nor saved.
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    // Row 6 below the blank row is still checked and refused, so the form stays open and nothing
    // is written.
    QCOMPARE(rec.texts().size(), 1);
    QVERIFY(!QFile::exists(BACnet_Slave_SetAccess_File));
    Clear_Grid_Row(f->ACG_BACnet_in_Read, 6);
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // Only rows 1..4 are saved. The blank row 5 and the emptied row 6 are not.
    QCOMPARE(QString::fromUtf8(Read_Test_File(BACnet_Slave_SetAccess_File)).count("<row "), 4);
    f = open();
    QCOMPARE(f->ACG_BACnet_in_Read->Cells(1, 4), QString("Analog Input"));
    QCOMPARE(f->ACG_BACnet_in_Read->Cells(8, 6), QString());

    // The loader shows every row of a file, a blank Data Type too.
    QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File,
                            "<Other><BACnet_in_Read><row Data_Type=\"Analog Input\"/><row Mnemonic=\"gap\"/>"
                            "<row Data_Type=\"Binary Input\" Swap=\"Y\"/></BACnet_in_Read><BACnet_in_Write/></Other>"));
    f = open();
    QCOMPARE(f->ACG_BACnet_in_Read->Cells(8, 2), QString("gap"));
    QCOMPARE(f->ACG_BACnet_in_Read->Cells(1, 3), QString("Binary Input"));
    QCOMPARE(f->ACG_BACnet_in_Read->Cells(6, 3), QString("Y"));
    // An attribute missing from the file loads as an empty cell.
    QCOMPARE(f->ACG_BACnet_in_Read->Cells(7, 3), QString());
}

void TestBACnetObjectsEditor::surplusRows()
{
    // Saved under the 2000-object setting, shown under the 1000 one.
    QVERIFY(Write_Test_File(ParGen_File, ParGen("1")));
    // 1003 rows, more than the 1000 the setting allows.
    QByteArray xml = "<BACnet_to_Modbus><BACnet_in_Read>";
    for (int i = 1; i <= 1003; ++i)
        xml += QString("<row Data_Type=\"Binary Input\" Eng_Unit=\"0\" Position=\"%1\" Bit=\"0\" Mnemonic=\"m%2\"/>")
                       .arg(i % 1440)
                       .arg(i)
                       .toUtf8();
    xml += "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>";
    QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File, xml));
    MessageRecorder rec;
    TFBACnetSlaveSetAccess *f = open();
    // The limit message is prefixed with the table's name and reports 1000.
    QCOMPARE(rec.texts(), QStringList{"BACnet in Read: " + Fill_Percent_D(LT(1503), {1000})});
    // The first 1000 rows of the file are kept in order.
    QCOMPARE(f->ACG_BACnet_in_Read->Cells(8, 1000), QString("m1000"));
    rec.clear();
    QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // Saving writes only the 1000 shown rows, so the surplus three are dropped.
    QCOMPARE(QString::fromUtf8(Read_Test_File(BACnet_Slave_SetAccess_File)).count("<row "), 1000);
}

void TestBACnetObjectsEditor::copyAcrossTables()
{
    TFBACnetSlaveSetAccess *f = open();
    put(f->ACG_BACnet_in_Read, 1, Valid_Read);
    f->ACG_BACnet_in_Read->Set_Current(2, 1);
    QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
    // Copying from the read table marks only that table as holding a copy.
    QVERIFY(f->Do_Copy_Read() && !f->Do_Copy_Write());
    f->PageControl1->setCurrentIndex(1);
    f->ACG_BACnet_in_Write->Set_Current(2, 1);
    MessageRecorder rec;
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    // Pasting into the other table is refused with the same message as an empty clipboard, and the
    // cell stays empty.
    QCOMPARE(rec.texts(), QStringList{LT(1502)});
    QCOMPARE(f->ACG_BACnet_in_Write->Cells(1, 1), QString());
    // Within a table: paste, then delete with the row number in the question.
    f->PageControl1->setCurrentIndex(0);
    f->ACG_BACnet_in_Read->Set_Current(2, 3);
    rec.clear();
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList());
    // The pasted row equals Valid_Read once its first column is skipped.
    QCOMPARE(f->ACG_BACnet_in_Read->Rows().at(2).mid(1), Valid_Read);
    QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
    // The delete question names the current row 3, and the row is empty afterwards.
    QCOMPARE(rec.texts(), QStringList{"Are you sure to delete the Row number 3"});
    QCOMPARE(f->ACG_BACnet_in_Read->Cells(1, 3), QString());
    // A new showing forgets the copy.
    f = open();
    f->ACG_BACnet_in_Read->Set_Current(2, 2);
    rec.clear();
    QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LT(1502)});
}

QTEST_MAIN(TestBACnetObjectsEditor)
#include "tst_bacnet_objects_editor.moc"
