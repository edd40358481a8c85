// The MQTT topic tables and the template editor driven through their widgets.
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rules_iiot/forms/TFMQTT_Set_Topic.h"
#include "rules_iiot/forms/TFTopicTemplate.h"
#include "support/grid_rows.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

using Cells = QMap<int, QString>; // column -> text

// Gives a publish row that passes every check on OK: Int with Dimension 2, Position 0, a Template
// holding a whole $VALUE$ pair, and OnTimer "N" so the empty Time is not checked. Tests copy it
// and overwrite only the cells they exercise.
Cells valid_pub()
{
    using namespace MQTT_Pub;
    return {{Topic, "t/p"},  {Retained, "N"},       {QoS, "0"},      {DataType, "Int"}, {Dimension, "2"},
            {Position, "0"}, {Template, "$VALUE$"}, {OnChange, "Y"}, {OnTimer, "N"},    {Time, ""},
            {Swap, "N"},     {Swap_Word, "N"},      {Mnemonic, "m"}};
}

// Gives the subscribe counterpart: the same Int, Dimension 2 and Position 0, with QoS 1. The
// subscribe table has no Retained, OnChange, OnTimer or Time cells to fill.
Cells valid_sub()
{
    using namespace MQTT_Sub;
    return {{Topic, "t/s"},        {QoS, "1"},  {DataType, "Int"}, {Dimension, "2"}, {Position, "0"},
            {Template, "$VALUE$"}, {Swap, "N"}, {Swap_Word, "N"},  {Mnemonic, "s"}};
}

// Writes each given cell into one grid row and leaves the row's other cells as they were. A
// partial map therefore changes only those columns.
void put(TRuleGrid *g, int row, const Cells &cells)
{
    // Cells is a QMap, so the cells are written in ascending column order.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        g->Set_Cells(it.key(), row, it.value());
}

// The file without the writer's line breaks and indentation.
QByteArray compact(const QString &path)
{
    // Turns whatever layout the XML writer chose into one line, so tests can compare content
    // rather than formatting.
    QString s = QString::fromUtf8(Read_Test_File(path));
    // Removes only whitespace that lies wholly between a closing '>' and the next '<'. For
    // example, ">\n  <row" becomes "><row", while spaces inside attribute values stay.
    s.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    // Trimming removes the trailing newline after the last element or comment.
    return s.trimmed().toUtf8();
}

// Builds an expected error the way the form does: LT(3351), the row number, then the text with the
// given id. For example, message(1, 3352) is LT(3351) + "1" + LT(3352). The suffix carries a
// limit, such as "1439" for the Position range.
QString message(int row, int id, const QString &suffix = QString())
{
    return LT(3351) + QString::number(row) + LT(id) + suffix;
}

// Answers the template editor once it shows: with `typed` appended and OK,
// or Cancel when `ok` is false. `done` is set then.
void answer_template_editor(const QString &typed, bool ok, QString *caption = nullptr, bool *done = nullptr,
                            int wait_ms = 0)
{
    // The timer fires from the event loop, so the answer must be armed before the clicks that open
    // the editor. A negative wait_ms means "wait that long after the editor becomes visible". A
    // positive one is a delay before the first look.
    QTimer::singleShot(qMax(wait_ms, 0), [typed, ok, caption, done, wait_ms] {
        // The editor is reached through the global pointer that initTestCase sets. This is the
        // same instance the form opens.
        TFTopicTemplate *t = FTopicTemplate;
        // Polls again at once until the editor is visible. qMin keeps a negative wait pending and
        // turns a positive one into 0, which has already been spent.
        if (!t->isVisible()) { // not shown yet
            answer_template_editor(typed, ok, caption, done, qMin(wait_ms, 0));
            return;
        }
        // For example, with wait_ms -200 the editor is polled at 0 ms until visible. The answer is
        // then rescheduled 200 ms later with wait_ms 200, which reaches the typing branch.
        if (wait_ms < 0) { // shown: the answer comes after a while
            answer_template_editor(typed, ok, caption, done, -wait_ms);
            return;
        }
        if (caption)
            *caption = t->windowTitle();
        // Moves to the end first, so the typed text is appended to the cell's existing template
        // rather than inserted before it. A cell "{" plus "\n$VALUE$}" gives "{", a line break,
        // then "$VALUE$}".
        t->RE_TopicTemplate->moveCursor(QTextCursor::End);
        // Each '\n' in typed becomes a Return key press between the typed pieces. Text inserted
        // directly would bypass the editor's key handling.
        const QStringList lines = typed.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(t->RE_TopicTemplate, Qt::Key_Return);
            QTest::keyClicks(t->RE_TopicTemplate, lines.at(i));
        }
        // Clicking the button, rather than calling a slot, exercises the same path as a user.
        // Cancel must leave the cell untouched.
        QTest::mouseClick(ok ? t->Btn_OK : t->Btn_Cancel, Qt::LeftButton);
        // Set only after the click returns, so a test waiting on done knows the editor has been
        // answered.
        if (done)
            *done = true;
    });
}

} // namespace

