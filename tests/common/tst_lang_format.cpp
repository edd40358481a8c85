// Placeholders of the language texts.
#include <QTest>
#include <limits>

#include "common/lang_format.h"
#include "common/lang_texts.h"

// The type must be a registered metatype to serve as a QTest data column.
Q_DECLARE_METATYPE(TFormat_Args)

class TestLangFormat : public QObject {
    Q_OBJECT
private slots:
    void format_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<TFormat_Args>("args");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const char *format, const TFormat_Args &args, const QString &expected) {
            QTest::newRow(name) << QString::fromUtf8(format) << args << expected;
        };
        row("two digits", "Channel #%.2d!", {1}, "Channel #01!");
        row("two digits, more needed", "(#%.2d)", {1439}, "(#1439)");
        // Precision counts digits only, so -1 at .2 gives "-01".
        row("two digits, negative", "%.2d", {-1}, "-01");
        row("five digits", "P:%.1d.%.5d.%.3d.%s: ", {1, 24, 0, "R"}, "P:1.00024.000.R: ");
        row("width four", "[0..%4d]", {7}, "[0..   7]");
        row("width four, wider number", "[0..%4d]", {1437}, "[0..1437]");
        row("left aligned", "%-4d|", {7}, "7   |");
        row("texts", "Index %s and SubIndex %s", {"24", ""}, "Index 24 and SubIndex ");
        row("text width and precision", "%5s|%.3s", {"ab", "abcdef"}, "   ab|abc");
        row("extra argument not shown", "Position [0..%4d]", {3, "x", 1437}, "Position [0..   3]");
        // A placeholder with no argument left is kept as written.
        row("missing argument stays", "%d and %s", {5}, "5 and %s");
        row("percent", "100%% of %d%%", {3}, "100% of 3%");
        row("lone percent at the end", "50%", {}, "50%");
        row("unknown type stays", "%q %d", {4}, "%q 4");
        row("number for %s", "#%s", {42}, "#42");
        // A text holding a whole number, leading blank included, is formatted as a number; any
        // other text is only padded to the width.
        row("whole-number text for %d", "%.3d", {" 17"}, "017");
        row("other text for %d", "%4d|", {"ab"}, "  ab|");
        // "%1:s" takes argument 1 ("b") and "%0:s" takes argument 0 ("a"). The plain "%s" then
        // takes the argument after the last indexed one, which is 1, giving "b" again.
        row("indexes", "%1:s %0:s %s", {"a", "b", "c"}, "b a b");
        // Hex digits come out in upper case for both %x and %X.
        row("hexadecimal", "%x %.4X", {255, 255}, "FF 00FF");
        // -1 printed as unsigned gives its 32-bit pattern, 4294967295.
        row("unsigned of a negative", "%u", {-1}, "4294967295");
        row("largest negative", "%d", {std::numeric_limits<qint64>::min()}, "-9223372036854775808");
        row("no placeholders", "plain", {1}, "plain");
    }
    void format()
    {
        QFETCH(QString, format);
        QFETCH(TFormat_Args, args);
        QFETCH(QString, expected);
        QCOMPARE(Format_Text(format, args), expected);
    }

    void huge_width_is_bounded()
    {
        // A huge width or precision is capped, so the output stops at 1024 characters.
        QCOMPARE(Format_Text(QStringLiteral("%999999999d"), {1}).size(), 1024);
        QCOMPARE(Format_Text(QStringLiteral("%.999999999d"), {1}).size(), 1024);
    }

    void language_text()
    {
        // The language texts must be loaded before Format_Lang can look up a text by its number.
        Load_Default_Texts();
        QCOMPARE(Format_Lang(1705, {2, 2}),
                 QStringLiteral("Error in Channel #02!! ProcessData In Position must start at index #02!"));
        // The empty SubIndex argument leaves two spaces before "must".
        QCOMPARE(Format_Lang(1727, {1, "64", "", 1437}),
                 QStringLiteral("Error in Channel #01!! Position of Variable Index 64 and SubIndex  must be a valid "
                                "value, better if major of 512"));
    }
};

QTEST_GUILESS_MAIN(TestLangFormat)
#include "tst_lang_format.moc"
