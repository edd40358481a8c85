/*
 * Edits the CANopen SDO client file in two tables, SDO reads (sga) and SDO writes (sgb). Reading
 * and composing go through a TCANopen_File of kind SDO_Client. Checking goes through
 * SDO_Client_Check with two byte limits, which Prepare_Show sets to CANopen_NByte.
 */
#include "rules_can/forms/TFSet_SDO_Client_Access.h"

#include "common/ucomon.h"
#include "rules_can/can_rule_names.h"
#include "rules_can/canopen_files.h"
#include "rules_can/forms/can_editor_style.h"

TFSet_SDO_Client_Access *FSet_SDO_Client_Access = nullptr;

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(QWidget *parent)
        : TRuleEditor(QStringLiteral("FSet_SDO_Client_Access"), 798, 337, parent)
{
    Finish_Create();
}

void TFSet_SDO_Client_Access::Create_Tables()
{
    using namespace CAN_Style;
    TRule_Table_Def t;
    t.has_enable = false;
    // The definition is shared, so the write table inherits has_enable and rows, and only its
    // names, columns and layout change.
    t.rows = SDO_Client_Rows;

    t.grid_name = QStringLiteral("sga");
    t.page_name = QStringLiteral("TS_SDO_Read");
    t.columns = SDO_Client_Read_Columns;
    t.layout = SDO_Client_Read_Layout();
    sga = Add_Table(t);
    Widths(sga, {40, 60, 55, 60, 45, 60, 70, 70, 70, 70, 163});

    t.grid_name = QStringLiteral("sgb");
    t.page_name = QStringLiteral("TS_SDO_Write");
    t.columns = SDO_Client_Write_Columns;
    t.layout = SDO_Client_Write_Layout();
    sgb = Add_Table(t);
    // Only the write table has the on-change check column.
    sgb->Set_Check_Column(SDO_Client_Col_On_Change);
    Widths(sgb, {40, 60, 55, 60, 45, 60, 68, 70, 70, 70, 70, 95});

    // The address block starts at a different column in each table, so b1 is looked up per table.
    // After it come four address columns and then one mnemonic column: for example, address b1 to
    // b1+3 and mnemonic b1+4.
    for (TRuleGrid *g : {sga, sgb}) {
        const bool write = g == sgb;
        const int b1 = SDO_Client_Col_Address_B1(write);
        Color(g, 1, 4, Key());
        // The timing colour runs from the poll-time column up to the column just before the first
        // address byte.
        Color(g, SDO_Client_Col_Poll_Time, b1 - 1, Timing());
        Color(g, b1, b1 + 3, Address());
        Color(g, b1 + 4, b1 + 4, Mnemonic());
    }
}

QString TFSet_SDO_Client_Access::File_Path() const { return SDO_Client_CANopen_File; }

QString TFSet_SDO_Client_Access::Root_Name() const { return CAN_Names::SDO_Client_CANopen; }

QString TFSet_SDO_Client_Access::File_Version() const { return CAN_Names::CANopen_Version; }

int TFSet_SDO_Client_Access::Error_Row_Text_Id() const { return Txt_SDO_Client_Error_Row; }

int TFSet_SDO_Client_Access::Delete_Question_Id() const { return Txt_SDO_Client_Delete_Row; }

TRule_Failure TFSet_SDO_Client_Access::Check(const QVector<TRule_Rows> &tables) const
{
    // A table missing from the vector is passed on empty, because QVector::value returns a default
    // value out of range.
    return SDO_Client_Check(tables.value(0), tables.value(1), PROFINET_NByte_IN, PROFINET_NByte_OUT);
}

void TFSet_SDO_Client_Access::Prepare_Show()
{
    PROFINET_NByte_IN = CANopen_NByte;
    PROFINET_NByte_OUT = CANopen_NByte;
}

TRule_File_Read TFSet_SDO_Client_Access::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    // Reading and composing each build a fresh TCANopen_File of the SDO client kind.
    return TCANopen_File(TCANopen_Kind::SDO_Client).Editor_Read(path, tables);
}

bool TFSet_SDO_Client_Access::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    return TCANopen_File(TCANopen_Kind::SDO_Client).Compose(tables, out, error);
}

void TFSet_SDO_Client_Access::Set_Lang()
{
    using CAN_Style::Ids;
    TRule_Frame_Texts f;
    f.caption = 2600;
    f.desc = 2601;
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 2602 + i;
        f.hints[i] = 2608 + i;
    }
    Apply_Frame_Texts(f);
    // Table 0 takes page text 2614, headers 2616 to 2626 and hints 2639 to 2648. Table 1 takes
    // 2615, 2627 to 2638 and 2649 to 2659.
    Apply_Table_Texts(0, 2614, Ids(2616, 2626), Ids(2639, 2648));
    Apply_Table_Texts(1, 2615, Ids(2627, 2638), Ids(2649, 2659));
}
