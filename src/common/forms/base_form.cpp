#include "common/forms/base_form.h"

#include "common/ucomon.h"

#include <QFont>
#include <QPalette>

QFont Form_Font(int pixels, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void Apply_Form_Style(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(248, 247, 237));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    w->setFont(Form_Font(11));
}

TBaseForm::TBaseForm(QWidget *parent) : QDialog(parent)
{
    Apply_Form_Style(this);
    // A dialog without a caption of its own shows the program's caption
    // (its Set_Lang replaces it where it has one).
    setWindowTitle(Program_Caption());
}
