#include "rules_iiot/mib_file.h"

TDescription_File_Spec TMIB_File_Writer::Spec() const
{
    TDescription_File_Spec s;
    s.filter = QStringLiteral("Management Information Base (*.mib)");
    s.default_suffix = QStringLiteral("mib");
    s.overwrite_question = 1505;
    return s;
}

bool TMIB_File_Writer::Write(const QString &path, QString *error) const
{
    Q_UNUSED(path);
    if (error)
        *error = QStringLiteral("This description file is not built yet.");
    return false;
}

const TDescription_File_Writer &MIB_File_Writer()
{
    static const TMIB_File_Writer writer;
    return writer;
}

bool Create_MIB_File(const QString &file_name)
{
    return MIB_File_Writer().Write(file_name, nullptr);
}
