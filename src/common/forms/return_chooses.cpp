#include "common/forms/return_chooses.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace {

bool Is_Plain_Return(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Return and Enter on `control`, while `takes` says it takes them: OK,
// pressed once for each press of the key.
class TReturn_Presses : public QObject {
public:
    TReturn_Presses(QWidget *control, QAbstractButton *ok, std::function<bool()> takes)
            : QObject(control), control_(control), ok_(ok), takes_(std::move(takes))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != control_ || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!Is_Plain_Return(key) || !ok_ || !takes_())
            return false;
        // Once for each press: the input rules let no repeat of the key
        // through (a key held down presses OK once).
        if (ok_->isEnabled())
            ok_->click();
        return true;
    }

private:
    QWidget *control_;
    QPointer<QAbstractButton> ok_;
    std::function<bool()> takes_;
};

} // namespace

void Let_Return_Choose(QAbstractItemView *list, QAbstractButton *ok)
{
    if (list && ok)
        list->installEventFilter(new TReturn_Presses(list, ok, [list] { return list->currentIndex().isValid(); }));
}

void Let_Return_Press(QLineEdit *edit, QAbstractButton *ok)
{
    if (edit && ok)
        edit->installEventFilter(new TReturn_Presses(edit, ok, [] { return true; }));
}
