/*
 * Reads an IO-Link device description (an IODD XML file) into the TIODD object's profile, text and
 * standard-definition structures. Bytes declared in a non-UTF character set are first converted to
 * UTF-8. A conforming expat pass then checks them and refuses a DOCTYPE or an XML version other
 * than 1.0, and only after that are they loaded into a pugixml tree that the Read_ methods walk
 * section by section. A simple decode builds no tree: expat handlers, driven by depth and
 * first-seen flags, collect the device identity and the primary-language texts directly. The
 * standard-definitions file is chosen by the header's profile revision and parsed once per path,
 * in a mutex-guarded cache checked against modification time and size; it must be read before the
 * profile body, because standard variable and event references are resolved against it. Element
 * names are matched case-sensitively, by local name or as written, while element kinds and data
 * type names are compared trimmed and upper-cased.
 */
#include "iolink/iodd_reader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringConverter>
#include <QStringDecoder>
#include <algorithm>
#include <climits>
#include <cstring>
#include <expat.h>
#include <memory>
#include <type_traits>

#include "common/numbers.h"
#include "common/project_xml.h"

namespace {

// The namespace an xsi:type prefix must be bound to; Xsi_Type_Value compares the declaration's
// value to it byte for byte.
const char *const XSI_NS = "http://www.w3.org/2001/XMLSchema-instance";

// Strips a prefix at the first colon: "xsi:type" gives "type", and a name without a colon comes
// back unchanged.
inline const char *Local_Name(const char *n)
{
    const char *c = std::strchr(n, ':');
    return c ? c + 1 : n;
}

// First child element with that local name (case-sensitive), or a null node.
pugi::xml_node Child(pugi::xml_node n, const char *name)
{
    // Skips text, comments and other non-element nodes. A null n has no children, so Child calls
    // can be chained and simply end in a null node.
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::strcmp(Local_Name(c.name()), name) == 0)
            return c;
    return pugi::xml_node();
}

inline QString Str(const char *s)
{
    return QString::fromUtf8(s);
}

// A missing attribute gives an empty string, so absent and empty cannot be told apart here;
// Attr_If serves the reads that must keep an earlier value.
inline QString Attr(pugi::xml_node n, const char *name)
{
    return Str(n.attribute(name).value());
}

// Takes an attribute into target only when it is present.
inline void Attr_If(pugi::xml_node n, const char *name, QString &target)
{
    // An absent attribute leaves target as it was, so defaults and values set earlier survive.
    if (pugi::xml_attribute a = n.attribute(name))
        target = Str(a.value());
}

// A flag is True only when written exactly "true".
inline bool Flag(pugi::xml_node n, const char *name)
{
    // Case-sensitive and untrimmed: "True", " true" and a missing attribute all read as false.
    return std::strcmp(n.attribute(name).value(), "true") == 0;
}

inline int Int_Attr(pugi::xml_node n, const char *name, int fallback)
{
    pugi::xml_attribute a = n.attribute(name);
    if (!a)
        return fallback;
    // Up to nine decimal digits, the usual text, need no conversion.
    const char *v = a.value();
    int value = 0;
    size_t digits = 0;
    // Nine digits at most keep value below 1,000,000,000, inside a 32-bit int; a tenth digit stops
    // the loop and leaves the text to the full conversion.
    for (; v[digits] >= '0' && v[digits] <= '9' && digits < 9; ++digits)
        value = value * 10 + (v[digits] - '0');
    // Taken only when every character was a digit: "042" gives 42, while "-5", "+5", " 5" or
    // "1234567890" go to Str_To_Int_Def with the fallback.
    if (digits > 0 && v[digits] == '\0')
        return value;
    return Str_To_Int_Def(Str(v), fallback);
}

// An integer attribute without fallback: a text that is not an integer ends the decode.
int Int_Attr_Strict(pugi::xml_node n, const char *name)
{
    // Callers test that the attribute is present before calling.
    const QString t = Attr(n, name);
    const int a = Str_To_Int_Def(t, 0);
    // Str_To_Int_Def is asked twice with different defaults: readable text gives the same number
    // both times, unreadable text gives back each default. "0" yields 0 and 0 and passes; "abc"
    // yields 0 and 1 and throws.
    if (a == 0 && Str_To_Int_Def(t, 1) == 1)
        throw EIODDError(QStringLiteral("'%1' is not a valid integer value (attribute %2 of %3, offset %4)")
                                 .arg(t, Str(name), Str(n.name()), QString::number(qulonglong(n.offset_debug()))));
    return a;
}

// Bounds of the IO-Link format: a variable carries at most 232 octets, an
// array or a record at most 255 items (an 8-bit sub-index), an integer at
// most 64 bits and each process-data direction at most 32 octets. A value
// outside them takes the reader's fallback, or ends the decode where the
// value has none.
constexpr int Max_Variable_Octets = 232;
constexpr int Max_Sub_Items = 255;
constexpr int Max_Integer_Bits = 64;
// Counted in bits: 32 octets times 8.
constexpr int Max_Process_Data_Bits = 256;

// An integer attribute within [lo, hi]; `fallback` when missing, not a
// number or outside.
int Int_Attr_In(pugi::xml_node n, const char *name, int lo, int hi, int fallback)
{
    // Example with lo 0 and hi 64: bitLength="16" gives 16, while "72", "x" or a missing attribute
    // give the fallback.
    const int v = Int_Attr(n, name, fallback);
    return v < lo || v > hi ? fallback : v;
}

// A length in octets as bits (8 per octet); a length beyond what a variable
// can carry is not convertible and gives 0.
int Octets_As_Bits(pugi::xml_node n, const char *name)
{
    // fixedLength="16" gives 128; "233", "-1" or a non-number give 0, the same as an absent
    // attribute.
    return Int_Attr_In(n, name, 0, Max_Variable_Octets, 0) * 8;
}

inline qint64 Int64_Attr(pugi::xml_node n, const char *name)
{
    return IODD_To_Int64(Attr(n, name));
}

inline float Float_Attr(pugi::xml_node n, const char *name)
{
    return float(IODD_To_Float(Attr(n, name)));
}

// Text id of a child element ("Name", "Description", ...), or "".
inline QString Child_Text_Id(pugi::xml_node n, const char *child)
{
    // A missing child is a null node and Attr of a null node gives "", so a missing child and a
    // missing textId both give "".
    return Attr(Child(n, child), "textId");
}

// A name or value as the reader compares it: trimmed and upper-cased.
QString Upper_Trimmed(const char *text) { return Str(text).trimmed().toUpper(); }

// Upper_Trimmed(text) equals `upper` (ASCII capitals). ASCII texts (the
// format's names) are compared as they stand; a text with another character
// takes the whole way (such a character may trim or upper-case to ASCII).
bool Upper_Trimmed_Is(const char *text, const char *upper)
{
    // Blanks are space and the control characters tab through carriage return, the ASCII
    // characters QString::trimmed also strips.
    auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char *b = text;
    // The whole text is scanned before any comparison, so a non-ASCII byte anywhere, even past a
    // later mismatch, takes the QString path.
    for (const char *p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return Upper_Trimmed(text) == QLatin1String(upper);
    while (blank(static_cast<unsigned char>(*b)))
        ++b;
    // Walks text and upper together, upper-casing only a to z: "  DataType " against "DATATYPE"
    // skips two blanks and matches eight letters, and then upper is exhausted.
    for (; *b && *upper; ++b, ++upper) {
        const unsigned char c = static_cast<unsigned char>(*b);
        if ((c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c) != static_cast<unsigned char>(*upper))
            return false;
    }
    // upper was not fully matched, so the text is a proper prefix, e.g. "Data" against "DATATYPE".
    if (*upper)
        return false;
    // Only trailing blanks may follow: "DATATYPEREF" against "DATATYPE" stops at 'R' and gives
    // false.
    while (blank(static_cast<unsigned char>(*b)))
        ++b;
    return !*b;
}

// The element's kind (its name as written, trimmed and upper-cased) is `upper`.
inline bool Kind_Is(pugi::xml_node n, const char *upper) { return Upper_Trimmed_Is(n.name(), upper); }

inline bool Is_Element(pugi::xml_node n)
{
    return n.type() == pugi::node_element;
}

// Reads every child element of coll into a new list entry; an entry the
// reader refuses is dropped.
template <class T, class Reader> void Read_Owned_List(pugi::xml_node coll, OwnedList<T> &list, Reader read)
{
    for (pugi::xml_node c = coll.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        // Each entry is allocated before reading so the reader fills it in place; a refused entry
        // is freed when item leaves scope.
        auto item = std::make_unique<T>();
        if (read(c, *item))
            list.push_back(std::move(item));
    }
}

inline QString Element_Text(pugi::xml_node n)
{
    return Str(n.child_value()).trimmed();
}

// The xsi:type attribute: a "prefix:type" attribute whose prefix is bound to
// the XML Schema instance namespace on the element or one of its ancestors;
// "" when there is none.
const char *Xsi_Type_Value(pugi::xml_node n)
{
    // Any attribute whose local name is "type" is a candidate whatever its prefix; the namespace
    // binding of the prefix decides, not the spelling "xsi".
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const char *name = a.name();
        const char *colon = std::strchr(name, ':');
        if (!colon || std::strcmp(colon + 1, "type") != 0)
            continue;
        // The declaration name for the prefix, e.g. "xmlns:xsi" for "xsi:type".
        const std::string decl = "xmlns:" + std::string(name, size_t(colon - name));
        // Climbs from the element toward the root. The nearest declaration of the prefix is the
        // binding in force, so the first one found decides, and a binding to another namespace
        // ends the search for this attribute.
        for (pugi::xml_node p = n; p; p = p.parent()) {
            if (pugi::xml_attribute d = p.attribute(decl.c_str())) {
                if (std::strcmp(d.value(), XSI_NS) == 0)
                    return a.value();
                break;
            }
        }
    }
    // Also returned for a bare "type" attribute, which has no colon and so is never a candidate.
    return "";
}

