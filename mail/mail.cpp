#include "mail/mail.h"

#include "mail/cipher.h"
#include "mail/curl_library.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <type_traits>
#include <unistd.h>

SmtpSession 发信会话;

namespace {

// Seconds.
constexpr long probeConnectTimeoutSeconds = 5;
constexpr long probeTimeoutSeconds = 10;

// The loaded library; only called where a handle exists, so it is there.
const CurlLibrary& curl() {
    return *curlLibrary();
}

// Sets the options of one handle in turn and stops at the first one libcurl
// refuses: a libcurl older than 7.85 does not know CURLOPT_PROTOCOLS_STR, a
// build without TLS refuses CURLOPT_USE_SSL, and going on without such an
// option would silently drop a protection. The caller sends nothing with a
// handle whose options were not all taken; standard error names the one
// refused.
class Options {
public:
    explicit Options(CURL* handle) : handle_(handle) {}

    template <class Value> Options& set(CURLoption option, Value value) {
        // libcurl reads a number as long or curl_off_t; an int would be read
        // past its end.
        static_assert(!std::is_same_v<Value, int>, "pass numbers as long");
        if (refused_ == CURLE_OK) {
            refused_ = curl().easy_setopt(handle_, option, value);
            option_ = option;
        }
        return *this;
    }

