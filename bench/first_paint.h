#pragma once
// Ends the process at the first paint of the window it watches, with _exit,
// so a start-up measure does not pay for tearing down.
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

class First_Paint : public QObject {
public:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};
