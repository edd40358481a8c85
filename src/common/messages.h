#pragma once
// One message layer for the whole program: errors, warnings and questions by
// text id. The GUI installs a handler that shows a message box; tests install
// one that records the text and answers without a window.
#include <QString>
#include <functional>

enum class MsgKind { Error, Warning, Information, Confirmation };

enum MsgButton : int {
    Msg_Ok = 1,
    Msg_Yes = 2,
    Msg_No = 4,
    Msg_Cancel = 8,
};

// Returns the button that answered (one of MsgButton).
using MsgHandler = std::function<int(MsgKind kind, const QString &text, int buttons)>;

// Installs a handler; returns the one it replaces. An empty handler restores
// the default, which writes the text to stderr and answers Ok, No or Cancel.
MsgHandler Set_Message_Handler(MsgHandler handler);

// Shows a text as it is.
int Message_Dlg(const QString &text, MsgKind kind, int buttons);

// Shows the text of an id from the language table.
int Message_Id(int id, MsgKind kind = MsgKind::Error, int buttons = Msg_Ok);

// Shorthands.
void Show_Error(int id);
void Show_Error_Text(const QString &text);
bool Ask_Yes_No(int id); // true only on Yes
