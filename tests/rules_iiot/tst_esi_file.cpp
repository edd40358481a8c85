// The EtherCAT ESI file: lines, process data objects, identity, escaping,
// encoding, failures, and the ETG schema check of every file written.
#include <QTest>

#include <tuple>

#include "common/lang_texts.h"
#include "common/maker_constants.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "rules_iiot/esi_file.h"
#include "rules_iiot/ethercat_fixture.h"
#include "support/test_files.h"

namespace {

QByteArray Golden(const QString &name) { return CRLF_Lines(Golden_File(__FILE__, name)); }

} // namespace

class TestESIFile : public QObject {
    Q_OBJECT

    std::unique_ptr<EtherCAT_Project> p;
    QString out;

    // Writes the ESI of the configuration and returns its text; empty, with a
    // warning saying why, when it cannot be written or lacks what every ESI
    // has (no byte order mark, CR LF line ends only, valid to the schema).
    QString Write_ESI()
    {
        QString why;
        if (!ESI_Build(out, &why)) {
            qWarning("%s", qPrintable(why));
            return QString();
        }
        const QByteArray b = Read_Test_File(out);
        if (b.startsWith("\xEF\xBB\xBF"))
            why = QStringLiteral("it begins with a byte order mark");
        else if (!b.endsWith("\r\n") || b.count('\n') != b.count("\r\n") || b.count('\r') != b.count("\r\n"))
            why = QStringLiteral("a line does not end with CR LF");
        else
            why = Schema_Errors(out);
        if (!why.isEmpty()) {
            qWarning("ESI: %s", qPrintable(why));
            return QString();
        }
        return QString::fromUtf8(b);
    }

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

    // Whole files compared with their golden text.
    void golden_data()
    {
        QTest::addColumn<QByteArray>("pargen"); // empty: no ParGen.xml
        QTest::addColumn<QList<QByteArray>>("inputs");
        QTest::addColumn<QList<QByteArray>>("outputs");
        QTest::addColumn<QString>("golden");

        QTest::newRow("no files") << QByteArray() << QList<QByteArray>{} << QList<QByteArray>{} << "esi_no_files.xml";
        QTest::newRow("mixed") << QByteArray("<EtherCAT_Slave_Name>A&amp;B</EtherCAT_Slave_Name>"
                                             "<EtherCAT_Slave_Revision_Number>26</EtherCAT_Slave_Revision_Number>"
                                             "<EtherCAT_Slave_Node_Address>$1234</EtherCAT_Slave_Node_Address>")
                               << QList<QByteArray>{Var("Bool", "b0"),
                                                    Var("Bool", "b1"),
                                                    Var("Bool", "b&lt;2"),
                                                    Var("Int16", "i"),
                                                    Var("String", "s", "", "10"),
                                                    Var("Array", "a", "", "4"),
                                                    Var("Float32", "f", "", nullptr, "N"),
                                                    Var("Bool", "last")}
                               << QList<QByteArray>{Var("UInt8", "o0"), Var("Bool", "o1")} << "esi_mixed.xml";
    }
    void golden()
    {
        QFETCH(QByteArray, pargen);
        QFETCH(QList<QByteArray>, inputs);
        QFETCH(QList<QByteArray>, outputs);
        QFETCH(QString, golden);
        if (!pargen.isEmpty())
            QVERIFY(p->ParGen(pargen));
        if (!inputs.isEmpty() || !outputs.isEmpty())
            QVERIFY(p->Variables(inputs, outputs));
        const QString text = Write_ESI();
        QVERIFY(!text.isEmpty());
        QCOMPARE(text, QString::fromUtf8(Golden(golden)));
    }

