#pragma once
// A window timer whose only setting is its period in milliseconds.
//
// Writing 0 or a negative period stops it. Writing the period it already has
// changes nothing, so a running countdown keeps its phase. Writing a different
// positive period restarts the countdown from that moment. The platform timer
// the animations were designed for ticks at most every 15 ms, so shorter
// periods tick every 15 ms and an animation of N steps lasts about N x 15 ms.

#include <QObject>
#include <QTimer>

class PeriodTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int granularityMs = 15;

    explicit PeriodTimer(QObject* parent = nullptr);

    void setPeriod(int ms);
    int period() const { return period_; }
    bool isRunning() const { return period_ > 0; }
    // Milliseconds until the next tick, or -1 when stopped.
    int remainingTime() const { return timer_.remainingTime(); }

signals:
    void tick();

private:
    QTimer timer_;
    int period_ = 0;
};
