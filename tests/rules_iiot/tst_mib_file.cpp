// The SNMP MIB module: the example as a golden file, names and indexes of
// the variables, the fixed module without variables, refusals (descriptions
// a MIB reader cannot take as names among them) that leave an older file
// whole, files the editor refuses for other reasons written as the image
// holds them, the editor's saved files through the image section and the MIB
// writer, and the verdicts of smilint and of net-snmp on every MIB the tests
// write.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "rules_iiot/mib_file.h"
#include "rules_iiot/snmp_fixture.h"
#include "rules_iiot/snmp_section.h"
#include "rules_iiot/snmp_trap_file.h"
#include "support/test_files.h"

namespace {

QByteArray Golden(const QString &name) { return CRLF_Lines(Golden_File(__FILE__, name)); }

// The lines of the module without variables: head, block lines, END.
constexpr int Fixed_Lines = 33 + 10 + 10 + 2 + 1;

QByteArray Read_Row(const QByteArray &enable, const QByteArray &type, const QByteArray &description)
{
    return SNMP_Row(true, {{"Enable", enable}, {"Type", type}, {"Description", description}});
}

QByteArray Write_Row(const QByteArray &enable, const QByteArray &type, const QByteArray &description)
{
    return SNMP_Row(false, {{"Enable", enable}, {"Type", type}, {"Description", description}});
}

// Loads the module `mib` into net-snmp (`snmptranslate`), pointed only at
// the corpus' base modules, with its configuration and persistent folders in
// a temporary folder: true when nothing but the tree comes out and the tree
// holds every object the module defines; else false with what net-snmp said.
bool Net_Snmp_Loads(const QString &snmptranslate, const QString &mib, QString *why)
{
    QTemporaryDir home;
    if (!home.isValid()) {
        *why = home.errorString();
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"MIBS", "MIBDIRS", "MIBFILES"})
        env.remove(QString::fromLatin1(name));
    for (const char *name : {"HOME", "SNMPCONFPATH", "SNMP_PERSISTENT_DIR"})
        env.insert(QString::fromLatin1(name), home.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home.path());
    p.start(snmptranslate, {QStringLiteral("-M"), Corpus_Dir() + QStringLiteral("/schemas/mib-base"),
                            QStringLiteral("-m"), mib, QStringLiteral("-Tp")});
    if (!p.waitForFinished(30000)) {
        *why = p.errorString();
        return false;
    }
    const QString tree = QString::fromLocal8Bit(p.readAllStandardOutput());
    QStringList said;
    for (const QString &line : QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(QStringLiteral("Created directory: ") + home.path())) // its persistent folder
            said << line;
    // Every object of the module is in the tree.
    static const QRegularExpression defined(
            QStringLiteral("^[ \\t]*(\\S+)[ \\t]+(?:OBJECT-TYPE|NOTIFICATION-TYPE|OBJECT IDENTIFIER|MODULE-IDENTITY)"),
            QRegularExpression::MultilineOption);
    QFile f(mib);
    const QString text = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    for (auto m = defined.globalMatch(text); m.hasNext();) {
        const QString name = m.next().captured(1);
        if (!tree.contains(QRegularExpression(QStringLiteral("[- ]") + QRegularExpression::escape(name)
                                              + QStringLiteral("\\(\\d+\\)"))))
            said << name + QStringLiteral(" is not in the tree");
    }
    *why = said.join(u'\n');
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && said.isEmpty();
}

} // namespace

class TestMIBFile : public QObject {
    Q_OBJECT

    QTemporaryDir mibs_; // every MIB written, for smilint
    QStringList written_;

    // Writes the MIB of the open configuration through the main window's
    // writer; returns its bytes and keeps it for smilint. Empty, with a
    // warning saying why, when it cannot be written or a line does not end
    // with CR LF (the last line "END").
    QByteArray Write(const QString &name)
    {
        const QString path = mibs_.filePath(name + QStringLiteral(".mib"));
        QString why;
        if (!MIB_File_Writer().Write(path, &why)) {
            qWarning("%s", qPrintable(why));
            return QByteArray();
        }
        written_ << path;
        const QByteArray b = Read_Test_File(path);
        if (!b.endsWith("END\r\n") || b.count('\n') != b.count("\r\n") || b.count('\r') != b.count("\r\n")) {
            qWarning("%s: the last line is not END, or a line does not end with CR LF", qPrintable(path));
            return QByteArray();
        }
        return b;
    }

