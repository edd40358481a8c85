#pragma once
// Filling the placeholders of language texts. Texts of the language table
// (and of language files) carry placeholders in the form
//
//     %[index:][-][width][.precision]type
//
// with the types
//     d   a decimal integer; the precision is the least number of digits,
//         filled with zeros after the sign ("%.2d" of 1 is "01", of -1 "-01")
//     u   the same for an unsigned integer
//     x   hexadecimal integer in upper-case letters, the precision as for d
//     s   a text; the precision is the most characters shown
// and "%%" for a "%" itself. The width right-aligns the result in that many
// places, filled with blanks ("%4d" of 7 is "   7"); "-" aligns it left.
// "index:" takes the argument of that position (from 0); the next
// placeholder without an index takes the argument after it.
//
// Arguments beyond those the text asks for are not shown. The texts come
// from language files a user may edit, so nothing here fails: a number
// given for "%s" is shown in decimal, a text given for "%d" is converted
// when it is a whole number and shown as it stands otherwise, and a
// placeholder without an argument, or one that is not well formed, stays
// in the result as written.
#include <QList>
#include <QString>

class TFormat_Arg {
public:
    TFormat_Arg(int v) : is_number_(true), number_(v) {}
    TFormat_Arg(unsigned v) : is_number_(true), number_(qint64(v)) {}
    TFormat_Arg(long v) : is_number_(true), number_(qint64(v)) {}
    TFormat_Arg(long long v) : is_number_(true), number_(qint64(v)) {}
    TFormat_Arg(unsigned long v) : is_number_(true), number_(qint64(v)) {}
    TFormat_Arg(unsigned long long v) : is_number_(true), number_(qint64(v)) {}
    TFormat_Arg(const QString &s) : text_(s) {}
    TFormat_Arg(const char *s) : text_(QString::fromUtf8(s)) {}
    TFormat_Arg(QLatin1String s) : text_(s) {}

    bool Is_Number() const { return is_number_; }
    qint64 Number() const { return number_; }
    // The argument as a text (a number in decimal).
    QString Text() const;

    bool operator==(const TFormat_Arg &o) const
    {
        return is_number_ == o.is_number_ && number_ == o.number_ && text_ == o.text_;
    }

private:
    bool is_number_ = false;
    qint64 number_ = 0;
    QString text_;
};

using TFormat_Args = QList<TFormat_Arg>;

// The text with its placeholders filled from `args`.
QString Format_Text(const QString &format, const TFormat_Args &args);

// The language text of `id` (LT) with its placeholders filled.
QString Format_Lang(int id, const TFormat_Args &args);
