// Edge cases of the IODD reader and model on small fixture files.
#include <QLocale>
#include <QTest>
#include <clocale>

#include "iolink/iodd_fixture.h"
#include "iolink/iodd_reader.h"

namespace {

// Opening of every fixture document: XML declaration, then the IODevice root with its default
// namespace and the xsi prefix bound. The root is left open, so each user must close it. Without
// the xsi binding the datatype readers find no xsi:type; the "type without xsi namespace" row of
// dataTypes shows such a type reads as None.
const QByteArray Head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                        "<IODevice xmlns=\"http://www.io-link.com/IODD/2010/10\" "
                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";

// Standard definitions of the fixtures.
const QByteArray SD11 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<IODDStandardDefinitions xmlns=\"http://www.io-link.com/IODD/2010/10\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<DatatypeCollection>\n"
        " <Datatype id=\"STD_D_Cmd\" xsi:type=\"UIntegerT\" bitLength=\"8\"><SingleValue value=\"128\"/></Datatype>\n"
        " <Datatype id=\"STD_D_Shared\" xsi:type=\"UIntegerT\" bitLength=\"16\"><SingleValue value=\"1\"/></Datatype>\n"
        "</DatatypeCollection>\n"
        "<VariableCollection>\n"
        " <Variable id=\"V_SystemCommand\" index=\"2\" accessRights=\"wo\"><DatatypeRef "
        "datatypeId=\"STD_D_Cmd\"/></Variable>\n"
        " <Variable id=\"V_Std24\" index=\"24\" accessRights=\"rw\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"8\">"
        "<SingleValue value=\"1\"/></Datatype></Variable>\n"
        " <Variable id=\"V_SharedA\" index=\"30\" accessRights=\"rw\"><DatatypeRef "
        "datatypeId=\"STD_D_Shared\"/></Variable>\n"
        " <Variable id=\"V_SharedB\" index=\"31\" accessRights=\"rw\"><DatatypeRef "
        "datatypeId=\"STD_D_Shared\"/></Variable>\n"
        " <Variable id=\"V_StdArr\" index=\"50\" accessRights=\"rw\"><Datatype xsi:type=\"ArrayT\" count=\"10\">"
        "<SimpleDatatype xsi:type=\"OctetStringT\" fixedLength=\"2\"/></Datatype></Variable>\n"
        " <Variable id=\"V_Both\" index=\"40\" accessRights=\"ro\"><Datatype xsi:type=\"BooleanT\"/></Variable>\n"
        "</VariableCollection>\n"
        "<EventCollection>\n"
        " <Event code=\"16912\" type=\"Warning\"><Name textId=\"STD_EVT_T\"/></Event>\n"
        " <StdEventRef code=\"1\"/>\n"
        "</EventCollection>\n"
        "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\">\n"
        " <Text id=\"STD_EVT_T\" value=\"Temperature fault\"/>\n"
        " <Other id=\"STD_NOT_TEXT\" value=\"x\"/>\n"
        " <Text id=\"STD_ONLY\" value=\"standard text\"/>\n"
        " <Text id=\"STD_REV\" value=\"1.1\"/>\n"
        "</PrimaryLanguage></ExternalTextCollection>\n"
        "</IODDStandardDefinitions>\n";

// Minimal 1.0.1 standard definitions that hold only an STD_REV text. Looking up STD_REV in the
// standard texts ("1.1" here, "1.0.1" there) shows which of the two files the reader loaded. It
// has no variables, datatypes or events.
const QByteArray SD101 =
        "<?xml version=\"1.0\"?><IODDStandardDefinitions>"
        "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\"><Text id=\"STD_REV\" value=\"1.0.1\"/>"
        "</PrimaryLanguage></ExternalTextCollection></IODDStandardDefinitions>";

// Builds a complete device file: DocumentInfo, a ProfileHeader carrying `revision`, and an
// identity with two variants, the first of them named. `function` goes inside DeviceFunction and
// `extra` between ProfileBody and the texts. `texts` is appended after the T_DN and T_VT texts.
// The default revision 1.1 makes the reader take SD11.
QByteArray Iodd(const QByteArray &function, const QByteArray &texts = QByteArray(), const QByteArray &revision = "1.1",
                const QByteArray &extra = QByteArray())
{
    // Other tests cut pieces out of this result by their exact text: the DocumentInfo element, the
    // ProfileHeader, the ExternalTextCollection. Changing the markup here can make those edits
    // silently do nothing.
    return Head
           + "<DocumentInfo version=\"V1\" releaseDate=\"2024-01-01\" copyright=\"c\"/>\n"
             "<ProfileHeader><ProfileIdentification>IO Device Profile</ProfileIdentification>"
             "<ProfileRevision>"
           + revision
           + "</ProfileRevision>"
             "<ISO15745Reference><ISO15745Part>1</ISO15745Part><ISO15745Edition>1</ISO15745Edition>"
             "<ProfileTechnology>IODD</ProfileTechnology></ISO15745Reference></ProfileHeader>\n"
             "<ProfileBody><DeviceIdentity vendorId=\"888\" vendorName=\"Acme\" deviceId=\"4711\">"
             "<VendorText textId=\"T_VT\"/><DeviceName textId=\"T_DN\"/>"
             "<DeviceVariantCollection><!-- c --><DeviceVariant productId=\"P1\"><Name "
             "textId=\"T_V1\"/></DeviceVariant>"
             "<DeviceVariant productId=\"P2\"/></DeviceVariantCollection></DeviceIdentity>\n"
             "<DeviceFunction>"
           + function + "</DeviceFunction></ProfileBody>\n" + extra
           + "<ExternalTextCollection><PrimaryLanguage xml:lang=\"en\">"
             "<Text id=\"T_DN\" value=\"Sensor\"/><Text id=\"T_VT\" value=\"vendor\"/>"
           + texts + "</PrimaryLanguage></ExternalTextCollection>\n</IODevice>\n";
}

} // namespace

// Each private slot is one Qt Test function, and a slot named with _data supplies the rows for its
// partner. Documents decoded through Decode stay owned by the test object, so the pointers it
// returns stay valid for the whole run.
class TestIoddReader : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot; it writes both standard-definition files that later
    // decodes read.
    void initTestCase();
    void decodeFlow();
    void refusesBadXml_data();
    void refusesBadXml();
    void standardDefinitionsByRevision_data();
    void standardDefinitionsByRevision();
    void dataTypes_data();
    void dataTypes();
    void valueLists();
    void variables_data();
    void variables();
    void standardVariableReferences();
    void processDataAndEvents();
    void malformedNumbersWithoutFallback_data();
    void malformedNumbersWithoutFallback();
    void texts_data();
    void texts();
    void simpleDecodeLikeTheTree_data();
    void simpleDecodeLikeTheTree();
    void menus();
    void processDataScaling_data();
    void processDataScaling();
    void buttonValues_data();
    void buttonValues();
    void physicalLayer_data();
    void physicalLayer();
    void roleMenuSet();
    void roleMenuArrayBeyondSubIndexRange();
    void numbersIgnoreLocale();

private:
    // Decodes `xml` and returns the TIODD only when Decode_IODD's result equals `expect`,
    // otherwise nullptr. `simple` and `menu` are passed straight to Decode_IODD.
    TIODD *Decode(const QByteArray &xml, bool simple = false, bool menu = false, bool expect = true);
    // Holds every fixture; the directory and its files are removed when the test object is
    // destroyed.
    QTemporaryDir dir_;
    // Folder of the standard definitions, ending in a slash, handed to every TIODD made through
    // Decode.
    QString sd_;
    // Owns each TIODD Decode creates. The unique_ptr keeps each object at a fixed address, so the
    // returned raw pointers survive later push_backs.
    std::vector<std::unique_ptr<TIODD>> keep_;
    // Counter for fixture names f1.xml, f2.xml and so on, so no decode overwrites the file an
    // earlier TIODD was read from.
    int n_ = 0;
};

// Builds the "sd" folder with both standard-definition revisions in it; sd_ then points at it for
// every later decode.
void TestIoddReader::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The subfolder is made first, and the two fixtures below are written into it.
    QDir(dir_.path()).mkdir("sd");
    // The file names carry the revision; standardDefinitionsByRevision checks which one the reader
    // picks from ProfileRevision.
    Write_Fixture(dir_, "sd/IODD-StandardDefinitions1.1.xml", SD11);
    Write_Fixture(dir_, "sd/IODD-StandardDefinitions1.0.1.xml", SD101);
    sd_ = dir_.filePath("sd") + '/';
}

// Writes `xml` to a fresh numbered file and creates a TIODD owned by keep_. It sets the
// standard-definition folder before decoding, so standard types, variables, events and texts are
// available.
TIODD *TestIoddReader::Decode(const QByteArray &xml, bool simple, bool menu, bool expect)
{
    const QString f = Write_Fixture(dir_, QStringLiteral("f%1.xml").arg(++n_), xml);
    keep_.push_back(std::make_unique<TIODD>());
    TIODD *i = keep_.back().get();
    i->Set_StandardDef_Path(sd_);
    const bool ok = i->Decode_IODD(f, simple, menu);
    // The result is logged here because at the call site a failed QVERIFY only shows a null
    // pointer.
    if (ok != expect)
        qWarning("decode returned %d", int(ok));
    // With expect false and a decode returning false, i comes back non-null, so QVERIFY(Decode(x,
    // ..., false)) passes exactly when decoding failed. With expect true and a decode returning
    // false, nullptr comes back and the QVERIFY fails.
    return ok == expect ? i : nullptr;
}

