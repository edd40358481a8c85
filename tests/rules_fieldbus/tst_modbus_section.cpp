// The Modbus master request table of the configuration image: rule files of
// the RTU and TCP masters -> entries, count and encoding.
#include "rules_fieldbus/modbus_section.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/parameters.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <QDir>
#include <QMap>
#include <QtEndian>
#include <QTest>

#include <memory>

namespace {

using Attrs = QMap<QString, QString>;

// A rule row with the values an editor writes, changed by `over`.
QByteArray row(bool tcp, bool write, const Attrs &over = {})
{
    // Every row starts from the same valid values, so a test changes only the attributes it
    // checks.
    Attrs a{{"Enable", "Y"},   {"Slave_ID", "1"}, {"Type", "Holding Register"},
            {"Address", "0"},  {"NPoint", "1"},   {"PollTime", "1000"},
            {"MaxError", "3"}, {"Position", "0"}, {"Bit", "0"},
            {"Swap", "N"},     {"SwapWord", "N"}, {"Mnemonic", ""}};
    // TCP rows carry a slave address and port. Only RTU read rows get the topic index, so a TCP
    // read row has no Index_Topic unless `over` adds one. Write rows get the OnChange and OnCMD
    // switches.
    if (tcp) {
        a.insert("IP_Address", "192.168.2.10");
        a.insert("Port", "502");
    } else if (!write) {
        a.insert("Index_Topic", "-1");
    }
    if (write) {
        a.insert("OnChange", "N");
        a.insert("OnCMD", "N");
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it.value() == QLatin1String("<none>"))
            a.remove(it.key());
        else
            a.insert(it.key(), it.value());
    }
    // QMap iterates in key order, so attributes come out sorted by name. Values are HTML-escaped
    // so that quotes and ampersands stay inside the attribute.
    QByteArray s = "<row";
    for (auto it = a.begin(); it != a.end(); ++it)
        s += " " + it.key().toUtf8() + "=\"" + it.value().toHtmlEscaped().toUtf8() + "\"";
    return s + "/>";
}

QByteArray file(bool tcp, const QList<QByteArray> &reads, const QList<QByteArray> &writes)
{
    // The two editions use different root elements; each holds the read rules first, then the
    // write rules.
    QByteArray s = tcp ? "<PROFINET_Master_to_Modbus_TCP_Master>" : "<EtherNetIP_to_Modbus>";
    s += "<Modbus_Read>";
    for (const QByteArray &r : reads)
        s += r;
    s += "</Modbus_Read><Modbus_Write>";
    for (const QByteArray &w : writes)
        s += w;
    s += "</Modbus_Write>";
    s += tcp ? "</PROFINET_Master_to_Modbus_TCP_Master>" : "</EtherNetIP_to_Modbus>";
    // The trailing version comment matches what the editors append after the root element.
    return s + "\n<!--SW_VERSION = 1.000-->\n";
}

QByteArray encoded()
{
    // The buffer is prefilled with 0x77 and offers far more room than the table needs. A correct
    // save from offset 0 must therefore end at 32768 bytes, which is 1024 entries of 32 bytes.
    QByteArray buf(0x80000, char(0x77));
    // Save_ModbusM_Table returns the offset after the table. Any other result gives an empty
    // array, so every later comparison fails visibly.
    if (Save_ModbusM_Table(0, buf, 0x7FFFF) != 32768)
        return QByteArray();
    return buf.left(32768);
}

// Each call encodes the whole table again and cuts out entry i; for example, entry 2 is bytes 64
// to 95.
QByteArray entry(int i) { return encoded().mid(32 * i, 32); }

// A file saved by an editor: the golden files of the editors' tests, made by
// driving the editors' widgets.
QByteArray Editor_Golden(const QString &name)
{
    // Golden files are found beside this source file through __FILE__, so the test does not depend
    // on the working directory.
    return Read_Test_File(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/forms/golden/") + name);
}

} // namespace

