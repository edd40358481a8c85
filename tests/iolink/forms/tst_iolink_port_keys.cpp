// The IO-Link channel editor's port table by the keys: after End, Home shows
// the port's name again beside the first cell that takes typing.
#include <QTest>

#include <QApplication>
#include <QScrollBar>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "iolink/editor_fixture.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "iolink/forms/editor_form_helpers.h"
#include "support/grid_focus.h"
#include "support/user_keys.h"

using namespace editor_fixture;
using namespace editor_form;
namespace PC = IOLink_Port_Col;

class TestIOLinkPortKeys : public editor_form::Editor_Test {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init() { Start(true); }
    void cleanup() { End(); }

    // Each row repeats the same key sequence on a master whose slave protocol is the row's text,
    // so both protocols must give the same scrolling behaviour.
    void home_after_end_data()
    {
        QTest::addColumn<QByteArray>("protocol");
        QTest::newRow("10000, PROFINET") << QByteArray("PROFINET Slave");
        QTest::newRow("10000, Modbus TCP") << QByteArray("Modbus TCP Slave");
    }
    void home_after_end()
    {
        QFETCH(QByteArray, protocol);
        // The file holds two empty channels, so the port table has rows to move between; Open must
        // succeed before the grid or its scroll bar is inspected.
        QVERIFY(Open(Edition::IOLink_Master, Master(protocol), File("<Channel/><Channel/>")));
        TRuleGrid *g = f_->ACG_IODD;
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        QScrollBar *h = g->horizontalScrollBar();
        QVERIFY(h->maximum() > h->minimum()); // wider than its view
        // Starting at a known cell, Pin4Mode in row 2, lets the Home check below compare against
        // that cell rather than the grid's default position.
        g->Set_Current(PC::Pin4Mode, 2);

        User_Presses(Qt::Key_End);
        // End must really scroll to the right; otherwise the later check that Home returns to the
        // minimum would pass without anything having moved.
        QVERIFY(h->value() > h->minimum());
        VERIFY_CURRENT_CELL_SHOWN(g);
        User_Presses(Qt::Key_Home);
        // Home keeps the current cell where it was. Only the view moves, back to the left edge,
        // which the next checks confirm.
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(PC::Pin4Mode, 2));
        VERIFY_CURRENT_CELL_SHOWN(g);
        QCOMPARE(h->value(), h->minimum());
        QCOMPARE(g->visualRect(g->model()->index(1, PC::Channel)).left(), 0); // the port's name whole
    }
};

QTEST_MAIN(TestIOLinkPortKeys)
#include "tst_iolink_port_keys.moc"
