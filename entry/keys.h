#pragma once
// The keys of both panels that edit the display, and equals.
//
// One table names every key and bar, gives the rule its click runs with that
// rule's code or text, and the accessible name under which screen readers and
// UI automation find a keypad that is otherwise only pictures.

#include <span>

class CalculatorWindow;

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

struct KeySpec {
    const char* unit;
    KeyRule rule;
    int code;         // the virtual key injected, or 0
    const char* text; // the text appended, or nullptr
    const char* accessibleName;
};

std::span<const KeySpec> keyTable();

// Binds every key of the keypads, names every key and bar for accessibility,
// and binds equals with the Enter rule of the display and the result slide.
void bindEntryKeys(CalculatorWindow& window);

void digitKey(CalculatorWindow& window, int code);
void pointKey(CalculatorWindow& window);
void operatorKey(CalculatorWindow& window, const KeySpec& key);
void insertingKey(CalculatorWindow& window, const KeySpec& key);

void deleteClicked(CalculatorWindow& window);
void deletePressed(CalculatorWindow& window);
void deleteReleased(CalculatorWindow& window);
// The tick of 时钟_累计时间: delete has been held long enough to empty the display.
void deleteHeld(CalculatorWindow& window);
