#include "app/first_frame.h"
#include "app/main_window.h"
#include "settings/settings.h"
#include "ui/form.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char* argv[]) {
    int code = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("verimo"));
        QApplication::setDesktopFileName(QStringLiteral("verimo"));

        std::unique_ptr<MainWindow> window;
        try {
            window = std::make_unique<MainWindow>(readSettings());
        } catch (const MissingUnit& e) {
            // A form table and the code that works on it disagree: the
            // program cannot run, and says which unit is missing.
            std::fprintf(stderr, "verimo: %s\n", e.what());
            return 1;
        }
        if (const QScreen* screen = window->screen())
            window->move(screen->availableGeometry().center() - window->rect().center());
        reportFirstFrameIfAsked(window.get());
        window->show();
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
