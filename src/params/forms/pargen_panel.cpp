/*
 * Builds the parts every panel of the parameters form is made of: a collapsible frame with a
 * caption header and a body, a link label the keyboard can reach, and the TParPanel base.
 * TParPanel creates controls on its body, binds each one to an element with an encoding, and moves
 * texts between a ParGen_Reader, the controls and ParGen_Elements. Controls made by the helpers
 * report to the owning form's On_Change or On_Click, and octet edits also register with the form
 * for the "." key. Bindings are kept in creation order, which is the order Save writes them in.
 * Focus_Order reads the controls' current geometry, so it follows whatever RePosition last placed.
 */
#include "params/forms/pargen_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QValidator>

#include <algorithm>

#include "common/numbers.h"
#include "params/forms/TFParGen.h"
#include "params/pargen_editions.h"

// ---------------------------------------------------------------------------
// TCategoryPanel

TCategoryPanel::TCategoryPanel(QWidget *parent) : QFrame(parent)
{
    header_ = new QLabel(this);
    header_->setObjectName(QStringLiteral("Header"));
    QFont f;
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(15);
    f.setBold(true);
    header_->setFont(f);
    header_->setIndent(6);
    header_->setAutoFillBackground(true);
    // The selector names the object "Header", so the gradient and border reach this label only and
    // not the widgets in the body.
    header_->setStyleSheet(QStringLiteral(
        "QLabel#Header { color: grey; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 rgb(245, 238, 238), stop:1 rgb(231, 216, 216)); border-bottom: 1px solid rgb(200, 190, 190); }"));
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("Body"));
}

void TCategoryPanel::setCaption(const QString &text)
{
    header_->setText(text);
}

QString TCategoryPanel::caption() const
{
    return header_->text();
}

// This emits heightChanged even when h is unchanged, so anything listening re-stacks after every
// call. The body's geometry is only refreshed on the next resize event.
void TCategoryPanel::setFullHeight(int h)
{
    full_height_ = h;
    emit heightChanged();
}

void TCategoryPanel::setCollapsed(bool c)
{
    // An unchanged state returns without emitting, so repeated calls cause no extra re-stacking.
    if (collapsed_ == c)
        return;
    collapsed_ = c;
    body_->setVisible(!c);
    emit heightChanged();
}

void TCategoryPanel::mousePressEvent(QMouseEvent *e)
{
    // Only a left click in the top 24 pixels toggles the panel. Any other click goes on to QFrame.
    if (e->position().y() < Header_Height && e->button() == Qt::LeftButton) {
        setCollapsed(!collapsed_);
        return;
    }
    QFrame::mousePressEvent(e);
}

void TCategoryPanel::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    header_->setGeometry(0, 0, width(), Header_Height);
    // The body is sized from full_height_, not from the frame's real height, and clamped at zero.
    // For example, a full height of 100 gives a 76-pixel body, and a full height below 24 gives an
    // empty one.
    body_->setGeometry(0, Header_Height, width(), qMax(0, full_height_ - Header_Height));
}

// ---------------------------------------------------------------------------
// TLinkLabel

TLinkLabel::TLinkLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setCursor(Qt::PointingHandCursor);
    // The mouse follows the link on its text; the keys are the label's own:
    // with no link reached by the keyboard, Tab and Shift+Tab pass the label
    // on as one control instead of walking its anchors.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // StrongFocus lets Tab and a click give the label focus, even though its text reacts to the
    // mouse only.
    setFocusPolicy(Qt::StrongFocus);
}

void TLinkLabel::setLinkText(const QString &text)
{
    link_text_ = text;
    // The href is always "#", so linkActivated carries "#" from a mouse click just as it does from
    // a key. Escaping the text makes "<" or "&" in a caption show as typed.
    setText(QStringLiteral("<a href=\"#\" style=\"color: blue; text-decoration: underline;\">%1</a>")
                    .arg(text.toHtmlEscaped()));
}

