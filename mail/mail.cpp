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
constexpr long 回复等待秒 = 2;
constexpr long 连接限时秒 = 15;
constexpr long 检测连接限时秒 = 5;
constexpr long 检测限时秒 = 10;

// The loaded library; only called where a handle exists, so it is there.
const CurlLibrary& curl() {
    return *curlLibrary();
}

std::size_t 丢弃数据(char*, std::size_t 大小, std::size_t 个数, void*) {
    return 大小 * 个数;
}

// The message being uploaded by one Send.
struct 待发数据 {
    std::string_view 文本;
    std::size_t 已读 = 0;
};

std::size_t 读出邮件(char* 缓冲, std::size_t 大小, std::size_t 个数, void* 数据) {
    auto* 待发 = static_cast<待发数据*>(数据);
    const std::size_t 份量 = std::min(大小 * 个数, 待发->文本.size() - 待发->已读);
    std::memcpy(缓冲, 待发->文本.data() + 待发->已读, 份量);
    待发->已读 += 份量;
    return 份量;
}

// Sends go over the connection that Connect left open and nowhere else: when
// it is gone, libcurl would otherwise open and log in to a new one silently.
curl_socket_t 打开套接字(void* 会话, curlsocktype, curl_sockaddr* 地址) {
    if (!static_cast<const SmtpSession*>(会话)->mayOpenSocket()) {
        return CURL_SOCKET_BAD;
    }
    return socket(地址->family, 地址->socktype, 地址->protocol);
}

