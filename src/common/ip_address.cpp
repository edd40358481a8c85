/*
 * Checks, splits and rebuilds dotted IPv4 texts. Check_IP_Address and IP_From_Octets trim codes
 * 0..32 around the text or around each part, while IP_To_Bytes reads the parts as they stand. All
 * three require each number to lie in 0..255 and rely on Str_To_Int_Def, with a fallback chosen
 * outside that range so that a part the parser refuses fails.
 */
#include "common/ip_address.h"
#include "common/numbers.h"

namespace {

QString trim_controls(const QString &s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from).unicode() <= 32)
        ++from;
    while (to > from && s.at(to - 1).unicode() <= 32)
        --to;
    return s.mid(from, to - from);
}

} // namespace

bool Check_IP_Address(const QString &text, QString &a, QString &b, QString &c, QString &d)
{
    QString s = trim_controls(text);
    QString *parts[3] = {&a, &b, &c};
    for (QString *part : parts) {
        const qsizetype dot = s.indexOf(QLatin1Char('.'));
        if (dot < 0)
            return false;
        *part = trim_controls(s.left(dot));
        s = trim_controls(s.mid(dot + 1));
    }
    d = s;
    for (const QString *p : {&a, &b, &c, &d}) {
        // 1000 lies outside 0..255, so a part the parser refuses fails the check just like an
        // out-of-range one.
        const int v = Str_To_Int_Def(*p, 1000);
        if (v < 0 || v > 255)
            return false;
    }
    return true;
}

bool IP_To_Bytes(const QString &text, quint8 &b1, quint8 &b2, quint8 &b3, quint8 &b4)
{
    if (text.isEmpty())
        return true;
    bool error = false;
    QString s = text;
    quint8 *bytes[4] = {&b1, &b2, &b3, &b4};
    for (int i = 0; i < 4; ++i) {
        const qsizetype dot = s.indexOf(QLatin1Char('.'));
        QString part;
        if (i < 3)
            part = dot < 0 ? QString() : s.left(dot);
        else
            part = s;
        const int v = Str_To_Int_Def(part, -1);
        if (v >= 0 && v <= 255) {
            *bytes[i] = quint8(v);
        } else {
            *bytes[i] = 0;
            error = true;
        }
        if (dot >= 0)
            s = s.mid(dot + 1);
    }
    return error;
}

QString IP_From_Octets(const QString &a, const QString &b, const QString &c, const QString &d)
{
    QStringList numbers;
    for (const QString *p : {&a, &b, &c, &d}) {
        const QString t = trim_controls(*p);
        const int v = t.isEmpty() ? -1 : Str_To_Int_Def(t, -1);
        if (v < 0 || v > 255)
            return QString();
        numbers << QString::number(v);
    }
    return numbers.join(QLatin1Char('.'));
}

QString IP_From_Octets(const QStringList &octets)
{
    if (octets.size() != 4)
        return QString();
    return IP_From_Octets(octets.at(0), octets.at(1), octets.at(2), octets.at(3));
}