    // true when libcurl took every option set so far; standard error hears
    // of a refusal once.
    bool taken() {
        if (refused_ == CURLE_OK) {
            return true;
        }
        if (reported_) {
            return false;
        }
        reported_ = true;
        const curl_easyoption* known = curl().easy_option_by_id(option_);
        std::fprintf(stderr,
                     "verimo: libcurl refuses the option CURLOPT_%s (%s); nothing is sent\n",
                     known != nullptr ? known->name : std::to_string(option_).c_str(),
                     curl().easy_strerror(refused_));
        return false;
    }

private:
    CURL* handle_;
    CURLcode refused_ = CURLE_OK;
    CURLoption option_ = CURLOPT_URL;
    bool reported_ = false;
};

// The reply code of the handle's last transfer; nothing, with a word on
// standard error, when libcurl cannot tell.
std::optional<long> responseCode(CURL* handle) {
    long code = 0;
    const CURLcode result = curl().easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
    if (result != CURLE_OK) {
        std::fprintf(stderr, "verimo: libcurl cannot tell the reply code (%s)\n",
                     curl().easy_strerror(result));
        return std::nullopt;
    }
    return code;
}

std::size_t discardData(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// The largest extra CA file: a bundle of every public CA is about 200 kB.
constexpr off_t caFileLimit = 1 << 20;

// How much of what was written to the socket the server has not yet taken;
// nothing when the system cannot tell.
std::optional<int> unsentBytes(int socketFd) {
    int bytes = 0;
    if (socketFd < 0 || ioctl(socketFd, SIOCOUTQ, &bytes) != 0) {
        return std::nullopt;
    }
    return bytes;
}

// Watches an upload for standstill: it moves while libcurl hands more bytes
// to the socket or the socket's queue of unsent bytes shrinks.
struct UploadWatch {
    std::chrono::steady_clock::duration limit;
    int socketFd = -1;
    curl_off_t handedOver = -1;
    int queued = -1;
    std::chrono::steady_clock::time_point lastMove = std::chrono::steady_clock::now();

    // false once nothing has moved for the limit.
    bool stillMoving(curl_off_t handed) {
        const auto now = std::chrono::steady_clock::now();
        const int waiting = unsentBytes(socketFd).value_or(0);
        if (handed != handedOver || waiting < queued) {
            lastMove = now;
        }
        handedOver = handed;
        queued = waiting;
        return now - lastMove < limit;
    }
};

// The message being uploaded by one Send.
struct PendingMail {
    std::string_view text;
    std::size_t sent = 0;
    UploadWatch watch;
    // Set once readMail has reported the end: the final "." and its reply
    // are libcurl's from then on.
    bool ended = false;
};

// Before it reports the end of the message, which makes libcurl send the
// final "." and start the reply wait, this waits until the server has taken
// every byte: on a slow link most of a large mail may still sit in the
// system's send buffer when libcurl has written its last byte.
std::size_t readMail(char* buffer, std::size_t size, std::size_t count, void* userData) {
    auto* pending = static_cast<PendingMail*>(userData);
    const std::size_t chunk = std::min(size * count, pending->text.size() - pending->sent);
    if (chunk == 0) {
        while (unsentBytes(pending->watch.socketFd).value_or(0) > 0) {
            if (!pending->watch.stillMoving(static_cast<curl_off_t>(pending->sent))) {
                return CURL_READFUNC_ABORT;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pending->ended = true;
        return 0;
    }
    std::memcpy(buffer, pending->text.data() + pending->sent, chunk);
    pending->sent += chunk;
    return chunk;
}

// libcurl sets no limit on an upload's data phase; this ends one that has
// stood still for the reply wait. The replies before and after the data
// have the reply wait of their own.
int watchUpload(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
    auto* pending = static_cast<PendingMail*>(userData);
    if (uploaded <= 0 || pending->ended) {
        return 0;
    }
    return pending->watch.stillMoving(uploaded) ? 0 : 1;
}

// Sends go over the connection that Connect left open and nowhere else: when
// it is gone, libcurl would otherwise open and log in to a new one silently.
curl_socket_t openSessionSocket(void* session, curlsocktype, curl_sockaddr* address) {
    const int socketFd = static_cast<SmtpSession*>(session)->openSocket(
        address->family, address->socktype, address->protocol);
    return socketFd < 0 ? CURL_SOCKET_BAD : socketFd;
}

int closeSessionSocket(void* session, curl_socket_t socketFd) {
    static_cast<SmtpSession*>(session)->socketClosed(socketFd);
    return close(socketFd);
}

// A host name or dotted IPv4 address: letters, digits, dots, hyphens and
// underscores only, so that it cannot change the meaning of the URL.
bool isUsableHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

std::string errorText(CURLcode result, const char* buffer) {
    return *buffer != '\0' ? std::string(buffer) : std::string(curl().easy_strerror(result));
}

// Thread-local so that a message saved by one call is not overwritten by a
// call on another thread; libcurl writes into it while the handle works.
thread_local char errorBuffer[CURL_ERROR_SIZE];

} // namespace

bool isOnline(const std::string& address) {
    if (curlLibrary() == nullptr) {
        return false;
    }
    CURL* handle = curl().easy_init();
    if (handle == nullptr) {
        return false;
    }
    const bool taken = Options(handle)
                           .set(CURLOPT_URL, address.c_str())
                           .set(CURLOPT_PROTOCOLS_STR, "http,https")
                           .set(CURLOPT_HTTPGET, 1L)
                           .set(CURLOPT_FOLLOWLOCATION, 0L)
                           .set(CURLOPT_NOSIGNAL, 1L)
                           .set(CURLOPT_CONNECTTIMEOUT, probeConnectTimeoutSeconds)
                           .set(CURLOPT_TIMEOUT, probeTimeoutSeconds)
                           .set(CURLOPT_WRITEFUNCTION, discardData)
                           .taken();
    bool online = false;
    if (taken && curl().easy_perform(handle) == CURLE_OK) {
        const std::optional<long> status = responseCode(handle);
        online = status && *status >= 200 && *status < 400;
    }
    curl().easy_cleanup(handle);
    return online;
}

bool isUsableAddress(std::string_view address) {
    return !address.empty() && std::none_of(address.begin(), address.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F || c == '<' || c == '>';
    });
}

void wipe(std::string& text) {
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[i] = 0;
    }
    text.clear();
}

Encryption encryptionNamed(std::string_view name) {
    if (name == "STARTTLS") {
        return Encryption::StartTls;
    }
    if (name == "SSL") {
        return Encryption::Ssl;
    }
    return Encryption::WhenOffered;
}

std::optional<std::string> readCaFile(const std::string& path, std::string& reason) {
    const auto refuse = [&reason](const char* why) {
        reason = why;
        return std::nullopt;
    };
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse("not a regular file");
    }
    if (info.st_size > caFileLimit) {
        return refuse("larger than 1 MB");
    }
    // Opened without waiting, and checked again once open, in case the name
    // was pointed at something else in between.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::string content;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > caFileLimit) {
        close(fd);
        return refuse("changed while it was opened");
    }
    content.resize(static_cast<std::size_t>(caFileLimit) + 1);
    std::size_t sent = 0;
    while (sent < content.size()) {
        const ssize_t n = read(fd, content.data() + sent, content.size() - sent);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    close(fd);
    if (sent > static_cast<std::size_t>(caFileLimit)) {
        return refuse("larger than 1 MB");
    }
    content.resize(sent);
    return content;
}

SmtpSession::~SmtpSession() {
    // At the end of the program a worker may still be inside a connect; its
    // handle is then left to the end of the process rather than pulled away.
    if (mutex_.try_lock()) {
        endSession();
        mutex_.unlock();
    }
}

