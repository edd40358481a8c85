// A form that goes while it is shown, a cell being typed in (the program
// ending with the dialog open): what the open cell editor still hands back
// reaches no part of the form that is already gone. The form's own parts
// are told apart by a flag its destructor sets, so that the check holds in
// every build, with or without the address sanitizer.
#include <QTest>

#include <QApplication>

#include "common/lang_texts.h"
#include "rule_editor_kinds.h"
#include "support/test_env.h"
#include "support/user_keys.h"

#include <memory>

namespace {

bool form_gone = false;   // the form's own destructor has run
int edits_after_gone = 0; // grid edits told after it
int edits_before_gone = 0;

// The Modbus RTU master editor, whose destructor marks its parts gone.
class Going_Editor : public TFSetAccess {
public:
    ~Going_Editor() override { form_gone = true; }
};

} // namespace

class TestFormTeardown : public QObject {
    Q_OBJECT

    std::unique_ptr<Rule_Editor_Configuration> dir_;

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { dir_ = std::make_unique<Rule_Editor_Configuration>(); }
    void cleanup() { dir_.reset(); }

    void destroyed_while_typing()
    {
        Make_Rule_Editor_For_Edition(Modbus_RTU).reset(); // the edition and the file's path
        auto f = std::make_unique<Going_Editor>();
        form_gone = false;
        edits_after_gone = edits_before_gone = 0;
        f->Ensure_Built();
        TRuleGrid *g = f->Grid(0);
        QObject::connect(g, &TRuleGrid::Cell_Edited, f.get(),
                         [] { ++(form_gone ? edits_after_gone : edits_before_gone); });
        QVERIFY(Show_Active(f.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
        // a cell typed and left: the grid tells it
        User_Types(QStringLiteral("12"));
        User_Presses(Qt::Key_Tab);
        QCOMPARE(edits_before_gone, 1);
        // a cell being typed in when the form goes
        User_Presses(Qt::Key_Tab);
        User_Types(QStringLiteral("4"));
        QVERIFY(QApplication::focusWidget() != g && g->isAncestorOf(QApplication::focusWidget()));
        f.reset();
        QVERIFY(form_gone);
        QCOMPARE(edits_after_gone, 0);
        QCOMPARE(edits_before_gone, 1);
    }
};

QTEST_MAIN(TestFormTeardown)
#include "tst_form_teardown.moc"
