#pragma once
// IPv4 address texts. The two routines have different contracts on purpose:
// Check_IP_Address validates what the user typed (blanks allowed around the
// parts), IP_To_Bytes turns a stored address into its four bytes.
#include <QString>
#include <QStringList>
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

// The address of four octet edits, rebuilt from the octets' numbers: each
// text (blanks around it allowed, any form the integer parser takes) must be
// a number 0..255, and the result is the four numbers in plain decimal joined
// by "." ("192.168.000.010" gives "192.168.0.10": the network layer would read
// a leading zero as octal). Empty when a text is not such a number. Every
// form with octet edits builds its address through this routine.
QString IP_From_Octets(const QString &a, const QString &b, const QString &c, const QString &d);
// The same for a list of the four texts (empty unless it has exactly four).
QString IP_From_Octets(const QStringList &octets);
