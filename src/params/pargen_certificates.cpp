/*
 * Keeps a configuration's certificate and key files in its Certificates folder and turns user
 * input into the bare file names the parameters store. Certificate_Field_Name takes a typed name
 * or an absolute path. It returns a name only when the path lands in that folder: first by plain
 * comparison, then by comparing resolved paths. Import_Certificate checks the chosen file's name
 * and creates the folder. It skips the copy when the chosen file is already the folder's own file,
 * and asks before replacing a different one. It then reads the whole source and saves it through
 * Save_File_Atomic.
 */
#include "params/pargen_certificates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/project_xml.h"
#include "common/ucomon.h"

QString Certificates_Folder(const QString &project_path)
{
    return Path_Join(project_path, QStringLiteral("Certificates"));
}

bool Ensure_Certificates_Folder(const QString &project_path)
{
    if (project_path.isEmpty())
        return false;
    // A Certificates folder that is a link is refused, as the writes into it are.
    return Make_Folder_Inside(Certificates_Folder(project_path), project_path);
}

std::optional<QString> Certificate_Field_Name(const QString &project_path, const QString &text)
{
    // An empty text and a name with no folder part are returned as they are, before the project
    // path is looked at, so they pass even when project_path is empty.
    if (text.isEmpty() || Is_Bare_Name(text))
        return text;
    if (project_path.isEmpty())
        return std::nullopt;
    QString path = text;
    // Backslashes become slashes so that a Windows-style path splits into folder and file name the
    // same way on every platform before QFileInfo reads it.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    if (!fi.isAbsolute() || !Is_Bare_Name(name))
        return std::nullopt;
    const QString folder = QDir::cleanPath(Certificates_Folder(project_path));
    // cleanPath drops "." segments, doubled slashes and trailing slashes on both sides, so
    // "/p/Certificates/./k.pem" matches the folder "/p/Certificates".
    if (QDir::cleanPath(fi.absolutePath()) == folder)
        return name;
    // The same folder reached through links.
    const QString canonical = QFileInfo(fi.absolutePath()).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, so the empty test keeps a
    // missing path from matching a missing Certificates folder.
    if (!canonical.isEmpty() && canonical == QFileInfo(folder).canonicalFilePath())
        return name;
    return std::nullopt;
}

Certificate_Import_Result Import_Certificate(const QString &project_path, const QString &chosen,
                                             const std::function<bool()> &ask_overwrite)
{
    // Starts as Cancelled, the kind that every early return without an error keeps.
    Certificate_Import_Result r;
    const QFileInfo source(chosen);
    if (chosen.isEmpty() || !source.isFile())
        return r; // cancelled, or the file has gone
    const QString name = source.fileName();
    // The source's own file name becomes the stored name, so it must be bare before anything is
    // created.
    if (!Is_Bare_Name(name)) {
        r.kind = Certificate_Import_Result::Failed;
        r.error = QStringLiteral("\"%1\" is not a valid file name").arg(name);
        return r;
    }
    if (!Ensure_Certificates_Folder(project_path)) {
        r.kind = Certificate_Import_Result::Failed;
        r.error = QStringLiteral("the folder %1 cannot be created").arg(Certificates_Folder(project_path));
        return r;
    }
    const QString target = Path_Join(Certificates_Folder(project_path), name);
    const QFileInfo target_info(target);
    // Both sides are canonical paths, so choosing the folder's own file through a link also counts
    // as the same file and is never copied onto itself.
    if (target_info.exists() && target_info.canonicalFilePath() == source.canonicalFilePath()) {
        r.kind = Certificate_Import_Result::Imported; // already in the folder
        r.name = name;
        return r;
    }
    // An existing different file is replaced only when ask_overwrite is set and returns true; a
    // missing callback or a false answer ends as Cancelled with the folder untouched.
    if (target_info.exists() && !(ask_overwrite && ask_overwrite()))
        return r;
    QFile in(chosen);
    if (!in.open(QIODevice::ReadOnly)) {
        r.kind = Certificate_Import_Result::Failed;
        r.error = in.errorString();
        return r;
    }
    const QByteArray data = in.readAll();
    // readAll gives no failure flag of its own, so the device's error state is checked after it
    // and before the target is touched.
    if (in.error() != QFileDevice::NoError) {
        r.kind = Certificate_Import_Result::Failed;
        r.error = in.errorString();
        return r;
    }
    QString error;
    // The name is reported only after the save succeeds; a failed write leaves kind Failed with
    // the error text and no name.
    if (!Save_File_Atomic(target, data, true, &error)) {
        r.kind = Certificate_Import_Result::Failed;
        r.error = error;
        return r;
    }
    r.kind = Certificate_Import_Result::Imported;
    r.name = name;
    return r;
}
