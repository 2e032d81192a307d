#include "panels/menu.h"

#include "contact/contact_window.h"
#include "contact/website.h"
#include "history/window/history_window.h"
#include "settings/settings.h"
#include "ui/form.h"
#include "ui/graphic_button.h"
#include "ui/state.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

const QString degrees = QStringLiteral("角度制");
const QString radians = QStringLiteral("弧度制");

// The property of a menu item's action that holds the reason it is disabled,
// which its accessible description reads.
constexpr const char* describedBy = "verimoWhyDisabled";

// Qt's accessible menu item has no description. An item that says why it is
// disabled gets this one instead, which reads like Qt's otherwise.
class DescribedMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit DescribedMenuItem(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ && menu(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu() ? menu()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return action_->text();
        if (t == QAccessible::Description)
            return action_->property(describedBy).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return menu()->actionGeometry(action_).translated(menu()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !menu()->isVisible();
        s.focused = menu()->activeAction() == action_;
        s.disabled = !action_->isEnabled();
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && action_->isEnabled())
            action_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // QMenu::addAction makes the menu the action's parent.
    QMenu* menu() const { return action_ ? qobject_cast<QMenu*>(action_->parent()) : nullptr; }

    QPointer<QAction> action_;
};

QAccessibleInterface* describedMenuItems(const QString& className, QObject* object) {
    if (className == QLatin1String("QAction") && object->property(describedBy).isValid())
        return new DescribedMenuItem(static_cast<QAction*>(object));
    return nullptr;
}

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
        submenu->setAccessibleName(item.caption);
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
    if (!item.whyDisabled.isEmpty()) {
        action->setToolTip(item.whyDisabled);
        action->setProperty(describedBy, item.whyDisabled);
        menu->setToolTipsVisible(true);
    }
    return submenu;
}

} // namespace

std::vector<MenuItem> menuItems(Menu& menu) {
    Menu* m = &menu;
    const Settings* settings = &menu.settings;
    // Only the exact text "弧度制" means radians, so the check marks tell the
    // mode the next equals will use, and never both are on.
    const bool inRadians = menu.state.角度模式 == radians;
    const auto item = [](const char* caption, int level, bool checked,
                         std::function<void()> action) {
        return MenuItem{.caption = QCoreApplication::translate("MainMenu", caption),
                        .level = level,
                        .checked = checked,
                        .action = std::move(action)};
    };
    const MenuItem separator{.caption = QStringLiteral("-"), .action = {}};
    const bool onTopPossible = canKeepOnTop();
    const MenuItem onTop{
        .caption = QCoreApplication::translate("MainMenu", "窗口置顶"),
        .checked = keptOnTop(menu.window),
        .enabled = onTopPossible,
        .whyDisabled = onTopPossible
                           ? QString()
                           : QCoreApplication::translate(
                                 "MainMenu", "此桌面（Wayland）不允许程序把窗口置于其他窗口之上"),
        .action = [m] { toggleKeepOnTop(*m); }};
    return {
        //: Copies the display's text to the clipboard.
        item(QT_TRANSLATE_NOOP("MainMenu", "复制结果"), 1, false, [m] { copyResult(*m); }),
        //: Opens the window listing the past calculations.
        item(QT_TRANSLATE_NOOP("MainMenu", "历史记录"), 1, false, [m] { openHistory(*m); }),
        //: Angle mode: trigonometric functions read degrees.
        item(QT_TRANSLATE_NOOP("MainMenu", "角度制"), 1, !inRadians,
             [m] { chooseDegrees(m->state); }),
        //: Angle mode: trigonometric functions read radians.
        item(QT_TRANSLATE_NOOP("MainMenu", "弧度制"), 1, inRadians,
             [m] { chooseRadians(m->state); }),
        separator,
        item(QT_TRANSLATE_NOOP("MainMenu", "帮助"), 1, false, {}),
        //: Asks whether to look for a newer version on the website.
        item(QT_TRANSLATE_NOOP("MainMenu", "检测更新"), 2, false,
             [settings] { checkForUpdate(*settings); }),
        //: Opens the maker's website.
        item(QT_TRANSLATE_NOOP("MainMenu", "访问官网"), 2, false,
             [settings] { visitWebsite(*settings); }),
        //: Opens a chat with the author in the web browser.
        item(QT_TRANSLATE_NOOP("MainMenu", "联系作者"), 2, false,
             [settings] { contactAuthor(*settings); }),
        //: Opens the window that mails a suggestion or a bug report to the author.
        item(QT_TRANSLATE_NOOP("MainMenu", "错误反馈"), 2, false,
             [m, settings] { openFeedbackWindow(&m->window, *settings, m->feedbackDraft); }),
        //: Shows the usage agreement; "(必看)" asks the user to read it.
        item(QT_TRANSLATE_NOOP("MainMenu", "协议声明(必看)"), 1, false, [] { showAgreement(); }),
        separator,
        onTop,
        //: Minimizes the calculator's window.
        item(QT_TRANSLATE_NOOP("MainMenu", "最小化"), 1, false, [m] { minimize(m->window); }),
        //: Ends the program.
        item(QT_TRANSLATE_NOOP("MainMenu", "退出"), 1, false, [] { quitProgram(); }),
    };
}

