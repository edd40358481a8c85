/*
 * A modal editor for one MQTT topic or template text, built lazily. The constructor only sizes the
 * form and sets its title. Ensure_Built creates every widget once: a title panel, a splitter
 * holding the text editor above the keyword legend, and an OK/Cancel panel. The caller sets
 * TopicTemplate and Pub_Sub and calls Set_Text. Showing the form runs FormShow, which picks the
 * captions and fills the legend. After OK the caller reads Text(), which returns the given text
 * unchanged unless the user edited it.
 */
#include "rules_iiot/forms/TFTopicTemplate.h"

#include "common/forms/ctrl_tab.h"
#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/product_tables.h"
#include "common/ucomon.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TFTopicTemplate *FTopicTemplate = nullptr;

namespace {

// Default client size; Lay_Out gives the splitter what the title and button panels leave: 396 - 69
// - 40 = 287 pixels high.
constexpr int Client_Width = 635;
constexpr int Client_Height = 396;
constexpr int Title_Height = 69;
constexpr int Button_Panel_Height = 40;

// One legend entry: the keyword as typed in a template, the text id of its explanation, and
// whether only the publish table may use it.
struct TKeyword {
    const char *keyword;
    int text_id;
    bool publish_only;
};

// For a subscribe template (Pub_Sub != 0) only $VALUE$ is listed, because the other two are
// publish_only.
const TKeyword Keywords[] = {
        {"$VALUE$", 3412, false},
        {"$DESC$", 3414, true},
        {"$TIME$", 3415, true},
};

} // namespace

TFTopicTemplate::TFTopicTemplate(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FTopicTemplate"));
    resize(Client_Width, Client_Height);
    // P_Title is still null here, so Set_Lang only sets the window title.
    Set_Lang(); // the title; the widgets wait for the first showing
}

void TFTopicTemplate::Ensure_Built()
{
    // P_Title serves as the built flag: every widget is created in this one pass, so a non-null
    // P_Title means all of them exist, and Set_Lang and Lay_Out rely on that.
    if (P_Title)
        return;
    P_Title = new QWidget(this);
    P_Title->setObjectName(QStringLiteral("P_Title"));
    L_SW_Code = new QLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setFont(Form_Font(32));
    QPalette grey = L_SW_Code->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    L_SW_Code->setPalette(grey);
    L_SW_Code->setText(SW_Code_Caption);
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setFont(Form_Font(11, true));
    L_SW_Desc->setPalette(grey);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    // Created without a parent; adding it to the splitter below makes the splitter its parent, as
    // is P_Legend.
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    RE_TopicTemplate = new QPlainTextEdit(Panel1);
    RE_TopicTemplate->setObjectName(QStringLiteral("RE_TopicTemplate"));
    // Tab types a tab into the text; Ctrl+Tab and Ctrl+Shift+Tab leave it.
    Let_Ctrl_Tab_Leave(RE_TopicTemplate);
    auto *panel_box = new QVBoxLayout(Panel1);
    panel_box->setContentsMargins(0, 0, 0, 0);
    panel_box->addWidget(RE_TopicTemplate);

    P_Legend = new QWidget;
    P_Legend->setObjectName(QStringLiteral("P_Legend"));
    L_List_Keywords = new QLabel(P_Legend);
    L_List_Keywords->setObjectName(QStringLiteral("L_List_Keywords"));
    ASG_Keywords = new TRuleGrid(P_Legend);
    ASG_Keywords->setObjectName(QStringLiteral("ASG_Keywords"));
    // Both headers start empty; Set_Lang fills them with the texts of the current language.
    ASG_Keywords->Setup_Unnumbered(1, {QString(), QString()});
    ASG_Keywords->setColumnWidth(0, 200);
    ASG_Keywords->setColumnWidth(1, 380);
    auto *legend_box = new QVBoxLayout(P_Legend);
    legend_box->setContentsMargins(0, 4, 0, 0);
    legend_box->addWidget(L_List_Keywords);
    legend_box->addWidget(ASG_Keywords);
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(P_Legend);
    // 150 + 137 = 287, the splitter's height at the default client size.
    Splitter1->setSizes({150, 137});

    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    Btn_OK = new QPushButton(QStringLiteral("OK"), P_Button);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    // Neither button becomes the dialog's default when it takes focus, so Enter pressed in the
    // editor is not turned into a click.
    Btn_OK->setAutoDefault(false);
    Btn_Cancel = new QPushButton(QStringLiteral("Cancel"), P_Button);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setAutoDefault(false);
    // Fixed positions inside P_Button; Lay_Out moves and stretches only the panel, not the
    // buttons.
    Btn_OK->setGeometry(16, 6, 110, 28);
    Btn_Cancel->setGeometry(134, 6, 110, 28);
    // OK and Cancel only close the dialog with its result; the caller decides whether to read
    // Text().
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    Lay_Out();
    Set_Lang();
}

