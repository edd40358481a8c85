// Port objects and the IOLink_SetAccess.xml writer and reader.
#include <QDomDocument>
#include <QXmlStreamReader>
#include <QTest>
#include <limits>

#include "common/ucomon.h"
#include "iolink/channel_iolink.h"
#include "iolink/iolink_setaccess_file.h"
#include "support/test_env.h"

namespace {

// Builds one port that fills every list the writer emits: a record variable as a whole entry plus
// its subindex 1 and 2, three elements of an input array, one output item and one event. The texts
// contain '&' and '<', so the round trips also pass through XML escaping.
TChannel_IOLink Port_With_Lists()
{
    TChannel_IOLink c;
    c.IODD_File = QStringLiteral("dev.xml");
    c.VendorID = QStringLiteral("310");
    c.VendorName = QStringLiteral("Vendor & Co");
    c.DeviceID = QStringLiteral("1234");
    c.DeviceName = QStringLiteral("Sensor <A>");
    c.Pin4Mode = QStringLiteral("IO-Link");
    c.ReadPin2 = QStringLiteral("Y");
    c.Pin2_Pos = QStringLiteral("4");
    c.Pin2_Bit = QStringLiteral("0");
    c.TimeOut = QStringLiteral("5");
    c.MaxCurrent = QStringLiteral("1A");
    c.ProcDataCondition = 1;
    // a record variable: whole entry and two items
    TVarObjValue whole;
    whole.Index = QStringLiteral("64");
    whole.Dimension = QStringLiteral("24");
    whole.total_bit_length = QStringLiteral("24");
    whole.Access = QStringLiteral("Read Write");
    whole.subindexAccessSupported = QStringLiteral("1");
    whole.Name = QStringLiteral("Setpoint");
    whole.VarType = QStringLiteral("RecordT");
    c.Var_List << whole;
    for (int k = 1; k <= 2; ++k) {
        // Each item starts as a copy of the whole entry, so Index 64, Access and Name are shared.
        // Only the per-item fields differ: bit_offset gives 8 and 16, and only subindex 1 is
        // enabled.
        TVarObjValue it = whole;
        it.SubIndex = QString::number(k);
        it.Dimension = QStringLiteral("8");
        it.bit_offset = QString::number(8 * k);
        it.Enable = k == 1;
        it.On_Timer = true;
        it.Time = QStringLiteral("100");
        it.Position = QStringLiteral("2");
        it.Bit = QStringLiteral("0");
        it.VarType = QStringLiteral("UIntegerT");
        c.Var_List << it;
    }
    // array process data in (3 elements) with value ranges, and a simple out item
    for (int k = 1; k <= 3; ++k) {
        TProcDataObjValue p;
        p.variableId = QStringLiteral("PDin");
        p.SubIndex = QString::number(k);
        p.BitLength = QStringLiteral("1");
        p.position = QStringLiteral("0");
        // All three elements sit at position 0 on bits 0, 1 and 2, so PD_Get_Bit for subindex 3
        // gives "2".
        p.bit = QString::number(k - 1);
        p.unitCode.clear();
        // Only the first element carries value ranges; the layout test checks that the second
        // element has no PD_RangeValues element.
        if (k == 1) {
            TValueRangeCopy b;
            b.kind = TValueRangeCopy::Boolean;
            b.BoolValue = true;
            b.Name = QStringLiteral("TI_on");
            TValueRangeCopy i;
            i.kind = TValueRangeCopy::Integer;
            i.LowerValue = -5;
            i.UpperValue = 100;
            // 0.1f widened to double is written as 0.100000001490116, which the layout test
            // expects as the LowerValue text.
            TValueRangeCopy f;
            f.kind = TValueRangeCopy::Float32;
            f.ValueType = true;
            f.FValue = 0.5f;
            f.FLowerValue = 0.1f;
            p.ValueRangeList << b << i << f;
        }
        // PD_List creates the list when it is missing; lookups shows this after ProcessData_Erase
        // has set both list pointers to null.
        c.PD_List(true) << p;
    }
    TProcDataObjValue o;
    o.variableId = QStringLiteral("PDout");
    o.BitLength = QStringLiteral("16");
    c.PD_List(false) << o;
    TEventObjValue e;
    // Code holds an arbitrary text, while the layout test expects the Code attribute "16912", so
    // the writer takes RealCode.
    e.RealCode = 16912;
    e.Code = QStringLiteral("whatever");
    e.Enable = true;
    e.Name = QStringLiteral("Over temperature");
    c.Event_List << e;
    return c;
}

// Four ports in a fixed order: no IODD, an IODD with empty lists, the full port, and a
// digital-input port. The tests address them by position (set[2], p1 to p3), so reordering breaks
// them.
TChannels Fixture_Set()
{
    TChannels set;
    TChannel_IOLink none; // no IODD
    none.Pin4Mode = QStringLiteral("Disable");
    set << none;
    TChannel_IOLink empty; // IODD but no variables, no out data, no events
    empty.IODD_File = QStringLiteral("empty.xml");
    empty.Pin4Mode = QStringLiteral("IO-Link");
    empty.TypeA = false;
    // Creating the empty input list still gives this port Variables, ProcessData and Events
    // elements, with processDataCondition first and no ProcessDataOut.
    empty.PD_List(true);
    set << empty;
    set << Port_With_Lists();
    TChannel_IOLink din;
    din.Pin4Mode = QStringLiteral("DIn");
    din.Pin4_Pos = QStringLiteral("7");
    din.Pin4_Bit = QStringLiteral("1");
    set << din;
    return set;
}

} // namespace

