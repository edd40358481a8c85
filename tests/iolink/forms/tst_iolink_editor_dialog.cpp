// The IO-Link channel editor's life cycle and port grid, driven through its
// widgets: the showing, OK / Cancel, Delete IODD, the port grid's edits and
// the View Device window of the master family.
#include <QTest>

#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/lang_texts.h"
#include "common/messages.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "iolink/editor_fixture.h"
#include "iolink/forms/editor_form_helpers.h"
#include "iolink/exchange_positions.h"
#include "iolink/forms/TFIOLink_IODD_Catalog.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "iolink/forms/TFViewDevice.h"
#include "iolink/iolink_image.h"
#include "iolink/iolink_panels.h"
#include "support/test_env.h"
#include "support/test_files.h"

using namespace editor_fixture;
using namespace editor_form;
namespace PC = IOLink_Port_Col;

namespace {

// Types `text` into a cell as the user does; false when no line editor
// opens or the cell does not take the text.
[[nodiscard]] bool Type(TRuleGrid *g, int col, int row, const QString &text)
{
    // The cell is made current first so that edit() opens the line editor on exactly this cell;
    // edit() works on the view's current index.
    g->Set_Current(col, row);
    g->edit(g->currentIndex());
    // The first line editor among the grid's children is taken; when the grid opened none, null
    // comes back and Type reports false without touching the cell.
    auto *line = g->findChild<QLineEdit *>();
    if (!line)
        return false;
    // Select all and Delete empty the editor before typing, so `text` replaces the old value
    // instead of joining it; an empty `text` leaves the cell blank, as the "emptied" rows of
    // typed_scaling_is_checked need.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
    // Leave is called after the keystrokes, and only then is the cell read back.
    Leave(g, col, row);
    // The result is the wait for the cell to read exactly `text`; qWaitFor gives up after its
    // default of 5000 ms and returns false, so a refused or reformatted value fails the caller's
    // QVERIFY.
    return QTest::qWaitFor([&] { return g->Cells(col, row) == text; });
}

// A device whose input process data is scaled by its menus, each menu one
// entry with `menus[k]` as its scaling attributes: a record of a 16-bit item
// (sub-index 1, the one the entries name) and an 8-bit one, or an array of
// two 16-bit elements.
QByteArray Scaled_Device(bool array, const QByteArrayList &menus)
{
    // The second argument is 1 for the record, whose sub-index 1 is the item the entries name, and
    // 0 for the array.
    const QByteArray collection = Scaling_Menus(menus, array ? 0 : 1);
    // The array is two 16-bit elements (32 bits); the record is 24 bits, its 16-bit item 1 at bit
    // offset 8 and its 8-bit item 2 at bit offset 0.
    const QByteArray type = array ? "<Datatype xsi:type=\"ArrayT\" count=\"2\"><SimpleDatatype xsi:type=\"UIntegerT\" "
                                    "bitLength=\"16\"/></Datatype>"
                                  : "<Datatype xsi:type=\"RecordT\" bitLength=\"24\">"
                                    "<RecordItem subindex=\"1\" bitOffset=\"8\"><SimpleDatatype xsi:type=\"UIntegerT\" "
                                    "bitLength=\"16\"/></RecordItem>"
                                    "<RecordItem subindex=\"2\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"UIntegerT\" "
                                    "bitLength=\"8\"/></RecordItem></Datatype>";
    // The ProcessDataIn bit length must match the datatype chosen above: 2 × 16 = 32 for the
    // array, 16 + 8 = 24 for the record.
    return Device("<ProcessDataCollection><ProcessData id=\"P\"><ProcessDataIn id=\"PDin\" bitLength=\""
                  + QByteArray(array ? "32" : "24") + "\">" + type
                  + "</ProcessDataIn></ProcessData></ProcessDataCollection>"
                    "<UserInterface><MenuCollection>"
                  + collection + "</MenuCollection></UserInterface>");
}

// A plain picture `width` pixels wide, as a model's picture file; false when
// it cannot be saved.
[[nodiscard]] bool Put_Picture(const QString &name, int width)
{
    // The height is fixed at 40 and only the width varies, so a loaded picture's width tells which
    // file was read; view_device_picture writes width 100 + i for picture i.
    QImage image(width, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    // The name is appended to Image_Path as it stands, so that path must end in a separator;
    // QImage::save returns false when the PNG cannot be written.
    return image.save(Image_Path + name, "PNG");
}

// Builds the ParGen fragment that picks `model` as the master's device together with the PROFINET
// Slave protocol, for the pargen argument of Open.
QByteArray Master_Model(const QByteArray &model)
{
    return "<Select_Device_Select_Device>" + model
           + "</Select_Device_Select_Device>"
             "<Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>";
}

// The ports whose circle shows.
QList<int> Marked(const TFViewDevice *v)
{
    // All eight select circles are scanned whatever the model's port count; the result lists
    // 1-based port numbers in ascending order.
    QList<int> ports;
    // Circle k stands for port k + 1, so circle 0 is port 1.
    for (int k = 0; k < 8; ++k)
        if (v->ShapeChSelect[k]->isVisible())
            ports << k + 1;
    return ports;
}

} // namespace

// Each test gets a fresh fixture from Start(true) and End(), opens the editor through Open, drives
// it with mouse and keys, and checks the grid cells, the editor's State, the saved settings file
// and the messages recorded on the way.
class TestIOLinkEditorDialog : public editor_form::Editor_Test {
    Q_OBJECT

    // The editor of the PROFINET edition with Scaled_Device(array, menus)
    // assigned to port 1 through the catalog, in IO-Link mode, showing the
    // process data; null when the device could not be written, the editor
    // did not become the active window or the device was not assigned so.
    TFIO_Link_Set_Access *Assign_Scaled_Device(bool array, const QByteArrayList &menus)
    {
        // The device is written into the catalog folder before the editor opens, as rec.xml, the
        // name Answer_Catalog is told to pick.
        if (!Write_Test_File(p_->path() + QStringLiteral("/cat/rec.xml"), Scaled_Device(array, menus)))
            return nullptr;
        // Open yields null when the editor could not be shown; the helper passes that on as its
        // own null.
        TFIO_Link_Set_Access *f = Open(Edition::PROFINET);
        if (!f)
            return nullptr;
        // Insert IODD works on the current row, so port 1 is made current before the button is
        // pressed.
        f->ACG_IODD->Set_Current(PC::Channel, 1);
        // The || short-circuits: IO-Link is chosen only once the catalog has answered, and either
        // failing gives null.
        if (!Answer_Catalog(f->Btn_InsIODD, QStringLiteral("rec.xml"))
            || !Choose(f->ACG_IODD, PC::Pin4Mode, 1, QStringLiteral("IO-Link")))
            return nullptr;
        // The process data page is brought forward so the callers find ACG_ProcessDataIn shown
        // with port 1's data.
        f->PageControl1->setCurrentWidget(f->TS_ProcessData);
        return f;
    }

private slots:
    // The language texts are loaded once for all tests; LT(1211) and LT(1243) below come from
    // them.
    void initTestCase() { Load_Default_Texts(); }
    // Start(true) runs before each test and End() after it, so no test sees another's files or
    // editor.
    void init() { Start(true); }
    void cleanup() { End(); }

