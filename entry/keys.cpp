#include "entry/keys.h"

#include "entry/display.h"
#include "entry/equals.h"
#include "panels/panels.h"
#include "ui/calculator_window.h"
#include "ui/graphic_button.h"
#include "ui/period_timer.h"

namespace {

using R = KeyRule;

// clang-format off
constexpr KeySpec keys[] = {
    {"图形按钮0", R::Digit, vk::numpad0 + 0, nullptr, "0"},
    {"图形按钮1", R::Digit, vk::numpad0 + 1, nullptr, "1"},
    {"图形按钮2", R::Digit, vk::numpad0 + 2, nullptr, "2"},
    {"图形按钮3", R::Digit, vk::numpad0 + 3, nullptr, "3"},
    {"图形按钮4", R::Digit, vk::numpad0 + 4, nullptr, "4"},
    {"图形按钮5", R::Digit, vk::numpad0 + 5, nullptr, "5"},
    {"图形按钮6", R::Digit, vk::numpad0 + 6, nullptr, "6"},
    {"图形按钮7", R::Digit, vk::numpad0 + 7, nullptr, "7"},
    {"图形按钮8", R::Digit, vk::numpad0 + 8, nullptr, "8"},
    {"图形按钮9", R::Digit, vk::numpad0 + 9, nullptr, "9"},
    {"按钮_小数点", R::Point, vk::decimal, nullptr, "point"},
    {"按钮_加", R::Operator, vk::add, nullptr, "plus"},
    {"按钮_减", R::Operator, vk::subtract, nullptr, "minus"},
    {"按钮_乘以", R::Operator, 0, "×", "times"},
    {"按钮_除以", R::Operator, 0, "÷", "divide"},
    {"按钮_等于", R::Equals, 0, nullptr, "equals"},
    {"按钮_删除", R::Delete, vk::back, nullptr, "delete"},
    {"图形按钮_Sin", R::OperandStart, 0, "sin(", "sine"},
    {"图形按钮_cos", R::OperandStart, 0, "cos(", "cosine"},
    {"图形按钮_tan", R::OperandStart, 0, "tan(", "tangent"},
    {"图形按钮_in", R::OperandStart, 0, "In(", "natural logarithm"},
    {"图形按钮_log", R::OperandStart, 0, "log(", "logarithm"},
    {"图形按钮_阶乘", R::OperandStart, 0, "!", "factorial"},
    {"图形按钮_开方", R::OperandStart, 0, "√", "square root"},
    {"图形按钮_方", R::Power, 0, "^", "power"},
    {"图形按钮_左括号", R::OperandStart, 0, "(", "left parenthesis"},
    {"图形按钮_右括号", R::AfterOperand, 0, ")", "right parenthesis"},
    {"图形按钮_pai", R::OperandStart, 0, "π", "pi"},
    {"图形按钮_e", R::OperandStart, 0, "e", "e"},
    {"按钮_菜单", R::Elsewhere, 0, nullptr, "menu"},
    {"图形按钮11", R::Elsewhere, 0, nullptr, "home"},
    {"图形按钮12", R::Clear, 0, nullptr, "back"},
    {"按钮_高级面板", R::Elsewhere, 0, nullptr, "advanced panel"},
    {"按钮_普通面板", R::Elsewhere, 0, nullptr, "basic panel"},
};
// clang-format on

PeriodTimer* deleteTimer(CalculatorWindow& w) {
    return w.unit<PeriodTimer>("时钟_累计时间");
}

constexpr int longPressMs = 600;

void emptyShownResult(CalculatorWindow& w) {
    if (w.状态.结果已显示 == 1)
        w.display().置显示内容(QString());
}

bool accepts(const KeySpec& key, const QString& text) {
    const bool operandMayBegin = DisplayModel::操作数起点(text);
    return key.rule == KeyRule::OperandStart ? operandMayBegin : !operandMayBegin;
}

void runClick(CalculatorWindow& w, const KeySpec& key) {
    switch (key.rule) {
    case KeyRule::Digit:
        digitKey(w, key.code);
        break;
    case KeyRule::Point:
        pointKey(w);
        break;
    case KeyRule::Operator:
        operatorKey(w, key);
        break;
    case KeyRule::OperandStart:
    case KeyRule::AfterOperand:
    case KeyRule::Power:
        insertingKey(w, key);
        break;
    case KeyRule::Delete:
        deleteClicked(w);
        break;
    case KeyRule::Equals:
        equals(w);
        break;
    case KeyRule::Clear:
        w.display().置显示内容(QString());
        break;
    case KeyRule::Elsewhere:
        break;
    }
}

void bindDeleteHold(CalculatorWindow& w, GraphicButton* button) {
    CalculatorWindow* window = &w;
    QObject::connect(button, &GraphicButton::leftPressed, &w, [window] { deletePressed(*window); });
    QObject::connect(button, &GraphicButton::leftReleased, &w,
                     [window] { deleteReleased(*window); });
    QObject::connect(deleteTimer(w), &PeriodTimer::tick, &w, [window] { deleteHeld(*window); });
}

} // namespace

