#include "cli/command_line.h"

#include "eval/equals.h"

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
    if (catalogue) {
        if (QString t = catalogue->translate("CommandLine", text); !t.isEmpty())
            return t;
    }
    return QString::fromUtf8(text);
}
// QApplication's own options, which it takes out of the command line
// itself: they pass here unseen and unlisted.
struct QtOption {
    const char* name;
    bool takesValue;
};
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

// The parser names the program from the application object, which does not
// exist yet.
QString helpOf(const QCommandLineParser& parser) {
    return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("verimo"));
}

void usageError(const QString& why, const QCommandLineParser& parser) {
    print(stderr, QStringLiteral("verimo: ") + why + u'\n' + helpOf(parser));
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

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCoreApplication::setApplicationName(QStringLiteral("verimo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VERIMO_VERSION));
    QCommandLineParser parser;
    // Qt's options are words after one dash (-platform); so are ours then.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        shown(QT_TRANSLATE_NOOP("CommandLine", "Verimo（电脑版）：手机模样的桌面计算器。")));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption solveOption(
        QStringLiteral("solve"),
        shown(QT_TRANSLATE_NOOP("CommandLine",
                                "打印等号对<表达式>显示的结果后退出，不开窗口，也无需显示器；"
                                "结果为空时退出码为 1。")),
        shown(QT_TRANSLATE_NOOP("CommandLine", "表达式")));
    const QCommandLineOption equationOption(
        QStringLiteral("equation"),
        shown(QT_TRANSLATE_NOOP("CommandLine", "启动窗口，显示框中是<表达式>，如同键入，"
                                               "尚未按等号。")),
        shown(QT_TRANSLATE_NOOP("CommandLine", "表达式")));
    const QCommandLineOption radiansOption(
        QStringLiteral("radians"),
        shown(QT_TRANSLATE_NOOP("CommandLine", "与 --solve 同用：三角函数按弧度制计算。")));
    const QCommandLineOption degreesOption(
        QStringLiteral("degrees"),
        shown(QT_TRANSLATE_NOOP("CommandLine", "与 --solve 同用：三角函数按角度制计算（默认）。")));
    parser.addOptions({solveOption, equationOption, radiansOption, degreesOption});
    for (const QtOption& o : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name));
        if (o.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const auto stop = [&line](int code) {
        line.showWindow = false;
        line.exitCode = code;
        return line;
    };
    if (!parser.parse(arguments)) {
        usageError(parser.errorText(), parser);
        return stop(exitUsage);
    }
    // --help-all, which would add Qt's own options, lists the program's.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        print(stdout, helpOf(parser));
        return stop(0);
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("verimo ") + QCoreApplication::applicationVersion() + u'\n');
        return stop(0);
    }
    if (!parser.positionalArguments().isEmpty()) {
        usageError(shown(QT_TRANSLATE_NOOP("CommandLine", "多余的参数：%1"))
                       .arg(parser.positionalArguments().join(u' ')),
                   parser);
        return stop(exitUsage);
    }
    const bool solving = parser.isSet(solveOption);
    if (solving && parser.isSet(equationOption)) {
        usageError(shown(QT_TRANSLATE_NOOP("CommandLine", "--solve 与 --equation 只能选一个")),
                   parser);
        return stop(exitUsage);
    }
    if (parser.isSet(radiansOption) && parser.isSet(degreesOption)) {
        usageError(shown(QT_TRANSLATE_NOOP("CommandLine", "--radians 与 --degrees 只能选一个")),
                   parser);
        return stop(exitUsage);
    }
    if (!solving && (parser.isSet(radiansOption) || parser.isSet(degreesOption))) {
        usageError(
            shown(QT_TRANSLATE_NOOP("CommandLine", "--radians 与 --degrees 只与 --solve 同用")),
            parser);
        return stop(exitUsage);
    }
    if (solving)
        return stop(solve(parser.value(solveOption), parser.isSet(radiansOption)));
    line.equation = parser.value(equationOption);
    return line;
}

} // namespace verimo::cli