bool SmtpSession::Connect(const std::string& server, int port, const std::string& login,
                          std::string_view password, const std::string& caCertFile,
                          Encryption encryption, const std::function<bool()>& stillWanted) {
    if (!isUsableHostName(server) || port <= 0 || port > 65535 || !isUsableAddress(login)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    if (stillWanted && !stillWanted()) {
        return false;
    }
    endSession();
    std::string caCerts;
    if (!caCertFile.empty()) {
        std::string reason;
        const auto loaded = readCaFile(caCertFile, reason);
        if (!loaded) {
            std::fprintf(stderr, "verimo: the CA file %s is not used: %s\n", caCertFile.c_str(),
                         reason.c_str());
            return false;
        }
        caCerts = *loaded;
    }
    if (curlLibrary() == nullptr) {
        return false;
    }
    CURL* handle = curl().easy_init();
    if (handle == nullptr) {
        return false;
    }
    std::string plainPassword(password);
    const std::string url = (encryption == Encryption::Ssl ? "smtps://" : "smtp://") + server +
                            ":" + std::to_string(port);
    errorBuffer[0] = '\0';
    curl_blob caBlob{caCerts.data(), caCerts.size(), CURL_BLOB_COPY};
    Options options(handle);
    options.set(CURLOPT_ERRORBUFFER, errorBuffer)
        .set(CURLOPT_URL, url.c_str())
        .set(CURLOPT_PROTOCOLS_STR, "smtp,smtps")
        .set(CURLOPT_USERNAME, login.c_str())
        .set(CURLOPT_PASSWORD, plainPassword.c_str())
        // TLS is always asked for first; CURLUSESSL_TRY would go on in the
        // clear after a refused STARTTLS too, and log in there.
        .set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL))
        .set(CURLOPT_SSL_VERIFYPEER, 1L)
        .set(CURLOPT_SSL_VERIFYHOST, 2L)
        .set(CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(waits_.reply.count()))
        .set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(waits_.connect.count()))
        .set(CURLOPT_NOSIGNAL, 1L)
        .set(CURLOPT_FORBID_REUSE, 0L)
        .set(CURLOPT_MAXCONNECTS, 1L)
        // The logged-in connection waits while the user types, which may
        // take many minutes. libcurl would give up a connection idle for two
        // minutes and then fail every send; only the server may end an idle
        // session.
        .set(CURLOPT_MAXAGE_CONN, std::numeric_limits<long>::max())
        .set(CURLOPT_OPENSOCKETFUNCTION, openSessionSocket)
        .set(CURLOPT_OPENSOCKETDATA, this)
        .set(CURLOPT_CLOSESOCKETFUNCTION, closeSessionSocket)
        .set(CURLOPT_CLOSESOCKETDATA, this)
        .set(CURLOPT_WRITEFUNCTION, discardData)
        // The connect is a transfer of its own: the login happens in its
        // connect phase, and the NOOP proves the logged-in connection answers.
        .set(CURLOPT_CUSTOMREQUEST, "NOOP")
        .set(CURLOPT_NOBODY, 1L);
    wipe(plainPassword);
    if (!caCerts.empty()) {
        // Given as the bytes read above rather than the name, which libcurl
        // would open again on its own; on top of the system's CAs.
        options.set(CURLOPT_CAINFO_BLOB, &caBlob);
    }
    if (!options.taken()) {
        curl().easy_cleanup(handle);
        return false;
    }

    connecting_ = true;
    // libcurl prefers PLAIN when a server offers both; LOGIN goes first here.
    // A server without LOGIN fails that attempt right after EHLO with the
    // EHLO's 2xx as the last reply, unlike a refused login (5xx), and gets
    // one more attempt with PLAIN.
    //
    // libcurl reports a STARTTLS the server does not offer and one it refuses
    // with the same code; only its error text tells them apart. With 尽量 the
    // first (and only the first) gives one more attempt in the clear.
    bool inClear = false;
    CURLcode result = CURLE_OK;
    for (const char* mechanism : {"AUTH=LOGIN", "AUTH=PLAIN"}) {
        if (!options.set(CURLOPT_LOGIN_OPTIONS, mechanism).taken()) {
            break;
        }
        for (;;) {
            errorBuffer[0] = '\0';
            if (!options.set(CURLOPT_FRESH_CONNECT, 1L).taken()) {
                break;
            }
            result = curl().easy_perform(handle);
            const bool notOffered =
                result == CURLE_USE_SSL_FAILED &&
                std::string_view(errorBuffer).starts_with("STARTTLS not supported");
            if (!(notOffered && encryption == Encryption::WhenOffered && !inClear)) {
                break;
            }
            inClear = true;
            options.set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        }
        const std::optional<long> replyCode = responseCode(handle);
        if (!(result == CURLE_LOGIN_DENIED && replyCode && *replyCode / 100 == 2)) {
            break;
        }
    }
    connecting_ = false;
    // The handle keeps no pointer into this call's data.
    options.set(CURLOPT_FRESH_CONNECT, 0L)
        .set(CURLOPT_CUSTOMREQUEST, nullptr)
        .set(CURLOPT_NOBODY, 0L)
        .set(CURLOPT_ERRORBUFFER, nullptr);
    if (!options.taken() || result != CURLE_OK) {
        curl().easy_cleanup(handle);
        return false;
    }
    handle_ = handle;
    return true;
}

