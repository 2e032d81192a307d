#include "contact/contact_window.h"

#include "contact/contact_form.h"
#include "contact/website.h"
#include "mail/mail.h"
#include "ui/form.h"
#include "ui/message_box.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <QTimer>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The client area that gives the outer size with a standard title bar and
// border (3 pixels each side, a caption of 26). It is fixed rather than
// derived from the frame the window manager draws, so that the units always
// stand where the table puts them.
constexpr QSize clientSize{393, 257};

// The caption of the window's message boxes.
QString infoCaption() {
    //: Caption of an information box ("Information:").
    return QCoreApplication::translate("ContactWindow", "信息：");
}

std::atomic<int> networkWorkerCount{0};

// The threads of the workers. A worker is never waited for, but its thread
// is kept so that joinNetworkWorkers can join it; one that has ended is
// joined when the next one starts. The list is never destroyed: at the end
// of the program a worker may still be running.
struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
};
std::mutex workersMutex;
std::vector<Worker>& workers() {
    static auto* list = new std::vector<Worker>;
    return *list;
}

void startWorker(std::function<void()> work) {
    ++networkWorkerCount;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(workersMutex);
    std::vector<Worker>& list = workers();
    std::erase_if(list, [](Worker& w) {
        if (!*w.ended)
            return false;
        w.thread.join();
        return true;
    });
    list.push_back({std::thread([work = std::move(work), ended] {
                        work();
                        *ended = true;
                    }),
                    ended});
}
// Numbers the openings of the window. Only the worker of the newest opening
// may open the session: an older one, still connecting for a window that has
// since been closed, must not replace the session the newer window uses.
std::atomic<unsigned> newestOpening{0};

void setHyperlink(QLabel* link, const std::string& address) {
    const QString caption = link->text();
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(QString::fromStdString(address).toHtmlEscaped(), caption));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Links that take the mouse would also take the focus by a click; the
    // hyperlinks of this window never take it.
    link->setFocusPolicy(Qt::NoFocus);
    link->setOpenExternalLinks(false);
    QObject::connect(link, &QLabel::linkActivated, link, [address] { openAddress(address); });
}

} // namespace

struct ContactWindow::Reference {
    QPointer<ContactWindow> window;
};

ContactWindow::ContactWindow(Settings settings, FeedbackDraft& draft, SmtpSession& session,
                             ContactWaits waits)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      settings_(std::move(settings)), draft_(draft), session_(session), waits_(waits),
      reference_(std::make_shared<Reference>()) {
    reference_->window = this;
    setObjectName(QStringLiteral("意见反馈窗口"));
    //: The feedback window's title: "Feedback. If your antivirus program blocks
    //: the mail being sent, please allow it."
    setWindowTitle(
        QCoreApplication::translate("ContactWindow", "意见反馈 若杀毒软件拦截发送邮件请允许"));
    setFixedSize(clientSize);

    buildForm(this, contactFormUnits(), devicePixelRatioF(), "ContactWindow");
    nameUnits(this, contactFormNames(), "ContactWindow");
    units_ = contactUnits(*this);
    enableWindowDrag(this);
    fillInSettings();

    // Enter does not submit: the window has no default button.
    QPushButton* submitButton = units_.按钮1;
    submitButton->setAutoDefault(false);
    submitButton->setDefault(false);
    connect(submitButton, &QPushButton::clicked, this, [this] { submit(); });

    // A press on a unit of the form while it is disabled stays there instead
    // of reaching the surface and moving the window.
    for (QWidget* unit :
         std::initializer_list<QWidget*>{units_.编辑框_意见, units_.编辑框_联系方式, units_.按钮1})
        unit->setAttribute(Qt::WA_NoMousePropagation);

    // What each ID box says once its text is on the clipboard.
    const std::pair<QLineEdit*, QString> idBoxes[] = {
        {units_.编辑框3,
         QCoreApplication::translate("ContactWindow", "QQ号已添加至系统剪辑版，可直接粘贴")},
        //: Fetion: China Mobile's messenger.
        {units_.编辑框4,
         QCoreApplication::translate("ContactWindow", "飞信号已添加至系统剪辑版，可直接粘贴")},
        {units_.编辑框5,
         QCoreApplication::translate("ContactWindow", "邮件地址已添加至系统剪辑版，可直接粘贴")},
        {units_.编辑框6,
         QCoreApplication::translate("ContactWindow", "微信号已添加至系统剪辑版，可直接粘贴")},
    };
    for (const auto& [box, message] : idBoxes) {
        // A named copy for the lambda: clang before 16 (and so clang-tidy)
        // cannot capture a structured binding.
        QLineEdit* const target = box;
        onLeftButtonPressed(box, [this, target, text = message] { copyId(target, text); });
    }
}

