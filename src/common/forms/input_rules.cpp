#include "common/forms/input_rules.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <array>

namespace {

bool Is_Value_Control(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    return qobject_cast<const QAbstractSlider *>(w) && !qobject_cast<const QScrollBar *>(w);
}

// The value control that `w` is or is a part of (the edit of an editable
// list or of a spin box), within its window; nullptr when none.
const QWidget *Value_Control_Of(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (Is_Value_Control(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool Has_Focus_Within(const QWidget *w)
{
    const QWidget *focus = QApplication::focusWidget();
    return w->hasFocus() || (focus && w->isAncestorOf(focus));
}

// Whether `w` takes the key as text, which repeats: Return and Enter in a
// text of several lines, Space in any edit.
bool Takes_As_Text(const QWidget *w, int key)
{
    if (const auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    if (const auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    if (key != Qt::Key_Space)
        return false;
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return !s->isReadOnly();
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    return false;
}

// The keys that act once for each press.
constexpr std::array<int, 3> Acting_Keys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};

class TInput_Rules : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Wheel: return Wheel(watched, static_cast<QWheelEvent *>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return Key(watched, static_cast<QKeyEvent *>(event));
        default: return false;
        }
    }

private:
    // The wheel over a value control without the focus: not taken, so that
    // Qt hands it on to the control's parents, up to the area that scrolls.
    static bool Wheel(QObject *receiver, QWheelEvent *wheel)
    {
        if (!receiver->isWidgetType())
            return false;
        const QWidget *control = Value_Control_Of(static_cast<QWidget *>(receiver));
        if (!control || Has_Focus_Within(control))
            return false;
        wheel->ignore();
        return true;
    }

    // A key event is seen by its window first, then by the widget with the
    // focus and by each parent it goes on to: whatever is decided is decided
    // alike each time.
    bool Key(QObject *receiver, QKeyEvent *key)
    {
        const auto *at = std::find(Acting_Keys.begin(), Acting_Keys.end(), key->key());
        if (at == Acting_Keys.end())
            return false;
        ulong &released = released_[std::size_t(at - Acting_Keys.begin())];
        const bool release = key->type() == QEvent::KeyRelease;
        // Only the keyboard's own events (they carry its scan code) pair: a
        // key event a program makes (a test's) has none, and its time
        // stamps are its clock's, in which two presses may share one.
        const bool keyboard = key->nativeScanCode() != 0;
        const bool paired = !release && keyboard && key->timestamp() == released;
        if (release && !key->isAutoRepeat())
            released = keyboard ? key->timestamp() : 0;
        QObject *target = receiver;
        if (auto *window = qobject_cast<QWindow *>(receiver); window && window->focusObject())
            target = window->focusObject();
        if (auto *w = qobject_cast<QWidget *>(target); w && Takes_As_Text(w, key->key()))
            return false;
        if (!key->isAutoRepeat() && !paired)
            return false;
        // A repeat: it neither presses nor releases anything.
        key->accept();
        return true;
    }

    // The time stamp of each acting key's last release from the keyboard
    // that came as no repeat (0: none).
    std::array<ulong, Acting_Keys.size()> released_{};
};

} // namespace

void Install_Input_Rules()
{
    static QPointer<TInput_Rules> installed;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || installed)
        return;
    installed = new TInput_Rules(app);
    app->installEventFilter(installed);
}

void Polish_Value_Control(QWidget *w)
{
    if (Is_Value_Control(w) && w->focusPolicy() == Qt::WheelFocus)
        w->setFocusPolicy(Qt::StrongFocus);
}
