// The EtherCAT files as the editors save them (their golden files, written by
// driving the editors' widgets in forms/tst_ethercat_editors) through the
// image section and the ESI file, so that the editors and their readers
// cannot drift apart; and files the section refuses, which the ESI file
// refuses with the same message, writing nothing.
#include <QtEndian>
#include <QTest>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "image/banks.h"
#include "image/iiot_records.h"
#include "image/read_pargen.h"
#include "rules_iiot/esi_file.h"
#include "rules_iiot/ethercat_fixture.h"
#include "rules_iiot/ethercat_section.h"

namespace {

QString Here() { return QFileInfo(QStringLiteral(__FILE__)).absolutePath(); }

// A file the editors' tests keep as the editor's saved output.
QByteArray Editor_Golden(const QString &name)
{
    return Read_Test_File(Here() + QStringLiteral("/forms/golden/") + name);
}

// A golden file of this test; text files with the ESI file's CR LF.
QByteArray Golden(const QString &name)
{
    QByteArray g = Read_Test_File(Here() + QStringLiteral("/golden/") + name);
    if (name.endsWith(QLatin1String(".xml"))) {
        g.replace("\r\n", "\n");
        g.replace("\n", "\r\n");
    }
    return g;
}

quint32 U32(const QByteArray &b, quint32 at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// The section as the builders make it (Offset 0 of its bank).
QByteArray Build_Section(quint32 base)
{
    TEtherCAT_Section s;
    s.Clear();
    HexStr_To_Bytes(QStringLiteral("800F00CC8813ff00000000800000"));
    EtherCAT_Slave_Config.node_address = 1;
    s.Set_Base(base);
    s.Read();
    QByteArray buf;
    const quint32 end = s.Save(0, buf, Bank_Max);
    return buf.left(int(end));
}

QString Section_Error()
{
    try {
        Build_Section(0x80000);
    } catch (const Image_Build_Error &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestEtherCATRoundTrip : public QObject {
    Q_OBJECT

    std::unique_ptr<EtherCAT_Project> p;
    QString out;

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        Device_Type = Edition::EtherCAT;
        p = std::make_unique<EtherCAT_Project>();
        out = p->dir.path() + QStringLiteral("/out.xml");
    }
    void cleanup()
    {
        p.reset();
        Device_Type = Edition::PROFINET;
    }

    void round_trip_data()
    {
        QTest::addColumn<QString>("groups"); // the group editor's file, or none
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("esi");
        QTest::newRow("variables and groups") << "EtherCAT_Slave_Group.xml"
                                              << "ethercat_section_editor.bin"
                                              << "esi_editor.xml";
        QTest::newRow("variables only") << ""
                                        << "ethercat_section_editor_no_groups.bin"
                                        << "esi_editor.xml";
    }
    void round_trip()
    {
        QFETCH(QString, groups);
        QFETCH(QString, section);
        QFETCH(QString, esi);
        QVERIFY(Write_Test_File(EtherCAT_Slave_File, Editor_Golden(QStringLiteral("EtherCAT_Slave.xml"))));
        if (!groups.isEmpty())
            QVERIFY(Write_Test_File(EtherCAT_Slave_Group_File, Editor_Golden(groups)));

        const QByteArray b = Build_Section(0x80000);
        QCOMPARE(b.toHex(), Golden(section).toHex());
        // Two enabled inputs (the disabled UInt32 takes no entry), one output.
        QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 28), quint16(2));
        QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 30), quint16(1));
        QCOMPARE(U32(b, EtherCAT_pd_In_Offset + 16), groups.isEmpty() ? 0xFFFFFFFFu : 0u);

        QString why;
        QVERIFY2(ESI_Build(out, &why), qPrintable(why));
        QCOMPARE(QString::fromUtf8(Read_Test_File(out)), QString::fromUtf8(Golden(esi)));
        const QString errors = Schema_Errors(out);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    }

    // Files the section refuses: the ESI file refuses them with the same
    // message (the file, the row, the reason) and leaves an older file whole.
    void refused_data()
    {
        QTest::addColumn<QList<QByteArray>>("inputs");
        QTest::addColumn<QList<QByteArray>>("outputs");
        QTest::addColumn<QString>("reason"); // after "<file>: "; %1 the file

        QTest::newRow("4000 variables") << Many("Bool", 4000) << QList<QByteArray>{}
                                        << "%1: 4000 Slave to Master variables are enabled; the device takes at most "
                                           "256.";
        QList<QByteArray> outputs = Many("UInt8", 300);
        outputs[10] = Var("UInt8", "off", "", nullptr, "N");
        QTest::newRow("299 outputs") << QList<QByteArray>{} << outputs
                                     << "%1: 299 Master to Slave variables are enabled; the device takes at most 256.";
        QTest::newRow("String of Length 300")
                << QList<QByteArray>{Var("Bool"), Var("String", "s", "", "300")} << QList<QByteArray>{}
                << "%1: Error row 2!! [Slave to Master] Length must be beetween 1 and 255";
        QTest::newRow("Int16 of Length 300") << QList<QByteArray>{} << QList<QByteArray>{Var("Int16", "i", "", "300")}
                                             << "%1: " + LT(3751) + "1" + LT(3771);
        QTest::newRow("odd Array init value") << QList<QByteArray>{Var("Array", "a", "0a1", "2")} << QList<QByteArray>{}
                                              << "%1: " + LT(3751) + "1" + LT(3753);
        QTest::newRow("negative position")
                << QList<QByteArray>{QByteArray(Var("Int8")).replace("Position=\"0\"", "Position=\"-4\"")}
                << QList<QByteArray>{} << "%1: " + LT(3751) + "1" + LT(3772);
        // Below a row without Type the editor's table has ended; the section
        // still takes the row, so it is checked.
        QTest::newRow("after a blank Type") << QList<QByteArray>{Var(""), Var("Array", "a", "", "0")}
                                            << QList<QByteArray>{} << "%1: " + LT(3751) + "2" + LT(3752);
        const QByteArray name(3000, 'n');
        QTest::newRow("names beyond the bank")
                << QList<QByteArray>(200, Var("Bool", name.constData())) << QList<QByteArray>{}
                << "%1: " + LT(3780).arg(16557 + 200 * 3001).arg(Bank_Size);
    }
    void refused()
    {
        QFETCH(QList<QByteArray>, inputs);
        QFETCH(QList<QByteArray>, outputs);
        QFETCH(QString, reason);
        QVERIFY(p->Variables(inputs, outputs));
        const QString expected = reason.arg(QDir::toNativeSeparators(EtherCAT_Slave_File));
        // The section's room is checked when it is saved into its bank; that
        // message names no file.
        const QString section = Section_Error();
        QVERIFY2(section == expected
                         || QDir::toNativeSeparators(EtherCAT_Slave_File) + QStringLiteral(": ") + section == expected,
                 qPrintable(section));

        QVERIFY(Write_Test_File(out, "older"));
        QString why;
        QVERIFY(!ESI_Build(out, &why));
        QCOMPARE(why, expected);
        QCOMPARE(Read_Test_File(out), QByteArray("older"));
    }
};

QTEST_GUILESS_MAIN(TestEtherCATRoundTrip)
#include "tst_ethercat_round_trip.moc"
