/*
 * Formats a time as the clock caption and delivers it to the label from a short-lived worker
 * thread.
 */
#include "ui/clock.h"

#include <QLabel>
#include <QMetaObject>
#include <QThread>

QString clockText(const QTime& time) {
    // Each part is written without leading zeros and then padded to two digits.
    auto twoDigits = [](int n) {
        QString s = QString::number(n);
        return s.size() == 1 ? QLatin1Char('0') + s : s;
    };
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
}

QThread* startClockThread(QLabel* 标签3, std::function<QTime()> now) {
    QThread* thread = QThread::create([标签3, now = std::move(now)] {
        const QString caption = clockText(now());
        // The label is the context object, so setText runs in the label's own thread, as widgets
        // require.
        QMetaObject::invokeMethod(
            标签3, [标签3, caption] { 标签3->setText(caption); }, Qt::QueuedConnection);
    });
    if (!thread)
        return nullptr;
    // Connected before the start, so that even a very quick finish still deletes the thread.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}
