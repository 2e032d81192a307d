#include "app/main_form.h"

#include "ui/graphic_button.h"
#include "ui/period_timer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace unit_flag;
using K = UnitKind;

constexpr unsigned key = Visible | Hand;
// The phone frame is shaped by its magenta pixels: its screen area is a hole
// through which the display, the panels and the bars are seen and clicked.
// The keys and bars were drawn with transparent colours of their own
// (red 216 green 216 blue 0, magenta, blue, green) that match none of their
// pixels, so they are rectangular and carry none here; the skin's tests check
// that their pictures hold none of those colours.
const QColor magenta(255, 0, 255);

// Among siblings a unit lies above every unit listed after it. The phone
// frame lies above the panels, the bars and the two edit boxes so that they
// disappear behind the bezel when they move; the clock and the soft keys lie
// above the frame.
// clang-format off
const UnitSpec units[] = {
    {"标签3", K::Label, nullptr, 264, 42, 48, 16, Visible | Drag, nullptr, "12:00"},
    {"图形按钮_Sin", K::GraphicButton, "图片框1", 0, 1, 104, 96, key, "key_sin"},
    {"图形按钮_in", K::GraphicButton, "图片框1", 0, 93, 104, 96, key, "key_ln"},
    {"图形按钮_阶乘", K::GraphicButton, "图片框1", 198, 94, 104, 96, key, "key_fact"},
    {"图形按钮_开方", K::GraphicButton, "图片框1", 198, 280, 104, 96, key, "key_sqrt"},
    {"图形按钮_右括号", K::GraphicButton, "图片框1", 99, 280, 104, 96, key, "key_rparen"},
    {"图形按钮_左括号", K::GraphicButton, "图片框1", 0, 280, 104, 96, key, "key_lparen"},
    {"图形按钮_e", K::GraphicButton, "图片框1", 99, 186, 104, 96, key, "key_e"},
    {"图形按钮_pai", K::GraphicButton, "图片框1", 0, 186, 104, 96, key, "key_pi"},
    {"图形按钮_方", K::GraphicButton, "图片框1", 198, 186, 104, 96, key, "key_pow"},
    {"图形按钮_tan", K::GraphicButton, "图片框1", 198, 1, 104, 96, key, "key_tan"},
    {"图形按钮_log", K::GraphicButton, "图片框1", 99, 94, 104, 96, key, "key_log"},
    {"图形按钮_cos", K::GraphicButton, "图片框1", 99, 1, 104, 96, key, "key_cos"},
    {"标签_顶部遮挡", K::Label, nullptr, 0, 0, 328, 40, Visible | Drag, "topbezel"},
    {"按钮_菜单", K::GraphicButton, nullptr, 44, 531, 32, 31, key, "soft_menu"},
    {"图形按钮11", K::GraphicButton, nullptr, 139, 531, 32, 31, key, "soft_home"},
    {"图形按钮12", K::GraphicButton, nullptr, 240, 531, 32, 31, key, "soft_back"},
    {"遮挡主界面", K::GraphicButton, nullptr, 1, 0, 328, 582, Visible | Drag | Decoration, "frame", nullptr, magenta},
    {"按钮_普通面板", K::GraphicButton, nullptr, 15, 512, 296, 64, Visible | PressedAsHover, "bar_basic"},
    {"时钟_面板", K::Timer, "图片框_普通计算容器"},
    {"标签2", K::Label, nullptr, 0, 151, 15, 360, Visible | Drag, "strip"},
    {"时钟1", K::Timer, nullptr},
    {"时钟_编辑框移动", K::Timer, "图片框_普通计算容器"},
    {"脚本组件1", K::Component, "图片框_普通计算容器"},
    {"时钟_累计时间", K::Timer, "图片框_普通计算容器"},
    {"按钮_删除", K::GraphicButton, "图片框_普通计算容器", 222, 0, 82, 64, key, "key_delete"},
    {"按钮_加", K::GraphicButton, "图片框_普通计算容器", 222, 281, 76, 78, key, "key_plus"},
    {"按钮_等于", K::GraphicButton, "图片框_普通计算容器", 148, 281, 76, 78, key, "key_equals"},
    {"按钮_除以", K::GraphicButton, "图片框_普通计算容器", 222, 51, 76, 78, key, "key_divide"},
    {"按钮_减", K::GraphicButton, "图片框_普通计算容器", 222, 204, 76, 78, key, "key_minus"},
    {"按钮_乘以", K::GraphicButton, "图片框_普通计算容器", 222, 128, 76, 78, key, "key_times"},
    {"按钮_小数点", K::GraphicButton, "图片框_普通计算容器", 74, 281, 76, 78, key, "key_point"},
    {"图形按钮0", K::GraphicButton, "图片框_普通计算容器", 0, 281, 76, 78, key, "key_0"},
    {"图形按钮9", K::GraphicButton, "图片框_普通计算容器", 148, 51, 76, 78, key, "key_9"},
    {"图形按钮8", K::GraphicButton, "图片框_普通计算容器", 74, 51, 76, 78, key, "key_8"},
    {"图形按钮7", K::GraphicButton, "图片框_普通计算容器", 0, 51, 76, 78, key, "key_7"},
    {"图形按钮6", K::GraphicButton, "图片框_普通计算容器", 148, 128, 76, 78, key, "key_6"},
    {"图形按钮5", K::GraphicButton, "图片框_普通计算容器", 74, 128, 76, 78, key, "key_5"},
    {"图形按钮4", K::GraphicButton, "图片框_普通计算容器", 0, 128, 76, 78, key, "key_4"},
    {"图形按钮3", K::GraphicButton, "图片框_普通计算容器", 148, 204, 76, 78, key, "key_3"},
    {"图形按钮2", K::GraphicButton, "图片框_普通计算容器", 74, 204, 76, 78, key, "key_2"},
    {"图形按钮1", K::GraphicButton, "图片框_普通计算容器", 0, 204, 76, 78, key, "key_1"},
    {"编辑框1", K::LineEdit, nullptr, 27, 76, 271, 57, Visible | Focus},
    {"按钮_高级面板", K::GraphicButton, nullptr, 16, 512, 296, 64, Visible | PressedAsHover, "bar_advanced"},
    {"图片框_普通计算容器", K::PictureBox, nullptr, 16, 151, 296, 360, Visible | MoveCursor | Drag, "basic_panel"},
    {"图片框1", K::PictureBox, nullptr, 312, 151, 296, 393, Visible | Drag, "advanced_panel"},
    {"编辑框2", K::LineEdit, nullptr, 27, 151, 271, 57, Visible | Focus, nullptr, "9999999"},
};
// clang-format on

