#include "common/forms/program_style.h"
#include "common/forms/focus_mark.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOption>
#include <QToolButton>

namespace {

bool Is_Button(const QWidget *w) { return qobject_cast<const QAbstractButton *>(w) != nullptr; }

// Where a button's mark goes: round the whole of a push or tool button;
// round the box and the text of a check box or a radio button, which may be
// laid out much wider than they are.
QRect Mark_Rect(const QAbstractButton *b)
{
    const bool radio = qobject_cast<const QRadioButton *>(b) != nullptr;
    if (!radio && !qobject_cast<const QCheckBox *>(b))
        return b->rect();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QRect click =
            b->style()->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &opt, b);
    return click.adjusted(-2, -2, 2, 2) & b->rect();
}

// Put on every button by the style's polish: Return and Enter press a push
// or tool button that has the focus, and a button that has the focus is
// painted with the mark over it.
class TButton_Keys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *b = qobject_cast<QAbstractButton *>(watched);
        if (!b)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: return Return_Key(b, static_cast<QKeyEvent *>(event));
        case QEvent::Paint:
            if (!b->hasFocus())
                return false;
            // The button paints itself first (its own handler; the filters
            // before this one have seen the event), then the mark over it.
            static_cast<QObject *>(b)->event(event);
            {
                QPainter p(b);
                Draw_Focus_Mark(p, Mark_Rect(b));
            }
            return true;
        default: return false;
        }
    }

private:
    static bool Return_Key(QAbstractButton *b, QKeyEvent *key)
    {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b))
            return false; // a check box is not pressed by Return
        // A key held down presses the button once.
        if (!key->isAutoRepeat())
            b->click();
        return true;
    }
};

// A copy of the option without the focus, drawn by `draw`; false when the
// option is not of this type.
template <class Option, class Draw> bool Draw_Without_Focus(const QStyleOption *option, const Draw &draw)
{
    const auto *o = qstyleoption_cast<const Option *>(option);
    if (!o)
        return false;
    Option plain(*o);
    plain.state &= ~QStyle::State_HasFocus;
    draw(&plain);
    return true;
}

// The style Qt chose, except that it draws no focus of its own on a button:
// the button keys draw the program's mark there.
class TProgram_Style : public QProxyStyle {
public:
    explicit TProgram_Style(QStyle *base) : QProxyStyle(base), keys_(new TButton_Keys(this)) {}

    void polish(QWidget *w) override
    {
        QProxyStyle::polish(w);
        if (Is_Button(w))
            w->installEventFilter(keys_);
    }
    void unpolish(QWidget *w) override
    {
        if (Is_Button(w))
            w->removeEventFilter(keys_);
        QProxyStyle::unpolish(w);
    }
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (Has_Focused_Button(option, widget)) {
            if (element == PE_FrameFocusRect)
                return;
            const auto draw = [&](const QStyleOption *o) { QProxyStyle::drawPrimitive(element, o, painter, widget); };
            if (Draw_Button_Without_Focus(option, draw))
                return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (Has_Focused_Button(option, widget)) {
            const auto draw = [&](const QStyleOption *o) { QProxyStyle::drawControl(element, o, painter, widget); };
            if (Draw_Button_Without_Focus(option, draw))
                return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (Has_Focused_Button(option, widget)) {
            const auto draw = [&](const QStyleOption *o) {
                QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex *>(o), painter, widget);
            };
            if (Draw_Without_Focus<QStyleOptionToolButton>(option, draw))
                return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    // A push or tool button's option, or a plain one, drawn without its focus.
    template <class Draw> static bool Draw_Button_Without_Focus(const QStyleOption *option, const Draw &draw)
    {
        return Draw_Without_Focus<QStyleOptionButton>(option, draw)
               || Draw_Without_Focus<QStyleOptionToolButton>(option, draw) || Draw_Plain_Without_Focus(option, draw);
    }
    static bool Has_Focused_Button(const QStyleOption *option, const QWidget *widget)
    {
        return option && (option->state & State_HasFocus) && Is_Button(widget);
    }
    template <class Draw> static bool Draw_Plain_Without_Focus(const QStyleOption *option, const Draw &draw)
    {
        if (option->type != QStyleOption::SO_Default)
            return false;
        QStyleOption plain(*option);
        plain.state &= ~State_HasFocus;
        draw(&plain);
        return true;
    }

    TButton_Keys *keys_;
};

} // namespace

void Draw_Focus_Mark(QPainter &painter, const QRect &r)
{
    constexpr int w = 2;
    const QColor c = Focus_Mark_Color();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), c);
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), c);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), c);
}

void Install_Program_Style()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QStyle *current = QApplication::style();
    if (dynamic_cast<TProgram_Style *>(current))
        return;
    // The style Qt chose (or the one the user asked for) stays underneath.
    QApplication::setStyle(new TProgram_Style(current));
}
