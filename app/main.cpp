#include "app/first_frame.h"
#include "app/main_window.h"
#include "settings/settings.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    int code = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("verimo"));
        QApplication::setDesktopFileName(QStringLiteral("verimo"));

        MainWindow window(readSettings());
        if (const QScreen* screen = window.screen())
            window.move(screen->availableGeometry().center() - window.rect().center());
        reportFirstFrameIfAsked(&window);
        window.show();
        // The loop returns when the last window has closed, with code 0.
        code = app.exec();
    }
    // The window and the application are gone, and with the application the
    // clipboard has gone to the desktop's clipboard manager, so a copied
    // result outlives the program. What remains (the mail session, a feedback
    // worker that may still be connecting) is not torn down: the process ends.
    std::fflush(nullptr);
    std::quick_exit(code);
}
