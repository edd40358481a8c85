// The IO-Link channel editor by the mouse and the keys: the port whose
// pages are shown is the port table's current row, also after a click on
// another port's check box, so that what is ticked and typed on the pages,
// Insert IODD and Delete IODD land on that port; a grid that takes the
// focus shows its current cell; grids of whole rows select the whole row;
// no header is cut.
#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "iolink/editor_fixture.h"
#include "iolink/forms/editor_form_helpers.h"
#include "iolink/exchange_positions.h"
#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "iolink/forms/TFViewDevice.h"
#include "iolink/iolink_panels.h"
#include "support/grid_focus.h"
#include "support/grid_headers.h"
#include "support/grid_mouse.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "support/user_keys.h"

using namespace editor_fixture;
using namespace editor_form;
namespace PC = IOLink_Port_Col;
namespace EC = IOLink_Event_Col;

namespace {

// The element of port n (from 1) in a saved file, up to the next port's.
QByteArray Port_Element(const QByteArray &file, int n)
{
    int from = -1;
    for (int k = 0; k < n; ++k) {
        from = file.indexOf("<Channel>", from + 1);
        if (from < 0)
            return QByteArray();
    }
    const int to = file.indexOf("</Channel>", from);
    return file.mid(from, to < 0 ? -1 : to - from);
}

// Clicks the tab of `page`; false when the page does not come up.
[[nodiscard]] bool Click_Tab(QTabWidget *pages, QWidget *page)
{
    QTabBar *bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(pages->indexOf(page)).center());
    return pages->currentWidget() == page;
}

// Every place of every port, as text.
QStringList Places(const TChannels &ports)
{
    QStringList out;
    for (const TChannel_IOLink &p : ports) {
        out << p.Pin2_Pos + '/' + p.Pin2_Bit << p.Pin4_Pos + '/' + p.Pin4_Bit;
        for (const auto &e : p.Event_List)
            out << e.Position + '/' + e.Bit;
        for (const auto &v : p.Var_List)
            out << v.Position + '/' + v.Bit + '/' + v.ReadPos + '/' + v.ReadBit;
        for (const auto *list : {&p.ProcDataIn_List, &p.ProcDataOut_List})
            if (*list)
                for (const auto &i : **list)
                    out << i.position + '/' + i.bit;
    }
    return out;
}

// The record device with two device variants, so that the identity page's
// variant grid has rows.
QByteArray Device_With_Variants()
{
    QByteArray bytes = Record_Device();
    bytes.replace("</DeviceIdentity>", "<DeviceVariantCollection>"
                                       "<DeviceVariant productId=\"P-1\"><Name textId=\"T_VT\"/>"
                                       "<Description textId=\"T_VT\"/></DeviceVariant>"
                                       "<DeviceVariant productId=\"P-2\"><Name textId=\"T_DN\"/>"
                                       "<Description textId=\"T_DN\"/></DeviceVariant>"
                                       "</DeviceVariantCollection></DeviceIdentity>");
    return bytes;
}

} // namespace

