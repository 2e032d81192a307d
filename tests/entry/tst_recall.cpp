// The history from the calculator's side: what equals records, Up and Down
// in the display, and the history kept across a restart. Each test has a
// history file of its own.

#include "entry/recall.h"
#include "history/history.h"
#include "tests/support/window_driver.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

// Works the calculator over a history file in a temporary directory and checks both ends of the
// path: what equals writes to the file and what the arrow keys bring back to the display. Entries
// come either from real calculations or straight from record(), which skips the evaluation. The
// place of the file is taken from an environment variable, so init() sets it before the base class
// prepares the window. Tests that need another window delete the driver and the window and make
// both anew under the same variable.
class TestRecall : public WindowTestCase {
    Q_OBJECT

    QTemporaryDir dir;

    // Sends the key to the display itself, as a keyboard would, and not through the calculator's
    // buttons.
    void key(Qt::Key k) const { QTest::keyClick(drive->display(), k); }
    QString shown() const { return drive->display()->text(); }
    // Adds an entry as the newest one. The result is the same "1" for any expression, because the
    // tests that use this look at the expression alone.
    void record(const char* expression) const {
        window->history().record({.time = verimo::history::currentTime(),
                                  .angleMode = "角度制",
                                  .expression = expression,
                                  .result = "1"});
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        // The directory is named after the test and its row, so rows do not see each other's
        // entries. A test without rows has no tag and gets the bare function name, which
        // settingOffRecordsNothing relies on.
        qputenv("XDG_DATA_HOME", dir.filePath(QTest::currentTestFunction() +
                                              QString::fromUtf8(QTest::currentDataTag()))
                                     .toUtf8());
        // This init() hides the base class's, so it has to be called by hand.
        WindowTestCase::init();
    }

    void upAndDownWalkTheHistoryAndBringTheEditedTextBack() {
        // Two calculations are recorded. 7.5 is not, as no equals follows it: it is the edited
        // text that the walk must keep aside and return.
        drive->run("1 + 2 = 3 × 4 = 7 . 5");
        QCOMPARE(shown(), QStringLiteral("7.5"));
        key(Qt::Key_Up);
        QCOMPARE(shown(), QStringLiteral("3×4"));
        // The caret goes behind the three recalled characters, and the result flag is down, so the
        // next digit is added to the text.
        QCOMPARE(drive->display()->cursorPosition(), 3);
        QCOMPARE(window->state.结果已显示, false);
        key(Qt::Key_Up);
        QCOMPARE(shown(), QStringLiteral("1+2"));
        key(Qt::Key_Up); // the oldest stays
        QCOMPARE(shown(), QStringLiteral("1+2"));
        key(Qt::Key_Down);
        QCOMPARE(shown(), QStringLiteral("3×4"));
        key(Qt::Key_Down);
        QCOMPARE(shown(), QStringLiteral("7.5"));
        // The point flag came back with the text: no second point.
        drive->run(".");
        QCOMPARE(shown(), QStringLiteral("7.5"));
        // Below the edited text there is nothing more, so another Down changes nothing.
        key(Qt::Key_Down);
        QCOMPARE(shown(), QStringLiteral("7.5"));
    }

