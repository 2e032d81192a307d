#pragma once
// Stands in for the program's message boxes: once installed, every box is
// kept in `asked` and answered at once with `answer`. The real boxes come
// back when the catcher goes.

#include "ui/message_box.h"

#include <QList>

struct MessageBoxCatcher {
    QList<MessageBoxRequest> asked;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;

    void install() {
        asked.clear();
        setMessageBoxPresenter([this](const MessageBoxRequest& r, const MessageBoxAnswer& reply) {
            asked << r;
            reply(answer);
        });
    }
    ~MessageBoxCatcher() { setMessageBoxPresenter({}); }
};
