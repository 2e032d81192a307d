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
// from the table in app/main_form.cpp by the form builder (ui/form); the
// same file resolves, once, the typed struct of units each feature's
// handlers work on (KeyUnits, PanelUnits, MenuUnits), so no handler looks a
// unit up by name; handlers get them with the globals they share, the members
// of state, as Entry, Panels and Menu. Which folder may use which is the
// layer map in README.md.

#include "app/main_form.h"
#include "entry/display.h"
#include "history/history.h"
#include "settings/settings.h"
#include "state/state.h"
#include "ui/feedback_draft.h"
#include "ui/sparse_picture.h"
#include "ui/state.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

class QThread;

class MainWindow : public QWidget {
public:
    // Throws MissingUnit, naming the unit, when the form lacks one that the
    // window or a feature works on.
    // The state file (state/state.h) is read here, before the window is
    // shown, so that it appears as the last run left it (kept on top).
    explicit MainWindow(Settings settings = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    GlobalState state;
    const Settings& settings() const { return settings_; }
    DisplayModel& display();
    // The history of calculations (history/history.h).
    verimo::history::History& history();
    // Puts a text from the history into the display as if typed, and gives
    // the display the focus.
    void recallIntoDisplay(const QString& text);

    // What each feature's handlers work on.
    Entry& entry();
    Panels& panels();
    Menu& menu();

    // The window's shape as set from the background picture; empty when the
    // picture could not be read and the window stays rectangular.
    QRegion shape() const { return mask(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void onCreated();
    void applyLooks();
    void shapeWindow();
    void keepVisibleBackground();
    void loadState();
    void saveState();

    // The display model and the features, made once the form is built.
    struct Features;

    Settings settings_;
    // The feedback not yet sent, kept from one opening of the contact window
    // to the next.
    FeedbackDraft feedbackDraft_;
    WindowUnits units_ = {};
    std::unique_ptr<Features> features_;
    QPixmap background_;
    // At 1x, the background keeps only the pixels that can be seen: those
    // not black (the window is painted black first) and not under the phone
    // frame, which never moves; background_ is then null.
    SparsePicture sparseBackground_;
    QPointer<QThread> clockThread_;
    verimo::state::StateFile stateFile_;
    // Standard error hears once per run that the state could not be saved.
    bool toldNotSaved_ = false;
};

// The face the display draws in, at the display's size.
QFont displayFont();
