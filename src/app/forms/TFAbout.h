#pragma once
#include "common/forms/base_form.h"

class QLabel;
class QToolButton;

// About dialog: product, software code, version and document code of the
// edition, with the maker's picture and web address. Created at start, it
// builds its widgets when first shown (or by Ensure_Built).
class TFAbout : public TBaseForm {
    Q_OBJECT
public:
    explicit TFAbout(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    // Fills the labels for Device_Type and sets the client size.
    void FormShow();
    // Opens the edition's web page (web label and pictures).
    void Label4Click();
    // The web page the dialog opens for an edition ("" for none).
    static QString Web_Page_Url(int device_type);

    // Widgets (nullptr until built).
    QLabel *Image2 = nullptr;
    QLabel *I_Kelmor = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label4 = nullptr;
    QToolButton *LbButton1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TFAbout *FAbout;
