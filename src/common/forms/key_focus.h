#pragma once
// Focus moved by a key. A form that moves the focus on a key of its own (the
// "." of an address's octet edits) moves it as the Tab key does: the window
// draws its focus mark and an edit's text is selected, so that what is typed
// next replaces it.
#include <QList>

class QEvent;
class QLineEdit;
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

// Makes `edits` the octet edits of one address, in their order: each takes at
// most three digits typed (a text the program puts in is shown as it is), and
// "." moves the focus on to the next edit with its text selected, so that
// what is typed next replaces it; "." is never typed, and in the last edit
// does nothing. Called once for a set of edits, which keep what it installs.
void Install_Octet_Keys(const QList<QLineEdit *> &edits);
