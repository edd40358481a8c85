/*
 * Builds, moves and labels the widget rows of the grid panels. Each creation helper places its
 * widgets on the grid and returns a Row that records every widget's offset from its row top, so
 * Place can later move the whole row to another row index or hide it. The address helpers create,
 * bind, label and enable the three four-octet rows (IP, mask, gateway) by name, so each call must
 * use the same stem and gateway box name. Lower_Case_Typing only changes what the user types.
 */
#include "params/forms/pargen_panel_iiot.h"

#include <QLabel>
#include <QLineEdit>

#include "common/lang_texts.h"
#include "params/pargen_names.h"

TRowPanel::Row TRowPanel::Make_Row(const QList<QWidget *> &widgets, QWidget *main, int r) const
{
    // Each offset is the widget's current y minus Top(r), so the widgets must already sit in row
    // r; a widget made 3 pixels below Top(2) gets offset 3 and, when placed later in row 5, lands
    // at Top(5) + 3.
    Row row;
    for (QWidget *w : widgets)
        row.parts.append({w, w->y() - Top(r)});
    row.main = main;
    return row;
}

void TRowPanel::Place(const Row &row, int r)
{
    for (const auto &p : row.parts) {
        // A negative row hides every part and leaves its position as it was; a later Place with r
        // >= 0 moves the part and shows it again.
        if (r < 0) {
            p.first->setVisible(false);
            continue;
        }
        p.first->move(p.first->x(), Top(r) + p.second);
        p.first->setVisible(true);
    }
}

TRowPanel::Row TRowPanel::Edit_Row(const char *label, const char *edit, int r)
{
    QLabel *l = Label(QLatin1String(label), Left, Top(r));
    QLineEdit *e = Edit(QLatin1String(edit), Value_Left, Top(r), Value_Width);
    return Make_Row({l, e}, e, r);
}

TRowPanel::Row TRowPanel::Box_Row(const char *box, int r)
{
    QCheckBox *b = Check_Box(QLatin1String(box), Left, Top(r), Box_Width);
    return Make_Row({b}, b, r);
}

QList<QWidget *> TRowPanel::Address_Row(const QString &stem, int top)
{
    QList<QWidget *> out;
    // Octet_Row must return at least four edits; the result interleaves them with the dot labels
    // <stem>_Dot1..3 as edit, dot, edit and so on, seven widgets in all.
    const QList<QLineEdit *> edits = Octet_Row(stem, Value_Left, top);
    for (int i = 0; i < 4; ++i) {
        out << edits.at(i);
        if (i < 3)
            out << W<QLabel>(stem + QStringLiteral("_Dot") + QString::number(i + 1));
    }
    return out;
}

void TRowPanel::Enable_Octets(const QStringList &stems, bool on) const
{
    for (const QString &stem : stems)
        for (int i = 1; i <= 4; ++i)
            if (auto *e = W<QLineEdit>(stem + QString::number(i)))
                e->setEnabled(on);
}

void TRowPanel::Hint_Octets(const QString &stem, int first_id) const
{
    for (int i = 0; i < 4; ++i)
        if (auto *e = W<QLineEdit>(stem + QString::number(i + 1)))
            e->setToolTip(LT(first_id + i));
}

void TRowPanel::Show_Octets(const QString &stem, bool on)
{
    // Unlike Enable_Octets, absent names are not skipped here, so all four edits and three dots of
    // the stem must exist.
    for (int i = 1; i <= 4; ++i) {
        W<QWidget>(stem + QString::number(i))->setVisible(on);
        if (i < 4)
            W<QWidget>(stem + QStringLiteral("_Dot") + QString::number(i))->setVisible(on);
    }
}

void TRowPanel::Place_Octets(const QString &stem, int row)
{
    for (int i = 1; i <= 4; ++i) {
        Place_Control(W<QWidget>(stem + QString::number(i)), row);
        if (i < 4)
            Place_Label(W<QWidget>(stem + QStringLiteral("_Dot") + QString::number(i)), row);
    }
}