ContactWindow::~ContactWindow() {
    // The units still exist here. A form that never got ready holds nothing
    // the user typed, and leaves the draft as it was.
    if (!ready_)
        return;
    const FeedbackDraft now = formContents();
    draft_ = sent_ && *sent_ == now ? FeedbackDraft{} : now;
}

FeedbackDraft ContactWindow::formContents() const {
    return {units_.编辑框_意见->toPlainText(), units_.组合框1->currentText(),
            units_.编辑框_联系方式->text()};
}

void ContactWindow::fillInSettings() {
    const std::pair<QLineEdit*, const std::string*> ids[] = {
        {units_.编辑框3, &settings_.作者QQ号},
        {units_.编辑框4, &settings_.作者飞信号},
        {units_.编辑框5, &settings_.作者邮箱地址},
        {units_.编辑框6, &settings_.作者微信号},
    };
    for (const auto& [box, value] : ids) {
        box->setText(QString::fromStdString(*value));
        box->setCursorPosition(0);
    }
    setHyperlink(units_.超级链接框1, settings_.官网地址);
    setHyperlink(units_.超级链接框2, settings_.微博地址);
}

void ContactWindow::onCreated() {
    opening_ = ++newestOpening;
    startWorker([session = &session_, settings = settings_, window = reference_,
                 opening = opening_]() mutable {
        联网线程(session, std::move(settings), std::move(window), opening);
    });
}

void ContactWindow::center(const QScreen* screen) {
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before the window is first shown its frame is not known; then the
    // standard frame stands in for it.
    QSize outer = frameGeometry().size();
    if (outer == size())
        outer = outerSize;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2));
}

void ContactWindow::copyId(QLineEdit* box, const QString& message) {
    QGuiApplication::clipboard()->setText(box->text());
    openMessageBox({.caption = infoCaption(), .text = message});
}

void ContactWindow::submit() {
    if (sending_)
        return;
    const FeedbackDraft form = formContents();
    if (form.suggestion.isEmpty() || form.contact.isEmpty()) {
        openMessageBox(
            {.caption = infoCaption(),
             //: The suggestion or the contact detail is empty.
             .text = QCoreApplication::translate("ContactWindow", "请填写你的建议或联系方式！")});
        return;
    }
    // The edit box holds its line breaks as LF; the mail carries them as the
    // user's system writes them, CR LF.
    QString lines = form.suggestion;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    std::string suggestion = lines.toStdString();
    if (suggestion.size() > suggestionLimit) {
        openMessageBox({.caption = infoCaption(), .text = suggestionTooLongText()});
        return;
    }
    setSending(true);
    startWorker([session = &session_, settings = settings_, window = reference_, opening = opening_,
                 suggestion = std::move(suggestion), sent = form]() mutable {
        sendWorker(session, std::move(settings), std::move(window), opening, std::move(suggestion),
                   std::move(sent));
    });
}

void ContactWindow::setSending(bool on) {
    sending_ = on;
    units_.按钮1->setEnabled(!on);
    units_.编辑框_意见->setReadOnly(on);
}

void ContactWindow::onSent(const std::string& error, const FeedbackDraft& sent) {
    setSending(false);
    if (error.empty())
        sent_ = sent;
    openMessageBox(
        {.caption = infoCaption(),
         .text = error.empty()
                     ? QCoreApplication::translate("ContactWindow",
                                                   "发送成功！感谢您的建议，我们会对此逐步完善！")
                     : QCoreApplication::translate("ContactWindow", "发送失败，请稍后重试！")});
}

