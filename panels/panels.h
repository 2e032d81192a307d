#pragma once
// Switching between the basic and the advanced keypad.
//
// The two panels lie edge to edge, 296 pixels apart, and slide sideways
// together on the timer 时钟1; the bar that names the other panel rises from
// behind the bottom bezel on the timer 时钟_面板. Every position is computed
// from the one before and written back, so the panels always come to rest at
// exactly 16/312 (basic in view) or -282/14 (advanced in view), also after a
// slide that reversed half-way.

class CalculatorWindow;

namespace panel_pos {
constexpr int basicInView = 16;
constexpr int advancedInView = 14;
constexpr int advancedOut = 312;
constexpr int barRest = 512;
constexpr int barRaised = 448;
} // namespace panel_pos

// Binds the menu soft key, the two bars and the two panel timers.
void bindPanels(CalculatorWindow& window);

// The menu soft key: raises the bar of the other panel while one panel is
// fully in view and no bar is raised; otherwise does nothing.
void 菜单软键(CalculatorWindow& window);

// Lowers the advanced bar and slides the advanced panel in.
void 切换到高级面板(CalculatorWindow& window);
// Lowers the basic bar and slides the basic panel back in. The keys of the
// advanced panel call it after they have inserted their text.
void 切换到基本面板(CalculatorWindow& window);

// One tick of 时钟_面板: moves the bar that 面板栏动作 names.
void 面板栏走一步(CalculatorWindow& window);
// One tick of 时钟1: moves both panels in the direction 面板滑动方向 names.
void 面板走一步(CalculatorWindow& window);
