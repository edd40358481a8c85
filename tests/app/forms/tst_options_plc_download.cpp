// The PLC tool download: its questions, the progress window and the file
// it leaves, against a local HTTPS server.
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTest>

#include "common/forms/TFDownloadProgress.h"
#include "app/https_test_server.h"
#include "common/lang_texts.h"
#include "common/maker_server.h"
#include "common/platform.h"
#include "support/test_env.h"

namespace {

// Answers the questions in turn and records every message.
struct Answers {
    // Each question that offers more than OK takes the front answer. texts and kinds record every
    // message in order, and previous holds the handler to put back.
    QList<int> answers;
    QStringList texts;
    QList<MsgKind> kinds;
    MsgHandler previous;
    explicit Answers(QList<int> a) : answers(std::move(a))
    {
        previous = Set_Message_Handler([this](MsgKind kind, const QString &text, int buttons) {
            texts << text;
            kinds << kind;
            // A message offering only OK gets OK without using up an answer, so information and
            // error messages do not shift the queue. Once the answers run out, every question gets
            // Cancel.
            if (buttons == Msg_Ok)
                return int(Msg_Ok);
            return answers.isEmpty() ? int(Msg_Cancel) : answers.takeFirst();
        });
    }
    // Putting back the previous handler limits the recording to the object's lifetime.
    ~Answers() { Set_Message_Handler(previous); }
};

// The exact question texts, compared with what the handler recorded.
const QString Q1506 = "Do you really want to download the PLC Software?";
const QString Q1507 = "The File already exists, do you want to overwritten?";

} // namespace

