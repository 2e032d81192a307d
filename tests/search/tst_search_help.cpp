// The search service's texts in the desktop's language: the built
// verimo-search, run with the languages set as a desktop sets them
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and with the setting 界面语言 in a
// settings file of the test's own, prints its --help and its messages from
// the catalogue the window would choose. The texts it should print are read
// from the built catalogues by Qt's own QTranslator.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

namespace {

// The service's texts in --help, as the sources give them.
const char* const helpTexts[] = {
    "在桌面的搜索中计算输入的算式。",
    "作为 GNOME Shell 的搜索提供者。",
    "作为 KRunner 的插件。",
    "无请求多少毫秒后退出（默认 30000）。",
};

// What the desktop sets: the language variables; every other one is as the
// test's own environment has it.
const char* const languageVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The help wraps its lines where it likes: texts are compared without their
// blanks.
QString withoutBlanks(QString text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

} // namespace

class TestSearchHelp : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    // verimo-search with these arguments, the language variables env (as
    // "NAME=value") and a settings file holding settingsText.
    Run run(const QStringList& arguments, const QStringList& env, const QByteArray& settingsText,
            const QString& program = QStringLiteral(VERIMO_SEARCH)) {
        const QString settings = dir_.filePath(QStringLiteral("settings.ini"));
        QFile file(settings);
        if (!file.open(QIODevice::WriteOnly) || file.write(settingsText) != settingsText.size())
            qFatal("cannot write %s", qPrintable(settings));
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : languageVariables)
            environment.remove(QString::fromLatin1(name));
        for (const QString& entry : env)
            environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        environment.insert(QStringLiteral("VERIMO_SETTINGS"), settings);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        Run result;
        if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // The text the catalogue gives for a source text of the service; the
    // source itself for the design's texts (no catalogue).
    static QString expected(const QTranslator* catalogue, const char* source) {
        if (!catalogue)
            return QString::fromUtf8(source);
        return catalogue->translate("SearchService", source);
    }

