/*
 * Steps through the history by filtering the display's key presses. The first Up saves text, caret
 * and flags, and next() restores them on leaving the newest entry. Typing needs no notification to
 * end a recall, because recalling() compares the display with the text last put in.
 */
#include "entry/recall.h"

#include "entry/display.h"
#include "history/history.h"
#include "language/language.h"

#include <QKeyEvent>
#include <QLineEdit>

HistoryRecall::HistoryRecall(DisplayModel& display, verimo::history::History& history,
                             QObject* parent)
    : QObject(parent), display_(display), history_(history) {}

bool HistoryRecall::recalling() const {
    return active_ && display_.text() == shown_;
}

void HistoryRecall::previous() {
    const auto& entries = history_.entries();
    if (entries.empty())
        return;
    if (!recalling()) {
        savedText_ = display_.text();
        savedCaret_ = display_.edit()->cursorPosition();
        savedFlags_ = display_.state();
        position_ = entries.size();
    }
    // With three entries a recall starts at 3 and shows index 2 first; at index 0 further presses
    // stay there. The clamp keeps the index valid if the list has become shorter.
    position_ = std::min(position_, entries.size());
    if (position_ > 0)
        --position_;
    shown_ = shownText(QString::fromStdString(entries[position_].expression));
    active_ = true;
    display_.recallText(shown_);
}

void HistoryRecall::next() {
    const auto& entries = history_.entries();
    if (!recalling())
        return;
    if (++position_ >= entries.size()) {
        active_ = false;
        display_.置显示内容(savedText_);
        display_.edit()->setCursorPosition(savedCaret_);
        // Set after the text, since writing an empty text clears both flags. Only these two are
        // copied back, so other state changed meanwhile survives.
        display_.state().结果已显示 = savedFlags_.结果已显示;
        display_.state().小数点已输入 = savedFlags_.小数点已输入;
        return;
    }
    shown_ = shownText(QString::fromStdString(entries[position_].expression));
    display_.recallText(shown_);
}

bool HistoryRecall::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys may carry the keypad modifier; with Shift or Ctrl they go on to the line edit.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (key->key() == Qt::Key_Up) {
        previous();
        return true;
    }
    if (key->key() == Qt::Key_Down) {
        next();
        return true;
    }
    return false;
}

void bindHistoryRecall(DisplayModel& display, verimo::history::History& history) {
    display.edit()->installEventFilter(new HistoryRecall(display, history, display.edit()));
}
