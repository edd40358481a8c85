// The BACnet EDE file: lines of fixture configurations at a fixed time,
// compared as text; failures that leave an older file whole. Every EDE
// written passes the EDE rule check of tests/support and describes the
// image built from the same files, and the check itself finds the faults it
// names.
#include <QTest>
#include <QStringDecoder>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "rules_fieldbus/ede_file.h"
#include "support/ede_check.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// The writers under test get this time through a clock callback. This keeps the
// TIMESTAMP_OF_LAST_CHANGE line fixed, so Ede_Head and whole_file can spell it out.
const QDateTime Fixed_Time(QDate(2026, 3, 7), QTime(9, 5, 3));

// Makes text fit an XML attribute value. toHtmlEscaped covers &, <, > and the double quote. CR, LF
// and tab become character references because an XML reader turns literal whitespace in an
// attribute into a space. This is what lets the rows with a line end or a tab in a Mnemonic reach
// the writer as those characters.
QByteArray Escaped(const QString &text)
{
    return text.toHtmlEscaped()
            .replace(QLatin1String("\r"), QLatin1String("&#13;"))
            .replace(QLatin1String("\n"), QLatin1String("&#10;"))
            .replace(QLatin1String("\t"), QLatin1String("&#9;"))
            .toUtf8();
}

// One object row: Data_Type, Eng_Unit, Mnemonic (the rest as the editor
// writes it; a Start Bit and a Length every type accepts).
QByteArray Row(const QString &type, const QString &unit, const QString &mnemonic)
{
    // All three varying attributes go through Escaped. A Mnemonic such as "Tank" in double quotes,
    // or one holding CR LF, therefore stays a single attribute and reaches the reader unchanged.
    return "<row Data_Type=\"" + Escaped(type) + "\" Eng_Unit=\"" + Escaped(unit)
           + "\" Position=\"0\" Bit=\"0\" Length=\"1\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"" + Escaped(mnemonic)
           + "\"/>";
}

// The fields of a line as a CSV reader with ";" reads them: a field that
// begins with '"' is quoted up to the next '"' that is not doubled.
QStringList Csv_Fields(const QString &line)
{
    // The fields are built one character at a time. For a;"b;c"; the result is three fields: a,
    // then b;c (its semicolon kept because it is quoted), then an empty field after the last ";".
    QStringList fields;
    QString field;
    // True between an opening quote and the quote that closes it. While it is set, ";" is kept as
    // text.
    bool quoted = false;
    // True at the start of the line and right after each ";". Only a quote in that position opens
    // quoting; a quote in the middle of a field is kept as a plain character.
    bool at_start = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote yields one quote, and ++i skips its second half. A
            // single quote ends the quoting, and any characters after it join the same field.
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                field += line.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"') && at_start) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            fields << field;
            field.clear();
            at_start = true;
            // The continue leaves at_start true for the next character, so a quote right after ";"
            // opens a quoted field.
            continue;
        } else {
            field += c;
        }
        at_start = false;
    }
    // The field in progress is always added after the loop. So a line that ends in ";" gives an
    // empty last field, and seven fields plus the closing ";" count as 8.
    fields << field;
    return fields;
}

// Builds the object file: a read table and a write table, with the write table present but empty
// when no rows are given. The failures rows that drop a section pass raw bytes instead of calling
// this.
QByteArray Objects(const QByteArray &read, const QByteArray &write = QByteArray())
{
    return "<BACnet_to_Modbus>\n  <BACnet_in_Read>" + read + "</BACnet_in_Read>\n  <BACnet_in_Write>" + write
           + "</BACnet_in_Write>\n</BACnet_to_Modbus>\n<!--SW_VERSION = 1.101-->\n";
}

// Wraps the given elements in Par_Gen. The caller chooses which of BACnet_Type, the instances and
// the name-length setting are present.
QByteArray ParGen(const QByteArray &elements)
{
    return "<Par_Gen>" + elements + "</Par_Gen>\n<!--SW_VERSION = 1.000-->\n";
}

// Gives the device both instances with BACnet_Type 0. The object lines then show 1234, whereas the
// MS/TP row, with type 1 and the same instances, shows 77. This proves the type picks which
// element names the device.
const QByteArray IP_1234 = "<BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"
                           "<BACnet_Ser_DEV_IDE>77</BACnet_Ser_DEV_IDE>";

// The head of an EDE file up to its object lines, for the checks' own tests.
const QByteArray Ede_Head = "PROJECT_NAME; d-QB41215-P;;;;;;\r\n"
                            "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                            "TIMESTAMP_OF_LAST_CHANGE;09:05:03 07/03/2026;;;;;;\r\n"
                            "AUTHOR_OF_LAST_CHANGE;d;;;;;;\r\n"
                            "VERSION_OF_LAYOUT;2;;;;;;\r\n"
                            "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
                            "# keyname;device obj.-instance;object-name;object-type;object-instance;"
                            "description;unit-code;\r\n";

} // namespace

// Each test writes the configuration files into a fresh temporary folder, runs the EDE writer at
// Fixed_Time, and compares the lines or the refusal text. The last two groups of tests check that
// the checks from tests/support report the faults they name.
class TestEDEFile : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    // The path the EDE file is written to. init sets it to objects.csv in the project folder; the
    // folder-path failure row points it at a directory instead.
    QString out;

    // The faults of a written EDE: the rule check, and the image built from
    // the same files (names of 32 characters when ParGen.xml says so).
    QStringList Faults(const QByteArray &bytes)
    {
        // A plain text search for the value 1 of the setting. Any other value, or no element at
        // all, makes the image check compare names of 16 characters.
        const bool long_names = Read_Test_File(ParGen_File).contains("<BACnet_Desc_Chars_Limit>1<");
        // Both checks run, and their faults are joined into one list. The rule check looks at the
        // text alone; the image check compares each line with the objects built from the same
        // object file.
        return Check_EDE_Rules(bytes) + Check_EDE_Against_Image(bytes, long_names);
    }

    // Writes the EDE at the fixed time and returns its lines (without the
    // line ends); empty on failure, with the reason in `error`. Every file
    // written passes the rule check and describes the image.
    QStringList Ede(QString *error = nullptr)
    {
        // The lambda replaces the clock, so every file written here carries the time of
        // Fixed_Time.
        TEDE_File_Writer w([] { return Fixed_Time; });
        QString why;
        if (!w.Write(out, &why)) {
            if (error)
                *error = why;
            // An empty list signals a failure. A successful write always has the seven header
            // lines, so callers can tell the two apart with isEmpty.
            return {};
        }
        const QByteArray bytes = Read_Test_File(out);
        const QStringList faults = Faults(bytes);
        if (!faults.isEmpty()) {
            qWarning().noquote() << faults.join(QLatin1Char('\n'));
            // A file that fails the checks gives one marker line, not an empty list. Comparisons
            // then fail on the lines instead of being read as a refused write, and the faults
            // themselves go to the warning log.
            return {QStringLiteral("rule check failed")};
        }
        // Latin-1 decoding is enough for the tests that read lines this way. object_lines decodes
        // Windows-1252 itself, because its names include characters beyond Latin-1.
        QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        // The file ends in CR LF, so split leaves one empty last element. Once it is removed, the
        // number of lines equals the number of CR LF pairs.
        lines.removeLast(); // after the last CR LF
        return lines;
    }
    // The first seven lines are the header: five keyword lines and two lines starting with #.
    // Object lines begin at index 7.
    QStringList Objects_Of(const QStringList &lines) { return lines.mid(7); }