// Covers the decode's overall results: a missing file, a missing DocumentInfo, a missing
// ProfileBody, and a full decode of the header and identity sections.
void TestIoddReader::decodeFlow()
{
    // A missing file: False, nothing read.
    TIODD none;
    // A missing file makes Decode_IODD return false rather than throw, unlike the malformed
    // contents in refusesBadXml.
    QVERIFY(!none.Decode_IODD(dir_.filePath("missing.xml"), false, false));
    // The object stays untouched: no file name is recorded and no standard variables are read.
    QVERIFY(none.IODD_FileName().isEmpty());
    QVERIFY(none.SD_VariableCollection.Var_List.empty());

    // Without DocumentInfo: the catalog's simple decode succeeds, a full one fails.
    QByteArray noInfo = Iodd("");
    // The replaced text must match Iodd's DocumentInfo exactly; otherwise nothing is removed and
    // the failing full decode at the end of this block no longer fails.
    noInfo.replace("<DocumentInfo version=\"V1\" releaseDate=\"2024-01-01\" copyright=\"c\"/>", "");
    TIODD *s = Decode(noInfo, true);
    QVERIFY(s);
    QCOMPARE(s->ProfileBody.DeviceIdentity.VendorName, QString("Acme"));
    // DeviceName holds the text id T_DN, and GetDesc_ExtTextCol with false searches the device's
    // own texts, giving "Sensor".
    QCOMPARE(s->GetDesc_ExtTextCol(false, s->ProfileBody.DeviceIdentity.DeviceName), QString("Sensor"));
    // The same document fails the full decode, which needs DocumentInfo; it returns false rather
    // than throwing.
    QVERIFY(Decode(noInfo, false, false, false));

    // No ProfileBody: False also in simple mode.
    QVERIFY(Decode(Head + "<DocumentInfo/></IODevice>", true, false, false));

    // Full decode of the sections.
    TIODD *f = Decode(Iodd("<Features blockParameter=\"1\" dataStorage=\"true\">"
                           "<SupportedAccessLocks parameter=\"true\" dataStorage=\"True\"/></Features>"));
    // The features below read the flags as text: only the lowercase "true" sets a flag here.
    // blockParameter="1" and dataStorage="True" both read as false, and the absent
    // localUserInterface lock stays false.
    QVERIFY(f);
    QCOMPARE(f->DocumentInfo.ReleaseDate, QString("2024-01-01"));
    QCOMPARE(f->ProfileHeader.ProfileIdentification, QString("IO Device Profile"));
    QCOMPARE(f->ProfileHeader.ISO15745Part, QString("1"));
    QCOMPARE(f->ProfileHeader.ProfileTechnology, QString("IODD"));
    const TFeatures &ft = f->ProfileBody.DeviceFunction.Features;
    QVERIFY(!ft.BlockParameter);
    QVERIFY(ft.DataStorage);
    QVERIFY(ft.SAL_Parameter);
    QVERIFY(!ft.SAL_DataStorage);
    QVERIFY(!ft.SAL_LocalUserInterface);
    // Variants are kept in document order and the comment inside the collection is skipped. Name
    // keeps the text id as written, not the resolved text.
    const auto &variants = f->ProfileBody.DeviceIdentity.DeviceVariant_List;
    QCOMPARE(variants.size(), size_t(2));
    QCOMPARE(variants[0]->ProductId, QString("P1"));
    QCOMPARE(variants[0]->Name, QString("T_V1"));
    QCOMPARE(variants[1]->ProductId, QString("P2"));
    // No role menu set is built because Decode was called with menu false.
    QVERIFY(!f->MenuSRSet);
}

// Each row is a document Decode_IODD must refuse with EIODDError, in both the simple and the full
// decode.
void TestIoddReader::refusesBadXml_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("not well-formed") << QByteArray(Head + "<DocumentInfo></IODevice>");
    // An internal DTD subset is refused even though it defines the entity the attribute uses.
    QTest::newRow("doctype") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE IODevice [<!ENTITY x \"y\">]>"
                                           "<IODevice><DocumentInfo version=\"&x;\"/></IODevice>");
    // A DOCTYPE naming an external DTD is refused as well, so no outside file is read through it.
    QTest::newRow("external entity") << QByteArray("<!DOCTYPE IODevice SYSTEM \"file:///etc/passwd\"><IODevice/>");
    // An empty file throws, whereas a file that does not exist at all makes the decode return
    // false.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("unknown character set") << QByteArray("<?xml version=\"1.0\" encoding=\"x-no-such\"?><IODevice/>");
    // Rows from here to the markup row break well-formedness after or inside an otherwise readable
    // root.
    QTest::newRow("second root element") << QByteArray(Head + "<DocumentInfo/></IODevice><IODevice/>");
    QTest::newRow("text after the root") << QByteArray(Head + "<DocumentInfo/></IODevice>junk");
    QTest::newRow("duplicate attribute") << QByteArray(Head + "<DocumentInfo version=\"1\" version=\"2\"/></IODevice>");
    QTest::newRow("undefined entity") << QByteArray(Head + "<DocumentInfo version=\"&x;\"/></IODevice>");
    QTest::newRow("markup in attribute") << QByteArray(Head + "<DocumentInfo version=\"<\"/></IODevice>");
    // Each of these would decode but for the rule it breaks.
    QTest::newRow("XML version 1.1") << QByteArray("<?xml version=\"1.1\"?><IODevice><ProfileBody/></IODevice>");
    // The prefix p is never declared.
    QTest::newRow("undeclared prefix") << QByteArray(
            "<IODevice><ProfileBody><p:DeviceIdentity/></ProfileBody></IODevice>");
    // Binding a prefix to the empty namespace name is not allowed under XML namespaces 1.0.
    QTest::newRow("prefix bound to no namespace") << QByteArray("<IODevice xmlns:p=\"\"><ProfileBody/></IODevice>");
    // The byte order mark says UTF-8 while the declaration names another encoding; the conflict is
    // refused.
    QTest::newRow("other encoding after a UTF-8 byte order mark") << QByteArray(
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><IODevice><ProfileBody/></IODevice>");
    // An attribute name without `="value"` is not well-formed XML.
    QTest::newRow("attribute without a value") << QByteArray("<IODevice><ProfileBody a b=\"1\"/></IODevice>");
}

// The file name bad.xml is reused by every row; each TIODD here is local and gone before the next
// row rewrites it.
void TestIoddReader::refusesBadXml()
{
    QFETCH(QByteArray, xml);
    const QString f = Write_Fixture(dir_, "bad.xml", xml);
    // Both modes must throw, so the simple decode's single pass checks the whole document,
    // including text and elements after the root.
    for (bool simple : {true, false}) {
        TIODD i;
        i.Set_StandardDef_Path(sd_);
        QVERIFY_THROWS_EXCEPTION(EIODDError, i.Decode_IODD(f, simple, false));
    }
    // The exception is caught to check that it carries a message. No standard-definition folder is
    // set, so the failure comes from the file itself.
    try {
        TIODD i;
        i.Decode_IODD(f, false, false);
    } catch (const EIODDError &e) {
        QVERIFY(!e.Message.isEmpty());
    }
}

// ProfileRevision text against the standard definitions loaded. In these rows only "1.1", after
// trimming blanks, picks SD11. "1.10" is not taken as equal to 1.1 and gets the 1.0.1 file.
void TestIoddReader::standardDefinitionsByRevision_data()
{
    QTest::addColumn<QByteArray>("revision");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("1.1") << QByteArray("1.1") << "1.1";
    QTest::newRow("1.0.1") << QByteArray("1.0.1") << "1.0.1";
    QTest::newRow("1.10") << QByteArray("1.10") << "1.0.1";
    QTest::newRow("blanks around 1.1") << QByteArray(" 1.1 ") << "1.1";
}

void TestIoddReader::standardDefinitionsByRevision()
{
    QFETCH(QByteArray, revision);
    QFETCH(QString, loaded);
    TIODD *i = Decode(Iodd("", "", revision));
    QVERIFY(i);
    // GetDesc_ExtTextCol with true searches the standard-definition texts, where STD_REV names the
    // loaded file.
    QCOMPARE(i->GetDesc_ExtTextCol(true, "STD_REV"), loaded);
    // Without a ProfileHeader the 1.0.1 definitions are taken.
    QByteArray noHeader = Iodd("");
    // Cuts from the start of <ProfileHeader> to the end of </ProfileHeader>; 16 is the length of
    // "</ProfileHeader>".
    noHeader.remove(noHeader.indexOf("<ProfileHeader>"),
                    noHeader.indexOf("</ProfileHeader>") + 16 - noHeader.indexOf("<ProfileHeader>"));
    TIODD *h = Decode(noHeader);
    QVERIFY(h);
    // Without a header, ProfileRevision keeps prPR10, and the 1.0.1 definitions are loaded to
    // match.
    QCOMPARE(h->ProfileHeader.ProfileRevision, prPR10);
    QCOMPARE(h->GetDesc_ExtTextCol(true, "STD_REV"), QString("1.0.1"));
}

// Each row is one element inside DatatypeCollection. The other columns give whether a datatype is
// added and its type name and length text. They also give the bit length from GetLengthData and
// the count of value entries or record/array items.
void TestIoddReader::dataTypes_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("lengthText");
    QTest::addColumn<int>("bits");    // GetLengthData of the TDataType
    QTest::addColumn<int>("entries"); // value list (simple) or Arr_RecItem (complex)
    // Packs one row; name, type and length are C strings turned into the column types.
    auto row = [](const char *name, const char *xml, bool added, const char *type, const char *len, int bits, int n) {
        QTest::newRow(name) << QByteArray(xml) << added << QString(type) << QString(len) << bits << n;
    };
    // xsi:type is matched after trimming blanks and without regard to case, so " uintegert " reads
    // as UIntegerT.
    row("uintegert any case", "<Datatype id=\"D\" xsi:type=\" uintegert \" bitLength=\"12\"/>", true, "UIntegerT", "12",
        12, 0);
    // fixedLength counts octets and the length is reported in bits: 16 × 8 = 128.
    row("string fixed length in bits",
        "<Datatype id=\"D\" xsi:type=\"StringT\" fixedLength=\"16\" encoding=\"UTF-8\"/>", true, "StringT", "128", 128,
        0);
    // 999999999 × 8 = 7999999992 does not fit a 32-bit int (largest 2147483647), so the length is
    // given as 0.
    row("fixed length beyond an Integer of bits", "<Datatype id=\"D\" xsi:type=\"StringT\" fixedLength=\"999999999\"/>",
        true, "StringT", "0", 0, 0);
    // 3 octets give 3 × 8 = 24 bits.
    row("octet string", "<Datatype id=\"D\" xsi:type=\"OctetStringT\" fixedLength=\"3\"/>", true, "OctetStringT", "24",
        24, 0);
    // An unreadable bitLength gives 0 without an exception, unlike the numbers in
    // malformedNumbersWithoutFallback.
    row("bad bit length", "<Datatype id=\"D\" xsi:type=\"IntegerT\" bitLength=\"x\"/>", true, "IntegerT", "0", 0, 0);
    // Float32T, BooleanT, TimeSpanT and TimeT have fixed lengths of 32, 1, 64 and 64 bits whatever
    // the attributes say.
    row("float", "<Datatype id=\"D\" xsi:type=\"Float32T\"/>", true, "Float32T", "32", 32, 0);
    row("boolean", "<Datatype id=\"D\" xsi:type=\"BooleanT\"/>", true, "BooleanT", "1", 1, 0);
    row("timespan", "<Datatype id=\"D\" xsi:type=\"TimeSpanT\"/>", true, "TimeSpanT", "64", 64, 0);
    row("time", "<Datatype id=\"D\" xsi:type=\"TimeT\"/>", true, "TimeT", "64", 64, 0);
    // For BooleanT only the SingleValue is kept, giving one entry; the ValueRange and Name are
    // dropped.
    row("boolean value range ignored",
        "<Datatype id=\"D\" xsi:type=\"BooleanT\"><SingleValue value=\"true\"/>"
        "<ValueRange lowerValue=\"0\" upperValue=\"1\"/><Name textId=\"x\"/></Datatype>",
        true, "BooleanT", "1", 1, 1);
    // A StringT keeps none of its values.
    row("string values ignored",
        "<Datatype id=\"D\" xsi:type=\"StringT\" fixedLength=\"2\"><SingleValue value=\"a\"/></Datatype>", true,
        "StringT", "16", 16, 0);
    // Four RecordItems but two entries: the item whose simple type is ArrayT and the item with no
    // type at all are both dropped. Complex types report GetLengthData 0 and an empty length text.
    row("record",
        "<Datatype id=\"D\" xsi:type=\"RecordT\" bitLength=\"48\">"
        "<RecordItem bitOffset=\"8\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/><Name "
        "textId=\"n1\"/></RecordItem>"
        "<RecordItem subindex=\"2\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"ArrayT\"/></RecordItem>"
        "<RecordItem subindex=\"3\" bitOffset=\"16\"><DatatypeRef datatypeId=\"STD_D_Shared\"/></RecordItem>"
        "<RecordItem subindex=\"4\"/></Datatype>",
        true, "RecordT", "", 0, 2);
    // An array whose element is a DatatypeRef has one item, a reference resolved later through the
    // collections.
    row("array with ref element",
        "<Datatype id=\"D\" xsi:type=\"ArrayT\" count=\"5\"><DatatypeRef datatypeId=\"STD_D_Shared\"/></Datatype>",
        true, "ArrayT", "", 0, 1);
    row("array",
        "<Datatype id=\"D\" xsi:type=\"ArrayT\" count=\"4\" subindexAccessSupported=\"false\">"
        "<SimpleDatatype xsi:type=\"IntegerT\" bitLength=\"16\"/></Datatype>",
        true, "ArrayT", "", 0, 1);
    // An unknown or unprefixed type is still added, with the type name None and an empty length.
    row("unknown type", "<Datatype id=\"D\" xsi:type=\"FooT\"/>", true, "None", "", 0, 0);
    row("type without xsi namespace", "<Datatype id=\"D\" type=\"UIntegerT\"/>", true, "None", "", 0, 0);
    // Only Datatype elements enter the collection; a DatatypeRef or any other element is skipped.
    row("datatype ref not added", "<DatatypeRef datatypeId=\"D\"/>", false, "", "", 0, 0);
    row("other element not added", "<Variable id=\"D\"/>", false, "", "", 0, 0);
}

