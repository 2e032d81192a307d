#pragma once
// The popup main menu. The window has no menu bar: a right-button press on
// the phone's frame, its top bezel or the basic keypad's background builds
// the menu afresh from its item table and shows it beside the cursor, so it
// always shows the current check marks.

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class GraphicButton;
class QLineEdit;
class QMenu;
class QWidget;
struct GlobalState;
struct Settings;
struct FeedbackDraft;
namespace verimo::history {
class History;
}

struct MenuItem {
    QString caption = {}; // "-" is a separator
    // 1 for an item of the popup, 2 for an item of the submenu of the level-1
    // item before it.
    int level = 1;
    bool checked = false;
    bool enabled = true;
    // Why the item is disabled, for screen readers and as its tooltip.
    QString whyDisabled = {};
    bool visible = true;
    // Runs after the menu has closed; empty for separators and for items that
    // only open a submenu.
    std::function<void()> action = {};
};

// The units the menu works on, resolved once when the main form is built
// (app/main_form.cpp); none is null.
struct MenuUnits {
    // A right-button press on one of these opens the menu.
    QWidget* 遮挡主界面;
    QWidget* 标签_顶部遮挡;
    QWidget* 图片框_普通计算容器;
    GraphicButton* 图形按钮11; // the home soft key
    QLineEdit* 编辑框1;        // what copyResult copies
};

// What the menu's handlers work on.
struct Menu {
    // The main window: the menu's parent, what minimize minimises, and the
    // owner whose screen the contact window opens on.
    QWidget& window;
    MenuUnits units;
    GlobalState& state;
    const Settings& settings;
    // What the contact window keeps of the feedback not yet sent.
    FeedbackDraft& feedbackDraft;
    verimo::history::History& history;
    // Puts a text from the history into the display as if typed.
    std::function<void(const QString&)> recall;
    // Keeps the choice of "窗口置顶" for the next run; may be empty.
    std::function<void(bool)> keptOnTop = {};
};

// Binds the right-button presses that open the menu, and the home soft key.
void bindMainMenu(Menu& menu);

// The items of the menu in their order, with the check marks of the current
// angle mode.
std::vector<MenuItem> menuItems(Menu& menu);

// Builds a popup menu from a table of items. Choosing an item runs its action
// on the user-interface thread once the menu has closed; the menu deletes
// itself when it closes.
QMenu* buildPopupMenu(const std::vector<MenuItem>& items, QWidget* parent);

// Shows the main menu with its top-left corner 3 pixels right of and below
// the cursor position given, in screen coordinates.
void 弹出主菜单(Menu& menu, QPoint cursor);

// "复制结果": the display text on the clipboard as plain text.
void copyResult(Menu& menu);

// "历史记录": opens the history window beside the main window; its lines go
// back into the display through menu.recall.
void openHistory(Menu& menu);

// "角度制" and "弧度制": the angle mode of the trigonometric functions.
void chooseDegrees(GlobalState& state);
void chooseRadians(GlobalState& state);

// "窗口置顶": whether the platform can keep a window above the others (X11
// can, through the window manager; Wayland's shell cannot), whether the
// window is kept so, and keeping it so or not. The native window stays the
// same one: its shape, position, picture and a running slide are untouched.
bool canKeepOnTop();
bool keptOnTop(const QWidget& window);
void keepOnTop(QWidget& window, bool on);
// The item's action: toggles keepOnTop and hands the choice to keptOnTop.
void toggleKeepOnTop(Menu& menu);

// "最小化": the window goes to the taskbar; a running slide goes on.
void minimize(QWidget& window);

// "退出": ends the program with exit code 0: from the main event loop as
// when its last window has closed, from inside a modal loop at once.
void quitProgram();