// Drives one shared MQTT topic form and one template editor across all tests. Each test gets a
// fresh project directory, so files written by one test are not seen by the next.
class TestMQTTTopicEditor : public QObject {
    Q_OBJECT
private slots:
    // The forms live for the whole run. Their globals must point at them, because the form reaches
    // the template editor through FTopicTemplate.
    void initTestCase()
    {
        Load_Default_Texts();
        form_ = std::make_unique<TFMQTT_Set_Topic>();
        FMQTT_Set_Topic = form_.get();
        templ_ = std::make_unique<TFTopicTemplate>();
        FTopicTemplate = templ_.get();
    }
    void cleanupTestCase()
    {
        // Clears the globals before the unique_ptrs destroy the forms, so nothing can reach a
        // destroyed form through them.
        FMQTT_Set_Topic = nullptr;
        FTopicTemplate = nullptr;
    }
    void init()
    {
        // Replacing the previous TempProgramDir destroys it, so each test starts without an
        // MQTT_Set_Topic.xml.
        dir_ = std::make_unique<TempProgramDir>();
        // The project directory is created explicitly, since OK writes the file straight into it.
        Project_Path = Projects_Path + "/P1";
        QDir().mkpath(Project_Path);
        MQTT_Set_Topic_File = Project_Path + "/MQTT_Set_Topic.xml";
        // keywords changes Device_Type per row, so it is reset to the MQTT edition before every
        // test.
        Device_Type = Edition::MQTT;
        // Emptied so a row copied in one test cannot be pasted in another.
        Row_Clipboard.clear();
    }
    // The form is shared, so it is hidden after every test; open() can then show it anew.
    void cleanup() { form_->hide(); }

    void layout()
    {
        // Column 0 is not counted among the data columns: Pub has 16 columns, Sub 15.
        TFMQTT_Set_Topic *f = open();
        QCOMPARE(f->size(), QSize(1100, 337));
        QCOMPARE(f->ACG_Pub->columnCount(), 16);
        QCOMPARE(f->ACG_Sub->columnCount(), 15);
        // Row 0 of the grid holds the headers, as Cells(9, 0) reading "Template" shows. 1025 rows
        // are therefore the header plus 1024 data rows.
        QCOMPARE(f->ACG_Pub->Row_Count(), 1025);
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        // Publish columns 7 and 8 are hidden but still carried, as hidden_columns_round_trip shows
        // with IPAddress and InputTemplate.
        for (int c : {7, 8})
            QVERIFY(f->ACG_Pub->Is_Column_Hidden(c));
        for (int c : {2, 7, 8, 9, 10})
            QVERIFY(f->ACG_Sub->Is_Column_Hidden(c));
        QVERIFY(!f->ACG_Pub->Is_Column_Hidden(9));
        QCOMPARE(f->ACG_Pub->Cells(9, 0), QString("Template"));
        // The hint list is indexed from the first data column, so hint 8 belongs to grid column 9,
        // the Template.
        QCOMPARE(f->Hint_MQTT_Set_Topic_Pub().value(8), QString("Insert the Template"));
        QCOMPARE(f->Hint_MQTT_Set_Topic_Sub().size(), 14);
        QCOMPARE(f->PageControl1->tabText(1), QString("MQTT Subscribe"));
        // Byte_IN of 1440 matches the Position range checked on OK, 0 to 1439.
        QCOMPARE(f->Byte_IN, 1440);
    }

