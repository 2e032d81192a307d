#include "panels/panels.h"

#include "ui/graphic_button.h"
#include "ui/period_timer.h"
#include "ui/state.h"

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

void setLeft(QWidget* unit, int left) {
    unit->move(left, unit->y());
}
void setTop(QWidget* unit, int top) {
    unit->move(unit->x(), top);
}

bool aBarIsRaised(Panels& p) {
    return p.units.按钮_高级面板->y() == barRaised || p.units.按钮_普通面板->y() == barRaised;
}

void startSlide(Panels& p, SlideDirection direction, BarAction barAction) {
    p.state.面板滑动方向 = direction;
    p.state.面板栏动作 = barAction;
    p.units.时钟1->setPeriod(1);
    p.units.时钟_面板->setPeriod(1);
}

void raiseBar(Panels& p, QWidget* bar) {
    setTop(bar, bar->y() - barStep);
    if (bar->y() == barRaised)
        p.units.时钟_面板->setPeriod(0);
}

// A bar that already rests is left where it is; this happens when a key of
// the advanced panel sends the user back without the bar having been raised.
void lowerBar(Panels& p, QWidget* bar) {
    if (bar->y() < barRest)
        setTop(bar, std::min(bar->y() + barStep, barRest));
    if (bar->y() == barRest)
        p.units.时钟_面板->setPeriod(0);
}

void slideArrived(Panels& p) {
    p.units.编辑框1->setFocus();
    p.units.时钟1->setPeriod(0);
}

// A slide ends when the advanced panel reaches its place or would pass it.
// Passing happens only when a switch is asked for toward the panel already in
// view (a hidden key pressed through accessibility, say); the panels then
// stop at their places instead of moving on for ever.
void slideTowardAdvanced(Panels& p, QWidget* basic, QWidget* advanced) {
    setLeft(basic, basic->x() - panelStep);
    setLeft(advanced, advanced->x() - panelStep);
    if (advanced->x() <= advancedInView + panelCorrection) {
        setLeft(advanced, advancedInView);
        setLeft(basic, advancedInView - panelWidth);
        slideArrived(p);
    }
}

void slideTowardBasic(Panels& p, QWidget* basic, QWidget* advanced) {
    if (advanced->x() == advancedInView) {
        setLeft(advanced, advancedInView + panelCorrection);
        setLeft(basic, basic->x() + panelCorrection);
    }
    setLeft(basic, basic->x() + panelStep);
    setLeft(advanced, advanced->x() + panelStep);
    if (advanced->x() >= advancedOut) {
        setLeft(advanced, advancedOut);
        setLeft(basic, advancedOut - panelWidth);
        slideArrived(p);
    }
}

} // namespace

void menuSoftKey(Panels& p) {
    if (p.units.图片框_普通计算容器->x() == basicInView && !aBarIsRaised(p)) {
        p.state.面板栏动作 = BarAction::RaiseAdvancedBar;
        p.units.时钟_面板->setPeriod(1);
    }
    if (p.units.图片框1->x() == advancedInView && !aBarIsRaised(p)) {
        p.state.面板栏动作 = BarAction::RaiseBasicBar;
        p.units.时钟_面板->setPeriod(1);
    }
}

void 切换到高级面板(Panels& p) {
    startSlide(p, SlideDirection::TowardAdvanced, BarAction::LowerAdvancedBar);
}

void 切换到基本面板(Panels& p) {
    startSlide(p, SlideDirection::TowardBasic, BarAction::LowerBasicBar);
}

void stepBar(Panels& p) {
    switch (p.state.面板栏动作) {
    case BarAction::RaiseAdvancedBar:
        raiseBar(p, p.units.按钮_高级面板);
        break;
    case BarAction::RaiseBasicBar:
        raiseBar(p, p.units.按钮_普通面板);
        break;
    case BarAction::LowerAdvancedBar:
        lowerBar(p, p.units.按钮_高级面板);
        break;
    case BarAction::LowerBasicBar:
        lowerBar(p, p.units.按钮_普通面板);
        break;
    case BarAction::None:
        break;
    }
}

void stepPanels(Panels& p) {
    if (p.state.面板滑动方向 == SlideDirection::TowardAdvanced)
        slideTowardAdvanced(p, p.units.图片框_普通计算容器, p.units.图片框1);
    else
        slideTowardBasic(p, p.units.图片框_普通计算容器, p.units.图片框1);
}

void bindPanels(Panels& p) {
    using Action = void (*)(Panels&);
    struct Binding {
        GraphicButton* PanelUnits::*unit;
        Action action;
    };
    static constexpr Binding clicks[] = {
        {&PanelUnits::按钮_菜单, menuSoftKey},
        {&PanelUnits::按钮_高级面板, 切换到高级面板},
        {&PanelUnits::按钮_普通面板, 切换到基本面板},
    };
    Panels* panels = &p;
    for (const Binding& b : clicks) {
        GraphicButton* button = p.units.*b.unit;
        QObject::connect(button, &GraphicButton::clicked, button,
                         [panels, action = b.action] { action(*panels); });
    }
    // Keys and bars move under a still mouse, so after every step the
    // mouse-over picture goes to the unit now under the pointer.
    QWidget* window = p.units.图片框_普通计算容器->window();
    QObject::connect(p.units.时钟_面板, &PeriodTimer::tick, p.units.时钟_面板, [panels, window] {
        stepBar(*panels);
        followPointer(window);
    });
    QObject::connect(p.units.时钟1, &PeriodTimer::tick, p.units.时钟1, [panels, window] {
        stepPanels(*panels);
        followPointer(window);
    });
}
