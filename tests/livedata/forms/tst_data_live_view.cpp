// The live view headless: its channels after the connection dialog, the
// scan against the simulated converter on 127.0.0.1 with a catalog folder of
// fixture IODDs, the question for an unknown device, the IODD button, the
// tables with their editors and change marks, closing, and the two inert
// forms of the older view.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

#include <functional>
#include <memory>

#include "common/forms/rule_grid.h"
#include "common/lang_format.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "livedata/forms/TFDataLiveView.h"
#include "livedata/forms/live_firmware_page.h"
#include "livedata/forms/TFIOLinkPDSetValue.h"
#include "livedata/forms/TFLiveView.h"
#include "livedata/iolink_livedata.h"
#include "livedata/live_iodd_fixture.h"
#include "livedata/livedata_sim.h"
#include "support/focus_shown.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "support/user_keys.h"

namespace {

// Answers the catalog dialog when it comes up modally: picks the row of
// `file`, or cancels when it is empty.
class TCatalog_Answer : public QObject {
public:
    explicit TCatalog_Answer(const QString &file) : file_(file)
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QApplication::activeModalWidget() != FIOLink_IODD_Catalog)
                return;
            ++shown;
            TRuleGrid *g = FIOLink_IODD_Catalog->ASG_IODD_Cat;
            for (int r = 1; !file_.isEmpty() && r < g->Row_Count(); ++r)
                if (g->Cells(2, r) == file_) {
                    g->Select_Row(r);
                    FIOLink_IODD_Catalog->Btn_OKClick();
                    return;
                }
            FIOLink_IODD_Catalog->reject();
        });
        timer_.start(10);
    }
    int shown = 0;

private:
    QString file_;
    QTimer timer_;
};

QStringList Items(const QComboBox *cb)
{
    QStringList out;
    for (int i = 0; i < cb->count(); ++i)
        out << cb->itemText(i);
    return out;
}

QStringList Channel_Items(int n)
{
    QStringList out;
    for (int c = 1; c <= n; ++c)
        out << QStringLiteral("Channel %1").arg(c);
    return out;
}

const QString Sensor_Item = QStringLiteral("Channel 1 [Vendor = Acme; Device = Sensor]");

} // namespace

class TestDataLiveView : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    std::unique_ptr<TLiveData_Sim> sim;
    TFDataLiveView *v = nullptr;

    // The simulator started on `scenario` and the form pointed at it; false
    // when it did not start.
    [[nodiscard]] bool start_sim(const QByteArray &scenario)
    {
        if (!Start_Live_Sim(sim, scenario))
            return false;
        qputenv("CONFIGURATOR_LIVEDATA_PORT", QByteArray::number(sim->port()));
        v->IP_Address_Device = QStringLiteral("127.0.0.1");
        return true;
    }

    static QString catalog_file(const QString &name) { return IODD_Catalog_Path + "/" + name; }

    // The catalog's sensor.xml opened on the channel; false when the channel
    // does not take it.
    [[nodiscard]] bool open_sensor(int index)
    {
        int first = -1;
        v->Open_IODD_File(catalog_file("sensor.xml"), index, first);
        return v->Channels.IODD(index) != nullptr;
    }

    // Types `text` into a value cell of a grid and commits it; false when no
    // line editor opens or the cell does not take the text.
    [[nodiscard]] static bool type_cell(TRuleGrid *g, int col, int row, const QString &text)
    {
        g->Set_Current(col, row);
        g->edit(g->model()->index(row - 1, col));
        QLineEdit *line = nullptr;
        if (!QTest::qWaitFor([&] { return (line = g->findChild<QLineEdit *>()) && line->isVisible(); }))
            return false;
        line->selectAll();
        QTest::keyClicks(line, text);
        g->Set_Current(0, 1);
        return QTest::qWaitFor([&] { return g->Cells(col, row) == text; });
    }

