#pragma once
// The contact window "意见反馈 若杀毒软件拦截发送邮件请允许" and the chat link.
//
// The window is a modal dialog. Its left half is the feedback form, disabled
// while the network worker 联网线程 of this opening checks the network and
// logs in to the mail server (mail/mail.h); the worker hands each change
// of the form to the user-interface thread, and a change whose window has
// gone does nothing. Once the form is ready, "提交" hands the mail to a send
// worker and returns: the user-interface thread never waits on the network.
// While the mail is on its way "提交" is disabled and the suggestion box is
// read-only; the result comes back the same way as the connect's steps.
// The right half shows the author's IDs, each copied to the clipboard when
// pressed, and the website and microblog links.
//
// What was typed and not sent successfully stays in the FeedbackDraft the
// window is given, and fills the form of the next opening once it is ready.

#include "contact/contact_form.h"
#include "mail/mail.h"
#include "settings/settings.h"
#include "ui/feedback_draft.h"

#include <QDialog>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QLineEdit;
class QScreen;

// The waits of the contact window.
struct ContactWaits {
    // How long "连接成功！" stays in the suggestion box before the form is
    // ready, counted from when it is shown.
    std::chrono::milliseconds connectedShown{500};
};

class ContactWindow : public QDialog {
public:
    // Throws MissingUnit, naming the unit, when the form lacks one that the
    // window works on. The workers connect and send over session, which
    // must outlive them (see joinNetworkWorkers).
    ContactWindow(Settings settings, FeedbackDraft& draft, SmtpSession& session = 发信会话,
                  ContactWaits waits = {});
    ~ContactWindow() override;

    // The outer size of the window with a standard title bar and border.
    static constexpr QSize outerSize{399, 286};

    // The creation-complete action: starts 联网线程 for this opening and
    // returns at once.
    void onCreated();

    // Places the window, title bar and border included, in the middle of the
    // screen's available area; nullptr stands for the primary screen.
    void center(const QScreen* screen);

    // "提交": checks the two required fields and the suggestion's length,
    // then starts the send of one mail and returns at once.
    void submit();

    // true from "提交" until its result has come back.
    bool sending() const { return sending_; }

private:
    // Lets the worker reach the window only while it exists.
    struct Reference;

    void fillInSettings();
    void copyId(QLineEdit* box, const QString& message);
    void onConnected();
    void onFormReady();
    void onConnectFailed();
    void onSent(const std::string& error, const FeedbackDraft& sent);
    void setSending(bool on);
    FeedbackDraft formContents() const;
    static void 联网线程(SmtpSession* session, Settings settings,
                         std::shared_ptr<const Reference> window, unsigned opening);
    static void sendWorker(SmtpSession* session, Settings settings,
                           std::shared_ptr<const Reference> window, unsigned opening,
                           std::string suggestion, FeedbackDraft sent);

    Settings settings_;
    FeedbackDraft& draft_;
    SmtpSession& session_;
    const ContactWaits waits_;
    std::shared_ptr<Reference> reference_;
    ContactUnits units_ = {};
    unsigned opening_ = 0;
    bool ready_ = false;
    bool sending_ = false;
    // The form's texts at the last successful send.
    std::optional<FeedbackDraft> sent_;
};

// The message for a suggestion longer than suggestionLimit (mail/mail.h).
QString suggestionTooLongText();

// How many workers of the contact windows (联网线程 and the sends) are still
// running. The program never waits for them: a closed window does not stop
// its worker.
int runningNetworkWorkers();

// Waits for every worker of the contact windows to end and joins its thread,
// so that none starts or ends after this returns (until the next one is
// started). For tests, which must not leave a thread behind them; never
// called on the user-interface thread while a worker may wait on it.
void joinNetworkWorkers();

// "错误反馈": opens the modal feedback window centred on the screen of owner
// (or the primary screen) and returns when it has closed; draft is read and
// written as the window says above.
void openFeedbackWindow(QWidget* owner, const Settings& settings, FeedbackDraft& draft);

// "联系作者": hands the chat link to the default web browser.
void contactAuthor(const Settings& settings);
