// The floor of the start-up benchmark: an empty frameless Qt window of the
// calculator's size, with no children, no pictures and no text. Nothing a Qt
// Widgets program shows can reach its first frame sooner. It reports its
// start-up steps and first frame the same way as the calculator.

#include "app/first_frame.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[]) {
    startupMark("main");
    QApplication app(argc, argv);
    startupMark("qapplication");
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(329, 614);
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    reportFirstFrameIfAsked(&window);
    window.show();
    startupMark("show");
    return QApplication::exec();
}
