/*
 * Edits the line edit's text and keeps the two entry flags of the shared state in step with it.
 * Replacing or appending text takes effect at once, while an injected key is only queued and
 * changes the text when the event loop delivers it. A caller that reads text() right after 注入按键
 * therefore still sees the old text.
 */
#include "entry/display.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

struct InjectedKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Digits map by offset: code 101 gives digit 5, so Key_5 with the text "5". The text matters
// because a line edit inserts an event's text, not its key.
InjectedKey qtKeyFor(int virtualKey) {
    if (virtualKey >= vk::numpad0 && virtualKey <= vk::numpad0 + 9) {
        const int digit = virtualKey - vk::numpad0;
        return {Qt::Key(Qt::Key_0 + digit), Qt::KeypadModifier, QString(QChar(u'0' + digit))};
    }
    switch (virtualKey) {
    case vk::add:
        return {Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+")};
    case vk::subtract:
        return {Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-")};
    case vk::decimal:
        return {Qt::Key_Period, Qt::KeypadModifier, QStringLiteral(".")};
    case vk::back:
        return {Qt::Key_Backspace, Qt::NoModifier, {}};
    case vk::right:
        return {Qt::Key_Right, Qt::NoModifier, {}};
    default:
        return {Qt::Key_unknown, Qt::NoModifier, {}};
    }
}

} // namespace

DisplayModel::DisplayModel(QLineEdit* 编辑框1, GlobalState& state) : edit_(编辑框1), state_(state) {
    QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] { contentChangedRule(); });
}

QString DisplayModel::text() const {
    return edit_->text();
}

void DisplayModel::contentChangedRule() {
    // Text that is not empty leaves the flags alone, so a result can be written while 结果已显示 stays
    // set.
    if (edit_->text().isEmpty()) {
        state_.小数点已输入 = false;
        state_.结果已显示 = false;
    }
}

void DisplayModel::置显示内容(const QString& text) {
    {
        // The rule runs exactly once, also when the text does not change,
        // so the change signal is held back while the text is written.
        const QSignalBlocker blocker(edit_);
        edit_->setText(text);
        edit_->setCursorPosition(0);
    }
    contentChangedRule();
}

void DisplayModel::recallText(const QString& text) {
    置显示内容(text);
    edit_->end(false);
    state_.结果已显示 = false;
    // Scans back over the last number: "12.5+3" stops after "+", leaving "3" and a clear flag,
    // while "3+12.5" leaves "12.5" and sets it.
    int i = int(text.size());
    while (i > 0 && ((text[i - 1] >= u'0' && text[i - 1] <= u'9') || text[i - 1] == u'.'))
        --i;
    state_.小数点已输入 = text.mid(i).contains(u'.');
}

void DisplayModel::追加到显示(const QString& text) {
    edit_->end(false);
    edit_->insert(text);
}

void DisplayModel::注入按键(int virtualKey) {
    const InjectedKey k = qtKeyFor(virtualKey);
    if (k.key == Qt::Key_unknown)
        return;
    // The event queue takes ownership of posted events, so they must be heap-allocated and not
    // deleted here.
    QCoreApplication::postEvent(edit_, new QKeyEvent(QEvent::KeyPress, k.key, k.modifiers, k.text));
    QCoreApplication::postEvent(edit_,
                                new QKeyEvent(QEvent::KeyRelease, k.key, k.modifiers, k.text));
}

bool DisplayModel::以运算符结尾(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar last = text.back();
    return last == u'+' || last == u'-' || last == u'×' || last == u'÷';
}

bool DisplayModel::操作数起点(const QString& text) {
    return text.isEmpty() || 以运算符结尾(text);
}
