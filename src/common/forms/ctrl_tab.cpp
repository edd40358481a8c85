#include "common/forms/ctrl_tab.h"

#include "common/forms/key_focus.h"

#include <QKeyEvent>
#include <QWidget>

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
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return false;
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
