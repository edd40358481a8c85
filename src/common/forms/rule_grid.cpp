#include "common/forms/rule_grid.h"
#include "common/ucomon.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

// Role holding the text of a check column's cell ("Y"/"N").
constexpr int Check_Text_Role = Qt::UserRole + 1;
// Role marking a check-box cell of a check-box table.
constexpr int Check_Box_Role = Qt::UserRole + 2;

class ComboDelegate : public QStyledItemDelegate {
public:
    ComboDelegate(const QStringList &items, bool editable, QObject *parent)
        : QStyledItemDelegate(parent), items_(items), editable_(editable)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->addItems(items_);
        box->setEditable(editable_);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<QComboBox *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        const int i = box->findText(text);
        if (i >= 0)
            box->setCurrentIndex(i);
        else if (editable_)
            box->setEditText(text);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }

private:
    QStringList items_;
    bool editable_;
};

} // namespace

TRuleGrid::TRuleGrid(QWidget *parent) : QTableWidget(parent)
{
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The header double click is governed by the option, not by the view.
    disconnect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int section) { Grid_DblClick_AutoSize(this, 0, section); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { Grid_DblClick_AutoSize(this, 0, section); });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { Grid_DblClick_AutoSize(this, r + 1, c); });
    connect(this, &QTableWidget::itemChanged, this, &TRuleGrid::on_item_changed);
}

void TRuleGrid::Setup(int data_rows, const QStringList &visible_headers, int hidden_columns)
{
    updating_ = true;
    clear();
    check_cols_.clear();
    for (int c = 0; c < columnCount(); ++c) {
        if (QAbstractItemDelegate *d = itemDelegateForColumn(c)) {
            setItemDelegateForColumn(c, nullptr);
            d->deleteLater();
        }
        setColumnHidden(c, false);
    }
    visible_cols_ = int(visible_headers.size()) + 1;
    hidden_cols_ = qMax(0, hidden_columns);
    const int cols = visible_cols_ + hidden_cols_;
    setRowCount(qMax(0, data_rows));
    setColumnCount(cols);
    QStringList headers;
    headers << QString() << visible_headers;
    for (int c = visible_cols_; c < cols; ++c)
        headers << QString();
    setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rowCount(); ++r) {
        auto *num = new QTableWidgetItem(QString::number(r + 1));
        num->setFlags(Qt::ItemIsEnabled);
        num->setBackground(palette().color(QPalette::Button));
        setItem(r, 0, num);
        for (int c = 1; c < cols; ++c)
            setItem(r, c, new QTableWidgetItem);
    }
    for (int c = visible_cols_; c < cols; ++c)
        setColumnHidden(c, true);
    updating_ = false;
}

QTableWidgetItem *TRuleGrid::cell(int col, int row) const
{
    if (row < 1 || row > rowCount() || col < 0 || col >= columnCount())
        return nullptr;
    return item(row - 1, col);
}

