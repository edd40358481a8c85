// Process data whose types are given by reference in the IO-Link channel
// editor: a whole process data by reference, record items and array
// elements by reference give what the same types declared in place give:
// the port's items (lengths, positions, bits, value lists), their names and
// types, the process-data grid, the saved file and the image.
#include <QTest>

#include "common/lang_texts.h"
#include "iolink/by_reference_fixture.h"
#include "iolink/iodd_fixture.h"

using namespace by_reference_fixture;

namespace {

// The items of both directions, every field, after the add-names pass.
QStringList Items(Port_Config &c)
{
    c.state.Add_Name_to_Configuration();
    QStringList l;
    for (bool in : {true, false}) {
        l << (in ? QStringLiteral("in") : QStringLiteral("out"));
        for (const TProcDataObjValue &p : c.port().PD_List(in))
            l << Describe(p);
    }
    return l;
}

// The process-data grid's rows of both directions.
QStringList PD_Grid_Rows(const Port_Config &c)
{
    const TProcessData &pd = *c.iodd().ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List.front();
    QStringList l;
    for (const QStringList &r : IOLink_PD_Rows(c.state.Channels[0], *pd.ProcessDataIn, true, c.iodd()))
        l << r.join(QLatin1Char('|'));
    for (const QStringList &r : IOLink_PD_Rows(c.state.Channels[0], *pd.ProcessDataOut, false, c.iodd()))
        l << r.join(QLatin1Char('|'));
    return l;
}

// An item in short: sub-index, length@bit offset, byte.bit, type, name and
// the number of its single values and ranges.
QString Short(const TProcDataObjValue &p)
{
    return QStringLiteral("%1 %2@%3 %4.%5 %6 %7 #%8")
            .arg(p.SubIndex, p.BitLength, p.BitOffset, p.position, p.bit, p.VarType, p.Name)
            .arg(p.ValueRangeList.size());
}

QStringList Short_Items(const QVector<TProcDataObjValue> &list)
{
    QStringList l;
    for (const TProcDataObjValue &p : list)
        l << Short(p);
    return l;
}

} // namespace

class TestIOLinkPDByReference : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }

    void items_grid_file_and_image_data();
    void items_grid_file_and_image();
    void corpus_process_data_by_reference();
};

void TestIOLinkPDByReference::items_grid_file_and_image_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("in");     // the items in, in short
    QTest::addColumn<QStringList>("ranges"); // what the saved file holds of them
    QTest::newRow("simple")
            << "simple" << QStringList{" 16@0 0.0 IntegerT Level #2"}
            << QStringList{R"(<PD_RangeValue_Integer ValueType="False" Value="0" LowerValue="0" UpperValue="12800")",
                           R"(<PD_RangeValue_Integer ValueType="True" Value="32764")"};
    QTest::newRow("record") << "record"
                            << QStringList{"1 16@48 0.0 IntegerT Item 1 #2", "2 8@40 2.0 UIntegerT Item 2 #2",
                                           "3 1@33 3.0 BooleanT Item 3 #2", "4 1@32 3.1 BooleanT Item 4 #2",
                                           "5 32@0 4.0 Float32T Item 5 #2"}
                            << QStringList{R"(<PD_RangeValue_Bool Value="False")",
                                           R"(<PD_RangeValue_Bool Value="True")",
                                           R"(LowerValue="-1.5" UpperValue="100.25")"};
    QTest::newRow("array") << "array"
                           << QStringList{"1 8@0 0.0 UIntegerT Level #2", "2 8@0 1.0 UIntegerT Level #2",
                                          "3 8@0 2.0 UIntegerT Level #2"}
                           << QStringList{R"(<PD_RangeValue_Integer ValueType="True" Value="1")"};
    QStringList booleans;
    for (int k = 0; k < 10; ++k)
        booleans << QStringLiteral("%1 1@0 %2.%3 BooleanT Level #2").arg(k + 1).arg(k / 8).arg(k % 8);
    QTest::newRow("boolean array") << "boolean array" << booleans << QStringList{R"(<PD_RangeValue_Bool Value="True")"};
}

// The port's items of process data in and out, named as the add-names pass
// names them, the process-data grid, the saved file and the image are the
// same in place and by reference.
void TestIOLinkPDByReference::items_grid_file_and_image()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, in);
    QFETCH(QStringList, ranges);
    QStringList items[2], grids[2];
    QByteArray files[2], images[2];
    for (Form form : {In_Place, By_Reference}) {
        Port_Config c(PD_Device(kind, form), "true");
        items[form] = Items(c);
        QCOMPARE(Short_Items(c.port().PD_List(true)), in);
        grids[form] = PD_Grid_Rows(c);
        files[form] = c.Save();
        images[form] = Image();
    }
    QCOMPARE(items[By_Reference], items[In_Place]);
    QCOMPARE(grids[By_Reference], grids[In_Place]);
    QCOMPARE(files[By_Reference], files[In_Place]);
    for (const QString &r : ranges)
        QVERIFY2(files[By_Reference].contains(r.toUtf8()), qPrintable(r));
    QVERIFY(!images[In_Place].isEmpty());
    QCOMPARE(images[By_Reference].toHex(' '), images[In_Place].toHex(' '));
}

// A real device that declares its process data by reference: records whose
// items are partly references to simple types with value lists.
void TestIOLinkPDByReference::corpus_process_data_by_reference()
{
    REQUIRE_CORPUS();
    CorpusStandardDefs sd;
    TIODD iodd;
    iodd.Set_StandardDef_Path(sd.path());
    TIODD::Clear_StandardDef_Cache();
    iodd.Decode_IODD(Corpus_Dir() + QStringLiteral("/iodd/devices/Pepperl-Fuchs-OMT550-R200-series.xml"), false, false);
    TChannel_IOLink port;
    QCOMPARE(Create_List_ProcessDataIn(port, iodd, 0), 5);
    QCOMPARE(Create_List_ProcessDataOut(port, iodd, 0), 1);
    Add_Name_to_Configuration_ProcessData(port, iodd);
    QCOMPARE(Short_Items(port.PD_List(true)),
             QStringList({"1 16@16 0.0 IntegerT MV - Distance #4", "2 8@8 2.0 IntegerT Scale #0",
                          "3 1@0 3.0 BooleanT SSC1 - Switching Signal 1 #2",
                          "4 1@1 3.1 BooleanT SSC2 - Switching Signal 2 #2",
                          "5 2@2 4.0 UIntegerT Signal Quality Indicator #4"}));
    QCOMPARE(Short_Items(port.PD_List(false)), QStringList({"1 1@0 0.0 BooleanT CSC1 - Transducer Disable #2",
                                                            "2 1@1 0.1 BooleanT CSC2 - Evaluation Hold #2"}));
    // the measured value's range and single values, as its type gives them
    const TValueRangeCopy &range = port.PD_List(true)[0].ValueRangeList[0];
    QCOMPARE(range.kind, TValueRangeCopy::Integer);
    QVERIFY(!range.ValueType);
    QCOMPARE(range.UpperValue, 32000);
    QCOMPARE(port.PD_List(true)[0].ValueRangeList[1].Value, 32764);
}

QTEST_GUILESS_MAIN(TestIOLinkPDByReference)
#include "tst_iolink_pd_by_reference.moc"
