/*
 * Decodes a hexadecimal text and XORs it with two repeating byte strings. 解密文本 splits off the
 * prefix, passes the body pair by pair through 十六进制转字节集 and takes the other two bytes of each step
 * from byteAt.
 */
#include "mail/cipher.h"

#include <cstddef>

namespace {

int hexValue(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    return 0;
}

// The byte at a 1-based position, or 0 past the end of the text.
unsigned char byteAt(std::string_view text, std::size_t pos) {
    // pos must be at least 1: 0 would pass the test and then index outside the text.
    return pos <= text.size() ? static_cast<unsigned char>(text[pos - 1]) : 0;
}

} // namespace

std::string 十六进制转字节集(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int value = hexValue(text[i]) * 16 + hexValue(text[i + 1]);
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

std::string 解密文本(std::string_view cipherText, std::string_view key) {
    const std::string_view prefix = cipherText.substr(0, 4);
    // substr throws when its start lies past the end, so a shorter text gets an empty body.
    const std::string_view body = cipherText.size() > 4 ? cipherText.substr(4) : std::string_view{};
    const std::size_t keyLength = key.size();
    const std::size_t prefixLength = prefix.size();

    std::string result;
    result.reserve(body.size() / 2);
    std::size_t i = 1;
    std::size_t j = 1;
    for (std::size_t pos = 1; pos <= body.size(); pos += 2) {
        const std::string hexPair = 十六进制转字节集(body.substr(pos - 1, 2));
        const unsigned char v = hexPair.empty() ? 0 : static_cast<unsigned char>(hexPair[0]);
        // The pair "52" with key byte 0x31 and prefix byte 0x32 gives 0x52 ^ 0x31 = 0x63, then
        // 0x63 ^ 0x32 = 0x51, "Q".
        const unsigned char c = v ^ byteAt(key, i) ^ byteAt(prefix, j);
        if (c != 0) {
            result.push_back(static_cast<char>(c));
        }
        // The positions wrap on reaching the length, not on passing it.
        ++i;
        ++j;
        // With a key of three bytes i runs 1, 2, 1, 2.
        if (i == keyLength) {
            i = 1;
        }
        if (j == prefixLength) {
            j = 1;
        }
    }
    return result;
}
