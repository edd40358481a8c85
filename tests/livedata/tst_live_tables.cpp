// The live view's tables without widgets: the rows the role menus and the
// process-data description of a fixture IODD give, their texts and row
// objects; the value texts; and the search of the IODD catalog.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "iolink/iodd_reader.h"
#include "livedata/live_channels.h"
#include "livedata/live_iodd_fixture.h"
#include "livedata/live_tables.h"
#include "support/test_files.h"

namespace {

// Decimal separator for the calls here. value_texts and float_texts also pass a comma to show that
// the separator comes from the argument.
const QChar Dot = QLatin1Char('.');

// Writes the fixture to d.xml in its own temporary directory and decodes it. a stays null if the
// write fails and is reset if decoding fails, so every user checks a first. The file goes with the
// directory when the object is destroyed.
struct Decoded {
    QTemporaryDir dir;
    std::unique_ptr<TIODD> a;
    explicit Decoded(const QByteArray &xml)
    {
        const QString file = dir.filePath(QStringLiteral("d.xml"));
        if (!Write_Test_File(file, xml))
            return;
        a = std::make_unique<TIODD>();
        if (!a->Decode_IODD(file, false, true))
            a.reset();
    }
};

// Texts of a table row by column.
QString Cell(const TLive_Table &t, int row, int col) { return t.Rows.at(size_t(row - 1)).value(col); }

} // namespace

// The parameter table and its row objects are built once in initTestCase and only read afterwards.
// Cases that change a menu-set value decode their own copy.
class TestLiveTables : public QObject {
    Q_OBJECT

    std::unique_ptr<Decoded> fx;
    // Text rows of the parameter table. rows holds one row object for each, at the same index.
    TLive_Table param;
    TRowList rows;

private slots:
    void initTestCase()
    {
        fx = std::make_unique<Decoded>(Live_Test_IODD());
        // A failure in initTestCase skips every later case, so none of them dereferences a null a.
        QVERIFY(fx->a);
        int n = 0;
        // ShowDataSection appends rows to param and objects to rows, and adds one to n for each
        // row, counting from the n passed in.
        ShowDataSection(fx->a->MenuSRSet->Param_MenuId, fx->a.get(), param, n, rows, Dot);
        QCOMPARE(n, int(param.Rows.size()));
        QCOMPARE(rows.size(), param.Rows.size());
    }

    // Which menu entry gives which rows, in order: a record referenced whole
    // gives one row per item, a record item reference with subindex 0 none,
    // the menu whose condition does not hold is not followed.
    void parameter_rows()
    {
        QStringList keys;
        // Cell numbers rows from 1 and takes row - 1 as the vector index.
        for (size_t r = 1; r <= param.Rows.size(); ++r)
            keys << Cell(param, int(r), Live_Col::VarID) + QLatin1Char('/') + Cell(param, int(r), Live_Col::SubIndex);
        // V_Rec appears three times: items 1 and 2 from the whole record, then item 2 again from
        // its item reference. The two V_Cmd rows are the two buttons checked in row_objects.
        QCOMPARE(keys, (QStringList{"V_Rec/1", "V_Rec/2", "V_Rec/2", "V_WO/", "V_ListRange/", "V_RangeList/",
                                    "V_TwoRanges/", "V_Scaled/", "V_Float/", "V_Mode/", "V_Cmd/", "V_Cmd/"}));
    }

