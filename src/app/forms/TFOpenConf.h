#pragma once
#include "common/forms/base_form.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// Lists the configurations in PROJECTS and lets the user choose one.
// Created at start, it builds its widgets when first shown (or by
// Ensure_Built); the list and the choice are plain members.
class TFOpenConf : public TBaseForm {
    Q_OBJECT
public:
    explicit TFOpenConf(QWidget *parent = nullptr);
    void Set_Lang() override;
    // Builds the widgets now (a showing does it otherwise; start-up stays light).
    void Ensure_Built() override;
    void Load_Existing_Configuration();
    int Search_Open_Conf(const QString &name) const;

    QStringList SL;    // configuration names found at the last show
    QString Name_Conf; // the chosen configuration (result)

    // Widgets (nullptr until built).
    QWidget *P_Title = nullptr;
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QWidget *P_Button = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Place_Widgets();
};

extern TFOpenConf *FOpenConf;
