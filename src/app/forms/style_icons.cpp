#include "app/forms/style_icons.h"
#include "common/forms/gui_platform.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QSet>
#include <QtEndian>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>
#include <QVector>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Picture {
    QString path;
    QSize size;
};

// The style's built-in picture files of the icons the program uses, one
// file per size, smallest first, and the name the style asks an icon theme
// for before it takes them ("" when it asks none).
struct Built_In {
    QString theme_name;
    QVector<Picture> pictures;
};

Built_In built_in(QStyle::StandardPixmap pm)
{
    const auto files = [](const char *theme_name, const char *base, std::initializer_list<int> sizes) {
        Built_In out{QLatin1String(theme_name), {}};
        for (int s : sizes)
            out.pictures.append({QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                         .arg(QLatin1String(base), QString::number(s)),
                                 QSize(s, s)});
        return out;
    };
    switch (pm) {
    case QStyle::SP_FileIcon: return files("text-x-generic", "file", {16, 32, 128});
    case QStyle::SP_DialogOpenButton: return files("folder-open", "standardbutton-open", {16, 32, 128});
    case QStyle::SP_DialogSaveButton: return files("document-save", "standardbutton-save", {16, 32, 128});
    case QStyle::SP_DialogCloseButton: return files("window-close", "standardbutton-close", {16, 32, 128});
    case QStyle::SP_FileDialogDetailedView: return files("view-list-details", "viewdetailed", {16, 32, 128});
    case QStyle::SP_FileDialogContentsView: return files("", "filecontents", {16, 32, 128});
    case QStyle::SP_BrowserReload: return files("view-refresh", "refresh", {24, 32});
    case QStyle::SP_ComputerIcon: return files("computer", "computer", {16});
    // Drawn by the style itself when no theme has it.
    case QStyle::SP_MessageBoxInformation: return {QStringLiteral("dialog-information"), {}};
    default: return {};
    }
}

class Lazy_Icon_Engine : public QIconEngine {
public:
    Lazy_Icon_Engine(const QStyle *style, QStyle::StandardPixmap pm, QVector<Picture> pictures)
            : style_(const_cast<QStyle *>(style)), pm_(pm), pictures_(std::move(pictures))
    {
    }

    QIconEngine *clone() const override { return new Lazy_Icon_Engine(style_.data(), pm_, pictures_); }

    QString key() const override { return QStringLiteral("Lazy_Icon_Engine"); }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (pictures_.isEmpty())
            return style_icon().actualSize(size, mode, state);
        const QSize have = pictures_.at(best(size)).size;
        if (have.width() <= size.width() && have.height() <= size.height())
            return have;
        return have.scaled(size, Qt::KeepAspectRatio);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (pictures_.isEmpty())
            return style_icon().availableSizes(mode, state);
        QList<QSize> out;
        for (const Picture &p : pictures_)
            out.append(p.size);
        return out;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (pictures_.isEmpty())
            return style_icon().pixmap(size, mode, state);
        const int i = best(size);
        const QSize want = actualSize(size, mode, state);
        const quint64 key = (quint64(i) << 48) | (quint64(mode) << 40) | (quint64(want.width() & 0xFFFFF) << 20)
                            | quint64(want.height() & 0xFFFFF);
        auto it = made_.constFind(key);
        if (it != made_.constEnd())
            return *it;
        QPixmap pm = picture(i);
        if (pm.isNull()) { // the file is gone: the style's own icon from now on
            pictures_.clear();
            made_.clear();
            return style_icon().pixmap(size, mode, state);
        }
        if (pm.size() != want)
            pm = pm.scaled(want, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal) {
            // As the style makes the disabled, active and selected looks of
            // any icon that has no picture of its own for them.
            QStyleOption opt;
            opt.palette = QGuiApplication::palette();
            if (const QStyle *s = QApplication::style())
                pm = s->generatedIconPixmap(mode, pm, &opt);
        }
        made_.insert(key, pm);
        return pm;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal dpr = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        const QPixmap pm = pixmap(rect.size() * dpr, mode, state);
        painter->drawPixmap(rect, pm);
    }

private:
    // The smallest picture at least as large as `size`, else the largest.
    int best(const QSize &size) const
    {
        for (int i = 0; i < pictures_.size(); ++i)
            if (pictures_.at(i).size.width() >= size.width() && pictures_.at(i).size.height() >= size.height())
                return i;
        return int(pictures_.size()) - 1;
    }

    QPixmap picture(int i)
    {
        auto it = decoded_.constFind(i);
        if (it != decoded_.constEnd())
            return *it;
        const QPixmap pm = QPixmap::fromImage(Read_Png_Picture(pictures_.at(i).path));
        if (!pm.isNull())
            decoded_.insert(i, pm);
        return pm;
    }

    const QIcon &style_icon()
    {
        if (style_icon_.isNull()) {
            const QStyle *s = style_ ? style_.data() : QApplication::style();
            if (s)
                style_icon_ = s->standardIcon(pm_);
        }
        return style_icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap pm_;
    QVector<Picture> pictures_;
    QHash<int, QPixmap> decoded_;
    QHash<quint64, QPixmap> made_;
    QIcon style_icon_;
};

