// Image builders per edition, the record in bank 1 of every processor
// variant, and the bank files.
#include "update/bank_builders.h"
#include "image/banks.h"
#include "image/parameters.h"
#include "iolink/iolink_image.h"

#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QTest>

#include <memory>

namespace {

// Names each processor variant the way the recorded encodings spell it. The enum value is used as
// the array index, so only the four variants listed, in the order Main, ESP32, STM32, IMXRT, map
// to a name.
const char *variant_name(Bank_Variant v)
{
    static const char *const n[] = {"main", "ESP32", "STM32", "IMXRT"};
    return n[int(v)];
}

// Records every encoding as "variant/bank/kind@base" (the variant and bank
// are found from the buffer it is given) and fills its bytes with a marker.
QStringList encodings;

// An image section that has a fixed size. Each Save call adds one line to `encodings` and fills
// its share of the bank with 0x5A, so the tests can see which sections a builder placed, in which
// bank and at which base, without any real configuration tables.
class TFake_Section : public TImageSection {
public:
    TFake_Section(const char *name, quint32 size) : name_(name), size_(size) {}
    void Clear() override {}
    void Read() override {}
    void Set_Base(quint32 Base) override { base_ = Base; }
    // Finds the variant and bank by comparing the buffer's address with Bank_Buffer of banks 2 to
    // 4 of every variant. It records the entry, writes size_ marker bytes at Offset and returns
    // the next free offset. For example, IOLink (0x1C0) saved at offset 0 returns 0x1C0.
    quint32 Save(quint32 Offset, QByteArray &Buffer, quint32 Max) override
    {
        // Stays "?" when the buffer is none of the bank 2–4 buffers; bank 1 is never searched.
        QString where = QStringLiteral("?");
        for (Bank_Variant v : {Bank_Variant::Main, Bank_Variant::ESP32, Bank_Variant::STM32, Bank_Variant::IMXRT})
            for (int b = 2; b <= 4; ++b)
                if (&Bank_Buffer(v, b) == &Buffer)
                    where = QStringLiteral("%1/%2").arg(QLatin1String(variant_name(v))).arg(b);
        // The base is printed in lowercase hex without padding, so 0x080E0000 becomes "0x80e0000".
        // The expected strings in the tests are written the same way.
        encodings << QStringLiteral("%1/%2@0x%3").arg(where, QLatin1String(name_)).arg(base_, 0, 16);
        // Max is the last usable index, not a length. With Offset 0, size 0x8000 and Max 0x7FFF,
        // the check is 0x8000 > 0x8000, which is false, so the section fits exactly.
        if (Offset + size_ > Max + 1)
            throw Image_Build_Error(QStringLiteral("overflow"));
        std::fill(Buffer.begin() + Offset, Buffer.begin() + Offset + size_, char(0x5A));
        // Builders lay out the next section from this offset. BACnet (0x10800) placed at 0x80000
        // puts the next section at 0x90800, as the test data expects.
        return Offset + size_;
    }

private:
    const char *name_;
    quint32 size_;
    // Stays 0 until a builder calls Set_Base.
    quint32 base_ = 0;
};

// Reads the 32-bit little-endian word at byte offset ofs of the variant's bank 1 record. The Par
// constants are such offsets.
quint32 rec_u32(Bank_Variant v, quint32 ofs)
{
    return qFromLittleEndian<quint32>(Bank_Content(v, 1).constData() + ofs);
}

// The record holds 2048 bytes. The unsigned 32-bit sum of its first 0x7FC bytes must equal the
// little-endian word in its last four bytes. For example, a record whose only nonzero byte is 5 at
// offset 0 must store 5 at 0x7FC.
bool checksum_ok(const QByteArray &rec)
{
    quint32 sum = 0;
    for (int i = 0; i < 0x7FC; ++i)
        sum += quint8(rec[i]);
    return rec.size() == 2048 && qFromLittleEndian<quint32>(rec.constData() + 0x7FC) == sum;
}

} // namespace

