#include "rules_fieldbus/ede_file.h"

TDescription_File_Spec TEDE_File_Writer::Spec() const
{
    TDescription_File_Spec s;
    s.filter = QStringLiteral("CSV (MS-DOS) (*.csv)");
    s.forced_suffix = QStringLiteral(".csv");
    s.overwrite_question = 1505;
    s.question_has_cancel = true;
    return s;
}

bool TEDE_File_Writer::Write(const QString &path, QString *error) const
{
    Q_UNUSED(path);
    if (error)
        *error = QStringLiteral("This description file is not built yet.");
    return false;
}

const TDescription_File_Writer &EDE_File_Writer()
{
    static const TEDE_File_Writer writer;
    return writer;
}

bool Build_BACnet_EDE_File(const QString &file_name)
{
    return EDE_File_Writer().Write(file_name, nullptr);
}
