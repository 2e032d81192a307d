#pragma once
// The display is the one store of the expression. Keys change it in three
// ways: a synthesized key press handled at the caret (注入按键), a text
// appended at the end (追加到显示), or the whole text replaced (置显示内容).
// After every change of its text, whoever made it, the content-changed rule
// returns an emptied display to the start state of both entry flags.

#include "ui/state.h"

#include <QString>

class QLineEdit;

// Windows virtual-key codes the keys inject.
namespace vk {
constexpr int back = 8;
constexpr int right = 39;
constexpr int numpad0 = 96; // up to 105 for "9"
constexpr int add = 107;
constexpr int subtract = 109;
constexpr int decimal = 110;
} // namespace vk

class DisplayModel {
public:
    DisplayModel(QLineEdit* 编辑框1, GlobalState& state);

    QLineEdit* edit() const { return edit_; }
    QString text() const;
    GlobalState& state() { return state_; }

    void 置显示内容(const QString& text);
    void 追加到显示(const QString& text);
    // Puts a text from the history into the display, caret at its end, with
    // the entry flags as typing it on the keys would have left them: no
    // result shown, and the point flag set when its last number has a point.
    void recallText(const QString& text);
    // Posts one press and release of the virtual key to the display itself,
    // so the effect arrives after the calling handler has returned, at the
    // caret, whichever widget holds the focus.
    void 注入按键(int virtualKey);

    static bool 以运算符结尾(const QString& text);
    static bool 操作数起点(const QString& text);

private:
    void contentChangedRule();

    QLineEdit* edit_;
    GlobalState& state_;
};
