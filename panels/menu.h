#pragma once
// The popup main menu. The window has no menu bar: a right-button press on
// the phone's frame, its top bezel or the basic keypad's background builds
// the menu afresh from its item table and shows it beside the cursor, so it
// always shows the current check marks.

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class CalculatorWindow;
class QMenu;
class QWidget;

struct MenuItem {
    QString caption = {}; // "-" is a separator
    // 1 for an item of the popup, 2 for an item of the submenu of the level-1
    // item before it.
    int level = 1;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    // Runs after the menu has closed; empty for separators and for items that
    // only open a submenu.
    std::function<void()> action = {};
};

// Binds the right-button presses that open the menu, and the home soft key.
void bindMainMenu(CalculatorWindow& window);

// The items of the menu in their order, with the check marks of the current
// angle mode.
std::vector<MenuItem> 菜单项表(CalculatorWindow& window);

// Builds a popup menu from a table of items. Choosing an item runs its action
// on the user-interface thread once the menu has closed; the menu deletes
// itself when it closes.
QMenu* 构建弹出菜单(const std::vector<MenuItem>& items, QWidget* parent);

// Shows the main menu with its top-left corner 3 pixels right of and below
// the cursor position given, in screen coordinates.
void 弹出主菜单(CalculatorWindow& window, QPoint cursor);

// "复制结果": the display text on the clipboard as plain text.
void 复制结果(CalculatorWindow& window);

// "历史记录": opens the history window beside the main window; its lines go
// back into the display.
void 打开历史记录(CalculatorWindow& window);

// "角度制" and "弧度制": the angle mode of the trigonometric functions.
void 选择角度制(CalculatorWindow& window);
void 选择弧度制(CalculatorWindow& window);

// "最小化": the window goes to the taskbar; a running slide goes on.
void 最小化(CalculatorWindow& window);

// "退出": ends the program with exit code 0: from the main event loop as
// when its last window has closed, from inside a modal loop at once.
void 退出程序();