class TestBanks : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    // Owns the sections registered through Set_Image_Section. remove_fakes unregisters every kind
    // before it frees them, so no registration is left pointing at a freed section.
    std::vector<std::unique_ptr<TFake_Section>> fakes;

    // Points the project globals at P1 under Projects_Path and creates its bin folder, where
    // Save_Banks writes. ParGen.xml is only named, not created, so a test that writes no ParGen
    // file builds from a configuration without one.
    void open_configuration()
    {
        Project_Name = QStringLiteral("P1");
        Project_Path = Projects_Path + QStringLiteral("/P1");
        QDir().mkpath(Project_Path + QStringLiteral("/bin"));
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
    }

    // The sizes set each builder's layout. For example, ModbusM (0x8000) at 0x80000 moves IO-Link
    // to 0x88000, CANopen (0xE000) moves it to 0x8E000, and SNMP (0x6000) moves it to 0x86000.
    void install_fakes()
    {
        struct {
            Section_Kind k;
            const char *name;
            quint32 size;
        } const table[] = {
            {Section_Kind::IOLink, "IOLink", 0x1C0},      {Section_Kind::ModbusM, "ModbusM", 0x8000},
            {Section_Kind::ModbusTCPM, "ModbusTCPM", 0x8000}, {Section_Kind::BACnet_Objects, "BACnet", 0x10800},
            {Section_Kind::BACnet_BDT, "BDT", 0x100},     {Section_Kind::CAN, "CAN", 0x8000},
            {Section_Kind::CANopen, "CANopen", 0xE000},   {Section_Kind::J1939, "J1939", 0x8000},
            {Section_Kind::NMEA2000, "NMEA2000", 0x8000}, {Section_Kind::SNMP, "SNMP", 0x6000},
            {Section_Kind::MQTT, "MQTT", 0x300},          {Section_Kind::EtherCAT, "EtherCAT", 0x400},
            {Section_Kind::OPC_UA_Client, "OPCUAC", 0x200}, {Section_Kind::OPC_UA_Server, "OPCUAS", 0x200},
        };
        // Tests that skip install_fakes build with whatever sections are already registered, as
        // the edition 16 test does.
        for (const auto &t : table) {
            fakes.push_back(std::make_unique<TFake_Section>(t.name, t.size));
            Set_Image_Section(t.k, fakes.back().get());
        }
    }

    // Passes nullptr for every kind up to Section_Kind_Count, so no later test inherits a
    // registration.
    void remove_fakes()
    {
        for (int k = 0; k < Section_Kind_Count; ++k)
            Set_Image_Section(Section_Kind(k), nullptr);
        fakes.clear();
    }