private slots:
    // The failure tests compare messages word for word, so the default texts are loaded once
    // before any test runs.
    void initTestCase() { Load_Default_Texts(); }

    // Runs before every test. The new temporary folder keeps files written by one test away from
    // the next. Device_Type is reset because header_of_edition_and_name changes it.
    void init()
    {
        dir = std::make_unique<TempProgramDir>();
        Device_Type = 5;
        QVERIFY(Open_Test_Configuration());
        // init sets out here; a test may change it, and the next init restores it.
        out = Project_Path + QStringLiteral("/objects.csv");
    }

    // One Analog Input gives the whole file: the header and one object line. The key name joins
    // the device instance, the Mnemonic and the object instance with underscores, giving
    // 1234_Temp_0. The fields after it are device instance 1234, object name Temp, object type 0,
    // instance 0, description Temp and unit 62.
    void whole_file()
    {
        QVERIFY(Write_Test_File(ParGen_File, ParGen(IP_1234 + "<BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit>")));
        QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File, Objects(Row("Analog Input", "62", "Temp"))));
        const QStringList lines = Ede();
        QCOMPARE(lines, (QStringList{
                                "PROJECT_NAME; www.brivak.example-QB41215-P1;;;;;;",
                                "VERSION_OF_REFERENCEFILE;1.0;;;;;;",
                                "TIMESTAMP_OF_LAST_CHANGE;09:05:03 07/03/2026;;;;;;",
                                "AUTHOR_OF_LAST_CHANGE;www.brivak.example;;;;;;",
                                "VERSION_OF_LAYOUT;2;;;;;;",
                                "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;",
                                "# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
                                "unit-code;",
                                "1234_Temp_0;1234;Temp;0;0;Temp;62;",
                        }));
        // The raw bytes confirm CR LF line ends, with one after the last line too. 8 pairs are the
        // 7 header lines plus the single object line.
        const QByteArray bytes = Read_Test_File(out);
        QVERIFY(bytes.startsWith("PROJECT_NAME"));
        QVERIFY(bytes.endsWith(";62;\r\n"));
        QCOMPARE(bytes.count("\r\n"), 8);
    }

    // Each row gives the ParGen.xml content, the read and write tables, and the object lines
    // expected after the header.
    void object_lines_data()
    {
        QTest::addColumn<QByteArray>("pargen"); // empty: no ParGen.xml
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QByteArray>("write");
        QTest::addColumn<QStringList>("lines");
        const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
        const QString forty = twenty + QStringLiteral("abcdefghijklmnopqrst");
        // BACnet_Type 1 makes BACnet_Ser_DEV_IDE, 77, name the device in both the key and the
        // second field. BACnet_DEV_IDE, 1234, is ignored.
        QTest::newRow("MS/TP instance") << ParGen("<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"
                                                  "<BACnet_Ser_DEV_IDE>77</BACnet_Ser_DEV_IDE>")
                                        << Row("Analog Input", "62", "Temp") << QByteArray()
                                        << QStringList{"77_Temp_0;77;Temp;0;0;Temp;62;"};
        // The read and write tables share one counter per object type, and write rows come after
        // read rows. So r gets instance 0 and w gets 1, and the object instance appears at the end
        // of the key.
        QTest::newRow("read and write Analog Value")
                << ParGen(IP_1234) << Row("Analog Value", "95", "r") << Row("Analog Value", "95", "w")
                << QStringList{"1234_r_0;1234;r;2;0;r;95;", "1234_w_1;1234;w;2;1;w;95;"};
        QTest::newRow("three Multi State Value")
                << ParGen(IP_1234) << Row("Multi State Value", "95", "a") + Row("Multi State Value", "95", "b")
                << Row("Multi State Value", "95", "c")
                << QStringList{"1234_a_0;1234;a;19;0;a;95;", "1234_b_1;1234;b;19;1;b;95;",
                               "1234_c_2;1234;c;19;2;c;95;"};
        // Each type counts from 0 on its own, so most lines show instance 0. Integer Value and
        // Binary Value occur in both tables, so iv2 and bv2 get instance 1. The lower-case "binary
        // value" is read as Binary Value, which gives type 5.
        QTest::newRow("every editor type, counted per type")
                << ParGen(IP_1234)
                << Row("Binary Input", "95", "bi") + Row("Life Safety Point", "95", "lsp")
                           + Row("Life Safety Zone", "95", "lsz") + Row("Accumulator", "95", "acc")
                           + Row("Multi State Input", "95", "msi") + Row("Integer Value", "95", "iv")
                           + Row("binary value", "95", "bv")
                << Row("Analog Out", "95", "ao") + Row("Binary Out", "95", "bo") + Row("Access Door", "95", "ad")
                           + Row("Large Analog Value", "95", "lav") + Row("Positive Integer Value", "95", "piv")
                           + Row("Multi State Output", "95", "mso") + Row("Integer Value", "95", "iv2")
                           + Row("Binary Value", "95", "bv2")
                << QStringList{"1234_bi_0;1234;bi;3;0;bi;95;",     "1234_lsp_0;1234;lsp;21;0;lsp;95;",
                               "1234_lsz_0;1234;lsz;22;0;lsz;95;", "1234_acc_0;1234;acc;23;0;acc;95;",
                               "1234_msi_0;1234;msi;13;0;msi;95;", "1234_iv_0;1234;iv;45;0;iv;95;",
                               "1234_bv_0;1234;bv;5;0;bv;95;",     "1234_ao_0;1234;ao;1;0;ao;95;",
                               "1234_bo_0;1234;bo;4;0;bo;95;",     "1234_ad_0;1234;ad;30;0;ad;95;",
                               "1234_lav_0;1234;lav;46;0;lav;95;", "1234_piv_0;1234;piv;48;0;piv;95;",
                               "1234_mso_0;1234;mso;14;0;mso;95;", "1234_iv2_1;1234;iv2;45;1;iv2;95;",
                               "1234_bv2_1;1234;bv2;5;1;bv2;95;"};
        // Types the editor does not offer are still written, here Datetime Value as 44 and
        // CHARACTERSTRING VALUE as 40. The Analog Input counter goes on past them, so a2 gets
        // instance 1.
        QTest::newRow("types only other files hold")
                << ParGen(IP_1234)
                << Row("Analog Input", "1", "a") + Row("Datetime Value", "1", "d")
                           + Row("CHARACTERSTRING VALUE", "1", "c") + Row("Analog Input", "1", "a2")
                << QByteArray()
                << QStringList{"1234_a_0;1234;a;0;0;a;1;", "1234_d_0;1234;d;44;0;d;1;", "1234_c_0;1234;c;40;0;c;1;",
                               "1234_a2_1;1234;a2;0;1;a2;1;"};
        // With no name-length setting, the key keeps all 20 characters, while the object name and
        // the description keep only the first 16.
        QTest::newRow("20 characters: whole key, names cut at 16")
                << ParGen(IP_1234) << Row("Analog Input", "62", twenty) << QByteArray()
                << QStringList{"1234_" + twenty + "_0;1234;ABCDEFGHIJKLMNOP;0;0;ABCDEFGHIJKLMNOP;62;"};
        // Setting 1 allows 32 characters: forty is cut to 32, and twenty stays whole. Both share
        // the same first 16 characters, so with the shorter names they would be one name; the
        // failures rows refuse that case.
        QTest::newRow("32-character setting: names equal in their first 16 differ")
                << ParGen(IP_1234 + "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>")
                << Row("Analog Input", "62", forty) + Row("Analog Input", "62", twenty) << QByteArray()
                << QStringList{"1234_" + forty + "_0;1234;" + forty.left(32) + ";0;0;" + forty.left(32) + ";62;",
                               "1234_" + twenty + "_1;1234;" + twenty + ";0;1;" + twenty + ";62;"};
        // Units are read the way the image reads them and written in decimal. " 0x3E", with its
        // leading blank, gives 62, and "$5F" gives 95. "0065535" gives 65535, so leading zeros are
        // not read as octal: in octal it would be 27485.
        QTest::newRow("units as the image reads them, in decimal")
                << ParGen(IP_1234) << Row("Analog Input", " 0x3E", "u") + Row("Analog Input", "$5F", "v")
                << Row("Analog Out", "0065535", "w")
                << QStringList{"1234_u_0;1234;u;0;0;u;62;", "1234_v_1;1234;v;0;1;v;95;",
                               "1234_w_0;1234;w;1;0;w;65535;"};
        // A hexadecimal instance is written in decimal: 0x3FFFFE is 4194302, the highest value the
        // failures rows accept. There is no BACnet_Type element, and BACnet_DEV_IDE names the
        // device.
        QTest::newRow("device instance as the image reads it, in decimal")
                << ParGen("<BACnet_DEV_IDE>0x3FFFFE</BACnet_DEV_IDE>") << Row("Analog Input", "62", "x") << QByteArray()
                << QStringList{"4194302_x_0;4194302;x;0;0;x;62;"};
        // Instance 0 is a valid device and is not taken as a missing instance.
        QTest::newRow("MS/TP device instance 0")
                << ParGen("<BACnet_Type>1</BACnet_Type><BACnet_Ser_DEV_IDE>0</BACnet_Ser_DEV_IDE>")
                << Row("Analog Input", "62", "x") << QByteArray() << QStringList{"0_x_0;0;x;0;0;x;62;"};
        // The trailing object instance keeps keys apart even when Mnemonics hold underscores. a
        // with instance 0 gives 1234_a_0; a_0 with instance 1 gives 1234_a_0_1; _ in the write
        // table with instance 0 gives 1234___0.
        QTest::newRow("underscores in names: key names stay apart")
                << ParGen(IP_1234) << Row("Analog Input", "62", "a") + Row("Analog Input", "62", "a_0")
                << Row("Analog Out", "62", "_")
                << QStringList{"1234_a_0;1234;a;0;0;a;62;", "1234_a_0_1;1234;a_0;0;1;a_0;62;",
                               "1234___0;1234;_;1;0;_;62;"};
        // Characters above U+00FF after the cut stand in the key name only.
        QTest::newRow("Windows-1252 characters")
                << ParGen(IP_1234)
                << Row("Analog Input", "62", QString::fromUtf8("Temp \u00b0C \u00b1\u00b5 \u00ff abc\u20ac\u2013"))
                << QByteArray()
                << QStringList{QString::fromUtf8("1234_Temp \u00b0C \u00b1\u00b5 \u00ff abc\u20ac\u2013_0;1234;"
                                                 "Temp \u00b0C \u00b1\u00b5 \u00ff abc;0;0;"
                                                 "Temp \u00b0C \u00b1\u00b5 \u00ff abc;62;")};
    }
    // Calls the writer directly, not through Ede, so a refusal shows its reason. The bytes are
    // decoded as Windows-1252 so that characters such as the euro sign and the dash compare as
    // written.
    void object_lines()
    {
        QFETCH(QByteArray, pargen);
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, write);
        QFETCH(QStringList, lines);
        if (!pargen.isEmpty())
            QVERIFY(Write_Test_File(ParGen_File, pargen));
        // The object file is written even when the write table is empty, so the writer always
        // finds both sections.
        QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File, Objects(read, write)));
        TEDE_File_Writer w([] { return Fixed_Time; });
        QString why;
        QVERIFY2(w.Write(out, &why), qPrintable(why));
        const QByteArray bytes = Read_Test_File(out);
        const QStringList faults = Faults(bytes);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // In Windows-1252, bytes 0x80 to 0x9F stand for characters such as the euro sign, which
        // Latin-1 decoding would turn into control characters.
        QStringDecoder dec("windows-1252");
        QStringList got = QString(dec.decode(bytes)).split(QStringLiteral("\r\n"));
        // Drops the empty element left after the final CR LF, as Ede does.
        got.removeLast();
        QCOMPARE(got.mid(7), lines);
        // A CSV reader reads every object line back as its seven fields and
        // the empty one after the last ";".
        for (const QString &line : got.mid(7))
            QVERIFY2(Csv_Fields(line).size() == 8, qPrintable(line));
    }

    // Nothing of one generation reaches the next.
    void generations_are_independent()
    {
        // The first configuration sets the 32-character names and device instance 1234.
        QVERIFY(Write_Test_File(ParGen_File, ParGen(IP_1234 + "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>")));
        QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File,
                                Objects(Row("Analog Input", "62", "ABCDEFGHIJKLMNOPQRST"))));
        // With the setting, the 20-character Mnemonic stays whole in the object name and the
        // description.
        QCOMPARE(Objects_Of(Ede()), QStringList{"1234_ABCDEFGHIJKLMNOPQRST_0;1234;ABCDEFGHIJKLMNOPQRST;0;0;"
                                                "ABCDEFGHIJKLMNOPQRST;62;"});
        // The next configuration: a ParGen.xml without the setting.
        QVERIFY(Write_Test_File(ParGen_File, ParGen("<BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>9</BACnet_DEV_IDE>")));
        // Without the setting, the names are cut to 16 again, and device 9 replaces 1234. Neither
        // the setting nor the instance is kept from the file written before.
        QCOMPARE(Objects_Of(Ede()),
                 QStringList{"9_ABCDEFGHIJKLMNOPQRST_0;9;ABCDEFGHIJKLMNOP;0;0;ABCDEFGHIJKLMNOP;62;"});
        // Without ParGen.xml the earlier device instance is not taken.
        const QByteArray earlier = Read_Test_File(out);
        // With ParGen.xml gone there is no device instance. The writer refuses rather than reuse
        // 9.
        QFile::remove(ParGen_File);
        QString why;
        QVERIFY(Ede(&why).isEmpty());
        // The message gives the path with native separators and tells where to enter the Device
        // Identifier.
        QCOMPARE(why, QDir::toNativeSeparators(ParGen_File)
                              + " gives no BACnet device instance (element BACnet_DEV_IDE), so the EDE file "
                                "cannot name the device. Enter the Device Identifier in the BACnet Slave panel of "
                                "Set Communication and save the parameters.");
        QCOMPARE(Read_Test_File(out), earlier);
    }

    void header_of_edition_and_name()
    {
        // No object file and no ParGen.xml: the header alone, which names
        // no device.
        QFile::remove(BACnet_Slave_SetAccess_File);
        Project_Name = QStringLiteral("Plant;A");
        // With no object file and no ParGen.xml, the header is still written. Compare the "no
        // ParGen.xml" failure row, where one object makes the missing device instance an error.
        const QStringList five = Ede();
        QCOMPARE(five.size(), 7); // no object file: the header only
        QCOMPARE(five.at(0), QString("PROJECT_NAME; www.brivak.example-QB41215-Plant A;;;;;;"));
        Device_Type = 16;
        QCOMPARE(Get_EDE_Model_Code(), QString());
        QCOMPARE(Ede().at(0), QString("PROJECT_NAME; www.brivak.example--Plant A;;;;;;"));
    }

    // The stamp is hours:minutes:seconds on a 24-hour clock, then day/month/year. Every part has
    // leading zeros, and midnight is written as 00:00:00.
    void time_stamp_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        QTest::newRow("leading zeros") << QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3)) << "09:05:03 07/03/2026";
        QTest::newRow("24-hour clock") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)) << "23:59:59 31/12/1999";
        QTest::newRow("midnight") << QDateTime(QDate(2030, 1, 1), QTime(0, 0, 0)) << "00:00:00 01/01/2030";
    }
    void time_stamp()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        QCOMPARE(Get_EDE_TimeStamp(at), text);
    }

    // Type texts are matched without regard to case, but blanks are not trimmed. "Analog Output"
    // is refused because the text used is "Analog Out", and Octet String and the empty text also
    // give -1.
    void object_types_and_instances()
    {
        // The image's reading: upper-cased, not trimmed, its 18 types.
        QCOMPARE(Get_BACnet_Object_Type("analog out"), 1);
        QCOMPARE(Get_BACnet_Object_Type("POSITIVE INTEGER VALUE"), 48);
        QCOMPARE(Get_BACnet_Object_Type("DateTime Value"), 44);
        QCOMPARE(Get_BACnet_Object_Type("  analog out "), -1);
        QCOMPARE(Get_BACnet_Object_Type("Octet String"), -1);
        QCOMPARE(Get_BACnet_Object_Type("Analog Output"), -1);
        QCOMPARE(Get_BACnet_Object_Type(""), -1);
        // Holds the per-type instance counters the writer uses.
        TBACnet_EDE_Data d;
        QCOMPARE(Next_BACnet_Instance(d, 19), 0);
        QCOMPARE(Next_BACnet_Instance(d, 19), 1);
        // 99 shares the Analog Input counter. So this call takes 0, and the next call for type 0
        // gets 1.
        QCOMPARE(Next_BACnet_Instance(d, 99), 0); // counts with Analog Input
        QCOMPARE(Next_BACnet_Instance(d, 0), 1);
        // Resets every counter, so type 19 starts again from 0.
        Clear_BACnet_Instances(d);
        QCOMPARE(Next_BACnet_Instance(d, 19), 0);
    }

    // A generation that fails writes nothing: the older file stays whole and
    // the reason is told.
    void failures_data()
    {
        // The columns are the object file, the ParGen.xml content, whether out names a folder, and
        // a part of the expected message. A message passes if it holds that part.
        QTest::addColumn<QByteArray>("objects");
        QTest::addColumn<QByteArray>("pargen"); // empty: no ParGen.xml
        QTest::addColumn<bool>("to_folder");    // the path names a folder
        QTest::addColumn<QString>("reason");
        // A file cut off before its closing elements is refused, and the message names the object
        // file.
        QTest::newRow("object file not well-formed") << QByteArray("<BACnet_to_Modbus><BACnet_in_Read>")
                                                     << ParGen(IP_1234) << false << "BACnet_Slave_SetAccess.xml";
        // A well-formed file still needs both sections; the message names the one that is absent.
        QTest::newRow("write section missing") << QByteArray("<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>")
                                               << ParGen(IP_1234) << false << "BACnet_in_Write";
        QTest::newRow("read section missing") << QByteArray("<BACnet_to_Modbus><BACnet_in_Write/></BACnet_to_Modbus>")
                                              << ParGen(IP_1234) << false << "BACnet_in_Read";
        // A ParGen.xml that is not well-formed is refused and named, even though the object file
        // is valid.
        QTest::newRow("ParGen.xml not well-formed")
                << Objects(Row("Analog Input", "62", "x")) << QByteArray("<Par_Gen>") << false << "ParGen.xml";
        // The device keeps the name cut to 16 (or 32) characters; the key
        // name carries the whole Mnemonic, in Windows-1252.
        QTest::newRow("character outside Windows-1252, after the cut")
                << Objects(Row("Analog Input", "62", "a") + Row("Analog Input", "62", "b")
                                   + Row("Analog Input", "62", QString::fromUtf8("ABCDEFGHIJKLMNOP \u03a9")),
                           Row("Analog Out", "62", "c"))
                << ParGen(IP_1234) << false
                << QString::fromUtf8("BACnet_Slave_SetAccess.xml: Error row 3!! [BACnet in Read] Mnemonic holds "
                                     "the character \"\u03a9\" (U+03A9) after its first 16 characters: the device "
                                     "keeps only the first 16 as the object's name, but the EDE file's key name "
                                     "carries the whole Mnemonic, and the EDE file's Windows-1252 character set has "
                                     "no such character; remove or replace it in the Mnemonic");
        // A character beyond U+FFFF is shown by its code point, U+1F600, not by its two UTF-16
        // halves. The row number counts within the write table.
        QTest::newRow("character outside the BMP, after the cut")
                << Objects(Row("Analog Input", "62", "a"),
                           Row("Analog Out", "62", QString::fromUtf8("ABCDEFGHIJKLMNOPx\U0001F600")))
                << ParGen(IP_1234) << false
                << QString::fromUtf8("Error row 1!! [BACnet in Write] Mnemonic holds the character \"\U0001F600\" "
                                     "(U+1F600) after its first 16 characters");
        // Here the cut is at 32: the arrow is character 33, so it appears only in the key name,
        // which Windows-1252 cannot carry.
        QTest::newRow("character outside Windows-1252, after the cut to 32")
                << Objects(Row("Analog Input", "62", QString(32, 'n') + QString::fromUtf8("\u2192")))
                << ParGen(IP_1234 + "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>") << false
                << QString::fromUtf8("Error row 1!! [BACnet in Read] Mnemonic holds the character \"\u2192\" "
                                     "(U+2192) after its first 32 characters: the device keeps only the first 32");

        // The empty message part matches any text. The row only checks that writing to a folder
        // fails and that the folder is left in place.
        QTest::newRow("path is a folder") << Objects(Row("Analog Input", "62", "x")) << ParGen(IP_1234) << true << "";
        // What the image refuses, the EDE file refuses with the same message.
        QTest::newRow("a row the checks refuse")
                << Objects(Row("Analog Input", "62", "a") + Row("Analog Input", "kW", "b")) << ParGen(IP_1234) << false
                << "BACnet_Slave_SetAccess.xml: Error row 2!! [BACnet in Read] Eng. Unit must be between 0 and 65535";
        // 1001 read rows and 1000 write rows make 2001, one more than the limit of 2000. So the
        // limit counts both tables together.
        QTest::newRow("2001 objects, above the editor's limit")
                << Objects(Row("Analog Input", "62", "a").repeated(1001), Row("Analog Out", "62", "b").repeated(1000))
                << ParGen(IP_1234) << false
                << "BACnet_Slave_SetAccess.xml: Error!! Too many Requests. Max requests 2000";
        // For 6000 rows, the refusal names the image's limit of 2047, not the editor's limit of
        // 2000.
        QTest::newRow("6000 objects, more than the image holds")
                << Objects(Row("Analog Input", "62", "a").repeated(6000)) << ParGen(IP_1234) << false
                << "BACnet_Slave_SetAccess.xml holds 6000 BACnet objects; the configuration image holds at most 2047";
        // With 32-character names the limit is 1000, so 1001 rows are refused.
        QTest::newRow("1001 objects with 32-character names")
                << Objects(Row("Analog Input", "62", "a").repeated(1001))
                << ParGen(IP_1234 + "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>") << false
                << "Error!! Too many Requests. Max requests 1000";
        // Rows the image does not take, which would shift the instances of
        // the objects after them.
        const QString file = QStringLiteral("BACnet_Slave_SetAccess.xml: ");
        // The end of every message about a row whose type text the image does not take.
        const QString not_held = QStringLiteral(" is none of the object types the configuration image holds, so the "
                                                "EDE file cannot list the object as the device has it");
        // Because blanks are not trimmed, " Analog Input" is an unknown type, and the row is
        // refused rather than skipped.
        QTest::newRow("type text with a leading blank")
                << Objects(Row(" Analog Input", "62", "a") + Row("Analog Input", "62", "b")) << ParGen(IP_1234) << false
                << file + "Error row 1!! [BACnet in Read] Data Type \" Analog Input\"" + not_held;
        QTest::newRow("type text with a trailing blank")
                << Objects(Row("Analog Input", "62", "a"), Row("Analog Out ", "62", "b")) << ParGen(IP_1234) << false
                << "Error row 1!! [BACnet in Write] Data Type \"Analog Out \"" + not_held;
        QTest::newRow("unknown type text")
                << Objects(Row("Analog Inputs", "62", "a") + Row("Analog Input", "62", "b")) << ParGen(IP_1234) << false
                << "Error row 1!! [BACnet in Read] Data Type \"Analog Inputs\"" + not_held;
        // Octet String is refused in the second row of the write table; the Analog Out row before
        // it is valid.
        QTest::newRow("Octet String, which the image has no table for")
                << Objects(Row("Analog Input", "62", "a"),
                           Row("Analog Out", "62", "b") + Row("Octet String", "62", "o"))
                << ParGen(IP_1234) << false << "Error row 2!! [BACnet in Write] Data Type \"Octet String\"" + not_held;
        // A row with a blank type between two valid rows is refused at its own row, 2.
        QTest::newRow("blank type between objects")
                << Objects(Row("Analog Input", "62", "a") + Row("", "", "") + Row("Analog Input", "62", "b"))
                << ParGen(IP_1234) << false << "Error row 2!! [BACnet in Read] Data Type \"\"" + not_held;
        // Mnemonics a line cannot carry as the device names the object.
        const QString cannot_carry = QStringLiteral(", which a line of the EDE file cannot carry as the device names "
                                                    "the object (\";\", double quotes and control characters are not "
                                                    "allowed)");
        // The semicolon would split the line into more fields. The blank in the next row, "a b",
        // passes, so only the semicolon is refused.
        QTest::newRow("; in a Mnemonic")
                << Objects(Row("Analog Input", "62", "a;b") + Row("Analog Input", "62", "a b")) << ParGen(IP_1234)
                << false
                << file + "Error row 1!! [BACnet in Read] Mnemonic holds the character \";\" (U+003B)" + cannot_carry;
        // The double quote in the message is itself shown between double quotes.
        QTest::newRow("\" in a Mnemonic")
                << Objects(Row("Analog Input", "62", "a"), Row("Analog Out", "62", "\"Tank\"")) << ParGen(IP_1234)
                << false
                << "Error row 1!! [BACnet in Write] Mnemonic holds the character \"\"\" "
                   "(U+0022)";
        // Row escapes CR LF, so the Mnemonic reaches the writer with both characters. The first
        // one, CR, is reported by code point only, with no quoted character.
        QTest::newRow("line end in a Mnemonic") << Objects(Row("Analog Input", "62", "a\r\nb")) << ParGen(IP_1234)
                                                << false << "Mnemonic holds the character U+000D" + cannot_carry;
        // A tab is refused even after character 16, because the key name carries the whole
        // Mnemonic.
        QTest::newRow("tab after the cut") << Objects(Row("Analog Input", "62", "ABCDEFGHIJKLMNOPQ\tR"))
                                           << ParGen(IP_1234) << false << "Mnemonic holds the character U+0009,";
        // The C1 range counts as control characters too, so 0x81 is refused by code point.
        QTest::newRow("C1 control character") << Objects(Row("Analog Input", "62", QStringLiteral("a") + QChar(0x81)))
                                              << ParGen(IP_1234) << false << "Mnemonic holds the character U+0081,";
        // Names the image holds otherwise.
        QTest::newRow("euro sign in the name")
                << Objects(Row("Analog Input", "62", QString::fromUtf8("Price \u20ac"))) << ParGen(IP_1234) << false
                << QString::fromUtf8("Error row 1!! [BACnet in Read] the object name holds the character \"\u20ac\" "
                                     "(U+20AC), which the configuration image keeps as another character, so the "
                                     "device's object name would differ from the EDE file's; use only characters "
                                     "up to U+00FF in the first 16 characters of the Mnemonic");
        // A character beyond U+FFFF within the name is refused with the same message as the euro
        // sign.
        QTest::newRow("character outside the BMP in the name")
                << Objects(Row("Analog Input", "62", QString::fromUtf8("x\U0001F600"))) << ParGen(IP_1234) << false
                << "(U+1F600), which the configuration image keeps";
        // A character whose two halves the cut parts is in the name: shown
        // whole.
        QTest::newRow("character outside the BMP across the cut")
                << Objects(Row("Analog Input", "62", QString(15, 'x') + QString::fromUtf8("\U0001F600")))
                << ParGen(IP_1234) << false
                << QString::fromUtf8("the object name holds the character \"\U0001F600\" (U+1F600)");
        // The character is within the first 32, so the name-length setting makes the message say
        // 32.
        QTest::newRow("character outside Windows-1252 in the 32-character name")
                << Objects(Row("Analog Input", "62", QString(20, 'n') + QString::fromUtf8("\u03a9")))
                << ParGen(IP_1234 + "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>") << false
                << QString::fromUtf8("Error row 1!! [BACnet in Read] the object name holds the character \"\u03a9\" "
                                     "(U+03A9), which the configuration image keeps as another character, so the "
                                     "device's object name would differ from the EDE file's; use only characters "
                                     "up to U+00FF in the first 32 characters of the Mnemonic");
        // Names BACnet does not allow in one device.
        QTest::newRow("empty Mnemonic") << Objects(Row("Analog Input", "62", "a"), Row("Analog Out", "62", ""))
                                        << ParGen(IP_1234) << false
                                        << file
                                                   + "Error row 1!! [BACnet in Write] Mnemonic is empty: every object "
                                                     "of the EDE file needs a name";
        // Names must differ across the whole device, not only within one table. The message names
        // the table and row that took the name first.
        QTest::newRow("same Mnemonic in both tables")
                << Objects(Row("Analog Input", "62", "a"), Row("Analog Out", "62", "a")) << ParGen(IP_1234) << false
                << file
                           + "Error row 1!! [BACnet in Write] object name \"a\" is already the name of row 1 of "
                             "[BACnet "
                             "in Read] (names are the Mnemonic's first 16 characters): the objects of a BACnet device "
                             "need names of their own";
        // Different object types do not make a name unique.
        QTest::newRow("same Mnemonic, other types")
                << Objects(Row("Analog Input", "62", "t") + Row("Binary Input", "62", "t")) << ParGen(IP_1234) << false
                << "Error row 2!! [BACnet in Read] object name \"t\" is already the name of row 1 of [BACnet in Read]";
        // Rows 1 and 3 share their first 16 characters. Row 2, between them, does not change that.
        QTest::newRow("equal after the cut to 16")
                << Objects(Row("Analog Input", "62", "ABCDEFGHIJKLMNOPQRST") + Row("Analog Value", "62", "x")
                           + Row("Analog Input", "62", "ABCDEFGHIJKLMNOPxyz"))
                << ParGen(IP_1234) << false
                << "Error row 3!! [BACnet in Read] object name \"ABCDEFGHIJKLMNOP\" is already the name of row 1 of "
                   "[BACnet in Read] (names are the Mnemonic's first 16 characters)";
        // 32 m followed by 1, and 33 m, are equal in their first 32 characters.
        QTest::newRow("equal after the cut to 32")
                << Objects(Row("Analog Input", "62", QString(32, 'm') + "1"), Row("Analog Out", "62", QString(33, 'm')))
                << ParGen(IP_1234 + "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>") << false
                << "Error row 1!! [BACnet in Write] object name \"" + QString(32, 'm')
                           + "\" is already the name of row 1 of [BACnet in Read] (names are the Mnemonic's first 32 "
                             "characters)";
        // Device instances BACnet does not have.
        const QString pargen = QDir::toNativeSeparators(QStringLiteral("/ParGen.xml"));
        // A single valid object, so each row below fails on the device instance alone.
        const QByteArray one_row = Objects(Row("Analog Input", "62", "a"));
        // 4194303 is what the parameters' form takes, BACnet's "no
        // instance".
        QTest::newRow("device instance 4194303")
                << one_row << ParGen("<BACnet_DEV_IDE>4194303</BACnet_DEV_IDE>") << false
                << pargen
                           + ": the BACnet device instance BACnet_DEV_IDE \"4194303\" is 4194303, the value BACnet "
                             "reserves for \"no instance\", which no device may have, so the EDE file cannot name "
                             "the device with it. Enter a number from 0 to 4194302 as the Device Identifier in the "
                             "BACnet Slave panel of Set Communication and save the parameters.";
        // One above the reserved value gets a different message: out of range, not reserved.
        QTest::newRow("device instance 4194304")
                << one_row << ParGen("<BACnet_DEV_IDE>4194304</BACnet_DEV_IDE>") << false
                << pargen
                           + ": the BACnet device instance BACnet_DEV_IDE \"4194304\" is not a number from 0 to "
                             "4194302. Enter a number from 0 to 4194302 as the Device Identifier in the BACnet Slave "
                             "panel of Set Communication and save the parameters.";
        // A blank inside the digits makes the whole text not a number.
        QTest::newRow("device instance 12 34") << one_row << ParGen("<BACnet_DEV_IDE>12 34</BACnet_DEV_IDE>") << false
                                               << "BACnet_DEV_IDE \"12 34\" is not a number";
        // A minus sign is not accepted.
        QTest::newRow("device instance -1")
                << one_row << ParGen("<BACnet_DEV_IDE>-1</BACnet_DEV_IDE>") << false << "BACnet_DEV_IDE \"-1\" is not";
        // 4294967297 is 2 to the 32nd plus 1, which would read as 1 if cut to 32 bits. It is
        // refused as not a number instead.
        QTest::newRow("device instance beyond 32 bits")
                << one_row << ParGen("<BACnet_DEV_IDE>4294967297</BACnet_DEV_IDE>") << false
                << "BACnet_DEV_IDE \"4294967297\" is not";
        // An empty element counts as present, but not as a number.
        QTest::newRow("device instance empty")
                << one_row << ParGen("<BACnet_DEV_IDE></BACnet_DEV_IDE>") << false << "BACnet_DEV_IDE \"\" is not";
        // An absent element gets the same message as an absent ParGen.xml.
        QTest::newRow("device instance missing")
                << one_row << ParGen("<BACnet_Type>0</BACnet_Type>") << false
                << pargen
                           + " gives no BACnet device instance (element BACnet_DEV_IDE), so the EDE file cannot name "
                             "the device. Enter the Device Identifier in the BACnet Slave panel of Set Communication "
                             "and save the parameters.";
        QTest::newRow("no ParGen.xml") << one_row << QByteArray() << false
                                       << pargen + " gives no BACnet device instance (element BACnet_DEV_IDE)";
        // With type 1 the serial instance is required, and BACnet_DEV_IDE 5 is not used in its
        // place. The message names BACnet_Ser_DEV_IDE and the Device Instance field.
        QTest::newRow("MS/TP device instance missing")
                << one_row << ParGen("<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>5</BACnet_DEV_IDE>") << false
                << "(element BACnet_Ser_DEV_IDE), so the EDE file cannot name the device. Enter the Device "
                   "Instance in the BACnet Slave panel";
        // Hexadecimal 0x3FFFFF is 4194303, so the reserved-value message applies to the serial
        // instance too.
        QTest::newRow("MS/TP device instance 4194303")
                << one_row
                << ParGen("<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>5</BACnet_DEV_IDE>"
                          "<BACnet_Ser_DEV_IDE>0x3FFFFF</BACnet_Ser_DEV_IDE>")
                << false
                << "BACnet_Ser_DEV_IDE \"0x3FFFFF\" is 4194303, the value BACnet reserves for \"no instance\", "
                   "which no device may have, so the EDE file cannot name the device with it. Enter a number from 0 "
                   "to 4194302 as the Device Instance in the BACnet Slave panel";
    }
    // Puts an older file at out, or a folder at its path, then expects the write to fail with the
    // reason and leave the older file or folder as it was.
    void failures()
    {
        QFETCH(QByteArray, objects);
        QFETCH(QByteArray, pargen);
        QFETCH(bool, to_folder);
        QFETCH(QString, reason);
        QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File, objects));
        if (!pargen.isEmpty())
            QVERIFY(Write_Test_File(ParGen_File, pargen));
        if (to_folder) {
            out = Project_Path + QStringLiteral("/folder.csv");
            // Makes a directory at the path out names, so the write has nowhere to go.
            QVERIFY(QDir().mkpath(out));
        } else {
            QVERIFY(Write_Test_File(out, "older file"));
        }
        QString why;
        // Ede reports the failure as an empty list, with its reason in why.
        QVERIFY(Ede(&why).isEmpty());
        QVERIFY(!why.isEmpty());
        QVERIFY2(why.contains(reason), qPrintable(why));
        if (to_folder)
            QVERIFY(QFileInfo(out).isDir());
        else
            QCOMPARE(Read_Test_File(out), QByteArray("older file"));
        // No file other than objects.csv, such as a temporary copy, is left in the project folder;
        // in the folder case, no such file at all.
        QCOMPARE(Dir_Entries(Project_Path).filter(QStringLiteral("objects")),
                 to_folder ? QStringList() : QStringList{"objects.csv"});
        // The other entry point fails on the same inputs.
        QVERIFY(!Build_BACnet_EDE_File(out));
    }

    // Texts Windows-1252 lacks outside the rows: the configuration name of
    // line 1, and object lines a caller builds itself (the rows are
    // refused before with their table and row).
    void texts_outside_windows_1252()
    {
        // The rows are valid here, so only the configuration name can be refused.
        QVERIFY(Write_Test_File(ParGen_File, ParGen(IP_1234)));
        QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File, Objects(Row("Analog Input", "62", "a"))));
        QVERIFY(Write_Test_File(out, "older file"));
        Project_Name = QString::fromUtf8("P1 \u03a9");
        QString why;
        QVERIFY(Ede(&why).isEmpty());
        // A name refused this way is reported with the character and its code point, and the older
        // file stays.
        QCOMPARE(why, QString::fromUtf8("The configuration name \"P1 \u03a9\" holds the character \"\u03a9\" (U+03A9), "
                                        "which the EDE file's Windows-1252 character set cannot carry (the file names "
                                        "its configuration in its first line). Make the EDE file from a "
                                        "configuration whose name has no such character."));
        QCOMPARE(Read_Test_File(out), QByteArray("older file"));

        Project_Name = QStringLiteral("P1");
        // Builds the object list directly, so the rows are never checked. The writer still refuses
        // the arrow in the key name.
        TBACnet_EDE_Data data;
        TBACnet_EDE_Obj o;
        o.Keyname = QString::fromUtf8("1_a\u2192b_0");
        data.EDE_Objects << o;
        // Fails without touching the older file and without leaving a temporary file, as the
        // checks below confirm.
        QVERIFY(!Write_BACnet_EDE_File(data, 0, out, Fixed_Time, &why));
        QCOMPARE(why, QString::fromUtf8("The EDE file cannot carry the character \"\u2192\" (U+2192) of the object "
                                        "1_a\u2192b_0 in its Windows-1252 character set."));
        QCOMPARE(Read_Test_File(out), QByteArray("older file"));
        QCOMPARE(Dir_Entries(Project_Path).filter(QStringLiteral("objects")), QStringList{"objects.csv"});
    }

    // The rule check finds what it names.
    void rule_check_finds_faults_data()
    {
        // Each row is an EDE text, built from Ede_Head and object lines, with part of the fault
        // expected; an empty part means no faults at all.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fault");
        const QByteArray head = Ede_Head;
        const QByteArray good = "1_a_0;1;a;0;0;a;62;\r\n";
        QTest::newRow("passes") << head + good << "";
        // Bytes placed before the header are reported as a byte-order mark.
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + head + good << "byte-order mark";
        QTest::newRow("LF alone") << head + "1_a_0;1;a;0;0;a;62;\n"
                                  << "LF without CR";
        QTest::newRow("last line open") << head + "1_a_0;1;a;0;0;a;62;"
                                        << "last line";
        // 0x81 has no character in Windows-1252.
        QTest::newRow("undefined byte") << head + "1_a\x81_0;1;a;0;0;a;62;\r\n"
                                        << "undefined in Windows-1252";
        QTest::newRow("eight fields") << head + "1_a_0;1;a;b;0;0;a;62;\r\n"
                                      << "not seven fields";
        // Without the closing ";", the line splits into seven pieces but is still reported as not
        // seven fields.
        QTest::newRow("no closing ;") << head + "1_a_0;1;a;0;0;a;62\r\n"
                                      << "not seven fields";
        QTest::newRow("key repeats") << head + good + "1_a_0;1;a;2;0;a;62;\r\n"
                                     << "repeats";
        // The keys differ, but the object name a repeats, and that is a fault of its own.
        QTest::newRow("object name repeats") << head + good + "1_a_x_0;1;a;2;0;a;62;\r\n"
                                             << "object name a repeats";
        QTest::newRow("empty object name") << head + "1__0;1;;0;0;;62;\r\n"
                                           << "empty object name";
        // 47 is one of the numbers the writer's type lookup never returns.
        QTest::newRow("type 47, which the image has no table for") << head + "1_a_0;1;a;47;0;a;62;\r\n"
                                                                   << "none of the 18";
        // The reserved instance is reported by the same check as a text that is no number.
        QTest::newRow("device instance 4194303") << head + "4194303_a_0;4194303;a;0;0;a;62;\r\n"
                                                 << "device instance 4194303 is not a number";
        QTest::newRow("device instance not a number") << head + "12 34_a_0;12 34;a;0;0;a;62;\r\n"
                                                      << "device instance 12 34 is not a number";
        // The unit must be decimal. 0x3E is reported even though it reads as 62.
        QTest::newRow("unit code in hexadecimal") << head + "1_a_0;1;a;0;0;a;0x3E;\r\n"
                                                  << "unit code 0x3E";
        QTest::newRow("unit code 65536") << head + "1_a_0;1;a;0;0;a;65536;\r\n"
                                         << "unit code 65536";
        QTest::newRow("quote in a field") << head + "1_a_0;1;\"a;0;0;a;62;\r\n"
                                          << "field 3 holds the character U+0022";
        QTest::newRow("tab in a field") << head + "1_a_0;1;a;0;0;a\t;62;\r\n"
                                        << "field 6 holds the character U+0009";
        QTest::newRow("type 6") << head + "1_a_0;1;a;6;0;a;62;\r\n"
                                << "none of the 18";
        // Instances of one type must run 0, 1, 2 with no gap; 0 followed by 2 is reported, and so
        // is a first instance of 1.
        QTest::newRow("instance gap") << head + good + "1_b_2;1;b;0;2;b;62;\r\n"
                                      << "without gap";
        QTest::newRow("instance from 1") << head + "1_a_1;1;a;0;1;a;62;\r\n"
                                         << "without gap";
        // Every line must name the same device; device 2 after device 1 is reported.
        QTest::newRow("two devices") << head + good + "2_b_1;2;b;0;1;b;62;\r\n"
                                     << "differs";
        QTest::newRow("header line missing")
                << QByteArray(head).replace("VERSION_OF_LAYOUT;2;;;;;;\r\n", "") + good << "VERSION_OF_LAYOUT";
        // Day 32 makes the time stamp invalid.
        QTest::newRow("time stamp") << QByteArray(head).replace("07/03/2026", "32/03/2026") + good << "time stamp";
        // A text with a single line is reported as lacking the header lines.
        QTest::newRow("too short") << QByteArray("PROJECT_NAME;x;;;;;;\r\n") << "header lines";
    }
    void rule_check_finds_faults()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fault);
        const QStringList faults = Check_EDE_Rules(bytes);
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
            return;
        }
        QVERIFY2(faults.join('\n').contains(fault), qPrintable(faults.join('\n')));
    }

    // The comparison with the image finds what it names.
    void image_check_finds_faults_data()
    {
        // Each row is a set of object lines that follow Ede_Head, with part of the fault expected;
        // an empty part means the lines match the image.
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("fault");
        // The image: Temp (row 1, analog input 0), o (row 3, analog output
        // 0), v (row 2, analog value 0).
        const QByteArray temp = "1_Temp_0;1;Temp;0;0;Temp;62;\r\n";
        const QByteArray v = "1_v_0;1;v;2;0;v;95;\r\n";
        const QByteArray o = "1_o_0;1;o;1;0;o;62;\r\n";
        QTest::newRow("describes the image") << temp + v + o << "";
        // The fault shows name, type, instance and unit joined by |, for both the image and the
        // file.
        QTest::newRow("another name") << "1_Tamp_0;1;Tamp;0;0;Tamp;62;\r\n" + v + o
                                      << "(row 1): the image holds name, type, instance, unit Temp|0|0|62, the EDE "
                                         "Tamp|0|0|62";
        QTest::newRow("another instance") << temp + "1_v_1;1;v;2;1;v;95;\r\n" + o << "v|2|0|95, the EDE v|2|1|95";
        // The image reads 0x3E as 62, while the file has the text 0x3E, so they differ.
        QTest::newRow("unit as text") << temp + v + "1_o_0;1;o;1;0;o;0x3E;\r\n"
                                      << "o|1|0|62, the EDE o|1|0|0x3E";
        // Lines are compared by position, so swapping v and o is reported at row 2.
        QTest::newRow("lines in another order") << temp + o + v << "(row 2)";
        // An extra line is reported by the two counts: 3 in the image, 4 in the file.
        QTest::newRow("a line the image lacks") << temp + v + o + "1_x_0;1;x;47;0;x;62;\r\n"
                                                << "the image holds 3 objects, the EDE lists 4";
        // A missing line is reported at the image row that has no line.
        QTest::newRow("an object the EDE lacks") << temp + v << "(row 3): no object line 3";
    }
    // The image is built from the object file written here. The unit 0x5F of v reads as 95, which
    // the v line gives in decimal. The false argument compares names of 16 characters.
    void image_check_finds_faults()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, fault);
        QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File,
                                Objects(Row("Analog Input", "62", "Temp") + Row("Analog Value", "0x5F", "v"),
                                        Row("Analog Out", "62", "o"))));
        const QByteArray head = Ede_Head;
        const QStringList faults = Check_EDE_Against_Image(head + lines, false);
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
            return;
        }
        QVERIFY2(faults.join('\n').contains(fault), qPrintable(faults.join('\n')));
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestEDEFile)
#include "tst_ede_file.moc"