    // Each row gives the edition, the ParGen text it is opened with, whether the master-family
    // columns and button show, and whether the Modbus address columns show.
    void columns_by_edition_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QByteArray>("pargen");
        QTest::addColumn<bool>("master");
        QTest::addColumn<bool>("modbus");
        QTest::newRow("PROFINET") << int(Edition::PROFINET) << QByteArray() << false << false;
        QTest::newRow("master, PROFINET Slave")
                << int(Edition::IOLink_Master)
                << QByteArray("<Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>")
                << true << false;
        QTest::newRow("master, Modbus TCP Slave")
                << int(Edition::IOLink_Master)
                << QByteArray("<Select_Protocol_Select_Protocol>Modbus TCP Slave</Select_Protocol_Select_Protocol>")
                << true << true;
        // The private-label edition is expected to behave as the master with Modbus: both flags
        // true.
        QTest::newRow("private label")
                << int(Edition::IOLink_Master_Private)
                << QByteArray("<Select_Protocol_Select_Protocol>Modbus TCP Slave</Select_Protocol_Select_Protocol>")
                << true << true;
    }
    void columns_by_edition()
    {
        QFETCH(int, edition);
        QFETCH(QByteArray, pargen);
        QFETCH(bool, master);
        QFETCH(bool, modbus);
        // The recorder catches every message box the opening would show; the test ends by
        // requiring none.
        MessageRecorder rec;
        TFIO_Link_Set_Access *f = Open(edition, pargen);
        QVERIFY(f);
        // Type, MaxCurrent and ResetOnInvalidData are hidden exactly when the edition is not of
        // the master family.
        for (int c : {PC::Type, PC::MaxCurrent, PC::ResetOnInvalidData})
            QCOMPARE(f->ACG_IODD->Is_Column_Hidden(c), !master);
        QCOMPARE(f->Btn_ViewDevice->isVisible(), master);
        // The Modbus_Add column of both process data grids shows only with the Modbus TCP Slave
        // protocol.
        QCOMPARE(f->ACG_ProcessDataIn->Is_Column_Hidden(IOLink_PD_Col::Modbus_Add), !modbus);
        QCOMPARE(f->ACG_ProcessDataOut->Is_Column_Hidden(IOLink_PD_Col::Modbus_Add), !modbus);
        // Row 0 is the header, carrying text 1211; data rows are numbered from 1 as "Channel #01",
        // two digits wide.
        QCOMPARE(f->ACG_IODD->Cells(PC::Channel, 0), LT(1211));
        QCOMPARE(f->ACG_IODD->Cells(PC::Channel, 1), QStringLiteral("Channel #01"));
        QVERIFY(rec.texts().isEmpty());
    }

    void six_ports_with_class_b()
    {
        // This model is opened with six ports; Read Pin 2 is locked on ports 1 to 4 and free on
        // ports 5 and 6.
        TFIO_Link_Set_Access *f =
                Open(Edition::PROFINET, "<IOLink_SelectDevice>QB41226-A1-2A-4B</IOLink_SelectDevice>");
        QVERIFY(f);
        QCOMPARE(f->ACG_IODD->Data_Rows(), 6);
        QCOMPARE(f->ACG_IODD->Cells(PC::Channel, 6), QStringLiteral("Channel #06"));
        for (int row = 1; row <= 6; ++row)
            QCOMPARE(f->ACG_IODD->Is_Read_Only(PC::ReadPin2, row), row <= 4);
        // a click on a locked box changes nothing
        Click_Cell(f->ACG_IODD, PC::ReadPin2, 2);
        // State.Channels is 0-based, so row 2 is Channels[1]; its ReadPin2 stays "N" after the
        // click.
        QCOMPARE(f->State.Channels[1].ReadPin2, QStringLiteral("N"));
    }