private slots:
    // Gives each test a fresh temporary program folder and project paths. It also clears
    // `encodings`, which is global and would otherwise collect lines from earlier tests.
    void init()
    {
        dir = std::make_unique<TempProgramDir>();
        open_configuration();
        encodings.clear();
    }
    // Unregisters the sections before the temporary folder goes, and sets Device_Type back to 16.
    void cleanup()
    {
        remove_fakes();
        Device_Type = 16;
        dir.reset();
    }

    // Which banks and sections each builder produces, at which device
    // addresses, on a configuration without files (all tables empty).
    void builder_layout_data()
    {
        QTest::addColumn<int>("dt");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("encoded");
        QTest::addColumn<quint32>("iolink_base"); // of the last variant built
        QTest::addColumn<quint32>("web_base");
        QTest::addColumn<quint32>("modbus_base");
        // Editions built only for the main variant write exactly bank1.bin and bank2.bin.
        const QStringList main12 = {"bank1.bin", "bank2.bin"};
        // In edition 0 the 0x8000-byte ModbusM section fills 0x80000–0x87FFF, so IO-Link starts at
        // 0x88000. The record keeps 0x80000 as the ModbusM base.
        QTest::newRow("0") << 0 << main12 << QStringList{"main/2/ModbusM@0x80000", "main/2/IOLink@0x88000"}
                           << 0x88000u << 0xC0000u << 0x80000u;
        // In edition 1 the ESP32 record places IO-Link at 0x310000. There is no ModbusM section,
        // so its base is 0.
        QTest::newRow("1") << 1 << QStringList{"bank1.bin", "bank2.bin", "bank1_ESP32.bin", "bank2_ESP32.bin"}
                           << QStringList{"main/2/IOLink@0x80000", "ESP32/2/IOLink@0x310000"} << 0x310000u
                           << 0x350000u << 0u;
        QTest::newRow("2") << 2 << main12 << QStringList{"main/2/ModbusTCPM@0x80000", "main/2/IOLink@0x88000"}
                           << 0x88000u << 0xC0000u << 0x80000u;
        // In edition 3 the IMXRT record stores 0x70240000 both as the IO-Link base and as the
        // ModbusM base.
        QTest::newRow("3") << 3 << QStringList{"bank1.bin", "bank2.bin", "bank1_IMXRT.bin", "bank2_IMXRT.bin"}
                           << QStringList{"main/2/IOLink@0x80000", "IMXRT/2/IOLink@0x70240000"} << 0x70240000u
                           << 0x703C0000u << 0x70240000u;
        // Without a ParGen file BBMD is off, so IO-Link directly follows the 0x10800-byte BACnet
        // objects: 0x80000 + 0x10800 = 0x90800.
        QTest::newRow("5 BBMD off") << 5 << main12 << QStringList{"main/2/BACnet@0x80000", "main/2/IOLink@0x90800"}
                                    << 0x90800u << 0xC0000u << 0u;
        QTest::newRow("6") << 6 << main12 << QStringList{"main/2/CAN@0x80000", "main/2/IOLink@0x88000"} << 0x88000u
                           << 0xC0000u << 0u;
        QTest::newRow("7") << 7 << main12 << QStringList{"main/2/CANopen@0x80000", "main/2/IOLink@0x8e000"}
                           << 0x8E000u << 0xC0000u << 0u;
        QTest::newRow("9") << 9 << main12 << QStringList{"main/2/IOLink@0x80000"} << 0x80000u << 0xC0000u << 0u;
        QTest::newRow("11") << 11
                            << QStringList{"bank1.bin", "bank2.bin", "bank1_STM32.bin", "bank2_STM32.bin",
                                           "bank1_IMXRT.bin", "bank2_IMXRT.bin"}
                            << QStringList{"main/2/IOLink@0x80000", "STM32/2/IOLink@0x80e0000",
                                           "IMXRT/2/IOLink@0x70240000"}
                            << 0x70240000u << 0x703C0000u << 0u;
        QTest::newRow("12") << 12 << main12 << QStringList{"main/2/J1939@0x80000", "main/2/IOLink@0x88000"}
                            << 0x88000u << 0xC0000u << 0u;
        // In edition 13 each variant's bank 3 (MQTT) is encoded before its bank 2 (IO-Link), and
        // every variant has three bank files.
        QTest::newRow("13") << 13
                            << QStringList{"bank1.bin", "bank2.bin", "bank3.bin", "bank1_STM32.bin",
                                           "bank2_STM32.bin", "bank3_STM32.bin", "bank1_IMXRT.bin",
                                           "bank2_IMXRT.bin", "bank3_IMXRT.bin"}
                            << QStringList{"main/3/MQTT@0xa0000", "main/2/IOLink@0x80000",
                                           "STM32/3/MQTT@0x8100000", "STM32/2/IOLink@0x80e0000",
                                           "IMXRT/3/MQTT@0x70260000", "IMXRT/2/IOLink@0x70240000"}
                            << 0x70240000u << 0x703C0000u << 0u;
        QTest::newRow("15") << 15 << main12 << QStringList{"main/2/NMEA2000@0x80000", "main/2/IOLink@0x88000"}
                            << 0x88000u << 0xC0000u << 0u;
        QTest::newRow("16") << 16
                            << QStringList{"bank1.bin", "bank2.bin", "bank1_STM32.bin", "bank2_STM32.bin",
                                           "bank1_IMXRT.bin", "bank2_IMXRT.bin"}
                            << QStringList{"main/2/IOLink@0x80000", "STM32/2/IOLink@0x80e0000",
                                           "IMXRT/2/IOLink@0x70240000"}
                            << 0x70240000u << 0x703C0000u << 0x80000u;
        QTest::newRow("18") << 18 << main12 << QStringList{"main/2/SNMP@0x80000", "main/2/IOLink@0x86000"}
                            << 0x86000u << 0xC0000u << 0u;
        // In edition 19 EtherCAT takes bank 2, and IO-Link moves to bank 3 at 0xA0000.
        QTest::newRow("19") << 19 << QStringList{"bank1.bin", "bank2.bin", "bank3.bin"}
                            << QStringList{"main/2/EtherCAT@0x80000", "main/3/IOLink@0xa0000"} << 0xA0000u
                            << 0xC0000u << 0u;
        // The family edition without ParGen.xml gets only IO-Link, in three variants.
        QTest::newRow("10000 no ParGen") << 10000
                                         << QStringList{"bank1.bin", "bank2.bin", "bank1_STM32.bin",
                                                        "bank2_STM32.bin", "bank1_IMXRT.bin", "bank2_IMXRT.bin"}
                                         << QStringList{"main/2/IOLink@0x80000", "STM32/2/IOLink@0x80e0000",
                                                        "IMXRT/2/IOLink@0x70240000"}
                                         << 0x70240000u << 0x703C0000u << 0u;
    }
    // Builds one edition with the sized sections in place. It then checks the encoding order, the
    // file names in Built_Bank_Files order, a 2048-byte checksummed record for every variant, and
    // three base addresses in the last variant's record.
    void builder_layout()
    {
        QFETCH(int, dt);
        QFETCH(QStringList, files);
        QFETCH(QStringList, encoded);
        QFETCH(quint32, iolink_base);
        QFETCH(quint32, web_base);
        QFETCH(quint32, modbus_base);
        install_fakes();
        Device_Type = dt;
        QString why;
        QVERIFY2(Build_Banks(&why), qPrintable(why));
        QCOMPARE(encodings, encoded);
        QStringList names;
        for (const TBank_File &f : Built_Bank_Files())
            names << Bank_File_Name(f.variant, f.bank);
        QCOMPARE(names, files);
        const QVector<Bank_Variant> variants = Edition_Variants(dt);
        for (Bank_Variant v : variants) {
            QCOMPARE(Bank_Len(v, 1), 2048u);
            QVERIFY(checksum_ok(Bank_Content(v, 1)));
        }
        const Bank_Variant last = variants.last();
        QCOMPARE(rec_u32(last, Par::IOLink_Base_Address), iolink_base);
        QCOMPARE(rec_u32(last, Par::Web_Files_Base_Address), web_base);
        QCOMPARE(rec_u32(last, Par::ModbusM_Base_Address), modbus_base);
        // After the build, the global Parameters hold the IO-Link base of the last variant built.
        QCOMPARE(Parameters.U32(Par::IOLink_Base_Address), iolink_base);
    }

    // Fixed base addresses that the builders store besides the sections'.
    void builder_fixed_addresses()
    {
        install_fakes();
        // The BDT base is stored as 0x90800 even with BBMD off and no BDT encoded. Bank 2 then
        // holds BACnet plus IO-Link, 0x10800 + 0x1C0 = 0x109C0 bytes.
        Device_Type = 5;
        QVERIFY(Build_Banks());
        QCOMPARE(rec_u32(Bank_Variant::Main, Par::BACnet_Objects_Base_Address), 0x80000u);
        QCOMPARE(rec_u32(Bank_Variant::Main, Par::BACnet_BDT_Base_Address), 0x90800u);
        QCOMPARE(Bank_Len(Bank_Variant::Main, 2), 0x10800u + 0x1C0u);

        // Edition 7 stores fixed CANopen sub-addresses inside the 0x80000–0x8DFFF span of its
        // section.
        Device_Type = 7;
        QVERIFY(Build_Banks());
        QCOMPARE(rec_u32(Bank_Variant::Main, Par::SDO_Server_Read_Base_Address), 0x80000u);
        QCOMPARE(rec_u32(Bank_Variant::Main, Par::SDO_Client_Write_Base_Address), 0x8A000u);
        QCOMPARE(rec_u32(Bank_Variant::Main, Par::TPDO_Base_Address), 0x8D000u);

        Device_Type = 13;
        QVERIFY(Build_Banks());
        QCOMPARE(rec_u32(Bank_Variant::Main, Par::MQTT_Base_Address), 0xA0000u);
        QCOMPARE(rec_u32(Bank_Variant::STM32, Par::MQTT_Base_Address), 0x08100000u);
        // IMXRT bank 3 holds only the MQTT section, 0x300 bytes.
        QCOMPARE(Bank_Len(Bank_Variant::IMXRT, 3), 0x300u);

        Device_Type = 19;
        QVERIFY(Build_Banks());
        QCOMPARE(rec_u32(Bank_Variant::Main, Par::EtherCAT_Base_Address), 0x80000u);
    }

    // The IO-Link master family with EtherNet/IP and no IIoT protocol:
    // banks 3 and 4 empty, their base addresses 0.
    void family_without_ethercat_and_iiot()
    {
        install_fakes();
        Device_Type = 10000;
        // EtherNet/IP with no IIoT protocol leaves banks 3 and 4 empty. The record stores protocol
        // code 22 and 8 channels.
        QVERIFY(Write_Test_File(ParGen_File, "<ParGen><Select_Protocol_Select_Protocol>EtherNet/IP Slave</Select_Protocol_Select_Protocol>"
                                "<Select_IIoT_Protocol_Select_IIoT_Protocol>None</Select_IIoT_Protocol_Select_IIoT_Protocol></ParGen>"));
        QVERIFY(Build_Banks());
        for (Bank_Variant v : {Bank_Variant::Main, Bank_Variant::STM32, Bank_Variant::IMXRT}) {
            QCOMPARE(Bank_Len(v, 3), 0u);
            QCOMPARE(Bank_Len(v, 4), 0u);
            QCOMPARE(rec_u32(v, Par::EtherCAT_Base_Address), 0u);
            QCOMPARE(rec_u32(v, Par::MQTT_Base_Address), 0u);
            QCOMPARE(rec_u32(v, Par::OPC_UA_Client_Base_Address), 0u);
            QCOMPARE(rec_u32(v, Par::OPC_UA_Server_Base_Address), 0u);
            QCOMPARE(quint8(Bank_Content(v, 1)[Par::Ciabatta_Protocol_Code]), quint8(22));
            QCOMPARE(quint8(Bank_Content(v, 1)[Par::Ciabatta_Num_Channels]), quint8(8));
        }
        // Six files: banks 1 and 2 for each of the three variants.
        QCOMPARE(Built_Bank_Files().size(), 6);

        // EtherCAT and MQTT fill bank 3 at 0xA0000 and bank 4 at 0xB0000. Only the main variant's
        // three encodings are compared, and there are 4 banks × 3 variants = 12 files.
        QVERIFY(Write_Test_File(ParGen_File, "<ParGen><Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
                                "<Select_IIoT_Protocol_Select_IIoT_Protocol>MQTT</Select_IIoT_Protocol_Select_IIoT_Protocol></ParGen>"));
        encodings.clear();
        QVERIFY(Build_Banks());
        QCOMPARE(encodings.mid(0, 3), QStringList({"main/2/IOLink@0x80000", "main/3/EtherCAT@0xa0000",
                                                   "main/4/MQTT@0xb0000"}));
        QCOMPARE(rec_u32(Bank_Variant::IMXRT, Par::MQTT_Base_Address), 0x70280000u);
        QCOMPARE(Built_Bank_Files().size(), 12);

        // Another configuration without ParGen.xml: none of the protocols
        // of the configuration built before it.
        QVERIFY(QFile::remove(ParGen_File));
        encodings.clear();
        QVERIFY(Build_Banks());
        QCOMPARE(encodings, QStringList({"main/2/IOLink@0x80000", "STM32/2/IOLink@0x80e0000",
                                         "IMXRT/2/IOLink@0x70240000"}));
        QCOMPARE(Built_Bank_Files().size(), 6);
        for (Bank_Variant v : {Bank_Variant::Main, Bank_Variant::STM32, Bank_Variant::IMXRT}) {
            QCOMPARE(quint8(Bank_Content(v, 1)[Par::Ciabatta_Protocol_Code]), quint8(255));
            QCOMPARE(quint8(Bank_Content(v, 1)[Par::Ciabatta_IIoT_Code]), quint8(255));
            QCOMPARE(rec_u32(v, Par::EtherCAT_Base_Address), 0u);
            QCOMPARE(rec_u32(v, Par::MQTT_Base_Address), 0u);
        }
    }

    // Edition 5 with BBMD on: the broadcast distribution table follows the
    // objects at 0x90800 and the IO-Link section follows it at 0x90900.
    void edition5_with_bbmd()
    {
        install_fakes();
        Device_Type = 5;
        // With BBMD on, the 0x100-byte BDT sits at 0x90800, so IO-Link moves to 0x90900. Bank 2
        // becomes 0x10800 + 0x100 + 0x1C0 bytes.
        QVERIFY(Write_Test_File(ParGen_File, "<ParGen><BACnet_EN_BBMD>1</BACnet_EN_BBMD></ParGen>"));
        QVERIFY(Build_Banks());
        QCOMPARE(encodings, QStringList({"main/2/BACnet@0x80000", "main/2/BDT@0x90800", "main/2/IOLink@0x90900"}));
        QCOMPARE(rec_u32(Bank_Variant::Main, Par::BACnet_BDT_Base_Address), 0x90800u);
        QCOMPARE(rec_u32(Bank_Variant::Main, Par::IOLink_Base_Address), 0x90900u);
        QCOMPARE(rec_u32(Bank_Variant::Main, Par::BACnet_BBMD_Flags), 1u);
        QCOMPARE(Bank_Len(Bank_Variant::Main, 2), 0x10800u + 0x100u + 0x1C0u);
    }

    // Edition 16 with the real sections: the three records differ only in
    // the IO-Link and web addresses and the checksum; each bank 2 is the
    // IO-Link section encoded for its own address.
    void edition16_records_and_iolink_banks()
    {
        // No sized sections are installed here, so the builder encodes with the sections it has
        // registered itself.
        Device_Type = 16;
        QVERIFY(Write_Test_File(ParGen_File, "<ParGen><PROFINET_NAME_STA>pn-io</PROFINET_NAME_STA><PROFINET_PORT>34964</PROFINET_PORT>"
                                "</ParGen>"));
        QString why;
        QVERIFY2(Build_Banks(&why), qPrintable(why));
        const QByteArray m = Bank_Content(Bank_Variant::Main, 1);
        QVERIFY(checksum_ok(m));
        // The version text is padded with NUL bytes to 8 bytes in the record.
        QCOMPARE(m.mid(Par::Conf_Version, 8), QByteArray("1.018\0\0\0", 8));
        QCOMPARE(m.mid(Par::PN_Station_Name, 6), QByteArray("pn-io\0", 6));
        for (Bank_Variant v : {Bank_Variant::STM32, Bank_Variant::IMXRT}) {
            const QByteArray r = Bank_Content(v, 1);
            QVERIFY(checksum_ok(r));
            QList<int> differ;
            // Compares the records word by word. Only three 4-byte words may differ from the main
            // record.
            for (int i = 0; i < 2048; i += 4)
                if (r.mid(i, 4) != m.mid(i, 4))
                    differ << i;
            QCOMPARE(differ, QList<int>({int(Par::IOLink_Base_Address), int(Par::Web_Files_Base_Address),
                                         int(Par::Param_Checksum)}));
            QCOMPARE(qFromLittleEndian<quint32>(r.constData() + Par::ModbusM_Base_Address), 0x80000u);
        }
        for (Bank_Variant v : {Bank_Variant::Main, Bank_Variant::STM32, Bank_Variant::IMXRT}) {
            QByteArray expect(int(Bank_Size), '\0');
            // Encodes the IO-Link channels at offset 0 for the device address of each variant's
            // bank 2. The returned offset is the expected bank length.
            const quint32 len = Save_IOLink_Channels(Bank_Device_Address(v, 2), 0, expect, Bank_Max);
            QCOMPARE(Bank_Len(v, 2), len);
            QCOMPARE(Bank_Content(v, 2), expect.left(int(len)));
        }
    }

    // First builds edition 16 so the buffers hold data. Each edition in the list then fails to
    // build. `why` is preset to "x" to show that it comes back emptied.
    void edition_without_builder()
    {
        install_fakes();
        Device_Type = 16;
        QVERIFY(Build_Banks());
        for (int dt : {4, 8, 10, 14, 17, 20000}) {
            Device_Type = dt;
            QString why = QStringLiteral("x");
            QVERIFY(!Build_Banks(&why));
            QVERIFY(why.isEmpty());
            QVERIFY(Built_Bank_Files().isEmpty()); // no earlier build's files are written
        }
        QCOMPARE(Bank_Len(Bank_Variant::Main, 1), 2048u); // buffers left as they were
    }

    void unreadable_configuration_stops_the_build()
    {
        Device_Type = 16;
        // PROFINET_PORT is never closed, so the XML cannot be read. After this failed build,
        // Save_Banks still returns true but writes no file.
        QVERIFY(Write_Test_File(ParGen_File, "<ParGen><PROFINET_PORT>1</ParGen>"));
        QString why;
        QVERIFY(!Build_Banks(&why));
        QVERIFY(!why.isEmpty());
        QVERIFY(Built_Bank_Files().isEmpty());
        QVERIFY(Save_Banks());
        QVERIFY(QDir(Project_Path + QStringLiteral("/bin")).entryList(QDir::Files).isEmpty());
    }

    void save_banks_writes_the_edition_files()
    {
        Device_Type = 16;
        const QString bin = Project_Path + QStringLiteral("/bin/");
        // Starts with a bank2.bin longer than the new one. The readAll comparison below requires
        // the new file to hold exactly the built content.
        QVERIFY(Write_Test_File(bin + QStringLiteral("bank2.bin"), QByteArray(0x90000, 'x'))); // longer: truncated
        // Edition 16 builds no bank 3, so Save_Banks leaves this file as it was.
        QVERIFY(Write_Test_File(bin + QStringLiteral("bank3.bin"), "old"));                     // not ours: untouched
        QVERIFY(Build_Banks());
        QString why;
        QVERIFY2(Save_Banks(&why), qPrintable(why));
        // Sorted by name, so "bank1_IMXRT.bin" comes after "bank1.bin".
        QStringList names = QDir(bin).entryList(QDir::Files, QDir::Name);
        QCOMPARE(names, QStringList({"bank1.bin", "bank1_IMXRT.bin", "bank1_STM32.bin", "bank2.bin",
                                     "bank2_IMXRT.bin", "bank2_STM32.bin", "bank3.bin"}));
        for (const TBank_File &f : Built_Bank_Files()) {
            QFile file(bin + Bank_File_Name(f.variant, f.bank));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), Bank_Content(f.variant, f.bank));
            // Saved bank files give no read permission to group or others.
            QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
        }
        QFile old(bin + QStringLiteral("bank3.bin"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    void update_command_messages()
    {
        Device_Type = 4;
        // Return codes seen here: 1442 for an edition without a builder, 1444 for an unreadable
        // ParGen.xml, 0 after a build and save that succeed, and 1443 when saving fails.
        QCOMPARE(Build_And_Save_Banks(), 1442);
        Device_Type = 16;
        QVERIFY(Write_Test_File(ParGen_File, "<ParGen>"));
        QString why;
        QCOMPARE(Build_And_Save_Banks(&why), 1444);
        QVERIFY(!why.isEmpty());
        QFile::remove(ParGen_File);
        QCOMPARE(Build_And_Save_Banks(), 0);
        QVERIFY(QFile::exists(Project_Path + QStringLiteral("/bin/bank2_IMXRT.bin")));
    }

    void save_banks_failure_is_reported()
    {
        Device_Type = 16;
        QVERIFY(Build_Banks());
        QDir(Project_Path + QStringLiteral("/bin")).removeRecursively();
        // A plain file takes the place of the bin folder, so writing fails at the first file, and
        // the reason names bank1.bin.
        QVERIFY(Write_Test_File(Project_Path + QStringLiteral("/bin"), "a file where the folder should be"));
        QString why;
        QVERIFY(!Save_Banks(&why));
        QVERIFY(why.contains(QStringLiteral("bank1.bin")));
        QCOMPARE(Build_And_Save_Banks(), 1443);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestBanks)
#include "tst_banks.moc"
