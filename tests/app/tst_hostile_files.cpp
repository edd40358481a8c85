// Project files and the files they name, made hostile: symbolic links out of
// the configuration, documents nested 40,000 deep, values the XML writers
// cannot hold, and files that cannot be read. The rules live in the
// project-file layer; these tests go through the readers and writers of
// each file.
#include <QTest>

#include "app/configurations.h"
#include "app/settings.h"
#include "common/lang_texts.h"
#include "common/project_xml.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "image/banks.h"
#include "image/read_pargen.h"
#include "iolink/iolink_setaccess_file.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "update/update_job.h"

namespace {

QByteArray Nested(const QByteArray &root, int depth)
{
    return "<" + root + ">" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "</" + root + ">";
}

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init();
    void cleanup();

    void linked_targets_data();
    void linked_targets();
    void linked_certificate();
    void deep_documents_data();
    void deep_documents();
    void unsavable_characters_data();
    void unsavable_characters();
    void unreadable_file_kept();

private:
    TempProgramDir *dir_ = nullptr;
    QTemporaryDir *outside_ = nullptr;
};

void TestHostileFiles::init()
{
    Device_Type = 16;
    dir_ = new TempProgramDir;
    outside_ = new QTemporaryDir;
    QCOMPARE(Create_Project(QStringLiteral("P1")), 0);
}

void TestHostileFiles::cleanup()
{
    Project_Path.clear();
    Project_Name.clear();
    Set_Files();
    Set_Built_Bank_Files({});
    delete outside_;
    delete dir_;
}

void TestHostileFiles::linked_targets_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("bank file") << "bank";
    QTest::newRow("bin folder") << "bin";
    QTest::newRow("ParGen.xml") << "pargen";
    QTest::newRow("IOLink_SetAccess.xml") << "setaccess";
    QTest::newRow("settings file") << "settings";
}

void TestHostileFiles::linked_targets()
{
    // The write is refused naming the file; the file outside stays as it was.
    QFETCH(QString, what);
    const QString target = outside_->filePath("victim");
    QVERIFY(Write_Test_File(target, "outside"));
    QString error;
    bool saved = true;
    QString link;
    if (what == "bank" || what == "bin") {
        const QString bin = Path_Join(Project_Path, "bin");
        if (what == "bank") {
            link = Path_Join(bin, "bank1.bin");
            QVERIFY(QFile::link(target, link));
        } else {
            QVERIFY(QDir(bin).removeRecursively());
            QVERIFY(QFile::link(outside_->path(), bin));
            link = bin;
        }
        Bank_Len(Bank_Variant::Main, 1) = 16;
        Set_Built_Bank_Files({{Bank_Variant::Main, 1}});
        saved = Save_Banks(&error);
        QVERIFY(!QFileInfo::exists(outside_->filePath("bank1.bin")));
    } else if (what == "pargen") {
        link = ParGen_File;
        QVERIFY(QFile::link(target, link));
        saved = ParGen_Save(ParGen_File, {{PG::PROFINET_NAME_STA, "x"}}, 16, &error);
    } else if (what == "setaccess") {
        link = IOLink_SetAccess_File;
        QVERIFY(QFile::link(target, link));
        saved = Save_IOLink_SetAccess(IOLink_SetAccess_File, TChannels(1), 16, {}, &error);
    } else {
        link = Settings_File();
        QVERIFY(QFile::link(target, link));
        saved = Save_Setting_File(link);   // tells no reason: the caller reports the file
        error = QDir::toNativeSeparators(link);
    }
    QVERIFY(!saved);
    QVERIFY2(error.contains(QDir::toNativeSeparators(link)), qPrintable(error));
    QCOMPARE(Read_Test_File(target), QByteArray("outside"));
    QVERIFY(QFileInfo(link).isSymLink());
}

void TestHostileFiles::linked_certificate()
{
    // A certificate that is a link (to a private key, say) is not read into
    // the image: the build stops naming it.
    const QString key = outside_->filePath("id_key");
    QVERIFY(Write_Test_File(key, "PRIVATE"));
    const QString certs = Path_Join(Project_Path, "Certificates");
    QVERIFY(QDir().mkpath(certs));
    QVERIFY(QFile::link(key, Path_Join(certs, "client.key")));
    QString refused;
    QCOMPARE(Load_Certificate("client.key", &refused), QString());
    QVERIFY2(refused.contains("client.key"), qPrintable(refused));

    QVERIFY(Write_Test_File(Path_Join(certs, "ca.pem"), "CA"));
    QCOMPARE(Load_Certificate("ca.pem"), QString("CA\r\n"));

    Device_Type = Edition::IOLink_Master;
    QVERIFY(ParGen_Save(ParGen_File,
                        {{PG::Select_IIoT_Protocol_Select_IIoT_Protocol, "MQTT"},
                         {PG::TLS_Enable, "1"},
                         {PG::TLS_Server_Auth_Certificate, "ca.pem"},
                         {PG::TLS_Client_Auth_Key, "client.key"}},
                        Device_Type));
    QString error;
    QVERIFY(!Read_ParGen_41X(&error));
    QVERIFY2(error.contains("client.key"), qPrintable(error));
    // The folder itself as a link is refused the same way.
    QVERIFY(QDir(certs).removeRecursively());
    QVERIFY(QFile::link(outside_->path(), certs));
    QVERIFY(Write_Test_File(outside_->filePath("ca.pem"), "CA"));
    QCOMPARE(Load_Certificate("ca.pem", &refused), QString());
    QVERIFY(!refused.isEmpty());
}

void TestHostileFiles::deep_documents_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("settings file") << "settings";
    QTest::newRow("ParGen.xml") << "pargen";
    QTest::newRow("IOLink_SetAccess.xml") << "setaccess";
}

