// The catalog listing: its one-pass decode against the reader's simple
// decode, the order and choice of the files, a listing on several threads.
#include <QDirIterator>
#include <QTest>

#include "iolink/iodd_catalog.h"
#include "iolink/iodd_fixture.h"
#include "iolink/iodd_reader.h"
#include "support/test_env.h"

namespace {

// What the reader's simple decode gives for a file: "listed|vendor|device",
// "no" when it does not decode, "error" when it throws.
QString Reader_Verdict(const QString &file)
{
    // Decode_IODD is called with true, false here, the same simple decode that
    // simpleDecodeOfEveryFile in the corpus test runs. A false return maps to "no", an EIODDError
    // maps to "error", and any other exception escapes and fails the test.
    TIODD iodd;
    try {
        if (!iodd.Decode_IODD(file, true, false))
            return QStringLiteral("no");
    } catch (const EIODDError &) {
        return QStringLiteral("error");
    }
    // Both names pass through GetDesc_ExtTextCol, so a name that is a text id becomes that text,
    // and one with no matching text stays as written (compare the "vendor name is a text id" and
    // "no text for the device name" rows).
    const TDeviceIdentity &id = iodd.ProfileBody.DeviceIdentity;
    return QStringLiteral("listed|") + iodd.GetDesc_ExtTextCol(false, id.VendorName) + QLatin1Char('|')
           + iodd.GetDesc_ExtTextCol(false, id.DeviceName);
}

// Gives the same three verdicts in the same "listed|vendor|device" form as Reader_Verdict, so the
// two strings can be compared directly. Vendor and Device are taken as the catalog entry already
// resolved them.
QString Catalog_Verdict(const QString &file)
{
    TIODD_Catalog_Entry e;
    try {
        if (!IODD_Catalog_Decode(file, e))
            return QStringLiteral("no");
    } catch (const EIODDError &) {
        return QStringLiteral("error");
    }
    return QStringLiteral("listed|") + e.Vendor + QLatin1Char('|') + e.Device;
}

// Builds one IODD from an identity fragment and a texts fragment. decl goes into the XML
// declaration's encoding, so a row can declare another character set. The texts sit in the first
// PrimaryLanguage, tagged "en", under the 2010/10 namespace.
QByteArray Description(const QByteArray &identity, const QByteArray &texts, const QByteArray &decl = "utf-8")
{
    return "<?xml version=\"1.0\" encoding=\"" + decl
           + "\"?>\n"
             "<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\">"
             "<ProfileBody>"
           + identity
           + "</ProfileBody>"
             "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\">"
           + texts + "</PrimaryLanguage></ExternalTextCollection></IODevice>\n";
}

// The vendor is named directly and the device through text id T_DN, which Texts maps to "Sensor",
// so the plain row expects "listed|Acme|Sensor".
const QByteArray Identity = "<DeviceIdentity vendorId=\"1\" vendorName=\"Acme\" deviceId=\"2\">"
                            "<DeviceName textId=\"T_DN\"/></DeviceIdentity>";
const QByteArray Texts = "<Text id=\"T_DN\" value=\"Sensor\"/>";

} // namespace

class TestIoddCatalog : public QObject {
    Q_OBJECT
private slots:
    void decodeLikeTheReader_data();
    void decodeLikeTheReader();
    void corpusLikeTheReader();
    void namesAndOrder();
    void listing();
};

