// The MQTT section of the configuration image: header layout, text offsets,
// topic tables, the values rows hold as they stand (the editor's checks are
// not the section's), the file's errors, the editor's saved files through
// the section, and the builders that place it.
#include <QDir>
#include <QtEndian>
#include <QTest>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "image/banks.h"
#include "image/iiot_records.h"
#include "image/parameters.h"
#include "rules_iiot/mqtt_section.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "update/bank_builders.h"

namespace {

// Reads a little-endian word at byte offset `at` from the section's first byte; the caller keeps
// `at` plus the field's width inside the array.
quint32 U32(const QByteArray &b, quint32 at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 U16(const QByteArray &b, quint32 at) { return qFromLittleEndian<quint16>(b.constData() + at); }
// Writes a little-endian word in place; Compare_Copies uses it to clear pointer fields before
// comparing the remaining bytes.
void Put32(QByteArray &b, quint32 at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }

// Points the program's global project paths at a fresh temporary program folder, so
// Read_MQTT_Set_Topic and the builders find project P1 there; create one per test, since the paths
// are shared globals.
class MQTT_Project {
public:
    // `dir` is a member, so it is built before this body runs even though it is declared last;
    // mkpath also creates PROJECTS and P1 on the way to bin.
    MQTT_Project()
    {
        Project_Name = QStringLiteral("P1");
        Project_Path = dir.path() + QStringLiteral("/PROJECTS/P1");
        QDir().mkpath(Project_Path + QStringLiteral("/bin"));
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        MQTT_Set_Topic_File = Project_Path + QStringLiteral("/MQTT_Set_Topic.xml");
    }
    // Clears the shared paths before `dir` removes the folder, so no later test reads files
    // through paths left over from this one.
    ~MQTT_Project()
    {
        Project_Name.clear();
        Project_Path.clear();
        ParGen_File.clear();
        IOLink_SetAccess_File.clear();
        MQTT_Set_Topic_File.clear();
    }
    // MQTT_Set_Topic.xml with these row elements (attribute lists).
    bool Topics(const QList<QByteArray> &pub, const QList<QByteArray> &sub = {})
    {
        // Writes both table elements even when a list is empty, each row as one self-closing
        // element with the given attributes, and a version comment after the root.
        QByteArray x = "<MQTT_Set_Topic><MQTT_Publish>";
        for (const QByteArray &r : pub)
            x += "<row " + r + "/>";
        x += "</MQTT_Publish><MQTT_Subscribe>";
        for (const QByteArray &r : sub)
            x += "<row " + r + "/>";
        x += "</MQTT_Subscribe></MQTT_Set_Topic><!--SW_VERSION = 1.005-->";
        return Write_Test_File(MQTT_Set_Topic_File, x);
    }
    bool ParGen(const QByteArray &elements)
    {
        return Write_Test_File(ParGen_File, "<Par_Gen>" + elements + "</Par_Gen><!--SW_VERSION = 1.000-->");
    }
    TempProgramDir dir;
};

// A publish row as the editor writes it; `extra` replaces attributes.
QByteArray Pub(const QByteArray &topic, const QByteArray &extra = QByteArray())
{
    // Dimension 2, Position 10 and the template "$VALUE$" are plain values the section copies into
    // the entry.
    QByteArray r = "Topic=\"" + topic
                   + "\" Retained=\"N\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" Position=\"10\" "
                     "IPAddress=\"\" InputTemplate=\"\" Template=\"$VALUE$\" OnChange=\"N\" OnTimer=\"N\" Time=\"\" "
                     "Swap=\"N\" Swap_Word=\"N\" Mnemonic=\"\"";
    // A non-empty `extra` is the whole attribute list, not a patch of `r`: Pub("x", "Topic=\"y\"")
    // yields a row holding only Topic "y".
    return extra.isEmpty() ? r : extra;
}

// Subscribe rows are passed through as written; the name only marks which table a row belongs to.
QByteArray Sub(const QByteArray &attrs) { return attrs; }

// The section as the builders make it: reset, topics read, encoded at Base.
QByteArray Build(quint32 base, quint32 offset = 0, quint32 *next = nullptr)
{
    // Loads the topic file into MQTT_Config and throws Image_Build_Error on a file it cannot take;
    // Save_MQTT then encodes from `offset` into buf with Bank_Max as its limit and returns the
    // offset after its last byte.
    Read_MQTT_Set_Topic();
    QByteArray buf;
    const quint32 end = Save_MQTT(base, offset, buf, Bank_Max);
    if (next)
        *next = end;
    // Pointers are the base plus the distance from `offset`, so the slice starts at the section
    // itself: with offset 16, a pointer to base+220 names byte 220 of the slice, not of buf.
    return buf.mid(int(offset), int(end - offset));
}

// A topic of the section as the device reads it back: its numbers and the
// texts its pointers lead to.
struct Pub_Entry {
    // Offsets in a 49-byte publish entry: description pointer +0, topic block +4, retained byte
    // +16, QoS +17, output template +25, position +33, length +37, type +39, timer +41, options
    // +45.
    QString description, topic;
    quint8 retained;
    quint32 qos;
    QString templ;
    quint32 position;
    quint16 length, type;
    quint32 timer, options;
    bool operator==(const Pub_Entry &o) const
    {
        return description == o.description && topic == o.topic && retained == o.retained && qos == o.qos
               && templ == o.templ && position == o.position && length == o.length && type == o.type && timer == o.timer
               && options == o.options;
    }
};
// Filter comes from the 12-byte block of the filter table, QoS from the 4-byte QoS table; the rest
// comes from the 27-byte entry (position +0, length +4, type +8, template pointer +12).
struct Sub_Entry {
    QString filter;
    quint32 qos, position, length, type;
    QString templ;
    bool operator==(const Sub_Entry &o) const
    {
        return filter == o.filter && qos == o.qos && position == o.position && length == o.length && type == o.type
               && templ == o.templ;
    }
};

// QCOMPARE on lists of entries prints a differing element through these overloads; QTest frees the
// qstrdup copy.
char *toString(const Pub_Entry &e)
{
    // The first arg fills %1 and %2 at once; options print in hex so flag bits such as 0x105 can
    // be read directly.
    return qstrdup(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                           .arg(e.description, e.topic)
                           .arg(e.retained)
                           .arg(e.qos)
                           .arg(e.templ)
                           .arg(e.position)
                           .arg(e.length)
                           .arg(e.type)
                           .arg(e.timer)
                           .arg(e.options, 0, 16)
                           .toUtf8()
                           .constData());
}
// The type prints in hex, where 0x100 and 0x200 flags are visible next to the type code.
char *toString(const Sub_Entry &e)
{
    return qstrdup(QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(e.filter)
                           .arg(e.qos)
                           .arg(e.position)
                           .arg(e.length)
                           .arg(e.type, 0, 16)
                           .arg(e.templ)
                           .toUtf8()
                           .constData());
}

// The NUL-terminated text a pointer of the section leads to ("" for 0).
QString Text_At(const QByteArray &b, quint32 base, quint32 ptr)
{
    // A zero pointer means no text at all; an empty text is instead a pointer to the shared NUL
    // byte at 220.
    if (ptr == 0)
        return QString();
    // `ptr - base` is the text's offset in the section; a text with no NUL before the end is read
    // to the end, since left(-1) keeps everything.
    const QByteArray from = b.mid(int(ptr - base));
    return QString::fromUtf8(from.left(from.indexOf('\0')));
}

} // namespace

// Lets addColumn and QFETCH carry these types and lists of them in the round-trip rows.
Q_DECLARE_METATYPE(Pub_Entry)
Q_DECLARE_METATYPE(Sub_Entry)

class TestMQTTSection : public QObject {
    Q_OBJECT

private slots:
    // Loads the language texts that LT() returns in the expected editor messages of file_errors.
    void initTestCase() { Load_Default_Texts(); }
    // Runs before every test function and every data row, so each starts as the MQTT edition with
    // Init_MQTT's settings; family_build switches the edition on its own.
    void init()
    {
        Device_Type = Edition::MQTT;
        Init_MQTT();
    }

