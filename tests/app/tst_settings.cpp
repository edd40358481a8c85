// The settings file Tessaro.xml: round trip, defaults, damaged files.
#include <QFile>
#include <QTest>

#include "app/settings.h"
#include "common/ucomon.h"
#include "support/test_env.h"
#include "support/test_files.h"

class TestSettings : public QObject {
    Q_OBJECT

    static void scramble()
    {
        // Values unlike any default or saved value. If Read_Setting leaves a global untouched, the
        // comparisons after it catch the leftover value.
        Project_Name = QStringLiteral("junk");
        Project_Path = QStringLiteral("/junk");
        Boot_IP_Address = QStringLiteral("1.1.1.1");
        Language_Name = QStringLiteral("Klingon");
        Enable_Internet = Enable_Update = Enable_Jump_Field_Tables = Double_Click_Auto_Size = true;
    }

    static void expect_defaults()
    {
        QCOMPARE(Project_Name, QString());
        QCOMPARE(Boot_IP_Address, QStringLiteral("192.168.2.205"));
        QCOMPARE(Language_Name, QStringLiteral("English"));
        QVERIFY(!Enable_Internet && !Enable_Update && !Enable_Jump_Field_Tables && !Double_Click_Auto_Size);
    }

private slots:
    void round_trip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("lang");
        // Bit 1 is Enable_Internet, 2 is Enable_Update, 4 is Enable_Jump_Field_Tables and 8 is
        // Double_Click_Auto_Size. For example, 0b1010 (10) turns on the update and auto size
        // options.
        QTest::addColumn<int>("options"); // bit 0..3
        QTest::newRow("all on") << "Plant A" << "10.0.0.7" << "Italiano" << 15;
        QTest::newRow("all off, empty name") << "" << "192.168.2.205" << "English" << 0;
        // The name "a<b&c" and an empty address must both come back unchanged.
        QTest::newRow("mixed, markup in values") << "a<b&c" << "" << "Deutsch" << 0b1010;
        QTest::newRow("only update") << "x" << "1.2.3.4" << "English" << 0b0010;
        // The blanks before and after the name must survive the save and the read.
        QTest::newRow("blanks around the name") << " Plant 2 " << "1.2.3.4" << "English" << 0;
    }
    void round_trip()
    {
        QFETCH(QString, name);
        QFETCH(QString, ip);
        QFETCH(QString, lang);
        QFETCH(int, options);
        // Each row works in its own temporary program folder, so no settings file is left from an
        // earlier row.
        TempProgramDir dir;
        Project_Name = name;
        Boot_IP_Address = ip;
        Language_Name = lang;
        Enable_Internet = options & 1;
        Enable_Update = options & 2;
        Enable_Jump_Field_Tables = options & 4;
        Double_Click_Auto_Size = options & 8;
        QVERIFY(Save_Setting());
        // Scrambling between the save and the read makes every comparison show that the value came
        // from the file.
        scramble();
        Read_Setting();
        QCOMPARE(Project_Name, name);
        QCOMPARE(Boot_IP_Address, ip);
        QCOMPARE(Language_Name, lang);
        QCOMPARE(Enable_Internet, bool(options & 1));
        QCOMPARE(Enable_Update, bool(options & 2));
        QCOMPARE(Enable_Jump_Field_Tables, bool(options & 4));
        QCOMPARE(Double_Click_Auto_Size, bool(options & 8));
    }

    void written_document_shape()
    {
        TempProgramDir dir;
        Project_Name = QStringLiteral("P");
        Boot_IP_Address = QStringLiteral("192.168.2.205");
        Language_Name = QStringLiteral("English");
        Enable_Internet = true;
        Enable_Update = false;
        Enable_Jump_Field_Tables = false;
        Double_Click_Auto_Size = true;
        const QByteArray doc = Setting_Document();
        QVERIFY(doc.startsWith("<Conf_Settings>")); // no declaration, no comment
        const QStringList order = {"<lastproj>", "<projectname>P<", "<lastipadd>", "<ipaddress>",
                                   "<lastlang>", "<language>English<", "<lastinternet>",
                                   "<enable_internet>1<", "<enable_update>0<",
                                   "<enable_jump_field_tables>0<", "<Double_Click_Auto_Size>1<"};
        // Each tag is searched from where the previous one was found, so the loop checks their
        // order as well as their presence. For example, "<projectname>P<" must come before
        // "<lastipadd>".
        qsizetype at = 0;
        for (const QString &tag : order) {
            const qsizetype i = doc.indexOf(tag.toUtf8(), at);
            QVERIFY2(i >= 0, qPrintable(tag));
            at = i;
        }
    }

    void bad_files_give_defaults_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << false << QByteArray();
        QTest::newRow("empty") << true << QByteArray();
        // The explicit length 11 keeps the two leading bytes, the first of them zero. Built from
        // the char pointer alone, the array would end at that zero.
        QTest::newRow("not xml") << true << QByteArray("\x00\x01garbage<<", 11);
        QTest::newRow("truncated") << true << QByteArray("<Conf_Settings><lastproj><projectname>P");
        // The name P reaches the document only through a declared entity, under another root.
        // Expecting defaults means this file must give none of its values.
        QTest::newRow("doctype") << true
                                 << QByteArray("<!DOCTYPE x [<!ENTITY e \"P\">]><x><lastproj>"
                                               "<projectname>&e;</projectname></lastproj></x>");
    }
    void bad_files_give_defaults()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, bytes);
        TempProgramDir dir;
        // In the "missing" row nothing is written, so Read_Setting finds no file.
        if (exists)
            QVERIFY(Write_Test_File(Settings_File(), bytes));
        scramble();
        Read_Setting();
        expect_defaults();
    }

    void partial_files()
    {
        TempProgramDir dir;
        // Another root name, reordered groups, no "lastinternet", an empty ip
        // element, a duplicated language (first counts).
        QVERIFY(Write_Test_File(Settings_File(), "<Other><lastlang><language>Deutsch</language><language>X</language>"
                               "</lastlang><lastipadd><ipaddress></ipaddress></lastipadd>"
                               "<lastproj><projectname>Conf</projectname></lastproj></Other>"));
        scramble();
        Read_Setting();
        QCOMPARE(Project_Name, QStringLiteral("Conf"));
        // An empty ipaddress element gives the empty string, not the default address.
        QCOMPARE(Boot_IP_Address, QString());
        QCOMPARE(Language_Name, QStringLiteral("Deutsch"));
        // With no lastinternet group, all four options are off.
        QVERIFY(!Enable_Internet && !Enable_Update && !Enable_Jump_Field_Tables && !Double_Click_Auto_Size);
    }

    void options_compare_exactly_with_1()
    {
        TempProgramDir dir;
        // Only the exact text "1" turns an option on. The text "true" and " 1" with a leading
        // blank leave the option off.
        QVERIFY(Write_Test_File(Settings_File(), "<Conf_Settings><lastinternet><enable_internet>true</enable_internet>"
                               "<enable_update>1</enable_update><enable_jump_field_tables> 1"
                               "</enable_jump_field_tables><double_click_auto_size>1"
                               "</double_click_auto_size></lastinternet></Conf_Settings>"));
        scramble();
        Read_Setting();
        QVERIFY(!Enable_Internet);
        QVERIFY(Enable_Update);
        QVERIFY(!Enable_Jump_Field_Tables);
        QVERIFY(!Double_Click_Auto_Size); // element names are case-sensitive
        // With no lastproj or lastipadd group, the name and the address get their defaults.
        QCOMPARE(Project_Name, QString());
        QCOMPARE(Boot_IP_Address, QStringLiteral("192.168.2.205"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
