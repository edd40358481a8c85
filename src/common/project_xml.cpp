/*
 * Reads project XML into either a Qt DOM tree or a pugixml tree, and writes project files with
 * link checks and atomic replacement. Every read first passes a conforming pass: Check_Xml (stream
 * reader) for the DOM path, or Check_Xml_Conforming (expat) for the pugixml path. These refuse a
 * DOCTYPE and any nesting deeper than Project_Xml_Max_Depth before a tree is built. On the DOM
 * path, Check_Xml also records all-blank leaf texts, which Restore_Blank_Texts puts back after
 * setContent drops them. Saving runs Save_Project_Xml → Is_Link_Free(Write_Root_Of) →
 * Keep_If_Unreadable → Save_File_Atomic, and on a failed write the kept file gets its name back.
 * TXml_Writer vets every value for XML 1.0 characters as it is written.
 */
#include "common/project_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include "common/atomic_file.h"
#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/ucomon.h"

#include <algorithm>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <expat.h>

namespace {

// One leaf element whose whole content is blanks, identified by its pre-order position;
// Restore_Blank_Texts must number the DOM tree's elements in the same order for the index to
// match.
struct Blank_Text {
    int index;      // the element's number in document order
    QString text;
};

// The conforming pass every project file goes through before a tree is
// built: it refuses a DOCTYPE, and a nesting the DOM reader would take
// quadratic time over. It also notes, in `blanks`, each element whose whole
// content is blanks (see Restore_Blank_Texts).
bool Check_Xml(const QByteArray &data, QString *error, QVector<Blank_Text> &blanks)
{
    // One entry per open element: text collects blank character runs until the first non-blank
    // one, after which blank stays false for good.
    struct Open {
        int index;
        QString text;
        bool blank;       // no text but blanks so far
        bool has_child;
    };
    QXmlStreamReader probe(data);
    probe.setNamespaceProcessing(false);   // as the DOM reader: an undeclared prefix is a name
    QVector<Open> stack;
    // Numbers elements in start-tag order, which is the pre-order Restore_Blank_Texts walks.
    int count = 0;
    while (!probe.atEnd()) {
        switch (probe.readNext()) {
        case QXmlStreamReader::DTD:
            if (error)
                *error = QStringLiteral("document type declarations are not accepted");
            return false;
        case QXmlStreamReader::StartElement:
            // Checked before the push, so 32 levels pass: the root finds size 0, and only an
            // element that would be the 33rd level finds size 32 and is refused.
            if (stack.size() == Project_Xml_Max_Depth) {
                if (error)
                    *error = QStringLiteral("elements are nested deeper than %1 levels (line %2)")
                                     .arg(QString::number(Project_Xml_Max_Depth), QString::number(probe.lineNumber()));
                return false;
            }
            if (!stack.isEmpty())
                stack.last().has_child = true;
            stack.push_back({count++, QString(), true, false});
            break;
        case QXmlStreamReader::Characters:
            if (!stack.isEmpty() && stack.last().blank) {
                Open &o = stack.last();
                const QStringView t = probe.text();
                // Several character events of one element (text split by a comment, say) are
                // joined while all of them are blanks.
                if (std::all_of(t.begin(), t.end(), [](QChar c) { return c.isSpace(); })) {
                    o.text += t;
                } else {
                    // Clearing the text here drops what was gathered, since this element can no
                    // longer be noted.
                    o.blank = false;
                    o.text.clear();
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            if (!stack.isEmpty()) {
                const Open o = stack.takeLast();
                // Only leaf elements with some text are noted, so "<a/>" and "<a></a>" are not. A
                // leaf's end tag comes before any later start tag, so entries arrive in ascending
                // index order.
                if (!o.has_child && o.blank && !o.text.isEmpty())
                    blanks.push_back({o.index, o.text});
            }
            break;
        default:
            break;
        }
    }
    // A premature end (empty or truncated data) is not reported here; setContent parses the same
    // bytes next and gives its own message.
    if (probe.hasError() && probe.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        if (error)
            *error = QStringLiteral("%1 (line %2, column %3)")
                             .arg(probe.errorString(), QString::number(probe.lineNumber()),
                                  QString::number(probe.columnNumber()));
        return false;
    }
    return true;
}

// The same checks for the pugixml reading, whose parser is lenient (a second
// root element, a repeated attribute, an undefined entity or a "<" in an
// attribute value pass unnoticed): a conforming parser that builds nothing,
// expat, many times faster than the stream reader above. `encoding` names
// the bytes' encoding when they were decoded from the declared one.
struct Expat_Check {
    // parser lets the handlers stop parsing; depth counts open elements; too_deep_line and doctype
    // record why parsing stopped, so the message can say so.
    XML_Parser parser = nullptr;
    int depth = 0;
    int too_deep_line = 0;
    bool doctype = false;
};

void XMLCALL Expat_Start(void *data, const XML_Char *, const XML_Char **)
{
    auto *c = static_cast<Expat_Check *>(data);
    // Same limit as Check_Xml: the 33rd nested element makes depth 33 and stops the parse.
    if (++c->depth > Project_Xml_Max_Depth) {
        c->too_deep_line = int(XML_GetCurrentLineNumber(c->parser));
        // A non-resumable stop makes the pending XML_Parse call return an error status, which ends
        // the loop below.
        XML_StopParser(c->parser, XML_FALSE);
    }
}

void XMLCALL Expat_End(void *data, const XML_Char *) { --static_cast<Expat_Check *>(data)->depth; }

void XMLCALL Expat_Doctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    auto *c = static_cast<Expat_Check *>(data);
    c->doctype = true;
    XML_StopParser(c->parser, XML_FALSE);
}

bool Check_Xml_Conforming(const QByteArray &data, const char *encoding, QString *error)
{
    Expat_Check c;
    // A null encoding lets expat detect it from a byte order mark or the declaration. "UTF-8"
    // overrides the declaration, which still names the original set after re-encoding.
    c.parser = XML_ParserCreate(encoding);
    if (!c.parser) {
        if (error)
            *error = QStringLiteral("out of memory");
        return false;
    }
    XML_SetUserData(c.parser, &c);
    XML_SetElementHandler(c.parser, Expat_Start, Expat_End);
    XML_SetStartDoctypeDeclHandler(c.parser, Expat_Doctype);
    // XML_Parse takes an int length, so data goes in 1 MiB pieces. A 2.5 MiB file is parsed as 1,
    // 1 and 0.5 MiB, the last marked final. Empty data makes one final call with no bytes, which
    // expat reports as an error.
    constexpr qsizetype chunk = 1 << 20;
    bool ok = true;
    for (qsizetype at = 0; ok;) {
        const qsizetype n = qMin(chunk, data.size() - at);
        const bool last = at + n == data.size();
        ok = XML_Parse(c.parser, data.constData() + at, int(n), last) == XML_STATUS_OK;
        at += n;
        if (last)
            break;
    }
    if (!ok && error) {
        if (c.doctype)
            *error = QStringLiteral("document type declarations are not accepted");
        else if (c.too_deep_line > 0)
            *error = QStringLiteral("elements are nested deeper than %1 levels (line %2)")
                             .arg(QString::number(Project_Xml_Max_Depth), QString::number(c.too_deep_line));
        else
            *error = QStringLiteral("%1 (line %2, column %3)")
                             .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(c.parser))),
                                  QString::number(XML_GetCurrentLineNumber(c.parser)),
                                  QString::number(XML_GetCurrentColumnNumber(c.parser) + 1));
    }
    XML_ParserFree(c.parser);
    return ok;
}

