/*
 * Drives the NMEA 0183 rule editor form through Qt Test, checking its grid layout, drop-down
 * lists, input checks, automatic Position, file loading and saving, and row buttons. One form is
 * built once and reused by every test, while init gives each test a fresh program directory,
 * project path, target file and empty row clipboard. Tests show the form with open(), fill grid
 * rows with put() using rule() to build the ten cells, then press OK with ok() to collect the
 * messages shown, or read cells back with row_of(). The checks and autoPosition tests take their
 * cases from the matching _data tables.
 */
#include <QTest>

#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rules_iiot/forms/TFNMEA_0183_Set_Access2.h"
#include "rules_iiot/nmea0183_set_access_file.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <memory>

using namespace NMEA0183;

namespace {

using Table = QList<QStringList>;

// Enable, Serial Channel, Sentence, Index, Data Field, Post Ope, Swap All,
// Swap 16, Position, Mnemonic
QStringList rule(const QString &sentence, const QString &field, const QString &position,
                 const QString &index = QString(), const QString &enable = "Y")
{
    // Ten cells in grid column order 1 to 10: Post Ope "None", both swaps "N" and an empty
    // Mnemonic, with Index empty and Enable "Y" unless given.
    return {enable, "RS232", sentence, index, field, "None", "N", "N", position, ""};
}

// Grid column 0 is skipped, so cell c of a row goes to column c + 1; rows start at 1 because row 0
// holds the headers.
void put(TRuleGrid *g, const Table &rows, int first = 1)
{
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g->Set_Cells(c + 1, first + r, rows[r][c]);
}

// Reads columns 1 to columnCount() - 1, ten cells with the 11-column grid, so the result compares
// directly with a rule() list.
QStringList row_of(TRuleGrid *g, int row)
{
    QStringList out;
    for (int c = 1; c < g->columnCount(); ++c)
        out << g->Cells(c, row);
    return out;
}

// GetIndexSentence counts from 1 (ZDA is 1), hence s - 1 into the map, and GetIndexDataField
// matches upper-case names only; e.g. ("RMC", "Latitude") gives 4.
int dimension(const QString &sentence, const QString &field)
{
    const int s = GetIndexSentence(sentence);
    return NMEA0183_Map().at(s - 1).Fields.at(GetIndexDataField(s, field.toUpper())).Dimension;
}

} // namespace

// Qt Test runs init before and cleanup after every slot, so each test starts with the form hidden
// and a new directory.
class TestNMEA0183Editor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { form_->hide(); }
    void layoutAndLists();
    void dataFieldMap();
    void checks_data();
    void checks();
    void loading();
    void indexEditable();
    void autoPosition_data();
    void autoPosition();
    void chooseThroughGrid();
    void gapRowAndGolden();
    void rowButtons();

private:
    TFNMEA_0183_Set_Access2 *open();
    QStringList ok();
    // Chooses `text` in the drop-down list of a cell as the user does.
    // Chooses `text` in a cell's list as the user does; false when no shown
    // list offers it or the cell does not take it.
    [[nodiscard]] bool choose(int col, int row, const QString &text);

    // Replaced in every init; the old directory object is destroyed on reassignment.
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<TFNMEA_0183_Set_Access2> form_;
};

void TestNMEA0183Editor::initTestCase()
{
    Load_Default_Texts();
    // Created once after the texts are loaded, as the form's labels and hints come from LT.
    form_ = std::make_unique<TFNMEA_0183_Set_Access2>();
}

void TestNMEA0183Editor::init()
{
    dir_ = std::make_unique<TempProgramDir>();
    // The project directory must exist before OK so that the rules file can be written into it.
    Project_Path = Projects_Path + "/N";
    QDir().mkpath(Project_Path);
    NMEA_0183_Set_Access_File = Project_Path + "/NMEA_0183_Set_Access.xml";
    // Without this, a row copied in an earlier test could be pasted in a later one.
    Row_Clipboard.clear();
}

TFNMEA_0183_Set_Access2 *TestNMEA0183Editor::open()
{
    // Hiding first makes show() take effect even when the form is still visible, so every open()
    // goes through showing again; loading, gapRowAndGolden and rowButtons rely on this to reread
    // the file or drop the copied row.
    form_->hide();
    form_->show();
    return form_.get();
}

QStringList TestNMEA0183Editor::ok()
{
    // Collects the texts of messages raised while it lives; an empty list means OK passed every
    // check.
    MessageRecorder rec;
    QTest::mouseClick(form_->Btn_OK, Qt::LeftButton);
    return rec.texts();
}

