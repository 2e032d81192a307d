#include "app/first_frame.h"
#include "app/main_form.h"
#include "app/main_window.h"
#include "cli/command_line.h"
#include "language/language.h"
#include "settings/settings.h"
#include "skin/skin.h"
#include "ui/form.h"

#include <QApplication>
#include <QScreen>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <chrono>
#include <filesystem>
#include <sanitizer/lsan_interface.h>
#endif
#include <thread>

namespace {

// The application's font for as long as it lives. A line edit lays out its
// empty text with the application's font as it is made, before it takes the
// font of its window, so a window made under the default font would load a
// face it never draws in.
class ApplicationFont {
public:
    explicit ApplicationFont(const QFont& font) : saved_(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(saved_); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont saved_;
};

} // namespace

int main(int argc, char* argv[]) {
    startupMark("main");
#if defined(__GLIBC__)
    // Large blocks (pictures, and the buffers they are inflated in) always
    // get pages of their own, which go back to the system when freed. By
    // default the C library raises this threshold each time such a block is
    // freed, and later ones then stay in the heap as private memory: 5.3
    // against 3.9 MB of it after start-up (bench/startup).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // Before any application object: --solve, --help and a wrong command
    // line end here, without a display.
    // Its texts are shown in the window's language; the usual start, with
    // no options, reads no settings and loads no catalogue for it.
    QTranslator commandLineTexts;
    if (argc > 1)
        loadCatalogue(commandLineTexts, chooseCatalogue(readSettings().界面语言),
                      translationDirs());
    const verimo::cli::CommandLine commandLine =
        verimo::cli::readCommandLine(argc, argv, &commandLineTexts);
    if (!commandLine.showWindow) {
        std::fflush(nullptr);
        return commandLine.exitCode;
    }
    int code = 0;
    {
        // Most of what QApplication does is waiting: for the dynamic loader
        // and for the display server's answers. Meanwhile two helper threads
        // do the start-up work that touches no Qt object and no display, each
        // about as long as QApplication: fontconfig reads its configuration
        // and font caches (the clock and the display draw text in the first
        // frame), and the first frame's bitmaps are decoded. They are joined
        // before anything else uses the skin or the fonts; the icon, a PNG
        // file, is read after them.
        std::thread fonts([] { FcInit(); });
        std::thread pictures([] { skin::predecode(skin::firstFramePictures(), true); });
        QApplication app(argc, argv);
        fonts.join();
        pictures.join();
        skin::predecode(skin::firstFramePictures());
        startupMark("qapplication");
        if (qApp->devicePixelRatio() > 1.0)
            skin::discardPredecoded();
        QApplication::setApplicationName(QStringLiteral("verimo"));
        QApplication::setDesktopFileName(QStringLiteral("verimo"));

        Settings settings = readSettings();
        // The language's catalogue is installed before any text is made; the
        // design's texts have one for Qt's own words.
        const QString catalogue = windowCatalogue(chooseCatalogue(settings.界面语言));
        if (!installCatalogue(catalogue, translationDirs()))
            std::fprintf(stderr,
                         "verimo: no catalogue %s.qm found, the texts stay as the program "
                         "writes them\n",
                         qPrintable(catalogue));

        std::unique_ptr<MainWindow> window;
        try {
            const ApplicationFont whileMade(displayFont());
            window = std::make_unique<MainWindow>(std::move(settings));
        } catch (const MissingUnit& e) {
            // A form table and the code that works on it disagree: the
            // program cannot run, and says which unit is missing.
            std::fprintf(stderr, "verimo: %s\n", e.what());
            return 1;
        }
        if (!commandLine.equation.isEmpty())
            window->display().recallText(commandLine.equation);
        if (const QScreen* screen = window->screen())
            window->move(screen->availableGeometry().center() - window->rect().center());
        reportFirstFrameIfAsked(window.get(), &skin::decodingNanoseconds);
        window->show();
        startupMark("show");
        // The loop returns when the last window has closed, with code 0.
        code = QApplication::exec();
    }
    // The window and the application are gone, and with the application the
    // clipboard has gone to the desktop's clipboard manager, so a copied
    // result outlives the program. What remains (the mail session, a feedback
    // worker that may still be connecting) is not torn down: the process ends.
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // quick_exit skips the leak check an ordinary exit runs, so a sanitized
    // build runs it here, once the window and the application are gone, and
    // their threads too: the check fails when a thread ends while it runs,
    // and Qt's waits for its threads (the clock's, its thread pools') return
    // before a thread has quite gone. A feedback worker that is still
    // connecting is not waited for past the limit.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator()) > 1 &&
           std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    __lsan_do_leak_check();
#endif
    std::quick_exit(code);
}
