#include "mail/cipher.h"

#include <cstddef>

namespace {

int 十六进制数值(char 字符) {
    if (字符 >= '0' && 字符 <= '9') {
        return 字符 - '0';
    }
    if (字符 >= 'A' && 字符 <= 'F') {
        return 字符 - 'A' + 10;
    }
    if (字符 >= 'a' && 字符 <= 'f') {
        return 字符 - 'a' + 10;
    }
    return 0;
}

// The byte at a 1-based position, or 0 past the end of the text.
unsigned char 位置字节(std::string_view 文本, std::size_t 位置) {
    return 位置 <= 文本.size() ? static_cast<unsigned char>(文本[位置 - 1]) : 0;
}

} // namespace

std::string 十六进制转字节集(std::string_view 文本) {
    std::string 字节集;
    字节集.reserve(文本.size() / 2);
    for (std::size_t i = 0; i + 1 < 文本.size(); i += 2) {
        const int 值 = 十六进制数值(文本[i]) * 16 + 十六进制数值(文本[i + 1]);
        字节集.push_back(static_cast<char>(值));
    }
    return 字节集;
}

std::string 解密文本(std::string_view 密文, std::string_view 密钥) {
    const std::string_view 前缀 = 密文.substr(0, 4);
    const std::string_view 正文 = 密文.size() > 4 ? 密文.substr(4) : std::string_view{};
    const std::size_t 密钥长度 = 密钥.size();
    const std::size_t 前缀长度 = 前缀.size();

    std::string 结果;
    结果.reserve(正文.size() / 2);
    std::size_t i = 1;
    std::size_t j = 1;
    for (std::size_t 位置 = 1; 位置 <= 正文.size(); 位置 += 2) {
        const std::string 对 = 十六进制转字节集(正文.substr(位置 - 1, 2));
        const unsigned char v = 对.empty() ? 0 : static_cast<unsigned char>(对[0]);
        const unsigned char c = v ^ 位置字节(密钥, i) ^ 位置字节(前缀, j);
        if (c != 0) {
            结果.push_back(static_cast<char>(c));
        }
        // The positions wrap on reaching the length, not on passing it.
        ++i;
        ++j;
        if (i == 密钥长度) {
            i = 1;
        }
        if (j == 前缀长度) {
            j = 1;
        }
    }
    return 结果;
}