void ContactWindow::onConnected() {
    QPlainTextEdit* suggestion = units_.编辑框_意见;
    suggestion->setEnabled(true);
    //: Shown in the suggestion box once the mail server has answered.
    suggestion->setPlainText(QCoreApplication::translate("ContactWindow", "连接成功！"));
    // Counted from here, on this thread, so that the text stays the whole
    // wait however late the worker's step came; a precise timer never fires
    // early. It goes with the window.
    QTimer::singleShot(waits_.connectedShown, Qt::PreciseTimer, this, [this] { onFormReady(); });
}

void ContactWindow::onFormReady() {
    // What an earlier opening left unsent comes back in place of the empty
    // text.
    units_.编辑框_意见->setPlainText(draft_.suggestion);
    if (!draft_.empty()) {
        units_.组合框1->setEditText(draft_.contactType);
        units_.编辑框_联系方式->setText(draft_.contact);
    }
    units_.编辑框_联系方式->setEnabled(true);
    units_.按钮1->setEnabled(true);
    ready_ = true;
}

void ContactWindow::onConnectFailed() {
    //: %1 is the website's address, where the user can give feedback instead.
    const QString text =
        QCoreApplication::translate("ContactWindow",
                                    "对不起，网络连接失败！您也可以到我们的官方网站%1进行反馈！")
            .arg(QString::fromStdString(settings_.官网地址));
    // The box belongs to this window so that the window, which is modal,
    // keeps taking input while the box is shown.
    openMessageBox({.caption = QCoreApplication::translate("ContactWindow", "网络连接失败"),
                    .text = text,
                    .owner = this},
                   [reference = reference_](QMessageBox::StandardButton) {
                       if (ContactWindow* window = reference->window)
                           window->close();
                   });
}

namespace {

// Hands one step to the user-interface thread. It runs there only if the
// window still exists; the window pointer is read on that thread alone.
template <class Reference, class Step>
void postToWindow(const std::shared_ptr<const Reference>& window, Step step) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [window, step = std::move(step)] {
            if (auto* w = window->window.data())
                step(*w);
        },
        Qt::QueuedConnection);
}

} // namespace

void ContactWindow::联网线程(SmtpSession* session, Settings settings,
                             std::shared_ptr<const Reference> window, unsigned opening) {
    // The session's lock makes a worker of a reopened window wait here for
    // one of an earlier opening that is still connecting; a worker that finds
    // a newer opening once the lock is its own connects nothing. The wait
    // with "连接成功！" is the window's own (onConnected).
    const bool connected = connectMailSession(
        *session, settings, [opening] { return opening == newestOpening.load(); });
    postToWindow(window, [connected](ContactWindow& w) {
        if (connected)
            w.onConnected();
        else
            w.onConnectFailed();
    });
    // The copies go before the count does, so that nothing of this worker is
    // left once the count says it has ended.
    settings = {};
    window.reset();
    --networkWorkerCount;
}

void ContactWindow::sendWorker(SmtpSession* session, Settings settings,
                               std::shared_ptr<const Reference> window, unsigned opening,
                               std::string suggestion, FeedbackDraft sent) {
    // A session that a failed send ended, or that a newer opening replaced,
    // is opened again here, as the connect worker opens it; the mail is sent
    // at most once per click.
    const std::string error = sendSuggestion(
        *session, settings, suggestion, designContactType(sent.contactType).toStdString(),
        sent.contact.toStdString(), [opening] { return opening == newestOpening.load(); });
    postToWindow(window, [error, sent](ContactWindow& w) { w.onSent(error, sent); });
    settings = {};
    window.reset();
    sent = {};
    suggestion.clear();
    --networkWorkerCount;
}

QString suggestionTooLongText() {
    //: The suggestion is over 1 MB (megabyte) long.
    return QCoreApplication::translate("ContactWindow", "建议内容超过 1 MB，请删减后再提交！");
}

int runningNetworkWorkers() {
    return networkWorkerCount.load();
}

void joinNetworkWorkers() {
    std::vector<Worker> list;
    {
        std::lock_guard lock(workersMutex);
        list.swap(workers());
    }
    for (Worker& w : list)
        w.thread.join();
}

void openFeedbackWindow(QWidget* owner, const Settings& settings, FeedbackDraft& draft) {
    ContactWindow window(settings, draft);
    window.onCreated();
    window.center(owner ? owner->screen() : nullptr);
    window.exec();
}

void contactAuthor(const Settings& settings) {
    openAddress(settings.聊天链接地址);
}
