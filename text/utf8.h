#pragma once
// UTF-8 well-formedness: the test that the settings and history readers
// apply to each line, and the repair that the translation applies to the
// display text before it searches it for multi-byte symbols.

#include <string>
#include <string_view>

namespace verimo::text {

// true when the text is well-formed UTF-8 throughout: no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
bool isWellFormedUtf8(std::string_view text);

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD, so that
// later searches for multi-byte characters always meet whole characters.
std::string validUtf8(std::string_view text);

} // namespace verimo::text