void TestHostileFiles::deep_documents()
{
    // 80,000 nested elements (560 KB): refused by the streaming pass before
    // any tree is built, with that pass's message (a document tree of that
    // depth takes most of a minute to build).
    QFETCH(QString, file);
    QString error;
    if (file == "settings") {
        const QString path = Settings_File();
        QVERIFY(Write_Test_File(path, Nested("Conf_Settings", 80000)));
        Language_Name = "Deutsch";
        Read_Setting_File(path);
        QCOMPARE(Language_Name, QString("English"));   // the defaults
        return;
    }
    if (file == "pargen") {
        QVERIFY(Write_Test_File(ParGen_File, Nested("Par_Gen", 80000)));
        ParGen_Reader r;
        QVERIFY(!r.Load(ParGen_File, &error));
    } else {
        QVERIFY(Write_Test_File(IOLink_SetAccess_File, Nested("IO-Link", 80000)));
        TChannels channels;
        QVERIFY(!Read_IOLink_SetAccess_Channels(IOLink_SetAccess_File, channels, &error));
    }
    QVERIFY2(error.contains("nested deeper than"), qPrintable(error));

    // The deepest the system writes reads well within the limit.
    QDomDocument doc;
    QVERIFY(Parse_Xml(Nested("r", Project_Xml_Max_Depth - 1), doc));
    QVERIFY(!Parse_Xml(Nested("r", Project_Xml_Max_Depth), doc));
}

void TestHostileFiles::unsavable_characters_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("value");
    const QString control = QString("a") + QChar(0x01) + "b";
    const QString surrogate = QString("a") + QChar(0xD800) + "b";
    for (const char *f : {"pargen", "setaccess", "settings", "job"}) {
        QTest::newRow(qPrintable(QString(f) + ", control character")) << QString(f) << control;
        QTest::newRow(qPrintable(QString(f) + ", lone surrogate")) << QString(f) << surrogate;
    }
}

void TestHostileFiles::unsavable_characters()
{
    // Not saved, the field named, the old file byte for byte as it was.
    QFETCH(QString, file);
    QFETCH(QString, value);
    QString path, error;
    bool saved = true;
    if (file == "pargen") {
        path = ParGen_File;
        QVERIFY(ParGen_Save(path, {{PG::WebServer_Password, "old"}}, 16));
        const QByteArray before = Read_Test_File(path);
        saved = ParGen_Save(path, {{PG::WebServer_Password, value}}, 16, &error);
        QCOMPARE(Read_Test_File(path), before);
        QVERIFY2(error.contains(PG::WebServer_Password), qPrintable(error));
    } else if (file == "setaccess") {
        path = IOLink_SetAccess_File;
        TChannels channels(1);
        QVERIFY(Save_IOLink_SetAccess(path, channels, 16));
        const QByteArray before = Read_Test_File(path);
        channels[0].IODD_File = "dev.xml";
        channels[0].DeviceName = value;
        saved = Save_IOLink_SetAccess(path, channels, 16, {}, &error);
        QCOMPARE(Read_Test_File(path), before);
        QVERIFY2(error.contains("DeviceName"), qPrintable(error));
    } else if (file == "settings") {
        path = Settings_File();
        QVERIFY(Save_Setting_File(path));
        const QByteArray before = Read_Test_File(path);
        Boot_IP_Address = value;
        saved = Save_Setting_File(path);
        Boot_IP_Address = "192.168.2.205";
        QCOMPARE(Read_Test_File(path), before);
        QVERIFY(!saved);
        Boot_IP_Address = value;
        QVERIFY(Setting_Document().isEmpty());
        Boot_IP_Address = "192.168.2.205";
        return;
    } else {
        path = Path_Join(Exe_Path, "Ethernet_Update.xml");
        TUpdate_Job_Input in;
        in.ip = QStringList{"192", "168", "0", "5"};
        in.option = 2;
        in.firmware_path = Firmware_Path;
        in.project_path = Project_Path;
        QVERIFY(Write_Update_Job(path, in));
        const QByteArray before = Read_Test_File(path);
        in.project_path = Project_Path + "/" + value;
        saved = Write_Update_Job(path, in, &error);
        QCOMPARE(Read_Test_File(path), before);
        QVERIFY(!error.isEmpty());
    }
    QVERIFY(!saved);
}

void TestHostileFiles::unreadable_file_kept()
{
    // Kept under a new name before the new file is written, numbered when
    // that name is taken; a readable or missing file is left alone.
    MessageRecorder rec;
    QString kept;
    QVERIFY(Keep_If_Unreadable(ParGen_File, &kept));
    QVERIFY(kept.isEmpty());
    for (const QString &expected : {ParGen_File + ".unreadable", ParGen_File + ".unreadable.2"}) {
        QVERIFY(Write_Test_File(ParGen_File, "<Par_Gen><open></Par_Gen>" + expected.toUtf8()));
        rec.clear();
        QVERIFY(ParGen_Save(ParGen_File, {{PG::PROFINET_NAME_STA, "new"}}, 16));
        QCOMPARE(Read_Test_File(expected), "<Par_Gen><open></Par_Gen>" + expected.toUtf8());
        QCOMPARE(rec.entries().size(), 1);
        QVERIFY(rec.texts().first().contains(QDir::toNativeSeparators(expected)));
    }
    rec.clear();
    QVERIFY(ParGen_Save(ParGen_File, {{PG::PROFINET_NAME_STA, "again"}}, 16));
    QCOMPARE(rec.entries().size(), 0);
    QVERIFY(!QFileInfo::exists(ParGen_File + ".unreadable.3"));
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
