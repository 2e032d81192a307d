#pragma once
// Drives a main window the way a user does, one key at a time, with the
// window timers ticked by hand so that no test waits for real time.
//
// Keys are found by their accessible names, so every test also checks the
// names screen readers see. Injected key presses are delivered by sending the
// posted events only: the real timers, which the keys start as well, never
// get a chance to tick in between.

#include "app/main_window.h"
#include "ui/form.h"
#include "ui/graphic_button.h"
#include "ui/message_box.h"
#include "ui/period_timer.h"

#include <QCoreApplication>
#include <QHash>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

class WindowDriver {
public:
    explicit WindowDriver(MainWindow& window) : w(window) {}

    // The key called so (see nameOf).
    GraphicButton* key(const QString& symbol) const {
        // In the window's language, which names the keys in the context "Keys".
        const QString accessibleName =
            QCoreApplication::translate("Keys", nameOf(symbol).toUtf8().constData());
        for (auto* b : w.findChildren<GraphicButton*>())
            if (b->accessibleName() == accessibleName)
                return b;
        qFatal("no key named %s", qPrintable(accessibleName));
    }

    QLineEdit* display() const { return unitOf<QLineEdit>(&w, "编辑框1"); }
    QLineEdit* resultBox() const { return unitOf<QLineEdit>(&w, "编辑框2"); }
    PeriodTimer* timer(const char* name) const { return unitOf<PeriodTimer>(&w, name); }
    QWidget* unit(const char* name) const { return unitOf<QWidget>(&w, name); }

    static void deliverInjectedKeys() { QCoreApplication::sendPostedEvents(); }

    void click(const QString& accessibleName) const {
        QTest::mouseClick(key(accessibleName), Qt::LeftButton);
        deliverInjectedKeys();
    }
    void press(const QString& accessibleName) const {
        QTest::mousePress(key(accessibleName), Qt::LeftButton);
    }
    // Releases the left button over the key, or just outside its rectangle.
    void release(const QString& accessibleName, bool inside) const {
        GraphicButton* b = key(accessibleName);
        const QPoint at = inside ? b->rect().center() : QPoint(b->width() + 5, b->height() / 2);
        QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, at);
        deliverInjectedKeys();
    }

    void tick(const char* timerName, int times = 1) const {
        for (int i = 0; i < times; ++i)
            emit timer(timerName)->tick();
        deliverInjectedKeys();
    }
    // Ticks the timer until it stops; returns the number of ticks, or -1 when
    // it is still running after limit ticks.
    int tickUntilStopped(const char* timerName, int limit = 100) const {
        for (int i = 1; i <= limit; ++i) {
            emit timer(timerName)->tick();
            if (!timer(timerName)->isRunning()) {
                deliverInjectedKeys();
                return i;
            }
        }
        return -1;
    }
    int finishResultSlide() const { return tickUntilStopped("时钟_编辑框移动"); }
    int finishPanelSlide() const {
        const int bar = timer("时钟_面板")->isRunning() ? tickUntilStopped("时钟_面板") : 0;
        const int panels = timer("时钟1")->isRunning() ? tickUntilStopped("时钟1") : 0;
        return bar < 0 ? -1 : panels;
    }

    // A short key sequence, space-separated: the keys by their symbols ("7",
    // "+", "×", "sin", "(", "del", "=" ...). "=" also lets the result slide
    // in; "caret:N" moves the display's caret; "type:TEXT" types on the
    // keyboard into the display.
    void run(const QString& sequence) const {
        for (const QString& token : sequence.split(u' ', Qt::SkipEmptyParts)) {
            if (token.startsWith(QLatin1String("caret:"))) {
                display()->setCursorPosition(token.mid(6).toInt());
            } else if (token.startsWith(QLatin1String("type:"))) {
                QTest::keyClicks(display(), token.mid(5));
            } else {
                click(token);
                if (token == QLatin1String("="))
                    finishResultSlide();
            }
        }
    }

    // The accessible name of a key given by its symbol, by a word for a key
    // without one ("menu", "advanced"), or by its accessible name itself.
    static QString nameOf(const QString& symbol) {
        static const QHash<QString, QString> names = {
            {".", "小数点"},
            {"+", "加"},
            {"-", "减"},
            {"×", "乘"},
            {"÷", "除"},
            {"=", "等于"},
            {"del", "删除"},
            {"sin", "正弦"},
            {"cos", "余弦"},
            {"tan", "正切"},
            {"ln", "自然对数"},
            {"log", "常用对数"},
            {"!", "阶乘"},
            {"√", "开方"},
            {"^", "乘方"},
            {"(", "左括号"},
            {")", "右括号"},
            {"π", "圆周率"},
            {"e", "自然常数"},
            {"menu", "菜单"},
            {"home", "官网"},
            {"back", "清空"},
            {"advanced", "高级面板"},
            {"basic", "基本面板"},
        };
        return names.value(symbol, symbol);
    }

private:
    MainWindow& w;
};

// The base of the tests that drive a main window: every test function gets a
// fresh window and driver, and the real message boxes back afterwards.
class WindowTestCase : public QObject {
    Q_OBJECT

protected slots:
    void init() {
        window = new MainWindow;
        drive = new WindowDriver(*window);
    }
    void cleanup() {
        setMessageBoxPresenter({});
        delete drive;
        delete window;
    }

protected:
    MainWindow* window = nullptr;
    WindowDriver* drive = nullptr;
};
