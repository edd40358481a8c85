#include "rules_can/eds_file.h"

TDescription_File_Spec TEDS_File_Writer::Spec() const
{
    TDescription_File_Spec s;
    s.filter = QStringLiteral("Electronic Data Sheet (*.eds)");
    s.default_suffix = QStringLiteral("eds");
    return s;
}

bool TEDS_File_Writer::Write(const QString &path, QString *error) const
{
    Q_UNUSED(path);
    if (error)
        *error = QStringLiteral("This description file is not built yet.");
    return false;
}

const TDescription_File_Writer &EDS_File_Writer()
{
    static const TEDS_File_Writer writer;
    return writer;
}

bool Write_EDS_File(const QString &file_name)
{
    return EDS_File_Writer().Write(file_name, nullptr);
}
