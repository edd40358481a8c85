#include "common/forms/wait_focus.h"

#include "common/forms/key_focus.h"

TWait_Focus::TWait_Focus(QWidget *w)
{
    if (!w)
        return;
    window_ = w->window();
    QWidget *const had = window_->focusWidget();
    if (!had)
        return;
    way_.emplace_back(had);
    for (QWidget *next = had->nextInFocusChain(); next && next != had; next = next->nextInFocusChain())
        if (next->window() == window_)
            way_.emplace_back(next);
}

TWait_Focus::~TWait_Focus()
{
    if (!window_ || !window_->isVisible() || way_.empty())
        return;
    QWidget *const had = way_.front();
    // The control that had it takes it back however it got it (a click on
    // a control Tab passes by); the ones after it as Tab would give it.
    QWidget *to =
            had && had->isEnabled() && had->isVisibleTo(window_) && had->focusPolicy() != Qt::NoFocus ? had : nullptr;
    for (size_t i = 1; !to && i < way_.size(); ++i)
        if (Can_Take_Tab_Focus(way_[i]) && !way_[i]->focusProxy())
            to = way_[i];
    if (to && window_->focusWidget() != to)
        to->setFocus(Qt::ActiveWindowFocusReason);
}