// The data types by their xsi:type as the reader compares it; the first
// eight are the simple types.
struct Type_Name {
    // The spelling compared against, in ASCII capitals.
    const char *upper;
    // The value Type_Of returns on a match; it equals upper.
    QString name;
};
// Order matters: Is_Simple_Name looks only at the first Simple_Types entries, so the two complex
// types must stay last.
const Type_Name Type_Names[] = {
        {"BOOLEANT", QStringLiteral("BOOLEANT")}, {"UINTEGERT", QStringLiteral("UINTEGERT")},
        {"INTEGERT", QStringLiteral("INTEGERT")}, {"FLOAT32T", QStringLiteral("FLOAT32T")},
        {"STRINGT", QStringLiteral("STRINGT")},   {"OCTETSTRINGT", QStringLiteral("OCTETSTRINGT")},
        {"TIMET", QStringLiteral("TIMET")},       {"TIMESPANT", QStringLiteral("TIMESPANT")},
        {"ARRAYT", QStringLiteral("ARRAYT")},     {"RECORDT", QStringLiteral("RECORDT")}};
constexpr size_t Simple_Types = 8;

// The element's xsi:type trimmed and upper-cased.
QString Type_Of(pugi::xml_node n)
{
    // t is "" when there is no bound xsi:type; then no entry matches and the result is an empty
    // string.
    const char *t = Xsi_Type_Value(n);
    for (const Type_Name &k : Type_Names)
        if (Upper_Trimmed_Is(t, k.upper))
            return k.name;
    // An unknown type comes back trimmed and upper-cased as written, e.g. " myT " gives "MYT",
    // which Read_DataType treats as complex but neither array nor record.
    return Upper_Trimmed(t);
}

bool Is_Simple_Name(const QString &t)
{
    // Compares against the table's names, which Type_Of returns for every known type, so an exact
    // match suffices.
    return std::any_of(Type_Names, Type_Names + Simple_Types, [&](const Type_Name &k) { return t == k.name; });
}

pugi::xml_node Root_Named(const pugi::xml_document &doc, const char *name)
{
    // Only the document element's local name is compared, so a prefixed root such as "x:IODevice"
    // is accepted; a different root gives a null node that the callers' Child chains pass along.
    pugi::xml_node r = doc.document_element();
    if (!r || std::strcmp(Local_Name(r.name()), name) != 0)
        return pugi::xml_node();
    return r;
}

// ---- the conforming pass

// The tree parser is lenient (a second root element, text after the root,
// a repeated attribute, an undefined entity or a "<" in an attribute value
// pass unnoticed), so the bytes are first read by a conforming parser,
// expat, with namespaces processed (an undeclared prefix is an error). It
// stops at a document type declaration, which IODD files may not carry, and
// at an XML version other than 1.0. The simple decode and the catalog take
// what they need during this pass and build no tree.

// Names reach the handlers as "local", "uri<sep>local" or, when written with
// a prefix, "uri<sep>local<sep>prefix". No character of a name or of a
// namespace name can be this one.
constexpr char Name_Sep = '\x01';

// Data shared by expat's handlers for one pass. The callbacks receive it through XML_SetUserData
// and record why they stopped the parser, so Run_Pass can report the cause.
struct Pass_State {
    // Set by Run_Pass before parsing; the handlers need it to call XML_StopParser.
    XML_Parser parser = nullptr;
    bool doctype = false;
    // Version text of a declaration other than 1.0; it stays null otherwise, which Run_Pass tests
    // with isNull.
    QByteArray bad_version;
};

// Stops the parse at any DOCTYPE. A non-resumable stop makes XML_Parse fail, and the flag lets
// Run_Pass name the real cause instead of a generic abort.
void XMLCALL On_Doctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    auto *s = static_cast<Pass_State *>(data);
    s->doctype = true;
    XML_StopParser(s->parser, XML_FALSE);
}

// A declaration without a version passes; only a stated version other than "1.0" stops the parse.
void XMLCALL On_Xml_Decl(void *data, const XML_Char *version, const XML_Char *, int)
{
    auto *s = static_cast<Pass_State *>(data);
    if (version && std::strcmp(version, "1.0") != 0) {
        s->bad_version = version;
        XML_StopParser(s->parser, XML_FALSE);
    }
}

// The bytes the parsers read and whether they are told UTF-8 whatever the
// declaration says: any declared character set other than a UTF is decoded
// to UTF-8 first (into `converted`). After a UTF-8 byte order mark the
// declaration may name UTF-8 only.
const QByteArray &Parser_Input(const QByteArray &bytes, const QString &what, QByteArray &converted, bool &utf8)
{
    // After a conversion the bytes are UTF-8 while their declaration still names the old character
    // set, which is why the parsers are then forced to UTF-8.
    utf8 = TIODD::Convert_Character_Set(bytes, what, converted);
    if (utf8)
        return converted;
    // Without conversion, the declaration after a UTF-8 mark is checked: a name Qt does not know,
    // or one for another encoding, throws. A mark with no declared encoding leaves utf8 false and
    // the parsers detect the encoding themselves.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        const QByteArray declared = Xml_Declared_Encoding(bytes.mid(3));
        if (!declared.isEmpty()) {
            const auto e = QStringConverter::encodingForName(declared.constData());
            if (!e || *e != QStringConverter::Utf8)
                throw EIODDError(QStringLiteral("%1: not well-formed XML at line 1: encoding \"%2\" declared after a "
                                                "UTF-8 byte order mark")
                                         .arg(what, Str(declared.constData())));
            utf8 = true;
        }
    }
    return bytes;
}

// Runs the pass over `bytes` (as Parser_Input gives them) with the element
// handlers given (none: a check only); `state` is the handlers' data.
// Throws EIODDError with the reader's messages.
void Run_Pass(const QByteArray &bytes, bool utf8, const QString &what, Pass_State &state,
              XML_StartElementHandler start = nullptr, XML_EndElementHandler end = nullptr)
{
    // Namespace processing uses Name_Sep. When utf8 is set, the encoding argument overrides the
    // document's declaration; nullptr lets expat detect the encoding.
    const XML_Parser p = XML_ParserCreateNS(utf8 ? "UTF-8" : nullptr, Name_Sep);
    if (!p)
        throw std::bad_alloc();
    // Frees the parser on every exit, including the throws below.
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> owner(p, XML_ParserFree);
    state.parser = p;
    // Adds the prefix as a third part of each name, which Written_As needs to compare names as
    // written.
    XML_SetReturnNSTriplet(p, XML_TRUE);
    XML_SetUserData(p, &state);
    XML_SetStartDoctypeDeclHandler(p, On_Doctype);
    XML_SetXmlDeclHandler(p, On_Xml_Decl);
    // Without element handlers the pass only checks well-formedness and the DOCTYPE and version
    // rules.
    if (start || end)
        XML_SetElementHandler(p, start, end);
    // expat takes lengths as int: a file beyond that is read in parts.
    constexpr qsizetype part = qsizetype(1) << 30;
    bool ok = true;
    // Example: 2.5 GiB of bytes are fed as 1, 1 and 0.5 GiB, the third marked final. An empty
    // buffer makes one final call of length zero, which expat reports as an error because no
    // element was found.
    for (qsizetype at = 0; ok;) {
        const qsizetype n = qMin(part, bytes.size() - at);
        const bool last = at + n == bytes.size();
        // A failed part ends the loop at once; the flags the handlers set tell why.
        ok = XML_Parse(p, bytes.constData() + at, int(n), last) == XML_STATUS_OK;
        at += n;
        if (last)
            break;
    }
    if (ok)
        return;
    // Checked before the generic message because a handler's stop also shows up as a parse error;
    // the flags give the specific reason.
    if (state.doctype)
        throw EIODDError(QStringLiteral("%1: a document type declaration (DOCTYPE) is not allowed").arg(what));
    if (!state.bad_version.isNull())
        throw EIODDError(
                QStringLiteral("%1: not well-formed XML at line %2: unsupported XML version \"%3\"")
                        .arg(what, QString::number(XML_GetCurrentLineNumber(p)), Str(state.bad_version.constData())));
    throw EIODDError(QStringLiteral("%1: not well-formed XML at line %2: %3")
                             .arg(what, QString::number(XML_GetCurrentLineNumber(p)),
                                  Str(XML_ErrorString(XML_GetErrorCode(p)))));
}

