#include "app/first_frame.h"
#include "app/main_window.h"
#include "app/settings.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verimo"));
    QApplication::setDesktopFileName(QStringLiteral("verimo"));

    MainWindow window(readSettings());
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    reportFirstFrameIfAsked(&window);
    window.show();
    // The program ends when its last window has closed, with exit code 0.
    return app.exec();
}
