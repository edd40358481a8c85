#pragma once
// The IODD catalog dialog: lists the device descriptions of the catalog
// folder (IODD_Catalog_Path) by vendor, device and file name, adds a file to
// the folder, and returns the chosen one. Callers show it modally; with the
// result Accepted the chosen file name is Selected_File_Name() (the
// "FileName" cell of the grid's current row).
//
// The listing itself is the core's Read_Catalog (iolink/iodd_catalog.h),
// which the live view's search uses too. The widgets are built at the first
// showing (or by Ensure_Built).
#include "common/forms/base_form.h"
#include "common/forms/rule_grid.h"

class QLabel;
class QPushButton;

class TFIOLink_IODD_Catalog : public TBaseForm {
    Q_OBJECT
public:
    explicit TFIOLink_IODD_Catalog(QWidget *parent = nullptr);
    void Set_Lang() override;

    void Ensure_Built() override;
    bool Is_Built() const { return built_; }

    // The showing: the grid emptied to one row, then the catalog read.
    void FormShow();
    // Fills the grid from the catalog folder: one row per listed
    // description, one empty row when there is none; row 1 becomes current.
    void Read_Catalog();
    void Btn_OKClick();
    void Btn_Add_IODDClick();
    void ASG_IODD_CatDblClickCell(int col, int row);

    // The "FileName" cell of the current row ("" when there is none).
    QString Selected_File_Name() const;

    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    TRuleGrid *ASG_IODD_Cat = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    QPushButton *Btn_Add_IODD = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool built_ = false;
};

extern TFIOLink_IODD_Catalog *FIOLink_IODD_Catalog;
