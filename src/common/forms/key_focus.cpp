#include "common/forms/key_focus.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QWidget>

namespace {

// The "." of one octet edit, owned by the edit: moves on to the next one.
class TOctet_Dot : public QObject {
public:
    TOctet_Dot(QLineEdit *edit, std::function<QWidget *()> next) : QObject(edit), next_(std::move(next)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<const QKeyEvent *>(event)->text() != QLatin1String("."))
            return false;
        Give_Tab_Focus(next_());
        return true;
    }

private:
    std::function<QWidget *()> next_;
};

} // namespace

bool Can_Take_Tab_Focus(const QWidget *w)
{
    return w && w->isEnabled() && w->isVisibleTo(w->window()) && (w->focusPolicy() & Qt::TabFocus);
}

bool Give_Tab_Focus(QWidget *w)
{
    if (!Can_Take_Tab_Focus(w))
        return false;
    // A focus change by the keyboard: the window's widgets draw their focus mark.
    w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    w->setFocus(Qt::TabFocusReason);
    // The edit selects its text on a Tab focus only while its window is
    // active; a window about to be shown gets it selected here.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->selectAll();
    return true;
}

void Install_Octet_Dot_Key(QLineEdit *edit, std::function<QWidget *()> next)
{
    if (edit)
        edit->installEventFilter(new TOctet_Dot(edit, std::move(next)));
}

void Install_Octet_Keys(const QList<QLineEdit *> &edits)
{
    const QRegularExpression three_digits(QStringLiteral("[0-9]{0,3}"));
    for (qsizetype i = 0; i < edits.size(); ++i) {
        QLineEdit *const edit = edits.at(i);
        edit->setValidator(new QRegularExpressionValidator(three_digits, edit));
        Install_Octet_Dot_Key(edit,
                              [next = QPointer<QLineEdit>(edits.value(i + 1))]() -> QWidget * { return next.data(); });
    }
}