    static QStringList Lines(const QByteArray &b)
    {
        QStringList l = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
        l.removeLast(); // after the last CR LF
        return l;
    }

private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        Device_Type = Edition::SNMP_Agent;
        QVERIFY(mibs_.isValid());
    }

    void dialog_spec()
    {
        const TDescription_File_Spec s = MIB_File_Writer().Spec();
        QCOMPARE(s.filter, QString("Management Information Base (*.mib)"));
        QCOMPARE(s.default_suffix, QString("mib"));
        QCOMPARE(s.overwrite_question, 1505);
    }

    // Read rows enabled Int temp1, disabled, enabled String label2; a write
    // row enabled with an empty description.
    void example_golden()
    {
        SNMP_Project p;
        QVERIFY(p.Rows({Read_Row("Y", "Int", "temp1"), Read_Row("N", "Int", "off"), Read_Row("Y", "String", "label2")},
                       {Write_Row("Y", "Int", "")}));
        const QByteArray b = Write("example");
        QCOMPARE(QString::fromLatin1(b), QString::fromLatin1(Golden(QStringLiteral("mib_example.mib"))));
        QCOMPARE(SNMP_Read_Descriptions, (QStringList{"temp1", "label2"}));
        QCOMPARE(SNMP_Write_Descriptions, QStringList{""});
        QCOMPARE(int(SNMP_Read_Is_Int[0]), 1);
        QCOMPARE(int(SNMP_Read_Is_Int[1]), 0);
        QVERIFY(Create_MIB_File(mibs_.filePath("example_entry.mib")));
        written_ << mibs_.filePath("example_entry.mib");
        QCOMPARE(Read_Test_File(written_.last()), b);
    }

    // Which rows count, names and indexes.
    void variables()
    {
        SNMP_Project p;
        QVERIFY(p.Rows({Read_Row("y", "int", "") + " ", Read_Row("N", "Int", "x"), Read_Row("Y", "String", "mid"),
                        SNMP_Row(true, {{"Enable", SNMP_Missing}, {"Description", "never"}}),
                        Read_Row("Y", "String", "last")},
                       {Write_Row("n", "Int", "w0"), Write_Row("Y", "String", "w1"), Write_Row("y", "INT", "w2")}));
        const QStringList l = Lines(Write("variables"));
        QCOMPARE(l.size(), Fixed_Lines + 3 + 2 + 3);
        QCOMPARE(l.at(43), QString("bufferinval1 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
                                   "DESCRIPTION \"\" ::= { bufferinval 1 }"));
        QCOMPARE(l.at(44), QString("mid OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current "
                                   "DESCRIPTION \"mid\" ::= { bufferinval 2 }"));
        QVERIFY(l.at(45).startsWith("last OBJECT-TYPE SYNTAX OCTET STRING ") && l.at(45).endsWith("{ bufferinval 3 }"));
        QCOMPARE(l.at(56), QString("w1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current "
                                   "DESCRIPTION \"w1\" ::= { bufferoutval 1 }"));
        QCOMPARE(l.at(57), QString("w2 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current "
                                   "DESCRIPTION \"w2\" ::= { bufferoutval 2 }"));
        QCOMPARE(l.at(60), QString("trapval1 NOTIFICATION-TYPE OBJECTS { bufferinval1 } STATUS current "
                                   "DESCRIPTION \"\" ::= { trapsval 1 }"));
        QCOMPARE(l.at(62), QString("trapval3 NOTIFICATION-TYPE OBJECTS { last } STATUS current "
                                   "DESCRIPTION \"last\" ::= { trapsval 3 }"));
        QCOMPARE(l.last(), QString("END"));
    }

    // No enabled row, or no file at all: the head, the fixed block lines and
    // END, without a message.
    void no_variables()
    {
        SNMP_Project p;
        MessageRecorder rec;
        const QByteArray none = Write("no_file");
        QCOMPARE(Lines(none).size(), Fixed_Lines);
        QVERIFY(p.Rows({Read_Row("N", "Int", "a")}, {Write_Row("N", "Int", "b")}));
        const QByteArray disabled = Write("none_enabled");
        QCOMPARE(disabled, none);
        QVERIFY(p.Rows({}, {}));
        QCOMPARE(Write("empty_sections"), none);
        QVERIFY(rec.entries().isEmpty());
        const QStringList l = Lines(none);
        QCOMPARE(l.at(42), QString(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }"));
        QCOMPARE(l.at(52), QString(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }"));
        QCOMPARE(l.at(53), QString("traps OBJECT IDENTIFIER::= { application 2 }"));
        QCOMPARE(l.at(54), QString(" trapsval OBJECT IDENTIFIER::= { traps 1 }"));
        QCOMPARE(l.at(55), QString("END"));
    }

    // Full tables, and descriptions close to the module's own names that
    // the editor lets through: the module stays valid.
    void full_tables_and_near_names()
    {
        SNMP_Project p;
        QList<QByteArray> read, write;
        const QByteArray near[] = {"trapval",    "bufferinblk9", "bufferoutblk0", "traps1",   "datum",
                                   "identity2",  "bufferinvalx", "enterprise",    "current1", "obsoleted",
                                   "mandatoryX", "optionals",    "deprecate"};
        const int n_near = int(std::size(near));
        for (int i = 0; i < 256; ++i) {
            const QByteArray n = QByteArray::number(i);
            read << Read_Row("Y", i % 2 ? "Int" : "String", i < n_near ? near[i] : "in" + n);
            write << Write_Row("Y", i % 3 ? "Int" : "String", "out" + n);
        }
        QVERIFY(p.Rows(read, write));
        const QStringList l = Lines(Write("full"));
        QCOMPARE(l.size(), Fixed_Lines + 3 * 256);
        QVERIFY(l.contains("trapval256 NOTIFICATION-TYPE OBJECTS { in255 } STATUS current "
                           "DESCRIPTION \"in255\" ::= { trapsval 256 }"));
        // The editor lets every one of these through.
        for (const QByteArray &n : near)
            QVERIFY2(SNMP_Description_Failure(QString::fromLatin1(n), true) == 0, n.constData());
    }

    // Refusals: nothing is written and an older file stays whole.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("expected");
        QByteArray many;
        for (int i = 0; i < 257; ++i)
            many += "<row " + Write_Row("Y", "Int", "v" + QByteArray::number(i)) + "/>";
        QTest::newRow("257 enabled write rows")
                << "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write>" + many + "</SNMP_Trap_Write></SNMP_Trap>"
                << QString("SNMP_Trap_Write: 257 rows are enabled");
        QTest::newRow("not well-formed") << QByteArray("<SNMP_Trap><row") << QString("cannot be read");
        QTest::newRow("description of 16")
                << "<SNMP_Trap><SNMP_Trap_Read><row " + Read_Row("Y", "Int", "abcdefghijklmnop")
                           + "/></SNMP_Trap_Read></SNMP_Trap>"
                << QString("SNMP_Trap_Read, row 1: the description \"abcdefghijklmnop\" has 16 characters");
        QTest::newRow("description beyond one byte")
                << "<SNMP_Trap><SNMP_Trap_Write><row " + Write_Row("Y", "Int", "\xe6\xb8\xa9")
                           + "/></SNMP_Trap_Write></SNMP_Trap>"
                << QString("SNMP_Trap_Write, row 1: Description holds a character the device cannot store");
        // Descriptions a MIB reader cannot take as names, with the editor's
        // message, or naming both rows of an equal one; the words net-snmp
        // reserves ("current" ...) made a module it cannot load at all.
        for (const auto &[name, c] : SNMP_Crafted_Cases())
            if (!c.mib.isEmpty())
                QTest::newRow(name.constData()) << SNMP_Trap_Xml(c.read, c.write) << c.mib;
    }
    void refused()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, expected);
        SNMP_Project p;
        const QString out = p.dir.path() + QStringLiteral("/old.mib");
        QVERIFY(Write_Test_File(out, "older file\r\n"));
        QVERIFY(Write_Test_File(SNMP_Trap_File, xml));
        QString why;
        QVERIFY(!MIB_File_Writer().Write(out, &why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(SNMP_Trap_File)), qPrintable(why));
        QVERIFY2(why.contains(expected), qPrintable(why));
        QVERIFY(SNMP_Read_Descriptions.isEmpty() && SNMP_Write_Descriptions.isEmpty());
        QCOMPARE(Read_Test_File(out), QByteArray("older file\r\n"));
        QCOMPARE(Dir_Entries(p.dir.path()),
                 (QStringList{"IODD_Catalog", "IOLink_StaDef", "Image", "LANGUAGE", "MASTER", "PROJECTS", "old.mib"}));
    }

    // Files the editor refuses for what is no matter of the module (a
    // community name, a type, a start bit, a time, an address, two empty
    // descriptions): the module describes the image built from them, one
    // variable per enabled row.
    void editor_refusals_written_data()
    {
        QTest::addColumn<SNMP_Crafted>("crafted");
        for (const auto &[name, c] : SNMP_Crafted_Cases())
            if (c.mib.isEmpty())
                QTest::newRow(name.constData()) << c;
    }
    void editor_refusals_written()
    {
        QFETCH(SNMP_Crafted, crafted);
        SNMP_Project p;
        QVERIFY(p.Rows(crafted.read, crafted.write));
        const QStringList l = Lines(Write(QStringLiteral("editor_refusal_%1").arg(written_.size())));
        QCOMPARE(l.size(), Fixed_Lines + 2 * crafted.read.size() + crafted.write.size());
        QCOMPARE(SNMP_Read_Descriptions.size(), crafted.read.size());
        QCOMPARE(SNMP_Write_Descriptions.size(), crafted.write.size());
    }

    // A file that cannot be written: the reason comes back, nothing is left.
    void cannot_write()
    {
        SNMP_Project p;
        QVERIFY(p.Rows({Read_Row("Y", "Int", "temp1")}));
        const QString blocker = p.dir.path() + QStringLiteral("/file");
        QVERIFY(Write_Test_File(blocker, "x"));
        QString why;
        QVERIFY(!MIB_File_Writer().Write(blocker + QStringLiteral("/out.mib"), &why));
        QVERIFY2(why.startsWith(LT(3295).section(QLatin1Char('%'), 0, 0)) && why.size() > 30, qPrintable(why));
        QVERIFY(!Create_MIB_File(blocker + QStringLiteral("/out.mib")));
        // A folder in the file's place is not replaced.
        QDir().mkpath(p.dir.path() + QStringLiteral("/folder.mib"));
        QVERIFY(!MIB_File_Writer().Write(p.dir.path() + QStringLiteral("/folder.mib"), &why));
        QVERIFY(QFileInfo(p.dir.path() + QStringLiteral("/folder.mib")).isDir());
    }

    // The editor's saved files (golden files its test writes by driving its
    // widgets) -> the image section's entries and the MIB module: what the
    // editor saves, the device and the manager take in the same order.
    void round_trip_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QList<QByteArray>>("read_entries");
        QTest::addColumn<QList<QByteArray>>("write_entries");
        QTest::addColumn<QString>("mib");

        const quint32 ip = 0xC0A8017Du;
        QTest::newRow("both tables")
                << "SNMP_Trap.xml"
                << QList<QByteArray>{SNMP_Entry(0, 3, 5, 2, 0x0D, 1000, "Public", "temp1", ip),
                                     SNMP_Entry(100, 0, 128, 0, 0x02, 0, "Private", "label2", 0x0A000002u),
                                     SNMP_Entry(1439, 7, 64, 5, 0x08, 0, "Public", "", 0xAC100001u)}
                << QList<QByteArray>{SNMP_Entry(0, 0, 16, 1, 0x08, 0, "Private", "out1", 0),
                                     SNMP_Entry(12, 0, 32, 0, 0, 0, "Public", "out2", 0)}
                << "mib_round_trip.mib";
        QTest::newRow("OK at once") << "SNMP_Trap_empty.xml" << QList<QByteArray>{} << QList<QByteArray>{}
                                    << "mib_no_variables.mib";
    }
    void round_trip()
    {
        QFETCH(QString, saved);
        QFETCH(QList<QByteArray>, read_entries);
        QFETCH(QList<QByteArray>, write_entries);
        QFETCH(QString, mib);
        SNMP_Project p;
        const QByteArray file = Read_Test_File(QFileInfo(QStringLiteral(__FILE__)).absolutePath()
                                               + QStringLiteral("/forms/golden/") + saved);
        QVERIFY(!file.isEmpty());
        QVERIFY(Write_Test_File(SNMP_Trap_File, file));

        Init_Parameters();
        TSNMP_Section section;
        section.Clear();
        section.Read();
        QByteArray bank(int(SNMP_Section_Size), char(0xAA));
        QCOMPARE(section.Save(0, bank, SNMP_Section_Size - 1), SNMP_Section_Size);
        QCOMPARE(Parameters.U32(Par::SNMP_Read_Count), quint32(read_entries.size()));
        QCOMPARE(Parameters.U32(Par::SNMP_Write_Count), quint32(write_entries.size()));
        QByteArray expected(int(SNMP_Section_Size), '\0');
        for (int k = 0; k < read_entries.size(); ++k)
            expected.replace(48 * k, 48, read_entries.at(k));
        for (int k = 0; k < write_entries.size(); ++k)
            expected.replace(int(SNMP_Table_Size) + 48 * k, 48, write_entries.at(k));
        QCOMPARE(bank.toHex(' '), expected.toHex(' '));

        QCOMPARE(QString::fromLatin1(Write(QFileInfo(mib).baseName())), QString::fromLatin1(Golden(mib)));
    }

    // smilint on every MIB written above (declared last, so it runs last).
    void smilint_accepts_every_mib()
    {
        REQUIRE_CORPUS();
        const QString smilint = QStandardPaths::findExecutable(QStringLiteral("smilint"));
        if (smilint.isEmpty())
            QSKIP("smilint is missing: install Debian's package smitools (scripts/install-deps)");
        QVERIFY(written_.size() >= 7);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SMIPATH"), Corpus_Dir() + QStringLiteral("/schemas/mib-base"));
        for (const QString &mib : written_) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(smilint, {QStringLiteral("-s"), QStringLiteral("-l"), QStringLiteral("3"), mib});
            QVERIFY2(p.waitForFinished(30000), qPrintable(p.errorString()));
            // smilint exits 0 even on errors: its output is the verdict.
            const QString out = QString::fromLocal8Bit(p.readAll());
            QVERIFY2(out.isEmpty(), qPrintable(QFileInfo(mib).fileName() + QStringLiteral(":\n") + out));
        }
    }

    // net-snmp loads every MIB written above, every object in its tree.
    void net_snmp_loads_every_mib()
    {
        REQUIRE_CORPUS();
        const QString snmptranslate = QStandardPaths::findExecutable(QStringLiteral("snmptranslate"));
        if (snmptranslate.isEmpty())
            QSKIP("snmptranslate is missing: install Debian's package snmp (scripts/install-deps --test)");
        QVERIFY(written_.size() >= 7);
        QString why;
        // The check itself: a module naming a variable "current" does not load.
        const QString bad = mibs_.filePath(QStringLiteral("reserved_word.txt"));
        QVERIFY(Write_Test_File(bad, Golden(QStringLiteral("mib_example.mib")).replace("temp1", "current")));
        QVERIFY(!Net_Snmp_Loads(snmptranslate, bad, &why));
        QVERIFY2(why.contains(QStringLiteral("current (is a reserved word)")), qPrintable(why));
        for (const QString &mib : written_)
            QVERIFY2(Net_Snmp_Loads(snmptranslate, mib, &why), qPrintable(QFileInfo(mib).fileName() + ":\n" + why));
    }
};

QTEST_GUILESS_MAIN(TestMIBFile)
#include "tst_mib_file.moc"