// Decodes one datatype row and checks it through both the simple-type and complex-type accessors.
void TestIoddReader::dataTypes()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, added);
    QFETCH(QString, typeName);
    QFETCH(QString, lengthText);
    QFETCH(int, bits);
    QFETCH(int, entries);
    // The comment node in front of the datatype must be skipped, not read as an element.
    TIODD *i = Decode(Iodd("<DatatypeCollection><!-- c -->" + xml + "</DatatypeCollection>"));
    QVERIFY(i);
    const auto &list = i->ProfileBody.DeviceFunction.DataTypeCollection.ListDataType;
    QCOMPARE(list.size(), size_t(added ? 1 : 0));
    if (!added)
        return;
    const TDataType &dt = *list[0];
    QCOMPARE(dt.GetLengthData(), bits);
    QCOMPARE(dt.Id(), QString("D"));
    // GetDTIndex compares ids with case, so "d" does not find "D". Find_DataType gives the list
    // position 0.
    QCOMPARE(i->ProfileBody.DeviceFunction.DataTypeCollection.GetDTIndex("d"), -1);
    QCOMPARE(TIODD::Find_DataType("D", i->ProfileBody.DeviceFunction.DataTypeCollection), 0);
    if (dt.IsSimpleDataType) {
        QCOMPARE(dt.SimpleDataType->Get_ActualSimpleDataType(i, false), typeName);
        QCOMPARE(dt.SimpleDataType->Get_Length(i, false), lengthText);
        QCOMPARE(int(dt.SimpleDataType->SingleValueRange.size()), entries);
    } else {
        const TComplexDataType &c = *dt.ComplexDataType;
        QCOMPARE(c.Get_ActualComplexDataType(), typeName);
        QCOMPARE(int(c.Arr_RecItem.size()), entries);
        if (typeName == "RecordT") {
            QCOMPARE(c.BitLength, 48);
            // With no subindexAccessSupported attribute, Present is false and the flag itself
            // defaults to true.
            QVERIFY(!c.SubIndexAccessSupPresent);
            QVERIFY(c.SubIndexAccessSup);
            const auto items = c.RecordItems();
            // Item order after the two drops: items[0] is the first RecordItem, items[1] the one
            // with subindex 3.
            QCOMPARE(items[0]->SubIndex, 1); // no subindex attribute
            QCOMPARE(items[0]->BitOffset, 8);
            QCOMPARE(items[0]->Name, QString("n1"));
            // Without an accessRightRestriction attribute the item reports "Read Only".
            QCOMPARE(items[0]->GetAccessRightRestrictionStr(), QString("Read Only"));
            QCOMPARE(items[1]->SubIndex, 3);
            QVERIFY(items[1]->SimpleTD->IsSimpleDataRef);
            // A reference item resolves in the collection VarRef names
            // first, then in the other: this id only the standard
            // definitions hold.
            QCOMPARE(items[1]->SimpleTD->Get_ActualSimpleDataType(i, true), QString("UIntegerT"));
            QCOMPARE(items[1]->SimpleTD->Get_Length(i, true), QString("16"));
            QCOMPARE(items[1]->SimpleTD->Get_ActualSimpleDataType(i, false), QString("UIntegerT"));
        }
        // Separates the two ArrayT rows: the one whose element is a reference, then the one whose
        // element is a 16-bit IntegerT.
        if (typeName == "ArrayT" && entries == 1 && c.ArrayElement()->IsSimpleDataRef) {
            // an element type by reference: a reference entry, resolved as a record item's
            QCOMPARE(c.Count, 5);
            QCOMPARE(c.ArrayElement()->DataTypeId, QString("STD_D_Shared"));
            QCOMPARE(c.ArrayElement()->Get_Length(i, false), QString("16"));
            // Resolved_Element follows the reference into the standard definitions and returns
            // STD_D_Shared's simple type.
            QCOMPARE(c.Resolved_Element(i, false)->ActualSimpleDataType, asdtUIntegerT);
        } else if (typeName == "ArrayT" && entries == 1) {
            QCOMPARE(c.Count, 4);
            QVERIFY(c.SubIndexAccessSupPresent);
            QVERIFY(!c.SubIndexAccessSup);
            QCOMPARE(c.ArrayElement()->BitLength, 16);
        }
    }
}

// Value lists of integer, boolean and float types, and a duplicate datatype id.
void TestIoddReader::valueLists()
{
    // "abc" reads as 0 and keeps its Name. The range's upper value 9000000000 is larger than 32
    // bits and is kept as a 64-bit number.
    TIODD *i = Decode(
            Iodd("<DatatypeCollection>"
                 "<Datatype id=\"I\" xsi:type=\"IntegerT\" bitLength=\"16\"><SingleValue value=\"abc\"><Name "
                 "textId=\"n\"/></SingleValue>"
                 "<SingleValue value=\"-5\"/><ValueRange lowerValue=\"-10\" upperValue=\"9000000000\"/></Datatype>"
                 "<Datatype id=\"B\" xsi:type=\"BooleanT\"><SingleValue value=\"true\"/><SingleValue "
                 "value=\"True\"/></Datatype>"
                 "<Datatype id=\"F\" xsi:type=\"Float32T\"><SingleValue value=\"1.5\"/><ValueRange "
                 "lowerValue=\"-0.25\" upperValue=\"1E3\"/></Datatype>"
                 "<Datatype id=\"D\" xsi:type=\"UIntegerT\" bitLength=\"8\"/><Datatype id=\"D\" xsi:type=\"UIntegerT\" "
                 "bitLength=\"9\"/>"
                 "</DatatypeCollection>"));
    QVERIFY(i);
    const TDataTypeCollection &dc = i->ProfileBody.DeviceFunction.DataTypeCollection;
    const auto &iv = dc.Get_DataType("I")->SimpleDataType->SingleValueRange;
    QCOMPARE(iv.size(), size_t(3));
    auto *v0 = dynamic_cast<TIntegerValueRangeT *>(iv[0].get());
    // ValueType tells a single value (true) from a range (false).
    QVERIFY(v0 && v0->ValueType && v0->Value == 0 && v0->Name == "n");
    QCOMPARE(dynamic_cast<TIntegerValueRangeT *>(iv[1].get())->Value, qint64(-5));
    auto *r = dynamic_cast<TIntegerValueRangeT *>(iv[2].get());
    QVERIFY(r && !r->ValueType && r->LowerValue == -10 && r->UpperValue == 9000000000LL);
    const auto &bv = dc.Get_DataType("B")->SimpleDataType->SingleValueRange;
    // Of the two booleans only the lowercase "true" reads as true; "True" gives false.
    QVERIFY(dynamic_cast<TBooleanValueT *>(bv[0].get())->Value);
    QVERIFY(!dynamic_cast<TBooleanValueT *>(bv[1].get())->Value);
    const auto &fv = dc.Get_DataType("F")->SimpleDataType->SingleValueRange;
    QCOMPARE(dynamic_cast<TFloat32ValueRangeT *>(fv[0].get())->Value, 1.5f);
    QCOMPARE(dynamic_cast<TFloat32ValueRangeT *>(fv[1].get())->LowerValue, -0.25f);
    // Float texts with an exponent are read: "1E3" gives 1000.
    QCOMPARE(dynamic_cast<TFloat32ValueRangeT *>(fv[1].get())->UpperValue, 1000.0f);
    // Duplicate ids: the first wins.
    QCOMPARE(dc.Get_DataType("D")->SimpleDataType->BitLength, 8);
}

