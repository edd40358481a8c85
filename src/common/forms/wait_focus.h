#pragma once
// The focus through a wait. A window that disables its controls while it
// waits (for a converter's reply, a ping, the updater) loses the focus: Qt
// takes it from a control as it is disabled. Held over the wait, a
// TWait_Focus gives it back when it goes: to the control that had it when
// the wait began, or, where that one cannot take it now (disabled, hidden,
// gone), to the next one after it in the Tab order that can. Keys then go
// on where they were, and the control shows the focus mark.
#include <QPointer>
#include <QWidget>

#include <vector>

class TWait_Focus {
public:
    // Notes where the focus is in `w`'s window.
    explicit TWait_Focus(QWidget *w);
    // Gives it back there, when the window is still shown.
    ~TWait_Focus();

    TWait_Focus(const TWait_Focus &) = delete;
    TWait_Focus &operator=(const TWait_Focus &) = delete;

private:
    QPointer<QWidget> window_;
    // The control that had the focus, then the ones after it in the Tab
    // order, round to it.
    std::vector<QPointer<QWidget>> way_;
};
