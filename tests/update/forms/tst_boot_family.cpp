// The IO-Link master family in the update dialog: the boot-mode search
// dialog driven headless with announcements sent to 127.0.0.1 and the pinger
// replaced, its hand-over to the update dialog, and the family's update
// through the dialog with the stand-in updater.
#include "boot_search_fixture.h"
#include "update/bank_builders.h"
#include "update/update_job_41x.h"
#include "update/update_run.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Builds the smallest ParGen.xml the update needs: model, fieldbus and IIoT protocol go verbatim
// into their select elements, with no escaping, followed by a version comment line.
QByteArray pargen(const char *model, const char *fieldbus, const char *iiot)
{
    return QByteArray("<Par_Gen><Select_Device_Select_Device>") + model
           + "</Select_Device_Select_Device><Select_Protocol_Select_Protocol>" + fieldbus
           + "</Select_Protocol_Select_Protocol><Select_IIoT_Protocol_Select_IIoT_Protocol>" + iiot
           + "</Select_IIoT_Protocol_Select_IIoT_Protocol></Par_Gen>\n<!--SW_VERSION = 1.000-->\n";
}

} // namespace

// Each test gets a fresh Boot_Search_Setup from init and loses it in cleanup, so the search
// dialog, the update dialog, the UDP senders and the pinger never carry state from one test into
// the next; the helpers below read the grid, the Select button and the address edits through that
// setup.
class TestBootFamily : public QObject {
    Q_OBJECT
    std::unique_ptr<Boot_Search_Setup> setup;

    QTableWidget *grid() { return setup->grid(); }
    QPushButton *ok() { return setup->search->findChild<QPushButton *>(QStringLiteral("Btn_OK")); }
    // A cell that was never filled has no item, so this returns an empty string instead of
    // dereferencing null; tests compare blank cells against QString().
    QString cell(int row, int col)
    {
        const QTableWidgetItem *it = grid()->item(row, col);
        return it ? it->text() : QString();
    }
    // The result says whether the datagram could be sent, so every call is wrapped in QVERIFY and
    // a failed send is not mistaken for an ignored announcement.
    [[nodiscard]] bool announce(int host, const QByteArray &data) { return setup->announce(host, data); }
    QLineEdit *edit(int i) { return setup->edit(i); }
    // Joins edits 1 to 4 in order with dots, so the four address edits are numbered from 1, not 0.
    QString boot_ip()
    {
        return edit(1)->text() + '.' + edit(2)->text() + '.' + edit(3)->text() + '.' + edit(4)->text();
    }
    void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

private slots:
    // Loaded once for the whole run so LT() and the captions used by the dialogs resolve in every
    // test.
    void initTestCase() { Load_Default_Texts(); }
    // Sets the globals the dialogs read: a project P1 under Projects_Path, its bin folder where
    // the bank files are written, the ParGen and IO-Link file paths inside it, and the two boot
    // options reset to the values the tests expect.
    void init()
    {
        setup = std::make_unique<Boot_Search_Setup>();
        Project_Name = QStringLiteral("P1");
        Project_Path = Projects_Path + QStringLiteral("/P1");
        QDir().mkpath(Project_Path + QStringLiteral("/bin"));
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        Boot_Update_Option = 0;
        Boot_Read_Back = true;
    }
    // Resetting setup first closes the dialogs and their sockets; the four variables are unset so
    // a test that does not set them never starts the updater configured by an earlier one.
    void cleanup()
    {
        setup.reset();
        for (const char *v :
             {"CONFIGURATOR_UPDATER", "UPDATER_STANDIN_JOB", "UPDATER_STANDIN_OUT", "UPDATER_STANDIN_EXIT"})
            qunsetenv(v);
    }

