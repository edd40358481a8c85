#include "common/forms/return_chooses.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPointer>

namespace {

class TReturn_Chooses : public QObject {
public:
    TReturn_Chooses(QAbstractItemView *list, QAbstractButton *ok) : QObject(list), list_(list), ok_(ok) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != list_ || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !list_->currentIndex().isValid() || !ok_)
            return false;
        if (!key->isAutoRepeat() && ok_->isEnabled())
            ok_->click();
        return true;
    }

private:
    QAbstractItemView *list_;
    QPointer<QAbstractButton> ok_;
};

} // namespace

void Let_Return_Choose(QAbstractItemView *list, QAbstractButton *ok)
{
    if (list && ok)
        list->installEventFilter(new TReturn_Chooses(list, ok));
}
