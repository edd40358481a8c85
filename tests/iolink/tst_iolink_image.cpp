// The IO-Link section of the configuration image and the process image sizing.
#include <QTest>
#include <QtEndian>
#include <cstring>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "iolink/iolink_image.h"
#include "iolink/process_image_size.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// Little-endian readers at a byte offset into an encoded section; every multi-byte field the tests
// check is read this way, so a time-out of 3 at offset 14 is the bytes 03 00.
quint32 U32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 U16(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint8 U8(const QByteArray &b, int at) { return quint8(b[at]); }

// Builds a throwaway project tree PROJECTS/P1 with an IODD folder holding dev.xml. It points the
// globals Project_Path, IOLink_SetAccess_File and ParGen_File into that tree, so
// Read_IOLink_SetAccess and the sizing calls read the files each test writes there.
class Project {
public:
    Project()
    {
        Project_Path = dir.path() + QStringLiteral("/PROJECTS/P1");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        // ready is true only when both the IODD folder and dev.xml exist. Channels that name
        // dev.xml rely on that copy, so every test checks ready first; a bare root element is all
        // the file holds.
        ready = QDir().mkpath(Project_Path + QStringLiteral("/IODD"))
                && Write_Test_File(Project_Path + QStringLiteral("/IODD/dev.xml"), "<IODevice/>");
    }
    // Clears the globals so a later test doesn't read paths into this tree; the body runs before
    // the member dir is destroyed.
    ~Project()
    {
        Project_Path.clear();
        IOLink_SetAccess_File.clear();
        ParGen_File.clear();
    }
    // IOLink_SetAccess.xml with these channels; false when it cannot be written.
    [[nodiscard]] bool Channels(const QByteArray &channels)
    {
        return Write_Test_File(IOLink_SetAccess_File,
                               "<IO-Link><IO-Link_Channels>" + channels + "</IO-Link_Channels></IO-Link>");
    }
    bool ready = false; // the folders and the IODD copy dev.xml are there
    TempProgramDir dir;
};

// One Channel element: attrs go on its IODD_File element and body follows it, so a channel given
// only a Pin4Mode attribute names no IODD file.
QByteArray Channel(const QByteArray &attrs, const QByteArray &body = QByteArray())
{
    return "<Channel><IODD_File " + attrs + "/>" + body + "</Channel>";
}

// One IO-Link port on dev.xml with an enabled string variable and a disabled one, one input
// record, and an enabled and a disabled event; worked_example shows that only the enabled entries
// are counted and encoded.
const QByteArray Worked_Example = Channel(
    "FileName=\"dev.xml\" Pin4Mode=\"IO-Link\" TimeOut=\"3\"",
    "<Variables>"
    "<Variable Enable=\"True\" Index=\"24\" SubIndex=\"0\" Value=\"AB\" VarType=\"StringT\" Length=\"64\" "
    "Access=\"Read Write\" On_Change=\"True\" Position=\"5\" Bit=\"0\" ReadPos=\"6\" ReadBit=\"1\"/>"
    "<Variable Enable=\"False\" Index=\"25\" Value=\"7\"/>"
    "</Variables>"
    "<ProcessData><processDataCondition>0</processDataCondition>"
    "<ProcessDataIn><PD_Record BitLength=\"16\" Gradient=\"0,5\" Offset=\"3\" UnitCode=\"1001\" Position=\"2\" "
    "Bit=\"0\" BitOffset=\"8\"/></ProcessDataIn></ProcessData>"
    "<Events><Event Enable=\"True\" Code=\"16912\" TimeOut=\"500\" Position=\"9\" Bit=\"3\"/>"
    "<Event Enable=\"False\" Code=\"1\"/></Events>");

// Encodes the section into buf at offset and returns the offset past its last byte, so with offset
// 0 that is the size, and left trims anything beyond it. base is the address given to the section,
// and every address field in it is built from it.
QByteArray Encode(quint32 base, quint32 offset = 0, quint32 max = 0x7FFFF)
{
    QByteArray buf;
    const quint32 next = Save_IOLink_Channels(base, offset, buf, max);
    return buf.left(int(next));
}

// Drops channels left from an earlier read before reading the project's IOLink_SetAccess.xml;
// tests that expect the read to throw make the two calls separately.
void Build()
{
    Clear_IOLink_Channels();
    Read_IOLink_SetAccess();
}

} // namespace

