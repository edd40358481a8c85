#include "common/forms/rule_grid.h"
#include "common/forms/ctrl_tab.h"
#include "common/forms/focus_mark.h"
#include "common/ucomon.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyleOption>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int Default_Column_Width = 64;
constexpr int Number_Column_Width = 36;
constexpr int Default_Row_Height = 22;

// The focus mark of the dialogs' controls (as the parameters form's buttons
// show it) frames an open cell editor. Each style names its own class only:
// the line edit inside an editable list keeps the list's one frame.
const QString &Line_Editor_Style()
{
    static const QString style = QStringLiteral("QLineEdit { border: %1; padding: 0px; }").arg(Focus_Mark_Border());
    return style;
}

const QString &List_Editor_Style()
{
    static const QString style = QStringLiteral("QComboBox { border: %1; }").arg(Focus_Mark_Border());
    return style;
}

// The share of the selection colour in the tint of a selected cell of a
// grid without the focus.
constexpr qreal Unfocused_Tint = 0.25;

QColor Mix(const QColor &a, const QColor &b, qreal share_of_b)
{
    const auto mix = [share_of_b](int x, int y) { return int(x + (y - x) * share_of_b + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

const QString &Yes_Text()
{
    static const QString y = QStringLiteral("Y");
    return y;
}

// A key that produces no text of its own: a modifier, a lock key, a dead
// key (its accent comes with the next key).
bool Is_Textless_Key(const QKeyEvent *event)
{
    if (!event->text().isEmpty())
        return false;
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_unknown: return true;
    default: return event->key() >= Qt::Key_Dead_Grave && event->key() <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

// The editor of a cell whose list takes only its items. What is typed,
// blanks included, selects the item equal to it or else the first that
// begins with it (case ignored); while no item begins with it, the value is
// the one the cell had when the typing began. The text is the one the keys
// produce: a key that produces none (Shift before a capital, the lock keys)
// leaves it as it is. Backspace takes back the last key typed. The keys of
// a plain combo box would open the list on a blank and jump from item to
// item on each letter.
class TGridCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (Is_Textless_Key(event)) {
            QComboBox::keyPressEvent(event);
            return;
        }
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const QString text = event->text();
        if (plain && event->key() == Qt::Key_Backspace) {
            if (!typed_.isEmpty()) {
                typed_.chop(1);
                Select_Typed();
            }
            event->accept();
            return;
        }
        if (plain && !text.isEmpty() && text.at(0).isPrint()) {
            if (typed_.isEmpty())
                before_ = currentIndex();
            typed_ += text;
            Select_Typed();
            event->accept();
            return;
        }
        typed_.clear(); // the arrows and the other keys act as they do
        QComboBox::keyPressEvent(event);
    }

private:
    void Select_Typed()
    {
        int found = -1;
        if (!typed_.isEmpty()) {
            for (int i = 0; i < count() && found < 0; ++i)
                if (itemText(i).compare(typed_, Qt::CaseInsensitive) == 0)
                    found = i;
            for (int i = 0; i < count() && found < 0; ++i)
                if (itemText(i).startsWith(typed_, Qt::CaseInsensitive))
                    found = i;
        }
        setCurrentIndex(found >= 0 ? found : before_);
    }

    QString typed_;
    int before_ = -1;
};

} // namespace

// The grid's texts and settings. Texts are kept per column and only once a
// cell of the column is not empty; settings of single cells in a hash.
class TRuleGridModel : public QAbstractTableModel {
public:
    struct Column {
        QString header;
        QString hint;
        bool check = false;
        bool read_only = false;
        bool has_items = false;
        bool editable = false;
        QStringList items;
        std::function<QStringList(int)> items_by_row;
        int max_length = 0;
        QString sample;                   // the widest text the column is made for
        mutable int need = -1;            // Content_Width_Need, once measured
        bool double_click_action = false; // a double click does not open the editor
        QColor color;
        bool has_alignment = false;
        Qt::Alignment alignment;
    };
    struct Cell {
        qint8 read_only = -1; // -1: the column's setting
        bool check_box = false;
        bool checked = false;
        bool has_items = false;
        bool editable = false;
        QStringList items;
        QColor color;
        bool empty() const { return read_only < 0 && !check_box && !has_items && !color.isValid(); }
    };

    explicit TRuleGridModel(TRuleGrid *grid) : QAbstractTableModel(grid), grid_(grid) {}

    static quint64 Key(int col, int row) { return (quint64(quint32(row)) << 32) | quint32(col); }

    bool Valid(int col, int row) const { return row >= 1 && row <= rows_ && col >= 0 && col < cols_.size(); }
    bool Is_Number(int col) const { return numbered_ && col == 0; }

    const Cell *Find(int col, int row) const
    {
        const auto it = cells_.constFind(Key(col, row));
        return it == cells_.cend() ? nullptr : &it.value();
    }
    Cell &Edit(int col, int row) { return cells_[Key(col, row)]; }
    void Drop_If_Empty(int col, int row)
    {
        const auto it = cells_.find(Key(col, row));
        if (it != cells_.end() && it->empty())
            cells_.erase(it);
    }

    QString Text(int col, int row) const
    {
        if (Is_Number(col))
            return number_text_.isEmpty() ? QString::number(row) : number_text_.at(row - 1);
        const QVector<QString> &v = text_.at(col);
        return v.isEmpty() ? QString() : v.at(row - 1);
    }
    // Stores a text without telling the view.
    void Store(int col, int row, const QString &text)
    {
        QVector<QString> &v = text_[col];
        if (v.isEmpty()) {
            if (text.isEmpty())
                return;
            v.resize(rows_);
        }
        v[row - 1] = text;
    }
    void Changed(int col, int row)
    {
        if (held_ > 0) {
            held_change_ = true;
            return;
        }
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i);
    }
    void Changed_All()
    {
        if (held_ > 0) {
            held_change_ = true;
            return;
        }
        if (rows_ > 0 && !cols_.isEmpty())
            emit dataChanged(index(0, 0), index(rows_ - 1, int(cols_.size()) - 1));
    }
    void Changed_Column(int col)
    {
        if (held_ > 0) {
            held_change_ = true;
            return;
        }
        if (rows_ > 0)
            emit dataChanged(index(0, col), index(rows_ - 1, col));
    }
    void Hold() { ++held_; }
    void Release()
    {
        if (held_ > 0 && --held_ == 0 && held_change_) {
            held_change_ = false;
            Changed_All();
        }
    }

    bool Read_Only(int col, int row) const
    {
        if (Is_Number(col))
            return true;
        if (const Cell *c = Find(col, row); c && c->read_only >= 0)
            return c->read_only > 0;
        return cols_.at(col).read_only;
    }

    bool Has_Items(int col, int row) const
    {
        if (const Cell *c = Find(col, row); c && c->has_items)
            return true;
        const Column &k = cols_.at(col);
        return k.has_items || bool(k.items_by_row);
    }
    QStringList Items(int col, int row, bool *editable = nullptr) const
    {
        if (const Cell *c = Find(col, row); c && c->has_items) {
            if (editable)
                *editable = c->editable;
            return c->items;
        }
        const Column &k = cols_.at(col);
        if (editable)
            *editable = k.editable;
        if (k.items_by_row)
            return k.items_by_row(row);
        return k.items;
    }

    void Lay_Out(int rows, int cols, bool numbered, const QColor &number_background)
    {
        beginResetModel();
        rows_ = qMax(0, rows);
        numbered_ = numbered;
        cols_ = QVector<Column>(qMax(0, cols));
        text_ = QVector<QVector<QString>>(cols_.size());
        number_text_.clear();
        cells_.clear();
        number_background_ = number_background;
        endResetModel();
    }

    void Set_Rows(int rows)
    {
        rows = qMax(0, rows);
        if (rows == rows_)
            return;
        if (rows > rows_) {
            beginInsertRows(QModelIndex(), rows_, rows - 1);
            for (int r = rows_ + 1; r <= rows && !number_text_.isEmpty(); ++r)
                number_text_ << QString::number(r);
            rows_ = rows;
            for (QVector<QString> &v : text_)
                if (!v.isEmpty())
                    v.resize(rows_);
            endInsertRows();
            return;
        }
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        if (!number_text_.isEmpty())
            number_text_.resize(rows_);
        for (QVector<QString> &v : text_)
            if (!v.isEmpty())
                v.resize(rows_);
        for (auto it = cells_.begin(); it != cells_.end();) {
            if (int(it.key() >> 32) > rows_)
                it = cells_.erase(it);
            else
                ++it;
        }
        endRemoveRows();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(cols_.size());
    }

    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid())
            return QVariant();
        const int col = i.column();
        const int row = i.row() + 1;
        const Column &k = cols_.at(col);
        switch (role) {
        case Qt::DisplayRole:
            if (k.check && !Is_Number(col))
                return QVariant(); // the box shows the text
            return Text(col, row);
        case Qt::EditRole: return Text(col, row);
        case Qt::CheckStateRole:
            if (Is_Number(col))
                return QVariant();
            if (k.check)
                return int(Text(col, row) == Yes_Text() ? Qt::Checked : Qt::Unchecked);
            if (const Cell *c = Find(col, row); c && c->check_box)
                return int(c->checked ? Qt::Checked : Qt::Unchecked);
            return QVariant();
        case Qt::BackgroundRole:
            if (const Cell *c = Find(col, row); c && c->color.isValid())
                return QBrush(c->color);
            if (k.color.isValid())
                return QBrush(k.color);
            if (Is_Number(col))
                return QBrush(number_background_);
            return QVariant();
        case Qt::TextAlignmentRole:
            if (k.has_alignment)
                return int(k.alignment);
            if (Is_Number(col))
                return int(Qt::AlignCenter);
            return QVariant();
        default: return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical)
            return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
        if (section < 0 || section >= cols_.size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return cols_.at(section).header;
        if (role == Qt::ToolTipRole && !cols_.at(section).hint.isEmpty())
            return cols_.at(section).hint;
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        if (!i.isValid())
            return Qt::NoItemFlags;
        const int col = i.column();
        const int row = i.row() + 1;
        if (Is_Number(col))
            return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (Read_Only(col, row))
            return f;
        if (cols_.at(col).check)
            return f | Qt::ItemIsUserCheckable;
        f |= Qt::ItemIsEditable;
        if (const Cell *c = Find(col, row); c && c->check_box)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    // Only the view calls this: it is the user's edit.
    bool setData(const QModelIndex &i, const QVariant &value, int role) override
    {
        if (!i.isValid())
            return false;
        const int col = i.column();
        const int row = i.row() + 1;
        if (Read_Only(col, row))
            return false;
        if (role == Qt::EditRole) {
            if (cols_.at(col).check)
                return false;
            const QString text = value.toString();
            if (text == Text(col, row))
                return true;
            Store(col, row, text);
            Changed(col, row);
            emit grid_->Cell_Edited(col, row);
            return true;
        }
        if (role == Qt::CheckStateRole) {
            const bool on = value.toInt() == int(Qt::Checked);
            if (cols_.at(col).check) {
                Store(col, row, on ? Yes_Text() : QStringLiteral("N"));
            } else if (const Cell *c = Find(col, row); c && c->check_box) {
                Edit(col, row).checked = on;
            } else {
                return false;
            }
            Changed(col, row);
            emit grid_->Check_Clicked(col, row, on);
            emit grid_->Cell_Edited(col, row);
            return true;
        }
        return false;
    }

    TRuleGrid *grid_;
    int rows_ = 0;
    int held_ = 0;             // Hold_Changes depth
    bool held_change_ = false; // a change came while held
    bool numbered_ = true;
    QVector<Column> cols_;
    QVector<QVector<QString>> text_;
    QVector<QString> number_text_; // column 0 of a numbered grid; empty: the row numbers
    QHash<quint64, Cell> cells_;
    QColor number_background_;
};

