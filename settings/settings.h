#pragma once
// Installation settings of the calculator: the feedback-mail account, the web
// addresses and the author's contact IDs. They are read once at start-up from
// an INI file (see readSettings) and never written. Every text is UTF-8.
//
// This header is free of Qt so that the mail layer can use it.

#include <span>
#include <string>
#include <string_view>

struct Settings {
    std::string 发信服务器 = "smtp.example.com";
    int 发信端口 = 25;
    std::string 发信邮箱 = "feedback@example.com";
    std::string 收信邮箱 = "author@example.com";
    std::string 密码密文;
    std::string 密码密钥;
    std::string 官网地址 = "www.example.com";
    std::string 聊天链接地址 = "https://chat.example.com/?uin=10000";
    std::string 微博地址 = "https://weibo.example.com/verimo";
    std::string 作者QQ号 = "10000";
    std::string 作者飞信号 = "20000";
    std::string 作者邮箱地址 = "author@example.com";
    std::string 作者微信号 = "verimo";
    // Address of the page fetched to tell whether the machine is online.
    std::string 联网检测地址 = "http://www.example.com/";
    // An extra CA certificate file trusted for the mail server's TLS; empty
    // for the system's store only.
    std::string CA证书文件;
    // How the mail session is protected: "STARTTLS" (TLS required, by
    // STARTTLS), "SSL" (TLS from the first byte, usually port 465) or "尽量"
    // (STARTTLS whenever the server offers it; a session in the clear only
    // with a server that offers no STARTTLS at all). Other values are not
    // taken.
    std::string 发信加密 = "尽量";
    // "开" (true): every result of equals is kept in the history file; "关":
    // nothing is recorded or written.
    bool 历史记录 = true;
    // The language of the window's texts: "自动" (the desktop's languages),
    // "简体中文", or a language with a catalogue by its own name ("繁體中文",
    // "English"); the window reads any other word as "自动".
    std::string 界面语言 = "自动";

    bool operator==(const Settings&) const = default;
};

// The largest settings file that is read; a larger one is not a settings
// file of this program, and reading it whole at start would only cost time.
inline constexpr long long 设置文件上限 = 1 << 20;

// Reads the settings file named by $VERIMO_SETTINGS, else verimo/settings.ini
// in the system configuration directories. Missing files, unreadable files,
// files over 设置文件上限 and bad values leave the defaults above in place;
// this never fails. A file that is not read says why on standard error.
Settings readSettings();

// The settings that take any text, by the name the file gives them (the
// others: 发信端口, 发信加密 and 历史记录, whose values are checked).
struct TextSetting {
    std::string_view name;
    std::string Settings::*member;
};
std::span<const TextSetting> textSettings();

// Reads the text of a settings file (the format is described in
// settings.cpp). Every text gives settings: what is not understood is
// skipped.
Settings parseSettings(std::string_view text);