// Each row is one element inside VariableCollection, decoded next to a datatype R that is a 40-bit
// record with sub-index access.
void TestIoddReader::variables_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("kind"); // 0 Var_List, 1 StdVar_List, -1 dropped
    QTest::addColumn<QString>("access");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("fixedLength");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("subAccess");
    auto row = [](const char *n, const char *xml, int kind, const char *acc, int idx, int fl, const char *t,
                  const char *len, const char *sa) {
        QTest::newRow(n) << QByteArray(xml) << kind << QString(acc) << idx << fl << QString(t) << QString(len)
                         << QString(sa);
    };
    // With no accessRights the variable reports "Write Only". A Variable's FixedLengthRestriction
    // stays -1.
    row("no access rights",
        "<Variable id=\"V\" index=\"64\"><Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></Variable>", 0,
        "Write Only", 64, -1, "UIntegerT", "8", "False");
    // An unreadable index falls back to 1, the same as a missing one in the later rows.
    row("rw", "<Variable id=\"V\" accessRights=\"rw\" index=\"x\"><Datatype xsi:type=\"BooleanT\"/></Variable>", 0,
        "Read Write", 1, -1, "BooleanT", "1", "False");
    // Access rights are matched with case: "RO" is not "ro", so the default "Write Only" stays.
    // With no datatype, type and length are empty.
    row("RO in capitals", "<Variable id=\"V\" accessRights=\"RO\"/>", 0, "Write Only", 1, -1, "", "", "False");
    // Element names are matched without regard to case. The DatatypeRef to R gives RecordT, 40
    // bits and sub-index access "True".
    row("upper-case element", "<VARIABLE id=\"V\" accessRights=\"ro\"><DatatypeRef datatypeId=\"R\"/></VARIABLE>", 0,
        "Read Only", 1, -1, "RecordT", "40", "True");
    row("array",
        "<variable id=\"V\"><Datatype xsi:type=\"ArrayT\" count=\"2\"><SimpleDatatype "
        "xsi:type=\"BooleanT\"/></Datatype></variable>",
        0, "Write Only", 1, -1, "ArrayT", "", "False");
    // A reference to no datatype leaves type and length empty rather than failing the decode.
    row("unresolved ref", "<Variable id=\"V\"><DatatypeRef datatypeId=\"nope\"/></Variable>", 0, "Write Only", 1, -1,
        "", "", "False");
    // A StdVariableRef goes to StdVar_List as "Read Write" with FixedLengthRestriction 0 unless it
    // names one. Its id V is in no standard definitions, so type and length stay empty.
    row("std ref without restriction", "<StdVariableRef id=\"V\" defaultValue=\"3\"/>", 1, "Read Write", 1, 0, "", "",
        "False");
    row("std ref with restriction", "<StdVariableRef id=\"V\" fixedLengthRestriction=\"4\"/>", 1, "Read Write", 1, 4,
        "", "", "False");
    // Any other element is dropped from both lists.
    row("other element", "<Foo id=\"V\"/>", -1, "", 0, 0, "", "", "");
}

void TestIoddReader::variables()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, kind);
    TIODD *i = Decode(Iodd("<DatatypeCollection><Datatype id=\"R\" xsi:type=\"RecordT\" bitLength=\"40\" "
                           "subindexAccessSupported=\"true\">"
                           "<RecordItem subindex=\"1\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"UIntegerT\" "
                           "bitLength=\"8\"/></RecordItem>"
                           "</Datatype></DatatypeCollection><VariableCollection>"
                           + xml + "</VariableCollection>"));
    QVERIFY(i);
    const TVariableCollection &vc = i->ProfileBody.DeviceFunction.VariableCollection;
    QCOMPARE(int(vc.Var_List.size()), kind == 0 ? 1 : 0);
    QCOMPARE(int(vc.StdVar_List.size()), kind == 1 ? 1 : 0);
    if (kind < 0)
        return;
    const TVariable &v = kind == 0 ? *vc.Var_List[0] : *vc.StdVar_List[0];
    QFETCH(QString, access);
    QFETCH(int, index);
    QFETCH(int, fixedLength);
    QFETCH(QString, typeName);
    QFETCH(QString, length);
    QFETCH(QString, subAccess);
    QCOMPARE(v.VarType, kind == 0 ? vtVariable : vtStdVarRef);
    QCOMPARE(v.Get_AccessRights(), access);
    QCOMPARE(v.Index, index);
    QCOMPARE(v.FixedLengthRestriction, fixedLength);
    QCOMPARE(v.Get_DataType(i, false), typeName);
    QCOMPARE(v.Get_Length(i, false), length);
    QCOMPARE(v.Get_SubIndAccSup(i, false), subAccess);
    // None of the rows refers to a standard variable the definitions hold, so no index variable is
    // found.
    QCOMPARE(v.Get_Index_Var_Ref(i) != nullptr, false);
}

// Standard references: their lookups by index and id, and the values they add to standard types.
void TestIoddReader::standardVariableReferences()
{
    // V_Own takes index 24, which the standard V_Std24 also has. V_Std24 is referenced twice and
    // V_SharedA once. V_Unknown exists in no definitions, and V_Both appears both as an own
    // variable and as a reference.
    TIODD *i = Decode(
            Iodd("<VariableCollection>"
                 "<Variable id=\"V_Own\" index=\"24\" accessRights=\"rw\" dynamic=\"true\" defaultValue=\"7\">"
                 "<Datatype xsi:type=\"UIntegerT\" bitLength=\"8\"/><Name textId=\"T_N\"/>"
                 "<RecordItemInfo subindex=\"2\" defaultValue=\"4\" excludedFromDataStorage=\"true\"/><recorditeminfo "
                 "subindex=\"3\"/></Variable>"
                 "<StdVariableRef id=\"V_Std24\" excludedFromDataStorage=\"true\"><SingleValue "
                 "value=\"2\"/><ValueRange lowerValue=\"5\" upperValue=\"6\"/>"
                 "<StdRecordItemRef subindex=\"1\" defaultValue=\"x\"/><StdRecordItemRef/></StdVariableRef>"
                 "<StdVariableRef id=\"V_Std24\"><SingleValue value=\"3\"/></StdVariableRef>"
                 "<StdVariableRef id=\"V_SharedA\"><SingleValue value=\"9\"/></StdVariableRef>"
                 "<StdVariableRef id=\"V_Unknown\" defaultValue=\"1\"><SingleValue value=\"9\"/></StdVariableRef>"
                 "<Variable id=\"V_Both\" index=\"41\"/><StdVariableRef id=\"V_Both\"/>"
                 "</VariableCollection>"));
    QVERIFY(i);
    const TVariableCollection &vc = i->ProfileBody.DeviceFunction.VariableCollection;
    // All five references are kept, including the unknown id and the second reference to V_Std24.
    QCOMPARE(vc.StdVar_List.size(), size_t(5));
    const TVariable &own = *vc.Var_List[0];
    QVERIFY(own.Dynamic_V);
    QCOMPARE(own.Name, QString("T_N"));
    QCOMPARE(own.RecordItemInfoList.size(), size_t(1)); // the lower-case one is not read
    QCOMPARE(own.RecordItemInfoList[0]->Subindex, 2);
    QVERIFY(own.RecordItemInfoList[0]->ExcludedFromDataStorage);
    const TVariable &ref = *vc.StdVar_List[0];
    QVERIFY(ref.ExcludedFromDataStorage);
    QCOMPARE(ref.StdRecordItemRefList.size(), size_t(2));
    QCOMPARE(ref.StdRecordItemRefList[0]->DefaultValue, QString("x"));
    // A StdRecordItemRef keeps its defaultValue as text; without a subindex attribute the
    // sub-index is 0.
    QCOMPARE(ref.StdRecordItemRefList[1]->Subindex, 0);

    // Index 24 belongs to the standard variable behind the reference: the reference wins.
    QCOMPARE(vc.Get_Variables("24", "", i), &ref);
    // Index 41 belongs only to the own V_Both; a text that is not a number finds nothing.
    QCOMPARE(vc.Get_Variables("41", "", i), vc.Var_List[1].get());
    QCOMPARE(vc.Get_Variables("abc", "", i), nullptr);
    // A lookup by id returns the reference, not the own variable of the same id.
    QCOMPARE(vc.Get_Variables_IDs("V_Both"), vc.StdVar_List[4].get());
    QCOMPARE(ref.Get_Index_Var_Ref(i)->Index, 24);
    // V_Unknown has no standard variable behind it, so no index variable is found.
    QCOMPARE(vc.StdVar_List[3]->Get_Index_Var_Ref(i), nullptr);

    // Restrictions go to the standard type, behind its own values, in document order.
    const TVariable *std24 = i->SD_VariableCollection.Var_List[size_t(i->Find_Var_SD("V_Std24"))].get();
    const auto &vals = std24->DataType->SimpleDataType->SingleValueRange;
    QCOMPARE(vals.size(), size_t(4));
    QCOMPARE(dynamic_cast<TIntegerValueRangeT *>(vals[1].get())->Value, qint64(2));
    QCOMPARE(dynamic_cast<TIntegerValueRangeT *>(vals[2].get())->UpperValue, qint64(6));
    QCOMPARE(dynamic_cast<TIntegerValueRangeT *>(vals[3].get())->Value, qint64(3));
    // A shared standard datatype shows the added value through every variable using it.
    const TVariable *b = i->SD_VariableCollection.Var_List[size_t(i->Find_Var_SD("V_SharedB"))].get();
    QCOMPARE(b->GetDataTypeRef(i, true)->SimpleDataType->SingleValueRange.size(), size_t(2));
    QCOMPARE(b->Get_DataType(i, true), QString("UIntegerT"));
    QCOMPARE(b->Get_Length(i, true), QString("16"));
    // Find_Var_SD compares ids with case.
    QCOMPARE(i->Find_Var_SD("v_std24"), -1);

    // Another tree reads its own copy of the standard definitions.
    TIODD *j = Decode(Iodd(""));
    QCOMPARE(j->SD_VariableCollection.Var_List[size_t(j->Find_Var_SD("V_Std24"))]
                     ->DataType->SimpleDataType->SingleValueRange.size(),
             size_t(1));

    // Without standard definitions the reference is still read.
    TIODD bare;
    const QString f = Write_Fixture(dir_, "nosd.xml",
                                    Iodd("<VariableCollection><StdVariableRef id=\"V_Std24\" defaultValue=\"1\">"
                                         "<SingleValue value=\"2\"/></StdVariableRef></VariableCollection>"));
    QVERIFY(bare.Decode_IODD(f, false, false));
    QCOMPARE(bare.ProfileBody.DeviceFunction.VariableCollection.StdVar_List.size(), size_t(1));
    QCOMPARE(bare.ProfileBody.DeviceFunction.VariableCollection.StdVar_List[0]->DefaultValue, QString("1"));
}

