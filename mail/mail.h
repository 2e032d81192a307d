#pragma once
// The feedback-mail layer under the contact window: the online check, the
// process's one SMTP session 发信会话, and two entries for the window that
// tie them to the settings. Qt-free; built on libcurl.
//
// For the window:
//
//   connectMailSession(settings)   on the network worker: online check, decipher
//                            the password, log in. true when the session is
//                            open; false for every failure, which the window
//                            shows as its one failure message.
//   sendSuggestion(settings, ...)  on the user-interface thread, per click of
//                            "提交": composes and sends one mail over the
//                            open session; "" on success, else an error text
//                            (for the developer, not meant for the user).
//
// Both take the session's lock, so a second worker's connect waits for a
// first one still running, and a send waits for a connect.

#include "mail/mail_message.h"
#include "settings/settings.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

// true when an HTTP GET of the address gets a 2xx or 3xx answer (redirects
// are not followed). Short time-outs: a few seconds to connect, a few more for
// the whole answer.
bool isOnline(const std::string& address);

// true for an address that may go into an SMTP command and a header line:
// not empty and without CR, LF, other control characters, "<" or ">".
bool isUsableAddress(std::string_view address);

// Overwrites the text's bytes in a way the compiler cannot drop, then empties
// it. For the deciphered password.
void wipe(std::string& text);

// One SMTP connection, opened and logged in by Connect and then used by every
// Send until the next Connect or Quit. The connection is never reopened on
// its own: once the server has dropped it, or a send has failed (which ends
// the connection), Send fails until the next Connect.
//
// Every wait for a server reply fails after 2 s without data. STARTTLS is used
// whenever the server offers it, with the certificate checked against the
// system's CAs and the extra CA file if one is given; a server without TLS is
// used in plain text.
//
// The methods may be called from any thread; a lock lets one call run at a
// time, the others wait.
class SmtpSession {
public:
    SmtpSession() = default;
    ~SmtpSession();
    SmtpSession(const SmtpSession&) = delete;
    SmtpSession& operator=(const SmtpSession&) = delete;

    // Ends the open session (QUIT), then connects to server:port, reads the
    // greeting, sends EHLO, logs in with AUTH LOGIN (AUTH PLAIN when the
    // server offers only that, no login when it offers no AUTH at all) and
    // sends NOOP. false on any failure, and then no session is open.
    // A server, port or login that could not go into a command safely is
    // refused before anything is sent.
    //
    // The password is not kept by this class; libcurl keeps its own copy in
    // the connection while the session lives, because it compares it to pick
    // the logged-in connection for the sends, and frees it with the session.
    //
    // stillWanted, when given, is asked once the session is this call's to
    // use: a connect that waited for an older one may have been overtaken by
    // a newer one, and then it leaves the session alone and returns false.
    bool Connect(const std::string& server, int port, const std::string& login,
                 std::string_view password, const std::string& caCertFile,
                 const std::function<bool()>& stillWanted = {});

    // Sends one mail over the open session: MAIL FROM the sender, RCPT TO the
    // recipient, DATA with the message composed by composeMail from the UTF-8
    // subject and body at the current time. "" on success, else a text that
    // says what failed.
    std::string Send(std::string_view subject, std::string_view body, std::string_view recipient,
                     std::string_view sender);

    // Ends the open session with QUIT and closes the connection; nothing
    // happens when none is open.
    void Quit();

    // libcurl asks this before it opens a socket; only a connect may open one.
    bool mayOpenSocket() const { return connecting_; }

private:
    void endSession();

    std::mutex mutex_;
    void* handle_ = nullptr;
    bool connecting_ = false;
};

// The process's one SMTP session. Closed at start; it ends with the program.
extern SmtpSession 发信会话;

// The network worker's work: the online check of 联网检测地址, then the
// deciphering of 密码密文 with 密码密钥, then 发信会话.Connect to
// 发信服务器:发信端口 as 发信邮箱 (with CA证书文件). The deciphered password
// is wiped as soon as Connect returns. The addresses 发信邮箱 and 收信邮箱
// are checked first; a bad one makes this false without any connection.
// stillWanted goes to Connect.
bool connectMailSession(const Settings& settings, const std::function<bool()>& stillWanted = {});

// Sends one feedback mail over 发信会话: the subject suggestionSubject and the body
// suggestionBody(suggestion, contactType, contactText), from 发信邮箱 to 收信邮箱. All texts are
// UTF-8. "" on success, else an error text.
std::string sendSuggestion(const Settings& settings, std::string_view suggestion,
                           std::string_view contactType, std::string_view contactText);
