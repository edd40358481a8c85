// The OPC UA server variable editor driven through its grid and buttons:
// the Position check of OK, the Length presets, the paste rule and the
// file read back at the next showing.
#include <QTest>

#include <QDir>
#include <QPushButton>

#include "common/lang_texts.h"
#include "common/row_clipboard.h"
#include "common/ucomon.h"
#include "rules_iiot/forms/TFOPC_UA_Server_Access.h"
#include "rules_iiot/opcua_server_rules.h"
#include "support/test_env.h"
#include "support/test_files.h"

namespace C = OPC_UA_Srv_Col;

class TestOPCUAServerAccess : public QObject {
    Q_OBJECT
private slots:
    // Texts are loaded before the form is constructed, and that one form serves the whole run;
    // each test reshows it through open() rather than building a new one.
    void initTestCase()
    {
        Load_Default_Texts();
        form_ = std::make_unique<TFOPC_UA_Server_Access>();
    }
    // Each test gets a fresh temporary program directory with project folder S. The file path is
    // set before open(), so the showing reads that file or finds none. Clearing Row_Clipboard
    // stops a row copied in an earlier test from being pasted here.
    void init()
    {
        dir_ = std::make_unique<TempProgramDir>();
        Project_Path = Projects_Path + "/S";
        QDir().mkpath(Project_Path);
        OPC_UA_Server_File = Project_Path + "/OPC_UA_Server.xml";
        Device_Type = 10000;
        Row_Clipboard.clear();
    }
    // Leaves the form hidden between tests, so no test starts with a visible form.
    void cleanup() { form_->hide(); }

    void layout_and_presets()
    {
        TFOPC_UA_Server_Access *f = open();
        TRuleGrid *g = f->ASG;
        QCOMPARE(g->objectName(), QStringLiteral("ASG"));
        QCOMPARE(g->Data_Rows(), 250);
        QCOMPARE(g->columnCount(), 13);
        QVERIFY(g->Is_Check_Column(1) && g->Is_Check_Column(9) && g->Is_Check_Column(11));
        QCOMPARE(g->Combo_Items(3, 1).size(), 13);
        QCOMPARE(f->size(), QSize(1200, 337));
        // choose() fires the Type combo's change as a pick would. Fixed-size types then fill
        // Length and lock it, while String presets 10 and leaves it editable.
        choose(g, 1, "Int32");
        QCOMPARE(g->Cells(C::Length, 1), QStringLiteral("4"));
        QVERIFY(g->Is_Read_Only(C::Length, 1));
        QCOMPARE(g->Cells(C::RW, 1), QStringLiteral("Read/Write"));
        choose(g, 1, "String");
        QCOMPARE(g->Cells(C::Length, 1), QStringLiteral("10"));
        QVERIFY(!g->Is_Read_Only(C::Length, 1));
        choose(g, 1, "Byte");
        QCOMPARE(g->Cells(C::Length, 1), QStringLiteral("1"));
    }

    void ok_checks_position()
    {
        TFOPC_UA_Server_Access *f = open();
        TRuleGrid *g = f->ASG;
        // Four Byte rows at positions 1 to 4. They are valid apart from the position changed next.
        for (int r = 1; r <= 4; ++r) {
            choose(g, r, "Byte");
            g->Set_Cells(C::Position, r, QString::number(r));
        }
        // 2000 is refused and 1999 is accepted below, so the pair pins the upper end of the
        // Position range; a refused OK writes no file.
        g->Set_Cells(C::Position, 4, "2000");
        MessageRecorder rec;
        f->Btn_OK->click();
        QCOMPARE(rec.texts(), QStringList{"Error row 4!! Position Must be Between 0 and 2000"});
        QVERIFY(!QFile::exists(OPC_UA_Server_File));
        g->Set_Cells(C::Position, 4, "1999");
        rec.clear();
        f->Btn_OK->click();
        QCOMPARE(rec.texts(), QStringList());
        QVERIFY(QFile::exists(OPC_UA_Server_File));
    }