// Process data with conditions and datatypes, and events with their standard references.
void TestIoddReader::processDataAndEvents()
{
    // ProcessData C has neither condition nor datatype. The events mix valid, negative, unreadable
    // and missing codes and element names in other letter cases. The standard references include a
    // repeated code and an unknown one.
    TIODD *i = Decode(Iodd(
            "<DatatypeCollection><Datatype id=\"PDR\" xsi:type=\"RecordT\" bitLength=\"16\"/></DatatypeCollection>"
            "<ProcessDataCollection>"
            "<ProcessData id=\"A\"><Condition variableId=\"V_Mode\" value=\"0\"/>"
            "<ProcessDataIn id=\"In\" bitLength=\"16\"><Name textId=\"T_IN\"/><DatatypeRef "
            "datatypeId=\"PDR\"/></ProcessDataIn>"
            "<ProcessDataOut id=\"Out\" bitLength=\"8\"><Datatype xsi:type=\"UIntegerT\" "
            "bitLength=\"8\"/></ProcessDataOut></ProcessData>"
            "<ProcessData id=\"B\"><Condition variableId=\"V_Mode\" subindex=\"01\" value=\"1\"/>"
            "<ProcessDataIn bitLength=\"2\"><DatatypeRef datatypeId=\"STD_D_Shared\"/></ProcessDataIn></ProcessData>"
            "<ProcessData id=\"C\"><ProcessDataIn/></ProcessData>"
            "</ProcessDataCollection>"
            "<EventCollection><Event code=\"0\" type=\"Notification\"><Name textId=\"T_E\"/><Description "
            "textId=\"T_D\"/></Event>"
            "<Event code=\"-5\"/><Event code=\"abc\"/><Event/><EVENT code=\"20\"/><event code=\"21\"/>"
            "<StdEventRef code=\"16912\"/><StdEventRef code=\"16912\"/><StdEventRef code=\"999\"/><Other code=\"1\"/>"
            "</EventCollection>",
            "<Text id=\"T_IN\" value=\"Input\"/>"));
    QVERIFY(i);
    const auto &pds = i->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List;
    QCOMPARE(pds.size(), size_t(3));
    QCOMPARE(pds[0]->Condition->VariableId, QString("V_Mode"));
    // Condition values are numbers, while the subindex is kept as written, "01".
    QCOMPARE(pds[0]->Condition->Value, 0);
    QCOMPARE(pds[1]->Condition->Value, 1);
    QCOMPARE(pds[1]->Condition->SubIndex, QString("01"));
    // C has no Condition, and B no ProcessDataOut; both stay null.
    QVERIFY(!pds[2]->Condition);
    QVERIFY(!pds[1]->ProcessDataOut);
    const TProcessDataInOut &in = *pds[0]->ProcessDataIn;
    QCOMPARE(in.BitLength, 16);
    QCOMPARE(i->GetDesc_ExtTextCol(false, in.Name), QString("Input"));
    QCOMPARE(in.Get_DataTypeStr(i), QString("RecordT"));
    // In's type is the DatatypeRef PDR, which resolves in the device's collection to that record.
    QCOMPARE(in.Resolved_DataType(i)->Id(), QString("PDR"));
    QCOMPARE(pds[0]->ProcessDataOut->Get_DataTypeStr(i), QString("UIntegerT"));
    // With an inline datatype the resolved type is the item's own DataType.
    QCOMPARE(pds[0]->ProcessDataOut->Resolved_DataType(i), pds[0]->ProcessDataOut->DataType.get());
    // A type only the standard definitions hold is found there.
    QCOMPARE(pds[1]->ProcessDataIn->Get_DataTypeStr(i), QString("UIntegerT"));
    // No datatype at all: the empty simple type.
    QVERIFY(pds[2]->ProcessDataIn->DataType->IsSimpleDataType);
    QVERIFY(!pds[2]->ProcessDataIn->DataType->SimpleDataType);
    // C's ProcessDataIn has no bitLength and reads as 0.
    QCOMPARE(pds[2]->ProcessDataIn->BitLength, 0);

    const TEventCollection &ec = i->ProfileBody.DeviceFunction.EventCollection;
    // Codes -5 and abc and the code-less Event are dropped. EVENT and event are read, leaving
    // codes 0, 20 and 21.
    QCOMPARE(ec.Event_List.size(), size_t(3));
    QCOMPARE(ec.Event_List[0]->Code, 0);
    QCOMPARE(ec.Event_List[0]->EventType, QString("Notification"));
    QCOMPARE(ec.Event_List[0]->Description, QString("T_D"));
    QCOMPARE(ec.Event_List[1]->Code, 20);
    QCOMPARE(ec.Event_List[2]->Code, 21);
    // Both 16912 references are kept and point to the same standard event; code 999, which no
    // definition holds, and the Other element are dropped.
    QCOMPARE(ec.StdEventRef_List.size(), size_t(2));
    QCOMPARE(ec.StdEventRef_List[0], ec.StdEventRef_List[1]);
    QCOMPARE(ec.StdEventRef_List[0], i->Get_Event_SD(16912));
    QCOMPARE(i->GetDesc_ExtTextCol(true, ec.StdEventRef_List[0]->Name), QString("Temperature fault"));
    // A reference inside the standard definitions is dropped there.
    QCOMPARE(i->SD_EventCollection.Event_List.size(), size_t(1));
    // The StdEventRef code 1 inside SD11 added no event, so code 1 is not found.
    QCOMPARE(i->Get_Event_SD(1), nullptr);
}

// Numbers the full decode has no default for: each row makes it throw EIODDError. Other bad
// numbers in this file fall back to a default or drop their element instead.
void TestIoddReader::malformedNumbersWithoutFallback_data()
{
    QTest::addColumn<QByteArray>("function");
    QTest::newRow("process data bit length") << QByteArray("<ProcessDataCollection><ProcessData><ProcessDataIn "
                                                           "bitLength=\"8x\"/></ProcessData></ProcessDataCollection>");
    QTest::newRow("condition value") << QByteArray(
            "<ProcessDataCollection><ProcessData><Condition value=\"\"/></ProcessData></ProcessDataCollection>");
    QTest::newRow("std record item subindex")
            << QByteArray("<VariableCollection><StdVariableRef id=\"V\"><StdRecordItemRef "
                          "subindex=\"one\"/></StdVariableRef></VariableCollection>");
}

void TestIoddReader::malformedNumbersWithoutFallback()
{
    QFETCH(QByteArray, function);
    const QString f = Write_Fixture(dir_, "num.xml", Iodd(function));
    TIODD i;
    i.Set_StandardDef_Path(sd_);
    QVERIFY_THROWS_EXCEPTION(EIODDError, i.Decode_IODD(f, false, false));
    // The catalog does not read the device function and lists the file.
    TIODD s;
    // The simple decode skips DeviceFunction, so the same file decodes to true even without
    // standard definitions.
    QVERIFY(s.Decode_IODD(f, true, false));
}

// texts runs once after each decode mode.
void TestIoddReader::texts_data()
{
    QTest::addColumn<bool>("simple");
    QTest::newRow("full decode") << false;
    QTest::newRow("simple decode") << true;
}

// Look-ups in the texts, the same after either decode (the simple decode's
// texts are searched in order, the full decode's through its index).
void TestIoddReader::texts()
{
    QFETCH(bool, simple);
    // The texts include a lowercase id, a duplicate id, a Text without value and an element that
    // is not Text. They also include ids with letters beyond ASCII.
    TIODD *i = Decode(
            Iodd("", "<!-- c --><Text id=\"t_case\" value=\"lower\"/><Text id=\"T_DUP\" value=\"first\"/>"
                     "<Text id=\"T_DUP\" value=\"second\"/><Text id=\"T_NOVAL\"/><Other id=\"T_OTHER\" value=\"o\"/>"
                     "<Text id=\"T_\xC3\x84RGER\" value=\"umlaut\"/><Text id=\"\xE2\x84\xAA_SIGN\" value=\"kelvin\"/>"),
            simple);
    QVERIFY(i);
    QCOMPARE(i->ExtTextCol.Lang_Code_Primary, QString("en"));
    // Ids are compared without regard to case, so T_CASE finds t_case.
    QCOMPARE(i->GetDesc_ExtTextCol(false, "T_CASE"), QString("lower"));
    // Of two texts with the same id, the first one is returned.
    QCOMPARE(i->GetDesc_ExtTextCol(false, "T_DUP"), QString("first"));
    // Letter case beyond ASCII: the umlaut's small letter, and the Kelvin
    // sign, whose small letter is the ASCII k.
    QCOMPARE(i->GetDesc_ExtTextCol(false, QString::fromUtf8("t_\xC3\xA4rger")), QString("umlaut"));
    QCOMPARE(i->GetDesc_ExtTextCol(false, "k_sign"), QString("kelvin"));
    QString v = "x";
    // An id present without a value gives true and empties v; an absent id gives false.
    QVERIFY(i->ExtTextCol.Get_Value_From_ID("T_NOVAL", v));
    QVERIFY(v.isEmpty());
    QVERIFY(!i->ExtTextCol.Get_Value_From_ID("T_MISSING", v));
    QCOMPARE(i->GetDesc_ExtTextCol(false, "T_OTHER"), QString("o")); // any element in a description
    // An id with no text, here the vendor name, comes back unchanged; so does STD_ONLY, which only
    // the standard texts hold.
    QCOMPARE(i->GetDesc_ExtTextCol(false, "Acme"), QString("Acme"));
    QCOMPARE(i->GetDesc_ExtTextCol(false, "STD_ONLY"), QString("STD_ONLY"));
    // GetDesc_ExtTextCol2 searches the device texts first; if nothing matches, the id itself comes
    // back.
    QCOMPARE(i->GetDesc_ExtTextCol2("T_DN"), QString("Sensor"));
    QCOMPARE(i->GetDesc_ExtTextCol2("nothing"), QString("nothing"));
    if (simple)
        return;
    QCOMPARE(i->GetDesc_ExtTextCol(true, "STD_NOT_TEXT"), QString("STD_NOT_TEXT")); // only Text in the standard
    // After a full decode GetDesc_ExtTextCol2 also reaches the standard texts.
    QCOMPARE(i->GetDesc_ExtTextCol2("STD_ONLY"), QString("standard text"));
    // Reading the texts again replaces them rather than adding to them.
    const qsizetype ids = i->ExtTextCol.List_Ids.size();
    QVERIFY(i->Read_ExternalTextCollection());
    QCOMPARE(i->ExtTextCol.List_Ids.size(), ids);
    QCOMPARE(i->ExtTextCol.PriLang_Values.size(), ids);

    // Without a text collection every look-up fails.
    QByteArray noTexts = Iodd("");
    // Cuts the whole text collection; 25 is the length of "</ExternalTextCollection>".
    noTexts.remove(noTexts.indexOf("<ExternalTextCollection>"),
                   noTexts.indexOf("</ExternalTextCollection>") + 25 - noTexts.indexOf("<ExternalTextCollection>"));
    TIODD *n = Decode(noTexts);
    QVERIFY(n);
    QVERIFY(!n->ExtTextCol.Get_Value_From_ID("T_DN", v));
}

