#pragma once
// Keys as a user presses them (forms tests only: they link the widgets): to
// the window that has the keyboard focus, and in it to the widget that has
// the input focus.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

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

// How the repeats of a key held down come. The X server sends each repeat
// as a release and a press with one time stamp; Qt flags both as a repeat
// when it reads them at once, and neither when it reads them apart (as it
// often does on a busy machine).
enum class Key_Repeats {
    Flagged,   // every repeat flagged
    Unflagged, // none flagged
    Mixed,     // flagged and not, in turn
};
inline constexpr Key_Repeats All_Key_Repeats[] = {Key_Repeats::Flagged, Key_Repeats::Unflagged, Key_Repeats::Mixed};

// The way of the repeats in a test row's name.
inline const char *Key_Repeats_Name(Key_Repeats how)
{
    switch (how) {
    case Key_Repeats::Flagged: return "flagged";
    case Key_Repeats::Unflagged: return "unflagged";
    case Key_Repeats::Mixed: return "flagged and not";
    }
    return "";
}

// A key held down as the X server sends it, each event with the key's scan
// code, as a keyboard's events carry it, and to the window that has the
// keyboard focus then, as the platform hands them on (the window gives it to
// its focus widget): its press; at each repeat, a release and a press with
// one time stamp (both to one window: the X server makes them at once); its
// release. The time stamps go on from one key to the next as a clock's do.
// Each step is false when no window has the keyboard focus: the caller
// stops, `QVERIFY(key.Press())`.
class Held_Key {
public:
    explicit Held_Key(Qt::Key key, const QString &text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
            : key_(key), text_(text), modifiers_(modifiers)
    {
    }
    [[nodiscard]] bool Press() { return Send(QGuiApplication::focusWindow(), QEvent::KeyPress, false, Tick(500)); }
    [[nodiscard]] bool Repeat(bool flagged)
    {
        const ulong at = Tick(33);
        QWindow *const to = QGuiApplication::focusWindow();
        return Send(to, QEvent::KeyRelease, flagged, at) && Send(to, QEvent::KeyPress, flagged, at);
    }
    // The i-th repeat (from 0) as `how` has them.
    [[nodiscard]] bool Repeat(Key_Repeats how, int i)
    {
        return Repeat(how == Key_Repeats::Flagged || (how == Key_Repeats::Mixed && i % 2 == 1));
    }
    [[nodiscard]] bool Release() { return Send(QGuiApplication::focusWindow(), QEvent::KeyRelease, false, Tick(40)); }

private:
    static ulong Tick(ulong ms)
    {
        static ulong clock = 100000;
        return clock += ms;
    }
    // The key's code on a PC keyboard under X.
    quint32 Scan_Code() const
    {
        switch (key_) {
        case Qt::Key_Return: return 36;
        case Qt::Key_Enter: return 104;
        case Qt::Key_Space: return 65;
        case Qt::Key_Backspace: return 22;
        case Qt::Key_Left: return 113;
        default: return 38; // A
        }
    }
    bool Send(QWindow *to, QEvent::Type type, bool repeat, ulong at)
    {
        if (!to)
            return false;
        QKeyEvent event(type, key_, modifiers_, Scan_Code(), 0, 0, text_, repeat);
        event.setTimestamp(at);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(to, &event);
        return true;
    }

    Qt::Key key_;
    QString text_;
    Qt::KeyboardModifiers modifiers_;
};

// A key held down (Held_Key): its press, `repeats` repeats as `how` has them,
// and its release. False when no window has the keyboard focus for one of
// them: the caller stops, `QVERIFY(User_Holds(...))`.
[[nodiscard]] inline bool User_Holds(Qt::Key key, int repeats, const QString &text = QString(),
                                     Key_Repeats how = Key_Repeats::Mixed)
{
    Held_Key held(key, text);
    if (!held.Press())
        return false;
    for (int i = 0; i < repeats; ++i)
        if (!held.Repeat(how, i))
            return false;
    return held.Release();
}

// A widget's name in a test's message.
inline QString Widget_Name(const QWidget *w) { return w ? w->objectName() : QStringLiteral("<none>"); }