QMenu* buildPopupMenu(const std::vector<MenuItem>& items, QWidget* parent) {
    static const bool describing = [] {
        QAccessible::installFactory(describedMenuItems);
        return true;
    }();
    Q_UNUSED(describing);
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

void 弹出主菜单(Menu& menu, QPoint cursor) {
    QMenu* popup = buildPopupMenu(menuItems(menu), &menu.window);
    // The hidden top-level item the menu hangs from is called so.
    //: What screen readers call the popup menu ("Menu").
    popup->setAccessibleName(QCoreApplication::translate("MainMenu", "菜单"));
    popup->popup(cursor + QPoint(3, 3));
}

void copyResult(Menu& menu) {
    QGuiApplication::clipboard()->setText(menu.units.编辑框1->text());
}

void openHistory(Menu& menu) {
    openHistoryWindow(menu.history, menu.recall, &menu.window);
}

void chooseDegrees(GlobalState& state) {
    state.角度模式 = degrees;
}

void chooseRadians(GlobalState& state) {
    state.角度模式 = radians;
}

bool canKeepOnTop() {
    // Wayland's xdg-shell gives a client no way to stay above other windows.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool keptOnTop(const QWidget& window) {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void keepOnTop(QWidget& window, bool on) {
    QWindow* native = window.windowHandle();
    if (!native) {
        // Not yet shown: the flag goes with the window when it is made.
        window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
        return;
    }
    // QWidget::setWindowFlag would make a new native window and hide it
    // (losing the shape until it is set again, and flickering). The native
    // window takes the flag in place instead: on X11 a _NET_WM_STATE_ABOVE
    // request to the window manager. The widget's own flags follow, without
    // telling the window system again.
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    window.overrideWindowFlags(flags);
    native->setFlag(Qt::WindowStaysOnTopHint, on);
}

void toggleKeepOnTop(Menu& menu) {
    if (!canKeepOnTop())
        return;
    const bool on = !keptOnTop(menu.window);
    keepOnTop(menu.window, on);
    if (menu.keptOnTop)
        menu.keptOnTop(on);
}

void minimize(QWidget& window) {
    window.showMinimized();
}

void quitProgram() {
    // From the main event loop the program ends as when its last window has
    // closed (see main), which also hands a copied result to the desktop's
    // clipboard manager. Inside a modal loop, which would go on running
    // first, it ends at once: it keeps nothing to save, and the system
    // reclaims its windows, sockets and memory.
    if (QThread::currentThread()->loopLevel() <= 1) {
        QCoreApplication::exit(0);
        return;
    }
    // The program writes its output through C stdio only.
    std::fflush(nullptr);
    std::quick_exit(0);
}

void bindMainMenu(Menu& menu) {
    Menu* m = &menu;
    for (QWidget* unit :
         {menu.units.遮挡主界面, menu.units.标签_顶部遮挡, menu.units.图片框_普通计算容器})
        onRightButtonPressed(unit, [m](QPoint cursor) { 弹出主菜单(*m, cursor); });
    GraphicButton* home = menu.units.图形按钮11;
    QObject::connect(home, &GraphicButton::clicked, home, [m] { visitWebsite(m->settings); });
}
