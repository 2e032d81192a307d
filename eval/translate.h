#pragma once
// Translation of the display text into a plain arithmetic text: symbols
// become ASCII operators, constants become numerals, and every factorial,
// square root, power and function call is computed and written in place.

#include "eval/angle_unit.h"

#include <functional>
#include <string>
#include <string_view>

struct TranslateHooks {
    // Shows a modal message box with an OK button; empty means "show nothing".
    std::function<void(const std::string& text, const std::string& caption)> showMessage;
    // Processes pending user-interface events from inside a long computation.
    std::function<void()> processPendingEvents;
};

// display text (UTF-8); `unit` is how the trigonometric functions read their
// arguments
std::string translate(std::string_view display, verimo::eval::AngleUnit unit,
                      const TranslateHooks& hooks = {});
