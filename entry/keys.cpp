#include "entry/keys.h"

#include "entry/display.h"
#include "entry/equals.h"
#include "panels/panels.h"
#include "ui/graphic_button.h"
#include "ui/period_timer.h"
#include "ui/state.h"

#include <QCoreApplication>

namespace {

using R = KeyRule;

// clang-format off
constexpr KeySpec keys[] = {
    {&KeyUnits::图形按钮0, R::Digit, vk::numpad0 + 0, nullptr, "0"},
    {&KeyUnits::图形按钮1, R::Digit, vk::numpad0 + 1, nullptr, "1"},
    {&KeyUnits::图形按钮2, R::Digit, vk::numpad0 + 2, nullptr, "2"},
    {&KeyUnits::图形按钮3, R::Digit, vk::numpad0 + 3, nullptr, "3"},
    {&KeyUnits::图形按钮4, R::Digit, vk::numpad0 + 4, nullptr, "4"},
    {&KeyUnits::图形按钮5, R::Digit, vk::numpad0 + 5, nullptr, "5"},
    {&KeyUnits::图形按钮6, R::Digit, vk::numpad0 + 6, nullptr, "6"},
    {&KeyUnits::图形按钮7, R::Digit, vk::numpad0 + 7, nullptr, "7"},
    {&KeyUnits::图形按钮8, R::Digit, vk::numpad0 + 8, nullptr, "8"},
    {&KeyUnits::图形按钮9, R::Digit, vk::numpad0 + 9, nullptr, "9"},
    //: The decimal point key.
    {&KeyUnits::按钮_小数点, R::Point, vk::decimal, nullptr, QT_TRANSLATE_NOOP("Keys", "小数点")},
    {&KeyUnits::按钮_加, R::Operator, vk::add, nullptr, QT_TRANSLATE_NOOP("Keys", "加")},
    {&KeyUnits::按钮_减, R::Operator, vk::subtract, nullptr, QT_TRANSLATE_NOOP("Keys", "减")},
    {&KeyUnits::按钮_乘以, R::Operator, 0, "×", QT_TRANSLATE_NOOP("Keys", "乘")},
    {&KeyUnits::按钮_除以, R::Operator, 0, "÷", QT_TRANSLATE_NOOP("Keys", "除")},
    {&KeyUnits::按钮_等于, R::Equals, 0, nullptr, QT_TRANSLATE_NOOP("Keys", "等于")},
    {&KeyUnits::按钮_删除, R::Delete, vk::back, nullptr, QT_TRANSLATE_NOOP("Keys", "删除")},
    {&KeyUnits::图形按钮_Sin, R::OperandStart, 0, "sin(", QT_TRANSLATE_NOOP("Keys", "正弦")},
    {&KeyUnits::图形按钮_cos, R::OperandStart, 0, "cos(", QT_TRANSLATE_NOOP("Keys", "余弦")},
    {&KeyUnits::图形按钮_tan, R::OperandStart, 0, "tan(", QT_TRANSLATE_NOOP("Keys", "正切")},
    //: The natural logarithm key (ln).
    {&KeyUnits::图形按钮_in, R::OperandStart, 0, "In(", QT_TRANSLATE_NOOP("Keys", "自然对数")},
    //: The common logarithm key (log, base 10).
    {&KeyUnits::图形按钮_log, R::OperandStart, 0, "log(", QT_TRANSLATE_NOOP("Keys", "常用对数")},
    //: The factorial key (!).
    {&KeyUnits::图形按钮_阶乘, R::OperandStart, 0, "!", QT_TRANSLATE_NOOP("Keys", "阶乘")},
    //: The square root key.
    {&KeyUnits::图形按钮_开方, R::OperandStart, 0, "√", QT_TRANSLATE_NOOP("Keys", "开方")},
    //: The power key (^).
    {&KeyUnits::图形按钮_方, R::Power, 0, "^", QT_TRANSLATE_NOOP("Keys", "乘方")},
    {&KeyUnits::图形按钮_左括号, R::OperandStart, 0, "(", QT_TRANSLATE_NOOP("Keys", "左括号")},
    {&KeyUnits::图形按钮_右括号, R::AfterOperand, 0, ")", QT_TRANSLATE_NOOP("Keys", "右括号")},
    //: The key of the constant pi.
    {&KeyUnits::图形按钮_pai, R::OperandStart, 0, "π", QT_TRANSLATE_NOOP("Keys", "圆周率")},
    //: The key of the constant e.
    {&KeyUnits::图形按钮_e, R::OperandStart, 0, "e", QT_TRANSLATE_NOOP("Keys", "自然常数")},
    //: The menu soft key, which raises a panel-switch bar.
    {&KeyUnits::按钮_菜单, R::Elsewhere, 0, nullptr, QT_TRANSLATE_NOOP("Keys", "菜单")},
    //: The home soft key, which opens the website.
    {&KeyUnits::图形按钮11, R::Elsewhere, 0, nullptr, QT_TRANSLATE_NOOP("Keys", "官网")},
    //: The back soft key, which empties the display.
    {&KeyUnits::图形按钮12, R::Clear, 0, nullptr, QT_TRANSLATE_NOOP("Keys", "清空")},
    //: The bar that slides in the keypad of scientific functions.
    {&KeyUnits::按钮_高级面板, R::Elsewhere, 0, nullptr, QT_TRANSLATE_NOOP("Keys", "高级面板")},
    //: The bar that slides back the basic keypad.
    {&KeyUnits::按钮_普通面板, R::Elsewhere, 0, nullptr, QT_TRANSLATE_NOOP("Keys", "基本面板")},
};
// clang-format on

constexpr int longPressMs = 600;

void emptyShownResult(Entry& e) {
    if (e.state.结果已显示)
        e.display.置显示内容(QString());
}

bool accepts(const KeySpec& key, const QString& text) {
    const bool operandMayBegin = DisplayModel::操作数起点(text);
    return key.rule == KeyRule::OperandStart ? operandMayBegin : !operandMayBegin;
}

void runClick(Entry& e, const KeySpec& key) {
    switch (key.rule) {
    case KeyRule::Digit:
        digitKey(e, key.code);
        break;
    case KeyRule::Point:
        pointKey(e);
        break;
    case KeyRule::Operator:
        operatorKey(e, key);
        break;
    case KeyRule::OperandStart:
    case KeyRule::AfterOperand:
    case KeyRule::Power:
        insertingKey(e, key);
        break;
    case KeyRule::Delete:
        deleteClicked(e);
        break;
    case KeyRule::Equals:
        equals(e);
        break;
    case KeyRule::Clear:
        e.display.置显示内容(QString());
        break;
    case KeyRule::Elsewhere:
        break;
    }
}

void bindDeleteHold(Entry& e, GraphicButton* button) {
    Entry* entry = &e;
    PeriodTimer* timer = e.units.时钟_累计时间;
    QObject::connect(button, &GraphicButton::leftPressed, button,
                     [entry] { deletePressed(*entry); });
    QObject::connect(button, &GraphicButton::leftReleased, button,
                     [entry] { deleteReleased(*entry); });
    QObject::connect(timer, &PeriodTimer::tick, timer, [entry] { deleteHeld(*entry); });
}

} // namespace

