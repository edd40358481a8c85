// The PROFINET GSDML file: its name, the parameters and channel sizes it is
// built from, the document line by line (golden files), and its structure
// against the corpus references.
#include "rules_fieldbus/gsdml_file.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "params/pargen_document.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include "gsdml_structure.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// Resolves against the directory of this source file through __FILE__, so the golden files are
// found beside the test source whatever directory the test binary runs from.
QString golden_path(const QString &name)
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/golden/") + name;
}

// One channel element of IOLink_SetAccess.xml.
QByteArray channel(const QByteArray &iodd_file_attrs, const QByteArray &inner = QByteArray())
{
    return "<Channel><IODD_File " + iodd_file_attrs + "/>" + inner + "</Channel>";
}

// Wraps the channels in the IOLink_SetAccess root and appends a comment line after the closing
// root tag, so every test input carries trailing content after the root element.
QByteArray setaccess(const QList<QByteArray> &channels)
{
    QByteArray s = "<IOLink_SetAccess><IO-Link_Channels>";
    for (const QByteArray &c : channels)
        s += c;
    return s + "</IO-Link_Channels></IOLink_SetAccess>\n<!--SW_VERSION = 1.018-->\n";
}

// Pin 4 runs IO-Link with the IODD copy dev.xml that init() writes into the IODD folder, and pin 2
// is not read, so only the ProcessData, Events or Variables of a channel decide its sizes.
const QByteArray iolink_dev = R"(Pin4Mode="IO-Link" FileName="dev.xml" ReadPin2="N")";

// The lines of the document without line ends.
QStringList lines_of(const QByteArray &file)
{
    // A leading UTF-8 byte order mark is dropped so the first line compares against the XML
    // declaration itself.
    QByteArray body = file;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // Splits only on CRLF, the line end the generator writes; a bare LF would stay inside a line
    // and make the line comparisons fail.
    QStringList lines = QString::fromUtf8(body).split(QStringLiteral("\r\n"));
    // The document ends with CRLF, which leaves one empty last piece; removing it keeps the line
    // count equal to the real lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Trimming makes the comparisons independent of indentation, so the tests fix element content
    // and not the generator's nesting depth.
    for (QString &l : lines)
        l = l.trimmed();
    return lines;
}

} // namespace

// Each test builds a fresh configuration in init(), writes ParGen.xml and IOLink_SetAccess.xml as
// needed, runs the generator through generate(), and checks the text, the parsed globals or the
// structure against the corpus.
class TestGSDMLFile : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    // The output path inside the project folder; tests that overwrite an existing file reuse it.
    QString out;

    // The configuration's ParGen.xml with these elements; false when it
    // cannot be written.
    [[nodiscard]] bool pargen(const ParGen_Elements &elements)
    {
        // The serializer takes Device_Type, so tests that change the edition must set it before
        // calling this.
        return Write_Test_File(ParGen_File, ParGen_Serialize(elements, Device_Type));
    }

    // On failure the reason is logged and an empty array is returned, so the following comparisons
    // fail visibly instead of reading a stale output file.
    QByteArray generate()
    {
        QString why;
        const bool ok = Write_GSDML_File(out, &why);
        if (!ok)
            qWarning("%s", qPrintable(why));
        return ok ? Read_Test_File(out) : QByteArray();
    }

