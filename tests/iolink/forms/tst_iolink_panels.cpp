// The lower panels of the IO-Link channel editor, filled from port objects
// and decoded IODDs handed to the form: variables, process data, events,
// identity, transport layers, I/O options.
#include <QTest>

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "iolink/editor_fixture.h"
#include "iolink/exchange_positions.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "iolink/iolink_panels.h"
#include "iolink/port_lists.h"
#include "support/test_env.h"

using namespace editor_fixture;

namespace {

// A description with identity, transport layer and the given device function.
QByteArray Dev(const QByteArray &function, const QByteArray &variants = QByteArray(),
               const QByteArray &texts = QByteArray())
{
    // Builds a complete description around `function`, which goes inside DeviceFunction;
    // `variants` lands inside DeviceIdentity after the four text references, and `texts` are
    // appended to the primary-language texts after the four identity ones. The vendor name is
    // XML-escaped, so the decoded label must show a single plain ampersand. The URL text holds
    // escaped markup, so the label has to keep the tags as literal text.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
           "<DocumentInfo version=\"V1\" releaseDate=\"2024-01-01\" copyright=\"c\"/>\n"
           "<ProfileHeader><ProfileIdentification>IO Device Profile</ProfileIdentification>"
           "<ProfileRevision>1.1</ProfileRevision></ProfileHeader>\n"
           "<ProfileBody><DeviceIdentity vendorId=\"888\" vendorName=\"Acme &amp; Sons\" deviceId=\"4711\">"
           "<VendorText textId=\"T_VT\"/><VendorUrl textId=\"T_URL\"/><DeviceName textId=\"T_DN\"/>"
           "<DeviceFamily textId=\"T_FAM\"/>"
           + variants + "</DeviceIdentity>\n<DeviceFunction>" + function
           + "</DeviceFunction></ProfileBody>\n"
             "<CommNetworkProfile><TransportLayers><PhysicalLayer bitrate=\"COM2\" minCycleTime=\"2300\" "
             "sioSupported=\"true\" mSequenceCapability=\"3\"/></TransportLayers></CommNetworkProfile>\n"
             "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\">"
             "<Text id=\"T_VT\" value=\"Vendor text\"/><Text id=\"T_URL\" value=\"&lt;b&gt;www.acme&lt;/b&gt;\"/>"
             "<Text id=\"T_DN\" value=\"Sensor 888\"/><Text id=\"T_FAM\" value=\"Sensors\"/>"
           + texts + "</PrimaryLanguage></ExternalTextCollection>\n</IODevice>\n";
}

// Two device variants with product ids P-1 and P-2. Their name and description text ids resolve
// only when the caller also passes the matching texts, as Main_Device does.
const QByteArray Variants = "<DeviceVariantCollection>"
                            "<DeviceVariant productId=\"P-1\"><Name textId=\"T_V1\"/>"
                            "<Description textId=\"T_V1D\"/></DeviceVariant>"
                            "<DeviceVariant productId=\"P-2\"><Name textId=\"T_V2\"/>"
                            "<Description textId=\"T_V2D\"/></DeviceVariant></DeviceVariantCollection>";

// Standard references (a simple one without a default of its own, a record
// one with a default), a read-only record of three items, a write-only
// array of two elements, a plain variable; two process-data variants whose
// conditions name V_Plain (a record in and a simple out; an array in of
// three elements, no out); two events.
QByteArray Main_Device()
{
    // The event collection is appended after the process data, still inside DeviceFunction. The
    // record items run from high to low bit offset (16, 8, 0), and only item 2 gets a default of
    // its own through RecordItemInfo. The two conditions differ by sub-index as well as value, so
    // the combo texts can tell them apart.
    return Dev("<VariableCollection><StdVariableRef id=\"V_StdU3\"/>"
               "<StdVariableRef id=\"V_Tag\" defaultValue=\"dflt\"/>"
               "<Variable id=\"V_Rec3\" index=\"64\" accessRights=\"ro\" defaultValue=\"whole\">"
               "<Datatype xsi:type=\"RecordT\" bitLength=\"24\" subindexAccessSupported=\"true\">"
               "<RecordItem subindex=\"1\" bitOffset=\"16\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
               "<Name textId=\"T_R1\"/><Description textId=\"T_R1D\"/></RecordItem>"
               "<RecordItem subindex=\"2\" bitOffset=\"8\"><SimpleDatatype xsi:type=\"IntegerT\" bitLength=\"8\"/>"
               "<Name textId=\"T_R2\"/><Description textId=\"T_R2D\"/></RecordItem>"
               "<RecordItem subindex=\"3\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"BooleanT\"/>"
               "<Name textId=\"T_R3\"/><Description textId=\"T_R3D\"/></RecordItem></Datatype>"
               "<RecordItemInfo subindex=\"2\" defaultValue=\"5\"/>"
               "<Name textId=\"T_REC\"/><Description textId=\"T_RECD\"/></Variable>"
               "<Variable id=\"V_Arr\" index=\"80\" accessRights=\"wo\">"
               "<Datatype xsi:type=\"ArrayT\" count=\"2\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
               "</Datatype><Name textId=\"T_ARR\"/><Description textId=\"T_ARRD\"/></Variable>"
               "<Variable id=\"V_Plain\" index=\"65\" accessRights=\"rw\" defaultValue=\"12\">"
               "<Datatype xsi:type=\"UIntegerT\" bitLength=\"16\"/><Name textId=\"T_PLAIN\"/></Variable>"
               "</VariableCollection>"
               "<ProcessDataCollection>"
               "<ProcessData id=\"P0\"><Condition variableId=\"V_Plain\" value=\"0\"/>"
               "<ProcessDataIn id=\"PDin0\" bitLength=\"16\"><Datatype xsi:type=\"RecordT\" bitLength=\"16\">"
               "<RecordItem subindex=\"1\" bitOffset=\"15\"><SimpleDatatype xsi:type=\"BooleanT\"/>"
               "<Name textId=\"T_B1\"/></RecordItem>"
               "<RecordItem subindex=\"2\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
               "<Name textId=\"T_B2\"/></RecordItem></Datatype><Name textId=\"T_PDIN\"/></ProcessDataIn>"
               "<ProcessDataOut id=\"PDout0\" bitLength=\"8\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>"
               "<Name textId=\"T_PDOUT\"/></ProcessDataOut></ProcessData>"
               "<ProcessData id=\"P1\"><Condition variableId=\"V_Plain\" subindex=\"1\" value=\"1\"/>"
               "<ProcessDataIn id=\"PDin1\" bitLength=\"24\"><Datatype xsi:type=\"ArrayT\" count=\"3\">"
               "<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></Datatype><Name textId=\"T_PDIN\"/>"
               "</ProcessDataIn></ProcessData>"
               "</ProcessDataCollection>"
                       + Two_Events,
               Variants,
               "<Text id=\"T_V1\" value=\"Variant one\"/><Text id=\"T_V1D\" value=\"First\"/>"
               "<Text id=\"T_V2\" value=\"Variant two\"/><Text id=\"T_V2D\" value=\"Second\"/>"
               "<Text id=\"T_REC\" value=\"Setpoints\"/><Text id=\"T_RECD\" value=\"Three setpoints\"/>"
               "<Text id=\"T_R1\" value=\"High\"/><Text id=\"T_R1D\" value=\"High point\"/>"
               "<Text id=\"T_R2\" value=\"Low\"/><Text id=\"T_R2D\" value=\"Low point\"/>"
               "<Text id=\"T_R3\" value=\"Active\"/><Text id=\"T_R3D\" value=\"Switch\"/>"
               "<Text id=\"T_ARR\" value=\"Pair\"/><Text id=\"T_ARRD\" value=\"Two bytes\"/>"
               "<Text id=\"T_PLAIN\" value=\"Mode\"/><Text id=\"T_B1\" value=\"Alarm\"/>"
               "<Text id=\"T_B2\" value=\"Level\"/><Text id=\"T_PDIN\" value=\"Input\"/>"
               "<Text id=\"T_PDOUT\" value=\"Output\"/><Text id=\"T_E1\" value=\"Overload\"/>");
}

// One process-data variant (a 16-bit in only), no variables, no events, no
// device variants.
QByteArray One_Variant_Device()
{
    // There is no Condition, so the only variant cannot be chosen. There is no VariableCollection
    // either, so the variables grid must come out empty while its header row stays.
    return Dev("<ProcessDataCollection><ProcessData id=\"P\">"
               "<ProcessDataIn id=\"PDin\" bitLength=\"16\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"16\"/>"
               "<Name textId=\"T_PDIN\"/></ProcessDataIn></ProcessData></ProcessDataCollection>",
               QByteArray(), "<Text id=\"T_PDIN\" value=\"Input\"/>");
}

// Two variants whose conditions name a variable the IODD does not have.
QByteArray Unknown_Condition_Device()
{
    // Each of the two passes builds one ProcessData; the pass value names the id, the condition
    // value and the input id alike.
    QByteArray pd;
    // For "3" this yields P3 with a condition on V_Missing sub-index 2 value 3 and an 8-bit input
    // PDin3; no Name element is given.
    for (const char *v : {"3", "4"})
        pd += QByteArray("<ProcessData id=\"P") + v + "\"><Condition variableId=\"V_Missing\" subindex=\"2\" value=\""
              + v + "\"/><ProcessDataIn id=\"PDin" + v
              + "\" bitLength=\"8\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></ProcessDataIn></ProcessData>";
    // Without a matching variable the combo cannot show a variable name, so the test expects the
    // raw id, sub-index and value instead.
    return Dev("<ProcessDataCollection>" + pd + "</ProcessDataCollection>");
}

// An empty process-data collection: no variant exists, not even an unconditioned one.
QByteArray No_Process_Data_Device() { return Dev("<ProcessDataCollection/>"); }

// Joins every column of `row`, header columns included, with '|'. A ten-column row with all cells
// empty therefore reads as nine bars.
QString Row_Text(const TRuleGrid *g, int row)
{
    // Cells are collected left to right, so the joined text keeps the grid's column order.
    QStringList cells;
    for (int c = 0; c < g->columnCount(); ++c)
        cells << g->Cells(c, row);
    return cells.join(QLatin1Char('|'));
}

// Joins only the listed columns, in the order given and not the grid order, so a check can skip
// columns whose content it does not pin.
QString Cells_Of(const TRuleGrid *g, int row, std::initializer_list<int> cols)
{
    QStringList cells;
    for (int c : cols)
        cells << g->Cells(c, row);
    return cells.join(QLatin1Char('|'));
}

// Columns of a row that are read-only, as "1-11,13" style ranges.
QString Read_Only_Cols(const TRuleGrid *g, int row)
{
    QStringList out;
    int start = -1;
    for (int c = 0; c <= g->columnCount(); ++c) {
        const bool ro = c < g->columnCount() && g->Is_Read_Only(c, row);
        if (ro && start < 0)
            start = c;
        if (!ro && start >= 0) {
            out << (start == c - 1 ? QString::number(start) : QStringLiteral("%1-%2").arg(start).arg(c - 1));
            start = -1;
        }
    }
    return out.join(QLatin1Char(','));
}

// Lists hidden columns in ascending order, joined with commas; the result is an empty string when
// nothing is hidden.
QString Hidden_Cols(const TRuleGrid *g)
{
    QStringList out;
    for (int c = 0; c < g->columnCount(); ++c)
        if (g->Is_Column_Hidden(c))
            out << QString::number(c);
    return out.join(QLatin1Char(','));
}

} // namespace

