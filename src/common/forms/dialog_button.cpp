#include "common/forms/dialog_button.h"
#include "common/forms/focus_mark.h"

#include <QRect>
#include <QToolButton>

QToolButton *Make_Dialog_Button(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Reached by Tab (a tool button's own focus policy); a click leaves the
    // focus where it is. With the focus it shows the program's focus mark
    // (program_style.h); pressed, it is filled with the mark's colour.
    b->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid rgb(190, 180, 170); border-radius: 3px; }"
                                    "QToolButton:hover { background: rgb(255, 236, 210); }"
                                    "QToolButton:pressed { background: %1; }")
                             .arg(Focus_Mark_Css_Color()));
    return b;
}