class TestModbusSection : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;

    // Writes the file of the edition and reads it into a cleared table.
    [[nodiscard]] bool read(bool tcp, const QByteArray &content)
    {
        // Writes to whichever of the two paths init() set for the edition.
        if (!Write_Test_File(tcp ? ModbusTCPM_SetAccess_File : ModbusM_SetAccess_File, content))
            return false;
        // Parameters are reset so that ModbusM_Count reflects only this file, and Clear empties
        // the section's table before Read fills it. Read reports a bad file by throwing
        // Image_Build_Error, which passes through to the caller; a false return means only that
        // the file could not be written.
        Init_Parameters();
        TModbusM_Section s(tcp);
        s.Clear();
        s.Read();
        return true;
    }

    // Returns an empty string when the file was read, otherwise the text the build would report,
    // so one string covers both success and the exact message.
    QString read_error(bool tcp, const QByteArray &content)
    {
        try {
            if (!read(tcp, content))
                return QStringLiteral("the file could not be written");
        } catch (const Image_Build_Error &e) {
            return e.message();
        }
        return QString();
    }

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        // Each test gets a fresh temporary program folder, so no file one test writes is seen by
        // the next; cleanup() deletes it.
        dir = std::make_unique<TempProgramDir>();
        Project_Path = Projects_Path + QStringLiteral("/P1");
        QDir().mkpath(Project_Path);
        // The tests take the two rule file paths from these globals instead of building them
        // again.
        ModbusM_SetAccess_File = Project_Path + QStringLiteral("/ModbusM_SetAccess.xml");
        ModbusTCPM_SetAccess_File = Project_Path + QStringLiteral("/ModbusTCPM_SetAccess.xml");
    }
    void cleanup() { dir.reset(); }

    void function_and_byte_count_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("npoint");
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("bytes");
        // Byte 9 of an entry is the Modbus function code and byte 30 the count of data bytes. Bits
        // take one byte per 8 points, rounded up: 10 coils give 2 bytes and 2000 inputs give 250.
        // Registers take two bytes each, so 125 registers give 250. A write of one point uses the
        // single-write function (5 or 6), more points the multiple-write one (15 or 16). Type
        // names match in any case, and NPoint may be hexadecimal: 0x10 is 16 registers, 32 bytes.
        // A type the direction has no function for gets function 0 but is still sized as
        // registers.
        QTest::newRow("read Coil Status 10") << false << false << "Coil Status"
                                             << "10" << 1 << 2;
        QTest::newRow("read Input Status 2000") << false << false << "Input Status"
                                                << "2000" << 2 << 250;
        QTest::newRow("read Holding Register 125") << false << false << "Holding Register"
                                                   << "125" << 3 << 250;
        QTest::newRow("read input register, lower case") << false << false << "input register"
                                                         << "2" << 4 << 4;
        QTest::newRow("write Coil Status 1") << false << true << "Coil Status"
                                             << "1" << 5 << 1;
        QTest::newRow("write Coil Status 20") << false << true << "Coil Status"
                                              << "20" << 15 << 3;
        QTest::newRow("write Holding Register 1") << false << true << "Holding Register"
                                                  << "1" << 6 << 2;
        QTest::newRow("write Holding Register 10") << false << true << "Holding Register"
                                                   << "10" << 16 << 20;
        QTest::newRow("TCP write Holding Register 10") << true << true << "Holding Register"
                                                       << "10" << 16 << 20;
        QTest::newRow("write Input Register: unknown") << false << true << "Input Register"
                                                       << "3" << 0 << 6;
        QTest::newRow("unknown type") << false << false << "Analog"
                                      << "3" << 0 << 6;
        QTest::newRow("hexadecimal NPoint") << false << false << "Holding Register"
                                            << "0x10" << 3 << 32;
    }
    void function_and_byte_count()
    {
        QFETCH(bool, tcp);
        QFETCH(bool, write);
        QFETCH(QString, type);
        QFETCH(QString, npoint);
        QFETCH(int, function);
        QFETCH(int, bytes);
        // The row goes in the read or write section, matching the direction under test. The file
        // holds nothing else, so the row must become entry 0 and the count must be 1.
        const QByteArray r = row(tcp, write, {{"Type", type}, {"NPoint", npoint}});
        QVERIFY(read(tcp, write ? file(tcp, {}, {r}) : file(tcp, {r}, {})));
        QCOMPARE(Parameters.U32(Par::ModbusM_Count), 1u);
        const QByteArray e = entry(0);
        QCOMPARE(int(quint8(e[9])), function);
        QCOMPARE(int(quint8(e[30])), bytes);
    }

    void entries_in_order_without_gaps()
    {
        // The slave IDs identify the rows. The disabled row 12 is skipped without leaving a hole,
        // and the write rules follow the read rules.
        QVERIFY(read(false, file(false,
                                 {row(false, false, {{"Slave_ID", "11"}}),
                                  row(false, false, {{"Slave_ID", "12"}, {"Enable", "N"}}),
                                  row(false, false, {{"Slave_ID", "13"}})},
                                 {row(false, true, {{"Slave_ID", "21"}}), row(false, true, {{"Slave_ID", "22"}})})));
        QCOMPARE(Parameters.U32(Par::ModbusM_Count), 4u);
        const QByteArray all = encoded();
        QCOMPARE(all.size(), 32768);
        // Byte 8 of each entry holds the slave ID.
        const int ids[] = {11, 13, 21, 22};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(quint8(all[32 * i + 8])), ids[i]);
        // The 1020 entries after the four rules stay zero, which makes 1024 slots in the encoded
        // table.
        QCOMPARE(all.mid(4 * 32), QByteArray(1020 * 32, '\0'));
    }

    void rtu_entry_layout()
    {
        // Each value is chosen so that its bytes can be told apart in the dump below.
        QVERIFY(read(false, file(false,
                                 {row(false, false,
                                      {{"Position", "300"},
                                       {"Bit", "5"},
                                       {"PollTime", "70000"},
                                       {"Slave_ID", "247"},
                                       {"Address", "0x1234"},
                                       {"NPoint", "2"},
                                       {"Index_Topic", "7"},
                                       {"MaxError", "65537"},
                                       {"Float_Conv", "y"},
                                       {"Operation", "x 100"},
                                       {"Endian", "little"},
                                       {"Signed", "Y"},
                                       {"Swap", "y"}})},
                                 {})));
        const QByteArray e = entry(0);
        // All fields are little-endian. Position 300 (2c 01) and Bit 5 fill bytes 0-3, and
        // PollTime 70000 fills bytes 4-7 as 32 bits (70 11 01 00). Slave 247 is byte 8 and
        // function 3 is byte 9. Address 0x1234 is at 10-11 and NPoint 2 at 12-13. The TCP address
        // bytes 14-19 stay zero, and Index_Topic 7 is at 20-21. MaxError 65537 fills bytes 24-27
        // as 32 bits (01 00 01 00). Bytes 28-31 are conversion 7, operation 6, byte count 4 for
        // two registers, and flags 4 for Swap.
        QCOMPARE(e.toHex(' '), QByteArray("2c 01 05 00 70 11 01 00 f7 03 34 12 02 00 00 00 "
                                          "00 00 00 00 07 00 00 00 01 00 01 00 07 06 04 04"));
    }

    void rtu_flags_and_conversion_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<Attrs>("attrs");
        QTest::addColumn<int>("conversion");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("flags");
        QTest::newRow("write OnChange, Swap, SwapWord")
                << true << Attrs{{"OnChange", "Y"}, {"Swap", "Y"}, {"SwapWord", "y"}} << 0 << 0 << 13;
        QTest::newRow("float, x 100, little, signed")
                << false << Attrs{{"Float_Conv", "Y"}, {"Operation", "x 100"}, {"Endian", "little"}, {"Signed", "Y"}}
                << 7 << 6 << 0;
        // Endian and Signed match the float row above, yet without Float_Conv the conversion is 4
        // rather than 7 and the operation is 0.
        QTest::newRow("signed without float")
                << false << Attrs{{"Operation", "X 100"}, {"Endian", "LITTLE"}, {"Signed", "Y"}} << 4 << 0 << 0;
        // An operation text the image does not know leaves the operation at 0, while Float_Conv
        // alone gives conversion 2.
        QTest::newRow("float, unknown operation")
                << false << Attrs{{"Float_Conv", "Y"}, {"Operation", "X 3"}} << 2 << 0 << 0;
        QTest::newRow("float, : 0.008") << false << Attrs{{"Float_Conv", "Y"}, {"Operation", ": 0.008"}} << 2 << 13
                                        << 0;
        // OnChange sets no flag on a read rule.
        QTest::newRow("read OnChange ignored") << false << Attrs{{"OnChange", "Y"}} << 0 << 0 << 0;
    }
    void rtu_flags_and_conversion()
    {
        QFETCH(bool, write);
        QFETCH(Attrs, attrs);
        QFETCH(int, conversion);
        QFETCH(int, operation);
        QFETCH(int, flags);
        const QByteArray r = row(false, write, attrs);
        QVERIFY(read(false, write ? file(false, {}, {r}) : file(false, {r}, {})));
        const QByteArray e = entry(0);
        QCOMPARE(int(quint8(e[28])), conversion);
        QCOMPARE(int(quint8(e[29])), operation);
        QCOMPARE(int(quint8(e[31])), flags);
    }

    void tcp_address_and_port_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<Attrs>("attrs");
        QTest::addColumn<QByteArray>("bytes14to19");
        // Bytes 14-15 hold the port and 16-19 the IPv4 address, both little-endian: f6 01 is 502,
        // and 0a 02 a8 c0 read backwards is 192.168.2.10.
        QTest::newRow("192.168.2.10:502") << true << Attrs{} << QByteArray("f6010a02a8c0");
        // A missing or non-numeric Port falls back to 502.
        QTest::newRow("no Port: 502") << true << Attrs{{"Port", "<none>"}} << QByteArray("f6010a02a8c0");
        QTest::newRow("Port not a number: 502") << true << Attrs{{"Port", "x"}} << QByteArray("f6010a02a8c0");
        QTest::newRow("leading zeros and blanks")
                << true << Attrs{{"IP_Address", " 010.001.0.255 "}, {"Port", "47808"}} << QByteArray("c0baff00010a");
        // RTU entries ignore the address attributes and leave the six bytes zero.
        QTest::newRow("RTU: no address") << false << Attrs{{"IP_Address", "1.2.3.4"}, {"Port", "7"}}
                                         << QByteArray("000000000000");
    }
    void tcp_address_and_port()
    {
        QFETCH(bool, tcp);
        QFETCH(Attrs, attrs);
        QFETCH(QByteArray, bytes14to19);
        QVERIFY(read(tcp, file(tcp, {row(tcp, false, attrs)}, {})));
        QCOMPARE(entry(0).mid(14, 6).toHex(), bytes14to19);
    }

    void enable_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QString>("enable");
        QTest::addColumn<bool>("taken");
        // RTU takes only an exact "Y". TCP trims blanks and ignores case, and an empty value
        // disables the rule.
        QTest::newRow("RTU Y") << false << "Y" << true;
        QTest::newRow("RTU y") << false << "y" << false;
        QTest::newRow("RTU blank Y") << false << " Y" << false;
        QTest::newRow("RTU N") << false << "N" << false;
        QTest::newRow("TCP y") << true << "y" << true;
        QTest::newRow("TCP blank y") << true << " y" << true;
        QTest::newRow("TCP Y blank") << true << "Y " << true;
        QTest::newRow("TCP empty") << true << "" << false;
    }
    void enable()
    {
        QFETCH(bool, tcp);
        QFETCH(QString, enable);
        QFETCH(bool, taken);
        // The file holds one read and one write row with the same Enable, so the count is 2 or 0.
        QVERIFY(read(tcp, file(tcp, {row(tcp, false, {{"Enable", enable}})}, {row(tcp, true, {{"Enable", enable}})})));
        QCOMPARE(Parameters.U32(Par::ModbusM_Count), taken ? 2u : 0u);
    }

    void tcp_flags_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<Attrs>("attrs");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("topic");
        // TCP read rules take Swap only as an exact "Y", while write rules also take "y". SwapWord
        // is taken in either case on reads.
        QTest::newRow("read Swap exactly Y") << false << Attrs{{"Swap", "Y"}} << 4 << 0;
        QTest::newRow("read Swap y not taken") << false << Attrs{{"Swap", "y"}} << 0 << 0;
        QTest::newRow("write Swap y taken") << true << Attrs{{"Swap", "y"}} << 4 << 0;
        // OnChange 1 plus SwapWord 8 gives 9.
        QTest::newRow("write OnChange and SwapWord kept")
                << true << Attrs{{"OnChange", "y"}, {"SwapWord", "Y"}} << 9 << 0;
        QTest::newRow("read SwapWord") << false << Attrs{{"SwapWord", "y"}} << 8 << 0;
        // TCP entries leave the conversion byte 28 at 0 even with Float_Conv and Signed set.
        QTest::newRow("float conversion not read") << false << Attrs{{"Float_Conv", "Y"}, {"Signed", "Y"}} << 0 << 0;
        // Only TCP read rules fill the topic index at bytes 20-21.
        QTest::newRow("read Index_Topic") << false << Attrs{{"Index_Topic", "3"}} << 0 << 3;
        QTest::newRow("write Index_Topic not read") << true << Attrs{{"Index_Topic", "3"}} << 0 << 0;
    }
    void tcp_flags()
    {
        QFETCH(bool, write);
        QFETCH(Attrs, attrs);
        QFETCH(int, flags);
        QFETCH(int, topic);
        const QByteArray r = row(true, write, attrs);
        QVERIFY(read(true, write ? file(true, {}, {r}) : file(true, {r}, {})));
        const QByteArray e = entry(0);
        QCOMPARE(int(quint8(e[31])), flags);
        QCOMPARE(int(quint8(e[28])), 0);
        QCOMPARE(int(qFromLittleEndian<quint16>(e.constData() + 20)), topic);
    }

    // Values the image reads leniently take their defaults; every other
    // value is checked as the editor checks it, with the editor's message
    // after the file's name.
    void defaults_and_checks_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<bool>("write");
        QTest::addColumn<Attrs>("attrs");
        QTest::addColumn<QString>("message"); // after "<file>: "; empty: reads
        const QString ip = "!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)";
        // Which values are lenient depends on edition and direction. An RTU read row takes 0 for a
        // missing Position or an unreadable Bit, and a TCP write row takes 0 for empty PollTime or
        // MaxError. The same fields are checked in the other combinations below.
        QTest::newRow("read Position missing: 0")
                << false << false << Attrs{{"Position", "<none>"}, {"Bit", "b"}} << "";
        QTest::newRow("write Bit not a number: 0") << false << true << Attrs{{"Bit", "one"}} << "";
        QTest::newRow("TCP write PollTime, MaxError empty: 0")
                << true << true << Attrs{{"PollTime", ""}, {"MaxError", "x"}} << "";
        QTest::newRow("write Position missing") << false << true << Attrs{{"Position", "<none>"}}
                                                << "Error row 2!! [Modbus Write] Position must be between 0 and 1499";
        QTest::newRow("Slave_ID not a number") << false << false << Attrs{{"Slave_ID", "abc"}}
                                               << "Error row 2!! [Modbus Read] Slave ID must be between 1 and 247";
        // 256 is refused, not wrapped to its low byte 0.
        QTest::newRow("Slave_ID 256, not kept as its low byte")
                << false << false << Attrs{{"Slave_ID", "256"}}
                << "Error row 2!! [Modbus Read] Slave ID must be between 1 and 247";
        QTest::newRow("NPoint empty") << true << false << Attrs{{"NPoint", ""}}
                                      << "Error row 2!! [Modbus Read] NPoint must be between 1 and 125";
        QTest::newRow("RTU write PollTime empty")
                << false << true << Attrs{{"PollTime", ""}}
                << "Error row 2!! [Modbus Write] Poll Time must be between 0 and 100000000";
        QTest::newRow("TCP read MaxError empty")
                << true << false << Attrs{{"MaxError", ""}}
                << "Error row 2!! [Modbus Read] Max Error must be between 0 and 100000000";
        // An address needs exactly four numeric parts, each at most 255.
        QTest::newRow("TCP address with two dots")
                << true << false << Attrs{{"IP_Address", "1.2.3"}} << "Error row 2" + ip;
        QTest::newRow("TCP address with five parts")
                << true << false << Attrs{{"IP_Address", "1.2.3.4.5"}} << "Error row 2" + ip;
        QTest::newRow("TCP address part not a number")
                << true << false << Attrs{{"IP_Address", "1.2.x.4"}} << "Error row 2" + ip;
        QTest::newRow("TCP address part 300, not kept as its low byte")
                << true << false << Attrs{{"IP_Address", "1.2.300.4"}} << "Error row 2" + ip;
        QTest::newRow("Start Bit beyond its 16-bit field")
                << false << true << Attrs{{"Bit", "65536"}}
                << "Error row 2!! [Modbus Write] Bit must be between 0 and 65535";
        // Beyond the system's 32-bit reading: a number its field refuses,
        // not a text the image takes its default for.
        QTest::newRow("write Bit beyond 32 bits, not taken as 0")
                << false << true << Attrs{{"Bit", "4294967296"}}
                << "Error row 2!! [Modbus Write] Bit must be between 0 and 65535";
        // An eleven-digit Port is refused rather than read as missing, which would have given 502.
        QTest::newRow("TCP Port beyond 32 bits, not taken as 502")
                << true << false << Attrs{{"Port", "99999999999"}}
                << "Error row 2!! [Modbus Read] Port must be between 0 and 65535";
        QTest::newRow("topic index beyond its 16-bit field")
                << false << false << Attrs{{"Index_Topic", "65536"}}
                << "Error row 2!! [Modbus Read] Index_Topic must be between -1 and 65535";
        // TCP's lenient Enable makes " y" an enabled row, so its Slave ID 0 is checked. An RTU row
        // with "y" or "N" is skipped before any check.
        QTest::newRow("TCP y is taken and checked") << true << false << Attrs{{"Enable", " y"}, {"Slave_ID", "0"}}
                                                    << "Error row 2!! [Modbus Read] Slave ID must be between 1 and 247";
        QTest::newRow("disabled rows are not checked")
                << false << false << Attrs{{"Enable", "N"}, {"Slave_ID", "abc"}} << "";
        QTest::newRow("RTU y is not taken nor checked")
                << false << false << Attrs{{"Enable", "y"}, {"Slave_ID", "abc"}} << "";
    }
    void defaults_and_checks()
    {
        QFETCH(bool, tcp);
        QFETCH(bool, write);
        QFETCH(Attrs, attrs);
        QFETCH(QString, message);
        // The valid row comes first, so the tested row is row 2 of its section and an error cannot
        // come from a row before it.
        const QByteArray ok = row(tcp, write);
        const QByteArray r = row(tcp, write, attrs);
        const QString error = read_error(tcp, write ? file(tcp, {}, {ok, r}) : file(tcp, {ok, r}, {}));
        // The message carries the path with the platform's separators.
        const QString path = QDir::toNativeSeparators(tcp ? ModbusTCPM_SetAccess_File : ModbusM_SetAccess_File);
        QCOMPARE(error, message.isEmpty() ? QString() : path + ": " + message);
        if (!message.isEmpty())
            QCOMPARE(Parameters.U32(Par::ModbusM_Count), 0u); // nothing entered
    }

    // The image takes enabled rows after a blank key too, and checks them.
    void rows_after_the_table_end()
    {
        // A disabled row with an empty Slave ID does not end the table. The enabled row after it
        // is taken as entry 1, and the disabled row takes no slot, so the count is 2.
        const QByteArray end_of_table = row(false, false, {{"Enable", "N"}, {"Slave_ID", ""}});
        QVERIFY(read(false,
                     file(false, {row(false, false), end_of_table, row(false, false, {{"Slave_ID", "9"}})}, {})));
        QCOMPARE(Parameters.U32(Par::ModbusM_Count), 2u);
        QCOMPARE(int(quint8(entry(1)[8])), 9);
        // The error counts rows in the file, the disabled one included, so the third row is row 3.
        const QString error = read_error(
                false, file(false, {row(false, false), end_of_table, row(false, false, {{"NPoint", "0"}})}, {}));
        QCOMPARE(error, QDir::toNativeSeparators(ModbusM_SetAccess_File)
                                + ": Error row 3!! [Modbus Read] NPoint must be between 1 and 125");
    }

    void over_full_file_stops_the_build()
    {
        QList<QByteArray> reads, writes;
        // 600 read and 425 write rules make 1025 enabled rules, one more than the 1024 slots. The
        // message must name both numbers and the file.
        for (int i = 0; i < 600; ++i)
            reads << row(false, false);
        for (int i = 0; i < 425; ++i)
            writes << row(false, true);
        const QString error = read_error(false, file(false, reads, writes));
        QVERIFY2(error.contains("1025") && error.contains("1024") && error.contains("ModbusM_SetAccess.xml"),
                 qPrintable(error));
        QCOMPARE(Parameters.U32(Par::ModbusM_Count), 0u);
        // Entry 0 stays zero, so no partial table was kept.
        QCOMPARE(entry(0), QByteArray(32, '\0'));
        // 1024 enabled rules fit, disabled ones do not count.
        writes.removeLast();
        writes << row(false, true, {{"Enable", "N"}});
        QCOMPARE(read_error(false, file(false, reads, writes)), QString());
        QCOMPARE(Parameters.U32(Par::ModbusM_Count), 1024u);
    }

    void unreadable_files()
    {
        // An unclosed root is an XML error, and the message starts with the path followed by "
        // cannot be read: ".
        QString error = read_error(false, "<EtherNetIP_to_Modbus><Modbus_Read>");
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(ModbusM_SetAccess_File) + " cannot be read: "),
                 qPrintable(error));
        // Missing sections contribute nothing.
        QCOMPARE(read_error(false, "<EtherNetIP_to_Modbus/>"), QString());
        QCOMPARE(Parameters.U32(Par::ModbusM_Count), 0u);
    }

    void missing_file_gives_an_empty_table()
    {
        // A first read fills the table, so the empty result below shows that a later read without
        // the file keeps nothing of it.
        QVERIFY(read(false, file(false, {row(false, false)}, {})));
        QVERIFY(QFile::remove(ModbusM_SetAccess_File));
        // This repeats the reset, Clear and Read that read() performs, but with no file present.
        Init_Parameters();
        TModbusM_Section s(false);
        s.Clear();
        s.Read();
        QCOMPARE(Parameters.U32(Par::ModbusM_Count), 0u);
        QCOMPARE(encoded(), QByteArray(32768, '\0'));
    }

    // The editors' saved files through the image: what the editor accepts,
    // the image takes, so the two never drift apart. The files hold a read
    // Holding Register (no Start Bit), a read Coil Status at 10 bit 3 with
    // Swap, a write Holding Register (no Start Bit) and a disabled write rule.
    void editor_files_round_trip_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QByteArray>("entries"); // hex, then zeros
        // RTU: the topic index -1 of the read rows is 0xFFFF; the write rows have none.
        QTest::newRow("RTU master") << false
                                    << QByteArray("00000000e80300000103000001000000"
                                                  "00000000ffff00000000000000000200"
                                                  "0a000300e80300000101000010000000"
                                                  "00000000ffff00000000000000000204"
                                                  "00000000000000000106000001000000"
                                                  "00000000000000000000000000000200");
        // TCP: 192.168.1.125, port 502.
        QTest::newRow("TCP master") << true
                                    << QByteArray("00000000e8030000010300000100f601"
                                                  "7d01a8c0000000000000000000000200"
                                                  "0a000300e8030000010100001000f601"
                                                  "7d01a8c0000000000000000000000204"
                                                  "000000000000000001060000 0100f601"
                                                  "7d01a8c0000000000000000000000200")
                                               .replace(" ", "");
    }
    void editor_files_round_trip()
    {
        QFETCH(bool, tcp);
        QFETCH(QByteArray, entries);
        // The golden files are the ones the editors' tests compare against, so a change on either
        // side shows up here.
        const QByteArray saved = Editor_Golden(tcp ? "ModbusTCPM_SetAccess.xml" : "ModbusM_SetAccess.xml");
        QVERIFY(!saved.isEmpty());
        QVERIFY(read(tcp, saved));
        // The file has four rules but gives three entries, because the disabled write rule takes
        // no slot.
        QCOMPARE(Parameters.U32(Par::ModbusM_Count), 3u);
        const QByteArray all = encoded();
        // The three entries fill the first 96 bytes, and the rest of the table must be zero.
        QCOMPARE(all.left(96).toHex(), entries);
        QCOMPARE(all.mid(96), QByteArray(32768 - 96, '\0'));
    }

    void save_checks_the_room_first()
    {
        QByteArray buf(0x9000, char(0x55));
        // Save_ModbusM_Table(start, buffer, last) returns the offset after the 0x8000-byte table.
        // From 0x1000 that is 0x9000, whose last byte 0x8FFF is exactly the last index allowed.
        QCOMPARE(Save_ModbusM_Table(0x1000, buf, 0x8FFF), 0x9000u);
        QByteArray small(0x9000, char(0x55));
        // Starting one byte later, or allowing one byte less, leaves no room and the call throws.
        // The comparison below shows the throw comes before anything is written.
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Save_ModbusM_Table(0x1001, small, 0x8FFF));
        QVERIFY_THROWS_EXCEPTION(Image_Build_Error, Save_ModbusM_Table(0x1000, small, 0x8FFE));
        QCOMPARE(small, QByteArray(0x9000, char(0x55)));
    }
};

QTEST_GUILESS_MAIN(TestModbusSection)
#include "tst_modbus_section.moc"
