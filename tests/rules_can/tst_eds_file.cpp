// The CANopen EDS file: golden files with a fixed clock, single lines of the
// cases that matter, failures; every EDS written passes the CiA 306 rule
// check of tests/support, and the check itself finds the faults it names.
#include <QTest>

#include "app/configurations.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "rules_can/eds_file.h"
#include "support/eds_check.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace {

// Clock value that Eds() passes to the writer unless a test gives another, so every run writes the
// same creation and modification stamps and the golden files can be compared byte for byte; per
// times_and_dates this instant is written as 12:05AM on 03-05-2026.
const QDateTime Fixed_Time(QDate(2026, 3, 5), QTime(0, 5));

// The lines of one section of an EDS text, without its header.
QStringList Section(const QByteArray &eds, const QString &name)
{
    // Decodes as Latin-1, splits on CR LF only, and skips blank lines; a missing section gives an
    // empty list. The header must match the bracketed name exactly, so "1600" never picks up
    // "[1600sub1]".
    QStringList out;
    bool in = false;
    for (const QString &l : QString::fromLatin1(eds).split(QStringLiteral("\r\n"))) {
        if (l.startsWith(QLatin1Char('['))) {
            // Stops at the next header after the wanted one, so only the first section with that
            // name is returned even if the text repeats it.
            if (in)
                break;
            in = l == QLatin1Char('[') + name + QLatin1Char(']');
            continue;
        }
        if (in && !l.isEmpty())
            out << l;
    }
    return out;
}

// The receive and transmit rows go in as one blob each; an empty argument gives an empty table,
// and the version comment follows the root element.
QByteArray Pdo_File(const QByteArray &rx, const QByteArray &tx)
{
    return "<PDO_CANopen><Receive_PDO>" + rx + "</Receive_PDO><Transmit_PDO>" + tx
           + "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.008-->";
}

// A PDO row as its editor writes it: the addresses filled up to the
// dimension (when that is a number; Address_B1 always, which the image
// reads also for a PDO of Dimension 0), the others empty.
QByteArray Pdo_Row(const QByteArray &cob, const QByteArray &dim, const QByteArray &timing)
{
    // A dimension that is not a number ("eight") fails toInt, so all eight addresses are left
    // empty; otherwise B1..Bd get 0..d-1, e.g. "2" gives B1="0", B2="1", and "0" or "-1" still
    // give B1="0" through max(d, 1).
    bool ok = false;
    const int d = dim.toInt(&ok);
    QByteArray row = "<row COB-ID=\"" + cob + "\" Dimension=\"" + dim + "\"";
    for (int k = 1; k <= 8; ++k)
        row += " Address_B" + QByteArray::number(k) + "=\""
               + (ok && k <= std::max(d, 1) ? QByteArray::number(k - 1) : "") + "\"";
    return row + " " + timing + " Mnemonic=\"\"/>";
}

// Receive row: the only timing attribute is TimeOut, set to 0.
QByteArray Rx(const QByteArray &cob, const QByteArray &dim) { return Pdo_Row(cob, dim, "TimeOut=\"0\""); }

QByteArray Tx(const QByteArray &cob, const QByteArray &dim)
{
    // Transmit rows carry Send_Time 100 and On_Change Y instead of TimeOut.
    return Pdo_Row(cob, dim, "Send_Time=\"100\" On_Change=\"Y\"");
}

// Builds the SDO server file; read rows go in SDO_Read and write rows in SDO_Write, in the order
// given.
QByteArray Sdo_File(const QByteArray &read, const QByteArray &write)
{
    return "<SDO_Server_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write
           + "</SDO_Write></SDO_Server_CANopen><!--SW_VERSION = 1.008-->";
}

QByteArray Sdo(const QByteArray &index, const QByteArray &sub, const QByteArray &nbyte)
{
    // The four addresses are always 0..3, whatever NByte says, so only Index, SubIndex and NByte
    // differ between rows.
    return "<row Index=\"" + index + "\" SubIndex=\"" + sub + "\" NByte=\"" + nbyte
           + "\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"3\" Mnemonic=\"\"/>";
}

