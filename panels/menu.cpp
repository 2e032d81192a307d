#include "panels/menu.h"

#include "contact/contact_window.h"
#include "contact/website.h"
#include "history/window/history_window.h"
#include "ui/calculator_window.h"
#include "ui/form.h"
#include "ui/graphic_button.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

const QString degrees = QStringLiteral("角度制");
const QString radians = QStringLiteral("弧度制");

// Adds one item to menu; an item with a submenu gets it and returns it. The
// item's action runs in the context object's lifetime only.
QMenu* addItem(QMenu* menu, const MenuItem& item, bool opensSubmenu, QObject* context) {
    if (item.caption == QLatin1String("-")) {
        menu->addSeparator();
        return nullptr;
    }
    QAction* action = nullptr;
    QMenu* submenu = nullptr;
    if (opensSubmenu) {
        submenu = menu->addMenu(item.caption);
        action = submenu->menuAction();
    } else {
        action = menu->addAction(item.caption);
        if (item.action) {
            // Queued, so the action runs once the menu has closed and has
            // returned from its own event handling: an action may open a
            // modal window or end the program.
            QObject::connect(action, &QAction::triggered, menu,
                             [context, run = item.action] { QTimer::singleShot(0, context, run); });
        }
    }
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    action->setEnabled(item.enabled);
    return submenu;
}

} // namespace

std::vector<MenuItem> 菜单项表(CalculatorWindow& window) {
    CalculatorWindow* w = &window;
    const Settings* settings = &window.settings();
    // Only the exact text "弧度制" means radians, so the check marks tell the
    // mode the next equals will use, and never both are on.
    const bool inRadians = window.状态.角度模式 == radians;
    const auto item = [](const char* caption, int level, bool checked,
                         std::function<void()> action) {
        return MenuItem{.caption = QString::fromUtf8(caption),
                        .level = level,
                        .checked = checked,
                        .action = std::move(action)};
    };
    const MenuItem separator{.caption = QStringLiteral("-"), .action = {}};
    return {
        item("复制结果", 1, false, [w] { 复制结果(*w); }),
        item("历史记录", 1, false, [w] { 打开历史记录(*w); }),
        item("角度制", 1, !inRadians, [w] { 选择角度制(*w); }),
        item("弧度制", 1, inRadians, [w] { 选择弧度制(*w); }),
        separator,
        item("帮助", 1, false, {}),
        item("检测更新", 2, false, [settings] { 检测更新(*settings); }),
        item("访问官网", 2, false, [settings] { 访问官网(*settings); }),
        item("联系作者", 2, false, [settings] { 联系作者(*settings); }),
        item("错误反馈", 2, false, [w, settings] { 打开意见反馈窗口(w, *settings); }),
        item("协议声明(必看)", 1, false, [] { 显示协议声明(); }),
        separator,
        item("最小化", 1, false, [w] { 最小化(*w); }),
        item("退出", 1, false, [] { 退出程序(); }),
    };
}

QMenu* 构建弹出菜单(const std::vector<MenuItem>& items, QWidget* parent) {
    auto* menu = new QMenu(parent);
    QObject* context = parent ? static_cast<QObject*>(parent) : qApp;
    QMenu* submenu = nullptr; // the submenu that level-2 items go into
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        if (item.level >= 2) {
            if (submenu && item.visible)
                addItem(submenu, item, false, context);
            continue;
        }
        submenu = nullptr;
        if (!item.visible)
            continue;
        const bool opensSubmenu = i + 1 < items.size() && items[i + 1].level >= 2;
        submenu = addItem(menu, item, opensSubmenu, context);
    }
    // The menu is built for one showing: it goes once it has closed, after
    // the chosen item's action has been queued.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    return menu;
}

void 弹出主菜单(CalculatorWindow& window, QPoint cursor) {
    构建弹出菜单(菜单项表(window), &window)->popup(cursor + QPoint(3, 3));
}

void 复制结果(CalculatorWindow& window) {
    QGuiApplication::clipboard()->setText(window.unit<QLineEdit>("编辑框1")->text());
}

void 打开历史记录(CalculatorWindow& window) {
    CalculatorWindow* w = &window;
    打开历史记录窗口(
        window.history(), [w](const QString& text) { w->调入历史(text); }, w);
}

void 选择角度制(CalculatorWindow& window) {
    window.状态.角度模式 = degrees;
}

void 选择弧度制(CalculatorWindow& window) {
    window.状态.角度模式 = radians;
}

void 最小化(CalculatorWindow& window) {
    window.showMinimized();
}

void 退出程序() {
    // From the main event loop the program ends as when its last window has
    // closed (see main), which also hands a copied result to the desktop's
    // clipboard manager. Inside a modal loop, which would go on running
    // first, it ends at once: it keeps nothing to save, and the system
    // reclaims its windows, sockets and memory.
    if (QThread::currentThread()->loopLevel() <= 1) {
        QCoreApplication::exit(0);
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::quick_exit(0);
}

void bindMainMenu(CalculatorWindow& window) {
    for (const char* name : {"遮挡主界面", "标签_顶部遮挡", "图片框_普通计算容器"})
        onRightButtonPressed(window.unit(name),
                             [w = &window](QPoint cursor) { 弹出主菜单(*w, cursor); });
    QObject::connect(window.unit<GraphicButton>("图形按钮11"), &GraphicButton::clicked, &window,
                     [w = &window] { 访问官网(w->settings()); });
}