    // 20 outputs: two PDOs of 16 and 4 entries, each closed once; 16 make
    // one PDO.
    void pdo_split()
    {
        QVERIFY(p->Variables({}, Many("UInt8", 20)));
        QString t = Write_ESI();
        QVERIFY(!t.isEmpty());
        QCOMPARE(t.count(QStringLiteral("<RxPdo ")), 2);
        QCOMPARE(t.count(QStringLiteral("</RxPdo>")), 2);
        QVERIFY(!t.contains(QStringLiteral("TxPdo")));
        const int first = t.indexOf(QStringLiteral("<Index>#x1600</Index>"));
        const int second = t.indexOf(QStringLiteral("<Index>#x1601</Index>"));
        QVERIFY(first > 0 && second > first);
        QVERIFY(t.indexOf(QStringLiteral("<Name>Outputs_000</Name>")) > first);
        QVERIFY(t.indexOf(QStringLiteral("<Name>Outputs_001</Name>")) > second);
        const QString pdo0 = t.mid(first, second - first), pdo1 = t.mid(second);
        QVERIFY(pdo0.contains(QStringLiteral("<Index>#x7000</Index>")));
        QVERIFY(pdo0.contains(QStringLiteral("<Index>#x700F</Index>")));
        QVERIFY(!pdo0.contains(QStringLiteral("<Index>#x7010</Index>")));
        QVERIFY(pdo1.contains(QStringLiteral("<Index>#x7010</Index>")));
        QVERIFY(pdo1.contains(QStringLiteral("<Index>#x7013</Index>")));
        QVERIFY(!pdo1.contains(QStringLiteral("<Index>#x7014</Index>")));
        QVERIFY(pdo0.count(QStringLiteral("</RxPdo>")) == 1 && pdo1.count(QStringLiteral("</RxPdo>")) == 1);
        QVERIFY(t.contains(QStringLiteral("StartAddress=\"#x1000\" ControlByte=\"#x64\"")));

        QVERIFY(p->Variables(Many("Int32", 16)));
        t = Write_ESI();
        QVERIFY(!t.isEmpty());
        QCOMPARE(t.count(QStringLiteral("<TxPdo ")), 1);
        QCOMPARE(t.count(QStringLiteral("</TxPdo>")), 1);
        QVERIFY(t.contains(QStringLiteral("<Index>#x1A00</Index>")));
        QVERIFY(t.contains(QStringLiteral("<Name>Inputs_000</Name>")));
        QVERIFY(t.contains(QStringLiteral("<Index>#x600F</Index>")));
        // 64 input bytes: outputs after 3 x 64 bytes.
        QVERIFY(t.contains(QStringLiteral("StartAddress=\"#x10C0\" ControlByte=\"#x64\"")));
    }

    // Runs of Bools: padded at their end to a whole byte; the input bytes
    // place the outputs sync manager.
    void bit_padding_data()
    {
        QTest::addColumn<QList<QByteArray>>("inputs");
        QTest::addColumn<QStringList>("bitlens"); // the BitLen lines in order, "p" marks a padding
        QTest::addColumn<QString>("outputs_sm");

        QTest::newRow("3 Bools and an Int16") << QList<QByteArray>{Var("Bool"), Var("Bool"), Var("Bool"), Var("Int16")}
                                              << QStringList{"1", "1", "1", "p5", "16"} << "#x100C";
        QList<QByteArray> nine = Many("Bool", 9);
        QTest::newRow("nine Bools") << nine << QStringList{"1", "1", "1", "1", "1", "1", "1", "1", "1", "p7"}
                                    << "#x1008";
        QTest::newRow("eight Bools, no padding")
                << Many("Bool", 8) << QStringList{"1", "1", "1", "1", "1", "1", "1", "1"} << "#x1004";
        QTest::newRow("String and Array")
                << QList<QByteArray>{Var("String", "s", "", "10"), Var("Array", "a", "", "4"), Var("Bool")}
                << QStringList{"88", "32", "1", "p7"} << "#x1030"; // 3 x (11 + 4 + 1) bytes
    }
    void bit_padding()
    {
        QFETCH(QList<QByteArray>, inputs);
        QFETCH(QStringList, bitlens);
        QFETCH(QString, outputs_sm);
        QVERIFY(p->Variables(inputs));
        const QString t = Write_ESI();
        QVERIFY(!t.isEmpty());
        QStringList seen;
        for (const QString &line : t.split(QStringLiteral("\r\n"))) {
            const QString s = line.trimmed();
            if (!s.startsWith(QLatin1String("<BitLen>")))
                continue;
            const QString v = s.mid(8, s.indexOf(QLatin1Char('<'), 8) - 8);
            seen << (line.startsWith(QLatin1Char('\t')) ? QStringLiteral("p") + v : v);
        }
        QCOMPARE(seen, bitlens);
        QVERIFY(t.contains(QStringLiteral("<Sm StartAddress=\"%1\" ControlByte=\"#x64\"").arg(outputs_sm)));
    }

