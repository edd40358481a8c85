#pragma once
// IPv4 address texts. The two routines have different contracts on purpose:
// Check_IP_Address validates what the user typed (blanks allowed around the
// parts), IP_To_Bytes turns a stored address into its four bytes.
#include <QString>
#include <QtGlobal>

// True when the text (trimmed of codes 0..32) is four dot-separated parts,
// each an integer 0..255 (any form the integer parser takes, blanks around a
// part allowed). The parts found are stored in a, b, c, d in order as far as
// the split got; the others keep what the caller passed.
bool Check_IP_Address(const QString &text, QString &a, QString &b, QString &c, QString &d);

// Splits the text at dots without trimming. Returns TRUE ON ERROR: an empty
// text (bytes untouched), or any part that is not 0..255 (that byte becomes 0,
// the others are still stored). False means all four bytes were valid.
bool IP_To_Bytes(const QString &text, quint8 &b1, quint8 &b2, quint8 &b3, quint8 &b4);
