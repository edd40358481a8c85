// The update dialog driven headless: address from the last one, "." in the
// octet edits, the ping's messages, the job and the updater after a good
// ping only.
#include "update/forms/TFBoot.h"
#include "common/pinger.h"
#include "update/update_run.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/test_env.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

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
    void click_update() { QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Btn_Update")), Qt::LeftButton); }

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
    }
    void cleanup()
    {
        form.reset();
        Set_Pinger(nullptr);
        qunsetenv("CONFIGURATOR_UPDATER");
        qunsetenv("UPDATER_STANDIN_JOB");
        qunsetenv("UPDATER_STANDIN_OUT");
        qunsetenv("UPDATER_STANDIN_EXIT");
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

    void dot_moves_to_next_edit()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()) || true);
        set_ip("", "", "", "");
        edit(1)->setFocus();
        QTest::keyClicks(edit(1), QStringLiteral("10."));
        QCOMPARE(edit(1)->text(), QStringLiteral("10"));
        QVERIFY(edit(2)->hasFocus());
        edit(4)->setFocus();
        QTest::keyClicks(edit(4), QStringLiteral("7."));
        QCOMPARE(edit(4)->text(), QStringLiteral("7"));
        QVERIFY(edit(4)->hasFocus());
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
        QCOMPARE(rec.texts(), QStringList{LT(text_id)});
        QVERIFY(!QFile::exists(Update_Job_Path()));
        QCOMPARE(Boot_IP_Address, QStringLiteral("192.168.2.205")); // nothing remembered
        if (reply == 0)
            QVERIFY(t.elapsed() >= 5000);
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
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<int>("text_id");
        QTest::newRow("cannot start") << "/nonexistent/updater" << 0 << 1439;
        QTest::newRow("error code") << "standin" << 5 << 1440;
    }
    void updater_failures_are_reported()
    {
        QFETCH(QString, program);
        QFETCH(int, exit_code);
        QFETCH(int, text_id);
        MessageRecorder rec;
        if (program == QLatin1String("standin"))
            program = Tools_Bin_Dir() + QStringLiteral("/updater_standin");
        qputenv("CONFIGURATOR_UPDATER", program.toLocal8Bit());
        qputenv("UPDATER_STANDIN_JOB", Update_Job_Path().toLocal8Bit());
        qputenv("UPDATER_STANDIN_EXIT", QByteArray::number(exit_code));
        form->Form_Type = 1;
        form->show();
        form->findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(1); // no bank files
        click_update();
        QCOMPARE(rec.entries().size(), 1);
        QVERIFY2(rec.texts().first().startsWith(LT(text_id)), qPrintable(rec.texts().first()));
        QVERIFY(QFile::exists(Update_Job_Path()));
    }
};

QTEST_MAIN(TestBoot)
#include "tst_boot.moc"
