// A bare one-window Qt Widgets program, the measure of gui_startup_bench: one
// empty window (or, with --text, a label and a button), ended at its first
// paint. It links Qt Widgets only, none of the program's code.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstring>

#include "first_paint.h"

int main(int argc, char **argv)
{
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    QWidget w;
    w.resize(800, 600);
    if (text) {
        auto *label = new QLabel(QStringLiteral("Configuration"), &w);
        label->move(20, 20);
        auto *button = new QPushButton(QStringLiteral("OK"), &w);
        button->move(20, 60);
    }
    First_Paint watch;
    w.installEventFilter(&watch);
    w.show();
    return app.exec();
}
