#include "common/forms/base_form.h"

#include <QFont>
#include <QPalette>

void Apply_Form_Style(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(248, 247, 237));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    QFont f;
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(11);
    w->setFont(f);
}

TBaseForm::TBaseForm(QWidget *parent) : QDialog(parent)
{
    Apply_Form_Style(this);
}
