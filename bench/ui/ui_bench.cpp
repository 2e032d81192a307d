// The calculator's main window in a real X server, clicked with xdotool like
// a user would. Reports, over many runs:
//  - equals: from the release of the mouse button on "=" (the moment the key
//    clicks) to the first paint of the display showing the result;
//  - panel slide: for every tick of 时钟1, whether the moved panels were
//    painted before the next tick, and the time between consecutive painted
//    frames.
//  - equals with the history on and off: the same, in a second window whose
//    setting 历史记录 is 关, runs alternating;
//  - the history window: from choosing "历史记录" to the first paint of its
//    list, with 1,000 entries in the history file (read at that moment).
// The clicks come from outside the process, so the press travels through the
// X server and the platform layer exactly as in the program.

#include "app/main_window.h"
#include "history/window/history_window.h"
#include "panels/menu.h"
#include "ui/form.h"
#include "ui/period_timer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer clock_;

double nowMs() {
    return clock_.nsecsElapsed() / 1e6;
}

// Calls a function for every event of one type that reaches an object.
class Watch : public QObject {
public:
    Watch(QObject* target, QEvent::Type type, std::function<void()> seen)
        : type_(type), seen_(std::move(seen)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == type_)
            seen_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

void xclick(QWidget* unit) {
    const QPoint at = unit->mapToGlobal(unit->rect().center());
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() holds; false after timeoutMs. The loop
// sleeps between events, so the wait itself takes no processor time from
// the window.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(1);
    if (!done())
        loop.exec();
    return done();
}

struct Stats {
    double median, p95, max;
};

Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {0, 0, 0};
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)], v.back()};
}

struct EqualsTimes {
    double computed = -1; // the result is in the result box and starts to slide
    double shown = -1;    // the display shows it
};

EqualsTimes measureEquals(MainWindow& w) {
    auto* display = unitOf<QLineEdit>(&w, "编辑框1");
    auto* resultBox = unitOf<QLineEdit>(&w, "编辑框2");
    QWidget* equalsKey = unitOf<QWidget>(&w, "按钮_等于");
    w.display().置显示内容(QStringLiteral("12+30"));
    resultBox->clear();
    settle(50);

    double clicked = -1, computed = -1, shown = -1;
    Watch release(equalsKey, QEvent::MouseButtonRelease, [&] { clicked = nowMs(); });
    QObject watching;
    QObject::connect(resultBox, &QLineEdit::textChanged, &watching, [&] { computed = nowMs(); });
    Watch paint(display, QEvent::Paint, [&] {
        if (clicked >= 0 && shown < 0 && display->text() == QStringLiteral("42") &&
            display->y() == 76)
            shown = nowMs();
    });
    xclick(equalsKey);
    if (!waitFor([&] { return shown >= 0; }, 5000))
        return {};
    return {computed - clicked, shown - clicked};
}

struct SlideFrames {
    int ticks = 0;
    int unpaintedTicks = 0;
    std::vector<double> frameGaps;
};

// One slide, started by a click on the raised bar. A tick counts as painted
// when a paint of one of the panels follows it before the next tick.
SlideFrames measureSlide(MainWindow& w, const char* bar) {
    PeriodTimer* slide = unitOf<PeriodTimer>(&w, "时钟1");
    xclick(unitOf<QWidget>(&w, "按钮_菜单"));
    waitFor([&] { return unitOf<QWidget>(&w, bar)->y() == 448; }, 5000);
    settle(50);

    SlideFrames f;
    std::vector<double> ticks, paints;
    QObject counting; // the connection ends with it; the window's own stay
    QObject::connect(slide, &PeriodTimer::tick, &counting, [&] { ticks.push_back(nowMs()); });
    auto painted = [&] { paints.push_back(nowMs()); };
    Watch basic(unitOf<QWidget>(&w, "图片框_普通计算容器"), QEvent::Paint, painted);
    Watch advanced(unitOf<QWidget>(&w, "图片框1"), QEvent::Paint, painted);
    xclick(unitOf<QWidget>(&w, bar));
    waitFor([&] { return !ticks.empty() && !slide->isRunning(); }, 5000);
    settle(100);

    f.ticks = int(ticks.size());
    double lastFrame = -1;
    for (size_t i = 0; i < ticks.size(); ++i) {
        const double until = i + 1 < ticks.size() ? ticks[i + 1] : ticks[i] + 1000;
        auto p = std::find_if(paints.begin(), paints.end(),
                              [&](double t) { return t >= ticks[i] && t < until; });
        if (p == paints.end()) {
            ++f.unpaintedTicks;
            continue;
        }
        if (lastFrame >= 0)
            f.frameGaps.push_back(*p - lastFrame);
        lastFrame = *p;
    }
    return f;
}

