// The parameters form of every edition: the element count of a new
// configuration and the one grid of its panels' rows.
#include "params/forms/pargen_form_fixture.h"

// The slots call start, finish, make, w and ok from ParGen_Form_Fixture.
class TestParGenEditions : public QObject, public ParGen_Form_Fixture {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { start(); }
    void cleanup() { finish(); }
    void elementCounts_data();
    void elementCounts();
    void rowGrid_data();
    void rowGrid();
};

void TestParGenEditions::elementCounts_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("count");
    // Expected element count per edition; for example, edition 13 must write 102 elements.
    const QList<QPair<int, int>> counts = {{0, 43},  {1, 44},   {2, 32},      {3, 32},      {4, 42},     {5, 65},
                                           {6, 38},  {7, 43},   {8, 39},      {9, 41},      {10, 17},    {11, 32},
                                           {12, 41}, {13, 102}, {14, 37},     {15, 40},     {16, 35},    {17, 31},
                                           {18, 42}, {19, 41},  {10000, 147}, {11000, 147}, {20000, 143}};
    // Each row is named by its edition number.
    for (const auto &c : counts)
        QTest::newRow(qPrintable(QString::number(c.first))) << c.first << c.second;
}

// Every edition's new configuration writes its whole element list, shown
// panels or not, with no duplicate names.
void TestParGenEditions::elementCounts()
{
    QFETCH(int, edition);
    QFETCH(int, count);
    // The recorder exists before the form is built, so messages from opening it count as well as
    // those from OK.
    MessageRecorder rec;
    make(edition)->show();
    // Only edition 13 gets a poll time; on other editions the control may be missing, and then it
    // is left alone.
    if (auto *poll = w<QLineEdit>("E_NTP_Poll_Time"); poll && edition == 13)
        poll->setText("0"); // a new MQTT configuration asks for a poll time first
    ok();
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join("; ")));
    // Each element is reduced to its name before counting.
    const QStringList elements = File_Elements(ParGen_File);
    QStringList names;
    for (const QString &e : elements)
        names << e.section('=', 0, 0);
    QCOMPARE(names.size(), count);
    // If any name repeated, removeDuplicates would shrink the list below `count`, and the second
    // compare would fail.
    names.removeDuplicates();
    QCOMPARE(names.size(), count);
}

void TestParGenEditions::rowGrid_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    // Every panel shares one grid: value controls at 191, 238 wide; octets
    // 55 wide at 191, 252, 313, 374; labels at 14, 175 wide.
    const QList<std::tuple<int, const char *, int, int>> rows = {
            {16, "E_EthConn_Device_Name", 191, 238},
            {16, "E_EthConn_Pri_DNS_IP1", 191, 55},
            {16, "E_EthConn_Sec_DNS_IP4", 374, 55},
            {16, "L_EthConn_Primary_DNS", 14, 175},
            {16, "CB_EthConn_Enable_DNS", 14, 415},
            {16, "CB_IOLink_SelectDevice", 191, 238},
            {16, "E_PROFINET_IP2", 252, 55},
            {16, "E_PROFINET_GAT3", 313, 55},
            {16, "CB_PROFINET_GAT", 14, 175},
            {16, "E_PROFINET_NameStation", 191, 238},
            {16, "CB_PROFINET_Diagnostic_Type", 191, 238},
            {16, "E_WebServer_Password", 191, 238},
            {16, "CB_PLC_Type", 191, 238},
            {11, "E_EtherNetIP_SM4", 374, 55},
            {11, "E_EtherNetIP_NByte_Out", 191, 238},
            {14, "E_Ethernet_GAT2", 252, 55},
            {3, "E_ModbusTCPSlave_IP3", 313, 55},
            {18, "E_SNMP_Agent_IP4", 374, 55},
            {13, "E_WiFi_SM2", 252, 55},
            {13, "E_NTP_Server_URL", 191, 238},
    };
    // The structured binding unpacks each tuple into one named row.
    for (const auto &[edition, name, left, width] : rows)
        QTest::newRow(name) << edition << QString(name) << left << width;
}

void TestParGenEditions::rowGrid()
{
    QFETCH(int, edition);
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(int, width);
    make(edition)->show();
    // A missing control fails with its name in the message.
    auto *widget = form_->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->x(), left);
    QCOMPARE(widget->width(), width);
    // Names ending in _IP, _SM or _GAT followed by 1 to 3 have a dot label after them; octet 4 has
    // none. For example, E_PROFINET_IP2 pairs with E_PROFINET_IP_Dot2.
    if (name.contains(QRegularExpression("_(IP|SM|GAT)[123]$"))) {
        // The "." label sits in the 6-pixel gap after the octet.
        auto *dot = form_->findChild<QLabel *>(name.left(name.size() - 1) + "_Dot" + name.right(1));
        QVERIFY(dot);
        // For the octet at 252, 55 wide, the dot must lie between 307 and 313, where the next
        // octet starts, at left plus 61.
        QVERIFY(dot->x() >= left + width && dot->x() + dot->width() <= left + 61);
    }
}

QTEST_MAIN(TestParGenEditions)
#include "tst_pargen_editions.moc"