// The DOM reader drops text made only of blanks, so a value of blanks (a
// password of spaces, say) would read back as empty. Put such texts back:
// the elements were numbered in document order by Check_Xml, each one whose
// whole content is blanks noted; the element of the same number in the tree
// gets its text again.
void Restore_Blank_Texts(const QVector<Blank_Text> &blanks, QDomDocument &doc)
{
    // index counts elements visited; next points into blanks, whose ascending order lets one
    // forward walk place them all.
    int index = 0;
    qsizetype next = 0;
    // Pre-order walk of the tree's elements.
    QDomElement e = doc.documentElement();
    // Stops as soon as every noted text has been placed.
    while (!e.isNull() && next < blanks.size()) {
        if (index == blanks[next].index) {
            // Only an element left empty by the DOM reader gets the text, so a text the tree still
            // holds is not doubled.
            if (!e.hasChildNodes())
                e.appendChild(doc.createTextNode(blanks[next].text));
            ++next;
        }
        ++index;
        QDomElement child = e.firstChildElement();
        if (!child.isNull()) {
            e = child;
            continue;
        }
        // With no child, move to the next sibling, climbing through parents until one has a
        // sibling. Above the document element the parent is the document node, so e turns null and
        // the walk ends.
        while (!e.isNull()) {
            const QDomElement sibling = e.nextSiblingElement();
            if (!sibling.isNull()) {
                e = sibling;
                break;
            }
            const QDomNode parent = e.parentNode();
            e = parent.isElement() ? parent.toElement() : QDomElement();
        }
    }
}

