// The period timer and the status-bar clock.

#include "ui/clock.h"
#include "ui/period_timer.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

// The timer tests run in real time: they wait on the event loop, then judge the timer by its
// remaining time or its ticks.
class TestTimerClock : public QObject {
    Q_OBJECT

private slots:
    void startsStopped() {
        PeriodTimer t;
        QCOMPARE(t.period(), 0);
        QVERIFY(!t.isRunning());
    }

    void samePeriodKeepsPhase() {
        PeriodTimer t;
        t.setPeriod(400);
        QTest::qWait(150);
        // About 250 ms are left here; a restart would put the value back near 400 and fail the
        // check below.
        const int before = t.remainingTime();
        t.setPeriod(400);
        QVERIFY(t.remainingTime() <= before);
    }

    void newPeriodRestartsCountdown() {
        PeriodTimer t;
        t.setPeriod(400);
        QTest::qWait(150);
        t.setPeriod(1000);
        // What was left of the old countdown could not exceed 400, so only a fresh start passes.
        QVERIFY(t.remainingTime() > 400);
    }

    void zeroOrNegativeStops_data() {
        QTest::addColumn<int>("period");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -5;
    }
    void zeroOrNegativeStops() {
        QFETCH(int, period);
        PeriodTimer t;
        QSignalSpy ticks(&t, &PeriodTimer::tick);
        t.setPeriod(1);
        // A first tick proves that the timer ran, so the silence checked below comes from the
        // stop.
        QVERIFY(ticks.wait());
        t.setPeriod(period);
        QCOMPARE(t.period(), 0);
        const int seen = ticks.count();
        QTest::qWait(60);
        QCOMPARE(ticks.count(), seen);
    }

    void clockText_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("after midnight") << QTime(0, 7) << "00:07";
        QTest::newRow("morning") << QTime(9, 5) << "09:05";
        QTest::newRow("afternoon") << QTime(17, 30) << "17:30";
        QTest::newRow("last minute") << QTime(23, 59) << "23:59";
    }
    void clockText() {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        // Without the :: the name would find this test slot instead of the function under test.
        QCOMPARE(::clockText(time), text);
    }

    void clockThreadSetsLabelOnce() {
        QLabel label(QStringLiteral("12:00"));
        QThread* thread = startClockThread(&label, [] { return QTime(0, 7); });
        QVERIFY(thread);
        QVERIFY(thread != QThread::currentThread());
        // The caption arrives as a queued call, so the check has to run the event loop until it
        // does.
        QTRY_COMPARE(label.text(), QStringLiteral("00:07"));
    }
};

QTEST_MAIN(TestTimerClock)
#include "tst_timer_clock.moc"
