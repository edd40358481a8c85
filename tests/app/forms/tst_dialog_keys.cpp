// The dialogs from the keyboard: the button panels' OK and Cancel show the
// focus and are reached by Tab.
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "common/forms/base_form.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "params/forms/TFParGen.h"
#include "rules_fieldbus/forms/TFBACnet_Eng_Unit.h"
#include "rules_fieldbus/forms/TFProfinetFileName.h"
#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"
#include "support/lazy_form.h"
#include "support/test_env.h"

namespace {

// Keys go where a keyboard's go: to the widget that has the focus.
QWidget *const focus = nullptr;

// Tab, or Shift+Tab as a keyboard sends it, with Ctrl when asked.
void tab(bool forward, bool ctrl = false)
{
    const Qt::KeyboardModifiers c = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    if (forward) {
        QTest::keyClick(focus, Qt::Key_Tab, c);
        return;
    }
    QTest::keyPress(focus, Qt::Key_Shift, c);
    QTest::keyClick(focus, Qt::Key_Backtab, c | Qt::ShiftModifier);
    QTest::keyRelease(focus, Qt::Key_Shift, c | Qt::ShiftModifier);
}

QString name_of(const QWidget *w) { return w ? w->objectName() : QStringLiteral("<none>"); }

// The colour of the panel buttons' focus mark.
const QColor Focus_Mark(255, 128, 0);

} // namespace

class TestDialogKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        SW_Code_Caption = QStringLiteral("QB41X4");
    }
    void init()
    {
        dir_ = std::make_unique<TempProgramDir>();
        Device_Type = 16;
        ParGen_File.clear(); // the parameters form opens on a new configuration
    }
    void cleanup()
    {
        Device_Type = 16;
        dir_.reset();
    }

    // The panel buttons of the four dialogs that make them alike: Tab
    // reaches OK and Cancel (Shift+Tab goes from Cancel back to OK), and a
    // button with the focus is framed in orange, one without it is not.
    void panel_buttons_show_the_focus_data()
    {
        QTest::addColumn<TLazy_Form>("form");
        QTest::newRow("FProfinetFileName") << Lazy<TFProfinetFileName>();
        QTest::newRow("FBACnet_Eng_Unit") << Lazy<TFBACnet_Eng_Unit>();
        QTest::newRow("FOPC_UA_Add_Server") << Lazy<TFOPC_UA_Add_Server>();
        QTest::newRow("FParGen") << Lazy<TFParGen>();
    }
    void panel_buttons_show_the_focus()
    {
        QFETCH(TLazy_Form, form);
        std::unique_ptr<TBaseForm> d(form.make());
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        auto *ok = d->findChild<QToolButton *>(QStringLiteral("Btn_OK"));
        auto *cancel = d->findChild<QToolButton *>(QStringLiteral("Btn_Cancel"));
        QVERIFY(ok && cancel);
        const QImage ok_plain = ok->grab().toImage();
        const QImage cancel_plain = cancel->grab().toImage();

        // Tab from where the focus is at the showing reaches OK, then Cancel.
        QVERIFY(QApplication::focusWidget());
        QList<QWidget *> way;
        for (int i = 0; i < 1000 && QApplication::focusWidget() != cancel; ++i) {
            way << QApplication::focusWidget();
            tab(true);
        }
        way << QApplication::focusWidget();
        QVERIFY(way.contains(ok));
        QCOMPARE(name_of(way.last()), name_of(cancel));
        QCOMPARE(name_of(way.at(way.size() - 2)), name_of(ok));

        for (QToolButton *b : {ok, cancel}) {
            for (int i = 0; i < 1000 && QApplication::focusWidget() != b; ++i)
                tab(true);
            QCOMPARE(name_of(QApplication::focusWidget()), name_of(b));
            const QImage marked = b->grab().toImage();
            const int mid = marked.height() / 2;
            QCOMPARE(marked.pixelColor(0, mid), Focus_Mark);
            QCOMPARE(marked.pixelColor(1, mid), Focus_Mark);
            QCOMPARE(marked.pixelColor(marked.width() - 1, mid), Focus_Mark);
            const QImage plain = b == ok ? ok_plain : cancel_plain;
            QVERIFY(plain.pixelColor(0, mid) != Focus_Mark);
            QVERIFY(marked != plain);
        }
        // Shift+Tab from Cancel: OK, which takes the mark, Cancel drops it.
        tab(false);
        QCOMPARE(name_of(QApplication::focusWidget()), name_of(ok));
        QCOMPARE(cancel->grab().toImage(), cancel_plain);
        QCOMPARE(ok->grab().toImage().pixelColor(0, ok->height() / 2), Focus_Mark);
    }

private:
    std::unique_ptr<TempProgramDir> dir_;
};

QTEST_MAIN(TestDialogKeys)
#include "tst_dialog_keys.moc"