// Drives the form without ever showing it. Each test creates the ports of a four-port model, hands
// a port a decoded description through Assign, calls Show_Data_IODD for that port and reads the
// lower panels back.
class TestIOLinkPanels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void variableColumns_data();
    void variableColumns();
    void variableRows();
    void editableCells_data();
    void editableCells();
    void noVariables();
    void processDataVariants();
    void processDataOneVariant();
    void processDataUnknownCondition();
    void processDataEmptyCollection();
    void modbusAdd();
    void portWithoutIODD();
    void eventsIdentityTransport();
    void ioOptions_data();
    void ioOptions();
    void languageTexts();

private:
    // Fresh ports of a four-port model in `edition` / `protocol`, the panels prepared.
    void Ports(int edition, int protocol = 0, int class_b = 0);
    // Gives port `k` the decoded description `bytes`; `condition` is the process-data variant the
    // port's lists are built for.
    void Assign(int k, const QByteArray &bytes, int condition = 0);

    // The form under test, created fresh for each test and never shown.
    std::unique_ptr<TFIO_Link_Set_Access> form_;
    // The temporary project holding the standard definitions and the descriptions that Assign
    // adds.
    std::unique_ptr<Project> project_;
};

// Loads the default language texts once for the whole run. The header and tab checks compare
// against these English strings, so a test that overrides texts must load them again afterwards.
void TestIOLinkPanels::initTestCase() { Load_Default_Texts(); }