void TLinkLabel::keyPressEvent(QKeyEvent *e)
{
    // KeypadModifier is masked out so that keypad Enter counts as plain. With Shift, Ctrl or Alt
    // held, the key goes to QLabel.
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        e->accept();
        // Followed once for each press, as a button is pressed: the input
        // rules let no repeat of these keys through.
        emit linkActivated(QStringLiteral("#"));
        return;
    }
    QLabel::keyPressEvent(e);
}

void TLinkLabel::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    QStylePainter p(this);
    QStyleOptionFocusRect o;
    o.initFrom(this);
    // The frame covers the link text plus 3 pixels, capped at the label's width. For example, 80
    // pixels of text in a 175-wide label gives an 83-pixel frame.
    o.rect = QRect(0, 0, qMin(width(), fontMetrics().horizontalAdvance(link_text_) + 3), height());
    o.backgroundColor = palette().color(backgroundRole());
    p.drawPrimitive(QStyle::PE_FrameFocusRect, o);
}

// ---------------------------------------------------------------------------
// TParPanel

namespace {

// Limits what the user types; a longer text read from the file is kept as it
// is (QLineEdit::setMaxLength would cut it).
class TMaxLengthValidator : public QValidator {
public:
    TMaxLengthValidator(int max, QObject *parent) : QValidator(parent), max_(max) {}
    // There is no Intermediate state, so a keystroke that would pass max_ is refused. setText is
    // not checked by the validator, so a longer text loaded from the file stays as it is.
    State validate(QString &input, int &) const override { return input.size() <= max_ ? Acceptable : Invalid; }

private:
    int max_;
};

} // namespace

TParPanel::TParPanel(TFParGen *form, const QString &name) : QObject(form), form_(form), name_(name)
{
    // The category panel starts hidden. The frame decides when it is shown.
    cp_ = new TCategoryPanel(nullptr);
    cp_->setObjectName(name);
    cp_->hide();
}

TParPanel::~TParPanel() = default;

QWidget *TParPanel::Body() const
{
    return cp_->body();
}

// The reference lets the caller set the extra flags of the binding it just added, such as load,
// set_new or load_if. It stays valid only until the next Bind, because appending may move the
// list's items.
TParPanel::Binding &TParPanel::Bind(const QString &element, QWidget *w, ParEnc enc, const QString &new_value,
                                    const QString &missing_value)
{
    Binding b;
    b.element = element;
    b.w = w;
    b.enc = enc;
    b.new_value = new_value;
    b.missing_value = missing_value;
    bindings_.append(b);
    return bindings_.last();
}

// The elements are element_stem1..4 and the edits edit_stem1..4. A values list shorter than four
// gives empty texts for the missing octets, and each octet uses the same text for a new file and
// for a missing element.
void TParPanel::Bind_Octets(const QString &element_stem, const QString &edit_stem, const QStringList &values)
{
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        Bind(element_stem + n, W<QLineEdit>(edit_stem + n), ParEnc::Edit, values.value(i), values.value(i));
    }
}

