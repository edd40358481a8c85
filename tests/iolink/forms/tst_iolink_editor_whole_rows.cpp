// The variables grid of the IO-Link channel editor shows what the port
// holds on the row of a whole record or array whose items or elements have
// rows of their own, whether the variable declares its type in place or
// through a reference: a click never enables such a row, a file that holds
// it enabled shows it ticked, and the user can clear it.
#include <QTest>

#include <QApplication>

#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"
#include "iolink/editor_fixture.h"
#include "iolink/forms/TFIO_Link_Set_Access.h"
#include "iolink/forms/editor_form_helpers.h"
#include "iolink/iolink_panels.h"
#include "support/test_env.h"
#include "support/test_files.h"
#include "support/user_keys.h"

using namespace editor_fixture;
using namespace editor_form;
namespace VC = IOLink_Var_Col;

namespace {

// Records of two 8-bit items and arrays of two 8-bit elements, read-write,
// each in place and through a reference (indexes 64 to 67), and a
// read-only record through a reference (68).
QByteArray Whole_Rows_Device()
{
    const QByteArray items = "<RecordItem subindex=\"1\" bitOffset=\"8\"><SimpleDatatype xsi:type=\"UIntegerT\" "
                             "bitLength=\"8\"/></RecordItem>"
                             "<RecordItem subindex=\"2\" bitOffset=\"0\"><SimpleDatatype xsi:type=\"IntegerT\" "
                             "bitLength=\"8\"/></RecordItem>";
    const QByteArray record = "xsi:type=\"RecordT\" bitLength=\"16\" subindexAccessSupported=\"true\">" + items;
    const QByteArray array = "xsi:type=\"ArrayT\" count=\"2\"><SimpleDatatype xsi:type=\"UIntegerT\" bitLength=\"8\"/>";
    auto variable = [](const char *index, const char *access, const QByteArray &type) {
        return "<Variable id=\"V_" + QByteArray(index) + "\" index=\"" + index + "\" accessRights=\"" + access + "\">"
               + type + "</Variable>";
    };
    return Device("<DatatypeCollection><Datatype id=\"D_R\" " + record + "</Datatype><Datatype id=\"D_A\" " + array
                  + "</Datatype></DatatypeCollection><VariableCollection>"
                  + variable("64", "rw", "<Datatype " + record + "</Datatype>")
                  + variable("65", "rw", "<DatatypeRef datatypeId=\"D_R\"/>")
                  + variable("66", "rw", "<Datatype " + array + "</Datatype>")
                  + variable("67", "rw", "<DatatypeRef datatypeId=\"D_A\"/>")
                  + variable("68", "ro", "<DatatypeRef datatypeId=\"D_R\"/>") + "</VariableCollection>");
}

// Port 1 in IO-Link mode with the device, and the saved variables.
QByteArray Whole_Rows_File(const QByteArray &variables = QByteArray())
{
    return File("<Channel><IODD_File FileName=\"whole.xml\" Pin4Mode=\"IO-Link\"/><Variables>" + variables
                + "</Variables></Channel>");
}

// The row of variable `index` with sub-index `sub` (empty: the whole variable).
int Row_Of(const TRuleGrid *v, const QString &index, const QString &sub)
{
    for (int r = 1; r <= v->Data_Rows(); ++r)
        if (v->Cells(VC::Index, r) == index && v->Cells(VC::SubIndex, r) == sub)
            return r;
    return 0;
}

// The saved variable element of `index` and `sub` enabled, as the file
// writes its first attributes.
QByteArray Saved_Enabled(const QString &index, const QString &sub)
{
    return QStringLiteral("<Variable Enable=\"True\" Index=\"%1\" SubIndex=\"%2\"").arg(index, sub).toUtf8();
}

} // namespace

class TestIOLinkEditorWholeRows : public editor_form::Editor_Test {
    Q_OBJECT

    // The editor of the PROFINET edition on `file`, the active window,
    // showing port 1's variables (Show: again, after it closed).
    TFIO_Link_Set_Access *Open(const QByteArray &file)
    {
        Make_Editor(Edition::PROFINET, QByteArray(), file);
        return Show() ? f_.get() : nullptr;
    }
    bool Show()
    {
        if (!Show_Active(f_.get()))
            return false;
        f_->ACG_IODD->Set_Current(IOLink_Port_Col::Channel, 1);
        f_->PageControl1->setCurrentWidget(f_->TS_Variables);
        return true;
    }

    // The entry of the port shown for the row.
    const TVarObjValue &Entry(int row) const
    {
        const TChannel_IOLink &port = f_->State.Channels[0];
        return port.Var_List[port.Get_Index(f_->ASG_Var->Cells(VC::Index, row), f_->ASG_Var->Cells(VC::SubIndex, row))];
    }

private slots:
    void initTestCase() { Load_Default_Texts(); }
    void init()
    {
        Start(false);
        p_->Add_IODD(QStringLiteral("whole.xml"), Whole_Rows_Device());
    }
    void cleanup() { End(); }

