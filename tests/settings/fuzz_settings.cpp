// Fuzz target: any bytes as the settings file. Reading never fails and
// gives only values the program can use (a port of 1 to 65535, one of the
// three ways of TLS); the settings read, written back as a file, read the
// same; line ends and a line added at the end change nothing else.

#include "settings/settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

// The settings as a file, every text in double quotes so that its spaces stay.
std::string fileOf(const Settings& s) {
    std::string text = "; written back\n发信端口 = " + std::to_string(s.发信端口) + "\n";
    text += s.历史记录 ? "历史记录 = 开\n" : "历史记录 = 关\n";
    text += "发信加密 = " + s.发信加密 + "\n";
    for (const TextSetting& f : textSettings()) {
        text += f.name;
        text += " = \"";
        text += s.*f.member;
        text += "\"\n";
    }
    return text;
}

std::string withCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const Settings s = parseSettings(input);
    require(s.发信端口 >= 1 && s.发信端口 <= 65535);
    require(s.发信加密 == "STARTTLS" || s.发信加密 == "SSL" || s.发信加密 == "尽量");
    for (const std::string* text : {&s.发信服务器, &s.官网地址, &s.作者QQ号, &s.CA证书文件})
        require(text->find_first_of("\r\n") == std::string::npos);

    require(parseSettings(fileOf(s)) == s);
    require(parseSettings(withCrLf(input)) == s);

    Settings added = s;
    added.作者QQ号 = "fuzz 42";
    require(parseSettings(input + "\n[General]\n作者QQ号 = \"fuzz 42\"\n") == added);
    return 0;
}
