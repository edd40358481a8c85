#include "rules_fieldbus/gsdml_file.h"

TDescription_File_Spec TGSDML_File_Writer::Spec() const
{
    TDescription_File_Spec s;
    s.filter = QStringLiteral("XML (*.xml)");
    s.overwrite_question = 1811;
    s.composed_name = true;
    return s;
}

bool TGSDML_File_Writer::Write(const QString &path, QString *error) const
{
    Q_UNUSED(path);
    if (error)
        *error = QStringLiteral("This description file is not built yet.");
    return false;
}

const TDescription_File_Writer &GSDML_File_Writer()
{
    static const TGSDML_File_Writer writer;
    return writer;
}

bool Save_GSDML_File(const QString &file_name)
{
    return GSDML_File_Writer().Write(file_name, nullptr);
}
