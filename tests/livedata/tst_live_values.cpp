// The live view's values without widgets: the checks of typed parameter and
// process-data-out values (text ids and arguments), the raw values written
// (gradient and offset undone, exact 64-bit integers), marking menu-set
// entries for writing, packing process data out and showing process data in.
#include "livedata/live_values.h"

#include "common/lang_texts.h"
#include "iolink/iodd_reader.h"
#include "livedata/iolink_livedata.h"
#include "livedata/livedata_entries.h"

#include <QTest>

Q_DECLARE_METATYPE(TActualSimpleDataType)

namespace {

// Builds a value row of a simple type. The size goes into FixedLength for strings and octet
// strings and into BitLength for every other type. The encoding is always UTF-8, which stringBytes
// shows is read by name.
TLive_Value_Row row_of(TActualSimpleDataType type, int bits = 0)
{
    TLive_Value_Row r;
    r.Type = type;
    if (type == asdtStringT || type == asdtOctetStringT)
        r.FixedLength = bits;
    else
        r.BitLength = bits;
    r.Encoding = QStringLiteral("UTF-8");
    return r;
}

// A row whose range is given as "min..max" (empty: none).
void set_range(TLive_Value_Row &r, const QString &range)
{
    // An empty range leaves MinMaxExist false, so only the type's own limits apply.
    if (range.isEmpty())
        return;
    // "0..1000" splits into "0" and "1000", and "-1..1" into "-1" and "1". The bounds go into the
    // float or the integer fields, following the row's type.
    const QStringList mm = range.split(QStringLiteral(".."));
    r.MinMaxExist = true;
    if (r.isFloat()) {
        r.MinFloat = mm[0].toFloat();
        r.MaxFloat = mm[1].toFloat();
    } else {
        r.MinInt = mm[0].toLongLong();
        r.MaxInt = mm[1].toLongLong();
    }
}

// Spells out expected bytes, so "c0ab" is the two bytes 0xC0 and 0xAB.
QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

} // namespace

class TestLiveValues : public QObject {
    Q_OBJECT

private slots:
    // Loads the message texts. Text() builds its messages from these, and checkParamTable and
    // checkPDOutMessages compare whole messages.
    void initTestCase() { Load_Default_Texts(); }

    // ---------------------------------------------------------------- parameters

