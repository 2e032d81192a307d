#include "entry/equals.h"

#include "entry/display.h"
#include "entry/result_slide.h"
#include "eval/equals.h"
#include "history/history.h"
#include "ui/calculator_window.h"
#include "ui/message_box.h"
#include "ui/period_timer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

TranslateHooks uiHooks() {
    TranslateHooks hooks;
    hooks.showMessage = [](const std::string& text, const std::string& caption) {
        显示消息框(
            {.caption = QString::fromStdString(caption), .text = QString::fromStdString(text)});
    };
    hooks.processPendingEvents = [] { QCoreApplication::processEvents(); };
    return hooks;
}

// Enter in the display runs equals; the key still reaches the display, where
// a single-line field inserts nothing for it.
class EnterRule : public QObject {
public:
    EnterRule(CalculatorWindow& window, QObject* parent) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                equals(window_);
        }
        return false;
    }

private:
    CalculatorWindow& window_;
};

} // namespace

void equals(CalculatorWindow& w) {
    w.状态.结果已显示 = 1;
    const std::string expression = w.display().text().toStdString();
    const std::string angleMode = w.状态.角度模式.toStdString();
    const std::string result = equalsResult(expression, angleMode, uiHooks());
    auto* resultBox = w.unit<QLineEdit>("编辑框2");
    resultBox->setText(QString::fromStdString(result));
    // Every shown result goes into the history; its writer thread has it on
    // the disk long before the slide ends (which waits for it if need be).
    if (!result.empty())
        w.history().record({.time = verimo::history::currentTime(),
                            .angleMode = angleMode,
                            .expression = expression,
                            .result = resultBox->text().toStdString()});
    w.unit<PeriodTimer>("时钟_编辑框移动")->setPeriod(1);
}

void bindEquals(CalculatorWindow& w) {
    auto* display = w.unit<QLineEdit>("编辑框1");
    display->installEventFilter(new EnterRule(w, display));
    bindResultSlide(w);
}