    void file_rows_shown()
    {
        // Row 1 has Enable "y" and no Swap attribute, and row 2 has Enable "N" and Swap "N". The
        // checks below show that a lowercase y and an absent Swap both count as checked. They also
        // show that Length locking follows the row's type on reading: String is editable and Int16
        // is locked.
        QVERIFY(Write_Test_File(OPC_UA_Server_File,
                                "<OPC_UA_Server><OPC_UA_Server_Variables>"
                                "<row Enable=\"y\" Type=\"String\" Position=\"1\" Length=\"25\"/>"
                                "<row Enable=\"N\" Type=\"Int16\" Position=\"5000\" Length=\"2\" Swap=\"N\"/>"
                                "</OPC_UA_Server_Variables></OPC_UA_Server>"));
        TFOPC_UA_Server_Access *f = open();
        TRuleGrid *g = f->ASG;
        QVERIFY(g->Is_Checked(C::Enable, 1));
        QVERIFY(g->Is_Checked(C::Swap, 1));
        QCOMPARE(g->Cells(C::Length, 1), QStringLiteral("25"));
        QVERIFY(!g->Is_Read_Only(C::Length, 1));
        QVERIFY(!g->Is_Checked(C::Enable, 2));
        QVERIFY(!g->Is_Checked(C::Swap, 2));
        QVERIFY(g->Is_Read_Only(C::Length, 2));

        // Paste of the String row keeps its Length.
        g->Set_Cells(C::Length, 1, "40");
        // Column 3 of row 1 is made current so Copy takes row 1. The recorder answers Yes to any
        // question Paste asks before filling row 5.
        g->Set_Current(3, 1);
        f->Btn_CopyRow->click();
        g->Set_Current(3, 5);
        MessageRecorder rec(Msg_Yes);
        f->Btn_PasteRow->click();
        QCOMPARE(g->Cells(C::Type, 5), QStringLiteral("String"));
        QCOMPARE(g->Cells(C::Length, 5), QStringLiteral("40"));

        // Copy, close, reopen, paste: refused.
        f->hide();
        open();
        g->Set_Current(3, 6);
        rec.clear();
        f->Btn_PasteRow->click();
        QCOMPARE(rec.texts(), QStringList{LT(1502)});
    }

    // The file OK writes from the grid (the golden file the image section's
    // round trip reads), and the same bytes after reopening.
    void golden_file()
    {
        TFOPC_UA_Server_Access *f = open();
        TRuleGrid *g = f->ASG;
        // Row 2's Name holds & and double quotes, so the golden file and the reread below also
        // cover escaping. The second OK after reopening must give the same bytes.
        choose(g, 1, "Int16");
        g->Set_Cells(C::Node_Type, 1, "Numeric");
        g->Set_Cells(C::Position, 1, "10");
        g->Set_Cells(C::Start_Bit, 1, "0");
        g->Set_Cells(C::Name, 1, "T1");
        choose(g, 2, "String");
        g->Set_Cells(C::Node_Type, 2, "String");
        g->Set_Cells(C::Position, 2, "20");
        g->Set_Cells(C::Length, 2, "25");
        g->Set_Cells(C::Name, 2, "Text & \"q\"");
        g->Set_Cells(C::RW, 2, "Read Only");
        g->Set_Cells(C::Swap, 2, "Y");
        g->Set_Cells(C::Mnemonic, 2, "note");
        choose(g, 3, "Double");
        g->Set_Cells(C::Position, 3, "1999");
        g->Set_Cells(C::Name, 3, "off");
        g->Set_Cells(C::Enable, 3, "N");
        MessageRecorder rec;
        f->Btn_OK->click();
        QCOMPARE(rec.texts(), QStringList());
        const QByteArray bytes = Read_Test_File(OPC_UA_Server_File);
        QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(Golden_File(__FILE__, "OPC_UA_Server.xml")));
        open();
        QCOMPARE(g->Cells(C::Name, 2), QStringLiteral("Text & \"q\""));
        f->Btn_OK->click();
        QCOMPARE(Read_Test_File(OPC_UA_Server_File), bytes);
    }

    // A Length the image's entry cannot hold is refused on OK, as the image
    // build refuses it.
    void ok_checks_length()
    {
        TFOPC_UA_Server_Access *f = open();
        TRuleGrid *g = f->ASG;
        choose(g, 1, "ByteString");
        g->Set_Cells(C::Position, 1, "0");
        g->Set_Cells(C::Length, 1, "65536");
        MessageRecorder rec;
        f->Btn_OK->click();
        QCOMPARE(rec.texts(), QStringList{"Error row 1!! Length Must be Between 0 and 65535"});
        QVERIFY(!QFile::exists(OPC_UA_Server_File));
    }

private:
    // Besides setting the cell text, this emits Combo_Changed with the type's index in
    // OPC_UA_Server_Var_Types(), the same signal a pick in the combo gives; the Length presets
    // checked above follow that signal.
    static void choose(TRuleGrid *g, int row, const QString &type)
    {
        g->Set_Cells(C::Type, row, type);
        emit g->Combo_Changed(C::Type, row, OPC_UA_Server_Var_Types().indexOf(type));
    }
    // Hiding first makes show() a real showing even when the form is already visible, so the file
    // is read again. The same form object is returned each time.
    TFOPC_UA_Server_Access *open()
    {
        form_->hide();
        form_->show();
        return form_.get();
    }
    std::unique_ptr<TempProgramDir> dir_;
    std::unique_ptr<TFOPC_UA_Server_Access> form_;
};

QTEST_MAIN(TestOPCUAServerAccess)
#include "tst_opcua_server_access.moc"
