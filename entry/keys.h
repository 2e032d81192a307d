#pragma once
// The keys of both panels that edit the display, and equals.
//
// One table names every key and bar, gives the rule its click runs with that
// rule's code or text, and the accessible name under which screen readers and
// UI automation find a keypad that is otherwise only pictures. The names are
// in the window's language: a digit or letter key is called by its label,
// every other key by what it does ("加", "等于", "正弦").

#include <span>

class DisplayModel;
class GraphicButton;
class PeriodTimer;
class QLineEdit;
struct GlobalState;
struct Panels;
namespace verimo::history {
class History;
}

enum class KeyRule {
    Digit,        // injects its code; after a result it starts a new expression
    Point,        // injects "." once per number, never right after a result
    Operator,     // injects its code at the caret, or appends its text at the end
    OperandStart, // appends its text where an operand may begin, then back to basic
    AfterOperand, // appends its text where an operand may not begin, then back to basic
    Power,        // as AfterOperand; the exponent is a new number for the point key
    Delete,       // click, long press and release
    Equals,
    Clear,     // empties the display: the back soft key
    Elsewhere, // the menu and home soft keys and the bars: bound by the panels and the menu
};

// The units the keys work on, resolved once when the main form is built
// (app/main_form.cpp); none is null.
struct KeyUnits {
    QLineEdit* 编辑框1;           // the display
    QLineEdit* 编辑框2;           // the result box
    PeriodTimer* 时钟_编辑框移动; // the result slide
    PeriodTimer* 时钟_累计时间;   // the long press of delete
    // The keys and bars of the key table.
    GraphicButton* 图形按钮0;
    GraphicButton* 图形按钮1;
    GraphicButton* 图形按钮2;
    GraphicButton* 图形按钮3;
    GraphicButton* 图形按钮4;
    GraphicButton* 图形按钮5;
    GraphicButton* 图形按钮6;
    GraphicButton* 图形按钮7;
    GraphicButton* 图形按钮8;
    GraphicButton* 图形按钮9;
    GraphicButton* 按钮_小数点;
    GraphicButton* 按钮_加;
    GraphicButton* 按钮_减;
    GraphicButton* 按钮_乘以;
    GraphicButton* 按钮_除以;
    GraphicButton* 按钮_等于;
    GraphicButton* 按钮_删除;
    GraphicButton* 图形按钮_Sin;
    GraphicButton* 图形按钮_cos;
    GraphicButton* 图形按钮_tan;
    GraphicButton* 图形按钮_in;
    GraphicButton* 图形按钮_log;
    GraphicButton* 图形按钮_阶乘;
    GraphicButton* 图形按钮_开方;
    GraphicButton* 图形按钮_方;
    GraphicButton* 图形按钮_左括号;
    GraphicButton* 图形按钮_右括号;
    GraphicButton* 图形按钮_pai;
    GraphicButton* 图形按钮_e;
    GraphicButton* 按钮_菜单;
    GraphicButton* 图形按钮11;
    GraphicButton* 图形按钮12;
    GraphicButton* 按钮_高级面板;
    GraphicButton* 按钮_普通面板;
};

// What the key handlers work on.
struct Entry {
    KeyUnits units;
    GlobalState& state;
    DisplayModel& display;
    // The advanced panel's keys send the user back to the basic panel.
    Panels& panels;
    // Equals records every shown result; the slide waits for its entry.
    verimo::history::History& history;
};

struct KeySpec {
    GraphicButton* KeyUnits::*unit;
    KeyRule rule;
    int code;         // the virtual key injected, or 0
    const char* text; // the text appended, or nullptr
    const char* accessibleName;
};

std::span<const KeySpec> keyTable();

// Binds every key of the keypads, names every key and bar for accessibility,
// and binds equals with the Enter rule of the display and the result slide.
void bindEntryKeys(Entry& entry);

void digitKey(Entry& entry, int code);
void pointKey(Entry& entry);
void operatorKey(Entry& entry, const KeySpec& key);
void insertingKey(Entry& entry, const KeySpec& key);

void deleteClicked(Entry& entry);
void deletePressed(Entry& entry);
void deleteReleased(Entry& entry);
// The tick of 时钟_累计时间: delete has been held long enough to empty the display.
void deleteHeld(Entry& entry);
