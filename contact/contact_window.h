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

#include "settings/settings.h"
#include "ui/feedback_draft.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

class QLineEdit;
class QScreen;

class ContactWindow : public QDialog {
public:
    ContactWindow(Settings settings, FeedbackDraft& draft);
    ~ContactWindow() override;

    // The outer size of the window with a standard title bar and border.
    static constexpr QSize outerSize{399, 286};

    // The creation-complete action: starts 联网线程 for this opening and
    // returns at once.
    void 创建完毕();

    // Places the window, title bar and border included, in the middle of the
    // screen's available area; nullptr stands for the primary screen.
    void 居中(const QScreen* screen);

    // "提交": checks the two required fields and the suggestion's length,
    // then starts the send of one mail and returns at once.
    void 提交();

    // true from "提交" until its result has come back.
    bool sending() const { return sending_; }

private:
    // Lets the worker reach the window only while it exists.
    struct Reference;

    void 填写设置();
    void 复制ID(QLineEdit* box, const QString& message);
    void 连接成功();
    void 表单就绪();
    void 连接失败();
    void 发送完毕(const std::string& error, const FeedbackDraft& sent);
    void 设为发送中(bool on);
    FeedbackDraft 表单内容() const;
    static void 联网线程(Settings settings, std::shared_ptr<const Reference> window,
                         unsigned opening);
    static void 发送线程(Settings settings, std::shared_ptr<const Reference> window,
                         unsigned opening, std::string suggestion, FeedbackDraft sent);

    Settings settings_;
    FeedbackDraft& draft_;
    std::shared_ptr<Reference> reference_;
    unsigned opening_ = 0;
    bool ready_ = false;
    bool sending_ = false;
    // The form's texts at the last successful send.
    std::optional<FeedbackDraft> sent_;
};

// The message for a suggestion longer than 建议长度上限 (mail/mail.h).
inline constexpr const char* 建议过长提示 = "建议内容超过 1 MB，请删减后再提交！";

// How many workers of the contact windows (联网线程 and the sends) are still
// running. They are never waited for; tests wait for this to reach 0 so that
// no worker outlives them.
int 运行中的联网线程();

// "错误反馈": opens the modal feedback window centred on the screen of owner
// (or the primary screen) and returns when it has closed; draft is read and
// written as the window says above.
void 打开意见反馈窗口(QWidget* owner, const Settings& settings, FeedbackDraft& draft);

// "联系作者": hands the chat link to the default web browser.
void 联系作者(const Settings& settings);
