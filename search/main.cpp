// verimo-search: the service that answers arithmetic typed into the
// desktop's search. The session bus starts it when the desktop first asks
// (D-Bus activation, by the service files); it ends after a time without
// requests, and the bus starts it again on the next one. It never starts at
// login or with the window, and writes nothing: no history, no settings.

#include "language/command_line_help.h"
#include "language/language.h"
#include "search/gnome_shell_provider.h"
#include "search/krunner_provider.h"
#include "search/names.h"
#include "search/service.h"
#include "settings/settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QTimer>
#include <array>
#include <cstdio>
#include <memory>

namespace {

// Without a request for this long the service ends.
constexpr int defaultIdleMs = 30'000;

// The desktops it answers: the option that selects each, and its names.
struct Provider {
    const char* option;
    const char* bus;
    const char* path;
    std::function<QObject*(ServiceHooks, QObject*)> make;
    void (*registerTypes)();
};

const std::array<Provider, 2> providers = {{
    {"gnome-shell", search_names::gnomeShellBus, search_names::gnomeShellPath,
     [](ServiceHooks hooks, QObject* parent) -> QObject* {
         return new GnomeShellProvider(std::move(hooks), parent);
     },
     &GnomeShellProvider::registerTypes},
    {"krunner", search_names::krunnerBus, search_names::krunnerPath,
     [](ServiceHooks hooks, QObject* parent) -> QObject* {
         return new KRunnerProvider(std::move(hooks), parent);
     },
     &KRunnerProvider::registerTypes},
}};

// A message for the user on standard error, after the program's name.
void complain(const QString& text) {
    std::fputs((QStringLiteral("verimo-search: ") + text + u'\n').toLocal8Bit().constData(),
               stderr);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("verimo-search"));
    // The texts are the window's language, chosen as the window chooses it;
    // the catalogue is installed before the first text is made.
    const QString catalogue = chooseCatalogue(readSettings().界面语言);
    const QTranslator* translator = installCatalogue(catalogue, translationDirs());
    if (!catalogue.isEmpty() && !translator)
        std::fprintf(stderr, "verimo-search: no catalogue %s.qm found, the texts stay Chinese\n",
                     qPrintable(catalogue));

    QCommandLineParser parser;
    const HelpEntry options[] = {
        helpOption(translator),
        {{QStringLiteral("gnome-shell")},
         {},
         QCoreApplication::translate("SearchService", "作为 GNOME Shell 的搜索提供者。")},
        {{QStringLiteral("krunner")},
         {},
         QCoreApplication::translate("SearchService", "作为 KRunner 的插件。")},
        {{QStringLiteral("idle-ms")},
         QStringLiteral("ms"),
         QCoreApplication::translate("SearchService", "无请求多少毫秒后退出（默认 30000）。")},
    };
    for (const HelpEntry& option : options)
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    const QString help = commandLineHelp(
        QStringLiteral("verimo-search"),
        QCoreApplication::translate("SearchService", "在桌面的搜索中计算输入的算式。"), options,
        translator);
    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments)) {
        complain(commandLineError(parser, arguments, options, translator) + u'\n' + help);
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(help.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        //: On standard error: words on the command line that are no option.
        //: %1 is those words.
        complain(QCoreApplication::translate("SearchService", "多余的参数：%1")
                     .arg(parser.positionalArguments().join(u' ')) +
                 u'\n' + help);
        return 2;
    }

    bool idleOk = true;
    const int idleMs = parser.isSet(QStringLiteral("idle-ms"))
                           ? parser.value(QStringLiteral("idle-ms")).toInt(&idleOk)
                           : defaultIdleMs;
    if (!idleOk || idleMs < 0) {
        //: On standard error when --idle-ms is not a number, or below zero.
        complain(QCoreApplication::translate("SearchService", "--idle-ms 需要一个毫秒数"));
        return 2;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        //: On standard error: the service cannot reach the desktop's session
        //: bus. %1 is D-Bus's own reason.
        complain(QCoreApplication::translate("SearchService", "没有会话总线：%1")
                     .arg(bus.lastError().message()));
        return 1;
    }

    QTimer idleTimer;
    idleTimer.setSingleShot(true);
    idleTimer.setInterval(idleMs);
    const ServiceHooks hooks{
        .requestArrived = [&idleTimer] { idleTimer.start(); },
        .openWindow = [program = calculatorProgram()](
                          const QString& expression) { startCalculator(program, expression); },
    };

    QStringList names;
    for (const Provider& provider : providers) {
        if (!parser.isSet(QString::fromLatin1(provider.option)))
            continue;
        provider.registerTypes();
        QObject* object = provider.make(hooks, &app);
        const QString name = QString::fromUtf8(provider.bus);
        if (!bus.registerObject(QString::fromUtf8(provider.path), object,
                                QDBusConnection::ExportAllSlots) ||
            !bus.registerService(name)) {
            //: On standard error: another program holds the bus name, or
            //: the bus refused it. %1 is the bus name, %2 D-Bus's own reason.
            complain(QCoreApplication::translate("SearchService", "无法在总线上提供 %1：%2")
                         .arg(name, bus.lastError().message()));
            return 1;
        }
        names << name;
    }
    if (names.isEmpty()) {
        //: On standard error when no desktop was named on the command line.
        complain(
            QCoreApplication::translate("SearchService", "请给出 --gnome-shell、--krunner 或两者"));
        return 2;
    }

    // Idle: the names go first, so that the bus starts a new service for the
    // next request; what has already arrived is still answered before the
    // event loop ends.
    QObject::connect(&idleTimer, &QTimer::timeout, &app, [&bus, &names] {
        for (const QString& name : names)
            bus.unregisterService(name);
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    });
    // The session is over when its bus goes: nobody can ask any more.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), &app,
                SLOT(quit()));
    idleTimer.start();
    return QCoreApplication::exec();
}
