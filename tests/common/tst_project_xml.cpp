#include <QTest>

#include "common/lang_texts.h"
#include "common/project_xml.h"
#include "support/test_env.h"

class TestProjectXml : public QObject {
    Q_OBJECT
private slots:
    void readsRootAfterDeclarationAndComment();
    void refusesDoctype();
    void blankValuesSurvive();
    void missingAndBadValuesGiveDefaults();
    void bareNames_data();
    void bareNames();
    void atomicSaveKeepsOldFileOnFailure();
    void defaultTextsFromResources();
};

void TestProjectXml::readsRootAfterDeclarationAndComment()
{
    QDomDocument doc;
    QVERIFY(Parse_Xml("<?xml version=\"1.0\"?><!-- c --><Par_Gen><A>7</A></Par_Gen><!--SW_VERSION = 1.018-->", doc));
    QCOMPARE(Xml_Child_Int(doc.documentElement(), "A", -1), 7);
}

// A value made of blanks reads back as written, wherever it stands.
void TestProjectXml::blankValuesSurvive()
{
    QDomDocument doc;
    QVERIFY(Parse_Xml("<r><A>   </A><B><C> \t</C><D>x</D></B><E/><F>&#32;</F><G> y </G></r>", doc));
    const QDomElement root = doc.documentElement();
    QCOMPARE(Xml_Child_Text(root, "A", "d"), QString("   "));
    QCOMPARE(Xml_Child_Text(Xml_Child(root, "B"), "C", "d"), QString(" \t"));
    QCOMPARE(Xml_Child_Text(Xml_Child(root, "B"), "D", "d"), QString("x"));
    QCOMPARE(Xml_Child_Text(root, "E", "d"), QString());
    QCOMPARE(Xml_Child_Text(root, "F", "d"), QString(" "));
    QCOMPARE(Xml_Child_Text(root, "G", "d"), QString(" y "));
    // Blanks between elements stay out of the tree.
    QCOMPARE(doc.documentElement().childNodes().size(), 5);
    QVERIFY(Parse_Xml("<r>\n  <A>1</A>\n  <B>  </B>\n</r>", doc));
    QCOMPARE(doc.documentElement().childNodes().size(), 2);
    QCOMPARE(Xml_Child_Text(doc.documentElement(), "B", "d"), QString("  "));
}

void TestProjectXml::refusesDoctype()
{
    QDomDocument doc;
    QString err;
    QVERIFY(!Parse_Xml("<!DOCTYPE r [<!ENTITY x \"y\">]><r>&x;</r>", doc, &err));
    QVERIFY(!err.isEmpty());
    QVERIFY(!Parse_Xml("<r><a></r>", doc, &err));
}

void TestProjectXml::missingAndBadValuesGiveDefaults()
{
    QDomDocument doc;
    QVERIFY(Parse_Xml("<r><A>x1</A><B> 12 </B></r>", doc));
    const QDomElement root = doc.documentElement();
    QCOMPARE(Xml_Child_Int(root, "A", 5), 5);
    QCOMPARE(Xml_Child_Int(root, "B", 5), 12);
    QCOMPARE(Xml_Child_Int(root, "C", 5), 5);
    QCOMPARE(Xml_Child_Text(root, "C", "d"), QString("d"));
}

void TestProjectXml::bareNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain") << "Plant A" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dotdot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("absolute") << "/etc" << false;
    QTest::newRow("drive") << "C:x" << false;
    QTest::newRow("dots inside") << "a..b" << true;
}

void TestProjectXml::bareNames()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QCOMPARE(Is_Bare_Name(name), ok);
}

void TestProjectXml::atomicSaveKeepsOldFileOnFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.xml");
    QVERIFY(Save_File_Atomic(path, "old", true));
    QFile f(path);
    QCOMPARE(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    QVERIFY(!Save_File_Atomic(dir.filePath("missing/f.xml"), "new"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
}

void TestProjectXml::defaultTextsFromResources()
{
    Load_Default_Texts();
    QCOMPARE(Lang_Texts.size(), Lang_Text_Count);
    QCOMPARE(LT(18), QString("Error! Project not Valid"));
    QCOMPARE(LT(-1), QString());
    QCOMPARE(LT(Lang_Text_Count), QString());
}

QTEST_GUILESS_MAIN(TestProjectXml)
#include "tst_project_xml.moc"
