#pragma once
// The main window of the calculator: a borderless picture of a phone whose
// screen shows a calculator.
//
// How a calculation travels:
//   keys (entry/keys)  ->  the display 编辑框1 and the two entry flags
//   equals             ->  translate (textual steps: symbols, constants,
//                          factorials, powers, functions)  ->  evaluate
//                          (plain arithmetic)  ->  result text  ->  编辑框2
//   result slide       ->  编辑框2 rises into the display line; its last tick
//                          puts the result into the display, caret at the end
// The panels (panels/panels) slide the advanced keypad in and the basic one
// back; the popup menu (panels/menu) copies, switches the angle mode and opens
// the website, the agreement and the contact window (contact/).
//
// Everything runs on the user-interface thread, one handler at a time, driven
// by mouse and keyboard events and by the window timers. The units are built
// from the table in app/main_form.cpp and found by name; the globals the
// handlers share are the members of 状态.

#include "app/settings.h"
#include "app/state.h"
#include "entry/display.h"
#include "history/history.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

class QThread;

class MainWindow : public QWidget {
public:
    explicit MainWindow(Settings settings = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The unit called name (its objectName), or nullptr.
    template <class T = QWidget> T* unit(const char* name) const {
        return findChild<T*>(QString::fromUtf8(name));
    }

    GlobalState 状态;
    const Settings& settings() const { return settings_; }
    DisplayModel& display() { return *display_; }
    verimo::history::History& history() { return *history_; }

    // The window's shape as set from the background picture; empty when the
    // picture could not be read and the window stays rectangular.
    QRegion shape() const { return mask(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void 创建完毕();
    void applyLooks();
    void shapeWindow(const QImage& background);

    Settings settings_;
    std::unique_ptr<DisplayModel> display_;
    // The file is read on first use, never while the window starts.
    std::unique_ptr<verimo::history::History> history_;
    QPixmap background_;
    QPointer<QThread> clockThread_;
};