// Editors of the cells: drop-down lists and line edits; check columns drawn
// and toggled with the box in the middle of the cell.
class TRuleGridDelegate : public QStyledItemDelegate {
public:
    explicit TRuleGridDelegate(TRuleGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column();
        const int row = index.row() + 1;
        TRuleGridModel *m = grid_->model_;
        if (m->Has_Items(col, row)) {
            bool editable = false;
            const QStringList items = m->Items(col, row, &editable);
            QComboBox *box = editable ? new QComboBox(parent) : new TGridCombo(parent);
            box->addItems(items);
            box->setEditable(editable);
            if (const int max = m->cols_.at(col).max_length; editable && max > 0)
                box->lineEdit()->setMaxLength(max);
            box->setMaxVisibleItems(16);
            box->setStyleSheet(List_Editor_Style());
            return box;
        }
        auto *edit = qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
        if (!edit)
            edit = new QLineEdit(parent);
        if (const int max = m->cols_.at(col).max_length; max > 0)
            edit->setMaxLength(max);
        edit->setStyleSheet(Line_Editor_Style());
        TRuleGrid *grid = grid_;
        QObject::connect(edit, &QLineEdit::textEdited, grid,
                         [grid, col, row](const QString &text) { emit grid->Cell_Typing(col, row, text); });
        return edit;
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        auto *box = qobject_cast<QComboBox *>(editor);
        if (!box)
            return;
        // A list narrower than its items spreads over the cells to its right
        // (to its left at the table's right edge), so that the item it
        // shows is read whole.
        QRect r = box->geometry();
        const int width = box->sizeHint().width();
        if (r.width() >= width)
            return;
        r.setWidth(width);
        if (const int right = box->parentWidget()->width(); r.right() >= right)
            r.moveRight(qMax(width, right) - 1);
        box->setGeometry(r);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const int i = box->findText(text);
            if (i >= 0)
                box->setCurrentIndex(i);
            else if (box->isEditable())
                box->setEditText(text);
            else
                box->setCurrentIndex(-1);
            return;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            edit->setText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const QString text = box->currentText();
            if (box->currentIndex() < 0 && !box->isEditable())
                return; // nothing chosen
            if (text == index.data(Qt::EditRole).toString())
                return;
            if (model->setData(index, text, Qt::EditRole))
                emit grid_->Combo_Changed(index.column(), index.row() + 1, box->findText(text));
            return;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            model->setData(index, edit->text(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        Paint_Cell(painter, option, index);
        if ((option.state & QStyle::State_Selected) && index == grid_->currentIndex() && !grid_->Shows_Focus()) {
            // The current cell of a grid without the focus: outlined.
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Active, QPalette::Highlight), 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

protected:
    // A selected cell of a grid without the focus is drawn with a pale tint
    // of the selection colour over its own background, its text as in any
    // cell; the grid with the focus draws it in the solid selection colour.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected) || grid_->Shows_Focus())
            return;
        option->state &= ~QStyle::State_Selected;
        const QColor under = option->backgroundBrush.style() != Qt::NoBrush
                                     ? option->backgroundBrush.color()
                                     : option->palette.color(QPalette::Active, QPalette::Base);
        option->backgroundBrush =
                Mix(under, option->palette.color(QPalette::Active, QPalette::Highlight), Unfocused_Tint);
    }

private:
    void Paint_Cell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        if (!Is_Check_Cell(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool checked = opt.checkState == Qt::Checked;
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        QStyleOptionViewItem box = option;
        box.rect = Check_Rect(option);
        box.state = option.state & ~QStyle::State_HasFocus;
        box.state |= checked ? QStyle::State_On : QStyle::State_Off;
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            box.state &= ~QStyle::State_Enabled;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, w);
    }

public:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (!Is_Check_Cell(index))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *me = static_cast<QMouseEvent *>(event);
            return me->button() == Qt::LeftButton && Check_Rect(option).contains(me->position().toPoint());
        }
        case QEvent::MouseButtonRelease: {
            const auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() != Qt::LeftButton || !Check_Rect(option).contains(me->position().toPoint()))
                return false;
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
            break;
        }
        default: return false;
        }
        const bool on = index.data(Qt::CheckStateRole).toInt() == int(Qt::Checked);
        return model->setData(index, int(on ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
    }

    // Keys of the dialog in an open editor: Ctrl+Tab and Ctrl+Shift+Tab
    // leave the table, Ctrl+PageDown and Ctrl+PageUp go on to the dialog
    // around the grid as from the grid itself (its pages turn; a list would
    // step through its items), each with what was typed stored first.
    // Shift+Tab sent as Tab with Shift goes back as Backtab does. The rest
    // as every editor has them.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool ctrl = key->modifiers() & Qt::ControlModifier;
            if (ctrl && (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                key->ignore(); // on to the editor's parents: the grid, then the dialog
                return true;
            }
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                if (ctrl) {
                    TRuleGrid *grid = grid_;
                    emit commitData(editor);
                    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                    Focus_Next_Control(grid, !back);
                    return true;
                }
                if (back) {
                    emit commitData(editor);
                    emit closeEditor(editor, QAbstractItemDelegate::EditPreviousItem);
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    bool Is_Check_Cell(const QModelIndex &index) const
    {
        const TRuleGridModel *m = grid_->model_;
        return index.isValid() && !m->Is_Number(index.column()) && m->cols_.at(index.column()).check;
    }
    static QRect Check_Rect(const QStyleOptionViewItem &option)
    {
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, w),
                         style->pixelMetric(QStyle::PM_IndicatorHeight, &option, w));
        return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
    }

    TRuleGrid *grid_;
};

