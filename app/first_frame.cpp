/*
 * Times a window's first paint with an event filter that lets its first paint event pass and reads
 * the clock from a zero timer queued at that moment. Both outputs share that one reading, and the
 * filter is installed only if at least one of them is wanted.
 */
#include "app/first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

bool tracing() {
    // Read once, at the first call; a variable set to an empty value also counts as on.
    static const bool on = std::getenv("VERIMO_STARTUP_TRACE") != nullptr;
    return on;
}

class FirstFrameReporter : public QObject {
public:
    FirstFrameReporter(QObject* parent, bool report, std::int64_t (*decodingTime)())
        : QObject(parent), report_(report), decodingTime_(decodingTime) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            // Set before the timer is queued, so later paints add no second report.
            seen_ = true;
            startupMark("paint-begin");
            // The frame reaches the screen when the paint event has returned
            // and the backing store has been flushed; a zero timer runs after.
            QTimer::singleShot(0, this, [report = report_, decodingTime = decodingTime_] {
                // Read first, so that the output below does not count towards the frame's time.
                const std::int64_t now = monotonicNanoseconds();
                if (tracing()) {
                    if (decodingTime)
                        std::fprintf(stderr, "startup decode-total %lld\n",
                                     static_cast<long long>(decodingTime()));
                    std::fprintf(stderr, "startup first-frame %lld\n", static_cast<long long>(now));
                }
                if (report) {
                    std::printf("first-frame %lld\n", static_cast<long long>(now));
                    // A piped stdout is usually block-buffered; without this a reader could wait
                    // until exit.
                    std::fflush(stdout);
                }
            });
        }
        // False lets the window still handle the event.
        return false;
    }

private:
    bool report_;
    std::int64_t (*decodingTime_)();
    bool seen_ = false;
};

} // namespace

std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 5 s and 20 ns give 5000000020.
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void startupMark(const char* step) {
    if (tracing())
        std::fprintf(stderr, "startup %s %lld\n", step,
                     static_cast<long long>(monotonicNanoseconds()));
}

void reportFirstFrameIfAsked(QWidget* window, std::int64_t (*decodingTime)()) {
    const bool report = qEnvironmentVariableIsSet("VERIMO_REPORT_FIRST_FRAME");
    if (report || tracing())
        window->installEventFilter(new FirstFrameReporter(window, report, decodingTime));
}
