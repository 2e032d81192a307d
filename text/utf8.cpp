/*
 * Tests and repairs UTF-8 in one forward walk over the text. Both public functions ask
 * sequenceLength for the size of the sequence at the current position and step by it. On 0 the
 * test stops with false, while the repair writes U+FFFD and goes on.
 */
#include "text/utf8.h"

namespace verimo::text {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at text[i], or 0 when the bytes
// there do not form one (overlong forms, surrogates and values beyond
// U+10FFFF included).
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    // Bytes past the end read as 0, which is no continuation byte, so a cut sequence such as E2 82
    // fails without a separate length check.
    const auto byte = [&](std::size_t k) -> unsigned char {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return isContinuation(byte(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char second = byte(1);
        // E0 80 to E0 9F would be overlong, and ED A0 upwards would encode surrogates from U+D800.
        const bool secondOk = lead == 0xE0   ? second >= 0xA0 && second <= 0xBF
                              : lead == 0xED ? second >= 0x80 && second <= 0x9F
                                             : isContinuation(second);
        return secondOk && isContinuation(byte(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char second = byte(1);
        // F0 needs 90 or more to reach U+10000; F4 90 would already be U+110000.
        const bool secondOk = lead == 0xF0   ? second >= 0x90 && second <= 0xBF
                              : lead == 0xF4 ? second >= 0x80 && second <= 0x8F
                                             : isContinuation(second);
        return secondOk && isContinuation(byte(2)) && isContinuation(byte(3)) ? 4 : 0;
    }
    return 0;
}

} // namespace

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Skipping a single byte lets the next one be tested afresh: E2 82 41 becomes two
            // U+FFFD and an A.
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

bool isWellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace verimo::text
