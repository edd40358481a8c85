// The update check of the options dialog and the main window's background
// check, against a local HTTPS server.
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include "app/forms/TFSoftOptions.h"
#include "app/forms/update_link.h"
#include "app/https_test_server.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/platform.h"
#include "common/ucomon.h"
#include "support/test_env.h"

static const QByteArray Query16 = "/home/download/GetversionSW.asp?nomesw=QS41226";

// Tests the options dialog's check button and the background update link against HttpsTestServer,
// with the globals Device_Type, Enable_Internet and Enable_Update deciding whether checks and the
// timer run.
class TestOptionsUpdate : public QObject {
    Q_OBJECT

private slots:
    // Every test needs the server's certificates, so the whole case stops here when they are
    // missing.
    void initTestCase() { QVERIFY(HttpsTestServer::certs().ok); }
    // Runs before each test, so each starts with device 16, both options on and the default texts,
    // whatever the previous test changed.
    void init()
    {
        Device_Type = 16;
        Enable_Internet = Enable_Update = true;
        Load_Default_Texts();
    }

    void check_button_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("newer");
        // The rows imply the program's own version reads as 1.018: one step above is newer, an
        // equal version is not, and 0.000 is not taken as newer either.
        QTest::newRow("newer") << QByteArray("VER. 1.019") << true;
        QTest::newRow("equal") << QByteArray("VER. 1.018") << false;
        QTest::newRow("unknown") << QByteArray("VER. 0.000") << false;
    }
    void check_button()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, newer);
        TempProgramDir dir;
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server();
        server.set_response(Query16, {200, reply});
        QStringList opened;
        // The opener appends the URL and returns true through the comma operator, so activating
        // the link records it instead of opening a browser; the old opener comes back at the end.
        const UrlOpener old = Set_Url_Opener([&](const QUrl &u) { return opened << u.toString(), true; });

        TFSoftOptions dlg;
        dlg.show();
        QVERIFY(dlg.Btn_Check_Update->isEnabled());
        QTest::mouseClick(dlg.Btn_Check_Update, Qt::LeftButton);
        QVERIFY(!dlg.LL_Check_Update->isHidden());
        // Built from server.host(), so the expected link follows the server this test started.
        const QString url = "https://" + server.host() + "/Home/download/download.asp#QB41226";
        if (newer) {
            QCOMPARE(dlg.LL_Check_Update->text(),
                     "<a href=\"" + url + "\">New Version Available. Click Here for more Details</a>");
            // Emitting linkActivated stands in for a click; the opener must receive exactly this
            // URL, once.
            emit dlg.LL_Check_Update->linkActivated(url);
            QCOMPARE(opened, QStringList({url}));
        } else {
            QCOMPARE(dlg.LL_Check_Update->text(), QString("No Update Available"));
            // Plain text, so the message is never rendered as markup.
            QCOMPARE(dlg.LL_Check_Update->textFormat(), Qt::PlainText);
        }
        // Hidden again at the next opening.
        dlg.hide();
        // Showing the dialog again must hide the result of the last check.
        dlg.show();
        QVERIFY(dlg.LL_Check_Update->isHidden());
        Set_Url_Opener(old);
    }

    // The check started by the user tells each failure apart, with its
    // reason, and "No Update Available" only for an answered version that
    // is not newer.
    void check_failures_data()
    {
        QTest::addColumn<QString>("server");
        // Any other id is a language text number that the error message must begin with.
        QTest::addColumn<int>("text_id"); // 0: "No Update Available"
        QTest::addColumn<QString>("reason");
        QTest::newRow("connection refused") << "refused" << 322 << "Connection refused";
        QTest::newRow("untrusted certificate") << "untrusted" << 323 << "SSL handshake failed";
        QTest::newRow("HTTP 500") << "500" << 324 << "HTTP 500";
        // An answer with no version line and an empty answer share text 325; the reason quotes the
        // answer or says it was empty.
        QTest::newRow("no version in the answer") << "html" << 325 << "<html>oops</html>";
        QTest::newRow("empty answer") << "empty" << 325 << "(empty answer)";
        QTest::newRow("older version") << "older" << 0 << "";
    }
    void check_failures()
    {
        QFETCH(QString, server);
        const QString server_kind = server;
        QFETCH(int, text_id);
        QFETCH(QString, reason);
        TempProgramDir dir;
        HttpsTestServer peer;
        QVERIFY(peer.start());
        // Only the untrusted row passes false, which is what makes its handshake fail.
        peer.use_as_maker_server(server_kind != QLatin1String("untrusted"));
        if (server_kind == QLatin1String("refused"))
            peer.close(); // nothing listens any more
        else if (server_kind == QLatin1String("500"))
            peer.set_response(Query16, {500, "VER. 1.019"});
        else if (server_kind == QLatin1String("html"))
            peer.set_response(Query16, {200, "<html>oops</html>\nmore"});
        else if (server_kind == QLatin1String("empty"))
            peer.set_response(Query16, {200, ""});
        else
            peer.set_response(Query16, {200, "VER. 1.017"});

        MessageRecorder rec;
        TFSoftOptions dlg;
        dlg.show();
        QTest::mouseClick(dlg.Btn_Check_Update, Qt::LeftButton);
        // The older version row expects no message at all, only the label.
        if (text_id == 0) {
            QCOMPARE(rec.texts(), QStringList());
            QVERIFY(!dlg.LL_Check_Update->isHidden());
            QCOMPARE(dlg.LL_Check_Update->text(), QString("No Update Available"));
            return;
        }
        QCOMPARE(rec.entries().size(), 1);
        QCOMPARE(rec.entries().first().kind, MsgKind::Error);
        const QString text = rec.texts().first();
        // The message is the language text, a blank line, then the reason: for the 500 row,
        // LT(324), "\n\n", then text containing "HTTP 500".
        QVERIFY2(text.startsWith(LT(text_id) + "\n\n"), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY(dlg.LL_Check_Update->isHidden()); // no result is shown for a failure
    }

    // A tick of the timer checks, shows or hides the link, and re-arms the
    // timer with two hours whatever the outcome.
    void timer_tick()
    {
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server();
        QLabel label;
        QTimer timer;
        // A new link leaves the timer stopped with a 60000 ms interval and the label hidden.
        TUpdateLink link(&label, &timer);
        QVERIFY(!timer.isActive());
        QCOMPARE(timer.interval(), 60000);
        QVERIFY(label.isHidden());

        server.set_response(Query16, {200, "VER. 1.019"});
        // The slot is called directly and checked right after, so one check completes within the
        // call.
        link.Timer_UpdateTimer();
        QVERIFY(!label.isHidden());
        QVERIFY(label.text().contains(">New Version Available. Click Here for more Details</a>"));
        QVERIFY(label.text().contains("#QB41226\""));
        QVERIFY(timer.isActive());
        // 7200000 ms is two hours, set after every tick whatever the answer.
        QCOMPARE(timer.interval(), 7200000);

        server.set_response(Query16, {200, "VER. 1.018"});
        link.Timer_UpdateTimer();
        // A version that is not newer hides a link shown by an earlier tick.
        QVERIFY(label.isHidden());
        QCOMPARE(timer.interval(), 7200000);

        // Turning an option off stops the timer and leaves the label.
        server.set_response(Query16, {200, "VER. 1.019"});
        link.Timer_UpdateTimer();
        Enable_Update = false;
        // Set_Timer reads Enable_Update: off stops the timer but leaves the label as it was.
        link.Set_Timer();
        QVERIFY(!timer.isActive());
        QVERIFY(!label.isHidden());
        // Turned on again: the interval stays at two hours.
        Enable_Update = true;
        // Restarting keeps two hours rather than the initial 60000 ms.
        link.Set_Timer();
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 7200000);
    }

    // The timer's tick is wired to the check.
    void timer_runs_check()
    {
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server();
        server.set_response(Query16, {200, "VER. 1.019"});
        QLabel label;
        QTimer timer;
        TUpdateLink link(&label, &timer);
        // Set_Update_Timer reaches the link only through this global, so it is set here and
        // cleared before the link is destroyed.
        Update_Link = &link;
        // A 10 ms interval makes the first tick come within QTRY_VERIFY's wait; that tick raises
        // the interval to two hours, so exactly one request is made.
        timer.setInterval(10);
        Set_Update_Timer();
        QTRY_VERIFY(!label.isHidden());
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(timer.interval(), 7200000);
        Update_Link = nullptr;
    }
};

QTEST_MAIN(TestOptionsUpdate)
#include "tst_options_update.moc"
