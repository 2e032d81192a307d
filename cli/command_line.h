#pragma once
// The program's command line, read before any application object exists, so
// that what needs no window needs no display either:
//   verimo                     the window, as always
//   verimo --equation EXPR     the window, EXPR in the display as if typed
//   verimo --solve EXPR        prints what equals would show for EXPR, and
//                              exits (1 for the empty result), without a
//                              display; --radians or --degrees (the default)
//                              set the angle mode
//   verimo --help, --version
// A wrong command line prints the usage and exits with 2. Qt's own options
// (-platform, -display, -style, ...) are left for QApplication.

#include <QString>

class QTranslator;

namespace verimo::cli {

struct CommandLine {
    // False when the program has done what it was asked and ends with
    // exitCode; true when it goes on to show the window.
    bool showWindow = true;
    int exitCode = 0;
    // --equation: the display's text at start, as if typed (empty: none).
    QString equation;
};

// Reads argv (the program's name first). Help, the version, usage errors and
// --solve's result go to standard output or error here, their texts from
// the catalogue texts when there is one.
CommandLine readCommandLine(int argc, char* argv[], const QTranslator* texts = nullptr);

// Exit codes.
constexpr int exitSolved = 0;
constexpr int exitNoResult = 1; // --solve: equals shows the empty result
constexpr int exitUsage = 2;

} // namespace verimo::cli
