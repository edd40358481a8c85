// The main window's button icons read their pictures when first drawn, and
// draw the same pixels as the style's own icons, in every size and look:
// without an icon theme, under a theme that lacks the icons and under one
// that has them.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "app/forms/style_icons.h"

class TestStyleIcons : public QObject {
    Q_OBJECT

    QTemporaryDir themes_;

    // An icon theme `name` in the temporary folder, with a 16-pixel picture
    // for each of `icons`.
    void make_theme(const QString &name, const QStringList &icons)
    {
        const QString dir = themes_.filePath(name);
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/16x16/actions")));
        QFile index(dir + QStringLiteral("/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=" + name.toUtf8()
                    + "\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(QColor(200, 30, 60));
        for (const QString &icon : icons)
            QVERIFY(picture.save(dir + QStringLiteral("/16x16/actions/") + icon + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(themes_.isValid());
        make_theme(QStringLiteral("lacking"), {});
        // Every name the style asks a theme for, among the icons used.
        make_theme(QStringLiteral("having"), {"dialog-information", "text-x-generic", "folder-open", "document-save",
                                              "window-close", "view-list-details", "view-refresh", "computer"});
        QIcon::setThemeSearchPaths({themes_.path()});
    }

    void cleanup() { QIcon::setThemeName(QString()); }

    void same_pixels_as_the_style_data()
    {
        QTest::addColumn<int>("pm");
        QTest::addColumn<QString>("theme");
        const QStyle::StandardPixmap used[] = {
            QStyle::SP_MessageBoxInformation, QStyle::SP_FileDialogDetailedView,
            QStyle::SP_DialogCloseButton,     QStyle::SP_FileIcon,
            QStyle::SP_DialogOpenButton,      QStyle::SP_BrowserReload,
            QStyle::SP_ComputerIcon,          QStyle::SP_DialogSaveButton,
            QStyle::SP_FileDialogContentsView,
        };
        for (const char *theme : {"", "lacking", "having"})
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
