// The rule editors by the mouse: a click on a row's check box makes that
// cell current as a click on any other cell does, so that the row buttons
// then act on the row just ticked.
#include <QTest>

#include <QApplication>
#include <QPushButton>

#include "common/forms/rule_editor.h"
#include "common/lang_texts.h"
#include "rule_editor_kinds.h"
#include "support/test_env.h"

#include <memory>

class TestRuleEditorClicks : public QObject {
    Q_OBJECT

    std::unique_ptr<Rule_Editor_Configuration> dir_;

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { dir_ = std::make_unique<Rule_Editor_Configuration>(); }
    void cleanup() { dir_.reset(); }

    void check_click_then_delete_row_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("check"); // the column of the Enable box
        QTest::addColumn<int>("text");  // a column that takes typed text
        QTest::newRow("Modbus RTU master") << int(Modbus_RTU) << 1 << 13;
        QTest::newRow("CAN receive") << int(CAN_Receive) << 1 << 14;
        QTest::newRow("OPC UA server (check-box table)") << int(OPC_UA_Server) << 1 << 12;
    }
    void check_click_then_delete_row()
    {
        QFETCH(int, editor);
        QFETCH(int, check);
        QFETCH(int, text);
        MessageRecorder rec(Msg_Yes);
        std::unique_ptr<TRuleEditor> f = Make_Rule_Editor_For_Edition(editor);
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        TRuleGrid *g = f->Grid(0);
        QVERIFY(g->Is_Check_Column(check));
        for (int r = 1; r <= 3; ++r)
            g->Set_Cells(text, r, QStringLiteral("row %1").arg(r));
        QCOMPARE(g->Row(), 1);
        const bool was = g->Is_Checked(check, 3);
        const QRect box = g->visualRect(g->model()->index(2, check));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, box.center());
        QCOMPARE(g->Is_Checked(check, 3), !was); // the box is ticked as before
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(check, 3));
        QTest::mouseClick(f->Btn_DelRow, Qt::LeftButton);
        QCOMPARE(rec.texts().size(), 1);
        QCOMPARE(g->Cells(text, 1), QStringLiteral("row 1"));
        QCOMPARE(g->Cells(text, 2), QStringLiteral("row 2"));
        QCOMPARE(g->Cells(text, 3), QString());
    }
};

QTEST_MAIN(TestRuleEditorClicks)
#include "tst_rule_editor_clicks.moc"
