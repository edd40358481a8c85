// Description files never land on the configuration's own files: each of
// the five writers, and its entry point, refuses a target that is (or leads
// to) one of them and leaves it byte for byte, with no temporary file;
// a name beside them is written.
#include <QTest>

#include "app/configurations.h"
#include "common/description_file.h"
#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "rules_can/eds_file.h"
#include "rules_fieldbus/ede_file.h"
#include "rules_fieldbus/gsdml_file.h"
#include "rules_iiot/esi_file.h"
#include "rules_iiot/mib_file.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <unistd.h>

namespace {

struct TWriter_Case {
    const char *name;
    int edition;
    const TDescription_File_Writer &(*writer)();
    bool (*entry)(const QString &);
    const char *own_file; // the rule file it describes
};

const TWriter_Case Writers[] = {
        {"GSDML", Edition::PROFINET, GSDML_File_Writer, Save_GSDML_File, "IOLink_SetAccess.xml"},
        {"EDE", Edition::BACnet_Slave, EDE_File_Writer, Build_BACnet_EDE_File, "BACnet_Slave_SetAccess.xml"},
        {"EDS", Edition::CANopen, EDS_File_Writer, Write_EDS_File, "PDO_CANopen.xml"},
        {"MIB", Edition::SNMP_Agent, MIB_File_Writer, Create_MIB_File, "SNMP_Trap.xml"},
        {"ESI", Edition::EtherCAT, ESI_File_Writer, Create_ESI_File, "EtherCAT_Slave.xml"},
};

bool Link(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// Every name below a folder, hidden ones and those in subfolders included.
QStringList Tree(const QString &root)
{
    QStringList out;
    for (const QString &name : Dir_Entries(root)) {
        out << name;
        const QFileInfo fi(root + QLatin1Char('/') + name);
        if (fi.isDir() && !fi.isSymLink())
            for (const QString &below : Tree(fi.filePath()))
                out << name + QLatin1Char('/') + below;
    }
    return out;
}

} // namespace

class TestDescriptionFile : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    std::unique_ptr<QTemporaryDir> away; // a folder outside the data folder
    QString outside;                     // away/outside

    // "P" and "P/..." below the configuration, other names below the folder
    // outside the data folder; in messages {P} and {D} stand for the two.
    QString Expand(const QString &text) const
    {
        if (text == QLatin1String("P"))
            return Project_Path;
        if (text.startsWith(QLatin1String("P/")))
            return Project_Path + text.mid(1);
        return away->path() + QLatin1Char('/') + text;
    }
    QString Message(QString text) const
    {
        return text.replace(QLatin1String("{P}"), Project_Path).replace(QLatin1String("{D}"), away->path());
    }
    // Makes the link "name=target" (both as Expand takes them); false when it
    // cannot be made.
    [[nodiscard]] bool Make_Link(const QString &link)
    {
        const QStringList parts = link.split(QLatin1Char('='));
        return Link(Expand(parts.at(1)), Expand(parts.at(0)));
    }

    // Every file under the data folder and the folder outside it with its
    // bytes (links as their targets), to see that nothing changed and
    // nothing was left.
    QMap<QString, QByteArray> Snapshot()
    {
        QMap<QString, QByteArray> all;
        for (const QString &root : {dir->path(), away->path()})
            for (const QString &name : Tree(root)) {
                const QFileInfo fi(root + QLatin1Char('/') + name);
                all.insert(fi.filePath(),
                           fi.isSymLink() ? "-> " + fi.symLinkTarget().toUtf8() : Read_Test_File(fi.filePath()));
            }
        return all;
    }

private slots:
    void initTestCase() { Load_Default_Texts(); }

