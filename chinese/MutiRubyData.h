#pragma once
// The built-in table of polyphonic characters: every Mandarin reading of each
// character that has more than one, in table order. Compiled in, built on
// first use and kept until the plug-in unloads.

#include "host/base/Types.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class MutiRubyData {
public:
    MutiRubyData() = delete;

    using Readings = std::vector<std::u32string>;

    // The readings of a polyphonic character, or an empty list for any other code point.
    static Readings GetRuby(const uint32& cp);
    static void Init();
    // The built map, or null while the table is not built. Never builds it.
    static const std::unordered_map<uint32, Readings>* Table() { return rubylist.get(); }

private:
    static std::unique_ptr<std::unordered_map<uint32, Readings>> rubylist;
};