// The local part of a name as the pass gives it.
inline const char *Pass_Local(const char *name)
{
    // Names without a namespace carry no separator and are returned whole.
    const char *sep = std::strchr(name, Name_Sep);
    return sep ? sep + 1 : name;
}

// The name's local part is `local`, as the tree's Child() compares names.
bool Local_Is(const char *name, const char *local)
{
    const char *l = Pass_Local(name);
    // Matches up to the end of local, after which the name's local part must also end, at the
    // string's end or at the separator before a prefix: "uri<sep>Name<sep>p" is "Name" but not
    // "Nam".
    while (*local && *l == *local) {
        ++l;
        ++local;
    }
    return !*local && (!*l || *l == Name_Sep);
}

// The name was written `qualified` ("prefix:local" or "local"), as the
// tree compares names and attribute names.
bool Written_As(const char *name, const char *qualified)
{
    // No namespace: the name arrives exactly as written.
    const char *sep = std::strchr(name, Name_Sep);
    if (!sep)
        return std::strcmp(name, qualified) == 0;
    const char *local = sep + 1;
    const char *sep2 = std::strchr(local, Name_Sep);
    // Namespace but no prefix (a default namespace): only the local part was written, e.g.
    // "DeviceVariant".
    if (!sep2)
        return std::strcmp(local, qualified) == 0;
    // With a prefix, qualified must be exactly prefix, colon and local: "uri<sep>lang<sep>xml"
    // matches "xml:lang" but neither "lang" nor "xml:language".
    const size_t prefix_len = std::strlen(sep2 + 1);
    const size_t local_len = size_t(sep2 - local);
    return std::strncmp(qualified, sep2 + 1, prefix_len) == 0 && qualified[prefix_len] == ':'
           && std::strncmp(qualified + prefix_len + 1, local, local_len) == 0
           && qualified[prefix_len + 1 + local_len] == '\0';
}

// The value of the attribute written `qualified`, or nullptr.
const char *Pass_Attr(const XML_Char **atts, const char *qualified)
{
    // expat's attribute array holds name and value in turn and ends with a null name; the first
    // match wins.
    for (; *atts; atts += 2)
        if (Written_As(atts[0], qualified))
            return atts[1];
    return nullptr;
}

inline void Pass_Attr_If(const XML_Char **atts, const char *qualified, QString &target)
{
    if (const char *v = Pass_Attr(atts, qualified))
        target = Str(v);
}

// What the simple decode reads of a description, taken during the pass:
// the root's first ProfileBody, its first DeviceIdentity (attributes, the
// text ids of its first VendorText, VendorUrl, DeviceName, DeviceFamily,
// the name of its first VendorLogo, and the DeviceVariant children of its
// first DeviceVariantCollection), and every child of the first
// PrimaryLanguage of the root's first ExternalTextCollection.
struct Identity_Scan : Pass_State {
    // Written directly as start tags arrive; owned by the caller.
    TDeviceIdentity *identity = nullptr;
    // Receives the language and then each text, in document order.
    TIODD::Text_Sink *texts = nullptr;
    // Depth of the element being handled, the root being 1; both handlers switch on it.
    int depth = 0;
    // Whether the root's local name is IODevice; nothing below the root is taken otherwise.
    bool is_iodd = false;
    // Each _seen flag keeps only the first matching element, and the matching in_ flag holds while
    // that element is open.
    bool body_seen = false, in_body = false;
    bool identity_seen = false, in_identity = false;
    bool vendor_text = false, vendor_url = false, vendor_logo = false, device_name = false, device_family = false;
    bool variants_seen = false, in_variants = false;
    TDeviceVariant *variant = nullptr; // the open DeviceVariant
    // Per variant: only its first Name and first Description count.
    bool variant_name = false, variant_description = false;
    bool texts_seen = false, in_texts = false;
    bool primary_seen = false, in_primary = false;
};

// Called by expat for each start tag, with the name in pass form and the attribute array. Depth is
// raised first, so the root is handled at 1 and each case reads one level of the identity or text
// part.
void XMLCALL Scan_Start(void *data, const XML_Char *name, const XML_Char **atts)
{
    // The handler data is the Pass_State base of the Identity_Scan that Scan_Identity registers,
    // so the cast goes back through that base.
    auto *s = static_cast<Identity_Scan *>(static_cast<Pass_State *>(data));
    switch (++s->depth) {
    case 1: s->is_iodd = Local_Is(name, "IODevice"); break;
    case 2:
        if (!s->is_iodd)
            break;
        // A second ProfileBody or ExternalTextCollection is ignored, because body_seen and
        // texts_seen stay set after the first one ends.
        if (!s->body_seen && Local_Is(name, "ProfileBody")) {
            s->body_seen = s->in_body = true;
        } else if (!s->texts_seen && Local_Is(name, "ExternalTextCollection")) {
            s->texts_seen = s->in_texts = true;
        }
        break;
    case 3:
        if (s->in_body && !s->identity_seen && Local_Is(name, "DeviceIdentity")) {
            s->identity_seen = s->in_identity = true;
            TDeviceIdentity &d = *s->identity;
            Pass_Attr_If(atts, "vendorId", d.VendorId);
            Pass_Attr_If(atts, "vendorName", d.VendorName);
            Pass_Attr_If(atts, "deviceId", d.DeviceId);
        } else if (s->in_texts && !s->primary_seen && Local_Is(name, "PrimaryLanguage")) {
            s->primary_seen = s->in_primary = true;
            const char *lang = Pass_Attr(atts, "xml:lang");
            // The sink learns the language before any text; Collection_Sink uses this to empty its
            // lists.
            s->texts->Primary_Language(lang ? lang : "");
        }
        break;
    case 4:
        if (s->in_primary) {
            const char *id = Pass_Attr(atts, "id");
            const char *value = Pass_Attr(atts, "value");
            // A missing id or value passes as "". The third argument tells the sink whether a
            // ProfileBody came earlier in the document.
            s->texts->Text(id ? id : "", value ? value : "", s->body_seen);
        } else if (s->in_identity) {
            TDeviceIdentity &d = *s->identity;
            // Takes the first element of one kind. Once the kind has been seen, or when the name
            // differs, it gives false so the next kind is tried.
            auto once = [&](bool &seen, const char *element, const char *attribute, QString &target) {
                if (seen || !Local_Is(name, element))
                    return false;
                seen = true;
                Pass_Attr_If(atts, attribute, target);
                return true;
            };
            // A matched identity child ends the case; only other children can open the
            // DeviceVariantCollection.
            if (once(s->vendor_text, "VendorText", "textId", d.VendorText)
                || once(s->vendor_url, "VendorUrl", "textId", d.VendorUrl)
                || once(s->vendor_logo, "VendorLogo", "name", d.VendorLogo)
                || once(s->device_name, "DeviceName", "textId", d.DeviceName)
                || once(s->device_family, "DeviceFamily", "textId", d.DeviceFamily))
                break;
            if (!s->variants_seen && Local_Is(name, "DeviceVariantCollection"))
                s->variants_seen = s->in_variants = true;
        }
        break;
    case 5:
        // Compared as written without prefix, the same way the tree decode compares DeviceVariant
        // against the raw element name.
        if (s->in_variants && Written_As(name, "DeviceVariant")) {
            auto v = std::make_unique<TDeviceVariant>();
            Pass_Attr_If(atts, "productId", v->ProductId);
            Pass_Attr_If(atts, "deviceSymbol", v->DeviceSymbol);
            Pass_Attr_If(atts, "deviceIcon", v->DeviceIcon);
            s->variant = v.get();
            // The Name and Description flags start afresh for each variant.
            s->variant_name = s->variant_description = false;
            // Appended when the element opens, so the list keeps document order and the variant's
            // children fill it through variant.
            s->identity->DeviceVariant_List.push_back(std::move(v));
        }
        break;
    case 6:
        // variant is set only while a DeviceVariant is open, so depth 6 under any other element
        // takes nothing.
        if (s->variant) {
            if (!s->variant_name && Local_Is(name, "Name")) {
                s->variant_name = true;
                Pass_Attr_If(atts, "textId", s->variant->Name);
            } else if (!s->variant_description && Local_Is(name, "Description")) {
                s->variant_description = true;
                Pass_Attr_If(atts, "textId", s->variant->Description);
            }
        }
        break;
    default: break;
    }
}

// Depth is lowered after the switch reads it, so the case matches the level of the element that
// closes and clears the in_ flags that level set.
void XMLCALL Scan_End(void *data, const XML_Char *)
{
    auto *s = static_cast<Identity_Scan *>(static_cast<Pass_State *>(data));
    switch (s->depth--) {
    // Elements at depth 2 are siblings, so clearing both flags ends whichever one was open.
    case 2: s->in_body = s->in_texts = false; break;
    case 3: s->in_identity = s->in_primary = false; break;
    case 4: s->in_variants = false; break;
    case 5: s->variant = nullptr; break;
    default: break;
    }
}

