// The builders of the Modbus RTU master, Modbus TCP master and BACnet slave
// editions with their real sections: what lands in bank 2 and the record,
// and the rule files that stop the build.
#include "update/bank_builders.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "image/banks.h"
#include "image/parameters.h"
#include "iolink/iolink_image.h"
#include "support/test_env.h"
#include "support/test_files.h"

#include <QDir>
#include <QtEndian>
#include <QTest>

#include <memory>

namespace {

quint32 rec_u32(quint32 ofs)
{
    // Reads a little-endian 32-bit value at a byte offset of bank 1 of the main variant, where the
    // tests find the counts and base addresses of the record.
    return qFromLittleEndian<quint32>(Bank_Content(Bank_Variant::Main, 1).constData() + ofs);
}

QByteArray bank2() { return Bank_Content(Bank_Variant::Main, 2); }

QByteArray modbus_row(const QByteArray &slave, bool tcp)
{
    // Only the TCP master row carries an IP address and port. The other fields are fixed, so rows
    // differ only in the slave ID.
    return R"(<row Enable="Y" )" + QByteArray(tcp ? R"(IP_Address="10.0.0.2" Port="503" )" : "") + R"(Slave_ID=")"
           + slave
           + R"(" Type="Holding Register" Address="100" NPoint="2" PollTime="1000" MaxError="3" )"
             R"(Position="4" Bit="0" Swap="N" SwapWord="N" Mnemonic=""/>)";
}

QByteArray modbus_file(bool tcp, int reads)
{
    QByteArray rows;
    for (int i = 0; i < reads; ++i)
        rows += modbus_row(QByteArray::number(i % 200 + 1), tcp);
    return "<Root><Modbus_Read>" + rows + "</Modbus_Read><Modbus_Write/></Root>";
}

QByteArray bacnet_file(int objects, const QByteArray &mnemonic = "Temp")
{
    QByteArray rows;
    for (int i = 0; i < objects; ++i)
        rows += R"(<row Data_Type="Analog Input" Eng_Unit="62" Position="8" Bit="0" Length="4" Swap="N" )"
                R"(SwapWord="N" Mnemonic=")"
                + mnemonic + R"("/>)";
    // Every object row is identical apart from the mnemonic passed in.
    return "<BACnet_to_Modbus><BACnet_in_Read>" + rows + "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>";
}

const QByteArray bdt_row = R"(<row Enable="Y" IP_Address="10.0.0.1" SubNet_Mask="255.255.255.0" Port="47808"/>)";

} // namespace