// The configuration of the "full" golden file: two receive PDOs, one
// transmit PDO, application objects with unsorted, hexadecimal-named and
// repeated sub-indexes (0x2001 sub-index 1 read and written, of one size).
const QByteArray Full_Pdo = Pdo_File(Rx("0x201", "8") + Rx("$202", "1"), Tx("0x181", "2"));
// The read table lists 0x2001 sub-indexes 3, 1, 2 with NByte 1, 2, 4; the write table adds 0x2000
// sub-indexes 10 and 254, then 0x2001 sub-index 1 again with the same NByte 2, which
// application_objects expects to merge into one rw entry.
const QByteArray Full_Sdo = Sdo_File(Sdo("0x2001", "3", "1") + Sdo("0x2001", "1", "2") + Sdo("0x2001", "2", "4"),
                                     Sdo("0x2000", "10", "4") + Sdo("0x2000", "254", "1") + Sdo("0x2001", "1", "2"));

} // namespace

// Each test function runs in a fresh TempProgramDir with the test configuration opened by init(),
// and cleanup() undoes it, so input files written by one data row never reach the next.
class TestEDSFile : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> dir;
    // Target path of the EDS; init() sets a name unlike the FileName written inside the file, and
    // unwritable_file points it into a missing folder.
    QString out;

    // Writes the EDS at the fixed time; its bytes, empty on failure (with
    // the reason in `error`). Every file written passes the rule check.
    QByteArray Eds(QString *error = nullptr, const QDateTime &at = Fixed_Time)
    {
        // The clock is a lambda capturing `at` by value, so the writer reads that fixed instant
        // instead of the current time.
        TEDS_File_Writer w([at] { return at; });
        QString why;
        // On refusal the reason is copied only when the caller passed a pointer; the empty return
        // is what refused_files and unwritable_file test for.
        if (!w.Write(out, &why)) {
            if (error)
                *error = why;
            return QByteArray();
        }
        // Reads the file back from disk, so the checks see the stored bytes rather than what the
        // writer held in memory.
        const QByteArray bytes = Read_Test_File(out);
        const QStringList faults = Check_EDS_Rules(bytes);
        if (!faults.isEmpty())
            qWarning().noquote() << faults.join(QLatin1Char('\n'));
        // A failed rule check returns a non-empty marker instead of the bytes, so golden
        // comparisons and startsWith checks fail, and so does the isEmpty() test of a refusal; the
        // faults themselves are printed by the qWarning above.
        return faults.isEmpty() ? bytes : QByteArray("rule check failed");
    }