bool TestNMEA0183Editor::choose(int col, int row, const QString &text)
{
    TRuleGrid *g = form_->ASG();
    // Grid rows count the header as row 0 while the model starts at 0 with the first rule row, so
    // grid row r is model row r - 1.
    g->Set_Current(col, row);
    g->edit(g->model()->index(row - 1, col));
    // The editor of an earlier cell may still wait for its deletion.
    QComboBox *box = nullptr;
    // Takes the last visible combo box that offers the text, waiting until one appears.
    const auto find = [&] {
        for (QComboBox *b : g->findChildren<QComboBox *>())
            if (b->isVisible() && b->findText(text) >= 0)
                box = b;
        return box != nullptr;
    };
    if (!QTest::qWaitFor(find))
        return false;
    const int i = box->findText(text);
    box->setCurrentIndex(i);
    // Moving the current cell to another column ends the edit and commits the choice; column 2 is
    // used when the chosen cell is in column 1.
    g->Set_Current(col == 1 ? 2 : 1, row);
    // Fails when the grid does not take the chosen value within the wait.
    return QTest::qWaitFor([&] { return g->Cells(col, row) == text; });
}

void TestNMEA0183Editor::layoutAndLists()
{
    TFNMEA_0183_Set_Access2 *f = open();
    QCOMPARE(f->size(), QSize(1200, 337));
    QCOMPARE(f->windowTitle(), QString("Definition of NMEA 0183 Sentences"));
    TRuleGrid *g = f->findChild<TRuleGrid *>("ASG");
    QVERIFY(g);
    // One header row plus 100 rule rows; the 11 columns are column 0 and the ten rule cells.
    QCOMPARE(g->Row_Count(), 101);
    QCOMPARE(g->columnCount(), 11);
    QCOMPARE(g->Cells(4, 0), QString("Index"));
    QCOMPARE(g->Cells(6, 0), QString("Post Ope"));
    QCOMPARE(g->Header_Hint(4), LT(3641));
    QCOMPARE(g->Header_Hint(5), LT(3627));
    QCOMPARE(f->Hint_Sentence().size(), 10);
    for (int r : {1, 100}) {
        QCOMPARE(g->Cells(1, r), QString("Y"));
        QVERIFY(g->Is_Checked(1, r));
        for (int c = 2; c <= 10; ++c)
            QCOMPARE(g->Cells(c, r), QString());
        // With no sentence chosen, Index cannot be edited.
        QVERIFY(g->Is_Read_Only(Col_Index, r));
    }
    QCOMPARE(g->Combo_Items(Col_Sentence, 1),
             (QStringList{"ZDA", "DBT", "DPT", "GGA", "GLL", "GSA", "GSV", "HDG", "HDT", "MDA", "MWD", "MWV", "RMC",
                          "ROT", "VHW", "VTG", "VWR", "XTE", "THS", "XDR", "$PJELA", "DBK", "DBS", "DTM", "VWT"}));
    QCOMPARE(g->Combo_Items(Col_Serial_Channel, 1), (QStringList{"RS232", "RS485 / RS422", "RS485 2"}));
    QCOMPARE(g->Combo_Items(Col_PostOpe, 1), (QStringList{"None", ": 10", ": 100", ": 1000", ": 10000", "x 10",
                                                           "x 100", "x 1000", "x 10000"}));
    QCOMPARE(f->PostOpe_SL, g->Combo_Items(Col_PostOpe, 1));
    // The Data Field list follows the row's sentence.
    QCOMPARE(g->Combo_Items(Col_DataField, 1), QStringList());
    // Setting the sentence cell alone is enough to fill that row's Data Field list.
    g->Set_Cells(Col_Sentence, 2, "ROT");
    QCOMPARE(g->Combo_Items(Col_DataField, 2), (QStringList{"Rate of Turn", "Status"}));
}

