#pragma once
// The program's style: the style Qt chose for the desktop, with the buttons
// of every window keyed and the focus of every window marked alike.
//
//  - A button with the focus (push, tool, check and radio buttons, those of
//    the message and file dialogs included) and a drop-down list with it
//    show the focus mark of focus_mark.h, a 2-px orange frame, in place of
//    the style's own focus frame; without the focus they show none. A tab
//    bar with the focus shows it round its current tab, an item view round
//    its current item, and wherever else the style draws a focus frame it
//    draws the mark.
//  - Every window shows the focus from its first showing, not only once a
//    key has moved it: the mark goes by the focus alone.
//  - Return or Enter on a push or tool button with the focus presses it, as
//    Space does, once for each press. Return elsewhere (in an edit) presses
//    no button: the dialogs' push buttons are no default buttons.
//  - With it come the program's input rules (input_rules.h): the wheel
//    changes only the control that has the focus, and a key held down acts
//    once (a held Return, Enter or Space presses a button, a list's row or
//    a name box's OK once, however the repeats come), text keeping its
//    repeats.
//
// The program installs it at its start; every form installs it too when it
// is made (TBaseForm), so that a form shown without the program's start (a
// test) keys, looks and takes the wheel the same.
class QPainter;
class QRect;

// Makes the program's style the application's style, once; later calls do
// nothing. Needs a QApplication.
void Install_Program_Style();

// Draws the focus mark just inside `r`.
void Draw_Focus_Mark(QPainter &painter, const QRect &r);