    void parameter_columns_data()
    {
        QTest::addColumn<int>("row");
        // Column 0 is not compared, so cells.at(k - 1) holds column k.
        QTest::addColumn<QStringList>("cells"); // columns 1..11
        QTest::addColumn<int>("cell_type");
        // Index, SubIndex, Name, Value, Unit, Default, Dim, Access, Min, Max, Description
        QTest::newRow("record item from the whole record")
                << 1 << QStringList{"64", "1", "Item one", "7", "", "7", "8", "Read Write", "", "", "First item"}
                << int(ctEdit);
        QTest::newRow("record item reference, restricted")
                << 3 << QStringList{"64", "2", "Item two", "", "", "", "16", "Read Only", "", "", ""} << int(ctEdit);
        // With no text for the name, the Name column shows the text id.
        QTest::newRow("write only, no text for the name")
                << 4 << QStringList{"66", "", "T_WO", "", "", "", "8", "Write Only", "", "", ""} << int(ctEdit);
        // With the single value first, the row is a fixed list and shows the name One instead of
        // the number. Min and Max come from the range.
        QTest::newRow("single value, then a range: drop-down list")
                << 5 << QStringList{"67", "", "T_LR", "One", "", "1", "8", "Read Write", "0", "10", ""}
                << int(ctComboList);
        // With the range first, the list is editable and the Value column keeps the number.
        QTest::newRow("range, then a single value: editable drop-down")
                << 6 << QStringList{"68", "", "T_RL", "9", "", "9", "8", "Read Write", "0", "100", ""}
                << int(ctComboEdit);
        // Two ranges leave Min and Max blank. row_objects checks MinMaxExist is false here.
        QTest::newRow("two ranges: no bounds")
                << 7 << QStringList{"69", "", "T_TR", "-2", "", "-2", "16", "Read Write", "", "", ""} << int(ctEdit);
        QTest::newRow("scaled, known unit code")
                << 8 << QStringList{"71", "", "T_Scaled", "7", u8"°C", "50", "16", "Read Write", "", "", ""}
                << int(ctEdit);
        QTest::newRow("float, unit text unchanged")
                << 9 << QStringList{"73", "", "T_Float", "2.5", "mbar", "2.5", "32", "Read Write", "0", "10.5", ""}
                << int(ctEdit);
        // This row comes from the menu whose condition the fixture's V_Mode value meets.
        QTest::newRow("from the menu whose condition holds")
                << 10 << QStringList{"70", "", "Mode", "1", "", "1", "8", "Read Write", "", "", ""} << int(ctEdit);
    }

    void parameter_columns()
    {
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        QFETCH(int, cell_type);
        QStringList got;
        for (int c = 1; c < Live_Col::Count; ++c)
            got << Cell(param, row, c);
        QCOMPARE(got, cells);
        // Row objects are indexed from 0, table rows from 1.
        const TRowObject &o = *rows[size_t(row - 1)];
        QCOMPARE(int(o.CellType), cell_type);
        // ValueOnRead and SubIndex repeat the cell texts, and ValueChange starts false, so no row
        // counts as edited after a read.
        QCOMPARE(o.ValueOnRead, cells.at(Live_Col::Value - 1));
        QCOMPARE(o.SubIndex, cells.at(Live_Col::SubIndex - 1));
        QVERIFY(!o.ValueChange);
    }

    void row_objects()
    {
        const TRowObject &list = *rows[4];
        // The three lists run in parallel: the shown name, its text id and its value.
        QCOMPARE(list.StrDicretoFinal, (QStringList{"One", "Two"}));
        QCOMPARE(list.StrDicretoId, (QStringList{"T_One", "T_Two"}));
        QCOMPARE(list.IntValue, (std::vector<qint64>{1, 2}));
        QVERIFY(list.isInteger && !list.isFloat && !list.isBoolean);
        QVERIFY(list.MinMaxExist);
        QVERIFY(!rows[6]->MinMaxExist);
        // Gradient and Offset are kept as text.
        QCOMPARE(rows[7]->Gradient, QString("0.1"));
        QCOMPARE(rows[7]->Offset, QString("2"));
        QVERIFY(rows[8]->isFloat);
        QCOMPARE(rows[8]->MaxFloat, 10.5f);

        // Buttons: the caption from the single value's name, or from the
        // button's description (plain text).
        const TRowObject &restore = *rows[10];
        QVERIFY(restore.Button);
        QCOMPARE(restore.Value, QString("130"));
        QCOMPARE(restore.ButtonCaption, QString("Restore"));
        // The description's "<in>" stays as written.
        QCOMPARE(rows[11]->ButtonCaption, QString("Teach <in>"));
        QVERIFY(!rows[0]->Button);
    }

