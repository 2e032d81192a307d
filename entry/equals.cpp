#include "entry/equals.h"

#include "entry/display.h"
#include "entry/keys.h"
#include "entry/result_slide.h"
#include "eval/equals.h"
#include "history/history.h"
#include "ui/message_box.h"
#include "ui/period_timer.h"
#include "ui/state.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

TranslateHooks uiHooks() {
    TranslateHooks hooks;
    hooks.showMessage = [](const std::string& text, const std::string& caption) {
        showMessageBox(
            {.caption = QString::fromStdString(caption), .text = QString::fromStdString(text)});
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
    const std::string expression = e.display.text().toStdString();
    const std::string angleMode = e.state.角度模式.toStdString();
    const std::string result =
        equalsResult(expression, verimo::eval::angleUnit(angleMode), uiHooks());
    e.units.编辑框2->setText(QString::fromStdString(result));
    // Every shown result goes into the history; its writer thread has it on
    // the disk long before the slide ends (which waits for it if need be).
    if (!result.empty())
        e.history.record({.time = verimo::history::currentTime(),
                          .angleMode = angleMode,
                          .expression = expression,
                          .result = e.units.编辑框2->text().toStdString()});
    e.units.时钟_编辑框移动->setPeriod(1);
}

void bindEquals(Entry& e) {
    QLineEdit* display = e.units.编辑框1;
    display->installEventFilter(new EnterRule(e, display));
    bindResultSlide(e);
}