TRuleGrid::TRuleGrid(QWidget *parent) : QTableView(parent), model_(new TRuleGridModel(this))
{
    setModel(model_);
    setItemDelegate(new TRuleGridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(16);
    verticalHeader()->setDefaultSectionSize(Default_Row_Height);
    horizontalHeader()->setDefaultSectionSize(Default_Column_Width);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Widths: the grid's own sizing is told from the user's, who drags on the
    // header (or double-clicks it).
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->viewport()->installEventFilter(this);
    viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int width) { Column_Resized(col, width); });
    // The header double click is governed by the option, not by the view.
    disconnect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int section) { Grid_DblClick_AutoSize(this, 0, section); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { Grid_DblClick_AutoSize(this, 0, section); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        click_edit_.stop(); // the click before it opens nothing of its own
        emit Cell_Double_Clicked(i.column(), i.row() + 1);
        Grid_DblClick_AutoSize(this, i.row() + 1, i.column());
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        const int col = i.column();
        const int row = i.row() + 1;
        if (Is_Numbered() && col == 0)
            Select_Row(row);
        emit Cell_Clicked(col, row);
    });
}

TRuleGrid::~TRuleGrid() = default;

void TRuleGrid::Lay_Out(int data_rows, const QStringList &headers, int hidden_columns, bool numbered)
{
    const int offset = numbered ? 1 : 0;
    visible_cols_ = int(headers.size()) + offset;
    hidden_cols_ = qMax(0, hidden_columns);
    const int cols = visible_cols_ + hidden_cols_;
    model_->Lay_Out(data_rows, cols, numbered, palette().color(QPalette::Button));
    for (int c = 0; c < headers.size(); ++c)
        model_->cols_[c + offset].header = headers.at(c);
    emit model_->headerDataChanged(Qt::Horizontal, 0, qMax(0, cols - 1));
    for (int c = 0; c < cols; ++c) {
        setColumnHidden(c, c >= visible_cols_);
        setColumnWidth(c, Default_Column_Width);
    }
    if (numbered && cols > 0)
        setColumnWidth(0, Number_Column_Width);
    least_widths_.clear(); // taken again at the next fitting
    held_widths_.clear();
    user_widths_.clear();
    fitted_width_ = -1;
    user_sized_ = false;
    if (isVisible())
        Keep_Header_Floors(); // else at the showing, after the layout's own widths
}

void TRuleGrid::Setup(int data_rows, const QStringList &visible_headers, int hidden_columns)
{
    Lay_Out(data_rows, visible_headers, hidden_columns, true);
}

void TRuleGrid::Setup_Unnumbered(int data_rows, const QStringList &headers) { Lay_Out(data_rows, headers, 0, false); }

bool TRuleGrid::Is_Numbered() const { return model_->numbered_; }

void TRuleGrid::Set_Data_Rows(int rows) { model_->Set_Rows(rows); }

int TRuleGrid::Data_Rows() const { return model_->rows_; }

int TRuleGrid::columnCount() const { return int(model_->cols_.size()); }

void TRuleGrid::Set_Column_Hidden(int col, bool hidden)
{
    if (col >= 0 && col < columnCount()) {
        setColumnHidden(col, hidden);
        Keep_Header_Floor(col);
    }
}

void TRuleGrid::Set_Row_Hidden(int row, bool hidden)
{
    if (row >= 1 && row <= Data_Rows())
        setRowHidden(row - 1, hidden);
}

QString TRuleGrid::Cells(int col, int row) const
{
    if (row == 0)
        return col >= 0 && col < columnCount() ? model_->cols_.at(col).header : QString();
    if (!model_->Valid(col, row))
        return QString();
    return model_->Text(col, row);
}

void TRuleGrid::Hold_Changes() { model_->Hold(); }

void TRuleGrid::Release_Changes() { model_->Release(); }

void TRuleGrid::Set_Cells(int col, int row, const QString &text)
{
    if (row == 0) {
        Set_Header(col, text);
        return;
    }
    if (!model_->Valid(col, row) || model_->Is_Number(col))
        return; // the row numbers stay
    model_->Store(col, row, text);
    model_->Changed(col, row);
}