class TestChannelIOLink : public QObject {
    Q_OBJECT
private slots:
    // A copy of the subindex-1 item with Position 99 is appended, so the Position lookup returning
    // "2" shows that the first match wins. The whole entry has no Position, so asking with an
    // empty subindex gives empty text.
    void lookups()
    {
        TChannel_IOLink c = Port_With_Lists();
        TVarObjValue dup = c.Var_List[1];
        dup.Position = QStringLiteral("99");
        c.Var_List << dup;
        QCOMPARE(c.Get_Index(QStringLiteral("64"), QString()), 0);
        QCOMPARE(c.Get_Position(QStringLiteral("64"), QStringLiteral("1")), QStringLiteral("2")); // first wins
        QCOMPARE(c.Get_Position(QStringLiteral("64"), QString()), QString());
        QCOMPARE(c.Get_Index(QStringLiteral("65"), QString()), -1);
        QVERIFY(!c.Get_On_Timer(QStringLiteral("65"), QString()));
        QVERIFY(c.Get_Enable(QStringLiteral("64"), QStringLiteral("1")));
        QCOMPARE(c.PD_Get_Index(true, QStringLiteral("PDin"), QStringLiteral("2")), 1);
        QCOMPARE(c.PD_Get_Bit(true, QStringLiteral("PDin"), QStringLiteral("3")), QStringLiteral("2"));
        // Two different misses: an unknown id yields "0", while the known array asked for element
        // 3 yields empty text.
        QCOMPARE(c.PD_Get_Position_Arr(true, QStringLiteral("zzz"), 2), QStringLiteral("0"));
        QCOMPARE(c.PD_Get_Position_Arr(true, QStringLiteral("PDin"), 3), QString());
        QCOMPARE(c.Event_Get_Index(16912), 0);
        QCOMPARE(c.Event_Get_Index(1), -1);

        // A freshly built port gives the lookup defaults: gradient "1", offset "0", index -1,
        // empty unit code, TypeA set and ReadPin2 "N".
        TChannel_IOLink fresh;
        QCOMPARE(fresh.PD_Get_Gradient(true, QStringLiteral("x"), QString()), QStringLiteral("1"));
        QCOMPARE(fresh.PD_Get_Offset(false, QStringLiteral("x"), QString()), QStringLiteral("0"));
        QCOMPARE(fresh.PD_Get_Index(true, QStringLiteral("x"), QString()), -1);
        QCOMPARE(fresh.PD_Get_UnitCode(true, QStringLiteral("x"), QString()), QString());
        QVERIFY(fresh.TypeA);
        QCOMPARE(fresh.ReadPin2, QStringLiteral("N"));

        // ProcessData_Erase leaves both list pointers null, and PD_List then creates a list again
        // on demand.
        c.ProcessData_Erase();
        QVERIFY(!c.ProcDataIn_List && !c.ProcDataOut_List);
        c.PD_List(false) << TProcDataObjValue();
        QCOMPARE(c.ProcDataOut_List->size(), 1);
    }