QString TRuleGrid::Cells(int col, int row) const
{
    if (row == 0) {
        const QTableWidgetItem *h = horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem *it = cell(col, row);
    if (!it)
        return QString();
    if (Is_Check_Column(col))
        return it->data(Check_Text_Role).toString();
    return it->text();
}

void TRuleGrid::Set_Cells(int col, int row, const QString &text)
{
    if (col == 0)
        return; // the row numbers stay
    if (row == 0) {
        Set_Header(col, text);
        return;
    }
    QTableWidgetItem *it = cell(col, row);
    if (!it)
        return;
    updating_ = true;
    if (Is_Check_Column(col)) {
        it->setData(Check_Text_Role, text);
        it->setCheckState(text == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked);
    } else {
        it->setText(text);
    }
    updating_ = false;
}

void TRuleGrid::Set_Header(int col, const QString &text)
{
    if (col < 0 || col >= columnCount())
        return;
    QTableWidgetItem *h = horizontalHeaderItem(col);
    if (!h) {
        h = new QTableWidgetItem;
        setHorizontalHeaderItem(col, h);
    }
    h->setText(text);
}

void TRuleGrid::Set_Current(int col, int row)
{
    setCurrentCell(row - 1, col);
}

void TRuleGrid::Set_Check_Column(int col)
{
    if (col < 1 || col >= columnCount())
        return;
    updating_ = true;
    check_cols_.insert(col);
    for (int r = 1; r <= rowCount(); ++r) {
        QTableWidgetItem *it = cell(col, r);
        const QString text = it->text();
        it->setText(QString());
        it->setFlags((it->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        it->setData(Check_Text_Role, text);
        it->setCheckState(text == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked);
    }
    updating_ = false;
}

void TRuleGrid::Set_Combo_Column(int col, const QStringList &items, bool editable)
{
    if (col < 1 || col >= columnCount())
        return;
    QAbstractItemDelegate *old = itemDelegateForColumn(col);
    setItemDelegateForColumn(col, new ComboDelegate(items, editable, this));
    if (old)
        old->deleteLater();
}

void TRuleGrid::Set_Read_Only_Column(int col, bool read_only)
{
    if (col < 1 || col >= columnCount())
        return;
    for (int r = 1; r <= rowCount(); ++r) {
        QTableWidgetItem *it = cell(col, r);
        it->setFlags(read_only ? it->flags() & ~Qt::ItemIsEditable : it->flags() | Qt::ItemIsEditable);
    }
}

void TRuleGrid::Add_Check_Box(int col, int row, bool checked)
{
    QTableWidgetItem *it = cell(col, row);
    if (!it || col == 0 || Is_Check_Column(col))
        return;
    updating_ = true;
    it->setData(Check_Box_Role, true);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    updating_ = false;
}

void TRuleGrid::Remove_Check_Box(int col, int row)
{
    QTableWidgetItem *it = cell(col, row);
    if (!it || !Has_Check_Box(col, row))
        return;
    updating_ = true;
    it->setData(Check_Box_Role, QVariant());
    it->setData(Qt::CheckStateRole, QVariant());
    it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
    updating_ = false;
}

bool TRuleGrid::Has_Check_Box(int col, int row) const
{
    const QTableWidgetItem *it = cell(col, row);
    return it && it->data(Check_Box_Role).toBool();
}

bool TRuleGrid::Is_Checked(int col, int row) const
{
    const QTableWidgetItem *it = cell(col, row);
    return it && (Has_Check_Box(col, row) || Is_Check_Column(col)) && it->checkState() == Qt::Checked;
}

void TRuleGrid::Set_Checked(int col, int row, bool checked)
{
    if (Is_Check_Column(col)) {
        Set_Cells(col, row, checked ? QStringLiteral("Y") : QStringLiteral("N"));
        return;
    }
    QTableWidgetItem *it = cell(col, row);
    if (!it || !Has_Check_Box(col, row))
        return;
    updating_ = true;
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    updating_ = false;
}

void TRuleGrid::Set_Cell_Color(int col, int row, const QColor &color)
{
    if (QTableWidgetItem *it = cell(col, row))
        it->setBackground(color);
}

QColor TRuleGrid::Cell_Color(int col, int row) const
{
    const QTableWidgetItem *it = cell(col, row);
    if (!it || it->background().style() == Qt::NoBrush)
        return QColor();
    return it->background().color();
}

void TRuleGrid::on_item_changed(QTableWidgetItem *it)
{
    if (updating_ || !Is_Check_Column(it->column()))
        return;
    // The user clicked a check column's box: its text follows the state.
    const bool checked = it->checkState() == Qt::Checked;
    if (checked != (it->data(Check_Text_Role).toString() == QLatin1String("Y"))) {
        updating_ = true;
        it->setData(Check_Text_Role, checked ? QStringLiteral("Y") : QStringLiteral("N"));
        updating_ = false;
    }
}

void TRuleGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        int key = 13;
        Grid_KeyPress_Jump(this, key);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void Grid_Delete_Row(int row, TRuleGrid *grid)
{
    Row_Table_Delete(*grid, row);
}

void Grid_Insert_Row(int row, TRuleGrid *grid, bool enable)
{
    Row_Table_Insert(*grid, row, enable);
}

void Grid_Copy_Row(TRuleGrid *grid, int row)
{
    Row_Table_Copy(*grid, row);
}

void Grid_Paste_Row(TRuleGrid *grid, int row, bool copied)
{
    Row_Table_Paste(*grid, row, copied);
}

void Grid_Delete_Row_CB(int row, TRuleGrid *grid, bool enable)
{
    Row_Table_Delete_CB(*grid, row, enable);
}

void Grid_Insert_Row_CB(int row, TRuleGrid *grid, bool enable)
{
    Row_Table_Insert_CB(*grid, row, enable);
}

void Grid_Copy_Row_CB(TRuleGrid *grid, int row)
{
    Row_Table_Copy_CB(*grid, row);
}

void Grid_Paste_Row_CB(TRuleGrid *grid, int row, bool copied)
{
    Row_Table_Paste_CB(*grid, row, copied);
}

void Grid_DblClick_AutoSize(TRuleGrid *grid, int row, int col)
{
    if (Double_Click_Auto_Size && row == 0 && col >= 0 && col < grid->columnCount())
        grid->resizeColumnToContents(col);
}

void Grid_KeyPress_Jump(TRuleGrid *grid, int &key)
{
    if (!Enable_Jump_Field_Tables || key != 13)
        return;
    const int col = grid->Col();
    const int row = grid->Row();
    if (col > 0 && row > 0) {
        if (col < grid->Col_Count() - 1)
            grid->Set_Current(col + 1, row);
        else
            grid->Set_Current(1, row < grid->Row_Count() - 1 ? row + 1 : 1);
    }
    key = 0;
}