void TestNMEA0183Editor::dataFieldMap()
{
    // The 39 sentences with their indexes; the 25 offered ones have fields,
    // the others none.
    QCOMPARE(NMEA0183_Sentences().size(), 39);
    QCOMPARE(GetIndexSentence("ZDA"), 1);
    QCOMPARE(GetIndexSentence("GSV"), GSV);
    QCOMPARE(GetIndexSentence("XDR"), XDR);
    QCOMPARE(GetIndexSentence("$PJELA"), PJELA);
    QCOMPARE(GetIndexSentence("VWT"), 39);
    // Sentence lookup is case-sensitive, and field lookup below returns -1 for sentence numbers
    // outside 1 to 39.
    QCOMPARE(GetIndexSentence("gsv"), -1);
    QCOMPARE(NMEA0183_Map().size(), 39);
    for (int i = 0; i < 39; ++i) {
        const QString s = NMEA0183_Sentences().at(i);
        QCOMPARE(NMEA0183_Map().at(i).Fields.isEmpty(), !NMEA0183_Offered_Sentences().contains(s));
        for (const TFieldSentence &f : NMEA0183_Map().at(i).Fields)
            QVERIFY2(f.Dimension >= 1 && !f.Field.trimmed().isEmpty(), qPrintable(s + " " + f.Field));
    }
    // GSV: the message number at 1, the satellite's values at 3 to 6.
    QCOMPARE(GetIndexDataField(GSV, "MESSAGE NUMBER"), 1);
    QCOMPARE(GetIndexDataField(GSV, "SATELLITE ID NUMBER"), 3);
    QCOMPARE(GetIndexDataField(GSV, "ELEVATION"), 4);
    QCOMPARE(GetIndexDataField(GSV, "AZIMUTH"), 5);
    QCOMPARE(GetIndexDataField(GSV, "SNR"), 6);
    QCOMPARE(GetIndexDataField(GSV, "Elevation"), -1); // the caller gives upper case
    QCOMPARE(GetIndexDataField(0, "SNR"), -1);
    QCOMPARE(GetIndexDataField(40, "SNR"), -1);
    // Get_DataField returns only the exact display spelling of a field of that sentence, else an
    // empty string; Get_Sentence and Get_PostOperatin likewise return empty for names not offered
    // or not matched exactly, such as a trailing space.
    QCOMPARE(Get_DataField("Elevation", "GSV"), QString("Elevation"));
    QCOMPARE(Get_DataField("ELEVATION", "GSV"), QString());
    QCOMPARE(Get_DataField("Elevation", "BWC"), QString());
    QCOMPARE(Get_Sentence("BWC"), QString());
    QCOMPARE(Get_Serial_Channel("RS485 2"), QString("RS485 2"));
    QCOMPARE(Get_PostOperatin("x 10 "), QString());
}

void TestNMEA0183Editor::checks_data()
{
    QTest::addColumn<Table>("rows");
    QTest::addColumn<QString>("expected");
    // The expected error is the text LT(3633), then the row number, then the text LT(id), then an
    // optional suffix.
    const auto err = [](int row, int id, const QString &suffix = QString()) {
        return LT(3633) + QString::number(row) + LT(id) + suffix;
    };
    QTest::newRow("valid") << Table{rule("RMC", "Latitude", "0")} << QString();
    // Position 1999 passes but 2000 fails, so 2000 itself is outside the accepted range.
    QTest::newRow("position 1999") << Table{rule("HDT", "Heading True", "1999")} << QString();
    QTest::newRow("position 2000") << Table{rule("HDT", "Heading True", "2000")}
                                   << QString("Error row 1!! Position Must be Between 0 and 2000");
    QTest::newRow("position empty") << Table{rule("HDT", "Heading True", "")} << err(1, 3638, "2000");
    QTest::newRow("sentence empty") << Table{rule("", "", "0")} << QString("Error row 1!! Sentence Must be Selected");
    QTest::newRow("data field empty") << Table{rule("HDT", " ", "0")} << err(1, 3636);
    QTest::newRow("post operation empty")
            << Table{{"Y", "RS232", "HDT", "", "Heading True", "", "N", "N", "0", ""}} << err(1, 3637);
    QTest::newRow("XDR index 10") << Table{rule("XDR", "Measurement Data", "0", "10")} << QString();
    QTest::newRow("XDR index 11") << Table{rule("XDR", "Measurement Data", "0", "11")}
                                  << QString("Error row 1!! Index Must be Between 1 and 10");
    QTest::newRow("XDR index empty") << Table{rule("XDR", "Measurement Data", "0")} << err(1, 3642);
    QTest::newRow("$PJELA index 50") << Table{rule("$PJELA", "Data Value", "0", "50")} << QString();
    QTest::newRow("$PJELA index 51") << Table{rule("$PJELA", "Data Value", "0", "51")} << err(1, 3643);
    QTest::newRow("GSV elevation 36") << Table{rule("GSV", "Elevation", "0", "36")} << QString();
    QTest::newRow("GSV SNR 37") << Table{rule("GSV", "SNR", "0", "37")} << err(1, 3644);
    QTest::newRow("GSV satellite 0") << Table{rule("GSV", "Satellite ID Number", "0", "0")} << err(1, 3644);
    QTest::newRow("GSV message 9") << Table{rule("GSV", "Message Number", "0", "9")} << QString();
    QTest::newRow("GSV message 10") << Table{rule("GSV", "Message Number", "0", "10")} << err(1, 3645);
    QTest::newRow("GSV in view, no index") << Table{rule("GSV", "Satellites in View", "0")} << QString();
    // With the data field missing, its error is reported and the out-of-range Index is never
    // checked.
    QTest::newRow("GSV without data field: no Index check")
            << Table{rule("GSV", "", "0", "99")} << err(1, 3636);
    // A disabled row is not checked at all, even without a sentence.
    QTest::newRow("disabled rule without sentence") << Table{rule("", "", "", "", "N")} << QString();
    // A row whose serial channel is only a space is skipped, so the first error comes from row 3.
    QTest::newRow("row without serial channel is passed over")
            << Table{rule("HDT", "Heading True", "0"), {"Y", " ", "", "", "", "", "N", "N", "x", ""},
                    rule("HDT", "Heading True", "4000")}
            << err(3, 3638, "2000");
}

