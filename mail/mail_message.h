#pragma once
// The feedback mail as it goes on the wire: a MIME 1.0 single-part plain-text
// message whose body is base64 and whose subject, when it is not plain
// ASCII, is written as RFC 2047 encoded words. Qt-free.
//
// Texts come in as UTF-8. They travel as GB2312, labelled "gb2312", when
// every character is in GB2312; a text with any other character (an emoji,
// "€", a traditional character such as "體") goes as UTF-8 with the label
// "utf-8", so that no mail reader shows what the user typed garbled.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The subject of every feedback mail.
inline constexpr std::string_view suggestionSubject = "【Verimo】用户建议";

// The body of a feedback mail: "建议内容：", the suggestion, CR LF,
// "建议人联系方式：", then the contact type directly followed by the contact
// text. Line breaks inside the suggestion are kept as they are.
std::string suggestionBody(std::string_view suggestion, std::string_view contactType,
                           std::string_view contactText);

// The UTF-8 text in GBK, or nothing when the text holds a character that GBK
// cannot encode or is not valid UTF-8.
std::optional<std::string> toGbk(std::string_view text);

// The UTF-8 text in the iconv encoding named, or nothing when a character has
// no code there or the text is not valid UTF-8.
std::optional<std::string> convertText(std::string_view text, const char* encoding);

// Standard base64 (RFC 4648) with padding and without line breaks.
std::string base64Encode(std::string_view bytes);

// The value of the Subject field. Printable ASCII that fits on the field's
// line goes as it is; anything else becomes encoded words
// "=?gb2312?B?...?=" (or "=?utf-8?B?...?=", see above), each holding whole
// characters and at most 39 bytes, folded onto continuation lines so that no
// line of the header exceeds 76 characters.
std::string encodeSubject(std::string_view subject);

// The moment in the form of the Date field (RFC 5322) in local time with a
// numeric zone, for example "Thu, 21 Dec 2023 16:01:07 +0800".
std::string dateText(std::time_t when);

// The whole message: the header lines From, To, Subject, Date, Reply-To,
// MIME-Version, Content-type and Content-Transfer-Encoding, an empty line and
// the body in base64 lines of at most 76 characters. Every line ends with
// CR LF. The charset is "us-ascii" when every body byte is below 128,
// otherwise "gb2312", or "utf-8" for a body GB2312 cannot hold. The addresses
// must already have been checked (isUsableAddress in mail.h).
std::string composeMail(std::string_view subject, std::string_view body, std::string_view recipient,
                        std::string_view sender, std::time_t when);
