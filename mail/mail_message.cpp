#include "mail/mail_message.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace {

// Lines of base64 and of the header stay within the 76 characters that
// RFC 2045 allows for encoded text.
constexpr std::size_t lineLengthLimit = 76;
// 39 bytes make 52 base64 characters; with "Subject: " and the 13 characters
// around an encoded word the first header line stays within 76.
constexpr std::size_t encodedWordByteLimit = 39;

struct EncodedText {
    std::string bytes;
    std::string charset;
};

bool isAllAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// GB2312 when every character is in it, otherwise the UTF-8 bytes unchanged.
// GBK alone is not enough: a text with characters GBK has beyond GB2312
// (traditional characters, "€") labelled "gb2312" is shown garbled by the
// readers that take the label at its word.
EncodedText encodeGb2312OrUtf8(std::string_view text) {
    if (auto gb2312 = convertText(text, "GB2312")) {
        return {std::move(*gb2312), "gb2312"};
    }
    return {std::string(text), "utf-8"};
}

// Length of the character that starts at the given byte, so that an encoded
// word never splits one: GBK has lead bytes 0x81 to 0xFE before a trail byte,
// UTF-8 announces the length in its lead byte.
std::size_t charLength(std::string_view bytes, std::size_t pos, bool isUtf8) {
    const auto b = static_cast<unsigned char>(bytes[pos]);
    std::size_t length = 1;
    if (isUtf8) {
        if (b >= 0xF0) {
            length = 4;
        } else if (b >= 0xE0) {
            length = 3;
        } else if (b >= 0xC0) {
            length = 2;
        }
    } else if (b >= 0x81 && b <= 0xFE) {
        length = 2;
    }
    return std::min(length, bytes.size() - pos);
}

bool fitsAsPlainSubject(std::string_view subject) {
    const bool printable =
        std::all_of(subject.begin(), subject.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    return printable && std::string_view("Subject: ").size() + subject.size() <= lineLengthLimit;
}

void appendBase64Lines(std::string& mail, std::string_view bytes) {
    const std::string encoded = base64Encode(bytes);
    for (std::size_t i = 0; i < encoded.size(); i += lineLengthLimit) {
        mail += std::string_view(encoded).substr(i, lineLengthLimit);
        mail += "\r\n";
    }
}

} // namespace

std::string suggestionBody(std::string_view suggestion, std::string_view contactType,
                           std::string_view contactText) {
    std::string body = "建议内容：";
    body += suggestion;
    body += "\r\n建议人联系方式：";
    body += contactType;
    body += contactText;
    return body;
}

std::optional<std::string> toGbk(std::string_view text) {
    return convertText(text, "GBK");
}

std::optional<std::string> convertText(std::string_view text, const char* encoding) {
    iconv_t converter = iconv_open(encoding, "UTF-8");
    // iconv_open reports failure as (iconv_t)-1.
    if (converter == reinterpret_cast<iconv_t>(-1)) { // NOLINT(performance-no-int-to-ptr)
        return std::nullopt;
    }
    // No UTF-8 character needs more bytes in GBK or GB2312 than it has in
    // UTF-8.
    std::string result(text.size() + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = result.data();
    std::size_t outLeft = result.size();
    const std::size_t state = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (state == static_cast<std::size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    result.resize(result.size() - outLeft);
    return result;
}

std::string base64Encode(std::string_view bytes) {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string result;
    result.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned group = static_cast<unsigned char>(bytes[i]) << 16 |
                               static_cast<unsigned char>(bytes[i + 1]) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]);
        result += alphabet[group >> 18 & 63];
        result += alphabet[group >> 12 & 63];
        result += alphabet[group >> 6 & 63];
        result += alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) {
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        result += alphabet[group >> 18 & 63];
        result += alphabet[group >> 12 & 63];
        result += rest == 2 ? alphabet[group >> 6 & 63] : '=';
        result += '=';
    }
    return result;
}

std::string encodeSubject(std::string_view subject) {
    if (fitsAsPlainSubject(subject)) {
        return std::string(subject);
    }
    const EncodedText encoded = encodeGb2312OrUtf8(subject);
    const bool isUtf8 = encoded.charset == "utf-8";
    const std::string_view bytes = encoded.bytes;

    std::string result;
    std::size_t start = 0;
    do {
        std::size_t stop = start;
        while (stop < bytes.size()) {
            const std::size_t length = charLength(bytes, stop, isUtf8);
            if (stop - start + length > encodedWordByteLimit) {
                break;
            }
            stop += length;
        }
        if (!result.empty()) {
            result += "\r\n ";
        }
        result +=
            "=?" + encoded.charset + "?B?" + base64Encode(bytes.substr(start, stop - start)) + "?=";
        start = stop;
    } while (start < bytes.size());
    return result;
}

std::string dateText(std::time_t when) {
    static constexpr std::array<const char*, 7> weekdays = {"Sun", "Mon", "Tue", "Wed",
                                                            "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&when, &local);
    const long offsetMinutes = local.tm_gmtoff / 60;
    const long absOffset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                  weekdays[local.tm_wday], local.tm_mday, months[local.tm_mon],
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                  offsetMinutes < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
    return text;
}

std::string composeMail(std::string_view subject, std::string_view body, std::string_view recipient,
                        std::string_view sender, std::time_t when) {
    const EncodedText encoded = encodeGb2312OrUtf8(body);
    const std::string charset = isAllAscii(encoded.bytes) ? "us-ascii" : encoded.charset;

    std::string mail;
    mail.reserve(512 + encoded.bytes.size() * 4 / 3);
    mail += "From: " + std::string(sender) + "\r\n";
    mail += "To: " + std::string(recipient) + "\r\n";
    mail += "Subject: " + encodeSubject(subject) + "\r\n";
    mail += "Date: " + dateText(when) + "\r\n";
    mail += "Reply-To: " + std::string(sender) + "\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Content-type: text/plain; charset=" + charset + "\r\n";
    mail += "Content-Transfer-Encoding: base64\r\n";
    mail += "\r\n";
    appendBase64Lines(mail, encoded.bytes);
    return mail;
}
