// A bare one-window Qt Widgets program, the measure of gui_startup_bench:
// with --text one 800 x 600 window with a label and a button in it (the
// least a window that shows text does: load the font database and a font);
// without it the same window empty, for comparison. It links Qt Widgets
// only; the benchmark ends it at its first frame.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstring>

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
    w.show();
    return app.exec();
}