// Only an open failure is reported; whatever readAll returns is taken as the file.
bool Read_Whole_File(const QString &path, QByteArray &data, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    data = f.readAll();
    return true;
}

} // namespace

// Needs "<?xml" as the very first bytes, so a byte order mark or leading blank gives an empty
// result, as does UTF-16. For `<?xml version="1.0" encoding = 'ISO-8859-1'?>` the loop skips " =
// ", finds the quote, and returns "ISO-8859-1".
QByteArray Xml_Declared_Encoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return QByteArray();
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return QByteArray();
    const QByteArray decl = bytes.left(end);
    const qsizetype e = decl.indexOf("encoding");
    if (e < 0)
        return QByteArray();
    qsizetype i = e + 8;
    // Any mix of blanks and "=" between the keyword and the quote is skipped.
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '=' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n'))
        ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return QByteArray();
    const char q = decl[i];
    const qsizetype j = decl.indexOf(q, i + 1);
    if (j < 0)
        return QByteArray();
    return decl.mid(i + 1, j - i - 1).trimmed();
}

// doc is assigned only after every step succeeds, so on a refusal the caller's tree is unchanged.
bool Parse_Xml(const QByteArray &data, QDomDocument &doc, QString *error)
{
    QVector<Blank_Text> blanks;
    if (!Check_Xml(data, error, blanks))
        return false;
    QDomDocument d;
    QString msg;
    int line = 0;
    int column = 0;
    if (!d.setContent(data, &msg, &line, &column)) {
        if (error)
            *error = QStringLiteral("%1 (line %2, column %3)").arg(msg, QString::number(line), QString::number(column));
        return false;
    }
    if (!blanks.isEmpty())
        Restore_Blank_Texts(blanks, d);
    doc = d;
    return true;
}

// Reset first so the document is empty after any refusal below.
bool Parse_Xml(const QByteArray &data, pugi::xml_document &doc, QString *error)
{
    doc.reset();
    // Both parsers know only the Unicode encodings (and Latin-1): any other
    // declared character set is decoded here first.
    QByteArray utf8;
    const QByteArray *buf = &data;
    pugi::xml_encoding encoding = pugi::encoding_auto;
    const QByteArray declared = Xml_Declared_Encoding(data).toLower();
    // Names are lowercased first; any name not starting with "utf-" is decoded to UTF-8,
    // "iso-8859-1" included.
    if (!declared.isEmpty() && !declared.startsWith("utf-")) {
        QStringDecoder dec(declared.constData());
        if (!dec.isValid()) {
            if (error)
                *error = QStringLiteral("unsupported character set \"%1\"").arg(QString::fromLatin1(declared));
            return false;
        }
        // The whole buffer is decoded, declaration included, so the declaration still names the
        // old set; expat and pugixml below are therefore told UTF-8 explicitly.
        utf8 = QString(dec.decode(data)).toUtf8();
        // Bytes that are not valid in the declared set are refused rather than parsed with
        // replacement characters.
        if (dec.hasError()) {
            if (error)
                *error = QStringLiteral("text is not valid %1").arg(QString::fromLatin1(declared));
            return false;
        }
        buf = &utf8;
        encoding = pugi::encoding_utf8;
    }
    if (!Check_Xml_Conforming(*buf, encoding == pugi::encoding_utf8 ? "UTF-8" : nullptr, error))
        return false;
    // Blank texts that are an element's whole content are kept, as the
    // DOM reading keeps them.
    const pugi::xml_parse_result r =
        doc.load_buffer(buf->constData(), size_t(buf->size()), pugi::parse_default | pugi::parse_ws_pcdata_single, encoding);
    if (!r) {
        if (error) {
            // r.offset is a byte offset into buf, clamped to its size. The line is one more than
            // the newlines before it, so an error in the third line counts two and gives 3.
            const qsizetype off = qMin<qsizetype>(qsizetype(r.offset), buf->size());
            *error = QStringLiteral("%1 (line %2)")
                             .arg(QString::fromUtf8(r.description()), QString::number(buf->left(off).count('\n') + 1));
        }
        doc.reset();
        return false;
    }
    return true;
}

