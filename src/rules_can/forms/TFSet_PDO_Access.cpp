/*
 * Edits the CANopen PDO file in two tables, receive PDOs (sga) and transmit PDOs (sgb). Reading
 * and composing go through a TCANopen_File of kind PDO. Checking goes through PDO_Check with two
 * byte limits, which Prepare_Show sets to CANopen_NByte.
 */
#include "rules_can/forms/TFSet_PDO_Access.h"

#include "common/ucomon.h"
#include "rules_can/can_rule_names.h"
#include "rules_can/canopen_files.h"
#include "rules_can/forms/can_editor_style.h"

TFSet_PDO_Access *FSet_PDO_Access = nullptr;

TFSet_PDO_Access::TFSet_PDO_Access(QWidget *parent) : TRuleEditor(QStringLiteral("FSet_PDO_Access"), 798, 337, parent)
{
    Finish_Create();
}

void TFSet_PDO_Access::Create_Tables()
{
    using namespace CAN_Style;
    TRule_Table_Def t;
    // The one definition is reused for both tables, so the second table differs only in the fields
    // reassigned below.
    t.has_enable = false;
    t.rows = PDO_Rows;

    t.grid_name = QStringLiteral("sga");
    t.page_name = QStringLiteral("TS_Receive_PDO");
    t.columns = PDO_Receive_Columns;
    t.layout = PDO_Receive_Layout();
    sga = Add_Table(t);
    Widths(sga, {40, 65, 65, 45, 45, 45, 45, 45, 45, 45, 45, 65, 173});

    t.grid_name = QStringLiteral("sgb");
    t.page_name = QStringLiteral("TS_Transmit_PDO");
    t.columns = PDO_Transmit_Columns;
    t.layout = PDO_Transmit_Layout();
    sgb = Add_Table(t);
    // Only the transmit table has the on-change check column.
    sgb->Set_Check_Column(PDO_Col_On_Change);
    Widths(sgb, {40, 65, 65, 45, 45, 45, 45, 45, 45, 45, 45, 65, 68, 105});

    // Both tables get the same colouring. The mnemonic is taken as the last column, so the timing
    // colour ends one column before it in either table.
    for (TRuleGrid *g : {sga, sgb}) {
        Color(g, 1, 2, Key());
        Color(g, PDO_Col_Address_B1, PDO_Col_Address_B1 + 7, Address());
        const int mnemonic = g->columnCount() - 1;
        Color(g, PDO_Col_Time, mnemonic - 1, Timing());
        Color(g, mnemonic, mnemonic, Mnemonic());
    }
}

QString TFSet_PDO_Access::File_Path() const { return PDO_CANopen_File; }

QString TFSet_PDO_Access::Root_Name() const { return CAN_Names::PDO_CANopen; }

QString TFSet_PDO_Access::File_Version() const { return CAN_Names::CANopen_Version; }

int TFSet_PDO_Access::Error_Row_Text_Id() const { return Txt_PDO_Error_Row; }

int TFSet_PDO_Access::Delete_Question_Id() const { return Txt_PDO_Delete_Row; }

TRule_Failure TFSet_PDO_Access::Check(const QVector<TRule_Rows> &tables) const
{
    // QVector::value gives an empty row set for a missing index, so a vector that lacks a table is
    // checked as if that table were empty.
    return PDO_Check(tables.value(0), tables.value(1), PROFINET_NByte_IN, PROFINET_NByte_OUT);
}

void TFSet_PDO_Access::Prepare_Show()
{
    // Both limits get the same CANopen size, and Check passes them to PDO_Check.
    PROFINET_NByte_IN = CANopen_NByte;
    PROFINET_NByte_OUT = CANopen_NByte;
}

TRule_File_Read TFSet_PDO_Access::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    return TCANopen_File(TCANopen_Kind::PDO).Editor_Read(path, tables);
}

bool TFSet_PDO_Access::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    return TCANopen_File(TCANopen_Kind::PDO).Compose(tables, out, error);
}

void TFSet_PDO_Access::Set_Lang()
{
    using CAN_Style::Ids;
    TRule_Frame_Texts f;
    f.caption = 2500;
    f.desc = 2501;
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 2502 + i;
        f.hints[i] = 2508 + i;
    }
    Apply_Frame_Texts(f);
    // Table 0 takes page text 2514, headers 2516 to 2528 and hints 2543 to 2554. Table 1 takes the
    // following block, starting at 2515.
    Apply_Table_Texts(0, 2514, Ids(2516, 2528), Ids(2543, 2554));
    Apply_Table_Texts(1, 2515, Ids(2529, 2542), Ids(2555, 2567));
}
