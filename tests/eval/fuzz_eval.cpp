// Fuzz target: any display text through translate and evaluate in both
// angle modes, and any text straight into the evaluator. Nothing may crash,
// throw or hang, and equals must agree with its parts.

#include "eval/equals.h"
#include "eval/evaluate.h"
#include "eval/translate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TranslateHooks hooks;
    hooks.showMessage = [](const std::string&, const std::string&) {};
    hooks.processPendingEvents = [] {};
    using verimo::eval::AngleUnit;
    for (const AngleUnit unit : {AngleUnit::Degrees, AngleUnit::Radians}) {
        const std::string translated = translate(input, unit, hooks);
        const std::string result = evaluate(translated);
        const std::string shown = equalsResult(input, unit, hooks);
        const bool exponentForm = result.find('E') != std::string::npos;
        if (shown != (exponentForm ? std::string(errorResult) : result))
            std::abort();
    }
    evaluate(input);
    return 0;
}
