#pragma once
// Row grid shared by the Modbus, BACnet, CAN-family and serial panels:
// rows 28 pixels apart, labels at left 14 (tops 12, 40, ...), value controls
// at left 191 and 238 pixels wide, 3 pixels above their label; an address
// row holds four 55-pixel octet edits at 191, 252, 313 and 374 with "."
// labels between them; option check boxes span the row (left 14, 415 wide),
// a gateway check box takes the label's place (175 wide).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/lang_texts.h"
#include "params/forms/TFParGen.h"
#include "params/forms/pargen_panel.h"

class TRow_Panel : public TParPanel {
public:
    using TParPanel::TParPanel;

protected:
    static constexpr int R_Label_Left = Label_Left;
    static constexpr int R_Control_Left = Control_Left;
    static constexpr int R_Control_Width = Control_Width;
    static constexpr int R_Step = Row_Step;
    static constexpr int R_Label_Width = Label_Width;
    static constexpr int R_Option_Width = Option_Width;

    // Top of the label of row `row` (1-based); its control sits 3 pixels higher.
    static int Label_Top(int row) { return 12 + R_Step * (row - 1); }
    static int Control_Top(int row) { return Label_Top(row) - 3; }

    QLabel *Row_Label(const QString &name, int row)
    {
        QLabel *l = Label(name, R_Label_Left, Control_Top(row), R_Label_Width);
        return l;
    }
    QLineEdit *Row_Edit(const QString &name, int row, int max_length = 0)
    {
        return Edit(name, R_Control_Left, Control_Top(row), R_Control_Width, max_length);
    }
    QComboBox *Row_Combo(const QString &name, int row, const QStringList &items)
    {
        return Combo(name, R_Control_Left, Control_Top(row), R_Control_Width, items);
    }
    QCheckBox *Row_Option(const QString &name, int row, int width = R_Option_Width)
    {
        QCheckBox *c = Check_Box(name, R_Label_Left, Control_Top(row), width);
        c->move(R_Label_Left, Label_Top(row));
        return c;
    }
    QList<QLineEdit *> Row_Octets(const QString &stem, int row) { return Octet_Row(stem, R_Control_Left, Control_Top(row)); }

    // Moves a label (or a check box in a label's place) to the label top of
    // `row`, the value controls to its control top.
    void Place_Label(QWidget *w, int row) { w->move(w->x(), Label_Top(row)); }
    void Place_Control(QWidget *w, int row) { w->move(w->x(), Control_Top(row)); }
    // Shows or hides an address row: the four octets and their dots.
    void Show_Octets(const QString &stem, bool on)
    {
        for (int i = 1; i <= 4; ++i) {
            W<QWidget>(stem + QString::number(i))->setVisible(on);
            if (i < 4)
                W<QWidget>(stem + QStringLiteral("_Dot") + QString::number(i))->setVisible(on);
        }
    }
    void Place_Octets(const QString &stem, int row)
    {
        for (int i = 1; i <= 4; ++i) {
            Place_Control(W<QWidget>(stem + QString::number(i)), row);
            if (i < 4)
                W<QWidget>(stem + QStringLiteral("_Dot") + QString::number(i))->move(
                    W<QWidget>(stem + QStringLiteral("_Dot") + QString::number(i))->x(), Label_Top(row));
        }
    }
    // The twelve octet edits of `stem` (_IP, _SM, _GAT) and the gateway box.
    void Enable_Address(const QString &stem, const QString &gateway_box, bool on)
    {
        for (const char *part : {"_IP", "_SM", "_GAT"})
            for (int i = 1; i <= 4; ++i)
                W<QLineEdit>(stem + QLatin1String(part) + QString::number(i))->setEnabled(on);
        W<QCheckBox>(gateway_box)->setEnabled(on);
    }

    void Text(const QString &name, int id)
    {
        if (auto *l = W<QLabel>(name))
            l->setText(LT(id));
        else if (auto *c = W<QCheckBox>(name))
            c->setText(LT(id));
    }
    void Hint(const QString &name, int id) { W<QWidget>(name)->setToolTip(LT(id)); }
    void Hint_Octets(const QString &stem, int first_id)
    {
        for (int i = 0; i < 4; ++i)
            Hint(stem + QString::number(i + 1), first_id + i);
    }
};

// Letters typed into the edit become lower case; text put in by the program
// (a loaded file) is kept as it is.
inline void Lower_Case_Typing(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &text) {
        const QString lower = text.toLower();
        if (lower == text)
            return;
        const int pos = e->cursorPosition();
        e->setText(lower);
        e->setCursorPosition(pos);
    });
}