    void types()
    {
        QVERIFY(p->Variables({Var("Int8"), Var("Int16"), Var("Int32"), Var("UInt8"), Var("UInt16"), Var("UInt32"),
                              Var("Float32"), Var("String", "", "", "10"), Var("Array", "", "", "4"), Var("Bool")}));
        const QString t = Write_ESI();
        QVERIFY(!t.isEmpty());
        const QStringList expected = {"SINT:8",  "INT:16",        "DINT:32",
                                      "USINT:8", "UINT:16",       "UDINT:32",
                                      "REAL:32", "STRING(10):88", "ARRAY [0..3] OF BYTE:32",
                                      "BIT:1"};
        QStringList seen;
        QString bitlen;
        for (const QString &line : t.split(QStringLiteral("\r\n"))) {
            const QString s = line.trimmed();
            if (s.startsWith(QLatin1String("<BitLen>")) && !line.startsWith(QLatin1Char('\t')))
                bitlen = s.mid(8, s.size() - 17);
            if (s.startsWith(QLatin1String("<DataType>")))
                seen << s.mid(10, s.size() - 21) + QLatin1Char(':') + bitlen;
        }
        QCOMPARE(seen, expected);
        // The mapping itself trims and ignores case, and takes any other
        // text for a bit; the writer hands it the ten type texts only.
        for (const auto &[text, data_type, bits] : {std::tuple{" bool ", "BIT", 1},
                                                    {"uint16", "UINT", 16},
                                                    {"Word", "BIT", 1},
                                                    {"array", "ARRAY [0..2] OF BYTE", 24}}) {
            int length = 3;
            QString type;
            ESI_Map_Type(QString::fromLatin1(text), length, type);
            QCOMPARE(type, QString::fromLatin1(data_type));
            QCOMPARE(length, bits);
        }
        QCOMPARE(ESI_Format_Index(0), QStringLiteral("000"));
        QCOMPARE(ESI_Format_Index(42), QStringLiteral("042"));
        QCOMPARE(ESI_Format_Index(1234), QStringLiteral("1234"));
    }

    // Identity lines from ParGen.xml and the edition.
    void identity_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::addColumn<QStringList>("lines");

