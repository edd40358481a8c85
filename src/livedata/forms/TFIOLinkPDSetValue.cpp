#include "livedata/forms/TFIOLinkPDSetValue.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/lang_texts.h"
#include "common/ucomon.h"

TFIOLinkPDSetValue *FIOLinkPDSetValue = nullptr;

namespace {

constexpr int Client_Width = 290, Client_Height = 150;

template <class T> T *make(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    T *t = new T(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(x, y, w, h);
    return t;
}

} // namespace

TFIOLinkPDSetValue::TFIOLinkPDSetValue(QWidget *parent) : TBaseForm(parent)
{
    setObjectName(QStringLiteral("FIOLinkPDSetValue"));
    setFixedSize(Client_Width, Client_Height);
    P_Title = make<QWidget>(this, "P_Title", 0, 0, Client_Width, 50);
    L_SW_Code = make<QLabel>(P_Title, "L_SW_Code", 8, 2, Client_Width - 16, 26);
    L_SW_Desc = make<QLabel>(P_Title, "L_SW_Desc", 8, 30, Client_Width - 16, 18);
    L_Value = make<QLabel>(this, "L_Value", 8, 62, 80, 18);
    E_Value = make<QLineEdit>(this, "E_Value", 96, 60, 186, 22);
    CB_Value = make<QComboBox>(this, "CB_Value", 96, 60, 186, 22);
    CB_Value->hide();
    Btn_OK = make<QPushButton>(this, "Btn_OK", Client_Width - 216, Client_Height - 34, 100, 26);
    Btn_Cancel = make<QPushButton>(this, "Btn_Cancel", Client_Width - 108, Client_Height - 34, 100, 26);
    L_SW_Code->setText(SW_Code_Caption);
    Set_Lang();
}

void TFIOLinkPDSetValue::Set_Lang()
{
    setWindowTitle(LT(5300));
    L_SW_Desc->setText(LT(5301));
    Btn_OK->setText(LT(5302));
    Btn_Cancel->setText(LT(5303));
    Btn_OK->setToolTip(LT(5304));
    Btn_Cancel->setToolTip(LT(5305));
    L_Value->setText(LT(5306));
}
