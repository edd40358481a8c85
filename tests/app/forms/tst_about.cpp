// The about dialog of every edition: texts, places and its web page.
#include <QLabel>
#include <QToolButton>
#include <QTest>

#include "app/forms/TFAbout.h"
#include "common/platform.h"
#include "common/ucomon.h"

// Each test sets the global Device_Type before the dialog is shown or laid out, because the
// dialog's texts, pictures and page depend on the edition.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test so the maker host reads as the test name that the expected page
    // addresses in editions_data are built on.
    void init() { qputenv("CONFIGURATOR_MAKER_HOST", "maker.test"); }

    // One row per edition: the expected description, product code, version, document code and the
    // page that both clickable items open. The private edition has no document code and opens its
    // own host's root page.
    void editions_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("page");
        QTest::newRow("16") << 16 << "IO-Link / PROFINET - Converter" << "QS41226" << "1.018" << "QM41226"
                            << "https://maker.test/HOME/default.asp?frompg=QS41226";
        QTest::newRow("0") << 0 << "IO-Link / Modbus Master - Converter" << "QS41210" << "1.000" << "QM41210"
                           << "https://maker.test/HOME/default.asp?frompg=QS41210";
        QTest::newRow("19") << 19 << "IO-Link / EtherCAT Slave - Converter" << "QS41229" << "1.006" << "QM41229"
                            << "https://maker.test/HOME/default.asp?frompg=QS41229";
        QTest::newRow("10000") << 10000 << "IO-Link Master Interface" << "QS41X" << "1.005" << "QM41X"
                               << "https://maker.test/HOME/default.asp?frompg=QS41X";
        QTest::newRow("20000") << 20000 << "I/O Interface" << "QS41-HUB" << "1.000" << "QM41-HUB"
                               << "https://maker.test/HOME/default.asp?frompg=QS41-HUB";
        QTest::newRow("11000") << 11000 << "IO-Link Master Interface" << "P-NOVA" << "1.005" << ""
                               << "https://" + Private_Label_Web_Host + "/";
    }
    void editions()
    {
        QFETCH(int, edition);
        QFETCH(QString, desc);
        QFETCH(QString, code);
        QFETCH(QString, version);
        QFETCH(QString, document);
        QFETCH(QString, page);
        Device_Type = edition;
        QStringList opened;
        // The opener records each URL instead of launching one and reports success; the previous
        // opener is restored at the end.
        const UrlOpener old = Set_Url_Opener([&](const QUrl &u) {
            opened << u.toString();
            return true;
        });

        TFAbout dlg;
        dlg.show();
        // Waiting for exposure makes the isVisible checks below reflect a dialog that is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QString("About..."));
        QCOMPARE(dlg.size(), QSize(425, 148));
        QCOMPARE(dlg.Label1->text(), QString("Software Tessaro "));
        QCOMPARE(dlg.Label2->text(), desc);
        QCOMPARE(dlg.Label9->text(), code);
        QCOMPARE(dlg.Label10->text(), version);
        // Edition 11000 hides the document line and the maker's picture, and shows its own picture
        // at the same top left, 32,24, that Image2 uses.
        const bool private_label = edition == 11000;
        QCOMPARE(dlg.Label8->isVisible(), !private_label);
        QCOMPARE(dlg.Label12->isVisible(), !private_label);
        if (!private_label)
            QCOMPARE(dlg.Label12->text(), document);
        QCOMPARE(dlg.Image2->isVisible(), !private_label);
        QCOMPARE(dlg.I_Kelmor->isVisible(), private_label);
        if (private_label)
            QCOMPARE(dlg.I_Kelmor->pos(), QPoint(32, 24));
        QCOMPARE(dlg.Label4->text(), private_label ? Private_Label_Web_Host : Maker_Web_Host);

        // The web label and the picture open the same page; the dialog stays.
        QTest::mouseClick(dlg.Label4, Qt::LeftButton);
        QTest::mouseClick(private_label ? dlg.I_Kelmor : dlg.Image2, Qt::LeftButton);
        // Both clicks must open the same page once each, in click order.
        QCOMPARE(opened, QStringList({page, page}));
        // Opening the page must not close the dialog.
        QVERIFY(dlg.isVisible());
        Set_Url_Opener(old);
    }

    void places()
    {
        Device_Type = 16;
        TFAbout dlg;
        // Laid out through FormShow alone, without showing the dialog, so geometry is checked as
        // computed.
        dlg.FormShow();
        QCOMPARE(dlg.Image2->geometry(), QRect(32, 24, 81, 81));
        QCOMPARE(dlg.Label1->pos(), QPoint(128, 24));
        QCOMPARE(dlg.Label2->pos(), QPoint(128, 39));
        QCOMPARE(dlg.Label6->pos(), QPoint(128, 62));
        QCOMPARE(dlg.Label9->pos(), QPoint(240, 62));
        QCOMPARE(dlg.Label3->pos(), QPoint(128, 77));
        QCOMPARE(dlg.Label10->pos(), QPoint(240, 77));
        QCOMPARE(dlg.Label8->pos(), QPoint(128, 93));
        QCOMPARE(dlg.Label12->pos(), QPoint(240, 93));
        // The web address keeps its top; anchored to the top right, it starts
        // at 316 or further left when it would not fit.
        QCOMPARE(dlg.Label4->y(), 131);
        QVERIFY(dlg.Label4->x() <= 316);
        // Example: with a 425-wide dialog and a 120-wide Label4, 425 - 8 - 120 = 297, so x must be
        // 297; a label narrow enough to fit starts at 316.
        QCOMPARE(dlg.Label4->x(), qMin(316, dlg.width() - 8 - dlg.Label4->width()));
        QCOMPARE(dlg.LbButton1->geometry(), QRect(32, 115, 81, 22));
        QCOMPARE(dlg.Label1->font().pixelSize(), 13);
        QVERIFY(dlg.Label1->font().bold());
        // The web address stays whole inside the dialog for every edition.
        for (int edition : {16, 7, 10000, 11000, 20000}) {
            Device_Type = edition;
            dlg.FormShow();
            for (QLabel *l : {dlg.Label1, dlg.Label2, dlg.Label4, dlg.Label9, dlg.Label10, dlg.Label12})
                QVERIFY2(dlg.rect().contains(l->geometry()), qPrintable(l->objectName()));
        }
    }

    // Showing the private label first and then another edition restores
    // the maker's picture and the document line.
    void show_again_resets()
    {
        TFAbout dlg;
        Device_Type = 11000;
        dlg.FormShow();
        Device_Type = 16;
        dlg.FormShow();
        // isVisibleTo is used because this dialog is never shown.
        QVERIFY(!dlg.I_Kelmor->isVisibleTo(&dlg));
        QVERIFY(dlg.Image2->isVisibleTo(&dlg));
        QVERIFY(dlg.Label12->isVisibleTo(&dlg));
        QCOMPARE(dlg.Label4->text(), Maker_Web_Host);
    }

    void ok_closes()
    {
        Device_Type = 16;
        TFAbout dlg;
        dlg.show();
        QTest::mouseClick(dlg.LbButton1, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
    }

    void unknown_edition_opens_nothing()
    {
        // 77 matches no edition, so calling Label4Click directly must never reach the opener.
        Device_Type = 77;
        int opened = 0;
        const UrlOpener old = Set_Url_Opener([&](const QUrl &) { return ++opened, true; });
        TFAbout dlg;
        dlg.FormShow();
        dlg.Label4Click();
        QCOMPARE(opened, 0);
        Set_Url_Opener(old);
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
