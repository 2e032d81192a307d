// The popup main menu: its items, where a right press opens it, and what each
// item does. Items are chosen by clicks on the real popup.

#include "app/main_window.h"
#include "contact/contact_window.h"
#include "contact/website.h"
#include "eval/equals.h"
#include "history/window/history_window.h"
#include "panels/menu.h"
#include "tests/support/browser_catcher.h"
#include "tests/support/mail_fixture.h"
#include "tests/support/message_box_catcher.h"
#include "tests/support/wait_limit.h"
#include "ui/graphic_button.h"
#include "ui/message_box.h"
#include "ui/period_timer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Arguments that turn this program into the child of exitEndsWithCodeZero. main() looks for them
// before Qt Test can parse the command line.
const char* const exitNestedArgument = "--exit-nested";
const char* const exitMainArgument = "--exit-main";

// The innermost popup: with a submenu open, this is the submenu and not the menu it belongs to.
// Null when nothing is open or the popup is not a QMenu.
QMenu* openPopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Finds an item by its exact caption, in this menu alone and not in its submenus. The result is
// null when there is none, so callers that use it directly rely on the item being there.
QAction* actionOf(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

bool mainMenuIsOpen() {
    // The display opens an edit menu of its own on a right press, so an open QMenu proves nothing
    // yet. The main menu is known by an item of its own.
    QMenu* menu = openPopup();
    return menu && actionOf(menu, QStringLiteral("协议声明(必看)"));
}

// Chooses an item of the open popup by clicks, through the submenus named
// before it ("帮助", "检测更新"), as a user would.
bool choose(const QStringList& path) {
    // The search starts in the innermost popup, so no submenu may be open when this is called.
    QMenu* menu = openPopup();
    for (const QString& caption : path) {
        if (!menu)
            return false;
        QAction* action = actionOf(menu, caption);
        if (!action)
            return false;
        // Presses and releases at the middle of the item's rectangle, in the menu's own
        // coordinates. For an item without a submenu the release is what chooses it.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        if (QMenu* submenu = action->menu()) {
            // A press on the item opens its submenu after a short delay.
            if (!QTest::qWaitFor([submenu] { return submenu->isVisible(); }, waitLimitMs))
                return false;
            // The next caption is looked up here: for {"帮助", "检测更新"} the first round clicks "帮助"
            // in the main menu and the second clicks "检测更新" in its submenu.
            menu = submenu;
        }
    }
    // True means that the clicks were made, not that the item has acted: its action is queued and
    // runs in the event loop later. Callers therefore wait for the effect with the QTRY macros.
    return true;
}

// A right press at a point of the window, delivered through the window
// system's path so that the unit under the point, as stacking and shapes
// decide, receives it.
void rightPress(MainWindow* window, QPoint local) {
    // Sends the press alone, with no release, because the menu has to open on the press.
    QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, local);
}

// A TCP port on 127.0.0.1 that nothing listens on: bound by the system's
// choice and released again. 0 when none could be had.
quint16 unusedLocalPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    // The zeroed address leaves the port at 0, which asks the system to choose a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 0;
    // bind takes the port and getsockname reads back which one it was, in network byte order. If
    // either fails, port stays 0, the value that callers check for.
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

void closePopups() {
    // Closing a submenu can leave its parent open, so this repeats until no popup is left. The
    // events run afterwards let what the closing has queued take place.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QCoreApplication::processEvents();
}

