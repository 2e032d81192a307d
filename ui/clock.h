#pragma once
// The status-bar clock shows the time at which the program started; it is
// written once, from a worker thread, and never updated.

#include <QTime>
#include <functional>

class QLabel;
class QThread;

// "HH:MM", each part two digits, the hour from 00 to 23.
QString clockText(const QTime& time);

// Starts the one-shot clock thread. It reads the time with now() and hands the
// caption to 标签3 through a queued call, which is dropped if the label is gone
// by then. Returns the thread (it deletes itself when finished), or nullptr
// when it could not be started; the label then keeps its caption.
QThread* startClockThread(QLabel* 标签3, std::function<QTime()> now = &QTime::currentTime);
