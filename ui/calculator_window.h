#pragma once
// The window the handlers of the feature folders work on: its units, found
// by name, the globals they share and the installation settings. The main
// window (app/main_window.h) is one; it also owns the display model that
// display() hands out.

#include "settings/settings.h"
#include "ui/feedback_draft.h"
#include "ui/state.h"

#include <QString>
#include <QWidget>

class DisplayModel;

class CalculatorWindow : public QWidget {
public:
    // The unit called name (its objectName), or nullptr.
    template <class T = QWidget> T* unit(const char* name) const {
        return findChild<T*>(QString::fromUtf8(name));
    }

    GlobalState 状态;
    const Settings& settings() const { return settings_; }
    DisplayModel& display() { return *display_; }
    // The feedback not yet sent, kept from one opening of the contact window
    // to the next.
    FeedbackDraft& feedbackDraft() { return feedbackDraft_; }

protected:
    CalculatorWindow(Settings settings, QWidget* parent, Qt::WindowFlags flags)
        : QWidget(parent, flags), settings_(std::move(settings)) {}

    Settings settings_;
    FeedbackDraft feedbackDraft_;
    // Set by the window that owns the display model.
    DisplayModel* display_ = nullptr;
};