bool Load_Xml_File(const QString &path, QDomDocument &doc, QString *error)
{
    QByteArray data;
    // Parsing runs only when the read succeeded; error holds whichever step failed.
    return Read_Whole_File(path, data, error) && Parse_Xml(data, doc, error);
}

bool Load_Xml_File(const QString &path, pugi::xml_document &doc, QString *error)
{
    QByteArray data;
    return Read_Whole_File(path, data, error) && Parse_Xml(data, doc, error);
}

// A null parent gives a null element instead of a lookup, so chained lookups can start from a
// missing element.
QDomElement Xml_Child(const QDomElement &parent, const QString &name)
{
    if (parent.isNull())
        return QDomElement();
    return parent.firstChildElement(name);
}

QString Xml_Child_Text(const QDomElement &parent, const QString &name, const QString &def)
{
    const QDomElement e = Xml_Child(parent, name);
    if (e.isNull())
        return def;
    return e.text();
}

int Xml_Child_Int(const QDomElement &parent, const QString &name, int def)
{
    const QDomElement e = Xml_Child(parent, name);
    if (e.isNull())
        return def;
    bool ok = false;
    // Decimal after trimming: " 42 " gives 42, while "12abc" or a value beyond int range fails and
    // gives def.
    const int v = e.text().trimmed().toInt(&ok, 10);
    return ok ? v : def;
}

QString Write_Root_Of(const QString &path)
{
    // Cleaned absolute paths are compared with a trailing "/", so "/proj2/x" is not taken as lying
    // in "/proj". Project_Path is tried before Exe_Path, and empty ones are skipped.
    const QString abs = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString &root : {Project_Path, Exe_Path}) {
        if (root.isEmpty())
            continue;
        const QString r = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        if (abs.startsWith(r + QLatin1Char('/')))
            return r;
    }
    return QFileInfo(abs).absolutePath();
}

bool Is_Link_Free(const QString &path, const QString &root)
{
    const QString r = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString abs = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // A path equal to the root passes with nothing to check. A cleaned path with ".." leading
    // outside, such as "/p/../q" for root "/p", is refused.
    if (abs != r && !abs.startsWith(r + QLatin1Char('/')))
        return false;
    // Every part below the root, the file itself included.
    QString at = r;
    // For root "/p" and path "/p/a/b.xml" the parts are "a" and "b.xml", so "/p/a" and then
    // "/p/a/b.xml" are checked; the root itself is not.
    const QStringList parts = abs.mid(r.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        at += QLatin1Char('/') + part;
        const QFileInfo fi(at);
        if (fi.isSymLink())
            return false;
        if (!fi.exists())
            break;   // nothing below a missing part can be a link yet
    }
    return true;
}

bool Make_Folder_Inside(const QString &folder, const QString &root, QString *error)
{
    if (!Is_Link_Free(folder, root)) {
        if (error)
            *error = LT(5480).arg(QDir::toNativeSeparators(folder));
        return false;
    }
    if (QFileInfo(folder).isDir())
        return true;
    // The first check stops at the first missing part; checking again after mkpath covers the
    // whole chain now that every part exists.
    if (!QDir().mkpath(folder) || !Is_Link_Free(folder, root)) {
        if (error && error->isEmpty())
            *error = QStringLiteral("%1: the folder cannot be made").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return true;
}

bool Save_File_Atomic(const QString &path, const QByteArray &data, bool owner_only, QString *error)
{
    // A rename over a link would replace the link; a write through it would
    // leave the folder it belongs to: refuse links here.
    if (!Is_Link_Free(path, Write_Root_Of(path))) {
        if (error)
            *error = LT(5480).arg(QDir::toNativeSeparators(path));
        return false;
    }
    return Write_File_Atomic(path, data, owner_only, error);
}

bool Is_Bare_Name(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return false;
    }
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    return true;
}

