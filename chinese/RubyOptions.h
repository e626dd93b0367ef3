#pragma once
// What the ruby panel hands its workers: the reading form, what to keep of
// text that is not an ideograph, the style filters and the loaded overrides.

#include "host/base/UID.h"
#include "host/base/WideString.h"

#include <map>
#include <memory>

enum RubyForm : int32 {
    kRubyPinyin = 0,
    kRubyPinyinCapital = 1,
    kRubyPinyinUpper = 2,
    kRubyZhuyin = 3
};

struct RubyOptions {
    int32 form = kRubyPinyin;
    bool16 keepLetters = kFalse;
    bool16 keepNumbers = kFalse;
    bool16 keepPunctuation = kFalse;
    UIDRef paragraphStyle = kInvalidUIDRef;
    UIDRef characterStyle = kInvalidUIDRef;
};

// The override lists the user loaded; each map is null until a list is loaded.
struct RubyOverrides {
    std::unique_ptr<std::map<uint32, WideString>> chars;
    std::unique_ptr<std::map<WideString, WideString>> words;
};