    void checks_data()
    {
        // table 0 is the publish grid and 1 the subscribe grid. cells overrides the valid row. An
        // empty expected means OK must succeed.
        QTest::addColumn<int>("table");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QString>("expected");
        using namespace MQTT_Pub;
        // Short aliases keep each data row on one line; sT is needed because the Template column
        // differs between the two tables.
        const int T = Template, DT = DataType, D = Dimension, P = Position, OT = OnTimer, TM = Time;
        const int sT = MQTT_Sub::Template;
        QTest::newRow("pub valid") << 0 << Cells{} << QString();
        QTest::newRow("pub no type") << 0 << Cells{{DT, " "}} << message(1, 3352);
        // The same SInt with Dimension 3 fails in the publish table but passes in the subscribe
        // one. The dimension rules therefore differ per table.
        QTest::newRow("pub SInt 3") << 0 << Cells{{DT, "SInt"}, {D, "3"}} << message(1, 3353);
        QTest::newRow("sub SInt 3") << 1 << Cells{{DT, "SInt"}, {D, "3"}} << QString();
        QTest::newRow("pub Float 2") << 0 << Cells{{DT, "Float"}, {D, "2"}} << message(1, 3354);
        QTest::newRow("pub String 0") << 0 << Cells{{DT, "String"}, {D, "0"}} << message(1, 3355);
        QTest::newRow("pub Base64 0") << 0 << Cells{{DT, "Base64"}, {D, "0"}} << message(1, 3355);
        QTest::newRow("pub String 200") << 0 << Cells{{DT, "String"}, {D, "200"}} << QString();
        QTest::newRow("sub String 0") << 1 << Cells{{DT, "String"}, {D, "0"}} << message(1, 3360);
        QTest::newRow("sub Base64 200") << 1 << Cells{{DT, "Base64"}, {D, "200"}} << QString();
        QTest::newRow("sub Int 3") << 1 << Cells{{DT, "Int"}, {D, "3"}} << message(1, 3358);
        // Position 1440 is one past the last valid value, 1439. Its text is written out in full,
        // so it checks the final wording as well as the ids.
        QTest::newRow("pub position 1440")
                << 0 << Cells{{P, "1440"}}
                << QString("Error row 1!! [MQTT Publish] Position must be beetween 0 and 1439");
        QTest::newRow("pub position 1439") << 0 << Cells{{P, "1439"}} << QString();
        QTest::newRow("sub position empty") << 1 << Cells{{P, ""}} << message(1, 3361, "1439");
        // A lone '$' is refused. A template with no '$' at all, as in "no $", passes.
        QTest::newRow("pub one $") << 0 << Cells{{T, "a $ b"}} << message(1, 3378);
        QTest::newRow("sub one $") << 1 << Cells{{sT, "$VALUE"}} << message(1, 3380);
        QTest::newRow("no $") << 1 << Cells{{sT, "plain"}} << QString();
        // With OnTimer "Y", Time must be a number from 1 to 1000000000. Zero, empty and 1000000001
        // all produce the same message, 3389.
        QTest::newRow("timer 0") << 0 << Cells{{OT, "Y"}, {TM, "0"}} << message(1, 3389);
        QTest::newRow("timer empty") << 0 << Cells{{OT, "Y"}, {TM, ""}} << message(1, 3389);
        QTest::newRow("timer too long") << 0 << Cells{{OT, "Y"}, {TM, "1000000001"}} << message(1, 3389);
        QTest::newRow("timer max") << 0 << Cells{{OT, "Y"}, {TM, "1000000000"}} << QString();
        // With OnTimer "N" the Time cell is not checked at all, so even "soon" passes.
        QTest::newRow("timer off any time") << 0 << Cells{{OT, "N"}, {TM, "soon"}} << QString();
        QTest::newRow("empty QoS passes") << 0 << Cells{{QoS, ""}} << QString();
        // The image takes a QoS of 0, 1 or 2 only (an empty one is 0).
        QTest::newRow("pub QoS 3") << 0 << Cells{{QoS, "3"}} << message(1, 3425);
        // A QoS that is not a number fails with the same limit message as 3.
        QTest::newRow("sub QoS not a number") << 1 << Cells{{MQTT_Sub::QoS, "one"}}
                                              << QString("Error row 1!! [MQTT Subscribe] QoS must be 0, 1 or 2");
    }

