// Preloaded into each program gui_startup_bench starts (LD_PRELOAD), the
// configurator as the bare window alike: it ends the process with _exit as
// soon as the first window has drawn its first frame, so the measure stops
// there and no side pays for tearing down. The program itself is not changed
// for the measure. With FIRST_FRAME_WATCH_CLOSE set it closes the windows
// instead, as a user would (the configurator then saves its settings).
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

class First_Frame_Watch : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // A window's paint event comes first in its frame; the frame is
        // drawn and handed to the display before the queued call runs.
        if (e->type() == QEvent::Paint && !seen_ && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            seen_ = true;
            if (std::getenv("FIRST_FRAME_WATCH_CLOSE")) {
                QTimer::singleShot(0, [] { QApplication::closeAllWindows(); });
                return false;
            }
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

void Install_Watch() { QCoreApplication::instance()->installEventFilter(new First_Frame_Watch); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install_Watch)
