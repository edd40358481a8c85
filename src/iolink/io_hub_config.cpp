/*
 * Reads the hub's model name from ParGen.xml and its I/O configuration XML; the caller's document
 * and root are reset before each read, so a failed or skipped read never leaves earlier content.
 */
#include "iolink/io_hub_config.h"

#include <QFileInfo>

#include "common/lang_format.h"
#include "common/project_xml.h"
#include "params/pargen_document.h"
#include "params/pargen_names.h"

TConfHW::TConfHW(const QString &)
{
    List_DI.resize(8);
    List_AI.resize(8);
}

QString IO_Hub_Device_Name(const QString &pargen_file)
{
    if (pargen_file.isEmpty() || !QFileInfo(pargen_file).isFile())
        return QString();
    ParGen_Reader reader;
    if (!reader.Load(pargen_file))
        return QString();
    return reader.Text(QLatin1String(PG::Select_Device_Select_Device));
}

bool Load_IO_Configuration(const QString &path, QDomDocument &doc, QDomElement &root, QString *error)
{
    doc = QDomDocument();
    root = QDomElement();
    // A missing or empty path counts as success, with a null root.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    QString why;
    if (!Load_Xml_File(path, doc, &why)) {
        doc = QDomDocument();
        if (error)
            *error = Format_Lang(1747, {path, why});
        return false;
    }
    root = doc.documentElement();
    return true;
}
