#include "common/description_file.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Txt_Holds_Configuration = 5485;     // file, configuration
constexpr int Txt_Leads_To_Configuration = 5486;  // file chosen, the configuration's file, configuration
constexpr int Txt_In_Configuration_Folder = 5487; // file chosen, the configuration's folder, configuration

// Links followed at the end of a path before it counts as a loop.
constexpr int Max_Link_Hops = 40;

struct TFile_Id {
    dev_t dev;
    ino_t ino;
    bool operator==(const TFile_Id &) const = default;
};

// The identity of what `path` names, links followed; none when nothing is there.
std::optional<TFile_Id> Id_Of(const QByteArray &path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0)
        return std::nullopt;
    return TFile_Id{st.st_dev, st.st_ino};
}

QByteArray Folder_Of(const QByteArray &path)
{
    const qsizetype cut = path.lastIndexOf('/');
    return cut <= 0 ? QByteArray("/") : path.left(cut);
}

// Where a write to `path` lands: its folder as the system resolves it (every
// link and ".." in it), the name at its end, a symbolic link there followed
// to where it points, also when nothing is there yet. Empty when the folder
// does not exist or the links loop (no write can land then).
QByteArray Landing(const QString &path)
{
    QByteArray at = QFile::encodeName(path);
    for (int hop = 0; hop <= Max_Link_Hops && !at.isEmpty(); ++hop) {
        const qsizetype cut = at.lastIndexOf('/');
        const QByteArray folder = cut < 0 ? QByteArray(".") : (cut == 0 ? QByteArray("/") : at.left(cut));
        const QByteArray name = at.mid(cut + 1);
        char real[PATH_MAX];
        if (name.isEmpty() || name == "." || name == "..")
            return ::realpath(at.constData(), real) ? QByteArray(real) : QByteArray();
        if (!::realpath(folder.constData(), real))
            return QByteArray();
        const QByteArray base(real);
        const QByteArray landing = (base == "/" ? base : base + '/') + name;
        struct stat st;
        if (::lstat(landing.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return landing;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(landing.constData(), target, sizeof target - 1);
        if (n <= 0)
            return QByteArray();
        const QByteArray to(target, n);
        at = to.startsWith('/') ? to : (base == "/" ? base : base + '/') + to;
    }
    return QByteArray();
}

// True when the landing `at` is the file `file` lands on: the same path, the
// same existing file, or the same name in the same folder.
bool Same_File(const QByteArray &at, const QByteArray &file)
{
    if (file.isEmpty())
        return false;
    if (at == file)
        return true;
    const std::optional<TFile_Id> a = Id_Of(at), f = Id_Of(file);
    if (a && f && *a == *f)
        return true;
    const std::optional<TFile_Id> fa = Id_Of(Folder_Of(at)), ff = Id_Of(Folder_Of(file));
    return fa && ff && *fa == *ff && at.mid(at.lastIndexOf('/') + 1) == file.mid(file.lastIndexOf('/') + 1);
}

// True when the landing `at` is the folder `folder` lands on or lies in it.
bool Inside_Folder(const QByteArray &at, const QByteArray &folder)
{
    if (folder.isEmpty())
        return false;
    if (at == folder || at.startsWith(folder + '/'))
        return true;
    const std::optional<TFile_Id> id = Id_Of(folder);
    if (!id)
        return false;
    // Every folder on the way up, reached maybe by another way.
    for (QByteArray up = at; up.size() > 1; up = Folder_Of(up))
        if (Id_Of(up) == id)
            return true;
    return false;
}

QString Shown(const QString &path) { return QDir::toNativeSeparators(path); }

void Refuse(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

} // namespace

bool Description_Target_Allowed(const QString &path, QString *error)
{
    if (Project_Path.isEmpty() || path.isEmpty())
        return true;
    const QByteArray at = Landing(path);
    if (at.isEmpty())
        return true; // no folder to write into: the write itself fails
    const QString chosen = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const TConfiguration_File &f : Configuration_Files()) {
        const QString &file = *f.path;
        if (file.isEmpty() || !Same_File(at, Landing(file)))
            continue;
        if (chosen == QDir::cleanPath(QFileInfo(file).absoluteFilePath()))
            Refuse(error, LT(Txt_Holds_Configuration).arg(Shown(path), Project_Name));
        else
            Refuse(error, LT(Txt_Leads_To_Configuration).arg(Shown(path), Shown(file), Project_Name));
        return false;
    }
    for (const char *name : {"bin", "IODD", "Certificates"}) {
        const QString folder = Path_Join(Project_Path, QLatin1String(name));
        if (Inside_Folder(at, Landing(folder))) {
            Refuse(error, LT(Txt_In_Configuration_Folder).arg(Shown(path), Shown(folder), Project_Name));
            return false;
        }
    }
    return true;
}
