#pragma once
// The ruby override lists a user prepares in an editor: one key, a tab and
// its reading per line. A one-character key gives that character's reading
// everywhere; a longer key gives the ruby of that word.

#include "chinese/RubyOptions.h"
#include "host/base/K2Vector.h"

#include <filesystem>

struct RubyOverrideLoad {
    int32 lines = 0;           // lines read from the file
    K2Vector<int32> unfitting; // line numbers (from 1) whose reading does not fit
};

// Merges the file's lines into the lists (creating them), a later line
// winning. A one-character key whose reading is more than one syllable is
// left out; a word whose syllables do not match its characters is kept (as
// one group it stays readable) — both are reported in `unfitting`.
RubyOverrideLoad MergeRubyOverrides(const std::filesystem::path& file, RubyOverrides& lists);
// The lists as the panel's field shows them: characters, then words; each
// entry key, tab, reading, carriage return.
WideString RubyOverridesText(const RubyOverrides& lists);