// Each row is fed both to the simple decode and to the tree-based reference decode. `decodes` says
// whether both succeed.
void TestIoddReader::simpleDecodeLikeTheTree_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("decodes");
    // A bare IODevice with no declaration or namespace and a de primary language. It wraps the
    // given identity, and `texts` defaults to one Text.
    auto doc = [](const QByteArray &identity, const QByteArray &texts = "<Text id=\"T\" value=\"v\"/>") {
        return "<IODevice><ProfileBody>" + identity
               + "</ProfileBody><ExternalTextCollection><PrimaryLanguage xml:lang=\"de\">" + texts
               + "</PrimaryLanguage></ExternalTextCollection></IODevice>";
    };
    const QByteArray identity =
            "<DeviceIdentity vendorId=\"1\" vendorName=\"V\" deviceId=\"2\"><VendorText textId=\"VT\"/>"
            "<VendorUrl textId=\"VU\"/><VendorLogo name=\"logo.png\"/><DeviceName textId=\"DN\"/>"
            "<DeviceFamily textId=\"DF\"/><DeviceVariantCollection><DeviceVariant productId=\"P\" deviceSymbol=\"S\" "
            "deviceIcon=\"I\"><Name textId=\"N\"/><Description textId=\"D\"/></DeviceVariant></DeviceVariantCollection>"
            "</DeviceIdentity>";
    QTest::newRow("whole identity") << Iodd("") << true;
    QTest::newRow("every part") << doc(identity) << true;
    // Repeated parts: only the first DeviceIdentity, DeviceName, DeviceVariantCollection and Name
    // count, and only the first identity's attributes.
    QTest::newRow("first of each part, attributes of the first only") << doc(
            "<DeviceIdentity vendorName=\"A\"><DeviceName/><DeviceName textId=\"second\"/>"
            "<DeviceVariantCollection><DeviceVariant productId=\"P1\"><Name textId=\"N1\"/><Name textId=\"N2\"/>"
            "</DeviceVariant><Other/><DeviceVariant productId=\"P2\"/></DeviceVariantCollection>"
            "<DeviceVariantCollection><DeviceVariant productId=\"P3\"/></DeviceVariantCollection></DeviceIdentity>"
            "<DeviceIdentity vendorName=\"B\"/>") << true;
    // Unprefixed parts sit in the default namespace and prefixed ones in another. The prefixed
    // vendorId and the prefixed variant are not taken, as their values say.
    QTest::newRow("parts in a namespace, with and without prefix") << QByteArray(
            "<i:IODevice xmlns:i=\"urn:i\" xmlns=\"urn:d\"><ProfileBody><i:DeviceIdentity vendorName=\"V\" "
            "i:vendorId=\"prefixed attributes are other attributes\"><i:DeviceName textId=\"DN\"/>"
            "<DeviceVariantCollection><i:DeviceVariant productId=\"a prefixed variant is not taken\"/>"
            "<DeviceVariant productId=\"P\"/></DeviceVariantCollection></i:DeviceIdentity></ProfileBody>"
            "<i:ExternalTextCollection><PrimaryLanguage><i:Text id=\"DN\" value=\"v\"/></PrimaryLanguage>"
            "</i:ExternalTextCollection></i:IODevice>") << true;
    // Texts before the body, several PrimaryLanguage blocks, a second empty collection, and texts
    // without id or value.
    QTest::newRow("texts before the body, any element, missing attributes") << QByteArray(
            "<IODevice><ExternalTextCollection><PrimaryLanguage><Text id=\"A\"/><Other value=\"o\"/>"
            "<!-- c --><Text/></PrimaryLanguage><PrimaryLanguage><Text id=\"B\" value=\"b\"/></PrimaryLanguage>"
            "</ExternalTextCollection><ExternalTextCollection/><ProfileBody/></IODevice>")
                                                                            << true;
    // Entity and character references, plus tabs and line breaks inside attribute values, must
    // come out the same in both decodes.
    QTest::newRow("references and blanks in values")
            << doc("<DeviceIdentity vendorName=\"A &amp; B&#x21;\r\n\tC&#9;\"/>",
                   "<Text id=\"T\" value=\"&lt;&#x10FFFF;&quot;\xE2\x82\xAC\"/>")
            << true;
    QTest::newRow("UTF-8 byte order mark")
            << "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>" + doc(identity) << true;
    QTest::newRow("windows-1252") << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
                                             + doc("<DeviceIdentity vendorName=\"M\xFC\x80\"/>")
                                  << true;
    // The UTF-16 row writes the QString's code units as raw bytes, two per unit. Hence size() * 2
    // bytes, after a two-byte byte order mark.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>")
                         + QString::fromUtf8(doc("<DeviceIdentity vendorName=\"\xE2\x82\xAC\"/>"));
    QTest::newRow("UTF-16 with byte order mark")
            << QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)
            << true;
    // No ProfileBody, or a root other than IODevice, fails both decodes.
    QTest::newRow("no profile body") << QByteArray("<IODevice><ExternalTextCollection/></IODevice>") << false;
    QTest::newRow("other root") << QByteArray("<IODD><ProfileBody/></IODD>") << false;
}

// The simple decode's one pass takes what the readers of the full decode
// take from the file's tree.
void TestIoddReader::simpleDecodeLikeTheTree()
{
    // Compares the simple decode with Tree_Simple_Decode, the reference that reads through the
    // file's tree.
    QFETCH(QByteArray, xml);
    QFETCH(bool, decodes);
    const QString f = Write_Fixture(dir_, QStringLiteral("tree%1.xml").arg(++n_), xml);
    TIODD pass, tree;
    QCOMPARE(pass.Decode_IODD(f, true, false), decodes);
    // Both decodes must agree on success before their identity and texts are compared.
    QCOMPARE(Tree_Simple_Decode(f, tree), decodes);
    if (decodes)
        QCOMPARE(Identity_And_Texts(pass), Identity_And_Texts(tree));
    else
        QVERIFY(pass.ExtTextCol.List_Ids.isEmpty());
    // The simple decode builds no document tree: Xml1 has no child even after a successful pass.
    QVERIFY(!pass.Xml1.first_child()); // no tree
}

// Menus of every entry kind, and process-data scaling taken from menu entries.
void TestIoddReader::menus()
{
    // M1 has two Names, a variable reference with a button, a record item reference with a button,
    // and two menu references, one with a condition. M3 and M4 both scale V_ProcessDataInput, and
    // M3 also scales V_ProcessDataOutput.
    TIODD *i = Decode(Iodd("<UserInterface><MenuCollection><!-- c -->"
                           "<Menu id=\"M1\"><Name textId=\"N1\"/><Name textId=\"N2\"/>"
                           "<VariableRef variableId=\"V_A\" gradient=\"0.1\" offset=\"2\" unitCode=\"1001\" "
                           "accessRightRestriction=\"ro \" displayFormat=\"Dec.1\">"
                           "<Button buttonValue=\"true\"><Description textId=\"BD\"/><ActionStartedMessage "
                           "textId=\"BA\"/></Button></VariableRef>"
                           "<RecordItemRef variableId=\"V_R\" subindex=\"2\" accessRightRestriction=\"r\"><Button "
                           "buttonValue=\"5\"/></RecordItemRef>"
                           "<MenuRef menuId=\"M2\"/><MenuRef menuId=\"M3\"><Condition variableId=\"V_C\" "
                           "subindex=\"1\" value=\"3\"/></MenuRef>"
                           "<Other/></Menu>"
                           "<Foo id=\"M2\"/>"
                           "<Menu id=\"M3\"><VariableRef variableId=\"V_ProcessDataInput\" gradient=\"0.5\"/>"
                           "<VariableRef variableId=\"V_ProcessDataOutput\" offset=\"1\"/>"
                           "<RecordItemRef variableId=\"V_ProcessDataInput\" subindex=\"2\" unitCode=\"1342\"/></Menu>"
                           "<Menu id=\"M4\"><VariableRef variableId=\"V_ProcessDataInput\" gradient=\"0.1\"/></Menu>"
                           "</MenuCollection></UserInterface>"
                           "<ProcessDataCollection><ProcessData><ProcessDataIn "
                           "bitLength=\"8\"/></ProcessData></ProcessDataCollection>"));
    QVERIFY(i);
    const auto &menus = i->ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List;
    QCOMPARE(menus.size(), size_t(4));
    QCOMPARE(menus[1]->Id, QString("M2")); // any element becomes a menu
    const TMenu &m = *menus[0];
    // For the menu Name the last element wins.
    QCOMPARE(m.Name, QString("N2"));
    // Four entries; the Other element in M1 is skipped.
    QCOMPARE(m.MenuVariableRef_List.size(), size_t(4));
    auto *vr = dynamic_cast<TMenuVariableRef *>(m.MenuVariableRef_List[0].get());
    QVERIFY(vr);
    QCOMPARE(vr->UnitCode, QString("1001"));
    QCOMPARE(vr->DisplayFormat, QString("Dec.1"));
    // "ro " with a trailing blank still reads as Read Only, while "r" gives an empty text.
    QCOMPARE(vr->Get_AccessRights(), QString("Read Only"));
    QCOMPARE(vr->Button->Description, QString("BD"));
    QCOMPARE(vr->Button->ActionStartMessage, QString("BA"));
    // The button value "true" gives 1.
    QCOMPARE(vr->Button->GetBtnValue(), qint64(1));
    auto *rr = dynamic_cast<TMenuRecordItemRef *>(m.MenuVariableRef_List[1].get());
    QVERIFY(rr);
    QCOMPARE(rr->SubIndex, QString("2"));
    QCOMPARE(rr->Get_AccessRights(), QString());
    QCOMPARE(rr->Button->GetBtnValue(), qint64(5));
    auto *m2 = dynamic_cast<TMenuref *>(m.MenuVariableRef_List[2].get());
    QVERIFY(m2 && !m2->ConditionPresent && m2->CondVarId.isEmpty());
    auto *m3 = dynamic_cast<TMenuref *>(m.MenuVariableRef_List[3].get());
    QVERIFY(m3 && m3->ConditionPresent);
    QCOMPARE(m3->CondValue, QString("3"));

    // Process-data scaling from the menus: the last match wins; a missing
    // gradient or offset gives its default, a missing unit an empty text.
    const TProcessDataInOut &in =
            *i->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List[0]->ProcessDataIn;
    // Second flag: variable references (true) or record item references at the given sub-index
    // (false); third flag: input (true) or output (false). M4 is the last match, so 0.1 holds, and
    // its missing offset gives 0 rather than an earlier value.
    QCOMPARE(in.Get_Gradient(i, true, true, ""), QString("0.1"));
    QCOMPARE(in.Get_Offset(i, true, true, ""), QString("0"));
    QCOMPARE(in.Get_Gradient(i, true, false, ""), QString("1"));
    // The output's only entry, in M3, gives offset 1 and no gradient, so the gradient is 1.
    QCOMPARE(in.Get_Offset(i, true, false, ""), QString("1"));
    QCOMPARE(in.Get_UnitCode(i, true, false, ""), QString());
    QCOMPARE(in.Get_UnitCode(i, false, true, "2"), QString("1342"));
    // Sub-index 3 matches no entry, so the defaults 1 and 0 come back.
    QCOMPARE(in.Get_Gradient(i, false, true, "3"), QString("1"));
    QCOMPARE(in.Get_Offset(i, false, true, "3"), QString("0"));
}

