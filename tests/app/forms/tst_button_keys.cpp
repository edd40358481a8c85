// The buttons of the dialogs from the keyboard: Return (and Enter) on the
// button that has the focus presses it, Return in an edit presses none, and
// every button with the focus shows the one orange focus mark and nothing
// else of the focus.
#include <QTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

#include "app/forms/TFNew_Project.h"
#include "app/forms/TFOpenConf.h"
#include "app/forms/TFSoftOptions.h"
#include "app/forms/forms_registry.h"
#include "common/forms/focus_mark.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "livedata/forms/TFLiveViewConnectionOptions.h"
#include "params/forms/TFParGen.h"
#include "rules_fieldbus/forms/TFBACnet_Eng_Unit.h"
#include "rules_fieldbus/forms/TFProfinetFileName.h"
#include "rules_iiot/forms/TFMQTT_Set_Topic.h"
#include "rules_iiot/forms/TFOPC_UA_Add_Server.h"
#include "rules_iiot/forms/TFTopicTemplate.h"
#include "update/forms/TFBoot.h"
#include "update/forms/TFBootSearchDevices.h"
#include "support/lazy_form.h"
#include "support/test_env.h"
#include "support/user_keys.h"

namespace {

// The focus to `w` as the Tab key gives it: the window draws its focus.
void Tab_Focus(QWidget *w)
{
    w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    w->setFocus(Qt::TabFocusReason);
}

// The push and tool buttons of a window.
QList<QAbstractButton *> Buttons(QWidget *window)
{
    QList<QAbstractButton *> out;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b))
            out << b;
    return out;
}

// Counts the presses of every push and tool button of a window.
class Presses {
public:
    explicit Presses(QWidget *window)
    {
        for (QAbstractButton *b : Buttons(window))
            spies_.emplace_back(b->objectName(), std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked));
    }
    // The names of the buttons pressed, once for each press.
    QStringList Pressed() const
    {
        QStringList out;
        for (const auto &[name, spy] : spies_)
            for (qsizetype i = 0; i < spy->size(); ++i)
                out << name;
        return out;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies_;
};

// The edits a user types into (not those inside a list or a grid's cell).
QList<QLineEdit *> Plain_Edits(QWidget *window)
{
    QList<QLineEdit *> out;
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox *>(e->parentWidget())
            && !qobject_cast<QAbstractItemView *>(e->parentWidget()->parentWidget()))
            out << e;
    return out;
}

// The pixels of `marked` that differ from `plain` all lie in a 2-px frame
// of the mark's colour round `r` (the frame whole), and nowhere else (but
// where `inside` lets the inside change too).
QString Only_The_Mark(const QImage &plain, const QImage &marked, const QRect &r, bool inside = false)
{
    if (plain.size() != marked.size())
        return QStringLiteral("sizes differ");
    const QRect inner = r.adjusted(2, 2, -2, -2);
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) {
            const bool frame = r.contains(x, y) && !inner.contains(x, y);
            const QColor c = marked.pixelColor(x, y);
            if (frame && c != Focus_Mark_Color())
                return QStringLiteral("(%1, %2) of the frame is %3").arg(x).arg(y).arg(c.name());
            if (!frame && c != plain.pixelColor(x, y) && !(inside && r.contains(x, y)))
                return QStringLiteral("(%1, %2) outside the frame changed to %3").arg(x).arg(y).arg(c.name());
        }
    return QString();
}

} // namespace

class TestButtonKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Load_Default_Texts();
        SW_Code_Caption = QStringLiteral("QB41X4");
    }
    void init()
    {
        dir_ = Start_Dialog_Test();
    }
    void cleanup()
    {
        Device_Type = 16;
        dir_.reset();
    }

    // Shown, each dialog takes Return in every edit without pressing a
    // button (but where Return in the edit confirms the dialog: the name of
    // a new configuration, the user part of a file name), and Return and
    // Enter press the button that has the focus: Cancel closes it.
    void return_presses_the_focused_button_data()
    {
        QTest::addColumn<TLazy_Form>("form");
        QTest::addColumn<bool>("edits"); // it shows edits, in which Return presses no button
        QTest::addColumn<bool>("enter"); // Enter on Cancel, else Return
        QTest::newRow("FOpenConf") << Lazy<TFOpenConf>() << false << false;
        QTest::newRow("FNew_Project (Return in the name is OK)") << Lazy<TFNew_Project>() << false << false;
        QTest::newRow("FSoftOptions") << Lazy<TFSoftOptions>() << false << true;
        QTest::newRow("FParGen") << Lazy<TFParGen>() << true << false;
        QTest::newRow("FIOLink_IODD_Catalog") << Lazy<TFIOLink_IODD_Catalog>() << false << false;
        QTest::newRow("FIO_Link_Set_Access") << Lazy<TFIO_Link_Set_Access>() << false << true;
        QTest::newRow("FProfinetFileName (Return in the name is OK)") << Lazy<TFProfinetFileName>() << false << false;
        QTest::newRow("FBACnet_Eng_Unit") << Lazy<TFBACnet_Eng_Unit>() << true << false;
        QTest::newRow("FMQTT_Set_Topic") << Lazy<TFMQTT_Set_Topic>() << false << false;
        QTest::newRow("FTopicTemplate") << Lazy<TFTopicTemplate>() << false << true;
        QTest::newRow("FOPC_UA_Add_Server") << Lazy<TFOPC_UA_Add_Server>() << true << false;
        QTest::newRow("FLiveViewConnectionOptions") << Lazy<TFLiveViewConnectionOptions>() << true << true;
        QTest::newRow("FBoot") << Lazy<TFBoot>() << false << false;
        QTest::newRow("FBootSearchDevices") << Lazy<TFBootSearchDevices>() << false << true;
    }
    void return_presses_the_focused_button()
    {
        QFETCH(TLazy_Form, form);
        QFETCH(bool, edits);
        QFETCH(bool, enter);
        MessageRecorder messages(Msg_No);
        std::unique_ptr<TBaseForm> d(form.make());
        QVERIFY(Show_Active(d.get()));
        auto *cancel = d->findChild<QAbstractButton *>(QStringLiteral("Btn_Cancel"));
        QVERIFY(cancel);
        const Presses presses(d.get());

        if (edits) {
            QVERIFY(!Plain_Edits(d.get()).isEmpty());
            for (QLineEdit *e : Plain_Edits(d.get())) {
                Tab_Focus(e);
                QCOMPARE(Widget_Name(QApplication::focusWidget()), Widget_Name(e));
                User_Presses(Qt::Key_Return);
                User_Presses(Qt::Key_Enter, Qt::KeypadModifier);
                QVERIFY2(presses.Pressed().isEmpty(), qPrintable(e->objectName()));
                QVERIFY(d->isVisible());
            }
        }
        Tab_Focus(cancel);
        QCOMPARE(Widget_Name(QApplication::focusWidget()), Widget_Name(cancel));
        if (enter)
            User_Presses(Qt::Key_Enter, Qt::KeypadModifier);
        else
            User_Presses(Qt::Key_Return);
        QCOMPARE(presses.Pressed(), QStringList{QStringLiteral("Btn_Cancel")});
        QTRY_VERIFY(!d->isVisible());
    }

    // Return held down in the name box of a new configuration or of a
    // description file, the name refused: OK is pressed once and one
    // message says why, however often the key repeats and however the
    // repeats come; the next press (Return or Enter) presses it again.
    void held_return_in_a_name_box_data()
    {
        QTest::addColumn<TLazy_Form>("form");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("name"); // refused
        QTest::addColumn<int>("how");      // Key_Repeats
        for (const Key_Repeats how : All_Key_Repeats) {
            QTest::addRow("FNew_Project, %s", Key_Repeats_Name(how))
                    << Lazy<TFNew_Project>() << "E_New_Proj" << QString() << int(how);
            QTest::addRow("FProfinetFileName, %s", Key_Repeats_Name(how))
                    << Lazy<TFProfinetFileName>() << "E_XML_User" << QStringLiteral("a/b") << int(how);
        }
    }
    void held_return_in_a_name_box()
    {
        QFETCH(TLazy_Form, form);
        QFETCH(QString, edit);
        QFETCH(QString, name);
        QFETCH(int, how);
        MessageRecorder messages;
        std::unique_ptr<TBaseForm> d(form.make());
        QVERIFY(Show_Active(d.get()));
        auto *e = d->findChild<QLineEdit *>(edit);
        QVERIFY(e);
        Tab_Focus(e);
        User_Types(name);
        QCOMPARE(e->text(), name);
        const Presses presses(d.get());
        QVERIFY(User_Holds(Qt::Key_Return, 5, QStringLiteral("\r"), Key_Repeats(how)));
        QCOMPARE(presses.Pressed(), QStringList{QStringLiteral("Btn_OK")});
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(d->isVisible());
        QCOMPARE(Widget_Name(QApplication::focusWidget()), edit);
        User_Presses(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(presses.Pressed().size(), 2);
        QCOMPARE(messages.texts().size(), 2);
        QVERIFY(d->isVisible());
        d->reject();
    }

    // Open Configuration: Return on a row of the list takes it as OK does;
    // without a row it does nothing.
    void return_on_a_row_chooses_it()
    {
        for (const char *name : {"Alpha", "Beta", "Gamma"})
            QVERIFY(QDir(Projects_Path).mkdir(QLatin1String(name)));
        Project_Path.clear();
        TFOpenConf d;
        QVERIFY(Show_Active(&d));
        Tab_Focus(d.ListBox1);
        User_Presses(Qt::Key_Down);
        const QString second = d.ListBox1->currentItem()->text();
        QCOMPARE(d.ListBox1->currentRow(), 1);
        const Presses presses(&d);
        User_Presses(Qt::Key_Return);
        QCOMPARE(presses.Pressed(), QStringList{QStringLiteral("Btn_OK")});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Name_Conf, second);

        QVERIFY(QDir(Projects_Path).removeRecursively());
        QVERIFY(QDir().mkpath(Projects_Path));
        QVERIFY(Show_Active(&d));
        QCOMPARE(d.ListBox1->count(), 0);
        Tab_Focus(d.ListBox1);
        User_Presses(Qt::Key_Return);
        QVERIFY(d.isVisible());
        d.reject();
    }

    // Return presses every push and tool button of every form (a button
    // takes the key only while it has the focus), and no check box.
    void every_button_takes_return()
    {
        Create_All_Forms();
        int forms = 0;
        QStringList deaf;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *f = qobject_cast<TBaseForm *>(w);
            if (!f)
                continue;
            ++forms;
            f->Ensure_Built();
            for (QAbstractButton *b : f->findChildren<QAbstractButton *>()) {
                if (!b->isEnabled() || !(b->focusPolicy() & Qt::TabFocus))
                    continue;        // never has the focus
                b->ensurePolished(); // as a showing does
                b->disconnect();     // the form's own work stays undone
                QSignalSpy clicked(b, &QAbstractButton::clicked);
                const bool was = b->isChecked();
                QTest::keyClick(b, Qt::Key_Return);
                const bool pushed = qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b);
                if (clicked.size() != (pushed ? 1 : 0) || (!pushed && b->isChecked() != was))
                    deaf << f->objectName() + "." + b->objectName();
            }
        }
        QVERIFY(forms >= 40);
        QCOMPARE(deaf.join(' '), QString());
    }

    // A message box: Return presses the button that has the focus (not the
    // box's default one), which shows the mark. (A button of a message box
    // is its default one while it has the focus, and drawn so inside.)
    void message_box_keys()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Q"), QStringLiteral("Overwrite?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        QVERIFY(Show_Active(&box));
        QAbstractButton *no = box.button(QMessageBox::No);
        const QImage plain = no->grab().toImage();
        Tab_Focus(no);
        QCOMPARE(Only_The_Mark(plain, no->grab().toImage(), no->rect(), true), QString());
        User_Presses(Qt::Key_Return);
        QCOMPARE(box.clickedButton(), no);
    }

    // A button with the focus shows the mark round it (round the box and
    // text of a check box) and nothing else changes: no frame of the
    // style's own. Without the focus it shows none.
    void one_focus_mark_data()
    {
        QTest::addColumn<TLazy_Form>("form");
        QTest::addColumn<QString>("button");
        QTest::newRow("catalog's push button") << Lazy<TFIOLink_IODD_Catalog>() << "Btn_Cancel";
        QTest::newRow("channel editor's push button") << Lazy<TFIO_Link_Set_Access>() << "Btn_InsIODD";
        QTest::newRow("live-data dialog's push button") << Lazy<TFLiveViewConnectionOptions>() << "Btn_Cancel";
        QTest::newRow("update dialog's push button") << Lazy<TFBoot>() << "Btn_Cancel";
        QTest::newRow("parameters form's picture button") << Lazy<TFParGen>() << "Btn_OK";
        QTest::newRow("rule editor's push button") << Lazy<TFMQTT_Set_Topic>() << "Btn_InsRow";
        QTest::newRow("a check box") << Lazy<TFOPC_UA_Add_Server>() << "CB_OPC_UA_Server_Enable";
    }
    void one_focus_mark()
    {
        QFETCH(TLazy_Form, form);
        QFETCH(QString, button);
        std::unique_ptr<TBaseForm> d(form.make());
        QVERIFY(Show_Active(d.get()));
        auto *b = d->findChild<QAbstractButton *>(button);
        QVERIFY(b && b->isVisible());
        QVERIFY(b->focusPolicy() & Qt::TabFocus);
        // Another button of the dialog takes the focus, and gives it back.
        QAbstractButton *other = nullptr;
        for (QAbstractButton *o : Buttons(d.get()))
            if (!other && o != b && o->isVisible() && o->isEnabled())
                other = o;
        QVERIFY(other);
        Tab_Focus(other);
        QVERIFY(!b->hasFocus());
        const QImage plain = b->grab().toImage();
        Tab_Focus(b);
        QVERIFY(b->hasFocus());
        const QImage marked = b->grab().toImage();
        // The mark stands round the whole of a push button, round the box
        // and the text of a check box.
        QRect r = b->rect();
        if (qobject_cast<QCheckBox *>(b)) {
            r = QRect();
            for (int y = 0; y < marked.height(); ++y)
                for (int x = 0; x < marked.width(); ++x)
                    if (marked.pixelColor(x, y) != plain.pixelColor(x, y))
                        r |= QRect(x, y, 1, 1);
            QVERIFY(!b->text().isEmpty());
            const int text = b->fontMetrics().horizontalAdvance(b->text());
            QVERIFY2(r.width() > text && r.height() >= 12,
                     qPrintable(QStringLiteral("%1x%2").arg(r.width()).arg(r.height())));
        }
        QCOMPARE(Only_The_Mark(plain, marked, r), QString());
        // Away from it, the mark goes.
        Tab_Focus(other);
        QCOMPARE(b->grab().toImage(), plain);
    }

private:
    std::unique_ptr<TempProgramDir> dir_;
};

QTEST_MAIN(TestButtonKeys)
#include "tst_button_keys.moc"