    // Each check on row 2 of its table (row 1 valid), both tables filled.
    void checks()
    {
        // Row 1 of both tables is valid and the row under test is row 2. Both tables are filled,
        // so neither reaches the check as an empty table.
        QFETCH(int, table);
        QFETCH(Cells, cells);
        QFETCH(QString, expected);
        TFMQTT_Set_Topic *f = open();
        put(f->ACG_Pub, 1, valid_pub());
        put(f->ACG_Sub, 1, valid_sub());
        TRuleGrid *g = table == 0 ? f->ACG_Pub : f->ACG_Sub;
        // Starts from the valid row of the chosen table and overwrites only the columns the data
        // row names.
        Cells c = table == 0 ? valid_pub() : valid_sub();
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            c[it.key()] = it.value();
        put(g, 2, c);
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        // On success no message appears, the form closes and the file exists. init removed any
        // earlier file, so its existence proves this OK wrote it.
        if (expected.isEmpty()) {
            QCOMPARE(rec.texts(), QStringList());
            QVERIFY(!f->isVisible());
            QVERIFY(QFile::exists(MQTT_Set_Topic_File));
        } else {
            // Expectations are written for row 1 and rewritten here, because the row under test is
            // row 2.
            expected.replace(QLatin1String("row 1"), QLatin1String("row 2"));
            QCOMPARE(rec.texts(), QStringList{expected});
            QCOMPARE(rec.entries().first().kind, MsgKind::Error);
            QVERIFY(f->isVisible());
            // A refused OK must leave the form open and write nothing.
            QVERIFY(!QFile::exists(MQTT_Set_Topic_File));
        }
    }

    // No file and OK at once: both sections, no rows. A row after the first
    // empty Topic is neither checked nor saved.
    void empty_and_table_end()
    {
        // Row 1 stays empty, so the filled row 2 comes after the first empty Topic.
        TFMQTT_Set_Topic *f = open();
        put(f->ACG_Pub, 2, valid_pub());
        // An empty DataType in row 2 would fail its check; the single message below comes from
        // that row being refused.
        f->ACG_Pub->Set_Cells(MQTT_Pub::DataType, 2, QString()); // would fail
        // Row 1 has no topic: the filled row 2 below it is refused rather
        // than lost; emptied, the tables are written empty.
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(!QFile::exists(MQTT_Set_Topic_File));
        // Once row 2 is cleared both tables are empty. OK then writes the file with both sections
        // and no rows.
        Clear_Grid_Row(f->ACG_Pub, 2);
        rec.clear();
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        // The image section's test reads this file as the editor's.
        QCOMPARE(QString::fromUtf8(Read_Test_File(MQTT_Set_Topic_File)),
                 QString::fromUtf8(Golden_File(__FILE__, "MQTT_Set_Topic_empty.xml")));
    }

