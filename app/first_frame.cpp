#include "app/first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class FirstFrameReporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The frame reaches the screen when the paint event has returned
            // and the backing store has been flushed; a zero timer runs after.
            QTimer::singleShot(0, this, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-frame %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

void reportFirstFrameIfAsked(QWidget* window) {
    if (qEnvironmentVariableIsSet("VERIMO_REPORT_FIRST_FRAME"))
        window->installEventFilter(new FirstFrameReporter(window));
}