// Run by the test in a child copy of itself: the window is shown and "退出"
// is chosen from the real menu. From inside a nested event loop the program
// must end at once: the exit code tells whether it did. From the main loop it
// ends as when its last window has closed: the loop returns 0 and the window
// is destroyed. Text written before the exit must reach the parent.
int runExitChild(int argc, char** argv, bool nested) {
    QApplication app(argc, argv);
    auto* window = new MainWindow;
    // Printed from the destructor, so its place in the output shows whether the window went before
    // or after the main loop returned.
    QObject::connect(window, &QObject::destroyed, [] { std::printf(", window destroyed"); });
    window->show();
    const auto chooseExit = [window] {
        // Standard output is a pipe here and the text has no line end, so it waits in the buffer.
        // It reaches the parent only if the exit flushes that buffer.
        std::printf("menu open");
        // Returns with the menu still open, so that choose() can find it as the active popup.
        弹出主菜单(window->menu(), window->mapToGlobal(QPoint(100, 20)));
        // 4 reports that the item could not be clicked, so such a failure does not pass for a
        // proper exit.
        if (!choose({QStringLiteral("退出")}))
            QCoreApplication::exit(4);
    };
    if (nested) {
        // The outer timer fires once the main loop runs and starts a second loop inside it. The
        // inner timer can then fire only in that nested loop, which is where "退出" is chosen.
        QTimer::singleShot(0, window, [window, chooseExit] {
            QEventLoop loop;
            QTimer::singleShot(0, window, chooseExit);
            loop.exec();
            // Reached only if the exit merely ended the loop instead of the program. The extra
            // text and the code 3 both make the parent's comparison fail.
            std::printf(", nested loop returned");
            QCoreApplication::exit(3);
        });
    } else {
        QTimer::singleShot(0, window, chooseExit);
    }
    const int code = QApplication::exec();
    // Getting here at all means that the program did not end inside the nested loop, so a code of
    // 0 is turned into 5. In this mode the parent sees 0 only when the process ended at once.
    if (nested)
        return code ? code : 5;
    std::printf(", main loop returned %d", code);
    // Deleted after the line above is printed, which gives the order the parent expects: loop
    // returned, then window destroyed.
    delete window;
    return code;
}

} // namespace

// Drives the menu of a real MainWindow. init() makes a new window for each test and cleanup()
// deletes it, while the two catchers live as long as the test object and record the addresses
// opened and the boxes asked. A test may replace the window or the message box presenter;
// cleanup() deletes whatever window is current and resets the presenter, so no test has to undo
// that itself.
class TestMenu : public QObject {
    Q_OBJECT

    MainWindow* window = nullptr;
    BrowserCatcher browser;
    MessageBoxCatcher messages;

private slots:
    void init() {
        // The catcher outlives a single test, so addresses opened by the one before have to be
        // dropped.
        browser.opened.clear();
        messages.install();
        window = new MainWindow;
        window->move(100, 100);
        window->show();
        // Presses are sent through the native window, which has to be on screen before it can pass
        // them to the unit under the point.
        QVERIFY(QTest::qWaitForWindowExposed(window, waitLimitMs));
    }
    void cleanup() {
        // Before the window is deleted, because the menus are built with it as their parent.
        closePopups();
        delete window;
        setMessageBoxPresenter({});
        // A feedback window's connect worker outlives the window; each test
        // ends with none left running.
        joinNetworkWorkers();
    }