void TestNMEA0183Editor::checks()
{
    QFETCH(Table, rows);
    QFETCH(QString, expected);
    open();
    put(form_->ASG(), rows);
    // On any error the form stays open and no file is written; on success it closes and the file
    // exists.
    QCOMPARE(ok(), expected.isEmpty() ? QStringList() : QStringList{expected});
    QCOMPARE(form_->isVisible(), !expected.isEmpty());
    QCOMPARE(QFile::exists(NMEA_0183_Set_Access_File), expected.isEmpty());
}

void TestNMEA0183Editor::loading()
{
    QVERIFY(Write_Test_File(
            NMEA_0183_Set_Access_File,
            "<NMEA_0183>\n"
            "  <NMEA_Listener>\n"
            "    <row Enable=\"N\" Serial_Channel=\"RS485 2\" Sentence=\"GSV\" Index=\" 7\""
            " DataField=\"Elevation\" PortOperation=\"x 10\" SwapAll=\"Y\" Swap16=\"y\" Position=\"12\""
            " Mnemonic=\"sat\"/>\n"
            "    <row Serial_Channel=\"COM9\" Sentence=\"BWC\" DataField=\"Bearing\" PortOperation=\"/ 10\"/>\n"
            "    <row Enable=\"\" Serial_Channel=\"RS232\" Sentence=\"HDT\" DataField=\"HEADING TRUE\"/>\n"
            "  </NMEA_Listener>\n"
            "</NMEA_0183>\n<!--SW_VERSION = 1.000-->\n"));
    TFNMEA_0183_Set_Access2 *f = open();
    TRuleGrid *g = f->ASG();
    // The leading space of " 7" is kept, and Swap16 "y" loads as "N" because only "Y" counts as
    // checked.
    QCOMPARE(row_of(g, 1), (QStringList{"N", "RS485 2", "GSV", " 7", "Elevation", "x 10", "Y", "N", "12", "sat"}));
    QVERIFY(!g->Is_Checked(1, 1));
    QVERIFY(g->Is_Checked(7, 1));
    QVERIFY(!g->Is_Read_Only(Col_Index, 1));
    // Values that are not allowed load as empty cells.
    QCOMPARE(row_of(g, 2), (QStringList{"Y", "", "", "", "", "", "N", "N", "", ""}));
    QVERIFY(g->Is_Read_Only(Col_Index, 2));
    // "HEADING TRUE" does not match the field's display spelling, so Data Field loads empty, and
    // an empty Enable loads as "Y".
    QCOMPARE(row_of(g, 3), (QStringList{"Y", "RS232", "HDT", "", "", "", "N", "N", "", ""}));
    QCOMPARE(row_of(g, 4), (QStringList{"Y", "", "", "", "", "", "N", "N", "", ""}));
}

