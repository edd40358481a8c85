#pragma once
// The row grid of the panels: rows 28 pixels apart, labels at left 14, value
// controls at left 191 and 238 wide, 3 pixels above their label; an address
// row holds four 55-pixel octet edits at 191, 252, 313 and 374 with "."
// labels between them; option check boxes span the row (left 14, 415 wide),
// a gateway check box takes the label's place (175 wide). Rows that come and
// go are moved as a whole.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPair>

#include "common/lang_texts.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel.h"

class QWidget;

class TRowPanel : public TParPanel {
public:
    using TParPanel::TParPanel;

protected:
    static constexpr int Left = Label_Left;
    static constexpr int Value_Left = Control_Left;
    static constexpr int Value_Width = Control_Width;
    static constexpr int Box_Width = Option_Width; // a check box across the panel
    static constexpr int Gate_Width = Label_Width; // a check box in place of a label
    static constexpr int Pitch = Row_Step;

    // Top of the controls of row r (0-based); labels sit 3 pixels lower.
    static int Top(int r) { return 9 + Pitch * r; }
    // The same grid counted from 1: the label top and the control top of `row`.
    static int Label_Top(int row) { return Top(row - 1) + 3; }
    static int Control_Top(int row) { return Top(row - 1); }

    // A row: its widgets and their offsets from the row's top.
    struct Row {
        QList<QPair<QWidget *, int>> parts;
        QWidget *main = nullptr; // the control whose bottom ends the panel
    };
    Row Make_Row(const QList<QWidget *> &widgets, QWidget *main, int r) const;
    // Shows the row at row position r; hides it with r < 0.
    static void Place(const Row &row, int r);
    static void Hide(const Row &row) { Place(row, -1); }

    // Four octet edits <stem>1..4 at left 191 with "." labels between them.
    QList<QWidget *> Address_Row(const QString &stem, int top);
    // Enables the octet edits of the stems.
    void Enable_Octets(const QStringList &stems, bool on) const;
    // Sets the tool tips of <stem>1..4 to the texts first_id.. first_id + 3.
    void Hint_Octets(const QString &stem, int first_id) const;

    // Controls of row `row` (1-based).
    QLabel *Row_Label(const QString &name, int row) { return Label(name, Left, Control_Top(row), Label_Width); }
    QLineEdit *Row_Edit(const QString &name, int row, int max_length = 0)
    {
        return Edit(name, Value_Left, Control_Top(row), Value_Width, max_length);
    }
    QComboBox *Row_Combo(const QString &name, int row, const QStringList &items)
    {
        return Combo(name, Value_Left, Control_Top(row), Value_Width, items);
    }
    QCheckBox *Row_Option(const QString &name, int row, int width = Box_Width)
    {
        QCheckBox *c = Check_Box(name, Left, Control_Top(row), width);
        c->move(Left, Label_Top(row));
        return c;
    }
    QList<QLineEdit *> Row_Octets(const QString &stem, int row) { return Octet_Row(stem, Value_Left, Control_Top(row)); }

    // Moves a label (or a check box in a label's place) to the label top of
    // `row`, the value controls to its control top.
    void Place_Label(QWidget *w, int row) { w->move(w->x(), Label_Top(row)); }
    void Place_Control(QWidget *w, int row) { w->move(w->x(), Control_Top(row)); }
    // Shows or hides an address row: the four octets and their dots.
    void Show_Octets(const QString &stem, bool on);
    void Place_Octets(const QString &stem, int row);
    // The address rows of a panel: label L_<stem>_IP with the octets
    // E_<stem>_IP1..4 in row 0, L_<stem>_SM with E_<stem>_SM in row 1, the
    // gateway box with E_<stem>_GAT at `gateway_top` (row 2 by default).
    void Address_Rows(const QString &stem, const QString &gateway_box, int gateway_top = Top(2));
    // Binds them to <element>_IP, _SM, _GAT (octets) and <element>_EN_GAT.
    void Bind_Address_Rows(const QString &element, const QString &stem, const QString &gateway_box,
                           const QStringList &ip);
    // Their texts and hints from `first` (the IP label's id) on.
    void Set_Address_Lang(const QString &stem, const QString &gateway_box, int first);
    // The twelve octet edits of `stem` (_IP, _SM, _GAT) and the gateway box.
    void Enable_Address(const QString &stem, const QString &gateway_box, bool on);

    // Bindings whose new-file value is also the value for a missing element.
    Binding &Bind_Edit(const char *element, const char *control, const char *value = "")
    {
        return Bind(QLatin1String(element), W<QLineEdit>(QLatin1String(control)), ParEnc::Edit, QLatin1String(value),
                    QLatin1String(value));
    }
    Binding &Bind_Index(const char *element, const char *control, const char *index)
    {
        return Bind(QLatin1String(element), W<QComboBox>(QLatin1String(control)), ParEnc::ComboIndex,
                    QLatin1String(index), QLatin1String(index));
    }
    Binding &Bind_Box(const char *element, const char *control)
    {
        return Bind(QLatin1String(element), W<QCheckBox>(QLatin1String(control)), ParEnc::Check, "0", "0");
    }
    // A box that reads any integer text equal to 1 as ticked.
    Binding &Bind_Numeric_Box(const char *element, const char *control)
    {
        Binding &b = Bind_Box(element, control);
        b.check_numeric = true;
        return b;
    }

    // Rows on the 0-based grid: a label with an edit, a check box across the panel.
    Row Edit_Row(const char *label, const char *edit, int r);
    Row Box_Row(const char *box, int r);

    // Texts of a row: the label's text (with no label, the control is a check
    // box that carries it) and the control's tool tip.
    struct Row_Text {
        const char *label;
        const char *control;
        int text;
        int hint;
    };
    void Set_Texts(const Row_Text *texts, int count);
    template <int N> void Set_Texts(const Row_Text (&texts)[N]) { Set_Texts(texts, N); }

    // The text of a label or check box, the tool tip of a control.
    void Text(const QString &name, int id);
    void Hint(const QString &name, int id) { W<QWidget>(name)->setToolTip(LT(id)); }
};

// Letters typed into the edit become lower case; text put in by the program
// (a loaded file) is kept as it is.
void Lower_Case_Typing(QLineEdit *e);
