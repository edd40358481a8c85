// The parameters form from the keyboard: Tab goes through the panels in
// order.
#include "params/forms/pargen_form_fixture.h"

class TestParGenTabOrder : public QObject, public ParGen_Form_Fixture {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { start(); }
    void cleanup() { finish(); }
    void keyboardWayThroughPanels_data();
    void keyboardWayThroughPanels();
};

void TestParGenTabOrder::keyboardWayThroughPanels_data()
{
    QTest::addColumn<int>("edition");
    // Selections made after the opening ("control=item"), the panels then re-ordered.
    QTest::addColumn<QStringList>("choices");
    // A panel closed by its header (1-based number; 0 none).
    QTest::addColumn<int>("closed");
    QTest::newRow("edition 5, BACnet/IP") << 5 << QStringList{} << 0;
    QTest::newRow("edition 5, then MS/TP") << 5 << QStringList{"CB_BACnet_Slave_Type=1"} << 0;
    QTest::newRow("edition 6") << 6 << QStringList{} << 0;
    QTest::newRow("edition 13") << 13 << QStringList{} << 0;
    QTest::newRow("edition 13, IO-Link closed") << 13 << QStringList{} << 2;
    QTest::newRow("edition 19") << 19 << QStringList{} << 0;
    QTest::newRow("edition 10000, then EtherCAT and MQTT")
            << 10000 << QStringList{"CB_Select_Device=4", "CB_Select_IIoT_Protocol=1"} << 0;
}

void TestParGenTabOrder::keyboardWayThroughPanels()
{
    QFETCH(int, edition);
    QFETCH(QStringList, choices);
    QFETCH(int, closed);
    QVERIFY(Show_Active(make(edition)));

    // The focus opens in the first control of panel 1, marked as a keyboard focus.
    QWidget *first = QApplication::focusWidget();
    QVERIFY(first);
    QVERIFY(first->hasFocus());
    QCOMPARE(panel_of(first), 0);
    QList<QWidget *> panel_1 = reachable(0);
    std::sort(panel_1.begin(), panel_1.end(), [](const QWidget *a, const QWidget *b) {
        return std::pair(a->y() + a->height() / 2, a->x()) < std::pair(b->y() + b->height() / 2, b->x());
    });
    QCOMPARE(first, panel_1.value(0));
    QVERIFY(form_->testAttribute(Qt::WA_KeyboardFocusChange));
    if (auto *edit = qobject_cast<QLineEdit *>(first)) {
        // Typing goes into it; a blank is a character, not OK.
        User_Types("Line 2");
        QCOMPARE(edit->text(), QString("Line 2"));
        QVERIFY(form_->isVisible());
    }
    check_round(walk_round(true));
    if (QTest::currentTestFailed())
        return;

    // Chosen from the keyboard: the list keeps the focus while the panels change.
    for (const QString &choice : choices) {
        const QStringList c = choice.split('=');
        auto *list = form_->findChild<QComboBox *>(c[0]);
        list->setFocus(Qt::TabFocusReason);
        while (list->currentIndex() < c[1].toInt()) {
            User_Presses(Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), list);
        }
    }
    if (closed > 0)
        form_->Shown_Panels()[closed - 1]->CP()->setCollapsed(true);
    // From Cancel, Tab comes round to panel 1; Shift+Tab goes back from it
    // to Cancel and from OK to the last control of the last panel.
    w<QWidget>("Btn_Cancel")->setFocus(Qt::TabFocusReason);
    User_Presses(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), first);
    const QList<QWidget *> round = walk_round(true);
    check_round(round);
    if (QTest::currentTestFailed())
        return;
    User_Tabs(false);
    QCOMPARE(QApplication::focusWidget(), w<QWidget>("Btn_Cancel"));
    w<QWidget>("Btn_OK")->setFocus(Qt::TabFocusReason);
    User_Tabs(false);
    QCOMPARE(QApplication::focusWidget(), round.at(round.size() - 3));
    QVERIFY(!round.at(round.size() - 3)->visibleRegion().isEmpty());
    form_->reject();
}

QTEST_MAIN(TestParGenTabOrder)
#include "tst_pargen_tab_order.moc"
