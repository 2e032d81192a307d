/*
 * Relays a QTimer's timeouts as ticks, restarting it only when the period changes.
 */
#include "ui/period_timer.h"

#include <algorithm>

PeriodTimer::PeriodTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PeriodTimer::tick);
}

void PeriodTimer::setPeriod(int ms) {
    ms = std::max(ms, 0);
    if (ms == period_)
        return;
    // Kept as asked: 5 reads back as 5, though the timer runs at 15.
    period_ = ms;
    if (ms == 0)
        timer_.stop();
    else
        timer_.start(std::max(ms, granularityMs));
}
