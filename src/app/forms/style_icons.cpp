#include "app/forms/style_icons.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>
#include <QVector>

#include <utility>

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
                                         .arg(QLatin1String(base))
                                         .arg(s),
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
    default: return {};
    }
}

class Lazy_Icon_Engine : public QIconEngine {
public:
    Lazy_Icon_Engine(const QStyle *style, QStyle::StandardPixmap pm, QVector<Picture> pictures)
        : style_(const_cast<QStyle *>(style)), pm_(pm), pictures_(std::move(pictures))
    {
    }

    QIconEngine *clone() const override
    {
        return new Lazy_Icon_Engine(style_.data(), pm_, pictures_);
    }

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
        const quint64 key = (quint64(i) << 48) | (quint64(mode) << 40)
                            | (quint64(want.width() & 0xFFFFF) << 20) | quint64(want.height() & 0xFFFFF);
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
            if (pictures_.at(i).size.width() >= size.width()
                && pictures_.at(i).size.height() >= size.height())
                return i;
        return int(pictures_.size()) - 1;
    }

    QPixmap picture(int i)
    {
        auto it = decoded_.constFind(i);
        if (it != decoded_.constEnd())
            return *it;
        QImageReader reader(pictures_.at(i).path);
        const QPixmap pm = QPixmap::fromImage(reader.read());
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

} // namespace

QIcon Lazy_Standard_Icon(const QStyle *style, QStyle::StandardPixmap pm)
{
    Built_In b = built_in(pm);
    // Under an icon theme the style takes the theme's icon where the theme
    // has one (it loads lazily already); an icon not listed here is the
    // style's own.
    if (!QIcon::themeName().isEmpty()
        && (b.pictures.isEmpty() || (!b.theme_name.isEmpty() && QIcon::hasThemeIcon(b.theme_name))))
        return style->standardIcon(pm);
    for (const Picture &p : b.pictures)
        if (!QFile::exists(p.path)) {
            b.pictures.clear();
            break;
        }
    return QIcon(new Lazy_Icon_Engine(style, pm, std::move(b.pictures)));
}
