// Results keep their meaning in every language: the display shows the
// language's word for the engine's error result, the keys treat it as they
// treat the design's word, equals reads it as the engine's own text, and the
// history keeps the engine's texts, which recall shows in the window's
// language.

#include "entry/recall.h"
#include "history/history.h"
#include "language/language.h"
#include "skin/skin.h"
#include "tests/support/window_driver.h"
#include "ui/graphic_button.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <memory>

class TestLanguages : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    MainWindow* window = nullptr;
    WindowDriver* drive = nullptr;
    QTranslator* translator = nullptr;

    // The window made in the row's language, with a history of its own;
    // false when the row's catalogue is missing.
    bool open() {
        QFETCH(QString, language);
        // As the program does: the design's texts with Qt's own words.
        translator = installCatalogue(windowCatalogue(language),
                                      {QStringLiteral(VERIMO_BUILD_TRANSLATIONS)});
        if (!translator)
            return false;
        qputenv("XDG_DATA_HOME", dir.filePath(QString::fromUtf8(QTest::currentDataTag()) +
                                              QTest::currentTestFunction())
                                     .toUtf8());
        window = new MainWindow;
        drive = new WindowDriver(*window);
        return true;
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
        QVERIFY(open());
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

    // The panel-switch bars carry words: the window shows the language's own
    // pictures of them, and the design's only in the design's language.
    // Qt's own words in the window (the display's context menu, a message
    // box's button) are the window's language too.
    void qtsOwnWordsAreTheLanguages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("ok");
        QTest::newRow("design") << QString()
                                << QStringList{"撤销(&U)", "重做(&R)", "", "剪切(&T)", "复制(&C)",
                                               "粘贴(&P)", "删除",     "", "全选"}
                                << QStringLiteral("确定");
        QTest::newRow("zh_TW") << QStringLiteral("verimo_zh_TW")
                               << QStringList{"復原(&U)", "重做(&R)", "", "剪下(&T)", "複製(&C)",
                                              "貼上(&P)", "刪除",     "", "全選"}
                               << QStringLiteral("確定");
        QTest::newRow("en") << QStringLiteral("verimo_en")
                            << QStringList{"&Undo",  "&Redo",  "", "Cu&t",      "&Copy",
                                           "&Paste", "Delete", "", "Select All"}
                            << QStringLiteral("OK");
    }
    void qtsOwnWordsAreTheLanguages() {
        QFETCH(QStringList, menu);
        QFETCH(QString, ok);
        QVERIFY(open());
        const std::unique_ptr<QMenu> edit(drive->display()->createStandardContextMenu());
        QStringList items;
        for (const QAction* action : edit->actions())
            items << action->text().section(u'\t', 0, 0);
        QCOMPARE(items, menu);
        QMessageBox box(QMessageBox::Information, {}, {}, QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), ok);
    }

    void theBarsShowTheLanguagesWords_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<bool>("ownBasicBar");
        QTest::newRow("design") << QString() << QStringLiteral("出错") << QString() << false;
        // Taiwan's word for the basic panel is the design's: so is its bar.
        QTest::newRow("zh_TW") << QStringLiteral("verimo_zh_TW") << QStringLiteral("錯誤")
                               << QStringLiteral("zh_TW") << false;
        QTest::newRow("en") << QStringLiteral("verimo_en") << QStringLiteral("Error")
                            << QStringLiteral("en") << true;
    }
    void theBarsShowTheLanguagesWords() {
        QFETCH(QString, pictures);
        QFETCH(bool, ownBasicBar);
        QVERIFY(open());
        QCOMPARE(pictureLanguage(), pictures);
        const struct {
            const char* unit;
            const char* picture;
            bool own;
        } bars[] = {{"按钮_高级面板", "bar_advanced_normal", !pictures.isEmpty()},
                    {"按钮_普通面板", "bar_basic_normal", ownBasicBar}};
        for (const auto& bar : bars) {
            auto* button = window->findChild<GraphicButton*>(QString::fromUtf8(bar.unit));
            QVERIFY2(button, bar.unit);
            const qreal dpr = window->devicePixelRatioF();
            const QString name = QString::fromUtf8(bar.picture);
            const QImage shown = button->currentPicture().toImage();
            const QImage design = skin::picture(name, dpr).toImage();
            const QImage own = skin::picture(pictures + u'/' + name, dpr).toImage();
            QCOMPARE(shown, bar.own ? own : design);
            QCOMPARE(shown == design, !bar.own);
        }
    }

    void aHistoryOfAnyLanguageRecallsInTheWindowsLanguage_data() { languages(); }
    void aHistoryOfAnyLanguageRecallsInTheWindowsLanguage() {
        QFETCH(QString, error);
        QVERIFY(open());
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