// A history file of count entries where the calculator looks for it.
void seedHistory(int count) {
    const QString path = QString::fromStdString(verimo::history::defaultPath());
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(verimo::history::versionLine.data(), qint64(verimo::history::versionLine.size()));
    f.write("\n");
    for (int i = 0; i < count; ++i)
        f.write(QByteArray::fromStdString(
            verimo::history::encodeLine({.time = verimo::history::currentTime(),
                                         .angleMode = "角度制",
                                         .expression = "sin(30)+" + std::to_string(i) + "×√4",
                                         .result = std::to_string(i)})));
}

// From choosing "历史记录" to the first paint of the list's lines.
double measureHistoryWindow(MainWindow& w) {
    const double start = nowMs();
    openHistory(w.menu());
    auto* window = w.findChild<HistoryWindow*>();
    double painted = -1;
    Watch paint(window->list()->viewport(), QEvent::Paint, [&] {
        if (painted < 0)
            painted = nowMs();
    });
    const double opened = nowMs();
    waitFor([&] { return painted >= 0; }, 5000);
    std::printf("history window: %zu lines built in %.1f ms\n", w.history().entries().size(),
                opened - start);
    window->close();
    return painted - start;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    int runs = 20;
    if (argc > 1)
        runs = std::max(1, atoi(argv[1]));
    clock_.start();

    seedHistory(1000);
    Settings off;
    off.历史记录 = false;
    MainWindow w, quiet(off);
    for (MainWindow* window : {&w, &quiet}) {
        window->move(100, 40);
        window->show();
    }
    w.raise();
    settle(500);

    // History on and off, alternating, each window raised for its runs.
    std::vector<double> computedMs, shownMs, shownOffMs;
    for (int i = 0; i < runs; ++i) {
        for (MainWindow* window : {&w, &quiet}) {
            window->raise();
            window->activateWindow();
            settle(100);
            const EqualsTimes t = measureEquals(*window);
            if (t.shown < 0) {
                std::fprintf(stderr, "equals: the result never appeared\n");
                return 1;
            }
            if (window == &w) {
                computedMs.push_back(t.computed);
                shownMs.push_back(t.shown);
            } else {
                shownOffMs.push_back(t.shown);
            }
            settle(50);
        }
    }
    quiet.hide();
    w.raise();
    w.activateWindow();
    settle(100);
    const double historyWindowMs = measureHistoryWindow(w);
    settle(100);

    int slides = 0, ticks = 0, unpainted = 0;
    std::vector<double> gaps, slideTicks;
    for (int i = 0; i < runs; ++i) {
        for (const char* bar : {"按钮_高级面板", "按钮_普通面板"}) {
            const SlideFrames f = measureSlide(w, bar);
            ++slides;
            ticks += f.ticks;
            unpainted += f.unpaintedTicks;
            slideTicks.push_back(f.ticks);
            gaps.insert(gaps.end(), f.frameGaps.begin(), f.frameGaps.end());
        }
    }

    const Stats c = stats(computedMs);
    const Stats e = stats(shownMs);
    const Stats g = stats(gaps);
    const Stats t = stats(slideTicks);
    std::printf("equals, click to result computed (%d runs): median %.2f ms, max %.2f ms\n", runs,
                c.median, c.max);
    std::printf(
        "equals, click to result shown (%d runs): median %.1f ms, p95 %.1f ms, max %.1f ms\n", runs,
        e.median, e.p95, e.max);
    const Stats off_ = stats(shownOffMs);
    std::printf("equals, history off, click to result shown (%d runs): median %.1f ms, max %.1f "
                "ms; on/off %.3f\n",
                runs, off_.median, off_.max, e.median / off_.median);
    std::printf("history window with 1,000 entries: choosing it to its first painted list %.1f "
                "ms\n",
                historyWindowMs);
    std::printf("panel slides: %d slides, %d ticks (median %.0f a slide), %d ticks not painted\n",
                slides, ticks, t.median, unpainted);
    std::printf("panel frame interval: median %.1f ms, p95 %.1f ms, max %.1f ms (%s 30 ms)\n",
                g.median, g.p95, g.max, g.max <= 30 ? "within" : "over");
    return unpainted == 0 && g.max <= 30 ? 0 : 2;
}
