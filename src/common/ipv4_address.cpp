#include "common/ipv4_address.h"

namespace {

constexpr quint64 Too_Large = quint64(1) << 32;

int digit_value(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return 99;
}

// One part of the address from `at` on: an optional blank and "+", then the
// number in its base; `at` ends after its last digit. A number beyond 32 bits
// reads as Too_Large. False when no digit follows.
bool read_part(QStringView s, qsizetype &at, quint64 &value)
{
    if (at < s.size() && s[at] == u' ')
        ++at;
    if (at < s.size() && s[at] == u'+')
        ++at;
    int base = 10;
    if (at < s.size() && s[at] == u'0') {
        base = 8;
        // "0x" and "0b" count only before a digit of their base; else the 0
        // is the number.
        if (at + 2 < s.size()) {
            const char16_t c = s[at + 1].unicode();
            const int prefix = c == u'x' || c == u'X' ? 16 : c == u'b' || c == u'B' ? 2 : 0;
            if (prefix && digit_value(s[at + 2].unicode()) < prefix) {
                base = prefix;
                at += 2;
            }
        }
    }
    const qsizetype first = at;
    quint64 v = 0;
    for (int d; at < s.size() && (d = digit_value(s[at].unicode())) < base; ++at)
        v = qMin(v * base + d, Too_Large);
    value = v;
    return at > first;
}

} // namespace

bool Parse_IPv4_Address(const QString &text, quint32 *ip)
{
    const QString simple = text.simplified();
    for (QChar c : simple)
        if (c.unicode() >= 0x7f)
            return false;
    const qsizetype nul = simple.indexOf(QChar(0));
    const QStringView s = QStringView(simple).left(nul < 0 ? simple.size() : nul);
    if (s.isEmpty())
        return false;

    quint64 address = 0;
    qsizetype at = 0;
    for (int dots = 0;; ++dots) {
        quint64 part = 0;
        if (!read_part(s, at, part))
            return false;
        const bool more = at < s.size() && s[at] == u'.';
        const int bytes = more || dots == 3 ? 1 : 4 - dots;
        if (part >> (8 * bytes))
            return false;
        address = (address << (8 * bytes)) | part;
        if (!more) {
            if (at != s.size())
                return false;
            if (ip)
                *ip = quint32(address);
            return true;
        }
        if (dots == 3)
            return false;
        ++at;
    }
}

QString IPv4_Text(quint32 ip)
{
    return QStringLiteral("%1.%2.%3.%4")
            .arg(QString::number(ip >> 24), QString::number((ip >> 16) & 0xFF), QString::number((ip >> 8) & 0xFF),
                 QString::number(ip & 0xFF));
}
