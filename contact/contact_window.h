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

#include "contact/contact_form.h"
#include "settings/settings.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QScreen;

class ContactWindow : public QDialog {
public:
    // Throws MissingUnit, naming the unit, when the form lacks one that the
    // window works on.
    explicit ContactWindow(Settings settings);
    ~ContactWindow() override;

    // The outer size of the window with a standard title bar and border.
    static constexpr QSize outerSize{399, 286};

    // The creation-complete action: starts 联网线程 for this opening and
    // returns at once.
    void onCreated();

    // Places the window, title bar and border included, in the middle of the
    // screen's available area; nullptr stands for the primary screen.
    void center(const QScreen* screen);

    // "提交": checks the two required fields and sends one mail.
    void submit();

private:
    // Lets the worker reach the window only while it exists.
    struct Reference;

    void fillInSettings();
    void copyId(QLineEdit* box, const QString& message);
    void onConnected();
    void onFormReady();
    void onConnectFailed();
    static void 联网线程(Settings settings, std::shared_ptr<const Reference> window,
                         unsigned opening);

    Settings settings_;
    std::shared_ptr<Reference> reference_;
    ContactUnits units_ = {};
};

// How many 联网线程 are still running. They are never waited for; tests wait
// for this to reach 0 so that no worker outlives them.
int runningNetworkWorkers();

// "错误反馈": opens the modal feedback window centred on the screen of owner
// (or the primary screen) and returns when it has closed.
void openFeedbackWindow(QWidget* owner, const Settings& settings);

// "联系作者": hands the chat link to the default web browser.
void contactAuthor(const Settings& settings);