    // Both tables as the user fills them: the saved file is the golden file
    // the image section's test reads as the editor's.
    void goldenForTheDevice()
    {
        // Two rows per table cover both flag values, an empty QoS, text types and a
        // multi-character template. "soon" in Time shows that Time is saved as typed when OnTimer
        // is "N".
        TFMQTT_Set_Topic *f = open();
        using namespace MQTT_Pub;
        put(f->ACG_Pub, 1,
            {{Topic, "plant/temp"},
             {Retained, "Y"},
             {QoS, "1"},
             {DataType, "Int"},
             {Dimension, "2"},
             {Position, "10"},
             {Template, "{\"t\":$VALUE$,\"d\":\"$DESC$\"}"},
             {OnChange, "Y"},
             {OnTimer, "Y"},
             {Time, "500"},
             {Swap, "Y"},
             {Swap_Word, "N"},
             {Mnemonic, "Temperature"}});
        put(f->ACG_Pub, 2,
            {{Topic, "plant/name"},
             {Retained, "N"},
             {QoS, ""},
             {DataType, "String"},
             {Dimension, "20"},
             {Position, "100"},
             {Template, "$VALUE$"},
             {OnChange, "N"},
             {OnTimer, "N"},
             {Time, "soon"},
             {Swap, "N"},
             {Swap_Word, "Y"},
             {Mnemonic, ""}});
        put(f->ACG_Sub, 1,
            {{MQTT_Sub::Topic, "cmd/set"},
             {MQTT_Sub::QoS, "2"},
             {MQTT_Sub::DataType, "Float"},
             {MQTT_Sub::Dimension, "4"},
             {MQTT_Sub::Position, "7"},
             {MQTT_Sub::Template, "$VALUE$"},
             {MQTT_Sub::Swap, "N"},
             {MQTT_Sub::Swap_Word, "Y"},
             {MQTT_Sub::Mnemonic, "set point"}});
        put(f->ACG_Sub, 2,
            {{MQTT_Sub::Topic, "cmd/raw"},
             {MQTT_Sub::QoS, "0"},
             {MQTT_Sub::DataType, "Base64"},
             {MQTT_Sub::Dimension, "200"},
             {MQTT_Sub::Position, "1000"},
             {MQTT_Sub::Template, "x$VALUE$y"},
             {MQTT_Sub::Swap, "Y"},
             {MQTT_Sub::Swap_Word, "N"},
             {MQTT_Sub::Mnemonic, ""}});
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        const QByteArray saved = Read_Test_File(MQTT_Set_Topic_File);
        QCOMPARE(QString::fromUtf8(saved), QString::fromUtf8(Golden_File(__FILE__, "MQTT_Set_Topic.xml")));
        // Reopening reads the saved file back into the grids. Saving again without edits must
        // reproduce the same bytes, so reading and writing agree.
        f = open();
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(Read_Test_File(MQTT_Set_Topic_File), saved);
    }

    // A row element without Topic, Retained, QoS or Mnemonic ends the
    // reading there: the rows before it are shown with the reason, the later
    // table stays empty, and OK keeps the old file aside before writing.
    void rowWithoutQoS()
    {
        // Publish row 2 lacks QoS, so reading stops there: row 1 is kept and the subscribe section
        // is not read.
        const QByteArray file =
                "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" "
                "Dimension=\"2\" Position=\"0\" Mnemonic=\"\"/><row Topic=\"b\" Retained=\"N\" Mnemonic=\"\"/>"
                "</MQTT_Publish><MQTT_Subscribe><row Topic=\"s\" Retained=\"\" QoS=\"1\" Mnemonic=\"\"/>"
                "</MQTT_Subscribe></MQTT_Set_Topic>";
        QVERIFY(Write_Test_File(MQTT_Set_Topic_File, file));
        MessageRecorder rec;
        TFMQTT_Set_Topic *f = open();
        // The message names the file with native separators, the row and the table, and the first
        // missing attribute.
        QCOMPARE(rec.texts(), QStringList{QDir::toNativeSeparators(MQTT_Set_Topic_File)
                                          + ": row 2 of MQTT_Publish lacks the attribute QoS"});
        QCOMPARE(f->ACG_Pub->Cells(MQTT_Pub::Topic, 1), QString("a"));
        QCOMPARE(f->ACG_Pub->Cells(MQTT_Pub::Topic, 2), QString());
        QCOMPARE(f->ACG_Sub->Cells(MQTT_Sub::Topic, 1), QString());
        rec.clear();
        // OK is accepted even though the file was only partly read. Before rewriting, the old
        // bytes are kept in a ".unreadable" copy beside it.
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(Read_Test_File(MQTT_Set_Topic_File + ".unreadable"), file);
    }

