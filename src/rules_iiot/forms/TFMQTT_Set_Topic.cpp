/*
 * Edits the MQTT publish and subscribe topic tables as the two grids of one rule editor.
 * Create_Tables builds both grids, with their check columns, pick lists and hidden columns.
 * Read_Tables, Check and Compose link the editor to the file document, and both Check and Compose
 * rebuild a TMQTT_Set_Topic_File from the editor rows: table 0 is publish and table 1 is
 * subscribe. A double click on a Template cell is deferred through a zero-delay timer to
 * Show_Form_Topic, which runs the shared FTopicTemplate dialog on that cell. Byte_IN and Byte_OUT
 * are reset before each showing and are the limits that Check passes on.
 */
#include "rules_iiot/forms/TFMQTT_Set_Topic.h"

#include "common/lang_texts.h"
#include "common/ucomon.h"
#include "rules_iiot/forms/TFTopicTemplate.h"

#include <QTabWidget>
#include <QTimer>

TFMQTT_Set_Topic *FMQTT_Set_Topic = nullptr;

namespace {

// Hides the IP address and input template columns of publish, and the retained, IP address, port,
// EthType and input template columns of subscribe. It runs after the grids are built and again in
// Prepare_Show, so the columns are hidden again on every showing.
void Hide_Columns(TRuleGrid *pub, TRuleGrid *sub)
{
    for (int c : {int(MQTT_Pub::IPAddress), int(MQTT_Pub::InputTemplate)})
        pub->Set_Column_Hidden(c, true);
    for (int c : {int(MQTT_Sub::Retained), int(MQTT_Sub::IPAddress), int(MQTT_Sub::Port), int(MQTT_Sub::EthType),
                  int(MQTT_Sub::InputTemplate)})
        sub->Set_Column_Hidden(c, true);
}

} // namespace

TFMQTT_Set_Topic::TFMQTT_Set_Topic(QWidget *parent) : TRuleEditor(QStringLiteral("FMQTT_Set_Topic"), 1100, 337, parent)
{
    Finish_Create();
}

void TFMQTT_Set_Topic::Create_Tables()
{
    TRule_Table_Def pub;
    pub.grid_name = QStringLiteral("ACG_Pub");
    pub.page_name = QStringLiteral("TS_MQTT_Publish");
    pub.rows = MQTT_Table_Rows;
    pub.columns = MQTT_Pub::Columns;
    pub.layout = MQTT_Publish_Layout();
    pub.has_enable = false;
    ACG_Pub = Add_Table(pub);
    {
        using namespace MQTT_Pub;
        for (int c : {int(Retained), int(OnChange), int(OnTimer), int(Swap), int(Swap_Word)})
            ACG_Pub->Set_Check_Column(c);
        ACG_Pub->Set_Combo_Column(QoS, MQTT_QoS_Items());
        ACG_Pub->Set_Combo_Column(DataType, MQTT_DataType_Items());
        ACG_Pub->Set_Combo_Column(Template, {MQTT_Names::Value_Keyword}, true);
    }

    TRule_Table_Def sub;
    sub.grid_name = QStringLiteral("ACG_Sub");
    sub.page_name = QStringLiteral("TS_MQTT_Subscribe");
    sub.rows = MQTT_Table_Rows;
    sub.columns = MQTT_Sub::Columns;
    sub.layout = MQTT_Subscribe_Layout();
    sub.has_enable = false;
    ACG_Sub = Add_Table(sub);
    {
        using namespace MQTT_Sub;
        for (int c : {int(Retained), int(Swap), int(Swap_Word)})
            ACG_Sub->Set_Check_Column(c);
        ACG_Sub->Set_Combo_Column(QoS, MQTT_QoS_Items());
        ACG_Sub->Set_Combo_Column(DataType, MQTT_DataType_Items());
        ACG_Sub->Set_Combo_Column(EthType, MQTT_EthType_Items());
        ACG_Sub->Set_Combo_Column(Template, {MQTT_Names::Value_Keyword}, true);
    }
    Hide_Columns(ACG_Pub, ACG_Sub);

    // Model rows are 0-based while the editor's cell calls take 1-based rows, hence i.row() + 1.
    // The column passes unchanged, and an invalid index from a click outside the cells is dropped.
    for (TRuleGrid *g : {ACG_Pub, ACG_Sub}) {
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g](const QModelIndex &i) {
            if (i.isValid())
                ACG_MQTT_DblClickCell(g, i.row() + 1, i.column());
        });
    }
}

