#pragma once
// Keys as a user presses them (forms tests only: they link the widgets): to
// the window that has the keyboard focus, and in it to the widget that has
// the input focus.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

// Shows the window (a shown one stays as it is) and makes it the one the
// keys go to. False, with a warning naming the window, when it does not
// become the active window: the test stops there, `QVERIFY(Show_Active(w))`,
// or a helper that shows a window hands the failure on to its caller.
[[nodiscard]] inline bool Show_Active(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    if (QTest::qWaitForWindowActive(w))
        return true;
    qWarning("the window %s (%s) did not become the active one", qPrintable(w->objectName()),
             w->metaObject()->className());
    return false;
}

// As a real keyboard does, a Shift press comes before each capital and each
// character of the upper row ("*", "$"), and its release after it.
inline bool Typed_With_Shift(QChar c) { return c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c); }

inline void User_Types(const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(static_cast<QWidget *>(nullptr), c.toLatin1(),
                        Typed_With_Shift(c) ? Qt::ShiftModifier : Qt::NoModifier);
}

inline void User_Presses(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(static_cast<QWidget *>(nullptr), key, modifiers);
}

// Shift+Tab as the platform hands it on: Backtab with Shift.
inline void User_Presses_Shift_Tab() { User_Presses(Qt::Key_Backtab, Qt::ShiftModifier); }

// Tab, or Shift+Tab as a keyboard sends it (the Shift key pressed round
// Backtab), with Ctrl when asked.
inline void User_Tabs(bool forward, bool ctrl = false)
{
    QWidget *const focus = nullptr;
    const Qt::KeyboardModifiers c = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    if (forward) {
        QTest::keyClick(focus, Qt::Key_Tab, c);
        return;
    }
    QTest::keyPress(focus, Qt::Key_Shift, c);
    QTest::keyClick(focus, Qt::Key_Backtab, c | Qt::ShiftModifier);
    QTest::keyRelease(focus, Qt::Key_Shift, c | Qt::ShiftModifier);
}

// A key held down: its press, `repeats` presses the keyboard repeats while
// it is held (each to the widget that has the focus then, with nothing
// handled in between), and its release. False when no widget has the focus
// for one of them: the caller stops, `QVERIFY(User_Holds(...))`.
[[nodiscard]] inline bool User_Holds(Qt::Key key, int repeats, const QString &text = QString())
{
    const auto send = [&](QEvent::Type type, bool repeat) {
        QWidget *const to = QApplication::focusWidget();
        if (!to)
            return false;
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        QApplication::sendEvent(to, &event);
        return true;
    };
    if (!send(QEvent::KeyPress, false))
        return false;
    for (int i = 0; i < repeats; ++i)
        if (!send(QEvent::KeyPress, true))
            return false;
    return send(QEvent::KeyRelease, false);
}

// A widget's name in a test's message.
inline QString Widget_Name(const QWidget *w) { return w ? w->objectName() : QStringLiteral("<none>"); }