    // Three editions: 16 writes the plain layout, while 10000 and 11000 add the master attributes.
    void round_trip_data()
    {
        QTest::addColumn<int>("edition");
        QTest::newRow("edition 16") << 16;
        QTest::newRow("master family") << 10000;
        QTest::newRow("private label") << 11000;
    }
    // Writing what was just read must give the same bytes, so parsing keeps everything the writer
    // emits. The second half writes floats with a comma ("0,5"), reads that text back, and must
    // match the point-separated output.
    void round_trip()
    {
        QFETCH(int, edition);
        const QByteArray first = Write_IOLink_SetAccess(Fixture_Set(), edition, {}, QLatin1Char('.'));
        TChannels back;
        QString err;
        QVERIFY2(Parse_IOLink_SetAccess_Channels(first, back, &err), qPrintable(err));
        QCOMPARE(back.size(), 4);
        const QByteArray second = Write_IOLink_SetAccess(back, edition, {}, QLatin1Char('.'));
        QCOMPARE(second, first);
        // written with a comma separator, read back, written with a point: the same values
        const QByteArray comma = Write_IOLink_SetAccess(Fixture_Set(), edition, {}, QLatin1Char(','));
        QVERIFY(comma.contains("0,5"));
        QVERIFY(Parse_IOLink_SetAccess_Channels(comma, back, &err));
        QCOMPARE(Write_IOLink_SetAccess(back, edition, {}, QLatin1Char('.')), first);
    }