    void checkParam_data()
    {
        QTest::addColumn<TActualSimpleDataType>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("gradient");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("text");
        // The expected text id, where 0 means accepted. The ids come in pairs: the odd one when a
        // sub-index is given and the even one without.
        QTest::addColumn<int>("id");

        // Boolean cells accept true and false in any letter case, and 1 and 0.
        QTest::newRow("bool true") << asdtBooleanT << 1 << ""
                                   << ""
                                   << "1"
                                   << "true" << 0;
        QTest::newRow("bool FALSE, 0") << asdtBooleanT << 1 << ""
                                       << ""
                                       << "1"
                                       << "0" << 0;
        // yes is not a boolean word here: 5067 with a sub-index, 5068 without.
        QTest::newRow("bool yes") << asdtBooleanT << 1 << ""
                                  << ""
                                  << "1"
                                  << "yes" << 5067;
        QTest::newRow("bool yes, no sub") << asdtBooleanT << 1 << ""
                                          << ""
                                          << ""
                                          << "yes" << 5068;
        // Text of only spaces counts as empty: 5075, or 5076 without a sub-index.
        QTest::newRow("blank") << asdtUIntegerT << 8 << ""
                               << ""
                               << "2"
                               << "  " << 5075;
        QTest::newRow("blank, no sub") << asdtStringT << 64 << ""
                                       << ""
                                       << ""
                                       << "" << 5076;
        QTest::newRow("string anything") << asdtStringT << 8 << ""
                                         << ""
                                         << ""
                                         << "x1" << 0;
        // The check leaves octet strings alone, although writeValue later refuses "zz".
        QTest::newRow("octets unchecked") << asdtOctetStringT << 2 << ""
                                          << ""
                                          << ""
                                          << "zz" << 0;
        // The range holds raw values. With gradient 0.1, the 50 shown is raw 500, inside 0..1000.
        // The 100 shown is raw 1000, the inclusive top. The 150 shown is raw 1500, beyond the
        // range: 5069, or 5070 without a sub-index.
        QTest::newRow("gradient 0.1: 50") << asdtIntegerT << 16 << "0..1000"
                                          << "0.1"
                                          << "1"
                                          << "50" << 0;
        QTest::newRow("gradient 0.1: 100 at the top") << asdtIntegerT << 16 << "0..1000"
                                                      << "0.1"
                                                      << ""
                                                      << "100" << 0;
        QTest::newRow("gradient 0.1: 150") << asdtIntegerT << 16 << "0..1000"
                                           << "0.1"
                                           << "1"
                                           << "150" << 5069;
        QTest::newRow("gradient 0.1: 150, no sub") << asdtIntegerT << 16 << "0..1000"
                                                   << "0.1"
                                                   << ""
                                                   << "150" << 5070;
        // The comma counts as a decimal separator: 5,5 is raw 55.
        QTest::newRow("comma separator") << asdtIntegerT << 16 << "0..1000"
                                         << "0.1"
                                         << ""
                                         << "5,5" << 0;
        QTest::newRow("not a number") << asdtIntegerT << 16 << ""
                                      << ""
                                      << "3"
                                      << "12a" << 5073;
        QTest::newRow("not a number, no sub") << asdtFloat32T << 32 << ""
                                              << ""
                                              << ""
                                              << "1.2.3" << 5074;
        // Without a range the bit length sets the limits: uint8 0..255, int8 -128..127. A value
        // past them gives the same id as one past a range.
        QTest::newRow("uint8 256 beyond the type") << asdtUIntegerT << 8 << ""
                                                   << ""
                                                   << ""
                                                   << "256" << 5070;
        QTest::newRow("uint8 -1 beyond the type") << asdtUIntegerT << 8 << ""
                                                  << ""
                                                  << ""
                                                  << "-1" << 5070;
        QTest::newRow("int8 -128") << asdtIntegerT << 8 << ""
                                   << ""
                                   << ""
                                   << "-128" << 0;
        QTest::newRow("int8 128") << asdtIntegerT << 8 << ""
                                  << ""
                                  << ""
                                  << "128" << 5070;
        QTest::newRow("uint32 top") << asdtUIntegerT << 32 << ""
                                    << ""
                                    << ""
                                    << "4294967295" << 0;
        // The full unsigned 64-bit top is accepted, although it lies beyond qint64.
        QTest::newRow("uint64 top") << asdtUIntegerT << 64 << ""
                                    << ""
                                    << ""
                                    << "18446744073709551615" << 0;
        QTest::newRow("float in range") << asdtFloat32T << 32 << "0..1"
                                        << ""
                                        << ""
                                        << "0,5" << 0;
        QTest::newRow("float beyond") << asdtFloat32T << 32 << "0..1"
                                      << ""
                                      << "4"
                                      << "1.5" << 5071;
        QTest::newRow("float beyond, no sub") << asdtFloat32T << 32 << "0..1"
                                              << ""
                                              << ""
                                              << "1.5" << 5072;
        // 1e39 lies beyond the largest float32 value of about 3.4e38, so it fails even without a
        // range.
        QTest::newRow("float beyond single") << asdtFloat32T << 32 << ""
                                             << ""
                                             << ""
                                             << "1e39" << 5072;
        // A gradient of 0 counts as 1, so 10 stays 10, the top of the range.
        QTest::newRow("gradient 0 counts 1") << asdtUIntegerT << 8 << "0..10"
                                             << "0"
                                             << ""
                                             << "10" << 0;
        QTest::newRow("name beats the range") << asdtUIntegerT << 8 << "0..10"
                                              << ""
                                              << ""
                                              << "Max" << 0;
    }
    void checkParam()
    {
        QFETCH(TActualSimpleDataType, type);
        QFETCH(int, bits);
        QFETCH(QString, range);
        QFETCH(QString, gradient);
        QFETCH(QString, sub);
        QFETCH(QString, text);
        QFETCH(int, id);
        TLive_Param_Cell c;
        c.Row = row_of(type, bits);
        set_range(c.Row, range);
        c.Row.IntValue = {200};
        c.Row.StrDicretoFinal = {QStringLiteral("Max")};
        c.Gradient = gradient;
        c.VarID = QStringLiteral("V_X");
        c.SubIndex = sub;
        c.Text = text;
        const TLive_Check r = Check_Param_Cell(c);
        QCOMPARE(r.Text_Id, id);
        // Args holds the variable id, plus the sub-index when one is given.
        if (id != 0)
            QCOMPARE(r.Args.size(), sub.isEmpty() ? 1 : 2);
    }

    // The messages as the user reads them, and the walk over the changed rows.
    void checkParamTable()
    {
        // All three cells say "yes", which fails for a boolean, so only the cells changed below
        // decide the result.
        std::vector<TLive_Param_Cell> cells(3);
        for (auto &c : cells) {
            c.Row = row_of(asdtBooleanT, 1);
            c.Text = QStringLiteral("yes");
        }
        // The unchanged cell neither counts nor is checked, although its "yes" would fail.
        cells[0].ValueChange = false; // unchanged: not counted, not checked
        cells[1].ValueChange = true;
        // "FALSE" passes, as the boolean words are taken in any letter case.
        cells[1].Text = QStringLiteral("FALSE");
        cells[2].ValueChange = true;
        cells[2].VarID = QStringLiteral("V_Lock");
        int count = 0;
        // count adds up the changed rows, 2 here. The result is the failure of cells[2], the only
        // changed cell that fails.
        TLive_Check r = CheckParamTable(cells, count);
        QCOMPARE(count, 2);
        QCOMPARE(r.Text(), QStringLiteral("Error in Variable ID V_Lock! The Value  is not correct, need Boolean type"));
        // With a sub-index, the message names both the variable and the sub-index.
        cells[2].SubIndex = QStringLiteral("3");
        count = 0;
        r = CheckParamTable(cells, count);
        QCOMPARE(r.Text(), QStringLiteral("Error in Variable ID V_Lock and SubIndex 3! The Value is not correct, "
                                          "need Boolean type"));
        // With "1", every changed row passes, and count is again 2.
        cells[2].Text = QStringLiteral("1");
        count = 0;
        QVERIFY(CheckParamTable(cells, count).Ok());
        QCOMPARE(count, 2);
    }

