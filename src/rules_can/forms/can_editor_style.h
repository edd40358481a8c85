#pragma once
// Small helpers the CAN and CANopen editors share for their grids' looks
// and text ids.
#include "common/forms/rule_grid.h"

#include <QColor>
#include <QVector>

#include <initializer_list>

namespace CAN_Style {

// Column backgrounds.
inline QColor Key() { return QColor(224, 250, 254); }
inline QColor Enable() { return QColor(255, 216, 176); }
inline QColor Timing() { return QColor(168, 255, 168); }
inline QColor Frame_Byte() { return QColor(252, 214, 244); }
inline QColor Address() { return QColor(252, 215, 244); }
inline QColor Mnemonic() { return QColor(255, 255, 255); }

// Widths of the columns from 0 on.
inline void Widths(TRuleGrid *grid, std::initializer_list<int> widths)
{
    int c = 0;
    for (int w : widths)
        grid->setColumnWidth(c++, w);
}

// The same background for the columns first..last.
inline void Color(TRuleGrid *grid, int first, int last, const QColor &color)
{
    for (int c = first; c <= last; ++c)
        grid->Set_Column_Color(c, color);
}

// The text ids first..last in order.
inline QVector<int> Ids(int first, int last)
{
    QVector<int> out;
    for (int id = first; id <= last; ++id)
        out << id;
    return out;
}

} // namespace CAN_Style