    // Nothing set and no topics: the header alone, its empty texts at 220.
    void empty_section()
    {
        MQTT_Project p;
        const quint32 base = 0xA0000;
        quint32 next = 0;
        // The section is placed 16 bytes into buf; `next` counts from buf's start, hence 16 + 221.
        const QByteArray b = Build(base, 16, &next);
        // 221 = the 220 header bytes plus the one NUL byte that every empty text shares.
        QCOMPARE(next, 16u + 221u);

        // The expected bytes: zeros except these fixed marks and values the section always writes.
        QByteArray golden(221, '\0');
        golden.replace(14, 4, "MQTC");
        golden[22] = 4;
        golden.replace(39, 4, "MQTW");
        // Each empty plain text pointer names the shared NUL at base+220.
        for (quint32 at : {8u, 129u, 141u, 149u, 161u, 165u, 212u})
            Put32(golden, at, base + 220);
        // With empty tables the table pointers hold the base itself, not base+220.
        for (quint32 at : {101u, 105u, 109u, 117u})
            Put32(golden, at, base);
        QCOMPARE(b.toHex(), golden.toHex());
    }

    // Header texts follow the header in their order; plain pointers and
    // string blocks point at them.
    void header_texts()
    {
        MQTT_Project p;
        // MQTT_Config is the global the section encodes; the header settings put here reach the
        // bytes through Build.
        TMQTT &m = MQTT_Config;
        m.Mode = 2;
        m.Time_Poll = 10;
        m.Server_Port = 1883;
        m.Server_Address = QStringLiteral("abc");
        m.Connect_Data.ClientID.CString = QStringLiteral("xyz");
        m.Connect_Data.Password.CString = QStringLiteral("pw");
        m.TLS_Client_Key = QStringLiteral("KEY");
        m.NTP_Server_Address = QStringLiteral("ntp");
        m.TLS_CA_Cert = QStringLiteral("CA");
        const QByteArray b = Build(0xA0000);
        QCOMPARE(U32(b, 0), 2u);
        QCOMPARE(U32(b, 4), 10u);
        // 0xA00DD is base+221: the server address is the first text after the header.
        QCOMPARE(U32(b, 8), 0xA00DDu);
        QCOMPARE(U16(b, 12), quint16(1883));
        QCOMPARE(b.mid(221, 4), QByteArray("abc\0", 4));
        // A string block: pointer at +0, byte count at +4, the same pointer again at +8; "xyz"
        // sits at 225, after "abc" and its NUL.
        QCOMPARE(U32(b, 23), 0xA00E1u);
        QCOMPARE(U32(b, 27), 3u);
        QCOMPARE(U32(b, 31), 0xA00E1u);
        QCOMPARE(b.mid(225, 4), QByteArray("xyz\0", 4));
        // A block with an empty text is all zero words, unlike a plain pointer, which names the
        // NUL at 220.
        QCOMPARE(U32(b, 47), 0u); // empty will topic: a zero block
        QCOMPARE(U32(b, 51), 0u);
        QCOMPARE(U32(b, 85), 0xA0000u + 229); // password
        QCOMPARE(U32(b, 89), 2u);
        QCOMPARE(U32(b, 149), 0xA0000u + 232); // client key
        QCOMPARE(U32(b, 153), 3u);
        QCOMPARE(U32(b, 129), 0xA0000u + 220); // no server certificate
        QCOMPARE(U32(b, 133), 0u);
        QCOMPARE(U32(b, 165), 0xA0000u + 236); // time server
        QCOMPARE(U32(b, 212), 0xA0000u + 240); // CA certificate last
        QCOMPARE(U32(b, 216), 2u);
        // Texts in order with their NULs: abc 221, xyz 225, pw 229, KEY 232, ntp 236, CA 240, so
        // 240 + 3 = 243 bytes.
        QCOMPARE(b.size(), 243);
        QCOMPARE(b.mid(240, 3), QByteArray("CA\0", 3));
    }