class TestFieldbusBanks : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;

    // Builds the banks in memory, read afterwards through Bank_Content. expect_refused uses
    // Build_And_Save_Banks instead, whose files are then checked.
    bool build(QString *why) { return Build_Banks(why); }

    // The update command refuses the build and writes no bank file.
    void expect_refused(const QString &file, const QString &limit)
    {
        QString detail;
        // 1444 is the result the refusing cases expect. The detail must name the file in native
        // separators and the limit passed in, and neither the built bank list nor the project's
        // bin folder may hold anything.
        QCOMPARE(Build_And_Save_Banks(&detail), 1444);
        QVERIFY2(detail.contains(QDir::toNativeSeparators(file)) && detail.contains(limit), qPrintable(detail));
        QVERIFY(Built_Bank_Files().isEmpty());
        QCOMPARE(QDir(Project_Path + "/bin").entryList(QDir::Files), QStringList());
    }

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        // Each test gets a fresh program folder, and the project P1 and every rule file path point
        // inside it. bin is created so that expect_refused can check that it stays empty.
        dir = std::make_unique<TempProgramDir>();
        Project_Name = QStringLiteral("P1");
        Project_Path = Projects_Path + QStringLiteral("/P1");
        QDir().mkpath(Project_Path + QStringLiteral("/bin"));
        ParGen_File = Project_Path + QStringLiteral("/ParGen.xml");
        IOLink_SetAccess_File = Project_Path + QStringLiteral("/IOLink_SetAccess.xml");
        ModbusM_SetAccess_File = Project_Path + QStringLiteral("/ModbusM_SetAccess.xml");
        ModbusTCPM_SetAccess_File = Project_Path + QStringLiteral("/ModbusTCPM_SetAccess.xml");
        BACnet_Slave_SetAccess_File = Project_Path + QStringLiteral("/BACnet_Slave_SetAccess.xml");
        BACnet_BDT_File = Project_Path + QStringLiteral("/BACnet_BDT.xml");
    }
    void cleanup()
    {
        // Device_Type is global, so it is reset to 16 before the next test; the folder goes with
        // dir.
        Device_Type = 16;
        dir.reset();
    }

    void modbus_editions_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("tcp");
        QTest::newRow("0 RTU master") << 0 << false;
        QTest::newRow("2 TCP master") << 2 << true;
    }
    void modbus_editions()
    {
        QFETCH(int, edition);
        QFETCH(bool, tcp);
        Device_Type = edition;
        const QString file = tcp ? ModbusTCPM_SetAccess_File : ModbusM_SetAccess_File;
        // The other edition's file is not read.
        QVERIFY(Write_Test_File(tcp ? ModbusM_SetAccess_File : ModbusTCPM_SetAccess_File, modbus_file(!tcp, 5)));
        QVERIFY(Write_Test_File(file, modbus_file(tcp, 3)));
        QString why;
        QVERIFY2(build(&why), qPrintable(why));
        QCOMPARE(rec_u32(Par::ModbusM_Count), 3u);
        // Bank 2 starts at 0x80000 and the Modbus section fills 0x8000 bytes. The IO-Link section
        // therefore follows at 0x88000, and bank 2 is 0x8000 bytes plus its size.
        QCOMPARE(rec_u32(Par::ModbusM_Base_Address), 0x80000u);
        QCOMPARE(rec_u32(Par::IOLink_Base_Address), 0x88000u);
        const QByteArray b = bank2();
        QCOMPARE(quint32(b.size()), 0x8000u + IOLink_Section_Size());
        // Entries are 32 bytes long, so the third rule starts at byte 64.
        const QByteArray e = b.mid(32 * 2, 32);
        QCOMPARE(int(quint8(e[8])), 3); // slave of the third rule
        QCOMPARE(int(quint8(e[9])), 3); // read holding registers
        // Bytes 14 to 19 are filled for the TCP master only and stay zero in the RTU edition.
        QCOMPARE(e.mid(14, 6).toHex(), tcp ? QByteArray("f7010200000a") : QByteArray("000000000000"));
        // Everything after the three entries, up to the IO-Link section, is zero.
        QCOMPARE(b.mid(32 * 3, 0x8000 - 32 * 3), QByteArray(0x8000 - 32 * 3, '\0'));

        // An over-full file stops the update before a bank file is written.
        QVERIFY(Write_Test_File(file, modbus_file(tcp, 1025)));
        // 1025 rows exceed the limit of 1024 that the message must name.
        expect_refused(file, QStringLiteral("1024"));
    }

    void bacnet_without_bbmd()
    {
        Device_Type = 5;
        QVERIFY(Write_Test_File(ParGen_File, "<Par_Gen><BACnet_EN_BBMD>0</BACnet_EN_BBMD></Par_Gen>"));
        QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File, bacnet_file(2)));
        QVERIFY(Write_Test_File(BACnet_BDT_File, "<BACnet_BDT>" + bdt_row + "</BACnet_BDT>"));
        QString why;
        QVERIFY2(build(&why), qPrintable(why));
        // Without BBMD the BDT table takes no space. Objects start at 0x80000, the BDT base is
        // 0x80000 + 0x10800 = 0x90800, and the IO-Link section starts at the same address.
        QCOMPARE(rec_u32(0x138), 2u);
        QCOMPARE(rec_u32(Par::BACnet_Objects_Base_Address), 0x80000u);
        QCOMPARE(rec_u32(Par::BACnet_BDT_Base_Address), 0x90800u);
        QCOMPARE(rec_u32(Par::IOLink_Base_Address), 0x90800u);
        const QByteArray b = bank2();
        QCOMPARE(quint32(b.size()), 0x10800u + IOLink_Section_Size());
        // Object entries are 16 bytes long, and byte 8 of each holds the address of its name. The
        // names lie at 0x7FF0 in bank 2, each after a zero byte, so the first starts at 0x80000 +
        // 0x7FF1 = 0x87FF1 and the second five bytes later, at 0x87FF6.
        QCOMPARE(qFromLittleEndian<quint32>(b.constData() + 8), 0x87FF1u);
        QCOMPARE(qFromLittleEndian<quint32>(b.constData() + 16 + 8), 0x87FF6u);
        QCOMPARE(b.mid(0x7FF0, 11), QByteArray("\0Temp\0Temp\0", 11));
    }

    void bacnet_with_bbmd_and_long_descriptions()
    {
        Device_Type = 5;
        QVERIFY(Write_Test_File(ParGen_File, "<Par_Gen><BACnet_EN_BBMD>1</BACnet_EN_BBMD>"
                                             "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>"));
        QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File, bacnet_file(1)));
        QVERIFY(Write_Test_File(BACnet_BDT_File, "<BACnet_BDT>" + bdt_row + "</BACnet_BDT>"));
        QString why;
        QVERIFY2(build(&why), qPrintable(why));
        QCOMPARE(rec_u32(Par::BACnet_BDT_Base_Address), 0x90800u);
        // With BBMD the BDT takes 256 bytes at 0x90800. This moves the IO-Link section to 0x90900
        // and makes bank 2 0x10900 bytes plus its size.
        QCOMPARE(rec_u32(Par::IOLink_Base_Address), 0x90900u);
        const QByteArray b = bank2();
        QCOMPARE(quint32(b.size()), 0x10900u + IOLink_Section_Size());
        // With a description limit of 1 the names start at 0x3FF0, so the only name is at 0x80000
        // + 0x3FF1 = 0x83FF1.
        QCOMPARE(qFromLittleEndian<quint32>(b.constData() + 8), 0x83FF1u);
        QCOMPARE(b.mid(0x3FF0, 6), QByteArray("\0Temp\0", 6));
        // The one BDT row fills the first 12 bytes of the table; the other 244 bytes are zero.
        QCOMPARE(b.mid(0x10800, 12).toHex(), QByteArray("0100c0ba0100000a00ffffff"));
        QCOMPARE(b.mid(0x10800 + 12, 256 - 12), QByteArray(256 - 12, '\0'));

        // Over-full files stop the update: objects beyond 1023, rows beyond 10.
        QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File, bacnet_file(1024, "")));
        expect_refused(BACnet_Slave_SetAccess_File, QStringLiteral("1023"));
        // Stops here when the first refusal failed, so the BDT case does not add a second failure
        // on top of it.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Write_Test_File(BACnet_Slave_SetAccess_File, bacnet_file(1)));
        // The object file is set back to a single object, so only the BDT file, with 11 rows
        // against a limit of 10, causes the refusal.
        QVERIFY(Write_Test_File(BACnet_BDT_File, "<BACnet_BDT>" + bdt_row.repeated(11) + "</BACnet_BDT>"));
        expect_refused(BACnet_BDT_File, QStringLiteral("10"));
    }
};

QTEST_GUILESS_MAIN(TestFieldbusBanks)
#include "tst_fieldbus_banks.moc"