    void identity_and_diagnosis()
    {
        TLive_Table t;
        TRowList r;
        int n = 0;
        ShowDataSection(fx->a->MenuSRSet->Ident_MenuId, fx->a.get(), t, n, r, Dot);
        QCOMPARE(n, 2);
        QCOMPARE(Cell(t, 1, Live_Col::Value), QString("abc"));
        QCOMPARE(Cell(t, 1, Live_Col::Dim), QString("64"));
        QCOMPARE(Cell(t, 2, Live_Col::Description), QString("Only read"));

        // Array variable: one row per element, numbered from 1.
        TLive_Table d;
        TRowList dr;
        n = 0;
        ShowDataSection(fx->a->MenuSRSet->Diagn_MenuId, fx->a.get(), d, n, dr, Dot);
        QCOMPARE(n, 2);
        QCOMPARE(Cell(d, 1, Live_Col::SubIndex), QString("1"));
        QCOMPARE(Cell(d, 2, Live_Col::SubIndex), QString("2"));
        QCOMPARE(Cell(d, 2, Live_Col::Name), QString("Counters"));
        QCOMPARE(Cell(d, 2, Live_Col::Access), QString("Read Only"));

        // Numvar goes on from where it stood; an unknown menu adds nothing.
        ShowDataSection(QStringLiteral("M_None"), fx->a.get(), d, n, dr, Dot);
        // n is added to, not reset. An unknown menu id adds no row.
        QCOMPARE(n, 2);
    }

    // The condition is read from the menu set's current value.
    void condition_follows_the_value()
    {
        // A separate decode, so that changing V_Mode leaves the shared fixture as first read.
        Decoded other(Live_Test_IODD());
        QVERIFY(other.a);
        // An empty sub-index selects a plain variable. Setting V_Mode to 0 makes the other menu's
        // condition hold.
        other.a->MenuSRSet->Find_Var("V_Mode", "")->Value = qint64(0);
        TLive_Table t;
        TRowList r;
        int n = 0;
        ShowDataSection(other.a->MenuSRSet->Param_MenuId, other.a.get(), t, n, r, Dot);
        QStringList ids;
        for (int row = 1; row <= n; ++row)
            ids << Cell(t, row, Live_Col::VarID);
        QVERIFY(!ids.contains("V_Mode"));
        QVERIFY(ids.contains("V_RO")); // the other menu now
        // CheckVarValue compares the current value with the number given. A variable missing from
        // the menu set gives false, even for 0.
        QVERIFY(CheckVarValue("V_Mode", "", other.a.get(), 0));
        QVERIFY(!CheckVarValue("V_Mode", "", other.a.get(), 1));
        QVERIFY(!CheckVarValue("V_Nowhere", "", other.a.get(), 0));
    }

    void process_data_rows()
    {
        TRowPDList in, out;
        PrepareProcessData(fx->a->MenuSRSet->Obser_MenuId, fx->a.get(), in, out, Dot);
        QCOMPARE(in.size(), size_t(3));
        for (int k = 1; k <= 3; ++k) {
            const TRowPDObject &r = *in[size_t(k - 1)];
            QCOMPARE(r.Name, QString("Level_%1").arg(k));
            // Offsets step by 4 and sub-indices run 1 to 3.
            QCOMPARE(r.BitOffset, 4 * (k - 1));
            QCOMPARE(r.SubIndex, k);
            QCOMPARE(r.AccessCell, acReadOnly);
            QVERIFY(r.Description.isEmpty());
        }
        QCOMPARE(out.size(), size_t(2));
        const TRowPDObject &valve = *out[0];
        QCOMPARE(valve.AccessCell, acWriteOnly);
        QCOMPARE(valve.CellType, ctComboList);
        // The value without a name shows the boolean text False.
        QCOMPARE(valve.StrDicretoFinal, (QStringList{"False", "Open"})); // a nameless boolean value
        const TRowPDObject &speed = *out[1];
        QCOMPARE(speed.BitOffset, 1);
        QCOMPARE(speed.Gradient, 0.5f); // from the observation menu
        QCOMPARE(speed.Offset, 1.0f);
        // UnitCode keeps the raw code, and PD_Row_Cells turns it into °C.
        QCOMPARE(speed.UnitCode, qint64(1001));
        QCOMPARE(valve.Gradient, 1.0f);
        const QStringList cells = PD_Row_Cells(speed, Dot);
        QCOMPARE(cells, (QStringList{"Speed", "", u8"°C", "8", "", "", "Fan speed"}));
    }

