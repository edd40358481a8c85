// Hub firmware check: the version list rules, the hub identity, and the
// whole check against a local HTTPS server with the pinger replaced and the
// stand-in updater.
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "app/https_test_server.h"
#include "common/pinger.h"
#include "common/ucomon.h"
#include "image/job_file.h"
#include "iolink/iodd_reader.h"
#include "livedata/hub_firmware.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// Answers every echo request with `reply_bytes` data bytes (0: no reply).
// A negative reply_bytes is returned as it is (Ping_Failed, Ping_Unavailable).
class FakePinger : public TPinger {
public:
    // Any positive value makes Ping report the whole payload size, so 24 in the tests only means
    // "reachable". 0 means no reply, and a negative value is returned unchanged as the failure
    // code.
    int reply_bytes = 0;
    // Records every host pinged, in order. Tests reset it in init.
    QStringList hosts;
    int Ping(const QString &host, const QByteArray &payload, int, QString *error) override
    {
        hosts << host;
        // The error text is set only for negative results.
        if (reply_bytes < 0 && error)
            *error = QStringLiteral("no means to ping");
        return reply_bytes > 0 ? int(payload.size()) : reply_bytes;
    }
};

const QByteArray kListPath = "/download/filefold/fw/hub/files/versions.json";
// Gives the server path of a firmware file, in the same folder as the version list.
QByteArray file_path(const QByteArray &name) { return "/download/filefold/fw/hub/files/" + name; }

// Builds a {"versions":[…]} list. Backslashes in file names are doubled for JSON, so the "a\\b"
// row reaches the parser with one backslash. Versions are inserted unescaped.
QByteArray list_json(const QList<QPair<QString, QString>> &entries)
{
    QByteArray out = "{\"versions\":[";
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i)
            out += ',';
        out += "{\"version\":\"" + entries[i].first.toUtf8() + "\",\"file_name\":\""
               + entries[i].second.toUtf8().replace("\\", "\\\\") + "\"}";
    }
    return out + "]}";
}

// Returns the IO_Link_Update_Channel text from the written update job, or an empty string when the
// job cannot be parsed.
QString job_channel()
{
    QDomDocument doc;
    if (!doc.setContent(Read_Test_File(Update_Job_Path())))
        return QString();
    return doc.documentElement().firstChildElement(QStringLiteral("IO_Link_Update_Channel")).text();
}

} // namespace

class TestHubFirmware : public QObject {
    Q_OBJECT

    FakePinger pinger;
    std::unique_ptr<TempProgramDir> dir;
    std::unique_ptr<HttpsTestServer> server;
    // The file the updater writes its record into, inside the temporary folder. Its existence
    // shows the updater ran.
    QString standin_out;

    // A check of channel 3 at 10.0.0.7 that keeps every state of its log.
    struct Check {
        // The On_Log_Changed lambda captures this, so a Check must stay where it was built. A copy
        // or move would leave the lambda writing into the old object.
        THub_Firmware_Check c;
        QList<QStringList> snapshots;
        Check()
        {
            c.IP_Address_Device = QStringLiteral("10.0.0.7");
            // Channel_Item 2 is written into the update job as channel "3", as job_channel's
            // checks show.
            c.Channel_Item = 2;
            c.Updater_Limit_Ms = 20000;
            c.Ping_Timeout_Ms = 200;   // the fake pinger answers at once
            // Every change of the log is snapshotted, so tests can see intermediate states of a
            // line, such as download percentages that are later replaced.
            c.On_Log_Changed = [this] { snapshots << c.Lines; };
        }
    };

    QList<QByteArray> targets() const
    {
        QList<QByteArray> t;
        for (const auto &r : server->requests)
            t << r.target;
        return t;
    }

private slots:
    void initTestCase()
    {
        // The HTTPS server needs the generated certificates; without them no test of this class
        // can run.
        if (!HttpsTestServer::certs().ok)
            QFAIL("openssl could not make the test certificates");
        Set_Pinger(&pinger);
    }
    // The pinger is installed once for the whole case. init only resets its fields.
    void cleanupTestCase() { Set_Pinger(nullptr); }

