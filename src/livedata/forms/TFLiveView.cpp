/*
 * Lays out the 1084×555 live view lazily. The constructor notes the caption and three text blocks.
 * Ensure_Built creates the title, buttons, channel combo, a folded image panel and a two-tab page
 * control holding three rule grids. Set_Lang refills the blocks and, after building, Apply_Lang
 * writes them to the widgets. A non-null P_Title marks the built state.
 */
#include "livedata/forms/TFLiveView.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "common/forms/rule_grid.h"
#include "common/lang_texts.h"
#include "common/ucomon.h"

TFLiveView *FLiveView = nullptr;

namespace {

template <class T> T *make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    T *t = new T(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(x, y, w, h);
    return t;
}

// Collects count consecutive language texts starting at first; Texts(5040, 7) gives ids
// 5040..5046.
QStringList Texts(int first, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << LT(first + i);
    return out;
}

} // namespace

TFLiveView::TFLiveView(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FLiveView"));
    resize(1084, 555);
    // FormCreate: the texts of the language loaded now are the ones the
    // widgets show, whenever they are built.
    SW_Code_Noted = SW_Code_Caption;
    Set_Lang();
}

void TFLiveView::Ensure_Built()
{
    if (P_Title)
        return;
    P_Title = make<QWidget>(this, "P_Title", 0, 0, 1084, 69);
    L_SW_Code = make<QLabel>(P_Title, "L_SW_Code", 8, 4, 500, 36);
    L_SW_Desc = make<QLabel>(P_Title, "L_SW_Desc", 8, 44, 600, 18);
    Btn_Connect = make<QPushButton>(this, "Btn_Connect", 8, 76, 120, 26);
    Btn_Exit = make<QPushButton>(this, "Btn_Exit", 956, 76, 120, 26);
    CB_Channels = make<QComboBox>(this, "CB_Channels", 136, 78, 420, 22);
    // Placed at the right edge, x 1084, with zero width, so it takes no visible space until
    // widened.
    PImage = make<QWidget>(this, "PImage", 1084, 110, 0, 445); // width 0: folded
    Btn_HideViewImage = make<QPushButton>(this, "Btn_HideViewImage", 564, 76, 120, 26);
    // Return presses no button the user did not choose.
    for (QPushButton *b : {Btn_Connect, Btn_Exit, Btn_HideViewImage})
        b->setAutoDefault(false);
    PageControl1 = make<QTabWidget>(this, "PageControl1", 0, 110, 1084, 445);
    TS_ProcessData = new QWidget(PageControl1);
    TS_ProcessData->setObjectName(QStringLiteral("TS_ProcessData"));
    TS_Variables = new QWidget(PageControl1);
    TS_Variables->setObjectName(QStringLiteral("TS_Variables"));
    PageControl1->addTab(TS_ProcessData, QString());
    PageControl1->addTab(TS_Variables, QString());
    // The Variables tab exists but is hidden, so only the Process Data tab shows.
    PageControl1->setTabVisible(1, false);
    ACG_ProcessDataIn = make<TRuleGrid>(TS_ProcessData, "ACG_ProcessDataIn", 2, 2, 1076, 200);
    ACG_ProcessDataOut = make<TRuleGrid>(TS_ProcessData, "ACG_ProcessDataOut", 2, 206, 1076, 200);
    ASG_Var = make<TRuleGrid>(TS_Variables, "ASG_Var", 2, 2, 1076, 400);
    // The grid headers come from pd_headers_ and var_headers_, which Set_Lang fills in the
    // constructor, so they are ready before the first build; Apply_Lang never touches them.
    ACG_ProcessDataIn->Setup_Unnumbered(0, pd_headers_);
    ACG_ProcessDataOut->Setup_Unnumbered(0, pd_headers_);
    ASG_Var->Setup_Unnumbered(0, var_headers_);
    L_SW_Code->setText(SW_Code_Noted);
    Apply_Lang();
}

void TFLiveView::Set_Lang()
{
    // The block of the live view: caption, title, buttons, channel label,
    // tabs and grid headers.
    lang_noted_ = Texts(5000, 15);
    // The header blocks are kept apart from lang_noted_ and reach the grids only through
    // Setup_Unnumbered at build time.
    pd_headers_ = Texts(5040, 7);
    var_headers_ = Texts(5028, 12);
    setWindowTitle(lang_noted_[0]);
    if (P_Title)
        Apply_Lang();
}

void TFLiveView::Apply_Lang()
{
    // An id minus 5000 is its index in lang_noted_, e.g. 5014 is index 14, the last of the 15
    // noted; value() yields an empty string for any id past it.
    const auto text = [this](int id) { return lang_noted_.value(id - 5000); };
    setWindowTitle(text(5000));
    L_SW_Desc->setText(text(5001));
    CB_Channels->setToolTip(text(5003));
    Btn_Connect->setText(text(5004));
    Btn_Connect->setToolTip(text(5005));
    Btn_Exit->setText(text(5006));
    Btn_Exit->setToolTip(text(5007));
    Btn_HideViewImage->setText(text(5010));
    Btn_HideViewImage->setToolTip(text(5011));
    PageControl1->setTabText(0, text(5014));
    PageControl1->setTabText(1, text(5013));
}