// What screen readers call the units that show no text of their own.
const AccessibleName names[] = {
    {"编辑框1", QT_TRANSLATE_NOOP("MainWindow", "显示")},
    {"编辑框2", QT_TRANSLATE_NOOP("MainWindow", "结果")},
    //: The picture of the phone's frame around the calculator.
    {"遮挡主界面", QT_TRANSLATE_NOOP("MainWindow", "手机边框")},
    //: The phone's status bar (clock, signal and battery) at the top.
    {"标签_顶部遮挡", QT_TRANSLATE_NOOP("MainWindow", "状态栏")},
    //: A dark strip left of the keypad, behind the phone's left bezel.
    {"标签2", QT_TRANSLATE_NOOP("MainWindow", "键盘左边条")},
    {"图片框_普通计算容器", QT_TRANSLATE_NOOP("MainWindow", "基本键盘")},
    //: The keypad of the scientific functions.
    {"图片框1", QT_TRANSLATE_NOOP("MainWindow", "高级键盘")},
};

} // namespace

std::span<const UnitSpec> mainFormUnits() {
    return units;
}

std::span<const AccessibleName> mainFormNames() {
    return names;
}

// The views below are the only place where the handlers' units are looked up
// by name.

WindowUnits windowUnits(const QWidget& window) {
    const QWidget* w = &window;
    return {
        .编辑框1 = unitOf<QLineEdit>(w, "编辑框1"),
        .编辑框2 = unitOf<QLineEdit>(w, "编辑框2"),
        .标签3 = unitOf<QLabel>(w, "标签3"),
        .标签_顶部遮挡 = unitOf<QWidget>(w, "标签_顶部遮挡"),
    };
}