// Each row is handed to both decodes, and both must give the expected verdict, so every row ties
// the catalog to the reader's behaviour on that input.
void TestIoddCatalog::decodeLikeTheReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << Description(Identity, Texts) << "listed|Acme|Sensor";
    // Ids are compared without letter case, and the first matching text in document order wins, so
    // "First" is taken over the exact-case "Second".
    QTest::newRow("id in other case, first match wins")
            << Description(Identity, "<Text id=\"t_dn\" value=\"First\"/><Text id=\"T_DN\" value=\"Second\"/>")
            << "listed|Acme|First";
    // Letter case beyond ASCII: the Kelvin sign's small letter is the ASCII
    // k; an umlaut is compared by its own small letter.
    QTest::newRow("id with a character folding to ASCII")
            << Description("<DeviceIdentity vendorName=\"k_v\"><DeviceName textId=\"\xC3\x84_dn\"/></DeviceIdentity>",
                           "<Text id=\"\xE2\x84\xAA_V\" value=\"Kelvin\"/><Text id=\"\xC3\xA4_DN\" value=\"Umlaut\"/>")
            << "listed|Kelvin|Umlaut";
    // Neither a longer id nor a prefix of T_DN matches, so the device name falls back to the id
    // itself.
    QTest::newRow("ASCII id, other key") << Description(
            Identity, "<Text id=\"T_DNX\" value=\"x\"/><Text id=\"T_D\" value=\"y\"/>")
                                         << "listed|Acme|T_DN";
    // The vendorName attribute is looked up as a text id too, and a match replaces it.
    QTest::newRow("vendor name is a text id")
            << Description(Identity, Texts + "<Text id=\"Acme\" value=\"Acme Corp\"/>") << "listed|Acme Corp|Sensor";
    QTest::newRow("no text for the device name")
            << Description(Identity, "<Text id=\"X\" value=\"x\"/>") << "listed|Acme|T_DN";
    // The texts may come before the ProfileBody. The first matching text still wins: "Sensor", not
    // "later".
    QTest::newRow("texts before the body")
            << QByteArray("<IODevice><ExternalTextCollection><PrimaryLanguage>" + Texts
                          + "<Text id=\"T_DN\" value=\"later\"/></PrimaryLanguage></ExternalTextCollection>"
                            "<ProfileBody>"
                          + Identity + "</ProfileBody></IODevice>")
            << "listed|Acme|Sensor";
    // With no DeviceIdentity, both keys are empty and match the Text that has no id attribute, so
    // both names become "nameless".
    QTest::newRow("no identity: the empty key finds a text without id")
            << Description(QByteArray(), "<Text value=\"nameless\"/>" + Texts) << "listed|nameless|nameless";
    // Only the first ProfileBody counts: vendor V1 and no DeviceName, which leaves the last field
    // empty.
    QTest::newRow("second body and identity ignored")
            << QByteArray("<IODevice><ProfileBody><DeviceIdentity vendorName=\"V1\"/></ProfileBody>"
                          "<ProfileBody>"
                          + Identity + "</ProfileBody></IODevice>")
            << "listed|V1|";
    QTest::newRow("second primary language ignored")
            << QByteArray("<IODevice><ProfileBody>" + Identity
                          + "</ProfileBody><ExternalTextCollection>"
                            "<PrimaryLanguage>"
                          + Texts
                          + "</PrimaryLanguage>"
                            "<PrimaryLanguage><Text id=\"T_DN\" value=\"other\"/></PrimaryLanguage>"
                            "</ExternalTextCollection></IODevice>")
            << "listed|Acme|Sensor";
    // Elements are matched by local name whatever their prefix. T has no text, so it stays T.
    QTest::newRow("prefixed elements") << QByteArray(
            "<i:IODevice xmlns:i=\"urn:x\"><i:ProfileBody><i:DeviceIdentity vendorName=\"P\">"
            "<i:DeviceName textId=\"T\"/></i:DeviceIdentity></i:ProfileBody></i:IODevice>")
                                       << "listed|P|T";
    // The declared windows-1252 is honoured: the single-byte names are read in that set and must
    // equal the UTF-8 literals on the right.
    QTest::newRow("windows-1252") << Description(
            "<DeviceIdentity vendorName=\"M\xfcller\"><DeviceName textId=\"T_DN\"/></DeviceIdentity>",
            "<Text id=\"T_DN\" value=\"Gr\xf6\xdf"
            "e\"/>",
            "windows-1252") << QString::fromUtf8("listed|M\u00fcller|Gr\u00f6\u00dfe");
    // A missing ProfileBody or a different root is "no", not an error.
    QTest::newRow("no profile body") << QByteArray("<IODevice><DocumentInfo/></IODevice>") << "no";
    QTest::newRow("other root") << QByteArray("<Other><ProfileBody/></Other>") << "no";
    // The rows from here on expect "error": malformed XML, a DOCTYPE even with a well-formed body,
    // an unknown declared encoding, an undeclared prefix and text after the root.
    QTest::newRow("not well-formed") << QByteArray("<IODevice><ProfileBody></IODevice>") << "error";
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE IODevice [<!ENTITY e \"x\">]><IODevice><ProfileBody/></IODevice>")
                             << "error";
    QTest::newRow("unknown character set") << Description(Identity, Texts, "no-such-set") << "error";
    QTest::newRow("undeclared prefix") << QByteArray("<IODevice><x:ProfileBody/></IODevice>") << "error";
    QTest::newRow("text after the root") << QByteArray("<IODevice><ProfileBody/></IODevice>junk") << "error";
}

