#include "entry/equals.h"

#include "entry/display.h"
#include "entry/keys.h"
#include "entry/result_slide.h"
#include "eval/equals.h"
#include "eval/functions.h"
#include "history/history.h"
#include "language/language.h"
#include "ui/message_box.h"
#include "ui/period_timer.h"
#include "ui/state.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The engine's one message, the logarithm check, and its caption in the
// window's language.
QString shownMessage(const std::string& text) {
    if (text == verimo::eval::logarithmMessage)
        //: The argument (or base) of a logarithm is zero or negative.
        return QCoreApplication::translate("Equals", "底数或欲求其对数的数值不能小于等于零.");
    if (text == verimo::eval::logarithmCaption)
        //: Caption of an information box ("Information:").
        return QCoreApplication::translate("Equals", "信息：");
    return QString::fromStdString(text);
}

TranslateHooks uiHooks() {
    TranslateHooks hooks;
    hooks.showMessage = [](const std::string& text, const std::string& caption) {
        showMessageBox({.caption = shownMessage(caption), .text = shownMessage(text)});
    };
    hooks.processPendingEvents = [] { QCoreApplication::processEvents(); };
    return hooks;
}

// Enter in the display runs equals; the key still reaches the display, where
// a single-line field inserts nothing for it.
class EnterRule : public QObject {
public:
    EnterRule(Entry& entry, QObject* parent) : QObject(parent), entry_(entry) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                equals(entry_);
        }
        return false;
    }

private:
    Entry& entry_;
};

} // namespace

void equals(Entry& e) {
    e.state.结果已显示 = true;
    // The display's word for the error result, in any language, is no
    // number the engine reads: an expression that holds it has no value, as
    // with the engine's own word.
    const std::string expression = e.display.text().toStdString();
    const std::string angleMode = e.state.角度模式.toStdString();
    const std::string result =
        equalsResult(expression, verimo::eval::angleUnit(angleMode), uiHooks());
    e.units.编辑框2->setText(shownText(QString::fromStdString(result)));
    // Every shown result goes into the history; its writer thread has it on
    // the disk long before the slide ends (which waits for it if need be).
    // The file keeps the engine's texts, which read the same in any language.
    if (!result.empty())
        e.history.record({.time = verimo::history::currentTime(),
                          .angleMode = angleMode,
                          .expression = expression,
                          .result = result});
    e.units.时钟_编辑框移动->setPeriod(1);
}

void bindEquals(Entry& e) {
    QLineEdit* display = e.units.编辑框1;
    display->installEventFilter(new EnterRule(e, display));
    bindResultSlide(e);
}