private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        qputenv("CONFIGURATOR_LIVEDATA_LISTEN_PORT", "0");
    }

    void init()
    {
        dir = std::make_unique<TempProgramDir>();
        QVERIFY(Write_Test_File(catalog_file("sensor.xml"), Live_Test_IODD(888, 4711)));
        QVERIFY(Write_Test_File(catalog_file("other.xml"), Live_Test_IODD(888, 1, "Other")));
        FIOLink_IODD_Catalog = new TFIOLink_IODD_Catalog;
        // As the program wires the catalog dialog to the view.
        Live_IODD_Catalog_Choice = [](QString &name) {
            if (FIOLink_IODD_Catalog->exec() != QDialog::Accepted)
                return false;
            name = FIOLink_IODD_Catalog->Selected_File_Name();
            return true;
        };
        v = FDataLiveView = new TFDataLiveView;
        v->Ensure_Built(); // the cases reach the widgets before showing
    }

    void cleanup()
    {
        delete FDataLiveView;
        FDataLiveView = v = nullptr;
        delete FIOLink_IODD_Catalog;
        FIOLink_IODD_Catalog = nullptr;
        Live_IODD_Catalog_Choice = nullptr;
        IOLinkLiveDataThread.reset();
        sim.reset();
        qunsetenv("CONFIGURATOR_LIVEDATA_PORT");
        dir.reset();
    }

    void channels_follow_the_connection()
    {
        QCOMPARE(Items(v->CB_Channels), Channel_Items(8));
        v->SetNumChannels(4);
        QCOMPARE(Items(v->CB_Channels), Channel_Items(4));
        QCOMPARE(v->Channels.Channel_List.size(), size_t(4));
        QVERIFY(open_sensor(1));
        QCOMPARE(v->CB_Channels->itemText(1), QString("Channel 2 [Vendor = Acme; Device = Sensor]"));
        QCOMPARE(v->CB_Channels->currentIndex(), 1);

        // Each showing: "Channel n" items only, the first selected; the IODD stays.
        v->show();
        QCOMPARE(Items(v->CB_Channels), Channel_Items(4));
        QCOMPARE(v->CB_Channels->currentIndex(), 0);
        QVERIFY(v->Channels.IODD(1));
        QVERIFY(!v->findChild<QTabWidget *>("PC")->isTabVisible(4)); // no firmware page

        // The same count changes nothing; an eight-port master frees every IODD.
        v->SetNumChannels(4);
        QVERIFY(v->Channels.IODD(1));
        v->SetNumChannels(8);
        QCOMPARE(Items(v->CB_Channels), Channel_Items(8));
        QCOMPARE(v->Channels.Channel_List.size(), size_t(8));
        for (int i = 0; i < 8; ++i)
            QVERIFY(!v->Channels.IODD(i));
    }

    void scan_finds_the_catalog_file()
    {
        // The device on port 1 holds the string the identity table shows.
        QVERIFY(start_sim("device 1 888 4711\ndevice 2 999 77\nparam 1 74 0 6162630000000000\n"));
        v->Requests.Worker_TimeOut = 30000; // every port answers: long, so that a busy machine sends nothing twice
        v->CB_Channels->setItemText(1, "Channel 2 [kept]");
        MessageRecorder rec(Msg_No);
        v->Btn_ScanClick();

        QStringList expected = Channel_Items(8);
        expected[0] = Sensor_Item;
        expected[1] = "Channel 2 [kept]"; // No changes nothing
        QCOMPARE(Items(v->CB_Channels), expected);
        QCOMPARE(v->CB_Channels->currentIndex(), 0);
        QVERIFY(v->Channels.IODD(0));
        QVERIFY(!v->Channels.IODD(1));
        QCOMPARE(v->ASG_Param->Data_Rows(), 12);
        QCOMPARE(v->ASG_Ident->Cells(Live_Col::Value, 1), QString("abc"));
        QCOMPARE(v->ASG_PD_IN->Data_Rows(), 3);

        QCOMPARE(rec.entries().size(), 1);
        QCOMPARE(rec.entries()[0].kind, MsgKind::Confirmation);
        QCOMPARE(rec.entries()[0].buttons, Msg_Yes | Msg_No);
        QCOMPARE(rec.entries()[0].text, QString("Channel 2. Unable to find IODD file form Vendor ID 999 and Device "
                                                "ID 77 in catalog. Do you want to add descriptor file?"));
        // The scan asks every port once; the reads of the shown channel follow.
        QStringList sent = sim->commands().mid(0, 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(sent.value(i), QString("PARAMETER:R.%1.00000.000.016").arg(i + 1));
        QCOMPARE(sim->commands().value(8), QString("READ_PROTOCOLS_STATUS"));
    }

    void unknown_device_and_the_catalog()
    {
        QVERIFY(start_sim("device 2 999 77\n"));
        v->CB_Channels->setItemText(1, "Channel 2 [old]");
        {
            // Yes, then the catalog cancelled: "Channel 2".
            MessageRecorder rec(Msg_Yes);
            TCatalog_Answer answer{QString()};
            v->Btn_ScanClick();
            QCOMPARE(answer.shown, 1);
            QCOMPARE(v->CB_Channels->itemText(1), QString("Channel 2"));
            QVERIFY(!v->Channels.IODD(1));
            QCOMPARE(v->CB_Channels->currentIndex(), 0); // nothing opened: no channel shown
        }
        {
            // Yes, then a file picked: it is opened for channel 2 and shown.
            MessageRecorder rec(Msg_Yes);
            TCatalog_Answer answer{"other.xml"};
            v->Btn_ScanClick();
            QCOMPARE(v->CB_Channels->itemText(1), QString("Channel 2 [Vendor = Acme; Device = Other]"));
            QCOMPARE(v->CB_Channels->currentIndex(), 1);
            QCOMPARE(v->ASG_Param->Data_Rows(), 12);
        }
    }

    void iodd_button_checks_the_device()
    {
        QVERIFY(start_sim("device 1 888 4711\n"));
        MessageRecorder rec;
        {
            // Another device on the port: "Channel 1", the IODD stays attached.
            TCatalog_Answer answer{"other.xml"};
            v->CB_Channels->setCurrentIndex(0);
            v->Btn_IODDClick();
            QCOMPARE(answer.shown, 1);
            QCOMPARE(v->CB_Channels->itemText(0), QString("Channel 1"));
            QCOMPARE(v->CB_Channels->currentIndex(), 0);
            QVERIFY(v->Channels.IODD(0));
            QCOMPARE(v->ASG_Param->Cells(Live_Col::VarID, 1), QString()); // not shown
        }
        {
            // The matching one is shown.
            TCatalog_Answer answer{"sensor.xml"};
            v->Btn_IODDClick();
            QCOMPARE(v->CB_Channels->itemText(0), Sensor_Item);
            QCOMPARE(v->ASG_Param->Data_Rows(), 12);
        }
        {
            // Another one for the channel shown that does not match: it
            // replaces the IODD shown, whose rows and value buttons go.
            TCatalog_Answer answer{"other.xml"};
            v->Btn_IODDClick();
            QCOMPARE(v->CB_Channels->itemText(0), QString("Channel 1"));
            QVERIFY(v->RowASG_Var.empty());
            QCOMPARE(v->ASG_Param->Data_Rows(), 1);
            QCOMPARE(v->ASG_Param->Cells(Live_Col::VarID, 1), QString());
            QVERIFY(!v->ASG_Param->indexWidget(v->ASG_Param->model()->index(10, Live_Col::Value)));
        }
        {
            // No device answering on port 3: the choice is accepted.
            TCatalog_Answer answer{"other.xml"};
            v->CB_Channels->setCurrentIndex(2);
            v->Btn_IODDClick();
            QCOMPARE(v->CB_Channels->itemText(2), QString("Channel 3 [Vendor = Acme; Device = Other]"));
            QCOMPARE(v->ASG_Param->Cells(Live_Col::VarID, 1), QString("V_Rec"));
        }
        {
            // A cancelled choice counts as no match.
            TCatalog_Answer answer{QString()};
            v->Btn_IODDClick();
            QCOMPARE(v->CB_Channels->itemText(2), QString("Channel 3"));
        }
        QVERIFY(rec.entries().isEmpty());
    }

    void tables_editors_and_change_marks()
    {
        QVERIFY(open_sensor(0));
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v));
        v->PC->setCurrentWidget(v->TS_Params);
        v->CB_ChannelsChange(0);
        TRuleGrid *g = v->ASG_Param;
        QCOMPARE(g->Data_Rows(), 12);
        QCOMPARE(v->RowASG_Var.size(), size_t(12));

        // Only the value column can be edited, and not where "Read Only".
        QVERIFY(g->Is_Read_Only(Live_Col::Name, 1));
        QVERIFY(!g->Is_Read_Only(Live_Col::Value, 1));
        QVERIFY(g->Is_Read_Only(Live_Col::Value, 3));  // "Read Only"
        QVERIFY(!g->Is_Read_Only(Live_Col::Value, 4)); // "Write Only"
        QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
        g->edit(g->model()->index(2, Live_Col::Value));
        QVERIFY(!g->findChild<QLineEdit *>() || !g->findChild<QLineEdit *>()->isVisible());
        QCOMPARE(g->Cell_Color(Live_Col::Value, 1), QColor(Qt::white));

        // Editors: a list, an editable list, a plain edit.
        QCOMPARE(g->Combo_Items(Live_Col::Value, 5), (QStringList{"One", "Two"}));
        QCOMPARE(g->Combo_Items(Live_Col::Value, 6), (QStringList{"Five"}));
        QVERIFY(!g->Has_Combo(Live_Col::Value, 7));

        // Value buttons with their captions.
        auto *b = qobject_cast<QPushButton *>(g->indexWidget(g->model()->index(10, Live_Col::Value)));
        QVERIFY(b);
        QCOMPARE(b->text(), QString("Restore"));
        QVERIFY(!g->indexWidget(g->model()->index(9, Live_Col::Value)));

        // Change marks: another value, then the shown one again.
        QVERIFY(type_cell(g, Live_Col::Value, 7, "5"));
        QCOMPARE(g->Cell_Color(Live_Col::Value, 7), QColor(0xFF, 0xFF, 0x00));
        QVERIFY(v->RowASG_Var[6]->ValueChange);
        QVERIFY(type_cell(g, Live_Col::Value, 7, "-2"));
        QCOMPARE(g->Cell_Color(Live_Col::Value, 7), g->palette().color(QPalette::Base));
        QVERIFY(!v->RowASG_Var[6]->ValueChange);

        // Process data: in not editable, out only its value column.
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Name, 3), QString("Level_3"));
        QVERIFY(v->ASG_PD_IN->Is_Read_Only(Live_Col::PD_Value, 1));
        QVERIFY(!v->ASG_PD_OUT->Is_Read_Only(Live_Col::PD_Value, 1));
        QVERIFY(v->ASG_PD_OUT->Is_Read_Only(Live_Col::PD_Name, 1));
        QCOMPARE(v->ASG_PD_OUT->Combo_Items(Live_Col::PD_Value, 1), (QStringList{"False", "Open"}));
        QCOMPARE(v->ASG_PD_OUT->Cells(Live_Col::PD_Unit, 2), QString(u8"°C"));

        // A channel without an IODD: the tables are erased, the buttons gone.
        v->CB_ChannelsChange(1);
        QCOMPARE(g->Data_Rows(), 1);
        QCOMPARE(g->Cells(Live_Col::VarID, 1), QString());
        QVERIFY(!g->indexWidget(g->model()->index(10, Live_Col::Value)));

        // Closing frees every IODD and erases the tables.
        v->CB_ChannelsChange(0);
        QCOMPARE(g->Data_Rows(), 12);
        v->reject();
        QVERIFY(!v->Channels.IODD(0));
        QCOMPARE(g->Data_Rows(), 1);
        QCOMPARE(v->ASG_PD_IN->Cells(Live_Col::PD_Name, 1), QString());
        QVERIFY(v->RowASG_Var.empty() && v->RowASG_PD_In.empty());
        QCOMPARE(v->ASG_Param->Cells(Live_Col::Value, 0), QString("Value")); // headers stay
    }

    void empty_address_does_nothing()
    {
        v->IP_Address_Device = "  ";
        v->Btn_ScanClick();
        QVERIFY(!IOLinkLiveDataThread);
        QVERIFY(v->checkVendorProduct(1));
    }

    void headers_and_texts()
    {
        QCOMPARE(v->windowTitle(), LT(5000));
        QCOMPARE(v->ASG_Ident->Cells(0, 0), QString("VarID"));
        QCOMPARE(v->ASG_Diagn->Cells(11, 0), QString("Description"));
        QCOMPARE(v->ASG_PD_OUT->Cells(3, 0), QString("Dim(Bits)"));
        QCOMPARE(v->ASG_PD_IN->columnCount(), 7);
        QCOMPARE(v->ASG_Param->columnCount(), 12);
        QCOMPARE(v->PC->tabText(1), QString("Variables - Parameters"));
        QCOMPARE(v->CB_EnCyclicRead->text(), QString("Enable Cyclec Read"));
    }

    void firmware_page_follows_the_hub_check()
    {
        qputenv("CONFIGURATOR_HUB_VENDOR_ID", "888");
        qputenv("CONFIGURATOR_HUB_DEVICE_IDS", "4711");
        const auto tab_shown = [this] { return v->PC->isTabVisible(v->PC->indexOf(v->TS_Firmware_Update)); };
        QVERIFY(!tab_shown());
        TIODD hub;
        hub.ProfileBody.DeviceIdentity.VendorId = "888";
        hub.ProfileBody.DeviceIdentity.DeviceId = "4711";
        hub.MenuSRSet = std::make_unique<TMenuSet>();
        auto rev = std::make_unique<TMenuSetVar>();
        rev->VariableID = "V_FirmwareRevision";
        rev->Value = "1.9";
        hub.MenuSRSet->ListVar.push_back(std::move(rev));
        QCOMPARE(v->Firmware_Page->CheckFirmwareUpdate(&hub), QString("1.9"));
        QVERIFY(tab_shown());
        // The check asks the view for the converter and the selected channel.
        v->IP_Address_Device = "127.0.0.1";
        QCOMPARE(v->Firmware_Page->Device_Address(), QString("127.0.0.1"));
        QCOMPARE(v->Firmware_Page->Selected_Channel_Item(), v->CB_Channels->currentIndex());
        hub.ProfileBody.DeviceIdentity.DeviceId = "4712";
        QCOMPARE(v->Firmware_Page->CheckFirmwareUpdate(&hub), QString());
        QVERIFY(!tab_shown());
        qunsetenv("CONFIGURATOR_HUB_VENDOR_ID");
        qunsetenv("CONFIGURATOR_HUB_DEVICE_IDS");
    }

    // The program creates the view at start: its widgets wait for the first
    // showing (or Ensure_Built), and then carry the texts of the language
    // loaded when the view was created.
    void widgets_wait_for_the_first_showing_data()
    {
        QTest::addColumn<bool>("by_showing");
        QTest::newRow("shown") << true;
        QTest::newRow("Ensure_Built") << false;
    }
    void widgets_wait_for_the_first_showing()
    {
        QFETCH(bool, by_showing);
        struct Restore {
            ~Restore() { Load_Default_Texts(); }
        } restore;
        TFDataLiveView fresh;
        QVERIFY(!fresh.Is_Built());
        QVERIFY(fresh.findChildren<TRuleGrid *>().isEmpty());
        QVERIFY(fresh.findChildren<QWidget *>().isEmpty());
        QCOMPARE(fresh.windowTitle(), Default_Text(5000));
        // What the program does before showing it: no widget made.
        fresh.SetNumChannels(4);
        QCOMPARE(fresh.NumChannels(), 4);
        QVERIFY(!fresh.Selected_IODD());
        fresh.IP_Address_Device = QStringLiteral("127.0.0.1");
        QVERIFY(!fresh.Is_Built());
        QVERIFY(fresh.findChildren<TRuleGrid *>().isEmpty());

        Apply_Language_Text("STR5000 = Live B\nSTR5001 = Desc B\nSTR5004 = Lesen\nSTR5005 = Hint B\n"
                            "STR5012 = Ident B\nSTR5016 = Var B\nSTR5047 = Out B\n");
        if (by_showing)
            fresh.show();
        else
            fresh.Ensure_Built();
        QVERIFY(fresh.Is_Built());
        QCOMPARE(fresh.findChildren<TRuleGrid *>().size(), 5);
        QCOMPARE(fresh.windowTitle(), Default_Text(5000));
        QCOMPARE(fresh.L_SW_Desc->text(), Default_Text(5001));
        QCOMPARE(fresh.Btn_Read->text(), Default_Text(5004));
        QCOMPARE(fresh.Btn_Read->toolTip(), Default_Text(5005));
        QCOMPARE(fresh.PC->tabText(0), Default_Text(5012));
        QCOMPARE(fresh.ASG_Ident->Cells(0, 0), QString("VarID"));
        QCOMPARE(fresh.ASG_PD_OUT->Cells(0, 0), Default_Text(5047));
        QCOMPARE(Items(fresh.CB_Channels), Channel_Items(4));
        QCOMPARE(fresh.CB_Channels->currentIndex(), 0);
        QVERIFY(!fresh.PC->isTabVisible(fresh.PC->indexOf(fresh.TS_Firmware_Update)));
        // Built once: a showing after Ensure_Built makes nothing more.
        fresh.show();
        QCOMPARE(fresh.findChildren<TRuleGrid *>().size(), 5);
    }

    // Read and Scan disable the view while they wait for the converter;
    // afterwards the button pressed has the focus again and shows it, and
    // Tab goes on from there.
    void focus_comes_back_after_the_wait_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("next"); // where Tab goes from it
        QTest::newRow("Read") << "Btn_Read"
                              << "Btn_Write";
        QTest::newRow("Scan") << "Btn_Scan"
                              << "Btn_IODD";
    }
    void focus_comes_back_after_the_wait()
    {
        QFETCH(QString, button);
        QFETCH(QString, next);
        QVERIFY(start_sim("device 1 888 4711\nparam 1 74 0 6162630000000000\n"));
        v->Requests.Worker_TimeOut = 30000; // every port answers
        QVERIFY(Show_Active(v));
        QVERIFY(open_sensor(0));
        auto *b = v->findChild<QPushButton *>(button);
        b->setFocus(Qt::TabFocusReason);
        MessageRecorder rec(Msg_No);
        QSignalSpy pressed(b, &QAbstractButton::clicked);
        User_Presses(Qt::Key_Return);
        QCOMPARE(pressed.size(), 1);
        QVERIFY(!sim->commands().isEmpty()); // it waited for the converter
        QCOMPARE(v->CB_Channels->currentText(), Sensor_Item);
        QCOMPARE(Widget_Name(QApplication::focusWidget()), button);
        QVERIFY(!Focus_Mark_Shown(b).isNull());
        User_Tabs(true);
        QCOMPARE(Widget_Name(QApplication::focusWidget()), next);
    }

    void older_view_forms_are_inert()
    {
        TFLiveView live;
        TFIOLinkPDSetValue value;
        QCOMPARE(live.windowTitle(), LT(5000));
        QCOMPARE(value.windowTitle(), QString("IO-Link Data Set Value"));
        value.Ensure_Built();
        QCOMPARE(value.Btn_Cancel->text(), QString("Cancel"));
        QCOMPARE(value.size(), QSize(290, 150));
        QVERIFY(!live.isVisible() && !value.isVisible());
    }
};

QTEST_MAIN(TestDataLiveView)
#include "tst_data_live_view.moc"
