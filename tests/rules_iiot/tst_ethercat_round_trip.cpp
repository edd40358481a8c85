// The EtherCAT files as the editors save them (their golden files, written by
// driving the editors' widgets in forms/tst_ethercat_editors) through the
// image section and the ESI file, so that the editors and their readers
// cannot drift apart; and crafted files through both: what the section
// refuses the ESI file refuses with the same message, and the ESI file also
// refuses what its entries could not describe as the image holds it, writing
// nothing.
#include <QRegularExpression>
#include <QtEndian>
#include <QTest>

#include <algorithm>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "image/banks.h"
#include "image/iiot_records.h"
#include "image/read_pargen.h"
#include "rules_iiot/esi_file.h"
#include "rules_iiot/ethercat_fixture.h"
#include "rules_iiot/ethercat_rules.h"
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
    const QByteArray g = Golden_File(__FILE__, name);
    return name.endsWith(QLatin1String(".xml")) ? CRLF_Lines(g) : g;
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

// One entry of a direction as the section encodes it.
struct Image_Entry {
    quint8 code = 0;
    int length = 0;
    quint32 position = 0;
    int bit = 0;
};

QVector<Image_Entry> Image_Entries(const QByteArray &b, bool s2m)
{
    QVector<Image_Entry> out;
    const int n = qFromLittleEndian<quint16>(b.constData() + (s2m ? 28 : 30));
    for (int j = 0; j < n; ++j) {
        const quint32 at = (s2m ? EtherCAT_pd_In_Offset : EtherCAT_pd_Out_Offset) + EtherCAT_Entry_Size * quint32(j);
        out << Image_Entry{quint8(b[int(at)]), quint8(b[int(at) + 1]), U32(b, at + 4), quint8(b[int(at) + 3])};
    }
    return out;
}

// The ESI data type and BitLen of an image entry: a Bool is one bit of the
// byte it shares, a String counts the byte after its characters.
QString Data_Type(const Image_Entry &e)
{
    static const char *const fixed[] = {"", "BIT", "SINT", "INT", "DINT", "USINT", "UINT", "UDINT", "REAL"};
    if (e.code == EC_String)
        return QStringLiteral("STRING(%1)").arg(e.length);
    if (e.code == EC_Array)
        return QStringLiteral("ARRAY [0..%1] OF BYTE").arg(e.length - 1);
    return e.code < 9 ? QString::fromLatin1(fixed[e.code]) : QString();
}
int Bit_Len(const Image_Entry &e) { return e.code == EC_Bool ? 1 : 8 * (e.length + (e.code == EC_String ? 1 : 0)); }

// One PDO entry of an ESI file; a padding has no data type.
struct Pdo_Entry {
    int bits = 0;
    QString data_type;
    bool padding = false;
};

QVector<Pdo_Entry> Pdo_Entries(const QString &esi, bool inputs)
{
    const QString open = inputs ? QStringLiteral("<TxPdo ") : QStringLiteral("<RxPdo ");
    const QString close = inputs ? QStringLiteral("</TxPdo>") : QStringLiteral("</RxPdo>");
    auto text = [](const QString &t) { return t.section(QLatin1Char('>'), 1).section(QLatin1Char('<'), 0, 0); };
    QVector<Pdo_Entry> out;
    bool in = false;
    for (const QString &line : esi.split(QStringLiteral("\r\n"))) {
        const QString t = line.trimmed();
        if (t.startsWith(open))
            in = true;
        else if (t == close)
            in = false;
        else if (in && t == QLatin1String("<Entry>"))
            out << Pdo_Entry{0, QString(), line.startsWith(QLatin1Char('\t'))};
        else if (in && !out.isEmpty() && t.startsWith(QLatin1String("<BitLen>")))
            out.last().bits = text(t).toInt();
        else if (in && !out.isEmpty() && t.startsWith(QLatin1String("<DataType>")))
            out.last().data_type = text(t);
    }
    return out;
}

