#pragma once
// The picture button of the dialogs' button panels (OK, Cancel): a flat tool
// button with its text beside the icon and a thin frame; while it has the
// focus it shows the program's focus mark (program_style.h), so that a
// keyboard user sees which button Space or Return presses. Every dialog that
// lays out such a button makes it here.
class QRect;
class QToolButton;
class QWidget;

QToolButton *Make_Dialog_Button(QWidget *parent, const char *name, const QRect &geometry);
