// The live view's tables of types given by reference: a device's variable
// and record item whose references name types only the standard
// definitions hold, and process data whose type, record items or array
// elements are references, give the rows (texts, single values, ranges,
// defaults, bits, scaling) of the same types declared in place.
#include <QTest>

#include "iolink/by_reference_fixture.h"
#include "livedata/live_tables.h"

using namespace by_reference_fixture;

namespace {

const QChar Dot = QLatin1Char('.');

QString Values_Of(const TRowValues &r)
{
    return QStringList{QString::number(int(r.CellType)),
                       QString::number(r.isBoolean),
                       QString::number(r.isInteger),
                       QString::number(r.isFloat),
                       r.StrDicretoFinal.join(QLatin1Char(',')),
                       r.Min_Text(Dot) + QLatin1String("..") + r.Max_Text(Dot)}
            .join(QLatin1Char('/'));
}

// The parameter table of the role menu set: every cell of every row and
// what the row's object holds.
QStringList Parameter_Rows(const TIODD &iodd)
{
    TLive_Table t;
    TRowList rows;
    int n = 0;
    ShowDataSection(iodd.MenuSRSet->Param_MenuId, &iodd, t, n, rows, Dot);
    QStringList l;
    for (size_t r = 0; r < t.Rows.size(); ++r)
        l << t.Rows[r].join(QLatin1Char('|')) + QLatin1String(" || ") + Values_Of(*rows[r]);
    return l;
}

// The process-data rows of both directions: cells, sub-index, bit offset,
// scaling and what the row's object holds.
QStringList PD_Rows(const TIODD &iodd)
{
    TRowPDList in, out;
    PrepareProcessData(iodd.MenuSRSet->Obser_MenuId, &iodd, in, out, Dot);
    QStringList l;
    for (const TRowPDList *rows : {&in, &out}) {
        l << QStringLiteral("direction");
        for (const auto &r : *rows)
            l << PD_Row_Cells(*r, Dot).join(QLatin1Char('|'))
                            + QStringLiteral(" || %1@%2 %3*%4+%5 ")
                                      .arg(r->SubIndex)
                                      .arg(r->BitOffset)
                                      .arg(r->UnitCode)
                                      .arg(double(r->Gradient))
                                      .arg(double(r->Offset))
                            + Values_Of(*r);
    }
    return l;
}

} // namespace

class TestLiveTypesByReference : public QObject {
    Q_OBJECT
private slots:
    void standard_types();
    void process_data_rows_data();
    void process_data_rows();
};

// The parameter rows of a device's variable and record items whose types
// only the standard definitions hold, and its process data of such a type.
void TestLiveTypesByReference::standard_types()
{
    QStringList params[2], pd[2];
    for (Form form : {In_Place, By_Reference}) {
        Live_Device d(Std_Type_Device(form));
        QVERIFY(d.iodd);
        params[form] = Parameter_Rows(*d.iodd);
        pd[form] = PD_Rows(*d.iodd);
    }
    QCOMPARE(params[By_Reference], params[In_Place]);
    QCOMPARE(params[In_Place].size(), 4);
    // the variable's default value and bits as the type gives them
    QVERIFY2(params[In_Place][0].startsWith("V_SdU8|66||Setting|7||7|8|"), qPrintable(params[In_Place][0]));
    QCOMPARE(pd[By_Reference], pd[In_Place]);
    QCOMPARE(pd[In_Place].size(), 3); // one row in, none out
}

void TestLiveTypesByReference::process_data_rows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("rows"); // of each direction
    QTest::newRow("simple") << "simple" << 1;
    QTest::newRow("record") << "record" << 5;
    QTest::newRow("array") << "array" << 3;
    QTest::newRow("boolean array") << "boolean array" << 10;
}

// The process-data rows of a process data in place and by reference.
void TestLiveTypesByReference::process_data_rows()
{
    QFETCH(QString, kind);
    QFETCH(int, rows);
    QStringList pd[2];
    for (Form form : {In_Place, By_Reference}) {
        Live_Device d(PD_Device(kind, form));
        QVERIFY(d.iodd);
        pd[form] = PD_Rows(*d.iodd);
    }
    QCOMPARE(pd[By_Reference], pd[In_Place]);
    QCOMPARE(pd[In_Place].size(), 2 + 2 * rows);
    // the first row in carries its type's single values
    QVERIFY2(pd[In_Place][1].contains(kind == QLatin1String("boolean array") ? "Low,High"
                                      : kind == QLatin1String("array")       ? "One"
                                                                             : "No Measurement Data"),
             qPrintable(pd[In_Place][1]));
}

QTEST_MAIN(TestLiveTypesByReference)
#include "tst_live_types_by_reference.moc"
