// The IO-Link channel editor from the keyboard: the panels follow the port
// grid's current row whatever moves it, typed values land on the port whose
// panels are shown, every recalculation of the places shows the port again
// as a fresh showing does, and the focus goes round as in the rule editors.
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "iolink/editor_fixture.h"
#include "iolink/forms/editor_form_helpers.h"
#include "iolink/exchange_positions.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "iolink/forms/TFViewDevice.h"
#include "iolink/iolink_panels.h"
#include "support/grid_focus.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "support/user_keys.h"

using namespace editor_fixture;
using namespace editor_form;
namespace PC = IOLink_Port_Col;

namespace {

// The element of port n (from 1) in a saved file.
QByteArray Port_Element(const QByteArray &file, int n)
{
    const QList<QByteArray> parts = file.split('<');
    int port = 0;
    for (const QByteArray &p : parts)
        if (p.startsWith("IODD_File ") && ++port == n)
            return p;
    return QByteArray();
}

// The grid has the focus, or its open cell editor has.
bool In(const TRuleGrid *g)
{
    QWidget *w = Focused();
    return w && (w == g || g->isAncestorOf(w));
}

// What the panels show: every row of their grids, the labels, the variant
// choice and which process-data sub-pages are shown.
QStringList Panels(const TFIO_Link_Set_Access *f)
{
    QStringList out;
    for (const TRuleGrid *g : {f->ASG_Var, f->ACG_ProcessDataIn, f->ACG_ProcessDataOut, f->ACG_IO_Options,
                               f->ACG_Events, f->ACG_DevIde_DevVarColl})
        for (int r = 1; r <= g->Data_Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->columnCount(); ++c)
                cells << g->Cells(c, r);
            out << g->objectName() + QLatin1Char(' ') + QString::number(r) + (g->Is_Row_Hidden(r) ? "h: " : ": ")
                            + cells.join(QLatin1Char('|'));
        }
    for (const QLabel *l : {f->L_DevIde_VenID, f->L_DevIde_DevName, f->L_TransLay_BitRate, f->L_TransLay_MSequence})
        out << l->objectName() + QStringLiteral(": ") + l->text();
    QStringList items;
    for (int i = 0; i < f->CB_PD_ConditionList->count(); ++i)
        items << f->CB_PD_ConditionList->itemText(i);
    out << QStringLiteral("variants %1 of %2 %3")
                    .arg(f->CB_PD_ConditionList->currentIndex())
                    .arg(items.join(QLatin1Char('/')))
                    .arg(f->P_PD_Condition->isHidden() ? "hidden" : "shown");
    for (QWidget *page : {f->TS_PD_ProcessDataIn, f->TS_PD_ProcessDataOut})
        out << page->objectName() + (f->PC_ProcessData->isTabVisible(f->PC_ProcessData->indexOf(page)) ? " shown" : "");
    return out;
}

// Empty when the panels show what a fresh showing of the current row's port
// shows; else the first difference. (The fresh showing stays on screen.)
QString Fresh(TFIO_Link_Set_Access *f)
{
    const QStringList shown = Panels(f);
    f->Show_Data_IODD(f->ACG_IODD->Row() - 1);
    const QStringList fresh = Panels(f);
    for (int i = 0; i < qMax(shown.size(), fresh.size()); ++i)
        if (shown.value(i) != fresh.value(i))
            return QStringLiteral("shown \"%1\", fresh \"%2\"").arg(shown.value(i), fresh.value(i));
    return QString();
}

// The ports whose circle shows in the View Device window.
QList<int> Marked()
{
    QList<int> ports;
    for (int k = 0; k < 8; ++k)
        if (FViewDevice->ShapeChSelect[k]->isVisible())
            ports << k + 1;
    return ports;
}

// Empty when port k (from 0) is the current row, its panels are shown as a
// fresh showing shows them and an open View Device window marks it.
QString Shows(TFIO_Link_Set_Access *f, int k)
{
    if (f->ACG_IODD->Row() != k + 1 || f->Shown_Port() != k)
        return QStringLiteral("row %1, port %2 shown, port %3 expected")
                .arg(f->ACG_IODD->Row())
                .arg(f->Shown_Port() + 1)
                .arg(k + 1);
    if (FViewDevice->isVisible() && Marked() != QList<int>{k + 1})
        return QStringLiteral("View Device marks another port");
    return Fresh(f);
}

