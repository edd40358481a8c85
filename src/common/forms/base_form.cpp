#include "common/forms/base_form.h"

#include "common/forms/program_style.h"
#include "common/forms/rule_grid.h"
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
    // Only the window colour is the form's own; the other roles follow the
    // parent or the application. That palette is made once: detaching a copy
    // for each of the forms created at start was a good part of their cost.
    static const QPalette window_colour = [] {
        QPalette pal;
        pal.setColor(QPalette::Window, QColor(248, 247, 237));
        return pal;
    }();
    if (w->testAttribute(Qt::WA_SetPalette)) {
        QPalette pal = w->palette(); // keeps the roles the widget set itself
        pal.setColor(QPalette::Window, QColor(248, 247, 237));
        w->setPalette(pal);
    } else {
        w->setPalette(window_colour);
    }
    w->setAutoFillBackground(true);
    w->setFont(Form_Font(11));
}

TBaseForm::TBaseForm(QWidget *parent) : QDialog(parent)
{
    // Its buttons key and show the focus as the program's do, also where
    // the form is made without the program's start.
    Install_Program_Style();
    Apply_Form_Style(this);
    // A dialog without a caption of its own shows the program's caption
    // (its Set_Lang replaces it where it has one).
    setWindowTitle(Program_Caption());
}

TBaseForm::~TBaseForm()
{
    // A form that goes while it is shown (the program ending with a dialog
    // open) is hidden by QDialog's destructor, after the form's own parts are
    // gone. An open cell editor then hands its text back to its grid, whose
    // signals would reach those parts: the grids say nothing from here on.
    for (TRuleGrid *grid : findChildren<TRuleGrid *>())
        grid->blockSignals(true);
}

void TBaseForm::setVisible(bool visible)
{
    if (visible)
        Ensure_Built(); // the widgets exist before the form shows them
    QDialog::setVisible(visible);
}
