#pragma once
// IPv4 addresses as the network layer reads them, without the network
// library: the converter's address from the settings, the sender of a
// datagram, the target of a ping. (The octet edits' own checks are in
// common/ip_address.h.)
#include <QString>
#include <QtGlobal>

// Reads an IPv4 address the way the network library read one (much like
// inet_aton, which differs in a few details). The text is simplified first:
// blanks at both ends dropped, a run of blanks inside read as one blank. Then 1 to 4 parts joined
// by ".", each an optional blank, an optional "+" and a number: decimal, octal
// after a leading 0 ("010" is 8, "08" is no number), hexadecimal after 0x/0X
// or binary after 0b/0B. Each part but the last is one byte; the last fills
// the bytes left ("127.1" is 127.0.0.1, "1.2.3" 1.2.0.3, "16909060" 1.2.3.4).
// A NUL character ends the address; a character from DEL up anywhere refuses
// the text. False for any other text, IPv6 ones included ("::ffff:1.2.3.4");
// `ip` (host order) is set only on success.
bool Parse_IPv4_Address(const QString &text, quint32 *ip);

// The address in dotted decimal ("192.168.2.205").
QString IPv4_Text(quint32 ip);
