#pragma once
// Return on a row of a list to choose from: the dialog's OK.
class QAbstractButton;
class QAbstractItemView;

// A list to choose from in a dialog with an OK: from now on Return and
// Enter on a row of `list` (it has a current row) press `ok` once for each
// press (a key held down presses it once), and the list never sees them.
void Let_Return_Choose(QAbstractItemView *list, QAbstractButton *ok);