    // A recalled text continues as if typed: digits go on, not replace it,
    // and the point key sees the point of the last number only.
    void recalledTextContinuesAsTyped_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("digit continues") << "12+3"
                                         << "4"
                                         << "12+34";
        // The last number, 2.5, already has a point: the key is refused and just the 1 is added,
        // giving 2.51.
        QTest::newRow("point in the last number") << "1.5+2.5"
                                                  << ". 1"
                                                  << "1.5+2.51";
        // The point of 1.5 belongs to an earlier number. The last one, 2, is free to take its own
        // and becomes 2.1.
        QTest::newRow("point in an earlier number") << "1.5+2"
                                                    << ". 1"
                                                    << "1.5+2.1";
        // The whole text is one number whose point comes first.
        QTest::newRow("point first") << ".5"
                                     << ". 1"
                                     << ".51";
        QTest::newRow("a lone number without a point") << "5"
                                                       << ". 1"
                                                       << "5.1";
        // The plus lowers the point flag whatever the recall made of the 0.5 inside the
        // parentheses, so the 1 can take a point.
        QTest::newRow("after a parenthesis") << "sin(0.5)"
                                             << "+ 1 ."
                                             << "sin(0.5)+1.";
    }
    void recalledTextContinuesAsTyped() {
        QFETCH(QString, expression);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        // Leaves a shown result in the display, so the recall has to lower the result flag.
        // Otherwise the first digit would replace the recalled text. The entry recorded next is
        // newer than 8.8, so one Up reaches it.
        drive->run("8 . 8 =");
        record(expression.toUtf8().constData());
        key(Qt::Key_Up);
        QCOMPARE(shown(), expression);
        drive->run(keys);
        QCOMPARE(shown(), text);
    }

    // Up and Down with Ctrl, Shift or Alt are the display's own (or
    // nothing); the arrows of the number pad recall like the others.
    void onlyPlainArrowsRecall_data() {
        QTest::addColumn<Qt::Key>("arrow");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("recalls");
        QTest::newRow("Up") << Qt::Key_Up << Qt::KeyboardModifiers() << true;
        QTest::newRow("Up on the number pad")
            << Qt::Key_Up << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        QTest::newRow("Ctrl+Up") << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ControlModifier)
                                 << false;
        QTest::newRow("Shift+Up") << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << false;
        QTest::newRow("Alt+Up") << Qt::Key_Up << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        // Down does nothing unless a recall is under way, so the test presses a plain Up first for
        // this row. Without it the row would pass even if Ctrl were ignored.
        QTest::newRow("Ctrl+Down after Up")
            << Qt::Key_Down << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    }
    void onlyPlainArrowsRecall() {
        QFETCH(Qt::Key, arrow);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, recalls);
        record("1+1");
        record("2+2");
        drive->run("9");
        if (arrow == Qt::Key_Down)
            key(Qt::Key_Up);
        // Taken after that Up: for the Down row it is "2+2", for the others the typed "9".
        const QString before = shown();
        QTest::keyClick(drive->display(), arrow, modifiers);
        const QString expected = !recalls              ? before
                                 : arrow == Qt::Key_Up ? QStringLiteral("2+2")
                                                       : QStringLiteral("9");
        QCOMPARE(shown(), expected);
    }

    void anEditEndsTheRecall() {
        record("1+1");
        record("2+2");
        key(Qt::Key_Up);
        // Typing turns the recalled text into a new edited text. The next Up therefore gives 2+2
        // again and not the older 1+1, and Down returns to 2+2+5.
        QTest::keyClicks(drive->display(), "+5");
        QCOMPARE(shown(), QStringLiteral("2+2+5"));
        key(Qt::Key_Up); // starts again from the newest
        QCOMPARE(shown(), QStringLiteral("2+2"));
        key(Qt::Key_Down);
        QCOMPARE(shown(), QStringLiteral("2+2+5"));
    }

    void emptyHistoryLeavesTheArrowsIdle() {
        drive->run("1 2");
        key(Qt::Key_Up);
        key(Qt::Key_Down);
        QCOMPARE(shown(), QStringLiteral("12"));
        // The caret is checked too: an idle arrow must not move it from the end.
        QCOMPARE(drive->display()->cursorPosition(), 2);
    }

    void equalsRecordsShownResults_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("radians");
        QTest::addColumn<QStringList>("entry"); // expression, result, angle mode; empty: none
        QTest::newRow("number") << "2 + 3 =" << false << QStringList{"2+3", "5", "角度制"};
        // The error text and Infinity are results that the display shows, so they are recorded
        // like numbers. An empty display or a failed evaluation gives no result and no entry.
        QTest::newRow("error text")
            << "9 ^ 9 9 =" << false << QStringList{"9^99", "出错", "角度制"};
        QTest::newRow("infinity") << "1 ÷ 0 =" << false << QStringList{"1÷0", "Infinity", "角度制"};
        // The sine key has already opened the parenthesis, so the one after it is refused and the
        // text is "sin(0)". The sine of 0 is 0 in either mode, so it is the recorded mode that
        // tells the row apart.
        QTest::newRow("radians") << "sin ( 0 ) =" << true << QStringList{"sin(0)", "0", "弧度制"};
        QTest::newRow("empty display") << "=" << false << QStringList{};
        QTest::newRow("failed evaluation") << "( =" << false << QStringList{};
    }
    void equalsRecordsShownResults() {
        QFETCH(QString, keys);
        QFETCH(bool, radians);
        QFETCH(QStringList, entry);
        if (radians)
            window->state.角度模式 = QStringLiteral("弧度制");
        drive->run(keys);
        // Writing may still be going on when the keys return, so the file is read after the wait.
        window->history().waitWritten();
        const auto read = verimo::history::readFile(window->history().path());
        // Returns early because there is no first entry to look at.
        if (entry.isEmpty()) {
            QCOMPARE(read.entries.size(), std::size_t(0));
            return;
        }
        QCOMPARE(read.entries.size(), std::size_t(1));
        const verimo::history::Entry& e = read.entries[0];
        QCOMPARE(
            QStringList({QString::fromStdString(e.expression), QString::fromStdString(e.result),
                         QString::fromStdString(e.angleMode)}),
            entry);
    }

    // The result reaches the display only once its entry is on the disk: with
    // the history file held locked by another program, the slide's last tick
    // waits until that program lets go and the entry is written.
    void theResultWaitsForItsEntry() {
        const QString path = QString::fromStdString(window->history().path());
        // Nothing has been recorded yet, so the directory may not exist, and the lock file could
        // not be created in it.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        const int lock = ::open((path + ".lock").toUtf8().constData(), O_RDWR | O_CREAT, 0600);
        QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX) == 0);
        drive->run("2 + 2");
        drive->click("=");
        // The slide takes 27 ticks. The last one is held back so that it falls while the lock is
        // held.
        drive->tick("时钟_编辑框移动", 26); // every tick but the last
        // The lock has to be released from a second thread, since the last tick blocks this one.
        // Closing the descriptor, the only one for this lock, lets it go.
        std::thread other([lock] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::close(lock);
        });
        drive->tick("时钟_编辑框移动");
        // Read without waitWritten(), straight after the tick: the entry has to be on the disk by
        // the time the tick returns.
        const auto read = verimo::history::readFile(window->history().path());
        // Joined before the comparisons, because a failing one returns from the test, and
        // destroying a thread that was not joined ends the program.
        other.join();
        QCOMPARE(shown(), QStringLiteral("4"));
        QCOMPARE(read.entries.size(), std::size_t(1));
    }

    void keptAcrossARestart() {
        drive->run("6 × 7 =");
        // The driver goes first, as it was made on a reference to the window. The environment
        // variable is unchanged, so the new window finds the same file.
        delete drive;
        delete window;
        window = new MainWindow;
        drive = new WindowDriver(*window);
        key(Qt::Key_Up);
        QCOMPARE(shown(), QStringLiteral("6×7"));
    }

    void settingOffRecordsNothing() {
        // init() has already made a window with the default settings, so it is replaced by one
        // with the history turned off.
        delete drive;
        delete window;
        Settings off;
        off.历史记录 = false;
        window = new MainWindow(off);
        drive = new WindowDriver(*window);
        drive->run("6 × 7 =");
        // There is nothing to recall, so the result stays in the display.
        key(Qt::Key_Up);
        QCOMPARE(shown(), QStringLiteral("42"));
        // The data directory itself must be missing: neither this window nor the one before it may
        // have created anything there.
        QVERIFY(!QFileInfo::exists(dir.filePath(QTest::currentTestFunction())));
    }
};

QTEST_MAIN(TestRecall)
#include "tst_recall.moc"
