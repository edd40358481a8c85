// Saves that never lie: every writer of the program's files, on a full file
// system and under a file-size limit, fails with the system's reason, keeps
// the old file byte for byte and leaves no temporary file behind.
#include "common/atomic_file.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "app/settings.h"
#include "image/banks.h"
#include "update/bank_builders.h"

#include "support/test_env.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>

#include <memory>

namespace {

// A small tmpfs mounted on a temporary folder for the life of the object
// (the test needs the right to mount: root in CI).
class Small_File_System {
public:
    explicit Small_File_System(int kib)
    {
        if (!dir_.isValid())
            return;
        const QByteArray opts = "size=" + QByteArray::number(kib) + "k";
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, opts.constData()) == 0;
        if (!mounted_)
            why_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~Small_File_System()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    QString path() const { return dir_.path(); }
    // Fills what is left of the file system.
    void fill()
    {
        QFile f(dir_.path() + QStringLiteral("/filler"));
        if (!f.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'f');
        while (f.write(block) == block.size() && f.flush()) {
        }
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};

// A file-size limit for the life of the object, with the signal it sends
// ignored as the program ignores it.
class File_Size_Limit {
public:
    explicit File_Size_Limit(rlim_t bytes)
    {
        Ignore_File_Size_Signal();
        ::getrlimit(RLIMIT_FSIZE, &old_);
        struct rlimit l = old_;
        l.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ~File_Size_Limit() { ::setrlimit(RLIMIT_FSIZE, &old_); }

private:
    struct rlimit old_;
};

enum Writer { Atomic, Project_Xml, Settings, Banks };

QByteArray xml_of_size(int bytes)
{
    QByteArray x = "<Conf_Settings>";
    while (x.size() < bytes - 20)
        x += "<a>0123456789</a>";
    return x + "</Conf_Settings>\n";
}

// Runs one writer over `path` (the settings file, a project file) or the open
// configuration (banks); false with its message.
bool run_writer(Writer w, const QString &path, const QByteArray &data, QString &why)
{
    switch (w) {
    case Atomic: return Save_File_Atomic(path, data, false, &why);
    case Project_Xml: return Save_Project_Xml(path, data, false, &why);
    case Settings: return Save_Setting_File(path, &why);
    case Banks: {
        const int failure = Build_And_Save_Banks(&why);
        return failure == 0;
    }
    }
    return false;
}

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> program;

private slots:
    void init() { program = std::make_unique<TempProgramDir>(); }
    void cleanup()
    {
        Project_Path.clear();
        Device_Type = 16;
        program.reset();
    }

    void writes_whole_files_with_their_permissions()
    {
        QTemporaryDir d;
        const QString path = d.filePath(QStringLiteral("a.xml"));
        QVERIFY(Write_Test_File(path, "old"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QString why;
        QVERIFY2(Save_File_Atomic(path, "new", false, &why), qPrintable(why));
        QCOMPARE(Read_Test_File(path), QByteArray("new"));
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFile::permissions(path) & others, QFile::ReadGroup);
        QVERIFY2(Save_File_Atomic(path, "secret", true, &why), qPrintable(why));
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
        QCOMPARE(Dir_Entries(d.path()), QStringList({"a.xml"}));
    }

    // A folder the file cannot be made in: the reason, nothing left.
    void unwritable_folder_gives_the_reason()
    {
        QTemporaryDir d;
        const QString path = d.filePath(QStringLiteral("missing/a.xml"));
        QString why;
        QVERIFY(!Save_File_Atomic(path, "x", false, &why));
        QCOMPARE(why, QStringLiteral("No such file or directory"));
    }

    void full_file_system_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("bytes");
        QTest::newRow("small project file") << int(Atomic) << 200;
        QTest::newRow("large project file") << int(Atomic) << 3 * 1024 * 1024;
        QTest::newRow("Save_Project_Xml small") << int(Project_Xml) << 300;
        QTest::newRow("Save_Project_Xml large") << int(Project_Xml) << 2 * 1024 * 1024;
        QTest::newRow("settings file") << int(Settings) << 0;
        QTest::newRow("bank files") << int(Banks) << 0;
    }