        const QString vendor = QLatin1String(Maker::EtherCAT_Vendor_Name);
        const QString conv = QLatin1String(Maker::EtherCAT_Product_Code_Converter);
        const QString m4e = QLatin1String(Maker::EtherCAT_Product_Code_Master_4E);
        const QString m = QLatin1String(Maker::EtherCAT_Product_Code_Master);
        QTest::newRow("revision 26") << int(Edition::EtherCAT)
                                     << QByteArray("<EtherCAT_Slave_Revision_Number>26</EtherCAT_Slave_Revision_Number>"
                                                   "<EtherCAT_Slave_Name>Dev</EtherCAT_Slave_Name>")
                                     << QStringList{"<Type ProductCode=\"#x" + conv
                                                            + "\" RevisionNo=\"#x1A\">Dev</Type>",
                                                    "<Name>" + vendor + "</Name>"};
        QTest::newRow("revision 5, default name")
                << int(Edition::EtherCAT)
                << QByteArray("<EtherCAT_Slave_Revision_Number>5</EtherCAT_Slave_Revision_Number>")
                << QStringList{"RevisionNo=\"#x05\">EtherCAT Slave</Type>"};
        QTest::newRow("revision 4294967295") << int(Edition::EtherCAT)
                                             << QByteArray("<EtherCAT_Slave_Revision_Number>4294967295"
                                                           "</EtherCAT_Slave_Revision_Number>")
                                             << QStringList{"RevisionNo=\"#xFFFFFFFF\""};
        QTest::newRow("node address 0x1234")
                << int(Edition::EtherCAT)
                << QByteArray("<EtherCAT_Slave_Node_Address>4660</EtherCAT_Slave_Node_Address>")
                << QStringList{"<ConfigData>800F00CC8813ff00341200800000</ConfigData>"};
        QTest::newRow("node address not a number")
                << int(Edition::EtherCAT) << QByteArray("<EtherCAT_Slave_Node_Address>x</EtherCAT_Slave_Node_Address>")
                << QStringList{"<ConfigData>800F00CC8813ff00010000800000</ConfigData>"};
        QTest::newRow("name escaped") << int(Edition::EtherCAT)
                                      << QByteArray("<EtherCAT_Slave_Name>A&amp;B &lt;&gt; \"Ü\"</EtherCAT_Slave_Name>")
                                      << QStringList{">A&amp;B &lt;&gt; \"Ü\"</Type>",
                                                     "<Name LcId=\"1031\">A&amp;B &lt;&gt; \"Ü\"</Name>"};
        QTest::newRow("line breaks in a name")
                << int(Edition::EtherCAT) << QByteArray("<EtherCAT_Slave_Name>a&#13;&#10;b</EtherCAT_Slave_Name>")
                << QStringList{"<Name LcId=\"1033\">a&#13;&#10;b</Name>"};
        QTest::newRow("family 4-port E")
                << int(Edition::IOLink_Master)
                << QByteArray("<Select_Device_Select_Device>VTQ-4E-52S</Select_Device_Select_Device>")
                << QStringList{"ProductCode=\"#x" + m4e + "\""};
        QTest::newRow("family other model")
                << int(Edition::IOLink_Master)
                << QByteArray("<Select_Device_Select_Device>QB41X8EK</Select_Device_Select_Device>")
                << QStringList{"ProductCode=\"#x" + m + "\""};
        QTest::newRow("family, no model")
                << int(Edition::IOLink_Master) << QByteArray() << QStringList{"ProductCode=\"#x" + m + "\""};
        QTest::newRow("private label")
                << int(Edition::IOLink_Master_Private)
                << QByteArray("<Select_Device_Select_Device>QB41X4EB</Select_Device_Select_Device>")
                << QStringList{"ProductCode=\"#x" + m4e + "\"",
                               "<Name>" + QLatin1String(Maker::EtherCAT_Private_Label_Vendor_Name) + "</Name>",
                               "<GroupType>" + QLatin1String(Maker::EtherCAT_Private_Label_Vendor_Name)
                                       + " Slaves</GroupType>"};
    }
    void identity()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        QFETCH(QStringList, lines);
        Device_Type = edition;
        QVERIFY(p->ParGen(pargen));
        const QString t = Write_ESI();
        QVERIFY(!t.isEmpty());
        for (const QString &l : lines)
            QVERIFY2(t.contains(l), qPrintable(l));
    }

    void maker_constants()
    {
        for (const char *logo : {Maker::EtherCAT_Vendor_Logo, Maker::EtherCAT_Group_Logo}) {
            const QByteArray l(logo);
            QCOMPARE(l.size(), 690);
            QCOMPARE(QByteArray::fromHex(l).toHex().toUpper(), l.toUpper());
        }
        for (const char *code : {Maker::EtherCAT_Product_Code_Converter, Maker::EtherCAT_Product_Code_Master_4E,
                                 Maker::EtherCAT_Product_Code_Master}) {
            QCOMPARE(qstrlen(code), 8u);
            QCOMPARE(QByteArray::fromHex(code).size(), 4);
        }
    }

    // The schema check on the sets the issue names, visible as a skip when
    // the corpus is absent (every other test checks when it is present).
    void schema()
    {
        REQUIRE_CORPUS();
        QVERIFY(QFileInfo::exists(Schema()));
        QVERIFY(!Write_ESI().isEmpty());
        QVERIFY(p->Variables({}, Many("Bool", 20)));
        QVERIFY(!Write_ESI().isEmpty());
        QVERIFY(p->Variables({Var("Bool"), Var("Bool"), Var("Int16"), Var("String", "s", "", "5"),
                              Var("Array", "a", "", "3"), Var("Bool")}));
        QVERIFY(!Write_ESI().isEmpty());
        // The check catches a broken file.
        QVERIFY(Write_Test_File(out, "<EtherCATInfo Version=\"1.6\"><Vendor/></EtherCATInfo>\r\n"));
        QVERIFY(!Schema_Errors(out).isEmpty());
    }

    // Failures: the reason comes back and an older file stays whole.
    void failures()
    {
        QVERIFY(Write_Test_File(out, "older"));
        QString why;

        QVERIFY(Write_Test_File(EtherCAT_Slave_File, "<EtherCAT_Slave><EtherCAT_Slave_Variables>"));
        QVERIFY(!ESI_Build(out, &why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(EtherCAT_Slave_File)), qPrintable(why));
        QCOMPARE(Read_Test_File(out), QByteArray("older"));

        QVERIFY(QFile::remove(EtherCAT_Slave_File));
        QVERIFY(Write_Test_File(ParGen_File, "<Par_Gen"));
        QVERIFY(!ESI_Build(out, &why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(ParGen_File)), qPrintable(why));
        QCOMPARE(Read_Test_File(out), QByteArray("older"));

        QVERIFY(QFile::remove(ParGen_File));
        why.clear();
        QVERIFY(!ESI_File_Writer().Write(p->dir.path() + QStringLiteral("/no/such/folder/esi.xml"), &why));
        QVERIFY(why.startsWith(LT(3787).arg(QString()).trimmed()));

        // A text XML cannot hold fails the whole file.
        TESI_Data d;
        d.ESI_Device_Name = QStringLiteral("bad\x01");
        QStringList lines;
        QVERIFY(!ESI_Lines(d, lines, &why));
        QVERIFY(lines.isEmpty());
        QVERIFY(!ESI_Write_File(d, out, &why));
        QCOMPARE(Read_Test_File(out), QByteArray("older"));

        QVERIFY(Create_ESI_File(out));
        QVERIFY(Read_Test_File(out).startsWith("<?xml version=\"1.0\"?>\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestESIFile)
#include "tst_esi_file.moc"