void TRuleGrid::Set_Number_Text(int row, const QString &text)
{
    if (!Is_Numbered() || !model_->Valid(0, row))
        return;
    if (model_->number_text_.isEmpty()) {
        model_->number_text_.reserve(model_->rows_);
        for (int r = 1; r <= model_->rows_; ++r)
            model_->number_text_ << QString::number(r);
    }
    model_->number_text_[row - 1] = text;
    model_->Changed(0, row);
}

void TRuleGrid::Reset_Numbers()
{
    if (model_->number_text_.isEmpty())
        return;
    model_->number_text_.clear();
    model_->Changed_Column(0);
}

void TRuleGrid::Set_Header(int col, const QString &text)
{
    if (col < 0 || col >= columnCount())
        return;
    model_->cols_[col].header = text;
    emit model_->headerDataChanged(Qt::Horizontal, col, col);
    Keep_Header_Floor(col);
}

void TRuleGrid::Clear_Cells()
{
    for (QVector<QString> &v : model_->text_)
        v = QVector<QString>();
    model_->Changed_All();
}

void TRuleGrid::Fill_Column(int col, const QString &text)
{
    if (col < 0 || col >= columnCount() || model_->Is_Number(col))
        return;
    model_->text_[col] = text.isEmpty() ? QVector<QString>() : QVector<QString>(model_->rows_, text);
    model_->Changed_Column(col);
}

TRule_Rows TRuleGrid::Rows() const
{
    const int cols = columnCount();
    TRule_Rows out(Data_Rows());
    for (int r = 0; r < out.size(); ++r) {
        QStringList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row << model_->Text(c, r + 1);
        out[r] = row;
    }
    return out;
}

void TRuleGrid::Set_Rows(const TRule_Rows &rows)
{
    const int n = qMin(int(rows.size()), Data_Rows());
    const int first = First_Data_Column();
    for (int r = 0; r < n; ++r) {
        const QStringList &row = rows.at(r);
        for (int c = first; c < columnCount(); ++c)
            model_->Store(c, r + 1, c < row.size() ? row.at(c) : QString());
    }
    model_->Changed_All();
}

void TRuleGrid::Set_Current(int col, int row)
{
    if (!model_->Valid(col, row))
        return;
    setCurrentIndex(model_->index(row - 1, col));
}

void TRuleGrid::Select_Row(int row)
{
    if (!model_->Valid(0, row))
        return;
    const int last = columnCount() - 1;
    selectionModel()->setCurrentIndex(model_->index(row - 1, 0), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(model_->index(row - 1, 0), model_->index(row - 1, last)),
                             QItemSelectionModel::ClearAndSelect);
}

void TRuleGrid::Set_Check_Column(int col)
{
    if (col < First_Data_Column() || col >= columnCount())
        return;
    model_->cols_[col].check = true;
    model_->cols_[col].need = -1;
    model_->Changed_Column(col);
}

bool TRuleGrid::Is_Check_Column(int col) const
{
    return col >= 0 && col < columnCount() && !model_->Is_Number(col) && model_->cols_.at(col).check;
}

void TRuleGrid::Set_Combo_Column(int col, const QStringList &items, bool editable)
{
    if (col < First_Data_Column() || col >= columnCount())
        return;
    TRuleGridModel::Column &k = model_->cols_[col];
    if (!k.has_items || k.items != items) // the same items at each showing keep their measure
        k.need = -1;
    k.has_items = true;
    k.items = items;
    k.editable = editable;
    k.items_by_row = nullptr;
}

void TRuleGrid::Set_Combo_Items_By_Row(int col, std::function<QStringList(int row)> items, bool editable)
{
    if (col < First_Data_Column() || col >= columnCount())
        return;
    TRuleGridModel::Column &k = model_->cols_[col];
    k.has_items = false;
    k.items.clear();
    k.editable = editable;
    k.items_by_row = std::move(items);
    k.need = -1;
}

void TRuleGrid::Set_Cell_Combo(int col, int row, const QStringList &items, bool editable)
{
    if (!model_->Valid(col, row) || model_->Is_Number(col))
        return;
    TRuleGridModel::Cell &c = model_->Edit(col, row);
    c.has_items = true;
    c.items = items;
    c.editable = editable;
}

void TRuleGrid::Clear_Cell_Combo(int col, int row)
{
    if (!model_->Valid(col, row) || !model_->Find(col, row))
        return;
    TRuleGridModel::Cell &c = model_->Edit(col, row);
    c.has_items = false;
    c.items.clear();
    c.editable = false;
    model_->Drop_If_Empty(col, row);
}

bool TRuleGrid::Has_Combo(int col, int row) const
{
    return model_->Valid(col, row) && !model_->Is_Number(col) && model_->Has_Items(col, row);
}

QStringList TRuleGrid::Combo_Items(int col, int row) const
{
    return Has_Combo(col, row) ? model_->Items(col, row) : QStringList();
}

void TRuleGrid::Set_Max_Length(int col, int length)
{
    if (col >= 0 && col < columnCount()) {
        model_->cols_[col].max_length = qMax(0, length);
        model_->cols_[col].need = -1;
    }
}

int TRuleGrid::Max_Length(int col) const
{
    return col >= 0 && col < columnCount() ? model_->cols_.at(col).max_length : 0;
}

void TRuleGrid::Set_Column_Sample(int col, const QString &sample)
{
    if (col >= 0 && col < columnCount()) {
        model_->cols_[col].sample = sample;
        model_->cols_[col].need = -1;
    }
}

QString TRuleGrid::Column_Sample(int col) const
{
    return col >= 0 && col < columnCount() ? model_->cols_.at(col).sample : QString();
}

int TRuleGrid::Text_Width_Need(const QString &text) const
{
    // As the cell shows it, between the margins of an item. An editor that
    // opens on the cell takes more room than the cell when it needs it: a
    // line edit grows as it is typed in, a list is as wide as its items.
    return fontMetrics().horizontalAdvance(text)
           + 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
}

int TRuleGrid::Header_Width_Need(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    // As the header measures its sections: bold, the way the current
    // column's header is drawn.
    QHeaderView *h = horizontalHeader();
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.section = col;
    opt.text = model_->cols_.at(col).header;
    QFont bold = h->font();
    bold.setBold(true);
    opt.fontMetrics = QFontMetrics(bold);
    const int width = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width();
    return qMax(width, h->minimumSectionSize()); // no section is narrower
}

int TRuleGrid::Content_Width_Need(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    return qMax(Made_For_Width_Need(col), col < held_widths_.size() ? held_widths_.at(col) : 0);
}