    // Hidden cells travel from the file back into it; attributes in order;
    // missing flags read "N".
    void hidden_columns_round_trip()
    {
        // The input holds hidden columns (IPAddress, InputTemplate, Port, EthType), omits
        // OnChange, OnTimer, Time, Swap and Swap_Word from the publish row, and ends with a
        // comment.
        QVERIFY(Write_Test_File(
                MQTT_Set_Topic_File,
                "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a\" Retained=\"Y\" QoS=\"1\" DataType=\"Float\" "
                "Dimension=\"4\" Position=\"8\" IPAddress=\"10.0.0.1\" InputTemplate=\"in\" Template=\"$VALUE$\" "
                "Mnemonic=\"x\"/></MQTT_Publish><MQTT_Subscribe><row Topic=\"s\" Retained=\"Y\" QoS=\"2\" "
                "DataType=\"Int\" Dimension=\"1\" Position=\"3\" IPAddress=\"1.2.3.4\" Port=\"502\" EthType=\"UDP\" "
                "InputTemplate=\"\" Template=\"$VALUE$\" Swap=\"Y\" Swap_Word=\"N\" Mnemonic=\"\"/></MQTT_Subscribe>"
                "</MQTT_Set_Topic><!--SW_VERSION = 1.005-->"));
        TFMQTT_Set_Topic *f = open();
        QCOMPARE(f->ACG_Pub->Cells(MQTT_Pub::IPAddress, 1), QString("10.0.0.1"));
        // A missing flag reads "N" and a missing Time stays empty.
        QCOMPARE(f->ACG_Pub->Cells(MQTT_Pub::OnTimer, 1), QString("N"));
        QCOMPARE(f->ACG_Pub->Cells(MQTT_Pub::Time, 1), QString());
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        // Compared compactly, since only content and attribute order matter here. The missing
        // publish flags come back as "N" in their column places, and the trailing comment
        // survives.
        QCOMPARE(
                compact(MQTT_Set_Topic_File),
                QByteArray("<MQTT_Set_Topic><MQTT_Publish><row Topic=\"a\" Retained=\"Y\" QoS=\"1\" DataType=\"Float\" "
                           "Dimension=\"4\" Position=\"8\" IPAddress=\"10.0.0.1\" InputTemplate=\"in\" "
                           "Template=\"$VALUE$\" OnChange=\"N\" OnTimer=\"N\" Time=\"\" Swap=\"N\" Swap_Word=\"N\" "
                           "Mnemonic=\"x\"/></MQTT_Publish><MQTT_Subscribe><row Topic=\"s\" Retained=\"Y\" QoS=\"2\" "
                           "DataType=\"Int\" Dimension=\"1\" Position=\"3\" IPAddress=\"1.2.3.4\" Port=\"502\" "
                           "EthType=\"UDP\" InputTemplate=\"\" Template=\"$VALUE$\" Swap=\"Y\" Swap_Word=\"N\" "
                           "Mnemonic=\"\"/></MQTT_Subscribe></MQTT_Set_Topic><!--SW_VERSION = 1.005-->"));
    }