    // OK with a failing check: one error, nothing written, still open with the
    // entries; mended, OK writes and closes; the next opening shows the file.
    void ok_checks_then_saves()
    {
        MessageRecorder rec;
        TFIO_Link_Set_Access *f = Open(Edition::PROFINET);
        QVERIFY(f);
        QVERIFY(Choose(f->ACG_IODD, PC::Pin4Mode, 1, QStringLiteral("IO-Link"))); // no IODD on port 1
        // TimeOut 30 is typed so the test can show it survives a refused OK and reaches the file
        // on the accepted one.
        QVERIFY(Type(f->ACG_IODD, PC::TimeOut, 1, QStringLiteral("30")));
        // A click on the box toggles it from "N" to "Y", as the next check shows.
        Click_Cell(f->ACG_IODD, PC::ReadPin2, 1);
        QCOMPARE(f->ACG_IODD->Cells(PC::ReadPin2, 1), QStringLiteral("Y"));
        // IO-Link without an IODD on port 1 fails the check: exactly one message, no file written,
        // the dialog still open with the typed 30.
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(!QFile::exists(IOLink_SetAccess_File));
        QVERIFY(f->isVisible());
        QCOMPARE(f->ACG_IODD->Cells(PC::TimeOut, 1), QStringLiteral("30"));

        rec.clear();
        // Setting port 1 back to Disable removes the failing condition, so the second OK writes
        // the file and closes with Accepted.
        QVERIFY(Choose(f->ACG_IODD, PC::Pin4Mode, 1, QStringLiteral("Disable")));
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Accepted));
        // The saved file must carry both edits as attributes, TimeOut="30" and ReadPin2="Y".
        const QByteArray saved = Read_Test_File(IOLink_SetAccess_File);
        QVERIFY(saved.contains("TimeOut=\"30\""));
        QVERIFY(saved.contains("ReadPin2=\"Y\""));

        // edits cancelled are gone at the next opening
        f->show();
        QCOMPARE(f->ACG_IODD->Cells(PC::TimeOut, 1), QStringLiteral("30"));
        // 45 is typed and then cancelled: the file must stay byte for byte as saved and the next
        // showing must read 30 again.
        QVERIFY(Type(f->ACG_IODD, PC::TimeOut, 1, QStringLiteral("45")));
        QTest::mouseClick(f->Btn_Cancel, Qt::LeftButton);
        QCOMPARE(f->result(), int(QDialog::Rejected));
        QCOMPARE(Read_Test_File(IOLink_SetAccess_File), saved);
        f->show();
        QCOMPARE(f->ACG_IODD->Cells(PC::TimeOut, 1), QStringLiteral("30"));
        // Channels[0] is port 1, whose ReadPin2 kept the "Y" saved by OK.
        QCOMPARE(f->State.Channels[0].ReadPin2, QStringLiteral("Y"));
    }

    // The file the editor saves after a user's edits, kept as a golden copy:
    // the readers' tests (section, sizing, GSDML, EtherCAT import) start from
    // it. With CONFIGURATOR_WRITE_GOLDEN set the copy is written instead.
    void saved_file_is_the_golden_one()
    {
        QVERIFY(Write_Test_File(p_->path() + QStringLiteral("/cat/rec.xml"), Record_Device()));
        TFIO_Link_Set_Access *f = Open(Edition::PROFINET);
        QVERIFY(f);
        // Ports 1 and 3 get the record device in IO-Link mode; port 2 is set to DIn further down,
        // so the file holds both kinds of port.
        for (int row : {1, 3}) {
            f->ACG_IODD->Set_Current(PC::Channel, row);
            QVERIFY(Answer_Catalog(f->Btn_InsIODD, QStringLiteral("rec.xml")));
            QVERIFY(Choose(f->ACG_IODD, PC::Pin4Mode, row, QStringLiteral("IO-Link")));
        }
        f->ACG_IODD->Set_Current(PC::Channel, 1);
        // The panels are made to show the first port before its process data are typed, so the
        // gradient lands on port 1.
        f->Show_Data_IODD(0);
        QVERIFY(Type(f->ACG_IODD, PC::TimeOut, 1, QStringLiteral("5")));
        f->PageControl1->setCurrentWidget(f->TS_ProcessData);
        QVERIFY(Type(f->ACG_ProcessDataIn, IOLink_PD_Col::Gradient, 1, QStringLiteral("0,5")));
        f->PageControl1->setCurrentWidget(f->TS_Events);
        Click_Cell(f->ACG_Events, IOLink_Event_Col::Enable, 1);
        Click_Cell(f->ACG_Events, IOLink_Event_Col::Enable, 2);
        QVERIFY(Type(f->ACG_Events, IOLink_Event_Col::Mnemonic, 1, QStringLiteral("Hot")));
        // The plain 16-bit variable: written on change every 250 ms, read every 100 ms.
        f->PageControl1->setCurrentWidget(f->TS_Variables);
        TRuleGrid *v = f->ASG_Var;
        // The variables grid is searched for the row of index 65; running past Data_Rows fails the
        // QVERIFY that follows.
        int row = 1;
        while (row <= v->Data_Rows() && v->Cells(IOLink_Var_Col::Index, row) != QLatin1String("65"))
            ++row;
        QVERIFY(row <= v->Data_Rows());
        Click_Cell(v, IOLink_Var_Col::Enable, row);
        QVERIFY(Type(v, IOLink_Var_Col::Value, row, QStringLiteral("300")));
        Click_Cell(v, IOLink_Var_Col::On_Change, row);
        QVERIFY(Type(v, IOLink_Var_Col::Time, row, QStringLiteral("250")));
        QVERIFY(Type(v, IOLink_Var_Col::Read_Time, row, QStringLiteral("100")));
        // Port 2 gets DIn and a Read Pin 2 click so the golden file also holds a port without an
        // IODD.
        QVERIFY(Choose(f->ACG_IODD, PC::Pin4Mode, 2, QStringLiteral("DIn")));
        Click_Cell(f->ACG_IODD, PC::ReadPin2, 2);

        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        // On failure QVERIFY2 prints every recorded message, one per line.
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        const QByteArray saved = Read_Test_File(IOLink_SetAccess_File);
        // The golden copy lives in a golden folder next to this source file, found through
        // __FILE__, so the path does not depend on the working folder.
        const QString golden = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/golden/")
                               + QStringLiteral("editor_saved_16.xml");
        // With the variable set, the saved bytes are written as the new golden copy and the test
        // returns before comparing, so such a run passes whatever was saved.
        if (qEnvironmentVariableIsSet("CONFIGURATOR_WRITE_GOLDEN")) {
            QDir().mkpath(QFileInfo(golden).absolutePath());
            QVERIFY(Write_Test_File(golden, saved));
            return;
        }
        // The comparison is byte for byte, so any change in attribute order, spacing or encoding
        // of the saved file fails here.
        QCOMPARE(saved, Read_Test_File(golden));
    }

    // A device is saved as assigned: an item the menus scale without an
    // offset (or a gradient) takes the default, which the section encodes as
    // it encodes a typed value. Items take the first entry that scales them.
    void scaled_device_saves_as_assigned_data()
    {
        // Each row gives the device shape, the menus' scaling attributes in order, and the
        // gradient, offset and unit code expected on the first input item.
        QTest::addColumn<bool>("array");
        QTest::addColumn<QByteArrayList>("menus");
        QTest::addColumn<QStringList>("scaling"); // gradient, offset, unit code
        // R and A only name the array flag in the rows below: R is the record, A the array.
        const bool R = false, A = true;
        // A gradient without an offset keeps the gradient and unit and takes "0" as offset.
        QTest::newRow("gradient without offset")
                << R << QByteArrayList{"gradient=\"0.1\" unitCode=\"1001\""} << QStringList{"0.1", "0", "1001"};
        // An offset without a gradient takes "1" as gradient; with no unitCode the unit stays
        // empty.
        QTest::newRow("offset without gradient")
                << R << QByteArrayList{"offset=\"-40\""} << QStringList{"1", "-40", ""};
        QTest::newRow("both") << R << QByteArrayList{"gradient=\"0.5\" offset=\"3\" unitCode=\"1001\""}
                              << QStringList{"0.5", "3", "1001"};
        QTest::newRow("neither") << R << QByteArrayList{"unitCode=\"1342\""} << QStringList{"1", "0", ""};
        // Both menus scale the item; the first entry wins, so 0.5, 3 and 1001 are expected and the
        // second menu's 0.25 is ignored.
        QTest::newRow("two menus, the last without offset")
                << R << QByteArrayList{"gradient=\"0.5\" offset=\"3\" unitCode=\"1001\"", "gradient=\"0.25\""}
                << QStringList{"0.5", "3", "1001"};
        // Here the first entry lacks an offset and still wins: 0.25, the default offset 0 and no
        // unit, not the second entry's 0.5 and 3.
        QTest::newRow("two menus, the first without offset")
                << R << QByteArrayList{"gradient=\"0.25\"", "gradient=\"0.5\" offset=\"3\""}
                << QStringList{"0.25", "0", ""};
        // For the array both elements take the same scaling, which the second check in the test
        // relies on.
        QTest::newRow("array, gradient without offset")
                << A << QByteArrayList{"gradient=\"0.1\""} << QStringList{"0.1", "0", ""};
        QTest::newRow("array, unit only") << A << QByteArrayList{"unitCode=\"1342\""} << QStringList{"1", "0", "1342"};
    }
    void scaled_device_saves_as_assigned()
    {
        QFETCH(bool, array);
        QFETCH(QByteArrayList, menus);
        QFETCH(QStringList, scaling);
        // The references point into `scaling`, which lives for the whole test function.
        const QString &gradient = scaling[0], &offset = scaling[1], &unit = scaling[2];
        TFIO_Link_Set_Access *f = Assign_Scaled_Device(array, menus);
        QVERIFY(f);
        TRuleGrid *pd = f->ACG_ProcessDataIn;
        // Two input rows: the record's two items, or the array's two elements.
        QCOMPARE(pd->Data_Rows(), 2);
        QCOMPARE(pd->Cells(IOLink_PD_Col::Gradient, 1), gradient);
        QCOMPARE(pd->Cells(IOLink_PD_Col::Offset, 1), offset);

        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QVERIFY(!f->isVisible());
        const QByteArray saved = Read_Test_File(IOLink_SetAccess_File);
        // For the row "both" this reads Gradient="0.5" Offset="3" UnitCode="1001", the text the
        // first item's entry must carry.
        const QByteArray scaled = "Gradient=\"" + gradient.toUtf8() + "\" Offset=\"" + offset.toUtf8()
                                  + "\" UnitCode=\"" + unit.toUtf8() + "\"";
        // The first item is sub-index 1 and 16 bits long in both shapes.
        QVERIFY2(saved.contains("SubIndex=\"1\" BitLength=\"16\" " + scaled), saved.constData());
        // the record's other item has no entry: the defaults
        const QByteArray second = array ? scaled : QByteArray("Gradient=\"1\" Offset=\"0\" UnitCode=\"\"");
        // The array's second element is 16 bits and scaled as the first; the record's second item
        // is 8 bits with the defaults.
        QVERIFY2(saved.contains("SubIndex=\"2\" BitLength=\"" + QByteArray(array ? "16" : "8") + "\" " + second),
                 saved.constData());

        // The channel lists are cleared before reading so only the file just saved fills
        // IOLink_Lists, and cleared again afterwards so later tests start empty.
        Clear_IOLink_Channels();
        Read_IOLink_SetAccess();
        const QVector<TIO_Link_Process_Data> &in = IOLink_Lists[0].List_ProDataIn;
        QCOMPARE(in.size(), 2);
        // Both sides go through the same conversions; for offset "-40", toInt gives -40 and
        // quint32 wraps it to 4294967256, and an empty unit code becomes 0.
        QCOMPARE(in[0].gradient, gradient.toFloat());
        QCOMPARE(in[0].offset, quint32(offset.toInt()));
        QCOMPARE(in[0].unit_code, quint16(unit.toInt()));
        Clear_IOLink_Channels();
    }

    // What the user types into the scaling cells is checked as before.
    void typed_scaling_is_checked_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        // The refusals must match in full: they name Channel #01, the PDin index and sub-index 1
        // of the input data.
        const QString gradient = QStringLiteral("Error in Channel #01!! ProcessData In Index PDin and SubIndex 1 "
                                                "Gradient must be a valid float value");
        const QString offset = QStringLiteral("Error in Channel #01!! ProcessData In Index PDin and SubIndex 1 "
                                              "Offset must be a valid value");
        // An empty text is typed by Type as Delete with no keys after it, leaving the cell blank.
        QTest::newRow("gradient emptied") << IOLink_PD_Col::Gradient << "" << gradient;
        QTest::newRow("gradient text") << IOLink_PD_Col::Gradient << "abc" << gradient;
        QTest::newRow("offset emptied") << IOLink_PD_Col::Offset << "" << offset;
        QTest::newRow("offset text") << IOLink_PD_Col::Offset << "abc" << offset;
    }
    void typed_scaling_is_checked()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        TFIO_Link_Set_Access *f = Assign_Scaled_Device(false, {"gradient=\"0.1\""});
        QVERIFY(f);
        // Type must succeed, so the grid itself takes the bad text; only OK refuses it.
        QVERIFY(Type(f->ACG_ProcessDataIn, column, 1, text));
        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        // Exactly the one refusal shows, the dialog stays open and no settings file appears.
        QCOMPARE(rec.texts(), QStringList{refusal});
        QVERIFY(f->isVisible());
        QVERIFY(!QFile::exists(IOLink_SetAccess_File));
    }

    // A gradient of 7 clicked again once it is the current cell opens its
    // editor with the 7 selected: what is typed replaces it. F2 goes on
    // from its end.
    void click_then_typing_replaces_the_gradient_data()
    {
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("gradient");
        // A second click on the current cell selects the 7, so typing 0.5 replaces it: "0.5"; F2
        // puts the cursor at the end, so the same keys give "7" + "0.5" = "70.5".
        QTest::newRow("a click on the current cell") << true << "0.5";
        QTest::newRow("F2") << false << "70.5";
    }
    void click_then_typing_replaces_the_gradient()
    {
        QFETCH(bool, click);
        QFETCH(QString, gradient);
        TFIO_Link_Set_Access *f = Assign_Scaled_Device(false, {"gradient=\"7\""});
        QVERIFY(f);
        QVERIFY(Show_Active(f)); // the keys go to the editor again once the catalog has closed
        TRuleGrid *pd = f->ACG_ProcessDataIn;
        QCOMPARE(pd->Cells(IOLink_PD_Col::Gradient, 1), QStringLiteral("7"));
        // The first click only makes the gradient cell current, which the next line checks before
        // the second click or F2.
        Click_Cell(pd, IOLink_PD_Col::Gradient, 1);
        QCOMPARE(QPoint(pd->Col(), pd->Row()), QPoint(IOLink_PD_Col::Gradient, 1));
        if (click)
            Click_Cell(pd, IOLink_PD_Col::Gradient, 1);
        else
            User_Presses(Qt::Key_F2);
        // QTRY waits until the focus is in a line editor, since the editor opens after the event
        // is handled.
        QTRY_VERIFY(qobject_cast<QLineEdit *>(Focused()));
        User_Types(QStringLiteral("0.5"));
        User_Presses(Qt::Key_Return);
        QCOMPARE(pd->Cells(IOLink_PD_Col::Gradient, 1), gradient);
        // Channels[0] is port 1, and its stored gradient must equal the text the cell shows.
        QCOMPARE(f->State.Channels[0].ProcDataIn_List->at(0).gradient, gradient);
    }

    void unwritable_file_keeps_the_dialog_open()
    {
        MessageRecorder rec;
        TFIO_Link_Set_Access *f = Open(Edition::PROFINET);
        QVERIFY(f);
        QDir().mkpath(IOLink_SetAccess_File); // a folder where the file should go
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        // A folder where the file should go makes the write fail: one message, and the dialog
        // stays open.
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(f->isVisible());
    }

    void delete_iodd_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        // Only Yes deletes; No and Cancel both keep the assignment.
        QTest::newRow("yes") << int(Msg_Yes) << true;
        QTest::newRow("no") << int(Msg_No) << false;
        QTest::newRow("cancel") << int(Msg_Cancel) << false;
    }
    void delete_iodd()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        // Add_IODD returns the path of the device's copy, which must still exist after any answer:
        // deleting an assignment keeps the file.
        const QString copy = p_->Add_IODD(QStringLiteral("rec.xml"), Record_Device());
        MessageRecorder rec;
        TFIO_Link_Set_Access *f =
                Open(Edition::PROFINET, QByteArray(),
                     File("<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\" TimeOut=\"7\"/></Channel>"));
        QVERIFY(f);
        QVERIFY(f->State.IODD(0));
        QCOMPARE(f->ACG_IODD->Cells(PC::FileName, 1), QStringLiteral("rec.xml"));
        // The answer is set before the click, so the recorder answers the question Delete IODD
        // asks.
        rec.setAnswer(answer);
        f->ACG_IODD->Set_Current(PC::Channel, 1);
        QTest::mouseClick(f->Btn_DelIODD, Qt::LeftButton);
        // Exactly one message is shown, the question with text 1243, whatever the answer.
        QCOMPARE(rec.texts(), QStringList{LT(1243)});
        for (int c : {PC::Vendor, PC::Device, PC::FileName, PC::TimeOut})
            QCOMPARE(f->ACG_IODD->Cells(c, 1).isEmpty(), deleted);
        QCOMPARE(f->State.IODD(0) == nullptr, deleted);
        QCOMPARE(f->State.Channels[0].IODD_File.isEmpty(), deleted);
        // The stored TimeOut stays "7" even when the TimeOut cell is emptied.
        QCOMPARE(f->State.Channels[0].TimeOut, QStringLiteral("7"));
        if (deleted) {
            QVERIFY(f->State.Channels[0].Event_List.isEmpty());
            QVERIFY(!f->State.Channels[0].ProcDataIn_List);
        }
        QVERIFY(QFile::exists(copy));

        // a row without a file asks nothing
        rec.clear();
        // Port 2 has no file, so Delete IODD shows no question there.
        f->ACG_IODD->Set_Current(PC::Channel, 2);
        QTest::mouseClick(f->Btn_DelIODD, Qt::LeftButton);
        QVERIFY(rec.texts().isEmpty());
    }

    // Insert IODD and Delete IODD, pressed with the mouse, leave the focus in
    // the port table at the port they worked on: Down goes on to the next
    // port, not to the next button.
    void device_buttons_give_the_focus_back()
    {
        QVERIFY(Write_Test_File(p_->path() + QStringLiteral("/cat/rec.xml"), Record_Device()));
        MessageRecorder rec;
        // Yes is set ahead for the later Delete IODD question.
        rec.setAnswer(Msg_Yes);
        TFIO_Link_Set_Access *f = Open(Edition::PROFINET);
        QVERIFY(f);
        // Row 2 is made current in the Pin4Mode column, not the Channel column, and the insert
        // still lands on port 2.
        f->ACG_IODD->Set_Current(PC::Pin4Mode, 2);

        QVERIFY(Answer_Catalog(f->Btn_InsIODD, QStringLiteral("rec.xml")));
        QCOMPARE(f->ACG_IODD->Cells(PC::FileName, 2), QStringLiteral("rec.xml"));
        // The focus comes back after the button's handling, hence QTRY; the row must still be 2.
        QTRY_COMPARE(f->focusWidget(), static_cast<QWidget *>(f->ACG_IODD));
        QCOMPARE(f->ACG_IODD->Row(), 2);

        QTest::mouseClick(f->Btn_DelIODD, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{LT(1243)});
        QCOMPARE(f->ACG_IODD->Cells(PC::FileName, 2), QString());
        QTRY_COMPARE(f->focusWidget(), static_cast<QWidget *>(f->ACG_IODD));
        // The key goes to the focused widget: Down must move the grid to row 3 rather than the
        // focus to another button.
        QTest::keyClick(f->focusWidget(), Qt::Key_Down);
        QCOMPARE(f->ACG_IODD->Row(), 3);
    }

    // Manual placement (edition 2): process data from the first free bytes,
    // the pins on the input byte after them, the events after the pins.
    void insert_iodd_manual_placement()
    {
        QVERIFY(Write_Test_File(p_->path() + QStringLiteral("/cat/rec.xml"), Record_Device()));
        // The project's IODD folder is removed so the check that the copy now exists proves the
        // insert made it.
        QDir(Project_Path + QStringLiteral("/IODD")).removeRecursively();
        MessageRecorder rec;
        // Modbus_TCP_Master opens with two channels, TimeOut 4 and 9, neither with a file.
        TFIO_Link_Set_Access *f = Open(Edition::Modbus_TCP_Master, QByteArray(),
                                       File("<Channel><IODD_File FileName=\"\" TimeOut=\"4\"/></Channel>"
                                            "<Channel><IODD_File FileName=\"\" TimeOut=\"9\"/></Channel>"));
        QVERIFY(f);
        int in = 0, out = 0;
        // in and out come back as the free bytes the placement checks below are compared with,
        // found before the device is inserted.
        Find_First_Address_Data_Free(f->State.Channels, 1, in, out);
        // The click and the double click land at the centre of the Channel cell of model row 1;
        // the checks below find the device on port 2.
        const QPoint at = f->ACG_IODD->visualRect(f->ACG_IODD->model()->index(1, PC::Channel)).center();
        QTest::mouseClick(f->ACG_IODD->viewport(), Qt::LeftButton, {}, at);
        // Answer_Catalog is given a callable here: the double click opens the catalog instead of
        // the button.
        QVERIFY(Answer_Catalog([&] { QTest::mouseDClick(f->ACG_IODD->viewport(), Qt::LeftButton, {}, at); },
                               QStringLiteral("rec.xml")));
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(QFile::exists(Project_Path + QStringLiteral("/IODD/rec.xml")));
        QCOMPARE(f->ACG_IODD->Cells(PC::Vendor, 2), QStringLiteral("Acme & Sons"));
        QCOMPARE(f->ACG_IODD->Cells(PC::Device, 2), QStringLiteral("Sensor 310"));
        QCOMPARE(f->ACG_IODD->Cells(PC::FileName, 2), QStringLiteral("rec.xml"));
        // The TimeOut cell shows blank, while the stored TimeOut keeps the 9 from the file.
        QCOMPARE(f->ACG_IODD->Cells(PC::TimeOut, 2), QString());
        const TChannel_IOLink &c = f->State.Channels[1];
        QCOMPARE(c.TimeOut, QStringLiteral("9"));
        QCOMPARE(c.IODD_File, QStringLiteral("rec.xml"));
        QVERIFY(f->State.IODD(1));
        QVERIFY(c.ProcDataIn_List && c.ProcDataIn_List->size() == 1);
        QCOMPARE(c.ProcDataIn_List->at(0).position, QString::number(in));
        QCOMPARE(c.ProcDataOut_List->at(0).position, QString::number(out));
        // The four strings are joined: pin 2 at byte in + 1 bit 0, pin 4 at byte in + 1 bit 1;
        // with in = 3 the expected text is "4041".
        QCOMPARE(c.Pin2_Pos + c.Pin2_Bit + c.Pin4_Pos + c.Pin4_Bit,
                 QString::number(in + 1) + "0" + QString::number(in + 1) + "1");
        QCOMPARE(c.Event_List.size(), 2);
        // The first event follows the pin byte, at in + 2.
        QCOMPARE(c.Event_List[0].Position, QString::number(in + 2));
        QCOMPARE(f->ACG_Events->Data_Rows(), 2); // the panels show port 2
    }

    void insert_iodd_automatic_placement()
    {
        QVERIFY(Write_Test_File(p_->path() + QStringLiteral("/cat/rec.xml"), Record_Device()));
        TFIO_Link_Set_Access *f = Open(Edition::PROFINET);
        QVERIFY(f);
        f->ACG_IODD->Set_Current(PC::Channel, 2);
        QVERIFY(Answer_Catalog(f->Btn_InsIODD, QStringLiteral("rec.xml")));
        QCOMPARE(f->State.Channels[1].IODD_File, QStringLiteral("rec.xml"));
        // A copy of the channels is placed again from scratch; the inserted device must stand
        // where that new placement puts it.
        TChannels again = f->State.Channels;
        Calc_Auto_Position(again, Edition::PROFINET, 0);
        QCOMPARE(f->State.Channels[1].ProcDataIn_List->at(0).position, again[1].ProcDataIn_List->at(0).position);
        QCOMPARE(f->State.Channels[1].Event_List[0].Position, again[1].Event_List[0].Position);
        QCOMPARE(f->ACG_Events->Data_Rows(), 2);
    }

    void insert_iodd_changes_nothing_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("cancelled") << false;
        // The first row answers the catalog with Cancel; the second with OK after the file has
        // been removed while the catalog shows.
        QTest::newRow("file gone from the catalog") << true;
    }
    void insert_iodd_changes_nothing()
    {
        QFETCH(bool, ok);
        const QString source = p_->path() + QStringLiteral("/cat/rec.xml");
        QVERIFY(Write_Test_File(source, Record_Device()));
        MessageRecorder rec;
        TFIO_Link_Set_Access *f = Open(Edition::PROFINET);
        QVERIFY(f);
        f->ACG_IODD->Set_Current(PC::Channel, 1);
        // The file goes while the catalog shows, before OK.
        QVERIFY(Answer_Catalog(f->Btn_InsIODD, QStringLiteral("rec.xml"), ok, [ok, source](TFIOLink_IODD_Catalog *) {
            // The callback gets the shown catalog before the answer; only the OK row removes the
            // source file.
            if (ok)
                QFile::remove(source);
        }));
        // Neither case shows a message, assigns the port or copies the file into the project.
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(f->State.Channels[0].IODD_File.isEmpty());
        QVERIFY(!f->State.IODD(0));
        QCOMPARE(f->ACG_IODD->Cells(PC::FileName, 1), QString());
        QVERIFY(!QFile::exists(Project_Path + QStringLiteral("/IODD/rec.xml")));
    }

    void insert_iodd_copy_fails()
    {
        QVERIFY(Write_Test_File(p_->path() + QStringLiteral("/cat/rec.xml"), Record_Device()));
        QDir(Project_Path + QStringLiteral("/IODD")).removeRecursively();
        // A plain file named IODD under the fixture's P folder stands where the copy's folder
        // would be made.
        QVERIFY(Write_Test_File(p_->path() + QStringLiteral("/P/IODD"), "a file in the way"));
        MessageRecorder rec;
        TFIO_Link_Set_Access *f = Open(Edition::PROFINET);
        QVERIFY(f);
        f->ACG_IODD->Set_Current(PC::Channel, 1);
        QVERIFY(Answer_Catalog(f->Btn_InsIODD, QStringLiteral("rec.xml")));
        // One message, naming rec.xml, and port 1 stays without a file.
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.texts().at(0).contains(QStringLiteral("rec.xml")));
        QVERIFY(f->State.Channels[0].IODD_File.isEmpty());
        QCOMPARE(f->ACG_IODD->Cells(PC::FileName, 1), QString());
    }

    // The panels' edits land in the port whose panels are shown.
    void panel_edits()
    {
        QVERIFY(Write_Test_File(p_->path() + QStringLiteral("/cat/rec.xml"), Record_Device()));
        TFIO_Link_Set_Access *f =
                Open(Edition::IOLink_Master,
                     "<Select_Protocol_Select_Protocol>Modbus TCP Slave</Select_Protocol_Select_Protocol>");
        QVERIFY(f);
        f->ACG_IODD->Set_Current(PC::Channel, 1);
        QVERIFY(Answer_Catalog(f->Btn_InsIODD, QStringLiteral("rec.xml")));
        TChannel_IOLink &c = f->State.Channels[0];
        QVERIFY(c.ProcDataIn_List && !c.ProcDataIn_List->isEmpty());
        f->PageControl1->setCurrentWidget(f->TS_ProcessData);

        TRuleGrid *pd = f->ACG_ProcessDataIn;
        // The master with Modbus TCP Slave shows the Modbus_Add column, which the Position typing
        // below updates.
        QVERIFY(!pd->Is_Column_Hidden(IOLink_PD_Col::Modbus_Add));
        QVERIFY(Type(pd, IOLink_PD_Col::Gradient, 1, QStringLiteral("2.5")));
        QCOMPARE(c.ProcDataIn_List->at(0).gradient, QStringLiteral("2.5"));
        // "Modbus Add" follows the typing of "Position"
        pd->Set_Current(IOLink_PD_Col::Position, 1);
        pd->edit(pd->currentIndex());
        auto *line = pd->findChild<QLineEdit *>();
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("17"));
        // Modbus_Add follows the text as it is typed, before the cell is left: "17" shows 8 and
        // "abc" shows nothing.
        QCOMPARE(pd->Cells(IOLink_PD_Col::Modbus_Add, 1), QStringLiteral("8"));
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("abc"));
        QCOMPARE(pd->Cells(IOLink_PD_Col::Modbus_Add, 1), QString());
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("6"));
        // The position reaches the port's data only once the cell is left.
        Leave(pd, IOLink_PD_Col::Position, 1);
        QCOMPARE(c.ProcDataIn_List->at(0).position, QStringLiteral("6"));

        f->PageControl1->setCurrentWidget(f->TS_Events);
        // Events row 2 is Event_List[1] of port 1.
        QVERIFY(Type(f->ACG_Events, IOLink_Event_Col::TimeOut, 2, QStringLiteral("12")));
        QCOMPARE(c.Event_List[1].TimeOut, QStringLiteral("12"));
        Click_Cell(f->ACG_Events, IOLink_Event_Col::Enable, 2);
        QVERIFY(c.Event_List[1].Enable);

        // With pin 4 set to DIn, the IO options grid has a second row, whose mnemonic becomes
        // Pin4_Mne.
        QVERIFY(Choose(f->ACG_IODD, PC::Pin4Mode, 1, QStringLiteral("DIn")));
        f->PageControl1->setCurrentWidget(f->TS_IO_Options);
        QVERIFY(Type(f->ACG_IO_Options, IOLink_IO_Col::Mnemonic, 2, QStringLiteral("P4")));
        QCOMPARE(c.Pin4_Mne, QStringLiteral("P4"));

        // "Enable" of a whole record whose items have rows clears itself
        f->PageControl1->setCurrentWidget(f->TS_Variables);
        TRuleGrid *v = f->ASG_Var;
        int whole = 0, item = 0;
        // Rows whose index and sub-index are not in Var_List (Get_Index below 0) are skipped;
        // whole takes the first row with SubIndex_Present, item the first without it whose Enable
        // box is editable.
        for (int r = 1; r <= v->Data_Rows(); ++r) {
            const int i = c.Get_Index(v->Cells(IOLink_Var_Col::Index, r), v->Cells(IOLink_Var_Col::SubIndex, r));
            if (i < 0)
                continue;
            if (c.Var_List[i].SubIndex_Present && !whole)
                whole = r;
            else if (!c.Var_List[i].SubIndex_Present && !item && !v->Is_Read_Only(IOLink_Var_Col::Enable, r))
                item = r;
        }
        QVERIFY(whole && item);
        // A click on that row's Enable leaves "N" in the cell and false in the entry.
        Click_Cell(v, IOLink_Var_Col::Enable, whole);
        QCOMPARE(v->Cells(IOLink_Var_Col::Enable, whole), QStringLiteral("N"));
        QVERIFY(!c.Var_List[c.Get_Index(v->Cells(IOLink_Var_Col::Index, whole),
                                        v->Cells(IOLink_Var_Col::SubIndex, whole))]
                         .Enable);
        // The other row's click does take: its entry becomes enabled.
        Click_Cell(v, IOLink_Var_Col::Enable, item);
        QVERIFY(c.Var_List[c.Get_Index(v->Cells(IOLink_Var_Col::Index, item), v->Cells(IOLink_Var_Col::SubIndex, item))]
                        .Enable);
    }

    // Another variant rebuilds the process data and places it again.
    void variant_choice()
    {
        QVERIFY(Write_Test_File(p_->path() + QStringLiteral("/cat/rec.xml"), Two_Variant_Device()));
        TFIO_Link_Set_Access *f = Open(Edition::PROFINET);
        QVERIFY(f);
        f->ACG_IODD->Set_Current(PC::Channel, 2);
        QVERIFY(Answer_Catalog(f->Btn_InsIODD, QStringLiteral("rec.xml")));
        TChannel_IOLink &c = f->State.Channels[1];
        // Right after the insert, variant 0 is chosen and port 2 has no output data.
        QCOMPARE(c.ProcDataCondition, 0);
        QVERIFY(!c.ProcDataOut_List || c.ProcDataOut_List->isEmpty());
        QCOMPARE(f->CB_PD_ConditionList->count(), 2);
        // Down in the combo box picks the second variant: one input and one output item, and the
        // output tab appears.
        QTest::keyClick(f->CB_PD_ConditionList, Qt::Key_Down);
        QCOMPARE(c.ProcDataCondition, 1);
        QVERIFY(c.ProcDataIn_List && c.ProcDataIn_List->size() == 1);
        QVERIFY(c.ProcDataOut_List && c.ProcDataOut_List->size() == 1);
        QVERIFY(f->PC_ProcessData->isTabVisible(f->PC_ProcessData->indexOf(f->TS_PD_ProcessDataOut)));
        // The new variant's data must stand where a fresh placement of all channels puts them.
        TChannels again = f->State.Channels;
        Calc_Auto_Position(again, Edition::PROFINET, 0);
        QCOMPARE(c.ProcDataIn_List->at(0).position, again[1].ProcDataIn_List->at(0).position);
        QCOMPARE(c.ProcDataOut_List->at(0).position, again[1].ProcDataOut_List->at(0).position);
    }

    void master_family_edits()
    {
        TFIO_Link_Set_Access *f =
                Open(Edition::IOLink_Master,
                     "<Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>",
                     File("<Channel/><Channel><IODD_File FileName=\"\" ReadPin2=\"Y\" Type=\"0\"/></Channel>"));
        QVERIFY(f);
        TRuleGrid *g = f->ACG_IODD;
        // 1A chosen on row 4 also shows on row 3 and is stored in Channels[2], which is row 3.
        QVERIFY(Choose(g, PC::MaxCurrent, 4, QStringLiteral("1A")));
        QCOMPARE(g->Cells(PC::MaxCurrent, 3), QStringLiteral("1A"));
        QCOMPARE(f->State.Channels[2].MaxCurrent, QStringLiteral("1A"));
        // 1.5A on row 5 reaches row 6 (Channels[5]) but leaves row 4 (Channels[3]) at 1A: rows 3
        // and 4 go together, as do rows 5 and 6.
        QVERIFY(Choose(g, PC::MaxCurrent, 5, QStringLiteral("1.5A")));
        QCOMPARE(g->Cells(PC::MaxCurrent, 6), QStringLiteral("1.5A"));
        QCOMPARE(f->State.Channels[5].MaxCurrent, QStringLiteral("1.5A"));
        QCOMPARE(f->State.Channels[3].MaxCurrent, QStringLiteral("1A"));

        QVERIFY(Choose(g, PC::Type, 2, QStringLiteral("A")));
        QCOMPARE(g->Cells(PC::ReadPin2, 2), QStringLiteral("Y"));
        QVERIFY(!g->Is_Read_Only(PC::ReadPin2, 2));
        // Type B shows "N" and locks the box, but the stored ReadPin2 keeps "Y", which shows again
        // once A is chosen back.
        QVERIFY(Choose(g, PC::Type, 2, QStringLiteral("B")));
        QCOMPARE(g->Cells(PC::ReadPin2, 2), QStringLiteral("N"));
        QVERIFY(g->Is_Read_Only(PC::ReadPin2, 2));
        QVERIFY(!f->State.Channels[1].TypeA);
        QCOMPARE(f->State.Channels[1].ReadPin2, QStringLiteral("Y"));
        QVERIFY(Choose(g, PC::Type, 2, QStringLiteral("A")));
        QCOMPARE(g->Cells(PC::ReadPin2, 2), QStringLiteral("Y"));

        // ResetOnInvalidData of row 3 is Channels[2].
        Click_Cell(g, PC::ResetOnInvalidData, 3);
        QCOMPARE(f->State.Channels[2].ResetOnInvalidData, QStringLiteral("Y"));
    }

    // Edition 16 places everything itself: a "Pin 4 Mode" choice and a
    // "Read Pin 2" click move the data of the ports after the one edited.
    void pin_edits_recompute_the_placement()
    {
        p_->Add_IODD(QStringLiteral("rec.xml"), Record_Device());
        TFIO_Link_Set_Access *f =
                Open(Edition::PROFINET, QByteArray(),
                     File("<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"Disable\"/></Channel>"
                          "<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/></Channel>"));
        QVERIFY(f);
        const TChannels &ch = f->State.Channels;
        QVERIFY(ch[0].ProcDataIn_List && ch[1].ProcDataIn_List);
        // Reads port 2's first input position as a number, from the live state each time it is
        // called.
        const auto port2_in = [&] { return ch[1].ProcDataIn_List->at(0).position.toInt(); };
        // Checks that the ports stand where a new placement puts them.
        const auto placed_again = [&] {
            TChannels again = ch;
            Calc_Auto_Position(again, Edition::PROFINET, 0);
            for (int k = 0; k < 2; ++k) {
                QCOMPARE(ch[k].ProcDataIn_List->at(0).position, again[k].ProcDataIn_List->at(0).position);
                QCOMPARE(ch[k].ProcDataOut_List->at(0).position, again[k].ProcDataOut_List->at(0).position);
                QCOMPARE(ch[k].Pin2_Pos + "/" + ch[k].Pin2_Bit, again[k].Pin2_Pos + "/" + again[k].Pin2_Bit);
            }
        };
        // Port 2's input position with port 1 disabled, the mark every later step is measured
        // against.
        const int alone = port2_in();

        QVERIFY(Choose(f->ACG_IODD, PC::Pin4Mode, 1, QStringLiteral("IO-Link")));
        const int after_port1 = port2_in();
        QVERIFY2(after_port1 > alone, qPrintable(QStringLiteral("%1 -> %2").arg(alone).arg(after_port1)));
        placed_again();
        // A failing QCOMPARE inside the lambda returns only from the lambda, so the test checks
        // for the failure and stops here itself.
        if (QTest::currentTestFailed())
            return;
        // the panels show port 1 as it is now placed
        QCOMPARE(f->ACG_ProcessDataIn->Cells(IOLink_PD_Col::Position, 1), ch[0].ProcDataIn_List->at(0).position);

        // Read Pin 2 on port 1 takes more input room, pushing port 2 further back.
        Click_Cell(f->ACG_IODD, PC::ReadPin2, 1);
        QCOMPARE(ch[0].ReadPin2, QStringLiteral("Y"));
        QVERIFY(port2_in() > after_port1);
        placed_again();
        if (QTest::currentTestFailed())
            return;

        // Undoing both edits must give back each earlier position exactly: after_port1, then
        // alone.
        Click_Cell(f->ACG_IODD, PC::ReadPin2, 1);
        QCOMPARE(port2_in(), after_port1);
        QVERIFY(Choose(f->ACG_IODD, PC::Pin4Mode, 1, QStringLiteral("Disable")));
        QCOMPARE(port2_in(), alone);
        placed_again();
    }

    // View Device: the model's picture from Image_Path and its sockets.
    void view_device_picture_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("ports");
        // Each row gives the model, the picture index View Device uses for it and its port count.
        QTest::newRow("QB41X8MK") << QByteArray("QB41X8MK") << 0 << 8;
        QTest::newRow("QB41X4MB") << QByteArray("QB41X4MB") << 3 << 4;
        QTest::newRow("QB41X8EB") << QByteArray("QB41X8EB") << 5 << 8;
        QTest::newRow("QB41X4EK") << QByteArray("QB41X4EK") << 6 << 4;
    }
    void view_device_picture()
    {
        QFETCH(QByteArray, model);
        QFETCH(int, index);
        QFETCH(int, ports);
        // Eight pictures of widths 100 to 107 are written, so the width of the picture shown gives
        // the index it was loaded from.
        for (int i = 0; i < 8; ++i)
            QVERIFY(Put_Picture(TFViewDevice::Picture_Name(i), 100 + i));
        TFIO_Link_Set_Access *f = Open(Edition::IOLink_Master, Master_Model(model));
        QVERIFY(f);
        QCOMPARE(f->ACG_IODD->Data_Rows(), ports);
        QTest::mouseClick(f->Btn_ViewDevice, Qt::LeftButton);
        TFViewDevice *v = FViewDevice;
        QVERIFY(v->isVisible());
        QVERIFY(!v->isModal());
        QCOMPARE(v->IndexDeviceCiabatta, index);
        QCOMPARE(v->windowTitle(), QStringLiteral("View Device"));
        QCOMPARE(v->size(), QSize(184, 594));
        QVERIFY(v->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(v->windowType(), Qt::Tool);
        QCOMPARE(v->ImageCiabatta->geometry(), QRect(9, 8, 166, 573));
        QCOMPARE(v->ImageCiabatta->Picture().width(), 100 + index);
        // Sockets past the model's port count are hidden; no outline shows and no select circle is
        // enabled.
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(v->ShapeCh[k]->isVisible(), k < ports);
            QVERIFY(!v->ShapeCh[k]->Outline_Visible());
            QVERIFY(!v->ShapeChSelect[k]->isEnabled());
        }
        QCOMPARE(v->ShapeCh[0]->geometry(), QRect(22, 112, 59, 57));
        QCOMPARE(v->ShapeChSelect[0]->geometry(), QRect(28, 118, 46, 46));
        QCOMPARE(v->ShapeCh[7]->geometry(), QRect(103, 339, 59, 57));
        QCOMPARE(v->ShapeChSelect[7]->geometry(), QRect(109, 344, 46, 46));
        // Only port 1 is marked, the editor's current row at the opening.
        QCOMPARE(Marked(v), QList<int>{1}); // the editor's current row

        // a picture file that is missing, or is no picture, keeps the picture
        v->hide();
        // The model's picture file is removed before the window shows again; the width must still
        // be 100 + index.
        QFile::remove(Image_Path + TFViewDevice::Picture_Name(index));
        v->show();
        QCOMPARE(v->ImageCiabatta->Picture().width(), 100 + index);
        // The index is switched to another picture, 1 when the model uses 0 and 0 otherwise, and
        // that file is overwritten with text that is no picture.
        v->IndexDeviceCiabatta = index == 0 ? 1 : 0;
        QVERIFY(Write_Test_File(Image_Path + TFViewDevice::Picture_Name(v->IndexDeviceCiabatta), "not a picture"));
        v->LoadImageCiabatta();
        QCOMPARE(v->ImageCiabatta->Picture().width(), 100 + index);
    }

    void view_device_without_pictures()
    {
        // No pictures are written here, so the window shows a null picture while the index for
        // this model is still 0.
        TFIO_Link_Set_Access *f = Open(Edition::IOLink_Master, Master_Model("QB41X8MK"));
        QVERIFY(f);
        QTest::mouseClick(f->Btn_ViewDevice, Qt::LeftButton);
        QVERIFY(FViewDevice->isVisible());
        QVERIFY(FViewDevice->ImageCiabatta->Picture().isNull());
        QCOMPARE(FViewDevice->IndexDeviceCiabatta, 0);
    }

    // A socket selects its port in the editor and marks it; the editor's
    // port rows move the mark; the window goes when the editor closes.
    void view_device_follows_the_editor()
    {
        p_->Add_IODD(QStringLiteral("rec.xml"), Record_Device());
        // Only port 6 holds the device; port 1, the current row at the opening, has none.
        TFIO_Link_Set_Access *f =
                Open(Edition::IOLink_Master, Master_Model("QB41X8MK"),
                     File("<Channel/><Channel/><Channel/><Channel/><Channel/>"
                          "<Channel><IODD_File FileName=\"rec.xml\" Pin4Mode=\"IO-Link\"/></Channel>"));
        QVERIFY(f);
        QVERIFY(f->State.IODD(5));
        QCOMPARE(f->ACG_Events->Data_Rows(), 1); // port 1 has no events
        QTest::mouseClick(f->Btn_ViewDevice, Qt::LeftButton);
        TFViewDevice *v = FViewDevice;
        QVERIFY(v->isVisible());

        TSocketFrame *frame = v->ShapeCh[5];
        // An enter event on socket 6 shows its outline and a leave event hides it again.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(frame, &enter);
        QVERIFY(frame->Outline_Visible());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(frame, &leave);
        QVERIFY(!frame->Outline_Visible());

        // A click on socket 6 makes row 6 current, marks port 6 and shows port index 5 in the
        // panels: 2 events and the device name.
        QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(f->ACG_IODD->Row(), 6);
        QCOMPARE(Marked(v), QList<int>{6});
        QCOMPARE(f->Shown_Port(), 5);
        QCOMPARE(f->ACG_Events->Data_Rows(), 2);
        QCOMPARE(f->L_DevIde_DevName->text(), QStringLiteral("Sensor 310"));

        // A click on row 2 of the port grid moves the mark to port 2 and the panels to port index
        // 1.
        Click_Cell(f->ACG_IODD, PC::Channel, 2);
        QCOMPARE(Marked(v), QList<int>{2});
        QCOMPARE(f->Shown_Port(), 1);

        // Cancel hides both the editor and the View Device window.
        QTest::mouseClick(f->Btn_Cancel, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QVERIFY(!v->isVisible());
        // shown again with the editor, the window follows it again
        f->show();
        QTest::mouseClick(f->Btn_ViewDevice, Qt::LeftButton);
        QVERIFY(v->isVisible());
        // After the new showing, port 1 is marked again.
        QCOMPARE(Marked(v), QList<int>{1});
    }
};

// QTEST_MAIN supplies main() with a QApplication and runs the private slots; the moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestIOLinkEditorDialog)
#include "tst_iolink_editor_dialog.moc"
