// Version comparison, version query and file download against a local
// HTTPS server.
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QTest>

#include "app/https_test_server.h"
#include "app/update_check.h"
#include "common/maker_server.h"
#include "common/ucomon.h"
#include "support/test_env.h"

class TestUpdateCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every test here except the pure conversions needs the HTTPS server, so failing to make
        // the certificates stops the whole class.
        if (!HttpsTestServer::certs().ok)
            QFAIL("openssl could not make the test certificates");
    }
    // Edition 16 queries the name QS41226 and has the version 1.018. The server paths below rely
    // on both.
    void init() { Device_Type = 16; }

    void conv_version_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        // Digits, a point and three digits give major times 1000 plus minor: "1.104" gives 1104.
        // Only one blank after the prefix is counted on. A short minor part, a two-digit major or
        // letters give -1.
        QTest::newRow("reply") << "VER. 1.104" << 1104;
        QTest::newRow("bare") << "1.018" << 1018;
        QTest::newRow("two blanks") << "VER.  1.019" << 1019;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("short") << "VER. 1.01" << -1;
        QTest::newRow("major 10") << "VER. 10.000" << -1;
        QTest::newRow("letters") << "VER. 1.0a9" << -1;
        QTest::newRow("words") << "hello world" << -1;
    }
    void conv_version()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(Conv_Version(text), number);
    }

    void newer_version_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("newer");
        QTest::newRow("newer") << "VER. 1.019" << true;
        QTest::newRow("equal") << "VER. 1.018" << false;
        // Each reply is compared with the version "1.018". "0.000" is the reply for an unknown
        // name and is never newer.
        QTest::newRow("older") << "VER. 0.017" << false;
        QTest::newRow("unknown name") << "VER. 0.000" << false;
        QTest::newRow("empty") << "" << false;
        // The prefix may be in lower case or missing, and blanks and CR LF around the reply are
        // ignored.
        QTest::newRow("lower case") << "ver. 1.019" << true;
        QTest::newRow("no prefix") << "1.019" << true;
        QTest::newRow("blanks and line end") << "  VER. 1.019\r\n" << true;
        QTest::newRow("major 10") << "VER. 10.000" << false;
        QTest::newRow("garbage") << "<html>error</html>" << false;
    }
    void newer_version()
    {
        QFETCH(QString, reply);
        QFETCH(bool, newer);
        QCOMPARE(Is_Newer_Version(reply, QStringLiteral("1.018")), newer);
    }

    void edition_values_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("fragment");
        // The download fragment is the software name with QS replaced by QB, for example QS41226
        // becomes #QB41226. 11000 is expected to give QS41210 and 1.000.
        QTest::newRow("16") << 16 << "QS41226" << "1.018" << "#QB41226";
        QTest::newRow("1") << 1 << "QS41211" << "1.104" << "#QB41211";
        QTest::newRow("19") << 19 << "QS41229" << "1.006" << "#QB41229";
        QTest::newRow("10000") << 10000 << "QS41X" << "1.005" << "#QB41X";
        QTest::newRow("20000") << 20000 << "QS41-HUB" << "1.000" << "#QB41-HUB";
        QTest::newRow("11000 as 0") << 11000 << "QS41210" << "1.000" << "#QB41210";
    }
    void edition_values()
    {
        QFETCH(int, edition);
        QFETCH(QString, name);
        QFETCH(QString, version);
        QFETCH(QString, fragment);
        // Every expected URL is built on the host taken from this variable. It is not unset
        // afterwards.
        qputenv("CONFIGURATOR_MAKER_HOST", "maker.test");
        const VersionQueryInfo info = Version_Query_Info(edition);
        QCOMPARE(info.sw_name, name);
        QCOMPARE(info.version, version);
        QCOMPARE(Version_Query_Url(edition).toString(),
                 "https://maker.test/home/download/GetversionSW.asp?nomesw=" + name);
        QCOMPARE(Download_Page_Url(edition), "https://maker.test/Home/download/download.asp" + fragment);
        // The link text is HTML-escaped, so "New <b>" becomes "New &lt;b&gt;".
        QCOMPARE(Download_Link_Html(edition, "New <b>"),
                 "<a href=\"https://maker.test/Home/download/download.asp" + fragment + "\">New &lt;b&gt;</a>");
    }

    // The query's request form, and the reply's handling, against the server.
    void version_query_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("newer");
        QTest::newRow("newer") << 200 << QByteArray("VER. 1.019") << true;
        QTest::newRow("equal") << 200 << QByteArray("VER. 1.018") << false;
        QTest::newRow("unknown") << 200 << QByteArray("VER. 0.000") << false;
        QTest::newRow("empty") << 200 << QByteArray() << false;
        QTest::newRow("error status") << 500 << QByteArray("VER. 1.019") << false;
        QTest::newRow("redirect not followed") << 302 << QByteArray("VER. 1.019") << false;
    }
    void version_query()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, newer);
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server();
        // Only this path, with edition 16's name, has a response.
        server.set_response("/home/download/GetversionSW.asp?nomesw=QS41226", {status, body});
        // A 500 or a 302 reply counts as no newer version, even with the newer body "VER. 1.019".
        QCOMPARE(Check_Version(), newer);
        // Exactly one request is expected: no retry, and no second request to follow the 302.
        QCOMPARE(server.requests.size(), 1);
        const auto &r = server.requests.first();
        QCOMPARE(r.method, QByteArray("GET"));
        // Besides these fixed Accept and User-Agent values, the request must carry no cookie.
        QCOMPARE(r.headers.value("accept"),
                 QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        QCOMPARE(r.headers.value("user-agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        QVERIFY(!r.headers.contains("cookie"));
    }

    void edition_name_is_sent()
    {
        // Edition 20000 must ask for QS41-HUB, the only path answered here. "1.001" is newer than
        // that edition's 1.000.
        Device_Type = 20000;
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server();
        server.set_response("/home/download/GetversionSW.asp?nomesw=QS41-HUB", {200, "VER. 1.001"});
        QVERIFY(Check_Version());
    }

    // The certificate and the host name are checked: an untrusted server or
    // one whose certificate names another host gets no request.
    void tls_checks_data()
    {
        QTest::addColumn<bool>("wrong_name");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("untrusted certificate") << false << false;
        QTest::newRow("other host name") << true << true;
    }
    void tls_checks()
    {
        QFETCH(bool, wrong_name);
        QFETCH(bool, trusted);
        HttpsTestServer server;
        // start and use_as_maker_server take the row's two flags: a certificate for another host
        // name, and whether the client trusts the server.
        QVERIFY(server.start(wrong_name));
        server.use_as_maker_server(trusted);
        server.set_response("/home/download/GetversionSW.asp?nomesw=QS41226", {200, "VER. 1.019"});
        QVERIFY(!Check_Version());
        // The server records no request, because the connection never gets past the certificate
        // checks.
        QVERIFY(server.requests.isEmpty());
    }

    void silent_server_times_out()
    {
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server();
        HttpsTestServer::Response hang;
        // The server accepts the request and never answers it.
        hang.hang = true;
        server.set_response("/home/download/GetversionSW.asp?nomesw=QS41226", hang);
        QElapsedTimer t;
        t.start();
        // Edition 16 is queried with a 500 ms time-out, and the empty string means no reply. The
        // 5000 ms bound leaves a wide margin above the time-out.
        QCOMPARE(Query_Version_Reply(16, 500), QString());
        QVERIFY2(t.elapsed() < 5000, "the query did not stop at its time-out");
    }

    void no_server()
    {
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server();
        // The server is closed after starting, so its address is set but nothing answers there.
        server.close(); // nothing listens any more
        QVERIFY(!Check_Version());
    }

    // Downloads: a whole transfer replaces the file; a failed one leaves the
    // old file as it was (or no file).
    void download_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("truncate_at");
        QTest::addColumn<bool>("old_file");
        QTest::addColumn<bool>("ok");
        QTest::newRow("new file") << 200 << -1 << false << true;
        QTest::newRow("replaces old file") << 200 << -1 << true << true;
        QTest::newRow("not found, no file") << 404 << -1 << false << false;
        QTest::newRow("not found, old file kept") << 404 << -1 << true << false;
        QTest::newRow("broken transfer, old file kept") << 200 << 70000 << true << false;
        QTest::newRow("broken transfer, no file") << 200 << 70000 << false << false;
    }
    void download()
    {
        QFETCH(int, status);
        QFETCH(int, truncate_at);
        QFETCH(bool, old_file);
        QFETCH(bool, ok);
        TempProgramDir dir;
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server();
        // 300000 bytes of the pattern i*7 + i/251, so a lost, repeated or moved chunk changes what
        // is compared below.
        QByteArray body(300000, '\0');
        for (int i = 0; i < body.size(); ++i)
            body[i] = char(i * 7 + i / 251);
        HttpsTestServer::Response r{status, body};
        // -1 sends the whole body. 70000 cuts the transfer well before its 300000 bytes.
        r.truncate_at = truncate_at;
        server.set_response("/download/Setup_BVK_PLC.zip", r);

        const QString target = dir.path() + "/Setup_BVK_PLC.zip";
        if (old_file) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old contents");
        }
        QList<int> percents;
        QString error;
        const bool result = Download_File(
            PLC_Setup_Url(), target,
            [&](const THttp_Headers &headers, qint64 n) { percents << Http_Work_Percent(headers, n); }, &error);
        QCOMPARE(result, ok);
        QFile f(target);
        if (ok) {
            QVERIFY(error.isEmpty());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), body);
            QVERIFY(!percents.isEmpty());
            QCOMPARE(percents.last(), 100);
            // The percents must never fall and must end at 100.
            QVERIFY(std::is_sorted(percents.begin(), percents.end()));
        } else {
            QVERIFY(!error.isEmpty());
            if (old_file) {
                QVERIFY(f.open(QIODevice::ReadOnly));
                QCOMPARE(f.readAll(), QByteArray("old contents"));
            } else {
                QVERIFY(!f.exists());
            }
        }
        // No temporary file is left beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), ok || old_file ? 1 : 0);
    }

    // Without a usable content length the bar does not move.
    void progress_without_length_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("chunked") << true;
        QTest::newRow("no content length") << false;
    }
    void progress_without_length()
    {
        QFETCH(bool, chunked);
        TempProgramDir dir;
        HttpsTestServer server;
        QVERIFY(server.start());
        server.use_as_maker_server();
        HttpsTestServer::Response r{200, QByteArray(100000, 'z')};
        r.chunked = chunked;
        // Either a chunked transfer or a body without Content-Length. In both cases the client has
        // no total length.
        r.no_length = !chunked;
        server.set_response("/download/Setup_BVK_PLC.zip", r);
        QList<int> percents;
        QString error;
        const QString target = dir.path() + "/a.zip";
        QVERIFY2(Download_File(PLC_Setup_Url(), target,
                               [&](const THttp_Headers &headers, qint64 n) { percents << Http_Work_Percent(headers, n); },
                               &error),
                 qPrintable(error));
        QVERIFY(!percents.isEmpty());
        for (int p : percents)
            QCOMPARE(p, -1);
        // The whole body is still written, even without a known length.
        QCOMPARE(QFileInfo(target).size(), qint64(100000));
    }
};

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
