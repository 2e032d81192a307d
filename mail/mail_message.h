#pragma once
// The feedback mail as it goes on the wire: a MIME 1.0 single-part plain-text
// message whose body is base64 and whose subject, when it is not plain
// ASCII, is written as RFC 2047 encoded words. Qt-free.
//
// Texts come in as UTF-8. They travel as GBK, labelled "gb2312" as mail
// readers expect (they decode that label as GBK), except where a text holds a
// character GBK has no code for, such as an emoji: then it goes as UTF-8 with
// the label "utf-8", so that nothing the user typed is lost.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The subject of every feedback mail.
inline constexpr std::string_view 建议主题 = "【Verimo】用户建议";

// The body of a feedback mail: "建议内容：", the suggestion, CR LF,
// "建议人联系方式：", then the contact type directly followed by the contact
// text. Line breaks inside the suggestion are kept as they are.
std::string 建议正文(std::string_view 建议, std::string_view 联系类型, std::string_view 联系内容);

// The UTF-8 text in GBK, or nothing when the text holds a character that GBK
// cannot encode or is not valid UTF-8.
std::optional<std::string> 转为GBK(std::string_view 文本);

// Standard base64 (RFC 4648) with padding and without line breaks.
std::string base64编码(std::string_view 字节);

// The value of the Subject field. Printable ASCII that fits on the field's
// line goes as it is; anything else becomes encoded words
// "=?gb2312?B?...?=" (or "=?utf-8?B?...?=", see above), each holding whole
// characters and at most 39 bytes, folded onto continuation lines so that no
// line of the header exceeds 76 characters.
std::string 编码主题(std::string_view 主题);

// The moment in the form of the Date field (RFC 5322) in local time with a
// numeric zone, for example "Thu, 21 Dec 2023 16:01:07 +0800".
std::string 日期文本(std::time_t 时刻);

// The whole message: the header lines From, To, Subject, Date, Reply-To,
// MIME-Version, Content-type and Content-Transfer-Encoding, an empty line and
// the body in base64 lines of at most 76 characters. Every line ends with
// CR LF. The charset is "us-ascii" when every body byte is below 128,
// otherwise "gb2312", or "utf-8" for a body GBK cannot hold. The addresses
// must already have been checked (邮件地址可用 in mail.h).
std::string 组成邮件(std::string_view 主题, std::string_view 正文, std::string_view 收件人,
                     std::string_view 发件人, std::time_t 时刻);
