/*
 * Helpers for the language and update options. They list the writable .lng files in a folder in
 * case-insensitive order, count pages of language slots, find a flag picture with a default
 * fallback, and tell whether the update timer may run.
 */
#include "app/soft_options.h"
#include "common/ucomon.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

QStringList List_Language_Files(const QString &dir)
{
    QStringList names;
    const QFileInfoList entries = QDir(dir).entryInfoList(
        {QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : entries) {
        // isFile follows symbolic links, so isSymLink is checked separately to leave linked files
        // out.
        if (!fi.isFile() || fi.isSymLink())
            continue;
        if (!(fi.permissions() & QFileDevice::WriteOwner))
            continue; // read-only
        names << fi.fileName();
    }
    // A stable sort keeps names that differ only by case in the order entryInfoList returned them.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

// Ceiling division with a floor of one page. With N slots per page, a count of 0 or N gives 1
// page, and a count of N + 1 gives 2.
int Lang_Page_Count(int count) { return qMax(1, (count + Lang_Slots_Per_Page - 1) / Lang_Slots_Per_Page); }

QString Flag_Picture_Path(const QString &dir, const QString &language)
{
    // The language's own picture is tried first, then DefaultFlag.bmp. If neither exists, the
    // result is an empty string.
    const QString own = Path_Join(dir, language + QStringLiteral(".bmp"));
    if (QFileInfo(own).isFile())
        return own;
    const QString def = Path_Join(dir, QStringLiteral("DefaultFlag.bmp"));
    if (QFileInfo(def).isFile())
        return def;
    return QString();
}

bool Update_Timer_Allowed(bool enable_internet, bool enable_update)
{
    return enable_internet && enable_update;
}
