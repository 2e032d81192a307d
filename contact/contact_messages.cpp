#include "contact/contact_messages.h"

#include <QMessageBox>

namespace {

void showMessageBox(MessageRequest request) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, request.caption, request.text, QMessageBox::Ok,
                                request.owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A box with no owner blocks every window, as the system's own message
    // boxes do; a box of a modal window must not, or the window's modality
    // would shut out its own box.
    box->setWindowModality(request.owner ? Qt::NonModal : Qt::ApplicationModal);
    if (request.dismissed)
        QObject::connect(box, &QDialog::finished, box, std::move(request.dismissed));
    box->show();
}

MessagePresenter& presenter() {
    static MessagePresenter current;
    return current;
}

} // namespace

void showMessage(MessageRequest request) {
    if (presenter())
        presenter()(std::move(request));
    else
        showMessageBox(std::move(request));
}

void setMessagePresenter(MessagePresenter replacement) {
    presenter() = std::move(replacement);
}
