#pragma once
// The keys that move through a dialog: Ctrl+Tab and Ctrl+Shift+Tab of its
// controls, the Tab order of a dialog of tables and buttons, and the keys
// that turn the pages of a dialog of pages.
//
// A control that keeps Tab for itself (a text that takes tab characters, a
// grid) lets Ctrl+Tab and Ctrl+Shift+Tab leave it for the dialog's next and
// previous control, so that a keyboard user always reaches the dialog's
// buttons. A list that takes no typing passes Tab on; Ctrl+Tab leaves it
// too, past the buttons inside its rows.
#include <QList>

#include <functional>

class QKeyEvent;
class QWidget;

// Gives the focus, as Tab does, to the next (previous) control of the
// window in the focus chain past `from` and everything inside it that can
// take it. False, and nothing changes, when there is none.
bool Focus_Next_Control(QWidget *from, bool forward);

// From now on Ctrl+Tab and Ctrl+Shift+Tab in `w` move the focus on as
// Focus_Next_Control does; the control never sees them.
void Let_Ctrl_Tab_Leave(QWidget *w);

// The Tab order of a dialog: its `controls` in the order given (the
// tables, of which a page shows one at a time, and the page's other
// controls), then its `buttons` from left to right as they stand.
void Set_Dialog_Tab_Order(const QList<QWidget *> &controls, QList<QWidget *> buttons);

// The page keys of a dialog of pages, which it takes from any of its
// controls: Ctrl+PageDown and Ctrl+PageUp call turn_page(1) and
// turn_page(-1); Ctrl+Tab and Ctrl+Shift+Tab move the focus on from the
// dialog's focus widget as Focus_Next_Control does (a control that does
// not keep them, a button, passes them to the dialog). True when the event
// was one of them.
bool Dialog_Page_Key(const QKeyEvent *event, QWidget *dialog, const std::function<void(int step)> &turn_page);

// The page that Ctrl+PageDown (step 1) or Ctrl+PageUp (step -1) turns to
// among `count` pages from page `at` (-1: none; then the first or the last),
// round the ends, past the pages `shown` refuses: `at` itself when no other
// page is shown; -1 when none is.
int Next_Page(int at, int count, int step, const std::function<bool(int page)> &shown);
