#include "entry/result_slide.h"

#include "entry/display.h"
#include "entry/keys.h"
#include "history/history.h"
#include "ui/period_timer.h"

#include <QLineEdit>

using namespace result_slide;

namespace {

void moveUp(QWidget* box) {
    box->move(box->x(), box->y() - step);
}

void finishSlide(Entry& e, QLineEdit* display, QLineEdit* result) {
    e.units.时钟_编辑框移动->setPeriod(0);
    // A result is shown only once its history entry is on the disk, so a
    // crash after the user has seen it loses nothing. The write was handed
    // over at equals and has normally finished long ago.
    e.history.waitWritten();
    e.display.置显示内容(result->text());
    // The caret goes straight to the end rather than by one Right-arrow press
    // per byte; either way the end of a long result is what stays in view.
    display->end(false);
    display->move(display->x(), displayTop);
    result->move(result->x(), resultRestTop);
}

} // namespace

void stepResultSlide(Entry& e) {
    QLineEdit* display = e.units.编辑框1;
    QLineEdit* result = e.units.编辑框2;
    // The boxes move until the result box has passed the display line.
    if (result->y() >= displayTop) {
        moveUp(display);
        moveUp(result);
        return;
    }
    finishSlide(e, display, result);
}

void bindResultSlide(Entry& e) {
    Entry* entry = &e;
    PeriodTimer* timer = e.units.时钟_编辑框移动;
    QObject::connect(timer, &PeriodTimer::tick, timer, [entry] { stepResultSlide(*entry); });
}
