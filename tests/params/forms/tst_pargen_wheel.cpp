// The wheel over the parameters form: it scrolls the form, and over a list
// or spin box that has not the focus it changes nothing and takes no focus;
// a list the user gave the focus takes it.
#include "params/forms/pargen_form_fixture.h"
#include "support/user_wheel.h"

#include <QAbstractSpinBox>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// What OK would write, "name=value".
QStringList Written(const TFParGen *form)
{
    QStringList out;
    for (const ParGen_Element &e : form->Elements())
        out << e.name + '=' + e.value;
    return out;
}

// Every list and spin box of the form, "name=item" and "name=value".
QStringList Values(const QWidget *form)
{
    QStringList out;
    for (const QComboBox *c : form->findChildren<QComboBox *>())
        out << c->objectName() + '=' + QString::number(c->currentIndex());
    for (const QAbstractSpinBox *s : form->findChildren<QAbstractSpinBox *>())
        out << s->objectName() + '=' + s->text();
    return out;
}

} // namespace

class TestParGenWheel : public QObject, public ParGen_Form_Fixture {
    Q_OBJECT
private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { start(); }
    void cleanup() { finish(); }
    void wheel_passes_unfocused_lists_data();
    void wheel_passes_unfocused_lists();
    void focused_list_takes_the_wheel();
};

void TestParGenWheel::wheel_passes_unfocused_lists_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("choices"); // made first ("control=item"), to show more lists
    QTest::addColumn<QString>("focus");       // the control that has the focus meanwhile
    QTest::newRow("edition 16, focus on OK") << 16 << QStringList{"CB_PROFINET_Diagnostic=1"} << "Btn_OK";
    QTest::newRow("edition 16, focus in an edit")
            << 16 << QStringList{"CB_PROFINET_Diagnostic=1"} << "E_PROFINET_Diagnostic";
    QTest::newRow("edition 10000") << 10000 << QStringList{} << "Btn_OK";
    QTest::newRow("edition 10000, MQTT") << 10000 << QStringList{"CB_Select_IIoT_Protocol=1"} << "Btn_Cancel";
    QTest::newRow("edition 13") << 13 << QStringList{} << "Btn_OK";
    QTest::newRow("edition 7") << 7 << QStringList{} << "Btn_OK";
}

// One notch down and one up over each list and spin box in turn, brought
// into view first, while another control has the focus: the form scrolls
// when it can, and no value, nothing OK would write and no focus changes.
void TestParGenWheel::wheel_passes_unfocused_lists()
{
    QFETCH(int, edition);
    QFETCH(QStringList, choices);
    QFETCH(QString, focus);
    QVERIFY(Show_Active(make(edition)));
    QVERIFY(choose(choices));
    auto *area = w<QScrollArea>("CPG");
    QVERIFY(area);
    QScrollBar *bar = area->verticalScrollBar();
    QVERIFY(bar->maximum() > 0); // the form is longer than its window
    auto *focused = w<QWidget>(qPrintable(focus));
    QVERIFY(focused);
    focused->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), focused);

    QList<QWidget *> controls;
    for (QWidget *c : area->widget()->findChildren<QWidget *>())
        if ((qobject_cast<QComboBox *>(c) || qobject_cast<QAbstractSpinBox *>(c)) && c->isVisible() && c->isEnabled())
            controls << c;
    QVERIFY(controls.size() >= 2);
    const QStringList values = Values(form_);
    const QStringList written = Written(form_);
    int scrolled = 0;
    for (QWidget *c : controls) {
        for (const int notches : {-1, 1}) {
            area->ensureWidgetVisible(c);
            const int from = bar->value();
            QVERIFY(User_Wheels(c, notches));
            QVERIFY2(Values(form_) == values, qPrintable(c->objectName()));
            QVERIFY2(QApplication::focusWidget() == focused,
                     qPrintable(c->objectName() + " took the focus from " + focus));
            const bool can = notches < 0 ? from < bar->maximum() : from > bar->minimum();
            if (can) {
                QVERIFY2(bar->value() != from, qPrintable(c->objectName() + " kept the wheel"));
                QVERIFY(notches < 0 ? bar->value() > from : bar->value() < from);
                ++scrolled;
            }
        }
    }
    QVERIFY(scrolled > 0);
    QCOMPARE(Written(form_), written);
}

// A list the user gave the focus takes the wheel as before: one notch down
// chooses the next item.
void TestParGenWheel::focused_list_takes_the_wheel()
{
    QVERIFY(Show_Active(make(16)));
    QVERIFY(choose({"CB_PROFINET_Diagnostic=1"}));
    auto *list = w<QComboBox>("CB_PROFINET_Diagnostic_Type");
    QVERIFY(list && list->isVisible() && list->isEnabled());
    QCOMPARE(list->currentText(), QString("Standard"));
    w<QScrollArea>("CPG")->ensureWidgetVisible(list);
    list->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), list);
    QVERIFY(User_Wheels(list, -1));
    QCOMPARE(list->currentText(), QString("Extended"));
    QCOMPARE(QApplication::focusWidget(), list);
}

QTEST_MAIN(TestParGenWheel)
#include "tst_pargen_wheel.moc"