// The start address of the sync manager named `name`; 0 when there is none.
quint32 Sm_Start(const QString &esi, const QString &name)
{
    const QRegularExpression re(QStringLiteral("<Sm StartAddress=\"#x([0-9A-F]+)\"[^>]*>") + name
                                + QStringLiteral("</Sm>"));
    return re.match(esi).captured(1).toUInt(nullptr, 16);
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
        // A fixed-size type is its size wherever its Length says otherwise.
        QTest::newRow("output Int16 of Length 300")
                << QList<QByteArray>{} << QList<QByteArray>{Var("Int16", "i", "", "300")} << QString() << QString();
        QTest::newRow("input Int16 of Length 300")
                << QList<QByteArray>{Var("Int16", "i", "", "300")} << QList<QByteArray>{} << QString() << QString();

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

    // The Length rule, read by the variable editor's check, the section and
    // the ESI file from the same file: a fixed-size type is its size whatever
    // its Length says; a String or an Array its Length, which the editor and
    // the ESI file take from 1 to 255 and the section (its 8-bit field, its
    // default 1 for a text that is no number) from 0 to 255.
    void length_rule_data()
    {
        QTest::addColumn<bool>("s2m");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("length");
        QTest::addColumn<int>("editor"); // the editor's text id, 0: passes
        QTest::addColumn<int>("entry");  // the section's entry length, -1: refused (3770, 3771)
        QTest::addColumn<int>("esi");    // the ESI file's text id, 0: written

        QTest::newRow("Int32 of Length 0") << true << QByteArray("Int32") << QByteArray("0") << 0 << 4 << 0;
        QTest::newRow("UInt32 of Length x") << true << QByteArray("UInt32") << QByteArray("x") << 0 << 4 << 0;
        QTest::newRow("Int16 of Length 300") << true << QByteArray("Int16") << QByteArray("300") << 0 << 2 << 0;
        QTest::newRow("Bool of Length -1") << true << QByteArray("Bool") << QByteArray("-1") << 0 << 1 << 0;
        QTest::newRow("Float32, Length empty") << true << QByteArray("Float32") << QByteArray("") << 0 << 4 << 0;
        QTest::newRow("output UInt8 of Length 999") << false << QByteArray("UInt8") << QByteArray("999") << 0 << 1 << 0;
        QTest::newRow("String of Length 1") << true << QByteArray("String") << QByteArray("1") << 0 << 1 << 0;
        QTest::newRow("output Array of Length 255")
                << false << QByteArray("Array") << QByteArray("255") << 0 << 255 << 0;
        QTest::newRow("String of Length 0") << true << QByteArray("String") << QByteArray("0") << 3756 << 0 << 3756;
        QTest::newRow("Array of Length 256") << true << QByteArray("Array") << QByteArray("256") << 3752 << -1 << 3770;
        QTest::newRow("Array of Length x") << true << QByteArray("Array") << QByteArray("x") << 3752 << 1 << 3752;
        QTest::newRow("output String of Length x")
                << false << QByteArray("String") << QByteArray("x") << 3758 << 1 << 3758;
        QTest::newRow("output Array of Length 0")
                << false << QByteArray("Array") << QByteArray("0") << 3758 << 0 << 3758;
        QTest::newRow("output String of Length 256")
                << false << QByteArray("String") << QByteArray("256") << 3758 << -1 << 3771;
        // No type: its Length gives its size in the image.
        QTest::newRow("Word of Length 3") << true << QByteArray("Word") << QByteArray("3") << 0 << 3 << 3789;
        QTest::newRow("Word of Length 300") << true << QByteArray("Word") << QByteArray("300") << 3770 << -1 << 3770;
        QTest::newRow("output int32 of Length 0") << false << QByteArray("int32") << QByteArray("0") << 0 << 0 << 3795;
    }
    void length_rule()
    {
        QFETCH(bool, s2m);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, length);
        QFETCH(int, editor);
        QFETCH(int, entry);
        QFETCH(int, esi);
        const QList<QByteArray> rows{Var(type.constData(), "v", "", length.constData())};
        QVERIFY(s2m ? p->Variables(rows) : p->Variables({}, rows));

        TEtherCAT_Slave_File file;
        QVERIFY(file.Load(EtherCAT_Slave_File).read);
        const TRule_Failure f = EtherCAT_Check_Variables(file.s2m, file.m2s);
        QCOMPARE(f.text_id, editor);

        const QString prefix = QDir::toNativeSeparators(EtherCAT_Slave_File) + QStringLiteral(": ") + LT(3751) + "1";
        if (entry < 0) {
            QCOMPARE(Section_Error(), prefix + LT(s2m ? 3770 : 3771));
        } else {
            const QVector<Image_Entry> image = Image_Entries(Build_Section(0x80000), s2m);
            QCOMPARE(image.size(), 1);
            QCOMPARE(image[0].length, entry);
        }

        QString why;
        if (esi) {
            QVERIFY(!ESI_Build(out, &why));
            QCOMPARE(why, prefix + (esi == 3789 || esi == 3795 ? LT(esi).arg(QString::fromLatin1(type)) : LT(esi)));
            return;
        }
        QVERIFY2(ESI_Build(out, &why), qPrintable(why));
        const QVector<Pdo_Entry> pdo = Pdo_Entries(QString::fromUtf8(Read_Test_File(out)), s2m);
        QVERIFY(!pdo.isEmpty());
        QCOMPARE(pdo[0].bits, Bit_Len(Image_Entries(Build_Section(0x80000), s2m).at(0)));
    }

    // Files the editor positioned, whatever the Lengths of their fixed-size
    // variables say, through the section and the ESI file: each PDO entry
    // has the data type and the size of its image entry and lies at its
    // position and start bit; the input size is the image's, and the
    // outputs sync manager follows three buffers of it.
    void esi_against_image_data()
    {
        QTest::addColumn<QList<QByteArray>>("inputs");
        QTest::addColumn<QList<QByteArray>>("outputs");
        QTest::addColumn<int>("input_bytes");
        QTest::addColumn<uint>("outputs_sm");

        QTest::newRow("Int32 of Length 0, UInt32 of Length x")
                << QList<QByteArray>{Var("Int32", "a", "7", "0"), Var("UInt32", "b", "", "x")}
                << QList<QByteArray>{Var("UInt8", "o")} << 8 << 0x1018u;
        QTest::newRow("mixed with a String and an Array")
                << QList<QByteArray>{Var("Bool", "b0"),
                                     Var("Int32", "i", "", "0"),
                                     Var("String", "s", "ab", "3"),
                                     Var("Bool", "b1"),
                                     Var("Float32", "off", "", "0", "N"),
                                     Var("Bool", "b2"),
                                     Var("UInt32", "u", "", "x"),
                                     Var("Array", "a", "0A0B", "2"),
                                     Var("Int16", "w", "", "300")}
                << QList<QByteArray>{Var("Int16", "o0", "", "0"), Var("String", "o1", "", "4"), Var("Bool", "o2"),
                                     Var("Array", "o3", "", "3"), Var("Float32", "o4", "", "x")}
                << 18 << 0x1038u;
        QList<QByteArray> bools = Many("Bool", 9);
        bools << Var("Float32", "f", "", "0");
        QTest::newRow("nine Bools and a Float32 of Length 0") << bools << QList<QByteArray>{} << 6 << 0x1014u;
        QTest::newRow("outputs only") << QList<QByteArray>{}
                                      << QList<QByteArray>{Var("UInt32", "o0", "", "0"), Var("Int8", "o1", "", "x")}
                                      << 0 << 0x1000u;
    }
    void esi_against_image()
    {
        QFETCH(QList<QByteArray>, inputs);
        QFETCH(QList<QByteArray>, outputs);
        QFETCH(int, input_bytes);
        QFETCH(uint, outputs_sm);
        QVERIFY(p->Variables(inputs, outputs));
        // Positions as the variable editor computes them at any change.
        TEtherCAT_Slave_File file;
        QVERIFY(file.Load(EtherCAT_Slave_File).read);
        Calc_Position_Bit(file.s2m, true);
        Calc_Position_Bit(file.m2s, false);
        QByteArray bytes;
        QVERIFY(file.Compose(bytes));
        QVERIFY(Write_Test_File(EtherCAT_Slave_File, bytes));
        QCOMPARE(EtherCAT_Check_Variables(file.s2m, file.m2s).text_id, 0);

        const QByteArray b = Build_Section(0x80000);
        QString why;
        QVERIFY2(ESI_Build(out, &why), qPrintable(why));
        const QString errors = Schema_Errors(out);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        const QString esi = QString::fromUtf8(Read_Test_File(out));

        for (bool s2m : {true, false}) {
            const QVector<Image_Entry> image = Image_Entries(b, s2m);
            int bit = 0; // of the direction's exchange array
            int j = 0;
            for (const Pdo_Entry &e : Pdo_Entries(esi, s2m)) {
                if (!e.padding) {
                    QVERIFY(j < image.size());
                    const Image_Entry &v = image[j++];
                    QCOMPARE(e.data_type, Data_Type(v));
                    QCOMPARE(e.bits, Bit_Len(v));
                    QCOMPARE(bit, int(v.position) * 8 + v.bit);
                }
                bit += e.bits;
            }
            QCOMPARE(j, image.size());
            QCOMPARE(bit % 8, 0);
            int end = 0; // the image's end of the exchange array
            for (const Image_Entry &v : image)
                end = std::max(end, int(v.position) + (Bit_Len(v) + 7) / 8);
            QCOMPARE(bit / 8, end);
            if (s2m)
                QCOMPARE(end, input_bytes);
        }
        const quint32 in_sm = Sm_Start(esi, QStringLiteral("Inputs"));
        const quint32 out_sm = Sm_Start(esi, QStringLiteral("Outputs"));
        QCOMPARE(in_sm, 0x1000u);
        QCOMPARE(out_sm, quint32(outputs_sm));
        // Three buffers of the inputs lie before the outputs.
        QVERIFY(out_sm >= in_sm + 3 * quint32(input_bytes));
        QCOMPARE(out_sm % 4, 0u);
    }
};

QTEST_GUILESS_MAIN(TestEtherCATRoundTrip)
#include "tst_ethercat_round_trip.moc"