    void writeValue_data()
    {
        QTest::addColumn<TActualSimpleDataType>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("gradient");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("text");
        // An invalid QVariant means Param_Write_Value returns false and no value is written.
        QTest::addColumn<QVariant>("value"); // invalid: nothing written

        QTest::newRow("bool true") << asdtBooleanT << 1 << ""
                                   << ""
                                   << "true" << QVariant(true);
        QTest::newRow("bool 1") << asdtBooleanT << 1 << ""
                                << ""
                                << "1" << QVariant(true);
        QTest::newRow("bool False") << asdtBooleanT << 1 << ""
                                    << ""
                                    << "False" << QVariant(false);
        // The text is the shown value, and the raw value is (text - offset) / gradient. Here 50 /
        // 0.1 = 500; the next row gives (30 - 10) / 2 = 10.
        QTest::newRow("gradient 0.1: 50 is 500") << asdtIntegerT << 16 << "0.1"
                                                 << "0"
                                                 << "50" << QVariant(qlonglong(500));
        QTest::newRow("gradient 2, offset 10") << asdtIntegerT << 16 << "2"
                                               << "10"
                                               << "30" << QVariant(qlonglong(10));
        // A gradient of 0, or one that is not a number, counts as 1. An offset that is not a
        // number counts as 0. So 7 and -7 pass through unchanged.
        QTest::newRow("gradient 0 counts 1") << asdtIntegerT << 16 << "0"
                                             << ""
                                             << "7" << QVariant(qlonglong(7));
        QTest::newRow("gradient text counts 1") << asdtIntegerT << 16 << "abc"
                                                << "x"
                                                << "-7" << QVariant(qlonglong(-7));
        // Halves round to the even integer: 2.5 gives 2 and 3,5 gives 4.
        QTest::newRow("ties to even 2.5") << asdtIntegerT << 16 << ""
                                          << ""
                                          << "2.5" << QVariant(qlonglong(2));
        QTest::newRow("ties to even 3.5") << asdtIntegerT << 16 << ""
                                          << ""
                                          << "3,5" << QVariant(qlonglong(4));
        // Unsigned types give a qulonglong and signed types a qlonglong. 16777217 is 2^24 + 1, the
        // first integer a float32 cannot hold, so only an exact integer path keeps it.
        QTest::newRow("uint32 4294967295") << asdtUIntegerT << 32 << ""
                                           << ""
                                           << "4294967295" << QVariant(qulonglong(4294967295u));
        QTest::newRow("uint32 16777217") << asdtUIntegerT << 32 << ""
                                         << ""
                                         << "16777217" << QVariant(qulonglong(16777217u));
        // The full 64-bit range comes back exact, even with gradient 1 and offset 0 given.
        QTest::newRow("uint64 top") << asdtUIntegerT << 64 << "1"
                                    << "0"
                                    << "18446744073709551615" << QVariant(qulonglong(~quint64(0)));
        QTest::newRow("int64 bottom") << asdtIntegerT << 64 << ""
                                      << ""
                                      << "-9223372036854775808"
                                      << QVariant(qlonglong(std::numeric_limits<qint64>::min()));
        // A float type gives a QVariant float: 0,25 / 0.5 = 0.5.
        QTest::newRow("float") << asdtFloat32T << 32 << "0.5"
                               << ""
                               << "0,25" << QVariant(0.5f);
        QTest::newRow("string") << asdtStringT << 64 << ""
                                << ""
                                << "abc" << QVariant(QStringLiteral("abc"));
        // The text is read in pairs, 12 and ab, and the odd last digit 3 becomes the byte 0x03.
        QTest::newRow("octets, odd") << asdtOctetStringT << 3 << ""
                                     << ""
                                     << "12ab3" << QVariant(hex("12ab03"));
        // Text with no hex byte writes nothing.
        QTest::newRow("octets, no byte") << asdtOctetStringT << 3 << ""
                                         << ""
                                         << "zz" << QVariant();
        // "High" names the single value 7, which is written raw. The gradient 0.1 is not applied,
        // otherwise the result would be 70.
        QTest::newRow("name of a single value") << asdtUIntegerT << 8 << "0.1"
                                                << ""
                                                << "High" << QVariant(qulonglong(7));
        // TimeT values are not written at all.
        QTest::newRow("TimeT") << asdtTimeT << 64 << ""
                               << ""
                               << "1" << QVariant();
    }
    void writeValue()
    {
        QFETCH(TActualSimpleDataType, type);
        QFETCH(int, bits);
        QFETCH(QString, gradient);
        QFETCH(QString, offset);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        TLive_Param_Cell c;
        c.Row = row_of(type, bits);
        c.Row.IntValue = {7};
        c.Row.StrDicretoFinal = {QStringLiteral("High")};
        c.Gradient = gradient;
        c.Offset = offset;
        c.Text = text;
        QVariant v;
        QCOMPARE(Param_Write_Value(c, v), value.isValid());
        if (value.isValid()) {
            // The type id is compared as well, so returning qlonglong where qulonglong is expected
            // fails.
            QCOMPARE(v.typeId(), value.typeId());
            QCOMPARE(v, value);
        }
    }

