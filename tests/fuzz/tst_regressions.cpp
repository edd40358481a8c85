// Every input kept under tests/fuzz/regressions/<target>/ (inputs that once
// crashed, hung or exhausted memory in a reader, found by the fuzz targets
// or built by hand) is read again through its target's reader. A failure
// shows as a crash or a sanitizer report of this program.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include "fuzz_inputs.h"

class TestFuzzRegressions : public QObject {
    Q_OBJECT
private slots:
    void every_target_runs();
    void inputs_data();
    void inputs();
};

// Every target takes an input (the fuzz programs are built only by
// scripts/fuzz: this keeps their runs compiling and running with the tests).
void TestFuzzRegressions::every_target_runs()
{
    for (const QString &target : Fuzz_Targets())
        QVERIFY2(Fuzz_Run(target, QByteArray("\x01<root/>")), qPrintable(target));
}

void TestFuzzRegressions::inputs_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("file");
    const QDir root(QStringLiteral(REGRESSIONS_DIR));
    QVERIFY2(root.exists(), qPrintable(root.path()));
    int rows = 0;
    for (const QString &target : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QVERIFY2(Fuzz_Targets().contains(target), qPrintable("no fuzz target " + target));
        const QDir dir(root.filePath(target));
        for (const QString &f : dir.entryList(QDir::Files, QDir::Name)) {
            QTest::newRow(qPrintable(target + "/" + f)) << target << dir.filePath(f);
            ++rows;
        }
    }
    QVERIFY(rows > 0);
}

void TestFuzzRegressions::inputs()
{
    QFETCH(QString, target);
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A hang is a finding as much as a crash: an input that hangs again
    // runs into the test's own time-out.
    QVERIFY(Fuzz_Run(target, f.readAll()));
}

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_regressions.moc"