void TFMQTT_Set_Topic::Set_Lang()
{
    TRule_Frame_Texts f;
    f.caption = 3300;
    f.desc = 3301;
    // The six buttons and six hints take consecutive text ids: buttons 3302 to 3307, hints 3308 to
    // 3313.
    for (int i = 0; i < 6; ++i) {
        f.buttons[i] = 3302 + i;
        f.hints[i] = 3308 + i;
    }
    Apply_Frame_Texts(f);
    // Table index 0 is the publish grid and index 1 the subscribe grid, in the order Add_Table
    // created them, which matches the order Document_Of reads them.
    Apply_Table_Texts(0, 3333,
                      {3314, 3315, 3316, 3317, 3337, 3338, 3339, 3362, 3363, 3335, 3381, 3384, 3385, 3393, 3394, 3318},
                      {3319, 3320, 3321, 3340, 3341, 3342, 3364, 3365, 3336, 3382, 3387, 3388, 3395, 3396, 3322});
    Apply_Table_Texts(1, 3334,
                      {3324, 3325, 3326, 3327, 3343, 3344, 3345, 3366, 3367, 3368, 3369, 3346, 3393, 3394, 3328},
                      {3329, 3330, 3331, 3347, 3348, 3349, 3370, 3371, 3372, 3373, 3350, 3397, 3398, 3332});
}

QString TFMQTT_Set_Topic::File_Path() const { return MQTT_Set_Topic_File; }

// Runs before a showing: it puts both byte limits back to MQTT_Array_Size and hides the columns
// again.
void TFMQTT_Set_Topic::Prepare_Show()
{
    Byte_IN = MQTT_Array_Size;
    Byte_OUT = MQTT_Array_Size;
    Hide_Columns(ACG_Pub, ACG_Sub);
}

namespace {

// QVector::value returns a default-constructed TRule_Rows for a missing index, so a vector with
// fewer than two tables gives empty tables rather than an out-of-range read.
TMQTT_Set_Topic_File Document_Of(const QVector<TRule_Rows> &tables)
{
    TMQTT_Set_Topic_File doc;
    doc.publish = tables.value(0);
    doc.subscribe = tables.value(1);
    return doc;
}

} // namespace

// The load result is handed straight to Fill_Editor_Tables, which fills the editor's tables and
// gives the read status that is returned.
TRule_File_Read TFMQTT_Set_Topic::Read_Tables(const QString &path, QVector<TRule_Rows> &tables)
{
    TMQTT_Set_Topic_File doc;
    return doc.Fill_Editor_Tables(doc.Load(path), tables);
}

// The check runs against the current Byte_IN and Byte_OUT, which Prepare_Show set.
TRule_Failure TFMQTT_Set_Topic::Check(const QVector<TRule_Rows> &tables) const
{
    return Document_Of(tables).Check(Byte_IN, Byte_OUT);
}

bool TFMQTT_Set_Topic::Compose(const QVector<TRule_Rows> &tables, QByteArray &out, QString *error) const
{
    return Document_Of(tables).Compose(out, error);
}

void TFMQTT_Set_Topic::ACG_MQTT_DblClickCell(TRuleGrid *Sender, int ARow, int ACol)
{
    // The grid itself runs the header auto-size on double clicks.
    const int templ = Sender == ACG_Pub ? int(MQTT_Pub::Template) : int(MQTT_Sub::Template);
    // ARow is 1-based. Only the Template column of the grid that sent the click reacts, and that
    // column is looked up per grid because the publish and subscribe enums differ.
    if (ARow < 1 || ACol != templ)
        return;
    // The template editor takes the cell: the grid must not open its own
    // editor on this double click, and the editor opens once the click is
    // over.
    const QAbstractItemView::EditTriggers triggers = Sender->editTriggers();
    // The double-click trigger is taken off so the grid's own editor does not open on this click.
    // The original triggers are captured by value and put back by the timer lambda after the
    // dialog closes.
    Sender->setEditTriggers(triggers & ~QAbstractItemView::DoubleClicked);
    // A zero-delay single shot runs the dialog from the event loop once the click has been
    // handled. Because this is the context object, the lambda is dropped if the form is destroyed
    // first.
    QTimer::singleShot(0, this, [this, Sender, ARow, ACol, triggers] {
        Show_Form_Topic(Sender, ARow, ACol);
        Sender->setEditTriggers(triggers);
    });
}

// Nothing happens if the template dialog does not exist or Sender is null.
void TFMQTT_Set_Topic::Show_Form_Topic(TRuleGrid *Sender, int ARow, int ACol)
{
    if (!FTopicTemplate || !Sender)
        return;
    const bool pub = Sender == ACG_Pub;
    const int templ = pub ? int(MQTT_Pub::Template) : int(MQTT_Sub::Template);
    // TopicTemplate is 1 only when ACol is the sender's Template column, which is the only column
    // ACG_MQTT_DblClickCell passes. Pub_Sub is 0 for the publish grid and 1 for subscribe.
    FTopicTemplate->TopicTemplate = ACol == templ ? 1 : 0;
    FTopicTemplate->Pub_Sub = pub ? 0 : 1;
    FTopicTemplate->Set_Text(Sender->Cells(ACol, ARow));
    // The edited text is written back only on Accepted, so a cancel leaves the cell unchanged.
    const bool ok = FTopicTemplate->exec() == QDialog::Accepted;
    if (ok)
        Sender->Set_Cells(ACol, ARow, FTopicTemplate->Text());
}