    // What the converter receives for the written values: Boolean "01", the
    // 32-bit unsigned values exactly.
    void writeData_data()
    {
        QTest::addColumn<TActualSimpleDataType>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("data");
        // Expected hex is uppercase and one byte per 8 bits. true is 01. 16777217 is 0x01000001,
        // exact. -2 in 16 bits is its two's complement FFFE.
        QTest::newRow("bool true") << asdtBooleanT << 1 << "true"
                                   << "01";
        QTest::newRow("4294967295") << asdtUIntegerT << 32 << "4294967295"
                                    << "FFFFFFFF";
        QTest::newRow("16777217") << asdtUIntegerT << 32 << "16777217"
                                  << "01000001";
        QTest::newRow("int16 -2") << asdtIntegerT << 16 << "-2"
                                  << "FFFE";
    }
    void writeData()
    {
        QFETCH(TActualSimpleDataType, type);
        QFETCH(int, bits);
        QFETCH(QString, text);
        QFETCH(QString, data);
        TLive_Param_Cell c;
        c.Row = row_of(type, bits);
        c.Text = text;
        TTest_Entry t(64, type, bits, QStringLiteral("1"));
        // The converted value goes into the entry's WriteValue. Param_Write_Request builds the hex
        // text sent from it, filling sub and len on the way.
        QVERIFY(Param_Write_Value(c, t.e.WriteValue));
        int sub = 0, len = 0;
        QString sent;
        QVERIFY(TIOLinkLiveData::Param_Write_Request(t.e, 0, sub, len, sent));
        QCOMPARE(sent, data);
    }

    // Changed rows mark their menu-set entry; unchanged rows, rows without an
    // entry and values that write nothing leave the flags clear.
    void setWriteValues()
    {
        // Every entry starts with WriteVar true. This shows that ClearWriteFlags clears them all,
        // not only the ones it would set.
        TMenuSet set;
        auto add = [&](const char *id, const char *sub) {
            auto e = std::make_unique<TMenuSetVar>();
            e->VariableID = QLatin1String(id);
            e->SubIndex = QLatin1String(sub);
            e->WriteVar = true; // left from an earlier write
            set.ListVar.push_back(std::move(e));
            return set.ListVar.back().get();
        };
        TMenuSetVar *a = add("V_A", "");
        TMenuSetVar *b = add("V_B", "2");
        TMenuSetVar *c = add("V_C", "");
        TMenuSetVar *d = add("V_D", "");
        ClearWriteFlags(set);
        for (TMenuSetVar *e : {a, b, c, d})
            QVERIFY(!e->WriteVar);

        // Five cells, in order: a changed integer, a changed string at sub-index 2, an unchanged
        // boolean, an octet string with no hex byte, and a sub-index the menu set lacks.
        std::vector<TLive_Param_Cell> cells(5);
        cells[0].VarID = QStringLiteral("V_A");
        cells[0].Row = row_of(asdtIntegerT, 8);
        cells[0].Text = QStringLiteral("-5");
        cells[0].ValueChange = true;
        cells[1].VarID = QStringLiteral("V_B");
        cells[1].SubIndex = QStringLiteral("2");
        cells[1].Row = row_of(asdtStringT, 8);
        cells[1].Text = QStringLiteral("new");
        cells[1].ValueChange = true;
        cells[2].VarID = QStringLiteral("V_C"); // not changed
        cells[2].Row = row_of(asdtBooleanT, 1);
        cells[2].Text = QStringLiteral("1");
        cells[3].VarID = QStringLiteral("V_D"); // an octet string without a byte
        cells[3].Row = row_of(asdtOctetStringT, 2);
        cells[3].Text = QStringLiteral("--");
        cells[3].ValueChange = true;
        cells[4].VarID = QStringLiteral("V_B"); // sub-index 1 has no entry
        cells[4].SubIndex = QStringLiteral("1");
        cells[4].Row = row_of(asdtBooleanT, 1);
        cells[4].Text = QStringLiteral("1");
        cells[4].ValueChange = true;
        // A changed cell marks its entry only when an entry with the same id and sub-index exists
        // and the text converts. The converted value goes into WriteValue.
        SetWriteValues(cells, set);
        QVERIFY(a->WriteVar);
        QCOMPARE(a->WriteValue, QVariant(qlonglong(-5)));
        QVERIFY(b->WriteVar);
        QCOMPARE(b->WriteValue, QVariant(QStringLiteral("new")));
        QVERIFY(!c->WriteVar);
        // V_D stays clear because "--" gives Param_Write_Value nothing to write.
        QVERIFY(!d->WriteVar);
        // FindMenuSetVar matches the sub-index exactly. An empty sub-index does not find the entry
        // at "2".
        QCOMPARE(FindMenuSetVar(set, QStringLiteral("V_B"), QStringLiteral("2")), b);
        QVERIFY(!FindMenuSetVar(set, QStringLiteral("V_B"), QString()));
    }