    void init()
    {
        dir = std::make_unique<TempProgramDir>();
        server = std::make_unique<HttpsTestServer>();
        QVERIFY(server->start());
        // Makes the application's firmware requests go to this server and trust its certificate.
        // cleanup clears the maker host and CA file variables after it.
        server->use_as_maker_server(true);
        // Zero reply bytes means no reply, so a test that does not raise it takes the offline
        // path.
        pinger.reply_bytes = 0;
        pinger.hosts.clear();
        standin_out = dir->path() + QStringLiteral("/standin.txt");
        qputenv("CONFIGURATOR_UPDATER", (Tools_Bin_Dir() + QStringLiteral("/updater_standin")).toLocal8Bit());
        qputenv("UPDATER_STANDIN_OUT", standin_out.toLocal8Bit());
        // Unset here so the updater exits normally unless a test sets an exit code.
        qunsetenv("UPDATER_STANDIN_EXIT");
    }
    void cleanup()
    {
        // The server is stopped before the folder it may serve files from is removed.
        server.reset();
        dir.reset();
        qunsetenv("CONFIGURATOR_MAKER_HOST");
        qunsetenv("CONFIGURATOR_MAKER_CA_FILE");
        qunsetenv("CONFIGURATOR_UPDATER");
        qunsetenv("UPDATER_STANDIN_OUT");
        qunsetenv("CONFIGURATOR_HUB_VENDOR_ID");
        qunsetenv("CONFIGURATOR_HUB_DEVICE_IDS");
    }

    // ---------------------------------------------------------------- rules

