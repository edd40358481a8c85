// NMEA_0183_Set_Access.xml through its document: the editor's saved file
// (the golden file its test writes by driving its widgets) reads and writes
// back byte for byte and passes the checks; what the editor's grid takes of
// a longer file; files that cannot be read.
#include <QTemporaryDir>
#include <QTest>

#include "common/lang_texts.h"
#include "rules_iiot/nmea0183_set_access_file.h"
#include "support/test_files.h"

class TestNMEA0183File : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        QVERIFY(dir_.isValid());
    }

    void round_trip_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("rows");
        QTest::newRow("rules with a gap closed up") << "NMEA_0183_Set_Access.xml" << 3;
    }
    void round_trip()
    {
        QFETCH(QString, saved);
        QFETCH(int, rows);
        const QString path = dir_.filePath(saved);
        const QByteArray bytes = Read_Test_File(QFileInfo(QStringLiteral(__FILE__)).absolutePath()
                                                + QStringLiteral("/forms/golden/") + saved);
        QVERIFY(Write_Test_File(path, bytes));
        TNMEA0183_Set_Access_File doc;
        const TRule_File_Read r = doc.Load(path);
        QVERIFY(r.exists && r.read);
        QCOMPARE(doc.rows.size(), rows);
        QVERIFY(!doc.Check().failed());
        QByteArray again;
        QString why;
        QVERIFY2(doc.Compose(again, &why), qPrintable(why));
        QCOMPARE(QString::fromUtf8(again), QString::fromUtf8(bytes));
    }

    // The editor's grid of 100 rules takes the first 100 row elements and
    // is told of the others; attributes a row lacks read empty.
    void editor_view()
    {
        QByteArray x = "<NMEA_0183><NMEA_Listener>";
        for (int i = 0; i < 102; ++i)
            x += "<row Serial_Channel=\"RS232\" Mnemonic=\"m" + QByteArray::number(i) + "\"/>";
        x += "</NMEA_Listener></NMEA_0183>";
        const QString path = dir_.filePath("long.xml");
        QVERIFY(Write_Test_File(path, x));
        TNMEA0183_Set_Access_File doc;
        QVector<TRule_Rows> grid = {TRule_Rows(NMEA0183::Rows, QStringList(NMEA0183::Columns))};
        const TRule_File_Read r = doc.Fill_Editor_Table(doc.Load(path), grid);
        QCOMPARE(doc.rows.size(), 102);
        QCOMPARE(r.surplus, QVector<int>{2});
        QCOMPARE(grid.at(0).at(99).at(NMEA0183::Col_Mnemonic), QString("m99"));
        QCOMPARE(grid.at(0).at(0).at(NMEA0183::Col_Sentence), QString());
    }

    void unreadable_and_missing()
    {
        TNMEA0183_Set_Access_File doc;
        TRule_File_Read r = doc.Load(dir_.filePath("none.xml"));
        QVERIFY(!r.exists);
        QVERIFY(doc.rows.isEmpty());
        const QString path = dir_.filePath("bad.xml");
        QVERIFY(Write_Test_File(path, "<NMEA_0183><NMEA_Listener>"));
        r = doc.Load(path);
        QVERIFY(r.exists && !r.read && !r.error.isEmpty());
        QVERIFY(doc.rows.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNMEA0183File)
#include "tst_nmea0183_set_access_file.moc"
