#pragma once
// The window the handlers of the feature folders work on: its units, found
// by name, the globals they share and the installation settings. The main
// window (app/main_window.h) is one; it also owns the display model that
// display() hands out.

#include "settings/settings.h"
#include "ui/state.h"

#include <QString>
#include <QWidget>

class DisplayModel;
namespace verimo::history {
class History;
}

class CalculatorWindow : public QWidget {
public:
    // The unit called name (its objectName), or nullptr.
    template <class T = QWidget> T* unit(const char* name) const {
        return findChild<T*>(QString::fromUtf8(name));
    }

    GlobalState 状态;
    const Settings& settings() const { return settings_; }
    DisplayModel& display() { return *display_; }
    // The history of calculations (history/history.h).
    verimo::history::History& history() { return *history_; }
    // Puts a text from the history into the display as if it had been typed
    // (the display model's 调入显示) and gives the display the focus.
    virtual void 调入历史(const QString& text) = 0;

protected:
    CalculatorWindow(Settings settings, QWidget* parent, Qt::WindowFlags flags)
        : QWidget(parent, flags), settings_(std::move(settings)) {}

    Settings settings_;
    // Set by the window that owns the display model.
    DisplayModel* display_ = nullptr;
    verimo::history::History* history_ = nullptr;
};