// Both verdicts read the one fixture file, so they see identical bytes.
void TestIoddCatalog::decodeLikeTheReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString file = Write_Fixture(dir, QStringLiteral("d.xml"), bytes);
    QCOMPARE(Reader_Verdict(file), expected);
    QCOMPARE(Catalog_Verdict(file), expected);
}

// Every description of the corpus gives what the reader gives.
void TestIoddCatalog::corpusLikeTheReader()
{
    REQUIRE_CORPUS();
    // listed counts the files that give a "listed" verdict; files counts every file walked.
    int files = 0, listed = 0;
    QDirIterator it(Corpus_Dir() + QStringLiteral("/iodd"), {QStringLiteral("*.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString verdict = Reader_Verdict(f);
        QCOMPARE(Catalog_Verdict(f), verdict);
        ++files;
        listed += verdict.startsWith(QLatin1String("listed")) ? 1 : 0;
    }
    // These thresholds keep an empty corpus, or one that mostly fails to decode, from passing.
    QVERIFY(files > 20);
    QVERIFY(listed > 20);
}

void TestIoddCatalog::namesAndOrder()
{
    QTemporaryDir dir;
    // Only regular files ending in .xml, in either letter case, are listed, hidden ones included.
    // c.txt, d.xml.bak and the folder named folder.xml are left out.
    for (const char *n : {"b.XML", "ab.xml", "a_b.xml", "A.xml", "a.xml", "c.txt", "d.xml.bak", ".hidden.xml"})
        Write_Fixture(dir, QLatin1String(n), "<x/>");
    QDir(dir.path()).mkdir(QStringLiteral("folder.xml"));
    // Upper-cased character by character, as Windows lists a folder: "_"
    // (after the capitals) comes after "B".
    QCOMPARE(IODD_Catalog_File_Names(dir.path()),
             QStringList({".hidden.xml", "A.xml", "a.xml", "ab.xml", "a_b.xml", "b.XML"}));
    // A missing folder and an empty path both give an empty list rather than an error.
    QVERIFY(IODD_Catalog_File_Names(dir.filePath(QStringLiteral("missing"))).isEmpty());
    QVERIFY(IODD_Catalog_File_Names(QString()).isEmpty());
}

// A file that is refused leaves out only itself; the rows follow the names,
// whatever the number of threads.
void TestIoddCatalog::listing()
{
    QTemporaryDir dir;
    QVector<QString> expected;
    for (int i = 0; i < 40; ++i) {
        // Two-digit, zero-padded names make name order match number order, e.g. dev07 before
        // dev10.
        const QString name = QStringLiteral("dev%1.xml").arg(i, 2, 10, QLatin1Char('0'));
        QByteArray bytes = Description(Identity, "<Text id=\"T_DN\" value=\"Sensor " + QByteArray::number(i) + "\"/>");
        // Indexes 3, 10, 17, 24, 31 and 38 are malformed, and 5, 12, 19, 26 and 33 have no body.
        // That drops 11 of 40 files, leaving 29 expected rows.
        if (i % 7 == 3)
            bytes = "<IODevice><ProfileBody>"; // not well-formed
        else if (i % 7 == 5)
            bytes = "<IODevice/>"; // no profile body
        else
            expected << name;
        Write_Fixture(dir, name, bytes);
    }
    // Every thread count must give the same 29 rows in name order.
    for (int threads : {1, 4, 0}) {
        const QVector<TIODD_Catalog_Entry> rows = Read_Catalog(dir.path(), threads);
        QCOMPARE(rows.size(), expected.size());
        for (int r = 0; r < rows.size(); ++r) {
            QCOMPARE(rows[r].FileName, expected[r]);
            QCOMPARE(rows[r].Vendor, QStringLiteral("Acme"));
            // mid(3, 2) takes the digits after "dev": "dev07.xml" gives 7 and so "Sensor 7".
            QCOMPARE(rows[r].Device, QStringLiteral("Sensor ") + QString::number(expected[r].mid(3, 2).toInt()));
        }
    }
    // Read_Catalog is called here with one argument, on a folder that does not exist.
    QVERIFY(Read_Catalog(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

QTEST_GUILESS_MAIN(TestIoddCatalog)
#include "tst_iodd_catalog.moc"