// A host name or dotted IPv4 address: letters, digits, dots, hyphens and
// underscores only, so that it cannot change the meaning of the URL.
bool 主机名可用(std::string_view 主机) {
    return !主机.empty() && std::all_of(主机.begin(), 主机.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

std::string 错误说明(CURLcode 结果, const char* 缓冲) {
    return *缓冲 != '\0' ? std::string(缓冲) : std::string(curl().easy_strerror(结果));
}

// Thread-local so that a message saved by one call is not overwritten by a
// call on another thread; libcurl writes into it while the handle works.
thread_local char 错误缓冲[CURL_ERROR_SIZE];

} // namespace

bool 联网检测(const std::string& 地址) {
    if (curlLibrary() == nullptr) {
        return false;
    }
    CURL* 句柄 = curl().easy_init();
    if (句柄 == nullptr) {
        return false;
    }
    curl().easy_setopt(句柄, CURLOPT_URL, 地址.c_str());
    curl().easy_setopt(句柄, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(句柄, CURLOPT_HTTPGET, 1L);
    curl().easy_setopt(句柄, CURLOPT_FOLLOWLOCATION, 0L);
    curl().easy_setopt(句柄, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(句柄, CURLOPT_CONNECTTIMEOUT, 检测连接限时秒);
    curl().easy_setopt(句柄, CURLOPT_TIMEOUT, 检测限时秒);
    curl().easy_setopt(句柄, CURLOPT_WRITEFUNCTION, 丢弃数据);
    const CURLcode 结果 = curl().easy_perform(句柄);
    long 状态码 = 0;
    curl().easy_getinfo(句柄, CURLINFO_RESPONSE_CODE, &状态码);
    curl().easy_cleanup(句柄);
    return 结果 == CURLE_OK && 状态码 >= 200 && 状态码 < 400;
}

bool 邮件地址可用(std::string_view 地址) {
    return !地址.empty() && std::none_of(地址.begin(), 地址.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F || c == '<' || c == '>';
    });
}

void 擦除(std::string& 文本) {
    volatile char* 字节 = 文本.data();
    for (std::size_t i = 0; i < 文本.size(); ++i) {
        字节[i] = 0;
    }
    文本.clear();
}

SmtpSession::~SmtpSession() {
    // At the end of the program a worker may still be inside a connect; its
    // handle is then left to the end of the process rather than pulled away.
    if (锁_.try_lock()) {
        结束会话();
        锁_.unlock();
    }
}

bool SmtpSession::Connect(const std::string& server, int port, const std::string& login,
                          std::string_view password, const std::string& caCertFile,
                          const std::function<bool()>& stillWanted) {
    if (!主机名可用(server) || port <= 0 || port > 65535 || !邮件地址可用(login)) {
        return false;
    }
    std::lock_guard 锁(锁_);
    if (stillWanted && !stillWanted()) {
        return false;
    }
    结束会话();
    if (curlLibrary() == nullptr) {
        return false;
    }
    CURL* 句柄 = curl().easy_init();
    if (句柄 == nullptr) {
        return false;
    }
    std::string 密码(password);
    const std::string 网址 = "smtp://" + server + ":" + std::to_string(port);
    错误缓冲[0] = '\0';
    curl().easy_setopt(句柄, CURLOPT_ERRORBUFFER, 错误缓冲);
    curl().easy_setopt(句柄, CURLOPT_URL, 网址.c_str());
    curl().easy_setopt(句柄, CURLOPT_PROTOCOLS_STR, "smtp");
    curl().easy_setopt(句柄, CURLOPT_USERNAME, login.c_str());
    curl().easy_setopt(句柄, CURLOPT_PASSWORD, 密码.c_str());
    擦除(密码);
    curl().easy_setopt(句柄, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl().easy_setopt(句柄, CURLOPT_SSL_VERIFYPEER, 1L);
    curl().easy_setopt(句柄, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caCertFile.empty()) {
        curl().easy_setopt(句柄, CURLOPT_CAINFO, caCertFile.c_str());
    }
    curl().easy_setopt(句柄, CURLOPT_SERVER_RESPONSE_TIMEOUT, 回复等待秒);
    curl().easy_setopt(句柄, CURLOPT_CONNECTTIMEOUT, 连接限时秒);
    curl().easy_setopt(句柄, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(句柄, CURLOPT_FORBID_REUSE, 0L);
    curl().easy_setopt(句柄, CURLOPT_MAXCONNECTS, 1L);
    // The logged-in connection waits while the user types, which may take
    // many minutes. libcurl would give up a connection idle for two minutes
    // and then fail every send; only the server may end an idle session.
    curl().easy_setopt(句柄, CURLOPT_MAXAGE_CONN, std::numeric_limits<long>::max());
    curl().easy_setopt(句柄, CURLOPT_OPENSOCKETFUNCTION, 打开套接字);
    curl().easy_setopt(句柄, CURLOPT_OPENSOCKETDATA, this);
    curl().easy_setopt(句柄, CURLOPT_WRITEFUNCTION, 丢弃数据);
    // The connect is a transfer of its own: the login happens in its connect
    // phase, and the NOOP proves the logged-in connection answers.
    curl().easy_setopt(句柄, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl().easy_setopt(句柄, CURLOPT_NOBODY, 1L);

    连接中_ = true;
    // libcurl prefers PLAIN when a server offers both; LOGIN goes first here.
    // A server without LOGIN fails that attempt right after EHLO with the
    // EHLO's 2xx as the last reply, unlike a refused login (5xx), and gets
    // one more attempt with PLAIN.
    CURLcode 结果 = CURLE_OK;
    for (const char* 方式 : {"AUTH=LOGIN", "AUTH=PLAIN"}) {
        curl().easy_setopt(句柄, CURLOPT_LOGIN_OPTIONS, 方式);
        curl().easy_setopt(句柄, CURLOPT_FRESH_CONNECT, 1L);
        结果 = curl().easy_perform(句柄);
        long 回复码 = 0;
        curl().easy_getinfo(句柄, CURLINFO_RESPONSE_CODE, &回复码);
        if (!(结果 == CURLE_LOGIN_DENIED && 回复码 / 100 == 2)) {
            break;
        }
    }
    连接中_ = false;
    curl().easy_setopt(句柄, CURLOPT_FRESH_CONNECT, 0L);
    curl().easy_setopt(句柄, CURLOPT_CUSTOMREQUEST, nullptr);
    curl().easy_setopt(句柄, CURLOPT_NOBODY, 0L);
    curl().easy_setopt(句柄, CURLOPT_ERRORBUFFER, nullptr);
    if (结果 != CURLE_OK) {
        curl().easy_cleanup(句柄);
        return false;
    }
    句柄_ = 句柄;
    return true;
}

std::string SmtpSession::Send(std::string_view subject, std::string_view body,
                              std::string_view recipient, std::string_view sender) {
    if (!邮件地址可用(recipient) || !邮件地址可用(sender)) {
        return "收件人或发件人地址无效";
    }
    std::lock_guard 锁(锁_);
    if (句柄_ == nullptr) {
        return "发信会话未连接";
    }
    const std::string 邮件 = 组成邮件(subject, body, recipient, sender, std::time(nullptr));
    待发数据 待发{邮件};
    const std::string 发件人 = "<" + std::string(sender) + ">";
    const std::string 收件人 = "<" + std::string(recipient) + ">";
    curl_slist* 收件人表 = curl().slist_append(nullptr, 收件人.c_str());
    if (收件人表 == nullptr) {
        return "内存不足";
    }

    CURL* 句柄 = 句柄_;
    错误缓冲[0] = '\0';
    curl().easy_setopt(句柄, CURLOPT_ERRORBUFFER, 错误缓冲);
    curl().easy_setopt(句柄, CURLOPT_MAIL_FROM, 发件人.c_str());
    curl().easy_setopt(句柄, CURLOPT_MAIL_RCPT, 收件人表);
    curl().easy_setopt(句柄, CURLOPT_UPLOAD, 1L);
    curl().easy_setopt(句柄, CURLOPT_READFUNCTION, 读出邮件);
    curl().easy_setopt(句柄, CURLOPT_READDATA, &待发);
    curl().easy_setopt(句柄, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(邮件.size()));
    const CURLcode 结果 = curl().easy_perform(句柄);
    std::string 错误;
    if (结果 != CURLE_OK) {
        错误 = "发送失败：" + 错误说明(结果, 错误缓冲);
    }
    // The handle keeps no pointers into this call's data.
    curl().easy_setopt(句柄, CURLOPT_ERRORBUFFER, nullptr);
    curl().easy_setopt(句柄, CURLOPT_MAIL_RCPT, nullptr);
    curl().easy_setopt(句柄, CURLOPT_READDATA, nullptr);
    curl().slist_free_all(收件人表);
    return 错误;
}

void SmtpSession::Quit() {
    std::lock_guard 锁(锁_);
    结束会话();
}

void SmtpSession::结束会话() {
    if (句柄_ != nullptr) {
        // Cleaning up the handle closes its connection, which sends QUIT and
        // waits for the answer within the reply wait.
        curl().easy_cleanup(句柄_);
        句柄_ = nullptr;
    }
}

bool 连接发信会话(const Settings& 设置, const std::function<bool()>& stillWanted) {
    if (!邮件地址可用(设置.发信邮箱) || !邮件地址可用(设置.收信邮箱)) {
        return false;
    }
    if (!联网检测(设置.联网检测地址)) {
        return false;
    }
    std::string 密码 = 解密文本(设置.密码密文, 设置.密码密钥);
    const bool 成功 = 发信会话.Connect(设置.发信服务器, 设置.发信端口, 设置.发信邮箱, 密码,
                                       设置.CA证书文件, stillWanted);
    擦除(密码);
    return 成功;
}

std::string 发送建议(const Settings& 设置, std::string_view 建议, std::string_view 联系类型,
                     std::string_view 联系内容) {
    return 发信会话.Send(建议主题, 建议正文(建议, 联系类型, 联系内容), 设置.收信邮箱,
                         设置.发信邮箱);
}
