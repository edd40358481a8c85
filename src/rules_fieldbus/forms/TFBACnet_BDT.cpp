/*
 * Runs a one-table editor on TRuleEditor for the BDT rows. It gets its file, root, version and
 * message ids from bacnet_bdt.h, checks rows with BACnet_BDT_Check and loads and saves them
 * through TBACnet_BDT_File.
 */
#include "rules_fieldbus/forms/TFBACnet_BDT.h"
#include "common/ucomon.h"
#include "rules_fieldbus/bacnet_bdt.h"

TFBACnet_BDT *FBACnet_BDT = nullptr;

TFBACnet_BDT::TFBACnet_BDT(QWidget *parent) : TRuleEditor(QStringLiteral("FBACnet_BDT"), 824, 337, parent)
{
    Finish_Create();
}

void TFBACnet_BDT::Create_Tables()
{
    TRule_Table_Def t;
    t.grid_name = QStringLiteral("ACG");
    t.rows = BACnet_BDT_Rows;
    t.columns = BACnet_BDT_Columns;
    t.layout = BACnet_BDT_Layout();
    ACG = Add_Table(t);
    // Column 2 is the IP address, and it takes at most BACnet_BDT_IP_Max_Length characters.
    ACG->Set_Max_Length(2, BACnet_BDT_IP_Max_Length);
    for (int c : {2, 3}) // IP Address, SubNet Mask
        ACG->Set_Column_Sample(c, Grid_Sample_IPv4);
}

QString TFBACnet_BDT::File_Path() const
{
    return BACnet_BDT_File;
}

QString TFBACnet_BDT::Root_Name() const
{
    return BACnet_BDT_Root;
}

QString TFBACnet_BDT::File_Version() const
{
    return BACnet_BDT_Version;
}

int TFBACnet_BDT::Error_Row_Text_Id() const
{
    return Txt_BDT_Error_Row;
}

int TFBACnet_BDT::Delete_Question_Id() const
{
    return Txt_BDT_Delete_Row;
}

TRule_Failure TFBACnet_BDT::Check(const QVector<TRule_Rows> &tables) const
{
    return BACnet_BDT_Check(tables.value(0));
}

TRule_File_Read TFBACnet_BDT::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    TBACnet_BDT_File doc;
    const TRule_File_Read r = doc.Load(path, ACG->Data_Rows());
    // On a failed read, the grid's rows stay as they were.
    if (r.read)
        tables = {doc.Rows};
    return r;
}

bool TFBACnet_BDT::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    TBACnet_BDT_File doc;
    doc.Rows = tables.value(0);
    return doc.Compose(out, error);
}

void TFBACnet_BDT::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 3900;
    f.desc = 3901;
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 3902 + i;
        f.hints[i] = 3908 + i;
    }
    Apply_Frame_Texts(f);
    // Caption id 0 gives the single table no caption. Its six columns get texts, but only five get
    // hints.
    Apply_Table_Texts(0, 0, {3914, 3915, 3916, 3917, 3918, 3919}, {3920, 3921, 3922, 3923, 3924});
}
