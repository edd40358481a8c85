/*
 * Edits the CANopen SDO server file in a read table (sga) and a write table (sgb). Both share one
 * column set and differ only in layout. Reading and composing go through a TCANopen_File of kind
 * SDO_Server, and SDO_Server_Check checks against two limits that Prepare_Show sets to
 * CANopen_NByte.
 */
#include "rules_can/forms/TFSet_SDO_Server_Access.h"

#include "common/ucomon.h"
#include "rules_can/can_rule_names.h"
#include "rules_can/canopen_files.h"
#include "rules_can/forms/can_editor_style.h"

TFSet_SDO_Server_Access *FSet_SDO_Server_Access = nullptr;

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(QWidget *parent)
        : TRuleEditor(QStringLiteral("FSet_SDO_Server_Access"), 749, 337, parent)
{
    Finish_Create();
}

void TFSet_SDO_Server_Access::Create_Tables()
{
    TRule_Table_Def t;
    t.has_enable = false;
    t.rows = SDO_Server_Rows;
    // The column count is set once, because the read and write tables have the same columns.
    t.columns = SDO_Server_Columns;

    t.grid_name = QStringLiteral("sga");
    t.page_name = QStringLiteral("TS_SDO_Read");
    t.layout = SDO_Server_Read_Layout();
    sga = Add_Table(t);

    t.grid_name = QStringLiteral("sgb");
    t.page_name = QStringLiteral("TS_SDO_Write");
    t.layout = SDO_Server_Write_Layout();
    sgb = Add_Table(t);

    // Both tables get identical widths, and no column colours are set.
    for (TRuleGrid *g : {sga, sgb})
        CAN_Style::Widths(g, {40, 65, 61, 55, 80, 80, 80, 80, 170});
}

QString TFSet_SDO_Server_Access::File_Path() const { return SDO_Server_CANopen_File; }

QString TFSet_SDO_Server_Access::Root_Name() const { return CAN_Names::SDO_Server_CANopen; }

QString TFSet_SDO_Server_Access::File_Version() const { return CAN_Names::CANopen_Version; }

int TFSet_SDO_Server_Access::Error_Row_Text_Id() const { return Txt_SDO_Server_Error_Row; }

int TFSet_SDO_Server_Access::Delete_Question_Id() const { return Txt_SDO_Server_Delete_Row; }

TRule_Failure TFSet_SDO_Server_Access::Check(const QVector<TRule_Rows> &tables) const
{
    // Missing tables are checked as empty, since QVector::value returns an empty row set out of
    // range.
    return SDO_Server_Check(tables.value(0), tables.value(1), PROFINET_NByte_IN, PROFINET_NByte_OUT);
}

void TFSet_SDO_Server_Access::Prepare_Show()
{
    // Refreshed at each showing, so Check uses the current CANopen size.
    PROFINET_NByte_IN = CANopen_NByte;
    PROFINET_NByte_OUT = CANopen_NByte;
}

TRule_File_Read TFSet_SDO_Server_Access::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    return TCANopen_File(TCANopen_Kind::SDO_Server).Editor_Read(path, tables);
}

bool TFSet_SDO_Server_Access::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    return TCANopen_File(TCANopen_Kind::SDO_Server).Compose(tables, out, error);
}

void TFSet_SDO_Server_Access::Set_Lang()
{
    using CAN_Style::Ids;
    TRule_Frame_Texts f;
    f.caption = 2700;
    f.desc = 2701;
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 2702 + i;
        f.hints[i] = 2708 + i;
    }
    Apply_Frame_Texts(f);
    // Table 0 takes page text 2714, headers 2716 to 2724 and hints 2734 to 2741. Table 1 takes
    // 2715, 2725 to 2733 and 2742 to 2749.
    Apply_Table_Texts(0, 2714, Ids(2716, 2724), Ids(2734, 2741));
    Apply_Table_Texts(1, 2715, Ids(2725, 2733), Ids(2742, 2749));
}
