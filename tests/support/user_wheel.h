#pragma once
// The mouse wheel as a user turns it (forms tests only: they link the
// widgets).
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

// The wheel turned by `notches` notches (up or away from the user when
// positive, as a mouse has them) with the pointer over the middle of `over`,
// as the platform hands it on: to the window under the pointer, which gives
// it to the widget there. False when `over` has no window shown.
[[nodiscard]] inline bool User_Wheels(QWidget *over, int notches)
{
    QWidget *const window = over->window();
    QWindow *const handle = window->windowHandle();
    if (!handle || !window->isVisible())
        return false;
    const QPoint local = over->rect().center();
    QWheelEvent wheel(over->mapTo(window, local), over->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(handle, &wheel);
    return true;
}
