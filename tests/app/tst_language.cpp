// Language texts: defaults, the language file's line rules, encodings and the
// choice of the file.
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void defaults()
    {
        Load_Default_Texts();
        QCOMPARE(Lang_Texts.size(), 5500);
        QCOMPARE(Lang_Count, 5500);
        QCOMPARE(LT(18), QStringLiteral("Error! Project not Valid"));
        QCOMPARE(LT(9), QStringLiteral("None Configuration Opened "));
        QCOMPARE(LT(11), QStringLiteral("Opened Configuration of the Converter : "));
        QCOMPARE(LT(69), QStringLiteral(" "));
        QCOMPARE(Default_Text(106), QStringLiteral("Error! Name project is not valid because directory already exists"));
        QCOMPARE(LT(5500), QString());
        QCOMPARE(LT(-1), QString());
    }

    // Every line of every text file of the sources gives its text, the first
    // and last of each file too (the build joins the files into one).
    void defaults_hold_every_text_file()
    {
        const QDir dir(QStringLiteral(SOURCE_DIR "/resources/texts"));
        const QStringList files = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
        QVERIFY(files.size() > 1);
        int seen = 0;
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            for (const QString &raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
                QString line = raw;
                if (line.endsWith(QLatin1Char('\r')))
                    line.chop(1);
                if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                    continue;
                const qsizetype tab = line.indexOf(QLatin1Char('\t'));
                QVERIFY2(tab > 0, qPrintable(name + QStringLiteral(": ") + line));
                const int id = line.left(tab).toInt();
                QString text = line.mid(tab + 1);
                text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
                text.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
                text.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
                text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
                QCOMPARE(Default_Text(id), text);
                ++seen;
            }
        }
        QVERIFY(seen > 1000);
    }

    void line_rules_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("expected"); // "<default>" = the English default
        const QString def = QStringLiteral("<default>");
        QTest::newRow("plain") << "STR12 = Hello" << 12 << "Hello";
        QTest::newRow("blanks around line") << "  \tSTR12 = Hello  \t" << 12 << "Hello";
        QTest::newRow("blanks around id") << "STR  12   =   Hello" << 12 << "Hello";
        QTest::newRow("no blank before =") << "STR12=x" << 12 << "x";
        QTest::newRow("short id no blank") << "STR5=x" << 5 << "x";
        QTest::newRow("lower case prefix") << "str12 = Hello" << 12 << def;
        QTest::newRow("empty text") << "STR12 =" << 12 << def;
        QTest::newRow("only remark") << "STR12 = /#/ remark" << 12 << def;
        QTest::newRow("equals in text") << "STR12 = A = B" << 12 << "A = B";
        QTest::newRow("remark cut") << "STR12 = Hello /#/ remark" << 12 << "Hello";
        QTest::newRow("pilcrow keeps blank") << "STR12 = \u00B6Page \u00B6" << 12 << "Page ";
        QTest::newRow("two pilcrows empty") << "STR12 = \u00B6\u00B6" << 12 << "";
        QTest::newRow("pilcrow cuts") << "STR12 = ab\u00B6cd" << 12 << "ab";
        QTest::newRow("last id") << "STR5499 = x" << 5499 << "x";
        QTest::newRow("no equals") << "STR12 Hello" << 12 << def;
        QTest::newRow("id not a number") << "STRx = Hello" << 12 << def;
        QTest::newRow("later line wins") << "STR12 = one\nSTR12 = two" << 12 << "two";
        QTest::newRow("CR line ends") << "STR12 = one\rSTR13 = two\r\n" << 13 << "two";
        QTest::newRow("heading and blank lines") << "[Language]\n\nSTR12 = a\n" << 12 << "a";
        QTest::newRow("empty file") << "" << 12 << def;
    }
    void line_rules()
    {
        QFETCH(QString, file);
        QFETCH(int, id);
        QFETCH(QString, expected);
        Load_Default_Texts();
        Apply_Language_Text(file);
        QCOMPARE(Lang_Texts.size(), 5500);
        QCOMPARE(LT(id), expected == QLatin1String("<default>") ? Default_Text(id) : expected);
    }

    void out_of_range_ids_change_nothing()
    {
        Load_Default_Texts();
        const QStringList before = Lang_Texts;
        Apply_Language_Text(QStringLiteral("STR5500 = x\nSTR-1 = x\nSTR99999999999 = x\nSTR$FFFFFFFF = x"));
        QCOMPARE(Lang_Texts, before);
    }

    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("STR12 = Caf\u00E9 \u20AC\n");
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
        QTest::newRow("utf-16le bom") << QByteArray("\xFF\xFE") + QByteArray(le(text));
        QTest::newRow("utf-16be bom") << QByteArray("\xFE\xFF") + QByteArray(be(text));
        QTest::newRow("windows-1252") << QByteArray("STR12 = Caf\xE9 \x80\r\n");
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        TempProgramDir dir;
        QVERIFY(Write_Test_File(Language_Path + QStringLiteral("/Test.lng"), bytes));
        Language_Name = QStringLiteral("Test");
        Load_Language();
        QCOMPARE(Language_Name, QStringLiteral("Test"));
        QCOMPARE(LT(12), QStringLiteral("Caf\u00E9 \u20AC"));
    }

    void file_choice_and_fallback()
    {
        TempProgramDir dir;
        QVERIFY(Write_Test_File(Language_Path + QStringLiteral("/English.lng"), "STR13 = Opts\n"));
        QVERIFY(Write_Test_File(Language_Path + QStringLiteral("/A.lng"), "STR12 = A12\nSTR14 = A14\n"));
        QVERIFY(Write_Test_File(Language_Path + QStringLiteral("/B.lng"), "STR12 = B12\n"));

        Language_Name = QStringLiteral("A");
        Load_Language();
        QCOMPARE(LT(12), QStringLiteral("A12"));
        QCOMPARE(LT(14), QStringLiteral("A14"));
        QCOMPARE(LT(13), Default_Text(13)); // English.lng is not read over A

        // A change to B: what B does not set is the English default, not A's.
        Language_Name = QStringLiteral("B");
        Load_Language();
        QCOMPARE(LT(12), QStringLiteral("B12"));
        QCOMPARE(LT(14), Default_Text(14));

        // Missing file: English, with English.lng read.
        Language_Name = QStringLiteral("Missing");
        Load_Language();
        QCOMPARE(Language_Name, QStringLiteral("English"));
        QCOMPARE(LT(13), QStringLiteral("Opts"));
        QCOMPARE(LT(12), Default_Text(12));
    }

    void language_name_is_one_file_name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../Evil";
        QTest::newRow("absolute") << "/tmp/Evil";
        QTest::newRow("sub folder") << "sub/Evil";
    }
    void language_name_is_one_file_name()
    {
        QFETCH(QString, name);
        TempProgramDir dir;
        QDir(Language_Path).mkpath(QStringLiteral("sub"));
        QVERIFY(Write_Test_File(dir.path() + QStringLiteral("/Evil.lng"), "STR12 = evil\n"));
        QVERIFY(Write_Test_File(Language_Path + QStringLiteral("/sub/Evil.lng"), "STR12 = evil\n"));
        Language_Name = name;
        Load_Language();
        QCOMPARE(Language_Name, QStringLiteral("English"));
        QCOMPARE(LT(12), Default_Text(12));
    }

    void unreadable_file_leaves_defaults()
    {
        TempProgramDir dir;
        // A folder named like a language file cannot be read as one.
        QDir(Language_Path).mkpath(QStringLiteral("Broken.lng"));
        Language_Name = QStringLiteral("Broken");
        Load_Language();
        QCOMPARE(Lang_Texts.size(), 5500);
        QCOMPARE(LT(12), Default_Text(12));
        QVERIFY(!Read_Language_File(Language_Path + QStringLiteral("/none.lng")));
    }
};

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
