#pragma once
// What a rule grid's header shows wrong, as text for a failing check (forms
// tests only): a shown column narrower than its header, or room left
// between shown columns (a hidden column still counted).
#include <QHeaderView>
#include <QString>
#include <QStringList>

#include "common/forms/rule_grid.h"

inline QString Header_Faults(const TRuleGrid *g)
{
    QStringList faults;
    const QHeaderView *h = g->horizontalHeader();
    int next = 0; // where the next shown column starts
    for (int c = 0; c < g->columnCount(); ++c) {
        if (g->Is_Column_Hidden(c))
            continue;
        const QString name = QStringLiteral("%1 \"%2\"").arg(g->objectName(), g->Cells(c, 0));
        if (g->columnWidth(c) < g->Header_Width_Need(c))
            faults << QStringLiteral("%1 %2 < %3").arg(name).arg(g->columnWidth(c)).arg(g->Header_Width_Need(c));
        if (h->sectionPosition(c) != next)
            faults << QStringLiteral("%1 at %2, not %3").arg(name).arg(h->sectionPosition(c)).arg(next);
        next = h->sectionPosition(c) + h->sectionSize(c);
    }
    if (h->length() != next)
        faults << QStringLiteral("%1 header %2 long, its columns %3").arg(g->objectName()).arg(h->length()).arg(next);
    return faults.join(QStringLiteral(", "));
}
