#pragma once
// The enciphering direction of the mail-password cipher, for the tests only:
// the program itself can only decipher. It makes a stored text from a
// password, a key and a four-character prefix with the same XOR and the same
// cycles as 解密文本, each byte written as two uppercase hexadecimal digits.

#include <cstddef>
#include <string>
#include <string_view>

namespace ciphertest {

inline unsigned char byteAt(std::string_view text, std::size_t position) {
    return position <= text.size() ? static_cast<unsigned char>(text[position - 1]) : 0;
}

inline std::string encipher(std::string_view password, std::string_view key,
                            std::string_view prefix) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string stored(prefix);
    std::size_t i = 1;
    std::size_t j = 1;
    for (const char c : password) {
        const unsigned char v = static_cast<unsigned char>(c) ^ byteAt(key, i) ^ byteAt(prefix, j);
        stored += digits[v >> 4];
        stored += digits[v & 15];
        ++i;
        ++j;
        if (i == key.size()) {
            i = 1;
        }
        if (j == prefix.size()) {
            j = 1;
        }
    }
    return stored;
}

} // namespace ciphertest