int TRuleGrid::Made_For_Width_Need(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    if (model_->Is_Number(col))
        return Text_Width_Need(QString::number(qMax(1, Data_Rows())));
    const TRuleGridModel::Column &k = model_->cols_.at(col);
    if (k.need >= 0)
        return k.need;
    int need = 0;
    if (k.check) {
        need = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
               + 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    } else {
        const bool typed = !k.has_items || k.editable; // the column takes typed text
        if (!k.sample.isEmpty())
            need = Text_Width_Need(k.sample);
        else if (typed && k.max_length > 0)
            need = Text_Width_Need(QString(k.max_length, QLatin1Char('W')));
        if (k.has_items && !k.items.isEmpty()) {
            const QFontMetrics fm = fontMetrics();
            const QString *widest = nullptr;
            int widest_width = -1;
            for (const QString &item : k.items) {
                const int w = fm.horizontalAdvance(item);
                if (w > widest_width) {
                    widest_width = w;
                    widest = &item;
                }
            }
            need = qMax(need, Text_Width_Need(*widest));
        }
    }
    k.need = need;
    return need;
}

void TRuleGrid::Measure_Held_Texts()
{
    const int n = columnCount();
    held_widths_ = QVector<int>(n, 0);
    const QFontMetrics fm = fontMetrics();
    const int margins = Text_Width_Need(QString());
    for (int c = First_Data_Column(); c < n; ++c) {
        if (model_->cols_.at(c).check || isColumnHidden(c))
            continue;
        int widest = 0;
        const QString *last = nullptr;
        for (const QString &text : model_->text_.at(c)) {
            if (text.isEmpty() || (last && *last == text))
                continue; // rows of the same text are measured once
            last = &text;
            widest = qMax(widest, fm.horizontalAdvance(text));
        }
        if (widest > 0)
            held_widths_[c] = widest + margins;
    }
}

int TRuleGrid::Default_Width(int col) const
{
    return model_->Is_Number(col) ? Number_Column_Width : Default_Column_Width;
}

int TRuleGrid::Layout_Width(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    const int width =
            col < least_widths_.size() && least_widths_.at(col) >= 0 ? least_widths_.at(col) : columnWidth(col);
    return width == Default_Width(col) ? 0 : width; // the grid's own width is none of the layout's
}

void TRuleGrid::Set_Auto_Fit(bool on) { auto_fit_ = on; }

void TRuleGrid::Fit_Columns()
{
    Measure_Held_Texts();
    user_sized_ = false;
    user_widths_.clear();
    fitted_width_ = -1;
    if (isVisible() || !auto_fit_)
        Fit_To(viewport()->width());
}

namespace {

qint64 Sum(const QVector<int> &v)
{
    qint64 t = 0;
    for (int x : v)
        t += x;
    return t;
}

// Each entry from lo toward hi, by its share of what there is room for
// (room below the sum of hi - lo).
QVector<int> Spread(const QVector<int> &lo, const QVector<int> &hi, qint64 room)
{
    QVector<int> out = lo;
    const qint64 slack = Sum(hi) - Sum(lo);
    for (int i = 0; i < out.size() && slack > 0; ++i)
        out[i] += int(qint64(hi.at(i) - lo.at(i)) * room / slack);
    return out;
}

// Each entry from lo toward hi, the room shared evenly: an entry that needs
// less than an even share gets all it needs, and what it leaves goes to the
// others (room below the sum of hi - lo).
QVector<int> Share(const QVector<int> &lo, const QVector<int> &hi, qint64 room)
{
    QVector<int> out = lo;
    QVector<int> open; // the entries still short, the smallest lack first
    for (int i = 0; i < out.size(); ++i)
        if (hi.at(i) > lo.at(i))
            open << i;
    std::sort(open.begin(), open.end(), [&](int a, int b) { return hi.at(a) - lo.at(a) < hi.at(b) - lo.at(b); });
    for (int k = 0; k < open.size() && room > 0; ++k) {
        const int i = open.at(k);
        const qint64 even = room / (open.size() - k);
        const int give = int(qMin<qint64>(hi.at(i) - lo.at(i), even));
        out[i] += give;
        room -= give;
    }
    // What an even share leaves over in pixels goes to the last, widest ones.
    for (int k = int(open.size()) - 1; k >= 0 && room > 0; --k) {
        const int i = open.at(k);
        if (out.at(i) < hi.at(i)) {
            ++out[i];
            --room;
        }
    }
    return out;
}

} // namespace

void TRuleGrid::Fit_To(int width)
{
    const int n = columnCount();
    if (least_widths_.size() != n)
        least_widths_ = QVector<int>(n, -1);
    // Per shown column: floor, what it keeps in any case (the layout's
    // width, its header, what it is made for); full, with the texts it
    // holds; want, with the grid's own width when the layout gave none.
    QVector<int> cols, floor, full, want;
    for (int c = 0; c < n; ++c) {
        if (isColumnHidden(c))
            continue;
        if (least_widths_.at(c) < 0)
            least_widths_[c] = columnWidth(c); // the width set before any fitting
        const int f = qMax(qMax(Layout_Width(c), Header_Width_Need(c)), Made_For_Width_Need(c));
        const int t = qMax(f, Content_Width_Need(c));
        cols << c;
        floor << f;
        full << t;
        want << qMax(t, least_widths_.at(c));
    }
    if (cols.isEmpty() || width <= 0)
        return;
    // The spare width goes to the last shown text column.
    int stretch = int(cols.size()) - 1;
    for (int i = int(cols.size()) - 1; i >= 0; --i) {
        if (!model_->Is_Number(cols.at(i)) && !model_->cols_.at(cols.at(i)).check) {
            stretch = i;
            break;
        }
    }
    // A text held widens its column only with width no other column needs,
    // the last text column's (which takes what is left over) last; where the
    // room is short of the floors, the table scrolls.
    QVector<int> widths;
    if (Sum(want) <= width) {
        widths = want;
    } else if (Sum(full) <= width) {
        widths = Spread(full, want, width - Sum(full));
    } else if (Sum(floor) <= width) {
        QVector<int> first = full;
        first[stretch] = floor.at(stretch);
        widths = Share(floor, first, width - Sum(floor));
    } else {
        widths = floor;
    }
    const qint64 total = Sum(widths);
    if (total < width)
        widths[stretch] += int(width - total);
    // The columns that narrow first, so that the table never grows wider
    // than its room on the way (a scroll bar would come and go).
    fitting_ = true;
    for (bool narrowing : {true, false})
        for (int i = 0; i < cols.size(); ++i)
            if ((widths.at(i) < columnWidth(cols.at(i))) == narrowing && columnWidth(cols.at(i)) != widths.at(i))
                setColumnWidth(cols.at(i), widths.at(i));
    fitting_ = false;
    fitted_width_ = width;
    // A scroll bar that came or went on the way changed the room: once more.
    if (viewport()->width() != width && ++refits_ < 3)
        Fit_To(viewport()->width());
    refits_ = 0;
}

int TRuleGrid::Edge_Column(int model_row, bool first, Cell_Kind kind) const
{
    const int from = First_Data_Column();
    const int cols = columnCount();
    for (int i = from; i < cols; ++i) {
        const int c = first ? i : cols - 1 - i + from;
        if (isColumnHidden(c))
            continue;
        if (kind == Cell_Kind::Shown)
            return c;
        const QModelIndex index = model_->index(model_row, c);
        const Qt::ItemFlags takes = kind == Cell_Kind::Takes_Text ? Qt::ItemFlags(Qt::ItemIsEditable)
                                                                  : Qt::ItemIsEditable | Qt::ItemIsUserCheckable;
        if (model_->flags(index) & takes)
            return c;
    }
    return -1;
}

