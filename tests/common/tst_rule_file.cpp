// A rule file's tables read whole for its document, and handed to an
// editor's grid.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "common/rule_file.h"
#include "support/test_files.h"

namespace {

// Builds a layout for a section: A goes to column 1, and B goes to column 2 with b? as its text
// when the attribute is missing.
TRule_Table_Layout Layout(const QString &section)
{
    TRule_Table_Layout l;
    l.section = section;
    l.attributes = {
            {QStringLiteral("A"), 1}, {QStringLiteral("B"), 2, QStringLiteral("b?")}, {QStringLiteral("C"), -1}};
    // Strict reading is the editor's view: the whole reading ignores it.
    l.section_required = true;
    l.attributes_required = true;
    return l;
}

} // namespace

class TestRuleFile : public QObject {
    Q_OBJECT
private slots:
    void tables_whole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rules.xml"));
        // The root holds rows with different tag names, an Outer/Inner section and a Held section
        // with three rows, so a single read exercises every spec below.
        QVERIFY(Write_Test_File(path, "<Root><row A=\"1\" B=\"2\"/><x B=\"\"/><row/>"
                                      "<Outer><Inner><row A=\"d\"/></Inner></Outer>"
                                      "<Held><row A=\"h1\"/><row A=\"h2\"/><row A=\"h3\"/></Held></Root>"));
        QVector<TRule_File_Table> t;
        // The root spec passes 5, and its rows come out five entries wide, against three for the
        // Outer/Inner spec, which passes nothing. Held passes 0 and 2, and keeps two rows.
        const TRule_File_Read r = Read_Rule_File_All(path,
                                                     {{Layout(QString()), 5},
                                                      {Layout(QStringLiteral("Outer/Inner"))},
                                                      {Layout(QStringLiteral("Held")), 0, 2},
                                                      {Layout(QStringLiteral("Missing"))}},
                                                     t);
        QVERIFY(r.exists && r.read);
        QCOMPARE(r.root, QStringLiteral("Root"));
        QVERIFY(r.incomplete.isEmpty());
        // surplus holds one count per spec, in order; only Held, kept to two rows, has a row left
        // over.
        QCOMPARE(r.surplus, QVector<int>({0, 0, 1, 0}));
        QCOMPARE(t.size(), 4);

        // Rows straight under the root: every child element, whatever its name.
        const TRule_File_Table &root = t.at(0);
        QVERIFY(root.found);
        // Outer and Held are child elements of the root as well, so the root table counts five
        // rows.
        QCOMPARE(root.Count(), 5);
        QCOMPARE(root.tags.mid(0, 3), QStringList({"row", "x", "row"}));
        // Column 0 stays empty, and A and B land in columns 1 and 2.
        QCOMPARE(root.rows.at(0), QStringList({"", "1", "2", "", ""}));
        QCOMPARE(root.Text(1, 2), QString()); // there and empty
        // Given tells a present attribute from a missing one even when both read as the same text,
        // as the x row's empty B shows.
        QVERIFY(root.Given(1, 2));
        QCOMPARE(root.Text(2, 2), QStringLiteral("b?")); // missing: the layout's text
        QVERIFY(!root.Given(2, 2));
        // The third row has no A, and A has no fallback text, so it is neither given nor filled.
        QVERIFY(!root.Given(2, 1));
        // A row index past the end of the table gives an empty string.
        QCOMPARE(root.Text(99, 1), QString());

        // In this table the missing B is already filled with b? in the stored row itself.
        QCOMPARE(t.at(1).rows, TRule_Rows({{"", "d", "b?"}}));
        QCOMPARE(t.at(2).Count(), 2);
        QCOMPARE(t.at(2).surplus, 1);
        QCOMPARE(t.at(2).Text(1, 1), QStringLiteral("h2"));
        // A section absent from the file is not found and has no rows, yet the read as a whole
        // still succeeds.
        QVERIFY(!t.at(3).found);
        QCOMPARE(t.at(3).Count(), 0);
    }

    void file_states()
    {
        QTemporaryDir dir;
        QVector<TRule_File_Table> t;
        // Even when the file is missing, the output holds one table per spec, each one marked not
        // found.
        TRule_File_Read r = Read_Rule_File_All(dir.filePath(QStringLiteral("none.xml")), {{Layout(QString())}}, t);
        QVERIFY(!r.exists);
        QCOMPARE(t.size(), 1);
        QVERIFY(!t.at(0).found);

        r = Read_Rule_File_All(dir.path(), {{Layout(QString())}}, t); // a folder is no file
        QVERIFY(!r.exists);

        const QString path = dir.filePath(QStringLiteral("bad.xml"));
        QVERIFY(Write_Test_File(path, "<Root><row A=\"1\"/>"));
        // A file that exists but does not parse reports read as false with a reason and leaves
        // every table empty.
        r = Read_Rule_File_All(path, {{Layout(QString())}}, t);
        QVERIFY(r.exists);
        QVERIFY(!r.read);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(t.at(0).Count(), 0);
    }

    void fill_grids()
    {
        // The second file row has only A, so column 2 of the matching grid row keeps its reset
        // value.
        const TRule_Rows file = {{"", "a", "b"}, {"", "c"}, {"", "e", "f"}};
        // Reset grid rows: the row number first, a default in column 3.
        const TRule_Rows reset = {{"1", "", "", "Y"}, {"2", "", "", "Y"}};
        QVector<TRule_Rows> grids = {reset, reset};
        TRule_File_Read loaded;
        loaded.read = true;
        // Rows are copied into the grids. Here the stop -1 fills both grid rows, while the stop 1
        // fills only the first and leaves the second grid row as it was reset.
        const TRule_File_Read r = Fill_Rule_Tables(loaded, {&file, &file}, grids, {-1, 1});
        QVERIFY(r.read);
        QCOMPARE(r.surplus, QVector<int>({1, 1})); // the rows beyond the grid, whatever the stop
        // Column 0 and column 3 come from the reset row: only the columns that the file row
        // supplies are overwritten.
        QCOMPARE(grids.at(0), TRule_Rows({{"1", "a", "b", "Y"}, {"2", "c", "", "Y"}}));
        QCOMPARE(grids.at(1), TRule_Rows({{"1", "a", "b", "Y"}, reset.at(1)}));
    }
};

QTEST_GUILESS_MAIN(TestRuleFile)
#include "tst_rule_file.moc"
