#include "common/forms/wait_focus.h"

#include "common/forms/key_focus.h"

#include <QApplication>
#include <QFocusEvent>

#include <vector>

namespace {

// Whether the control can go on holding the focus: the wait has neither
// disabled nor hidden it.
bool Can_Keep(const QWidget *w) { return w->isEnabled() && w->isVisibleTo(w->window()); }

} // namespace

// Watches the focus of one window over the wait (the application's focus
// events, seen before the controls see them).
//
// The wait takes the focus from a control when it disables or hides it (the
// control loses the focus while it can no longer keep it), deletes it or
// disables its panel (the focus goes to none while the window stays the
// active one). Where Qt gives it on to the next control in the Tab order,
// that control never learns of it (its focus events are held back) and
// loses it again at once, so that no control of the window has the focus
// and keys reach none. The same holds for a control the system gives the focus to
// as it activates the window again while the wait holds the focus. A
// control the user (or the form) gives the focus to meanwhile keeps it.
class TWait_Focus::TWatch : public QObject {
public:
    explicit TWatch(QWidget *window) : window_(window)
    {
        Note_Way(window->focusWidget());
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget *old, QWidget *now) { Focus_Changed(old, now); });
    }
    ~TWatch() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

    // Whether the wait took the focus and no control of the window has had
    // it since.
    bool Taken() const { return taken_ && window_ && !window_->focusWidget(); }
    // The control the focus was taken from, then the ones after it in the
    // Tab order, round to it.
    const std::vector<QPointer<QWidget>> &Way() const { return way_; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusAboutToChange:
        case QEvent::FocusOut:
        case QEvent::FocusIn:
        case QEvent::EnabledChange:
        case QEvent::Hide:
        case QEvent::HideToParent: break;
        default: return false;
        }
        if (!watched->isWidgetType() || !window_)
            return false;
        auto *w = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusAboutToChange:
        case QEvent::FocusOut:
            // The control parked on never had the focus for itself.
            if (clearing_ && w == parked_)
                return true;
            if (event->type() == QEvent::FocusOut && In_Window(w) && !Can_Keep(w))
                taking_ = w;
            return false;
        case QEvent::FocusIn: {
            if (!In_Window(w))
                return false;
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (taking_ || (taken_ && reason == Qt::ActiveWindowFocusReason)) {
                parked_ = w; // it loses it again once the move is done
                return true;
            }
            // Given by the user (or the form): it stays there.
            taken_ = false;
            Note_Way(w);
            return false;
        }
        default:
            // Disabled or hidden while the window is not the active one: Qt
            // moves the focus on without a focus event.
            if (In_Window(w))
                Quiet_Take();
            return false;
        }
    }

private:
    bool In_Window(const QWidget *w) const { return w && w->window() == window_; }

    void Note_Way(QWidget *had)
    {
        way_.clear();
        if (!had)
            return;
        way_.emplace_back(had);
        for (QWidget *next = had->nextInFocusChain(); next && next != had; next = next->nextInFocusChain())
            if (next->window() == window_)
                way_.emplace_back(next);
    }

    void Focus_Changed(QWidget *old, QWidget *now)
    {
        if (!window_ || clearing_) // the parked control never had it
            return;
        if (taking_) {
            taken_ = true;
            taking_ = nullptr;
        } else if (!now && In_Window(old) && QApplication::activeWindow() == window_) {
            taken_ = true; // gone, or its panel disabled
        }
        if (parked_ && parked_ == now) {
            clearing_ = true;
            now->clearFocus();
            clearing_ = false;
        }
        parked_ = nullptr;
    }

    void Quiet_Take()
    {
        if (taken_ || way_.empty() || window_->isActiveWindow())
            return;
        QWidget *const had = way_.front();
        QWidget *const now = window_->focusWidget();
        if (!had || Can_Keep(had) || now == had)
            return;
        taken_ = true;
        if (now)
            now->clearFocus(); // the window's focus only: it is not the active one
    }

    QPointer<QWidget> window_;
    std::vector<QPointer<QWidget>> way_;
    QPointer<QWidget> taking_; // lost the focus as the wait disabled or hid it
    QPointer<QWidget> parked_; // given the focus as the wait took it, unaware of it
    bool clearing_ = false;    // parked_ loses it again
    bool taken_ = false;       // the wait took the focus; no control has had it since
};

TWait_Focus::TWait_Focus(QWidget *w)
{
    if (!w)
        return;
    window_ = w->window();
    watch_ = std::make_unique<TWatch>(window_);
}

TWait_Focus::~TWait_Focus()
{
    if (!watch_)
        return;
    const bool taken = watch_->Taken();
    const std::vector<QPointer<QWidget>> way = watch_->Way();
    watch_.reset(); // what follows is the wait's own move
    if (!taken || !window_ || !window_->isVisible() || way.empty())
        return;
    QWidget *const had = way.front();
    // The control that had it takes it back however it got it (a click on
    // a control Tab passes by); the ones after it as Tab would give it.
    QWidget *to =
            had && had->isEnabled() && had->isVisibleTo(window_) && had->focusPolicy() != Qt::NoFocus ? had : nullptr;
    for (size_t i = 1; !to && i < way.size(); ++i)
        if (Can_Take_Tab_Focus(way[i]) && !way[i]->focusProxy())
            to = way[i];
    if (to && window_->focusWidget() != to)
        to->setFocus(Qt::ActiveWindowFocusReason);
}
