#include "common/forms/dialog_button.h"

#include <QRect>
#include <QToolButton>

QToolButton *Make_Dialog_Button(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Reached by Tab (a tool button's own focus policy); a click leaves the focus where it is.
    b->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid rgb(190, 180, 170); border-radius: 3px; }"
                                    "QToolButton:hover { background: rgb(255, 236, 210); }"
                                    "QToolButton:focus { border: 2px solid rgb(255, 128, 0); }"
                                    "QToolButton:pressed { background: rgb(255, 128, 0); }"));
    return b;
}