void TestNMEA0183Editor::indexEditable()
{
    TFNMEA_0183_Set_Access2 *f = open();
    TRuleGrid *g = f->ASG();
    const QStringList editable = {"GSV", "XDR", "$PJELA"};
    for (const QString &s : NMEA0183_Offered_Sentences()) {
        g->Set_Cells(Col_Sentence, 1, s);
        // Set_Cells does not run the change handler, so it is called directly, as choosing from
        // the list would.
        f->ASGComboChange(Col_Sentence, 1);
        QCOMPARE(g->Is_Read_Only(Col_Index, 1), !editable.contains(s));
        // The first field of the sentence is filled in; value(0) gives an empty string for a
        // sentence with no fields.
        QCOMPARE(g->Cells(Col_DataField, 1), NMEA0183_Fields(s).value(0));
    }
    // Insert Row moves the Index settings with the rows.
    g->Set_Cells(Col_Sentence, 1, "XDR");
    f->ASGComboChange(Col_Sentence, 1);
    g->Set_Current(2, 1);
    // The new row goes in at row 1 and XDR moves to row 2 together with its editable Index.
    QTest::mouseClick(f->Btn_InsRow, Qt::LeftButton);
    QCOMPARE(g->Cells(Col_Sentence, 2), QString("XDR"));
    QVERIFY(g->Is_Read_Only(Col_Index, 1));
    QVERIFY(!g->Is_Read_Only(Col_Index, 2));
}

void TestNMEA0183Editor::autoPosition_data()
{
    QTest::addColumn<Table>("above");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");
    const int lat = dimension("RMC", "Latitude");
    const int time = dimension("RMC", "UTC Time");
    const int status = dimension("RMC", "Status");
    // Checked here so the expected numbers below follow from known sizes.
    QCOMPARE(lat, 4);
    QCOMPARE(time, 3);
    QCOMPARE(status, 1);
    // The cases expect the previous enabled row's Position plus that row's field Dimension, plus 1
    // when the new row's own field is 1 or 3 wide; e.g. after RMC UTC Time at 10, RMC Status gets
    // 10 + 3 + 1 = 14, and with no row above a 4-wide field gets 0.
    QTest::newRow("first row, 4-byte field") << Table{} << "RMC" << "Latitude" << 0;
    QTest::newRow("first row, 1-byte field") << Table{} << "RMC" << "Status" << 1;
    QTest::newRow("first row, 3-byte field") << Table{} << "ZDA" << "UTC Time" << 1;
    QTest::newRow("after a 4-byte field") << Table{rule("RMC", "Latitude", "10")} << "HDT" << "Heading True"
                                          << 10 + lat;
    QTest::newRow("after a 3-byte field, own 1 byte")
            << Table{rule("RMC", "UTC Time", "10")} << "RMC" << "Status" << 10 + time + 1;
    QTest::newRow("after a 2-byte field") << Table{rule("ZDA", "Year", "20")} << "HDT" << "Heading True" << 22;
    QTest::newRow("disabled row above is passed over")
            << Table{rule("RMC", "Latitude", "10"), rule("RMC", "Longitude", "50", "", "N")} << "HDT"
            << "Heading True" << 10 + lat;
    QTest::newRow("row with an unknown field is passed over")
            << Table{rule("RMC", "Latitude", "10"), rule("RMC", "Altitude", "50")} << "HDT" << "Heading True"
            << 10 + lat;
    QTest::newRow("field compared in upper case")
            << Table{rule("RMC", "latitude", "10")} << "HDT" << "Heading True" << 10 + lat;
    QTest::newRow("position not a number counts 0") << Table{rule("RMC", "Latitude", "x")} << "HDT"
                                                    << "Heading True" << lat;
    // Only the nearest usable row counts: HDT at 7 with a 4-wide field, plus 1 for ROT Status,
    // gives 12.
    QTest::newRow("the nearest row above counts") << Table{rule("RMC", "Latitude", "100"), rule("HDT", "Heading True", "7")}
                                                  << "ROT" << "Status" << 7 + 4 + 1;
    // A field outside the sentence adds nothing, so the result is 0 + 4.
    QTest::newRow("own field not of the sentence") << Table{rule("HDT", "Heading True", "0")} << "ROT" << "Latitude"
                                                   << 4;
}

void TestNMEA0183Editor::autoPosition()
{
    QFETCH(Table, above);
    QFETCH(QString, sentence);
    QFETCH(QString, field);
    QFETCH(int, expected);
    TFNMEA_0183_Set_Access2 *f = open();
    put(f->ASG(), above);
    // The rule under test goes in the row just below the given rows.
    const int row = above.size() + 1;
    f->Set_Position(row, sentence, field);
    QCOMPARE(f->ASG()->Cells(Col_Position, row), QString::number(expected));
}

