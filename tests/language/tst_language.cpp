// Which catalogue the window speaks, from the desktop's list of languages
// (as QLocale::uiLanguages gives it) and the setting 界面语言, and the
// display's word for the engine's error result in each, and the folders the
// catalogues are looked for in, before and after the application object.

#include "language/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTranslator>

// The folders are needed from a moment when no test can run yet, so main collects them and hands
// them in through the constructor.
class TestLanguage : public QObject {
    Q_OBJECT

public:
    // The folders as translationDirs gave them before the application object
    // was made.
    explicit TestLanguage(QStringList earlyDirs) : earlyDirs_(std::move(earlyDirs)) {}

private slots:
    void folders() {
        const QStringList dirs = translationDirs();
        QCOMPARE(dirs.size(), 2);
        // canonicalPath resolves the ".." and symbolic links, so two spellings of one folder
        // compare equal.
        QCOMPARE(QDir(dirs[0]).canonicalPath(),
                 QDir(QCoreApplication::applicationDirPath() + "/../translations").canonicalPath());
        QVERIFY(QDir::isAbsolutePath(dirs[1]));
#ifdef __linux__
        // Linux names the running program before there is an application.
        QCOMPARE(earlyDirs_, dirs);
#else
        // Elsewhere the folder next to the program isn't known that early, and the list starts
        // with the second one.
        QCOMPARE(earlyDirs_, dirs.mid(1));
#endif
    }