    // The configuration P1 with its files: ParGen.xml, the writers' rule
    // files, a bank image, an IODD copy and a certificate.
    void init()
    {
        dir = std::make_unique<TempProgramDir>();
        QVERIFY(Open_Test_Configuration({"bin", "IODD", "Certificates"}));
        // Files each writer reads and takes (empty tables), so that only
        // the check keeps a writer from writing over them.
        const struct {
            QString *file;
            const char *bytes;
        } files[] = {
                {&ParGen_File, "<Par_Gen/>"},
                {&IOLink_SetAccess_File, "<IOLink_SetAccess/>"},
                {&BACnet_Slave_SetAccess_File,
                 "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write/></BACnet_to_Modbus>"},
                {&PDO_CANopen_File, "<PDO_CANopen/>"},
                {&SNMP_Trap_File, "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap>"},
                {&EtherCAT_Slave_File, "<EtherCAT_Slave/>"},
        };
        for (const auto &f : files)
            QVERIFY(Write_Test_File(*f.file, QByteArray(f.bytes) + "\n<!--the configuration's "
                                                     + QFileInfo(*f.file).fileName().toUtf8() + "-->\n"));
        QVERIFY(Write_Test_File(Project_Path + QStringLiteral("/bin/bank1.bin"), QByteArray("\x01\x02\x00\xFF", 4)));
        QVERIFY(Write_Test_File(Project_Path + QStringLiteral("/IODD/dev.xml"), "<IODevice/>"));
        QVERIFY(Write_Test_File(Project_Path + QStringLiteral("/Certificates/ca.pem"), "-----BEGIN-----"));
        away = std::make_unique<QTemporaryDir>();
        outside = away->path() + QStringLiteral("/outside");
        QVERIFY(QDir().mkpath(outside));
    }
    void cleanup()
    {
        Project_Path.clear();
        Project_Name.clear();
        Set_Files();
        dir.reset();
        away.reset();
        Device_Type = Edition::PROFINET;
    }

    // The check on its own: what it refuses, and the message naming the
    // file the user chose and the configuration's file or folder.
    void target_data()
    {
        QTest::addColumn<QString>("target");  // below the data folder; "P/" the configuration
        QTest::addColumn<QString>("link");    // "name=target": a link made first
        QTest::addColumn<QString>("message"); // empty: allowed
        const QString holds = QStringLiteral(": a description file is not written over it. Choose another file name.");
        QTest::newRow("ParGen.xml") << "P/ParGen.xml" << QString()
                                    << "The file {P}/ParGen.xml holds the configuration \"P1\"" + holds;
        QTest::newRow("a rule file not written yet")
                << "P/EtherCAT_Slave_Group.xml" << QString()
                << "The file {P}/EtherCAT_Slave_Group.xml holds the configuration \"P1\"" + holds;
        QTest::newRow("through \"..\"") << "P/bin/../SNMP_Trap.xml" << QString()
                                        << "The file {P}/bin/../SNMP_Trap.xml holds the configuration \"P1\"" + holds;
        QTest::newRow("link from outside")
                << "outside/mine.xml"
                << "outside/mine.xml=P/EtherCAT_Slave.xml"
                << "The file {D}/outside/mine.xml leads to the file {P}/EtherCAT_Slave.xml, which holds the "
                   "configuration \"P1\""
                           + holds;
        QTest::newRow("link to a configuration file not written yet")
                << "outside/mine.xml"
                << "outside/mine.xml=P/OPC_UA_Server.xml"
                << "The file {D}/outside/mine.xml leads to the file {P}/OPC_UA_Server.xml";
        QTest::newRow("through a linked folder")
                << "outside/conf/ParGen.xml"
                << "outside/conf=P"
                << "The file {D}/outside/conf/ParGen.xml leads to the file {P}/ParGen.xml, which holds the "
                   "configuration \"P1\""
                           + holds;
        QTest::newRow("\"..\" after a linked folder")
                << "outside/banks/../SNMP_Trap.xml"
                << "outside/banks=P/bin"
                << "The file {D}/outside/banks/../SNMP_Trap.xml leads to the file {P}/SNMP_Trap.xml";
        QTest::newRow("bank image") << "P/bin/bank1.bin" << QString()
                                    << "The file {P}/bin/bank1.bin lies in the folder {P}/bin, which holds the "
                                       "configuration \"P1\": a description file is not written there. Choose "
                                       "another folder.";
        QTest::newRow("new file in IODD")
                << "P/IODD/new.xml" << QString() << "The file {P}/IODD/new.xml lies in the folder {P}/IODD";
        QTest::newRow("certificate through a linked folder")
                << "outside/certs/ca.pem"
                << "outside/certs=P/Certificates"
                << "The file {D}/outside/certs/ca.pem lies in the folder {P}/Certificates";
        // What stays allowed.
        QTest::newRow("another name in the configuration folder") << "P/Line5_ESI.xml" << QString() << QString();
        QTest::newRow("another letter case") << "P/pargen.xml" << QString() << QString();
        QTest::newRow("a name that begins like one") << "P/ParGen.xml.esi" << QString() << QString();
        QTest::newRow("a bin folder elsewhere") << "outside/bin/bank1.bin" << QString() << QString();
        QTest::newRow("a link from the configuration folder to outside") << "P/mine.xml"
                                                                         << "P/mine.xml=outside/mine.xml" << QString();
    }
    void target()
    {
        QFETCH(QString, target);
        QFETCH(QString, link);
        QFETCH(QString, message);
        if (!link.isEmpty())
            QVERIFY(Make_Link(link));
        const QString path = Expand(target);
        if (target.startsWith(QLatin1String("outside/bin")))
            QVERIFY(QDir().mkpath(outside + QStringLiteral("/bin")));
        const QMap<QString, QByteArray> before = Snapshot();
        QString why = QStringLiteral("untouched");
        const bool allowed = Description_Target_Allowed(path, &why);
        QCOMPARE(Snapshot(), before);
        if (message.isEmpty()) {
            QVERIFY2(allowed, qPrintable(why));
            QCOMPARE(why, QStringLiteral("untouched"));
            return;
        }
        QVERIFY(!allowed);
        QVERIFY2(why.startsWith(Message(message)), qPrintable(why));
        // No configuration open: nothing to keep.
        Project_Path.clear();
        Set_Files();
        QVERIFY(Description_Target_Allowed(path, nullptr));
    }

