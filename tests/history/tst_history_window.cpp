// The history window on the offscreen platform, over a real history file:
// its lines, putting an expression or a result back, copying, deleting,
// clearing after a question, following new results, and the names screen
// readers see.

#include "history/window/history_window.h"
#include "tests/support/message_box_catcher.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace verimo::history;

namespace {

// Entry i adds i to itself, so entry(3) is shown as "3+3 = 6". The number alone tells entries
// apart, as the time and angle mode are the same in all of them.
Entry entry(int i) {
    return {.time = "2026-12-18T22:15:03.123Z",
            .angleMode = "角度制",
            .expression = std::to_string(i) + "+" + std::to_string(i),
            .result = std::to_string(2 * i)};
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each of its data rows, so
// every case starts with a new window over three fresh entries.
class TestHistoryWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<History> history;
    // A plain pointer, set anew by init and deleted by cleanup.
    HistoryWindow* window = nullptr;
    QStringList used;

    // Gives empty bytes when the file can't be opened, so a comparison with expected text fails
    // there. Wait for the history's writing first, or the bytes may be old.
    QByteArray fileBytes() const {
        QFile f(QString::fromStdString(history->path()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList shownLines() const {
        QStringList out;
        for (int i = 0; i < window->list()->count(); ++i)
            out << window->list()->item(i)->text();
        return out;
    }
    // Selects exactly these rows and makes the first one current, so rows must not be empty.
    void select(const QList<int>& rows) const {
        window->list()->clearSelection();
        for (int row : rows)
            window->list()->item(row)->setSelected(true);
        // Current without a Select or Clear flag moves the current item and leaves the selection
        // as it was just built. The one-argument setCurrentRow could replace it with a single row.
        window->list()->setCurrentRow(rows.front(), QItemSelectionModel::Current);
    }

private slots:
    void init() {
        const QString path = dir.filePath(QString::fromUtf8(QTest::currentTestFunction()));
        // The path is named after the test function, not the data row, so a second row would
        // otherwise find the entries of the first.
        QFile::remove(path);
        history = std::make_unique<History>(path.toStdString(), true);
        for (int i = 1; i <= 3; ++i)
            history->record(entry(i));
        used.clear();
        // Whatever the window puts back reaches this callback, and used keeps the texts in the
        // order they came.
        window = openHistoryWindow(
            *history, [this](const QString& text) { used << text; }, nullptr);
    }
    void cleanup() {
        // The window was opened on *history, so it goes first, while the history still exists.
        delete window;
        history.reset();
    }

    void listsEveryEntryNewestAtTheBottom() {
        QCOMPARE(window->windowTitle(), QStringLiteral("历史记录"));
        QCOMPARE(shownLines(), (QStringList{"1+1 = 2", "2+2 = 4", "3+3 = 6"}));
        // Rows count from 0: of three lines, row 2 is the newest.
        QCOMPARE(window->list()->currentRow(), 2);
        QVERIFY(!window->isModal());
    }

    void enterAndDoubleClickPutTheExpressionBack() {
        window->list()->setCurrentRow(1);
        QTest::keyClick(window->list(), Qt::Key_Return);
        const QRect first = window->list()->visualItemRect(window->list()->item(0));
        // A double-click as the system delivers it: a click, then the second
        // press as a double-click.
        QTest::mouseClick(window->list()->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(window->list()->viewport(), Qt::LeftButton, {}, first.center());
        // Exactly two texts: Enter gave "2+2" and the double-click "1+1". The single click that
        // came before the double-click must add nothing.
        QCOMPARE(used, (QStringList{"2+2", "1+1"}));
    }

    void contextMenuOffersTheActions() {
        QStringList captions;
        // The captions are compared right after the signal, so the menu has to hold up the emit
        // while it is open. The look at it is therefore queued beforehand and runs from the menu's
        // event loop.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // QVERIFY returns from the lambda only. The test function goes on, with captions still
            // empty.
            QVERIFY(menu);
            for (QAction* a : menu->actions())
                captions << a->text();
            // Closing the menu lets the emit below return.
            menu->close();
        });
        emit window->list()->customContextMenuRequested({5, 5});
        QCOMPARE(captions, (QStringList{"使用结果", "复制", "删除", "清除全部"}));
    }

    void useResult() {
        window->list()->setCurrentRow(0);
        window->useResult();
        // The result alone is put back, "2" for the line "1+1 = 2".
        QCOMPARE(used, QStringList{"2"});
    }

    void copyTheSelectedLines_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("copied");
        QTest::newRow("one") << QList<int>{1} << "2+2 = 4";
        // Row 2 is selected before row 0, yet the copy follows the order of the list, with a line
        // break between the lines.
        QTest::newRow("several in order") << QList<int>{2, 0} << "1+1 = 2\n3+3 = 6";
    }
    void copyTheSelectedLines() {
        QFETCH(QList<int>, rows);
        QFETCH(QString, copied);
        // Text left by an earlier row must not pass for a fresh copy.
        QGuiApplication::clipboard()->clear();
        select(rows);
        QTest::keyClick(window->list(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    void deleteKeyRemovesFromTheFile() {
        select({0, 2});
        QTest::keyClick(window->list(), Qt::Key_Delete);
        QCOMPARE(shownLines(), QStringList{"2+2 = 4"});
        // The list changes at once, but the file has to be waited for before it is read back.
        history->waitWritten();
        const FileContent read = readFile(history->path());
        QCOMPARE(read.entries.size(), std::size_t(1));
        QCOMPARE(read.entries[0].expression, std::string("2+2"));
    }

    void clearAllAsksFirst() {
        MessageBoxCatcher boxes;
        boxes.install();
        // The answer is set before the call, because clearAll asks its question while it runs.
        boxes.answer = QMessageBox::No;
        window->clearAll();
        QCOMPARE(boxes.asked.size(), 1);
        QCOMPARE(boxes.asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(boxes.asked[0].owner, window);
        // After No, all three lines are still there.
        QCOMPARE(shownLines().size(), 3);

        boxes.answer = QMessageBox::Yes;
        window->clearAll();
        QVERIFY(shownLines().isEmpty());
        history->waitWritten();
        // A cleared history keeps its heading line in the file; the file is neither empty nor
        // removed.
        QCOMPARE(fileBytes(), QByteArray("verimo-history 1\n"));
    }

    void followsNewResults() {
        // Starts from the oldest line, so that ending on row 3 shows that the new result moved the
        // current row.
        window->list()->setCurrentRow(0);
        history->record(entry(4));
        QCOMPARE(shownLines().last(), QStringLiteral("4+4 = 8"));
        QCOMPARE(window->list()->currentRow(), 3);
    }

    // With the history full, each new result pushes the oldest line out.
    void followsAFullHistory() {
        // With the three from init this makes kept + 1 entries, one too many. If kept were 5,
        // entries 4, 5 and 6 would be added and "1+1" would drop out.
        for (int i = 4; i <= int(kept) + 1; ++i)
            history->record(entry(i));
        QCOMPARE(window->list()->count(), int(kept));
        QCOMPARE(shownLines().first(), QStringLiteral("2+2 = 4"));
        QCOMPARE(shownLines().last(), HistoryWindow::lineOf(entry(int(kept) + 1)));
        QCOMPARE(window->list()->currentRow(), int(kept) - 1);
    }

    void opensOnceAndNamesItsPartsInChinese() {
        // An owner has one history window at a time.
        QWidget owner;
        HistoryWindow* first = openHistoryWindow(*history, {}, &owner);
        QCOMPARE(openHistoryWindow(*history, {}, &owner), first);
        // Having an owner must not embed it: it stays a window of its own.
        QVERIFY(first->isWindow());

        QCOMPARE(window->accessibleName(), QStringLiteral("历史记录"));
        QCOMPARE(window->list()->accessibleName(), QStringLiteral("历史记录列表"));
        // Asks for the names as a screen reader gets them, where the line "1+1 = 2" is spoken in
        // words instead of with an equals sign.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window->list());
        QVERIFY(list);
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i)
            names << list->child(i)->text(QAccessible::Name);
        QCOMPARE(names, (QStringList{"算式 1+1 等于 2", "算式 2+2 等于 4", "算式 3+3 等于 6"}));
        // The pattern is anchored at both ends, so one Latin letter, blank, ampersand or ellipsis
        // in an action's text fails it.
        for (QAction* a : window->actions())
            QVERIFY2(a->text().contains(QRegularExpression("^[\\x{4e00}-\\x{9fff}]+$")),
                     qPrintable(a->text()));
    }
};

// QTEST_MAIN makes the application object that the widgets, the clipboard and the key events need.
QTEST_MAIN(TestHistoryWindow)
#include "tst_history_window.moc"
