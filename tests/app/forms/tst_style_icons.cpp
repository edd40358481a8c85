// The main window's button icons read their pictures when first drawn, and
// draw the same pixels as the style's own icons, in every size and look:
// without an icon theme, under a theme that lacks the icons and under one
// that has them, with or without the theme's cache of icon names (trusted,
// stale, naming a shorter name, inherited, cut short).
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "app/forms/style_icons.h"
#include "support/test_files.h"

class TestStyleIcons : public QObject {
    Q_OBJECT

    QTemporaryDir themes_;

    // An icon theme `name` in the temporary folder, with a 16-pixel picture
    // for each of `icons`; false when a file of it cannot be written.
    [[nodiscard]] bool make_theme(const QString &name, const QStringList &icons, const QByteArray &inherits = {})
    {
        const QString dir = themes_.filePath(name);
        if (!QDir().mkpath(dir + QStringLiteral("/16x16/actions"))
            || !Write_Test_File(dir + QStringLiteral("/index.theme"),
                                "[Icon Theme]\nName=" + name.toUtf8()
                                        + (inherits.isEmpty() ? "" : "\nInherits=" + inherits)
                                        + "\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n"))
            return false;
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(QColor(200, 30, 60));
        for (const QString &icon : icons)
            if (!picture.save(dir + QStringLiteral("/16x16/actions/") + icon + QStringLiteral(".png")))
                return false;
        return true;
    }

    // The theme's cache of icon names, as the cache tool writes it: a
    // big-endian hash table of names, each with the folders holding it. The
    // cache is dated a minute ahead (trusted) or an hour back (stale). False
    // when it cannot be written.
    [[nodiscard]] bool write_cache(const QString &name, const QStringList &listed, bool stale = false, int cut_to = -1)
    {
        const quint32 buckets = 7;
        QByteArray c(16 + 4 * buckets, '\0');
        const auto put16 = [&](qsizetype at, quint16 v) { qToBigEndian(v, c.data() + at); };
        const auto put32 = [&](qsizetype at, quint32 v) { qToBigEndian(v, c.data() + at); };
        const auto add32 = [&](quint32 v) {
            const qsizetype at = c.size();
            c.resize(at + 4);
            put32(at, v);
            return quint32(at);
        };
        const auto add_string = [&](const QByteArray &text) {
            const quint32 at = quint32(c.size());
            c += text + '\0';
            while (c.size() % 4)
                c += '\0';
            return at;
        };
        put16(0, 1);
        put32(4, 12);
        put32(12, buckets);
        for (quint32 b = 0; b < buckets; ++b)
            put32(16 + 4 * b, 0xFFFFFFFF);
        const quint32 folder = add_string("16x16/actions");
        const quint32 folders = add32(1);
        add32(folder);
        put32(8, folders);
        for (const QString &icon : listed) {
            const QByteArray n = icon.toUtf8();
            quint32 h = quint32(static_cast<signed char>(n.at(0)));
            for (qsizetype i = 1; i < n.size(); ++i)
                h = (h << 5) - h + quint32(static_cast<signed char>(n.at(i)));
            const quint32 name_at = add_string(n);
            const quint32 images = add32(1);
            add32(0x00000001); // folder 0, a PNG picture
            add32(0);
            const qsizetype head = 16 + 4 * (h % buckets);
            const quint32 entry = add32(qFromBigEndian<quint32>(c.constData() + head));
            add32(name_at);
            add32(images);
            put32(head, entry);
        }
        if (cut_to >= 0)
            c.truncate(cut_to);
        QFile f(themes_.filePath(name + QStringLiteral("/icon-theme.cache")));
        return f.open(QIODevice::WriteOnly) && f.write(c) == c.size() && f.flush()
               && f.setFileTime(QDateTime::currentDateTime().addSecs(stale ? -3600 : 60),
                                QFileDevice::FileModificationTime);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(themes_.isValid());
        QVERIFY(make_theme(QStringLiteral("lacking"), {}));
        // Every name the style asks a theme for, among the icons used.
        const QStringList every = {"dialog-information", "text-x-generic", "folder-open",       "document-save",
                                   "window-close",       "view-refresh",   "view-list-details", "computer"};
        QVERIFY(make_theme(QStringLiteral("having"), every));
        QVERIFY(make_theme(QStringLiteral("cached-lacking"), {"unrelated"}));
        QVERIFY(write_cache(QStringLiteral("cached-lacking"), {"unrelated"}));
        QVERIFY(make_theme(QStringLiteral("cached-having"), every));
        QVERIFY(write_cache(QStringLiteral("cached-having"), every));
        // A cache older than its theme is not believed: the pictures count.
        QVERIFY(make_theme(QStringLiteral("stale"), every));
        QVERIFY(write_cache(QStringLiteral("stale"), {}, true));
        // A theme that lacks the icons inherits them.
        QVERIFY(make_theme(QStringLiteral("child"), {}, "cached-having"));
        QVERIFY(write_cache(QStringLiteral("child"), {}));
        // "text" and "folder" stand in for "text-x-generic" and "folder-open".
        QVERIFY(make_theme(QStringLiteral("shorter"), {"text", "folder"}));
        QVERIFY(write_cache(QStringLiteral("shorter"), {"text", "folder"}));
        QVERIFY(make_theme(QStringLiteral("cut-short"), every));
        QVERIFY(write_cache(QStringLiteral("cut-short"), every, false, 20));
        QIcon::setThemeSearchPaths({themes_.path()});
    }