    void buttonValue_data()
    {
        QTest::addColumn<TActualSimpleDataType>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        // Button texts are converted without a check. For a boolean, only "true" in any letter
        // case gives true, and "2" gives false. Unsigned text that is not a number gives 0. Float
        // buttons write nothing.
        QTest::newRow("bool TRUE") << asdtBooleanT << "tRuE" << QVariant(true);
        QTest::newRow("bool 2") << asdtBooleanT << "2" << QVariant(false);
        QTest::newRow("uint 130") << asdtUIntegerT << "130" << QVariant(qulonglong(130));
        QTest::newRow("uint no number") << asdtUIntegerT << "x" << QVariant(qulonglong(0));
        QTest::newRow("int -3") << asdtIntegerT << "-3" << QVariant(qlonglong(-3));
        QTest::newRow("float: none") << asdtFloat32T << "1" << QVariant();
    }
    void buttonValue()
    {
        QFETCH(TActualSimpleDataType, type);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        QVariant v;
        QCOMPARE(Button_Write_Value(type, text, v), value.isValid());
        if (value.isValid()) {
            QCOMPARE(v.typeId(), value.typeId());
            QCOMPARE(v, value);
        }
    }

    // ---------------------------------------------------------------- packing helpers

    void hexBytes_data()
    {
        QTest::addColumn<QString>("text");
        // n < 0 tests HexToByteArray. Otherwise HexToBytes gives exactly n bytes.
        QTest::addColumn<int>("n"); // -1: HexToByteArray
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("pairs") << "12aB" << -1 << hex("12ab");
        // A pair that is not hex is skipped whole. A lone last digit becomes a byte, so "12A"
        // gives 12 0A.
        QTest::newRow("bad pair skipped") << "12zzAB" << -1 << hex("12ab");
        QTest::newRow("last digit") << "12A" << -1 << hex("120a");
        QTest::newRow("nothing") << "z" << -1 << QByteArray();
        // The fixed form pads with zero bytes up to n and cuts at n.
        QTest::newRow("fixed, padded") << " 12 " << 3 << hex("120000");
        QTest::newRow("fixed, cut") << "112233" << 2 << hex("1122");
        // The skipped pair takes no place: 11 and 22 fill both bytes.
        QTest::newRow("fixed, bad pair uses no slot") << "11xx22" << 2 << hex("1122");
        QTest::newRow("fixed, last digit") << "1" << 2 << hex("0100");
    }
    void hexBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QByteArray, bytes);
        QCOMPARE(n < 0 ? HexToByteArray(text) : HexToBytes(text, n), bytes);
    }

    void stringBytes()
    {
        // "Aé" in UTF-8 is 41 C3 A9, padded with zeros to 5 bytes. ASCII text is cut to 3 bytes.
        // An unknown character set gives only zero bytes of the length.
        QCOMPARE(StringToBytes(QStringLiteral("Aé"), QStringLiteral("UTF-8"), 5), hex("41c3a90000"));
        QCOMPARE(StringToBytes(QStringLiteral("ABCDEF"), QStringLiteral("US-ASCII"), 3), QByteArray("ABC"));
        QCOMPARE(StringToBytes(QStringLiteral("AB"), QStringLiteral("no-such-set"), 2), hex("0000"));
    }

    void putBits()
    {
        QByteArray d = hex("ffff");
        // The arguments are the target, the source, the start byte, the bit within it, and the bit
        // count. Source bits go in from the lowest bit up. 0x0A gives 0,1,0,1 into bits 2..5, so
        // bits 2 and 4 of 0xFF are cleared: 0xEB.
        PutBits(d, hex("0a"), 0, 2, 4); // 1010 into bits 2..5: set and cleared
        QCOMPARE(d, hex("ebff"));
        d = hex("0000");
        // Byte 1, bit 4 is bit 12. Only four source bits, 1111, fit before the end, giving 0xF0 in
        // byte 1.
        PutBits(d, hex("ff0f"), 1, 4, 12); // bits past the end dropped
        QCOMPARE(d, hex("00f0"));
        d = hex("00");
        // Source bit 0 lands in bit 7. The remaining bits read as 0 past the source and are
        // dropped past the target.
        PutBits(d, hex("01"), 0, 7, 16); // bits past the source read 0
        QCOMPARE(d, hex("80"));
    }

    void byteLength_data()
    {
        QTest::addColumn<int>("complex"); // 0 simple, 1 array, 2 record
        QTest::addColumn<TActualSimpleDataType>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("bytes");
        QTest::newRow("bool") << 0 << asdtBooleanT << 1 << 0 << 1;
        QTest::newRow("uint 12") << 0 << asdtUIntegerT << 12 << 0 << 2;
        QTest::newRow("float") << 0 << asdtFloat32T << 32 << 0 << 4;
        QTest::newRow("string 10") << 0 << asdtStringT << 80 << 0 << 10;
        // TimeSpanT counts 8 bytes whatever bits are given, and TimeT counts none.
        QTest::newRow("timespan") << 0 << asdtTimeSpanT << 0 << 0 << 8;
        QTest::newRow("time: none") << 0 << asdtTimeT << 64 << 0 << 0;
        // Arrays round count × element bits up to whole bytes. 10 × 1 = 10 bits gives 2 bytes, 3 ×
        // 12 = 36 bits gives 5, and 2 × 24 bits gives 6.
        QTest::newRow("array of 10 bools") << 1 << asdtBooleanT << 1 << 10 << 2;
        QTest::newRow("array of 3 x 12 bits") << 1 << asdtIntegerT << 12 << 3 << 5;
        QTest::newRow("array of 2 floats") << 1 << asdtFloat32T << 32 << 2 << 8;
        QTest::newRow("array of 2 octet strings of 3") << 1 << asdtOctetStringT << 24 << 2 << 6;
        // A record takes its own bit length: 20 bits gives 3 bytes.
        QTest::newRow("record of 20 bits") << 2 << asdtBooleanT << 20 << 0 << 3;
    }
    void byteLength()
    {
        QFETCH(int, complex);
        QFETCH(TActualSimpleDataType, type);
        QFETCH(int, bits);
        QFETCH(int, count);
        QFETCH(int, bytes);
        TSimpleDataType sdt;
        sdt.ActualSimpleDataType = type;
        if (type == asdtStringT || type == asdtOctetStringT)
            sdt.FixedLength = bits;
        else
            sdt.BitLength = bits;
        TDataType dt;
        if (complex == 0) {
            dt.IsSimpleDataType = true;
        } else {
            dt.IsSimpleDataType = false;
            dt.ComplexDataType = std::make_unique<TComplexDataType>();
            dt.ComplexDataType->ActualComplexDataType = complex == 1 ? acdtArrayT : acdtRecordT;
            dt.ComplexDataType->Count = count;
            dt.ComplexDataType->BitLength = bits;
        }
        QCOMPARE(GetByteLength(&dt, &sdt), bytes);
        // With no data type the length is 0.
        QCOMPARE(GetByteLength(nullptr, &sdt), 0);
    }

    // ---------------------------------------------------------------- process data out

    void checkPDOut_data()
    {
        QTest::addColumn<TActualSimpleDataType>("type");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");
        QTest::newRow("ok") << asdtUIntegerT << ""
                            << "2748" << 0;
        QTest::newRow("empty") << asdtUIntegerT << ""
                               << " " << 5085;
        QTest::newRow("bool wrong") << asdtBooleanT << ""
                                    << "on" << 5081;
        QTest::newRow("bool name") << asdtBooleanT << ""
                                   << "Open" << 0;
        QTest::newRow("string free") << asdtStringT << ""
                                     << "anything" << 0;
        QTest::newRow("not a number") << asdtIntegerT << ""
                                      << "1x" << 5084;
        QTest::newRow("beyond 12 bits") << asdtUIntegerT << ""
                                        << "4096" << 5082;
        // A given range is checked on top of the type: 21 exceeds 20 with id 5082, the same id as
        // a value past 12 bits. A float range fails with 5083.
        QTest::newRow("int range") << asdtUIntegerT << "10..20"
                                   << "21" << 5082;
        QTest::newRow("float range") << asdtFloat32T << "-1..1"
                                     << "-1,5" << 5083;
    }
    void checkPDOut()
    {
        QFETCH(TActualSimpleDataType, type);
        QFETCH(QString, range);
        QFETCH(QString, text);
        QFETCH(int, id);
        // The first cell is a valid boolean, so a failure comes from the tested cell in grid row
        // 2.
        std::vector<TLive_PD_Cell> cells(2);
        cells[0].Row = row_of(asdtBooleanT, 1);
        cells[0].Text = QStringLiteral("1");
        cells[1].Row = row_of(type, 12);
        set_range(cells[1].Row, range);
        // The single value true is named "Open", so that name passes the boolean check.
        cells[1].Row.BoolValue = {true};
        cells[1].Row.StrDicretoFinal = {QStringLiteral("Open")};
        cells[1].Text = text;
        const TLive_Check r = CheckProcessDataOut(cells);
        QCOMPARE(r.Text_Id, id);
        if (id != 0)
            QCOMPARE(r.Args, TFormat_Args{2}); // the grid row
    }

    void checkPDOutMessages()
    {
        // An empty list is an error of its own, not a pass.
        QCOMPARE(CheckProcessDataOut({}).Text(), QStringLiteral("Error ProcessData Out not present"));
        std::vector<TLive_PD_Cell> cells(1);
        cells[0].Row = row_of(asdtUIntegerT, 8);
        QCOMPARE(CheckProcessDataOut(cells).Text(),
                 QStringLiteral("Error in ProcessData Out Row 1! The Value cannot be empty"));
    }

    void buildPDOut_data()
    {
        QTest::addColumn<TActualSimpleDataType>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("gradient");
        QTest::addColumn<QString>("text");
        // Bit offset n is bit n % 8 of byte n / 8, from the lowest bit, and values span bytes
        // lowest byte first. 2748 = 0xABC shifted by 4 is 0xABC0, giving bytes C0 AB.
        QTest::addColumn<QByteArray>("data"); // two bytes, from 0x00 0x00

        QTest::newRow("12 bits at 4: 2748") << asdtUIntegerT << 12 << 4 << 1.0 << "2748" << hex("c0ab");
        // The raw value is text / gradient: 10 / 0.5 = 20 = 0x14.
        QTest::newRow("scaled 0.5") << asdtUIntegerT << 8 << 0 << 0.5 << "10" << hex("1400");
        QTest::newRow("gradient 0 counts 1") << asdtUIntegerT << 8 << 8 << 0.0 << "7" << hex("0007");
        // -1 in 4 bits is 1111, which at bit 2 gives 0x3C.
        QTest::newRow("-1 in 4 bits") << asdtIntegerT << 4 << 2 << 1.0 << "-1" << hex("3c00");
        // Bit 9 is bit 1 of byte 1, so 0x02 in the second byte.
        QTest::newRow("bool at 9") << asdtBooleanT << 1 << 9 << 1.0 << "TRUE" << hex("0002");
        QTest::newRow("bool false") << asdtBooleanT << 1 << 9 << 1.0 << "no" << hex("0000");
        // "Five" packs its single value 5, without dividing by the gradient 0.5.
        QTest::newRow("name packs its value") << asdtUIntegerT << 8 << 0 << 0.5 << "Five" << hex("0500");
        QTest::newRow("no number: 0") << asdtUIntegerT << 8 << 0 << 1.0 << "x" << hex("0000");
        QTest::newRow("string of 2") << asdtStringT << 2 << 0 << 1.0 << "A" << hex("4100");
        // F1 at bit 4 puts its low nibble into the top of byte 0 (0x10) and its high nibble into
        // the bottom of byte 1 (0x0F).
        QTest::newRow("octets of 2 at 4") << asdtOctetStringT << 2 << 4 << 1.0 << "F1" << hex("100f");
        // 4660 = 0x1234, lowest byte first, from byte 1. The 0x34 lands and 0x12 falls past the
        // second byte.
        QTest::newRow("16 bits at 8: cut") << asdtUIntegerT << 16 << 8 << 1.0 << "4660" << hex("0034");
        QTest::newRow("time: nothing") << asdtTimeT << 64 << 0 << 1.0 << "1" << hex("0000");
    }
    void buildPDOut()
    {
        QFETCH(TActualSimpleDataType, type);
        QFETCH(int, bits);
        QFETCH(int, offset);
        QFETCH(double, gradient);
        QFETCH(QString, text);
        QFETCH(QByteArray, data);
        std::vector<TLive_PD_Cell> cells(1);
        cells[0].Row = row_of(type, bits);
        cells[0].Row.BitOffset = offset;
        cells[0].Row.IntValue = {5};
        cells[0].Row.StrDicretoFinal = {QStringLiteral("Five")};
        cells[0].Scale = TLive_Scale::From_Numbers(gradient, 0);
        cells[0].Text = text;
        QCOMPARE(BuildProcessDataOut(cells, 2).toHex(), data.toHex());
    }

    // The packed bytes as the converter receives them.
    void pdOutCommand()
    {
        std::vector<TLive_PD_Cell> cells(1);
        cells[0].Row = row_of(asdtUIntegerT, 12);
        cells[0].Row.BitOffset = 4;
        cells[0].Text = QStringLiteral("2748");
        TIOLinkLiveData w;
        // WriteProcessData stores the channel, the byte count and the data as uppercase hex.
        // PDCommand writes the channel as is and the next two numbers as three digits each, with
        // the data appended after a dot.
        w.WriteProcessData(2, QStringLiteral("127.0.0.1"), BuildProcessDataOut(cells, 2));
        QCOMPARE(TIOLinkLiveData::PDCommand(QLatin1String(LD_PD_Write), w.IndexChannel, 0, w.PD_NumByteOut)
                         + QLatin1Char('.') + w.PC_Out_Data,
                 QStringLiteral("PROCESS_DATA:W.2.000.002.C0AB"));
    }

    // ---------------------------------------------------------------- process data in

    void pdValue_data()
    {
        QTest::addColumn<TActualSimpleDataType>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("gradient");
        QTest::addColumn<double>("offset_value");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");

        // 32 zero bytes cover every offset used below except the boolean at bit 300.
        const QByteArray zero(32, '\0');
        QTest::newRow("int8 0xFF") << asdtIntegerT << 8 << 0 << 1.0 << 0.0 << hex("ff") << "-1";
        QTest::newRow("uint8 0xFF") << asdtUIntegerT << 8 << 0 << 1.0 << 0.0 << hex("ff") << "255";
        // Signed values extend their top bit: the 12 bits set from bit 4 read as -1.
        QTest::newRow("int 12 at 4") << asdtIntegerT << 12 << 4 << 1.0 << 0.0 << hex("f0ff") << "-1";
        // Raw 5 from byte 1 gives 5 × 0.5 + 1 = 3.5, written with the comma.
        QTest::newRow("uint scaled") << asdtUIntegerT << 8 << 8 << 0.5 << 1.0 << hex("0005") << "3,5";
        QTest::newRow("uint64 top") << asdtUIntegerT << 64 << 0 << 1.0 << 0.0 << hex("ffffffffffffffff")
                                    << "18446744073709551615";
        QTest::newRow("gradient 0 counts 1") << asdtUIntegerT << 8 << 0 << 0.0 << 0.0 << hex("09") << "9";
        // Raw 3 is named "Three" before scaling, so the gradient 2 is not applied.
        QTest::newRow("single value name") << asdtUIntegerT << 8 << 0 << 2.0 << 0.0 << hex("03") << "Three";
        QTest::newRow("float 0.0 is Off") << asdtFloat32T << 32 << 0 << 1.0 << 0.0 << hex("00000000") << "Off";
        // 0x3FC00000, stored lowest byte first, is 1.5.
        QTest::newRow("float 1.5") << asdtFloat32T << 32 << 0 << 1.0 << 0.0 << hex("0000c03f") << "1,5";
        // 0.1f times 10 is 1.0000000149 in float arithmetic, shown as 1.
        QTest::newRow("float 0.1 scaled") << asdtFloat32T << 32 << 0 << 10.0 << 0.0 << hex("cdcccc3d") << "1";
        QTest::newRow("octets 12AB") << asdtOctetStringT << 2 << 0 << 1.0 << 0.0 << hex("12ab") << "12AB";
        QTest::newRow("string") << asdtStringT << 3 << 8 << 1.0 << 0.0 << hex("00414243") << "ABC";
        QTest::newRow("bool bit 9") << asdtBooleanT << 1 << 9 << 1.0 << 0.0 << hex("0002") << "True";
        // A bit past the data reads as False.
        QTest::newRow("bool beyond") << asdtBooleanT << 1 << 300 << 1.0 << 0.0 << zero << "False";
        // Time values show empty text.
        QTest::newRow("time") << asdtTimeT << 64 << 0 << 1.0 << 0.0 << hex("01") << "";
        // A read that timed out leaves zero bytes: every value its zero.
        QTest::newRow("zero int") << asdtIntegerT << 16 << 0 << 1.0 << 0.0 << zero << "0";
        QTest::newRow("zero octets") << asdtOctetStringT << 2 << 0 << 1.0 << 0.0 << zero << "0000";
        // Offset 32 reads bytes 4..7, all zero.
        QTest::newRow("zero float") << asdtFloat32T << 32 << 32 << 2.0 << 0.0 << zero << "0";
    }
    void pdValue()
    {
        QFETCH(TActualSimpleDataType, type);
        QFETCH(int, bits);
        QFETCH(int, offset);
        QFETCH(double, gradient);
        QFETCH(double, offset_value);
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        TLive_Value_Row r = row_of(type, bits);
        r.BitOffset = offset;
        // Only this row names 0.0 "Off". Otherwise the zero-float row would show the name instead
        // of 0.
        if (type == asdtFloat32T && QByteArray(QTest::currentDataTag()) == "float 0.0 is Off") {
            r.FloatValue = {0.0f};
            r.StrDicretoFinal = {QStringLiteral("Off")};
        } else if (type == asdtUIntegerT) {
            r.IntValue = {3};
            r.StrDicretoFinal = {QStringLiteral("Three")};
        }
        QCOMPARE(GetPDValue(r, TLive_Scale::From_Numbers(gradient, offset_value), data, QLatin1Char(',')), text);
    }

    void pdBoolNames()
    {
        TLive_Value_Row r = row_of(asdtBooleanT, 1);
        r.BoolValue = {false, true};
        r.StrDicretoFinal = {QStringLiteral("Closed"), QStringLiteral("Open")};
        // The names follow BoolValue, not their order: false is "Closed" and true is "Open".
        QCOMPARE(GetPDValue(r, {}, hex("01"), QLatin1Char('.')), QStringLiteral("Open"));
        QCOMPARE(GetPDValue(r, {}, hex("00"), QLatin1Char('.')), QStringLiteral("Closed"));
    }

    // ---------------------------------------------------------------- process-data sizes

    void processDataSizes()
    {
        TIODD a;
        // in and out start at -1 to show the call sets them. An IODD without a menu set or process
        // data gives 0 and 0.
        int in = -1, out = -1;
        ReadConfigurationProcessData(a, in, out);
        QCOMPARE(in, 0);
        QCOMPARE(out, 0);

        a.MenuSRSet = std::make_unique<TMenuSet>();
        auto sel = std::make_unique<TMenuSetVar>();
        sel->VariableID = QStringLiteral("V_Select");
        sel->Value = qlonglong(2);
        a.MenuSRSet->ListVar.push_back(std::move(sel));
        auto &list = a.ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
        // Each variant's condition compares V_Select with select. The in and out sizes are given
        // in bits, and a variant with out_bits 0 has no output.
        auto variant = [&](int select, int in_bits, int out_bits) {
            auto pd = std::make_unique<TProcessData>();
            pd->Condition = std::make_unique<TCondition>();
            pd->Condition->VariableId = QStringLiteral("V_Select");
            pd->Condition->Value = select;
            pd->ProcessDataIn = std::make_unique<TProcessDataInOut>();
            pd->ProcessDataIn->BitLength = in_bits;
            if (out_bits > 0) {
                pd->ProcessDataOut = std::make_unique<TProcessDataInOut>();
                pd->ProcessDataOut->BitLength = out_bits;
            }
            list.push_back(std::move(pd));
        };
        variant(1, 8, 8);
        variant(2, 17, 0);
        ReadConfigurationProcessData(a, in, out);
        // V_Select is 2, so the second variant holds: 17 bits round up to 3 bytes, and with no
        // output the out size is 0.
        QCOMPARE(in, 3);
        QCOMPARE(out, 0);
        a.MenuSRSet->ListVar[0]->Value = qlonglong(5); // none holds: the first
        ReadConfigurationProcessData(a, in, out);
        // When no condition holds, the first variant is taken: 8 bits each way gives 1 byte in and
        // 1 byte out.
        QCOMPARE(in, 1);
        QCOMPARE(out, 1);
    }
};

QTEST_GUILESS_MAIN(TestLiveValues)
#include "tst_live_values.moc"
