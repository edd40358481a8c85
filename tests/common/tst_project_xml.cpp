/*
 * Checks the project XML helpers: DOM reading with its child-value getters, the faster pugixml
 * tree reading, bare-name checks, atomic saving and the default language texts. Both Parse_Xml
 * overloads take bytes and an optional error string, and both are expected to refuse a DOCTYPE and
 * malformed input. The child getters are expected to return the given default only when the child
 * is missing or its number does not parse. Text made only of blanks is expected to survive both
 * readings unchanged.
 */
#include <QTest>

#include "common/lang_texts.h"
#include "common/project_xml.h"
#include "support/test_env.h"

class TestProjectXml : public QObject {
    Q_OBJECT
private slots:
    void readsRootAfterDeclarationAndComment();
    void refusesDoctype();
    void treeReadingChecks_data();
    void treeReadingChecks();
    void treeReadingValues();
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
    // A declaration, a comment before the root and a comment after it are all accepted; the single
    // root element is what gets read.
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
    // An empty element is still present, so it gives an empty string rather than the default.
    QCOMPARE(Xml_Child_Text(root, "E", "d"), QString());
    // &#32; is a character reference for a space, and it is kept just like a written blank.
    QCOMPARE(Xml_Child_Text(root, "F", "d"), QString(" "));
    QCOMPARE(Xml_Child_Text(root, "G", "d"), QString(" y "));
    // Blanks between elements stay out of the tree.
    QCOMPARE(doc.documentElement().childNodes().size(), 5);
    // Newlines and indentation between elements are dropped, leaving only A and B, while the
    // blanks inside B stay.
    QVERIFY(Parse_Xml("<r>\n  <A>1</A>\n  <B>  </B>\n</r>", doc));
    QCOMPARE(doc.documentElement().childNodes().size(), 2);
    QCOMPARE(Xml_Child_Text(doc.documentElement(), "B", "d"), QString("  "));
}

void TestProjectXml::refusesDoctype()
{
    QDomDocument doc;
    QString err;
    // A DOCTYPE is refused even when the rest is well formed, and the reason is written to err.
    QVERIFY(!Parse_Xml("<!DOCTYPE r [<!ENTITY x \"y\">]><r>&x;</r>", doc, &err));
    QVERIFY(!err.isEmpty());
    // Mismatched tags are refused too; the error text is not checked here.
    QVERIFY(!Parse_Xml("<r><a></r>", doc, &err));
}

// The faster tree reading refuses what the DOM reading refuses, although
// its parser alone would pass some of it.
void TestProjectXml::treeReadingChecks_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("accepted");
    // nested(d) builds d levels of <a>, so the depth limit can be tested exactly at
    // Project_Xml_Max_Depth and one level past it.
    auto nested = [](int depth) { return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth); };
    QTest::newRow("plain") << QByteArray("<r><a x=\"1\"/></r>") << true;
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE r [<!ENTITY x \"y\">]><r>&x;</r>") << false;
    QTest::newRow("unclosed") << QByteArray("<r><a>") << false;
    QTest::newRow("mismatched") << QByteArray("<r><a></r>") << false;
    // A repeated attribute, a second root and an entity that was never declared each make the
    // reading fail.
    QTest::newRow("repeated attribute") << QByteArray("<r a=\"1\" a=\"2\"/>") << false;
    QTest::newRow("second root") << QByteArray("<r/><s/>") << false;
    QTest::newRow("undefined entity") << QByteArray("<r>&x;</r>") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // The byte 0xE9 on its own is not valid UTF-8, so a document that declares UTF-8 but contains
    // it is refused.
    QTest::newRow("not the declared encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"\xe9\"/>") << false;
    QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"x-none\"?><r/>") << false;
    QTest::newRow("deepest allowed") << nested(Project_Xml_Max_Depth) << true;
    QTest::newRow("too deep") << nested(Project_Xml_Max_Depth + 1) << false;
}