    void cleanup() { QIcon::setThemeName(QString()); }

    void same_pixels_as_the_style_data()
    {
        QTest::addColumn<int>("pm");
        QTest::addColumn<QString>("theme");
        const QStyle::StandardPixmap used[] = {
                QStyle::SP_MessageBoxInformation,  QStyle::SP_FileDialogDetailedView,
                QStyle::SP_DialogCloseButton,      QStyle::SP_FileIcon,
                QStyle::SP_DialogOpenButton,       QStyle::SP_BrowserReload,
                QStyle::SP_ComputerIcon,           QStyle::SP_DialogSaveButton,
                QStyle::SP_FileDialogContentsView,
        };
        for (const char *theme :
             {"", "lacking", "having", "cached-lacking", "cached-having", "stale", "child", "shorter", "cut-short"})
            for (QStyle::StandardPixmap pm : used)
                QTest::addRow("%s %d", *theme ? theme : "no theme", int(pm)) << int(pm) << QString::fromLatin1(theme);
    }

    void same_pixels_as_the_style()
    {
        QFETCH(int, pm);
        QFETCH(QString, theme);
        QIcon::setThemeName(theme);
        const QStyle *style = QApplication::style();
        const QIcon mine = Lazy_Standard_Icon(style, QStyle::StandardPixmap(pm));
        const QIcon theirs = style->standardIcon(QStyle::StandardPixmap(pm));
        QVERIFY(!mine.isNull());
        QCOMPARE(mine.name(), theirs.name());
        QCOMPARE(mine.availableSizes(), theirs.availableSizes());
        for (int size : {16, 20, 24, 32, 48, 128}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                const QSize s(size, size);
                QCOMPARE(mine.actualSize(s, mode), theirs.actualSize(s, mode));
                const QImage a = mine.pixmap(s, mode).toImage();
                const QImage b = theirs.pixmap(s, mode).toImage();
                QVERIFY2(a == b, qPrintable(QStringLiteral("size %1, mode %2").arg(size).arg(int(mode))));
            }
        }
    }

    // The caches alone tell a theme lacks an icon only where the loader
    // would find none; and they tell it where the loader trusts them.
    void themes_surely_lack_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("lacks");
        QTest::newRow("trusted cache without it") << "cached-lacking"
                                                  << "document-save" << true;
        QTest::newRow("trusted cache, no shorter name") << "cached-lacking"
                                                        << "text-x-generic" << true;
        QTest::newRow("listed") << "cached-having"
                                << "document-save" << false;
        QTest::newRow("stale cache") << "stale"
                                     << "document-save" << false;
        QTest::newRow("inherited") << "child"
                                   << "window-close" << false;
        QTest::newRow("shorter name listed") << "shorter"
                                             << "text-x-generic" << false;
        QTest::newRow("no cache") << "lacking"
                                  << "document-save" << false;
        QTest::newRow("cache cut short") << "cut-short"
                                         << "document-save" << false;
        QTest::newRow("no name") << "cached-lacking"
                                 << "" << false;
    }

    void themes_surely_lack()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        QFETCH(bool, lacks);
        QIcon::setThemeName(theme);
        QCOMPARE(Icon_Themes_Surely_Lack(name), lacks);
        if (lacks)
            QVERIFY(QIcon::fromTheme(name).isNull());
    }

    // Copies of one icon (as buttons hold them) draw alike.
    void copies_draw_alike()
    {
        const QIcon icon = Lazy_Standard_Icon(QApplication::style(), QStyle::SP_DialogSaveButton);
        QIcon copy = icon;
        copy.detach();
        QCOMPARE(copy.pixmap(24).toImage(), icon.pixmap(24).toImage());
    }
};

QTEST_MAIN(TestStyleIcons)
#include "tst_style_icons.moc"