private slots:
    // Loaded once for the whole run, because later tests compare reasons and questions against
    // Default_Text lookups.
    void initTestCase() { Load_Default_Texts(); }

    // Each test starts on edition 16; tests for other editions overwrite Device_Type before
    // writing ParGen.xml or generating.
    void init()
    {
        Device_Type = 16;
        dir = std::make_unique<TempProgramDir>();
        // The configuration is opened with an IODD folder, which the next step needs for the IODD
        // copy.
        QVERIFY(Open_Test_Configuration({"IODD"}));
        // This copy must exist. The "IODD copy missing" row shows that an IO-Link channel whose
        // file is absent yields no module.
        QVERIFY(Write_Test_File(Project_Path + QStringLiteral("/IODD/dev.xml"), "<IODevice/>"));
        out = Project_Path + QStringLiteral("/out.xml");
    }

    // Releasing the TempProgramDir here keeps each test's files apart from the next test's, since
    // init() builds a new one.
    void cleanup() { dir.reset(); }

    // ---- the file name ----

    void file_name_data()
    {
        // Edition selects the name prefix, and user is the optional free part placed after the
        // product part. Example: "_A" gives "QB41226__A", the underscore separator plus the text
        // as given.
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("name");
        // An empty or all-blank user part adds nothing, but a user part with a leading blank keeps
        // the blank, as the " x" row shows. Trimming only decides whether the part is empty.
        QTest::newRow("empty") << 16 << ""
                               << "GSDML-V2.31-Brivak-QB41226-20250915.xml";
        QTest::newRow("blanks") << 16 << "   "
                                << "GSDML-V2.31-Brivak-QB41226-20250915.xml";
        QTest::newRow("_A") << 16 << "_A"
                            << "GSDML-V2.31-Brivak-QB41226_A-20250915.xml";
        QTest::newRow("A_B") << 16 << "A_B"
                             << "GSDML-V2.31-Brivak-QB41226_A_B-20250915.xml";
        QTest::newRow("blank x") << 16 << " x"
                                 << "GSDML-V2.31-Brivak-QB41226_ x-20250915.xml";
        QTest::newRow("line3") << 16 << "line3"
                               << "GSDML-V2.31-Brivak-QB41226_line3-20250915.xml";
        // Editions 16 and 20000 share one prefix, while 10000 and 11000 each get their own product
        // and vendor parts.
        QTest::newRow("10000") << 10000 << ""
                               << "GSDML-V2.31-Brivak-QB41X-20250915.xml";
        QTest::newRow("11000") << 11000 << "a"
                               << "GSDML-V2.31-Kelmor-PNOVA_a-20250915.xml";
        QTest::newRow("20000") << 20000 << ""
                               << "GSDML-V2.31-Brivak-QB41226-20250915.xml";
    }
    void file_name()
    {
        QFETCH(int, edition);
        QFETCH(QString, user);
        QFETCH(QString, name);
        // The name is composed from three separately tested parts: the edition prefix, the user
        // part, and the date suffix that ends in ".xml".
        QCOMPARE(Compose_GSDML_File_Name(GSDML_Name_Fix1(edition), user, GSDML_Name_Fix2(QDate(2025, 9, 15))), name);
    }

    void date_part_has_two_digit_month_and_day()
    {
        // Single-digit month and day are zero-padded, so the date part always has eight digits
        // between the dash and ".xml".
        QCOMPARE(GSDML_Name_Fix2(QDate(2026, 1, 2)), QStringLiteral("-20260102.xml"));
    }

    void user_part_refused_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("valid");
        // Blanks, dashes and dots pass; path separators and control characters, including DEL, are
        // refused because the part becomes a file name.
        QTest::newRow("plain") << "A b-c.d" << true;
        QTest::newRow("dots") << ".." << true; // stays inside the name: prefix and suffix surround it
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("newline") << "a\nb" << false;
        QTest::newRow("DEL") << QString(QChar(0x7F)) << false;
    }
    void user_part_refused()
    {
        QFETCH(QString, user);
        QFETCH(bool, valid);
        QCOMPARE(GSDML_User_Part_Valid(user), valid);
    }

    // ---- the document ----

    void edition16_without_files_matches_golden()
    {
        const QByteArray file = generate();
        // The output starts with a UTF-8 byte order mark and ends with the closing root element
        // plus one CRLF.
        QVERIFY(file.startsWith("\xEF\xBB\xBF"));
        QVERIFY(file.endsWith("</ISO15745Profile>\r\n"));
        // Every LF is part of a CRLF, and the next line proves the same for every CR, so no bare
        // line ends of either kind occur.
        QCOMPARE(file.count("\n"), file.count("\r\n"));
        QCOMPARE(file.count("\r"), file.count("\r\n"));
        const QStringList lines = lines_of(file);
        QCOMPARE(lines.first(), QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
        const QString text = QString::fromUtf8(file);
        // Without ParGen.xml the station name falls back to "devicename1" in both attributes.
        QVERIFY(text.contains(R"(ImplementationType="devicename1" DNS_CompatibleName="devicename1")"));
        QVERIFY(text.contains(R"(PhysicalSlots="0..9")"));
        // MaxDataLength is the sum of the input and output maxima: 1440 + 1440 = 2880.
        QVERIFY(text.contains(R"(<IOConfigData MaxInputLength="1440" MaxOutputLength="1440" MaxDataLength="2880"/>)"));
        QVERIFY(text.contains(R"(DeviceID="0x01F8")"));
        QVERIFY(text.contains(R"(ProductFamily="QB41226")"));
        // The module list holds only its comment line.
        const int list = lines.indexOf(QStringLiteral("<ModuleList>"));
        QCOMPARE(lines.at(list + 1), QStringLiteral(R"(<!-- The "normal" module carrying the FAP. -->)"));
        QCOMPARE(lines.at(list + 2), QStringLiteral("</ModuleList>"));
        QVERIFY(!text.contains("ModuleItemRef"));
        // The byte-for-byte comparison fixes everything the checks above leave open, including
        // line ends and the BOM.
        QCOMPARE(file, Read_Test_File(golden_path(QStringLiteral("gsdml16_empty.xml"))));
    }

    void two_ports_and_diagnosis_match_golden()
    {
        // Station name, enabled diagnosis of the extended type, and three channels: IO-Link with
        // input and output records, a disabled channel, and a DIn channel with pin 4 at byte 20.
        QVERIFY(pargen({{"PROFINET_NAME_STA", "line-3"},
                        {"PROFINET_ENABLE_DIAGNOSTIC", "1"},
                        {"PROFINET_DIAGNOSTIC_TYPE", "Extended"}}));
        QVERIFY(Write_Test_File(
                IOLink_SetAccess_File,
                setaccess({channel(iolink_dev, "<ProcessData><ProcessDataIn>"
                                               "<PD Position=\"10\" BitLength=\"16\"/>"
                                               "<PD Position=\"12\" BitLength=\"8\"/></ProcessDataIn>"
                                               "<ProcessDataOut><PD Position=\"4\" BitLength=\"32\"/>"
                                               "</ProcessDataOut></ProcessData>"),
                           channel(R"(Pin4Mode="Disable")"), channel(R"(Pin4Mode="DIn" ReadPin2="N" Pin4Pos="20")")})));
        const QByteArray file = generate();
        QCOMPARE(file, Read_Test_File(golden_path(QStringLiteral("gsdml16_two_ports_diag.xml"))));
    }

    // ---- channel sizes ----

    void channel_sizes_data()
    {
        // Each row writes a single channel and states whether module IDM_1 appears and how long
        // its input and output items are.
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("module");
        QTest::addColumn<int>("in_len");  // -1: no input item
        QTest::addColumn<int>("out_len"); // -1: no output item
        const auto pd_in = [](const QByteArray &items) {
            return "<ProcessData><ProcessDataIn>" + items + "</ProcessDataIn></ProcessData>";
        };
        // The range runs from the lowest record start to the highest record end. 10 plus 16 bits
        // ends at 12, and 12 plus 8 bits ends at 13, so 10..13 gives 3 bytes.
        QTest::newRow("records at 10 (16 bits) and 12 (8 bits)")
                << channel(iolink_dev, pd_in(R"(<PD Position="10" BitLength="16"/><PD Position="12" BitLength="8"/>)"))
                << true << 3 << -1;
        // Bit lengths round up to whole bytes: 12 bits take 2 bytes, so 4..6 gives 2.
        QTest::newRow("12 bits at 4 end at 6")
                << channel(iolink_dev, pd_in(R"(<PD Position="4" BitLength="12"/>)")) << true << 2 << -1;
        // A record of 0 bits, or with no BitLength, still occupies the byte at its position.
        QTest::newRow("0 bits take a byte")
                << channel(iolink_dev, pd_in(R"(<PD Position="7" BitLength="0"/>)")) << true << 1 << -1;
        QTest::newRow("1 bit takes a byte")
                << channel(iolink_dev, pd_in(R"(<PD Position="7" BitLength="1"/>)")) << true << 1 << -1;
        QTest::newRow("no BitLength takes a byte")
                << channel(iolink_dev, pd_in(R"(<PD Position="7"/>)")) << true << 1 << -1;
        // Records at 2 with 16 bits (ends at 4) and at 6 with 9 bits (2 bytes, ends at 8) span
        // 2..8, an output length of 6.
        QTest::newRow("output records") << channel(iolink_dev,
                                                   R"(<ProcessData><ProcessDataOut><PD Position="2" BitLength="16"/>)"
                                                   R"(<PD Position="6" BitLength="9"/></ProcessDataOut></ProcessData>)")
                                        << true << -1 << 6;
        // An IO-Link channel whose IODD copy is absent, has no FileName, or names a path outside
        // the IODD folder gets no module at all.
        QTest::newRow("IODD copy missing")
                << channel(R"(Pin4Mode="IO-Link" FileName="gone.xml")", pd_in(R"(<PD Position="0" BitLength="8"/>)"))
                << false << -1 << -1;
        QTest::newRow("no FileName") << channel(R"(Pin4Mode="IO-Link")", pd_in(R"(<PD Position="0" BitLength="8"/>)"))
                                     << false << -1 << -1;
        QTest::newRow("IODD name leaving the folder")
                << channel(R"(Pin4Mode="IO-Link" FileName="../P1/IODD/dev.xml")") << false << -1 << -1;
        // An enabled direction without any positioned record yields no data item, yet the module
        // itself is kept.
        QTest::newRow("input flag without positioned item: no item, module stays")
                << channel(iolink_dev, pd_in("")) << true << -1 << -1;
        // Pin 2 at byte 3 and the enabled event at 5 give 3..6, 3 bytes; the disabled event at 9
        // must be skipped, or the range would stretch to 10.
        QTest::newRow("pin 2 and events")
                << channel(R"(Pin4Mode="IO-Link" FileName="dev.xml" ReadPin2="Y" Pin2Pos="3")",
                           R"(<Events><E Enable="True" Position="5"/><E Enable="False" Position="9"/></Events>)")
                << true << 3 << -1;
        // The enabled variable adds two bytes to each direction, with an empty ReadPos read as
        // byte 0. The disabled one at 30/40 is ignored; otherwise both lengths would grow.
        QTest::newRow("enabled variables: empty ReadPos counts as byte 0")
                << channel(iolink_dev, R"(<Variables><V Enable="True" Length="16" ReadPos="" Position="20"/>)"
                                       R"(<V Enable="False" Length="8" ReadPos="30" Position="40"/></Variables>)")
                << true << 2 << 2;
        // A DOut pin 4 at byte 0 yields a one-byte output. Without Pin4Pos the module remains but
        // carries no item.
        QTest::newRow("DOut, ReadPin2 N, Pin4Pos 0")
                << channel(R"(Pin4Mode="DOut" ReadPin2="N" Pin4Pos="0")") << true << -1 << 1;
        QTest::newRow("DOut without Pin4Pos: no item, module stays")
                << channel(R"(Pin4Mode="DOut" ReadPin2="N")") << true << -1 << -1;
        // Pin 2 at 1 and pin 4 at 3 span 1..4, 3 bytes of input.
        QTest::newRow("DIn with pin 2") << channel(R"(Pin4Mode="DIn" ReadPin2="Y" Pin2Pos="1" Pin4Pos="3")") << true
                                        << 3 << -1;
        // A disabled channel contributes no module even when a Pin4Pos is given.
        QTest::newRow("Disable") << channel(R"(Pin4Mode="Disable" Pin4Pos="3")") << false << -1 << -1;
        QTest::newRow("no IODD_File element") << QByteArray("<Channel/>") << false << -1 << -1;
    }
    void channel_sizes()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, module);
        QFETCH(int, in_len);
        QFETCH(int, out_len);
        // Exactly one channel is written, so its module, if any, is IDM_1 in slot 1.
        QVERIFY(Write_Test_File(IOLink_SetAccess_File, setaccess({xml})));
        const QStringList lines = lines_of(generate());
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.contains(QStringLiteral(R"(<ModuleItemRef ModuleItemTarget="IDM_1" FixedInSlots="1" />)")),
                 module);
        QCOMPARE(lines.contains(QStringLiteral(R"(<ModuleItem ID="IDM_1" ModuleIdentNumber="0x00000001">)")), module);
        QStringList inputs, outputs;
        for (const QString &l : lines) {
            if (l.startsWith(QLatin1String("<Input>")))
                inputs << l;
            if (l.startsWith(QLatin1String("<Output>")))
                outputs << l;
        }
        // The Input line has blanks inside the element while the Output line has none; the strings
        // follow the generator's exact spacing.
        QCOMPARE(inputs, in_len < 0
                                 ? QStringList()
                                 : QStringList{QStringLiteral(R"(<Input> <DataItem DataType="OctetString" Length="%1" )"
                                                              R"(TextId="IDT_Input_1"/> </Input>)")
                                                       .arg(in_len)});
        QCOMPARE(outputs,
                 out_len < 0 ? QStringList()
                             : QStringList{QStringLiteral(R"(<Output><DataItem DataType="OctetString" Length="%1" )"
                                                          R"(TextId="IDT_Output_1"/></Output>)")
                                                   .arg(out_len)});
    }

    void channel_record_keeps_the_range()
    {
        QVERIFY(Write_Test_File(IOLink_SetAccess_File,
                                setaccess({channel(iolink_dev, R"(<ProcessData><ProcessDataIn>)"
                                                               R"(<PD Position="4" BitLength="12"/></ProcessDataIn>)"
                                                               R"(</ProcessData>)")})));
        // Reads the inputs into the globals without writing a file, so the parsed channel record
        // can be inspected directly.
        QVERIFY(Read_GSDML_Parameters());
        const TDev_IOLink &c = GSDML_Channels.at(0);
        QVERIFY(c.Enable && c.En_ByteIn && !c.En_ByteOut);
        // Max_ByteIn is the exclusive end: a record at 4 with 12 bits (2 bytes) gives Min 4, Max
        // 6, and Num = 6 - 4 = 2.
        QCOMPARE(c.Min_ByteIn, 4);
        QCOMPARE(c.Max_ByteIn, 6);
        QCOMPARE(c.Num_ByteIn, 2);
    }

    void port_variant_limits_the_channels()
    {
        // The two-port variant caps the channel count at 2, so of five DOut channels only IDM_1
        // and IDM_2 appear. The slot range stays 0..9 whatever the count.
        QVERIFY(pargen({{"IOLink_SelectDevice", "QB41226-A1-2A"}}));
        const QByteArray dout = channel(R"(Pin4Mode="DOut" Pin4Pos="1")");
        QVERIFY(Write_Test_File(IOLink_SetAccess_File, setaccess({dout, dout, dout, dout, dout})));
        const QString text = QString::fromUtf8(generate());
        QVERIFY(text.contains("IDM_1") && text.contains("IDM_2"));
        QVERIFY(!text.contains("IDM_3"));
        QVERIFY(text.contains(R"(PhysicalSlots="0..9")"));
        QCOMPARE(GSDML_Num_Channels, 2);
    }

    void port_variants_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("channels");
        // Port counts per variant suffix: "-2A" and "-2B" alone give 2, "-2A-2B" and "-4A" give 4,
        // and any other variant gives 8.
        QTest::newRow("-A1-4A") << "QB41226-A1-4A" << 4;
        QTest::newRow("-A1-2A") << "QB41226-A1-2A" << 2;
        QTest::newRow("-A1-2A-2B") << "QB41226-A1-2A-2B" << 4;
        QTest::newRow("-A1-2B") << "QB41226-A1-2B" << 2;
        QTest::newRow("other") << "QB41226-A1-8A" << 8;
    }
    void port_variants()
    {
        QFETCH(QString, variant);
        QFETCH(int, channels);
        QVERIFY(pargen({{"IOLink_SelectDevice", variant}}));
        QVERIFY(Read_GSDML_Parameters());
        QCOMPARE(GSDML_Num_Channels, channels);
        // The channel list is sized to the variant's count, not to the number of channels in the
        // file.
        QCOMPARE(GSDML_Channels.size(), channels);
    }

    void master_family_models_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("modules");
        QTest::addColumn<QString>("device_id");
        QTest::addColumn<QString>("product");
        // The model chosen in ParGen.xml fixes the device ID and how many of the five written
        // channels become modules. Without a model, edition 10000 uses its own device ID and keeps
        // all five.
        QTest::newRow("10000 QB41X4MK") << 10000 << "QB41X4MK" << 4 << "0x52D"
                                        << "QB41X";
        QTest::newRow("10000 QB41X8EB") << 10000 << "QB41X8EB" << 5 << "0x52E"
                                        << "QB41X";
        QTest::newRow("11000 VTQ-4E-52S") << 11000 << "VTQ-4E-52S" << 4 << "0x52F"
                                          << "P-NOVA";
        QTest::newRow("10000 without model") << 10000 << "" << 5 << "0x52C"
                                             << "QB41X";
    }
    void master_family_models()
    {
        QFETCH(int, edition);
        QFETCH(QString, model);
        QFETCH(int, modules);
        QFETCH(QString, device_id);
        QFETCH(QString, product);
        Device_Type = edition;
        // Select_Device_Select_Device is added only when the row names a model, so the last row
        // exercises the fallback.
        ParGen_Elements e{{"PROFINET_NAME_STA", "m1"}};
        if (!model.isEmpty())
            e.append({"Select_Device_Select_Device", model});
        QVERIFY(pargen(e));
        const QByteArray din = channel(R"(Pin4Mode="DIn" Pin4Pos="1")");
        QVERIFY(Write_Test_File(IOLink_SetAccess_File, setaccess({din, din, din, din, din})));
        const QString text = QString::fromUtf8(generate());
        QCOMPARE(text.count("<ModuleItem ID="), modules);
        QVERIFY(text.contains(QStringLiteral(R"(DeviceID="%1")").arg(device_id)));
        QVERIFY(text.contains(QStringLiteral(R"(ProductFamily="%1")").arg(product)));
        QVERIFY(text.contains(R"(DNS_CompatibleName="m1")"));
        // Edition 11000 swaps in the private-label vendor name and gateway family text; every
        // other edition keeps the default ones.
        const bool private_label = edition == 11000;
        QCOMPARE(text.contains(R"(<VendorName Value="Kelmor"/>)"), private_label);
        QCOMPARE(text.contains(R"(Value="Kelmor Gateways")"), private_label);
        QCOMPARE(text.contains(R"(Value="Brivak Gateways")"), !private_label);
    }

    void hub_edition_has_no_identity()
    {
        Device_Type = 20000;
        // Edition 20000 leaves DeviceID and ProductFamily empty, ignores the stored station name
        // in favour of the default, and adds no diagnosis module even when diagnosis is enabled.
        QVERIFY(pargen({{"PROFINET_NAME_STA", "ignored"}, {"PROFINET_ENABLE_DIAGNOSTIC", "1"}}));
        const QString text = QString::fromUtf8(generate());
        QVERIFY(text.contains(R"(DeviceID="")"));
        QVERIFY(text.contains(R"(ProductFamily="")"));
        QVERIFY(text.contains(R"(DNS_CompatibleName="devicename1")"));
        QVERIFY(!text.contains("IDM_D"));
    }

    // ---- diagnosis and station name ----

    void diagnosis_data()
    {
        QTest::addColumn<QString>("enable");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("length"); // 0: no diagnostic module
        // The type is matched after trimming and regardless of case: extended types give an 8-byte
        // diagnostic input, Standard gives 1 byte.
        QTest::newRow("extended with blanks") << "1"
                                              << " extended " << 8;
        QTest::newRow("EXTENDED") << "1"
                                  << "EXTENDED" << 8;
        QTest::newRow("Standard") << "1"
                                  << "Standard" << 1;
        QTest::newRow("disabled") << "0"
                                  << "Extended" << 0;
        // The enable flag must be exactly "1"; a leading blank turns diagnosis off.
        QTest::newRow("not exactly 1") << " 1"
                                       << "Extended" << 0;
    }
    void diagnosis()
    {
        QFETCH(QString, enable);
        QFETCH(QString, type);
        QFETCH(int, length);
        QVERIFY(pargen({{"PROFINET_ENABLE_DIAGNOSTIC", enable}, {"PROFINET_DIAGNOSTIC_TYPE", type}}));
        const QStringList lines = lines_of(generate());
        const bool on = length > 0;
        // The diagnostic module always sits in slot 9, with ident number 9 and its own name text.
        QCOMPARE(lines.contains(QStringLiteral(R"(<ModuleItemRef ModuleItemTarget="IDM_D" FixedInSlots="9" />)")), on);
        QCOMPARE(lines.contains(QStringLiteral(R"(<ModuleItem ID="IDM_D" ModuleIdentNumber="0x00000009">)")), on);
        QCOMPARE(lines.contains(QStringLiteral(R"(<Text TextId="IDT_NAME_MD" Value="Module_Diagnostic"/>)")), on);
        if (on)
            QVERIFY(lines.contains(QStringLiteral(R"(<Input> <DataItem DataType="OctetString" Length="%1" )"
                                                  R"(TextId="IDT_Input_1"/> </Input>)")
                                           .arg(length)));
    }

    // Each generation rereads ParGen.xml instead of keeping globals from the previous run, so a
    // changed type replaces the old length.
    void second_generation_takes_the_new_type()
    {
        QVERIFY(pargen({{"PROFINET_ENABLE_DIAGNOSTIC", "1"}, {"PROFINET_DIAGNOSTIC_TYPE", "Extended"}}));
        QVERIFY(QString::fromUtf8(generate()).contains(R"(Length="8")"));
        QVERIFY(pargen({{"PROFINET_ENABLE_DIAGNOSTIC", "1"}, {"PROFINET_DIAGNOSTIC_TYPE", "Standard"}}));
        const QString second = QString::fromUtf8(generate());
        QVERIFY(second.contains(R"(Length="1")"));
        QVERIFY(!second.contains(R"(Length="8")"));
        // And without ParGen.xml the defaults come back.
        QVERIFY(QFile::remove(ParGen_File));
        QVERIFY(!QString::fromUtf8(generate()).contains("IDM_D"));
        QCOMPARE(PROFINET_Station_Name, QStringLiteral("devicename1"));
    }

    void station_name_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("attribute"); // as written in the file
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("plain") << "plc-io-1"
                               << "plc-io-1";
        // The stored name is escaped for an attribute: &, <, > and " become entity references.
        QTest::newRow("markup") << R"(a&b <c> "d")"
                                << "a&amp;b &lt;c&gt; &quot;d&quot;";
        // A line break is written as a character reference, because a literal newline in an
        // attribute value is normalized to a space by XML parsers and would not read back as
        // stored.
        QTest::newRow("line break") << "a\nb"
                                    << "a&#10;b";
    }
    void station_name()
    {
        QFETCH(QString, stored);
        QFETCH(QString, attribute);
        QVERIFY(pargen({{"PROFINET_NAME_STA", stored}}));
        const QByteArray file = generate();
        QVERIFY(QString::fromUtf8(file).contains(
                QStringLiteral(R"(ImplementationType="%1" DNS_CompatibleName="%1")").arg(attribute)));
        // Read back, the attribute is the stored name.
        QDomDocument doc;
        // The three-byte BOM is cut off before parsing.
        QVERIFY(doc.setContent(file.mid(3)));
        const QDomElement dap = doc.elementsByTagName(QStringLiteral("DeviceAccessPointItem")).at(0).toElement();
        // Parsing the attribute back must give the stored name unchanged, which proves the
        // escaping is reversible.
        QCOMPARE(dap.attribute(QStringLiteral("DNS_CompatibleName")), stored);
    }

    // ---- failures ----

    void unwritable_station_name_is_refused()
    {
        QVERIFY(Read_GSDML_Parameters());
        // U+0001 is not allowed in XML 1.0, so the lines are refused, with Default_Text(1813) as
        // the reason.
        PROFINET_Station_Name = QStringLiteral("a") + QChar(1) + QStringLiteral("b");
        QStringList lines;
        QString why;
        QVERIFY(!GSDML_Lines(lines, &why));
        QCOMPARE(why, Default_Text(1813));
        // A lone high surrogate is refused as well, while a character outside the BMP, stored as a
        // surrogate pair, is accepted.
        PROFINET_Station_Name = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
        QVERIFY(!GSDML_Lines(lines, &why));
        PROFINET_Station_Name = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600");
        QVERIFY(GSDML_Lines(lines, &why));
    }

    void unreadable_input_keeps_the_old_file()
    {
        // The existing output holds "old" and must survive any failed run, so the generator must
        // not open the target before both inputs parse.
        QVERIFY(Write_Test_File(out, "old"));
        // IOLink_SetAccess.xml is cut off inside its root, and the reason must name that file in
        // native separators.
        QVERIFY(Write_Test_File(IOLink_SetAccess_File, "<IOLink_SetAccess><IO-Link_Channels>"));
        QString why;
        QVERIFY(!Write_GSDML_File(out, &why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(IOLink_SetAccess_File)), qPrintable(why));
        QCOMPARE(Read_Test_File(out), QByteArray("old"));

        QVERIFY(QFile::remove(IOLink_SetAccess_File));
        // Then ParGen.xml is truncated instead, with the same rules for the reason and the old
        // file.
        QVERIFY(Write_Test_File(ParGen_File, "<Par_Gen><PROFINET_NAME_STA>"));
        QVERIFY(!Write_GSDML_File(out, &why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(ParGen_File)), qPrintable(why));
        QCOMPARE(Read_Test_File(out), QByteArray("old"));
    }

    void unwritable_target_reports_the_reason()
    {
        QString why;
        // The target lies in a folder that does not exist. Writing fails through each of the three
        // entry points, and only Write_GSDML_File reports a reason here.
        QVERIFY(!Write_GSDML_File(Project_Path + QStringLiteral("/missing/out.xml"), &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!GSDML_File_Writer().Write(Project_Path + QStringLiteral("/missing/out.xml"), &why));
        QVERIFY(!Save_GSDML_File(Project_Path + QStringLiteral("/missing/out.xml")));
        // Saving to a valid path succeeds and writes the BOM directly followed by the XML
        // declaration.
        QVERIFY(Save_GSDML_File(out));
        QVERIFY(Read_Test_File(out).startsWith("\xEF\xBB\xBF<?xml"));
    }

    void writer_spec()
    {
        // The writer composes its own file name and asks before overwriting, using text 1811.
        const TDescription_File_Spec s = GSDML_File_Writer().Spec();
        QVERIFY(s.composed_name);
        QCOMPARE(s.overwrite_question, 1811);
        QCOMPARE(Default_Text(1811), QStringLiteral("File already exists! Do you want to overwrite the file?"));
    }

    // ---- structure against the references ----

    void structure_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("files");
        // Each edition is checked with and without input files, so the reference comparison covers
        // both the empty module list and full lists.
        QTest::newRow("16 without files") << 16 << false;
        QTest::newRow("16 eight ports and diagnosis") << 16 << true;
        QTest::newRow("10000 four ports and diagnosis") << 10000 << true;
        QTest::newRow("11000 eight ports") << 11000 << true;
        QTest::newRow("20000") << 20000 << true;
    }
    void structure()
    {
        REQUIRE_CORPUS();
        QFETCH(int, edition);
        QFETCH(bool, files);
        Device_Type = edition;
        if (files) {
            // The station name contains &, so escaped content also passes the reference check.
            QVERIFY(pargen({{"PROFINET_NAME_STA", "a&b"},
                            {"PROFINET_ENABLE_DIAGNOSTIC", "1"},
                            {"PROFINET_DIAGNOSTIC_TYPE", "Standard"},
                            {"Select_Device_Select_Device", "QB41X4MB"}}));
            QList<QByteArray> chans;
            // Eight channels alternate IO-Link (even) and DOut at byte 3 (odd). Each carries one
            // input record at 2 and one output record at 0, though the DOut channels have no
            // IODD_File name.
            for (int i = 0; i < 8; ++i)
                chans << channel(i % 2 ? QByteArray(R"(Pin4Mode="DOut" Pin4Pos="3")") : iolink_dev,
                                 R"(<ProcessData><ProcessDataIn><PD Position="2" BitLength="8"/></ProcessDataIn>)"
                                 R"(<ProcessDataOut><PD Position="0" BitLength="16"/></ProcessDataOut></ProcessData>)");
            QVERIFY(Write_Test_File(IOLink_SetAccess_File, setaccess(chans)));
        }
        const QByteArray file = generate();
        QVERIFY(!file.isEmpty());
        const QStringList refs = gsdml_check::reference_files(Corpus_Dir());
        // At least two reference files are required, so a comparison against one file alone cannot
        // pass.
        QVERIFY(refs.size() >= 2);
        // The BOM is cut off before the structure check, which takes the XML text alone.
        const QStringList fails = gsdml_check::check(file.mid(3), refs);
        QVERIFY2(fails.isEmpty(), qPrintable(fails.join('\n')));
    }

    void structure_of_golden_files()
    {
        REQUIRE_CORPUS();
        const QStringList refs = gsdml_check::reference_files(Corpus_Dir());
        // The golden files must pass the same structure check as fresh output, so a golden file
        // edited into a wrong shape is caught here.
        for (const char *name : {"gsdml16_empty.xml", "gsdml16_two_ports_diag.xml"}) {
            const QByteArray file = Read_Test_File(golden_path(QLatin1String(name)));
            QVERIFY(file.startsWith("\xEF\xBB\xBF"));
            const QStringList fails = gsdml_check::check(file.mid(3), refs);
            QVERIFY2(fails.isEmpty(), qPrintable(QLatin1String(name) + QLatin1Char('\n') + fails.join('\n')));
        }
    }

    void structure_check_catches_faults()
    {
        REQUIRE_CORPUS();
        const QStringList refs = gsdml_check::reference_files(Corpus_Dir());
        // The good document must pass first, so each later failure comes from the one mutation
        // alone.
        QString good = QString::fromUtf8(generate().mid(3));
        QVERIFY(gsdml_check::check(good.toUtf8(), refs).isEmpty());
        const auto fails = [&](const QString &from, const QString &to) {
            QString bad = good;
            bad.replace(from, to);
            return !gsdml_check::check(bad.toUtf8(), refs).isEmpty();
        };
        // Each mutation alters one thing: the profile revision, a text ID, the namespace date, or
        // a removed closing tag. Every one must make the check report at least one fault.
        QVERIFY(fails("<ProfileRevision>1.00", "<ProfileRevision>1.01"));
        QVERIFY(fails("IDT_INFO_DAP1\"/>", "IDT_INFO_DAPX\"/>"));
        QVERIFY(fails("2003/11/DeviceProfile\" xmlns:xsi", "2003/12/DeviceProfile\" xmlns:xsi"));
        QVERIFY(fails("</ModuleList>", ""));
        // The module list moved after the text list: the order is reversed.
        QString moved = good;
        // Cuts the whole module list block, from its opening tag to the end of its closing tag,
        // and reinserts it after the external text list, so the element content stays intact and
        // only the order changes.
        const int a = moved.indexOf(QStringLiteral("<ModuleList>"));
        const int b = moved.indexOf(QStringLiteral("</ModuleList>")) + int(qstrlen("</ModuleList>"));
        const QString block = moved.mid(a, b - a);
        moved.remove(a, b - a);
        moved.insert(moved.indexOf(QStringLiteral("</ExternalTextList>")) + int(qstrlen("</ExternalTextList>")), block);
        QVERIFY(!gsdml_check::check(moved.toUtf8(), refs).isEmpty());
        // The slot range is checked too: starting at 1 instead of 0 is reported.
        QVERIFY(fails("PhysicalSlots=\"0..9\"", "PhysicalSlots=\"1..9\""));
    }
};

// Runs without a GUI application object, because the tests only need the event loop and file
// access.
QTEST_GUILESS_MAIN(TestGSDMLFile)
#include "tst_gsdml_file.moc"
