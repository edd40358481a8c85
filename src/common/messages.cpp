/*
 * Routes every message through one replaceable handler kept in a function-local static. The
 * default handler writes to stderr and picks an answer from the buttons offered. Message_Id looks
 * its text up with LT, and the shorthands fix the kind and the buttons.
 */
#include "common/messages.h"
#include "common/lang_texts.h"

#include <cstdio>

namespace {

int default_handler(MsgKind, const QString &text, int buttons)
{
    // Prefers Ok, then Cancel, then No, so Ask_Yes_No answers No under the default handler.
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (buttons & Msg_Ok)
        return Msg_Ok;
    if (buttons & Msg_Cancel)
        return Msg_Cancel;
    return Msg_No;
}

MsgHandler &current()
{
    static MsgHandler h = default_handler;
    return h;
}

} // namespace

MsgHandler Set_Message_Handler(MsgHandler handler)
{
    MsgHandler old = current();
    current() = handler ? std::move(handler) : MsgHandler(default_handler);
    return old;
}

int Message_Dlg(const QString &text, MsgKind kind, int buttons)
{
    return current()(kind, text, buttons);
}

int Message_Id(int id, MsgKind kind, int buttons)
{
    return Message_Dlg(LT(id), kind, buttons);
}

void Show_Error(int id)
{
    Message_Id(id, MsgKind::Error, Msg_Ok);
}

void Show_Error_Text(const QString &text)
{
    Message_Dlg(text, MsgKind::Error, Msg_Ok);
}

bool Ask_Yes_No(int id)
{
    return Message_Id(id, MsgKind::Confirmation, Msg_Yes | Msg_No) == Msg_Yes;
}