    // Edition 16 output has no XML declaration. It starts directly with the root element and ends
    // with a version comment placed after the root.
    void layout()
    {
        const QByteArray b16 = Write_IOLink_SetAccess(Fixture_Set(), 16, {}, QLatin1Char('.'));
        QVERIFY(b16.startsWith("<IO-Link><IO-Link_Channels><Channel><IODD_File FileName=\"\""));
        QVERIFY(b16.endsWith("</IO-Link><!--SW_VERSION = 1.018-->"));
        QDomDocument doc;
        QVERIFY(doc.setContent(b16));
        const QDomElement chs = doc.documentElement().firstChildElement(QStringLiteral("IO-Link_Channels"));
        const QDomElement p1 = chs.firstChildElement();
        QCOMPARE(p1.childNodes().count(), 1);                    // no IODD: only IODD_File
        // 17 is the 6 identity attributes (FileName to Pin4Mode) plus the 11 pin attributes from
        // ReadPin2 to TimeOut, with no Type in edition 16.
        QCOMPARE(p1.firstChildElement().attributes().count(), 17);
        QVERIFY(!p1.firstChildElement().hasAttribute(QStringLiteral("Type")));
        const QDomElement p2 = p1.nextSiblingElement();
        QStringList kids;
        for (QDomElement e = p2.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            kids << e.tagName();
        QCOMPARE(kids, QStringList({"IODD_File", "Variables", "ProcessData", "Events"}));
        const QDomElement pd2 = p2.firstChildElement(QStringLiteral("ProcessData"));
        QCOMPARE(pd2.firstChildElement().tagName(), QStringLiteral("processDataCondition"));
        QVERIFY(pd2.firstChildElement(QStringLiteral("ProcessDataOut")).isNull());
        const QDomElement p3 = p2.nextSiblingElement();
        const QDomElement rec = p3.firstChildElement(QStringLiteral("ProcessData"))
                                    .firstChildElement(QStringLiteral("ProcessDataIn"))
                                    .firstChildElement();
        const QDomElement ranges = rec.firstChildElement(QStringLiteral("PD_RangeValues"));
        QVERIFY(!ranges.isNull());
        QVERIFY(rec.nextSiblingElement().firstChildElement(QStringLiteral("PD_RangeValues")).isNull());
        const QDomElement ir = ranges.firstChildElement(QStringLiteral("PD_RangeValue_Integer"));
        QCOMPARE(ir.attribute(QStringLiteral("LowerValue")), QStringLiteral("-5"));
        QCOMPARE(ir.attribute(QStringLiteral("UpperValue")), QStringLiteral("100"));
        const QDomElement fr = ranges.firstChildElement(QStringLiteral("PD_RangeValue_Float"));
        QCOMPARE(fr.attribute(QStringLiteral("Value")), QStringLiteral("0.5"));
        QCOMPARE(fr.attribute(QStringLiteral("LowerValue")), QStringLiteral("0.100000001490116"));
        const QDomElement ev = p3.firstChildElement(QStringLiteral("Events")).firstChildElement();
        QCOMPARE(ev.attribute(QStringLiteral("Code")), QStringLiteral("16912"));

        const QByteArray bm = Write_IOLink_SetAccess(Fixture_Set(), 10000, {}, QLatin1Char('.'));
        QVERIFY(bm.endsWith("<!--SW_VERSION = 1.005-->"));
        // Only the empty-list port is an IO-Link port with ReadPin2 "N", and its TypeA is false,
        // so this match shows that a false TypeA is written as Type="0" right after Pin4Mode.
        QVERIFY(bm.contains("Pin4Mode=\"IO-Link\" Type=\"0\" ReadPin2=\"N\""));
        QVERIFY(bm.contains("TimeOut=\"5\" MaxCurrent=\"1A\" ResetOnInvalidData=\"N\""));

        // range names through the port's IODD texts
        const QByteArray named = Write_IOLink_SetAccess(
            Fixture_Set(), 16, [](int port, const QString &id) { return QStringLiteral("P%1:%2").arg(port).arg(id); },
            QLatin1Char('.'));
        QVERIFY(named.contains("Name=\"P2:TI_on\""));
    }

    // Each row lists the attribute names of one element kind in write order. Editions 0 and 16
    // share the plain IODD_File list, while 10000 and 11000 insert Type and append MaxCurrent and
    // ResetOnInvalidData.
    void attribute_order_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("names");
        const QString pins = QStringLiteral("ReadPin2 Pin2Pos Pin2Bit Pin2Inv Pin2InType Pin2Mne Pin4Pos Pin4Bit Pin4Inv "
                                            "Pin4Mne TimeOut");
        const QString file = QStringLiteral("FileName VendorID VendorName DeviceID DeviceName Pin4Mode ");
        QTest::newRow("IODD_File 16") << 16 << "IODD_File" << file + pins;
        QTest::newRow("IODD_File 0") << 0 << "IODD_File" << file + pins;
        QTest::newRow("IODD_File 10000") << 10000 << "IODD_File"
                                         << file + "Type " + pins + " MaxCurrent ResetOnInvalidData";
        QTest::newRow("IODD_File 11000") << 11000 << "IODD_File"
                                         << file + "Type " + pins + " MaxCurrent ResetOnInvalidData";
        QTest::newRow("Variable") << 16 << "Variable"
                                  << "Enable Index SubIndex Value Position Bit Time On_CMD On_Change On_Timer Length "
                                     "Access ReadTime ReadPos ReadBit Total_bit_length SubindexAccessSupported "
                                     "Bit_offset Name VarType";
        QTest::newRow("PD_Record") << 10000 << "PD_Record"
                                   << "VariableId SubIndex BitLength Gradient Offset UnitCode Position Bit BitOffset "
                                      "Name VarType";
        QTest::newRow("Event") << 16 << "Event" << "Enable Code TimeOut Position Bit Mnemonic Name";
        QTest::newRow("bool range") << 16 << "PD_RangeValue_Bool" << "Value Name";
        QTest::newRow("integer range") << 16 << "PD_RangeValue_Integer"
                                       << "ValueType Value LowerValue UpperValue Name";
        QTest::newRow("float range") << 16 << "PD_RangeValue_Float" << "ValueType Value LowerValue UpperValue Name";
    }
    // Every element of the chosen kind anywhere in the output is compared, not just the first.
    // seen > 0 stops a row whose element never appears from passing with no checks at all.
    void attribute_order()
    {
        QFETCH(int, edition);
        QFETCH(QString, element);
        QFETCH(QString, names);
        // every element of the kind carries the same attributes, in the write order
        QXmlStreamReader r(Write_IOLink_SetAccess(Fixture_Set(), edition, {}, QLatin1Char('.')));
        int seen = 0;
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement || r.name() != element)
                continue;
            QStringList got;
            for (const auto &a : r.attributes())
                got << a.name().toString();
            QCOMPARE(got.join(QLatin1Char(' ')), names);
            ++seen;
        }
        QVERIFY(!r.hasError());
        QVERIFY(seen > 0);
    }

    void float_range_round_trip_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<char>("sep");
        QTest::newRow("largest single") << std::numeric_limits<float>::max() << ',';
        QTest::newRow("lowest single") << std::numeric_limits<float>::lowest() << '.';
        QTest::newRow("0.1") << 0.1f << ',';
        QTest::newRow("tiny") << 1.5e-7f << '.';
        QTest::newRow("smallest normal") << std::numeric_limits<float>::min() << ',';
    }
    // The Float32 range of the full port's first input element is set to extreme single values and
    // must read back exactly, whichever decimal separator was used for writing.
    void float_range_round_trip()
    {
        QFETCH(float, value);
        QFETCH(char, sep);
        TChannels set = Fixture_Set();
        TValueRangeCopy &f = (*set[2].ProcDataIn_List)[0].ValueRangeList[2];
        f.FValue = f.FLowerValue = f.FUpperValue = value;
        TChannels back;
        QVERIFY(Parse_IOLink_SetAccess_Channels(Write_IOLink_SetAccess(set, 16, {}, QLatin1Char(sep)), back));
        const TValueRangeCopy &g = (*back[2].ProcDataIn_List)[0].ValueRangeList[2];
        QCOMPARE(g.FValue, value);
        QCOMPARE(g.FUpperValue, value);
    }

    void float_text_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("half") << 0.5 << "0,5";
        QTest::newRow("single 0.1") << double(0.1f) << "0,100000001490116";
        QTest::newRow("integer") << 1234.0 << "1234";
        QTest::newRow("negative") << -2.25 << "-2,25";
        QTest::newRow("big") << 1e20 << "1E20";
        QTest::newRow("small") << 1.5e-7 << "1,5E-7";
        QTest::newRow("just above the limit") << 0.00002 << "0,00002";
    }
    // The general format drops a zero fraction (1234) and switches to a capital E with no plus
    // sign or padding for large and small magnitudes: 1e20 gives "1E20" and 1.5e-7 gives "1,5E-7",
    // while 0.00002 stays in fixed notation.
    void float_text()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Format_Float_General(value, QLatin1Char(',')), text);
    }

    // The version comment depends on the edition; the layout test sees 1.018 for edition 16 and
    // 1.005 for edition 10000.
    void versions()
    {
        QCOMPARE(IOLink_SetAccess_Version(1), QStringLiteral("SW_VERSION = 1.104"));
        QCOMPARE(IOLink_SetAccess_Version(11), QStringLiteral("SW_VERSION = 1.004"));
        QCOMPARE(IOLink_SetAccess_Version(19), QStringLiteral("SW_VERSION = 1.006"));
        QCOMPARE(IOLink_SetAccess_Version(20000), QStringLiteral("SW_VERSION = 1.000"));
    }

    // Project_Path is global, so it is pointed at a temporary folder that holds an empty
    // IODD/dev.xml, and cleared at the end. IODD_Copy_Path returns a path only for a bare file
    // name that exists under IODD; names with folder parts, missing files and empty text give
    // empty text.
    void save_and_copy_path()
    {
        TempProgramDir dir;
        Project_Path = dir.path();
        QDir().mkpath(dir.path() + QStringLiteral("/IODD"));
        QFile f(dir.path() + QStringLiteral("/IODD/dev.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString path = dir.path() + QStringLiteral("/IOLink_SetAccess.xml");
        QVERIFY(Save_IOLink_SetAccess(path, Fixture_Set(), 16));
        TChannels back;
        QVERIFY(Read_IOLink_SetAccess_Channels(path, back));
        QCOMPARE(back.size(), 4);
        QVERIFY(!IODD_Copy_Path(QStringLiteral("dev.xml")).isEmpty());
        QVERIFY(IODD_Copy_Path(QStringLiteral("missing.xml")).isEmpty());
        QVERIFY(IODD_Copy_Path(QStringLiteral("../IODD/dev.xml")).isEmpty());
        QVERIFY(IODD_Copy_Path(QStringLiteral("IODD/dev.xml")).isEmpty());
        QVERIFY(IODD_Copy_Path(QString()).isEmpty());
        // Reading a file that does not exist reports failure.
        QVERIFY(!Read_IOLink_SetAccess_Channels(dir.path() + QStringLiteral("/none.xml"), back));
        Project_Path.clear();
    }
};

// No widgets are used, so the test runs without a GUI application, unlike the port-keys test.
QTEST_GUILESS_MAIN(TestChannelIOLink)
#include "tst_channel_iolink.moc"