int TRuleGrid::First_Editable_Column(int row) const
{
    const int col = Edge_Column(row - 1, true, Cell_Kind::Takes_Text);
    return col >= 0 ? col : Edge_Column(row - 1, true, Cell_Kind::Shown);
}

void TRuleGrid::Focus_First_Cell()
{
    const int col = First_Editable_Column(1);
    if (col >= 0 && Data_Rows() > 0) {
        Set_Current(col, 1);
        scrollTo(currentIndex());
    }
    setFocus(Qt::OtherFocusReason);
}

bool TRuleGrid::Shows_Focus() const
{
    const QWidget *w = QApplication::focusWidget();
    return w && (w == this || isAncestorOf(w));
}

bool TRuleGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: header_pressed_ = true; break;
        case QEvent::MouseButtonRelease:
            header_pressed_ = static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
            break;
        default: break;
        }
    } else if (watched == viewport() && event->type() == QEvent::Resize) {
        if (auto_fit_ && !user_sized_ && !fitting_ && isVisible() && viewport()->width() != fitted_width_)
            Fit_To(viewport()->width());
    }
    return QTableView::eventFilter(watched, event);
}

void TRuleGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    Show_Current_Cell(event->reason());
    // The view makes a cell current on a Tab into the grid without
    // selecting it: the current cell is drawn as the selected one.
    Select_Current();
}

QItemSelectionModel::SelectionFlags TRuleGrid::Current_Selection() const
{
    return QItemSelectionModel::ClearAndSelect
           | (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
}

void TRuleGrid::Select_Current()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const bool selected = selectionBehavior() == SelectRows
                                  ? selectionModel()->isRowSelected(current.row(), QModelIndex())
                                  : selectionModel()->hasSelection();
    if (!selected)
        selectionModel()->select(current, Current_Selection());
}

QModelIndex TRuleGrid::Nearest_Shown_Cell(const QModelIndex &from) const
{
    const int rows = Data_Rows();
    const int start = from.isValid() ? from.row() : 0;
    int row = -1;
    for (int d = 0; d < rows && row < 0; ++d) {
        if (start + d < rows && !isRowHidden(start + d))
            row = start + d;
        else if (start - d >= 0 && !isRowHidden(start - d))
            row = start - d;
    }
    if (row < 0)
        return QModelIndex();
    // The same column when it is shown and takes typing there, else the
    // row's first cell that takes typing, else its first shown cell.
    if (from.isValid() && Takes_Typing(model_->index(row, from.column())))
        return model_->index(row, from.column());
    int col = Edge_Column(row, true, Cell_Kind::Takes_Typing);
    if (col < 0)
        col = Edge_Column(row, true, Cell_Kind::Shown);
    return col >= 0 ? model_->index(row, col) : QModelIndex();
}

namespace {

// The focus comes from the keys (Tab, Shift+Tab, Ctrl+Tab, a shortcut) or
// from the program (a page turned, a form giving it back): not from a
// click, nor given back as the window is activated again or a popup closes.
bool Focus_From_Keys_Or_Program(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: return true;
    default: return false;
    }
}

} // namespace

void TRuleGrid::Show_Current_Cell(Qt::FocusReason reason)
{
    // A click makes its own cell current; a window or a popup that gives the
    // focus back leaves the view where the user scrolled it.
    if (!Focus_From_Keys_Or_Program(reason) || Data_Rows() <= 0)
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid() || isRowHidden(current.row()) || isColumnHidden(current.column())) {
        QModelIndex shown = current.isValid() ? Nearest_Shown_Cell(current) : Next_Typing_Cell(QModelIndex(), true);
        if (!shown.isValid())
            shown = Nearest_Shown_Cell(QModelIndex());
        if (shown.isValid() && shown != current)
            selectionModel()->setCurrentIndex(shown, Current_Selection());
    }
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void TRuleGrid::mousePressEvent(QMouseEvent *event)
{
    click_edit_.stop(); // another click: no double click on the cell before
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    Make_Clicked_Cell_Current(index, event);
}

void TRuleGrid::Make_Clicked_Cell_Current(const QModelIndex &index, const QMouseEvent *event)
{
    // The view leaves the current cell where it was when the delegate takes
    // the press (the press on a check box).
    if (event->button() != Qt::LeftButton || !index.isValid() || index == currentIndex())
        return;
    const Qt::ItemFlags flags = model_->flags(index);
    if (!(flags & Qt::ItemIsEnabled) || !(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsSelectable))
        return;
    const bool scroll = hasAutoScroll();
    setAutoScroll(false); // the cell clicked stays under the mouse
    selectionModel()->setCurrentIndex(index, Current_Selection());
    setAutoScroll(scroll);
}

void TRuleGrid::Column_Resized(int col, int width)
{
    if (fitting_ || flooring_)
        return;
    if (header_pressed_) {
        // The user's own sizing: it stays, and a grid that fits itself no
        // longer does.
        if (user_widths_.size() != columnCount())
            user_widths_ = QVector<int>(columnCount(), 0);
        if (col >= 0 && col < columnCount())
            user_widths_[col] = width;
        user_sized_ = true;
        return;
    }
    // A width from code. A column being hidden is first sized to nothing
    // while still counted as shown: widening it then would leave its width
    // as a gap in the header; shown again, it gets back the width it had.
    if (width <= 0)
        return;
    if (col >= 0 && col < user_widths_.size() && user_widths_.at(col) != width)
        user_widths_[col] = 0; // the form's width now
    Keep_Header_Floor(col);
}

bool TRuleGrid::Has_User_Width(int col) const
{
    return col >= 0 && col < user_widths_.size() && user_widths_.at(col) > 0
           && columnWidth(col) == user_widths_.at(col);
}

void TRuleGrid::Keep_Header_Floor(int col)
{
    // A grid that fits itself keeps the floors in its fitting; the user's
    // own sizing is the user's.
    if (auto_fit_ || fitting_ || flooring_ || header_pressed_ || col < 0 || col >= columnCount() || isColumnHidden(col)
        || Has_User_Width(col))
        return;
    const int need = Header_Width_Need(col);
    if (columnWidth(col) >= need)
        return;
    flooring_ = true;
    setColumnWidth(col, need);
    flooring_ = false;
}

void TRuleGrid::Keep_Header_Floors()
{
    for (int c = 0; c < columnCount(); ++c)
        Keep_Header_Floor(c);
}

void TRuleGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    Keep_Header_Floors();
    if (auto_fit_ && !user_sized_ && viewport()->width() != fitted_width_)
        Fit_To(viewport()->width());
}

void TRuleGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        for (const TRuleGridModel::Column &k : model_->cols_)
            k.need = -1;
        if (!held_widths_.isEmpty())
            Measure_Held_Texts();
        fitted_width_ = -1;
    }
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Keep_Header_Floors();
}

void TRuleGrid::Set_Read_Only_Column(int col, bool read_only)
{
    if (col < First_Data_Column() || col >= columnCount())
        return;
    model_->cols_[col].read_only = read_only;
    for (auto it = model_->cells_.begin(); it != model_->cells_.end();) {
        if (int(it.key() & 0xFFFFFFFFu) == col) {
            it->read_only = -1;
            if (it->empty()) {
                it = model_->cells_.erase(it);
                continue;
            }
        }
        ++it;
    }
    model_->Changed_Column(col);
}