    // The old file keeps its bytes, the reason is the system's, no temporary
    // file is left, and nothing reports success.
    void full_file_system()
    {
        QFETCH(int, writer);
        QFETCH(int, bytes);
        Small_File_System fs(writer == Banks ? 2048 : 256);
        if (!fs.mounted())
            QSKIP(qPrintable(QStringLiteral("cannot mount a small file system here (%1)").arg(fs.why())));

        QString target = fs.path() + QStringLiteral("/ParGen.xml");
        QStringList before;
        QVector<QByteArray> old_bytes;
        if (writer == Banks) {
            // An earlier build's complete set; the new build must not leave a
            // mixed one.
            Project_Path = fs.path() + QStringLiteral("/P1");
            QVERIFY(QDir().mkpath(Project_Path + QStringLiteral("/bin")));
            ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
            IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
            QVERIFY(Build_Banks());
            QString why;
            QVERIFY2(Save_Banks(&why), qPrintable(why));
            for (const TBank_File &f : Built_Bank_Files()) {
                before << Project_Path + QStringLiteral("/bin/") + Bank_File_Name(f.variant, f.bank);
                QByteArray b = Read_Test_File(before.last());
                b += "earlier"; // an earlier build differs from this one
                QVERIFY(Write_Test_File(before.last(), b));
                old_bytes << b;
            }
        } else {
            if (writer == Settings)
                target = fs.path() + QStringLiteral("/Tessaro.xml");
            before << target;
            old_bytes << QByteArray("<Conf_Settings><Language>English</Language></Conf_Settings>\n");
            QVERIFY(Write_Test_File(target, old_bytes.first()));
        }
        fs.fill();
        const QStringList entries = Dir_Entries(QFileInfo(before.first()).absolutePath());

        QString why;
        QVERIFY(!run_writer(Writer(writer), target, xml_of_size(bytes), why));
        QVERIFY2(why.contains(QStringLiteral("No space left on device")), qPrintable(why));
        if (writer == Banks)
            QVERIFY2(why.contains(QStringLiteral("bank")), qPrintable(why));
        for (int i = 0; i < before.size(); ++i)
            QVERIFY2(Read_Test_File(before[i]) == old_bytes[i], qPrintable(before[i]));
        QCOMPARE(Dir_Entries(QFileInfo(before.first()).absolutePath()), entries);
    }

    void file_size_limit_data()
    {
        QTest::addColumn<int>("writer");
        QTest::newRow("project file") << int(Atomic);
        QTest::newRow("Save_Project_Xml") << int(Project_Xml);
        QTest::newRow("bank files") << int(Banks);
    }

    // With the signal ignored (as the program does at start), a write past
    // the limit is a failed save with its reason, not the end of the run.
    void file_size_limit()
    {
        QFETCH(int, writer);
        QTemporaryDir d;
        QString target = d.filePath(QStringLiteral("ParGen.xml"));
        QStringList before;
        if (writer == Banks) {
            Project_Path = d.filePath(QStringLiteral("P1"));
            QVERIFY(QDir().mkpath(Project_Path + QStringLiteral("/bin")));
            ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
            IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
            QVERIFY(Build_Banks());
            for (const TBank_File &f : Built_Bank_Files()) {
                before << Project_Path + QStringLiteral("/bin/") + Bank_File_Name(f.variant, f.bank);
                QVERIFY(Write_Test_File(before.last(), "earlier build"));
            }
        } else {
            before << target;
            QVERIFY(Write_Test_File(target, "earlier build"));
        }
        const QString folder = QFileInfo(before.first()).absolutePath();
        const QStringList entries = Dir_Entries(folder);
        QString why;
        bool ok;
        {
            File_Size_Limit limit(1024);
            ok = run_writer(Writer(writer), target, xml_of_size(64 * 1024), why);
        }
        QVERIFY(!ok);
        QVERIFY2(why.contains(QStringLiteral("File too large")), qPrintable(why));
        for (const QString &f : before)
            QCOMPARE(Read_Test_File(f), QByteArray("earlier build"));
        QCOMPARE(Dir_Entries(folder), entries);
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomic_file.moc"