    // One subscribe entry with a one-letter topic: filter table, the
    // letter, the QoS table, the entry, then its template.
    void one_subscribe_entry()
    {
        MQTT_Project p;
        QVERIFY(p.Topics({}, {Sub("Topic=\"t\" Retained=\"\" QoS=\"2\" DataType=\"Float\" Dimension=\"4\" "
                                  "Position=\"7\" IPAddress=\"\" Port=\"\" EthType=\"\" InputTemplate=\"\" "
                                  "Template=\"$VALUE$\" Swap=\"N\" Swap_Word=\"Y\" Mnemonic=\"m\"")}));
        const quint32 base = 0xB0000;
        const QByteArray b = Build(base);
        // The subscribe count at 97 goes with three table pointers: filters at 101, QoS at 105,
        // entries at 109.
        QCOMPARE(U32(b, 97), 1u);
        QCOMPARE(U32(b, 101), base + 221); // filter table
        // The filter table holds 12 bytes per row, so one row's table ends at 233, where its text
        // starts.
        QCOMPARE(U32(b, 221), base + 233); // its block: the letter after the table
        QCOMPARE(U32(b, 225), 1u);
        QCOMPARE(b.mid(233, 2), QByteArray("t\0", 2));
        // One 4-byte QoS word follows "t" and its NUL at 235; the entries start after it at 239.
        QCOMPARE(U32(b, 105), base + 235); // QoS table
        QCOMPARE(U32(b, 235), 2u);
        QCOMPARE(U32(b, 109), base + 239); // subscribe table
        QCOMPARE(U32(b, 239), 7u);         // Position
        QCOMPARE(U32(b, 243), 4u);         // Length
        // The type code is in the low byte (Float is 2); Swap_Word "Y" adds 0x200.
        QCOMPARE(U32(b, 247), 0x202u);     // Float, Swap Word
        // A 27-byte entry starting at 239 ends at 266, where its template text is placed.
        QCOMPARE(U32(b, 251), base + 266); // template after the entry
        QCOMPARE(U32(b, 255), base + 220); // empty output template
        QCOMPARE(b.mid(266, 8), QByteArray("$VALUE$\0", 8));
        QCOMPARE(b.size(), 274);
        QCOMPARE(U32(b, 113), 0u);   // no publish topic
        QCOMPARE(U32(b, 117), base); // its table pointer is the base
    }

    void publish_fields_data()
    {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<quint32>("timer");
        // Option bits: OnChange 0x1, Swap 0x100, Swap_Word 0x200, so 0x301 here; a lower-case y
        // counts as yes.
        QTest::newRow("change swap swapword")
                << QByteArray("OnChange=\"Y\" OnTimer=\"N\" Time=\"500\" Swap=\"y\" Swap_Word=\"Y\"") << 0x301u << 0u;
        // While OnTimer is N, Time is not read, so 500 leaves the timer at 0.
        QTest::newRow("timer off keeps 0")
                << QByteArray("OnChange=\"N\" OnTimer=\"N\" Time=\"500\" Swap=\"N\" Swap_Word=\"N\"") << 0u << 0u;
        // OnTimer adds 0x4 and reads Time; the leading space still reads as 500.
        QTest::newRow("timer on") << QByteArray("OnChange=\"N\" OnTimer=\"Y\" Time=\" 500\" Swap=\"N\" Swap_Word=\"N\"")
                                  << 0x4u << 500u;
        // A Time that is not a number gives timer 0 while the 0x4 flag stays set.
        QTest::newRow("timer not a number")
                << QByteArray("OnChange=\"N\" OnTimer=\"Y\" Time=\"x\" Swap=\"N\" Swap_Word=\"N\"") << 0x4u << 0u;
        QTest::newRow("timer at its field's end")
                << QByteArray("OnChange=\"N\" OnTimer=\"Y\" Time=\"4294967295\" Swap=\"N\" Swap_Word=\"N\"") << 0x4u
                << 4294967295u;
        QTest::newRow("timer off: a negative Time is not read")
                << QByteArray("OnChange=\"N\" OnTimer=\"N\" Time=\"-5\" Swap=\"N\" Swap_Word=\"N\"") << 0u << 0u;
        // A row without any flag attributes gets no option bits and no timer.
        QTest::newRow("flags missing") << QByteArray("Time=\"5\"") << 0u << 0u;
    }

