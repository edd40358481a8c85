#pragma once
// Focus moved by a key. A form that moves the focus on a key of its own (the
// "." of an address's octet edits) moves it as the Tab key does: the window
// draws its focus mark and an edit's text is selected, so that what is typed
// next replaces it.
#include <QList>

#include <functional>

class QLineEdit;
class QWidget;

// Whether the widget can take the focus from the keyboard now: enabled,
// shown within its window and reached by Tab.
bool Can_Take_Tab_Focus(const QWidget *w);

// Gives the widget the focus as Tab does (an edit's text selected). False,
// and nothing changes, when it cannot take the focus.
bool Give_Tab_Focus(QWidget *w);

// The "." key of an octet edit, from now on: it moves the focus as Tab does
// to next() (asked at each key: the edit that follows in the address, or
// nullptr where none does) when that can take it, and is never typed. The
// edit keeps what it installs; other keys reach it as usual. For a form whose
// addresses run on through several rows of edits.
void Install_Octet_Dot_Key(QLineEdit *edit, std::function<QWidget *()> next);

// Makes `edits` the octet edits of one address, in their order: each takes at
// most three digits typed (a text the program puts in is shown as it is), and
// "." moves the focus on to the next edit with its text selected, so that
// what is typed next replaces it; "." is never typed, and in the last edit
// does nothing. Called once for a set of edits, which keep what it installs.
void Install_Octet_Keys(const QList<QLineEdit *> &edits);