// The simple decode's texts: into the description's text collection,
// without its look-up index (a simple decode serves a few look-ups, which
// search the list in order).
class Collection_Sink : public TIODD::Text_Sink {
public:
    explicit Collection_Sink(TExtTextCol &col) : col_(col) {}
    // Replaces the language and drops any texts already in the collection before the first new
    // text arrives.
    void Primary_Language(const char *lang) override
    {
        col_.Lang_Code_Primary = Str(lang);
        col_.Erase_All();
    }
    // The flag about ProfileBody order is not used; id and value go into the two parallel lists at
    // the same position.
    void Text(const char *id, const char *value, bool) override
    {
        col_.List_Ids.append(Str(id));
        col_.PriLang_Values.append(Str(value));
    }

private:
    // Refers to the caller's collection, which must outlive the sink.
    TExtTextCol &col_;
};

// ---- standard definitions, parsed once per process per file

struct SD_Cache_Entry {
    // Modification time and size when parsed; Load_SD_Document parses again when either differs.
    QDateTime modified;
    qint64 size = 0;
    // Shared and read-only, so the cache and several TIODD objects can hold the same tree.
    std::shared_ptr<const pugi::xml_document> doc;
    std::shared_ptr<const TExtTextCol> texts; // read once from doc
};

// Function-local statics created on first use; this one mutex guards every access to the cache.
QMutex &SD_Cache_Mutex()
{
    static QMutex m;
    return m;
}

QHash<QString, SD_Cache_Entry> &SD_Cache()
{
    static QHash<QString, SD_Cache_Entry> c;
    return c;
}

bool Read_Text_Collection(pugi::xml_node root, TExtTextCol &col, bool textOnly);

// Returns the cached entry for the file's absolute path when time and size match; otherwise it
// parses the file again and replaces the entry. The lock is held through reading and parsing, so
// concurrent callers for one file parse it once, and a throw leaves the cache as it was.
SD_Cache_Entry Load_SD_Document(const QFileInfo &fi)
{
    const QString key = fi.absoluteFilePath();
    QMutexLocker lock(&SD_Cache_Mutex());
    auto it = SD_Cache().constFind(key);
    if (it != SD_Cache().constEnd() && it->modified == fi.lastModified() && it->size == fi.size())
        return *it;
    QFile f(key);
    if (!f.open(QIODevice::ReadOnly))
        throw EIODDError(QStringLiteral("Cannot read %1: %2").arg(key, f.errorString()));
    auto doc = std::make_shared<pugi::xml_document>();
    TIODD::Parse_Document(f.readAll(), *doc, key);
    auto texts = std::make_shared<TExtTextCol>();
    // A root other than IODDStandardDefinitions gives a null node, so texts stays empty; only Text
    // elements are taken.
    Read_Text_Collection(Root_Named(*doc, "IODDStandardDefinitions"), *texts, true);
    SD_Cache_Entry e;
    e.modified = fi.lastModified();
    e.size = fi.size();
    e.doc = doc;
    e.texts = texts;
    SD_Cache().insert(key, e);
    return e;
}

// The texts of a document: those of the first PrimaryLanguage of its first
// ExternalTextCollection (with textOnly, its Text elements only).
bool Read_Text_Collection(pugi::xml_node root, TExtTextCol &col, bool textOnly)
{
    // Only the first ExternalTextCollection and its first PrimaryLanguage are read. Returning
    // false when either is missing leaves col untouched.
    const pugi::xml_node etc = Child(root, "ExternalTextCollection");
    if (!etc)
        return false;
    const pugi::xml_node pl = Child(etc, "PrimaryLanguage");
    if (!pl)
        return false;
    col.Lang_Code_Primary = Attr(pl, "xml:lang");
    col.Erase_All();
    // Reserves for every child node, text and comments included, so the count is an upper bound on
    // the entries added.
    col.Reserve(std::distance(pl.children().begin(), pl.children().end()));
    for (pugi::xml_node c = pl.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        // Exact, case-sensitive raw name: in this mode a prefixed Text element is skipped.
        if (textOnly && std::strcmp(c.name(), "Text") != 0)
            continue;
        col.Add(Attr(c, "id"), Attr(c, "value"));
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- life cycle

TIODD::TIODD() = default;
TIODD::~TIODD() = default;

// Returns false when no conversion is needed: no declared encoding, or one starting with "utf-" in
// any case, "UTF-16" included. Otherwise the whole buffer is decoded with Qt's decoder for that
// name and re-encoded as UTF-8 into utf8. A Latin-1 text, for example, grows where characters
// above 127 appear, each becoming two bytes.
bool TIODD::Convert_Character_Set(const QByteArray &bytes, const QString &what, QByteArray &utf8)
{
    const QByteArray declared = Xml_Declared_Encoding(bytes).toLower();
    if (declared.isEmpty() || declared.startsWith("utf-"))
        return false;
    QStringDecoder dec(declared.constData());
    if (!dec.isValid())
        throw EIODDError(QStringLiteral("%1: unsupported character set \"%2\"").arg(what, Str(declared.constData())));
    const QString text = dec.decode(bytes);
    // A byte sequence invalid in the declared set ends the decode instead of being replaced.
    if (dec.hasError())
        throw EIODDError(QStringLiteral("%1: text is not valid %2").arg(what, Str(declared.constData())));
    utf8 = text.toUtf8();
    return true;
}

// Both parsers read the same buffer: expat first rejects what pugixml would let pass, then pugixml
// builds the tree. On a pugixml failure the tree is reset, so no partial document stays.
void TIODD::Parse_Document(const QByteArray &bytes, pugi::xml_document &doc, const QString &what)
{
    QByteArray converted;
    bool utf8 = false;
    const QByteArray &buf = Parser_Input(bytes, what, converted, utf8);
    Pass_State check;
    Run_Pass(buf, utf8, what, check);
    // The tree's encoding follows the same rule as the pass: UTF-8 when forced, otherwise pugixml
    // detects it.
    const pugi::xml_parse_result r = doc.load_buffer(buf.constData(), size_t(buf.size()), pugi::parse_default,
                                                     utf8 ? pugi::encoding_utf8 : pugi::encoding_auto);
    if (!r) {
        const qsizetype off = qMin<qsizetype>(qsizetype(r.offset), buf.size());
        const qsizetype line = buf.left(off).count('\n') + 1;
        doc.reset();
        throw EIODDError(QStringLiteral("%1: not well-formed XML at line %2: %3")
                                 .arg(what, QString::number(line), Str(r.description())));
    }
}

// True only when the root is IODevice and has a ProfileBody child. identity and texts are filled
// while the pass runs, so after false or a throw they may hold part of the data.
bool TIODD::Scan_Identity(const QByteArray &bytes, const QString &what, TDeviceIdentity &identity, Text_Sink &texts)
{
    QByteArray converted;
    bool utf8 = false;
    const QByteArray &buf = Parser_Input(bytes, what, converted, utf8);
    Identity_Scan scan;
    scan.identity = &identity;
    scan.texts = &texts;
    Run_Pass(buf, utf8, what, scan, Scan_Start, Scan_End);
    return scan.is_iodd && scan.body_seen;
}

// Drops only the cache's references: trees that TIODD objects already share stay alive through
// their shared pointers, and the next load parses the file again.
void TIODD::Clear_StandardDef_Cache()
{
    QMutexLocker lock(&SD_Cache_Mutex());
    SD_Cache().clear();
}

// False for an empty name or a path that is not a regular file; a file that exists but cannot be
// opened throws instead.
bool TIODD::Read_Description_File(const QString &file, QByteArray &bytes)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EIODDError(QStringLiteral("Cannot read %1: %2").arg(file, f.errorString()));
    bytes = f.readAll();
    return true;
}

// A false return means the file is absent, is not accepted by the simple scan, or lacks
// DocumentInfo or ProfileBody; malformed XML, unreadable files and strict values outside their
// rules throw EIODDError.
bool TIODD::Decode_IODD(const QString &IODD_FileName, bool Simple_Decode, bool Menu_Decode)
{
    QByteArray bytes;
    if (!Read_Description_File(IODD_FileName, bytes))
        return false;
    // Set before decoding, so it names the file even when the decode then fails.
    FIODD_FileName = IODD_FileName;
    if (Simple_Decode) {
        // Filled into locals and moved in only on success, so a refused or failing file leaves the
        // previous identity and texts in place.
        TDeviceIdentity identity;
        TExtTextCol texts;
        Collection_Sink sink(texts);
        if (!Scan_Identity(bytes, IODD_FileName, identity, sink))
            return false;
        ProfileBody.DeviceIdentity = std::move(identity);
        ExtTextCol = std::move(texts);
        return true;
    }
    Parse_Document(bytes, Xml1, IODD_FileName);
    // pugixml's load_buffer keeps its own copy, so the raw bytes can be released here.
    bytes.clear();

    if (!Read_DocumentInfo())
        return false;
    // The header comes before the standard definitions because its ProfileRevision picks which
    // definitions file is loaded.
    Read_ProfileHeader();
    // Must come before the profile body: StdVariableRef and StdEventRef entries are resolved
    // against the standard collections as they are read.
    Read_StandardDef();
    if (!Read_ProfileBody(false, Menu_Decode))
        return false;
    Read_ExternalTextCollection();
    Read_CommNetworkProfile();
    return true;
}

// ---------------------------------------------------------------- look-ups

QString TIODD::GetDesc_ExtTextCol(bool StdDef, const QString &Text) const
{
    // Looks in one collection only; an unknown id comes back unchanged, e.g. "TI_Unknown" gives
    // "TI_Unknown".
    QString v;
    if ((StdDef ? SD_ExtTextCol : ExtTextCol).Get_Value_From_ID(Text, v))
        return v;
    return Text;
}

QString TIODD::GetDesc_ExtTextCol2(const QString &Text) const
{
    QString v;
    // The device's own texts win; the standard texts are searched only when the id is not found
    // there.
    if (ExtTextCol.Get_Value_From_ID(Text, v) || SD_ExtTextCol.Get_Value_From_ID(Text, v))
        return v;
    return Text;
}

TEventData *TIODD::Get_Event_SD(int Code) const
{
    // Returns the first standard event with the code. The pointer is owned by SD_EventCollection
    // and stays valid while that list keeps the entry.
    for (const auto &e : SD_EventCollection.Event_List)
        if (e->Code == Code)
            return e.get();
    return nullptr;
}

int TIODD::Find_Var_SD(const QString &ID) const
{
    const auto &l = SD_VariableCollection.Var_List;
    // Searches Var_List only, not the standard references in StdVar_List; -1 when not found.
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i]->Id == ID)
            return int(i);
    return -1;
}