private slots:
    // Loaded once for the whole run, before any data function builds expected messages with LT().
    void initTestCase() { Load_Default_Texts(); }

    void init()
    {
        // A new temporary program directory per test; the old one is released only in cleanup().
        dir = std::make_unique<TempProgramDir>();
        QVERIFY(Open_Test_Configuration());
        // Deliberately not the FileName written inside the EDS; without_files and the entry-point
        // test show FileName stays CANopen_IOLink.eds regardless.
        out = Project_Path + QStringLiteral("/Saved as another name.eds");
    }

    void cleanup()
    {
        // Clears the project path and calls Set_Files() before the directory is deleted.
        Project_Path.clear();
        Set_Files();
        dir.reset();
    }

    void golden_data()
    {
        QTest::addColumn<QByteArray>("pdo");
        QTest::addColumn<QByteArray>("sdo");
        QTest::addColumn<QString>("golden");
        // A null QByteArray means that input file is not created at all; the "one receive PDO" row
        // passes "" for an empty transmit table, not a missing file.
        QTest::newRow("no files") << QByteArray() << QByteArray() << QStringLiteral("empty.eds");
        QTest::newRow("one receive PDO") << Pdo_File(Rx("0x201", "8"), "") << QByteArray()
                                         << QStringLiteral("one_rpdo.eds");
        QTest::newRow("PDOs and application objects") << Full_Pdo << Full_Sdo << QStringLiteral("full.eds");
    }

    void golden()
    {
        QFETCH(QByteArray, pdo);
        QFETCH(QByteArray, sdo);
        QFETCH(QString, golden);
        // isNull rather than isEmpty, so only the null "no file" value skips writing.
        if (!pdo.isNull())
            QVERIFY(Write_Test_File(PDO_CANopen_File, pdo));
        if (!sdo.isNull())
            QVERIFY(Write_Test_File(SDO_Server_CANopen_File, sdo));
        QString error;
        const QByteArray eds = Eds(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Golden files are looked up beside this source file through __FILE__, a path fixed at
        // compile time.
        const QString path = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/golden/") + golden;
        const QByteArray expected = Read_Test_File(path);
        // An unreadable golden would otherwise surface as a confusing comparison; the failure
        // message names the path.
        QVERIFY2(!expected.isEmpty(), qPrintable(path));
        // Compared as QString so a mismatch prints readable text instead of byte arrays.
        QCOMPARE(QString::fromLatin1(eds), QString::fromLatin1(expected));
    }

    void without_files()
    {
        const QByteArray eds = Eds();
        // filter keeps order, so NrOfRXPDO must come before NrOfTXPDO; with no PDO file both
        // counts are 0.
        QCOMPARE(Section(eds, QStringLiteral("DeviceInfo")).filter(QStringLiteral("PDO=")),
                 QStringList({"NrOfRXPDO=0", "NrOfTXPDO=0"}));
        // Without input files only the 8 fixed optional objects are listed and no manufacturer
        // object.
        QCOMPARE(Section(eds, QStringLiteral("OptionalObjects")).first(), QStringLiteral("SupportedObjects=8"));
        QCOMPARE(Section(eds, QStringLiteral("ManufacturerObjects")), QStringList{"SupportedObjects=0"});
        // The 0x1280 server parameters come last, and the file ends with the blank line after
        // their final section, i.e. two CR LF pairs.
        QVERIFY(eds.endsWith("[1280sub3]\r\nParameterName=Node ID of the SDO Server\r\nObjectType=0x07\r\n"
                             "DataType=0x0005\r\nAccessType=rw\r\nPDOMapping=0\r\n\r\n"));
        QCOMPARE(Section(eds, QStringLiteral("FileInfo")).first(), QStringLiteral("FileName=CANopen_IOLink.eds"));
    }

    void one_receive_pdo()
    {
        QVERIFY(Write_Test_File(PDO_CANopen_File, Pdo_File(Rx("0x201", "8"), "")));
        const QByteArray eds = Eds();
        // The COB-ID 0x201 is written zero-padded to 32 bits as the mapping's parameter default.
        QVERIFY(Section(eds, QStringLiteral("1400sub1")).contains(QStringLiteral("DefaultValue=0x00000201")));
        // Dimension 8 gives sub0 plus eight entries, hence SubNumber 9 in the mapping and in the
        // variable object.
        QVERIFY(Section(eds, QStringLiteral("1600")).contains(QStringLiteral("SubNumber=9")));
        for (int k = 1; k <= 8; ++k) {
            const QStringList entry = Section(eds, QStringLiteral("1600sub%1").arg(k));
            // Each entry maps 0x7000, sub-index k, 8 bits: k = 3 gives 0x70000308; the string
            // concatenation works because k never exceeds 8, a single digit.
            QVERIFY(entry.contains(QStringLiteral("DefaultValue=0x70000") + QString::number(k) + QStringLiteral("08")));
            QCOMPARE(Section(eds, QStringLiteral("7000sub%1").arg(k)).first(),
                     QStringLiteral("ParameterName=b%1").arg(k));
        }
        const QStringList var = Section(eds, QStringLiteral("7000"));
        QVERIFY(var.contains(QStringLiteral("SubNumber=9")) && var.contains(QStringLiteral("ParameterName=RPDO1")));
        const QStringList optional = Section(eds, QStringLiteral("OptionalObjects"));
        // The three PDO objects raise the count from 8 to 11; mid(9) skips the count line and
        // entries 1..8 to check the appended ones and their order.
        QCOMPARE(optional.first(), QStringLiteral("SupportedObjects=11"));
        QCOMPARE(optional.mid(9), QStringList({"9=0x1400", "10=0x1600", "11=0x7000"}));
    }

    void application_objects()
    {
        QVERIFY(Write_Test_File(SDO_Server_CANopen_File, Full_Sdo));
        const QByteArray eds = Eds();
        // Objects are numbered in first-seen order: 0x2001 from the read table comes before 0x2000
        // from the write table.
        QCOMPARE(Section(eds, QStringLiteral("ManufacturerObjects")),
                 QStringList({"SupportedObjects=2", "1=0x2001", "2=0x2000"}));
        // Sub-indexes 3, 1, 2 (and 1 again from the write table).
        QVERIFY(Section(eds, QStringLiteral("2001")).contains(QStringLiteral("SubNumber=4")));
        // sub0 holds the highest sub-index, 3, not the number of rows.
        QVERIFY(Section(eds, QStringLiteral("2001sub0")).contains(QStringLiteral("DefaultValue=0x03")));
        const QByteArray text = eds;
        // Sections come out sorted by sub-index although the read table lists 3, 1, 2.
        QVERIFY(text.indexOf("[2001sub1]") < text.indexOf("[2001sub2]"));
        QVERIFY(text.indexOf("[2001sub2]") < text.indexOf("[2001sub3]"));
        // The pair read and written with one size: one section, writable.
        QCOMPARE(text.count("[2001sub1]"), 1);
        const QStringList pair = Section(eds, QStringLiteral("2001sub1"));
        // NByte 2 gives DataType 0x0006, and being in both tables makes the entry rw.
        QVERIFY(pair.contains(QStringLiteral("DataType=0x0006")) && pair.contains(QStringLiteral("AccessType=rw")));
        // Sub-index 3 appears only in the read table, so it stays ro.
        QVERIFY(Section(eds, QStringLiteral("2001sub3")).contains(QStringLiteral("AccessType=ro")));
        // NByte 4 gives a 32-bit range, hence HighLimit 0xFFFFFFFF.
        QVERIFY(Section(eds, QStringLiteral("2001sub2")).contains(QStringLiteral("HighLimit=0xFFFFFFFF")));
        // Sub-index 10 and 254 in section names.
        QVERIFY(!Section(eds, QStringLiteral("2000subA")).isEmpty());
        // Sub-indexes are written in hex in section names: 10 as A and 254 as FE; NByte 1 gives
        // DataType 0x0005.
        QVERIFY(Section(eds, QStringLiteral("2000subFE")).contains(QStringLiteral("DataType=0x0005")));
        // The highest sub-index of 0x2000 is 254, so its generated sub0 defaults to 0xFE.
        QVERIFY(Section(eds, QStringLiteral("2000sub0")).contains(QStringLiteral("DefaultValue=0xFE")));
    }

    void user_sub0_takes_the_generated_ones_place()
    {
        QVERIFY(Write_Test_File(SDO_Server_CANopen_File,
                                Sdo_File(Sdo("0x3000", "1", "2") + Sdo("0x3000", "0", "1"), "")));
        QString error;
        const QByteArray eds = Eds(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(Section(eds, QStringLiteral("3000")).contains(QStringLiteral("SubNumber=2")));
        QVERIFY(Section(eds, QStringLiteral("3000sub0"))
                        .contains(QStringLiteral("ParameterName=Application Variable")));
        // Exactly two sub-sections: the user's sub0 and sub-index 1, with no generated sub0 beside
        // them.
        QCOMPARE(eds.count("[3000sub"), 2);
    }

    void pdo_without_data_bytes_data()
    {
        // A PDO of Dimension 0 (the image takes it: Address_B1 and seven
        // zeros) maps nothing: sub0 0x00 and no entry, in its mapping and
        // its variable object.
        QTest::addColumn<QByteArray>("pdo");
        // Mapping and variable object of the empty PDO; receive ones start at 0x1600/0x7000,
        // transmit ones at 0x1A00/0x7050.
        QTest::addColumn<QString>("mapping");
        QTest::addColumn<QString>("variable");
        // Checks that the empty PDO still uses up its object numbers, so the second PDO gets
        // 0x7001 or 0x7051.
        QTest::addColumn<QString>("next"); // the variable object of the next PDO
        QTest::newRow("receive") << Pdo_File(Rx("0x201", "0") + Rx("0x202", "2"), "") << QStringLiteral("1600")
                                 << QStringLiteral("7000") << QStringLiteral("7001");
        QTest::newRow("transmit") << Pdo_File("", Tx("0x181", "0") + Tx("0x182", "2")) << QStringLiteral("1A00")
                                  << QStringLiteral("7050") << QStringLiteral("7051");
    }

    void pdo_without_data_bytes()
    {
        QFETCH(QByteArray, pdo);
        QFETCH(QString, mapping);
        QFETCH(QString, variable);
        QFETCH(QString, next);
        QVERIFY(Write_Test_File(PDO_CANopen_File, pdo));
        QString error;
        const QByteArray eds = Eds(&error); // read back and rule-checked
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Guards against both failure returns of Eds(): the empty array and the rule-check marker.
        QVERIFY(eds.startsWith("[FileInfo]"));
        for (const QString &o : {mapping, variable}) {
            // Dimension 0 leaves only sub0, equal to 0x00, in both objects, and no sub1 section.
            QVERIFY(Section(eds, o).contains(QStringLiteral("SubNumber=1")));
            QVERIFY(Section(eds, o + QStringLiteral("sub0")).contains(QStringLiteral("DefaultValue=0x00")));
            QVERIFY(Section(eds, o + QStringLiteral("sub1")).isEmpty());
        }
        // The following PDO of Dimension 2 is unaffected: sub0 plus two entries, sub0 equal to
        // 0x02.
        QVERIFY(Section(eds, next).contains(QStringLiteral("SubNumber=3")));
        QVERIFY(Section(eds, next + QStringLiteral("sub0")).contains(QStringLiteral("DefaultValue=0x02")));
    }

    void times_and_dates_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("date");
        // Times use a 12-hour clock with AM/PM: 00:05 becomes 12:05AM, 12:00 becomes 12:00PM,
        // 18:07 becomes 06:07PM; dates are MM-DD-YYYY.
        QTest::newRow("00:05") << QDateTime(QDate(2026, 3, 5), QTime(0, 5)) << "12:05AM"
                               << "03-05-2026";
        QTest::newRow("01:00") << QDateTime(QDate(2026, 12, 31), QTime(1, 0)) << "01:00AM"
                               << "12-31-2026";
        QTest::newRow("12:00") << QDateTime(QDate(2026, 1, 1), QTime(12, 0)) << "12:00PM"
                               << "01-01-2026";
        QTest::newRow("12:30") << QDateTime(QDate(2026, 1, 1), QTime(12, 30)) << "12:30PM"
                               << "01-01-2026";
        QTest::newRow("18:07") << QDateTime(QDate(2031, 10, 9), QTime(18, 7)) << "06:07PM"
                               << "10-09-2031";
        QTest::newRow("23:59") << QDateTime(QDate(2026, 3, 5), QTime(23, 59)) << "11:59PM"
                               << "03-05-2026";
    }

    void times_and_dates()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, time);
        QFETCH(QString, date);
        // Whatever the locale: digits, separators and AM/PM stay the file's.
        const QLocale before;
        // A locale whose digits and day-period markers differ from the ASCII forms the file
        // requires.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        const QByteArray eds = Eds(nullptr, at);
        QLocale::setDefault(before);
        const QStringList info = Section(eds, QStringLiteral("FileInfo"));
        // Creation and modification stamps both come from the same clock value.
        for (const char *k : {"CreationTime=", "ModificationTime="})
            QVERIFY(info.contains(QLatin1String(k) + time));
        for (const char *k : {"CreationDate=", "ModificationDate="})
            QVERIFY(info.contains(QLatin1String(k) + date));
    }

    void refused_files_data()
    {
        // What the editors or the CANopen section refuse: nothing is written,
        // and the message names the file, the row and the reason.
        QTest::addColumn<QByteArray>("pdo");
        QTest::addColumn<QByteArray>("sdo");
        QTest::addColumn<QStringList>("expect");
        // Row numbers in messages count within the named table, e.g. "Error row 1" for the first
        // bad SDO_Write row even when SDO_Read has rows.
        const QString P = QStringLiteral("PDO_CANopen.xml"), S = QStringLiteral("SDO_Server_CANopen.xml");
        // 31 rows exceed the limit of 30 named in the message; the COB-ID "1" is a plain decimal
        // number and accepted.
        QTest::newRow("31 receive PDOs") << Pdo_File(QByteArray(Rx("1", "1")).repeated(31), "") << QByteArray()
                                         << QStringList{P, "Receive_PDO", "30"};
        QTest::newRow("31 transmit PDOs") << Pdo_File("", QByteArray(Tx("1", "1")).repeated(31)) << QByteArray()
                                          << QStringList{"Transmit_PDO", "30"};
        QTest::newRow("PDO file not well-formed")
                << QByteArray("<PDO_CANopen><Receive_PDO>") << QByteArray() << QStringList{P};
        // Dimensions beyond the eight positions of the device.
        QTest::newRow("receive Dimension 20000000")
                << Pdo_File(Rx("0x201", "20000000"), "") << QByteArray() << QStringList{P, "Error row 1", LT(2592)};
        // The bad row is second, so the first, valid row must not stop the scan from reporting row
        // 2.
        QTest::newRow("transmit Dimension 2147483647") << Pdo_File("", Tx("1", "2") + Tx("2", "2147483647"))
                                                       << QByteArray() << QStringList{P, "Error row 2", LT(2593)};
        QTest::newRow("receive Dimension -1") << Pdo_File(Rx("1", "2") + Rx("2", "-1"), "") << QByteArray()
                                              << QStringList{P, "Error row 2", LT(2592)};
        QTest::newRow("receive Dimension 9")
                << Pdo_File(Rx("1", "9"), "") << QByteArray() << QStringList{P, "Error row 1", LT(2592)};
        QTest::newRow("transmit Dimension -1")
                << Pdo_File("", Tx("1", "-1")) << QByteArray() << QStringList{P, "Error row 1", LT(2593)};
        QTest::newRow("transmit Dimension 9")
                << Pdo_File("", Tx("1", "9")) << QByteArray() << QStringList{P, "Error row 1", LT(2593)};
        QTest::newRow("Dimension 0 without Address_B1")
                << Pdo_File(QByteArray(Rx("1", "0")).replace("Address_B1=\"0\"", "Address_B1=\"\""), "") << QByteArray()
                << QStringList{P, "Receive_PDO", "row 1", "Address_B1"};
        QTest::newRow("Dimension not a number")
                << Pdo_File(Rx("1", "eight"), "") << QByteArray() << QStringList{P, "Error row 1", LT(2592)};
        QTest::newRow("COB-ID not a number")
                << Pdo_File(Rx("abc", "1"), "") << QByteArray() << QStringList{P, "Error row 1", LT(2569)};
        QTest::newRow("PDO row without Dimension") << Pdo_File(Rx("1", "1") + "<row COB-ID=\"2\"/>", "") << QByteArray()
                                                   << QStringList{P, "Error row 2", LT(2592)};
        QTest::newRow("address beyond the exchange array")
                << Pdo_File(QByteArray(Rx("1", "1")).replace("Address_B1=\"0\"", "Address_B1=\"1440\""), "")
                << QByteArray() << QStringList{P, "Error row 1", LT(2571) + "1439"};
        QTest::newRow("SDO file not well-formed")
                << QByteArray() << QByteArray("<SDO_Server_CANopen>") << QStringList{S};
        // What the editor and the image take but an EDS cannot describe.
        QTest::newRow("SDO SubIndex 255 read")
                << QByteArray() << Sdo_File(Sdo("0x2000", "255", "1"), "") << QStringList{S, "Error row 1", LT(2770)};
        QTest::newRow("SDO SubIndex 0xFF write")
                << QByteArray() << Sdo_File("", Sdo("0x2000", "1", "1") + Sdo("0x2000", "0xFF", "4"))
                << QStringList{S, "Error row 2", LT(2771)};
        QTest::newRow("SDO SubIndex 0 of 2 bytes read")
                << QByteArray() << Sdo_File(Sdo("0x2100", "0", "2"), "") << QStringList{S, "Error row 1", LT(2772)};
        QTest::newRow("SDO SubIndex 0 of 4 bytes write")
                << QByteArray() << Sdo_File(Sdo("0x2100", "0", "1"), Sdo("0x2100", "1", "1") + Sdo("0x2100", "$0", "4"))
                << QStringList{S, "Error row 2", LT(2773)};
        QTest::newRow("SDO read and written with other sizes")
                << QByteArray()
                << Sdo_File(Sdo("0x2001", "1", "1") + Sdo("0x2000", "10", "2"),
                            Sdo("0x2000", "1", "1") + Sdo("0x2000", "0xA", "2") + Sdo("8192", "10", "4"))
                << QStringList{S, "Error row 3" + LT(2774).arg("0x2000", "0x0A").arg(4).arg(2).arg(2)};
        // 256 does not fit an 8-bit sub-index; 0x10000 in the next row does not fit a 16-bit
        // index.
        QTest::newRow("SDO SubIndex 256")
                << QByteArray() << Sdo_File(Sdo("0x2000", "256", "1"), "") << QStringList{S, "Error row 1", LT(2752)};
        QTest::newRow("SDO Index 0x10000")
                << QByteArray() << Sdo_File(Sdo("0x10000", "1", "1"), "") << QStringList{S, "Error row 1", LT(2751)};
        QTest::newRow("SDO Index not a number")
                << QByteArray() << Sdo_File(Sdo("0x2000", "1", "1"), Sdo("0x20G0", "1", "1"))
                << QStringList{S, "Error row 1", LT(2758)};
        QTest::newRow("SDO NByte missing")
                << QByteArray() << Sdo_File("<row Index=\"0x2000\" SubIndex=\"1\" Address_B1=\"0\"/>", "")
                << QStringList{S, "Error row 1", LT(2753)};
        // 513 write rows exceed the 512 named in the message.
        QTest::newRow("513 SDO objects") << QByteArray()
                                         << Sdo_File("", QByteArray(Sdo("0x2000", "1", "1")).repeated(513))
                                         << QStringList{S, "SDO_Write", "512"};
    }

    void refused_files()
    {
        QFETCH(QByteArray, pdo);
        QFETCH(QByteArray, sdo);
        QFETCH(QStringList, expect);
        if (!pdo.isNull())
            QVERIFY(Write_Test_File(PDO_CANopen_File, pdo));
        if (!sdo.isNull())
            QVERIFY(Write_Test_File(SDO_Server_CANopen_File, sdo));
        // An older file stays as it was.
        QVERIFY(Write_Test_File(out, "older\r\n"));
        QString error;
        QVERIFY(Eds(&error).isEmpty());
        // Every expected fragment must appear somewhere in the one error text, in any order.
        for (const QString &part : expect)
            QVERIFY2(error.contains(part), qPrintable(error));
        QCOMPARE(Read_Test_File(out), QByteArray("older\r\n"));
    }

    void unwritable_file()
    {
        // The parent folder does not exist, so the file cannot be created.
        out = Project_Path + QStringLiteral("/no such folder/CANopen.eds");
        QString error;
        QVERIFY(Eds(&error).isEmpty());
        QVERIFY(!error.isEmpty());
        // The entry point reports the same failure as the writer.
        QVERIFY(!Write_EDS_File(out));
    }

    void replaces_a_file_through_the_entry_point()
    {
        QVERIFY(Write_Test_File(out, "older\r\n"));
        // The entry point replaces an existing file; the first line checked is the FileInfo
        // header, not the old contents.
        QVERIFY(Write_EDS_File(out));
        QVERIFY(Read_Test_File(out).startsWith("[FileInfo]\r\nFileName=CANopen_IOLink.eds\r\n"));
        // Check_EDS_File gives an empty list when the file on disk keeps every rule.
        QCOMPARE(Check_EDS_File(out), QStringList());
    }

    // ---- the rule check itself ---------------------------------------------

    void rule_check_finds_faults_data()
    {
        // Each row edits the first occurrence of `from` in the full-configuration EDS into `to`,
        // and the check must report a fault containing `fault`; an empty `from` instead strips the
        // final CR LF. The "[1017]" to "[1019]" edit is used twice because one rename leaves
        // 0x1017 listed without a section and adds an unlisted [1019].
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("fault");
        QTest::newRow("repeated section")
                << QByteArray("[1001]\r\n") << QByteArray("[1000]\r\n") << QStringLiteral("repeated");
        QTest::newRow("repeated key") << QByteArray("[1001]\r\n") << QByteArray("[1001]\r\nAccessType=ro\r\n")
                                      << QStringLiteral("key AccessType repeated");
        QTest::newRow("SupportedObjects") << QByteArray("SupportedObjects=3") << QByteArray("SupportedObjects=4")
                                          << QStringLiteral("SupportedObjects=4 but the list has 3");
        QTest::newRow("listed object without section") << QByteArray("[1017]") << QByteArray("[1019]")
                                                       << QStringLiteral("0x1017 is listed but has no section");
        QTest::newRow("object not listed")
                << QByteArray("[1017]") << QByteArray("[1019]") << QStringLiteral("[1019] is not listed");
        QTest::newRow("SubNumber") << QByteArray("SubNumber=5") << QByteArray("SubNumber=6")
                                   << QStringLiteral("SubNumber=6 but 5 sub-objects");
        QTest::newRow("ObjectType") << QByteArray("ObjectType=0x08") << QByteArray("ObjectType=0x06")
                                    << QStringLiteral("is not 0x7, 0x8 or 0x9");
        QTest::newRow("sub0 not UNSIGNED8") << QByteArray("DataType=0x0005\r\nAccessType=ro\r\nDefaultValue=0x02")
                                            << QByteArray("DataType=0x0006\r\nAccessType=ro\r\nDefaultValue=0x02")
                                            << QStringLiteral("[1016sub0] is not UNSIGNED8");
        QTest::newRow("DataType") << QByteArray("DataType=0x0009") << QByteArray("DataType=0x000E")
                                  << QStringLiteral("not a CiA 301 basic type");
        QTest::newRow("AccessType") << QByteArray("AccessType=const") << QByteArray("AccessType=readonly")
                                    << QStringLiteral("AccessType \"readonly\"");
        QTest::newRow("mapped object not mappable")
                << QByteArray("PDOMapping=1") << QByteArray("PDOMapping=0") << QStringLiteral("no PDOMapping=1");
        // The last byte of a mapping entry is its length in bits: 0x10 means 16, where every entry
        // here maps 8.
        QTest::newRow("mapping of 16 bits") << QByteArray("DefaultValue=0x70000108")
                                            << QByteArray("DefaultValue=0x70000110") << QStringLiteral("not 8 bits");
        QTest::newRow("mapping of a missing object")
                << QByteArray("DefaultValue=0x70000108") << QByteArray("DefaultValue=0x70090108")
                << QStringLiteral("no such sub-object");
        QTest::newRow("NrOfRXPDO") << QByteArray("NrOfRXPDO=2") << QByteArray("NrOfRXPDO=1")
                                   << QStringLiteral("NrOfRXPDO=1 but 2");
        QTest::newRow("CreationDate") << QByteArray("CreationDate=03-05-2026") << QByteArray("CreationDate=2026-03-05")
                                      << QStringLiteral("not MM-DD-YYYY");
        // 00 is no valid hour on a 12-hour clock, though it fits hh:mm as digits.
        QTest::newRow("CreationTime") << QByteArray("CreationTime=12:05AM") << QByteArray("CreationTime=00:05AM")
                                      << QStringLiteral("not hh:mm");
        // The single byte 0xE9 is outside 7-bit ASCII.
        QTest::newRow("not ASCII") << QByteArray("Device Type") << QByteArray("Device Typ\xE9")
                                   << QStringLiteral("not ASCII");
        QTest::newRow("LF alone") << QByteArray("[1001]\r\n") << QByteArray("[1001]\n") << QStringLiteral("LF");
        QTest::newRow("last line open") << QByteArray() << QByteArray() << QStringLiteral("last line");
        QTest::newRow("sub-index FF") << QByteArray("[2000subA]") << QByteArray("[2000subFF]")
                                      << QStringLiteral("[2000subFF]: invalid sub-index");
    }

    void rule_check_finds_faults()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, fault);
        // Both input files are written so the EDS holds every section the edits look for.
        QVERIFY(Write_Test_File(PDO_CANopen_File, Full_Pdo));
        QVERIFY(Write_Test_File(SDO_Server_CANopen_File, Full_Sdo));
        QByteArray eds = Eds();
        QVERIFY(eds.startsWith("[FileInfo]"));
        if (from.isEmpty()) {
            // Removes any trailing CR or LF bytes in any order, leaving the last line
            // unterminated.
            while (eds.endsWith('\n') || eds.endsWith('\r')) // the last line without its CR LF
                eds.chop(1);
        } else {
            // Only the first match is replaced; the QVERIFY stops the row if the generated text no
            // longer contains `from`.
            const qsizetype at = eds.indexOf(from);
            QVERIFY(at >= 0);
            eds.replace(at, from.size(), to);
        }
        const QStringList faults = Check_EDS_Rules(eds);
        // Faults are joined so `fault` may match part of any single line; the whole list is
        // printed on failure.
        QVERIFY2(faults.join(QLatin1Char('\n')).contains(fault), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

// No GUI application object is needed; the moc include is required because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEDSFile)
#include "tst_eds_file.moc"