void TParPanel::Put(const Binding &b, const QString &text, bool fallback)
{
    switch (b.enc) {
    case ParEnc::Edit:
        static_cast<QLineEdit *>(b.w)->setText(text);
        break;
    case ParEnc::Check: {
        // Without check_numeric only the exact text "1" ticks the box. With it, any text whose
        // number is 1 does.
        bool on = text == QLatin1String("1");
        if (b.check_numeric)
            on = Str_To_Int_Def(text, 0) == 1;
        static_cast<QCheckBox *>(b.w)->setChecked(on);
        break;
    }
    case ParEnc::ComboIndex: {
        auto *c = static_cast<QComboBox *>(b.w);
        // The missing value, read as a number (0 if it is not one), is the default. A text that is
        // not a number, or that is outside 0..count-1, selects the default. For example, "7" in
        // the six-item baud list selects the default.
        const int def = Str_To_Int_Def(b.missing_value, 0);
        int idx = Str_To_Int_Def(text, def);
        if (idx < 0 || idx >= c->count())
            idx = def;
        c->setCurrentIndex(idx);
        break;
    }
    case ParEnc::ComboText: {
        auto *c = static_cast<QComboBox *>(b.w);
        auto find = [c](const QString &t) {
            for (int i = 0; i < c->count(); ++i)
                if (c->itemText(i).compare(t, Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        // With fallback, an empty text skips the search and goes straight to the missing value.
        // Matching ignores case.
        int idx = text.isEmpty() && fallback ? -1 : find(text);
        // An unknown text from the file selects nothing when text_none_when_unknown is set.
        // Otherwise it selects the missing value's item, and failing that the first item. For
        // example, "odd2" in NONE/ODD/EVEN with missing value "NONE" selects index 0.
        if (idx < 0 && (fallback || !b.text_none_when_unknown)) {
            idx = b.missing_value.isEmpty() ? -1 : find(b.missing_value);
            if (idx < 0 && c->count() > 0)
                idx = 0;
        }
        c->setCurrentIndex(idx);
        break;
    }
    }
}

QString TParPanel::Get(const Binding &b)
{
    switch (b.enc) {
    case ParEnc::Edit:
        return static_cast<QLineEdit *>(b.w)->text();
    case ParEnc::Check:
        return static_cast<QCheckBox *>(b.w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case ParEnc::ComboIndex:
        // A combo with nothing selected gives "-1".
        return QString::number(static_cast<QComboBox *>(b.w)->currentIndex());
    case ParEnc::ComboText: {
        auto *c = static_cast<QComboBox *>(b.w);
        return c->currentIndex() < 0 ? QString() : c->currentText();
    }
    }
    return QString();
}

void TParPanel::Load(const ParGen_Reader &r, int edition)
{
    for (const Binding &b : bindings_) {
        // A binding with load off, or whose load_if rejects the edition, keeps the text its
        // control already holds.
        if (!b.load || (b.load_if && !b.load_if(edition)))
            continue;
        const std::optional<QString> text = r.Find(b.element);
        // A found element is put without fallback, so an unknown ComboText entry may select
        // nothing. A missing element puts the missing value with fallback.
        if (text)
            Put(b, *text, false);
        else
            Put(b, b.missing_value, true);
    }
}

void TParPanel::Load_New(int)
{
    for (const Binding &b : bindings_)
        if (b.set_new)
            Put(b, b.new_value, true);
}

void TParPanel::Save(ParGen_Elements &out, int) const
{
    // Every binding is written, whatever its load flags and whether its control is shown.
    for (const Binding &b : bindings_)
        out.append({b.element, Get(b)});
}

ParGen_Failure TParPanel::Check(int) const
{
    // The base panel has no checks, so it returns an empty failure. Derived panels override this.
    return {};
}

void TParPanel::RePosition(int) {}

ParGen_Values TParPanel::Values() const
{
    ParGen_Values v;
    for (const Binding &b : bindings_)
        v.insert(b.element, Get(b));
    return v;
}

QList<QWidget *> TParPanel::Focus_Order() const
{
    struct Place {
        QWidget *w;
        int middle; // of its height
        int left;
    };
    QList<Place> shown;
    QList<QWidget *> hidden;
    // Only direct children of the body that Tab can reach are counted.
    for (QWidget *w : Body()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (w->isHidden())
            hidden << w; // placed when the layout shows it, and the order made again
        else
            shown.append({w, w->y() + w->height() / 2, w->x()});
    }
    // First the controls are sorted by vertical middle, then they are grouped into rows. The
    // stable sorts keep creation order for ties.
    std::stable_sort(shown.begin(), shown.end(), [](const Place &a, const Place &b) { return a.middle < b.middle; });
    // A row: the controls whose middles lie within half a row step of its
    // first one (a check box in a label's place sits a few pixels lower
    // than the row's edits).
    QList<QWidget *> order;
    for (qsizetype first = 0; first < shown.size();) {
        qsizetype end = first + 1;
        // A row takes each following control whose middle is less than 14 pixels below the row's
        // first control. For example, a check box at top+1 with height 19 has its middle at
        // top+10, the same as a 21-high edit at top. The next row, 28 pixels lower, falls outside.
        while (end < shown.size() && shown.at(end).middle - shown.at(first).middle < Row_Step / 2)
            ++end;
        std::stable_sort(shown.begin() + first, shown.begin() + end,
                         [](const Place &a, const Place &b) { return a.left < b.left; });
        for (qsizetype i = first; i < end; ++i)
            order << shown.at(i).w;
        first = end;
    }
    // Hidden controls come after all the shown rows, in child order.
    return order + hidden;
}

QLabel *TParPanel::Label(const QString &name, int left, int top, int width)
{
    auto *l = new QLabel(Body());
    l->setObjectName(name);
    // The label sits 3 pixels below the row top and is 16 pixels high, so its text lines up with
    // the 21-pixel edits of the row.
    l->setGeometry(left, top + 3, width, 16);
    return l;
}

TLinkLabel *TParPanel::Link(const QString &name, int left, int top, int width)
{
    auto *l = new TLinkLabel(Body());
    l->setObjectName(name);
    l->setGeometry(left, top + 3, width, 16);
    return l;
}

QLineEdit *TParPanel::Edit(const QString &name, int left, int top, int width, int max_length)
{
    auto *e = new QLineEdit(Body());
    e->setObjectName(name);
    e->setGeometry(left, top, width, Row_Height);
    if (max_length > 0)
        e->setValidator(new TMaxLengthValidator(max_length, e));
    // textChanged also fires for setText, so loading a panel calls On_Change too. The form's
    // Loading() lets handlers tell that case apart.
    connect(e, &QLineEdit::textChanged, form_, [this, e] { form_->On_Change(e); });
    return e;
}

QLineEdit *TParPanel::Octet(const QString &name, int left, int top)
{
    // An octet is a 55-wide edit that takes at most three typed characters.
    QLineEdit *e = Edit(name, left, top, Octet_Width, Octet_Digits);
    e->setAlignment(Qt::AlignRight);
    form_->Register_Octet_Edit(e);
    return e;
}

QList<QLineEdit *> TParPanel::Octet_Row(const QString &stem, int left, int top)
{
    QList<QLineEdit *> row;
    for (int i = 0; i < 4; ++i) {
        // The edits are 61 pixels apart. Each of the first three is followed by a dot label one
        // pixel past its 55-pixel width. For left 191, the edits start at 191, 252, 313 and 374,
        // and the dots at 247, 308 and 369.
        row << Octet(stem + QString::number(i + 1), left + i * Octet_Step, top);
        if (i < 3) {
            auto *dot = new QLabel(QStringLiteral("."), Body());
            dot->setObjectName(stem + QStringLiteral("_Dot") + QString::number(i + 1));
            dot->setGeometry(left + i * Octet_Step + Octet_Width + 1, top + 3, 5, 16);
        }
    }
    return row;
}

QCheckBox *TParPanel::Check_Box(const QString &name, int left, int top, int width)
{
    auto *c = new QCheckBox(Body());
    c->setObjectName(name);
    c->setGeometry(left, top + 1, width, 19);
    // clicked fires only on user action, not on setChecked, so Put ticking a box from the file
    // does not call On_Click.
    connect(c, &QCheckBox::clicked, form_, [this, c] { form_->On_Click(c); });
    return c;
}

QComboBox *TParPanel::Combo(const QString &name, int left, int top, int width, const QStringList &items)
{
    auto *c = new QComboBox(Body());
    c->setObjectName(name);
    c->setGeometry(left, top, width, 22);
    c->addItems(items);
    // currentIndexChanged also fires for setCurrentIndex from Put, so loading reaches On_Change.
    connect(c, &QComboBox::currentIndexChanged, form_, [this, c] { form_->On_Change(c); });
    return c;
}

void TParPanel::Set_Height_From(QWidget *lowest)
{
    // The control's y is measured inside the body, which starts below the header, hence the header
    // is added. For example, a control at y 255 and 21 high gives 255+21+12+24 = 312.
    cp_->setFullHeight(lowest->y() + lowest->height() + 12 + TCategoryPanel::Header_Height);
}
