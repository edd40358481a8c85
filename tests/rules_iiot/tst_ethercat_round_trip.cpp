// The EtherCAT files as the editors save them (their golden files, written by
// driving the editors' widgets in forms/tst_ethercat_editors) through the
// image section and the ESI file, so that the editors and their readers
// cannot drift apart; and crafted files through both: what the section
// refuses the ESI file refuses with the same message, and the ESI file also
// refuses what its entries could not describe as the image holds it, writing
// nothing.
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

    // Crafted files through the section and the ESI file: each either takes
    // the file or refuses it with a message naming the file, the row and the
    // reason. A refused ESI file leaves an older one whole; a written one
    // passes the schema and has one entry per entry of the image.
    void readers_data()
    {
        QTest::addColumn<QList<QByteArray>>("inputs");
        QTest::addColumn<QList<QByteArray>>("outputs");
        QTest::addColumn<QString>("section"); // the refusal after "<file>: ", empty: built
        QTest::addColumn<QString>("esi");     // the same for the ESI file

        QTest::newRow("4000 variables") << Many("Bool", 4000) << QList<QByteArray>{}
                                        << "4000 Slave to Master variables are enabled; the device takes at most 256."
                                        << "4000 Slave to Master variables are enabled; the device takes at most 256.";
        QList<QByteArray> outputs = Many("UInt8", 300);
        outputs[10] = Var("UInt8", "off", "", nullptr, "N");
        QTest::newRow("299 outputs") << QList<QByteArray>{} << outputs
                                     << "299 Master to Slave variables are enabled; the device takes at most 256."
                                     << "299 Master to Slave variables are enabled; the device takes at most 256.";
        const QString length_300 = LT(3751) + "2" + LT(3770);
        QTest::newRow("String of Length 300") << QList<QByteArray>{Var("Bool"), Var("String", "s", "", "300")}
                                              << QList<QByteArray>{} << length_300 << length_300;
        const QString position = LT(3751) + "1" + LT(3772);
        QTest::newRow("negative position")
                << QList<QByteArray>{QByteArray(Var("Int8")).replace("Position=\"0\"", "Position=\"-4\"")}
                << QList<QByteArray>{} << position << position;
        // Names of 255 bytes never fill the bank; longer ones are the ESI
        // file's first refusal.
        const QByteArray name(3000, 'n');
        QTest::newRow("names beyond the bank")
                << QList<QByteArray>(200, Var("Bool", name.constData())) << QList<QByteArray>{}
                << LT(3780).arg(16557 + 200 * 3001).arg(Bank_Size) << LT(3751) + "1" + LT(3796).arg(3000);

        // The image takes what the variable editor would refuse.
        QTest::newRow("odd Array init value")
                << QList<QByteArray>{Var("Array", "a", "0a1", "2")} << QList<QByteArray>{} << QString() << QString();
        QTest::newRow("String init value longer than Length")
                << QList<QByteArray>{Var("String", "s", "abcd", "2")} << QList<QByteArray>{} << QString() << QString();
        QTest::newRow("output Int16 of Length 300")
                << QList<QByteArray>{} << QList<QByteArray>{Var("Int16", "i", "", "300")} << QString() << QString();
        // An input's Length counts into the input size of the ESI file.
        QTest::newRow("input Int16 of Length 300") << QList<QByteArray>{Var("Int16", "i", "", "300")}
                                                   << QList<QByteArray>{} << QString() << LT(3751) + "1" + LT(3770);

        // Types other than the ten exact texts: the image holds a type it
        // does not know, the ESI file would write a bit (or a Bool).
        QTest::newRow("Type bool") << QList<QByteArray>{Var("Int8"), Var("bool", "b")} << QList<QByteArray>{}
                                   << QString() << LT(3751) + "2" + LT(3789).arg("bool");
        QTest::newRow("Type Int64") << QList<QByteArray>{} << QList<QByteArray>{Var("Int64", "big", "", "8")}
                                    << QString() << LT(3751) + "1" + LT(3795).arg("Int64");
        QTest::newRow("Type with a leading blank") << QList<QByteArray>{} << QList<QByteArray>{Var(" Bool")}
                                                   << QString() << LT(3751) + "1" + LT(3795).arg(" Bool");
        // Below a row without Type the editor's table has ended; both
        // readers still take the row.
        QTest::newRow("after a blank Type") << QList<QByteArray>{Var(""), Var("Array", "a", "", "0")}
                                            << QList<QByteArray>{} << QString() << LT(3751) + "1" + LT(3789).arg("");
        // Arrays and Strings of no byte, or of a Length that is no number.
        QTest::newRow("Array of Length 0") << QList<QByteArray>{Var("Array", "a", "", "0")} << QList<QByteArray>{}
                                           << QString() << LT(3751) + "1" + LT(3752);
        QTest::newRow("String of Length 0") << QList<QByteArray>{Var("String", "s", "", "0")} << QList<QByteArray>{}
                                            << QString() << LT(3751) + "1" + LT(3756);
        QTest::newRow("output Array, Length no number")
                << QList<QByteArray>{} << QList<QByteArray>{Var("Bool"), Var("Array", "a", "", "x")} << QString()
                << LT(3751) + "2" + LT(3758);
        // Names: one length byte in the device's string table.
        const QByteArray n255(255, 'n'), n256(256, 'n');
        QTest::newRow("name of 255 characters")
                << QList<QByteArray>{Var("Int8", n255.constData())} << QList<QByteArray>{Var("Int8", n255.constData())}
                << QString() << QString();
        QTest::newRow("name of 256 characters")
                << QList<QByteArray>{Var("Int8", n256.constData())} << QList<QByteArray>{} << QString()
                << LT(3751) + "1" + LT(3796).arg(256);
        const QByteArray e128 = QString(128, QChar(0xE9)).toUtf8();
        QTest::newRow("name of 256 bytes in UTF-8")
                << QList<QByteArray>{} << QList<QByteArray>{Var("Int8"), Var("Int8", e128.constData())} << QString()
                << LT(3751) + "2" + LT(3797).arg(256);
        QTest::newRow("empty name") << QList<QByteArray>{Var("UInt16")} << QList<QByteArray>{Var("Float32")}
                                    << QString() << QString();
    }
    void readers()
    {
        QFETCH(QList<QByteArray>, inputs);
        QFETCH(QList<QByteArray>, outputs);
        QFETCH(QString, section);
        QFETCH(QString, esi);
        QVERIFY(p->Variables(inputs, outputs));
        const QString file = QDir::toNativeSeparators(EtherCAT_Slave_File) + QStringLiteral(": ");
        // The section's room is checked when it is saved into its bank; that
        // message names no file.
        const QString section_error = Section_Error();
        QVERIFY2(section.isEmpty() ? section_error.isEmpty()
                                   : section_error == file + section || section_error == section,
                 qPrintable(section_error));

        QVERIFY(Write_Test_File(out, "older"));
        QString why;
        if (!esi.isEmpty()) {
            QVERIFY(!ESI_Build(out, &why));
            QCOMPARE(why, file + esi);
            QCOMPARE(Read_Test_File(out), QByteArray("older"));
            return;
        }
        QVERIFY2(ESI_Build(out, &why), qPrintable(why));
        const QString errors = Schema_Errors(out);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        // One PDO entry (the paddings, indented by tabs, aside) per entry of
        // the image.
        const QByteArray b = Build_Section(0x80000);
        int entries = 0;
        for (const QByteArray &line : Read_Test_File(out).split('\n'))
            entries += line.startsWith("          <Entry>") ? 1 : 0;
        QCOMPARE(entries,
                 qFromLittleEndian<quint16>(b.constData() + 28) + qFromLittleEndian<quint16>(b.constData() + 30));
    }
};

QTEST_GUILESS_MAIN(TestEtherCATRoundTrip)
#include "tst_ethercat_round_trip.moc"
