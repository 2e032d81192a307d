#include "entry/result_slide.h"

#include "entry/display.h"
#include "history/history.h"
#include "ui/calculator_window.h"
#include "ui/period_timer.h"

#include <QLineEdit>

using namespace result_slide;

namespace {

void moveUp(QWidget* box) {
    box->move(box->x(), box->y() - step);
}

void finishSlide(CalculatorWindow& w, QLineEdit* display, QLineEdit* result) {
    w.unit<PeriodTimer>("时钟_编辑框移动")->setPeriod(0);
    // A result is shown only once its history entry is on the disk, so a
    // crash after the user has seen it loses nothing. The write was handed
    // over at equals and has normally finished long ago.
    w.history().waitWritten();
    w.display().置显示内容(result->text());
    // The caret goes straight to the end rather than by one Right-arrow press
    // per byte; either way the end of a long result is what stays in view.
    display->end(false);
    display->move(display->x(), displayTop);
    result->move(result->x(), resultRestTop);
}

} // namespace

void 结果滑入一步(CalculatorWindow& w) {
    auto* display = w.unit<QLineEdit>("编辑框1");
    auto* result = w.unit<QLineEdit>("编辑框2");
    // The boxes move until the result box has passed the display line.
    if (result->y() >= displayTop) {
        moveUp(display);
        moveUp(result);
        return;
    }
    finishSlide(w, display, result);
}

void bindResultSlide(CalculatorWindow& w) {
    CalculatorWindow* window = &w;
    QObject::connect(w.unit<PeriodTimer>("时钟_编辑框移动"), &PeriodTimer::tick, &w,
                     [window] { 结果滑入一步(*window); });
}