bool SmtpSession::isOpen() {
    std::lock_guard lock(mutex_);
    return handle_ != nullptr;
}

int SmtpSession::openSocket(int family, int type, int protocol) {
    if (!connecting_) {
        return -1;
    }
    socket_ = socket(family, type, protocol);
    return socket_;
}

void SmtpSession::socketClosed(int socket) {
    if (socket == socket_) {
        socket_ = -1;
    }
}

std::string SmtpSession::Send(std::string_view subject, std::string_view body,
                              std::string_view recipient, std::string_view sender) {
    if (!isUsableAddress(recipient) || !isUsableAddress(sender)) {
        return "收件人或发件人地址无效";
    }
    std::lock_guard lock(mutex_);
    if (handle_ == nullptr) {
        return "发信会话未连接";
    }
    const std::string mail = composeMail(subject, body, recipient, sender, std::time(nullptr));
    PendingMail pending{mail, 0, {waits_.reply}, false};
    pending.watch.socketFd = socket_;
    const std::string senderAddress = "<" + std::string(sender) + ">";
    const std::string recipientAddress = "<" + std::string(recipient) + ">";
    curl_slist* recipients = curl().slist_append(nullptr, recipientAddress.c_str());
    if (recipients == nullptr) {
        return "内存不足";
    }

    CURL* handle = handle_;
    errorBuffer[0] = '\0';
    std::string error;
    if (Options(handle)
            .set(CURLOPT_ERRORBUFFER, errorBuffer)
            .set(CURLOPT_MAIL_FROM, senderAddress.c_str())
            .set(CURLOPT_MAIL_RCPT, recipients)
            .set(CURLOPT_UPLOAD, 1L)
            .set(CURLOPT_READFUNCTION, readMail)
            .set(CURLOPT_READDATA, &pending)
            // No size is given: with one libcurl would stop reading at the
            // last byte and never ask readMail for the end, where it waits
            // for the upload to drain.
            .set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1))
            .set(CURLOPT_XFERINFOFUNCTION, watchUpload)
            .set(CURLOPT_XFERINFODATA, &pending)
            .set(CURLOPT_NOPROGRESS, 0L)
            .taken()) {
        const CURLcode result = curl().easy_perform(handle);
        if (result != CURLE_OK) {
            error = "发送失败：" + errorText(result, errorBuffer);
        }
    } else {
        error = "发送失败：libcurl 不接受发信的选项";
    }
    // The handle keeps no pointers into this call's data; one that might
    // (an option refused here too) goes with the session.
    const bool cleared = Options(handle)
                             .set(CURLOPT_ERRORBUFFER, nullptr)
                             .set(CURLOPT_MAIL_RCPT, nullptr)
                             .set(CURLOPT_READDATA, nullptr)
                             .set(CURLOPT_NOPROGRESS, 1L)
                             .set(CURLOPT_XFERINFODATA, nullptr)
                             .taken();
    curl().slist_free_all(recipients);
    if (!error.empty() || !cleared) {
        // libcurl has closed a connection whose transfer failed (with QUIT
        // when it still answered); the session ends with it, so that the
        // next send opens a new one.
        endSession();
    }
    return error;
}

void SmtpSession::Quit() {
    std::lock_guard lock(mutex_);
    endSession();
}

void SmtpSession::endSession() {
    if (handle_ != nullptr) {
        // Cleaning up the handle closes its connection, which sends QUIT and
        // waits for the answer within the reply wait.
        curl().easy_cleanup(handle_);
        handle_ = nullptr;
    }
}

bool connectMailSession(SmtpSession& session, const Settings& settings,
                        const std::function<bool()>& stillWanted) {
    if (!isUsableAddress(settings.发信邮箱) || !isUsableAddress(settings.收信邮箱)) {
        return false;
    }
    if (!isOnline(settings.联网检测地址)) {
        return false;
    }
    std::string plainPassword = 解密文本(settings.密码密文, settings.密码密钥);
    const bool connected =
        session.Connect(settings.发信服务器, settings.发信端口, settings.发信邮箱, plainPassword,
                        settings.CA证书文件, encryptionNamed(settings.发信加密), stillWanted);
    wipe(plainPassword);
    return connected;
}

std::string sendSuggestion(SmtpSession& session, const Settings& settings,
                           std::string_view suggestion, std::string_view contactType,
                           std::string_view contactText, const std::function<bool()>& stillWanted) {
    if (!session.isOpen() && !connectMailSession(session, settings, stillWanted)) {
        return "发信会话无法连接";
    }
    return session.Send(suggestionSubject, suggestionBody(suggestion, contactType, contactText),
                        settings.收信邮箱, settings.发信邮箱);
}