    // Clicks on the whole row leave its box and its entry off; its first
    // item or element is enabled by a click and saved so with its value.
    void whole_row_stays_off_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("first"); // the first item's or element's sub-index
        QTest::newRow("record in place") << QStringLiteral("64") << QStringLiteral("1");
        QTest::newRow("record by reference") << QStringLiteral("65") << QStringLiteral("1");
        QTest::newRow("array in place") << QStringLiteral("66") << QStringLiteral("0");
        QTest::newRow("array by reference") << QStringLiteral("67") << QStringLiteral("0");
    }
    void whole_row_stays_off()
    {
        QFETCH(QString, index);
        QFETCH(QString, first);
        TFIO_Link_Set_Access *f = Open(Whole_Rows_File());
        QVERIFY(f);
        TRuleGrid *v = f->ASG_Var;
        const int whole = Row_Of(v, index, QString());
        const int item = Row_Of(v, index, first);
        QVERIFY(whole > 0 && item == whole + 1);
        for (int click = 1; click <= 2; ++click) {
            Click_Cell(v, VC::Enable, whole);
            QCOMPARE(v->Cells(VC::Enable, whole), QStringLiteral("N"));
            QVERIFY2(!Entry(whole).Enable, qPrintable(QStringLiteral("after click %1").arg(click)));
        }
        Click_Cell(v, VC::Enable, item);
        QCOMPARE(v->Cells(VC::Enable, item), QStringLiteral("Y"));
        QVERIFY(Entry(item).Enable);
        QCOMPARE(v->Cells(VC::Enable, whole), QStringLiteral("N"));
        Click_Cell(v, VC::Value, item);
        User_Types(QStringLiteral("7"));
        User_Presses(Qt::Key_Tab);
        QCOMPARE(Entry(item).Value, QStringLiteral("7"));

        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QVERIFY(!f->isVisible());
        const QByteArray saved = Read_Test_File(IOLink_SetAccess_File);
        QVERIFY(!saved.contains(Saved_Enabled(index, QString())));
        QVERIFY(saved.contains(Saved_Enabled(index, first) + " Value=\"7\""));
    }

    // A file that holds whole rows enabled (as a former version could save a
    // read-only one): the boxes show them, nothing is dropped unasked, OK
    // refuses the read-write one as it did, and a click clears each for good.
    void enabled_whole_row_from_a_file()
    {
        TFIO_Link_Set_Access *f = Open(Whole_Rows_File("<Variable Enable=\"True\" Index=\"65\" SubIndex=\"\"/>"
                                                       "<Variable Enable=\"True\" Index=\"68\" SubIndex=\"\"/>"));
        QVERIFY(f);
        TRuleGrid *v = f->ASG_Var;
        const int rw = Row_Of(v, QStringLiteral("65"), QString());
        const int ro = Row_Of(v, QStringLiteral("68"), QString());
        QVERIFY(rw > 0 && ro > 0);
        for (int row : {rw, ro}) {
            QVERIFY(Entry(row).Enable);
            QCOMPARE(v->Cells(VC::Enable, row), QStringLiteral("Y"));
        }

        MessageRecorder rec;
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().at(0).contains(QStringLiteral("Variable Index 65 and SubIndex  cannot be")),
                 qPrintable(rec.texts().at(0)));
        QVERIFY(f->isVisible());

        // The read-write one cleared: the read-only one is saved as it was.
        rec.clear();
        Click_Cell(v, VC::Enable, rw);
        QCOMPARE(v->Cells(VC::Enable, rw), QStringLiteral("N"));
        QVERIFY(!Entry(rw).Enable);
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QByteArray saved = Read_Test_File(IOLink_SetAccess_File);
        QVERIFY(!saved.contains(Saved_Enabled(QStringLiteral("65"), QString())));
        QVERIFY(saved.contains(Saved_Enabled(QStringLiteral("68"), QString())));

        // Shown again, the read-only one is cleared by a click and stays so.
        QVERIFY(Show());
        QCOMPARE(v->Cells(VC::Enable, ro), QStringLiteral("Y"));
        for (int click = 1; click <= 2; ++click) {
            Click_Cell(v, VC::Enable, ro);
            QCOMPARE(v->Cells(VC::Enable, ro), QStringLiteral("N"));
            QVERIFY(!Entry(ro).Enable);
        }
        QTest::mouseClick(f->Btn_OK, Qt::LeftButton);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        saved = Read_Test_File(IOLink_SetAccess_File);
        QVERIFY(!saved.contains("Enable=\"True\""));
    }
};

QTEST_MAIN(TestIOLinkEditorWholeRows)
#include "tst_iolink_editor_whole_rows.moc"
