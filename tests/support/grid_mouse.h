#pragma once
// The mouse on a rule grid as a user moves it (forms tests only: they link
// the widgets): a cell clicked or double-clicked, a column's header edge
// dragged. Rows count from 1, as the grid's data rows do.
#include <QHeaderView>
#include <QPoint>
#include <QTest>

#include "common/forms/rule_grid.h"

// The middle of a cell in the grid's view: where a check column draws its box.
inline QPoint Cell_Centre(const TRuleGrid *g, int col, int row)
{
    return g->visualRect(g->model()->index(row - 1, col)).center();
}

// A click on a cell, scrolled into the view first as the user scrolls to it.
inline void Click_Cell(TRuleGrid *g, int col, int row)
{
    g->scrollTo(g->model()->index(row - 1, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Cell_Centre(g, col, row));
}

inline void Double_Click_Cell(TRuleGrid *g, int col, int row)
{
    g->scrollTo(g->model()->index(row - 1, col));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, Cell_Centre(g, col, row));
}

// The user drags the right edge of a column's header by dx pixels.
inline void Drag_Column_Edge(TRuleGrid *g, int col, int dx)
{
    QHeaderView *h = g->horizontalHeader();
    const int edge = h->sectionViewportPosition(col) + h->sectionSize(col) - 1;
    const int y = h->height() / 2;
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(h->viewport(), QPoint(edge + dx, y));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(edge + dx, y));
}
