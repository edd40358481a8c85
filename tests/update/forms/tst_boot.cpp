// The update dialog driven headless: address from the last one, "." in the
// octet edits, the ping's messages, the job and the updater after a good
// ping only.
#include "update/forms/TFBoot.h"
#include "common/pinger.h"
#include "update/update_run.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "support/user_keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class TFake_Pinger : public TPinger {
public:
    int reply = 24; // bytes of every reply; 0 time-out; -1 error
    QStringList hosts;
    std::function<void()> on_ping; // runs as if the user acted while the ping waits
    int Ping(const QString &host, const QByteArray &, int, QString *error) override
    {
        hosts << host;
        if (on_ping)
            on_ping();
        if (reply < 0 && error)
            *error = QStringLiteral("bad address");
        return reply;
    }
};

} // namespace

class TestBoot : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramDir> dir;
    TFake_Pinger pinger;
    std::unique_ptr<TFBoot> form;

    QLineEdit *edit(int i) { return form->findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(i)); }
    void set_ip(const char *a, const char *b, const char *c, const char *d)
    {
        edit(1)->setText(QLatin1String(a));
        edit(2)->setText(QLatin1String(b));
        edit(3)->setText(QLatin1String(c));
        edit(4)->setText(QLatin1String(d));
    }
    void click_update()
    {
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Btn_Update")), Qt::LeftButton);
    }

    // The program images a firmware job of the edition names (every
    // processor's), in the job's order, while MASTER is still empty; init
    // puts them there.
    QStringList images_;
    QStringList job_images()
    {
        TUpdate_Job_Input in;
        in.device_type = Device_Type;
        in.option = Update_Firmware;
        in.firmware_path = Firmware_Path;
        in.project_path = Project_Path;
        const QString probe = dir->path() + QStringLiteral("/probe.xml");
        QStringList names;
        if (Write_Update_Job(probe, in))
            names = Job_Missing_Images(probe);
        QFile::remove(probe);
        return names;
    }

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        dir = std::make_unique<TempProgramDir>();
        Project_Path = dir->path() + QStringLiteral("/PROJECTS/P1");
        Device_Type = 16;
        Boot_IP_Address = QStringLiteral("192.168.2.205");
        Boot_Update_Option = 0;
        Boot_Read_Back = true;
        pinger = TFake_Pinger();
        Set_Pinger(&pinger);
        form = std::make_unique<TFBoot>();
        form->Form_Type = 1;
        images_ = job_images();
        for (const QString &f : images_)
            QVERIFY(Write_Test_File(f, "image"));
    }
    void cleanup()
    {
        form.reset();
        Set_Pinger(nullptr);
        qunsetenv("CONFIGURATOR_UPDATER");
        qunsetenv("UPDATER_STANDIN_JOB");
        qunsetenv("UPDATER_STANDIN_OUT");
        qunsetenv("UPDATER_STANDIN_EXIT");
        qunsetenv("UPDATER_STANDIN_SLEEP_MS");
        qunsetenv("UPDATER_STANDIN_GATE");
        dir.reset();
    }

    void show_takes_last_address_and_choices()
    {
        Boot_Update_Option = 2;
        Boot_Read_Back = false;
        form->show();
        QCOMPARE(edit(1)->text(), QStringLiteral("192"));
        QCOMPARE(edit(4)->text(), QStringLiteral("205"));
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->currentIndex(), 2);
        QVERIFY(!form->findChild<QCheckBox *>(QStringLiteral("CB_Update_Option_Read_Back"))->isChecked());
        QCOMPARE(form->size(), QSize(449, 230));
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("Btn_SearchDev"))->isHidden());
        form->hide();

        Boot_IP_Address = QStringLiteral("300.1.1.1"); // rejected: edits keep their texts
        set_ip("10", "0", "0", "1");
        form->show();
        QCOMPARE(form->IP_Text(), QStringLiteral("10.0.0.1"));
        form->hide();

        Device_Type = 10000;
        form->show();
        QVERIFY(!form->findChild<QPushButton *>(QStringLiteral("Btn_SearchDev"))->isHidden());
    }

    // Typed as a keyboard types it, into the edit that has the focus: "."
    // moves to the next octet with its text selected, so the digits typed
    // replace it; an octet takes three digits; "." in the last one does nothing.
    void typed_address_lands_in_the_octets()
    {
        QVERIFY(Show_Active(form.get())); // the last address, 192.168.2.205
        QCOMPARE(QApplication::focusWidget(), edit(1));
        QWidget *const focus = nullptr;
        QTest::keyClicks(focus, QStringLiteral("192.168.10.40"));
        QCOMPARE(QStringList({edit(1)->text(), edit(2)->text(), edit(3)->text(), edit(4)->text()}),
                 QStringList({"192", "168", "10", "40"}));
        QCOMPARE(QApplication::focusWidget(), edit(4));
        QTest::keyClick(focus, '.');
        QCOMPARE(edit(4)->text(), QStringLiteral("40"));
        QCOMPARE(QApplication::focusWidget(), edit(4));
        // Back to the third octet (its text selected, as by Tab): a fourth
        // digit, or a letter, is refused.
        QTest::keyPress(focus, Qt::Key_Shift);
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyRelease(focus, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), edit(3));
        QTest::keyClicks(focus, QStringLiteral("2550x"));
        QCOMPARE(edit(3)->text(), QStringLiteral("255"));
        QCOMPARE(form->IP_Text(), QStringLiteral("192.168.255.40"));
    }

    void messages_when_the_converter_does_not_answer_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<int>("text_id");
        QTest::newRow("no reply") << 0 << 1436;
        QTest::newRow("bad address") << -1 << 1437;
    }
    void messages_when_the_converter_does_not_answer()
    {
        QFETCH(int, reply);
        QFETCH(int, text_id);
        MessageRecorder rec;
        form->show();
        set_ip("127", "0", "0", "1");
        pinger.reply = reply;
        QElapsedTimer t;
        t.start();
        click_update();
        // The pinger's reason follows the text of a bad address.
        QCOMPARE(rec.texts(), QStringList{reply < 0 ? LT(text_id) + "\n\nbad address" : LT(text_id)});
        QVERIFY(!QFile::exists(Update_Job_Path()));
        QCOMPARE(Boot_IP_Address, QStringLiteral("192.168.2.205")); // nothing remembered
        if (reply == 0)
            QVERIFY(t.elapsed() >= 5000);
    }

    // The address is rebuilt from the octets' numbers: "010" is ten, for the
    // ping, the job and the remembered address alike. An octet that is no
    // number 0..255 is no usable address: nothing is pinged.
    void address_from_octet_numbers()
    {
        MessageRecorder rec;
        const QString out = dir->path() + QStringLiteral("/standin.txt");
        qputenv("CONFIGURATOR_UPDATER", (Tools_Bin_Dir() + QStringLiteral("/updater_standin")).toLocal8Bit());
        qputenv("UPDATER_STANDIN_OUT", out.toLocal8Bit());
        form->show();
        form->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(1); // no bank files
        set_ip("192", "168", "000", "010");
        click_update();
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(pinger.hosts, QStringList({"192.168.0.10", "192.168.0.10"}));
        QCOMPARE(Boot_IP_Address, QStringLiteral("192.168.0.10"));
        QFile rec_file(out);
        QVERIFY(rec_file.open(QIODevice::ReadOnly));
        const QString seen = QString::fromUtf8(rec_file.readAll());
        // The stand-in found the job in its working folder, the data folder.
        QVERIFY2(seen.contains(QStringLiteral("ip=192.168.0.10\n")), qPrintable(seen));

        pinger.hosts.clear();
        rec.clear();
        set_ip("192", "168", "0", "1x");
        click_update();
        QCOMPARE(rec.texts(), QStringList{LT(Txt_Check_Ip_Address)});
        QVERIFY(pinger.hosts.isEmpty());
        QCOMPARE(Boot_IP_Address, QStringLiteral("192.168.0.10"));
    }

    // On a machine with neither an ICMP socket nor the ping program, the
    // message names the missing means and does not blame the address.
    void no_means_to_ping()
    {
        QTemporaryDir empty;
        const QByteArray old_path = qgetenv("PATH");
        qputenv("PATH", empty.path().toLocal8Bit());
        auto system_pinger = Make_System_Pinger(false);
        Set_Pinger(system_pinger.get());
        MessageRecorder rec;
        form->show();
        set_ip("127", "0", "0", "1");
        click_update();
        qputenv("PATH", old_path);
        Set_Pinger(&pinger);
        QCOMPARE(rec.entries().size(), 1);
        const QString text = rec.texts().first();
        QVERIFY2(text.startsWith(LT(Txt_Ping_Unavailable) + "\n\n"), qPrintable(text));
        QVERIFY2(text.contains("ICMP echo socket") && text.contains("ping program: not found on PATH"),
                 qPrintable(text));
        QVERIFY(!text.contains(LT(Txt_Check_Ip_Address)));
        QVERIFY(!QFile::exists(Update_Job_Path()));
    }

    // While the updater runs the window goes on processing its events (a GUI
    // timer fires, the dialog repaints), shows that the update runs, and
    // takes no second update and no closing. The updater runs until the test
    // has seen all that (at most a minute), so the counts do not depend on
    // how fast a busy machine runs the test.
    void window_stays_responsive_while_the_updater_runs()
    {
        MessageRecorder rec;
        const QString out = dir->path() + QStringLiteral("/standin.txt");
        const QString gate = dir->path() + QStringLiteral("/gate");
        qputenv("CONFIGURATOR_UPDATER", (Tools_Bin_Dir() + QStringLiteral("/updater_standin")).toLocal8Bit());
        qputenv("UPDATER_STANDIN_OUT", out.toLocal8Bit());
        qputenv("UPDATER_STANDIN_SLEEP_MS", "60000");
        qputenv("UPDATER_STANDIN_GATE", gate.toLocal8Bit());
        form->show();
        set_ip("127", "0", "0", "1");
        form->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(1);
        QLabel *status = form->findChild<QLabel *>(QStringLiteral("L_Status"));
        QPushButton *update = form->findChild<QPushButton *>(QStringLiteral("Btn_Update"));
        QPushButton *cancel = form->findChild<QPushButton *>(QStringLiteral("Btn_Cancel"));
        QVERIFY(status && status->isHidden());

        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    ++paints;
                return false;
            }
        } counter;
        status->installEventFilter(&counter);
        int ticks = 0;
        bool busy_seen = false, second_click_done = false, gate_opened = false, gate_made = false;
        QTimer tick;
        tick.setInterval(50);
        connect(&tick, &QTimer::timeout, [&] {
            ++ticks;
            status->update();
            if (!QFile::exists(Update_Job_Path()))
                return; // the run has not begun yet
            busy_seen =
                    busy_seen
                    || (status->isVisible() && status->text() == LT(Txt_Update_Running)
                        && QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor
                        && !update->isEnabled() && !cancel->isEnabled());
            if (!second_click_done && busy_seen) {
                second_click_done = true;
                form->Btn_UpdateClick(); // a second update must not start
                form->reject();          // nor may the dialog close
            }
            // The updater may end once the window has ticked and repainted
            // a number of times while it ran.
            if (!gate_opened && second_click_done && ticks >= 25 && counter.paints >= 10) {
                gate_opened = true;
                QFile f(gate);
                gate_made = f.open(QIODevice::WriteOnly);
            }
        });
        tick.start();
        click_update();
        tick.stop();
        qunsetenv("UPDATER_STANDIN_SLEEP_MS");
        qunsetenv("UPDATER_STANDIN_GATE");

        // The update ended with the updater, which ended at the gate.
        QVERIFY(gate_opened);
        QVERIFY(gate_made);
        QVERIFY2(ticks >= 25, qPrintable(QString::number(ticks)));
        QVERIFY2(counter.paints >= 10, qPrintable(QString::number(counter.paints)));
        QVERIFY(busy_seen);
        QVERIFY(second_click_done);
        QCOMPARE(pinger.hosts.size(), 2); // one update only
        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(form->isVisible());
        QVERIFY(status->isHidden());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(update->isEnabled() && cancel->isEnabled());
        QVERIFY(QFile::exists(out));
    }

    // A good ping: the address and choices are remembered, the job written,
    // the updater started with it.
    void good_ping_writes_job_and_runs_updater()
    {
        MessageRecorder rec;
        const QString out = dir->path() + QStringLiteral("/standin.txt");
        qputenv("CONFIGURATOR_UPDATER", (Tools_Bin_Dir() + QStringLiteral("/updater_standin")).toLocal8Bit());
        qputenv("UPDATER_STANDIN_JOB", Update_Job_Path().toLocal8Bit());
        qputenv("UPDATER_STANDIN_OUT", out.toLocal8Bit());
        form->show();
        set_ip("127", "0", "0", "1");
        form->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(1);
        form->findChild<QCheckBox *>(QStringLiteral("CB_Update_Option_Read_Back"))->setChecked(false);
        click_update();
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(pinger.hosts, QStringList({"127.0.0.1", "127.0.0.1"}));
        QCOMPARE(Boot_IP_Address, QStringLiteral("127.0.0.1"));
        QCOMPARE(Boot_Update_Option, 1);
        QVERIFY(!Boot_Read_Back);
        QFile rec_file(out);
        QVERIFY(rec_file.open(QIODevice::ReadOnly));
        const QString seen = QString::fromUtf8(rec_file.readAll());
        QVERIFY2(seen.contains(QStringLiteral("ip=127.0.0.1")), qPrintable(seen));
        QVERIFY(seen.contains(QStringLiteral("protection=0x1F8")));
        QVERIFY(seen.contains(QStringLiteral("args=\n")));
        QVERIFY(form->isVisible()); // the dialog stays open
    }

    // The ping disables the address, the options and the buttons while it
    // runs. However it ends ("Device Not Found!", an address refused, the
    // updater run with the dialog left open), every control it disabled is
    // enabled again, and Update, pressed with Return, has the focus again.
    void controls_and_focus_come_back_after_the_ping_data()
    {
        QTest::addColumn<int>("reply");   // of the ping
        QTest::addColumn<int>("text_id"); // of the message (0: none)
        QTest::newRow("no answer") << 0 << int(Txt_Device_Not_Found);
        QTest::newRow("address refused") << -1 << int(Txt_Check_Ip_Address);
        QTest::newRow("updater run") << 24 << 0;
    }
    void controls_and_focus_come_back_after_the_ping()
    {
        QFETCH(int, reply);
        QFETCH(int, text_id);
        MessageRecorder rec;
        const QString out = dir->path() + QStringLiteral("/standin.txt");
        qputenv("CONFIGURATOR_UPDATER", (Tools_Bin_Dir() + QStringLiteral("/updater_standin")).toLocal8Bit());
        qputenv("UPDATER_STANDIN_OUT", out.toLocal8Bit());
        pinger.reply = reply;
        QVERIFY(Show_Active(form.get()));
        set_ip("127", "0", "0", "1");
        form->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(1);
        // The dialog's named widgets that take input.
        const auto enabled = [this] {
            QStringList names;
            for (const QWidget *w : form->findChildren<QWidget *>())
                if (w->isEnabled() && !w->objectName().isEmpty())
                    names << w->objectName();
            return names;
        };
        const QStringList before = enabled();
        QStringList taken; // by the ping, as its first request sees them
        pinger.on_ping = [&] {
            if (pinger.hosts.size() > 1)
                return;
            const QStringList during = enabled();
            for (const QString &name : before)
                if (!during.contains(name))
                    taken << name;
        };
        QPushButton *update = form->findChild<QPushButton *>(QStringLiteral("Btn_Update"));
        update->setFocus(Qt::TabFocusReason);
        User_Presses(Qt::Key_Return);
        QVERIFY(!pinger.hosts.isEmpty());
        for (const char *name : {"E_IP1", "E_IP2", "E_IP3", "E_IP4", "CB_Update_Options", "CB_Update_Option_Read_Back",
                                 "Btn_Cancel", "Btn_Update"})
            QVERIFY2(taken.contains(QLatin1String(name)), name);
        const QStringList after = enabled();
        for (const QString &name : taken)
            QVERIFY2(after.contains(name), qPrintable(name + QStringLiteral(" stays disabled")));
        QCOMPARE(rec.texts().size(), text_id ? 1 : 0);
        if (text_id)
            QVERIFY2(rec.texts().first().startsWith(LT(text_id)), qPrintable(rec.texts().first()));
        QCOMPARE(QFile::exists(out), reply > 0);
        QVERIFY(form->isVisible());
        QCOMPARE(Widget_Name(QApplication::focusWidget()), QStringLiteral("Btn_Update"));
    }

    // Return on Update, then a digit typed while the ping waits (it lasts
    // until the test lets it go): no control has the focus meanwhile, the
    // address pinged stays as it was (its edits take no click either), and
    // the focus is on Update again after the ping.
    void key_during_the_ping_changes_nothing()
    {
        MessageRecorder rec;
        pinger.reply = -1; // the address refused: its message, nothing started
        QVERIFY(Show_Active(form.get()));
        set_ip("127", "0", "0", "1");
        QPushButton *update = form->findChild<QPushButton *>(QStringLiteral("Btn_Update"));
        update->setFocus(Qt::TabFocusReason);
        QString during = QStringLiteral("no ping");
        bool address_open = true;
        pinger.on_ping = [&] {
            QEventLoop ping;
            QTimer::singleShot(0, &ping, [&] {
                User_Types(QStringLiteral("7"));
                during = Widget_Name(QApplication::focusWidget());
                address_open = edit(1)->isEnabled();
                ping.quit();
            });
            ping.exec();
        };
        User_Presses(Qt::Key_Return);
        QCOMPARE(during, QStringLiteral("<none>"));
        QVERIFY(!address_open);
        QCOMPARE(QStringList({edit(1)->text(), edit(2)->text(), edit(3)->text(), edit(4)->text()}),
                 QStringList({"127", "0", "0", "1"}));
        QCOMPARE(pinger.hosts, QStringList{QStringLiteral("127.0.0.1")});
        QCOMPARE(rec.texts().size(), 1);
        QCOMPARE(Widget_Name(QApplication::focusWidget()), QStringLiteral("Btn_Update"));
    }

    // A second click while the ping waits starts no second update.
    void second_click_during_update_is_ignored()
    {
        MessageRecorder rec;
        const QString out = dir->path() + QStringLiteral("/standin.txt");
        qputenv("CONFIGURATOR_UPDATER", (Tools_Bin_Dir() + QStringLiteral("/updater_standin")).toLocal8Bit());
        qputenv("UPDATER_STANDIN_JOB", Update_Job_Path().toLocal8Bit());
        qputenv("UPDATER_STANDIN_OUT", out.toLocal8Bit());
        form->show();
        set_ip("127", "0", "0", "1");
        form->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(1);
        QPushButton *update = form->findChild<QPushButton *>(QStringLiteral("Btn_Update"));
        bool enabled_while_busy = true;
        int clicks = 0;
        pinger.on_ping = [&] {
            enabled_while_busy = enabled_while_busy && update->isEnabled();
            if (clicks++ == 0)
                form->Btn_UpdateClick();
        };
        click_update();
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(pinger.hosts.size(), 2); // one ping run of two requests
        QVERIFY(!enabled_while_busy);
        QVERIFY(update->isEnabled());
        QVERIFY(QFile::exists(out));
    }

    void updater_failures_are_reported_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("ending"); // how the stand-in ends
        QTest::addColumn<bool>("firmware");     // the job's images lie in MASTER
        QTest::addColumn<int>("answer");        // to the question for missing images
        QTest::addColumn<QStringList>("texts"); // the messages, in order ("" for none)
        QTest::addColumn<bool>("started");
        const QString standin = QStringLiteral("standin");
        const QString missing = QStringLiteral("missing");
        QTest::newRow("cannot start") << "/nonexistent/updater" << QByteArray() << true << int(Msg_Yes)
                                      << QStringList{LT(1439)} << false;
        QTest::newRow("exit status 2") << standin << QByteArray("2") << true << int(Msg_Yes)
                                       << QStringList{LT(1447).arg(QStringLiteral("@P@")).arg(2)} << true;
        QTest::newRow("crash") << standin << QByteArray("crash") << true << int(Msg_Yes)
                               << QStringList{LT(1448).arg(QStringLiteral("@P@"))} << true;
        QTest::newRow("exit status 0") << standin << QByteArray("0") << true << int(Msg_Yes) << QStringList{} << true;
        QTest::newRow("missing firmware, No")
                << standin << QByteArray("0") << false << int(Msg_No) << QStringList{missing} << false;
        QTest::newRow("missing firmware, Yes")
                << standin << QByteArray("0") << false << int(Msg_Yes) << QStringList{missing} << true;
    }
    // Firmware only: the job names the edition's firmware and web-page
    // images in MASTER and no bank file.
    void updater_failures_are_reported()
    {
        QFETCH(QString, program);
        QFETCH(QByteArray, ending);
        QFETCH(bool, firmware);
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        QFETCH(bool, started);
        MessageRecorder rec(answer);
        const QStringList images = images_;
        QVERIFY(images.size() >= 2);
        if (!firmware) {
            for (const QString &f : images)
                QVERIFY(QFile::remove(f));
        }
        if (program == QLatin1String("standin"))
            program = Tools_Bin_Dir() + QStringLiteral("/updater_standin");
        const QString out = dir->path() + QStringLiteral("/standin.out");
        qputenv("CONFIGURATOR_UPDATER", program.toLocal8Bit());
        qputenv("UPDATER_STANDIN_JOB", Update_Job_Path().toLocal8Bit());
        qputenv("UPDATER_STANDIN_OUT", out.toLocal8Bit());
        if (ending == "crash")
            qputenv("UPDATER_STANDIN_CRASH", "1");
        else
            qputenv("UPDATER_STANDIN_EXIT", ending);
        form->Form_Type = 1;
        form->show();
        form->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(1); // no bank files
        click_update();
        qunsetenv("UPDATER_STANDIN_CRASH");
        QStringList shown = rec.texts();
        QCOMPARE(shown.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            if (texts[i] == QLatin1String("missing")) {
                // The warning names both images and asks Yes or No.
                QCOMPARE(rec.entries()[i].kind, MsgKind::Warning);
                QCOMPARE(rec.entries()[i].buttons, int(Msg_Yes | Msg_No));
                QCOMPARE(shown[i], LT(1449).arg(images.join(QLatin1Char('\n'))));
            } else {
                QVERIFY2(shown[i].startsWith(QString(texts[i]).replace(QStringLiteral("@P@"), program)),
                         qPrintable(shown[i]));
            }
        }
        QCOMPARE(QFile::exists(out), started);
        QVERIFY(QFile::exists(Update_Job_Path()));
    }
};

QTEST_MAIN(TestBoot)
#include "tst_boot.moc"