    // The built catalogue, or nullptr for the design's texts.
    static std::unique_ptr<QTranslator> load(const QString& catalogue) {
        if (catalogue.isEmpty())
            return nullptr;
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(catalogue, QStringLiteral(VERIMO_BUILD_TRANSLATIONS)))
            qFatal("no built catalogue %s", qPrintable(catalogue));
        return translator;
    }

    static void addRows() {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("catalogue");
        const QString D, T = QStringLiteral("verimo_zh_TW"), E = QStringLiteral("verimo_en");
        const QByteArray follow = "界面语言 = 自动\n";
        QTest::newRow("LANGUAGE=en alone") << QStringList{"LANGUAGE=en"} << follow << E;
        QTest::newRow("LANG=en_US") << QStringList{"LANG=en_US.UTF-8"} << follow << E;
        QTest::newRow("LC_ALL=en_GB over LANG=zh_CN")
            << QStringList{"LC_ALL=en_GB.UTF-8", "LANG=zh_CN.UTF-8"} << follow << E;
        QTest::newRow("LC_MESSAGES=en_US over LANG=zh_TW")
            << QStringList{"LC_MESSAGES=en_US.UTF-8", "LANG=zh_TW.UTF-8"} << follow << E;
        QTest::newRow("LC_ALL=zh_TW") << QStringList{"LC_ALL=zh_TW.UTF-8"} << follow << T;
        QTest::newRow("LANG=zh_HK") << QStringList{"LANG=zh_HK.UTF-8"} << follow << T;
        QTest::newRow("LANGUAGE=zh_TW:en over LANG=zh_CN")
            << QStringList{"LANGUAGE=zh_TW:en", "LANG=zh_CN.UTF-8"} << follow << T;
        QTest::newRow("LANGUAGE=fr:zh_HK")
            << QStringList{"LANGUAGE=fr:zh_HK", "LANG=fr_FR.UTF-8"} << follow << T;
        QTest::newRow("LANG=zh_CN") << QStringList{"LANG=zh_CN.UTF-8"} << follow << D;
        QTest::newRow("LC_ALL=C") << QStringList{"LC_ALL=C"} << follow << D;
        QTest::newRow("LANG=C.UTF-8") << QStringList{"LANG=C.UTF-8"} << follow << D;
        QTest::newRow("no language at all") << QStringList{} << follow << D;
        QTest::newRow("an empty settings file follows the desktop")
            << QStringList{"LANG=zh_TW.UTF-8"} << QByteArray() << T;
        // The setting over the desktop.
        QTest::newRow("English over LANG=zh_CN")
            << QStringList{"LANG=zh_CN.UTF-8"} << QByteArray("界面语言 = English\n") << E;
        QTest::newRow("繁體中文 over LANGUAGE=en") << QStringList{"LANGUAGE=en", "LANG=en_US.UTF-8"}
                                                   << QByteArray("界面语言 = 繁體中文\n") << T;
        QTest::newRow("简体中文 over LC_ALL=zh_TW")
            << QStringList{"LC_ALL=zh_TW.UTF-8"} << QByteArray("界面语言 = 简体中文\n") << D;
        QTest::newRow("English over no language")
            << QStringList{} << QByteArray("[General]\n界面语言 = \"English\"\n") << E;
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void help_data() { addRows(); }
    void help() {
        QFETCH(QStringList, env);
        QFETCH(QByteArray, settings);
        QFETCH(QString, catalogue);
        const std::unique_ptr<QTranslator> translator = load(catalogue);
        const Run done = run({QStringLiteral("--help")}, env, settings);
        QCOMPARE(done.exitCode, 0);
        QCOMPARE(done.err, QString());
        QVERIFY2(done.out.contains(QLatin1String("--idle-ms")), qPrintable(done.out));
        const QString shown = withoutBlanks(done.out);
        for (const char* source : helpTexts) {
            const QString want = expected(translator.get(), source);
            QVERIFY2(!want.isEmpty(), source);
            QVERIFY2(shown.contains(withoutBlanks(want)),
                     qPrintable(QStringLiteral("want \"%1\" in:\n%2").arg(want, done.out)));
            // Another language's help holds none of the design's texts.
            if (translator)
                QVERIFY2(!shown.contains(withoutBlanks(QString::fromUtf8(source))),
                         qPrintable(done.out));
        }
    }

    // The messages on standard error, in the same language as the help.
    void messages_data() {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("exitCode");
        const QByteArray idle = "--idle-ms 需要一个毫秒数";
        const QStringList notANumber{"--gnome-shell", "--idle-ms", "soon"};
        QTest::newRow("--idle-ms soon, English")
            << QStringList{"LANGUAGE=en", "LANG=en_US.UTF-8"} << notANumber
            << QStringLiteral("verimo_en") << idle << 2;
        QTest::newRow("--idle-ms -5, Traditional")
            << QStringList{"LANG=zh_TW.UTF-8"} << QStringList{"--krunner", "--idle-ms", "-5"}
            << QStringLiteral("verimo_zh_TW") << idle << 2;
        QTest::newRow("--idle-ms soon, Simplified")
            << QStringList{"LANG=zh_CN.UTF-8"} << notANumber << QString() << idle << 2;
        // The bus is disabled: the service says so before anything else.
        QTest::newRow("no session bus, English")
            << QStringList{"LC_ALL=en_US.UTF-8"} << QStringList{"--gnome-shell"}
            << QStringLiteral("verimo_en") << QByteArray("没有会话总线：%1") << 1;
        QTest::newRow("no session bus, Traditional")
            << QStringList{"LANGUAGE=zh_HK"} << QStringList{"--krunner"}
            << QStringLiteral("verimo_zh_TW") << QByteArray("没有会话总线：%1") << 1;
    }
    void messages() {
        QFETCH(QStringList, env);
        QFETCH(QStringList, arguments);
        QFETCH(QString, catalogue);
        QFETCH(QByteArray, source);
        QFETCH(int, exitCode);
        const std::unique_ptr<QTranslator> translator = load(catalogue);
        const Run done = run(arguments, env, "界面语言 = 自动\n");
        QCOMPARE(done.exitCode, exitCode);
        QCOMPARE(done.out, QString());
        const QString want = expected(translator.get(), source.constData());
        QVERIFY2(!want.isEmpty(), source.constData());
        // A message with D-Bus's reason is compared up to the reason.
        const QString line =
            QStringLiteral("verimo-search: ") + want.section(QLatin1String("%1"), 0, 0);
        QVERIFY2(done.err.startsWith(line),
                 qPrintable(QStringLiteral("want \"%1\", got \"%2\"").arg(line, done.err)));
        QVERIFY(done.err.endsWith(u'\n'));
        QCOMPARE(done.err.count(u'\n'), 1);
    }

    // A command line the service does not take: why, in the help's
    // language, then the help itself, and exit code 2.
    void refusedCommandLine_data() {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("detail");
        QTest::newRow("unknown option, English")
            << QStringList{"LANGUAGE=en"} << QStringList{"--nope"} << QStringLiteral("verimo_en")
            << QByteArray("没有这个选项：%1") << QStringLiteral("nope");
        QTest::newRow("no value, Traditional")
            << QStringList{"LANG=zh_TW.UTF-8"} << QStringList{"--krunner", "--idle-ms"}
            << QStringLiteral("verimo_zh_TW") << QByteArray("%1 后面缺少值")
            << QStringLiteral("--idle-ms");
        QTest::newRow("a value given, Simplified")
            << QStringList{"LANG=zh_CN.UTF-8"} << QStringList{"--krunner=yes"} << QString()
            << QByteArray("%1 不带值") << QStringLiteral("--krunner");
        QTest::newRow("a word, English")
            << QStringList{"LANGUAGE=en"} << QStringList{"--krunner", "twelve"}
            << QStringLiteral("verimo_en") << QByteArray("多余的参数：%1")
            << QStringLiteral("twelve");
    }
    void refusedCommandLine() {
        QFETCH(QStringList, env);
        QFETCH(QStringList, arguments);
        QFETCH(QString, catalogue);
        QFETCH(QByteArray, source);
        QFETCH(QString, detail);
        const std::unique_ptr<QTranslator> translator = load(catalogue);
        const Run done = run(arguments, env, "界面语言 = 自动\n");
        QCOMPARE(done.exitCode, 2);
        QCOMPARE(done.out, QString());
        const auto shown = [&translator](const char* context, const char* text) {
            const QString t = translator ? translator->translate(context, text) : QString();
            return t.isEmpty() ? QString::fromUtf8(text) : t;
        };
        const char* context = source.startsWith("多余") ? "SearchService" : "CommandLineHelp";
        const QString why = shown(context, source.constData()).arg(detail);
        const QString usage =
            shown("CommandLineHelp", "用法：%1 [选项]").arg(QStringLiteral("verimo-search"));
        QVERIFY2(
            done.err.startsWith(QStringLiteral("verimo-search: ") + why + u'\n' + usage + u'\n'),
            qPrintable(done.err));
        QVERIFY2(done.err.contains(QStringLiteral("--idle-ms <ms>")), qPrintable(done.err));
    }

    // A program that finds no catalogue (here: a copy of it in a folder
    // without translations/ beside it) keeps the design's texts and says so
    // in one line.
    void missingCatalogue() {
        if (QFile::exists(QStringLiteral(VERIMO_INSTALLED_TRANSLATIONS "/verimo_en.qm")))
            QSKIP("the catalogues are installed on this machine");
        const QString bin = dir_.filePath(QStringLiteral("alone/bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString copy = bin + QStringLiteral("/verimo-search");
        QFile::remove(copy);
        QVERIFY(QFile::copy(QStringLiteral(VERIMO_SEARCH), copy));
        const Run done = run({QStringLiteral("--help")}, {QStringLiteral("LANGUAGE=en")},
                             "界面语言 = 自动\n", copy);
        QCOMPARE(done.exitCode, 0);
        QCOMPARE(done.err, QStringLiteral("verimo-search: no catalogue verimo_en.qm found, "
                                          "the texts stay Chinese\n"));
        const QString shown = withoutBlanks(done.out);
        for (const char* source : helpTexts)
            QVERIFY2(shown.contains(withoutBlanks(QString::fromUtf8(source))),
                     qPrintable(done.out));
    }
};

QTEST_GUILESS_MAIN(TestSearchHelp)
#include "tst_search_help.moc"
