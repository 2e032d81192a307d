#include "ui/message_box.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

MessageBoxPresenter& presenter() {
    static MessageBoxPresenter current;
    return current;
}

QMessageBox* makeBox(const MessageBoxRequest& request) {
    auto* box = new QMessageBox(request.icon, request.caption, request.text, request.buttons,
                                request.owner);
    // A box with no owner blocks every window; a box of a modal window must
    // not, or the window's modality would shut out its own box.
    box->setWindowModality(request.owner ? Qt::NonModal : Qt::ApplicationModal);
    return box;
}

} // namespace

QMessageBox::StandardButton showMessageBox(const MessageBoxRequest& request) {
    if (presenter()) {
        QMessageBox::StandardButton chosen = QMessageBox::NoButton;
        presenter()(request, [&chosen](QMessageBox::StandardButton b) { chosen = b; });
        return chosen;
    }
    // A box with an owner goes with it, and the owner may go while the box
    // waits; exec() then returns 0, which is NoButton.
    const QPointer<QMessageBox> box = makeBox(request);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box->exec());
    delete box;
    return chosen;
}

void openMessageBox(const MessageBoxRequest& request, MessageBoxAnswer answered) {
    if (presenter()) {
        presenter()(request, [answered = std::move(answered)](QMessageBox::StandardButton b) {
            if (answered)
                answered(b);
        });
        return;
    }
    QMessageBox* box = makeBox(request);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (answered)
        QObject::connect(box, &QDialog::finished, box, [box, answered = std::move(answered)] {
            answered(box->standardButton(box->clickedButton()));
        });
    box->show();
}

void setMessageBoxPresenter(MessageBoxPresenter replacement) {
    presenter() = std::move(replacement);
}
