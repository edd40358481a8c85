#pragma once
// Commands and reply prefixes of the live-data protocol, made on the stack:
// the parameter read of a list makes one command and checks one reply
// prefix per entry, and allocates nothing for them.
#include <QByteArrayView>
#include <QVarLengthArray>

class TLD_Text {
public:
    QByteArrayView View() const { return QByteArrayView(text_.constData(), text_.size()); }

    TLD_Text &Add(QByteArrayView s)
    {
        text_.append(s.data(), s.size());
        return *this;
    }
    // v in decimal with at least `digits` digits, as printf's "%.<digits>d".
    TLD_Text &Dec(int v, int digits)
    {
        if (v < 0)
            text_.append('-');
        unsigned u = v < 0 ? 0u - unsigned(v) : unsigned(v);
        char d[10];
        int n = 0;
        do {
            d[n++] = char('0' + u % 10);
            u /= 10;
        } while (u);
        for (int i = n; i < digits; ++i)
            text_.append('0');
        while (n)
            text_.append(d[--n]);
        return *this;
    }

private:
    QVarLengthArray<char, 96> text_;
};

// "PARAMETER:<letter>.<channel>.<index:5>.<sub:3>.<length:3>"
inline TLD_Text Param_Command_Text(QByteArrayView letter, int Channel, int Index, int SubIndex, int Length)
{
    TLD_Text t;
    t.Add("PARAMETER:").Add(letter).Add(".").Dec(Channel, 1).Add(".").Dec(Index, 5).Add(".").Dec(SubIndex, 3);
    t.Add(".").Dec(Length, 3);
    return t;
}

// "P:<channel>.<index:5>.<sub:3>.<letter>: "
inline TLD_Text Param_Header_Text(QByteArrayView letter, int Channel, int Index, int SubIndex)
{
    TLD_Text t;
    t.Add("P:").Dec(Channel, 1).Add(".").Dec(Index, 5).Add(".").Dec(SubIndex, 3).Add(".").Add(letter).Add(": ");
    return t;
}

// "PROCESS_DATA:<letter>.<channel>.<start:3>.<length:3>"
inline TLD_Text PD_Command_Text(QByteArrayView letter, int Channel, int Start, int Length)
{
    TLD_Text t;
    t.Add("PROCESS_DATA:").Add(letter).Add(".").Dec(Channel, 1).Add(".").Dec(Start, 3).Add(".").Dec(Length, 3);
    return t;
}

// "D:<channel>.<start:3>.<length:3>"
inline TLD_Text PD_Header_Text(int Channel, int Start, int Length)
{
    TLD_Text t;
    t.Add("D:").Dec(Channel, 1).Add(".").Dec(Start, 3).Add(".").Dec(Length, 3);
    return t;
}
