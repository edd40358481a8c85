#pragma once
// How a rule grid shows its current cell (forms tests only: they link the
// widgets): whether it lies in the grid's view, and how it is drawn, read
// from what its window shows. The grid with the focus draws it in the solid
// selection colour; a grid without it draws a pale tint of that colour over
// the cell's own colour, and an outline in it.
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "common/forms/rule_grid.h"

// A pixel of a widget as its window shows it now: what was last painted,
// not painted anew for the look.
inline QColor Shown_Pixel(QWidget *w, const QPoint &p)
{
    QWidget *top = w->window();
    const QPoint at = w->mapTo(top, p);
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
}

inline int Colour_Distance(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// Colours alike but for the rounding of a style's shading.
inline bool Near_Colour(const QColor &a, const QColor &b) { return Colour_Distance(a, b) <= 8; }

// A point of the current cell's fill, clear of a text aligned left or
// centred and of its outline: half way down, near its right edge.
inline QPoint Current_Cell_Fill(const TRuleGrid *g)
{
    const QRect r = g->visualRect(g->currentIndex());
    return QPoint(r.right() - 3, r.center().y());
}

// The left edge of the current cell, half way down.
inline QPoint Current_Cell_Edge(const TRuleGrid *g)
{
    const QRect r = g->visualRect(g->currentIndex());
    return QPoint(r.left(), r.center().y());
}

inline QColor Selection_Colour(const TRuleGrid *g) { return g->palette().color(QPalette::Active, QPalette::Highlight); }

// The colour the current cell is drawn on when it is not current: the
// background its model gives it, else the grid's base colour.
inline QColor Current_Cell_Background(const TRuleGrid *g)
{
    const QVariant brush = g->currentIndex().data(Qt::BackgroundRole);
    return brush.isValid() ? brush.value<QBrush>().color() : g->palette().color(QPalette::Active, QPalette::Base);
}

// The current cell is drawn in the solid selection colour.
inline bool Current_Cell_Solid(TRuleGrid *g)
{
    return g->currentIndex().isValid()
           && Near_Colour(Shown_Pixel(g->viewport(), Current_Cell_Fill(g)), Selection_Colour(g));
}

// The current cell is drawn subdued: a tint of the selection colour over
// `under` (nearer to it than to the solid colour), outlined in the solid one.
inline bool Current_Cell_Pale(TRuleGrid *g, const QColor &under)
{
    if (!g->currentIndex().isValid())
        return false;
    const QColor solid = Selection_Colour(g);
    const QColor c = Shown_Pixel(g->viewport(), Current_Cell_Fill(g));
    return !Near_Colour(c, under) && Colour_Distance(c, under) < Colour_Distance(c, solid)
           && Near_Colour(Shown_Pixel(g->viewport(), Current_Cell_Edge(g)), solid);
}

// The same over the current cell's own background.
inline bool Current_Cell_Pale(TRuleGrid *g) { return Current_Cell_Pale(g, Current_Cell_Background(g)); }

// Where the current cell is not in the grid's view, why: none current, on a
// hidden row or column, or scrolled out of the view; empty when it is in view.
inline QString Current_Cell_Shown(const TRuleGrid *g)
{
    const QModelIndex i = g->currentIndex();
    if (!i.isValid())
        return QStringLiteral("no current cell");
    if (g->Is_Row_Hidden(i.row() + 1) || g->Is_Column_Hidden(i.column()))
        return QStringLiteral("cell %1,%2 is hidden").arg(i.column()).arg(i.row() + 1);
    const QRect r = g->visualRect(i);
    if (!g->viewport()->rect().contains(r.center()))
        return QStringLiteral("cell %1,%2 out of view (at %3,%4, view %5 x %6)")
                .arg(i.column())
                .arg(i.row() + 1)
                .arg(r.x())
                .arg(r.y())
                .arg(g->viewport()->width())
                .arg(g->viewport()->height());
    return QString();
}

// The current cell is in the grid's view; else the test fails saying why.
#define VERIFY_CURRENT_CELL_SHOWN(g) QVERIFY2(Current_Cell_Shown(g).isEmpty(), qPrintable(Current_Cell_Shown(g)))