    // Copy and Paste carry every cell, hidden ones too; a publish row is
    // refused in the subscribe table.
    void copy_paste()
    {
        TFMQTT_Set_Topic *f = open();
        put(f->ACG_Pub, 1, valid_pub());
        f->ACG_Pub->Set_Cells(MQTT_Pub::IPAddress, 1, "10.0.0.1");
        f->ACG_Pub->Set_Cells(MQTT_Pub::InputTemplate, 1, "in");
        // Set_Current takes column then row, so this selects row 1.
        f->ACG_Pub->Set_Current(1, 1);
        QTest::mouseClick(f->Btn_CopyRow, Qt::LeftButton);
        // Copying from the publish grid marks the clipboard as publish-only; that mark decides
        // where a paste is accepted.
        QVERIFY(f->Do_Copy_Pub() && !f->Do_Copy_Sub());
        MessageRecorder rec;
        f->ACG_Pub->Set_Current(1, 2);
        QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        // Every column from 1 on is compared, so hidden cells like IPAddress must be pasted too.
        for (int c = 1; c < MQTT_Pub::Columns; ++c)
            QCOMPARE(f->ACG_Pub->Cells(c, 2), f->ACG_Pub->Cells(c, 1));
        f->PageControl1->setCurrentIndex(1);
        f->ACG_Sub->Set_Current(1, 1);
        // Pasting the publish row into the subscribe table shows LT(1502) and leaves the target
        // row empty.
        QTest::mouseClick(f->Btn_PasteRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{LT(1502)});
        QCOMPARE(f->ACG_Sub->Cells(1, 1), QString());
        // Insert leaves the Topic empty; Delete asks with the row number.
        f->PageControl1->setCurrentIndex(0);
        f->ACG_Pub->Set_Current(1, 1);
        rec.clear();
        // Insert opens an empty row at row 1 and pushes the former row 1 down to row 2.
        QTest::mouseClick(f->Btn_InsRow, Qt::LeftButton);
        QCOMPARE(f->ACG_Pub->Cells(1, 1), QString());
        QCOMPARE(f->ACG_Pub->Cells(1, 2), QString("t/p"));
        f->ACG_Pub->Set_Current(1, 2);
        // Delete only asks here; the recorder captures the question with the 1-based row number.
        QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{"Are you sure to delete the Row number 2"});
    }

    // A double click on a Template cell opens the template editor on it; a
    // line break typed there survives OK, the file and a new showing.
    void template_line_break_round_trip()
    {
        TFMQTT_Set_Topic *f = open();
        put(f->ACG_Sub, 1, valid_sub());
        f->PageControl1->setCurrentIndex(1);
        // Model row 0 is grid row 1, because the header is row 0 of Cells; the rectangle below is
        // therefore the cell set here.
        TRuleGrid *g = f->ACG_Sub;
        g->Set_Cells(MQTT_Sub::Template, 1, "{");
        const QRect r = g->visualRect(g->model()->index(0, MQTT_Sub::Template));
        QVERIFY(r.isValid());
        QString caption;
        bool done = false;
        // Armed before the clicks, so the answer is pending when the double click opens the
        // editor.
        answer_template_editor("\n$VALUE$}", true, &caption, &done);
        // A single click first selects the cell, as a user's first click would, before the double
        // click.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTRY_VERIFY(done);
        // Waits past the double-click interval, so a cell editor that the grid opens late would be
        // caught by the loop below.
        QTest::qWait(QApplication::doubleClickInterval() + 100); // any delayed cell editing would show now
        QCOMPARE(caption, QString("Set Template"));
        // Pub_Sub 1 shows that the editor was opened for the subscribe table.
        QCOMPARE(FTopicTemplate->Pub_Sub, 1);
        // The Return typed in the editor is stored in the cell as "\r\n".
        QCOMPARE(g->Cells(MQTT_Sub::Template, 1), QString("{\r\n$VALUE$}"));
        for (const QWidget *w : g->viewport()->findChildren<QWidget *>())
            QVERIFY2(!w->isVisible() || !(qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w)),
                     "the grid opened its own cell editor");

        // Cancel gives nothing back.
        answer_template_editor("zzz", false);
        // Opens the editor directly on the same cell; on Cancel the "zzz" is dropped.
        f->Show_Form_Topic(g, 1, MQTT_Sub::Template);
        QCOMPARE(g->Cells(MQTT_Sub::Template, 1), QString("{\r\n$VALUE$}"));

        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList());
        f = open();
        // After saving and reopening, the template still splits into two lines at "\r\n", so the
        // line break survives the file.
        QCOMPARE(f->ACG_Sub->Cells(MQTT_Sub::Template, 1).split(QStringLiteral("\r\n")).size(), 2);
        QCOMPARE(f->ACG_Sub->Cells(MQTT_Sub::Template, 1), QString("{\r\n$VALUE$}"));
    }

    void keywords_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("topic_template");
        QTest::addColumn<int>("pub_sub");
        QTest::addColumn<QStringList>("keywords");
        QTest::addColumn<QString>("caption");
        // For edition 13 a template legend lists three keywords for publish and only $VALUE$ for
        // subscribe. A topic, or the other editions, shows one empty row, and its caption differs.
        QTest::newRow("13 publish") << 13 << 1 << 0 << QStringList{"$VALUE$", "$DESC$", "$TIME$"} << "Set Template";
        QTest::newRow("13 subscribe") << 13 << 1 << 1 << QStringList{"$VALUE$"} << "Set Template";
        QTest::newRow("13 topic") << 13 << 0 << 0 << QStringList{""} << "Set Topic";
        QTest::newRow("10000") << 10000 << 1 << 0 << QStringList{""} << "Set Template";
        QTest::newRow("11000") << 11000 << 1 << 1 << QStringList{""} << "Set Template";
    }

    // The keyword legend per edition and table; descriptions read-only.
    void keywords()
    {
        QFETCH(int, edition);
        QFETCH(int, topic_template);
        QFETCH(int, pub_sub);
        QFETCH(QStringList, keywords);
        QFETCH(QString, caption);
        Device_Type = edition;
        TFTopicTemplate *t = FTopicTemplate;
        // FormShow is called directly, without showing the window. TopicTemplate and Pub_Sub must
        // be set first, because the legend is chosen from them.
        QCOMPARE(t->size(), QSize(635, 396));
        t->TopicTemplate = topic_template;
        t->Pub_Sub = pub_sub;
        t->FormShow();
        QCOMPARE(t->windowTitle(), caption);
        QCOMPARE(t->L_SW_Desc->text(), caption);
        QCOMPARE(t->ASG_Keywords->Data_Rows(), int(keywords.size()));
        QStringList got;
        // Data rows start at 1, since row 0 holds the "Keyword" header checked below.
        for (int r = 1; r <= t->ASG_Keywords->Data_Rows(); ++r)
            got << t->ASG_Keywords->Cells(0, r);
        QCOMPARE(got, keywords);
        // Only the three-keyword legend has descriptions to check. Its column 1 is read-only,
        // while the keyword column 0 stays editable.
        if (keywords.size() == 3) {
            QCOMPARE(t->ASG_Keywords->Cells(1, 1), LT(3412));
            QCOMPARE(t->ASG_Keywords->Cells(1, 2), LT(3414));
            QCOMPARE(t->ASG_Keywords->Cells(1, 3), LT(3415));
            QVERIFY(t->ASG_Keywords->Is_Read_Only(1, 1));
            QVERIFY(!t->ASG_Keywords->Is_Read_Only(0, 1));
        }
        QCOMPARE(t->ASG_Keywords->Cells(0, 0), QString("Keyword"));
    }

private:
    // Hiding first makes show() take effect again on the shared form, which reloads the grids from
    // the current file.
    TFMQTT_Set_Topic *open()
    {
        form_->hide();
        form_->show();
        return form_.get();
    }
    // Replaced in each init; the previous directory goes with it.
    std::unique_ptr<TempProgramDir> dir_;
    // Owned here and published through the FMQTT_Set_Topic global for the whole run.
    std::unique_ptr<TFMQTT_Set_Topic> form_;
    std::unique_ptr<TFTopicTemplate> templ_;
};

// Creates the QApplication that the widgets need, then runs every private slot in order.
QTEST_MAIN(TestMQTTTopicEditor)
#include "tst_mqtt_topic_editor.moc"