std::span<const KeySpec> keyTable() {
    return keys;
}

void digitKey(CalculatorWindow& w, int code) {
    if (w.状态.结果已显示 == 1) {
        w.display().置显示内容(QString());
        w.display().注入按键(code);
        w.状态.结果已显示 = 0;
        return;
    }
    w.display().注入按键(code);
}

void pointKey(CalculatorWindow& w) {
    if (w.状态.结果已显示 == 1 || w.状态.小数点已输入 == 1)
        return;
    w.display().注入按键(vk::decimal);
    w.状态.小数点已输入 = 1;
}

// Two operators in a row are refused rather than replaced; every press,
// refused or not, lets the point key type the point of the next number.
void operatorKey(CalculatorWindow& w, const KeySpec& key) {
    if (!DisplayModel::以运算符结尾(w.display().text())) {
        w.状态.结果已显示 = 0;
        if (key.code != 0)
            w.display().注入按键(key.code);
        else
            w.display().追加到显示(QString::fromUtf8(key.text));
    }
    w.状态.小数点已输入 = 0;
}

// The parentheses and the scientific keys: after a result they start from an
// empty display; an accepted key appends its text at the end and sends the
// user back to the basic panel for the operand.
void insertingKey(CalculatorWindow& w, const KeySpec& key) {
    emptyShownResult(w);
    if (!accepts(key, w.display().text()))
        return;
    w.display().追加到显示(QString::fromUtf8(key.text));
    // The exponent is a number of its own, so its point must not be blocked
    // by a point typed into the base.
    if (key.rule == KeyRule::Power)
        w.状态.小数点已输入 = 0;
    切换到基本面板(w);
}

void deleteClicked(CalculatorWindow& w) {
    const QString text = w.display().text();
    if (text.endsWith(u'.'))
        w.状态.小数点已输入 = 0;
    if (w.状态.结果已显示 == 1) {
        w.display().置显示内容(QString());
        w.状态.结果已显示 = 0;
        return;
    }
    w.display().注入按键(vk::back);
}

// Every press starts a fresh countdown because the period is 0 between presses.
void deletePressed(CalculatorWindow& w) {
    deleteTimer(w)->setPeriod(longPressMs);
}

void deleteReleased(CalculatorWindow& w) {
    deleteTimer(w)->setPeriod(0);
}

void deleteHeld(CalculatorWindow& w) {
    w.display().置显示内容(QString());
    deleteTimer(w)->setPeriod(0);
}

void bindEntryKeys(CalculatorWindow& w) {
    CalculatorWindow* window = &w;
    for (const KeySpec& key : keys) {
        auto* button = w.unit<GraphicButton>(key.unit);
        button->setAccessibleName(QString::fromUtf8(key.accessibleName));
        if (key.rule == KeyRule::Elsewhere)
            continue;
        QObject::connect(button, &GraphicButton::clicked, &w,
                         [window, &key] { runClick(*window, key); });
        if (key.rule == KeyRule::Delete)
            bindDeleteHold(w, button);
    }
    bindEquals(w);
}
