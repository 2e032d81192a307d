#pragma once
// The few globals the calculator's handlers share. One instance lives in the
// main window, so every window, and every test, starts from the start values.

#include <QString>

// Where the panel slide goes.
enum class SlideDirection { None, TowardAdvanced, TowardBasic };

// What the bar timer does next.
enum class BarAction { None, RaiseAdvancedBar, RaiseBasicBar, LowerAdvancedBar, LowerBasicBar };

struct GlobalState {
    // While the display holds a result of equals, or one is sliding in.
    bool 结果已显示 = false;
    // Once the point key has typed "." into the number being entered.
    bool 小数点已输入 = false;
    SlideDirection 面板滑动方向 = SlideDirection::None;
    BarAction 面板栏动作 = BarAction::None;
    // "角度制" (degrees) or "弧度制" (radians); set when the window is created.
    QString 角度模式;
};
