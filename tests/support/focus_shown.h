#pragma once
// Where a widget shows the focus, read from what it paints (forms tests
// only: they link the widgets).
#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "common/forms/focus_mark.h"

// The frame of the one focus mark that `w` paints now: the smallest
// rectangle round every pixel of the mark's colour, when its 2-px border is
// that colour whole and it is large enough to frame a control (8 x 8 px or
// more). A null rectangle when the widget paints no such frame.
inline QRect Focus_Mark_Shown(QWidget *w)
{
    const QImage image = w->grab().toImage();
    const QColor mark = Focus_Mark_Color();
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == mark)
                box |= QRect(x, y, 1, 1);
    if (box.width() < 8 || box.height() < 8)
        return QRect();
    const QRect inner = box.adjusted(2, 2, -2, -2);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!inner.contains(x, y) && image.pixelColor(x, y) != mark)
                return QRect();
    return box;
}
