#pragma once
// The main window of the calculator: a borderless picture of a phone whose
// screen shows a calculator.
//
// How a calculation travels:
//   keys (entry/keys)  ->  the display 编辑框1 and the two entry flags
//   equals             ->  translate (textual steps: symbols, constants,
//   (entry/equals)         factorials, powers, functions)  ->  evaluate
//                          (plain arithmetic)  ->  result text (eval/, the
//                          Qt-free engine)  ->  编辑框2
//   result slide       ->  编辑框2 rises into the display line; its last tick
//   (entry/result_slide)   puts the result into the display, caret at the end
// The panels (panels/panels) slide the advanced keypad in and the basic one
// back; the popup menu (panels/menu) copies, switches the angle mode and opens
// the website, the agreement and the contact window (contact/, which mails
// through mail/).
//
// Everything runs on the user-interface thread, one handler at a time, driven
// by mouse and keyboard events and by the window timers. The units are built
// from the table in app/main_form.cpp by the form builder (ui/form) and found
// by name; the globals the handlers share are the members of 状态. Which
// folder may use which is the layer map in README.md.

#include "entry/display.h"
#include "history/history.h"
#include "settings/settings.h"
#include "ui/calculator_window.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

class QThread;

class MainWindow : public CalculatorWindow {
public:
    explicit MainWindow(Settings settings = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's shape as set from the background picture; empty when the
    // picture could not be read and the window stays rectangular.
    QRegion shape() const { return mask(); }

    void 调入历史(const QString& text) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void 创建完毕();
    void applyLooks();
    void shapeWindow(const QImage& background);

    std::unique_ptr<DisplayModel> displayModel_;
    // The file is read on first use, never while the window starts.
    std::unique_ptr<verimo::history::History> historyStore_;
    QPixmap background_;
    QPointer<QThread> clockThread_;
};