void TRuleGrid::Set_Read_Only(int col, int row, bool read_only)
{
    if (!model_->Valid(col, row) || model_->Is_Number(col))
        return;
    model_->Edit(col, row).read_only = read_only ? 1 : 0;
    model_->Changed(col, row);
}

bool TRuleGrid::Is_Read_Only(int col, int row) const { return !model_->Valid(col, row) || model_->Read_Only(col, row); }

void TRuleGrid::Add_Check_Box(int col, int row, bool checked)
{
    if (!model_->Valid(col, row) || model_->Is_Number(col) || Is_Check_Column(col))
        return;
    TRuleGridModel::Cell &c = model_->Edit(col, row);
    c.check_box = true;
    c.checked = checked;
    model_->Changed(col, row);
}

void TRuleGrid::Remove_Check_Box(int col, int row)
{
    if (!Has_Check_Box(col, row))
        return;
    TRuleGridModel::Cell &c = model_->Edit(col, row);
    c.check_box = false;
    c.checked = false;
    model_->Drop_If_Empty(col, row);
    model_->Changed(col, row);
}

bool TRuleGrid::Has_Check_Box(int col, int row) const
{
    const TRuleGridModel::Cell *c = model_->Valid(col, row) ? model_->Find(col, row) : nullptr;
    return c && c->check_box;
}

bool TRuleGrid::Is_Checked(int col, int row) const
{
    if (!model_->Valid(col, row))
        return false;
    if (Is_Check_Column(col))
        return model_->Text(col, row) == Yes_Text();
    const TRuleGridModel::Cell *c = model_->Find(col, row);
    return c && c->check_box && c->checked;
}

void TRuleGrid::Set_Checked(int col, int row, bool checked)
{
    if (Is_Check_Column(col)) {
        Set_Cells(col, row, checked ? Yes_Text() : QStringLiteral("N"));
        return;
    }
    if (!Has_Check_Box(col, row))
        return;
    model_->Edit(col, row).checked = checked;
    model_->Changed(col, row);
}

void TRuleGrid::Set_Cell_Color(int col, int row, const QColor &color)
{
    if (!model_->Valid(col, row))
        return;
    if (!color.isValid() && !model_->Find(col, row))
        return;
    model_->Edit(col, row).color = color;
    model_->Drop_If_Empty(col, row);
    model_->Changed(col, row);
}

QColor TRuleGrid::Cell_Color(int col, int row) const
{
    const TRuleGridModel::Cell *c = model_->Valid(col, row) ? model_->Find(col, row) : nullptr;
    return c ? c->color : QColor();
}

void TRuleGrid::Set_Column_Color(int col, const QColor &color)
{
    if (col < 0 || col >= columnCount())
        return;
    model_->cols_[col].color = color;
    model_->Changed_Column(col);
}

QColor TRuleGrid::Column_Color(int col) const
{
    return col >= 0 && col < columnCount() ? model_->cols_.at(col).color : QColor();
}

void TRuleGrid::Set_Column_Alignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= columnCount())
        return;
    model_->cols_[col].has_alignment = true;
    model_->cols_[col].alignment = alignment;
    model_->Changed_Column(col);
}

void TRuleGrid::Set_Header_Hints(const QStringList &hints)
{
    const int offset = First_Data_Column();
    for (int c = 0; c < columnCount(); ++c) {
        const int i = c - offset;
        model_->cols_[c].hint = i >= 0 && i < hints.size() ? hints.at(i) : QString();
    }
    if (columnCount() > 0)
        emit model_->headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TRuleGrid::Set_Header_Hint(int col, const QString &hint)
{
    if (col < 0 || col >= columnCount())
        return;
    model_->cols_[col].hint = hint;
    emit model_->headerDataChanged(Qt::Horizontal, col, col);
}

QString TRuleGrid::Header_Hint(int col) const
{
    return col >= 0 && col < columnCount() ? model_->cols_.at(col).hint : QString();
}

void TRuleGrid::Set_Double_Click_Action(int col, bool on)
{
    if (col >= 0 && col < columnCount())
        model_->cols_[col].double_click_action = on;
}

bool TRuleGrid::Has_Double_Click_Action(int col) const
{
    return col >= 0 && col < columnCount() && model_->cols_.at(col).double_click_action;
}

bool TRuleGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A click on the current cell would open the editor too, between the two
    // clicks of a double click.
    if ((trigger == QAbstractItemView::DoubleClicked || trigger == QAbstractItemView::SelectedClicked)
        && index.isValid() && Has_Double_Click_Action(index.column()))
        return false;
    switch (trigger) {
    case QAbstractItemView::AnyKeyPressed:
        if (event && event->type() == QEvent::KeyPress)
            return Edit_By_Typing(index, static_cast<QKeyEvent *>(event));
        break;
    case QAbstractItemView::SelectedClicked: return Edit_After_Click(index, event);
    case QAbstractItemView::EditKeyPressed:
    case QAbstractItemView::DoubleClicked: return Edit_In_Place(index, trigger, event);
    default: break;
    }
    return QTableView::edit(index, trigger, event);
}

bool TRuleGrid::Edit_After_Click(const QModelIndex &index, QEvent *event)
{
    // The click goes to the cell's box first, which it may tick.
    if (QTableView::edit(index, QAbstractItemView::NoEditTriggers, event))
        return true;
    if (!index.isValid() || !(editTriggers() & QAbstractItemView::SelectedClicked)
        || !(model_->flags(index) & Qt::ItemIsEditable) || !selectionModel()->isSelected(index))
        return false;
    // The editor opens when the time of a double click has passed without
    // one (timerEvent): the second click of a double click is the double
    // click's, which opens it at once.
    click_edit_cell_ = index;
    click_edit_.start(QApplication::doubleClickInterval(), this);
    return true;
}

void TRuleGrid::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != click_edit_.timerId()) {
        QTableView::timerEvent(event);
        return;
    }
    click_edit_.stop();
    const QModelIndex cell = click_edit_cell_;
    click_edit_cell_ = QPersistentModelIndex();
    if (cell.isValid() && cell == currentIndex() && hasFocus() && state() != EditingState)
        Edit_Selected(cell);
}

bool TRuleGrid::Edit_Selected(const QModelIndex &index)
{
    click_edit_.stop(); // opened now
    if (!QTableView::edit(index, QAbstractItemView::AllEditTriggers, nullptr))
        return false;
    // A line edit and a list's typed text alike: the view would select the
    // text of a line edit only.
    QWidget *editor = indexWidget(index);
    if (auto *box = qobject_cast<QComboBox *>(editor); box && box->lineEdit())
        box->lineEdit()->selectAll();
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->selectAll();
    return true;
}

