#pragma once
// Switching between the basic and the advanced keypad.
//
// The two panels lie edge to edge, 296 pixels apart, and slide sideways
// together on the timer 时钟1; the bar that names the other panel rises from
// behind the bottom bezel on the timer 时钟_面板. Every position is computed
// from the one before and written back, so the panels always come to rest at
// exactly 16/312 (basic in view) or -282/14 (advanced in view), also after a
// slide that reversed half-way.

class GraphicButton;
class PeriodTimer;
class QLineEdit;
class QWidget;
struct GlobalState;

namespace panel_pos {
constexpr int basicInView = 16;
constexpr int advancedInView = 14;
constexpr int advancedOut = 312;
constexpr int barRest = 512;
constexpr int barRaised = 448;
} // namespace panel_pos

// The units the panels work on, resolved once when the main form is built
// (app/main_form.cpp); none is null.
struct PanelUnits {
    QWidget* 图片框_普通计算容器; // the basic panel
    QWidget* 图片框1;             // the advanced panel
    GraphicButton* 按钮_高级面板;
    GraphicButton* 按钮_普通面板;
    GraphicButton* 按钮_菜单;
    PeriodTimer* 时钟1;     // slides the panels
    PeriodTimer* 时钟_面板; // moves the bars
    QLineEdit* 编辑框1;     // takes the focus when a slide has arrived
};

// What the panel handlers work on.
struct Panels {
    PanelUnits units;
    GlobalState& state;
};

// Binds the menu soft key, the two bars and the two panel timers.
void bindPanels(Panels& panels);

// The menu soft key: raises the bar of the other panel while one panel is
// fully in view and no bar is raised; otherwise does nothing.
void menuSoftKey(Panels& panels);

// Lowers the advanced bar and slides the advanced panel in.
void 切换到高级面板(Panels& panels);
// Lowers the basic bar and slides the basic panel back in. The keys of the
// advanced panel call it after they have inserted their text.
void 切换到基本面板(Panels& panels);

// One tick of 时钟_面板: moves the bar that 面板栏动作 names.
void stepBar(Panels& panels);
// One tick of 时钟1: moves both panels in the direction 面板滑动方向 names.
void stepPanels(Panels& panels);
