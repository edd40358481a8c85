#pragma once
// The program's two rules against changes the user did not mean, the same in
// every window, form, panel and cell editor (installed with the program's
// style, program_style.h):
//
//  - The wheel changes only the control that has the focus. Over a value
//    control without it (a drop-down list, editable or not, a spin box or a
//    date or time edit, a slider that is no scroll bar) the wheel changes
//    nothing and gives it no focus: it goes on to what is around the
//    control, a form, list or grid, which scrolls when it can. A value
//    control the user gave the focus (a click, Tab) takes the wheel as
//    before. Scroll bars, lists, grids and scrolled forms keep it.
//  - A key held down acts once. Return and Enter, and Space on a control
//    that takes no text (a button, a check box, a list or a grid), act on
//    their press, never on the keyboard's repeats, however the repeats come:
//    flagged as repeats, or, as the X server sends them and Qt reads them
//    when it cannot see both at once, as a release and a press from the
//    keyboard with one time stamp (no hand releases and presses a key within
//    one millisecond; a key event a program makes, a test's, carries no
//    scan code of the keyboard and never counts as a repeat this way). A
//    window shown while the key is down therefore takes no part of it: the
//    key acts there once it has been released and pressed again. (Space acts
//    on a button when it is released: held, it clicks the button at its
//    first repeat, once.) Text keeps its repeats: a held letter, Backspace
//    or Space in an edit, Return in a text of several lines, and a held
//    arrow, repeat.
class QWidget;

// Installs both rules for the whole program, once; later calls do nothing.
// Needs a QApplication. A value control gets its wheel focus taken away when
// it is polished: the program's style calls Polish_Value_Control.
void Install_Input_Rules();

// A value control (see above) that takes the focus by the wheel takes it by
// a click or Tab only, so that the wheel over it gives it no focus.
void Polish_Value_Control(QWidget *w);
