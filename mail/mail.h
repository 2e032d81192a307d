#pragma once
// The feedback-mail layer under the contact window: the online check, the
// process's one SMTP session 发信会话, and two entries for the window that
// tie them to the settings. Qt-free; built on libcurl.
//
// For the window, both called on worker threads, never on the user-interface
// thread, since either may wait on the network for seconds:
//
//   connectMailSession(session, settings)   online check, decipher the
//                            password, log in. true when the session is open;
//                            false for every failure, which the window shows
//                            as its one failure message.
//   sendSuggestion(session, settings, ...)  composes and sends one mail over it,
//                            first opening it again as the connect does when
//                            it is not open (a send that failed ends it);
//                            "" on success, else an error text (for the
//                            developer, not meant for the user).
//
// Both take the session's lock, so a second worker's connect waits for a
// first one still running, and a send waits for a connect.

#include "mail/mail_message.h"
#include "settings/settings.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// true when an HTTP GET of the address gets a 2xx or 3xx answer (redirects
// are not followed). Short time-outs: a few seconds to connect, a few more for
// the whole answer. false, with the option named on standard error, when
// libcurl refuses an option of the probe (only HTTP and HTTPS may be used).
bool isOnline(const std::string& address);

// true for an address that may go into an SMTP command and a header line:
// not empty and without CR, LF, other control characters, "<" or ">".
bool isUsableAddress(std::string_view address);

// Overwrites the text's bytes in a way the compiler cannot drop, then empties
// it. For the deciphered password.
void wipe(std::string& text);

// How a session is protected (the setting 发信加密).
enum class Encryption {
    StartTls,    // "STARTTLS": TLS required, by STARTTLS after the greeting
    Ssl,         // "SSL": TLS from the first byte (smtps, usually port 465)
    WhenOffered, // "尽量": STARTTLS when the server offers it, else in the clear
};

// The mode a value of 发信加密 names; WhenOffered for anything else.
Encryption encryptionNamed(std::string_view name);

// The extra CA file's certificates (PEM), or nothing with the reason: the
// file must be a regular file of at most 1 MB. Its type and size are
// checked before it is opened, so that a FIFO or a device named there is
// never opened for reading.
std::optional<std::string> readCaFile(const std::string& path, std::string& reason);

// The waits of an SMTP session. libcurl counts them in whole seconds.
struct SmtpWaits {
    // Every wait for a server reply fails after this long without data.
    std::chrono::seconds reply{2};
    // The connect phase as a whole: TCP connect, greeting, EHLO, STARTTLS and
    // the login.
    std::chrono::seconds connect{15};
};

// One SMTP connection, opened and logged in by Connect and then used by every
// Send until the next Connect or Quit, or until a send fails: a failed send
// ends the connection (with QUIT when it still answers), and Send fails until
// the next Connect. The connection is never reopened on its own.
//
// Every wait for a server reply fails after the reply wait without data,
// counted from the moment the command has gone out. The data of a mail counts
// as gone out when the system has handed the last byte to the network and the
// server has taken it; an upload that is still moving is never cut off by the
// reply wait, and one that stops moving for the reply wait fails the send.
//
// libcurl must take every option the session sets (the protocols, TLS
// required, peer and host verification, the extra CA, the waits): an option
// an older or differently built libcurl refuses fails the connect or the send
// before anything goes out, and standard error names it.
//
// TLS follows Encryption. A server that offers STARTTLS and then refuses it,
// and a certificate that fails verification against the system's CAs (and
// the extra CA file if one is given), fail the connect: no login is ever sent
// in the clear once TLS was offered or required.
//
// The methods may be called from any thread; a lock lets one call run at a
// time, the others wait.
class SmtpSession {
public:
    explicit SmtpSession(SmtpWaits waits = {}) : waits_(waits) {}
    ~SmtpSession();
    SmtpSession(const SmtpSession&) = delete;
    SmtpSession& operator=(const SmtpSession&) = delete;

    // Ends the open session (QUIT), then connects to server:port, reads the
    // greeting, sends EHLO, protects the session as encryption says, logs in
    // with AUTH LOGIN (AUTH PLAIN when the server offers only that, no login
    // when it offers no AUTH at all) and sends NOOP. false on any failure,
    // and then no session is open. A server, port or login that could not go
    // into a command safely, and a CA file that readCaFile refuses (its
    // reason goes to standard error), are refused before anything is sent.
    //
    // With 尽量 a server whose greeting offers no STARTTLS costs a second
    // connection: libcurl is first asked for TLS, and only its report that
    // the server does not offer it (not a refusal) lets the session go on in
    // the clear.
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
                 Encryption encryption = Encryption::WhenOffered,
                 const std::function<bool()>& stillWanted = {});

    // true while a session is open: connected and not yet ended by a failed
    // send, Quit or the next Connect. The server may have dropped it since.
    bool isOpen();

    // Sends one mail over the open session: MAIL FROM the sender, RCPT TO the
    // recipient, DATA with the message composed by composeMail from the UTF-8
    // subject and body at the current time. "" on success, else a text that
    // says what failed.
    std::string Send(std::string_view subject, std::string_view body, std::string_view recipient,
                     std::string_view sender);

    // Ends the open session with QUIT and closes the connection; nothing
    // happens when none is open.
    void Quit();

    // libcurl's socket callbacks: only a connect may open a socket, and the
    // session keeps the one it uses to tell how much of an upload is still
    // on its way.
    int openSocket(int family, int type, int protocol);
    void socketClosed(int socket);

private:
    void endSession();

    const SmtpWaits waits_;
    std::mutex mutex_;
    void* handle_ = nullptr;
    bool connecting_ = false;
    int socket_ = -1;
};

// The process's one SMTP session. Closed at start; it ends with the program.
extern SmtpSession 发信会话;

// The network worker's work: the online check of 联网检测地址, then the
// deciphering of 密码密文 with 密码密钥, then session.Connect to
// 发信服务器:发信端口 as 发信邮箱 (with CA证书文件 and 发信加密). The deciphered password
// is wiped as soon as Connect returns. The addresses 发信邮箱 and 收信邮箱
// are checked first; a bad one makes this false without any connection.
// stillWanted goes to Connect.
bool connectMailSession(SmtpSession& session, const Settings& settings,
                        const std::function<bool()>& stillWanted = {});

// Sends one feedback mail over session: the subject suggestionSubject and the body
// suggestionBody(suggestion, contactType, contactText), from 发信邮箱 to 收信邮箱. When the
// session is not open (the last send failed, or the server was gone), it is
// first opened again exactly as connectMailSession does; nothing is ever sent
// twice on its own. All texts are UTF-8. "" on success, else an error text.
// stillWanted goes to the connect.
std::string sendSuggestion(SmtpSession& session, const Settings& settings,
                           std::string_view suggestion, std::string_view contactType,
                           std::string_view contactText,
                           const std::function<bool()>& stillWanted = {});

// The longest suggestion sendSuggestion is asked to send, in UTF-8 bytes: a mail of
// about this size still goes through a slow link (250 kB/s) in a few seconds.
inline constexpr std::size_t suggestionLimit = 1 << 20;
