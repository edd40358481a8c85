#include "rules_iiot/esi_file.h"

TDescription_File_Spec TESI_File_Writer::Spec() const
{
    TDescription_File_Spec s;
    s.filter = QStringLiteral("EtherCAT ESI File (*.xml)");
    s.default_suffix = QStringLiteral("xml");
    s.overwrite_question = 1505;
    return s;
}

bool TESI_File_Writer::Write(const QString &path, QString *error) const
{
    Q_UNUSED(path);
    if (error)
        *error = QStringLiteral("This description file is not built yet.");
    return false;
}

const TDescription_File_Writer &ESI_File_Writer()
{
    static const TESI_File_Writer writer;
    return writer;
}

bool Create_ESI_File(const QString &file_name)
{
    return ESI_File_Writer().Write(file_name, nullptr);
}