// The page shown and, on the process data, its sub-page.
QString Page(const TFIO_Link_Set_Access *f)
{
    QWidget *page = f->PageControl1->currentWidget();
    return page == f->TS_ProcessData ? f->PC_ProcessData->currentWidget()->objectName() : page->objectName();
}

int Row_Of_Index(const TRuleGrid *v, const QString &index)
{
    for (int r = 1; r <= v->Data_Rows(); ++r)
        if (v->Cells(IOLink_Var_Col::Index, r) == index && v->Cells(IOLink_Var_Col::SubIndex, r).isEmpty())
            return r;
    return 0;
}

} // namespace

class TestIOLinkEditorKeys : public editor_form::Editor_Test {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        Start(false);
        p_->Add_IODD(QStringLiteral("rec.xml"), Record_Device());
        p_->Add_IODD(QStringLiteral("arr.xml"), Array_Device());
        p_->Add_IODD(QStringLiteral("var.xml"), Two_Variant_Device());
    }
    void cleanup() { End(); }

    // Every key that moves the port grid's current row, and a current cell
    // set from code, show the row's port as a click does and move the mark
    // of the View Device window.
    void panels_follow_the_current_row_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::newRow("5") << int(Edition::BACnet_Slave) << QByteArray();
        QTest::newRow("16") << int(Edition::PROFINET) << QByteArray();
        QTest::newRow("10000, PROFINET") << int(Edition::IOLink_Master) << Master("PROFINET Slave");
        QTest::newRow("10000, Modbus TCP") << int(Edition::IOLink_Master) << Master("Modbus TCP Slave");
    }
    void panels_follow_the_current_row()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        // Neighbouring ports show different panels.
        TFIO_Link_Set_Access *f =
                Open(edition, pargen,
                     File("<Channel/>"
                          "<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/></Channel>"
                          "<Channel><IODD_File FileName=\"arr.xml\" Pin4Mode=\"IO-Link\" ReadPin2=\"Y\"/></Channel>"
                          "<Channel><IODD_File FileName=\"\" Pin4Mode=\"DIn\" ReadPin2=\"Y\" Pin2Mne=\"P4\"/></Channel>"
                          "<Channel><IODD_File FileName=\"var.xml\" Pin4Mode=\"IO-Link\"/></Channel>"));
        QVERIFY(f);
        TRuleGrid *g = f->ACG_IODD;
        const int ports = g->Data_Rows();
        QCOMPARE(ports, 8);
        if (Is_Master_Family(edition)) {
            // The window is opened as the user does; the keys stay with the
            // editor, where the user goes back to the port grid.
            QTest::mouseClick(f->Btn_ViewDevice, Qt::LeftButton);
            QVERIFY(FViewDevice->isVisible());
            QTRY_COMPARE(QGuiApplication::focusWindow(), f->windowHandle());
            g->setFocus();
        }
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        QVERIFY2(Shows(f, 0).isEmpty(), qPrintable(Shows(f, 0)));

        struct Step {
            const char *what;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            int port; // -1: any row after the one before
        };
        const Step steps[] = {{"Down", Qt::Key_Down, {}, 1},
                              {"Down", Qt::Key_Down, {}, 2},
                              {"Up", Qt::Key_Up, {}, 1},
                              {"Down", Qt::Key_Down, {}, 2},
                              {"Down", Qt::Key_Down, {}, 3},
                              {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, ports - 1},
                              {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0},
                              {"PageDown", Qt::Key_PageDown, {}, -1},
                              {"PageUp", Qt::Key_PageUp, {}, 0}};
        for (const Step &s : steps) {
            const int before = g->Row();
            User_Presses(s.key, s.mods);
            const int port = s.port >= 0 ? s.port : g->Row() - 1;
            QVERIFY2(port + 1 > before || s.port >= 0, s.what);
            const QString shows = Shows(f, port);
            QVERIFY2(shows.isEmpty(), qPrintable(QLatin1String(s.what) + QStringLiteral(": ") + shows));
        }
        // A current cell set from code; then Tab and Shift+Tab across rows.
        const QModelIndex last_of_row2 = g->Next_Typing_Cell(g->model()->index(2, 0), false);
        QCOMPARE(last_of_row2.row(), 1);
        g->Set_Current(last_of_row2.column(), 2);
        QVERIFY2(Shows(f, 1).isEmpty(), qPrintable(Shows(f, 1)));
        User_Presses(Qt::Key_Tab);
        QVERIFY2(Shows(f, 2).isEmpty(), qPrintable(Shows(f, 2)));
        User_Presses(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(Shows(f, 1).isEmpty(), qPrintable(Shows(f, 1)));
        // a click on another row, and on the row shown
        Click_Cell(g, PC::Vendor, 5);
        QVERIFY2(Shows(f, 4).isEmpty(), qPrintable(Shows(f, 4)));
        Click_Cell(g, PC::Vendor, 5);
        QVERIFY2(Shows(f, 4).isEmpty(), qPrintable(Shows(f, 4)));
    }

    // Values typed into the pages are stored on the port whose pages are
    // shown. After a refusal that names port 2, the keyboard reaches its
    // field: back to the port grid, Down / Up to port 2, Ctrl+PageDown to
    // "I/O Options", where the grid has the focus on the pin 2 position.
    void typed_values_land_on_the_port_shown_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::newRow("5") << int(Edition::BACnet_Slave) << QByteArray();
        QTest::newRow("10000, Modbus TCP") << int(Edition::IOLink_Master) << Master("Modbus TCP Slave");
    }
    void typed_values_land_on_the_port_shown()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        MessageRecorder rec;
        const QByteArray file = File(
                "<Channel/>"
                "<Channel><IODD_File FileName=\"\" Pin4Mode=\"DIn\" ReadPin2=\"Y\" Pin2Pos=\"99999\" Pin2Bit=\"0\" "
                "Pin4Pos=\"0\" Pin4Bit=\"1\"/></Channel>"
                "<Channel><IODD_File FileName=\"\" Pin4Mode=\"DIn\" ReadPin2=\"Y\" Pin2Pos=\"1\" Pin2Bit=\"0\" "
                "Pin2Mne=\"P3\" Pin4Pos=\"1\" Pin4Bit=\"1\"/></Channel>");
        TFIO_Link_Set_Access *f = Open(edition, pargen, file);
        QVERIFY(f);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->ACG_IODD));
        User_Presses(Qt::Key_Tab, Qt::ControlModifier); // the page's grid
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->Btn_OK));
        User_Presses(Qt::Key_Space);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().at(0).startsWith(QStringLiteral("Error in Channel #02!! I/O Options, Pin 2, Position")),
                 qPrintable(rec.texts().at(0)));
        QVERIFY(f->isVisible());
        QCOMPARE(Read_Test_File(IOLink_SetAccess_File), file);

        // back to the port grid
        User_Presses(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->ACG_ProcessDataIn));
        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->ACG_IODD));
        User_Presses(Qt::Key_Down);
        User_Presses(Qt::Key_Down);
        QCOMPARE(f->Shown_Port(), 2);
        User_Presses(Qt::Key_Up);
        QCOMPARE(f->Shown_Port(), 1);
        TRuleGrid *io = f->ACG_IO_Options;
        QCOMPARE(io->Cells(IOLink_IO_Col::Position, 1), QStringLiteral("99999"));
        for (const char *page : {"TS_PD_ProcessDataOut", "TS_Variables", "TS_IO_Options"}) {
            User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(Page(f), QLatin1String(page));
        }
        QCOMPARE(Focused(), static_cast<QWidget *>(io));
        QCOMPARE(QPoint(io->Col(), io->Row()), QPoint(IOLink_IO_Col::Position, 1));

        User_Types(QStringLiteral("7"));
        User_Presses(Qt::Key_Tab);
        User_Types(QStringLiteral("3"));
        User_Presses(Qt::Key_Tab);
        QCOMPARE(io->Col(), int(IOLink_IO_Col::Invert));
        User_Presses(Qt::Key_Space);
        User_Presses(Qt::Key_Tab);
        User_Presses(Qt::Key_Tab);
        QCOMPARE(io->Col(), int(IOLink_IO_Col::Mnemonic));
        User_Types(QStringLiteral("Valve2"));
        User_Presses(Qt::Key_Tab);
        const TChannel_IOLink &port2 = f->State.Channels[1];
        QCOMPARE(QStringList({port2.Pin2_Pos, port2.Pin2_Bit, port2.Pin2_Inv, port2.Pin2_Mne}),
                 QStringList({"7", "3", "Y", "Valve2"}));

        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->Btn_OK));
        rec.clear();
        User_Presses(Qt::Key_Space);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QVERIFY(!f->isVisible());
        const QByteArray saved = Read_Test_File(IOLink_SetAccess_File);
        const QByteArray two = Port_Element(saved, 2);
        for (const char *a : {"Pin2Pos=\"7\"", "Pin2Bit=\"3\"", "Pin2Inv=\"Y\"", "Pin2Mne=\"Valve2\""})
            QVERIFY2(two.contains(a), two.constData());
        const QByteArray three = Port_Element(saved, 3);
        for (const char *a : {"Pin2Pos=\"1\"", "Pin2Bit=\"0\"", "Pin2Inv=\"N\"", "Pin2Mne=\"P3\""})
            QVERIFY2(three.contains(a), three.constData());
    }

    // After every recalculation of the places the panels show what a fresh
    // showing of the port shows; the grid edited keeps its current cell and
    // the focus.
    void recalculation_shows_the_port_again_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::newRow("16") << int(Edition::PROFINET) << QByteArray();
        QTest::newRow("10000, PROFINET") << int(Edition::IOLink_Master) << Master("PROFINET Slave");
    }
    void recalculation_shows_the_port_again()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        using namespace IOLink_Var_Col;
        TFIO_Link_Set_Access *f =
                Open(edition, pargen,
                     File("<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/></Channel>"
                          "<Channel/>"
                          "<Channel><IODD_File FileName=\"var.xml\" Pin4Mode=\"IO-Link\" "
                          "ReadPin2=\"Y\"/></Channel>"
                          "<Channel><IODD_File FileName=\"arr.xml\" Pin4Mode=\"IO-Link\"/></Channel>"));
        QVERIFY(f);
        const auto fresh = [f] { return Fresh(f); };
        for (const char *page : {"TS_PD_ProcessDataOut", "TS_Variables"}) {
            User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(Page(f), QLatin1String(page));
        }
        TRuleGrid *v = f->ASG_Var;
        QCOMPARE(Focused(), static_cast<QWidget *>(v));
        const int row = Row_Of_Index(v, QStringLiteral("65")); // the plain 16-bit variable
        QVERIFY(row > 0);

        // Each check box from the keyboard: Enable, On Change on and off.
        struct Box {
            int col;
            bool placed; // the variable has a write place after it
        };
        for (const Box b : {Box{Enable, false}, Box{On_Change, true}, Box{On_Change, false}}) {
            v->Set_Current(b.col, row);
            User_Presses(Qt::Key_Space);
            QCOMPARE(QPoint(v->Col(), v->Row()), QPoint(b.col, row));
            QCOMPARE(Focused(), static_cast<QWidget *>(v));
            QCOMPARE(v->Cells(Position, row).isEmpty(), !b.placed);
            QVERIFY2(fresh().isEmpty(), qPrintable(fresh()));
        }
        // A read time typed: its place shows; Tab goes on from the cell typed.
        v->Set_Current(Read_Time, row);
        const QModelIndex after = v->Next_Typing_Cell(v->currentIndex(), true);
        User_Types(QStringLiteral("100"));
        User_Presses(Qt::Key_Tab);
        QCOMPARE(v->currentIndex(), after);
        QVERIFY(In(v));
        QVERIFY(!v->Cells(Read_Pos, row).isEmpty());
        QVERIFY2(fresh().isEmpty(), qPrintable(fresh()));
        // the same box by the mouse
        Click_Cell(v, On_Timer, row);
        QCOMPARE(v->Cells(On_Timer, row), QStringLiteral("Y"));
        QVERIFY(!v->Cells(Position, row).isEmpty());
        QVERIFY2(fresh().isEmpty(), qPrintable(fresh()));

        // The events: by key and by mouse.
        for (const char *page : {"TS_IO_Options", "TS_Events"}) {
            User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(Page(f), QLatin1String(page));
        }
        TRuleGrid *e = f->ACG_Events;
        QCOMPARE(Focused(), static_cast<QWidget *>(e));
        QCOMPARE(QPoint(e->Col(), e->Row()), QPoint(int(IOLink_Event_Col::Enable), 1));
        const QString was = e->Cells(IOLink_Event_Col::Enable, 1);
        User_Presses(Qt::Key_Space);
        QVERIFY(e->Cells(IOLink_Event_Col::Enable, 1) != was);
        QCOMPARE(QPoint(e->Col(), e->Row()), QPoint(int(IOLink_Event_Col::Enable), 1));
        QCOMPARE(Focused(), static_cast<QWidget *>(e));
        QVERIFY2(fresh().isEmpty(), qPrintable(fresh()));
        Click_Cell(e, IOLink_Event_Col::Enable, 2);
        QVERIFY(e->Cells(IOLink_Event_Col::Enable, 2) != was);
        QVERIFY2(fresh().isEmpty(), qPrintable(fresh()));
        const QPoint events_at(e->Col(), e->Row());

        // "Read Pin 2" in the port grid moves the events after pin 2.
        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        TRuleGrid *g = f->ACG_IODD;
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        const QString event_place = e->Cells(IOLink_Event_Col::Position, 1);
        g->Set_Current(PC::ReadPin2, 1);
        User_Presses(Qt::Key_Space);
        QCOMPARE(f->State.Channels[0].ReadPin2, QStringLiteral("Y"));
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        QCOMPARE(QPoint(e->Col(), e->Row()), events_at);
        QVERIFY(e->Cells(IOLink_Event_Col::Position, 1) != event_place);
        QVERIFY2(fresh().isEmpty(), qPrintable(fresh()));

        // A port without IODD: its one events row ("N") shows "N" again, and
        // the user stays on it.
        User_Presses(Qt::Key_Down);
        QCOMPARE(f->Shown_Port(), 1);
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(e));
        QCOMPARE(e->Data_Rows(), 1);
        QCOMPARE(QPoint(e->Col(), e->Row()), QPoint(int(IOLink_Event_Col::Enable), 1));
        User_Presses(Qt::Key_Space);
        QCOMPARE(e->Cells(IOLink_Event_Col::Enable, 1), QStringLiteral("N"));
        QCOMPARE(QPoint(e->Col(), e->Row()), QPoint(int(IOLink_Event_Col::Enable), 1));
        QCOMPARE(Focused(), static_cast<QWidget *>(e));
        Click_Cell(e, IOLink_Event_Col::Enable, 1);
        QCOMPARE(e->Cells(IOLink_Event_Col::Enable, 1), QStringLiteral("N"));
        QVERIFY2(fresh().isEmpty(), qPrintable(fresh()));

        // Another process-data variant places the data again: every panel
        // shows the new places (pin 2 comes after the process data).
        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        User_Presses(Qt::Key_Down);
        QCOMPARE(f->Shown_Port(), 2);
        f->PageControl1->setCurrentWidget(f->TS_ProcessData);
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->CB_PD_ConditionList));
        TRuleGrid *io = f->ACG_IO_Options;
        const QString pin2_before = io->Cells(IOLink_IO_Col::Position, 1);
        User_Presses(Qt::Key_Down);
        QCOMPARE(f->State.Channels[2].ProcDataCondition, 1);
        QVERIFY(io->Cells(IOLink_IO_Col::Position, 1) != pin2_before);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->CB_PD_ConditionList));
        QVERIFY2(fresh().isEmpty(), qPrintable(fresh()));
        // the port after it moved too
        User_Presses(Qt::Key_Backtab, Qt::ShiftModifier);
        User_Presses(Qt::Key_Down);
        QVERIFY2(Shows(f, 3).isEmpty(), qPrintable(Shows(f, 3)));
        TChannels again = f->State.Channels;
        ::Calc_Auto_Position(again, f->State.Edition, f->State.Protocol);
        QCOMPARE(f->ACG_ProcessDataIn->Cells(IOLink_PD_Col::Position, 1), again[3].ProcDataIn_List->at(0).position);
    }

    // The focus goes round: port grid, the shown page, the buttons from left
    // to right; Shift+Tab the other way; Ctrl+Tab leaves a grid or a choice;
    // Ctrl+PageDown / Ctrl+PageUp turn the pages (the process-data sub-pages
    // among them) from anywhere and give the focus to the page's grid.
    void focus_goes_round_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::newRow("5") << int(Edition::BACnet_Slave) << QByteArray();
        QTest::newRow("16") << int(Edition::PROFINET) << QByteArray();
        QTest::newRow("10000, Modbus TCP") << int(Edition::IOLink_Master) << Master("Modbus TCP Slave");
    }
    void focus_goes_round()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        TFIO_Link_Set_Access *f =
                Open(edition, pargen,
                     File("<Channel><IODD_File FileName=\"var.xml\" Pin4Mode=\"IO-Link\"/></Channel><Channel/>"));
        QVERIFY(f);
        for (QTabWidget *t : {f->PageControl1, f->PC_ProcessData})
            QCOMPARE(t->tabBar()->focusPolicy(), Qt::NoFocus);
        QList<QWidget *> buttons{f->Btn_OK, f->Btn_Cancel, f->Btn_InsIODD, f->Btn_DelIODD};
        if (Is_Master_Family(edition))
            buttons << f->Btn_ViewDevice;
        // Port 1 has two process-data variants: the choice is shown, and
        // the variant has no output data.
        QVERIFY(f->CB_PD_ConditionList->isVisible());
        QCOMPARE(Page(f), QStringLiteral("TS_PD_ProcessDataIn"));
        QWidget *g = f->ACG_IODD;
        QCOMPARE(Focused(), g);
        QList<QWidget *> round{g, f->CB_PD_ConditionList, f->ACG_ProcessDataIn};
        round << buttons;
        // forward: Ctrl+Tab leaves the grids, Tab goes on from the others
        QWidget *at = g;
        for (int i = 1; i <= round.size(); ++i) {
            User_Presses(Qt::Key_Tab, qobject_cast<TRuleGrid *>(at) ? Qt::ControlModifier : Qt::NoModifier);
            at = round.at(i % round.size());
            QVERIFY2(Focused() == at,
                     qPrintable(
                             QStringLiteral("Tab %1: %2, not %3").arg(i).arg(Widget_Name(Focused()), Widget_Name(at))));
        }
        // back
        for (int i = round.size() - 1; i >= 0; --i) {
            User_Presses(Qt::Key_Backtab,
                         qobject_cast<TRuleGrid *>(at) ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ShiftModifier);
            at = round.at(i);
            QVERIFY2(Focused() == at, qPrintable(QStringLiteral("Shift+Tab %1: %2, not %3")
                                                         .arg(i)
                                                         .arg(Widget_Name(Focused()), Widget_Name(at))));
        }
        // Ctrl+Tab and Ctrl+PageDown from the choice do not turn its items
        // nor the sub-pages.
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->CB_PD_ConditionList));
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->ACG_ProcessDataIn));
        QCOMPARE(Page(f), QStringLiteral("TS_PD_ProcessDataIn"));
        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->CB_PD_ConditionList));

        // The pages round, from the choice, with the process data out hidden.
        struct Stop {
            const char *page;
            QWidget *focus;
        };
        const QVector<Stop> pages{{"TS_Variables", f->ASG_Var}, {"TS_IO_Options", f->ACG_IO_Options},
                                  {"TS_Events", f->ACG_Events}, {"TS_DevIde", g}, // no device variants
                                  {"TS_TransLay", g},           {"TS_PD_ProcessDataIn", f->ACG_ProcessDataIn}};
        for (const Stop &s : pages) {
            User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(Page(f), QLatin1String(s.page));
            QVERIFY2(Focused() == s.focus,
                     qPrintable(QLatin1String(s.page) + QStringLiteral(": ") + Widget_Name(Focused())));
        }
        QCOMPARE(f->State.Channels[0].ProcDataCondition, 0);
        for (int i = int(pages.size()) - 2; i >= -1; --i) {
            User_Presses(Qt::Key_PageUp, Qt::ControlModifier);
            const Stop &s = pages.at(i < 0 ? pages.size() - 1 : i);
            QCOMPARE(Page(f), QLatin1String(s.page));
            QVERIFY2(Focused() == s.focus,
                     qPrintable(QLatin1String(s.page) + QStringLiteral(": ") + Widget_Name(Focused())));
        }
        // from a button
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->Btn_OK));
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Page(f), QStringLiteral("TS_Variables"));
        QCOMPARE(Focused(), static_cast<QWidget *>(f->ASG_Var));

        // Port 2 without IODD: both sub-pages, the choice hidden; its I/O
        // options take no typing, so Tab passes the grid on.
        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Focused(), g);
        User_Presses(Qt::Key_Down);
        QCOMPARE(f->Shown_Port(), 1);
        for (const char *page : {"TS_IO_Options", "TS_Events", "TS_DevIde", "TS_TransLay", "TS_PD_ProcessDataIn",
                                 "TS_PD_ProcessDataOut", "TS_Variables"}) {
            User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(Page(f), QLatin1String(page));
        }
        QCOMPARE(Focused(), static_cast<QWidget *>(f->ASG_Var));
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->ACG_IO_Options));
        QVERIFY(!f->ACG_IO_Options->Any_Cell_Takes_Typing());
        User_Presses(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->Btn_OK));
        User_Presses(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->ACG_IO_Options));
        User_Presses(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focused(), g);
        // A value being typed when the page turns is kept, on its port.
        f->ACG_IODD->Set_Current(PC::TimeOut, 2);
        User_Types(QStringLiteral("30"));
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Page(f), QStringLiteral("TS_Events"));
        QCOMPARE(Focused(), static_cast<QWidget *>(f->ACG_Events));
        QCOMPARE(f->State.Channels[1].TimeOut, QStringLiteral("30"));
        QCOMPARE(f->ACG_IODD->Cells(PC::TimeOut, 2), QStringLiteral("30"));
        QVERIFY(f->isVisible());
    }

    // The dialog's keys from the open list of a Pin 4 mode: Ctrl+PageDown
    // and Ctrl+PageUp turn the pages, Ctrl+Tab and Ctrl+Shift+Tab leave the
    // port grid, and the mode typed so far is the port's each time.
    void keys_from_an_open_list_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::newRow("5") << int(Edition::BACnet_Slave) << QByteArray();
        QTest::newRow("10000, PROFINET") << int(Edition::IOLink_Master) << Master("PROFINET Slave");
    }
    void keys_from_an_open_list()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        TFIO_Link_Set_Access *f = Open(edition, pargen,
                                       File("<Channel><IODD_File FileName=\"\" Pin4Mode=\"DIn\"/></Channel>"
                                            "<Channel><IODD_File FileName=\"\" Pin4Mode=\"DIn\"/></Channel>"
                                            "<Channel><IODD_File FileName=\"\" Pin4Mode=\"DIn\"/></Channel>"));
        QVERIFY(f);
        TRuleGrid *g = f->ACG_IODD;
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        // Back in the port grid (a click on its current cell would open
        // the list), a mode typed opens its list.
        const auto type_into = [&](int row, const char *keys) {
            g->setFocus(Qt::MouseFocusReason);
            g->Set_Current(PC::Pin4Mode, row);
            User_Types(QLatin1String(keys));
            return Focused() != g && In(g);
        };
        const QString first_page = Page(f);
        QVERIFY(type_into(1, "IO"));
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QVERIFY(Page(f) != first_page);
        QVERIFY(!In(g));
        QCOMPARE(f->State.Channels[0].Pin4Mode, QStringLiteral("IO-Link"));
        QCOMPARE(g->Cells(PC::Pin4Mode, 1), QStringLiteral("IO-Link"));
        QVERIFY2(Shows(f, 0).isEmpty(), qPrintable(Shows(f, 0)));
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(Page(f), first_page);

        QVERIFY(type_into(2, "DO"));
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier);
        QVERIFY(Page(f) != first_page);
        QCOMPARE(f->State.Channels[1].Pin4Mode, QStringLiteral("DOut"));
        QVERIFY2(Shows(f, 1).isEmpty(), qPrintable(Shows(f, 1)));

        QVERIFY(type_into(3, "Dis"));
        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY2(!In(g) && Focused(), qPrintable(Widget_Name(Focused())));
        QCOMPARE(f->State.Channels[2].Pin4Mode, QStringLiteral("Disable"));

        QVERIFY(type_into(1, "DIn"));
        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(qobject_cast<QPushButton *>(Focused()), qPrintable(Widget_Name(Focused())));
        QCOMPARE(f->State.Channels[0].Pin4Mode, QStringLiteral("DIn"));
        QVERIFY(f->isVisible());
    }

    // The grid with the focus stands out: with the focus in a page's grid
    // (Ctrl+Tab, or a page turned) its current cell is drawn solid and that
    // of the port grid subdued; back in the port grid the other way round.
    void the_grid_with_the_focus_stands_out_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::newRow("16") << int(Edition::PROFINET) << QByteArray();
        QTest::newRow("10000, Modbus TCP") << int(Edition::IOLink_Master) << Master("Modbus TCP Slave");
    }
    void the_grid_with_the_focus_stands_out()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        TFIO_Link_Set_Access *f = Open(
                edition, pargen, File("<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/></Channel>"));
        QVERIFY(f);
        TRuleGrid *g = f->ACG_IODD;
        TRuleGrid *pd = f->ACG_ProcessDataIn;
        QCOMPARE(Page(f), QStringLiteral("TS_PD_ProcessDataIn"));
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        QTRY_VERIFY(Current_Cell_Solid(g));

        User_Presses(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(pd));
        QTRY_VERIFY(Current_Cell_Solid(pd));
        QTRY_VERIFY(Current_Cell_Pale(g));

        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        QTRY_VERIFY(Current_Cell_Solid(g));
        QTRY_VERIFY(Current_Cell_Pale(pd));

        // A page turned: its grid takes the focus.
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Page(f), QStringLiteral("TS_PD_ProcessDataOut"));
        TRuleGrid *out = f->ACG_ProcessDataOut;
        QCOMPARE(Focused(), static_cast<QWidget *>(out));
        QTRY_VERIFY(Current_Cell_Solid(out));
        QTRY_VERIFY(Current_Cell_Pale(g));
    }

    // The View Device window, opened from the keyboard, leaves the keys in
    // the editor: the button keeps the focus, and the user goes on in the
    // port grid while the window marks the port.
    void view_device_leaves_the_keys_in_the_editor()
    {
        TFIO_Link_Set_Access *f =
                Open(Edition::IOLink_Master, Master("PROFINET Slave"), File("<Channel/><Channel/><Channel/>"));
        QVERIFY(f);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->ACG_IODD));
        User_Presses(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(f->Btn_ViewDevice)); // the last button
        User_Presses(Qt::Key_Space);
        QTRY_VERIFY(FViewDevice->isVisible());
        QCoreApplication::processEvents(); // the platform's activations of the windows shown
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(f));
        QCOMPARE(Focused(), static_cast<QWidget *>(f->Btn_ViewDevice));
        QCOMPARE(Marked(), QList<int>{1});
        User_Presses(Qt::Key_Tab); // round to the port grid
        QCOMPARE(Focused(), static_cast<QWidget *>(f->ACG_IODD));
        User_Presses(Qt::Key_Down);
        QCOMPARE(Marked(), QList<int>{2});
        QVERIFY2(Shows(f, 1).isEmpty(), qPrintable(Shows(f, 1)));
    }
};

QTEST_MAIN(TestIOLinkEditorKeys)
#include "tst_iolink_editor_keys.moc"
