// The parameters form from the keyboard: Shift+Tab retraces Tab.
#include "params/forms/pargen_form_fixture.h"

// Each data row gets a fresh form from start() and is closed by finish(); initTestCase loads the
// default texts once for all rows.
class TestParGenShiftTab : public QObject, public ParGen_Form_Fixture {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { start(); }
    void cleanup() { finish(); }
    void shiftTabRetracesTab_data();
    void shiftTabRetracesTab();
};

void TestParGenShiftTab::shiftTabRetracesTab_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("closed");
    // Rows cover editions alone, with list selections that change the panels, and with a panel
    // closed.
    QTest::newRow("5, BACnet/IP") << 5 << QStringList{} << 0;
    QTest::newRow("5, MS/TP") << 5 << QStringList{"CB_BACnet_Slave_Type=1"} << 0;
    QTest::newRow("6") << 6 << QStringList{} << 0;
    QTest::newRow("13") << 13 << QStringList{} << 0;
    QTest::newRow("13, IO-Link closed") << 13 << QStringList{} << 2;
    QTest::newRow("16") << 16 << QStringList{} << 0;
    QTest::newRow("16, PLC closed") << 16 << QStringList{} << 5;
    QTest::newRow("19") << 19 << QStringList{} << 0;
    QTest::newRow("10000") << 10000 << QStringList{} << 0;
    QTest::newRow("10000, EtherCAT and MQTT")
            << 10000 << QStringList{"CB_Select_Device=4", "CB_Select_IIoT_Protocol=1"} << 0;
    QTest::newRow("20000") << 20000 << QStringList{} << 0;
    QTest::newRow("20000, Modbus TCP and OPC UA client")
            << 20000 << QStringList{"CB_Select_Protocol=2", "CB_Select_IIoT_Protocol=2"} << 0;
}

// Shift+Tab goes back exactly the way Tab goes, stop by stop, from the
// opening focus round the whole form; the PLC download link is one stop,
// shows when it has the focus and is followed with Return, once for each
// press.
void TestParGenShiftTab::shiftTabRetracesTab()
{
    QFETCH(int, edition);
    QFETCH(QStringList, choices);
    QFETCH(int, closed);
    QVERIFY(Show_Active(make(edition)));
    QVERIFY(choose(choices, closed));
    QVERIFY(QApplication::focusWidget());

    const QList<QWidget *> forward = walk_round(true);
    QVERIFY(forward.size() > 2);
    // walk_round(false) makes the same round with Shift+Tab.
    const QList<QWidget *> backward = walk_round(false);
    QVERIFY(backward.size() > 2);
    auto names = [](const QList<QWidget *> &round) {
        QStringList out;
        for (const QWidget *c : round)
            out << c->objectName();
        return out;
    };
    // Both rounds drop their starting stop before the comparison, so that stop is never compared.
    // For example, forward A,B,C,D and backward A,D,C,B leave D,C,B, which reversed is B,C,D and
    // matches.
    QStringList back = names(backward.mid(1));
    std::reverse(back.begin(), back.end());
    QCOMPARE(back, names(forward.mid(1)));

    auto *link = w<QLabel>("L_PLC_Diownload");
    // The link is expected as a stop only while panel CP_PLC is shown and not collapsed; otherwise
    // the round must not contain it.
    const bool link_shown = form_->Panel_Shown("CP_PLC") && !form_->Panel("CP_PLC")->CP()->collapsed();
    QCOMPARE(forward.count(link), link_shown ? 1 : 0);
    if (!link_shown)
        return;
    // Starting from OK, the snapshot shows the link without focus, and Shift+Tab then reaches it.
    // The loop ends because the forward round contains the link.
    w<QWidget>("Btn_OK")->setFocus(Qt::TabFocusReason);
    const QImage without = link->grab().toImage();
    while (QApplication::focusWidget() != link)
        User_Tabs(false);
    QVERIFY2(link->grab().toImage() != without, "the link does not show its focus");
    int downloads = 0;
    // The handler counts follows instead of starting a download and captures a local, so it is
    // cleared before the test ends.
    TFParGen::Download_PLC_Setup_Handler = [&downloads] { ++downloads; };
    User_Presses(Qt::Key_Return);
    QCOMPARE(downloads, 1);
    QVERIFY(User_Holds(Qt::Key_Return, 3)); // followed once, however often the key repeats
    TFParGen::Download_PLC_Setup_Handler = nullptr;
    QCOMPARE(downloads, 2);
    // Following the link leaves the form open, so it is closed explicitly.
    QVERIFY(form_->isVisible());
    form_->reject();
}

QTEST_MAIN(TestParGenShiftTab)
#include "tst_pargen_shift_tab.moc"