class TestPlcDownload : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every test needs the server's certificates, so the whole run stops here if they are
        // missing.
        QVERIFY(HttpsTestServer::certs().ok);
        Load_Default_Texts();
        // One progress window serves every test. It is deleted in cleanupTestCase, and the pointer
        // is set back to nullptr there.
        FDownloadProgress = new TFDownloadProgress;
    }
    void cleanupTestCase()
    {
        delete FDownloadProgress;
        FDownloadProgress = nullptr;
    }

    void progress_window()
    {
        QCOMPARE(FDownloadProgress->windowTitle(), QString("Download Progress"));
        QCOMPARE(FDownloadProgress->size(), QSize(300, 47));
        QCOMPARE(FDownloadProgress->ProgressBar1->minimum(), 0);
        QCOMPARE(FDownloadProgress->ProgressBar1->maximum(), 100);
    }

    // The questions and their answers, with and without an existing file.
    void flow_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("chooses_file");
        QTest::addColumn<bool>("old_file");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("downloaded");
        // The columns are: the answers in order, whether the save dialog returns a path, whether
        // an old file exists, the expected messages, and whether the body ends up in the file.
        QTest::newRow("no to the first question") << QList<int>{Msg_No} << true << false
                                                  << QStringList{Q1506} << false;
        QTest::newRow("cancel to the first question") << QList<int>{Msg_Cancel} << true << false
                                                      << QStringList{Q1506} << false;
        // The first question gets Yes, but the dialog returns an empty string; no further message
        // and no request follow.
        QTest::newRow("save dialog cancelled") << QList<int>{Msg_Yes} << false << false
                                               << QStringList{Q1506} << false;
        QTest::newRow("new file") << QList<int>{Msg_Yes} << true << false
                                  << QStringList{Q1506, "Download Terminated!"} << true;
        QTest::newRow("existing file kept on no") << QList<int>{Msg_Yes, Msg_No} << true << true
                                                  << QStringList{Q1506, Q1507} << false;
        QTest::newRow("existing file replaced on yes")
            << QList<int>{Msg_Yes, Msg_Yes} << true << true << QStringList{Q1506, Q1507, "Download Terminated!"}
            << true;
    }
    void flow()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, chooses_file);
        QFETCH(bool, old_file);
        QFETCH(QStringList, texts);
        QFETCH(bool, downloaded);
        TempProgramDir dir;
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server();
        QByteArray body(200000, 'p');
        server.set_response("/download/Setup_BVK_PLC.zip", {200, body});
        const QString target = dir.path() + "/Setup_BVK_PLC.zip";
        // The three-byte "old" file is closed when f leaves the block, before the download starts.
        if (old_file) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        FileDialogRequest asked;
        int dialogs = 0;
        // The handler counts its calls, keeps the last request, and returns either the target or
        // an empty string for a cancelled dialog.
        const FileDialogHandler oldh = Set_File_Dialog_Handler([&](const FileDialogRequest &r) {
            ++dialogs;
            asked = r;
            return chooses_file ? target : QString();
        });
        int max_bar = 0;
        // Keeps the highest value the bar reaches, because the bar may be reset once the download
        // ends.
        QObject::connect(FDownloadProgress->ProgressBar1, &QProgressBar::valueChanged,
                         [&](int v) { max_bar = std::max(max_bar, v); });

        Answers a(answers);
        Download_PLC_Setup();
        Set_File_Dialog_Handler(oldh);
        // Drops the connection, since its lambda refers to max_bar, a local of this function.
        QObject::disconnect(FDownloadProgress->ProgressBar1, nullptr, nullptr, nullptr);

        QCOMPARE(a.texts, texts);
        // The save dialog comes only after Yes to the first question; the other answers never
        // bring it up again.
        QCOMPARE(dialogs, answers.first() == Msg_Yes ? 1 : 0);
        if (dialogs) {
            QCOMPARE(asked.mode, FileDialogRequest::Save);
            QCOMPARE(asked.file_name, QString("Setup_BVK_PLC.zip"));
        }
        QFile f(target);
        if (downloaded) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), body);
            QCOMPARE(max_bar, 100);
            QCOMPARE(a.kinds.last(), MsgKind::Information);
            // A download makes exactly one request. Every other row makes none, so the questions
            // and the dialog all come before any network traffic.
            QCOMPARE(server.requests.size(), 1);
        } else {
            QCOMPARE(server.requests.size(), 0);
            if (old_file) {
                QVERIFY(f.open(QIODevice::ReadOnly));
                QCOMPARE(f.readAll(), QByteArray("old"));
            } else {
                QVERIFY(!f.exists());
            }
        }
        QVERIFY(!FDownloadProgress->isVisible());
    }

    // Each limit stops the download with its own message and leaves no file:
    // a server that trickles a byte a second past the deadline, one that
    // sends more than the size limit (announced or not), one that goes silent.
    void limits_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("text_id");
        QTest::newRow("trickle past the deadline") << "trickle" << 1511;
        QTest::newRow("announced above the size limit") << "large" << 1512;
        QTest::newRow("above the size limit, no length") << "large-unannounced" << 1512;
        QTest::newRow("silent server") << "silent" << 1510;
    }
    void limits()
    {
        QFETCH(QString, server);
        QFETCH(int, text_id);
        TempProgramDir dir;
        HttpsTestServer peer;
        QVERIFY(peer.start());
        peer.use_as_maker_server();
        // The default body of 5000 bytes is five times the max_bytes of 1000 set below. The
        // "large" row sends its length; "large-unannounced" sets no_length, and "silent" hangs.
        HttpsTestServer::Response r{200, QByteArray(5000, 'L')};
        if (server == QLatin1String("trickle")) {
            // 100 bytes at one per 1000 ms take about 100 s, far beyond the 2500 ms deadline,
            // while staying under 1000 bytes.
            r.body = QByteArray(100, 'T'); // within the size limit, too slow for the deadline
            r.trickle_ms = 1000;
        } else if (server == QLatin1String("large-unannounced"))
            r.no_length = true;
        else if (server == QLatin1String("silent"))
            r.hang = true;
        peer.set_response("/download/Setup_BVK_PLC.zip", r);
        // The limit a row is about is short; the others are far longer, so
        // that a busy machine never lets one of them end the download first.
        const TDownload_Limits saved = PLC_Setup_Download_Limits;
        // The saved limits are put back right after the call, before any check can end the test.
        PLC_Setup_Download_Limits.deadline_ms = server == QLatin1String("trickle") ? 2500 : 60000;
        PLC_Setup_Download_Limits.idle_timeout_ms = server == QLatin1String("silent") ? 1000 : 30000;
        PLC_Setup_Download_Limits.max_bytes = 1000;
        const QString target = dir.path() + "/Setup_BVK_PLC.zip";
        const FileDialogHandler oldh = Set_File_Dialog_Handler([&](const FileDialogRequest &) { return target; });
        Answers a({Msg_Yes});
        QElapsedTimer t;
        t.start();
        Download_PLC_Setup();
        const qint64 took = t.elapsed();
        Set_File_Dialog_Handler(oldh);
        PLC_Setup_Download_Limits = saved;

        // Two messages: the download question, then the error.
        QCOMPARE(a.texts.size(), 2);
        QCOMPARE(a.kinds.last(), MsgKind::Error);
        // The error begins with the limit's own text and a blank line; the rest is not checked.
        QVERIFY2(a.texts.last().startsWith(LT(text_id) + "\n\n"), qPrintable(a.texts.last()));
        // Hidden files count too, so a partly written or temporary file left behind would also
        // fail this check.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(!FDownloadProgress->isVisible());
        // The lower bound of 2000 sits below the 2500 ms deadline.
        if (server == QLatin1String("trickle"))
            // Stopped by the deadline (a coarse timer may fire up to 5 % early),
            // not after the whole 100 s.
            QVERIFY2(took >= 2000 && took < 20000, qPrintable(QString::number(took)));
    }

    // A failed transfer shows the error, no end message, and keeps the old file.
    void failed_transfer()
    {
        TempProgramDir dir;
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server();
        // The server stops after 30000 of the 100000 bytes.
        HttpsTestServer::Response r{200, QByteArray(100000, 'q')};
        r.truncate_at = 30000;
        server.set_response("/download/Setup_BVK_PLC.zip", r);
        const QString target = dir.path() + "/Setup_BVK_PLC.zip";
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        const FileDialogHandler oldh = Set_File_Dialog_Handler([&](const FileDialogRequest &) { return target; });
        // The first Yes answers the download question and the second agrees to overwrite; the
        // third message is the error.
        Answers a({Msg_Yes, Msg_Yes});
        Download_PLC_Setup();
        Set_File_Dialog_Handler(oldh);
        QCOMPARE(a.texts.size(), 3);
        QCOMPARE(a.kinds.last(), MsgKind::Error);
        QVERIFY(!a.texts.contains("Download Terminated!"));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
        // Only the old target remains in the folder, with no partial file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        QVERIFY(!FDownloadProgress->isVisible());
    }
};

QTEST_MAIN(TestPlcDownload)
#include "tst_options_plc_download.moc"
