// The BACnet object and broadcast distribution sections of the
// configuration image: rule files -> entries, counts, descriptions, encoding.
#include "rules_fieldbus/bacnet_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "image/read_pargen.h"
#include "rules_fieldbus/ede_file.h"
#include "support/ede_check.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <QDir>
#include <QMap>
#include <QtEndian>
#include <QTest>

#include <memory>

namespace {

using Attrs = QMap<QString, QString>;

QByteArray obj(const QString &type, const Attrs &over = {})
{
    Attrs a{{"Data_Type", type}, {"Eng_Unit", "95"}, {"Position", "0"}, {"Bit", "0"},
            {"Length", "4"},     {"Swap", "N"},      {"SwapWord", "N"}, {"Mnemonic", ""}};
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it.value() == QLatin1String("<none>"))
            a.remove(it.key());
        else
            a.insert(it.key(), it.value());
    }
    QByteArray s = "<row";
    for (auto it = a.begin(); it != a.end(); ++it)
        s += " " + it.key().toUtf8() + "=\"" + it.value().toHtmlEscaped().toUtf8() + "\"";
    return s + "/>";
}

// Places the read rows and write rows in their two sections, then adds a version comment after the
// root element.
QByteArray objects(const QList<QByteArray> &reads, const QList<QByteArray> &writes)
{
    QByteArray s = "<BACnet_to_Modbus><BACnet_in_Read>";
    for (const QByteArray &r : reads)
        s += r;
    s += "</BACnet_in_Read><BACnet_in_Write>";
    for (const QByteArray &w : writes)
        s += w;
    return s + "</BACnet_in_Write></BACnet_to_Modbus>\n<!--SW_VERSION = 1.101-->\n";
}

QByteArray section()
{
    // Filling with 0x77 makes unwritten bytes visible. The save at offset 0 with limit 0x7FFFF
    // must end at 0x10800, and any other end gives an empty result so that comparisons fail.
    QByteArray buf(0x80000, char(0x77));
    if (Save_BACnet_Objects(0, buf, 0x7FFFF) != 0x10800)
        return QByteArray();
    return buf.left(0x10800);
}

// The 32-bit value at that offset of the parameter image, where the per-type counts are kept.
quint32 count_at(quint32 ofs) { return Parameters.U32(ofs); }

// A file saved by an editor: the golden files of the editors' tests, made by
// driving the editors' widgets.
QByteArray Editor_Golden(const QString &name)
{
    // Finds the golden files relative to this source file, in forms/golden.
    return Read_Test_File(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/forms/golden/") + name);
}

} // namespace