    void version_key_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<qint64>("key");
        // The key is major × 65536 + minor. For example, 1.10 gives 65536 + 10 = 65546, which is
        // above 1.9's 65545.
        QTest::newRow("1.10") << "1.10" << qint64(65546);
        // The minor part is read as an integer, so 1.05 and 1.5 both give 65536 + 5 = 65541.
        QTest::newRow("1.05 reads as 1.5") << "1.05" << qint64(65541);
        QTest::newRow("1.5") << "1.5" << qint64(65541);
        QTest::newRow("blanks around numbers") << " 2 . 0 " << qint64(131072);
        // 40000 × 65536 = 2621440000 does not fit a signed 32-bit value, so the key must be
        // 64-bit.
        QTest::newRow("large major in 64 bits") << "40000.1" << qint64(40000) * 65536 + 1;
        // Every malformed version gives -1: a missing or second dot, letters, a sign, or an empty
        // part.
        QTest::newRow("no dot") << "1" << qint64(-1);
        QTest::newRow("letters") << "x.y" << qint64(-1);
        QTest::newRow("negative") << "1.-1" << qint64(-1);
        QTest::newRow("second dot") << "1.2.3" << qint64(-1);
        QTest::newRow("empty minor") << "1." << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }
    void version_key()
    {
        QFETCH(QString, version);
        QFETCH(qint64, key);
        QCOMPARE(Firm_Version_Key(version), key);
    }

    void find_last_version_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("newer");
        // Comparison is by key and not by text, so 1.10 (65546) beats 1.8 and is newer than the
        // device's 1.9 (65545).
        QTest::newRow("1.10 beats 1.8 and 1.9") << list_json({{"1.10", "a.bin"}, {"1.8", "b.bin"}}) << "1.9"
                                                << "a.bin" << "1.10" << true;
        QTest::newRow("newest last") << list_json({{"1.1", "a.bin"}, {"2.0", "b.bin"}, {"1.9", "c.bin"}}) << "1.9"
                                     << "b.bin" << "2.0" << true;
        // With equal keys the earlier entry wins.
        QTest::newRow("equal versions: first file") << list_json({{"1.2", "first.bin"}, {"1.2", "second.bin"}})
                                                    << "1.1" << "first.bin" << "1.2" << true;
        // 1.5 and 1.05 have the same key, so the first entry is kept and it is not newer than a
        // device at 1.05.
        QTest::newRow("1.5 equals 1.05") << list_json({{"1.5", "a.bin"}, {"1.05", "b.bin"}}) << "1.05" << "a.bin"
                                         << "1.5" << false;
        // An unparsable first entry is kept and returned as it is. Its key of -1 is never newer,
        // and the later 9.0 entry does not replace it.
        QTest::newRow("first entry x.y blocks the rest")
                << list_json({{"x.y", "bad.bin"}, {"9.0", "good.bin"}}) << "1.0" << "bad.bin" << "x.y" << false;
        // An entry without a file name is skipped even when its version is the highest.
        QTest::newRow("entry without file name skipped")
                << QByteArray(R"({"versions":[{"version":"3.0"},{"version":"1.2","file_name":"b.bin"}]})") << "1.0"
                << "b.bin" << "1.2" << true;
        // A device version that does not parse makes no version count as newer.
        QTest::newRow("device version not a number") << list_json({{"2.0", "a.bin"}}) << "V1" << "a.bin" << "2.0"
                                                     << false;
        // Any document that is not an object with a versions array gives an empty file name and
        // version.
        QTest::newRow("array, not object") << QByteArray("[1,2]") << "1.0" << "" << "" << false;
        QTest::newRow("no versions member") << QByteArray(R"({"files":[]})") << "1.0" << "" << "" << false;
        QTest::newRow("not JSON") << QByteArray("<html>") << "1.0" << "" << "" << false;
    }
    void find_last_version()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, device);
        QFETCH(QString, file);
        QFETCH(QString, version);
        QFETCH(bool, newer);
        const TFirmVersion v = FindLastVersion(json);
        QCOMPARE(v.file_name, file);
        QCOMPARE(v.version, version);
        QCOMPARE(CheckVersionIsMajor(v.version, device), newer);
    }

    void hub_revision_data()
    {
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("revision");
        QTest::newRow("hub, first model") << "1234" << "77" << "1.9";
        // The device list "77, 0x4E" holds 77 and 78. The IODD's decimal "78" matches, but the
        // text "0x4E" does not.
        QTest::newRow("hub, second model") << "1234" << "0x4E" << "";   // ids in the IODD are decimal
        QTest::newRow("hub, second model decimal") << "1234" << "78" << "1.9";
        QTest::newRow("other vendor") << "1235" << "77" << "";
        QTest::newRow("other device") << "1234" << "79" << "";
        QTest::newRow("vendor not a number") << "abc" << "77" << "";
    }
    void hub_revision()
    {
        QFETCH(QString, vendor);
        QFETCH(QString, device);
        QFETCH(QString, revision);
        // Set inside the test because cleanup unsets both variables after each row.
        qputenv("CONFIGURATOR_HUB_VENDOR_ID", "1234");
        qputenv("CONFIGURATOR_HUB_DEVICE_IDS", "77, 0x4E");
        TIODD a;
        a.ProfileBody.DeviceIdentity.VendorId = vendor;
        a.ProfileBody.DeviceIdentity.DeviceId = device;
        a.MenuSRSet = std::make_unique<TMenuSet>();
        auto other = std::make_unique<TMenuSetVar>();
        // Placed before the revision so the lookup must find the variable by its id.
        other->VariableID = QStringLiteral("V_SerialNumber");
        other->Value = QStringLiteral("S1");
        a.MenuSRSet->ListVar.push_back(std::move(other));
        auto rev = std::make_unique<TMenuSetVar>();
        rev->VariableID = QStringLiteral("V_FirmwareRevision");
        rev->Value = QStringLiteral("1.9");
        a.MenuSRSet->ListVar.push_back(std::move(rev));
        QCOMPARE(Hub_Firmware_Revision(&a), revision);
    }

    void hub_revision_needs_value()
    {
        qputenv("CONFIGURATOR_HUB_VENDOR_ID", "1234");
        qputenv("CONFIGURATOR_HUB_DEVICE_IDS", "77");
        TIODD a;
        a.ProfileBody.DeviceIdentity.VendorId = QStringLiteral("1234");
        a.ProfileBody.DeviceIdentity.DeviceId = QStringLiteral("77");
        // Each missing part, from the role menus up to the IODD itself, gives an empty revision.
        QCOMPARE(Hub_Firmware_Revision(&a), QString());   // no role menus
        a.MenuSRSet = std::make_unique<TMenuSet>();
        QCOMPARE(Hub_Firmware_Revision(&a), QString());   // no such variable
        QCOMPARE(Hub_Firmware_Revision(nullptr), QString());
        // The placeholders of the build match no device with real ids.
        qunsetenv("CONFIGURATOR_HUB_VENDOR_ID");
        qunsetenv("CONFIGURATOR_HUB_DEVICE_IDS");
        QVERIFY(!Hub_Vendor_IDs().contains(1234));
    }

    // ---------------------------------------------------------------- offline

    void offline_data()
    {
        // Only a non-empty value is written as versions.json.
        QTest::addColumn<QByteArray>("stored");   // "" for no stored list
        QTest::addColumn<QString>("present");     // firmware file lying in the folder
        QTest::addColumn<QStringList>("tail");    // the log from "Check for version offline"
        QTest::addColumn<bool>("update");
        QTest::newRow("no stored list") << QByteArray() << "" << QStringList{"Check for version offline...Not Available"}
                                        << false;
        QTest::newRow("newer, file present")
                << list_json({{"1.10", "fw10.bin"}}) << "fw10.bin"
                << QStringList{"Check for version offline...1.10", "Start Firmware Update"} << true;
        QTest::newRow("newer, file absent")
                << list_json({{"1.10", "fw10.bin"}}) << ""
                << QStringList{"Check for version offline...1.10", "Firmware file fw10.bin not present offline"}
                << false;
        // ":empty" writes the file with no bytes, and an empty file counts as absent.
        QTest::newRow("newer, file empty")
                << list_json({{"1.10", "fw10.bin"}}) << "fw10.bin:empty"
                << QStringList{"Check for version offline...1.10", "Firmware file fw10.bin not present offline"}
                << false;
        QTest::newRow("not newer") << list_json({{"1.9", "fw9.bin"}}) << "fw9.bin"
                                   << QStringList{"Check for version offline...1.9"} << false;
        QTest::newRow("empty version leaves the line")
                << QByteArray(R"({"versions":[]})") << "" << QStringList{"Check for version offline..."} << false;
        // A name that reaches outside the download folder is refused rather than looked up.
        QTest::newRow("name with a folder")
                << list_json({{"2.0", "../evil.bin"}}) << ""
                << QStringList{"Check for version offline...2.0", "Firmware file name refused: ../evil.bin"} << false;
    }
    void offline()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, present);
        QFETCH(QStringList, tail);
        QFETCH(bool, update);
        if (!stored.isEmpty())
            QVERIFY(Write_Test_File(FW_Download_Path + "versions.json", stored));
        if (!present.isEmpty()) {
            const bool empty = present.endsWith(":empty");
            // section drops the ":empty" marker from the file name.
            QVERIFY(Write_Test_File(FW_Download_Path + present.section(':', 0, 0),
                                    empty ? QByteArray() : QByteArray("FW")));
        }
        // Answers Yes to any question. The empty entries list expected below shows the offline
        // path asks none.
        MessageRecorder msgs(Msg_Yes);
        Check k;
        // The pinger starts at zero reply bytes, so the internet check fails and the stored list
        // decides.
        QCOMPARE(k.c.CheckOnLineFirmware(QStringLiteral("1.9")), update);
        QCOMPARE(pinger.hosts.value(0), QStringLiteral("127.0.0.1"));   // the firmware server's host
        const QStringList head{"Firmware Update Start...", "Check Internet Connection...Not Available"};
        QCOMPARE(k.c.Lines, head + tail);
        QVERIFY(server->requests.isEmpty());
        QVERIFY(msgs.entries().isEmpty());
        QCOMPARE(QFile::exists(Update_Job_Path()), update);
        QCOMPARE(QFile::exists(standin_out), update);
        if (update) {
            QCOMPARE(job_channel(), QStringLiteral("3"));
            const QByteArray rec = Read_Test_File(standin_out);
            QVERIFY2(rec.contains("ip=10.0.0.7"), rec);
            // The updater record holds the device address and the full firmware path between bars.
            QVERIFY2(rec.contains(QString("|" + FW_Download_Path + "fw10.bin|").toUtf8()), rec);
        }
    }

    void ping_failures_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("stops");
        // An unreachable address counts as offline, and the check goes on with the stored list.
        // Ping_Unavailable instead stops the check with one message.
        QTest::newRow("address not reachable: offline") << Ping_Failed << "Check Internet Connection...Not Available"
                                                        << false;
        QTest::newRow("no means to ping: stops")
                << Ping_Unavailable << "Check Internet Connection...Failed [no means to ping]" << true;
    }
    void ping_failures()
    {
        QFETCH(int, result);
        QFETCH(QString, line);
        QFETCH(bool, stops);
        QVERIFY(Write_Test_File(FW_Download_Path + "versions.json", list_json({{"2.0", "fw.bin"}})));
        QVERIFY(Write_Test_File(FW_Download_Path + "fw.bin", "FW"));
        pinger.reply_bytes = result;
        MessageRecorder msgs(Msg_Yes);
        Check k;
        // When the check is not stopped, the stored 2.0 (131072) is newer than 1.9 and its file is
        // present, so it updates.
        QCOMPARE(k.c.CheckOnLineFirmware(QStringLiteral("1.9")), !stops);
        QCOMPARE(k.c.Lines.value(1), line);
        QCOMPARE(msgs.entries().size(), stops ? 1 : 0);
        QCOMPARE(QFile::exists(Update_Job_Path()), !stops);
        QVERIFY(server->requests.isEmpty());
    }

    // ---------------------------------------------------------------- online

    void online_answers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("tail");    // after the device version line
        QTest::addColumn<QString>("updated");     // firmware file handed to the updater
        QTest::newRow("Yes downloads list and file")
                << int(Msg_Yes)
                << QStringList{"Download file versions.json...Finished", "Download file fw10.bin...Finished",
                               "Start Firmware Update"}
                << "fw10.bin";
        // With No, the stored list is consulted: 1.91 gives 65536 + 91 = 65627, above the device's
        // 65545, so old.bin is used.
        QTest::newRow("No consults the stored list")
                << int(Msg_No)
                << QStringList{"Aborting Download New Version of Firmware", "Check for version offline...1.91",
                               "Start Firmware Update"}
                << "old.bin";
        QTest::newRow("Cancel stops") << int(Msg_Cancel) << QStringList{"Aborting Update"} << "";
    }
    void online_answers()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, tail);
        QFETCH(QString, updated);
        // The stored list names an older firmware that is still newer than
        // the device's.
        QVERIFY(Write_Test_File(FW_Download_Path + "versions.json", list_json({{"1.91", "old.bin"}})));
        QVERIFY(Write_Test_File(FW_Download_Path + "old.bin", "OLD"));
        // The online list offers 1.10 and 1.8; 1.10 wins and is newer than the device's 1.9.
        const QByteArray list = list_json({{"1.10", "fw10.bin"}, {"1.8", "fw8.bin"}});
        server->set_response(kListPath, {200, list});
        server->set_response(file_path("fw10.bin"), {200, QByteArray(5000, 'F')});
        // Any positive reply size makes the internet check succeed.
        pinger.reply_bytes = 24;

        MessageRecorder msgs(answer);
        Check k;
        QCOMPARE(k.c.CheckOnLineFirmware(QStringLiteral("1.9")), !updated.isEmpty());
        QCOMPARE(msgs.entries().size(), 1);
        QCOMPARE(msgs.entries()[0].kind, MsgKind::Confirmation);
        QCOMPARE(msgs.entries()[0].text,
                 QStringLiteral("A New Main Firmware Version is Available. Do you Want to Download it?"));
        QCOMPARE(msgs.entries()[0].buttons, Msg_Yes | Msg_No | Msg_Cancel);

        QStringList expected{"Firmware Update Start...", "Check Internet Connection...OK",
                             "Check for new version online...1.10", "Current firmware version of device...1.9"};
        expected += tail;
        QCOMPARE(k.c.Lines, expected);
        QCOMPARE(QFile::exists(Update_Job_Path()), !updated.isEmpty());
        if (answer == Msg_Yes) {
            // Yes fetches the list twice, once for the check and once for the stored copy, before
            // the firmware file.
            QCOMPARE(targets(), (QList<QByteArray>{kListPath, kListPath, file_path("fw10.bin")}));
            QCOMPARE(Read_Test_File(FW_Download_Path + "versions.json"), list);
            QCOMPARE(Read_Test_File(FW_Download_Path + "fw10.bin"), QByteArray(5000, 'F'));
        } else {
            // No and Cancel stop after the first fetch of the list.
            QCOMPARE(targets(), QList<QByteArray>{kListPath});
        }
        if (!updated.isEmpty()) {
            QCOMPARE(job_channel(), QStringLiteral("3"));
            const QByteArray rec = Read_Test_File(standin_out);
            QVERIFY2(rec.contains(QString("|" + FW_Download_Path + updated + "|").toUtf8()), rec);
            QVERIFY(k.c.Updater_Started);
        } else {
            QVERIFY(!QFile::exists(standin_out));
        }
    }

    void online_present_and_not_newer()
    {
        server->set_response(kListPath, {200, list_json({{"1.10", "fw10.bin"}})});
        pinger.reply_bytes = 24;
        // The newer firmware already lies in the folder, so it is used without a question or a
        // download.
        QVERIFY(Write_Test_File(FW_Download_Path + "fw10.bin", "FW"));
        MessageRecorder msgs(Msg_Cancel);
        {
            Check k;
            QVERIFY(k.c.CheckOnLineFirmware(QStringLiteral("1.9")));
            // mid(4) skips the four fixed lines: start, internet, online version and device
            // version.
            QCOMPARE(k.c.Lines.mid(4), (QStringList{"Firmware Version 1.10 already present offline",
                                                    "Start Firmware Update"}));
        }
        QVERIFY(msgs.entries().isEmpty());
        // The job is removed so the second block's result does not depend on the first.
        QFile::remove(Update_Job_Path());
        {
            // Nothing newer online: the stored list (absent here) is consulted.
            Check k;
            // A device already at 1.10 is not older, so the stored list is consulted and, being
            // absent, is reported not available.
            QVERIFY(!k.c.CheckOnLineFirmware(QStringLiteral("1.10")));
            QCOMPARE(k.c.Lines.mid(4), QStringList{"Check for version offline...Not Available"});
        }
        QVERIFY(!QFile::exists(Update_Job_Path()));
    }

    void online_list_failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("stops");   // the check ends with a message
        // HTTP errors and a body that is not a list fall back to the stored 2.0 and still update.
        // Only an untrusted certificate stops the check with an error message.
        QTest::newRow("HTTP 500") << 500 << list_json({{"9.0", "fw.bin"}}) << true << false;
        QTest::newRow("HTTP 404") << 404 << QByteArray() << true << false;
        QTest::newRow("not a list") << 200 << QByteArray("<html>") << true << false;
        QTest::newRow("untrusted certificate") << 200 << list_json({{"9.0", "fw.bin"}}) << false << true;
    }
    void online_list_failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, trusted);
        QFETCH(bool, stops);
        server->use_as_maker_server(trusted);
        server->set_response(kListPath, {status, body});
        QVERIFY(Write_Test_File(FW_Download_Path + "versions.json", list_json({{"2.0", "stored.bin"}})));
        QVERIFY(Write_Test_File(FW_Download_Path + "stored.bin", "FW"));
        pinger.reply_bytes = 24;
        MessageRecorder msgs(Msg_Yes);
        Check k;
        const bool ran = k.c.CheckOnLineFirmware(QStringLiteral("1.9"));
        if (stops) {
            QVERIFY(!ran);
            // The log stops after start, internet OK and the failed online line.
            QCOMPARE(k.c.Lines.size(), 3);
            QVERIFY2(k.c.Lines[2].startsWith("Check for new version online...Failed ["), qPrintable(k.c.Lines[2]));
            QCOMPARE(msgs.entries().size(), 1);
            QCOMPARE(msgs.entries()[0].kind, MsgKind::Error);
            QVERIFY(!QFile::exists(Update_Job_Path()));
            // The request never reaches the server because TLS fails before it.
            QVERIFY(server->requests.isEmpty());   // nothing read from that server
        } else {
            QVERIFY(ran);
            QCOMPARE(k.c.Lines.mid(2), (QStringList{"Check for new version online...Error",
                                                    "Check for version offline...2.0", "Start Firmware Update"}));
            QVERIFY(msgs.entries().isEmpty());
        }
    }

    void online_refuses_names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../evil.bin";
        QTest::newRow("absolute") << "/tmp/x";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("dot dot") << "..";
    }
    void online_refuses_names()
    {
        QFETCH(QString, name);
        const QByteArray list = list_json({{"2.0", name}});
        server->set_response(kListPath, {200, list});
        // The server would serve the refused name, so the refusal is shown to come from the name
        // itself.
        server->set_response(file_path(name.toUtf8()), {200, "EVIL"});
        QVERIFY(Write_Test_File(FW_Download_Path + "versions.json", list));
        pinger.reply_bytes = 24;
        MessageRecorder msgs(Msg_Yes);
        Check k;
        QVERIFY(!k.c.CheckOnLineFirmware(QStringLiteral("1.9")));
        const QString refused = "Firmware file name refused: " + name;
        // The name is refused twice, once online and again after falling back to the stored list,
        // which holds the same name.
        QCOMPARE(k.c.Lines.mid(4), (QStringList{refused, "Check for version offline...2.0", refused}));
        QVERIFY(msgs.entries().isEmpty());   // not even asked
        QCOMPARE(targets(), QList<QByteArray>{kListPath});
        QVERIFY(!QFile::exists(Update_Job_Path()));
        // Nothing but the list was written, either inside or outside the download folder.
        QCOMPARE(QDir(FW_Download_Path).entryList(QDir::Files), QStringList{"versions.json"});
        QVERIFY(!QFile::exists(dir->path() + "/MASTER/Firmware/evil.bin"));
    }

    // ---------------------------------------------------------------- downloads

    // A firmware download that fails: its line becomes the failure line with
    // the reason, the check ends there, and no broken file stays. An HTTP
    // error status is only logged; any other failure also shows its message.
    void failed_firmware_download_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("truncate_at");
        QTest::addColumn<QString>("line"); // empty: any reason
        // The body is cut at 7000 of its 20000 bytes. Such a failure also shows an error message.
        QTest::newRow("interrupted") << 200 << 7000 << QString();
        QTest::newRow("HTTP 404") << 404 << -1
                                  << QStringLiteral("Read Last Version of Main Firmware...Failed [HTTP status 404]");
        QTest::newRow("HTTP 503") << 503 << -1
                                  << QStringLiteral("Read Last Version of Main Firmware...Failed [HTTP status 503]");
    }
    void failed_firmware_download()
    {
        QFETCH(int, status);
        QFETCH(int, truncate_at);
        QFETCH(QString, line);
        const QByteArray list = list_json({{"1.10", "fw10.bin"}});
        server->set_response(kListPath, {200, list});
        HttpsTestServer::Response cut{status, QByteArray(20000, 'F')};
        cut.truncate_at = truncate_at;
        server->set_response(file_path("fw10.bin"), cut);
        pinger.reply_bytes = 24;
        MessageRecorder msgs(Msg_Yes);
        {
            Check k;
            QVERIFY(!k.c.CheckOnLineFirmware(QStringLiteral("1.9")));
            if (line.isEmpty())
                QVERIFY2(k.c.Lines.last().startsWith("Read Last Version of Main Firmware...Failed ["),
                         qPrintable(k.c.Lines.last()));
            else
                QCOMPARE(k.c.Lines.last(), line);
            // The "Download file" line is replaced by the failure line, not marked as failed
            // itself.
            QCOMPARE(k.c.Lines.filter(QStringLiteral("fw10.bin...Failed")), QStringList());
            QVERIFY(!k.c.Lines.contains("Check for version offline..."));   // the check ended there
        }
        // the question, then (not for an HTTP status) the failure
        QCOMPARE(msgs.entries().size(), line.isEmpty() ? 2 : 1);
        if (line.isEmpty())
            QCOMPARE(msgs.entries()[1].kind, MsgKind::Error);
        // The partial firmware file is removed.
        QVERIFY(!QFile::exists(FW_Download_Path + "fw10.bin"));
        QCOMPARE(QDir(FW_Download_Path).entryList(QDir::Files), QStringList{"versions.json"});
        QVERIFY(!QFile::exists(Update_Job_Path()));

        // A later offline check does not take the broken file as present.
        pinger.reply_bytes = 0;
        Check k;
        QVERIFY(!k.c.CheckOnLineFirmware(QStringLiteral("1.9")));
        QCOMPARE(k.c.Lines.mid(2), (QStringList{"Check for version offline...1.10",
                                                "Firmware file fw10.bin not present offline"}));
    }

    void failed_list_copy_keeps_stored_list_data()
    {
        QTest::addColumn<bool>("interrupted");   // else an HTTP error status
        QTest::newRow("interrupted") << true;
        QTest::newRow("HTTP error") << false;
    }
    void failed_list_copy_keeps_stored_list()
    {
        QFETCH(bool, interrupted);
        const QByteArray stored = list_json({{"1.0", "one.bin"}});
        QVERIFY(Write_Test_File(FW_Download_Path + "versions.json", stored));
        const QByteArray list = list_json({{"1.10", "fw10.bin"}});
        server->set_response(kListPath, {200, list});
        pinger.reply_bytes = 24;
        MessageRecorder msgs(Msg_Yes);
        Check k;
        // The second GET of the list (its copy) fails.
        k.c.On_Log_Changed = [&] {
            if (!k.c.Lines.isEmpty() && k.c.Lines.last() == QLatin1String("Download file versions.json...")) {
                HttpsTestServer::Response r{interrupted ? 200 : 503, list};
                r.truncate_at = interrupted ? 10 : -1;
                server->set_response(kListPath, r);
            }
        };
        QVERIFY(!k.c.CheckOnLineFirmware(QStringLiteral("1.9")));
        // The failed copy leaves the stored list untouched.
        QCOMPARE(Read_Test_File(FW_Download_Path + "versions.json"), stored);
        QCOMPARE(targets(), (QList<QByteArray>{kListPath, kListPath}));   // no firmware asked for
        QVERIFY2(k.c.Lines.last().startsWith("Read Last Version of Main Firmware...Failed ["),
                 qPrintable(k.c.Lines.last()));
        QCOMPARE(msgs.entries().size(), interrupted ? 2 : 1);   // an HTTP status only logs
        QVERIFY(!QFile::exists(Update_Job_Path()));
    }

    void progress_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("length known") << false;
        QTest::newRow("chunked") << true;
    }
    void progress()
    {
        QFETCH(bool, chunked);
        server->set_response(kListPath, {200, list_json({{"1.10", "fw10.bin"}})});
        // A large body, so the log changes while the transfer runs.
        HttpsTestServer::Response fw{200, QByteArray(300000, 'F')};
        fw.chunked = chunked;
        server->set_response(file_path("fw10.bin"), fw);
        pinger.reply_bytes = 24;
        MessageRecorder msgs(Msg_Yes);
        Check k;
        QVERIFY(k.c.CheckOnLineFirmware(QStringLiteral("1.9")));
        QCOMPARE(Read_Test_File(FW_Download_Path + "fw10.bin").size(), 300000);
        // A percentage needs a known length, so chunked transfers show none.
        const QRegularExpression percent(QStringLiteral("^Download file fw10\\.bin\\.\\.\\.\\d+%$"));
        QStringList shown;   // states of the firmware's download line
        // Collects each distinct state of the firmware's line across all snapshots, in the order
        // first seen.
        for (const QStringList &s : std::as_const(k.snapshots))
            for (const QString &line : s)
                if (line.startsWith("Download file fw10.bin") && !shown.contains(line))
                    shown << line;
        QCOMPARE(shown.first(), QStringLiteral("Download file fw10.bin..."));
        QCOMPARE(shown.last(), QStringLiteral("Download file fw10.bin...Finished"));
        const bool any_percent = std::any_of(shown.begin(), shown.end(),
                                             [&](const QString &l) { return percent.match(l).hasMatch(); });
        QCOMPARE(any_percent, !chunked);
    }

    void updater_failure_is_reported()
    {
        QVERIFY(Write_Test_File(FW_Download_Path + "versions.json", list_json({{"2.0", "fw.bin"}})));
        QVERIFY(Write_Test_File(FW_Download_Path + "fw.bin", "FW"));
        // The updater exits with code 5, which must appear in the failure line.
        qputenv("UPDATER_STANDIN_EXIT", "5");
        MessageRecorder msgs(Msg_Yes);
        Check k;
        QVERIFY(!k.c.CheckOnLineFirmware(QStringLiteral("1.9")));
        QCOMPARE(k.c.Lines.last(), QStringLiteral("Start Firmware Update...Failed [the updater ended with code 5]"));
        // Points the updater at a missing program. The same Check runs again, and its last line
        // must report the start failure.
        qputenv("CONFIGURATOR_UPDATER", (dir->path() + "/no_such_updater").toLocal8Bit());
        QVERIFY(!k.c.CheckOnLineFirmware(QStringLiteral("1.9")));
        QVERIFY2(k.c.Lines.last().startsWith("Start Firmware Update...Failed [the updater could not be started"),
                 qPrintable(k.c.Lines.last()));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, because these tests use no widgets.
QTEST_GUILESS_MAIN(TestHubFirmware)
#include "tst_hub_firmware.moc"