    // A publish entry's fields and texts.
    void publish_fields()
    {
        QFETCH(QByteArray, flags);
        QFETCH(quint32, options);
        QFETCH(quint32, timer);
        MQTT_Project p;
        QVERIFY(p.Topics({"Topic=\"ab\" Retained=\"y\" QoS=\"1\" DataType=\" sint \" Dimension=\"2\" Position=\"10\" "
                          "IPAddress=\"1.2.3.4\" InputTemplate=\"x\" Template=\"{$VALUE$}\" "
                          + flags + " Mnemonic=\"D\""}));
        const quint32 base = 0xA0000;
        const QByteArray b = Build(base);
        QCOMPARE(U32(b, 113), 1u);
        // With no subscribe rows, the publish table follows the 221-byte header directly.
        const quint32 e = 221;
        QCOMPARE(U32(b, 117), base + e);
        // Texts follow the 49-byte entry: 221 + 49 = 270 holds the description, taken from the
        // row's Mnemonic "D".
        QCOMPARE(U32(b, e + 0), base + 270); // description after the entry
        QCOMPARE(U32(b, e + 4), base + 272); // topic
        QCOMPARE(U32(b, e + 8), 2u);
        // Retained "y" is the single byte 1 at +16, so QoS starts at the odd offset +17.
        QCOMPARE(quint8(b[e + 16]), quint8(1)); // retained
        QCOMPARE(U32(b, e + 17), 1u);           // QoS
        // The row's InputTemplate "x" is not written: the input template pointer names the empty
        // text.
        QCOMPARE(U32(b, e + 21), base + 220);   // input template empty
        QCOMPARE(U32(b, e + 25), base + 275);   // output template
        QCOMPARE(U32(b, e + 29), 0u);
        QCOMPARE(U32(b, e + 33), 10u);
        QCOMPARE(U16(b, e + 37), quint16(2));
        // DataType " sint ", with spaces and in lower case, still gives SInt's code 4.
        QCOMPARE(U16(b, e + 39), quint16(4)); // SInt
        QCOMPARE(U32(b, e + 41), timer);
        QCOMPARE(U32(b, e + 45), options);
        // "D" at 270, "ab" at 272, "{$VALUE$}" at 275, each with its NUL: 2 + 3 + 10 = 15 bytes to
        // the section's end.
        QCOMPARE(b.mid(270), QByteArray("D\0ab\0{$VALUE$}\0", 15));
    }

    void data_types_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("dimension");
        QTest::addColumn<QByteArray>("swap");
        QTest::addColumn<quint32>("code");
        QTest::addColumn<quint32>("length");
        // Type codes: String 0, Int 1, Float 2, Base64 3, SInt 4, any other name 0; Swap "Y" adds
        // 0x100.
        QTest::newRow("Int swap") << QByteArray("Int") << QByteArray("2") << QByteArray("Y") << 0x101u << 2u;
        QTest::newRow("SInt") << QByteArray("SInt") << QByteArray("1") << QByteArray("N") << 4u << 1u;
        QTest::newRow("Base64") << QByteArray("Base64") << QByteArray("200") << QByteArray("N") << 3u << 200u;
        QTest::newRow("String") << QByteArray("String") << QByteArray("20") << QByteArray("N") << 0u << 20u;
        QTest::newRow("Float") << QByteArray("Float") << QByteArray("8") << QByteArray("N") << 2u << 8u;
        QTest::newRow("unknown") << QByteArray("Bool") << QByteArray("1") << QByteArray("N") << 0u << 1u;
        // An empty or non-numeric Dimension gives length 4.
        QTest::newRow("empty dimension") << QByteArray("Int") << QByteArray("") << QByteArray("N") << 1u << 4u;
        QTest::newRow("dimension not a number")
                << QByteArray("Float") << QByteArray("four") << QByteArray("N") << 2u << 4u;
        // Values the editor would not offer are the device's to judge.
        QTest::newRow("Int dimension 3") << QByteArray("Int") << QByteArray("3") << QByteArray("N") << 1u << 3u;
        QTest::newRow("Float dimension 2") << QByteArray("Float") << QByteArray("2") << QByteArray("N") << 2u << 2u;
        QTest::newRow("String dimension 0") << QByteArray("String") << QByteArray("0") << QByteArray("N") << 0u << 0u;
        // Without a DataType the code is 0, and Swap still adds 0x100.
        QTest::newRow("data type empty") << QByteArray("") << QByteArray("2") << QByteArray("Y") << 0x100u << 2u;
        QTest::newRow("dimension at its field's end")
                << QByteArray("Base64") << QByteArray("4294967295") << QByteArray("N") << 3u << 4294967295u;
    }

