// The I/O hub's form: its channel set, its layout, and its showing, which
// makes the channel set and reads only the root of IO_Configuration.xml.
#include <QTest>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "iolink/forms/TFIO_Set_Access.h"
#include "iolink/io_hub_config.h"
#include "support/test_env.h"
#include "support/test_files.h"

// Each test gets a fresh temporary directory, and init points the globals ParGen_File and
// IO_Configuration_File into it. Neither file is created in init; a test writes only the files it
// needs.
class TestIOHubForm : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    // The default language texts are loaded once, so captions and headers compare against their
    // English defaults.
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        ParGen_File = dir_->filePath(QStringLiteral("ParGen.xml"));
        IO_Configuration_File = dir_->filePath(QStringLiteral("IO_Configuration.xml"));
    }
    // The globals are emptied before the directory is removed, so nothing is left pointing into a
    // deleted folder.
    void cleanup()
    {
        ParGen_File.clear();
        IO_Configuration_File.clear();
        dir_.reset();
    }

    // An empty name and a model name must both give the same fixed channel set.
    void channel_set_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no name") << QString();
        QTest::newRow("a model") << QStringLiteral("QB41-HUB");
    }
    void channel_set()
    {
        QFETCH(QString, name);
        const TConfHW hw(name);
        // Eight digital inputs and eight analog inputs are expected, with no outputs of either
        // kind.
        QCOMPARE(hw.List_DI.size(), 8);
        QCOMPARE(hw.List_AI.size(), 8);
        QVERIFY(hw.List_DO.isEmpty());
        QVERIFY(hw.List_AO.isEmpty());
        for (const TDigIn &d : hw.List_DI) {
            QCOMPARE(d.LedModeState, dlmsHigh);
            QCOMPARE(d.LedModeAction, lmaOff);
            QVERIFY(d.Mnemonic.isEmpty());
        }
        for (const TAnaIn &a : hw.List_AI) {
            QCOMPARE(a.LedModeState, almsInRange);
            QCOMPARE(a.LedModeAction, lmaOff);
            // The three texts are joined, so together they must read "000".
            QCOMPARE(a.Offset + a.LowRange + a.HighRange, QStringLiteral("000"));
            QCOMPARE(a.AnaType, atCurrent);
            QVERIFY(a.Mnemonic.isEmpty());
        }
    }

    // Ensure_Built builds the widgets without showing the form. SW_Code_Caption is set before the
    // build so the label takes it, and it is emptied at the end for the tests that follow.
    void layout()
    {
        SW_Code_Caption = QStringLiteral("SW-CODE");
        TFIO_Set_Access f;
        QVERIFY(!f.isVisible());
        f.Ensure_Built();
        QCOMPARE(f.windowTitle(), QStringLiteral("I/O Set Access"));
        QCOMPARE(f.size(), QSize(1256, 337));
        QCOMPARE(f.L_SW_Code->text(), QStringLiteral("SW-CODE"));
        QVERIFY(f.Hint_DI.isEmpty() && f.Hint_AI.isEmpty());
        // No channel set exists before the form is shown.
        QVERIFY(!f.CongHW);
        QCOMPARE(f.CT_TypeSignal->count(), 0);
        QCOMPARE(f.CT_TableSignals->count(), 0);
        QStringList headers;
        // Row 0 of the analog grid holds the column headers.
        for (int c = 0; c < f.ACG->columnCount(); ++c)
            headers << f.ACG->Cells(c, 0);
        QCOMPARE(headers, QStringList({"Pins", "Low Level", "High Level", "Offset", "En. Relay", "Active Relay",
                                       "Sample Time", "Sample", "Mnemonic", "Map (Byte)"}));
        QVERIFY(f.ACG->Is_Check_Column(4));
        // Row 1 is the first data row; column 5 offers the relay modes and column 7 the sample
        // counts.
        QCOMPARE(f.ACG->Combo_Items(5, 1),
                 QStringList({"In Range", "Outside Range", "Below Low Level", "Above High Level"}));
        QCOMPARE(f.ACG->Combo_Items(7, 1), QStringList({"1", "8", "16"}));
        QCOMPARE(f.CB_AI_Active_Relay->currentText(), QStringLiteral("In Range"));
        QCOMPARE(f.CB_AI_Active_Relay->count(), 4);
        QCOMPARE(f.CB_AI_Sample->currentText(), QStringLiteral("1"));
        QStringList buttons;
        for (QPushButton *b : {f.Btn_OK, f.Btn_Cancel, f.Btn_DelRow, f.Btn_InsRow, f.Btn_CopyRow, f.Btn_PasteRow})
            buttons << b->text();
        QCOMPARE(buttons, QStringList({"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row"}));
        SW_Code_Caption.clear();
    }

    // The showing makes the channel set and takes the file's root only; a
    // file that is missing reads nothing, one that is damaged is reported.
    void showing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("errors");
        QTest::newRow("root and children")
                << QByteArray("<IO_Configuration><DI Mnemonic=\"x\"/></IO_Configuration><!--SW_VERSION = 1-->")
                << QStringLiteral("IO_Configuration") << 0;
        QTest::newRow("no file") << QByteArray() << QString() << 0;
        QTest::newRow("damaged") << QByteArray("<IO_Configuration><DI>") << QString() << 1;
    }
    // The ParGen.xml names the device, and IO_Hub_Device_Name must read it back. For the "no file"
    // row nothing is written, so IO_Configuration.xml is missing. The MessageRecorder captures
    // every message the showing raises. The showing builds the eight-input channel set even when
    // the file is missing or damaged. Only the root element's tag is checked, and a damaged file
    // gives an empty tag and one message naming the file. Hiding the form releases the channel set
    // again.
    void showing()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, root);
        QFETCH(int, errors);
        QVERIFY(Write_Test_File(ParGen_File,
                                "<Par_Gen><Select_Device_Select_Device>HUB-8</Select_Device_Select_Device></Par_Gen>"));
        QCOMPARE(IO_Hub_Device_Name(ParGen_File), QStringLiteral("HUB-8"));
        if (!file.isEmpty())
            QVERIFY(Write_Test_File(IO_Configuration_File, file));
        MessageRecorder rec;
        TFIO_Set_Access f;
        f.show();
        QVERIFY(f.CongHW);
        QCOMPARE(f.CongHW->List_DI.size(), 8);
        QCOMPARE(f.Root.tagName(), root);
        QCOMPARE(rec.texts().size(), errors);
        if (errors)
            QVERIFY(rec.texts().first().contains(IO_Configuration_File));
        f.hide();
        QVERIFY(!f.CongHW);
    }
};

QTEST_MAIN(TestIOHubForm)
#include "tst_io_hub_form.moc"