std::span<const KeySpec> keyTable() {
    return keys;
}

void digitKey(Entry& e, int code) {
    if (e.state.结果已显示) {
        e.display.置显示内容(QString());
        e.display.注入按键(code);
        e.state.结果已显示 = false;
        return;
    }
    e.display.注入按键(code);
}

void pointKey(Entry& e) {
    if (e.state.结果已显示 || e.state.小数点已输入)
        return;
    e.display.注入按键(vk::decimal);
    e.state.小数点已输入 = true;
}

// Two operators in a row are refused rather than replaced; every press,
// refused or not, lets the point key type the point of the next number.
void operatorKey(Entry& e, const KeySpec& key) {
    if (!DisplayModel::以运算符结尾(e.display.text())) {
        e.state.结果已显示 = false;
        if (key.code != 0)
            e.display.注入按键(key.code);
        else
            e.display.追加到显示(QString::fromUtf8(key.text));
    }
    e.state.小数点已输入 = false;
}

// The parentheses and the scientific keys: after a result they start from an
// empty display; an accepted key appends its text at the end and sends the
// user back to the basic panel for the operand.
void insertingKey(Entry& e, const KeySpec& key) {
    emptyShownResult(e);
    if (!accepts(key, e.display.text()))
        return;
    e.display.追加到显示(QString::fromUtf8(key.text));
    // The exponent is a number of its own, so its point must not be blocked
    // by a point typed into the base.
    if (key.rule == KeyRule::Power)
        e.state.小数点已输入 = false;
    切换到基本面板(e.panels);
}

void deleteClicked(Entry& e) {
    const QString text = e.display.text();
    if (text.endsWith(u'.'))
        e.state.小数点已输入 = false;
    if (e.state.结果已显示) {
        e.display.置显示内容(QString());
        e.state.结果已显示 = false;
        return;
    }
    e.display.注入按键(vk::back);
}

// Every press starts a fresh countdown because the period is 0 between presses.
void deletePressed(Entry& e) {
    e.units.时钟_累计时间->setPeriod(longPressMs);
}

void deleteReleased(Entry& e) {
    e.units.时钟_累计时间->setPeriod(0);
}

void deleteHeld(Entry& e) {
    e.display.置显示内容(QString());
    e.units.时钟_累计时间->setPeriod(0);
}

void bindEntryKeys(Entry& e) {
    Entry* entry = &e;
    for (const KeySpec& key : keys) {
        GraphicButton* button = e.units.*key.unit;
        button->setAccessibleName(QCoreApplication::translate("Keys", key.accessibleName));
        if (key.rule == KeyRule::Elsewhere)
            continue;
        QObject::connect(button, &GraphicButton::clicked, button,
                         [entry, &key] { runClick(*entry, key); });
        if (key.rule == KeyRule::Delete)
            bindDeleteHold(e, button);
    }
    bindEquals(e);
}
