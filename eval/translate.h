#pragma once
// Translation of the display text into a plain arithmetic text: symbols
// become ASCII operators, constants become numerals, and every factorial,
// square root, power and function call is computed and written in place.

#include <functional>
#include <string>
#include <string_view>

struct TranslateHooks {
    // Shows a modal message box with an OK button; empty means "show nothing".
    std::function<void(const std::string& text, const std::string& caption)> showMessage;
    // Processes pending user-interface events from inside a long computation.
    std::function<void()> processPendingEvents;
};

// display text (UTF-8), angle mode "角度制" or "弧度制" (anything but "弧度制" is degrees)
std::string translate(std::string_view display, std::string_view angleMode,
                      const TranslateHooks& hooks = {});
