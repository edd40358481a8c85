#include "params/forms/pargen_panel_iiot.h"

#include <QLabel>
#include <QLineEdit>

#include "common/lang_texts.h"

TRowPanel::Row TRowPanel::Make_Row(const QList<QWidget *> &widgets, QWidget *main, int r) const
{
    Row row;
    for (QWidget *w : widgets)
        row.parts.append({w, w->y() - Top(r)});
    row.main = main;
    return row;
}

void TRowPanel::Place(const Row &row, int r)
{
    for (const auto &p : row.parts) {
        if (r < 0) {
            p.first->setVisible(false);
            continue;
        }
        p.first->move(p.first->x(), Top(r) + p.second);
        p.first->setVisible(true);
    }
}

QList<QWidget *> TRowPanel::Address_Row(const QString &stem, int top)
{
    QList<QWidget *> out;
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