class TestIOLinkEditorPort : public editor_form::Editor_Test {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        Start(true);
        p_->Add_IODD(QStringLiteral("rec.xml"), Record_Device());
        p_->Add_IODD(QStringLiteral("arr.xml"), Array_Device());
    }
    void cleanup() { End(); }

    // Port 1 current, then a click on port 6's check box: port 6 is the
    // current row and the port shown, and what is ticked and typed on its
    // pages is saved on port 6, before and after the recalculation that
    // follows; where the places are not placed automatically nothing moves.
    // Delete IODD and Insert IODD then act on port 6.
    void edits_after_a_check_click_land_on_its_port_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::addColumn<int>("col");
        QTest::addColumn<QByteArray>("attribute"); // the check column's in the file
        QTest::newRow("5, Read Pin 2") << int(Edition::BACnet_Slave) << QByteArray() << int(PC::ReadPin2)
                                       << QByteArray("ReadPin2");
        QTest::newRow("16, Read Pin 2") << int(Edition::PROFINET) << QByteArray() << int(PC::ReadPin2)
                                        << QByteArray("ReadPin2");
        QTest::newRow("10000 PROFINET, Read Pin 2") << int(Edition::IOLink_Master) << Master("PROFINET Slave")
                                                    << int(PC::ReadPin2) << QByteArray("ReadPin2");
        QTest::newRow("10000 Modbus TCP, Reset On Invalid Data")
                << int(Edition::IOLink_Master) << Master("Modbus TCP Slave") << int(PC::ResetOnInvalidData)
                << QByteArray("ResetOnInvalidData");
    }
    void edits_after_a_check_click_land_on_its_port()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        QFETCH(int, col);
        QFETCH(QByteArray, attribute);
        MessageRecorder rec(Msg_No);
        const QByteArray ports = "<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/></Channel>"
                                 "<Channel/><Channel/><Channel/><Channel/>"
                                 "<Channel><IODD_File FileName=\"arr.xml\" Pin4Mode=\"IO-Link\" Pin2Pos=\"5\" "
                                 "Pin2Bit=\"0\"/></Channel>";
        TFIO_Link_Set_Access *f = Open(edition, pargen, File(ports));
        QVERIFY(f);
        TRuleGrid *g = f->ACG_IODD;
        const bool automatic = IOLink_Auto_Placement(f->State.Edition, f->State.Protocol);
        const QStringList places = Places(f->State.Channels);
        if (!automatic) {
            // a recalculation would move something
            TChannels moved = f->State.Channels;
            for (TChannel_IOLink &p : moved)
                for (auto &e : p.Event_List)
                    e.Enable = true;
            Calc_Auto_Position(moved, Edition::PROFINET, 0);
            QVERIFY(Places(moved) != places);
        }

        Click_Cell(g, PC::Channel, 1);
        QCOMPARE(f->Shown_Port(), 0);
        Click_Cell(g, col, 6);
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(col, 6));
        QCOMPARE(g->Cells(col, 6), QStringLiteral("Y"));
        QCOMPARE(f->Shown_Port(), 5);
        QCOMPARE(f->L_DevIde_DevName->text(), QStringLiteral("Sensor 311"));

        // Events: Enable ticked by the mouse, a mnemonic typed.
        QVERIFY(Click_Tab(f->PageControl1, f->TS_Events));
        TRuleGrid *e = f->ACG_Events;
        Click_Cell(e, EC::Enable, 1);
        QCOMPARE(f->State.Channels[5].Event_List[0].Enable, true);
        QCOMPARE(f->State.Channels[0].Event_List[0].Enable, false);
        QCOMPARE(f->Shown_Port(), 5);
        QCOMPARE(e->Cells(EC::Enable, 1), QStringLiteral("Y")); // port 6's events shown after the recalculation
        if (automatic) {
            TChannels again = f->State.Channels;
            Calc_Auto_Position(again, f->State.Edition, f->State.Protocol);
            QCOMPARE(Places(f->State.Channels), Places(again));
        } else {
            QCOMPARE(Places(f->State.Channels), places);
        }
        Double_Click_Cell(e, EC::Mnemonic, 1);
        QTRY_VERIFY(Focused() && e->isAncestorOf(Focused()));
        User_Types(QStringLiteral("P6_NEAR"));
        User_Presses(Qt::Key_Return);
        QCOMPARE(f->State.Channels[5].Event_List[0].Mnemonic, QStringLiteral("P6_NEAR"));
        QVERIFY(f->State.Channels[0].Event_List[0].Mnemonic != QStringLiteral("P6_NEAR"));

        // Delete IODD asks about the device of the port shown; No keeps it.
        QTest::mouseClick(f->Btn_DelIODD, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{LT(1243)});
        rec.clear();
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QVERIFY2(!f->isVisible(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        const QByteArray saved = Read_Test_File(IOLink_SetAccess_File);
        const QByteArray one = Port_Element(saved, 1);
        const QByteArray six = Port_Element(saved, 6);
        QVERIFY2(six.contains("Mnemonic=\"P6_NEAR\""), six.constData());
        QVERIFY2(!one.contains("P6_NEAR"), one.constData());
        QVERIFY2(six.contains(attribute + "=\"Y\""), six.constData());
        QVERIFY2(!one.contains(attribute + "=\"Y\""), one.constData());

        // Shown again: Insert IODD and Delete IODD after a check click.
        QVERIFY(Write_Test_File(IODD_Catalog_Path + QStringLiteral("/new.xml"), Device_With_Variants()));
        f->show();
        Click_Cell(g, PC::Channel, 1);
        Click_Cell(g, col, 6);
        QCOMPARE(f->Shown_Port(), 5);
        QVERIFY(Answer_Catalog(f->Btn_InsIODD, QStringLiteral("new.xml")));
        QCOMPARE(f->State.Channels[5].IODD_File, QStringLiteral("new.xml"));
        QCOMPARE(f->State.Channels[0].IODD_File, QStringLiteral("rec.xml"));
        QCOMPARE(f->Shown_Port(), 5);
        rec.setAnswer(Msg_Yes);
        QTest::mouseClick(f->Btn_DelIODD, Qt::LeftButton);
        QCOMPARE(f->State.Channels[5].IODD_File, QString());
        QCOMPARE(f->State.Channels[0].IODD_File, QStringLiteral("rec.xml"));
        QCOMPARE(f->L_DevIde_DevName->text(), QString());
    }

    // A grid that takes the focus from the keys shows its current cell: the
    // variables grid scrolled right, left and entered again after its port
    // was shown anew; the I/O options, whose pin 2 row the current cell sat
    // on, entered after that row was hidden.
    void focus_shows_the_current_cell_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::newRow("5") << int(Edition::BACnet_Slave) << QByteArray();
        QTest::newRow("16") << int(Edition::PROFINET) << QByteArray();
        QTest::newRow("10000") << int(Edition::IOLink_Master) << Master("Modbus TCP Slave");
    }
    void focus_shows_the_current_cell()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        TFIO_Link_Set_Access *f =
                Open(edition, pargen,
                     File("<Channel/><Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/></Channel>"));
        QVERIFY(f);
        TRuleGrid *g = f->ACG_IODD;
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        User_Presses(Qt::Key_Down);
        QCOMPARE(f->Shown_Port(), 1);
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        TRuleGrid *v = f->ASG_Var;
        QCOMPARE(Focused(), static_cast<QWidget *>(v));
        User_Presses(Qt::Key_End, Qt::ControlModifier);
        QVERIFY(v->horizontalScrollBar()->value() > 0);
        User_Tabs(false, true);
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        User_Presses(Qt::Key_Up);
        QCOMPARE(f->Shown_Port(), 0);
        User_Presses(Qt::Key_Down);
        QCOMPARE(f->Shown_Port(), 1);
        User_Tabs(true, true);
        QCOMPARE(Focused(), static_cast<QWidget *>(v));
        VERIFY_CURRENT_CELL_SHOWN(v);

        // Port 1 from Disable to DIn without pin 2: the pin 2 row goes.
        User_Tabs(false, true);
        User_Presses(Qt::Key_Up);
        QCOMPARE(f->Shown_Port(), 0);
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        TRuleGrid *io = f->ACG_IO_Options;
        QCOMPARE(Focused(), static_cast<QWidget *>(io));
        QCOMPARE(io->Row(), 1);
        User_Tabs(false, true);
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        g->Set_Current(PC::Pin4Mode, 1);
        User_Types(QStringLiteral("DIn"));
        User_Presses(Qt::Key_Return);
        QCOMPARE(f->State.Channels[0].Pin4Mode, QStringLiteral("DIn"));
        QVERIFY(io->Is_Row_Hidden(1));
        User_Presses(Qt::Key_PageUp, Qt::ControlModifier);
        User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(io));
        VERIFY_CURRENT_CELL_SHOWN(io);
        QCOMPARE(io->Row(), 2);
    }

    // The port table starts at its left edge at each showing, also of
    // another configuration.
    void port_table_starts_at_its_left_edge()
    {
        TFIO_Link_Set_Access *f = Open(Edition::IOLink_Master, Master("Modbus TCP Slave"), File("<Channel/>"));
        QVERIFY(f);
        TRuleGrid *g = f->ACG_IODD;
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        User_Presses(Qt::Key_End);
        QVERIFY(g->horizontalScrollBar()->value() > 0);
        QTest::mouseClick(f->Btn_Cancel, Qt::LeftButton);
        p_->Write_ParGen(Master("PROFINET Slave"));
        f->show();
        QCOMPARE(g->horizontalScrollBar()->value(), 0);
        QCOMPARE(g->Cells(PC::Channel, 1), QStringLiteral("Channel #01"));
        VERIFY_CURRENT_CELL_SHOWN(g);
    }

    // The device variants select whole rows: their grid selects the whole
    // current row when it takes the focus.
    void variant_grid_selects_whole_rows()
    {
        p_->Add_IODD(QStringLiteral("var.xml"), Device_With_Variants());
        TFIO_Link_Set_Access *f =
                Open(Edition::PROFINET, QByteArray(),
                     File("<Channel><IODD_File FileName=\"var.xml\" Pin4Mode=\"IO-Link\"/></Channel>"));
        QVERIFY(f);
        TRuleGrid *d = f->ACG_DevIde_DevVarColl;
        QCOMPARE(d->Data_Rows(), 2);
        while (f->PageControl1->currentWidget() != f->TS_DevIde)
            User_Presses(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(Focused(), static_cast<QWidget *>(d));
        QCOMPARE(d->Row(), 1);
        QCOMPARE(d->selectionModel()->selectedIndexes().size(), 3);
        QVERIFY(d->selectionModel()->isRowSelected(0, QModelIndex()));
        // again after its port was shown anew
        User_Tabs(false, true);
        User_Presses(Qt::Key_Down);
        User_Presses(Qt::Key_Up);
        User_Tabs(true, true);
        QCOMPARE(Focused(), static_cast<QWidget *>(d));
        QVERIFY(d->selectionModel()->isRowSelected(d->currentIndex().row(), QModelIndex()));
        QCOMPARE(d->selectionModel()->selectedIndexes().size(), 3);
    }

    // The catalog's files are picked by whole rows: the grid selects the
    // whole current row when it takes the focus, also after the selection
    // went.
    void catalog_selects_whole_rows()
    {
        QVERIFY(Write_Test_File(IODD_Catalog_Path + QStringLiteral("/rec.xml"), Record_Device()));
        QVERIFY(Write_Test_File(IODD_Catalog_Path + QStringLiteral("/arr.xml"), Array_Device()));
        TFIOLink_IODD_Catalog *c = FIOLink_IODD_Catalog;
        QVERIFY(Show_Active(c));
        TRuleGrid *g = c->ASG_IODD_Cat;
        QCOMPARE(g->Data_Rows(), 2);
        c->Btn_OK->setFocus(Qt::OtherFocusReason);
        g->selectionModel()->clearSelection();
        g->selectionModel()->setCurrentIndex(g->model()->index(1, 1), QItemSelectionModel::NoUpdate);
        User_Tabs(false);
        QCOMPARE(Focused(), static_cast<QWidget *>(g));
        QCOMPARE(g->Row(), 2);
        QVERIFY(g->selectionModel()->isRowSelected(1, QModelIndex()));
        QCOMPARE(g->selectionModel()->selectedIndexes().size(), 3);
        c->hide();
    }

    // A column of the variables grid the user narrowed by hand keeps its
    // width whichever port is shown: a device without variables, a port
    // without a device, and the device with variables again.
    void user_width_across_ports_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::newRow("16") << int(Edition::PROFINET) << QByteArray();
        QTest::newRow("10000") << int(Edition::IOLink_Master) << Master("Modbus TCP Slave");
    }
    void user_width_across_ports()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        p_->Add_IODD(QStringLiteral("none.xml"), Device("<VariableCollection/>", "320"));
        TFIO_Link_Set_Access *f =
                Open(edition, pargen,
                     File("<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/></Channel>"
                          "<Channel><IODD_File FileName=\"none.xml\" Pin4Mode=\"IO-Link\"/></Channel><Channel/>"));
        QVERIFY(f);
        TRuleGrid *v = f->ASG_Var;
        QVERIFY(Click_Tab(f->PageControl1, f->TS_Variables));
        const int laid_out = v->columnWidth(IOLink_Var_Col::Name);
        Drag_Column_Edge(v, IOLink_Var_Col::Name, -60);
        const int narrowed = v->columnWidth(IOLink_Var_Col::Name);
        QVERIFY(narrowed < laid_out);
        for (int port : {1, 2, 0, 1}) {
            Click_Cell(f->ACG_IODD, PC::Channel, port + 1);
            QCOMPARE(f->Shown_Port(), port);
            QCOMPARE(v->Cells(IOLink_Var_Col::Name, 1).isEmpty(), port != 0);
            if (port == 1) {
                QCOMPARE(f->L_DevIde_DevName->text(), QStringLiteral("Sensor 320"));
                QCOMPARE(v->Data_Rows(), 0);
            }
            QCOMPARE(v->columnWidth(IOLink_Var_Col::Name), narrowed);
        }
    }

    // Every column of every grid is at least as wide as its header, the
    // widths the layout gives them kept as the least.
    void headers_whole_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::newRow("5") << int(Edition::BACnet_Slave) << QByteArray();
        QTest::newRow("16") << int(Edition::PROFINET) << QByteArray();
        QTest::newRow("10000") << int(Edition::IOLink_Master) << Master("Modbus TCP Slave");
    }
    void headers_whole()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        p_->Add_IODD(QStringLiteral("var.xml"), Device_With_Variants());
        TFIO_Link_Set_Access *f =
                Open(edition, pargen,
                     File("<Channel><IODD_File FileName=\"var.xml\" Pin4Mode=\"IO-Link\"/></Channel><Channel/>"));
        QVERIFY(f);
        const QList<TRuleGrid *> grids = {f->ACG_IODD,       f->ACG_ProcessDataIn, f->ACG_ProcessDataOut,   f->ASG_Var,
                                          f->ACG_IO_Options, f->ACG_Events,        f->ACG_DevIde_DevVarColl};
        for (int port : {0, 1, 0}) {
            Click_Cell(f->ACG_IODD, PC::Channel, port + 1);
            QCOMPARE(f->Shown_Port(), port);
            for (QWidget *page : {f->TS_PD_ProcessDataIn, f->TS_PD_ProcessDataOut, f->TS_Variables, f->TS_IO_Options,
                                  f->TS_Events, f->TS_DevIde}) {
                if (page == f->TS_PD_ProcessDataIn || page == f->TS_PD_ProcessDataOut) {
                    f->PageControl1->setCurrentWidget(f->TS_ProcessData);
                    f->PC_ProcessData->setCurrentWidget(page);
                } else {
                    f->PageControl1->setCurrentWidget(page);
                }
                for (TRuleGrid *g : grids)
                    if (g->isVisible())
                        QVERIFY2(Header_Faults(g).isEmpty(), qPrintable(Header_Faults(g)));
            }
        }
        QVERIFY(f->ASG_Var->columnWidth(IOLink_Var_Col::Name) >= 200);
        QVERIFY(f->ACG_IODD->columnWidth(PC::FileName) >= 300);

        // the catalog
        QVERIFY(Write_Test_File(IODD_Catalog_Path + QStringLiteral("/rec.xml"), Record_Device()));
        QString faults;
        int width = 0;
        QVERIFY(Answer_Catalog(f->Btn_InsIODD, QStringLiteral("rec.xml"), false, [&](TFIOLink_IODD_Catalog *c) {
            faults = Header_Faults(c->ASG_IODD_Cat);
            width = c->ASG_IODD_Cat->columnWidth(2);
        }));
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QVERIFY(width >= 570);
        QVERIFY(!FIOLink_IODD_Catalog->isVisible());
    }
};

QTEST_MAIN(TestIOLinkEditorPort)
#include "tst_iolink_editor_port.moc"