void TFTopicTemplate::Lay_Out()
{
    // Resize events already arrive from the constructor's resize(), before any widget exists.
    if (!P_Title)
        return;
    // At 635 x 396 the title panel covers y 0 to 69, the splitter y 69 to 356, and the buttons y
    // 356 to 396. qMax keeps the splitter height at 0 when the form is shorter than 109 pixels.
    const int w = width(), h = height();
    P_Title->setGeometry(0, 0, w, Title_Height);
    L_SW_Code->setGeometry(16, 4, w - 32, 36);
    L_SW_Desc->setGeometry(16, 44, w - 32, 18);
    Splitter1->setGeometry(0, Title_Height, w, qMax(0, h - Title_Height - Button_Panel_Height));
    P_Button->setGeometry(0, h - Button_Panel_Height, w, Button_Panel_Height);
}

void TFTopicTemplate::resizeEvent(QResizeEvent *event)
{
    Lay_Out();
    TBaseForm::resizeEvent(event);
}

void TFTopicTemplate::Set_Lang()
{
    // Always the topic captions (3400/3402); FormShow switches to the template captions after this
    // runs.
    setWindowTitle(LT(3400));
    if (!P_Title)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(3402));
    L_List_Keywords->setText(LT(3404));
    ASG_Keywords->Set_Header(0, LT(3405));
    ASG_Keywords->Set_Header(1, LT(3406));
    Btn_OK->setText(LT(3407));
    Btn_Cancel->setText(LT(3408));
}

// Builds the widgets first so the editor exists even before the first showing; given_ keeps the
// exact text, so an unedited text comes back byte for byte.
void TFTopicTemplate::Set_Text(const QString &text)
{
    Ensure_Built();
    given_ = text;
    QString shown = text;
    // CR LF must be replaced before lone CR, or each CR LF would become two lines; for example
    // "a\r\nb\rc" becomes "a\nb\nc".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    RE_TopicTemplate->setPlainText(shown);
    // Marks the loaded text as unedited, so Text() returns given_ until the user types.
    RE_TopicTemplate->document()->setModified(false);
}

QString TFTopicTemplate::Text() const
{
    // Not built yet or not edited: the text as given, with its own line breaks.
    if (!RE_TopicTemplate || !RE_TopicTemplate->document()->isModified())
        return given_;
    QString out = RE_TopicTemplate->toPlainText();
    // Each line break becomes CR LF, for example "a\nb" becomes "a\r\nb"; no break is added at the
    // end.
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

void TFTopicTemplate::showEvent(QShowEvent *event)
{
    // Runs before the base handler so the widgets, captions and legend are ready before the form
    // appears.
    FormShow();
    TBaseForm::showEvent(event);
}

void TFTopicTemplate::FormShow()
{
    Ensure_Built();
    setWindowTitle(LT(TopicTemplate != 0 ? 3401 : 3400));
    L_SW_Desc->setText(LT(TopicTemplate != 0 ? 3403 : 3402));
    Laod_Keywords();
    RE_TopicTemplate->setFocus();
}

// Each call rebuilds the legend for the current edition, TopicTemplate and Pub_Sub.
void TFTopicTemplate::Laod_Keywords()
{
    Ensure_Built();
    QVector<const TKeyword *> list;
    // Keywords are offered only in the MQTT edition and only for templates; a topic gets an empty
    // legend.
    if (Device_Type == Edition::MQTT && TopicTemplate != 0)
        for (const TKeyword &k : Keywords)
            if (!k.publish_only || Pub_Sub == 0)
                list << &k;
    // At least one data row, left empty by Clear_Cells when no keyword applies. Keywords fill grid
    // rows from 1 upward.
    ASG_Keywords->Set_Data_Rows(qMax(1, int(list.size())));
    ASG_Keywords->Clear_Cells();
    for (int i = 0; i < list.size(); ++i) {
        ASG_Keywords->Set_Cells(0, i + 1, QString::fromLatin1(list.at(i)->keyword));
        ASG_Keywords->Set_Cells(1, i + 1, LT(list.at(i)->text_id));
    }
    ASG_Keywords->Set_Read_Only_Column(1, true);
}
