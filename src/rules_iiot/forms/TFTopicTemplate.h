#pragma once
// The topic template editor: one template (or topic) text of the MQTT topic
// tables edited at full size, above the list of keywords it may use. The
// caller sets TopicTemplate and Pub_Sub, puts the text with Set_Text, shows
// the form modally and, on OK, takes Text() back. Created at start, it builds
// its widgets when first shown.
#include "common/forms/base_form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class TRuleGrid;

class TFTopicTemplate : public TBaseForm {
    Q_OBJECT
public:
    explicit TFTopicTemplate(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;

    int TopicTemplate = 0; // non-zero: a template; 0: a topic
    int Pub_Sub = 0;       // 0: publish table; 1: subscribe table

    // The text to edit (its line breaks shown as lines).
    void Set_Text(const QString &text);
    // The text as edited: the text given when it was not changed, else the
    // editor's lines joined by CR LF.
    QString Text() const;

    void FormShow();
    void Laod_Keywords();

    // Widgets (nullptr until built).
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QWidget *Panel1 = nullptr;
    QPlainTextEdit *RE_TopicTemplate = nullptr;
    QSplitter *Splitter1 = nullptr;
    QWidget *P_Legend = nullptr;
    QLabel *L_List_Keywords = nullptr;
    TRuleGrid *ASG_Keywords = nullptr;
    QWidget *P_Button = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Lay_Out();
    QString given_;
};

extern TFTopicTemplate *FTopicTemplate;