// The cache of icon names an icon theme folder keeps (icon-theme.cache: a
// big-endian hash table of names, each with the folders that hold it),
// trusted as the icon loader trusts it: only when neither the theme folder
// nor any folder the cache lists is newer than the cache.
class Icon_Name_Cache {
public:
    explicit Icon_Name_Cache(const QString &dir) : file_(dir + QStringLiteral("/icon-theme.cache"))
    {
        const QFileInfo info(file_.fileName());
        if (!info.isFile() || info.lastModified() < QFileInfo(dir).lastModified())
            return;
        if (!file_.open(QIODevice::ReadOnly) || file_.size() < 12 || file_.size() > (qint64(1) << 30))
            return;
        size_ = quint32(file_.size());
        data_ = file_.map(0, size_);
        if (!data_ || read16(0) != 1)
            return;
        quint32 count = 0;
        const quint32 list = read32(8);
        if (!read32(list, count))
            return;
        for (quint32 i = 0; i < count; ++i) {
            quint32 offset = 0;
            if (!read32(quint64(list) + 4 + 4 * quint64(i), offset) || !string_at(offset))
                return;
            const QFileInfo sub(dir + QLatin1Char('/') + QString::fromUtf8(string_at(offset)));
            if (!sub.exists() || info.lastModified() < sub.lastModified())
                return;
        }
        valid_ = true;
    }

    bool valid() const { return valid_; }

    // Whether `name` is listed. With `sure` false the cache could not be read
    // to its end (the loader then looks in every folder).
    bool lists(const QByteArray &name, bool &sure) const
    {
        sure = false;
        quint32 buckets = 0, offset = 0;
        const quint32 table = read32(4);
        if (name.isEmpty() || !read32(table, buckets) || buckets == 0)
            return false;
        if (!read32(quint64(table) + 4 + quint64(hash(name) % buckets) * 4, offset))
            return false;
        // A chain ends at an offset that cannot hold an entry (the writer
        // ends it with 0xFFFFFFFF), as the loader reads it.
        for (int steps = 0; offset > 0 && offset <= size_ - 12; ++steps) {
            quint32 name_at = 0, next = 0;
            if (steps > 100000 || !read32(quint64(offset) + 4, name_at) || !read32(offset, next) || !string_at(name_at))
                return false;
            if (name == string_at(name_at)) {
                sure = true;
                return true;
            }
            offset = next;
        }
        sure = true;
        return false;
    }

private:
    // The hash the cache's writer uses (a signed first byte, as the loader).
    static quint32 hash(const QByteArray &name)
    {
        const char *p = name.constData();
        quint32 h = quint32(static_cast<signed char>(*p));
        for (++p; *p; ++p)
            h = (h << 5) - h + quint32(static_cast<signed char>(*p));
        return h;
    }

    // Offsets are summed in 64 bits: a crafted cache cannot wrap them.
    quint16 read16(quint64 at) const { return at + 2 <= size_ ? qFromBigEndian<quint16>(data_ + at) : 0; }
    quint32 read32(quint64 at) const { return at + 4 <= size_ ? qFromBigEndian<quint32>(data_ + at) : 0; }
    bool read32(quint64 at, quint32 &out) const
    {
        if (at + 4 > size_)
            return false;
        out = qFromBigEndian<quint32>(data_ + at);
        return true;
    }

    // The zero-ended string at `at`, or null when it runs past the end.
    const char *string_at(quint32 at) const
    {
        if (at >= size_ || !std::memchr(data_ + at, 0, size_ - at))
            return nullptr;
        return reinterpret_cast<const char *>(data_ + at);
    }

    QFile file_;
    const uchar *data_ = nullptr;
    quint32 size_ = 0;
    bool valid_ = false;
};

// The themes a theme's index.theme names under Inherits. False when the
// index cannot be read plainly (a quoted or escaped value).
bool read_inherits(const QString &index, QStringList &parents)
{
    QFile f(index);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly) || f.size() > (qint64(16) << 20))
        return false;
    const QByteArray text = f.readAll();
    for (qsizetype at = text.indexOf("Inherits"); at >= 0; at = text.indexOf("Inherits", at + 8)) {
        const qsizetype begin = text.lastIndexOf('\n', at) + 1;
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(begin, end - begin).trimmed();
        if (!line.startsWith("Inherits"))
            continue;
        const QByteArray rest = line.mid(8).trimmed();
        if (!rest.startsWith('='))
            continue;
        const QByteArray value = rest.mid(1);
        if (value.contains('"') || value.contains('\\'))
            return false;
        for (const QByteArray &p : value.split(','))
            if (!p.trimmed().isEmpty())
                parents.append(QString::fromUtf8(p.trimmed()));
    }
    return true;
}

