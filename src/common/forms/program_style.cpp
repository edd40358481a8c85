#include "common/forms/program_style.h"
#include "common/forms/focus_mark.h"
#include "common/forms/input_rules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>

namespace {

bool Is_Button(const QWidget *w) { return qobject_cast<const QAbstractButton *>(w) != nullptr; }

// The controls that draw the mark round themselves: the buttons and the
// drop-down lists. (A tab bar draws it round its current tab, an item view
// round its current item.)
bool Is_Marked(const QWidget *w) { return Is_Button(w) || qobject_cast<const QComboBox *>(w) != nullptr; }

// Where a control's mark goes: round the whole of a push or tool button and
// of a drop-down list; round the box and the text of a check box or a radio
// button, which may be laid out much wider than they are.
QRect Mark_Rect(const QWidget *w)
{
    const auto *b = qobject_cast<const QAbstractButton *>(w);
    const bool radio = qobject_cast<const QRadioButton *>(w) != nullptr;
    if (!b || (!radio && !qobject_cast<const QCheckBox *>(w)))
        return w->rect();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QRect click =
            b->style()->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &opt, b);
    return click.adjusted(-2, -2, 2, 2) & b->rect();
}

// Put on every button and drop-down list by the style's polish: Return and
// Enter press a push or tool button that has the focus, and a control that
// has the focus is painted with the mark over it.
class TButton_Keys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *b = qobject_cast<QAbstractButton *>(w);
            return b && Return_Key(b, static_cast<QKeyEvent *>(event));
        }
        case QEvent::Paint:
            if (!w->hasFocus())
                return false;
            // The control paints itself first (its own handler; the filters
            // before this one have seen the event), then the mark over it.
            static_cast<QObject *>(w)->event(event);
            {
                QPainter p(w);
                Draw_Focus_Mark(p, Mark_Rect(w));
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
        // Once for each press: the input rules let no repeat of the key
        // through (a key held down presses the button once).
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

// The style Qt chose, except that it draws no focus of its own: a button or
// a drop-down list with the focus gets the program's mark from the button
// keys, and where the style draws a focus frame (round a tab bar's current
// tab, an item view's current item) it draws the mark instead. The mark goes
// by the focus alone, never by whether a key has moved it (which the styles
// ask before they draw their own frame), so every window shows it from its
// first showing.
class TProgram_Style : public QProxyStyle {
public:
    explicit TProgram_Style(QStyle *base) : QProxyStyle(base), keys_(new TButton_Keys(this)) {}

    void polish(QWidget *w) override
    {
        QProxyStyle::polish(w);
        Polish_Value_Control(w);
        if (Is_Marked(w))
            w->installEventFilter(keys_);
    }
    void unpolish(QWidget *w) override
    {
        if (Is_Marked(w))
            w->removeEventFilter(keys_);
        QProxyStyle::unpolish(w);
    }
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameFocusRect) {
            // A marked control has its mark drawn round it already.
            if (option && !(widget && Is_Marked(widget)))
                Draw_Focus_Mark(*painter, option->rect);
            return;
        }
        if (Has_Focused_Button(option, widget)) {
            const auto draw = [&](const QStyleOption *o) { QProxyStyle::drawPrimitive(element, o, painter, widget); };
            if (Draw_Button_Without_Focus(option, draw))
                return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto draw = [&](const QStyleOption *o) { QProxyStyle::drawControl(element, o, painter, widget); };
        if (Has_Focused_Button(option, widget) && Draw_Button_Without_Focus(option, draw))
            return;
        // The current tab of a tab bar with the focus: the tab as without
        // it, the mark round it (over the shape, with the label).
        if (option && (option->state & State_HasFocus) && qobject_cast<const QTabBar *>(widget)
            && (element == CE_TabBarTabShape || element == CE_TabBarTabLabel)
            && Draw_Without_Focus<QStyleOptionTab>(option, draw)) {
            if (element == CE_TabBarTabLabel)
                Draw_Focus_Mark(*painter, option->rect);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (Has_Focused_Marked(option, widget)) {
            const auto draw = [&](const QStyleOption *o) {
                QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex *>(o), painter, widget);
            };
            if (Draw_Without_Focus<QStyleOptionToolButton>(option, draw)
                || Draw_Without_Focus<QStyleOptionComboBox>(option, draw))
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
    static bool Has_Focused_Marked(const QStyleOption *option, const QWidget *widget)
    {
        return option && (option->state & State_HasFocus) && widget && Is_Marked(widget);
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
    Install_Input_Rules();
    QStyle *current = QApplication::style();
    if (dynamic_cast<TProgram_Style *>(current))
        return;
    // The style Qt chose (or the one the user asked for) stays underneath.
    QApplication::setStyle(new TProgram_Style(current));
}