KeyUnits keyUnits(const QWidget& window) {
    const QWidget* w = &window;
    return {
        .编辑框1 = unitOf<QLineEdit>(w, "编辑框1"),
        .编辑框2 = unitOf<QLineEdit>(w, "编辑框2"),
        .时钟_编辑框移动 = unitOf<PeriodTimer>(w, "时钟_编辑框移动"),
        .时钟_累计时间 = unitOf<PeriodTimer>(w, "时钟_累计时间"),
        .图形按钮0 = unitOf<GraphicButton>(w, "图形按钮0"),
        .图形按钮1 = unitOf<GraphicButton>(w, "图形按钮1"),
        .图形按钮2 = unitOf<GraphicButton>(w, "图形按钮2"),
        .图形按钮3 = unitOf<GraphicButton>(w, "图形按钮3"),
        .图形按钮4 = unitOf<GraphicButton>(w, "图形按钮4"),
        .图形按钮5 = unitOf<GraphicButton>(w, "图形按钮5"),
        .图形按钮6 = unitOf<GraphicButton>(w, "图形按钮6"),
        .图形按钮7 = unitOf<GraphicButton>(w, "图形按钮7"),
        .图形按钮8 = unitOf<GraphicButton>(w, "图形按钮8"),
        .图形按钮9 = unitOf<GraphicButton>(w, "图形按钮9"),
        .按钮_小数点 = unitOf<GraphicButton>(w, "按钮_小数点"),
        .按钮_加 = unitOf<GraphicButton>(w, "按钮_加"),
        .按钮_减 = unitOf<GraphicButton>(w, "按钮_减"),
        .按钮_乘以 = unitOf<GraphicButton>(w, "按钮_乘以"),
        .按钮_除以 = unitOf<GraphicButton>(w, "按钮_除以"),
        .按钮_等于 = unitOf<GraphicButton>(w, "按钮_等于"),
        .按钮_删除 = unitOf<GraphicButton>(w, "按钮_删除"),
        .图形按钮_Sin = unitOf<GraphicButton>(w, "图形按钮_Sin"),
        .图形按钮_cos = unitOf<GraphicButton>(w, "图形按钮_cos"),
        .图形按钮_tan = unitOf<GraphicButton>(w, "图形按钮_tan"),
        .图形按钮_in = unitOf<GraphicButton>(w, "图形按钮_in"),
        .图形按钮_log = unitOf<GraphicButton>(w, "图形按钮_log"),
        .图形按钮_阶乘 = unitOf<GraphicButton>(w, "图形按钮_阶乘"),
        .图形按钮_开方 = unitOf<GraphicButton>(w, "图形按钮_开方"),
        .图形按钮_方 = unitOf<GraphicButton>(w, "图形按钮_方"),
        .图形按钮_左括号 = unitOf<GraphicButton>(w, "图形按钮_左括号"),
        .图形按钮_右括号 = unitOf<GraphicButton>(w, "图形按钮_右括号"),
        .图形按钮_pai = unitOf<GraphicButton>(w, "图形按钮_pai"),
        .图形按钮_e = unitOf<GraphicButton>(w, "图形按钮_e"),
        .按钮_菜单 = unitOf<GraphicButton>(w, "按钮_菜单"),
        .图形按钮11 = unitOf<GraphicButton>(w, "图形按钮11"),
        .图形按钮12 = unitOf<GraphicButton>(w, "图形按钮12"),
        .按钮_高级面板 = unitOf<GraphicButton>(w, "按钮_高级面板"),
        .按钮_普通面板 = unitOf<GraphicButton>(w, "按钮_普通面板"),
    };
}

PanelUnits panelUnits(const QWidget& window) {
    const QWidget* w = &window;
    return {
        .图片框_普通计算容器 = unitOf<QWidget>(w, "图片框_普通计算容器"),
        .图片框1 = unitOf<QWidget>(w, "图片框1"),
        .按钮_高级面板 = unitOf<GraphicButton>(w, "按钮_高级面板"),
        .按钮_普通面板 = unitOf<GraphicButton>(w, "按钮_普通面板"),
        .按钮_菜单 = unitOf<GraphicButton>(w, "按钮_菜单"),
        .时钟1 = unitOf<PeriodTimer>(w, "时钟1"),
        .时钟_面板 = unitOf<PeriodTimer>(w, "时钟_面板"),
        .编辑框1 = unitOf<QLineEdit>(w, "编辑框1"),
    };
}

MenuUnits menuUnits(const QWidget& window) {
    const QWidget* w = &window;
    return {
        .遮挡主界面 = unitOf<QWidget>(w, "遮挡主界面"),
        .标签_顶部遮挡 = unitOf<QWidget>(w, "标签_顶部遮挡"),
        .图片框_普通计算容器 = unitOf<QWidget>(w, "图片框_普通计算容器"),
        .图形按钮11 = unitOf<GraphicButton>(w, "图形按钮11"),
        .编辑框1 = unitOf<QLineEdit>(w, "编辑框1"),
    };
}