    // Type codes and lengths of subscribe entries.
    void data_types()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, dimension);
        QFETCH(QByteArray, swap);
        QFETCH(quint32, code);
        QFETCH(quint32, length);
        MQTT_Project p;
        QVERIFY(p.Topics({}, {"Topic=\"t\" QoS=\"0\" DataType=\"" + type + "\" Dimension=\"" + dimension
                              + "\" Position=\"0\" Swap=\"" + swap + "\""}));
        const QByteArray b = Build(0xA0000);
        // Finds the entry through its table pointer, so the test does not depend on where the
        // filter text ends.
        const quint32 e = U32(b, 109) - 0xA0000;
        QCOMPARE(U32(b, e + 4), length);
        QCOMPARE(U32(b, e + 8), code);
    }

    // A publish entry's type, length, position and template as the row holds
    // them, with the section's defaults where it holds none; the editor's
    // checks are not the section's.
    void publish_values_data()
    {
        QTest::addColumn<QByteArray>("attrs");
        QTest::addColumn<quint16>("type");
        QTest::addColumn<quint16>("length");
        QTest::addColumn<quint32>("position");
        QTest::addColumn<QString>("templ");
        // With no DataType and no Dimension, a publish entry gets type 0 and length 4.
        QTest::newRow("data type and dimension missing")
                << QByteArray("Position=\"3\" Template=\"t\"") << quint16(0) << quint16(4) << 3u << "t";
        QTest::newRow("empty dimension") << QByteArray("DataType=\"Int\" Dimension=\"\" Position=\"3\" Template=\"t\"")
                                         << quint16(1) << quint16(4) << 3u << "t";
        QTest::newRow("SInt dimension 3")
                << QByteArray("DataType=\"SInt\" Dimension=\"3\" Position=\"0\" Template=\"t\"") << quint16(4)
                << quint16(3) << 0u << "t";
        // The position is copied as the row holds it, with no check against the input array.
        QTest::newRow("position past the input array")
                << QByteArray("DataType=\"Int\" Dimension=\"2\" Position=\"1440\" Template=\"t\"") << quint16(1)
                << quint16(2) << 1440u << "t";
        QTest::newRow("position not a number")
                << QByteArray("DataType=\"Int\" Dimension=\"2\" Position=\"first\" Template=\"t\"") << quint16(1)
                << quint16(2) << 0u << "t";
        // A template with a single $ is copied as it stands.
        QTest::newRow("one $ in the template")
                << QByteArray("DataType=\"String\" Dimension=\"8\" Position=\"0\" Template=\"$VALUE\"") << quint16(0)
                << quint16(8) << 0u << "$VALUE";
        // A row without a Template gets "$VALUE$".
        QTest::newRow("template missing") << QByteArray("DataType=\"Float\" Dimension=\"4\" Position=\"0\"")
                                          << quint16(2) << quint16(4) << 0u << "$VALUE$";
    }
    void publish_values()
    {
        QFETCH(QByteArray, attrs);
        QFETCH(quint16, type);
        QFETCH(quint16, length);
        QFETCH(quint32, position);
        QFETCH(QString, templ);
        MQTT_Project p;
        QVERIFY(p.Topics({"Topic=\"ab\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\" " + attrs}));
        const quint32 base = 0xA0000;
        const QByteArray b = Build(base);
        QCOMPARE(U32(b, 113), 1u);
        const quint32 e = U32(b, 117) - base;
        QCOMPARE(U16(b, e + 39), type);
        QCOMPARE(U16(b, e + 37), length);
        QCOMPARE(U32(b, e + 33), position);
        QCOMPARE(Text_At(b, base, U32(b, e + 25)), templ);
    }

    // Every row element is a topic: also one after a row with an empty Topic,
    // where the editor's walk ends.
    void rows_after_an_empty_topic()
    {
        MQTT_Project p;
        const QByteArray ok = "DataType=\"Int\" Dimension=\"2\" Position=\"0\"";
        // The first row has an empty Topic and the second has Topic "b"; both become entries.
        QVERIFY(p.Topics({}, {"Topic=\"\" QoS=\"0\" " + ok, "Topic=\"b\" QoS=\"1\" " + ok + " Template=\"$VALUE\""}));
        const quint32 base = 0xA0000;
        const QByteArray b = Build(base);
        QCOMPARE(U32(b, 97), 2u);
        // The empty filter's block is all zeros rather than a pointer to 220.
        QCOMPARE(U32(b, U32(b, 101) - base), 0u); // the empty filter: a zero block
        // The second filter block lies 12 bytes after the first.
        QCOMPARE(Text_At(b, base, U32(b, U32(b, 101) - base + 12)), QString("b"));
        // The second entry lies 27 bytes into the table, and its template pointer is at +12.
        QCOMPARE(Text_At(b, base, U32(b, U32(b, 109) - base + 27 + 12)), QString("$VALUE"));
    }

    // UTF-8 counts in bytes; line breaks leave topics and publish templates
    // but stay in subscribe templates.
    void texts_utf8_and_line_breaks()
    {
        MQTT_Project p;
        const QByteArray value = " DataType=\"String\" Dimension=\"1\" Position=\"0\"";
        QVERIFY(p.Topics({"Topic=\"&#233;\" Retained=\"N\" QoS=\"\" Template=\"a&#13;&#10;b\" Mnemonic=\"\"" + value},
                         {"Topic=\"x&#13;&#10;y\" QoS=\"\" Template=\"1&#13;&#10;2\"" + value}));
        const quint32 base = 0xA0000;
        const QByteArray b = Build(base);
        // Len counts UTF-8 bytes: &#233; is one character of two bytes.
        QCOMPARE(MQTT_Config.Publish_Data.at(0).Publish_Topic.Len, 2);
        // subscribe: block at 221, "xy" at 233, QoS at 236, entry at 240,
        // template "1\r\n2" at 267 (5 bytes), then the publish entry at 272.
        QCOMPARE(U32(b, 225), 2u);
        // The CR LF of "x CR LF y" is dropped from the filter, leaving "xy" and its NUL.
        QCOMPARE(b.mid(233, 3), QByteArray("xy\0", 3));
        QCOMPARE(U32(b, 236), 0u); // an empty QoS is 0
        QCOMPARE(U32(b, 240 + 12), base + 267);
        // A subscribe template keeps its CR LF: 1, CR, LF, 2, NUL.
        QCOMPARE(b.mid(267, 5), QByteArray("1\r\n2\0", 5));
        const quint32 e = 272;
        QCOMPARE(U32(b, 117), base + e);
        QCOMPARE(U32(b, e + 0), base + 220);    // empty description
        QCOMPARE(U32(b, e + 4), base + e + 49); // topic right after the entry
        QCOMPARE(b.mid(e + 49, 3), QByteArray("\xC3\xA9\0", 3));
        QCOMPARE(U32(b, e + 25), base + e + 52); // the next text moved by 3
        // The publish template "a CR LF b" loses its line break.
        QCOMPARE(b.mid(e + 52, 3), QByteArray("ab\0", 3));
        QCOMPARE(U32(b, e + 17), 0u);
        // 272 + 49 for the entry, + 3 for the topic, + 3 for "ab" = 327 = e + 55.
        QCOMPARE(quint32(b.size()), e + 55);
    }

    // Tables the file lacks are empty; a build after one with topics has
    // none when the file is gone.
    void missing_tables_and_file()
    {
        MQTT_Project p;
        QVERIFY(Write_Test_File(MQTT_Set_Topic_File, "<MQTT_Set_Topic><MQTT_Subscribe><row Topic=\"s\" QoS=\"1\" "
                                                     "DataType=\"Int\" Dimension=\"2\" Position=\"0\"/>"
                                                     "</MQTT_Subscribe></MQTT_Set_Topic>"));
        // This build only fills MQTT_Config; its bytes are not used.
        Build(0xA0000);
        QCOMPARE(MQTT_Config.Publish_Topic_Count, 0);
        QCOMPARE(MQTT_Config.Topic_Filter_Count, 1);
        // With the file gone, the next Build reads no tables, and the first build's topics are not
        // kept.
        QVERIFY(QFile::remove(MQTT_Set_Topic_File));
        const QByteArray b = Build(0xA0000);
        // 221 bytes: the header and its shared NUL, nothing else.
        QCOMPARE(b.size(), 221);
        QCOMPARE(U32(b, 97), 0u);
    }

    void file_errors_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        const QByteArray ok = "DataType=\"Int\" Dimension=\"2\" Position=\"0\"";
        // Builds the editor's own message: file name, LT(3351), the 1-based row, then LT(id), so
        // the expectation follows the loaded language texts.
        const auto editor = [](int row, int id, const QString &suffix = QString()) {
            return QStringLiteral("MQTT_Set_Topic.xml: ") + LT(3351) + QString::number(row) + LT(id) + suffix;
        };
        QTest::newRow("not well-formed") << QByteArray("<MQTT_Set_Topic><MQTT_Publish>")
                                         << QStringLiteral("cannot be read");
        // The root element here is R; rows are still found under MQTT_Publish and MQTT_Subscribe.
        QTest::newRow("publish QoS missing") << QByteArray(
                "<R><MQTT_Publish><row Topic=\"a\" Retained=\"N\" Mnemonic=\"\" " + ok + "/></MQTT_Publish></R>")
                                             << QStringLiteral("row 1 of MQTT_Publish lacks the attribute QoS");
        // The QoS 3 is on the second row, and the message names row 2.
        QTest::newRow("subscribe QoS 3") << QByteArray("<R><MQTT_Subscribe><row Topic=\"a\" QoS=\"1\" " + ok
                                                       + "/><row Topic=\"b\" QoS=\"3\" " + ok
                                                       + "/></MQTT_Subscribe></R>")
                                         << editor(2, 3426);
        QTest::newRow("QoS not a number")
                << QByteArray("<R><MQTT_Subscribe><row Topic=\"a\" QoS=\"one\" " + ok + "/></MQTT_Subscribe></R>")
                << QStringLiteral("Error row 1!! [MQTT Subscribe] QoS must be 0, 1 or 2");
        QTest::newRow("mnemonic missing") << QByteArray("<R><MQTT_Publish><row Topic=\"a\" Retained=\"N\" QoS=\"0\" "
                                                        + ok + "/></MQTT_Publish></R>")
                                          << QStringLiteral("lacks the attribute Mnemonic");
        QTest::newRow("subscribe topic missing")
                << QByteArray("<R><MQTT_Subscribe><row QoS=\"0\" " + ok + "/></MQTT_Subscribe></R>")
                << QStringLiteral("lacks the attribute Topic");
        // 65536 exceeds the 16-bit length field of a publish entry.
        QTest::newRow("dimension above 16 bits")
                << QByteArray("<R><MQTT_Publish><row Topic=\"a\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\" "
                              "DataType=\"String\" Dimension=\"65536\" Position=\"0\"/></MQTT_Publish></R>")
                << QStringLiteral("the Dimension 65536 does not fit");
        // A number that does not fit its field is refused, never narrowed.
        const QByteArray pub = "<row Topic=\"a\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\" ";
        QTest::newRow("negative publish dimension")
                << QByteArray("<R><MQTT_Publish>" + pub + "DataType=\"Int\" Dimension=\"-1\"/></MQTT_Publish></R>")
                << QStringLiteral("row 1 of the table MQTT Publish: the Dimension -1 does not fit (0 to 65535)");
        // Subscribe lengths are 32 bits wide, so their limit is 4294967295.
        QTest::newRow("subscribe dimension past 32 bits")
                << QByteArray("<R><MQTT_Subscribe><row Topic=\"t\" QoS=\"0\" DataType=\"String\" "
                              "Dimension=\"4294967296\"/></MQTT_Subscribe></R>")
                << QStringLiteral("row 1 of the table MQTT Subscribe: Dimension 4294967296 does not fit into the "
                                  "device's field (0 to 4294967295)");
        QTest::newRow("negative position")
                << QByteArray("<R><MQTT_Subscribe><row Topic=\"t\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" "
                              "Position=\"-2\"/></MQTT_Subscribe></R>")
                << QStringLiteral("MQTT Subscribe: Position -2 does not fit into the device's field (0 to 4294967295)");
        QTest::newRow("timer past 32 bits")
                << QByteArray("<R><MQTT_Publish>" + pub + ok
                              + " OnTimer=\"Y\" Time=\"4294967296\"/></MQTT_Publish></R>")
                << QStringLiteral(
                           "MQTT Publish: Time 4294967296 does not fit into the device's field (0 to 4294967295)");
        // OnTimer "y" makes Time be read, and -1 is refused rather than wrapped.
        QTest::newRow("negative timer") << QByteArray("<R><MQTT_Publish>" + pub + ok
                                                      + " OnTimer=\"y\" Time=\"-1\"/></MQTT_Publish></R>")
                                        << QStringLiteral("MQTT Publish: Time -1 does not fit");
    }

    // A file the section cannot take stops the build with the file's name.
    void file_errors()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        MQTT_Project p;
        QVERIFY(Write_Test_File(MQTT_Set_Topic_File, file));
        // Reading the file alone raises these errors; nothing is encoded.
        try {
            Read_MQTT_Set_Topic();
            QFAIL("no error");
        } catch (const Image_Build_Error &e) {
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
            // The message also carries the file's path in native separators.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(MQTT_Set_Topic_File)), qPrintable(e.message()));
        }
    }

    // Dimension 65535 still fits; a section longer than its room writes
    // nothing.
    void limits()
    {
        MQTT_Project p;
        QVERIFY(p.Topics({"Topic=\"a\" Retained=\"N\" QoS=\"0\" DataType=\"String\" Dimension=\"65535\" Position=\"0\" "
                          "Mnemonic=\"\""}));
        const QByteArray b = Build(0xA0000);
        // 65535 fills the 16-bit length at +37 of the entry at 221.
        QCOMPARE(U16(b, 221 + 37), quint16(65535));

        // A 600-byte server address makes the section longer than 511 bytes.
        MQTT_Config.Server_Address = QString(600, QLatin1Char('s'));
        QByteArray buf(16, 'k');
        // A section past the limit throws instead of being cut short.
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Save_MQTT(0xA0000, 0, buf, 511));
        // The throw leaves buf exactly as it was.
        QCOMPARE(buf, QByteArray(16, 'k'));
        // The same section fits under 2047 and ends past its 600-byte text.
        QVERIFY(Save_MQTT(0xA0000, 0, buf, 2047) > 600);
    }

    // The editor's saved files (golden files its test writes by driving its
    // widgets) -> the section: every row the editor saved is a topic, in
    // order, with the numbers and texts the editor showed.
    void round_trip_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QList<Pub_Entry>>("publish");
        QTest::addColumn<QList<Sub_Entry>>("subscribe");
        QTest::addColumn<int>("size");
        // Options 0x105 = Swap 0x100 + OnTimer 0x4 + OnChange 0x1, and 0x200 is Swap_Word alone;
        // the subscribe types are 0x202 (Float with Swap_Word) and 0x103 (Base64 with Swap).
        QTest::newRow("both tables") << "MQTT_Set_Topic.xml"
                                     << QList<Pub_Entry>{{"Temperature", "plant/temp", 1, 1,
                                                          "{\"t\":$VALUE$,\"d\":\"$DESC$\"}", 10, 2, 1, 500, 0x105},
                                                         {"", "plant/name", 0, 0, "$VALUE$", 100, 20, 0, 0, 0x200}}
                                     << QList<Sub_Entry>{{"cmd/set", 2, 7, 4, 0x202, "$VALUE$"},
                                                         {"cmd/raw", 0, 1000, 200, 0x103, "x$VALUE$y"}}
                                     << 508;
        // The empty saved file gives the 221-byte header alone.
        QTest::newRow("OK at once") << "MQTT_Set_Topic_empty.xml" << QList<Pub_Entry>{} << QList<Sub_Entry>{} << 221;
    }
    void round_trip()
    {
        QFETCH(QString, saved);
        QFETCH(QList<Pub_Entry>, publish);
        QFETCH(QList<Sub_Entry>, subscribe);
        QFETCH(int, size);
        MQTT_Project p;
        QVERIFY(Write_Test_File(MQTT_Set_Topic_File, Read_Test_File(QFileInfo(QStringLiteral(__FILE__)).absolutePath()
                                                                    + QStringLiteral("/forms/golden/") + saved)));
        const quint32 base = 0xA0000;
        const QByteArray b = Build(base);
        QCOMPARE(b.size(), size);
        QList<Pub_Entry> pub;
        // The count is at 113, and entries follow the pointer at 117 with a 49-byte stride.
        for (quint32 i = 0; i < U32(b, 113); ++i) {
            const quint32 e = U32(b, 117) - base + 49 * i;
            // The topic block's count equals the topic's UTF-8 byte length.
            QCOMPARE(U32(b, e + 8), quint32(Text_At(b, base, U32(b, e + 4)).toUtf8().size()));
            QCOMPARE(U32(b, e + 21), base + 220); // no input template
            QCOMPARE(U32(b, e + 29), 0u);
            pub << Pub_Entry{Text_At(b, base, U32(b, e)),
                             Text_At(b, base, U32(b, e + 4)),
                             quint8(b.at(int(e + 16))),
                             U32(b, e + 17),
                             Text_At(b, base, U32(b, e + 25)),
                             U32(b, e + 33),
                             U16(b, e + 37),
                             U16(b, e + 39),
                             U32(b, e + 41),
                             U32(b, e + 45)};
        }
        QCOMPARE(pub, publish);
        QList<Sub_Entry> sub;
        // The count is at 97; the filter blocks (12 bytes), QoS words (4 bytes) and entries (27
        // bytes) are each indexed by i in their own table.
        for (quint32 i = 0; i < U32(b, 97); ++i) {
            const quint32 block = U32(b, 101) - base + 12 * i;
            const quint32 e = U32(b, 109) - base + 27 * i;
            QCOMPARE(U32(b, e + 16), base + 220); // no output template
            sub << Sub_Entry{Text_At(b, base, U32(b, block)),
                             U32(b, U32(b, 105) - base + 4 * i),
                             U32(b, e),
                             U32(b, e + 4),
                             U32(b, e + 8),
                             Text_At(b, base, U32(b, e + 12))};
        }
        QCOMPARE(sub, subscribe);
    }

    // Edition 13: bank 3 of each copy, addresses from the copy's base.
    void edition13_build()
    {
        MQTT_Project p;
        QVERIFY(p.ParGen("<MQTT_Server_URL>abc</MQTT_Server_URL><MQTT_Client_ID>xyz</MQTT_Client_ID>"
                         "<TLS_Server_Auth_Certificate>srv.pem</TLS_Server_Auth_Certificate>"));
        QVERIFY(p.Topics(
                {Pub("pub/a")},
                {"Topic=\"s\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" Template=\"$VALUE$\""}));
        QString why;
        // Builds every bank of the edition; `why` receives the reason when it fails.
        QVERIFY2(Run_Builder(Edition::MQTT, &why), qPrintable(why));
        const QByteArray main = Bank_Content(Bank_Variant::Main, 3);
        // Bank 1 records the section's base as the parameter MQTT_Base_Address.
        QCOMPARE(U32(Bank_Content(Bank_Variant::Main, 1), Par::MQTT_Base_Address), 0xA0000u);
        // Mode 2 and port 1883 appear even though ParGen sets neither.
        QCOMPARE(U32(main, 0), 2u);
        QCOMPARE(U32(main, 8), 0xA00DDu);
        QCOMPARE(U16(main, 12), quint16(1883));
        QCOMPARE(U32(main, 129), 0xA0000u + 229); // the file name as the parameters hold it
        // "abc" at 221 and "xyz" at 225 come first, so the certificate's file name starts at 229.
        QCOMPARE(main.mid(229, 8), QByteArray("srv.pem\0", 8));
        // The STM32 copy is placed at 0x08100000; only its pointers may differ from the main copy.
        Compare_Copies(main, 0xA0000, Bank_Content(Bank_Variant::STM32, 3), 0x08100000);
        // A failing QCOMPARE inside Compare_Copies returns only from that helper, so the test has
        // to stop here itself.
        if (QTest::currentTestFailed())
            return;
        Compare_Copies(main, 0xA0000, Bank_Content(Bank_Variant::IMXRT, 3), 0x70260000);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(U32(Bank_Content(Bank_Variant::IMXRT, 1), Par::MQTT_Base_Address), 0x70260000u);
    }

    // The IO-Link master family with "MQTT": bank 4 of the three copies; a
    // following build without topics has none.
    void family_build()
    {
        MQTT_Project p;
        // Switched after construction, since init set the MQTT edition.
        Device_Type = Edition::IOLink_Master;
        QVERIFY(p.ParGen("<Select_IIoT_Protocol_Select_IIoT_Protocol>MQTT</Select_IIoT_Protocol_Select_IIoT_Protocol>"
                         "<MQTT_Server_URL>broker</MQTT_Server_URL><NTP_Server_URL>ntp</NTP_Server_URL>"));
        QVERIFY(p.Topics(
                {Pub("a"), Pub("b")},
                {"Topic=\"s\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" Template=\"$VALUE$\""}));
        QString why;
        QVERIFY2(Run_Builder(Edition::IOLink_Master, &why), qPrintable(why));
        const QByteArray main = Bank_Content(Bank_Variant::Main, 4);
        QCOMPARE(U32(main, 113), 2u);
        QCOMPARE(U32(main, 97), 1u);
        // The family places the section at 0xB0000, not at 0xA0000.
        QCOMPARE(U32(Bank_Content(Bank_Variant::Main, 1), Par::MQTT_Base_Address), 0xB0000u);
        Compare_Copies(main, 0xB0000, Bank_Content(Bank_Variant::STM32, 4), 0x08120000);
        if (QTest::currentTestFailed())
            return;
        Compare_Copies(main, 0xB0000, Bank_Content(Bank_Variant::IMXRT, 4), 0x70280000);
        if (QTest::currentTestFailed())
            return;
        // The STM32 bank 4 file is in the build's output list.
        QVERIFY(Built_Bank_Files().contains(TBank_File{Bank_Variant::STM32, 4}));

        // Rebuilding without the topic file must not keep the earlier topics.
        QVERIFY(QFile::remove(MQTT_Set_Topic_File));
        QVERIFY2(Run_Builder(Edition::IOLink_Master, &why), qPrintable(why));
        const QByteArray again = Bank_Content(Bank_Variant::Main, 4);
        QCOMPARE(U32(again, 113), 0u);
        QCOMPARE(U32(again, 97), 0u);
        // 221 header bytes, "broker" with its NUL (7 bytes) and "ntp" with its NUL (4 bytes): the
        // ParGen texts remain.
        QCOMPARE(again.size(), 221 + 7 + 4);
    }