    // Checks the state before any announcement: the grid holds one empty row, not zero rows, and
    // Select stays disabled until a device row exists.
    void texts_and_layout()
    {
        setup->search->show();
        QCOMPARE(setup->search->windowTitle(), QStringLiteral("Search Devices"));
        QCOMPARE(setup->search->size(), QSize(500, 337));
        QCOMPARE(ok()->text(), QStringLiteral("Select"));
        QCOMPARE(setup->search->findChild<QPushButton *>(QStringLiteral("Btn_Cancel"))->text(),
                 QStringLiteral("Cancel"));
        QStringList headers;
        QList<int> widths;
        for (int c = 0; c < grid()->columnCount(); ++c) {
            headers << grid()->horizontalHeaderItem(c)->text();
            widths << grid()->columnWidth(c);
        }
        QCOMPARE(headers, QStringList({"N", "IP Address", "MAC Address", "Ping"}));
        QCOMPARE(widths, QList<int>({50, 150, 150, 64}));
        QCOMPARE(grid()->rowCount(), 1);
        QVERIFY(!ok()->isEnabled());
    }

    // Start-up stays light: a freshly created dialog holds no widget (only
    // what its constructor keeps) until it is shown or Ensure_Built is
    // called; the widgets are built once.
    void widgets_built_at_first_showing_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("title");    // kept by the constructor
        QTest::addColumn<QSize>("size");       // kept by the constructor
        QTest::addColumn<QStringList>("kept"); // objects the constructor keeps
        QTest::addColumn<QString>("widget");   // one of the built widgets
        // The update dialog keeps no child object before it is built, and its title is the program
        // caption.
        QTest::newRow("FBoot") << "FBoot" << Program_Caption() << QSize(449, 230) << QStringList() << "Btn_Update";
        // The search dialog keeps its timer and UDP server as direct children before it is built,
        // but still no widget.
        QTest::newRow("FBootSearchDevices")
                << "FBootSearchDevices"
                << "Search Devices" << QSize(500, 337) << QStringList({"TimerUpdate", "IdUDPServer1"}) << "ACG";
    }
    void widgets_built_at_first_showing()
    {
        QFETCH(QString, form);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QFETCH(QStringList, kept);
        QFETCH(QString, widget);
        // A new form on each pass, so both ways of building start from the unbuilt state.
        auto make = [&]() -> std::unique_ptr<TBaseForm> {
            if (form == QLatin1String("FBoot"))
                return std::make_unique<TFBoot>();
            return std::make_unique<TFBootSearchDevices>();
        };
        // Ensure_Built is called through the concrete class; anything that is not a TFBoot is
        // taken to be the search dialog.
        auto ensure_built = [&](TBaseForm *f) {
            if (auto *b = qobject_cast<TFBoot *>(f))
                b->Ensure_Built();
            else
                qobject_cast<TFBootSearchDevices *>(f)->Ensure_Built();
        };
        // First pass builds through Ensure_Built alone, second through show(); both must end with
        // the same single widget.
        for (bool by_showing : {false, true}) {
            const std::unique_ptr<TBaseForm> f = make();
            QCOMPARE(f->objectName(), form);
            QCOMPARE(f->windowTitle(), title);
            QCOMPARE(f->size(), size);
            const QList<QWidget *> early = f->findChildren<QWidget *>();
            // On failure the message names the class of the first widget that existed too early.
            QVERIFY2(early.isEmpty(), early.isEmpty() ? "" : early.first()->metaObject()->className());
            for (const QString &name : kept)
                QVERIFY2(f->findChild<QObject *>(name, Qt::FindDirectChildrenOnly), qPrintable(name));
            if (by_showing) {
                f->show();
                QVERIFY(f->isVisible());
                f->hide();
            } else {
                ensure_built(f.get());
            }
            // A second build must add nothing: had it built again, the named widget would be found
            // twice, not once.
            ensure_built(f.get()); // once only
            QCOMPARE(f->findChildren<QWidget *>(widget).size(), 1);
        }
    }

    // One row per converter: repeated announcements and a burst from the same
    // address add nothing; datagrams that are no announcement are ignored.
    void rows_from_announcements()
    {
        setup->search->show();
        QVERIFY(announce(1, "BOOT_IMXRT"));                       // exactly 10 bytes
        QVERIFY(announce(1, "boot_imxrt MAC=00:1A:2B:3C:4D:5E")); // lower case
        // The wait lets any wrongly accepted datagram arrive before the test asserts that the grid
        // is still empty; a bare ten-byte prefix and a lower-case prefix both yield no row.
        QTest::qWait(50);
        QCOMPARE(cell(0, 1), QString());
        QVERIFY(!ok()->isEnabled());

        // The first valid announcement fills the placeholder row instead of appending one, and the
        // MAC's colons are shown as dashes.
        QVERIFY(announce(1, "BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E"));
        QTRY_COMPARE(cell(0, 1), QStringLiteral("127.0.0.1"));
        QCOMPARE(cell(0, 2), QStringLiteral("00-1A-2B-3C-4D-5E"));
        QCOMPARE(grid()->rowCount(), 1);
        auto *ping = qobject_cast<QPushButton *>(grid()->cellWidget(0, 3));
        QVERIFY(ping);
        QCOMPARE(ping->text(), QStringLiteral("Ping"));
        QVERIFY(ok()->isEnabled());
        // The first row is selected by itself, which is what enables Select.
        QCOMPARE(grid()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grid()->selectionModel()->selectedRows().first().row(), 0);

        QVERIFY(announce(1, "BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E"));
        for (int i = 0; i < 100; ++i)
            setup->senders.back()->writeDatagram("BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E", QHostAddress::LocalHost,
                                                 setup->port);
        // Text after the prefix without MAC= still gives a row, with an empty MAC cell; a cut-off
        // MAC "00:" is shown as "00-".
        QVERIFY(announce(2, "BOOT_IMXRT no address given"));
        QVERIFY(announce(3, "BOOT_IMXRT MAC=00:"));
        // Waits for the list to reach one entry per host, then gives the burst 50 ms to drain so a
        // late duplicate would show as a fourth row.
        QTRY_COMPARE(setup->search->Devs_List().Count(), 3);
        QTRY_COMPARE(cell(2, 1), QStringLiteral("127.0.0.3"));
        QTest::qWait(50);
        QCOMPARE(grid()->rowCount(), 3);
        QCOMPARE(cell(1, 1), QStringLiteral("127.0.0.2"));
        QCOMPARE(cell(1, 2), QString());
        QCOMPARE(cell(2, 2), QStringLiteral("00-"));
        QVERIFY(setup->search->FindIPAdd(QStringLiteral("127.0.0.2")));
        QVERIFY(!setup->search->FindIPAdd(QStringLiteral("127.0.0.4")));
        // The first row's button is still the one it got.
        QCOMPARE(grid()->cellWidget(0, 3), ping);
        // Selected_IP follows the grid's current selection, not the row that was added last.
        QCOMPARE(setup->search->Selected_IP(), QStringLiteral("127.0.0.1"));
        grid()->selectRow(2);
        QCOMPARE(setup->search->Selected_IP(), QStringLiteral("127.0.0.3"));
    }

    // A new announcement shows as a row at once, not at a later refresh.
    // Counted in rounds of the event loop, each 2 ms or longer: a refresh
    // every 50 ms or more would need 25 rounds; a busy machine makes each
    // round longer, never more of them.
    void row_appears_at_once()
    {
        setup->search->show();
        QVERIFY(QTest::qWaitForWindowExposed(setup->search.get()));
        // The first paint is finished before the announcement, so it does not count against the
        // rounds below.
        QTest::qWait(100); // the first paint of the dialog is done
        QVERIFY(announce(7, "BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E"));
        int rounds = 0;
        // Each round handles all pending events and then sleeps 2 ms; the loop stops as soon as
        // the row carries its address, or after 1000 rounds.
        for (; cell(0, 1).isEmpty() && rounds < 1000; ++rounds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QThread::msleep(2);
        }
        QCOMPARE(cell(0, 1), QStringLiteral("127.0.0.7"));
        QVERIFY2(rounds < 25, qPrintable(QString::number(rounds)));
    }

    // The row's ping: a reply confirms, no reply or an unusable address is
    // an error.
    void ping_button_data()
    {
        // reply and replies_after are given to the pinger; requests is the expected number of ping
        // requests, or -1 when the dialog should keep trying until its limit.
        QTest::addColumn<int>("reply");
        QTest::addColumn<int>("replies_after");
        QTest::addColumn<int>("text_id");
        QTest::addColumn<int>("requests");
        QTest::newRow("reply") << 24 << 0 << 5410 << 1;
        QTest::newRow("reply after two time-outs") << 24 << 2 << 5410 << 3;
        // A reply of 0, named a reply without data, counts as no reply: the dialog keeps pinging
        // until its time limit, so the elapsed time is checked instead of a request count.
        QTest::newRow("reply without data") << 0 << 0 << 5411 << -1;
        QTest::newRow("unusable address") << -1 << 0 << 5411 << 1;
    }
    void ping_button()
    {
        QFETCH(int, reply);
        QFETCH(int, replies_after);
        QFETCH(int, text_id);
        QFETCH(int, requests);
        MessageRecorder rec;
        setup->search->show();
        QVERIFY(announce(5, "BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E"));
        QTRY_VERIFY(grid()->cellWidget(0, 3));
        setup->pinger.reply = reply;
        setup->pinger.replies_after = replies_after;
        // Only the no-reply case waits 100 ms per request, like a real time-out; the other cases
        // answer at once so the test stays short.
        setup->pinger.wait_ms = reply == 0 ? 100 : 0; // a time-out takes its time
        QElapsedTimer t;
        t.start();
        click(qobject_cast<QPushButton *>(grid()->cellWidget(0, 3)));
        // Exactly one message, with the text chosen by the data row, an OK button only, and
        // confirmation or error according to that text.
        QCOMPARE(rec.texts(), QStringList{LT(text_id)});
        QCOMPARE(rec.entries().first().kind, text_id == 5410 ? MsgKind::Confirmation : MsgKind::Error);
        QCOMPARE(rec.entries().first().buttons, int(Msg_Ok));
        QVERIFY(!setup->pinger.hosts.isEmpty());
        QCOMPARE(setup->pinger.hosts.first(), QStringLiteral("127.0.0.5"));
        if (requests > 0)
            QCOMPARE(setup->pinger.hosts.size(), requests);
        else // kept trying for the whole limit
            QVERIFY2(t.elapsed() >= 10000, qPrintable(QString::number(t.elapsed())));
        // Fixes the wording of text 5411, which both failing cases show.
        QCOMPARE(LT(5411), QStringLiteral("Device not Found!! Check IP Address of your PC Interface"));
    }

    // The port held by another program: a message naming it, and the dialog
    // stays open and usable.
    void port_held()
    {
        // The holder binds the dialog's port before the dialog is shown, so the dialog's own bind
        // fails.
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, setup->port));
        MessageRecorder rec;
        setup->search->show();
        QTRY_COMPARE(rec.entries().size(), 1);
        QVERIFY2(rec.texts().first().contains(QString::number(setup->port)), qPrintable(rec.texts().first()));
        // Text 5412 holds a '%' placeholder: the message must start with the part before it and
        // contain the port number.
        QVERIFY(rec.texts().first().startsWith(LT(5412).section(QLatin1Char('%'), 0, 0)));
        QVERIFY(setup->search->isVisible());
        QVERIFY(!ok()->isEnabled());
        click(setup->search->findChild<QPushButton *>(QStringLiteral("Btn_Cancel")));
        QVERIFY(!setup->search->isVisible());
        QCOMPARE(setup->search->result(), int(QDialog::Rejected));
    }

    // The update dialog's search button: shown on the master family only;
    // the chosen row's address goes into the four edits; the next search
    // starts with an empty grid, and Cancel hands over nothing.
    void search_button_hands_over_the_address()
    {
        // Searching is offered for device types 10000 and 11000; for 16 the button stays hidden.
        for (int dt : {16, 10000, 11000}) {
            Device_Type = dt;
            setup->boot->show();
            QCOMPARE(!setup->boot->findChild<QPushButton *>(QStringLiteral("Btn_SearchDev"))->isHidden(), dt != 16);
            setup->boot->hide();
        }
        setup->boot->show();
        // The address the update dialog shows before any search.
        QCOMPARE(boot_ip(), QStringLiteral("192.168.2.205"));

        bool sent = false, announced = false;
        // The search dialog runs modally inside the click below, so a 5 ms timer drives it: the
        // first tick while it is visible sends one announcement, and a later tick clicks Select
        // once a row has enabled it.
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            if (!setup->search->isVisible())
                return;
            if (!sent) {
                sent = true;
                announced = announce(9, "BOOT_IMXRT MAC=00:1A:2B:3C:4D:5E");
            }
            if (ok()->isEnabled())
                ok()->click();
        });
        driver.start(5);
        // Rejects after 60 s, so a row that never arrives ends the modal run and the test fails on
        // the result instead of hanging.
        QTimer::singleShot(60000, setup->search.get(), &QDialog::reject); // never hangs
        click(setup->boot->findChild<QPushButton *>(QStringLiteral("Btn_SearchDev")));
        driver.stop();
        QVERIFY(announced);
        QCOMPARE(setup->search->result(), int(QDialog::Accepted));
        QCOMPARE(boot_ip(), QStringLiteral("127.0.0.9"));

        // Again: an empty grid; Cancel keeps the edits.
        bool empty_at_show = false;
        // Fires inside the second modal run: records whether the grid is back to one empty row
        // with no button, Select disabled and an empty device list, then cancels.
        QTimer::singleShot(20, setup->search.get(), [&] {
            empty_at_show = grid()->rowCount() == 1 && cell(0, 1).isEmpty() && !grid()->cellWidget(0, 3)
                            && !ok()->isEnabled() && setup->search->Devs_List().Count() == 0;
            setup->search->findChild<QPushButton *>(QStringLiteral("Btn_Cancel"))->click();
        });
        click(setup->boot->findChild<QPushButton *>(QStringLiteral("Btn_SearchDev")));
        QVERIFY(empty_at_show);
        QCOMPARE(boot_ip(), QStringLiteral("127.0.0.9"));
        // Closed, it no longer listens: the port is free again.
        QUdpSocket probe;
        // DontShareAddress succeeds only if no socket still holds the port.
        QVERIFY(probe.bind(QHostAddress::AnyIPv4, setup->port, QAbstractSocket::DontShareAddress));
    }

    // "Update" on the master family: the family's job from ParGen.xml, the
    // bank files of the last build, the edition's updater.
    void update_through_the_dialog_data()
    {
        QTest::addColumn<int>("dt");
        QTest::newRow("10000") << 10000;
        QTest::newRow("11000 starts its own updater") << 11000;
    }
    void update_through_the_dialog()
    {
        QFETCH(int, dt);
        Device_Type = dt;
        MessageRecorder rec;
        // The model written into ParGen.xml follows the device type, so the bank builder and the
        // job writer see that family.
        QVERIFY(Write_Test_File(ParGen_File,
                                pargen(dt == 10000 ? "QB41X4EB" : "VTQ-4E-52S", "EtherCAT Slave", "MQTT")));
        QString why;
        // 0 means the banks were built and saved into the project's bin folder; why receives the
        // reason otherwise.
        QCOMPARE(Build_And_Save_Banks(&why), 0);
        const QString out = setup->dir.path() + QStringLiteral("/standin.txt");
        // No setting on 11000: the private label's own program beside the
        // program (the updaters come with the program, not with the data).
        const QString kelmor = QCoreApplication::applicationDirPath() + QStringLiteral("/Ethernet_Update_Kelmor.exe");
        // The copied executable is removed however the test ends, a failed QVERIFY's early return
        // included, so it cannot affect a later run.
        const auto remove_kelmor = qScopeGuard([&] { QFile::remove(kelmor); });
        // 10000 finds the updater through CONFIGURATOR_UPDATER; 11000 must find it with no
        // setting, as a copy next to the test executable with owner-execute permission added.
        if (dt == 10000) {
            qputenv("CONFIGURATOR_UPDATER", (Tools_Bin_Dir() + QStringLiteral("/updater_standin")).toLocal8Bit());
        } else {
            QFile::remove(kelmor);
            QVERIFY(QFile::copy(Tools_Bin_Dir() + QStringLiteral("/updater_standin"), kelmor));
            QVERIFY(QFile::setPermissions(kelmor, QFile::permissions(kelmor) | QFile::ExeOwner));
        }
        // These tell the updater program where the job file is and where to write what it saw.
        qputenv("UPDATER_STANDIN_JOB", Update_Job_Path().toLocal8Bit());
        qputenv("UPDATER_STANDIN_OUT", out.toLocal8Bit());
        // The firmware and web-page images the family's job names.
        TUpdate_Job_Input in;
        in.device_type = dt;
        in.option = Update_Firmware_And_Configuration;
        in.firmware_path = Firmware_Path;
        in.project_path = Project_Path;
        const QString probe = setup->dir.path() + QStringLiteral("/probe.xml");
        QVERIFY(Write_Update_Job_41X(probe, in));
        for (const QString &image : Job_Missing_Images(probe))
            QVERIFY(Write_Test_File(image, "image"));
        setup->boot->show();
        edit(1)->setText(QStringLiteral("127"));
        edit(2)->setText(QStringLiteral("0"));
        edit(3)->setText(QStringLiteral("0"));
        edit(4)->setText(QStringLiteral("1"));
        click(setup->boot->findChild<QPushButton *>(QStringLiteral("Btn_Update")));
        QCOMPARE(rec.texts(), QStringList());
        QFile f(out);
        QVERIFY2(f.open(QIODevice::ReadOnly), "the updater was not started");
        // The updater writes one key=value per line; the checks below look for whole lines.
        const QStringList seen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(seen.contains(QStringLiteral("ip=127.0.0.1")));
        QVERIFY(seen.contains(QStringLiteral("protection=0x52F")));
        const QString bin = Project_Path + QStringLiteral("/bin/");
        const QString fw = Firmware_Path + QStringLiteral("/");
        QStringList ops;
        for (const QString &l : seen)
            if (l.startsWith(QLatin1String("op=")))
                ops << l;
        // Eighteen operations in all; their order matters, as the first six and the last are
        // compared in position.
        QCOMPARE(ops.size(), 18);
        // The two images come from the firmware folder, followed by banks 1 to 4 from the
        // project's bin folder, each with its own address.
        QCOMPARE(ops.mid(0, 6),
                 QStringList({"op=main|" + fw + "Sim41XxEx.sim|0x8000|1|-",
                              "op=main|" + fw + "web_files_io_link.bin|0xC0000|1|-",
                              "op=main|" + bin + "bank1.bin|0x07000|2|ok", "op=main|" + bin + "bank2.bin|0x80000|2|ok",
                              "op=main|" + bin + "bank3.bin|0xA0000|2|ok",
                              "op=main|" + bin + "bank4.bin|0xB0000|2|ok"}));
        // The last operation writes the IMXRT bank, not a main one.
        QCOMPARE(ops.last(), "op=IMXRT|" + bin + "bank4_IMXRT.bin|0x70280000|2|ok");
        QFile job(Update_Job_Path());
        QVERIFY(job.open(QIODevice::ReadOnly));
        // The job's title names the private label only on 11000.
        QCOMPARE(job.readAll().contains("<Title>Kelmor - P-NOVA Ethernet Update</Title>"), dt == 11000);
    }

    // A ParGen.xml that is not well-formed: a message, no job, no updater.
    void broken_pargen_through_the_dialog()
    {
        MessageRecorder rec;
        // The select element is opened but never closed, so the file is not well-formed XML.
        QVERIFY(Write_Test_File(ParGen_File, "<Par_Gen><Select_Device_Select_Device>QB41X4EB</Par_Gen>"));
        const QString out = setup->dir.path() + QStringLiteral("/standin.txt");
        // The updater is configured so that, had the dialog gone on, the output file would exist.
        qputenv("CONFIGURATOR_UPDATER", (Tools_Bin_Dir() + QStringLiteral("/updater_standin")).toLocal8Bit());
        qputenv("UPDATER_STANDIN_OUT", out.toLocal8Bit());
        setup->boot->show();
        click(setup->boot->findChild<QPushButton *>(QStringLiteral("Btn_Update")));
        // A single message, starting with the job-not-written text and naming ParGen.xml; neither
        // the job file nor the updater's output may exist afterwards.
        QCOMPARE(rec.entries().size(), 1);
        QVERIFY(rec.texts().first().startsWith(LT(Txt_Job_Not_Written)));
        QVERIFY(rec.texts().first().contains(QStringLiteral("ParGen.xml")));
        QVERIFY(!QFile::exists(Update_Job_Path()));
        QVERIFY(!QFile::exists(out));
    }
};

// QTEST_MAIN creates the application the widgets need; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestBootFamily)
#include "tst_boot_family.moc"
