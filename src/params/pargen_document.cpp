/*
 * Writes and reads the flat Par_Gen document. ParGen_Serialize writes each given element as one
 * text element under the root, in the order given, then puts a version comment after the root.
 * ParGen_Save only passes those bytes on to Save_Project_Xml. ParGen_Reader keeps a parsed DOM
 * and, beside it, a hash of the root's child texts that a second stream pass collects. Every
 * lookup answers from that hash. Load, Parse or Load_Configuration must therefore run before any
 * question, and each of them first clears what an earlier load left.
 */
#include "params/pargen_document.h"

#include "common/numbers.h"
#include "common/product_tables.h"
#include "common/project_xml.h"
#include "common/ucomon.h"
#include "params/pargen_names.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QString ParGen_Version(int edition)
{
    const QString v = Version_ParGen(edition);
    // An edition for which Version_ParGen gives an empty text is written as "1.000".
    return v.isEmpty() ? QStringLiteral("1.000") : v;
}

QByteArray ParGen_Serialize(const ParGen_Elements &elements, int edition, QString *error)
{
    QByteArray out;
    TXml_Writer w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartElement(QStringLiteral("Par_Gen"));
    for (const ParGen_Element &e : elements)
        w.writeTextElement(e.name, e.value);
    w.writeEndElement();
    // Written after the root's end element, so the comment sits at document level rather than
    // inside Par_Gen.
    w.writeComment(QStringLiteral("SW_VERSION = ") + ParGen_Version(edition));
    w.writeEndDocument();
    // On a writer failure the result is an empty array, and ParGen_Save takes emptiness alone as
    // failure. A successful run is never empty, because the root is always written.
    if (!w.Ok()) {
        if (error)
            *error = w.Error_Text();
        return QByteArray();
    }
    // Drops any newlines the auto-formatting writer puts ahead of the root, and adds a final
    // newline only when the bytes lack one.
    while (out.startsWith('\n'))
        out.remove(0, 1);
    if (!out.endsWith('\n'))
        out.append('\n');
    return out;
}

bool ParGen_Save(const QString &path, const ParGen_Elements &elements, int edition, QString *error)
{
    const QByteArray data = ParGen_Serialize(elements, edition, error);
    // The reason, if any, was already stored by ParGen_Serialize, so nothing is written and the
    // old file is not touched.
    if (data.isEmpty())
        return false;
    return Save_Project_Xml(path, data, true, error);
}

namespace {

// The texts of the root element's children, by name; the first of a name wins.
QHash<QString, QString> child_texts(const QByteArray &data)
{
    QHash<QString, QString> texts;
    QXmlStreamReader x(data);
    x.setNamespaceProcessing(false); // names as the DOM reads them, prefix and all
    // Skips every token up to the root's start, so a declaration or comment before it is passed
    // over. A document with no element reaches atEnd and yields an empty hash.
    while (!x.atEnd() && x.readNext() != QXmlStreamReader::StartElement) {
    }
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType t = x.readNext();
        // readElementText consumes each child together with its nested elements, so the next end
        // element seen at this level is the root's own.
        if (t == QXmlStreamReader::EndElement)
            break; // the root ends
        if (t != QXmlStreamReader::StartElement)
            continue;
        const QString name = x.qualifiedName().toString();
        // A child that has children of its own gives their texts joined instead of an error.
        const QString text = x.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!texts.contains(name))
            texts.insert(name, text);
    }
    return texts;
}

} // namespace

bool ParGen_Reader::Load(const QString &path, QString *error)
{
    // Cleared before opening, so a failed open leaves the reader empty and every answer falls back
    // to its default.
    doc_ = QDomDocument();
    root_ = QDomElement();
    texts_.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return Parse(f.readAll(), error);
}

bool ParGen_Reader::Parse(const QByteArray &data, QString *error)
{
    doc_ = QDomDocument();
    root_ = QDomElement();
    texts_.clear();
    if (!Parse_Xml(data, doc_, error))
        return false;
    root_ = doc_.documentElement();
    // Filled only after Parse_Xml has accepted the bytes, so a malformed document leaves the hash
    // empty.
    texts_ = child_texts(data);
    return true;
}

bool ParGen_Reader::Has(const QString &name) const
{
    return texts_.contains(name);
}

std::optional<QString> ParGen_Reader::Find(const QString &name) const
{
    const auto it = texts_.constFind(name);
    if (it == texts_.constEnd())
        return std::nullopt;
    return *it;
}

QString ParGen_Reader::Text(const QString &name, const QString &def) const
{
    return Find(name).value_or(def);
}

bool ParGen_Reader::Load_Configuration(bool *present, QString *error)
{
    doc_ = QDomDocument();
    root_ = QDomElement();
    texts_.clear();
    // An empty path or a path that is not a regular file counts as no configuration: present is
    // false, the result is true and the reader stays empty.
    const bool there = !ParGen_File.isEmpty() && QFileInfo(ParGen_File).isFile();
    if (present)
        *present = there;
    if (!there)
        return true;
    QString why;
    if (!Load(ParGen_File, &why)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(ParGen_File), why);
        return false;
    }
    return true;
}

int ParGen_Reader::Number(const QString &name, int def) const
{
    // A missing element reaches the parser as an empty text.
    return Str_To_Int_Def(Text(name), def);
}

bool ParGen_Reader::Flag(const QString &name) const
{
    return Text(name) == QLatin1String("1");
}

QString ParGen_Reader::Fieldbus_Protocol() const
{
    return Text(QLatin1String(PG::Select_Protocol_Select_Protocol), QStringLiteral("PROFINET Slave"));
}

QString ParGen_Reader::IIoT_Protocol() const
{
    return Text(QLatin1String(PG::Select_IIoT_Protocol_Select_IIoT_Protocol), QStringLiteral("None"));
}

QString ParGen_Reader::Master_Model(int device_type) const
{
    // The default depends on the device type: IOLink_Master gives "QB41X8MK", any other type gives
    // "VTQ-8M-31K".
    return Text(QLatin1String(PG::Select_Device_Select_Device),
                device_type == Edition::IOLink_Master ? QStringLiteral("QB41X8MK") : QStringLiteral("VTQ-8M-31K"));
}

std::optional<QString> ParGen_Reader::IOLink_Select_Device() const
{
    return Find(QLatin1String(PG::IOLink_SelectDevice));
}

int ParGen_Reader::BACnet_Type(int device_type) const
{
    // The BACnet master edition reads its own element, and every other device type reads
    // BACnet_Type. Either one gives 0 when missing.
    return Number(QLatin1String(device_type == Edition::BACnet_Master ? PG::BACnet_Master_Type : PG::BACnet_Type), 0);
}

int ParGen_Reader::EtherNetIP_NB_Input() const
{
    return Number(QLatin1String(PG::EtherNetIP_NB_Input), 496);
}

int ParGen_Reader::EtherNetIP_NB_Output() const
{
    return Number(QLatin1String(PG::EtherNetIP_NB_Output), 496);
}
