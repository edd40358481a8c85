#include "common/forms/key_focus.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

bool Can_Take_Tab_Focus(const QWidget *w)
{
    return w && w->isEnabled() && w->isVisibleTo(w->window()) && (w->focusPolicy() & Qt::TabFocus);
}

bool Give_Tab_Focus(QWidget *w)
{
    if (!Can_Take_Tab_Focus(w))
        return false;
    // A focus change by the keyboard: the window's widgets draw their focus mark.
    w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    w->setFocus(Qt::TabFocusReason);
    // The edit selects its text on a Tab focus only while its window is
    // active; a window about to be shown gets it selected here.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->selectAll();
    return true;
}

bool Is_Dot_Key(const QEvent *event)
{
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent *>(event)->text() == QLatin1String(".");
}
