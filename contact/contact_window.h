#pragma once
// The contact window "意见反馈 若杀毒软件拦截发送邮件请允许" and the chat link.
//
// The window is a modal dialog. Its left half is the feedback form, disabled
// while the network worker 联网线程 of this opening checks the network and
// logs in to the mail server (mail/mail.h); the worker hands each change
// of the form to the user-interface thread, and a change whose window has
// gone does nothing. Once the form is ready, "提交" sends the suggestion on
// the user-interface thread. The right half shows the author's IDs, each
// copied to the clipboard when pressed, and the website and microblog links.

#include "settings/settings.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QScreen;

class ContactWindow : public QDialog {
public:
    explicit ContactWindow(Settings settings);
    ~ContactWindow() override;

    // The outer size of the window with a standard title bar and border.
    static constexpr QSize outerSize{399, 286};

    // The creation-complete action: starts 联网线程 for this opening and
    // returns at once.
    void 创建完毕();

    // Places the window, title bar and border included, in the middle of the
    // screen's available area; nullptr stands for the primary screen.
    void 居中(const QScreen* screen);

    // "提交": checks the two required fields and sends one mail.
    void 提交();

private:
    // Lets the worker reach the window only while it exists.
    struct Reference;

    void 填写设置();
    void 复制ID(QLineEdit* box, const QString& message);
    void 连接成功();
    void 表单就绪();
    void 连接失败();
    static void 联网线程(Settings settings, std::shared_ptr<const Reference> window,
                         unsigned opening);

    Settings settings_;
    std::shared_ptr<Reference> reference_;
};

// How many 联网线程 are still running. They are never waited for; tests wait
// for this to reach 0 so that no worker outlives them.
int 运行中的联网线程();

// "错误反馈": opens the modal feedback window centred on the screen of owner
// (or the primary screen) and returns when it has closed.
void 打开意见反馈窗口(QWidget* owner, const Settings& settings);

// "联系作者": hands the chat link to the default web browser.
void 联系作者(const Settings& settings);