int TIODD::Find_DataType(const QString &ID_DataType, const TDataTypeCollection &DTC)
{
    return DTC.GetDTIndex(ID_DataType);
}

// ---------------------------------------------------------------- sections

bool TIODD::Read_DocumentInfo()
{
    // A root other than IODevice gives a null node, whose Child is null too, so the whole decode
    // is refused.
    const pugi::xml_node di = Child(Root_Named(Xml1, "IODevice"), "DocumentInfo");
    if (!di)
        return false;
    // Absent attributes become empty strings here, unlike the Attr_If reads elsewhere.
    DocumentInfo.Version = Attr(di, "version");
    DocumentInfo.ReleaseDate = Attr(di, "releaseDate");
    DocumentInfo.Copyright = Attr(di, "copyright");
    return true;
}

bool TIODD::Read_ProfileHeader()
{
    const pugi::xml_node ph = Child(Root_Named(Xml1, "IODevice"), "ProfileHeader");
    if (!ph)
        return false;
    // A field whose element is missing keeps its previous value.
    auto text = [&](pugi::xml_node parent, const char *name, QString &target) {
        if (pugi::xml_node c = Child(parent, name))
            target = Element_Text(c);
    };
    text(ph, "ProfileIdentification", ProfileHeader.ProfileIdentification);
    text(ph, "ProfileName", ProfileHeader.ProfileName);
    text(ph, "ProfileSource", ProfileHeader.ProfileSource);
    text(ph, "ProfileClassID", ProfileHeader.ProfileClassID);
    if (pugi::xml_node r = Child(ph, "ProfileRevision"))
        ProfileHeader.ProfileRevision = Element_Text(r) == QLatin1String("1.1") ? prPR11 : prPR10;
    const pugi::xml_node iso = Child(ph, "ISO15745Reference");
    // The ISO reference is optional; without it the header still counts as read.
    if (!iso)
        return true;
    text(iso, "ISO15745Part", ProfileHeader.ISO15745Part);
    text(iso, "ISO15745Edition", ProfileHeader.ISO15745Edition);
    text(iso, "ProfileTechnology", ProfileHeader.ProfileTechnology);
    return true;
}

bool TIODD::Read_ProfileBody(bool Simple_Decode, bool Menu_Decode)
{
    const pugi::xml_node pb = Child(Root_Named(Xml1, "IODevice"), "ProfileBody");
    if (!pb)
        return false;
    Read_ProfileBody_DeviceIdentity(pb);
    // Decode_IODD calls with false, so there the function sections are always read.
    if (Simple_Decode)
        return true;
    const pugi::xml_node df = Child(pb, "DeviceFunction");
    if (!df)
        return true;
    // Read in this fixed order; a missing section returns false and is skipped without stopping
    // the rest.
    Read_ProfileBody_DeviceFunction_Features(df);
    Read_ProfileBody_DeviceFunction_DataTypeCollection(df);
    Read_ProfileBody_DeviceFunction_VariableCollection(df);
    Read_ProfileBody_DeviceFunction_ProcessDataCollection(df);
    Read_ProfileBody_DeviceFunction_EventCollection(df);
    Read_ProfileBody_DeviceFunction_UserInterface(df, Menu_Decode);
    return true;
}

