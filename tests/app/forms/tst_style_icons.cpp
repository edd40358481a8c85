// The main window's button icons read their pictures when first drawn, and
// draw the same pixels as the style's own icons, in every size and look.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QTest>

#include "app/forms/style_icons.h"

class TestStyleIcons : public QObject {
    Q_OBJECT
private slots:
    void same_pixels_as_the_style_data()
    {
        QTest::addColumn<int>("pm");
        const QStyle::StandardPixmap used[] = {
            QStyle::SP_MessageBoxInformation, QStyle::SP_FileDialogDetailedView,
            QStyle::SP_DialogCloseButton,     QStyle::SP_FileIcon,
            QStyle::SP_DialogOpenButton,      QStyle::SP_BrowserReload,
            QStyle::SP_ComputerIcon,          QStyle::SP_DialogSaveButton,
            QStyle::SP_FileDialogContentsView,
        };
        for (QStyle::StandardPixmap pm : used)
            QTest::newRow(qPrintable(QString::number(int(pm)))) << int(pm);
    }

    void same_pixels_as_the_style()
    {
        QFETCH(int, pm);
        const QStyle *style = QApplication::style();
        const QIcon mine = Lazy_Standard_Icon(style, QStyle::StandardPixmap(pm));
        const QIcon theirs = style->standardIcon(QStyle::StandardPixmap(pm));
        QVERIFY(!mine.isNull());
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