// The scaling a process-data item finds in the menus. Each menu is one
// entry for the input process data: a variable reference for a simple item,
// a reference to sub-index 2 for a record item.
void TestIoddReader::processDataScaling_data()
{
    // menus holds each menu entry's attributes, `simple` whether the entry is a variable or a
    // record item reference, and scaling the expected gradient, offset and unit code.
    QTest::addColumn<QByteArrayList>("menus");
    QTest::addColumn<bool>("simple");
    QTest::addColumn<QStringList>("scaling"); // gradient, offset, unit code
    // Names for the `simple` column: S for a variable reference, R for a record item reference.
    const bool S = true, R = false;
    QTest::newRow("gradient without offset")
            << QByteArrayList{"gradient=\"0.1\" unitCode=\"1001\""} << S << QStringList{"0.1", "0", "1001"};
    QTest::newRow("offset without gradient") << QByteArrayList{"offset=\"-40\""} << S << QStringList{"1", "-40", ""};
    QTest::newRow("both") << QByteArrayList{"gradient=\"0.5\" offset=\"3\" unitCode=\"1001\""} << S
                          << QStringList{"0.5", "3", "1001"};
    QTest::newRow("neither") << QByteArrayList{"unitCode=\"1342\""} << S << QStringList{"1", "0", "1342"};
    QTest::newRow("no entry") << QByteArrayList{} << S << QStringList{"1", "0", ""};
    // The last matching menu decides all three values; its missing offset and unit give the
    // defaults, not the first menu's 3 and 1001.
    QTest::newRow("two menus, the last without offset and unit")
            << QByteArrayList{"gradient=\"0.5\" offset=\"3\" unitCode=\"1001\"", "gradient=\"0.25\""} << S
            << QStringList{"0.25", "0", ""};
    QTest::newRow("two menus, the last without gradient")
            << QByteArrayList{"gradient=\"0.5\" offset=\"3\"", "offset=\"7\""} << S << QStringList{"1", "7", ""};
    QTest::newRow("record item, gradient without offset")
            << QByteArrayList{"gradient=\"0.01\" unitCode=\"1010\""} << R << QStringList{"0.01", "0", "1010"};
    QTest::newRow("record item, offset without gradient")
            << QByteArrayList{"offset=\"32\""} << R << QStringList{"1", "32", ""};
    QTest::newRow("record item, two menus, the last without offset")
            << QByteArrayList{"gradient=\"0.18\" offset=\"32\"", "gradient=\"0.1\""} << R
            << QStringList{"0.1", "0", ""};
}

void TestIoddReader::processDataScaling()
{
    QFETCH(QByteArrayList, menus);
    QFETCH(bool, simple);
    QFETCH(QStringList, scaling);
    // Scaling_Menus builds one menu per entry; 0 gives variable references and 2 record item
    // references at sub-index 2.
    const QByteArray collection = Scaling_Menus(menus, simple ? 0 : 2);
    TIODD *i = Decode(Iodd("<ProcessDataCollection><ProcessData><ProcessDataIn bitLength=\"16\"/></ProcessData>"
                           "</ProcessDataCollection><UserInterface><MenuCollection>"
                           + collection + "</MenuCollection></UserInterface>"));
    QVERIFY(i);
    const TProcessDataInOut &in =
            *i->ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List[0]->ProcessDataIn;
    const QString sub = simple ? QString() : QStringLiteral("2");
    // For the record rows the lookup uses sub-index "2"; for simple rows the sub-index is empty.
    QCOMPARE(QStringList({in.Get_Gradient(i, simple, true, sub), in.Get_Offset(i, simple, true, sub),
                          in.Get_UnitCode(i, simple, true, sub)}),
             scaling);
    // the output's lookup and another sub-index find nothing
    QCOMPARE(QStringList({in.Get_Gradient(i, simple, false, sub), in.Get_Offset(i, simple, false, sub)}),
             QStringList({"1", "0"}));
    // Sub-index 1 matches none of the record entries, so the gradient default 1 comes back.
    if (!simple)
        QCOMPARE(in.Get_Gradient(i, false, true, QStringLiteral("1")), QStringLiteral("1"));
}

// Button value texts and the numbers GetBtnValue gives for them.
void TestIoddReader::buttonValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("true") << "true" << qint64(1);
    QTest::newRow("FALSE") << "FALSE" << qint64(0);
    QTest::newRow("-5") << "-5" << qint64(-5);
    QTest::newRow("abc") << "abc" << qint64(0);
    // Unreadable text gives 0, as does 2147483648, one past the largest 32-bit int.
    QTest::newRow("2147483648") << "2147483648" << qint64(0);
}

void TestIoddReader::buttonValues()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    // The button is filled directly, with no decode.
    TMenuButton b;
    b.buttonValue = text;
    QCOMPARE(b.GetBtnValue(), value);
}

// PhysicalLayer attributes against the raw BitRate text, the number Get_BitRate gives, and the
// minimum cycle time and SIO flag.
void TestIoddReader::physicalLayer_data()
{
    QTest::addColumn<QByteArray>("attrs");
    QTest::addColumn<QString>("bitRate");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<bool>("sio");
    // When both are present baudrate is kept over bitrate; Get_BitRate reads COM1 as 1. "TRUE "
    // with a blank still sets SIO.
    QTest::newRow("baudrate wins") << QByteArray(
            "bitrate=\"COM2\" baudrate=\"COM1\" minCycleTime=\"2300\" sioSupported=\"TRUE \"")
                                   << "COM1" << 1 << 2300 << true;
    // BitRate keeps the text as written, blanks included, while Get_BitRate still finds 3. "2.3"
    // is not a whole number and gives cycle time 0, and "1" does not set SIO.
    QTest::newRow("lower case with blanks")
            << QByteArray("bitrate=\" com3 \" minCycleTime=\"2.3\" sioSupported=\"1\"") << " com3 " << 3 << 0 << false;
    // Only texts of the form COM followed by a number give a rate; "38400" and a bare "COM" give
    // 0.
    QTest::newRow("number") << QByteArray("bitrate=\"38400\"") << "38400" << 0 << 0 << false;
    QTest::newRow("COM alone") << QByteArray("bitrate=\"COM\"") << "COM" << 0 << 0 << false;
    QTest::newRow("none") << QByteArray() << "" << 0 << 0 << false;
}

void TestIoddReader::physicalLayer()
{
    QFETCH(QByteArray, attrs);
    QFETCH(QString, bitRate);
    QFETCH(int, rate);
    QFETCH(int, cycle);
    QFETCH(bool, sio);
    // The CommNetworkProfile goes in the `extra` slot, between ProfileBody and the texts.
    TIODD *i = Decode(Iodd("", "", "1.1",
                           "<CommNetworkProfile><TransportLayers><PhysicalLayer " + attrs
                                   + " mSequenceCapability=\"7\"/></TransportLayers></CommNetworkProfile>"));
    QVERIFY(i);
    QCOMPARE(i->PhysicalLayer.BitRate, bitRate);
    QCOMPARE(i->PhysicalLayer.Get_BitRate(), rate);
    QCOMPARE(i->PhysicalLayer.Get_MinCycleTime(), cycle);
    QCOMPARE(i->PhysicalLayer.SIOSupported, sio);
    QCOMPARE(i->PhysicalLayer.MSequenceCapability, QString("7"));
    // The catalog's decode does not read the physical layer.
    TIODD *s = Decode(Iodd("", "", "1.1",
                           "<CommNetworkProfile><TransportLayers><PhysicalLayer bitrate=\"COM2\"/>"
                           "</TransportLayers></CommNetworkProfile>"),
                      true);
    QVERIFY(s && s->PhysicalLayer.BitRate.isEmpty());
}

