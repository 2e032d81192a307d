#pragma once
// The message boxes of the contact window. They all go through one presenter,
// which tests replace to read each box and dismiss it without a real window.

#include <QString>

#include <functional>

class QWidget;

struct MessageRequest {
    QString caption;
    QString text;
    // nullptr: a box with no owner window that takes all input until it is
    // dismissed. A window: a box that belongs to it and leaves the window
    // usable meanwhile (the only way a box can be used at all while that
    // window is modal); the box goes when the window goes.
    QWidget* owner = nullptr;
    // Runs when the user has dismissed the box; not when it went with its
    // owner.
    std::function<void()> dismissed;
};

// Every box has an OK button and no icon. The call returns at once; the box
// stays until it is dismissed.
void showMessage(MessageRequest request);

using MessagePresenter = std::function<void(MessageRequest)>;

// Replaces the real boxes by presenter; an empty presenter brings them back.
void setMessagePresenter(MessagePresenter presenter);