    // Checks the flat table from which the menu is built. The level gives the nesting: the four
    // items of level 2 belong to "帮助" before them, which itself has no action. "角度制" carries the
    // mark because a new window starts in degrees.
    void itemTable() {
        const std::vector<MenuItem> items = menuItems(window->menu());
        const QList<std::tuple<QString, int, bool, bool>> expected = {
            // caption, level, check mark, has an action
            {"复制结果", 1, false, true},
            {"历史记录", 1, false, true},
            {"角度制", 1, true, true},
            {"弧度制", 1, false, true},
            {"-", 1, false, false},
            {"帮助", 1, false, false},
            {"检测更新", 2, false, true},
            {"访问官网", 2, false, true},
            {"联系作者", 2, false, true},
            {"错误反馈", 2, false, true},
            {"协议声明(必看)", 1, false, true},
            {"-", 1, false, false},
            {"窗口置顶", 1, false, true},
            {"最小化", 1, false, true},
            {"退出", 1, false, true},
        };
        // A difference in length ends the test here, so the loop cannot index past the end of
        // items.
        QCOMPARE(items.size(), std::size_t(expected.size()));
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const auto& [caption, level, checked, acts] = expected[i];
            QCOMPARE(items[i].caption, caption);
            QCOMPARE(items[i].level, level);
            QCOMPARE(items[i].checked, checked);
            QCOMPARE(bool(items[i].action), acts);
            // For "窗口置顶" this holds where the platform can keep a window on top;
            // keepOnTopDisabledWhereImpossible covers the other case.
            QVERIFY(items[i].enabled);
            QVERIFY(items[i].visible);
        }
    }

    void popupStructure() {
        rightPress(window, QPoint(100, 20));
        QMenu* menu = openPopup();
        QVERIFY(menu);
        // Separators have no caption and are written as "-", the way the item table writes them,
        // so their places are compared as well.
        QStringList top;
        for (QAction* a : menu->actions())
            top << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(top, QStringList({"复制结果", "历史记录", "角度制", "弧度制", "-", "帮助",
                                   "协议声明(必看)", "-", "窗口置顶", "最小化", "退出"}));
        QMenu* help = actionOf(menu, "帮助")->menu();
        QVERIFY(help);
        QStringList sub;
        for (QAction* a : help->actions())
            sub << a->text();
        // The items of level 2 must stand here and be absent from the list compared above.
        QCOMPARE(sub, QStringList({"检测更新", "访问官网", "联系作者", "错误反馈"}));
        // A screen reader reads the menus by these names and the items by
        // their captions.
        QCOMPARE(QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name),
                 QStringLiteral("菜单"));
        QCOMPARE(QAccessible::queryAccessibleInterface(help)->text(QAccessible::Name),
                 QStringLiteral("帮助"));
        for (QAction* a : menu->actions() + help->actions()) {
            QVERIFY(a->isEnabled());
            QVERIFY(a->isVisible());
            QVERIFY(a->shortcut().isEmpty());
            QCOMPARE(a->isChecked(), a->text() == QStringLiteral("角度制"));
        }
    }

    void checkMarksFollowTheMode_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("mode");
        QTest::newRow("start") << QStringList{} << "角度制";
        QTest::newRow("radians") << QStringList{"弧度制"} << "弧度制";
        QTest::newRow("back to degrees") << QStringList{"弧度制", "角度制"} << "角度制";
        // Choosing the current mode again must keep it: the two items set a mode and do not toggle
        // one.
        QTest::newRow("radians twice") << QStringList{"弧度制", "弧度制"} << "弧度制";
        QTest::newRow("degrees twice") << QStringList{"角度制", "角度制"} << "角度制";
    }
    void checkMarksFollowTheMode() {
        QFETCH(QStringList, choices);
        QFETCH(QString, mode);
        for (const QString& choice : choices) {
            rightPress(window, QPoint(100, 20));
            QVERIFY(choose({choice}));
            // The action is queued, so the mode changes some time after the click. The next press
            // has to wait for it.
            QTRY_COMPARE_WITH_TIMEOUT(window->state.角度模式, choice, waitLimitMs);
        }
        QCOMPARE(window->state.角度模式, mode);
        // Opened anew because the marks are set when the menu is built from the table.
        rightPress(window, QPoint(100, 20));
        QMenu* menu = openPopup();
        QVERIFY(menu);
        QCOMPARE(actionOf(menu, "角度制")->isChecked(), mode == QStringLiteral("角度制"));
        QCOMPARE(actionOf(menu, "弧度制")->isChecked(), mode == QStringLiteral("弧度制"));
    }

    void rightPressTargets_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("opens");
        QTest::newRow("top bezel") << QPoint(100, 20) << "标签_顶部遮挡" << true;
        QTest::newRow("side of the frame") << QPoint(5, 300) << "遮挡主界面" << true;
        QTest::newRow("bottom bezel") << QPoint(110, 560) << "遮挡主界面" << true;
        QTest::newRow("keypad background") << QPoint(116, 171) << "图片框_普通计算容器" << true;
        QTest::newRow("key 5") << QPoint(120, 309) << "图形按钮5" << false;
        QTest::newRow("delete key") << QPoint(270, 180) << "按钮_删除" << false;
        QTest::newRow("display") << QPoint(150, 100) << "编辑框1" << false;
        QTest::newRow("home soft key") << QPoint(155, 545) << "图形按钮11" << false;
        QTest::newRow("clock") << QPoint(280, 50) << "标签3" << false;
    }
    void rightPressTargets() {
        QFETCH(QPoint, point);
        QFETCH(QString, unit);
        QFETCH(bool, opens);
        // Checks the row itself first: should a unit have moved, the test fails here and not with
        // a puzzling result about the menu.
        QCOMPARE(window->childAt(point)->objectName(), unit);
        rightPress(window, point);
        // The menu is open on the press, before the button is released. (The
        // display keeps its own edit menu, which is not the main menu.)
        QCOMPARE(mainMenuIsOpen(), opens);
        // Matters for the home soft key, which opens the website on a left click and must not do
        // so on a right press.
        QVERIFY(browser.opened.isEmpty());
    }

    void raisedBarDoesNotOpen() {
        auto* bar = unitOf<GraphicButton>(window, "按钮_高级面板");
        // Lifts the bar over a part of the window where the press would otherwise meet another
        // unit. The comparison below makes sure that the bar is what lies under the point.
        bar->move(16, 448);
        const QPoint point(150, 470);
        QCOMPARE(window->childAt(point), bar);
        rightPress(window, point);
        QVERIFY(!mainMenuIsOpen());
    }

    void opensBesideTheCursor() {
        const QPoint press(100, 20);
        rightPress(window, press);
        QMenu* menu = openPopup();
        QVERIFY(menu);
        // The menu's corner keeps 3 pixels clear of the cursor both ways: a press at (100, 20)
        // puts it at (103, 23) in the window's coordinates.
        QCOMPARE(menu->pos(), window->mapToGlobal(press) + QPoint(3, 3));
    }

    void leftPressDoesNotOpen() {
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, QPoint(100, 20));
        QVERIFY(!openPopup());
        // Lets the button go again, so that it does not count as held in the next test.
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, QPoint(100, 20));
    }

    void builtFromAnyTable() {
        // Separators, a submenu after its parent, hidden items left out,
        // disabled items greyed, and the action after the menu has closed.
        bool ran = false, closedWhenRun = false;
        // Fields left out take their defaults: level 1, enabled, visible and without a mark. "乙"
        // becomes a submenu merely because items of level 2 follow it.
        const std::vector<MenuItem> items = {
            {.caption = "甲"},
            {.caption = "-"},
            {.caption = "乙"},
            {.caption = "乙一", .level = 2, .checked = true},
            {.caption = "乙二", .level = 2, .visible = false},
            {.caption = "乙三",
             .level = 2,
             .action =
                 [&] {
                     ran = true;
                     closedWhenRun = QApplication::activePopupWidget() == nullptr;
                 }},
            {.caption = "丙", .enabled = false},
            {.caption = "丁", .visible = false},
        };
        QMenu* menu = buildPopupMenu(items, window);
        menu->popup(QPoint(150, 150));
        QStringList top;
        for (QAction* a : menu->actions())
            top << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // "丁" is hidden and therefore missing, while "丙" is disabled and stays in the menu.
        QCOMPARE(top, QStringList({"甲", "-", "乙", "丙"}));
        QVERIFY(!actionOf(menu, "丙")->isEnabled());
        QMenu* sub = actionOf(menu, "乙")->menu();
        QVERIFY(sub);
        // Three items were given for the submenu, and the hidden "乙二" is left out.
        QCOMPARE(sub->actions().size(), 2);
        QVERIFY(actionOf(sub, "乙一")->isChecked());
        // Turns null when the menu is destroyed. The last check uses it to show that the menu is
        // deleted after it has closed, though nobody here deletes it.
        QPointer<QMenu> alive(menu);
        QVERIFY(choose({"乙", "乙三"}));
        QVERIFY(!ran); // queued until the menu has returned
        // The action writes to local variables through references, so it has to run before the
        // test returns.
        QTRY_VERIFY_WITH_TIMEOUT(ran, waitLimitMs);
        QVERIFY(closedWhenRun);
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), waitLimitMs);
    }

    void closingWithoutChoiceDoesNothing() {
        // The display and the clipboard differ, so a copy made by mistake would show below.
        window->display().置显示内容("12");
        QGuiApplication::clipboard()->setText("before");
        rightPress(window, QPoint(100, 20));
        QMenu* menu = openPopup();
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!openPopup(), waitLimitMs);
        // Gives an action queued by mistake its chance to run before the checks that nothing
        // happened.
        QCoreApplication::processEvents();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(window->state.角度模式, QStringLiteral("角度制"));
        QVERIFY(messages.asked.isEmpty());
        QVERIFY(window->isVisible());
    }

    void copyResult_data() {
        QTest::addColumn<QString>("display");
        // An empty display is copied as well and empties the clipboard; it is not treated as
        // nothing to copy.
        QTest::newRow("empty display") << "";
        QTest::newRow("result") << "8";
        QTest::newRow("expression") << "sin(30)+√4×π";
    }
    void copyResult() {
        QFETCH(QString, display);
        // A text no row has, so a clipboard that was left alone cannot pass for a copy.
        QGuiApplication::clipboard()->setText("former content");
        window->display().置显示内容(display);
        rightPress(window, QPoint(100, 20));
        QVERIFY(choose({"复制结果"}));
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), display, waitLimitMs);
        QVERIFY(messages.asked.isEmpty());
    }

    void copyTakesTheDisplayNotTheResultBox() {
        window->display().置显示内容("5+3");
        // With "5+3" in the display and "8" here, the clipboard shows which one was copied. The
        // call below needs its leading colons, since the test slot of the same name hides the
        // global function.
        unitOf<QLineEdit>(window, "编辑框2")->setText("8");
        ::copyResult(window->menu());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5+3"));
    }

    // "历史记录" opens the history window beside the calculator, which stays
    // usable; a line chosen there goes back into the display as if typed.
    void historyOpensItsWindow() {
        // Leaves the record below as the sole one, so the item selected when the window opens is
        // known.
        window->history().clear();
        window->history().record({.time = verimo::history::currentTime(),
                                  .angleMode = "角度制",
                                  .expression = "12+3",
                                  .result = "15"});
        window->display().置显示内容("99");
        // Set up as after a calculation, with "99" as the result shown. Choosing a line must
        // replace that text and clear this flag, as typing would.
        window->state.结果已显示 = true;
        rightPress(window, QPoint(100, 20));
        QVERIFY(choose({"历史记录"}));
        HistoryWindow* history = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (history = window->findChild<HistoryWindow*>()) && history->isVisible(), waitLimitMs);
        QVERIFY(!history->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(history->list()->currentItem()->text(), QStringLiteral("12+3 = 15"));
        // Return takes the selected line. Its expression alone goes into the display, without " =
        // 15".
        QTest::keyClick(history->list(), Qt::Key_Return);
        QCOMPARE(window->display().text(), QStringLiteral("12+3"));
        QCOMPARE(window->state.结果已显示, false);
        QVERIFY(messages.asked.isEmpty());
    }

    void modeTakesEffectAtTheNextEquals() {
        // Reads the mode at each call, so the same expression follows a change of mode: sin(30) is
        // 0.5 for 30 degrees and -0.988031624 for 30 radians.
        const auto equals = [this] {
            return QString::fromStdString(equalsResult(
                "sin(30)", verimo::eval::angleUnit(window->state.角度模式.toStdString())));
        };
        QCOMPARE(equals(), QStringLiteral("0.5"));
        window->display().置显示内容("0.5");
        rightPress(window, QPoint(100, 20));
        QVERIFY(choose({"弧度制"}));
        QTRY_COMPARE_WITH_TIMEOUT(window->state.角度模式, QStringLiteral("弧度制"), waitLimitMs);
        // The display is not evaluated again.
        QCOMPARE(window->display().text(), QStringLiteral("0.5"));
        QCOMPARE(equals(), QStringLiteral("-0.988031624"));
        // Goes back without the menu, by calling the mode's function on the window's state.
        chooseDegrees(window->state);
        QCOMPARE(equals(), QStringLiteral("0.5"));
    }

    void helpItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QMessageBox::StandardButton>("reply");
        // The number of message boxes expected before the browser opens. Only the update item
        // asks; the other two open their page directly.
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("opened");
        QTest::newRow("update, yes")
            << "检测更新" << QMessageBox::Yes << 1 << "http://www.example.com";
        QTest::newRow("update, no") << "检测更新" << QMessageBox::No << 1 << "";
        QTest::newRow("website") << "访问官网" << QMessageBox::NoButton << 0
                                 << "http://www.example.com";
        QTest::newRow("contact the author")
            << "联系作者" << QMessageBox::NoButton << 0 << "https://chat.example.com/?uin=10000";
    }
    void helpItems() {
        QFETCH(QString, item);
        QFETCH(QMessageBox::StandardButton, reply);
        QFETCH(int, questions);
        QFETCH(QString, opened);
        // Set before the click, so the catcher has the reply ready when the box is asked.
        messages.answer = reply;
        rightPress(window, QPoint(100, 20));
        QVERIFY(choose({"帮助", item}));
        // With no page expected there is nothing to wait for in the browser. The test waits for
        // the question, lets pending events run and then checks that "No" has opened nothing.
        if (opened.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(messages.asked.size(), questions, waitLimitMs);
            QCoreApplication::processEvents();
            QVERIFY(browser.opened.isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), 1, waitLimitMs);
            QCOMPARE(browser.opened.first().toString(), opened);
            QCOMPARE(messages.asked.size(), questions);
        }
        if (questions)
            QCOMPARE(messages.asked.first().caption, QStringLiteral("信息："));
    }

    void feedbackOpensTheModalContactWindow() {
        // The worker's online check goes to a closed port, and its failure
        // box is left unanswered, so the window stays open until closed here.
        const quint16 closedPort = unusedLocalPort();
        QVERIFY(closedPort);
        Settings settings;
        settings.发信服务器 = "127.0.0.1";
        settings.发信端口 = closedPort;
        settings.联网检测地址 =
            QStringLiteral("http://127.0.0.1:%1/").arg(closedPort).toStdString();
        // The settings are passed at construction, so the window made by init() has to be
        // replaced. cleanup() deletes the new one.
        delete window;
        window = new MainWindow(settings);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, waitLimitMs));
        // Takes the request and does not call the answer function, which leaves the box
        // unanswered.
        setMessageBoxPresenter([](const MessageBoxRequest&, const MessageBoxAnswer&) {});

        // Checked from inside the window's modal loop: a right press on the
        // top bezel does not reach the main window.
        QString title;
        // Starts as true so that the test cannot pass unless the timer below has really looked.
        bool menuOpened = true;
        // The contact window runs its own modal loop, and the code that opened it does not go on
        // until that loop ends. A timer still fires inside it, so it does the checks and then
        // closes the window.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped first, because the steps below may process events, and a second timeout
            // would run them again.
            poll.stop();
            title = dialog->windowTitle();
            rightPress(window, QPoint(100, 20));
            menuOpened = mainMenuIsOpen();
            // The button goes up again, as a user's would, before the next
            // press.
            QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, QPoint(100, 20));
            closePopups();
            // Ends the modal loop, and with it the call that opened the window.
            dialog->reject();
        });
        poll.start();
        rightPress(window, QPoint(100, 20));
        QVERIFY(choose({"帮助", "错误反馈"}));
        // The click has merely queued the action. The contact window opens, is checked and is
        // closed while this line waits.
        QTRY_VERIFY_WITH_TIMEOUT(!title.isEmpty(), waitLimitMs);
        QCOMPARE(title, QStringLiteral("意见反馈 若杀毒软件拦截发送邮件请允许"));
        QVERIFY(!menuOpened);
        QVERIFY(!QApplication::activeModalWidget());
        // The connect worker can run on after its window has closed.
        QTRY_COMPARE_WITH_TIMEOUT(runningNetworkWorkers(), 0, waitLimitMs);
        // The same press that did nothing before opens the menu now, so it was the modal window
        // that held it back.
        rightPress(window, QPoint(100, 20));
        QVERIFY(mainMenuIsOpen());
    }

    // What was typed and not sent outlives the contact window: the menu
    // hands every opening the main window's one draft.
    void feedbackDraftOutlivesTheWindow() {
        mailtest::SmtpTestServer smtp;
        QVERIFY(smtp.start());
        mailtest::HttpTestServer http;
        QVERIFY(http.start());
        delete window;
        window = new MainWindow(mailtest::mailSettings(smtp.port(), http.url()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, waitLimitMs));
        setMessageBoxPresenter([](const MessageBoxRequest&, const MessageBoxAnswer&) {});

        // Runs work in the open window once its form is ready, then closes it.
        const auto openFeedback = [this](const std::function<void(QDialog*)>& work) {
            // Set after work() has run, so the wait below tells a window that was used from one
            // that did not open or did not become ready.
            bool done = false;
            QTimer poll;
            poll.setInterval(10);
            connect(&poll, &QTimer::timeout, this, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                // The button becomes enabled once the connection stands. Until then the timer
                // keeps looking.
                if (!dialog || !unitOf<QPushButton>(dialog, "按钮1")->isEnabled())
                    return;
                poll.stop();
                work(dialog);
                done = true;
                dialog->reject();
            });
            poll.start();
            rightPress(window, QPoint(100, 20));
            // Inside a lambda a failing QVERIFY returns from the lambda and not from the test, so
            // the test goes on and the comparison of the shown text fails too.
            QVERIFY(choose({"帮助", "错误反馈"}));
            QTRY_VERIFY_WITH_TIMEOUT(done, waitLimitMs);
        };
        openFeedback([](QDialog* dialog) {
            unitOf<QPlainTextEdit>(dialog, "编辑框_意见")
                ->setPlainText(QStringLiteral("留着的建议"));
        });
        QString shown;
        // A second, new window: it can show the text only if the draft was kept outside the first
        // one.
        openFeedback([&shown](QDialog* dialog) {
            shown = unitOf<QPlainTextEdit>(dialog, "编辑框_意见")->toPlainText();
        });
        QCOMPARE(shown, QStringLiteral("留着的建议"));
        // Closing the window must keep the draft and not send it.
        QCOMPARE(smtp.mails().size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(runningNetworkWorkers(), 0, waitLimitMs);
    }

    void homeSoftKeyOpensTheWebsite() {
        QTest::mouseClick(unitOf<GraphicButton>(window, "图形按钮11"), Qt::LeftButton);
        QCOMPARE(browser.opened, QList<QUrl>{QUrl("http://www.example.com")});
    }

    void agreementItem() {
        rightPress(window, QPoint(100, 20));
        QVERIFY(choose({"协议声明(必看)"}));
        QTRY_COMPARE_WITH_TIMEOUT(messages.asked.size(), 1, waitLimitMs);
        QCOMPARE(messages.asked.first().caption, QStringLiteral("协议声明"));
        QCOMPARE(messages.asked.first().text, agreementText());
        QCOMPARE(messages.asked.first().icon, QMessageBox::Information);
    }

    void minimizeKeepsTheSlideGoing() {
        auto* slide = unitOf<PeriodTimer>(window, "时钟_编辑框移动");
        // Sets the timer going with a period of 1. Minimizing must neither stop it nor change that
        // period.
        slide->setPeriod(1);
        rightPress(window, QPoint(100, 20));
        QVERIFY(choose({"最小化"}));
        QTRY_VERIFY_WITH_TIMEOUT(window->windowState() & Qt::WindowMinimized, waitLimitMs);
        QVERIFY(slide->isRunning());
        QCOMPARE(slide->period(), 1);
        QCOMPARE(window->state.角度模式, QStringLiteral("角度制"));
    }

    // "窗口置顶" takes the flag on the window it has: the same native window,
    // shown, with its shape and position; the check mark and the state
    // file follow, and a window made afterwards (the next run) starts so.
    void keepOnTopTogglesInPlaceAndIsKept() {
        if (!canKeepOnTop())
            QSKIP("this platform cannot keep a window on top");
        const QString file = qEnvironmentVariable("XDG_STATE_HOME") + "/verimo/state";
        // With the file gone, what is read below can only have been written by the toggles.
        QFile::remove(file);
        // A window whose flags are changed in the usual Qt way may be created anew. A different
        // id, shape or position below would give that away.
        const WId native = window->winId();
        const QRegion shape = window->mask();
        const QPoint at = window->pos();
        // On, off and on again: both directions are covered, and the last round leaves the state
        // file at "开" for the window made afterwards.
        for (const bool on : {true, false, true}) {
            rightPress(window, QPoint(100, 20));
            QMenu* menu = openPopup();
            QVERIFY(menu);
            QAction* item = actionOf(menu, "窗口置顶");
            QVERIFY(item && item->isEnabled());
            // The menu was opened before the choice, so its mark still shows the opposite of what
            // this round sets.
            QCOMPARE(item->isChecked(), !on);
            QVERIFY(choose({"窗口置顶"}));
            QTRY_COMPARE(keptOnTop(*window), on);
            QCOMPARE(bool(window->windowHandle()->flags() & Qt::WindowStaysOnTopHint), on);
            QCOMPARE(window->winId(), native);
            QVERIFY(window->isVisible());
            QCOMPARE(window->mask(), shape);
            QCOMPARE(window->pos(), at);
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The whole file is compared: a line with the format's name and version, then the one
            // setting, "开" or "关".
            QCOMPARE(f.readAll(),
                     QByteArray("verimo-state 1\n窗口置顶 = ") + (on ? "开" : "关") + "\n");
        }
        // Stands for the next run: it gets its setting from the state file, since nothing is
        // toggled on it.
        MainWindow next;
        QVERIFY(keptOnTop(next));
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QVERIFY(next.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        // Later windows read the same file and would otherwise start on top.
        QFile::remove(file);
    }

    // Where the platform cannot keep a window on top (Wayland's shell), the
    // item is greyed, says why to a screen reader, and does nothing. Run on
    // Wayland by the Wayland end-to-end test.
    void keepOnTopDisabledWhereImpossible() {
        if (canKeepOnTop())
            QSKIP("this platform can keep a window on top");
        // Built as the right-button press builds it, and not shown: a popup
        // on Wayland needs the serial of a real input event.
        const std::unique_ptr<QMenu> menu(buildPopupMenu(menuItems(window->menu()), window));
        QAction* item = actionOf(menu.get(), "窗口置顶");
        QVERIFY(item);
        QVERIFY(!item->isEnabled());
        QVERIFY(!item->isChecked());
        // The accessible children stand in the order of the menu's actions, so the action's index
        // finds its child.
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(menu.get())
                                          ->child(int(menu->actions().indexOf(item)));
        QVERIFY(shown);
        QCOMPARE(shown->text(QAccessible::Name), QStringLiteral("窗口置顶"));
        QVERIFY(shown->state().disabled);
        QVERIFY2(shown->text(QAccessible::Description).contains("Wayland"),
                 qPrintable(shown->text(QAccessible::Description)));
        QCOMPARE(item->toolTip(), shown->text(QAccessible::Description));
        // Calls the item's function directly, past the greyed item, to show that the function
        // itself refuses as well.
        toggleKeepOnTop(window->menu());
        QVERIFY(!keptOnTop(*window));
    }

    void exitEndsWithCodeZero_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QByteArray>("output");
        // "window destroyed" is missing from this output on purpose: the program ends within the
        // nested loop, before the window is deleted.
        QTest::newRow("from a nested loop: at once")
            << exitNestedArgument << QByteArray("menu open");
        QTest::newRow("from the main loop: as after the last window")
            << exitMainArgument << QByteArray("menu open, main loop returned 0, window destroyed");
    }
    void exitEndsWithCodeZero() {
        QFETCH(QString, argument);
        QFETCH(QByteArray, output);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child draws to no real screen, whatever platform the parent runs on.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        // Starts this same program again; the argument leads main() to runExitChild instead of the
        // tests.
        child.start(QCoreApplication::applicationFilePath(), {argument});
        QVERIFY(child.waitForFinished(waitLimitMs));
        // Tells a crash apart from an exit. The output is compared before the code, so a failure
        // shows how far the child got.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.readAllStandardOutput(), output);
        QCOMPARE(child.exitCode(), 0);
    }
};

int main(int argc, char** argv) {
    // Decided before the QApplication below is made, because runExitChild makes its own and a
    // process may have just one.
    if (argc > 1 &&
        (qstrcmp(argv[1], exitNestedArgument) == 0 || qstrcmp(argv[1], exitMainArgument) == 0))
        return runExitChild(argc, argv, qstrcmp(argv[1], exitNestedArgument) == 0);
    QApplication app(argc, argv);
    TestMenu test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menu.moc"