    void desktopLanguages_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("language");
        // D is left as a null string, the name for no catalogue: the window keeps the texts it was
        // written with.
        const QString D, T = QStringLiteral("verimo_zh_TW"), E = QStringLiteral("verimo_en");
        // What QLocale gives for LANG and LANGUAGE as a desktop sets them.
        QTest::newRow("no language") << QStringList{} << D;
        // "C" and "POSIX" name no language, so they count like an empty list and don't end in
        // English.
        QTest::newRow("C") << QStringList{"C"} << D;
        QTest::newRow("POSIX") << QStringList{"POSIX"} << D;
        QTest::newRow("zh_CN") << QStringList{"zh-CN", "zh-Hans-CN", "zh"} << D;
        QTest::newRow("zh_SG") << QStringList{"zh-SG", "zh-Hans-SG"} << D;
        QTest::newRow("zh alone") << QStringList{"zh"} << D;
        QTest::newRow("zh-Hans-TW: the script decides") << QStringList{"zh-Hans-TW"} << D;
        QTest::newRow("zh_TW") << QStringList{"zh-TW", "zh-Hant-TW"} << T;
        QTest::newRow("zh_HK") << QStringList{"zh-HK", "zh-Hant-HK"} << T;
        QTest::newRow("zh_MO") << QStringList{"zh-MO", "zh-Hant-MO"} << T;
        QTest::newRow("zh-Hant") << QStringList{"zh-Hant"} << T;
        // The underscore, the encoding after the dot and the modifier after the @ must not hide
        // the region.
        QTest::newRow("POSIX form zh_TW.UTF-8") << QStringList{"zh_TW.UTF-8"} << T;
        QTest::newRow("POSIX form zh_HK@euro") << QStringList{"zh_HK@euro"} << T;
        QTest::newRow("en_US") << QStringList{"en-US", "en-Latn-US", "en"} << E;
        QTest::newRow("en_GB") << QStringList{"en-GB"} << E;
        // A language without a catalogue is passed over ...
        QTest::newRow("fr then zh_TW")
            << QStringList{"fr", "fr-Latn-FR", "fr-FR", "zh-TW", "zh-Hant-TW"} << T;
        QTest::newRow("fr then zh_CN") << QStringList{"fr", "zh-CN", "zh-Hans-CN"} << D;
        // The order of the list decides: "de" has no catalogue, and "en" is reached before
        // "zh-TW". The next row turns the two round.
        QTest::newRow("de then en then zh_TW") << QStringList{"de", "en", "zh-TW"} << E;
        QTest::newRow("zh_TW then en") << QStringList{"zh-TW", "en"} << T;
        // Simplified Chinese further down doesn't take the place of an earlier English.
        QTest::newRow("en then zh_CN") << QStringList{"en", "zh-CN"} << E;
        // ... and a list that names no Chinese ends in English.
        QTest::newRow("fr and de") << QStringList{"fr", "fr-FR", "de", "de-DE"} << E;
        QTest::newRow("ja") << QStringList{"ja-JP"} << E;
    }
    void desktopLanguages() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, language);
        // The list is tried directly and through the setting 自动, which must agree.
        QCOMPARE(catalogueFor(uiLanguages), language);
        QCOMPARE(chooseCatalogue("自动", uiLanguages), language);
    }

    // A setting that names a language beats the desktop's list, even an empty one. 自动 and unknown
    // words leave the choice to the list.
    void theSettingWins_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("language");
        const QStringList tw{"zh-TW", "zh-Hant-TW"}, en{"en-US"}, cn{"zh-CN"};
        // The expected null string means that no catalogue is chosen, although the desktop asks
        // for Traditional Chinese.
        QTest::newRow("简体中文 over zh_TW") << QByteArray("简体中文") << tw << QString();
        QTest::newRow("简体中文 over en") << QByteArray("简体中文") << en << QString();
        QTest::newRow("繁體中文 over zh_CN")
            << QByteArray("繁體中文") << cn << QStringLiteral("verimo_zh_TW");
        QTest::newRow("English over zh_CN")
            << QByteArray("English") << cn << QStringLiteral("verimo_en");
        QTest::newRow("English over no language")
            << QByteArray("English") << QStringList{} << QStringLiteral("verimo_en");
        QTest::newRow("自动 follows") << QByteArray("自动") << tw << QStringLiteral("verimo_zh_TW");
        QTest::newRow("a word without catalogue follows")
            << QByteArray("Français") << tw << QStringLiteral("verimo_zh_TW");
    }
    void theSettingWins() {
        QFETCH(QByteArray, setting);
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, language);
        QCOMPARE(chooseCatalogue(setting.toStdString(), uiLanguages), language);
    }

    void catalogues() {
        const QStringList dirs{QStringLiteral(VERIMO_BUILD_TRANSLATIONS)};
        // The design's texts load nothing at all.
        QCOMPARE(installCatalogue(QString(), dirs), nullptr);
        // A catalogue that can't be found gives a null pointer, and the program goes on with its
        // own texts.
        QCOMPARE(installCatalogue(QStringLiteral("verimo_en"), {QStringLiteral("/nonexistent")}),
                 nullptr);
        // With no translator installed, translate returns the source text.
        QCOMPARE(QCoreApplication::translate("Display", "出错"), QStringLiteral("出错"));
    }

    void errorWord_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("word");
        QTest::newRow("design") << QString() << QStringLiteral("出错");
        QTest::newRow("zh_TW") << QStringLiteral("verimo_zh_TW") << QStringLiteral("錯誤");
        QTest::newRow("en") << QStringLiteral("verimo_en") << QStringLiteral("Error");
    }
    void errorWord() {
        QFETCH(QString, language);
        QFETCH(QString, word);
        // The test owns the translator. Deleting a QTranslator also takes it out of the
        // application, so one row's language doesn't reach the next.
        const std::unique_ptr<QTranslator> translator(
            installCatalogue(language, {QStringLiteral(VERIMO_BUILD_TRANSLATIONS)}));
        // A translator is expected exactly when a catalogue is named, so a catalogue missing from
        // the build folder fails here and not as a wrong word.
        QCOMPARE(translator != nullptr, !language.isEmpty());
        QCOMPARE(shownText(QStringLiteral("出错")), word);
        // The word is also replaced inside a longer text, while the rest stays: "Error+1" in
        // English.
        QCOMPARE(shownText(QStringLiteral("出错+1")), word + "+1");
        // Text without the word passes through unchanged.
        QCOMPARE(shownText(QStringLiteral("12+3")), QStringLiteral("12+3"));
    }

private:
    QStringList earlyDirs_;
};

int main(int argc, char* argv[]) {
    // This has to come before the application object, and so the test has its own main instead of
    // a Qt Test macro.
    QStringList earlyDirs = translationDirs();
    QCoreApplication app(argc, argv);
    TestLanguage test(std::move(earlyDirs));
    // qExec returns the number of failed tests, so the exit code is 0 when all pass.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_language.moc"
