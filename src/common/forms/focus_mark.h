#pragma once
// The focus mark of the program's controls: the orange frame of a button
// that has the focus (drawn by the program's style, program_style.h) and of
// an open cell editor of a grid, so that a keyboard user sees where the keys
// go. Its colour is written here only; style sheets take it as text.
#include <QColor>
#include <QString>

inline QColor Focus_Mark_Color() { return QColor(255, 128, 0); }

// The colour as a style sheet names it: "rgb(255, 128, 0)".
inline QString Focus_Mark_Css_Color()
{
    const QColor c = Focus_Mark_Color();
    return QStringLiteral("rgb(%1, %2, %3)")
            .arg(QString::number(c.red()), QString::number(c.green()), QString::number(c.blue()));
}

// The mark as a style sheet's border: a 2-px frame in its colour.
inline QString Focus_Mark_Border() { return QStringLiteral("2px solid ") + Focus_Mark_Css_Color(); }
