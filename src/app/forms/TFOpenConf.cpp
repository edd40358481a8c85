/*
 * Dialog that lists the configuration names from Load_Existing_Configuration and records the
 * chosen one in Name_Conf. Ensure_Built creates the widgets once, and Place_Widgets lays them out
 * from the current size both when they are built and on each resize. Each showing refills the list
 * and preselects the open configuration, or the first entry when it is absent. Name_Conf then
 * follows the current row. OK and Cancel only accept or reject, so a caller reads Name_Conf after
 * an accepted exec.
 */
#include "app/forms/TFOpenConf.h"
#include "app/configurations.h"
#include "app/forms/title_panel.h"
#include "common/forms/return_chooses.h"
#include "common/lang_texts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TFOpenConf *FOpenConf = nullptr;

TFOpenConf::TFOpenConf(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FOpenConf"));
    resize(377, 351);
    Set_Lang(); // the title; the widgets wait for the first showing
}

void TFOpenConf::Ensure_Built()
{
    if (P_Title)
        return;
    const Title_Panel t = Make_Title_Panel(this, 377);
    P_Title = t.P_Title;
    L_SW_Code = t.L_SW_Code;
    L_SW_Desc = t.L_SW_Desc;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSortingEnabled(false);
    // Name_Conf follows the selected row; the range check ignores row -1, which is reported when
    // the list has no current item.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < ListBox1->count())
            Name_Conf = ListBox1->item(row)->text();
    });
    P_Button = new QWidget(this);
    P_Button->setObjectName(QStringLiteral("P_Button"));
    Btn_OK = Make_Button(P_Button, QStringLiteral("Btn_OK"));
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    Btn_Cancel = Make_Button(P_Button, QStringLiteral("Btn_Cancel"));
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Let_Return_Choose(ListBox1, Btn_OK);
    // Also placed here, because a resize may have arrived before the widgets existed and
    // Place_Widgets skipped it.
    Place_Widgets();
    Set_Lang();
}

void TFOpenConf::resizeEvent(QResizeEvent *event)
{
    // Does nothing until the widgets are built.
    Place_Widgets();
    TBaseForm::resizeEvent(event);
}

void TFOpenConf::Place_Widgets()
{
    if (!P_Title)
        return; // placed when built
    const int w = width(), h = height();
    P_Title->setGeometry(0, 0, w, 69);
    Label1->setGeometry(16, 76, w - 32, 16);
    // The list fills the space between the label and the button panel. At the initial 377 x 351 it
    // is 377-32 = 345 wide and 351-96-48 = 207 high.
    ListBox1->setGeometry(16, 96, w - 32, h - 96 - 48);
    P_Button->setGeometry(0, h - 40, w, 40);
    // The buttons are anchored to the right edge, so they move with the width while keeping their
    // 80 x 25 size.
    Btn_OK->setGeometry(w - 184, 8, 80, 25);
    Btn_Cancel->setGeometry(w - 96, 8, 80, 25);
}

void TFOpenConf::Load_Existing_Configuration()
{
    SL = ::Load_Existing_Configuration();
}

int TFOpenConf::Search_Open_Conf(const QString &name) const
{
    // Returns the index of name in SL; showEvent treats a negative result as not found.
    return ::Search_Open_Conf(SL, name);
}

void TFOpenConf::showEvent(QShowEvent *event)
{
    Ensure_Built();
    Load_Existing_Configuration();
    // Signals are blocked while refilling so that clearing and adding do not rewrite Name_Conf
    // through the row slot; the choice is reset and set explicitly below.
    ListBox1->blockSignals(true);
    ListBox1->clear();
    ListBox1->addItems(SL);
    ListBox1->blockSignals(false);
    Name_Conf.clear();
    const int found = Search_Open_Conf(Open_Configuration_Folder_Name());
    // Example: if the open configuration is not among three listed names, row is 0 and the first
    // name is chosen. With an empty list, row is -1 and Name_Conf stays empty.
    const int row = found >= 0 ? found : (SL.isEmpty() ? -1 : 0);
    if (row >= 0) {
        ListBox1->setCurrentRow(row);
        Name_Conf = SL.at(row);
    }
    TBaseForm::showEvent(event);
}

void TFOpenConf::Set_Lang()
{
    setWindowTitle(LT(200));
    if (!P_Title)
        return; // the rest when the widgets are built
    L_SW_Desc->setText(LT(201));
    Label1->setText(LT(202));
    Btn_OK->setText(LT(203));
    Btn_Cancel->setText(LT(204));
    ListBox1->setToolTip(LT(205));
    Btn_OK->setToolTip(LT(206));
    Btn_Cancel->setToolTip(LT(207));
}
