#pragma once
// The few globals the calculator's handlers share. One instance lives in the
// main window, so every window, and every test, starts from the start values.

#include <QString>

struct GlobalState {
    // 1 while the display holds a result of equals, or one is sliding in.
    int 结果已显示 = 0;
    // 1 once the point key has typed "." into the number being entered.
    int 小数点已输入 = 0;
    // The panel slide: 1 toward the advanced panel, 2 toward the basic one.
    int 面板滑动方向 = 0;
    // What the bar timer does next: 1 raise the advanced bar, 2 raise the
    // basic bar, 3 lower the advanced bar, 4 lower the basic bar.
    int 面板栏动作 = 0;
    // "角度制" (degrees) or "弧度制" (radians); set when the window is created.
    QString 角度模式;
};
