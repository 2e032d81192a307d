/*
 * Turns argv into a CommandLine that tells the caller either to open the window, possibly with an
 * expression in it, or to leave with an exit code. readCommandLine stores the catalogue before
 * anything else, since shown() reads it for each text; it then registers the options, parses, and
 * runs its checks in order, the first that applies ending the run through stop(). solve() computes
 * without a window: the result goes to standard output, messages to standard error.
 */
#include "cli/command_line.h"

#include "eval/equals.h"
#include "language/command_line_help.h"
#include "language/language.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <string>

namespace verimo::cli {

namespace {

// The catalogue the command line's texts are shown from (none: the
// program's own Chinese texts).
const QTranslator* catalogue = nullptr;

// A text of the command line in the catalogue's language.
QString shown(const char* text) {
    // Qt finds a translation by context and source text together, so this context has to match the
    // one in the QT_TRANSLATE_NOOP marks.
    return catalogueText(catalogue, "CommandLine", text);
}

// QApplication's own options, which it takes out of the command line
// itself: they pass here unseen and unlisted.
struct QtOption {
    const char* name;
    bool takesValue;
};
// takesValue decides whether the next word is consumed: in "-platform offscreen" a false here
// would leave "offscreen" as a positional argument, which is refused further down.
constexpr QtOption qtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"style", true},
    {"stylesheet", true},
    {"name", true},
    {"title", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

void print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
}

void usageError(const QString& why, const QString& help) {
    print(stderr, QStringLiteral("verimo: ") + why + u'\n' + help);
}

// What equals would show for expression, on standard output.
int solve(const QString& expression, bool radians) {
    TranslateHooks hooks;
    // The window's message box (the logarithm check) is a line on standard
    // error here; the result is then computed as in the window.
    hooks.showMessage = [](const std::string& text, const std::string&) {
        print(stderr, QStringLiteral("verimo: ") + QString::fromStdString(text) + u'\n');
    };
    const std::string result = equalsResult(
        expression.toStdString(),
        radians ? verimo::eval::AngleUnit::Radians : verimo::eval::AngleUnit::Degrees, hooks);
    // An empty string is the only sign of failure; standard output then stays empty, so a script
    // can read it without filtering.
    if (result.empty()) {
        print(stderr,
              QStringLiteral("verimo: ") +
                  shown(QT_TRANSLATE_NOOP(
                      "CommandLine", "等号对此表达式显示空结果：它不完整，或含有无法计算的部分")) +
                  u'\n');
        return exitNoResult;
    }
    std::fputs((result + '\n').c_str(), stdout);
    return exitSolved;
}

} // namespace

CommandLine readCommandLine(int argc, char* argv[], const QTranslator* texts) {
    CommandLine line;
    catalogue = texts;
    // The usual start reads no options and pays for none.
    if (argc <= 1)
        return line;

    // The program name stays in the list, because parse() skips the first element.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCoreApplication::setApplicationName(QStringLiteral("verimo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VERIMO_VERSION));
    QCommandLineParser parser;
    // Qt's options are words after one dash (-platform); so are ours then.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QString value = shown(QT_TRANSLATE_NOOP("CommandLine", "表达式"));
    // This one array feeds the parser, the help text and the error texts, so an option added here
    // reaches all three.
    const HelpEntry options[] = {
        helpOption(catalogue),
        {{QStringLiteral("v"), QStringLiteral("version")},
         {},
         shown(QT_TRANSLATE_NOOP("CommandLine", "显示版本后退出。"))},
        {{QStringLiteral("solve")},
         value,
         shown(QT_TRANSLATE_NOOP("CommandLine",
                                 "打印等号对<表达式>显示的结果后退出，不开窗口，也无需显示器；"
                                 "结果为空时退出码为 1。"))},
        {{QStringLiteral("equation")},
         value,
         shown(QT_TRANSLATE_NOOP("CommandLine", "启动窗口，显示框中是<表达式>，如同键入，"
                                                "尚未按等号。"))},
        {{QStringLiteral("radians")},
         {},
         shown(QT_TRANSLATE_NOOP("CommandLine", "与 --solve 同用：三角函数按弧度制计算。"))},
        {{QStringLiteral("degrees")},
         {},
         shown(
             QT_TRANSLATE_NOOP("CommandLine", "与 --solve 同用：三角函数按角度制计算（默认）。"))},
    };
    for (const HelpEntry& option : options)
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    // --help-all, which would add Qt's own options, lists the program's.
    QCommandLineOption helpAll(QStringLiteral("help-all"));
    helpAll.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(helpAll);
    for (const QtOption& o : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name));
        // A value name is what makes QCommandLineOption expect a value; the word itself is never
        // listed, as the option is hidden.
        if (o.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // Built before parsing because usage errors print it too.
    const QString help = commandLineHelp(
        QStringLiteral("verimo"),
        shown(QT_TRANSLATE_NOOP("CommandLine", "Verimo（电脑版）：手机模样的桌面计算器。")),
        options, catalogue);

    const auto stop = [&line](int code) {
        line.showWindow = false;
        line.exitCode = code;
        return line;
    };
    // parse() returns false on an error, where process() would print and exit by itself. A bad
    // option beside --help therefore gives the usage error, not the help.
    if (!parser.parse(arguments)) {
        usageError(commandLineError(parser, arguments, options, catalogue), help);
        return stop(exitUsage);
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(helpAll)) {
        print(stdout, help);
        return stop(0);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        print(stdout, QStringLiteral("verimo ") + QCoreApplication::applicationVersion() + u'\n');
        return stop(0);
    }
    // An unquoted expression ends here: in "--solve 1 + 2" the option takes "1", and "+ 2" is
    // reported as surplus.
    if (!parser.positionalArguments().isEmpty()) {
        usageError(shown(QT_TRANSLATE_NOOP("CommandLine", "多余的参数：%1"))
                       .arg(parser.positionalArguments().join(u' ')),
                   help);
        return stop(exitUsage);
    }
    // isSet() asks whether the option was given, not whether its value has text, so an empty
    // expression still counts as solving.
    const bool solving = parser.isSet(QStringLiteral("solve"));
    if (solving && parser.isSet(QStringLiteral("equation"))) {
        usageError(shown(QT_TRANSLATE_NOOP("CommandLine", "--solve 与 --equation 只能选一个")),
                   help);
        return stop(exitUsage);
    }
    // Without this check --radians would silently win, since only that flag is read when solving.
    if (parser.isSet(QStringLiteral("radians")) && parser.isSet(QStringLiteral("degrees"))) {
        usageError(shown(QT_TRANSLATE_NOOP("CommandLine", "--radians 与 --degrees 只能选一个")),
                   help);
        return stop(exitUsage);
    }
    // The angle unit is passed to solve() alone; line has no use of it on the way to the window.
    if (!solving &&
        (parser.isSet(QStringLiteral("radians")) || parser.isSet(QStringLiteral("degrees")))) {
        usageError(
            shown(QT_TRANSLATE_NOOP("CommandLine", "--radians 与 --degrees 只与 --solve 同用")),
            help);
        return stop(exitUsage);
    }
    if (solving)
        return stop(
            solve(parser.value(QStringLiteral("solve")), parser.isSet(QStringLiteral("radians"))));
    // value() is empty when --equation was not given, so a start without it leaves the equation
    // empty.
    line.equation = parser.value(QStringLiteral("equation"));
    return line;
}

} // namespace verimo::cli
