#pragma once
// Return that stands for a dialog's OK where no button has the focus: on a
// row of a list to choose from, in a line edit whose Return confirms the
// dialog. As on a button, each press presses OK once: a key held down
// presses it once, its repeats press nothing (input_rules.h).
class QAbstractButton;
class QAbstractItemView;
class QLineEdit;

// A list to choose from in a dialog with an OK: from now on Return and
// Enter on a row of `list` (it has a current row) press `ok` once for each
// press (a key held down presses it once), and the list never sees them.
void Let_Return_Choose(QAbstractItemView *list, QAbstractButton *ok);

// A line edit whose Return confirms the dialog (a name typed, then Return):
// from now on Return and Enter in `edit` press `ok` once for each press (a
// key held down presses it once), and the edit never sees them (it emits no
// returnPressed; connect nothing to that signal).
void Let_Return_Press(QLineEdit *edit, QAbstractButton *ok);
