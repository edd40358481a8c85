#pragma once
// Focus moved by a key. A form that moves the focus on a key of its own (the
// "." of an address's octet edits) moves it as the Tab key does: the window
// draws its focus mark and an edit's text is selected, so that what is typed
// next replaces it.
class QEvent;
class QWidget;

// Whether the widget can take the focus from the keyboard now: enabled,
// shown within its window and reached by Tab.
bool Can_Take_Tab_Focus(const QWidget *w);

// Gives the widget the focus as Tab does (an edit's text selected). False,
// and nothing changes, when it cannot take the focus.
bool Give_Tab_Focus(QWidget *w);

// Whether the event is a key press that types ".".
bool Is_Dot_Key(const QEvent *event);

// The "." key of an octet edit: moves the focus to next() (the address's
// following octet edit, nullptr after the last) when it can take it, and is
// never typed. True when the event was that key and has been handled; false
// for any other event, which the edit then handles as usual.
template <class Next> bool Octet_Dot_Key(const QEvent *event, Next &&next)
{
    if (!Is_Dot_Key(event))
        return false;
    Give_Tab_Focus(next());
    return true;
}
