#pragma once
// Every message box of the program goes through here: the logarithm check,
// the update question, the agreement and the contact window's messages. One
// presenter shows them all, and tests replace it to read each box and answer
// it without a modal loop.

#include <QMessageBox>
#include <QString>
#include <functional>

struct MessageBoxRequest {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // nullptr: a box with no owner window that takes all input until it is
    // answered, as the system's own message boxes do. A window: a box that
    // belongs to it and leaves it usable meanwhile (the only way a box can be
    // used at all while that window is modal); the box goes with the window.
    QWidget* owner = nullptr;
};

using MessageBoxAnswer = std::function<void(QMessageBox::StandardButton)>;

// Shows the box, waits until it is answered and returns the button chosen
// (NoButton when it was closed otherwise).
QMessageBox::StandardButton showMessageBox(const MessageBoxRequest& request);

// Shows the box and returns at once. answered runs with the button once the
// user has answered; not when the box went with its owner.
void openMessageBox(const MessageBoxRequest& request, MessageBoxAnswer answered = {});

// Replaces the real boxes: the presenter gets each request and a function to
// answer it with. For showMessageBox it must answer before it returns. An empty
// presenter brings the real boxes back.
using MessageBoxPresenter =
    std::function<void(const MessageBoxRequest& request, MessageBoxAnswer answer)>;
void setMessageBoxPresenter(MessageBoxPresenter presenter);
