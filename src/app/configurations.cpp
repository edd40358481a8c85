#include "app/configurations.h"
#include "common/project_xml.h"
#include "common/ucomon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

bool folder_exists_any_case(const QString &name)
{
    const QDir dir(Projects_Path);
    if (QFileInfo(dir.filePath(name)).isDir())
        return true;
    for (const QString &entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void Set_Files()
{
    for (const TConfiguration_File &f : Configuration_Files())
        *f.path = Project_Path.isEmpty() ? QString() : Path_Join(Project_Path, QLatin1String(f.name));
}

int Check_New_Project_Name(const QString &name)
{
    if (name.isEmpty())
        return 107;
    // A name of blanks only is no folder name a user can find again, and the
    // settings file could not give it back at the next start.
    // Blanks at either end would make two names that look the same in the
    // open dialog.
    if (!Is_Bare_Name(name) || name.trimmed().isEmpty() || name.trimmed() != name)
        return 105;
    if (folder_exists_any_case(name))
        return 106;
    return 0;
}

int Create_Project(const QString &name, QString *reason)
{
    const int refusal = Check_New_Project_Name(name);
    if (refusal)
        return refusal;
    const auto refuse = [reason](int error_number) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(error_number));
        switch (error_number) {
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
        case EEXIST:    // a file of that name
            return 105; // the file system cannot hold this name
        default: return Txt_Project_Folder_Not_Created;
        }
    };
    if (Projects_Path.isEmpty())
        return refuse(ENOENT);
    // Read-only is the owner's write permission: refused like the file
    // system refuses it to anyone but a superuser.
    const QFileInfo projects(Projects_Path);
    if (projects.isDir() && !(projects.permissions() & QFileDevice::WriteOwner))
        return refuse(EACCES);
    const QString folder = Path_Join(Projects_Path, name);
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0)
        return refuse(errno);
    QDir().mkpath(Path_Join(folder, QStringLiteral("bin")));
    Project_Name = name;
    Project_Path = folder;
    Set_Files();
    return 0;
}

QStringList Load_Existing_Configuration()
{
    if (Projects_Path.isEmpty())
        return {};
    // Every folder counts, also one whose name starts with a dot: such a
    // name can be created with the new-configuration dialog.
    return QDir(Projects_Path).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                         QDir::NoSort);
}

int Search_Open_Conf(const QStringList &list, const QString &name)
{
    const QString up = name.toUpper();
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).toUpper() == up)
            return i;
    return -1;
}

void Open_Configuration(const QString &name)
{
    Project_Name = name;
    if (name.isEmpty() || !Is_Bare_Name(name) || Projects_Path.isEmpty())
        Project_Path.clear();
    else
        Project_Path = Path_Join(Projects_Path, name);
    Set_Files();
}

void Reopen_Last_Configuration()
{
    Project_Path.clear();
    if (!Project_Name.isEmpty() && Is_Bare_Name(Project_Name) && !Projects_Path.isEmpty()) {
        const QString folder = Path_Join(Projects_Path, Project_Name);
        if (QFileInfo(folder).isDir())
            Project_Path = folder;
    }
}

QString Open_Configuration_Folder_Name()
{
    if (Project_Path.isEmpty())
        return QString();
    const QString base = Projects_Path.endsWith(QLatin1Char('/')) ? Projects_Path
                                                                  : Projects_Path + QLatin1Char('/');
    if (Project_Path.startsWith(base))
        return Project_Path.mid(base.size());
    return QString();
}