void TRowPanel::Address_Rows(const QString &stem, const QString &gateway_box, int gateway_top)
{
    // The octet stems get the E_ prefix here, while Bind_Address_Rows adds that prefix itself and
    // so takes the bare stem.
    Label("L_" + stem + "_IP", Left, Top(0));
    Address_Row("E_" + stem + "_IP", Top(0));
    Label("L_" + stem + "_SM", Left, Top(1));
    Address_Row("E_" + stem + "_SM", Top(1));
    Check_Box(gateway_box, Left, gateway_top, Gate_Width);
    Address_Row("E_" + stem + "_GAT", gateway_top);
}

void TRowPanel::Bind_Address_Rows(const QString &element, const QString &stem, const QString &gateway_box,
                                  const QStringList &ip)
{
    Bind_Octets(element + PG::Suffix_IP, "E_" + stem + "_IP", ip);
    Bind_Octets(element + PG::Suffix_SM, "E_" + stem + "_SM", {"255", "255", "255", "0"});
    Bind_Octets(element + PG::Suffix_GAT, "E_" + stem + "_GAT", {"192", "168", "0", "1"});
    Bind(element + PG::Suffix_EN_GAT, W<QCheckBox>(gateway_box), ParEnc::Check, "0", "0");
}

void TRowPanel::Set_Address_Lang(const QString &stem, const QString &gateway_box, int first)
{
    // Uses sixteen consecutive ids: first is the IP label, first+1..4 the IP hints, +5 the mask
    // label, +6..9 the mask hints, +10 and +11 the gateway box text and hint, and +12..15 the
    // gateway hints. With first = 566 the last id is 581.
    Text("L_" + stem + "_IP", first);
    Hint_Octets("E_" + stem + "_IP", first + 1);
    Text("L_" + stem + "_SM", first + 5);
    Hint_Octets("E_" + stem + "_SM", first + 6);
    Text(gateway_box, first + 10);
    Hint(gateway_box, first + 11);
    Hint_Octets("E_" + stem + "_GAT", first + 12);
}

void TRowPanel::Enable_Address(const QString &stem, const QString &gateway_box, bool on)
{
    // The stem names the edits directly, so callers pass it with its E_ prefix, and every one of
    // the twelve edits must exist.
    for (const char *part : {"_IP", "_SM", "_GAT"})
        for (int i = 1; i <= 4; ++i)
            W<QLineEdit>(stem + QLatin1String(part) + QString::number(i))->setEnabled(on);
    W<QCheckBox>(gateway_box)->setEnabled(on);
}

void TRowPanel::Set_Texts(const Row_Text *texts, int count)
{
    for (int i = 0; i < count; ++i) {
        const Row_Text &t = texts[i];
        QWidget *c = W<QWidget>(QLatin1String(t.control));
        // With no label, the control is cast to QCheckBox without a check, so such entries must
        // name a check box; the tool tip always goes on the control.
        if (t.label)
            W<QLabel>(QLatin1String(t.label))->setText(LT(t.text));
        else
            static_cast<QCheckBox *>(c)->setText(LT(t.text));
        c->setToolTip(LT(t.hint));
    }
}

void TRowPanel::Text(const QString &name, int id)
{
    if (auto *l = W<QLabel>(name))
        l->setText(LT(id));
    else if (auto *c = W<QCheckBox>(name))
        c->setText(LT(id));
}

void Lower_Case_Typing(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &text) {
        const QString lower = text.toLower();
        // textEdited fires only for user edits, so the setText below does not re-enter this
        // handler. Returning when nothing changed avoids setText, which clears the undo history
        // and moves the cursor to the end; for that reason the cursor is restored afterwards.
        if (lower == text)
            return;
        const int pos = e->cursorPosition();
        e->setText(lower);
        e->setCursorPosition(pos);
    });
}