void TestIOLinkPanels::init()
{
    // Each test gets its own project, so no description or definition file carries over between
    // tests.
    project_ = std::make_unique<Project>();
    // The standard simple variable has a default of its own, which the
    // reference (without one) hides.
    QByteArray sd = Standard_Definitions;
    // Gives the standard simple variable a default of 7. Main_Device references it without a
    // default, and variableRows expects that row's default cell to stay empty.
    sd.replace("<Variable id=\"V_StdU3\" index=\"40\" accessRights=\"rw\">",
               "<Variable id=\"V_StdU3\" index=\"40\" accessRights=\"rw\" defaultValue=\"7\">");
    // The rewritten definitions replace the project's standard definitions file.
    QFile f(project_->path() + QStringLiteral("/sd/IODD-StandardDefinitions1.1.xml"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sd);
    f.close();
    // Clears the cache so the next decode reads the file just written and not definitions kept
    // from an earlier test.
    TIODD::Clear_StandardDef_Cache();
    // A new form per test, built after the definitions are in place.
    form_ = std::make_unique<TFIO_Link_Set_Access>();
}

// Drops the form first, then the project, so the next init starts from nothing.
void TestIOLinkPanels::cleanup()
{
    form_.reset();
    project_.reset();
}

// `class_b` ports are counted out of the four: with 1, three ports are class A and one is class B.
// ioOptions expects port 0 to be the class B one and port 2 a class A one. The panels are prepared
// only after the ports exist.
void TestIOLinkPanels::Ports(int edition, int protocol, int class_b)
{
    TConverterModel model;
    model.Num_Channels = 4;
    model.NChannelsA = 4 - class_b;
    model.NChannelsB = class_b;
    model.Protocol = protocol;
    form_->State.Create_Ports(model, edition);
    form_->Prepare_Panels();
}

void TestIOLinkPanels::Assign(int k, const QByteArray &bytes, int condition)
{
    TIOLink_Editor_State &s = form_->State;
    // Each port's file is named after its index, so two ports in one test never share a
    // description file.
    auto iodd = Decode(project_->Add_IODD(QStringLiteral("dev%1.xml").arg(k), bytes));
    TChannel_IOLink &c = s.Channels[k];
    // The condition is set before the lists are built, so they follow that variant. With 1,
    // Main_Device's input list gets the three array rows.
    c.ProcDataCondition = condition;
    int in = 0, out = 0;
    // Both start addresses begin at zero and are moved past what the other ports already occupy.
    // eventsIdentityTransport relies on this, since the events there follow the two bytes of
    // process data in.
    Find_First_Address_Data_Free(s.Channels, k, in, out);
    IOLink_Build_Port_Lists(c, *iodd, in, out);
    // The description is moved into the state only after the port lists are built from it, because
    // `iodd` is empty after the move.
    s.IODD_List[size_t(k)] = std::move(iodd);
}

// One row per edition and protocol, giving the expected hidden variable columns and the width of
// column 13 when it is shown. The protocol numbers mean what the row names say.
void TestIOLinkPanels::variableColumns_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<int>("position_width");

    // Columns 13 to 21 are hidden together in the editions that offer no places.
    const QString places = QStringLiteral("13,14,15,16,17,18,19,20,21");
    // PROFINET hides only column 15 and keeps the other place columns at width 64.
    QTest::newRow("PROFINET") << Edition::PROFINET << 0 << "15" << 64;
    QTest::newRow("Modbus RTU master") << Edition::Modbus_RTU_Master << 0 << places << 64;
    QTest::newRow("1016") << Edition::PROFINET_Variables_Kept << 0 << places << 64;
    QTest::newRow("EtherCAT") << Edition::EtherCAT << 0 << "15" << 64;
    // The Modbus RTU slave, like the Modbus TCP rows below, hides no column and narrows column 13
    // to 55.
    QTest::newRow("Modbus RTU slave") << Edition::Modbus_RTU_Slave << 0 << "" << 55;
    QTest::newRow("master, Modbus TCP") << Edition::IOLink_Master << 3 << "" << 55;
    QTest::newRow("private label, Modbus TCP") << Edition::IOLink_Master_Private << 3 << "" << 55;
    QTest::newRow("master, EtherNet/IP") << Edition::IOLink_Master << 2 << "15" << 64;
    QTest::newRow("master, PROFINET") << Edition::IOLink_Master << 1 << "15" << 64;
    QTest::newRow("master, EtherCAT") << Edition::IOLink_Master << 4 << "15" << 64;
    // A master with no protocol hides the same place columns as the Modbus RTU master.
    QTest::newRow("master, no protocol") << Edition::IOLink_Master << 0 << places << 64;
}