void TestNMEA0183Editor::chooseThroughGrid()
{
    TFNMEA_0183_Set_Access2 *f = open();
    TRuleGrid *g = f->ASG();
    // Cell editors must be visible for choose() to find them, so the window must be shown on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    put(g, Table{rule("RMC", "Latitude", "10")});
    QVERIFY(choose(Col_Serial_Channel, 2, "RS485 / RS422"));
    QVERIFY(choose(Col_Sentence, 2, "ZDA"));
    QCOMPARE(g->Cells(Col_DataField, 2), QString("UTC Time"));
    // Choosing ZDA fills in its first field, UTC Time, and places it after the 4-wide Latitude at
    // 10, plus 1 for its odd width.
    QCOMPARE(g->Cells(Col_Position, 2), QString::number(10 + 4 + 1));
    QVERIFY(g->Is_Read_Only(Col_Index, 2));
    QVERIFY(choose(Col_DataField, 2, "Year"));
    // Year then gives 10 + 4 with nothing added.
    QCOMPARE(g->Cells(Col_Position, 2), QString::number(14));
    QVERIFY(choose(Col_Sentence, 2, "GSV"));
    QVERIFY(!g->Is_Read_Only(Col_Index, 2));
    QCOMPARE(g->Cells(Col_DataField, 2), QString("Total Number of Messages"));
}

void TestNMEA0183Editor::gapRowAndGolden()
{
    TFNMEA_0183_Set_Access2 *f = open();
    TRuleGrid *g = f->ASG();
    // Row 2 has only Enable set and no serial channel, so it is left out of the file; the Mnemonic
    // holds characters that must be escaped in XML.
    put(g, Table{{"Y", "RS232", "GGA", "", "Latitude", "None", "N", "Y", "0", "lat & \"x\""},
                {"Y", "", "", "", "", "", "", "", "", ""},
                {"Y", "RS485 2", "GSV", "3", "Elevation", "x 10", "Y", "N", "4", ""},
                {"N", "RS485 / RS422", "", "", "", "", "", "", "", "off"}});
    QCOMPARE(ok(), QStringList());
    const QByteArray saved = Read_Test_File(NMEA_0183_Set_Access_File);
    QCOMPARE(saved, Golden_File(__FILE__, "NMEA_0183_Set_Access.xml"));
    // Reopened the rules close up; OK writes the same bytes again.
    f = open();
    // On reopening, the rows after the gap move up, and the empty swap cells of the disabled row
    // load as "N".
    QCOMPARE(row_of(g, 2), (QStringList{"Y", "RS485 2", "GSV", "3", "Elevation", "x 10", "Y", "N", "4", ""}));
    QCOMPARE(row_of(g, 3), (QStringList{"N", "RS485 / RS422", "", "", "", "", "N", "N", "", "off"}));
    QCOMPARE(ok(), QStringList());
    QCOMPARE(Read_Test_File(NMEA_0183_Set_Access_File), saved);
}

void TestNMEA0183Editor::rowButtons()
{
    TFNMEA_0183_Set_Access2 *f = open();
    TRuleGrid *g = f->ASG();
    put(g, Table{rule("GSV", "SNR", "0", "5"), rule("HDT", "Heading True", "4")});
    g->Set_Current(2, 1);
    QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
    // Do_Copy reports whether a copied row is waiting to be pasted.
    QVERIFY(f->Do_Copy());
    g->Set_Current(2, 5);
    {
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
    }
    // The pasted row keeps all ten cells, and its Index stays editable because the sentence is
    // GSV.
    QCOMPARE(row_of(g, 5), rule("GSV", "SNR", "0", "5"));
    QVERIFY(!g->Is_Read_Only(Col_Index, 5));
    g->Set_Current(2, 1);
    {
        // The recorder answers Yes to the confirmation, so the delete goes ahead.
        MessageRecorder rec(Msg_Yes);
        QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{"Are you sure to delete the Row number 1"});
    }
    // Deleting row 1 moves every row up one, so the pasted GSV row is now row 4.
    QCOMPARE(row_of(g, 1), rule("HDT", "Heading True", "4"));
    QVERIFY(g->Is_Read_Only(Col_Index, 1));
    QVERIFY(!g->Is_Read_Only(Col_Index, 4));
    // The copy does not outlive the showing.
    f = open();
    QVERIFY(!f->Do_Copy());
}

// Creates the application object and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestNMEA0183Editor)
#include "tst_nmea0183_editor.moc"
