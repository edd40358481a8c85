#pragma once
// The focus through a wait. A window that disables its controls while it
// waits (for a converter's reply, a ping, the updater) takes the focus from
// the control that has it: Qt moves it on as the control is disabled or
// hidden, to the next control in the Tab order that can take it (an edit,
// where a key meant for the button that started the wait would replace the
// text), or to none when the control's panel is disabled. Held over the
// wait, a TWait_Focus sees to it that:
//
//  - while it is held, the focus the wait takes goes to no control: keys go
//    to the window, where no control takes them, until the user gives the
//    focus to a control that is still enabled (a click, Tab). A window the
//    system activates again meanwhile (a message closed) gives it to none
//    either;
//  - when it goes, the focus comes back only where the wait took it, and the
//    user has put it nowhere since: to the control it was taken from, or,
//    where that one cannot take it now (disabled, hidden, gone), to the next
//    one after it in the Tab order that can. Keys then go on where they
//    were, and the control shows the focus mark. A focus the wait did not
//    take, or that the user put on a control during the wait, stays where
//    it is.
#include <QPointer>
#include <QWidget>

#include <memory>

class TWait_Focus {
public:
    // Notes where the focus is in `w`'s window, and watches it from now on.
    explicit TWait_Focus(QWidget *w);
    // Gives it back there when the wait took it, the window still shown.
    ~TWait_Focus();

    TWait_Focus(const TWait_Focus &) = delete;
    TWait_Focus &operator=(const TWait_Focus &) = delete;

private:
    class TWatch;
    QPointer<QWidget> window_;
    std::unique_ptr<TWatch> watch_;
};
