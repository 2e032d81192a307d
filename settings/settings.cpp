#include "settings/settings.h"

#include "text/utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <sys/stat.h>

// The settings file is a small INI file in UTF-8:
//
//   ; a comment line (also "#")
//   发信服务器 = smtp.example.com
//   官网地址 = "www.example.com"
//
// Keys are the setting names themselves, at the top level (a [General]
// section is read as the top level too; other sections are skipped). Keys
// and values are trimmed; a value written in double quotes keeps its spaces
// and loses the quotes. Comments are whole lines, because addresses and the
// enciphered password may contain ";" or "#". An empty value, an unknown key,
// a line that is not valid UTF-8, a port outside 1 to 65535 and a 发信加密
// other than STARTTLS, SSL or 尽量 are skipped,
// so the compiled-in default stays in force for that key. When a key is
// given twice, the later line wins.

namespace {

constexpr std::string_view blanks = " \t";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

std::string unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// A port is written in decimal digits only, leading zeros allowed ("0025"
// is 25), and lies in 1 to 65535. (The value is trimmed already; a quoted
// one with spaces is no port.)
std::optional<int> parsePort(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
    // More than five digits after the zeros is past 65535, and past the int.
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    int port = 0;
    for (char c : text)
        port = port * 10 + (c - '0');
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// Stores one value under its key; returns false for an unknown key.
bool assign(Settings& s, std::string_view key, const std::string& value) {
    if (key == "发信加密") {
        if (value == "STARTTLS" || value == "SSL" || value == "尽量")
            s.发信加密 = value;
        return true;
    }
    if (key == "历史记录") {
        if (value == "开" || value == "关")
            s.历史记录 = value == "开";
        return true;
    }
    if (key == "发信端口") {
        if (const auto port = parsePort(value))
            s.发信端口 = *port;
        return true;
    }
    for (const TextSetting& f : textSettings()) {
        if (f.name == key) {
            s.*f.member = value;
            return true;
        }
    }
    return false;
}

void applyLine(Settings& s, std::string_view line, bool& inTopLevel) {
    line = trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#')
        return;
    if (line.front() == '[') {
        inTopLevel = line == "[General]";
        return;
    }
    const auto eq = line.find('=');
    if (!inTopLevel || eq == std::string_view::npos || !verimo::text::isWellFormedUtf8(line))
        return;
    const std::string_view key = trim(line.substr(0, eq));
    const std::string value = unquote(trim(line.substr(eq + 1)));
    if (key.empty() || value.empty())
        return;
    assign(s, key, value);
}

} // namespace

std::span<const TextSetting> textSettings() {
    static const TextSetting texts[] = {
        {"发信服务器", &Settings::发信服务器},     {"发信邮箱", &Settings::发信邮箱},
        {"收信邮箱", &Settings::收信邮箱},         {"密码密文", &Settings::密码密文},
        {"密码密钥", &Settings::密码密钥},         {"官网地址", &Settings::官网地址},
        {"聊天链接地址", &Settings::聊天链接地址}, {"微博地址", &Settings::微博地址},
        {"作者QQ号", &Settings::作者QQ号},         {"作者飞信号", &Settings::作者飞信号},
        {"作者邮箱地址", &Settings::作者邮箱地址}, {"作者微信号", &Settings::作者微信号},
        {"联网检测地址", &Settings::联网检测地址}, {"CA证书文件", &Settings::CA证书文件},
        {"界面语言", &Settings::界面语言},
    };
    return texts;
}

Settings parseSettings(std::string_view text) {
    Settings s;
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom))
        text.remove_prefix(bom.size());
    bool inTopLevel = true;
    // Lines end at LF, CR LF or a lone CR, so that no value of a file with
    // old-style line ends swallows the lines after it, CRs and all.
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        applyLine(s, text.substr(0, end), inTopLevel);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return s;
}

namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first directory of a colon-separated list that holds
// verimo/settings.ini, as that file's path; empty when none does. Relative
// entries are ignored, as the XDG base directory rules ask.
std::string findInDirectories(std::string_view dirs) {
    while (!dirs.empty()) {
        const auto colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        if (dir.starts_with('/')) {
            std::string path(dir);
            if (!path.ends_with('/'))
                path += '/';
            path += "verimo/settings.ini";
            if (isRegularFile(path))
                return path;
        }
        if (colon == std::string_view::npos)
            break;
        dirs.remove_prefix(colon + 1);
    }
    return {};
}

// $VERIMO_SETTINGS when it is set and not empty; else the first
// verimo/settings.ini in $XDG_CONFIG_DIRS (whose default is /etc/xdg); else
// the one in the configuration directory of the installation, where
// "cmake --install" puts the sample file under a prefix such as /usr/local.
// An empty result means no file.
std::string settingsFilePath() {
    if (const char* named = std::getenv("VERIMO_SETTINGS"); named && *named)
        return named;
    std::string_view dirs = "/etc/xdg";
    if (const char* xdg = std::getenv("XDG_CONFIG_DIRS"); xdg && *xdg)
        dirs = xdg;
    std::string path = findInDirectories(dirs);
#ifdef VERIMO_INSTALL_XDG_DIR
    if (path.empty())
        path = findInDirectories(VERIMO_INSTALL_XDG_DIR);
#endif
    return path;
}

} // namespace

Settings readSettings() {
    const std::string path = settingsFilePath();
    if (path.empty() || !isRegularFile(path))
        return {};
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    if (st.st_size > 设置文件上限) {
        std::fprintf(stderr,
                     "verimo: %s is not read: %lld bytes, more than a settings file may have "
                     "(%lld); the built-in settings hold\n",
                     path.c_str(), static_cast<long long>(st.st_size), 设置文件上限);
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    // As much as the file held when it was measured, so never more than the
    // limit, even if it has grown since.
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return {};
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parseSettings(text);
}