// The caches of every theme folder the loader would search for an icon: of
// the theme, the fallback theme, the theme every theme falls back to, and
// all they inherit, in every search path. Not trusted when one such folder
// has no cache the loader trusts. Read once for the themes and paths in use
// (the loader keeps the themes it has read for the program's life too).
struct Theme_Caches {
    QString key;
    bool trusted = false;
    std::vector<std::unique_ptr<Icon_Name_Cache>> caches;

    static const Theme_Caches &current()
    {
        static Theme_Caches made;
        const QStringList paths = QIcon::themeSearchPaths();
        const QStringList first = {QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor")};
        const QString key = first.join(QLatin1Char('\n')) + QLatin1Char('\f') + paths.join(QLatin1Char('\n'));
        if (made.key != key) {
            made = Theme_Caches();
            made.key = key;
            made.trusted = made.read(first, paths);
        }
        return made;
    }

private:
    bool read(QStringList themes, const QStringList &paths)
    {
        QSet<QString> seen;
        for (qsizetype i = 0; i < themes.size(); ++i) {
            const QString theme = themes.at(i).trimmed();
            if (theme.isEmpty() || seen.contains(theme))
                continue;
            seen.insert(theme);
            for (const QString &path : paths) {
                const QString dir = path + QLatin1Char('/') + theme;
                if (!QFileInfo(dir).isDir())
                    continue;
                if (dir.startsWith(QLatin1Char(':'))) // a theme in resources keeps no cache
                    return false;
                auto cache = std::make_unique<Icon_Name_Cache>(dir);
                if (!cache->valid() || !read_inherits(dir + QStringLiteral("/index.theme"), themes))
                    return false;
                caches.push_back(std::move(cache));
            }
        }
        return true;
    }
};

// The style's icon as it is when no icon theme has it, made without the
// style searching the themes: the search is pointed, for that moment, at a
// folder that does not exist.
QIcon style_icon_without_themes(const QStyle *style, QStyle::StandardPixmap pm)
{
    const QStringList paths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({QStringLiteral(":/no-icon-themes")});
    const QIcon icon = style->standardIcon(pm);
    QIcon::setThemeSearchPaths(paths);
    return icon;
}

} // namespace

bool Icon_Themes_Surely_Lack(const QString &name)
{
    // The names the loader tries in turn: "a-b-c", "a-b", "a".
    QStringList names;
    for (QString n = name.trimmed(); !n.isEmpty();) {
        names.append(n);
        const qsizetype dash = n.lastIndexOf(QLatin1Char('-'));
        if (dash < 0)
            break;
        n.truncate(dash);
    }
    if (names.isEmpty())
        return false;
    // Pictures outside any theme.
    for (const QString &dir : QIcon::fallbackSearchPaths())
        for (const QString &n : names)
            for (const char *suffix : {".png", ".svg", ".svgz", ".xpm"})
                if (QFileInfo::exists(dir + QLatin1Char('/') + n + QLatin1String(suffix)))
                    return false;
    const Theme_Caches &themes = Theme_Caches::current();
    if (!themes.trusted)
        return false;
    for (const auto &cache : themes.caches)
        for (const QString &n : names) {
            bool sure = false;
            if (cache->lists(n.toUtf8(), sure) || !sure)
                return false;
        }
    return true;
}

QIcon Lazy_Standard_Icon(const QStyle *style, QStyle::StandardPixmap pm)
{
    Built_In b = built_in(pm);
    // Under an icon theme the style takes the theme's icon where the theme
    // has one (it loads lazily already); an icon not listed here is the
    // style's own. Asking the theme reads its whole index, a good part of
    // the start-up, so it is asked only when its cache does not already say
    // it lacks the icon.
    if (!QIcon::themeName().isEmpty()) {
        const bool lacks = !b.theme_name.isEmpty() && Icon_Themes_Surely_Lack(b.theme_name);
        if (lacks && b.pictures.isEmpty())
            return style_icon_without_themes(style, pm);
        // The style takes what the theme gives for the name, also under a
        // shorter name ("text" for "text-x-generic").
        if (!lacks && (b.pictures.isEmpty() || (!b.theme_name.isEmpty() && !QIcon::fromTheme(b.theme_name).isNull())))
            return style->standardIcon(pm);
    }
    for (const Picture &p : b.pictures)
        if (!QFile::exists(p.path)) {
            b.pictures.clear();
            break;
        }
    return QIcon(new Lazy_Icon_Engine(style, pm, std::move(b.pictures)));
}