// A missing path returns true with kept empty. A symbolic link (even a dangling one, which
// exists() reports false) or a folder is left alone for the writer's own link check.
bool Keep_If_Unreadable(const QString &path, QString *kept, QString *error)
{
    if (kept)
        kept->clear();
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink())
        return true;
    if (fi.isSymLink() || !fi.isFile())
        return true;   // not a file to keep; the writer refuses it
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        QDomDocument doc;
        // The DOM Parse_Xml decides readability, so a file refused for a DOCTYPE or for depth is
        // kept aside too.
        if (Parse_Xml(f.readAll(), doc))
            return true;
        f.close();
    }
    QString target = path + QStringLiteral(".unreadable");
    // Tries ".unreadable", then ".unreadable.2", ".unreadable.3", and so on, passing over names
    // taken by files or dangling links.
    for (int n = 2; QFileInfo(target).exists() || QFileInfo(target).isSymLink(); ++n)
        target = path + QStringLiteral(".unreadable.%1").arg(n);
    if (!QFile::rename(path, target)) {
        if (error)
            *error = QStringLiteral("%1: cannot be renamed to %2")
                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target));
        return false;
    }
    if (kept)
        *kept = target;
    return true;
}

// Steps run in order: link check, keep an unreadable old file, atomic write. The user is warned
// about the kept file only after the new one is written.
bool Save_Project_Xml(const QString &path, const QByteArray &data, bool owner_only, QString *error)
{
    if (!Is_Link_Free(path, Write_Root_Of(path))) {
        if (error)
            *error = LT(5480).arg(QDir::toNativeSeparators(path));
        return false;
    }
    QString kept;
    if (!Keep_If_Unreadable(path, &kept, error))
        return false;
    if (!Save_File_Atomic(path, data, owner_only, error)) {
        // Nothing new was written: the old file goes back to its name.
        if (!kept.isEmpty())
            QFile::rename(kept, path);
        return false;
    }
    if (!kept.isEmpty())
        Message_Dlg(LT(5482).arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(kept)),
                    MsgKind::Warning, Msg_Ok);
    return true;
}

// Walks UTF-16 units: tab, line feed and carriage return are the only controls allowed. A high
// surrogate must be followed by a low one and the pair is consumed together, as for U+1F600
// written as D83D DE00. A lone low surrogate, U+FFFE and U+FFFF fail.
bool Is_Xml_Text(const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20) {
            if (c != 0x09 && c != 0x0A && c != 0x0D)
                return false;
        } else if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= n || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return false;
            ++i;
        } else if ((c >= 0xDC00 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) {
            return false;
        }
    }
    return true;
}

void TXml_Writer::Check(const QString &field, const QString &text)
{
    // Only the first bad field is kept; an unnamed one is recorded as "?" so that bad_ turns
    // non-empty.
    if (bad_.isEmpty() && !Is_Xml_Text(text))
        bad_ = field.isEmpty() ? QStringLiteral("?") : field;
}

void TXml_Writer::writeStartElement(const QString &name)
{
    // Remembers the most recently started element, which names attributes as "element/name" and
    // names character data.
    element_ = name;
    QXmlStreamWriter::writeStartElement(name);
}

void TXml_Writer::writeAttribute(const QString &name, const QString &value)
{
    Check(element_.isEmpty() ? name : element_ + QLatin1Char('/') + name, value);
    QXmlStreamWriter::writeAttribute(name, value);
}

void TXml_Writer::Write_Field_Attribute(const QString &field, const QString &name, const QString &value)
{
    Check(field, value);
    QXmlStreamWriter::writeAttribute(name, value);
}

void TXml_Writer::writeTextElement(const QString &name, const QString &text)
{
    Check(name, text);
    QXmlStreamWriter::writeTextElement(name, text);
}

void TXml_Writer::writeCharacters(const QString &text)
{
    Check(element_, text);
    QXmlStreamWriter::writeCharacters(text);
}

void TXml_Writer::writeComment(const QString &text)
{
    Check(QStringLiteral("comment"), text);
    QXmlStreamWriter::writeComment(text);
}

QString TXml_Writer::Error_Text() const
{
    // A bad field takes precedence over the writer's own error; the result is empty when Ok()
    // holds.
    if (!bad_.isEmpty())
        return LT(5481).arg(bad_);
    if (hasError())
        return LT(5483);
    return QString();
}