    // Each writer and its entry point over the configuration's files:
    // refused with the file named, every file as it was, no temporary file.
    void writers_refuse_configuration_files_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<QString>("target"); // "P/" the configuration
        QTest::addColumn<QString>("link");   // "name=target" below the data folder
        QTest::addColumn<QString>("shown");  // the configuration's file or folder the message names
        for (int w = 0; w < int(std::size(Writers)); ++w) {
            const QString n = QLatin1String(Writers[w].name);
            const QString own = QLatin1String(Writers[w].own_file);
            QTest::newRow(qPrintable(n + " over ParGen.xml")) << w << "P/ParGen.xml" << QString() << "P/ParGen.xml";
            QTest::newRow(qPrintable(n + " over its rule file")) << w << "P/" + own << QString() << "P/" + own;
            QTest::newRow(qPrintable(n + " over a bank image")) << w << "P/bin/bank1.bin" << QString() << "P/bin";
            QTest::newRow(qPrintable(n + " over an IODD copy")) << w << "P/IODD/dev.xml" << QString() << "P/IODD";
            QTest::newRow(qPrintable(n + " through a link from outside")) << w << "outside/mine.xml"
                                                                          << "outside/mine.xml=P/" + own << "P/" + own;
            QTest::newRow(qPrintable(n + " through a linked folder")) << w << "outside/conf/ParGen.xml"
                                                                      << "outside/conf=P"
                                                                      << "P/ParGen.xml";
        }
    }
    void writers_refuse_configuration_files()
    {
        QFETCH(int, writer);
        QFETCH(QString, target);
        QFETCH(QString, link);
        QFETCH(QString, shown);
        const TWriter_Case &c = Writers[writer];
        Device_Type = c.edition;
        if (!link.isEmpty())
            QVERIFY(Make_Link(link));
        const QString path = Expand(target);
        const QMap<QString, QByteArray> before = Snapshot();
        QString why;
        QVERIFY(!c.writer().Write(path, &why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(path)), qPrintable(why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(Expand(shown))), qPrintable(why));
        QVERIFY2(why.contains(QLatin1String("holds the configuration \"P1\"")), qPrintable(why));
        QVERIFY(!c.entry(path));
        QCOMPARE(Snapshot(), before);
    }

    // A description file beside the configuration's files, under a name of
    // its own, is written; so is one through a link to the folder from
    // outside the data folder.
    void writers_write_beside_data()
    {
        QTest::addColumn<int>("writer");
        for (int w = 0; w < int(std::size(Writers)); ++w)
            QTest::newRow(Writers[w].name) << w;
    }
    void writers_write_beside()
    {
        QFETCH(int, writer);
        const TWriter_Case &c = Writers[writer];
        Device_Type = c.edition;
        const QMap<QString, QByteArray> before = Snapshot();
        const QString beside = Project_Path + QStringLiteral("/Line5_") + QLatin1String(c.name) + ".out";
        QString why;
        QVERIFY2(c.writer().Write(beside, &why), qPrintable(why));
        QVERIFY(!Read_Test_File(beside).isEmpty());
        QMap<QString, QByteArray> after = Snapshot();
        after.remove(beside);
        QCOMPARE(after, before);
        // Through a linked folder, under a name of its own.
        QVERIFY(Link(Project_Path, outside + QStringLiteral("/conf")));
        QVERIFY(c.entry(outside + QStringLiteral("/conf/Line6.out")));
        QVERIFY(QFileInfo::exists(Project_Path + QStringLiteral("/Line6.out")));
    }
};

QTEST_GUILESS_MAIN(TestDescriptionFile)
#include "tst_description_file.moc"
