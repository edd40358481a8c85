#pragma once
// Common base of every dialog: the shared background colour and font, the
// program's caption until the form sets its own, and Set_Lang, which applies
// the form's texts from the language table.
#include <QDialog>
#include <QFont>

class TBaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TBaseForm(QWidget *parent = nullptr);
    ~TBaseForm() override;
    // Applies the form's captions and hints from Lang_Texts.
    virtual void Set_Lang() {}
    // Builds the form's widgets now, once. A form that builds them at its
    // first showing (start-up stays light) does it here; showing calls it.
    virtual void Ensure_Built() {}
    void setVisible(bool visible) override;
};

// Background colour RGB(248, 247, 237) and Verdana 8 pt (11 px) on a widget.
void Apply_Form_Style(QWidget *w);

// The forms' font family (Verdana, else DejaVu Sans) at a pixel size.
QFont Form_Font(int pixels, bool bold = false);
