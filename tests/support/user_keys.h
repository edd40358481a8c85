#pragma once
// Keys as a user presses them (forms tests only: they link the widgets): to
// the window that has the keyboard focus, and in it to the widget that has
// the input focus.
#include <QString>
#include <QTest>
#include <QWidget>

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

// A widget's name in a test's message.
inline QString Widget_Name(const QWidget *w) { return w ? w->objectName() : QStringLiteral("<none>"); }
