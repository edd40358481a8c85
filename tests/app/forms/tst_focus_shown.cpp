// Where the keys go, shown: a dialog marks the control that has the focus
// from its first showing (page tabs and drop-down lists as buttons), and a
// Return held down presses the focused button once.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "app/forms/TFOpenConf.h"
#include "app/forms/TFSoftOptions.h"
#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "livedata/forms/TFDataLiveView.h"
#include "rules_fieldbus/forms/TFBACnet_BDT.h"
#include "update/forms/TFBoot.h"
#include "support/focus_shown.h"
#include "support/lazy_form.h"
#include "support/test_env.h"
#include "support/user_keys.h"

class TestFocusShown : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        SW_Code_Caption = QStringLiteral("QB41X4");
    }
    void init() { dir_ = Start_Dialog_Test(); }
    void cleanup()
    {
        Device_Type = 16;
        dir_.reset();
    }

    // Shown as the program shows it, before any key: the control that has
    // the focus shows the mark, also in a window that counts as one no key
    // has moved the focus in (where the desktop's style draws no focus of
    // its own); the page tabs keep it when Right turns the page.
    void first_showing_marks_the_focus_data()
    {
        QTest::addColumn<TLazy_Form>("form");
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("focus");       // the control that has it
        QTest::addColumn<bool>("configurations"); // some in the data folder
        QTest::newRow("Software Options, 16") << Lazy<TFSoftOptions>() << 16 << "qt_tabwidget_tabbar" << false;
        QTest::newRow("Software Options, 10000") << Lazy<TFSoftOptions>() << 10000 << "qt_tabwidget_tabbar" << false;
        QTest::newRow("Data Live View") << Lazy<TFDataLiveView>() << 10000 << "CB_Channels" << false;
        QTest::newRow("Open Configuration") << Lazy<TFOpenConf>() << 16 << "ListBox1" << true;
    }
    void first_showing_marks_the_focus()
    {
        QFETCH(TLazy_Form, form);
        QFETCH(int, edition);
        QFETCH(QString, focus);
        QFETCH(bool, configurations);
        Device_Type = edition;
        if (configurations)
            for (const char *name : {"Alpha", "Beta"})
                QVERIFY(QDir(Projects_Path).mkdir(QLatin1String(name)));
        std::unique_ptr<TBaseForm> d(form.make());
        QVERIFY(Show_Active(d.get()));
        QWidget *const w = QApplication::focusWidget();
        QCOMPARE(Widget_Name(w), focus);
        d->setAttribute(Qt::WA_KeyboardFocusChange, false);
        const QRect mark = Focus_Mark_Shown(w);
        QVERIFY2(!mark.isNull(), "no focus mark");
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            QCOMPARE(tabs->currentIndex(), 0);
            QVERIFY(tabs->tabRect(0).contains(mark));
            User_Presses(Qt::Key_Right);
            QCOMPARE(tabs->currentIndex(), 1);
            QVERIFY(tabs->tabRect(1).contains(Focus_Mark_Shown(w)));
        }
    }

    // Return held down on a button that has the focus presses it once: the
    // keyboard's repeats are no new presses.
    void held_return_presses_once_data()
    {
        QTest::addColumn<TLazy_Form>("form");
        QTest::addColumn<QString>("button");
        QTest::newRow("push button") << Lazy<TFBoot>() << "Btn_Cancel";
        QTest::newRow("picture button") << Lazy<TFSoftOptions>() << "Btn_Cancel";
    }
    void held_return_presses_once()
    {
        QFETCH(TLazy_Form, form);
        QFETCH(QString, button);
        std::unique_ptr<TBaseForm> d(form.make());
        QVERIFY(Show_Active(d.get()));
        auto *b = d->findChild<QAbstractButton *>(button);
        QVERIFY(b);
        b->disconnect(); // the dialog stays open
        b->setFocus(Qt::TabFocusReason);
        QSignalSpy pressed(b, &QAbstractButton::clicked);
        QVERIFY(User_Holds(Qt::Key_Return, 5, QStringLiteral("\r")));
        QCOMPARE(pressed.size(), 1);
    }

    // Return held down on a rule editor's Delete Row removes one row.
    void held_return_deletes_one_row()
    {
        Device_Type = 5;
        Project_Path = Projects_Path + QStringLiteral("/P1");
        QVERIFY(QDir().mkpath(Project_Path));
        BACnet_BDT_File = Project_Path + QStringLiteral("/BACnet_BDT.xml");
        TFBACnet_BDT f;
        QVERIFY(Show_Active(&f));
        TRuleGrid *g = f.Grid(0);
        constexpr int col = 5;
        const QStringList peers = {"Peer 1", "Peer 2", "Peer 3", "Peer 4"};
        for (int r = 1; r <= peers.size(); ++r)
            g->Set_Cells(col, r, peers.at(r - 1));
        g->Set_Current(col, 1);
        f.Btn_DelRow->setFocus(Qt::TabFocusReason);
        MessageRecorder answers(Msg_Yes);
        QVERIFY(User_Holds(Qt::Key_Return, 3, QStringLiteral("\r")));
        QCOMPARE(answers.entries().size(), 1);
        QStringList rows;
        for (int r = 1; r <= peers.size(); ++r)
            rows << g->Cells(col, r);
        QCOMPARE(rows, QStringList({"Peer 2", "Peer 3", "Peer 4", ""}));
    }

private:
    std::unique_ptr<TempProgramDir> dir_;
};

QTEST_MAIN(TestFocusShown)
#include "tst_focus_shown.moc"