private:
    // Two copies differ only in their pointers, each by the bases' difference.
    void Compare_Copies(const QByteArray &a, quint32 base_a, const QByteArray &b, quint32 base_b)
    {
        // Sizes first, since every offset below indexes both arrays.
        QCOMPARE(a.size(), b.size());
        // Pointer fields of the header and of the entries.
        QVector<quint32> ptrs = {8, 101, 105, 109, 117, 129, 141, 149, 161, 165, 212};
        // Offsets of the header's 12-byte string blocks; a block holds pointers at +0 and +8 only
        // when it is not empty.
        QVector<quint32> blocks = {23, 47, 59, 73, 85, 174, 186, 200};
        // n subscribe and m publish entries, read from the first copy; their tables add pointer
        // fields.
        const quint32 n = U32(a, 97), m = U32(a, 113);
        for (quint32 i = 0; i < n; ++i) {
            blocks << U32(a, 101) - base_a + 12 * i;
            const quint32 e = U32(a, 109) - base_a + 27 * i;
            // The template pointer and the output template pointer of each 27-byte subscribe
            // entry.
            ptrs << e + 12 << e + 16;
        }
        for (quint32 i = 0; i < m; ++i) {
            const quint32 e = U32(a, 117) - base_a + 49 * i;
            // Description, input template and output template pointers of each 49-byte publish
            // entry; its topic at +4 is a block.
            ptrs << e << e + 21 << e + 25;
            blocks << e + 4;
        }
        // An empty block is zero words, and 0 minus two different bases would not match, so only
        // non-zero blocks add their pointers.
        for (quint32 at : blocks) {
            if (U32(a, at) != 0)
                ptrs << at << at + 8;
        }
        // Works on copies so the pointer words can be cleared before the byte comparison.
        QByteArray x = a, y = b;
        for (quint32 at : ptrs) {
            // Each pointer must lie at the same distance from its own copy's base.
            QCOMPARE(U32(y, at) - base_b, U32(x, at) - base_a);
            Put32(x, at, 0);
            Put32(y, at, 0);
        }
        // With pointers zeroed, every other byte must be equal; hex makes a failure's difference
        // readable.
        QCOMPARE(x.toHex(), y.toHex());
    }
};

// Runs the tests with a QCoreApplication only, as no widget is created.
QTEST_GUILESS_MAIN(TestMQTTSection)
#include "tst_mqtt_section.moc"
