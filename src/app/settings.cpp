/*
 * Reads and writes Tessaro.xml beside the program into the global settings variables.
 * Read_Setting_File uses set_defaults when the file is missing or fails to load. Otherwise it
 * takes each value from a group/value element pair, with its own default when that element is
 * absent. Setting_Document writes the same seven values through TXml_Writer, and Save_Setting_File
 * passes those bytes to Save_Project_Xml, so element names must match in both directions.
 */
#include "app/settings.h"
#include "common/lang_texts.h"
#include "common/project_xml.h"
#include "common/ucomon.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace {

// Used both by set_defaults and when lastipadd/ipaddress is absent from a file that did load.
const QString kDefaultIp = QStringLiteral("192.168.2.205");

// Project_Path is cleared only here, so reading a file that loads leaves Project_Path as it was.
void set_defaults()
{
    Project_Name.clear();
    Project_Path.clear();
    Boot_IP_Address = kDefaultIp;
    Language_Name = QStringLiteral("English");
    Enable_Internet = false;
    Enable_Update = false;
    Enable_Jump_Field_Tables = false;
    Double_Click_Auto_Size = false;
}

// Text of parent/group/value; `found` tells whether the value element exists.
QString value_of(const QDomElement &root, const QString &group, const QString &value, bool &found)
{
    const QDomElement g = Xml_Child(root, group);
    // A missing group gives a null g and skips the value lookup, so found comes out false.
    const QDomElement v = g.isNull() ? QDomElement() : Xml_Child(g, value);
    found = !v.isNull();
    return found ? v.text() : QString();
}

} // namespace

QString Settings_File()
{
    return Path_Join(Exe_Path, QStringLiteral("Tessaro.xml"));
}

void Read_Setting()
{
    Read_Setting_File(Settings_File());
}

void Read_Setting_File(const QString &path)
{
    // A directory or a missing path counts as no file and gives the defaults.
    if (!QFileInfo(path).isFile()) {
        set_defaults();
        return;
    }
    QDomDocument doc;
    if (!Load_Xml_File(path, doc)) {
        // A damaged settings file is treated as a missing one.
        set_defaults();
        return;
    }
    const QDomElement root = doc.documentElement();
    bool found = false;
    QString s = value_of(root, QStringLiteral("lastproj"), QStringLiteral("projectname"), found);
    Project_Name = found ? s : QString();
    s = value_of(root, QStringLiteral("lastipadd"), QStringLiteral("ipaddress"), found);
    // An ipaddress element that exists but is empty gives an empty address; only a missing element
    // falls back to kDefaultIp.
    Boot_IP_Address = found ? s : kDefaultIp;
    s = value_of(root, QStringLiteral("lastlang"), QStringLiteral("language"), found);
    Language_Name = found ? s : QStringLiteral("English");
    const QString g = QStringLiteral("lastinternet");
    // An option is true only when its text is exactly "1". Any other text, such as "true", or a
    // missing element gives false.
    Enable_Internet = value_of(root, g, QStringLiteral("enable_internet"), found) == QLatin1String("1");
    Enable_Update = value_of(root, g, QStringLiteral("enable_update"), found) == QLatin1String("1");
    Enable_Jump_Field_Tables =
        value_of(root, g, QStringLiteral("enable_jump_field_tables"), found) == QLatin1String("1");
    // This element name keeps its capitals, unlike the other three, and must match the name
    // Setting_Document writes.
    Double_Click_Auto_Size =
        value_of(root, g, QStringLiteral("Double_Click_Auto_Size"), found) == QLatin1String("1");
}

QByteArray Setting_Document()
{
    QByteArray out;
    TXml_Writer w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartElement(QStringLiteral("Conf_Settings"));
    w.writeStartElement(QStringLiteral("lastproj"));
    w.writeTextElement(QStringLiteral("projectname"), Project_Name);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("lastipadd"));
    w.writeTextElement(QStringLiteral("ipaddress"), Boot_IP_Address);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("lastlang"));
    w.writeTextElement(QStringLiteral("language"), Language_Name);
    w.writeEndElement();
    // Options are written as "1" or "0", the only form Read_Setting_File reads as true or false.
    const auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    w.writeStartElement(QStringLiteral("lastinternet"));
    w.writeTextElement(QStringLiteral("enable_internet"), b(Enable_Internet));
    w.writeTextElement(QStringLiteral("enable_update"), b(Enable_Update));
    w.writeTextElement(QStringLiteral("enable_jump_field_tables"), b(Enable_Jump_Field_Tables));
    w.writeTextElement(QStringLiteral("Double_Click_Auto_Size"), b(Double_Click_Auto_Size));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // An empty result is the failure signal that Save_Setting_File checks before writing anything.
    if (!w.Ok())
        return QByteArray();
    // The root element is the document's first node.
    return out.trimmed() + '\n';
}

bool Save_Setting(QString *error) { return Save_Setting_File(Settings_File(), error); }

bool Save_Setting_File(const QString &path, QString *error)
{
    const QByteArray data = Setting_Document();
    if (data.isEmpty()) { // a value the file cannot hold: nothing is written
        if (error)
            *error = LT(5483);
        return false;
    }
    // Any failure in writing the file is reported through the same error pointer.
    return Save_Project_Xml(path, data, false, error);
}
