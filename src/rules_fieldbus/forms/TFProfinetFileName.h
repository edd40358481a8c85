#pragma once
// The file-name dialog of the PROFINET description file: the name is a
// fixed prefix of the edition, the user's part and a fixed date suffix taken
// when the dialog is created (at program start). Created at start, it builds
// its widgets when first shown.
#include "common/forms/base_form.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QToolButton;

class TFProfinetFileName : public TBaseForm {
    Q_OBJECT
public:
    explicit TFProfinetFileName(QWidget *parent = nullptr, const QDate &start_date = QDate::currentDate());
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    QString Name_File_XML; // the composed description file name (result on OK)

    // Widgets (nullptr until built).

    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *L_XML_Fix1 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *E_XML_User = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *L_XML_Fix2 = nullptr;
    QWidget *P_Button = nullptr;
    QToolButton *Btn_OK = nullptr;
    QToolButton *Btn_Cancel = nullptr;

public slots:
    void Btn_OKClick();

private:
    QString fix1_; // the fixed parts, taken at creation
    QString fix2_;
};

extern TFProfinetFileName *FProfinetFileName;
