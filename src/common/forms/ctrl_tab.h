#pragma once
// Ctrl+Tab and Ctrl+Shift+Tab of a dialog's controls. A control that keeps
// Tab for itself (a text that takes tab characters) lets them leave it for
// the dialog's next and previous control, so that a keyboard user always
// reaches the dialog's buttons. A list that takes no typing passes Tab on;
// Ctrl+Tab leaves it too, past the buttons inside its rows.
class QWidget;

// Gives the focus, as Tab does, to the next (previous) control of the
// window in the focus chain past `from` and everything inside it that can
// take it. False, and nothing changes, when there is none.
bool Focus_Next_Control(QWidget *from, bool forward);

// From now on Ctrl+Tab and Ctrl+Shift+Tab in `w` move the focus on as
// Focus_Next_Control does; the control never sees them.
void Let_Ctrl_Tab_Leave(QWidget *w);
