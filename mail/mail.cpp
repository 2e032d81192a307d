#include "mail/mail.h"

#include "mail/cipher.h"
#include "mail/curl_library.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <limits>

SmtpSession 发信会话;

namespace {

// Seconds. A reply wait ends after this long without data; the connect phase
// (TCP, greeting, EHLO, STARTTLS, login) as a whole gets the longer limit.
constexpr long replyWaitSeconds = 2;
constexpr long connectTimeoutSeconds = 15;
constexpr long probeConnectTimeoutSeconds = 5;
constexpr long probeTimeoutSeconds = 10;

// The loaded library; only called where a handle exists, so it is there.
const CurlLibrary& curl() {
    return *curlLibrary();
}

std::size_t discardData(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// The message being uploaded by one Send.
struct PendingMail {
    std::string_view text;
    std::size_t sent = 0;
};

std::size_t readMail(char* buffer, std::size_t size, std::size_t count, void* userData) {
    auto* pending = static_cast<PendingMail*>(userData);
    const std::size_t chunk = std::min(size * count, pending->text.size() - pending->sent);
    std::memcpy(buffer, pending->text.data() + pending->sent, chunk);
    pending->sent += chunk;
    return chunk;
}

// Sends go over the connection that Connect left open and nowhere else: when
// it is gone, libcurl would otherwise open and log in to a new one silently.
curl_socket_t openSocket(void* session, curlsocktype, curl_sockaddr* address) {
    if (!static_cast<const SmtpSession*>(session)->mayOpenSocket()) {
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype, address->protocol);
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
    curl().easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl().easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl().easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl().easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, probeConnectTimeoutSeconds);
    curl().easy_setopt(handle, CURLOPT_TIMEOUT, probeTimeoutSeconds);
    curl().easy_setopt(handle, CURLOPT_WRITEFUNCTION, discardData);
    const CURLcode result = curl().easy_perform(handle);
    long statusCode = 0;
    curl().easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &statusCode);
    curl().easy_cleanup(handle);
    return result == CURLE_OK && statusCode >= 200 && statusCode < 400;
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
                          const std::function<bool()>& stillWanted) {
    if (!isUsableHostName(server) || port <= 0 || port > 65535 || !isUsableAddress(login)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    if (stillWanted && !stillWanted()) {
        return false;
    }
    endSession();
    if (curlLibrary() == nullptr) {
        return false;
    }
    CURL* handle = curl().easy_init();
    if (handle == nullptr) {
        return false;
    }
    std::string plainPassword(password);
    const std::string url = "smtp://" + server + ":" + std::to_string(port);
    errorBuffer[0] = '\0';
    curl().easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl().easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl().easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp");
    curl().easy_setopt(handle, CURLOPT_USERNAME, login.c_str());
    curl().easy_setopt(handle, CURLOPT_PASSWORD, plainPassword.c_str());
    wipe(plainPassword);
    curl().easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl().easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl().easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caCertFile.empty()) {
        curl().easy_setopt(handle, CURLOPT_CAINFO, caCertFile.c_str());
    }
    curl().easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, replyWaitSeconds);
    curl().easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl().easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(handle, CURLOPT_FORBID_REUSE, 0L);
    curl().easy_setopt(handle, CURLOPT_MAXCONNECTS, 1L);
    // The logged-in connection waits while the user types, which may take
    // many minutes. libcurl would give up a connection idle for two minutes
    // and then fail every send; only the server may end an idle session.
    curl().easy_setopt(handle, CURLOPT_MAXAGE_CONN, std::numeric_limits<long>::max());
    curl().easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl().easy_setopt(handle, CURLOPT_OPENSOCKETDATA, this);
    curl().easy_setopt(handle, CURLOPT_WRITEFUNCTION, discardData);
    // The connect is a transfer of its own: the login happens in its connect
    // phase, and the NOOP proves the logged-in connection answers.
    curl().easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl().easy_setopt(handle, CURLOPT_NOBODY, 1L);

    connecting_ = true;
    // libcurl prefers PLAIN when a server offers both; LOGIN goes first here.
    // A server without LOGIN fails that attempt right after EHLO with the
    // EHLO's 2xx as the last reply, unlike a refused login (5xx), and gets
    // one more attempt with PLAIN.
    CURLcode result = CURLE_OK;
    for (const char* mechanism : {"AUTH=LOGIN", "AUTH=PLAIN"}) {
        curl().easy_setopt(handle, CURLOPT_LOGIN_OPTIONS, mechanism);
        curl().easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
        result = curl().easy_perform(handle);
        long replyCode = 0;
        curl().easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &replyCode);
        if (!(result == CURLE_LOGIN_DENIED && replyCode / 100 == 2)) {
            break;
        }
    }
    connecting_ = false;
    curl().easy_setopt(handle, CURLOPT_FRESH_CONNECT, 0L);
    curl().easy_setopt(handle, CURLOPT_CUSTOMREQUEST, nullptr);
    curl().easy_setopt(handle, CURLOPT_NOBODY, 0L);
    curl().easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
    if (result != CURLE_OK) {
        curl().easy_cleanup(handle);
        return false;
    }
    handle_ = handle;
    return true;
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
    PendingMail pending{mail};
    const std::string senderPath = "<" + std::string(sender) + ">";
    const std::string recipientPath = "<" + std::string(recipient) + ">";
    curl_slist* recipients = curl().slist_append(nullptr, recipientPath.c_str());
    if (recipients == nullptr) {
        return "内存不足";
    }

    CURL* handle = handle_;
    errorBuffer[0] = '\0';
    curl().easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl().easy_setopt(handle, CURLOPT_MAIL_FROM, senderPath.c_str());
    curl().easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients);
    curl().easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl().easy_setopt(handle, CURLOPT_READFUNCTION, readMail);
    curl().easy_setopt(handle, CURLOPT_READDATA, &pending);
    curl().easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mail.size()));
    const CURLcode result = curl().easy_perform(handle);
    std::string error;
    if (result != CURLE_OK) {
        error = "发送失败：" + errorText(result, errorBuffer);
    }
    // The handle keeps no pointers into this call's data.
    curl().easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
    curl().easy_setopt(handle, CURLOPT_MAIL_RCPT, nullptr);
    curl().easy_setopt(handle, CURLOPT_READDATA, nullptr);
    curl().slist_free_all(recipients);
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

bool connectMailSession(const Settings& settings, const std::function<bool()>& stillWanted) {
    if (!isUsableAddress(settings.发信邮箱) || !isUsableAddress(settings.收信邮箱)) {
        return false;
    }
    if (!isOnline(settings.联网检测地址)) {
        return false;
    }
    std::string plainPassword = 解密文本(settings.密码密文, settings.密码密钥);
    const bool connected =
        发信会话.Connect(settings.发信服务器, settings.发信端口, settings.发信邮箱, plainPassword,
                         settings.CA证书文件, stillWanted);
    wipe(plainPassword);
    return connected;
}

std::string sendSuggestion(const Settings& settings, std::string_view suggestion,
                           std::string_view contactType, std::string_view contactText) {
    return 发信会话.Send(suggestionSubject, suggestionBody(suggestion, contactType, contactText),
                         settings.收信邮箱, settings.发信邮箱);
}