    void value_texts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("gradient");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<QString>("text");
        QTest::newRow("single value name") << QVariant(qint64(2)) << ""
                                           << "" << Dot << "Two";
        // 3 × 0.5 + (-1) = 0.5. Raw 3 has no name, so the number is shown.
        QTest::newRow("scaled") << QVariant(qint64(3)) << "0.5"
                                << "-1" << Dot << "0.5";
        // 3 × 0,5 = 1.5 with an empty offset counting 0, written with the comma.
        QTest::newRow("comma separator") << QVariant(qint64(3)) << "0,5"
                                         << "" << QChar(',') << "1,5";
        // Neither text is a number, so gradient counts 1 and offset 0, giving 3.
        QTest::newRow("no number counts 1 and 0") << QVariant(qint64(3)) << "x"
                                                  << "y" << Dot << "3";
        // 2^63 does not fit qint64 and is written in the general float form with 15 significant
        // digits.
        QTest::newRow("unsigned beyond 63 bits") << QVariant(quint64(1) << 63) << ""
                                                 << "" << Dot << "9.22337203685478E18";
    }

    void value_texts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, gradient);
        QFETCH(QString, offset);
        QFETCH(QChar, sep);
        QFETCH(QString, text);
        Decoded d(Live_Test_IODD());
        QVERIFY(d.a);
        TMenuSetVar *e = d.a->MenuSRSet->Find_Var("V_ListRange", "");
        QVERIFY(e);
        e->Value = value;
        QCOMPARE(GetVarValueText("V_ListRange", "", d.a.get(), *rows[4], gradient, offset, sep), text);
        // A variable missing from the menu set gives empty text.
        QCOMPARE(GetVarValueText("V_Missing", "", d.a.get(), *rows[4], gradient, offset, sep), QString());
    }

    void float_texts()
    {
        // 0.1 + 0.2 is 0.30000000000000004 as a double, rounded here to 0.3.
        QCOMPARE(Float_To_Str_General(0.1 + 0.2, Dot), QString("0.3"));
        QCOMPARE(Float_To_Str_General(1e20, Dot), QString("1E20"));
        QCOMPARE(Float_To_Str_General(-1.5e-7, QChar(',')), QString("-1,5E-7"));
        // Both '.' and ',' are read whatever separator is passed. Empty text gives the default.
        QCOMPARE(StrToFloatDefSep("1.5", 9, QChar(',')), 1.5);
        QCOMPARE(StrToFloatDefSep("1,5", 9, Dot), 1.5);
        QCOMPARE(StrToFloatDefSep("", 9, Dot), 9.0);
    }

    // A menu that refers to itself, or two menus to one shared menu, ends
    // and shows the shared rows once.
    void menu_cycles_end()
    {
        QByteArray xml = Live_Test_IODD();
        xml.replace("<Menu id=\"M_On\"><VariableRef variableId=\"V_Mode\"/></Menu>",
                    "<Menu id=\"M_On\"><VariableRef variableId=\"V_Mode\"/><MenuRef menuId=\"M_Param\"/>"
                    "<MenuRef menuId=\"M_On\"/></Menu>");
        Decoded d(xml);
        QVERIFY(d.a);
        TLive_Table t;
        TRowList r;
        int n = 0;
        ShowDataSection(d.a->MenuSRSet->Param_MenuId, d.a.get(), t, n, r, Dot);
        // Still the 12 rows of parameter_rows: the walk ends and adds no row twice.
        QCOMPARE(n, 12);
    }

    // ---------------------------------------------------------------- catalog

    void catalog_search()
    {
        QTemporaryDir dir;
        const QString c = dir.path();
        auto put = [&](const QString &name, const QByteArray &bytes) { return Write_Test_File(c + "/" + name, bytes); };
        // B_match and b_match both match 888/4711 and differ only in letter case.
        QVERIFY(put("a_other.xml", Live_Test_IODD(888, 1)));
        QVERIFY(put("B_match.xml", Live_Test_IODD(888, 4711, "Second")));
        QVERIFY(put("b_match.XML", Live_Test_IODD(888, 4711, "Third")));
        QVERIFY(put("0_broken.xml", Live_Test_IODD(888, 4711).replace("</IODevice>", "</IODev>")));
        QVERIFY(put("0_text.xml", Live_Test_IODD(888, 4711).replace("vendorId=\"888\"", "vendorId=\"eight\"")));
        QVERIFY(put("0_readonly.xml", Live_Test_IODD(888, 4711)));
        QVERIFY(put("match.txt", Live_Test_IODD(888, 4711)));
        // The owner can still read the file, so CheckIODDwithVendorDevice can open it below.
        QVERIFY(QFile::setPermissions(c + "/0_readonly.xml", QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QVERIFY(QDir(c).mkdir("0_folder.xml"));

        QStringList names = Catalog_Search_Names(c);
        QVERIFY(!names.contains("0_readonly.xml"));
        QVERIFY(!names.contains("0_folder.xml"));
        QVERIFY(!names.contains("match.txt"));

        const QString expected = c + "/B_match.xml";
        // The direct search returns B_match.xml, not b_match.XML.
        QCOMPARE(SerchIODDfromCatalog(888, 4711, c), expected);
        TCatalog_Identities ids;
        // Read scans the directory once. Find must agree with the direct search.
        ids.Read(c);
        QCOMPARE(ids.Find(888, 4711), expected);
        QCOMPARE(ids.Find(888, 1), c + "/a_other.xml");
        QCOMPARE(ids.Find(1, 1), QString());
        QCOMPARE(SerchIODDfromCatalog(1, 1, c), QString());
        QVERIFY(CheckIODDwithVendorDevice(c + "/0_readonly.xml", 888, 4711)); // the file itself matches
        QVERIFY(!CheckIODDwithVendorDevice(c + "/0_broken.xml", 888, 4711));
        QVERIFY(!CheckIODDwithVendorDevice(c + "/missing.xml", 888, 4711));
        // Judged as the IODD reader judges it: a document it refuses (XML 1.1)
        // is no match.
        QByteArray v11 = Live_Test_IODD(888, 4711);
        // Sets the declared version to 1.1, or adds a 1.1 declaration if the fixture has none.
        v11 = v11.startsWith("<?xml") ? v11.replace("version=\"1.0\"", "version=\"1.1\"")
                                      : "<?xml version=\"1.1\"?>" + v11;
        QVERIFY(put("0_v11.xml", v11));
        QVERIFY(!CheckIODDwithVendorDevice(c + "/0_v11.xml", 888, 4711));
        QVERIFY(QFile::remove(c + "/0_v11.xml"));

        // Only matching names that are broken: nothing is found, the search
        // reads on to the end.
        QVERIFY(QFile::remove(c + "/B_match.xml"));
        QVERIFY(QFile::remove(c + "/b_match.XML"));
        QCOMPARE(SerchIODDfromCatalog(888, 4711, c), QString());
        // Read again, as ids still holds what the first Read found.
        ids.Read(c);
        QCOMPARE(ids.Find(888, 4711), QString());
    }
};

QTEST_GUILESS_MAIN(TestLiveTables)
#include "tst_live_tables.moc"
