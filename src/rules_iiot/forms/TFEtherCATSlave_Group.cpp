/*
 * Editor form for the EtherCAT slave's group tables, with one four-column grid per direction and
 * no enable column; table 0 is slave to master and table 1 is master to slave. It supplies the
 * group file's path, root name and version, checks both tables together, and reads and writes them
 * through TEtherCAT_Group_File, whose s2m and m2s rows map to tables 0 and 1.
 */
#include "rules_iiot/forms/TFEtherCATSlave_Group.h"

#include "common/ucomon.h"
#include "rules_iiot/ethercat_rules.h"

// The form instance used by the rest of the program; it is null until assigned.
TFEtherCATSlave_Group *FEtherCATSlave_Group = nullptr;

TFEtherCATSlave_Group::TFEtherCATSlave_Group(QWidget *parent)
        : TRuleEditor(QStringLiteral("FEtherCATSlave_Group"), 800, 337, parent)
{
    Finish_Create();
}

void TFEtherCATSlave_Group::Create_Tables()
{
    // Widths of the four columns, applied alike to both grids.
    const int widths[] = {40, 300, 100, 300};
    for (bool sm : {true, false}) {
        TRule_Table_Def t;
        t.grid_name = sm ? QStringLiteral("ACG_Group_StoM") : QStringLiteral("ACG_Group_MtoS");
        t.page_name = sm ? QStringLiteral("TS_SlaveToMaster") : QStringLiteral("TS_MasterToSlave");
        t.rows = EtherCAT_Group_Rows;
        t.columns = 4;
        t.layout = EtherCAT_Group_Layout(sm);
        t.has_enable = false;
        TRuleGrid *g = Add_Table(t);
        for (int c = 0; c < 4; ++c)
            g->setColumnWidth(c, widths[c]);
        (sm ? ACG_Group_StoM : ACG_Group_MtoS) = g;
    }
}

QString TFEtherCATSlave_Group::File_Path() const { return EtherCAT_Slave_Group_File; }

QString TFEtherCATSlave_Group::Root_Name() const { return QString::fromLatin1(ECF::Group_Root); }

QString TFEtherCATSlave_Group::File_Version() const { return QString::fromLatin1(ECF::Group_Version); }

int TFEtherCATSlave_Group::Error_Row_Text_Id() const { return Txt_ECG_Error_Row; }

int TFEtherCATSlave_Group::Delete_Question_Id() const { return Txt_ECG_Delete_Row; }

// Both directions are checked in one call, with tables.value giving empty rows for an absent
// table.
TRule_Failure TFEtherCATSlave_Group::Check(const QVector<TRule_Rows> &tables) const
{
    return EtherCAT_Check_Groups(tables.value(0), tables.value(1));
}

TRule_File_Read TFEtherCATSlave_Group::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    TEtherCAT_Group_File file;
    return Fill_Rule_Tables(file.Load(path), {&file.s2m, &file.m2s}, tables);
}

bool TFEtherCATSlave_Group::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    TEtherCAT_Group_File file;
    file.s2m = tables.value(0);
    file.m2s = tables.value(1);
    return file.Compose(out, error);
}

// Text ids: caption 3800, description 3801, buttons 3802 to 3807 and hints 3808 to 3813; the group
// tables get tab titles 3814 and 3815 and no hint lists.
void TFEtherCATSlave_Group::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 3800;
    f.desc = 3801;
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 3802 + i;
        f.hints[i] = 3808 + i;
    }
    Apply_Frame_Texts(f);
    Apply_Table_Texts(0, 3814, {3816, 3817, 3823, 3818}, {});
    Apply_Table_Texts(1, 3815, {3819, 3820, 3824, 3821}, {});
}