bool TRuleGrid::Edit_By_Typing(const QModelIndex &index, QKeyEvent *key)
{
    // The blank goes to the cell's box, a check column's or the one a text
    // cell has beside its text, as the view hands it on; a grid that opens
    // no editor on a key keeps the key.
    const Qt::ItemFlags flags = model_->flags(index);
    const bool blank = key->key() == Qt::Key_Space || key->key() == Qt::Key_Select;
    if (!index.isValid() || !(flags & Qt::ItemIsEditable) || (blank && (flags & Qt::ItemIsUserCheckable))
        || indexWidget(index) || !(editTriggers() & QAbstractItemView::AnyKeyPressed))
        return QTableView::edit(index, QAbstractItemView::AnyKeyPressed, key);
    // The key replaces the text the editor opens on.
    if (!Edit_Selected(index))
        return false;
    QWidget *editor = indexWidget(index);
    if (!editor)
        return true;
    QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, key);
    return true;
}

bool TRuleGrid::Edit_In_Place(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    click_edit_.stop(); // opened now, by the key or the double click
    if (!QTableView::edit(index, trigger, event))
        return false;
    // The text stays, the caret at its end.
    QLineEdit *edit = qobject_cast<QLineEdit *>(indexWidget(index));
    if (auto *box = qobject_cast<QComboBox *>(indexWidget(index)))
        edit = box->lineEdit();
    if (edit) {
        edit->deselect();
        edit->end(false);
    }
    return true;
}

bool TRuleGrid::Takes_Typing(const QModelIndex &index) const
{
    return index.isValid() && !isRowHidden(index.row()) && !isColumnHidden(index.column())
           && (model_->flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
}

bool TRuleGrid::Any_Cell_Takes_Typing() const
{
    if (Data_Rows() <= 0)
        return false;
    for (int c = First_Data_Column(); c < columnCount(); ++c)
        if (!isColumnHidden(c) && !model_->cols_.at(c).read_only)
            return true;
    for (auto it = model_->cells_.cbegin(); it != model_->cells_.cend(); ++it)
        if (it->read_only == 0 && !isColumnHidden(int(it.key() & 0xFFFFFFFFu)))
            return true;
    return false;
}

QModelIndex TRuleGrid::Next_Typing_Cell(const QModelIndex &from, bool forward) const
{
    const qint64 cols = columnCount();
    const qint64 total = cols * Data_Rows();
    if (total <= 0)
        return QModelIndex();
    // Cells in reading order, from the one after `from` round to `from`.
    qint64 pos = from.isValid() ? from.row() * cols + from.column() : (forward ? -1 : total);
    for (qint64 i = 0; i < total; ++i) {
        pos = forward ? (pos + 1) % total : (pos + total - 1) % total;
        const QModelIndex index = model_->index(int(pos / cols), int(pos % cols));
        if (Takes_Typing(index))
            return index;
    }
    return QModelIndex();
}

QModelIndex TRuleGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action != MoveNext && action != MovePrevious)
        return Key_Target(QTableView::moveCursor(action, modifiers), action);
    const QModelIndex next = Next_Typing_Cell(currentIndex(), action == MoveNext);
    if (next.isValid())
        return next;
    // No cell takes typing: Tab leaves the table.
    return currentIndex().isValid() ? currentIndex() : QTableView::moveCursor(action, modifiers);
}

QModelIndex TRuleGrid::Key_Target(const QModelIndex &to, CursorAction action) const
{
    if (!to.isValid())
        return to;
    // Home and End: the first (the last) cell of the row that takes typing.
    if (action == MoveHome || action == MoveEnd) {
        const int c = Edge_Column(to.row(), action == MoveHome, Cell_Kind::Takes_Typing);
        if (c >= 0)
            return model_->index(to.row(), c);
    }
    if (!model_->Is_Number(to.column()))
        return to;
    // The row numbers take no typing: a key that would go there stays in
    // the data (Left from the first data column), or goes to the row's
    // first data column (Home where no cell takes typing).
    const QModelIndex from = currentIndex();
    if (action != MoveHome && from.isValid() && !model_->Is_Number(from.column()) && from.row() == to.row())
        return from;
    const int c = Edge_Column(to.row(), true, Cell_Kind::Shown);
    return c >= 0 ? model_->index(to.row(), c) : to;
}

void TRuleGrid::keyboardSearch(const QString &search)
{
    // Where cells take typing, a key on one that does not would move the
    // current cell and the next typed values with it.
    if (!Any_Cell_Takes_Typing())
        QTableView::keyboardSearch(search);
}

void TRuleGrid::keyPressEvent(QKeyEvent *event)
{
    click_edit_.stop(); // a key after a click acts on its own
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::ControlModifier) && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        // Tab is the grid's own: Ctrl+Tab and Ctrl+Shift+Tab leave it.
        Focus_Next_Control(this, key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if ((mods & Qt::ControlModifier) && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        event->ignore(); // for the pages of the dialog around the grid
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && currentIndex().isValid() && !Takes_Typing(currentIndex()) && Any_Cell_Takes_Typing()) {
        event->accept(); // nothing to type into: the key changes nothing, moves nothing
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        int key = 13;
        Grid_KeyPress_Jump(this, key);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
    if (key == Qt::Key_Home || key == Qt::Key_End)
        Show_Row_Edge(key == Qt::Key_Home);
}

void TRuleGrid::Show_Row_Edge(bool first)
{
    // The cell Home (End) went to may lie right of (left of) columns that
    // take no typing, the row's name or number: the table goes to its edge,
    // and then as far as the cell needs.
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    QScrollBar *bar = horizontalScrollBar();
    bar->setValue(first ? bar->minimum() : bar->maximum());
    scrollTo(current);
}

void Grid_Delete_Row(int row, TRuleGrid *grid) { Row_Table_Delete(*grid, row); }

void Grid_Insert_Row(int row, TRuleGrid *grid, bool enable) { Row_Table_Insert(*grid, row, enable); }

void Grid_Copy_Row(TRuleGrid *grid, int row) { Row_Table_Copy(*grid, row); }

void Grid_Paste_Row(TRuleGrid *grid, int row, bool copied) { Row_Table_Paste(*grid, row, copied); }

void Grid_Delete_Row_CB(int row, TRuleGrid *grid, bool enable) { Row_Table_Delete_CB(*grid, row, enable); }

void Grid_Insert_Row_CB(int row, TRuleGrid *grid, bool enable) { Row_Table_Insert_CB(*grid, row, enable); }

void Grid_Copy_Row_CB(TRuleGrid *grid, int row) { Row_Table_Copy_CB(*grid, row); }

void Grid_Paste_Row_CB(TRuleGrid *grid, int row, bool copied) { Row_Table_Paste_CB(*grid, row, copied); }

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
    if (col >= grid->First_Data_Column() && row > 0) {
        int next = -1;
        for (int c = col + 1; c <= grid->Last_Column() && next < 0; ++c)
            if (!grid->Is_Column_Hidden(c))
                next = c;
        if (next >= 0) {
            grid->Set_Current(next, row);
        } else {
            const int rows = grid->Row_Count() - 1;
            int r = row;
            do
                r = r < rows ? r + 1 : 1;
            while (grid->Is_Row_Hidden(r) && r != row);
            int c = grid->First_Data_Column();
            while (c < grid->Last_Column() && grid->Is_Column_Hidden(c))
                ++c;
            grid->Set_Current(c, r);
        }
    }
    key = 0;
}