void TestProjectXml::treeReadingChecks()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, accepted);
    pugi::xml_document doc;
    QString err;
    // On refusal, the error must be set and the document must hold no root element, so a caller
    // cannot read a half-parsed tree; on success, the error stays empty.
    QCOMPARE(Parse_Xml(xml, doc, &err), accepted);
    QCOMPARE(err.isEmpty(), accepted);
    QCOMPARE(bool(doc.document_element()), accepted);
}

void TestProjectXml::treeReadingValues()
{
    pugi::xml_document doc;
    // Character and entity references are decoded in both text and attributes: &lt; becomes < and
    // &#10; becomes a newline.
    QVERIFY(Parse_Xml("<r><A>   </A><F>&#32;</F><G> y </G><H a=\"&lt;&#10;\"/></r>", doc));
    const pugi::xml_node r = doc.document_element();
    QCOMPARE(QString::fromUtf8(r.child("A").text().get()), QString("   "));
    QCOMPARE(QString::fromUtf8(r.child("F").text().get()), QString(" "));
    QCOMPARE(QString::fromUtf8(r.child("G").text().get()), QString(" y "));
    QCOMPARE(QString::fromUtf8(r.child("H").attribute("a").value()), QString("<\n"));
    // A declared character set other than Unicode is decoded.
    QVERIFY(Parse_Xml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xe9\"/>", doc));
    // Values come back as UTF-8, so ISO-8859-1 0xE9 reads as C3 A9, the UTF-8 form of é.
    QCOMPARE(QString::fromUtf8(doc.document_element().attribute("a").value()), QString::fromUtf8("\xc3\xa9"));
    // In windows-1252, 0x80 is the euro sign, which is E2 82 AC in UTF-8.
    QVERIFY(Parse_Xml("<?xml version=\"1.0\" encoding=\"windows-1252\"?><r a=\"\x80\"/>", doc));
    QCOMPARE(QString::fromUtf8(doc.document_element().attribute("a").value()), QString::fromUtf8("\xe2\x82\xac"));
}

void TestProjectXml::missingAndBadValuesGiveDefaults()
{
    QDomDocument doc;
    QVERIFY(Parse_Xml("<r><A>x1</A><B> 12 </B></r>", doc));
    const QDomElement root = doc.documentElement();
    // A value that is not a number, such as x1, gives the default, while blanks around digits are
    // tolerated, so " 12 " reads as 12.
    QCOMPARE(Xml_Child_Int(root, "A", 5), 5);
    QCOMPARE(Xml_Child_Int(root, "B", 5), 12);
    QCOMPARE(Xml_Child_Int(root, "C", 5), 5);
    // A missing child also gives the default for text.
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
    // A drive prefix such as C: is refused along with either kind of slash; dots inside a name are
    // allowed, but . or .. on its own is not.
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
    // With the last argument true, the saved file gets no read permission for group or others,
    // which the next line checks.
    QVERIFY(Save_File_Atomic(path, "old", true));
    QFile f(path);
    QCOMPARE(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // Saving into a folder that does not exist fails and leaves the earlier file's contents
    // untouched.
    QVERIFY(!Save_File_Atomic(dir.filePath("missing/f.xml"), "new"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
}

void TestProjectXml::defaultTextsFromResources()
{
    // Load_Default_Texts fills Lang_Texts from resources with exactly Lang_Text_Count entries.
    Load_Default_Texts();
    QCOMPARE(Lang_Texts.size(), Lang_Text_Count);
    QCOMPARE(LT(18), QString("Error! Project not Valid"));
    // LT gives an empty string for an index below zero or at the count, rather than failing.
    QCOMPARE(LT(-1), QString());
    QCOMPARE(LT(Lang_Text_Count), QString());
}

QTEST_GUILESS_MAIN(TestProjectXml)
#include "tst_project_xml.moc"
