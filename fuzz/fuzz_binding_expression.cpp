// Feeds arbitrary bytes to the binding expression language, as a whole
// expression string of six parts and as single expressions. Besides memory
// errors, it stops when a failure comes back without its reason.

#include "items/binding/BindExpression.h"
#include "items/binding/BindingEvaluation.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    BindExpressionEvaluator evaluator;
    for (int i = 0; i < kBindVariableCount; ++i)
        if (evaluator.Get(static_cast<BindVariable>(i)) == 0)
            evaluator.Set(static_cast<BindVariable>(i), 10 + i);
    // The parts share their variables, as the six parts of one binding do.
    for (const PMString& part : SplitHashList(WideString::FromUTF8(text))) {
        double value = 0;
        std::string error;
        if (!evaluator.Evaluate(part.GetPlatformString(), value, error) && error.empty())
            __builtin_trap();
    }
    double value = 0;
    std::string error;
    if (!evaluator.Evaluate(text, value, error) && error.empty()) __builtin_trap();
    return 0;
}