class TestBACnetSection : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;

    // Writes the file, resets the parameters and reads a fresh section, which leaves the results
    // in BACnet_Objects and the counts. Returns false only when the file could not be written.
    // Read errors arrive as Image_Build_Error.
    [[nodiscard]] bool read(const QByteArray &content)
    {
        if (!Write_Test_File(BACnet_Slave_SetAccess_File, content))
            return false;
        Init_Parameters();
        TBACnet_Objects_Section s;
        s.Clear();
        s.Read();
        return true;
    }

    // Empty on success. Otherwise it returns the message of the Image_Build_Error, or a note that
    // the file could not be written.
    QString read_error(const QByteArray &content)
    {
        try {
            if (!read(content))
                return QStringLiteral("the file could not be written");
        } catch (const Image_Build_Error &e) {
            return e.message();
        }
        return QString();
    }

    void expect_only_counts(const QMap<quint32, quint32> &counts)
    {
        // Checks every type's count field: the value given at its offset, or 0 for offsets that
        // are not given.
        for (int t = 0; t < BACnet_Type_Count; ++t) {
            const quint32 ofs = BACnet_Count_Offset(t);
            QCOMPARE(count_at(ofs), counts.value(ofs, 0));
        }
    }

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        // Each test gets a new program folder and project P1, with both file globals pointing into
        // it. BACnet_Long_Desc 0 selects 16-character descriptions.
        dir = std::make_unique<TempProgramDir>();
        Project_Path = Projects_Path + QStringLiteral("/P1");
        QDir().mkpath(Project_Path);
        BACnet_Slave_SetAccess_File = Project_Path + QStringLiteral("/BACnet_Slave_SetAccess.xml");
        BACnet_BDT_File = Project_Path + QStringLiteral("/BACnet_BDT.xml");
        BACnet_Long_Desc = 0;
    }
    void cleanup()
    {
        // Resets the globals that some tests change, then removes the folder.
        BACnet_Long_Desc = 0;
        Device_Type = 16;
        dir.reset();
    }

    void read_and_write_row_of_one_type()
    {
        QVERIFY(read(objects({obj("Analog Value")}, {obj("Analog Value")})));
        // Rows are numbered across the read section and then the write section, so the write row
        // is row 2. Flags 1 marks a write. Entry 2 having Row 0 means no entry.
        QCOMPARE(BACnet_Objects[0].Row, 1);
        QCOMPARE(BACnet_Objects[0].Flags, 0);
        QCOMPARE(BACnet_Objects[1].Row, 2);
        QCOMPARE(BACnet_Objects[1].Flags, 1);
        QCOMPARE(BACnet_Objects[2].Row, 0);
        expect_only_counts({{0x140, 2}});
    }

    void types_fill_in_their_order()
    {
        // Entries follow the type order, not the file order: Analog Input (row 2), then Analog Out
        // (row 3), then Analog Value (row 1).
        QVERIFY(read(objects({obj("Analog Value"), obj("Analog Input")}, {obj("Analog Out")})));
        QCOMPARE(BACnet_Objects[0].Row, 2); // Analog Input
        QCOMPARE(BACnet_Objects[1].Row, 3); // Analog Out
        QCOMPARE(BACnet_Objects[1].Flags, 1);
        QCOMPARE(BACnet_Objects[2].Row, 1); // Analog Value
        expect_only_counts({{0x138, 1}, {0x13C, 1}, {0x140, 1}});
    }

    void every_type_has_its_place_and_count()
    {
        // All 18 types read in reverse order: entry k is the k-th type of
        // the entry order, its Row tells which file row it came from.
        QList<QByteArray> rows;
        for (int t = BACnet_Type_Count - 1; t >= 0; --t)
            rows << obj(QString::fromLatin1(BACnet_Type_Name(t)).toLower(), {{"Length", "1"}});
        // "Unknown Type" and "ANALOG INPUT " with its trailing blank are not taken. This is why
        // entry BACnet_Type_Count is empty and every count is 1.
        rows << obj("Unknown Type") << obj("ANALOG INPUT ");
        QVERIFY(read(objects(rows, {})));
        QMap<quint32, quint32> counts;
        for (int t = 0; t < BACnet_Type_Count; ++t) {
            // The types are written in reverse, so type t came from row BACnet_Type_Count - t.
            // With 18 types, type 0 is row 18.
            QCOMPARE(int(BACnet_Objects[t].Row), BACnet_Type_Count - t);
            counts.insert(BACnet_Count_Offset(t), 1);
        }
        QCOMPARE(BACnet_Objects[BACnet_Type_Count].Row, 0);
        expect_only_counts(counts);
        // A failed QCOMPARE inside expect_only_counts returns only from the helper, so the test
        // stops here by itself.
        if (QTest::currentTestFailed())
            return;
        // The record order of the count fields is AI AO AV BI BO BV ...
        QCOMPARE(BACnet_Count_Offset(12), 0x140u); // Analog Value, 13th in entry order
        QCOMPARE(BACnet_Count_Offset(13), 0x14Cu); // Binary Value
    }

    void binary_input_encoding()
    {
        QVERIFY(read(objects(
                {obj("Analog Input"),
                 obj("Binary Input",
                     {{"Position", "10"}, {"Bit", "3"}, {"Length", "1"}, {"Swap", "Y"}, {"Eng_Unit", "0x1234"}})},
                {})));
        // The second 16-byte entry is the Binary Input, after the Analog Input. It reads as
        // Position 10 in 4 little-endian bytes, Eng_Unit 0x1234, Length 1, flags 2 for Swap,
        // description address 0x87FF0, Row 2 and Bit 3.
        const QByteArray e = section().mid(16, 16);
        QCOMPARE(e.toHex(' '), QByteArray("0a 00 00 00 34 12 01 02 f0 7f 08 00 02 00 03 00"));
    }

    void flags_and_bits_data()
    {
        // Flag bits: write is 1, Swap is 2, SwapWord is 4, so 6 is 2+4 and 5 is 1+4. Only an exact
        // "Y" sets them, and a Bit that is not a number reads as 0.
        QTest::addColumn<bool>("write");
        QTest::addColumn<Attrs>("attrs");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("bit");
        QTest::newRow("read Swap, SwapWord") << false << Attrs{{"Swap", "Y"}, {"SwapWord", "Y"}} << 6 << 0;
        QTest::newRow("lower case not taken") << false << Attrs{{"Swap", "y"}, {"SwapWord", " Y"}} << 0 << 0;
        QTest::newRow("write SwapWord") << true << Attrs{{"SwapWord", "Y"}} << 5 << 0;
        QTest::newRow("Bit not a number: 0") << false << Attrs{{"Bit", "x"}} << 0 << 0;
        QTest::newRow("Bit 7") << false << Attrs{{"Bit", "7"}} << 0 << 7;
    }
    void flags_and_bits()
    {
        QFETCH(bool, write);
        QFETCH(Attrs, attrs);
        QFETCH(int, flags);
        QFETCH(int, bit);
        const QByteArray r = obj("Analog Value", attrs);
        QVERIFY(read(write ? objects({}, {r}) : objects({r}, {})));
        QCOMPARE(int(BACnet_Objects[0].Flags), flags);
        QCOMPARE(int(BACnet_Objects[0].Bit), bit);
    }

    void descriptions_short()
    {
        QVERIFY(read(objects({obj("Analog Value", {{"Mnemonic", "Temp"}}), obj("Analog Value")}, {})));
        // The description area begins with a 0 byte at 0x7FF0. An empty Mnemonic points at that
        // byte, while "Temp" follows it with its own terminator at area + 1.
        QCOMPARE(BACnet_Objects[0].Desc_Address, 0x80000u + 0x7FF0u + 1u);
        QCOMPARE(BACnet_Objects[1].Desc_Address, 0x80000u + 0x7FF0u);
        const QByteArray s = section();
        QCOMPARE(s.mid(0x7FF0, 6).toHex(' '), QByteArray("00 54 65 6d 70 00"));
        QCOMPARE(s.mid(0x7FF0 + 6), QByteArray(0x10800 - 0x7FF0 - 6, '\0'));
        // Byte 8 of the first entry holds its description address, 0x87FF1.
        QCOMPARE(qFromLittleEndian<quint32>(s.constData() + 8), 0x87FF1u);
    }

    void descriptions_are_cut_data()
    {
        QTest::addColumn<bool>("long_desc");
        QTest::addColumn<quint32>("area");
        QTest::addColumn<int>("chars");
        // The area starts at 0x7FF0 for 16-character descriptions and at 0x3FF0 for 32-character
        // ones.
        QTest::newRow("16 characters") << false << 0x7FF0u << 16;
        QTest::newRow("32 characters") << true << 0x3FF0u << 32;
    }
    void descriptions_are_cut()
    {
        QFETCH(bool, long_desc);
        QFETCH(quint32, area);
        QFETCH(int, chars);
        BACnet_Long_Desc = long_desc ? 1 : 0;
        const QString forty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
        QVERIFY(read(objects(
                {obj("Analog Value", {{"Mnemonic", forty.left(20)}}), obj("Analog Value", {{"Mnemonic", forty}})},
                {})));
        const QByteArray s = section();
        QCOMPARE(BACnet_Objects[0].Desc_Address, 0x80000u + area + 1u);
        // The 20-character Mnemonic is cut to min(20, chars). With 16 characters, the first text
        // fills area+1 to area+17, so the second begins at area + 1 + 16 + 1.
        const int first = qMin(20, chars);
        QCOMPARE(BACnet_Objects[1].Desc_Address, 0x80000u + area + 1u + quint32(first) + 1u);
        QCOMPARE(s.mid(int(area) + 1, first + 1), forty.left(first).toLatin1() + '\0');
        QCOMPARE(s.mid(int(area) + 2 + first, chars + 1), forty.left(chars).toLatin1() + '\0');
        // Entries beyond N never reach the image: the area follows entry N - 1.
        QCOMPARE(s.mid(int(area) - 16, 16), QByteArray(16, '\0'));
    }

    void description_characters_are_low_bytes()
    {
        // Each character is stored as the low byte of its UTF-16 code: U+00E9 gives e9 and U+0141
        // gives 41.
        QVERIFY(read(objects({obj("Analog Value", {{"Mnemonic", QStringLiteral("\u00e9\u0141")}})}, {})));
        QCOMPARE(section().mid(0x7FF0, 4).toHex(' '), QByteArray("00 e9 41 00"));
    }

    // Values the image reads leniently take their defaults; every other
    // value is checked as the editor checks it, with the editor's message
    // after the file's name; no number is narrowed into its field.
    void lengths_and_checks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Attrs>("attrs");
        QTest::addColumn<int>("length");      // expected Length when the row reads
        QTest::addColumn<QString>("message"); // after "<file>: "; empty: reads
        QTest::newRow("Binary Value without Length") << "Binary Value" << Attrs{{"Length", ""}} << 1 << "";
        QTest::newRow("Binary Out Length missing") << "Binary Out" << Attrs{{"Length", "<none>"}} << 1 << "";
        QTest::newRow("Binary Input Length x") << "Binary Input" << Attrs{{"Length", "x"}} << 1 << "";
        QTest::newRow("Binary Input Length 2 kept") << "Binary Input" << Attrs{{"Length", "2"}} << 2 << "";
        // An empty Bit is accepted, and the default Length 4 is kept. Length falls back to 1 only
        // for binary types, when it is empty, missing or not a number.
        QTest::newRow("Binary Input without Start Bit: 0") << "Binary Input" << Attrs{{"Bit", ""}} << 4 << "";
        // 300 is refused rather than cut to its low byte.
        QTest::newRow("Binary Input Length 300, not kept as its low byte")
                << "Binary Input" << Attrs{{"Length", "300"}} << 0
                << "Error row 2!! [BACnet in Read] Length must be between 0 and 255";
        QTest::newRow("Start Bit 256") << "Analog Value" << Attrs{{"Bit", "256"}} << 0
                                       << "Error row 2!! [BACnet in Read] Bit must be between 0 and 255";
        QTest::newRow("Binary Input Length beyond 32 bits, not taken as 1")
                << "Binary Input" << Attrs{{"Length", "4294967296"}} << 0
                << "Error row 2!! [BACnet in Read] Length must be between 0 and 255";
        QTest::newRow("Integer Value without Length")
                << "Integer Value" << Attrs{{"Length", ""}} << 0
                << "Error row 2!! [BACnet in Read] Length with variable \"Integer Value\" must be between 1 and 4";
        QTest::newRow("type of other files without Length")
                << "DateTime Value" << Attrs{{"Length", ""}} << 0
                << "Error row 2!! [BACnet in Read] Length must be between 0 and 255";
        QTest::newRow("Eng_Unit not a number")
                << "Analog Input" << Attrs{{"Eng_Unit", "kW"}} << 0
                << "Error row 2!! [BACnet in Read] Eng. Unit must be between 0 and 65535";
        QTest::newRow("Position missing") << "Analog Input" << Attrs{{"Position", "<none>"}} << 0
                                          << "Error row 2!! [BACnet in Read] Position must be between 0 and 1439";
        // The leading Analog Output row is not entered as any type, since entry 0 stays empty in
        // this case. That makes the tested row entry 0 and row 2 in the messages. A row of unknown
        // type has its bad Length and Bit left unchecked.
        QTest::newRow("unknown type is not converted") << "Analog" << Attrs{{"Length", "x"}, {"Bit", "x"}} << -1 << "";
    }
    void lengths_and_checks()
    {
        QFETCH(QString, type);
        QFETCH(Attrs, attrs);
        QFETCH(int, length);
        QFETCH(QString, message);
        const QString error = read_error(objects({obj("Analog Output"), obj(type, attrs)}, {}));
        // A message is the native path of the file, then ": ", then the editor's message.
        QCOMPARE(error, message.isEmpty() ? QString()
                                          : QDir::toNativeSeparators(BACnet_Slave_SetAccess_File) + ": " + message);
        if (!message.isEmpty()) {
            expect_only_counts({}); // nothing entered
            return;
        }
        if (length >= 0)
            QCOMPARE(int(BACnet_Objects[0].Length), length);
        else
            QCOMPARE(BACnet_Objects[0].Row, 0);
    }

    // The image takes the rows after a blank Data Type too, and checks them.
    void rows_after_the_table_end()
    {
        const QByteArray end_of_table = obj("", {{"Eng_Unit", ""}});
        QVERIFY(read(objects({obj("Analog Value"), end_of_table, obj("Analog Input", {{"Position", "9"}})}, {})));
        // The blank row still counts, so the Analog Input is row 3. It is entered first by type
        // order.
        QCOMPARE(BACnet_Objects[0].Row, 3); // the Analog Input, entered first
        QCOMPARE(BACnet_Objects[0].Position, 9u);
        const QString error =
                read_error(objects({obj("Analog Value"), end_of_table, obj("Analog Input", {{"Eng_Unit", "-2"}})}, {}));
        QCOMPARE(error, QDir::toNativeSeparators(BACnet_Slave_SetAccess_File)
                                + ": Error row 3!! [BACnet in Read] Eng. Unit must be between 0 and 65535");
    }

    void files_that_stop_the_build_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("part"); // a part of the message
        QTest::newRow("not well-formed") << QByteArray("<BACnet_to_Modbus><BACnet_in_Read>") << "cannot be read";
        QTest::newRow("no write section")
                << QByteArray("<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>") << "BACnet_in_Write";
        QTest::newRow("no read section") << QByteArray("<BACnet_to_Modbus><BACnet_in_Write/></BACnet_to_Modbus>")
                                         << "BACnet_in_Read";
    }
    void files_that_stop_the_build()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, part);
        const QString error = read_error(content);
        // Every refusal begins with the file's native path.
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(BACnet_Slave_SetAccess_File)) && error.contains(part),
                 qPrintable(error));
    }

    // The editor's limit (2000 objects, 1000 with the long descriptions)
    // holds for the image too; above the image's own room (2047, 1023) the
    // file is refused before it is checked.
    void too_many_objects_data()
    {
        QTest::addColumn<bool>("long_desc");
        QTest::addColumn<int>("editor_limit");
        QTest::addColumn<int>("image_limit");
        QTest::newRow("16 characters") << false << 2000 << 2047;
        QTest::newRow("32 characters") << true << 1000 << 1023;
    }
    void too_many_objects()
    {
        QFETCH(bool, long_desc);
        QFETCH(int, editor_limit);
        QFETCH(int, image_limit);
        BACnet_Long_Desc = long_desc ? 1 : 0;
        const QString path = QDir::toNativeSeparators(BACnet_Slave_SetAccess_File);
        // 32 characters is the longest Mnemonic kept in long mode, so every description takes the
        // most room.
        const QByteArray r = obj("Analog Value", {{"Mnemonic", QString(32, QLatin1Char('m'))}});
        QList<QByteArray> reads, writes;
        // The rows alternate between read and write. All are Analog Value, so the whole count sits
        // at 0x140.
        for (int i = 0; i < editor_limit; ++i)
            (i % 2 ? writes : reads) << r;
        QCOMPARE(read_error(objects(reads, writes)), QString());
        QCOMPARE(count_at(0x140), quint32(editor_limit));
        // The last description ends inside the area.
        const quint32 last = BACnet_Objects[editor_limit - 1].Desc_Address - 0x80000
                             - quint32(image_limit == 2047 ? 0x7FF0 : 0x3FF0);
        QVERIFY(last + (long_desc ? 32 : 16) < quint32(BACnet_Desc_Area_Size));
        // One row above the editor's limit is refused with the editor's message, and no count is
        // entered.
        writes << r;
        QCOMPARE(read_error(objects(reads, writes)),
                 path + ": Error!! Too many Requests. Max requests " + QString::number(editor_limit));
        QCOMPARE(count_at(0x140), 0u);
        // Rows of no type take no room in the image.
        while (reads.size() + writes.size() < image_limit)
            writes << r;
        // Together with the typeless row, the file holds image_limit + 1 rows, yet the editor's
        // limit message appears, because that row takes no room in the image.
        reads << obj("No Type");
        QVERIFY(read_error(objects(reads, writes)).contains("Too many Requests"));
        // image_limit + 1 typed rows are refused before any check, with the message about the
        // image's room.
        writes << r;
        QCOMPARE(read_error(objects(reads, writes)), path + " holds " + QString::number(image_limit + 1)
                                                             + " BACnet objects; the configuration image "
                                                               "holds at most "
                                                             + QString::number(image_limit)
                                                             + " with this description length.");
    }

    void missing_file_gives_an_empty_section()
    {
        QVERIFY(read(objects({obj("Analog Value", {{"Mnemonic", "x"}})}, {})));
        QVERIFY(QFile::remove(BACnet_Slave_SetAccess_File));
        // Reading again after the file is removed clears the entries left by the previous read:
        // the section and all counts become zero.
        Init_Parameters();
        TBACnet_Objects_Section s;
        s.Clear();
        s.Read();
        QCOMPARE(section(), QByteArray(0x10800, '\0'));
        expect_only_counts({});
    }

    // ---- broadcast distribution table ----

    void bdt_rows_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QByteArray>("bytes");
        // A 12-byte entry: enable in 2 bytes, then the port in 2 bytes (c0ba is 47808), then the
        // IP address and the subnet mask, each with its bytes reversed. "0x10" reads as port 16,
        // an empty mask as 0, and a lower-case "y" enables.
        QTest::newRow("enabled") << QByteArray(
                R"(<row Enable="Y" IP_Address="10.0.0.1" SubNet_Mask="255.255.255.0" Port="47808" Mnemonic="a"/>)")
                                 << QByteArray("0100c0ba0100000a00ffffff");
        QTest::newRow("lower case y") << QByteArray(
                R"(<row Enable="y" IP_Address="1.2.3.4" SubNet_Mask="" Port="0x10"/>)")
                                      << QByteArray("010010000403020100000000");
        QTest::newRow("disabled, bad address and port")
                << QByteArray(R"(<row Enable="N" IP_Address="1.2.3.256" SubNet_Mask="1.2.3" Port="p"/>)")
                << QByteArray("000000000000000000000000");
        QTest::newRow("no attributes") << QByteArray("<row/>") << QByteArray("000000000000000000000000");
    }
    void bdt_rows()
    {
        QFETCH(QByteArray, row);
        QFETCH(QByteArray, bytes);
        QVERIFY(Write_Test_File(BACnet_BDT_File,
                                "<BACnet_BDT>" + row + row + "</BACnet_BDT>\n<!--SW_VERSION = 1.101-->\n"));
        TBACnet_BDT_Section s;
        s.Clear();
        s.Read();
        QByteArray buf(0x200, char(0x77));
        // The section takes 256 bytes, and the limit is the last byte index the save may write.
        // Bytes before the offset keep 0x77, and the room after the two entries is zero.
        QCOMPARE(s.Save(0x100, buf, 0x1FF), 0x200u);
        QCOMPARE(buf.left(0x100), QByteArray(0x100, char(0x77)));
        QCOMPARE(buf.mid(0x100, 12).toHex(), bytes);
        QCOMPARE(buf.mid(0x10C, 12).toHex(), bytes);
        QCOMPARE(buf.mid(0x118), QByteArray(256 - 24, '\0'));
    }

    void bdt_files()
    {
        TBACnet_BDT_Section s;
        // Missing file: ten empty entries.
        s.Clear();
        s.Read();
        QByteArray buf(256, char(0x77));
        // With no file, all ten entries are zero.
        QCOMPARE(s.Save(0, buf, 255), 256u);
        QCOMPARE(buf, QByteArray(256, '\0'));
        // Ten rows fit, eleven stop the build.
        QByteArray rows;
        for (int i = 0; i < 10; ++i)
            rows += R"(<row Enable="Y" IP_Address="10.0.0.1" SubNet_Mask="255.255.255.255" Port="47808"/>)";
        QVERIFY(Write_Test_File(BACnet_BDT_File, "<BACnet_BDT>" + rows + "</BACnet_BDT>"));
        s.Clear();
        s.Read();
        QCOMPARE(BACnet_BDT_Table[9].Enable, 1);
        QVERIFY(Write_Test_File(BACnet_BDT_File, "<BACnet_BDT>" + rows + "<row/></BACnet_BDT>"));
        s.Clear();
        // An eleventh row throws, and the message names the file, the 11 rows and the limit of 10.
        try {
            s.Read();
            QFAIL("eleven rows were read");
        } catch (const Image_Build_Error &e) {
            QVERIFY2(e.message().contains("11") && e.message().contains("10")
                             && e.message().startsWith(QDir::toNativeSeparators(BACnet_BDT_File)),
                     qPrintable(e.message()));
        }
        QVERIFY(Write_Test_File(BACnet_BDT_File, "<BACnet_BDT><row>"));
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, s.Read());
    }

    // The editors' saved files through the image and the EDE file: what the
    // editor accepts, the image takes, and the EDE describes as the image
    // holds it. The editor takes a '"' in a Mnemonic, which the EDE cannot
    // carry as the device names the object: it refuses the saved file, and
    // describes it once the quotes are gone.
    void editor_files_round_trip_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<bool>("long_desc");
        QTest::addColumn<QByteArray>("entries"); // the first bytes of the section, hex
        QTest::addColumn<QByteArray>("texts");   // the description area from its start
        QTest::addColumn<QStringList>("ede");    // the EDE's object lines; none for the table
        // AI row 1 (Swap), AO write row 1 = row 3 (SwapWord, unit " 0x3E"), BI row 2 (Bit 3, no Length: 1).
        const QStringList ede = {"1234_Temp_0;1234;Temp;0;0;Temp;62;",
                                 "1234_a & b <c>_0;1234;a & b <c>;3;0;a & b <c>;95;",
                                 "1234_Set point_0;1234;Set point;1;0;Set point;62;"};
        QTest::newRow("objects, 16 characters") << "BACnet_Slave_SetAccess.xml" << false
                                                << QByteArray("000000003e000402f17f080001000000"
                                                              "0a0000003e000405f67f080003000000"
                                                              "040000005f0001000080080002000300"
                                                              "00000000000000000000000000000000")
                                                << QByteArray("\0Temp\0Set point\0a & \"b\" <c>\0\0", 29) << ede;
        QTest::newRow("objects, 32 characters") << "BACnet_Slave_SetAccess.xml" << true
                                                << QByteArray("000000003e000402f13f080001000000"
                                                              "0a0000003e000405f63f080003000000"
                                                              "040000005f0001000040080002000300"
                                                              "00000000000000000000000000000000")
                                                << QByteArray("\0Temp\0Set point\0a & \"b\" <c>\0\0", 29) << ede;
        // Rows: enabled; disabled with an address the image cannot read; enabled, hexadecimal Port.
        QTest::newRow("broadcast distribution table") << "BACnet_BDT.xml" << false
                                                      << QByteArray("0100c0ba7d01a8c000ffffff"
                                                                    "000000000000000000000000"
                                                                    "0100c0ba0302010a0000ffff"
                                                                    "000000000000000000000000")
                                                      << QByteArray() << QStringList();
    }
    void editor_files_round_trip()
    {
        QFETCH(QString, golden);
        QFETCH(bool, long_desc);
        QFETCH(QByteArray, entries);
        QFETCH(QByteArray, texts);
        QFETCH(QStringList, ede);
        const QByteArray saved = Editor_Golden(golden);
        QVERIFY(!saved.isEmpty());
        BACnet_Long_Desc = long_desc ? 1 : 0;
        QByteArray buf(0x80000, char(0x77));
        // An empty EDE list marks the broadcast table row, which goes through the BDT section
        // only.
        if (ede.isEmpty()) {
            QVERIFY(Write_Test_File(BACnet_BDT_File, saved));
            TBACnet_BDT_Section s;
            s.Clear();
            s.Read();
            QCOMPARE(s.Save(0, buf, 0x7FFFF), 256u);
            // Two hex characters per byte, so half of entries' length in bytes is compared.
            QCOMPARE(buf.left(entries.size() / 2).toHex(), entries);
            return;
        }
        QVERIFY(read(saved));
        QCOMPARE(section().left(entries.size() / 2).toHex(), entries);
        QCOMPARE(section().mid(long_desc ? 0x3FF0 : 0x7FF0, texts.size()), texts);
        // Counts for AI at 0x138, AO at 0x13C and BI at 0x144.
        expect_only_counts({{0x138, 1}, {0x13C, 1}, {0x144, 1}});
        if (QTest::currentTestFailed())
            return;

        Device_Type = 5;
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        // BACnet_DEV_IDE 1234 gives the "1234_" prefix and the device column of the EDE lines. The
        // character limit follows the description length under test.
        QVERIFY(Write_Test_File(ParGen_File, QByteArray("<Par_Gen><BACnet_Type>0</BACnet_Type>"
                                                        "<BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"
                                                        "<BACnet_Desc_Chars_Limit>")
                                                     + (long_desc ? "1" : "0")
                                                     + "</BACnet_Desc_Chars_Limit></Par_Gen>"));
        const QString out = Project_Path + QStringLiteral("/objects.csv");
        // An older file is put in place so the test can show that a refused write leaves it as it
        // was.
        QVERIFY(Write_Test_File(out, "older file"));
        // The writer takes this fixed date and time instead of the current one.
        const TEDE_File_Writer writer([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3)); });
        QString why;
        // The golden file's Mnemonic on row 2 holds &quot;b&quot;, and the EDE writer refuses it.
        QVERIFY(!writer.Write(out, &why));
        QCOMPARE(why, QDir::toNativeSeparators(BACnet_Slave_SetAccess_File)
                              + ": Error row 2!! [BACnet in Read] Mnemonic holds the character \"\"\" (U+0022), "
                                "which a line of the EDE file cannot carry as the device names the object (\";\", "
                                "double quotes and control characters are not allowed); remove it from the "
                                "Mnemonic");
        QCOMPARE(Read_Test_File(out), QByteArray("older file"));

        const QByteArray unquoted = QByteArray(saved).replace("&quot;b&quot;", "b");
        // Proves that the golden file held the escaped quotes being removed.
        QVERIFY(unquoted != saved);
        QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File, unquoted));
        QVERIFY2(writer.Write(out, &why), qPrintable(why));
        const QByteArray written = Read_Test_File(out);
        const QStringList faults = Check_EDE_Rules(written) + Check_EDE_Against_Image(written, long_desc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // Lines end in CRLF, so the last split piece is empty. The object lines start after the
        // seven header lines.
        QStringList lines = QString::fromLatin1(written).split(QStringLiteral("\r\n"));
        lines.removeLast();
        QCOMPARE(lines.mid(7), ede);
    }

    void saves_check_the_room_first()
    {
        QByteArray buf(0x10800, char(0x55));
        // All three saves are refused with nothing written. Objects at offset 1 would end one byte
        // past the 0x10800-byte buffer. Limit 0x107FE is one short of the last index the section
        // needs. The 256-byte table at 0x10701 would also run past the buffer.
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Save_BACnet_Objects(1, buf, 0x7FFFF));
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Save_BACnet_Objects(0, buf, 0x107FE));
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Save_BACnet_BDT(0x10701, buf, 0x7FFFF));
        QCOMPARE(buf, QByteArray(0x10800, char(0x55)));
        // The table at 0x10700 ends exactly at the buffer's end, and its last index equals the
        // limit 0x107FF.
        QCOMPARE(Save_BACnet_BDT(0x10700, buf, 0x107FF), 0x10800u);
    }
};

QTEST_GUILESS_MAIN(TestBACnetSection)
#include "tst_bacnet_section.moc"
