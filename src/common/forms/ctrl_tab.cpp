/*
 * Moves the keyboard focus through a dialog without the Tab key's usual path. Focus_Next_Control
 * walks the window's focus chain from a control and gives the focus to the first widget that
 * Can_Take_Tab_Focus accepts. A TCtrl_Tab_Filter, owned by the widget it watches, sends Ctrl+Tab
 * there, and Dialog_Page_Key does the same for a dialog's focus widget. Dialog_Page_Key also
 * passes Ctrl+PageDown and Ctrl+PageUp to a page callback, for which Next_Page picks the page,
 * wrapping round the ends. Set_Dialog_Tab_Order links the given controls and then the buttons,
 * sorted by x, into one Tab chain.
 */
#include "common/forms/ctrl_tab.h"

#include "common/forms/key_focus.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace {

class TCtrl_Tab_Filter : public QObject {
public:
    explicit TCtrl_Tab_Filter(QWidget *w) : QObject(w), w_(w) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != w_ || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            return false;
        // Shift+Tab may come as Backtab or as Tab with Shift held; either one goes back.
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        Focus_Next_Control(w_, !back);
        return true; // never typed, also when there is nowhere to go
    }

private:
    QWidget *w_;
};

} // namespace

bool Focus_Next_Control(QWidget *from, bool forward)
{
    if (!from)
        return false;
    QWidget *const top = from->window();
    QWidget *w = from;
    // The guard bounds the walk in case the chain neither ends nor leads back to `from`.
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return false;
        // Skips what lies inside `from` (a grid's cell editor), widgets of another window, and
        // widgets whose focus goes to a proxy.
        if (from->isAncestorOf(w) || w->window() != top || w->focusProxy())
            continue;
        if (Can_Take_Tab_Focus(w)) {
            // A focus change by the keyboard: the window draws its focus mark.
            top->setAttribute(Qt::WA_KeyboardFocusChange);
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void Let_Ctrl_Tab_Leave(QWidget *w)
{
    if (w)
        w->installEventFilter(new TCtrl_Tab_Filter(w));
}

void Set_Dialog_Tab_Order(const QList<QWidget *> &controls, QList<QWidget *> buttons)
{
    // A stable sort keeps buttons at the same x in the order they were given.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    const QList<QWidget *> order = controls + buttons;
    // Each widget is chained to the one after it; a list of fewer than two sets nothing.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

bool Dialog_Page_Key(const QKeyEvent *event, QWidget *dialog, const std::function<void(int step)> &turn_page)
{
    const int key = event->key();
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
        turn_page(key == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        Focus_Next_Control(dialog->focusWidget(), key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    return false;
}

int Next_Page(int at, int count, int step, const std::function<bool(int page)> &shown)
{
    if (count <= 0)
        return -1;
    // From before the first page (after the last one going back) when none is current.
    int page = at >= 0 && at < count ? at : (step > 0 ? count - 1 : 0);
    // At most count steps; the last one lands on the start page again, which is how `at` is
    // returned when no other page is shown.
    for (int i = 0; i < count; ++i) {
        // C++ % keeps the sign of a negative left side, so count is added back. Example: page 0,
        // step -1, count 3: (-1 % 3 + 3) % 3 = 2.
        page = ((page + step) % count + count) % count;
        if (shown(page))
            return page;
    }
    return -1;
}