class TestIOLinkImage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    // Each test starts at edition 16 with freshly initialised Parameters, so an edition or port
    // count set by one test doesn't carry into the next.
    void init()
    {
        Device_Type = 16;
        Init_Parameters();
    }

    void worked_example()
    {
        Project p;
        QVERIFY(p.ready);
        QVERIFY(p.Channels(Worked_Example));
        Build();
        const quint32 base = 0x80000;
        const QByteArray s = Encode(base);
        // 131 = 56-byte header + 36-byte parameter entry + 24-byte process-data entry + 12-byte
        // event entry + the 3 bytes of AB and its zero; the disabled variable and the disabled
        // event add nothing.
        QCOMPARE(s.size(), 131);
        QCOMPARE(Parameters.U32(Par::IOLink_Port_Count), 1u);
        // header
        QCOMPARE(U8(s, 1), quint8(1));           // num_param
        QCOMPARE(U8(s, 2), quint8(1));           // num_pd_in
        QCOMPARE(U8(s, 3), quint8(0));
        QCOMPARE(U16(s, 14), quint16(3));        // timeout
        // Address fields are base plus a section offset: 56 is where the parameter entry begins,
        // 92 the process-data entry and 116 the event entry; the field at 28 also reads 116 here.
        QCOMPARE(U32(s, 20), base + 56);
        QCOMPARE(U32(s, 24), base + 92);
        QCOMPARE(U32(s, 28), base + 116);
        QCOMPARE(U32(s, 32), 1u);                // port number
        QCOMPARE(U8(s, 37), quint8(0));          // IO-Link
        QCOMPARE(U32(s, 48), 1u);
        QCOMPARE(U32(s, 52), base + 116);
        // parameter entry
        const QByteArray param = QByteArray::fromHex("1800" "00" "19" "80000800" "0600" "01" "00" "0500" "4000"
                                                     "00000000" "00000000" "00000000" "00" "00" "0000" "00000000");
        // The value field at entry offset 4, bytes 80 00 08 00, reads 0x80080 = base + 128, the
        // address of the string bytes at the end of the section.
        QCOMPARE(s.mid(56, 36).toHex(), param.toHex());
        // process data entry: gradient 0.5, unit 1001, options 0, bit offset 8, offset 3, length 16, pos 2, bit 0
        const QByteArray pd = QByteArray::fromHex("0000003f" "e903" "0000" "08000000" "03000000" "10000000" "0200" "0000");
        QCOMPARE(s.mid(92, 24).toHex(), pd.toHex());
        // Event entry: time-out 0x1F4 = 500, code 0x4210 = 16912, position 9, bit 3, then three
        // zero bytes that make up the 12.
        const QByteArray ev = QByteArray::fromHex("f4010000" "1042" "0900" "03" "000000");
        QCOMPARE(s.mid(116, 12).toHex(), ev.toHex());
        // String values come last, each followed by its zero byte.
        QCOMPARE(s.mid(128, 3), QByteArray("AB\0", 3));
    }

    // Three channels with a Disable one between two copies of the worked example. Only two headers
    // are written, and the second carries port number 3; encoding at two bases changes nothing but
    // the address fields.
    void two_bases_differ_only_in_addresses()
    {
        Project p;
        QVERIFY(p.ready);
        QVERIFY(p.Channels(Worked_Example + Channel("Pin4Mode=\"Disable\"") + Worked_Example));
        Build();
        const QByteArray a = Encode(0x80000);
        const QByteArray b = Encode(0x080E0000);
        QCOMPARE(a.size(), b.size());
        QCOMPARE(Parameters.U32(Par::IOLink_Port_Count), 2u);
        // d = 0x080E0000 - 0x80000 = 0x08060000, the amount by which every address must move.
        const quint32 d = 0x080E0000 - 0x80000;
        QSet<int> address_fields;
        for (int h = 0; h < 2; ++h)
            for (int f : {20, 24, 28, 52})
                address_fields << h * 56 + f;
        // Entries start after both 56-byte headers, at 112. The first port's lists take 72 bytes
        // (36 + 24 + 12), so the second port's parameter entry is at 184, and each value field is
        // 4 bytes into its entry.
        address_fields << 112 + 4 << 112 + 72 + 4; // string values of the two parameters
        // second port's lists follow the first port's directly
        QCOMPARE(U32(a, 56 + 20), U32(a, 52) + 12);
        QCOMPARE(U32(a, 56 + 32), 3u);
        // Each address field must differ by exactly d and is then skipped as a whole, while every
        // other byte must match. The last three bytes fall outside the loop and are checked by the
        // final comparison.
        for (int at = 0; at + 4 <= a.size(); ++at) {
            if (address_fields.contains(at)) {
                QCOMPARE(U32(b, at) - U32(a, at), d);
                at += 3;
            } else {
                QVERIFY2(a[at] == b[at] || address_fields.contains(at - 1) || address_fields.contains(at - 2)
                             || address_fields.contains(at - 3),
                         qPrintable(QString::number(at)));
            }
        }
        QCOMPARE(a.right(6), QByteArray("AB\0AB\0", 6));
    }

    // Without an IOLink_SetAccess.xml, edition 16 writes no section, while editions 10000 and
    // 11000 still write eight 56-byte headers, 448 bytes.
    void missing_file_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("ports");
        QTest::newRow("edition 16") << 16 << 0 << 0;
        QTest::newRow("master family") << 10000 << 448 << 8;
        QTest::newRow("private label") << 11000 << 448 << 8;
    }
    void missing_file()
    {
        QFETCH(int, edition);
        QFETCH(int, size);
        QFETCH(int, ports);
        Device_Type = edition;
        Project p;
        QVERIFY(p.ready);
        Build();
        QByteArray buf;
        // Returns offset + size, here 16 + 448 for the eight-port editions.
        QCOMPARE(Save_IOLink_Channels(0x80000, 16, buf, 0x7FFFF), quint32(16 + size));
        QCOMPARE(Parameters.U32(Par::IOLink_Port_Count), quint32(ports));
        for (int h = 0; h < ports; ++h) {
            // Unconfigured headers carry port number 0, and all four address fields point just
            // past the headers, at base + 448. Addresses count from base at the section start, not
            // from the buffer offset 16.
            QCOMPARE(U32(buf, 16 + h * 56 + 32), 0u);
            for (int f : {20, 24, 28, 52})
                QCOMPARE(U32(buf, 16 + h * 56 + f), 0x80000u + 448);
        }
    }

    void port_settings()
    {
        Device_Type = 10000;
        Project p;
        QVERIFY(p.ready);
        QVERIFY(p.Channels(
                Channel("Pin4Mode=\"DIn\" ReadPin2=\"Y\" Pin2Inv=\"Y\" Pin2Pos=\"4\" Pin2Bit=\"1\" Pin4Pos=\"4\" "
                        "Pin4Bit=\"2\" Pin2InType=\"NPN (Pull UP)\" TimeOut=\"9\" MaxCurrent=\"1.5A\" Type=\"0\" "
                        "ResetOnInvalidData=\"Y\"")
                + Channel("Pin4Mode=\"io-link\" FileName=\"dev.xml\"")
                + Channel("FileName=\"../IODD/dev.xml\" Pin4Mode=\"IO-Link\"",
                          "<ProcessData><ProcessDataIn><PD_Record BitLength=\"8\"/></ProcessDataIn></ProcessData>")
                + "<Channel/>"));
        Build();
        const QByteArray s = Encode(0);
        // Eight headers at edition 10000, even though the file holds four channels.
        QCOMPARE(s.size(), 448);
        QCOMPARE(U8(s, 37), quint8(1));
        QCOMPARE(U8(s, 36), quint8(3));       // read pin 2, reset on invalid data
        QCOMPARE(U8(s, 46), quint8(1));
        QCOMPARE(U8(s, 4), quint8(2));
        QCOMPARE(U16(s, 14), quint16(0));     // no time-out outside IO-Link mode
        QCOMPARE(U8(s, 13), quint8(11 | 0x10));
        QCOMPARE(U16(s, 42), quint16(1));
        QCOMPARE(U16(s, 44), quint16(2));
        // The mode match is case-sensitive: io-link is not taken as IO-Link, although this channel
        // names dev.xml.
        QCOMPARE(U32(s, 56 + 32), 0u);        // bad mode: not configured
        QCOMPARE(U32(s, 112 + 32), 3u);       // a name that is not bare: no copy, no lists
        // num_pd_in stays 0, although the channel declares one input record.
        QCOMPARE(U8(s, 112 + 2), quint8(0));
    }

    // Each row is one read-only variable. value is the 32-bit field at entry offset 4, time the
    // field at offset 16, options the byte at offset 3, and data whatever follows the entry.
    // Floats accept a comma or a point, and a missing or out-of-range float gives 0. A Time that
    // isn't a number gives 1000 and a missing one gives 0. Octet and string values store the
    // address base + 92 of their bytes.
    void parameter_values_data()
    {
        QTest::addColumn<QByteArray>("attrs");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<quint32>("time");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("options");
        QTest::newRow("float comma") << QByteArray("VarType=\"Float32T\" Value=\"1,5\"") << 0x3FC00000u << 0u
                                     << QByteArray() << 0;
        QTest::newRow("float point") << QByteArray("VarType=\"Float32T\" Value=\"1.5\" Time=\"x\"") << 0x3FC00000u
                                     << 1000u << QByteArray() << 0;
        QTest::newRow("float missing") << QByteArray("VarType=\"Float32T\"") << 0u << 0u << QByteArray() << 0;
        QTest::newRow("integer negative") << QByteArray("VarType=\"IntegerT\" Value=\"-2\" Time=\"250\"")
                                          << 0xFFFFFFFEu << 250u << QByteArray() << 0;
        QTest::newRow("unsigned 32 bits") << QByteArray("VarType=\"UIntegerT\" Value=\"3000000000\"") << 3000000000u
                                          << 0u << QByteArray() << 0;
        QTest::newRow("float beyond single") << QByteArray("VarType=\"Float32T\" Value=\"1e50\"") << 0u << 0u
                                             << QByteArray() << 0;
        QTest::newRow("octets") << QByteArray("VarType=\"OctetStringT\" Length=\"12\" Value=\"1,2,3\"") << 0x80000u + 92
                                << 0u << QByteArray("\x01\x02", 2) << 0x20;
        QTest::newRow("empty string") << QByteArray("VarType=\"StringT\"") << 0x80000u + 92 << 0u
                                      << QByteArray("\0", 1) << 0x10;
    }
    void parameter_values()
    {
        QFETCH(QByteArray, attrs);
        QFETCH(quint32, value);
        QFETCH(quint32, time);
        QFETCH(QByteArray, data);
        QFETCH(int, options);
        Project p;
        QVERIFY(p.ready);
        QVERIFY(p.Channels(Channel("FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"",
                                   "<Variables><Variable Enable=\"True\" Index=\"3\" Access=\" read only \" " + attrs
                                           + "/></Variables>")));
        Build();
        const QByteArray s = Encode(0x80000);
        // With one header the entry begins at 56, and its variable data begins at 92, after the
        // 36-byte entry.
        QCOMPARE(U32(s, 56 + 4), value);
        QCOMPARE(U32(s, 56 + 16), time);
        QCOMPARE(int(U8(s, 56 + 3)), options);
        QCOMPARE(s.mid(92), data);
    }

    // Gradient is the first field of the process-data entry at 56. A point and a comma parse the
    // same, a missing attribute gives 0, and text that isn't a number or exceeds single precision
    // gives 1.
    void gradient_data()
    {
        QTest::addColumn<QByteArray>("attr");
        QTest::addColumn<float>("gradient");
        QTest::newRow("point") << QByteArray("Gradient=\"0.1\"") << 0.1f;
        QTest::newRow("comma") << QByteArray("Gradient=\"0,1\"") << 0.1f;
        QTest::newRow("missing") << QByteArray() << 0.0f;
        QTest::newRow("not a number") << QByteArray("Gradient=\"x\"") << 1.0f;
        QTest::newRow("beyond single") << QByteArray("Gradient=\"1E50\"") << 1.0f;
    }
    void gradient()
    {
        QFETCH(QByteArray, attr);
        QFETCH(float, gradient);
        Project p;
        QVERIFY(p.ready);
        QVERIFY(p.Channels(Channel("FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"",
                                   "<ProcessData><ProcessDataIn><PD_Record BitLength=\"8\" " + attr
                                           + "/></ProcessDataIn></ProcessData>")));
        Build();
        const QByteArray s = Encode(0);
        float g;
        std::memcpy(&g, s.constData() + 56, 4);
        QCOMPARE(g, gradient);
    }

    // The header count bytes hold 255 entries at most: byte 1 for parameters, 2 for input records,
    // 3 for output records.
    void eight_bit_counts_data()
    {
        QTest::addColumn<QByteArray>("list");    // element holding the entries
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("header_byte");
        QTest::newRow("parameters") << QByteArray("Variables") << QByteArray("<Variable Enable=\"True\"/>") << 1;
        QTest::newRow("process data in") << QByteArray("ProcessDataIn") << QByteArray("<PD_Record/>") << 2;
        QTest::newRow("process data out") << QByteArray("ProcessDataOut") << QByteArray("<PD_Record/>") << 3;
    }
    void eight_bit_counts()
    {
        QFETCH(QByteArray, list);
        QFETCH(QByteArray, entry);
        QFETCH(int, header_byte);
        Project p;
        QVERIFY(p.ready);
        for (int count : {255, 256}) {
            QByteArray body = "<" + list + ">" + entry.repeated(count) + "</" + list + ">";
            if (list.startsWith("ProcessData"))
                body = "<ProcessData>" + body + "</ProcessData>";
            QVERIFY(p.Channels(Channel("FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"", body)));
            // Read_IOLink_SetAccess is called directly instead of through Build, so that its
            // exception at 256 entries can be caught; the channels are cleared first in both
            // cases.
            Clear_IOLink_Channels();
            if (count == 255) {
                Read_IOLink_SetAccess();
                QCOMPARE(int(U8(Encode(0, 0, 0xFFFFF), header_byte)), 255);
            } else {
                QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Read_IOLink_SetAccess());
            }
        }
    }

    // Files without a usable channel list. Edition 16 then has no ports, a master edition still
    // has eight, and ten channels are cut to eight headers. None of these ports has process data,
    // so both image sizes come out 0.
    void odd_files_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("ports");
        QTest::newRow("no channels element") << 16 << QByteArray("<IO-Link><Other/></IO-Link>") << 0;
        QTest::newRow("no channels element, master") << 10000 << QByteArray("<IO-Link/>") << 8;
        QTest::newRow("ten channels") << 16
                                      << "<IO-Link><IO-Link_Channels>"
                                             + Channel("Pin4Mode=\"DIn\"").repeated(10)
                                             + "</IO-Link_Channels></IO-Link>"
                                      << 8;
    }
    void odd_files()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, text);
        QFETCH(int, ports);
        Device_Type = edition;
        Project p;
        QVERIFY(p.ready);
        QVERIFY(Write_Test_File(IOLink_SetAccess_File, text));
        Build();
        QCOMPARE(Encode(0).size(), ports * 56);
        QCOMPARE(Parameters.U32(Par::IOLink_Port_Count), quint32(ports));
        // in and out start at 1 to show that the call overwrites them.
        quint32 in = 1, out = 1;
        Get_IOLink_Process_Image_Size(8, in, out);
        QCOMPARE(in + out, 0u);
    }

    // Three refusals: 256 enabled variables on one port, a section that doesn't fit under max, and
    // a file cut off mid-element.
    void refused_when_too_large()
    {
        Project p;
        QVERIFY(p.ready);
        QByteArray vars;
        for (int i = 0; i < 256; ++i)
            vars += "<Variable Enable=\"True\" Index=\"" + QByteArray::number(i) + "\"/>";
        QVERIFY(p.Channels(
                Channel("FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"", "<Variables>" + vars + "</Variables>")));
        Clear_IOLink_Channels();
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Read_IOLink_SetAccess());

        QVERIFY(p.Channels(Worked_Example));
        Build();
        QByteArray buf(64, 'x');
        // With offset 10 the worked example ends at byte index 140 (10 + 131 - 1). Max 139 is
        // refused before buf is touched, and max 140 is accepted and returns 141.
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Save_IOLink_Channels(0x80000, 10, buf, 139));
        QCOMPARE(buf, QByteArray(64, 'x'));   // nothing written
        QCOMPARE(Save_IOLink_Channels(0x80000, 10, buf, 140), 141u);

        // Unclosed XML makes the read throw rather than yield an empty channel list.
        QVERIFY(Write_Test_File(IOLink_SetAccess_File, "<IO-Link><IO-Link_Channels>"));
        Clear_IOLink_Channels();
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Read_IOLink_SetAccess());
    }

    // The channel count comes from the IOLink_SelectDevice variant, where the A and B suffix
    // counts add up: -A1-2A-4B gives 2 + 4 = 6. No ParGen file, a lower-case prefix or another
    // model falls back to 8.
    void sizing_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("channels");
        QTest::newRow("no element") << QString() << 8;
        QTest::newRow("-A1-4A") << "QB41226-A1-4A" << 4;
        QTest::newRow("-A1-2A") << "QB41226-A1-2A" << 2;
        QTest::newRow("-A1-2A-2B") << "QB41226-A1-2A-2B" << 4;
        QTest::newRow("-A1-2B") << "QB41226-A1-2B" << 2;
        QTest::newRow("-A1-4B") << "QB41226-A1-4B" << 4;
        QTest::newRow("-A1-4A-4B") << "QB41226-A1-4A-4B" << 8;
        QTest::newRow("-A1-8A") << "QB41226-A1-8A" << 8;
        QTest::newRow("-A1-6A") << "QB41226-A1-6A" << 6;
        QTest::newRow("-A1-2A-4B") << "QB41226-A1-2A-4B" << 6;
        QTest::newRow("-A1-4A-2B") << "QB41226-A1-4A-2B" << 6;
        QTest::newRow("other case") << "qb41226-A1-4A" << 8;
        QTest::newRow("other model") << "QB41210-A1-4A" << 8;
    }
    void sizing()
    {
        QFETCH(QString, variant);
        QFETCH(int, channels);
        Project p;
        QVERIFY(p.ready);
        if (!variant.isNull())
            QVERIFY(Write_Test_File(ParGen_File, "<ParGen><IOLink_SelectDevice>" + variant.toUtf8()
                                                         + "</IOLink_SelectDevice></ParGen>"));
        QCOMPARE(Get_IOLink_Num_Channels(), channels);
        // channel k carries one input byte at position k
        QByteArray all;
        // Channel k has an 8-bit input at byte k and a 16-bit output at byte 2k. The first n
        // channels therefore end at input byte n and output byte 2n, so n = 4 gives 4 and 8;
        // channels beyond n are not counted.
        for (int k = 0; k < 8; ++k)
            all += Channel("FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"",
                           "<ProcessData><ProcessDataIn><PD_Record Position=\"" + QByteArray::number(k)
                               + "\" BitLength=\"8\"/></ProcessDataIn><ProcessDataOut><PD_Record Position=\""
                               + QByteArray::number(2 * k) + "\" BitLength=\"16\"/></ProcessDataOut></ProcessData>");
        QVERIFY(p.Channels(all));
        quint32 in = 99, out = 99;
        Get_IOLink_Process_Image_Size(Get_IOLink_Num_Channels(), in, out);
        QCOMPARE(in, quint32(channels));
        QCOMPARE(out, quint32(2 * channels));
    }

    void sizing_rules()
    {
        Project p;
        QVERIFY(p.ready);
        quint32 in = 1, out = 1;
        // Without an IOLink_SetAccess.xml both sizes are 0.
        Get_IOLink_Process_Image_Size(8, in, out);
        QCOMPARE(in, 0u);
        QCOMPARE(out, 0u);
        QVERIFY(p.Channels(
                Channel("FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"",
                        "<ProcessData><ProcessDataIn><PD_Record Position=\"10\" BitLength=\"8\"/>"
                        "<PD_Record Position=\"12\" Bit=\"7\" BitLength=\"1\"/>"
                        "<PD_Record Position=\"20\" BitLength=\"16\"/></ProcessDataIn></ProcessData>")
                + Channel("FileName=\"gone.xml\" Pin4Mode=\"IO-Link\"",
                          "<ProcessData><ProcessDataIn><PD_Record Position=\"90\" BitLength=\"8\"/>"
                          "</ProcessDataIn><ProcessDataOut><PD_Record Position=\"90\" BitLength=\"8\"/>"
                          "</ProcessDataOut></ProcessData>")
                + Channel("FileName=\"dev.xml\" Pin4Mode=\"DIn\"",
                          "<ProcessData><ProcessDataIn><PD_Record Position=\"80\" BitLength=\"8\"/>"
                          "</ProcessDataIn></ProcessData>")
                + Channel("FileName=\"dev.xml\" Pin4Mode=\"IO-Link\"",
                          "<ProcessData><ProcessDataOut><PD_Record Position=\"5\"/></ProcessDataOut></ProcessData>")));
        // in = 22 because the 16-bit record at byte 20 ends at 22, beyond the 11 and 13 of the
        // other two. The channel naming the absent gone.xml and the DIn channel add nothing,
        // though they name bytes 90 and 80. out = 5 because a record at byte 5 with no BitLength
        // takes no bytes.
        Get_IOLink_Process_Image_Size(8, in, out);
        QCOMPARE(in, 22u);
        QCOMPARE(out, 5u);
        // At edition 10000 the IOLink_SelectDevice element doesn't narrow the count, which stays
        // 8.
        Device_Type = 10000;
        QVERIFY(Write_Test_File(ParGen_File,
                                "<ParGen><IOLink_SelectDevice>QB41226-A1-2A</IOLink_SelectDevice></ParGen>"));
        QCOMPARE(Get_IOLink_Num_Channels(), 8);
    }
};

QTEST_GUILESS_MAIN(TestIOLinkImage)
#include "tst_iolink_image.moc"
