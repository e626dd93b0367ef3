// Feeds arbitrary bytes, read as UTF-8, to the GREP translator and the change
// text parser, and runs what compiles against a sample of story text. Besides
// memory errors it stops when a refused pattern gives no reason, when an
// accepted one gives no pattern, or when a hit falls outside the text or is
// empty. The engine's own limits turn runaway patterns into errors, not hangs.

#include "host/text/find/FindMatcher.h"
#include "host/text/find/GrepTranslator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace qhost::find;

const WideString& SampleText() {
    static const WideString text =
        WideString::FromUTF8("中文English混排, 12年\r第二段：“引号”（括号）a𠀀b ~tilde\r");
    return text;
}

const StoryChars& Sample() {
    static const StoryChars sample(SampleText().Units(), {});
    return sample;
}

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const WideString text =
        WideString::FromUTF8(std::string_view(reinterpret_cast<const char*>(data), size));
    const GrepTranslation grep = TranslateGrep(text);
    Check(grep.Ok() ? !grep.pattern.empty() : !grep.error.empty());
    const ChangeTemplate change = ParseChangeText(text, true);
    Check(change.Ok() || !change.error.empty());

    FindChangeModeOptions options;
    options.findText = text;
    options.changeText = text;
    options.widthSensitive = size % 2 == 0;
    std::string error;
    const auto matcher = FindMatcher::Create(kGrepSearch, options, &error);
    if (!matcher) {
        Check(!error.empty());
        return 0;
    }
    const StoryChars& sample = Sample();
    const auto length = static_cast<int32>(SampleText().Units().size());
    FindHit hit;
    int32 from = 0;
    for (int guard = 0; guard < 64 && from < length; ++guard) {
        error.clear();
        if (matcher->Search(sample, from, 0, length, &hit, &error) != SearchOutcome::kHit) break;
        Check(hit.start >= from && hit.start < hit.end && hit.end <= length);
        matcher->Expand(hit, SampleText());
        from = hit.end;
    }
    return 0;
}
