#pragma once
// Cuts a run of ideographs into the built-in list's words as the segmenters
// of the field do: of every way to cut the run into listed words and single
// characters, the one whose words are most probable together, each word's
// probability its share of a large word list. Cutting by dictionary presence
// alone takes the longest word it finds and so misreads 长江边上 as 长 江边 上
// and 弹钢琴 as 弹钢 琴; by probability they come out 长江 边上 and 弹 钢琴.

#include "host/base/Types.h"

#include <string_view>
#include <vector>

class WordSegmenter {
public:
    WordSegmenter() = delete;

    // One word of a cut: how many characters it takes, and its entry in the
    // list (kNoEntry for a character standing on its own).
    struct Word {
        uint32 length;
        int32 entry;
    };
    static constexpr int32 kNoEntry = -1;

    // The words of run in text order: the cut with the least total cost, the
    // longer word where two cost the same. A character outside the list's
    // range (RubyData::Contains) stands alone.
    static void Cut(std::u32string_view run, std::vector<Word>& words);

    // The list's entry for the whole of text, or kNoEntry.
    static int32 EntryOf(std::u32string_view text);
};
