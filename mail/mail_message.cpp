#include "mail/mail_message.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace {

// Lines of base64 and of the header stay within the 76 characters that
// RFC 2045 allows for encoded text.
constexpr std::size_t 行长上限 = 76;
// 39 bytes make 52 base64 characters; with "Subject: " and the 13 characters
// around an encoded word the first header line stays within 76.
constexpr std::size_t 编码字字节上限 = 39;

struct 编码后文本 {
    std::string 字节;
    std::string 字符集;
};

bool 全为ASCII(std::string_view 字节) {
    return std::all_of(字节.begin(), 字节.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// GBK when every character fits, otherwise the UTF-8 bytes unchanged.
编码后文本 按GBK或UTF8编码(std::string_view 文本) {
    if (auto gbk = 转为GBK(文本)) {
        return {std::move(*gbk), "gb2312"};
    }
    return {std::string(文本), "utf-8"};
}

// Length of the character that starts at the given byte, so that an encoded
// word never splits one: GBK has lead bytes 0x81 to 0xFE before a trail byte,
// UTF-8 announces the length in its lead byte.
std::size_t 字符长度(std::string_view 字节, std::size_t 位置, bool 是UTF8) {
    const auto b = static_cast<unsigned char>(字节[位置]);
    std::size_t 长度 = 1;
    if (是UTF8) {
        if (b >= 0xF0) {
            长度 = 4;
        } else if (b >= 0xE0) {
            长度 = 3;
        } else if (b >= 0xC0) {
            长度 = 2;
        }
    } else if (b >= 0x81 && b <= 0xFE) {
        长度 = 2;
    }
    return std::min(长度, 字节.size() - 位置);
}

bool 可原样作主题(std::string_view 主题) {
    const bool 可打印 =
        std::all_of(主题.begin(), 主题.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    return 可打印 && std::string_view("Subject: ").size() + 主题.size() <= 行长上限;
}

void 追加base64行(std::string& 邮件, std::string_view 字节) {
    const std::string 编码 = base64编码(字节);
    for (std::size_t i = 0; i < 编码.size(); i += 行长上限) {
        邮件 += std::string_view(编码).substr(i, 行长上限);
        邮件 += "\r\n";
    }
}

} // namespace

std::string 建议正文(std::string_view 建议, std::string_view 联系类型, std::string_view 联系内容) {
    std::string 正文 = "建议内容：";
    正文 += 建议;
    正文 += "\r\n建议人联系方式：";
    正文 += 联系类型;
    正文 += 联系内容;
    return 正文;
}

std::optional<std::string> 转为GBK(std::string_view 文本) {
    iconv_t 转换 = iconv_open("GBK", "UTF-8");
    if (转换 == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // No UTF-8 character needs more bytes in GBK than it has in UTF-8.
    std::string 结果(文本.size() + 4, '\0');
    char* 入 = const_cast<char*>(文本.data());
    std::size_t 入余 = 文本.size();
    char* 出 = 结果.data();
    std::size_t 出余 = 结果.size();
    const std::size_t 状态 = iconv(转换, &入, &入余, &出, &出余);
    iconv_close(转换);
    if (状态 == static_cast<std::size_t>(-1) || 入余 != 0) {
        return std::nullopt;
    }
    结果.resize(结果.size() - 出余);
    return 结果;
}

std::string base64编码(std::string_view 字节) {
    static constexpr char 字母表[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string 结果;
    结果.reserve((字节.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < 字节.size(); i += 3) {
        const unsigned 组 = static_cast<unsigned char>(字节[i]) << 16 |
                            static_cast<unsigned char>(字节[i + 1]) << 8 |
                            static_cast<unsigned char>(字节[i + 2]);
        结果 += 字母表[组 >> 18 & 63];
        结果 += 字母表[组 >> 12 & 63];
        结果 += 字母表[组 >> 6 & 63];
        结果 += 字母表[组 & 63];
    }
    const std::size_t 余 = 字节.size() - i;
    if (余 > 0) {
        unsigned 组 = static_cast<unsigned char>(字节[i]) << 16;
        if (余 == 2) {
            组 |= static_cast<unsigned char>(字节[i + 1]) << 8;
        }
        结果 += 字母表[组 >> 18 & 63];
        结果 += 字母表[组 >> 12 & 63];
        结果 += 余 == 2 ? 字母表[组 >> 6 & 63] : '=';
        结果 += '=';
    }
    return 结果;
}

std::string 编码主题(std::string_view 主题) {
    if (可原样作主题(主题)) {
        return std::string(主题);
    }
    const 编码后文本 编码 = 按GBK或UTF8编码(主题);
    const bool 是UTF8 = 编码.字符集 == "utf-8";
    const std::string_view 字节 = 编码.字节;

    std::string 结果;
    std::size_t 起点 = 0;
    do {
        std::size_t 终点 = 起点;
        while (终点 < 字节.size()) {
            const std::size_t 长度 = 字符长度(字节, 终点, 是UTF8);
            if (终点 - 起点 + 长度 > 编码字字节上限) {
                break;
            }
            终点 += 长度;
        }
        if (!结果.empty()) {
            结果 += "\r\n ";
        }
        结果 += "=?" + 编码.字符集 + "?B?" + base64编码(字节.substr(起点, 终点 - 起点)) + "?=";
        起点 = 终点;
    } while (起点 < 字节.size());
    return 结果;
}

std::string 日期文本(std::time_t 时刻) {
    static constexpr std::array<const char*, 7> 星期 = {"Sun", "Mon", "Tue", "Wed",
                                                        "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> 月份 = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm 时间{};
    localtime_r(&时刻, &时间);
    const long 偏移分钟 = 时间.tm_gmtoff / 60;
    const long 绝对偏移 = 偏移分钟 < 0 ? -偏移分钟 : 偏移分钟;
    char 文本[64];
    std::snprintf(文本, sizeof 文本, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                  星期[时间.tm_wday], 时间.tm_mday, 月份[时间.tm_mon], 时间.tm_year + 1900,
                  时间.tm_hour, 时间.tm_min, 时间.tm_sec, 偏移分钟 < 0 ? '-' : '+', 绝对偏移 / 60,
                  绝对偏移 % 60);
    return 文本;
}

std::string 组成邮件(std::string_view 主题, std::string_view 正文, std::string_view 收件人,
                     std::string_view 发件人, std::time_t 时刻) {
    const 编码后文本 编码 = 按GBK或UTF8编码(正文);
    const std::string 字符集 = 全为ASCII(编码.字节) ? "us-ascii" : 编码.字符集;

    std::string 邮件;
    邮件.reserve(512 + 编码.字节.size() * 4 / 3);
    邮件 += "From: " + std::string(发件人) + "\r\n";
    邮件 += "To: " + std::string(收件人) + "\r\n";
    邮件 += "Subject: " + 编码主题(主题) + "\r\n";
    邮件 += "Date: " + 日期文本(时刻) + "\r\n";
    邮件 += "Reply-To: " + std::string(发件人) + "\r\n";
    邮件 += "MIME-Version: 1.0\r\n";
    邮件 += "Content-type: text/plain; charset=" + 字符集 + "\r\n";
    邮件 += "Content-Transfer-Encoding: base64\r\n";
    邮件 += "\r\n";
    追加base64行(邮件, 编码.字节);
    return 邮件;
}