void TestIOLinkPanels::variableColumns()
{
    QFETCH(int, edition);
    QFETCH(int, protocol);
    QFETCH(QString, hidden);
    QFETCH(int, position_width);
    Ports(edition, protocol);
    TRuleGrid *g = form_->ASG_Var;
    // The column count is fixed at 23 whatever the edition.
    QCOMPARE(g->columnCount(), 23);
    // The hidden set is checked before any description is shown and again after, so showing a port
    // must not change it.
    QCOMPARE(Hidden_Cols(g), hidden);
    Assign(0, Main_Device());
    form_->Show_Data_IODD(0);
    QCOMPARE(Hidden_Cols(g), hidden);
    // The width is only defined for a shown column, so it is checked only when column 13 is
    // visible.
    if (!g->Is_Column_Hidden(13))
        QCOMPARE(g->columnWidth(13), position_width);
    // The name column keeps a width of 200 in every edition.
    QCOMPARE(g->columnWidth(4), 200);
    QCOMPARE(g->Cells(0, 0), QStringLiteral("Enable"));
    QCOMPARE(g->Cells(22, 0), QStringLiteral("Description"));
    // Every header comes from the language table through the header id list. Only columns 0, 15,
    // 16 and 17 are check columns, and their header cells are centred.
    for (int c = 0; c < 23; ++c) {
        QCOMPARE(g->Cells(c, 0), LT(IOLink_Var_Header_Ids[c]));
        const bool check = c == 0 || c == 15 || c == 16 || c == 17;
        QCOMPARE(g->Is_Check_Column(c), check);
        if (check)
            QCOMPARE(g->model()->index(0, c).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
}

void TestIOLinkPanels::variableRows()
{
    // Modbus TCP slave is used here because it hides no variable column, so every cell can be
    // read.
    Ports(Edition::Modbus_TCP_Slave);
    Assign(0, Main_Device());
    TChannel_IOLink &port = form_->State.Channels[0];
    // Sets the stored flag of a whole record row directly; the grid must show it as "Y" even
    // though a click would not set it.
    port.Var_List[port.Get_Index("64", "")].Enable = true; // the whole record's stored flag shows
    port.Var_List[port.Get_Index("64", "2")].Enable = true;
    // Sets every settings field of the plain variable, so each one can be found in its column of
    // row 12.
    TVarObjValue &plain = port.Var_List[port.Get_Index("65", "")];
    plain.Value = "42";
    plain.Position = "9";
    plain.Bit = "3";
    plain.On_Change = true;
    plain.Time = "100";
    plain.ReadPos = "11";
    plain.ReadBit = "2";
    plain.ReadTime = "250";
    form_->Show_Data_IODD(0);
    TRuleGrid *g = form_->ASG_Var;

    // Standard variables first, then the own ones, in their order.
    QCOMPARE(g->Data_Rows(), 12);
    // The fact columns 1 to 11, plus the enable column and the description column.
    const int cols[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 22};
    auto facts = [&](int row) {
        QStringList l;
        for (int c : cols)
            l << g->Cells(c, row);
        return l.join(QLatin1Char('|'));
    };
    // Twelve rows: V_StdU3 (1), V_Tag and its two items (2 to 4), V_Rec3 and its three items (5 to
    // 8), V_Arr and its two elements (9 to 11), V_Plain (12). An element row repeats its array's
    // name and description, and the whole array shows no bit length.
    QCOMPARE(facts(1), "N|40||V_StdU3|Std three bits|UIntegerT|Read Write|3|False|3|0||");
    QCOMPARE(facts(2), "N|24||V_Tag|Tag|RecordT|Read Write|16|True|16|0|dflt|");
    QCOMPARE(facts(3), "N|24|1|V_Tag|Tag A|UIntegerT|Read Write|8|True|16|8||");
    QCOMPARE(facts(5), "Y|64||V_Rec3|Setpoints|RecordT|Read Only|24|True|24|0|whole|Three setpoints");
    QCOMPARE(facts(6), "N|64|1|V_Rec3|High|UIntegerT|Read Only|8|True|24|16||High point");
    QCOMPARE(facts(7), "Y|64|2|V_Rec3|Low|IntegerT|Read Only|8|True|24|8|5|Low point");
    QCOMPARE(facts(8), "N|64|3|V_Rec3|Active|BooleanT|Read Only|1|True|24|0||Switch");
    QCOMPARE(facts(9), "N|80||V_Arr|Pair|ArrayT|Write Only||False||0||Two bytes");
    QCOMPARE(facts(10), "N|80|0|V_Arr|Pair|UIntegerT|Write Only|8|False||0||Two bytes");
    QCOMPARE(facts(11), "N|80|1|V_Arr|Pair|UIntegerT|Write Only|8|False||0||Two bytes");
    QCOMPARE(facts(12), "N|65||V_Plain|Mode|UIntegerT|Read Write|16|False|16|0|12|");
    // The settings columns in order are value, position, bit, three check columns, time and the
    // three read fields. On_Change shows as the middle check, "Y".
    QCOMPARE(Cells_Of(g, 12, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21}), "42|9|3|N|Y|N|100|11|2|250");

    // One colour pair per variable, the next variable the other pair.
    const QColor facts_first(187, 255, 187), settings_first(185, 255, 255);
    const QColor facts_second(255, 255, 204), settings_second(255, 231, 206);
    // One entry per row: 1 where the row belongs to a variable in the first pair. The pattern
    // follows the variable blocks of 1, 3, 4, 3 and 1 rows.
    const int block_first[] = {1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1};
    for (int r = 1; r <= 12; ++r) {
        const bool first = block_first[r - 1];
        for (int c = 0; c < 23; ++c) {
            // The enable column counts as a settings cell, while the description column counts as
            // a fact.
            const bool fact = (c >= 1 && c <= 11) || c == 22;
            const QColor want = first ? (fact ? facts_first : settings_first) : (fact ? facts_second : settings_second);
            QVERIFY2(g->Cell_Color(c, r) == want, qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
        }
    }

    // A port with fewer variables leaves no row behind.
    Assign(1, Dev("<VariableCollection><Variable id=\"V_One\" index=\"70\" accessRights=\"rw\">"
                  "<Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></Variable></VariableCollection>"));
    // Port 1 has one variable, so showing it must drop the twelve rows left by port 0.
    form_->Show_Data_IODD(1);
    QCOMPARE(g->Data_Rows(), 1);
    QCOMPARE(Cells_Of(g, 1, {1, 2, 3}), "70||V_One");
}

// The expected read-only ranges for a row of Main_Device in each edition and protocol.
void TestIOLinkPanels::editableCells_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("read_only");

    // Rows of Main_Device: 5 the read-only record, 10 a write-only array
    // element, 12 the read-write plain variable.
    QTest::newRow("PROFINET, read only") << Edition::PROFINET << 0 << 5 << "1-18,22";
    // A write-only row locks the read columns 19 to 21 and the description, leaving the settings
    // 12 to 18 editable.
    QTest::newRow("PROFINET, write only") << Edition::PROFINET << 0 << 10 << "1-11,19-22";
    QTest::newRow("PROFINET, read write") << Edition::PROFINET << 0 << 12 << "1-11,22";
    // EtherCAT also locks the position and bit pairs 13-14 and 19-20 of a read-write row.
    QTest::newRow("EtherCAT, read write") << Edition::EtherCAT << 0 << 12 << "1-11,13-14,19-20,22";
    // In EtherCAT the read-only record row has only its value column 21 left editable.
    QTest::newRow("EtherCAT, read only") << Edition::EtherCAT << 0 << 5 << "1-20,22";
    QTest::newRow("master PROFINET") << Edition::IOLink_Master << 1 << 12 << "1-11,13-14,19-20,22";
    QTest::newRow("master EtherCAT") << Edition::IOLink_Master << 4 << 12 << "1-11,13-14,19-20,22";
    // A Modbus TCP master leaves every settings column of a read-write row editable, as PROFINET
    // does.
    QTest::newRow("master Modbus TCP") << Edition::IOLink_Master << 3 << 12 << "1-11,22";
    QTest::newRow("master EtherNet/IP, write only") << Edition::IOLink_Master << 2 << 10 << "1-11,19-22";
}

void TestIOLinkPanels::editableCells()
{
    QFETCH(int, edition);
    QFETCH(int, protocol);
    QFETCH(int, row);
    QFETCH(QString, read_only);
    Ports(edition, protocol);
    Assign(0, Main_Device());
    form_->Show_Data_IODD(0);
    QCOMPARE(Read_Only_Cols(form_->ASG_Var, row), read_only);
}

// Checks that a port without variables empties the grid that an earlier port had filled.
void TestIOLinkPanels::noVariables()
{
    Ports(Edition::PROFINET);
    Assign(0, Main_Device());
    Assign(1, One_Variant_Device());
    form_->Show_Data_IODD(0);
    QCOMPARE(form_->ASG_Var->Data_Rows(), 12);
    form_->Show_Data_IODD(1);
    // No data row at all remains, while the header row is kept.
    QCOMPARE(form_->ASG_Var->Data_Rows(), 0);
    QCOMPARE(form_->ASG_Var->Cells(22, 0), QStringLiteral("Description"));
}

// Covers the variant combo, the sub-tabs and the rows of both of Main_Device's variants.
void TestIOLinkPanels::processDataVariants()
{
    Ports(Edition::PROFINET);
    // Condition 1 selects the variant with the three-element array in and no out.
    Assign(0, Main_Device(), 1);
    form_->Show_Data_IODD(0);
    QVERIFY(!form_->P_PD_Condition->isHidden());
    QComboBox *cb = form_->CB_PD_ConditionList;
    QCOMPARE(cb->count(), 2);
    // The combo text takes the variable's name from its text; the first condition has no
    // sub-index, so that part stays empty.
    QCOMPARE(cb->itemText(0), QStringLiteral("Var Name : Mode, SubIndex : , Value : 0"));
    QCOMPARE(cb->itemText(1), QStringLiteral("Var Name : Mode, SubIndex : 1, Value : 1"));
    // The selected item follows the port's condition.
    QCOMPARE(cb->currentIndex(), 1);

    // Variant 1: an array in of three elements, no process data out.
    QTabWidget *sub = form_->PC_ProcessData;
    QVERIFY(sub->isTabVisible(sub->indexOf(form_->TS_PD_ProcessDataIn)));
    QVERIFY(!sub->isTabVisible(sub->indexOf(form_->TS_PD_ProcessDataOut)));
    // Edits the port's list directly and shows the port again, so the grid must read the lists and
    // not a copy made at the first showing.
    TRuleGrid *in = form_->ACG_ProcessDataIn;
    TChannel_IOLink &port = form_->State.Channels[0];
    (*port.ProcDataIn_List)[1].position = "17";
    (*port.ProcDataIn_List)[1].bit = "5";
    (*port.ProcDataIn_List)[2].gradient = "0.5";
    form_->Show_Data_IODD(0);
    // One row per array element, numbered 1 to 3. The edited position and bit land in columns 7
    // and 8 and the gradient in column 5.
    QCOMPARE(in->Data_Rows(), 3);
    QCOMPARE(Row_Text(in, 1), "PDin1|1|Input|UIntegerT|8|1|0|0|0|0");
    QCOMPARE(Row_Text(in, 2), "PDin1|2|Input|UIntegerT|8|1|0|17|5|8");
    QCOMPARE(Row_Text(in, 3), "PDin1|3|Input|UIntegerT|8|0.5|0|2|0|1");

    // Variant 0: a record in (a row per item) and a simple out.
    form_->State.Channels[0] = TChannel_IOLink();
    form_->State.Channels[0].Pin4Mode = "Disable";
    Assign(0, Main_Device(), 0);
    form_->Show_Data_IODD(0);
    // Condition 0 now selects the first item.
    QCOMPARE(cb->currentIndex(), 0);
    QVERIFY(sub->isTabVisible(sub->indexOf(form_->TS_PD_ProcessDataOut)));
    QCOMPARE(in->Data_Rows(), 2);
    // A record input gives a row per item, each with its own name, type and bit length.
    QCOMPARE(Cells_Of(in, 1, {0, 1, 2, 3, 4, 7, 8}), "PDin0|1|Alarm|BooleanT|1|0|0");
    QCOMPARE(Cells_Of(in, 2, {0, 1, 2, 3, 4, 7, 8}), "PDin0|2|Level|UIntegerT|8|1|0");
    TRuleGrid *out = form_->ACG_ProcessDataOut;
    QCOMPARE(out->Data_Rows(), 1);
    // The simple output is a single row with an empty sub-index.
    QCOMPARE(Row_Text(out, 1), "PDout0||Output|UIntegerT|8|1|0|0|0|0");

    // Facts read-only, scaling editable, places locked in this edition.
    QCOMPARE(Read_Only_Cols(in, 1), "0-4,7-9");
    // The start-bit combo offers bits 0 to 7.
    QCOMPARE(in->Combo_Items(8, 1), QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(in->Column_Color(5), QColor(224, 250, 254));
    QCOMPARE(in->Column_Color(7), QColor(252, 214, 244));
    QCOMPARE(in->Column_Color(9), QColor(255, 216, 176));
}

// A single variant hides the condition panel and the output tab.
void TestIOLinkPanels::processDataOneVariant()
{
    Ports(Edition::PROFINET);
    Assign(0, One_Variant_Device());
    form_->Show_Data_IODD(0);
    QVERIFY(form_->P_PD_Condition->isHidden());
    QCOMPARE(form_->CB_PD_ConditionList->count(), 1);
    // With no condition the combo holds one placeholder item.
    QCOMPARE(form_->CB_PD_ConditionList->itemText(0), QStringLiteral("x"));
    QCOMPARE(Row_Text(form_->ACG_ProcessDataIn, 1), "PDin||Input|UIntegerT|16|1|0|0|0|0");
    // Tab 1 is the process data out tab, hidden because the variant has no output.
    QVERIFY(!form_->PC_ProcessData->isTabVisible(1));

    // After a two-variant port the list stays; its first item is chosen.
    Assign(1, Main_Device());
    form_->Show_Data_IODD(1);
    form_->Show_Data_IODD(0);
    QVERIFY(form_->P_PD_Condition->isHidden());
    QCOMPARE(form_->CB_PD_ConditionList->count(), 2);
    QCOMPARE(form_->CB_PD_ConditionList->currentIndex(), 0);
}

// Checks the combo texts when a condition names a variable that the description does not have.
void TestIOLinkPanels::processDataUnknownCondition()
{
    Ports(Edition::PROFINET);
    Assign(0, Unknown_Condition_Device());
    form_->Show_Data_IODD(0);
    QCOMPARE(form_->CB_PD_ConditionList->itemText(0), QStringLiteral("V_Missing 2 3"));
    QCOMPARE(form_->CB_PD_ConditionList->itemText(1), QStringLiteral("V_Missing 2 4"));
}

// Checks what a port without process data shows after a port whose variant had no output.
void TestIOLinkPanels::processDataEmptyCollection()
{
    Ports(Edition::PROFINET);
    Assign(0, Main_Device(), 1);
    Assign(1, No_Process_Data_Device());
    form_->Show_Data_IODD(0);
    // Both sub-tabs come back, and each grid holds a single empty row of ten cells.
    form_->Show_Data_IODD(1);
    QVERIFY(form_->P_PD_Condition->isHidden());
    QVERIFY(form_->PC_ProcessData->isTabVisible(0));
    QVERIFY(form_->PC_ProcessData->isTabVisible(1));
    for (TRuleGrid *g : {form_->ACG_ProcessDataIn, form_->ACG_ProcessDataOut}) {
        QCOMPARE(g->Data_Rows(), 1);
        QCOMPARE(Row_Text(g, 1), "|||||||||");
    }
}

// Runs Modbus TCP (3) and then EtherNet/IP (2) on a master.
void TestIOLinkPanels::modbusAdd()
{
    for (int protocol : {3, 2}) {
        Ports(Edition::IOLink_Master, protocol);
        Assign(0, Main_Device());
        TChannel_IOLink &port = form_->State.Channels[0];
        (*port.ProcDataIn_List)[0].position = "7";
        (*port.ProcDataIn_List)[1].position = "";
        (*port.ProcDataOut_List)[0].position = "abc";
        form_->Show_Data_IODD(0);
        // A position of 7 shows 3 in the Modbus column; an empty or non-numeric position leaves
        // the cell empty.
        QCOMPARE(form_->ACG_ProcessDataIn->Cells(9, 1), QStringLiteral("3"));
        QCOMPARE(form_->ACG_ProcessDataIn->Cells(9, 2), QString());
        QCOMPARE(form_->ACG_ProcessDataOut->Cells(9, 1), QString());
        for (TRuleGrid *g : {form_->ACG_ProcessDataIn, form_->ACG_ProcessDataOut}) {
            // Column 9 is hidden except with Modbus TCP, but its header is set either way.
            QCOMPARE(g->Is_Column_Hidden(9), protocol != 3);
            QCOMPARE(g->Cells(9, 0), QStringLiteral("Modbus Add"));
        }
        // Places editable: the placement is the user's with these protocols.
        QCOMPARE(Read_Only_Cols(form_->ACG_ProcessDataIn, 1), "0-4,9");
    }
    // PROFINET hides the Modbus column in both grids.
    Ports(Edition::PROFINET);
    QVERIFY(form_->ACG_ProcessDataIn->Is_Column_Hidden(9));
    QVERIFY(form_->ACG_ProcessDataOut->Is_Column_Hidden(9));
}

// After a port with a variant without process data out, a port without IODD
// shows both sub-tabs with emptied grids, one event row "N" and its pins.
void TestIOLinkPanels::portWithoutIODD()
{
    // Fills every panel from Main_Device's variant 1 so the later check can prove that a bare port
    // clears them.
    Ports(Edition::PROFINET);
    Assign(0, Main_Device(), 1);
    form_->Show_Data_IODD(0);
    QVERIFY(!form_->PC_ProcessData->isTabVisible(1));
    QVERIFY(!form_->L_DevIde_VenName->text().isEmpty());
    // Port 2 never receives a description; only its pin settings are set.
    TChannel_IOLink &bare = form_->State.Channels[2];
    bare.Pin4Mode = "DIn";
    bare.ReadPin2 = "Y";
    bare.Pin4_Mne = "button";
    form_->Show_Data_IODD(2);
    QVERIFY(form_->PC_ProcessData->isTabVisible(0));
    QVERIFY(form_->PC_ProcessData->isTabVisible(1));
    // The variables, process data and device variant grids each keep one empty row.
    for (TRuleGrid *g :
         {form_->ASG_Var, form_->ACG_ProcessDataIn, form_->ACG_ProcessDataOut, form_->ACG_DevIde_DevVarColl}) {
        QCOMPARE(g->Data_Rows(), 1);
        QVERIFY(Row_Text(g, 1).remove(QLatin1Char('|')).isEmpty());
    }
    QCOMPARE(form_->ACG_Events->Data_Rows(), 1);
    // The single event row reads "N" with its seven other cells empty.
    QCOMPARE(Row_Text(form_->ACG_Events, 1), "N|||||||");
    for (QLabel *l : {form_->L_DevIde_VenID, form_->L_DevIde_VenName, form_->L_DevIde_DevName,
                      form_->L_TransLay_BitRate, form_->L_TransLay_SIOSupp})
        QVERIFY(l->text().isEmpty());
    // Pin 4's mnemonic shows in row 2, column 6, and that row stays visible in DIn mode.
    QCOMPARE(form_->ACG_IO_Options->Cells(6, 2), QStringLiteral("button"));
    QVERIFY(!form_->ACG_IO_Options->Is_Row_Hidden(2));
    // A port index outside the ports changes nothing and does not fail.
    form_->Show_Data_IODD(7);
}

void TestIOLinkPanels::eventsIdentityTransport()
{
    // Modbus TCP slave is used so that no variable column is hidden.
    Ports(Edition::Modbus_TCP_Slave);
    Assign(0, Main_Device());
    TChannel_IOLink &port = form_->State.Channels[0];
    // The second event is edited directly; the first keeps its defaults.
    port.Event_List[1].Enable = true;
    port.Event_List[1].TimeOut = "30";
    port.Event_List[1].Mnemonic = "ovl";
    form_->Show_Data_IODD(0);

    TRuleGrid *ev = form_->ACG_Events;
    QCOMPARE(ev->Data_Rows(), 2);
    // The events follow the two bytes of process data in.
    QCOMPARE(Row_Text(ev, 1), "N|16912|Temperature fault|Warning|0|2|0|");
    QCOMPARE(Row_Text(ev, 2), "Y|6000|Overload|Error|30|2|1|ovl");
    QCOMPARE(Read_Only_Cols(ev, 2), "1-3");
    QCOMPARE(ev->Cells(7, 0), QStringLiteral("Menmonic"));

    QCOMPARE(form_->L_DevIde_VenID->text(), QStringLiteral("888"));
    // The ampersand escaped in the description shows as one plain character.
    QCOMPARE(form_->L_DevIde_VenName->text(), QStringLiteral("Acme & Sons"));
    QCOMPARE(form_->L_DevIde_DevID->text(), QStringLiteral("4711"));
    QCOMPARE(form_->L_DevIde_VenText->text(), QStringLiteral("Vendor text"));
    // The URL keeps its tags as literal text, since the label uses plain text format.
    QCOMPARE(form_->L_DevIde_VenURL->text(), QStringLiteral("<b>www.acme</b>"));
    QCOMPARE(form_->L_DevIde_VenURL->textFormat(), Qt::PlainText);
    QCOMPARE(form_->L_DevIde_DevName->text(), QStringLiteral("Sensor 888"));
    QCOMPARE(form_->L_DevIde_DevFam->text(), QStringLiteral("Sensors"));
    QVERIFY(!form_->L_DevIde_DevVarColl_Title->isHidden());
    TRuleGrid *var = form_->ACG_DevIde_DevVarColl;
    QVERIFY(!var->isHidden());
    QCOMPARE(var->Data_Rows(), 2);
    QCOMPARE(Row_Text(var, 1), "P-1|Variant one|First");
    QCOMPARE(Row_Text(var, 2), "P-2|Variant two|Second");
    QCOMPARE(Read_Only_Cols(var, 1), "0-2");
    // Variant rows are selected whole.
    QCOMPARE(var->selectionBehavior(), QAbstractItemView::SelectRows);

    QCOMPARE(form_->L_TransLay_BitRate->text(), QStringLiteral("COM2"));
    QCOMPARE(form_->L_TransLay_MinCycleTime->text(), QStringLiteral("2300"));
    QCOMPARE(form_->L_TransLay_SIOSupp->text(), QStringLiteral("True"));
    QCOMPARE(form_->L_TransLay_MSequence->text(), QStringLiteral("3"));
    // The form's description pointer follows the port being shown.
    QCOMPARE(form_->IODD, form_->State.IODD(0));

    // No device variants, no events, no SIO.
    QByteArray plain = One_Variant_Device();
    // Only the SIO flag changes, so the transport label must read "False".
    plain.replace("sioSupported=\"true\"", "sioSupported=\"false\"");
    Assign(1, plain);
    form_->Show_Data_IODD(1);
    // Without device variants both the title and the grid are hidden.
    QVERIFY(form_->L_DevIde_DevVarColl_Title->isHidden());
    QVERIFY(var->isHidden());
    QCOMPARE(form_->L_TransLay_SIOSupp->text(), QStringLiteral("False"));
    // With no events the grid falls back to one empty row marked "N".
    QCOMPARE(ev->Data_Rows(), 1);
    QCOMPARE(Row_Text(ev, 1), "N|||||||");
    QCOMPARE(form_->IODD, form_->State.IODD(1));
}

// Each row sets a pin mode, port class, pin 2 reading and edition, then gives the expected two
// rows, the visible rows and the read-only columns of each row.
void TestIOLinkPanels::ioOptions_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("class_a");
    QTest::addColumn<QString>("read_pin2");
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("row1");
    QTest::addColumn<QString>("row2");
    QTest::addColumn<QString>("shown");      // rows shown
    QTest::addColumn<QString>("read_only1"); // read-only columns of row 1
    QTest::addColumn<QString>("read_only2");

    // The pin 2 row text expected wherever that row is filled.
    const QString pin2 = QStringLiteral("Pin 2|Read Only|4|0|N|NPN (Pull UP)|sw");
    // In DIn mode with pin 2 read on a class A port both rows are shown, and only pin 4's input
    // type is locked beyond the facts.
    QTest::newRow("DIn, class A, pin 2 read")
            << "DIn" << true << "Y" << Edition::PROFINET << pin2 << "Pin 4|Read|4|1|Y|PNP (Pull Down)|lamp"
            << "1,2"
            << "0-3"
            << "0-3,5";
    // Modbus_TCP_Master leaves position and start bit editable, so only columns 0 and 1 are
    // locked.
    QTest::newRow("DIn, places editable in edition 2")
            << "DIn" << true << "Y" << Edition::Modbus_TCP_Master << pin2 << "Pin 4|Read|4|1|Y|PNP (Pull Down)|lamp"
            << "1,2"
            << "0-1"
            << "0-1,5";
    // DOut changes pin 4's access to Write and clears its input type.
    QTest::newRow("DOut") << "DOut" << true << "Y" << Edition::PROFINET << pin2 << "Pin 4|Write|4|1|Y||lamp"
                          << "1,2"
                          << "0-3"
                          << "0-3,5";
    // A class B port hides the pin 2 row although its content is the same.
    QTest::newRow("DIn, class B") << "DIn" << false << "Y" << Edition::PROFINET << pin2
                                  << "Pin 4|Read|4|1|Y|PNP (Pull Down)|lamp"
                                  << "2"
                                  << "0-3"
                                  << "0-3,5";
    // When pin 2 is not read, its row is hidden.
    QTest::newRow("DIn, pin 2 not read") << "DIn" << true << "N" << Edition::PROFINET << pin2
                                         << "Pin 4|Read|4|1|Y|PNP (Pull Down)|lamp"
                                         << "2"
                                         << "0-3"
                                         << "0-3,5";
    // IO-Link mode empties and hides pin 4's row.
    QTest::newRow("IO-Link, pin 2 read") << "IO-Link" << true << "Y" << Edition::PROFINET << pin2 << "||||||"
                                         << "1"
                                         << "0-3"
                                         << "0-3";
    // With pin 2 not read in IO-Link mode, row 1 keeps only Invert as "N", and every column of
    // both rows is locked.
    QTest::newRow("IO-Link, pin 2 not read") << "IO-Link" << true << "N" << Edition::Modbus_TCP_Master << "||||N||"
                                             << "||||||"
                                             << "1"
                                             << "0-6"
                                             << "0-6";
    // Disable mode behaves like IO-Link with pin 2 not read, even though the port's flag says "Y".
    QTest::newRow("Disable") << "Disable" << true << "Y" << Edition::Modbus_TCP_Master << "||||N||"
                             << "||||||"
                             << "1"
                             << "0-6"
                             << "0-6";
}

void TestIOLinkPanels::ioOptions()
{
    QFETCH(QString, mode);
    QFETCH(bool, class_a);
    QFETCH(QString, read_pin2);
    QFETCH(int, edition);
    QFETCH(QString, row1);
    QFETCH(QString, row2);
    QFETCH(QString, shown);
    QFETCH(QString, read_only1);
    QFETCH(QString, read_only2);
    // With one class B port, port 0 is class B and port 2 is class A.
    Ports(edition, 0, 1); // port 1 is class B
    TRuleGrid *g = form_->ACG_IO_Options;
    // Another port's settings first: nothing of them may stay.
    TChannel_IOLink &other = form_->State.Channels[3];
    other.Pin4Mode = "DIn";
    other.ReadPin2 = "Y";
    form_->Show_Data_IODD(3);

    const int k = class_a ? 2 : 0;
    TChannel_IOLink &port = form_->State.Channels[k];
    // Confirms that the chosen port has the class the row asks for.
    QCOMPARE(port.TypeA, class_a);
    port.Pin4Mode = mode;
    port.ReadPin2 = read_pin2;
    port.Pin2_Pos = "4";
    port.Pin2_Bit = "0";
    port.Pin2_In_Type = "NPN (Pull UP)";
    port.Pin2_Mne = "sw";
    port.Pin4_Pos = "4";
    port.Pin4_Bit = "1";
    port.Pin4_Inv = "Y";
    port.Pin4_Mne = "lamp";
    form_->Show_Data_IODD(k);
    QCOMPARE(Row_Text(g, 1), row1);
    QCOMPARE(Row_Text(g, 2), row2);
    // Lists the visible rows among the two.
    QStringList rows;
    for (int r = 1; r <= 2; ++r)
        if (!g->Is_Row_Hidden(r))
            rows << QString::number(r);
    QCOMPARE(rows.join(QLatin1Char(',')), shown);
    QCOMPARE(Read_Only_Cols(g, 1), read_only1);
    QCOMPARE(Read_Only_Cols(g, 2), read_only2);
    // Invert is a check column.
    QVERIFY(g->Is_Check_Column(4));
    // The input type combo holds three choices.
    QCOMPARE(g->Combo_Items(5, 1), QStringList({"None", "PNP (Pull Down)", "NPN (Pull UP)"}));
    // The position combo holds eight choices.
    QCOMPARE(g->Combo_Items(3, 1).size(), 8);
}

void TestIOLinkPanels::languageTexts()
{
    // Builds the widgets without showing the form.
    form_->Ensure_Built();
    QTabWidget *pc = form_->PageControl1;
    QStringList tabs;
    for (int i = 0; i < pc->count(); ++i)
        tabs << pc->tabText(i);
    // The main tabs in their order, taken from the default texts.
    QCOMPARE(tabs, QStringList({"Process Data", "Device Function - Variables", "I/O Options", "Events",
                                "Device Identity", "Transport Layers"}));
    QStringList io;
    for (int c = 0; c < 7; ++c)
        io << form_->ACG_IO_Options->Cells(c, 0);
    QCOMPARE(io, QStringList({"Name", "Access", "Position", "Start Bit", "Invert", "Input Type", "Menmonic"}));
    QCOMPARE(form_->L_DevIde_DevVarColl_Title->text(), QStringLiteral("Device Variant Collection"));
    QCOMPARE(form_->L_TransLay_MSequence_Title->text(), QStringLiteral("M Sequence Capability"));
    QCOMPARE(form_->L_PD_Condition->text(), QStringLiteral("Condition"));

    // Overrides three text entries. Set_Lang must reapply them to the grid headers and tabs, and
    // each override is checked where it shows.
    Lang_Texts[1716] = QStringLiteral("Ereignisse");
    Lang_Texts[1261] = QStringLiteral("Kennung");
    Lang_Texts[1227] = QStringLiteral("Beschreibung");
    form_->Set_Lang();
    QCOMPARE(form_->ASG_Var->Cells(22, 0), QStringLiteral("Beschreibung"));
    QCOMPARE(pc->tabText(pc->indexOf(form_->TS_Events)), QStringLiteral("Ereignisse"));
    QCOMPARE(form_->ACG_ProcessDataOut->Cells(0, 0), QStringLiteral("Kennung"));
    // Restores the defaults, since initTestCase loads them only once and later tests compare
    // against them.
    Load_Default_Texts();

    // Before the first showing only the title exists.
    TFIO_Link_Set_Access fresh;
    QVERIFY(!fresh.Is_Built());
    QCOMPARE(fresh.windowTitle(), LT(1200));
}

// Creates the application that the widgets need and runs every private slot as a test.
QTEST_MAIN(TestIOLinkPanels)
#include "tst_iolink_panels.moc"
