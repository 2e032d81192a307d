// Results keep their meaning in every language: the display shows the
// language's word for the engine's error result, the keys treat it as they
// treat the design's word, equals reads it as the engine's own text, and the
// history keeps the engine's texts, which recall shows in the window's
// language.

#include "entry/recall.h"
#include "history/history.h"
#include "tests/support/window_driver.h"
#include "ui/language.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

class TestLanguages : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    MainWindow* window = nullptr;
    WindowDriver* drive = nullptr;
    QTranslator* translator = nullptr;

    // The window made in the row's language, with a history of its own.
    void open() {
        QFETCH(QString, language);
        translator = installCatalogue(language, {QStringLiteral(VERIMO_BUILD_TRANSLATIONS)});
        QCOMPARE(translator != nullptr, !language.isEmpty());
        qputenv("XDG_DATA_HOME", dir.filePath(QString::fromUtf8(QTest::currentDataTag()) +
                                              QTest::currentTestFunction())
                                     .toUtf8());
        window = new MainWindow;
        drive = new WindowDriver(*window);
    }
    QString shown() const { return drive->display()->text(); }

    static void languages() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("error");
        QTest::newRow("design") << QString() << QStringLiteral("出错");
        QTest::newRow("zh_TW") << QStringLiteral("verimo_zh_TW") << QStringLiteral("錯誤");
        QTest::newRow("en") << QStringLiteral("verimo_en") << QStringLiteral("Error");
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void cleanup() {
        delete drive;
        delete window;
        delete translator;
        drive = nullptr;
        window = nullptr;
        translator = nullptr;
    }

    void theErrorWordFollowsTheDisplaysRules_data() { languages(); }
    void theErrorWordFollowsTheDisplaysRules() {
        QFETCH(QString, error);
        open();
        drive->run("9 ^ 9 9 =");
        QCOMPARE(shown(), error);
        const auto& entries = window->history().entries();
        QCOMPARE(entries.back().result, std::string("出错"));
        // An operator continues it, as it continues a number ...
        drive->run("+ 1");
        QCOMPARE(shown(), error + "+1");
        // ... and equals reads it as the engine's word: no value.
        drive->run("=");
        QCOMPARE(shown(), QString());
        QCOMPARE(entries.size(), std::size_t(1));
        // A digit after it starts afresh.
        drive->run("9 ^ 9 9 = 3");
        QCOMPARE(shown(), QStringLiteral("3"));
        // Delete takes one character of the word, as of a number.
        drive->run("9 ^ 9 9 = + del");
        QCOMPARE(shown(), error);
    }

    void aHistoryOfAnyLanguageRecallsInTheWindowsLanguage_data() { languages(); }
    void aHistoryOfAnyLanguageRecallsInTheWindowsLanguage() {
        QFETCH(QString, error);
        open();
        // As any language writes it: the engine's texts.
        window->history().record({.time = verimo::history::currentTime(),
                                  .angleMode = "角度制",
                                  .expression = "出错+1",
                                  .result = "出错"});
        QTest::keyClick(drive->display(), Qt::Key_Up);
        QCOMPARE(shown(), error + "+1");
        drive->run("=");
        QCOMPARE(shown(), QString());
        QCOMPARE(window->history().entries().size(), std::size_t(1));
    }
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