bool TIODD::Read_ProfileBody_DeviceIdentity(pugi::xml_node ProBody)
{
    const pugi::xml_node id = Child(ProBody, "DeviceIdentity");
    if (!id)
        return false;
    // Fields are set only where their attribute exists, and variants are appended to
    // DeviceVariant_List.
    TDeviceIdentity &d = ProfileBody.DeviceIdentity;
    Attr_If(id, "vendorId", d.VendorId);
    Attr_If(id, "vendorName", d.VendorName);
    Attr_If(id, "deviceId", d.DeviceId);
    auto textId = [&](const char *child, QString &target) {
        if (pugi::xml_node c = Child(id, child))
            Attr_If(c, "textId", target);
    };
    textId("VendorText", d.VendorText);
    textId("VendorUrl", d.VendorUrl);
    if (pugi::xml_node c = Child(id, "VendorLogo"))
        Attr_If(c, "name", d.VendorLogo);
    textId("DeviceName", d.DeviceName);
    textId("DeviceFamily", d.DeviceFamily);
    if (pugi::xml_node coll = Child(id, "DeviceVariantCollection")) {
        for (pugi::xml_node c = coll.first_child(); c; c = c.next_sibling()) {
            // Raw, case-sensitive name, so a prefixed DeviceVariant is skipped, the same way
            // Scan_Start compares it.
            if (!Is_Element(c) || std::strcmp(c.name(), "DeviceVariant") != 0)
                continue;
            auto v = std::make_unique<TDeviceVariant>();
            Attr_If(c, "productId", v->ProductId);
            Attr_If(c, "deviceSymbol", v->DeviceSymbol);
            Attr_If(c, "deviceIcon", v->DeviceIcon);
            if (pugi::xml_node n = Child(c, "Name"))
                Attr_If(n, "textId", v->Name);
            if (pugi::xml_node n = Child(c, "Description"))
                Attr_If(n, "textId", v->Description);
            d.DeviceVariant_List.push_back(std::move(v));
        }
    }
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_Features(pugi::xml_node DevFun)
{
    const pugi::xml_node f = Child(DevFun, "Features");
    if (!f)
        return false;
    TFeatures &F = ProfileBody.DeviceFunction.Features;
    F.BlockParameter = Flag(f, "blockParameter");
    F.DataStorage = Flag(f, "dataStorage");
    // Without SupportedAccessLocks the four SAL_ fields keep their previous values.
    if (pugi::xml_node sal = Child(f, "SupportedAccessLocks")) {
        F.SAL_LocalUserInterface = Flag(sal, "localUserInterface");
        F.SAL_DataStorage = Flag(sal, "dataStorage");
        F.SAL_Parameter = Flag(sal, "parameter");
        F.SAL_LocalParameterization = Flag(sal, "localParameterization");
    }
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_DataTypeCollection(pugi::xml_node DevFun)
{
    const pugi::xml_node coll = Child(DevFun, "DatatypeCollection");
    if (!coll)
        return false;
    // Entries Read_DataType refuses, DatatypeRef or any other kind, are dropped from the
    // collection.
    Read_Owned_List(coll, ProfileBody.DeviceFunction.DataTypeCollection.ListDataType,
                    [this](pugi::xml_node c, TDataType &dt) { return Read_DataType(c, dt); });
    return true;
}

void TIODD::Read_Variable_Collection_Into(pugi::xml_node coll, TVariableCollection &target)
{
    // Splits by kind: Variable entries go to Var_List and StdVariableRef entries to StdVar_List;
    // any other element is dropped.
    for (pugi::xml_node c = coll.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        auto v = std::make_unique<TVariable>();
        bool ref = false;
        if (Read_Variable(c, *v, ref))
            (ref ? target.StdVar_List : target.Var_List).push_back(std::move(v));
    }
}

bool TIODD::Read_ProfileBody_DeviceFunction_VariableCollection(pugi::xml_node DevFun)
{
    const pugi::xml_node coll = Child(DevFun, "VariableCollection");
    if (!coll)
        return false;
    Read_Variable_Collection_Into(coll, ProfileBody.DeviceFunction.VariableCollection);
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_ProcessDataCollection(pugi::xml_node DevFun)
{
    const pugi::xml_node coll = Child(DevFun, "ProcessDataCollection");
    if (!coll)
        return false;
    Read_Owned_List(coll, ProfileBody.DeviceFunction.ProcessDataCollection.ProcessData_List,
                    [this](pugi::xml_node c, TProcessData &pd) { return Read_ProcessData(c, pd); });
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_EventCollection(pugi::xml_node DevFun)
{
    const pugi::xml_node coll = Child(DevFun, "EventCollection");
    if (!coll)
        return false;
    TEventCollection &ec = ProfileBody.DeviceFunction.EventCollection;
    // Each child gets a fresh TEventData. For a standard reference it is discarded and only the
    // pointer into SD_EventCollection is kept, so StdEventRef_List depends on the standard events
    // staying alive.
    for (pugi::xml_node c = coll.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        auto ev = std::make_unique<TEventData>();
        TEventData *std_ev = nullptr;
        bool ref = false;
        if (!Read_Event(c, *ev, std_ev, ref))
            continue;
        // An element Read_Event refuses, such as a reference whose code is not among the standard
        // events, has already been skipped above.
        if (ref)
            ec.StdEventRef_List.push_back(std_ev);
        else
            ec.Event_List.push_back(std::move(ev));
    }
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface(pugi::xml_node DevFun, bool Menu_Decode)
{
    const pugi::xml_node ui = Child(DevFun, "UserInterface");
    if (!ui)
        return false;
    // The menu collection is always read; the role menu set and the two steps after it run only on
    // a menu decode, in this order.
    Read_ProfileBody_DeviceFunction_UserInterface_MenuCollection(ui);
    if (Menu_Decode) {
        Read_ProfileBody_DeviceFunction_UserInterface_SpecialistRoleMenuSet(ui);
        Read_ProfileBody_DeviceFunction_UserInterface_SRMS_GetVar();
        Read_ProfileBody_DeviceFunction_UserInterface_Variables_Default();
    }
    return true;
}

bool TIODD::Read_ProfileBody_DeviceFunction_UserInterface_MenuCollection(pugi::xml_node UserInt)
{
    const pugi::xml_node mc = Child(UserInt, "MenuCollection");
    if (!mc)
        return false;
    // Read_Menu always accepts, so every element child becomes a menu.
    Read_Owned_List(mc, ProfileBody.DeviceFunction.UserInterface.MenuCollection.Menu_List,
                    [this](pugi::xml_node c, TMenu &m) {
                        Read_Menu(c, m);
                        return true;
                    });
    return true;
}

namespace {

// Null when ref has no Button child; otherwise fields whose attribute or child element is absent
// keep their defaults.
std::unique_ptr<TMenuButton> Read_Button(pugi::xml_node ref)
{
    const pugi::xml_node b = Child(ref, "Button");
    if (!b)
        return nullptr;
    auto btn = std::make_unique<TMenuButton>();
    Attr_If(b, "buttonValue", btn->buttonValue);
    if (pugi::xml_node d = Child(b, "Description"))
        Attr_If(d, "textId", btn->Description);
    if (pugi::xml_node d = Child(b, "ActionStartedMessage"))
        Attr_If(d, "textId", btn->ActionStartMessage);
    return btn;
}

// Shared by variable and record item references; any type with these fields and a Button member
// fits.
template <class R> void Read_Ref_Attributes(pugi::xml_node c, R &r)
{
    Attr_If(c, "variableId", r.VariableId);
    Attr_If(c, "gradient", r.Gradient);
    Attr_If(c, "offset", r.Offset);
    Attr_If(c, "unitCode", r.UnitCode);
    Attr_If(c, "accessRightRestriction", r.AccessRightRestriction);
    Attr_If(c, "displayFormat", r.DisplayFormat);
    r.Button = Read_Button(c);
}

} // namespace

// All three reference kinds go into the one MenuVariableRef_List in document order. Children with
// other names are ignored, names compare raw and case-sensitively, and a later Name with a textId
// replaces an earlier one.
bool TIODD::Read_Menu(pugi::xml_node XmlMC, TMenu &App_Menu)
{
    Attr_If(XmlMC, "id", App_Menu.Id);
    for (pugi::xml_node c = XmlMC.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        const char *n = c.name();
        if (std::strcmp(n, "Name") == 0) {
            Attr_If(c, "textId", App_Menu.Name);
        } else if (std::strcmp(n, "VariableRef") == 0) {
            auto r = std::make_unique<TMenuVariableRef>();
            Read_Ref_Attributes(c, *r);
            App_Menu.MenuVariableRef_List.push_back(std::move(r));
        } else if (std::strcmp(n, "RecordItemRef") == 0) {
            auto r = std::make_unique<TMenuRecordItemRef>();
            Read_Ref_Attributes(c, *r);
            Attr_If(c, "subindex", r->SubIndex);
            App_Menu.MenuVariableRef_List.push_back(std::move(r));
        } else if (std::strcmp(n, "MenuRef") == 0) {
            auto r = std::make_unique<TMenuref>();
            Attr_If(c, "menuId", r->MenuId);
            // Only the first Condition child is read; without one, ConditionPresent is not
            // touched.
            if (pugi::xml_node cond = Child(c, "Condition")) {
                r->ConditionPresent = true;
                Attr_If(cond, "variableId", r->CondVarId);
                Attr_If(cond, "subindex", r->CondSubInd);
                Attr_If(cond, "value", r->CondValue);
            }
            App_Menu.MenuVariableRef_List.push_back(std::move(r));
        }
    }
    return true;
}

bool TIODD::Read_ExternalTextCollection()
{
    return Read_Text_Collection(Root_Named(Xml1, "IODevice"), ExtTextCol, false);
}

bool TIODD::Read_SD_ExternalTextCollection()
{
    // Xml2 is set only once Read_StandardDef has found a file; false when it is unset or the text
    // collection is missing.
    if (!Xml2)
        return false;
    return Read_Text_Collection(Root_Named(*Xml2, "IODDStandardDefinitions"), SD_ExtTextCol, true);
}

void TIODD::Read_CommNetworkProfile()
{
    // Child of a null node is null, so a missing step anywhere in the chain ends here.
    const pugi::xml_node pl =
        Child(Child(Child(Root_Named(Xml1, "IODevice"), "CommNetworkProfile"), "TransportLayers"), "PhysicalLayer");
    if (!pl)
        return;
    Attr_If(pl, "bitrate", PhysicalLayer.BitRate);
    // Both spellings fill BitRate; when both are present, baudrate, read second, wins.
    Attr_If(pl, "baudrate", PhysicalLayer.BitRate);
    Attr_If(pl, "minCycleTime", PhysicalLayer.MinCycleTime);
    // Looser than Flag: spaces are removed and case is ignored, so " True " counts as true; an
    // absent attribute leaves the value unchanged.
    if (pugi::xml_attribute a = pl.attribute("sioSupported")) {
        QString v = Str(a.value());
        v.remove(QLatin1Char(' '));
        PhysicalLayer.SIOSupported = v.toLower() == QLatin1String("true");
    }
    Attr_If(pl, "mSequenceCapability", PhysicalLayer.MSequenceCapability);
}

void TIODD::Read_StandardDef()
{
    // The revision set by Read_ProfileHeader picks the file; anything but 1.1 uses the 1.0.1
    // definitions.
    const QString name = ProfileHeader.ProfileRevision == prPR11 ? QStringLiteral("IODD-StandardDefinitions1.1.xml")
                                                                 : QStringLiteral("IODD-StandardDefinitions1.0.1.xml");
    // The name is appended as it stands, so FStandardDef_Path has to end with a directory
    // separator for the file to be found.
    const QFileInfo fi(FStandardDef_Path + name);
    // Without the file the standard collections stay as they are, and standard references in the
    // profile body do not resolve.
    if (FStandardDef_Path.isEmpty() || !fi.isFile())
        return;
    const SD_Cache_Entry sd = Load_SD_Document(fi);
    // Takes a share of the cached tree, which stays alive for this object even if the cache entry
    // is later replaced or cleared.
    Xml2 = sd.doc;
    SD_ExtTextCol.Share(*sd.texts);
    Read_SD_DatatypeCollection();
    Read_SD_VariableCollection();
    Read_SD_EventCollection();
}

bool TIODD::Read_SD_DatatypeCollection()
{
    // Returns true without reading when no standard tree is loaded.
    if (!Xml2)
        return true;
    const pugi::xml_node coll = Child(Root_Named(*Xml2, "IODDStandardDefinitions"), "DatatypeCollection");
    // A missing collection gives a null node, over whose children the loop runs zero times.
    Read_Owned_List(coll, SD_DataTypeCollection.ListDataType,
                    [this](pugi::xml_node c, TDataType &dt) { return Read_DataType(c, dt); });
    return true;
}

bool TIODD::Read_SD_VariableCollection()
{
    if (!Xml2)
        return true;
    const pugi::xml_node coll = Child(Root_Named(*Xml2, "IODDStandardDefinitions"), "VariableCollection");
    if (coll)
        Read_Variable_Collection_Into(coll, SD_VariableCollection);
    return true;
}

bool TIODD::Read_SD_EventCollection()
{
    if (!Xml2)
        return true;
    const pugi::xml_node coll = Child(Root_Named(*Xml2, "IODDStandardDefinitions"), "EventCollection");
    for (pugi::xml_node c = coll.first_child(); c; c = c.next_sibling()) {
        if (!Is_Element(c))
            continue;
        auto ev = std::make_unique<TEventData>();
        TEventData *std_ev = nullptr;
        bool ref = false;
        // Standard references inside the standard file are not kept; only plain events with a
        // non-negative code are.
        if (Read_Event(c, *ev, std_ev, ref) && !ref)
            SD_EventCollection.Event_List.push_back(std::move(ev));
    }
    return true;
}

// ---------------------------------------------------------------- item readers

bool TIODD::Read_DataType(pugi::xml_node XmlDT, TDataType &App_DT)
{
    // Datatype elements are definitions and return true. DatatypeRef records the referenced id and
    // returns false, so collection readers drop it while variable readers, which ignore the
    // result, keep the reference.
    if (Kind_Is(XmlDT, "DATATYPE")) {
        App_DT.IsDataTypeRef = false;
        App_DT.Ref_DataTypeId.clear();
        // The xsi:type decides between simple and complex, and the other variant's object is
        // released, so only one of the two pointers is set.
        const QString type = Type_Of(XmlDT);
        if (Is_Simple_Name(type)) {
            App_DT.IsSimpleDataType = true;
            App_DT.SimpleDataType = std::make_unique<TSimpleDataType>();
            App_DT.ComplexDataType.reset();
            Decode_SimpleDataType(XmlDT, type, *App_DT.SimpleDataType);
            return true;
        }
        App_DT.IsSimpleDataType = false;
        App_DT.SimpleDataType.reset();
        App_DT.ComplexDataType = std::make_unique<TComplexDataType>();
        TComplexDataType &c = *App_DT.ComplexDataType;
        c.Id = Attr(XmlDT, "id");
        // With no attribute, Present is false and access is taken as supported.
        if (XmlDT.attribute("subindexAccessSupported")) {
            c.SubIndexAccessSupPresent = true;
            c.SubIndexAccessSup = Flag(XmlDT, "subindexAccessSupported");
        } else {
            c.SubIndexAccessSupPresent = false;
            c.SubIndexAccessSup = true;
        }
        if (type == QLatin1String("ARRAYT")) {
            c.ActualComplexDataType = acdtArrayT;
            // No sub-index reaches beyond 255 elements: a larger count is
            // clamped there (the walks and lists would otherwise expand it).
            c.Count = std::clamp(Int_Attr(XmlDT, "count", 0), 0, Max_Sub_Items);
            // A SimpleDatatype child with a non-simple type adds no element type, leaving
            // Arr_RecItem empty.
            if (pugi::xml_node sd = Child(XmlDT, "SimpleDatatype")) {
                const QString et = Type_Of(sd);
                if (Is_Simple_Name(et)) {
                    auto s = std::make_unique<TSimpleDataType>();
                    Decode_SimpleDataType(sd, et, *s);
                    c.Arr_RecItem.push_back(std::move(s));
                }
            } else if (pugi::xml_node ref = Child(XmlDT, "DatatypeRef")) {
                // An element type by reference, resolved as a record item's.
                auto s = std::make_unique<TSimpleDataType>();
                s->IsSimpleDataRef = true;
                s->DataTypeId = Attr(ref, "datatypeId");
                c.Arr_RecItem.push_back(std::move(s));
            }
        } else if (type == QLatin1String("RECORDT")) {
            c.ActualComplexDataType = acdtRecordT;
            // A bitLength from 0 to 1856 (232 octets) is taken; anything else gives 0.
            c.BitLength = Int_Attr_In(XmlDT, "bitLength", 0, Max_Variable_Octets * 8, 0);
            // Every element child is taken as an item, whatever its name; the loop stops once 255
            // items are kept, and skipped ones are not counted.
            for (pugi::xml_node it = XmlDT.first_child(); it && c.Arr_RecItem.size() < size_t(Max_Sub_Items);
                 it = it.next_sibling()) {
                if (!Is_Element(it))
                    continue;
                auto ri = std::make_unique<TRecordItem>();
                // subindex defaults to 1 and bitOffset to 0 when missing or unreadable; neither is
                // range-checked.
                ri->SubIndex = Int_Attr(it, "subindex", 1);
                ri->BitOffset = Int_Attr(it, "bitOffset", 0);
                if (pugi::xml_node sd = Child(it, "SimpleDatatype")) {
                    const QString et = Type_Of(sd);
                    // An item whose type is not simple, or that has neither SimpleDatatype nor
                    // DatatypeRef, is dropped; continue discards ri.
                    if (!Is_Simple_Name(et))
                        continue;
                    ri->SimpleTD = std::make_unique<TSimpleDataType>();
                    Decode_SimpleDataType(sd, et, *ri->SimpleTD);
                } else if (pugi::xml_node ref = Child(it, "DatatypeRef")) {
                    ri->SimpleTD = std::make_unique<TSimpleDataType>();
                    ri->SimpleTD->IsSimpleDataRef = true;
                    ri->SimpleTD->DataTypeId = Attr(ref, "datatypeId");
                } else {
                    continue;
                }
                // A missing Name gives "" through Child_Text_Id, while Description is set only
                // when its element exists.
                ri->Name = Child_Text_Id(it, "Name");
                if (pugi::xml_node d = Child(it, "Description"))
                    ri->Description = Attr(d, "textId");
                c.Arr_RecItem.push_back(std::move(ri));
            }
        }
        return true;
    }
    if (Kind_Is(XmlDT, "DATATYPEREF")) {
        App_DT.IsDataTypeRef = true;
        App_DT.Ref_DataTypeId = Attr(XmlDT, "datatypeId");
        return false;
    }
    // Any other kind is refused, and App_DT is left untouched.
    return false;
}

// Maps the upper-cased type name to the enum and reads the fields that type carries; a name
// matching none leaves ActualSimpleDataType as it was. The function has no other return than true.
bool TIODD::Decode_SimpleDataType(pugi::xml_node main_xml, const QString &DataType, TSimpleDataType &app_SDT)
{
    app_SDT.Id = Attr(main_xml, "id");
    bool values = false;
    if (DataType == QLatin1String("BOOLEANT")) {
        app_SDT.ActualSimpleDataType = asdtBooleanT;
        values = true;
    } else if (DataType == QLatin1String("UINTEGERT")) {
        app_SDT.ActualSimpleDataType = asdtUIntegerT;
        // A bitLength from 0 to 64 inclusive is kept; "65" or a missing attribute gives 0.
        app_SDT.BitLength = Int_Attr_In(main_xml, "bitLength", 0, Max_Integer_Bits, 0);
        values = true;
    } else if (DataType == QLatin1String("INTEGERT")) {
        app_SDT.ActualSimpleDataType = asdtIntegerT;
        app_SDT.BitLength = Int_Attr_In(main_xml, "bitLength", 0, Max_Integer_Bits, 0);
        values = true;
    } else if (DataType == QLatin1String("FLOAT32T")) {
        app_SDT.ActualSimpleDataType = asdtFloat32T;
        values = true;
    } else if (DataType == QLatin1String("STRINGT")) {
        app_SDT.ActualSimpleDataType = asdtStringT;
        // fixedLength is written in octets and stored in bits: "10" gives 80.
        app_SDT.FixedLength = Octets_As_Bits(main_xml, "fixedLength");
        app_SDT.Encodig = Attr(main_xml, "encoding");
    } else if (DataType == QLatin1String("OCTETSTRINGT")) {
        app_SDT.ActualSimpleDataType = asdtOctetStringT;
        app_SDT.FixedLength = Octets_As_Bits(main_xml, "fixedLength");
    } else if (DataType == QLatin1String("TIMET")) {
        app_SDT.ActualSimpleDataType = asdtTimeT;
    } else if (DataType == QLatin1String("TIMESPANT")) {
        app_SDT.ActualSimpleDataType = asdtTimeSpanT;
    }
    // Cleared for every type, so a reused object keeps no earlier values; only Boolean, integer
    // and float types read new ones.
    app_SDT.SingleValueRange.clear();
    if (values)
        for (pugi::xml_node c = main_xml.first_child(); c; c = c.next_sibling())
            if (Is_Element(c))
                Read_SingleValueRange(c, app_SDT);
    return true;
}

// Builds a value object matching the type already set in app_SDT, so ActualSimpleDataType must be
// set before the call. Boolean takes SingleValue only, integers and floats take both kinds, and
// other types take nothing and return false.
bool TIODD::Read_SingleValueRange(pugi::xml_node XmlSVR, TSimpleDataType &app_SDT)
{
    const TActualSimpleDataType t = app_SDT.ActualSimpleDataType;
    const bool isInt = t == asdtUIntegerT || t == asdtIntegerT;
    std::unique_ptr<TIODDObject> obj;
    // Points at the new object's Name field, so the Name read below serves every kind.
    QString *name = nullptr;
    if (Kind_Is(XmlSVR, "SINGLEVALUE")) {
        if (t == asdtBooleanT) {
            auto b = std::make_unique<TBooleanValueT>();
            b->Value = Flag(XmlSVR, "value");
            name = &b->Name;
            obj = std::move(b);
        } else if (isInt) {
            auto v = std::make_unique<TIntegerValueRangeT>();
            // ValueType true marks a single value, false a range.
            v->ValueType = true;
            v->Value = Int64_Attr(XmlSVR, "value");
            name = &v->Name;
            obj = std::move(v);
        } else if (t == asdtFloat32T) {
            auto v = std::make_unique<TFloat32ValueRangeT>();
            v->ValueType = true;
            v->Value = Float_Attr(XmlSVR, "value");
            name = &v->Name;
            obj = std::move(v);
        }
    } else if (Kind_Is(XmlSVR, "VALUERANGE")) {
        if (isInt) {
            auto v = std::make_unique<TIntegerValueRangeT>();
            v->ValueType = false;
            v->LowerValue = Int64_Attr(XmlSVR, "lowerValue");
            v->UpperValue = Int64_Attr(XmlSVR, "upperValue");
            name = &v->Name;
            obj = std::move(v);
        } else if (t == asdtFloat32T) {
            auto v = std::make_unique<TFloat32ValueRangeT>();
            v->ValueType = false;
            v->LowerValue = Float_Attr(XmlSVR, "lowerValue");
            v->UpperValue = Float_Attr(XmlSVR, "upperValue");
            name = &v->Name;
            obj = std::move(v);
        }
    }
    if (!obj)
        return false;
    // Takes the first Name child's textId; without a Name it keeps its default.
    if (pugi::xml_node n = Child(XmlSVR, "Name"))
        *name = Attr(n, "textId");
    app_SDT.SingleValueRange.push_back(std::move(obj));
    return true;
}

// Returns true for Variable and StdVariableRef elements, with VarRef telling them apart; any other
// kind returns false and leaves VarRef unchanged.
bool TIODD::Read_Variable(pugi::xml_node XmlVar, TVariable &App_Var, bool &VarRef)
{
    if (Kind_Is(XmlVar, "VARIABLE")) {
        App_Var.VarType = vtVariable;
        VarRef = false;
        App_Var.Id = Attr(XmlVar, "id");
        const char *ar = XmlVar.attribute("accessRights").value();
        // Only "rw" and "ro" are recognised exactly; any other text, or no attribute, gives
        // write-only.
        App_Var.AccessRights = std::strcmp(ar, "rw") == 0 ? arRW : std::strcmp(ar, "ro") == 0 ? arRO : arWO;
        App_Var.Dynamic_V = Flag(XmlVar, "dynamic");
        App_Var.ModifiesOtherVariables = Flag(XmlVar, "modifiesOtherVariables");
        App_Var.ExcludedFromDataStorage = Flag(XmlVar, "excludedFromDataStorage");
        // A missing or unreadable index gives 1.
        App_Var.Index = Int_Attr(XmlVar, "index", 1);
        App_Var.DefaultValue = Attr(XmlVar, "defaultValue");
        if (pugi::xml_node n = Child(XmlVar, "Name"))
            App_Var.Name = Attr(n, "textId");
        if (pugi::xml_node n = Child(XmlVar, "Description"))
            App_Var.Description = Attr(n, "textId");
        // A Datatype child is read first, then a DatatypeRef child, if present, replaces it;
        // Read_DataType's result is not checked, so a reference is kept as such.
        if (pugi::xml_node d = Child(XmlVar, "Datatype")) {
            App_Var.DataType = std::make_unique<TDataType>();
            Read_DataType(d, *App_Var.DataType);
        }
        if (pugi::xml_node d = Child(XmlVar, "DatatypeRef")) {
            App_Var.DataType = std::make_unique<TDataType>();
            Read_DataType(d, *App_Var.DataType);
        }
        // RecordItemInfo children are taken by exact name, in document order.
        for (pugi::xml_node c = XmlVar.first_child(); c; c = c.next_sibling()) {
            if (!Is_Element(c) || std::strcmp(c.name(), "RecordItemInfo") != 0)
                continue;
            auto info = std::make_unique<TRecordItemInfo>();
            Read_RecordItemInfo(c, *info);
            App_Var.RecordItemInfoList.push_back(std::move(info));
        }
        return true;
    }
    if (Kind_Is(XmlVar, "STDVARIABLEREF")) {
        App_Var.VarType = vtStdVarRef;
        VarRef = true;
        App_Var.Id = Attr(XmlVar, "id");
        App_Var.DefaultValue = Attr(XmlVar, "defaultValue");
        App_Var.FixedLengthRestriction = Int_Attr(XmlVar, "fixedLengthRestriction", 0);
        App_Var.ExcludedFromDataStorage = Flag(XmlVar, "excludedFromDataStorage");
        // The standard variable's simple type receives this reference's value restrictions.
        TSimpleDataType *stdSimple = nullptr;
        // Looks up the standard variable with the same id, loaded by Read_StandardDef; with no
        // standard file or no match, stdSimple stays null and the value restrictions are ignored.
        if (const TVariable *sv = SD_VariableCollection.Get_Variables_IDs(App_Var.Id)) {
            const TDataType *dt = sv->Resolved_DataType(this, true);
            if (dt && dt->IsSimpleDataType)
                stdSimple = dt->SimpleDataType.get();
        }
        for (pugi::xml_node c = XmlVar.first_child(); c; c = c.next_sibling()) {
            if (!Is_Element(c))
                continue;
            const char *n = c.name();
            if (std::strcmp(n, "StdRecordItemRef") == 0) {
                auto info = std::make_unique<TStdRecordItemInfo>();
                if (c.attribute("subindex"))
                    info->Subindex = Int_Attr_Strict(c, "subindex");
                Attr_If(c, "defaultValue", info->DefaultValue);
                App_Var.StdRecordItemRefList.push_back(std::move(info));
            } else if (std::strcmp(n, "SingleValue") == 0 || std::strcmp(n, "ValueRange") == 0) {
                if (stdSimple)
                    Read_SingleValueRange(c, *stdSimple);
            }
        }
        return true;
    }
    return false;
}

bool TIODD::Read_RecordItemInfo(pugi::xml_node XmlRII, TRecordItemInfo &App_RII)
{
    if (!Kind_Is(XmlRII, "RECORDITEMINFO"))
        return false;
    // subindex defaults to 0 here, unlike a Variable's index, which defaults to 1.
    App_RII.Subindex = Int_Attr(XmlRII, "subindex", 0);
    App_RII.DefaultValue = Attr(XmlRII, "defaultValue");
    App_RII.ModifiesOtherVariables = Flag(XmlRII, "modifiesOtherVariables");
    App_RII.ExcludedFromDataStorage = Flag(XmlRII, "excludedFromDataStorage");
    return true;
}

// Returns true unless a strict value throws. Each direction is built only when its element exists,
// so a missing ProcessDataIn or ProcessDataOut leaves a null pointer.
bool TIODD::Read_ProcessData(pugi::xml_node XmlPD, TProcessData &App_PD)
{
    App_PD.Id = Attr(XmlPD, "id");
    if (pugi::xml_node c = Child(XmlPD, "Condition")) {
        App_PD.Condition = std::make_unique<TCondition>();
        Attr_If(c, "variableId", App_PD.Condition->VariableId);
        Attr_If(c, "subindex", App_PD.Condition->SubIndex);
        if (c.attribute("value"))
            App_PD.Condition->Value = Int_Attr_Strict(c, "value");
    }
    auto direction = [&](const char *name) -> std::unique_ptr<TProcessDataInOut> {
        const pugi::xml_node d = Child(XmlPD, name);
        if (!d)
            return nullptr;
        auto io = std::make_unique<TProcessDataInOut>();
        Attr_If(d, "id", io->Id);
        if (d.attribute("bitLength")) {
            // Example: bitLength="264" is a valid integer but exceeds 256 and throws, while "16"
            // is kept.
            io->BitLength = Int_Attr_Strict(d, "bitLength");
            if (io->BitLength < 0 || io->BitLength > Max_Process_Data_Bits)
                throw EIODDError(QStringLiteral("bitLength %1 of %2 is outside 0..%3 (offset %4)")
                                         .arg(QString::number(io->BitLength), Str(d.name()),
                                              QString::number(Max_Process_Data_Bits),
                                              QString::number(qulonglong(d.offset_debug()))));
        }
        if (pugi::xml_node n = Child(d, "Name"))
            io->Name = Attr(n, "textId");
        if (pugi::xml_node t = Child(d, "Datatype"))
            Read_DataType(t, *io->DataType);
        // A DatatypeRef child, read after any Datatype child, is read into the same object.
        if (pugi::xml_node t = Child(d, "DatatypeRef"))
            Read_DataType(t, *io->DataType);
        return io;
    };
    App_PD.ProcessDataIn = direction("ProcessDataIn");
    App_PD.ProcessDataOut = direction("ProcessDataOut");
    return true;
}

bool TIODD::Read_Event(pugi::xml_node XmlEVE, TEventData &App_Event, TEventData *&StdEvent, bool &EventRef)
{
    // Outputs are reset first, so a refused element never leaves a stale reference.
    EventRef = false;
    StdEvent = nullptr;
    if (Kind_Is(XmlEVE, "EVENT")) {
        // A missing, unreadable or negative code gives a negative value, and the event is refused.
        App_Event.Code = Int_Attr(XmlEVE, "code", -1);
        if (App_Event.Code < 0)
            return false;
        Attr_If(XmlEVE, "type", App_Event.EventType);
        if (pugi::xml_node n = Child(XmlEVE, "Name"))
            App_Event.Name = Attr(n, "textId");
        if (pugi::xml_node n = Child(XmlEVE, "Description"))
            App_Event.Description = Attr(n, "textId");
        return true;
    }
    if (Kind_Is(XmlEVE, "STDEVENTREF")) {
        EventRef = true;
        const int code = Int_Attr(XmlEVE, "code", -1);
        // Resolved against the events loaded from the standard file; an unknown code refuses the
        // reference, with EventRef still true.
        if (code >= 0) {
            if (TEventData *e = Get_Event_SD(code)) {
                StdEvent = e;
                return true;
            }
        }
        return false;
    }
    return false;
}
