#pragma once
// The pure part of equals: translate, evaluate, then the result text.

#include "eval/translate.h"

#include <string>
#include <string_view>

// The error text that replaces a result in exponent form.
inline constexpr std::string_view errorResult = "出错";

// translate, evaluate, then a result holding a capital "E" becomes "出错"
std::string equalsResult(std::string_view display, verimo::eval::AngleUnit unit,
                         const TranslateHooks& hooks = {});