// Builds the specialist role menu set from menus that cover strings, records, arrays, booleans,
// floats, buttons, standard references, a cycle and a condition.
void TestIoddReader::roleMenuSet()
{
    const QByteArray fn =
            "<DatatypeCollection>"
            "<Datatype id=\"REC\" xsi:type=\"RecordT\" bitLength=\"40\" subindexAccessSupported=\"false\">"
            "<RecordItem subindex=\"1\" bitOffset=\"32\"><SimpleDatatype xsi:type=\"UIntegerT\" "
            "bitLength=\"8\"/></RecordItem>"
            "<RecordItem subindex=\"2\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"IntegerT\" "
            "bitLength=\"32\"/></RecordItem></Datatype>"
            "<Datatype id=\"REC2\" xsi:type=\"RecordT\" bitLength=\"16\">"
            "<RecordItem subindex=\"1\" bitOffset=\"8\"><SimpleDatatype xsi:type=\"UIntegerT\" "
            "bitLength=\"8\"/></RecordItem></Datatype>"
            "</DatatypeCollection>"
            "<VariableCollection>"
            "<Variable id=\"V_Name\" index=\"64\" accessRights=\"rw\" defaultValue=\"abc\"><Datatype "
            "xsi:type=\"StringT\" fixedLength=\"8\"/></Variable>"
            "<Variable id=\"V_Rec\" index=\"65\" accessRights=\"rw\"><DatatypeRef datatypeId=\"REC\"/>"
            "<RecordItemInfo subindex=\"2\" defaultValue=\"-7\"/></Variable>"
            "<Variable id=\"V_Rec2\" index=\"66\" accessRights=\"rw\"><DatatypeRef datatypeId=\"REC2\"/></Variable>"
            "<Variable id=\"V_Arr\" index=\"67\" accessRights=\"rw\"><Datatype xsi:type=\"ArrayT\" count=\"4\" "
            "subindexAccessSupported=\"false\">"
            "<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"16\"/></Datatype></Variable>"
            "<Variable id=\"V_Flag\" index=\"68\" accessRights=\"rw\" defaultValue=\"1\"><Datatype "
            "xsi:type=\"BooleanT\"/></Variable>"
            "<Variable id=\"V_Gain\" index=\"69\" accessRights=\"rw\" defaultValue=\"2.5\"><Datatype "
            "xsi:type=\"Float32T\"/></Variable>"
            "<Variable id=\"V_Bad\" index=\"70\" accessRights=\"rw\" defaultValue=\"x\"><Datatype "
            "xsi:type=\"Float32T\"/></Variable>"
            "<Variable id=\"V_Mode\" index=\"71\" accessRights=\"rw\" defaultValue=\"TRUE\"><Datatype "
            "xsi:type=\"BooleanT\"/></Variable>"
            "<StdVariableRef id=\"V_Std24\" defaultValue=\"5\"/>"
            "<StdVariableRef id=\"V_SystemCommand\"/>"
            "<StdVariableRef id=\"V_StdArr\" fixedLengthRestriction=\"3\"/>"
            "</VariableCollection>"
            "<UserInterface><MenuCollection>"
            "<Menu id=\"M_Ident\"><VariableRef variableId=\"V_Name\"/><VariableRef variableId=\"V_Std24\"/>"
            "<MenuRef menuId=\"M_Loop\"/></Menu>"
            "<Menu id=\"M_Loop\"><MenuRef menuId=\"M_Ident\"/></Menu>"
            "<Menu id=\"M_Param\"><VariableRef variableId=\"V_Name\"/><VariableRef variableId=\"V_Rec\"/>"
            "<RecordItemRef variableId=\"V_Rec\" subindex=\"2\"/><RecordItemRef variableId=\"V_Rec\" subindex=\"02\"/>"
            "<VariableRef variableId=\"V_Rec2\"/>"
            "<VariableRef variableId=\"V_Arr\"/><VariableRef variableId=\"V_Flag\"/><VariableRef "
            "variableId=\"V_Gain\"/>"
            "<VariableRef variableId=\"V_Bad\"/><VariableRef variableId=\"V_Mode\"/><VariableRef "
            "variableId=\"V_Nowhere\"/>"
            "<VariableRef variableId=\"V_SystemCommand\"><Button buttonValue=\"128\"/></VariableRef>"
            "<VariableRef variableId=\"V_SystemCommand\"><Button buttonValue=\"130\"/></VariableRef>"
            "</Menu>"
            "<Menu id=\"M_Obs\"><VariableRef variableId=\"V_ProcessDataInput\"/><VariableRef variableId=\"V_Name\"/>"
            "<MenuRef menuId=\"M_Sub\"><Condition variableId=\"V_Mode\" value=\"1\"/></MenuRef></Menu>"
            "<Menu id=\"M_Sub\"><VariableRef variableId=\"V_Flag\"/></Menu>"
            "<Menu id=\"M_Diag\"><VariableRef variableId=\"V_StdArr\"/></Menu>"
            "</MenuCollection>"
            "<ObserverRoleMenuSet><IdentificationMenu menuId=\"M_Other\"/></ObserverRoleMenuSet>"
            "<SpecialistRoleMenuSet><IdentificationMenu menuId=\"M_Ident\"/><ParameterMenu menuId=\"M_Param\"/>"
            "<ObservationMenu menuId=\"M_Obs\"/><DiagnosisMenu menuId=\"M_Diag\"/></SpecialistRoleMenuSet>"
            "</UserInterface>";
    // The third argument asks Decode_IODD to build MenuSRSet.
    TIODD *i = Decode(Iodd(fn), false, true);
    QVERIFY(i);
    QVERIFY(i->MenuSRSet);
    const TMenuSet &s = *i->MenuSRSet;
    // The ids come from SpecialistRoleMenuSet. The observer set's M_Other, named in no menu, is
    // not used here.
    QCOMPARE(s.Ident_MenuId, QString("M_Ident"));
    QCOMPARE(s.Diagn_MenuId, QString("M_Diag"));

    // One entry per (variable, sub-index text); both pages refer to it.
    const TMenuSetVar *name = s.Find_Var("V_Name", "");
    QVERIFY(name);
    // The identification and parameter pages hold the same object pointer for V_Name.
    QCOMPARE(s.ListObjIdent[0], static_cast<const TIODDObject *>(name));
    QCOMPARE(s.ListObjParam[0], static_cast<const TIODDObject *>(name));
    // The string default "abc" becomes the entry's value.
    QCOMPARE(name->Value.toString(), QString("abc"));
    QCOMPARE(s.ListObjIdent.size(), size_t(2)); // the cycle back to M_Ident adds nothing

    // Standard reference: its default is copied into the standard variable.
    const TMenuSetVar *std24 = s.Find_Var("V_Std24", "");
    QVERIFY(std24 && std24->RealVar);
    QCOMPARE(std24->RealVar->DefaultValue, QString("5"));
    QCOMPARE(std24->Value.toLongLong(), 5LL);
    QCOMPARE(std24->BitLenght, 8);

    // Record: items 1 and 2 from the whole reference; "02" is a third entry.
    const TMenuSetVar *r1 = s.Find_Var("V_Rec", "1");
    const TMenuSetVar *r2 = s.Find_Var("V_Rec", "2");
    QVERIFY(r1 && r2 && s.Find_Var("V_Rec", "02"));
    QVERIFY(!r1->SubIndexAccessSup);
    // SubIndexAccessSupLen counts the whole record in octets: 40 / 8 = 5.
    QCOMPARE(r1->SubIndexAccessSupLen, 5);
    QCOMPARE(r1->SubIndexAccSupBitOffset, 32);
    QCOMPARE(r2->SubIndexAccSupBitOffset, 0);
    QCOMPARE(r2->Value.toLongLong(), -7LL);
    QCOMPARE(r2->BitLenght, 32);
    QCOMPARE(s.Find_Var("V_Rec", "02")->SubIndexAccSupBitOffset, 0); // "02" reads as item 2
    // REC2 has no subindexAccessSupported attribute and takes the default, true.
    QVERIFY(s.Find_Var("V_Rec2", "1")->SubIndexAccessSup);

    // Array of 4 x 16 bits without sub-index access.
    for (int k = 1; k <= 4; ++k) {
        const TMenuSetVar *a = s.Find_Var("V_Arr", QString::number(k));
        QVERIFY(a);
        QVERIFY(!a->SubIndexAccessSup);
        QCOMPARE(a->SubIndexAccessSupLen, 8);
        QCOMPARE(a->SubIndexAccSupBitOffset, 16 * (k - 1));
        QCOMPARE(a->BitLenght, 16);
    }
    // No entry exists past the array's count.
    QVERIFY(!s.Find_Var("V_Arr", "5"));

    // Default conversions.
    QCOMPARE(s.Find_Var("V_Flag", "")->Value, QVariant(true));
    QCOMPARE(s.Find_Var("V_Mode", "")->Value, QVariant(true));
    QCOMPARE(s.Find_Var("V_Gain", "")->Value.toDouble(), 2.5);
    QCOMPARE(s.Find_Var("V_Bad", "")->Value.toDouble(), 0.0);
    const TMenuSetVar *nowhere = s.Find_Var("V_Nowhere", "");
    // A reference to an undefined variable still gets an entry, with neither RealVar nor SDT.
    QVERIFY(nowhere && !nowhere->RealVar && !nowhere->SDT);

    // Buttons: one value entry, two buttons sharing its position.
    const TMenuSetVar *cmd = s.Find_Var("V_SystemCommand", "");
    QVERIFY(cmd);
    QCOMPARE(cmd->BitLenght, 8);
    QCOMPARE(s.ListBtn.size(), size_t(2));
    const int cmdIdx = TMenuCollection::GetIndexVar(cmd, s.ListVar);
    QCOMPARE(s.ListBtn[0]->IndexVar, cmdIdx);
    QCOMPARE(s.ListBtn[1]->IndexVar, cmdIdx);
    QCOMPARE(s.ListBtn[1]->btnValue, qint64(130));
    QVERIFY(std::find(s.ListObjParam.begin(), s.ListObjParam.end(), static_cast<const TIODDObject *>(cmd))
            == s.ListObjParam.end());
    QCOMPARE(s.ListObjParam.back(), static_cast<TIODDObject *>(s.ListBtn[1].get()));

    // Observation page: empty; the condition variable is listed, flagged.
    QVERIFY(s.ListObjObser.empty());
    QVERIFY(s.Find_Var("V_Mode", "")->Condition);
    QVERIFY(!s.Find_Var("V_ProcessDataInput", ""));

    // Array restricted by the standard reference to 3 elements.
    QVERIFY(s.Find_Var("V_StdArr", "3"));
    QVERIFY(!s.Find_Var("V_StdArr", "4"));
    QCOMPARE(s.Find_Var("V_StdArr", "1")->BitLenght, 16);
    QCOMPARE(s.ListObjDiagn.size(), size_t(3));
}

// count 2000000000 is cut to the 255 elements sub-indices 1 to 255 can address. With 8-bit
// elements the length is 255 × 8 / 8 = 255 octets.
void TestIoddReader::roleMenuArrayBeyondSubIndexRange()
{
    // A count no sub-index can reach yields the 255 addressable elements, not millions of entries.
    TIODD *i = Decode(
            Iodd("<VariableCollection><Variable id=\"V_Big\" index=\"80\" accessRights=\"rw\">"
                 "<Datatype xsi:type=\"ArrayT\" count=\"2000000000\" subindexAccessSupported=\"false\">"
                 "<SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/></Datatype></Variable></VariableCollection>"
                 "<UserInterface><MenuCollection><Menu id=\"M\"><VariableRef variableId=\"V_Big\"/></Menu>"
                 "</MenuCollection><SpecialistRoleMenuSet><ParameterMenu menuId=\"M\"/></SpecialistRoleMenuSet>"
                 "</UserInterface>"),
            false, true);
    QVERIFY(i);
    const TMenuSet &s = *i->MenuSRSet;
    QCOMPARE(s.ListVar.size(), size_t(255));
    QVERIFY(s.Find_Var("V_Big", "255"));
    QCOMPARE(s.Find_Var("V_Big", "1")->SubIndexAccessSupLen, 255);
}

// Numbers in the file must be read with a dot whatever the Qt and C locales say.
void TestIoddReader::numbersIgnoreLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // setlocale returns null when the locale is missing; then only the Qt locale is changed.
    const char *c = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    QCOMPARE(QLocale().decimalPoint(), QString(","));
    TIODD *i = Decode(Iodd("<DatatypeCollection><Datatype id=\"F\" xsi:type=\"Float32T\"><SingleValue value=\"0.125\"/>"
                           "<ValueRange lowerValue=\"-1.5\" upperValue=\"2.75\"/><SingleValue "
                           "value=\"1,5\"/></Datatype></DatatypeCollection>"
                           "<VariableCollection><Variable id=\"V\" accessRights=\"rw\" "
                           "defaultValue=\"1.25\"><DatatypeRef datatypeId=\"F\"/></Variable>"
                           "</VariableCollection><UserInterface><MenuCollection><Menu id=\"M\"><VariableRef "
                           "variableId=\"V\"/></Menu>"
                           "</MenuCollection><SpecialistRoleMenuSet><ParameterMenu "
                           "menuId=\"M\"/></SpecialistRoleMenuSet></UserInterface>"),
                      false, true);
    // Both locales are put back before the checks, so a failing check cannot leave them changed
    // for later tests.
    QLocale::setDefault(saved);
    if (c)
        std::setlocale(LC_NUMERIC, "C");
    QVERIFY(i);
    const auto &vals =
            i->ProfileBody.DeviceFunction.DataTypeCollection.Get_DataType("F")->SimpleDataType->SingleValueRange;
    QCOMPARE(dynamic_cast<TFloat32ValueRangeT *>(vals[0].get())->Value, 0.125f);
    QCOMPARE(dynamic_cast<TFloat32ValueRangeT *>(vals[1].get())->LowerValue, -1.5f);
    QCOMPARE(dynamic_cast<TFloat32ValueRangeT *>(vals[1].get())->UpperValue, 2.75f);
    // "1,5" is not read as 1.5; it gives 0.
    QCOMPARE(dynamic_cast<TFloat32ValueRangeT *>(vals[2].get())->Value, 0.0f); // a comma is not an XML number
    // The default "1.25" of a variable referring to F also ignores the decimal comma.
    QCOMPARE(i->MenuSRSet->Find_Var("V", "")->Value.toDouble(), 1.25);
}

// Creates the main function with a QCoreApplication; the .moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TestIoddReader)
#include "tst_iodd_reader.moc"
