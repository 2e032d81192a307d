#include "panels/panels.h"

#include "ui/calculator_window.h"
#include "ui/graphic_button.h"
#include "ui/period_timer.h"

#include <QLineEdit>
#include <algorithm>

using namespace panel_pos;

namespace {

constexpr int panelStep = 10;
// The advanced panel would overshoot its place by this much after the last
// full step; the last tick toward it (and the first one back) adds it.
constexpr int panelCorrection = 8;
constexpr int barStep = 16;
// The two panels lie edge to edge.
constexpr int panelWidth = 296;

// What 面板滑动方向 holds.
enum : int { towardAdvanced = 1, towardBasic = 2 };
// What 面板栏动作 holds.
enum : int { raiseAdvancedBar = 1, raiseBasicBar = 2, lowerAdvancedBar = 3, lowerBasicBar = 4 };

QWidget* basicPanel(CalculatorWindow& w) {
    return w.unit("图片框_普通计算容器");
}
QWidget* advancedPanel(CalculatorWindow& w) {
    return w.unit("图片框1");
}
QWidget* advancedBar(CalculatorWindow& w) {
    return w.unit("按钮_高级面板");
}
QWidget* basicBar(CalculatorWindow& w) {
    return w.unit("按钮_普通面板");
}
PeriodTimer* panelTimer(CalculatorWindow& w) {
    return w.unit<PeriodTimer>("时钟1");
}
PeriodTimer* barTimer(CalculatorWindow& w) {
    return w.unit<PeriodTimer>("时钟_面板");
}

void setLeft(QWidget* unit, int left) {
    unit->move(left, unit->y());
}
void setTop(QWidget* unit, int top) {
    unit->move(unit->x(), top);
}

bool aBarIsRaised(CalculatorWindow& w) {
    return advancedBar(w)->y() == barRaised || basicBar(w)->y() == barRaised;
}

void startSlide(CalculatorWindow& w, int direction, int barAction) {
    w.状态.面板滑动方向 = direction;
    w.状态.面板栏动作 = barAction;
    panelTimer(w)->setPeriod(1);
    barTimer(w)->setPeriod(1);
}

void raiseBar(CalculatorWindow& w, QWidget* bar) {
    setTop(bar, bar->y() - barStep);
    if (bar->y() == barRaised)
        barTimer(w)->setPeriod(0);
}

// A bar that already rests is left where it is; this happens when a key of
// the advanced panel sends the user back without the bar having been raised.
void lowerBar(CalculatorWindow& w, QWidget* bar) {
    if (bar->y() < barRest)
        setTop(bar, std::min(bar->y() + barStep, barRest));
    if (bar->y() == barRest)
        barTimer(w)->setPeriod(0);
}

void slideArrived(CalculatorWindow& w) {
    w.unit<QLineEdit>("编辑框1")->setFocus();
    panelTimer(w)->setPeriod(0);
}

// A slide ends when the advanced panel reaches its place or would pass it.
// Passing happens only when a switch is asked for toward the panel already in
// view (a hidden key pressed through accessibility, say); the panels then
// stop at their places instead of moving on for ever.
void slideTowardAdvanced(CalculatorWindow& w, QWidget* basic, QWidget* advanced) {
    setLeft(basic, basic->x() - panelStep);
    setLeft(advanced, advanced->x() - panelStep);
    if (advanced->x() <= advancedInView + panelCorrection) {
        setLeft(advanced, advancedInView);
        setLeft(basic, advancedInView - panelWidth);
        slideArrived(w);
    }
}

void slideTowardBasic(CalculatorWindow& w, QWidget* basic, QWidget* advanced) {
    if (advanced->x() == advancedInView) {
        setLeft(advanced, advancedInView + panelCorrection);
        setLeft(basic, basic->x() + panelCorrection);
    }
    setLeft(basic, basic->x() + panelStep);
    setLeft(advanced, advanced->x() + panelStep);
    if (advanced->x() >= advancedOut) {
        setLeft(advanced, advancedOut);
        setLeft(basic, advancedOut - panelWidth);
        slideArrived(w);
    }
}

} // namespace

void 菜单软键(CalculatorWindow& w) {
    if (basicPanel(w)->x() == basicInView && !aBarIsRaised(w)) {
        w.状态.面板栏动作 = raiseAdvancedBar;
        barTimer(w)->setPeriod(1);
    }
    if (advancedPanel(w)->x() == advancedInView && !aBarIsRaised(w)) {
        w.状态.面板栏动作 = raiseBasicBar;
        barTimer(w)->setPeriod(1);
    }
}

void 切换到高级面板(CalculatorWindow& w) {
    startSlide(w, towardAdvanced, lowerAdvancedBar);
}

void 切换到基本面板(CalculatorWindow& w) {
    startSlide(w, towardBasic, lowerBasicBar);
}

void 面板栏走一步(CalculatorWindow& w) {
    switch (w.状态.面板栏动作) {
    case raiseAdvancedBar:
        raiseBar(w, advancedBar(w));
        break;
    case raiseBasicBar:
        raiseBar(w, basicBar(w));
        break;
    case lowerAdvancedBar:
        lowerBar(w, advancedBar(w));
        break;
    case lowerBasicBar:
        lowerBar(w, basicBar(w));
        break;
    default:
        break;
    }
}

void 面板走一步(CalculatorWindow& w) {
    if (w.状态.面板滑动方向 == towardAdvanced)
        slideTowardAdvanced(w, basicPanel(w), advancedPanel(w));
    else
        slideTowardBasic(w, basicPanel(w), advancedPanel(w));
}

void bindPanels(CalculatorWindow& w) {
    using Action = void (*)(CalculatorWindow&);
    struct Binding {
        const char* unit;
        Action action;
    };
    static constexpr Binding clicks[] = {
        {"按钮_菜单", 菜单软键},
        {"按钮_高级面板", 切换到高级面板},
        {"按钮_普通面板", 切换到基本面板},
    };
    CalculatorWindow* window = &w;
    for (const Binding& b : clicks)
        QObject::connect(w.unit<GraphicButton>(b.unit), &GraphicButton::clicked, &w,
                         [window, action = b.action] { action(*window); });
    QObject::connect(barTimer(w), &PeriodTimer::tick, &w, [window] { 面板栏走一步(*window); });
    QObject::connect(panelTimer(w), &PeriodTimer::tick, &w, [window] { 面板走一步(*window); });
}
