// The OPC UA server variable table as texts: the Position check of OK, the
// Length presets by type, OPC_UA_Server.xml written and read back.
#include <QTest>

#include <QTemporaryDir>

#include "common/lang_texts.h"
#include "rules_iiot/opcua_server_rules.h"
#include "support/test_files.h"

namespace C = OPC_UA_Srv_Col;

namespace {

// Fills every row of a table with OPC_UA_Server_Rows rows with the empty row numbered i + 1, so
// index 0 is row 1.
TRule_Rows Empty_Table()
{
    TRule_Rows rows(OPC_UA_Server_Rows);
    for (int i = 0; i < rows.size(); ++i)
        rows[i] = OPC_UA_Server_Empty_Row(i + 1);
    return rows;
}

// number is 1-based. After Type, Position and Enable are set, the type's Length preset is applied,
// as the editor does when a type is picked.
void Set(TRule_Rows &rows, int number, const QString &type, const QString &position, bool enabled = true)
{
    QStringList &r = rows[number - 1];
    r[C::Type] = type;
    r[C::Position] = position;
    r[C::Enable] = enabled ? QStringLiteral("Y") : QStringLiteral("N");
    OPC_UA_Server_Set_Length(r, type);
}

} // namespace

class TestOPCUAServerRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Load_Default_Texts(); }

    void position_check_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("passes");
        // The editor allows Position 0 to 1999 and accepts hex. An empty value, one that is not a
        // number, or one out of range fails, while a disabled row is not checked at all.
        QTest::newRow("0") << "0" << true << true;
        QTest::newRow("1999") << "1999" << true << true;
        QTest::newRow("hex") << "0x10" << true << true;
        QTest::newRow("2000") << "2000" << true << false;
        QTest::newRow("-1") << "-1" << true << false;
        QTest::newRow("empty") << "" << true << false;
        QTest::newRow("abc") << "abc" << true << false;
        QTest::newRow("disabled 5000") << "5000" << false << true;
    }
    void position_check()
    {
        QFETCH(QString, position);
        QFETCH(bool, enabled);
        QFETCH(bool, passes);
        TRule_Rows rows = Empty_Table();
        // Rows 1 to 3 are valid, so any failure points at row 4.
        for (int n = 1; n <= 3; ++n)
            Set(rows, n, QStringLiteral("Byte"), QString::number(n));
        Set(rows, 4, QStringLiteral("Int16"), position, enabled);
        const TRule_Failure f = OPC_UA_Server_Check(rows);
        QCOMPARE(!f.failed(), passes);
        if (!passes)
            QCOMPARE(OPC_UA_Server_Check_Message(f), QStringLiteral("Error row 4!! Position Must be Between 0 and 2000"));
    }

    // A row without Type is passed over by the check (the rows below it are
    // still checked); the file ends before it.
    void rows_below_empty_type()
    {
        TRule_Rows rows = Empty_Table();
        Set(rows, 1, QStringLiteral("Byte"), QStringLiteral("1"));
        // Row 2 has no Type and is passed over, but the check goes on to row 3, whose Position
        // 9999 fails.
        Set(rows, 3, QStringLiteral("Int16"), QStringLiteral("9999"));
        const TRule_Failure f = OPC_UA_Server_Check(rows);
        QVERIFY(f.failed());
        QCOMPARE(f.row, 3);

        Set(rows, 3, QStringLiteral("Int16"), QStringLiteral("5"));
        Set(rows, 4, QStringLiteral("Byte"), QStringLiteral("5000"), false);
        rows[1][C::Name] = QStringLiteral("no type");
        // A Name on the row without a Type still does not make the check look at that row.
        QVERIFY(!OPC_UA_Server_Check(rows).failed());
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/OPC_UA_Server.xml");
        QByteArray bytes;
        QVERIFY(Compose_OPC_UA_Server_File(rows, bytes));
        QVERIFY(Write_Test_File(path, bytes));
        // Writing stops at row 2, the first row without a Type, so rows 3 and 4 are not in the
        // file even though they have types.
        QCOMPARE(bytes.count("<row "), 1);
        QVERIFY(bytes.contains("<!--SW_VERSION = 1.005-->"));
        QVERIFY(bytes.startsWith("<OPC_UA_Server>"));
        QVERIFY(bytes.contains("<OPC_UA_Server_Variables>"));
        QVERIFY(bytes.contains("<row Enable=\"Y\" NodeType=\"\" Type=\"Byte\" "
                               "Position=\"1\" StartBit=\"\" Length=\"1\" Name=\"\" ReadWrite=\"Read/Write\" Swap=\"N\" "
                               "SwapWord=\"N\" SwapAll=\"N\" Mnemonic=\"\"/>"));

        TRule_Rows back = Empty_Table();
        QVERIFY(Load_OPC_UA_Server_File(path, back).read);
        // Reading back gives row 1 unchanged and row 2 as an empty row, so the Name of the row
        // without a Type is lost.
        QCOMPARE(back[0], rows[0]);
        QCOMPARE(back[1], OPC_UA_Server_Empty_Row(2));
    }

    void length_presets()
    {
        QStringList row = OPC_UA_Server_Empty_Row(1);
        // Fixed-size types set Length (Int32 to 4, Byte to 1) and return false; String presets 10
        // and returns true.
        QVERIFY(!OPC_UA_Server_Set_Length(row, QStringLiteral("Int32")));
        QCOMPARE(row[C::Length], QStringLiteral("4"));
        QCOMPARE(row[C::RW], QStringLiteral("Read/Write"));
        // A preset leaves an existing Read Only value in place.
        row[C::RW] = QStringLiteral("Read Only");
        QVERIFY(OPC_UA_Server_Set_Length(row, QStringLiteral("String")));
        QCOMPARE(row[C::Length], QStringLiteral("10"));
        QCOMPARE(row[C::RW], QStringLiteral("Read Only"));
        QVERIFY(!OPC_UA_Server_Set_Length(row, QStringLiteral("Byte")));
        QCOMPARE(row[C::Length], QStringLiteral("1"));
        row[C::Length] = QStringLiteral("7");
        // An unknown type keeps the current Length and returns true.
        QVERIFY(OPC_UA_Server_Set_Length(row, QStringLiteral("other")));
        QCOMPARE(row[C::Length], QStringLiteral("7"));
        QCOMPARE(OPC_UA_Server_Var_Types().size(), 13);
    }

    void load_file_texts_and_boxes()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/OPC_UA_Server.xml");
        // The loader accepts any root and any child element name under OPC_UA_Server_Variables,
        // and turns lower-case y and n in Enable and the swap boxes into upper case.
        QVERIFY(Write_Test_File(path, "<Anything><OPC_UA_Server_Variables>"
                                      "<row Enable=\"y\" Type=\"String\" Length=\"25\" SwapWord=\"N\"/>"
                                      "<x Enable=\"N\" Type=\"Byte\" Swap=\"Y\" SwapAll=\"n\" ReadWrite=\"\"/>"
                                      "</OPC_UA_Server_Variables></Anything>"));
        TRule_Rows rows = Empty_Table();
        const TRule_File_Read r = Load_OPC_UA_Server_File(path, rows);
        QVERIFY(r.read);
        QCOMPARE(rows[0][C::Enable], QStringLiteral("Y"));
        QCOMPARE(rows[0][C::Length], QStringLiteral("25"));
        QCOMPARE(rows[0][C::Swap], QStringLiteral("Y"));
        QCOMPARE(rows[0][C::Swap_Word], QStringLiteral("N"));
        QCOMPARE(rows[1][C::Enable], QStringLiteral("N"));
        QCOMPARE(rows[1][C::Swap_All], QStringLiteral("Y"));
        // An empty ReadWrite attribute stays empty.
        QCOMPARE(rows[1][C::RW], QString());
        QString length;
        bool editable = false;
        QVERIFY(OPC_UA_Server_Type_Length(rows[0][C::Type], length, editable));
        QVERIFY(editable);

        // More rows than the table holds: counted, not loaded.
        QByteArray many = "<OPC_UA_Server><OPC_UA_Server_Variables>";
        // 252 rows go into a table of 250.
        for (int i = 0; i < 252; ++i)
            many += "<row Type=\"Byte\" Position=\"" + QByteArray::number(i) + "\"/>";
        many += "</OPC_UA_Server_Variables></OPC_UA_Server>";
        QVERIFY(Write_Test_File(path, many));
        const TRule_File_Read m = Load_OPC_UA_Server_File(path, rows);
        QVERIFY(m.any_surplus());
        // The table keeps its 250 rows, filled with the first 250 file rows in order, and the
        // extra rows are reported as surplus.
        QCOMPARE(rows.size(), 250);
        QCOMPARE(rows[249][C::Position], QStringLiteral("249"));

        // Not well-formed: reported, the table left as it was.
        QVERIFY(Write_Test_File(path, "<OPC_UA_Server>"));
        const TRule_File_Read bad = Load_OPC_UA_Server_File(path, rows);
        QVERIFY(bad.exists);
        QVERIFY(!bad.read);
        // A file that is not well-formed counts as existing but unread, and the rows loaded before
        // stay as they were.
        QCOMPARE(rows[249][C::Position], QStringLiteral("249"));
    }
};

QTEST_GUILESS_MAIN(TestOPCUAServerRules)
#include "tst_opcua_server_rules.moc"
