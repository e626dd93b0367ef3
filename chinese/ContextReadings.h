#pragma once
// Readings that a character takes from the words around it, where no word of
// the dictionary holds it and its reading on its own would be wrong: an
// adjective after a word of degree (很长 cháng, not the zhǎng of 长大), a
// measure word after a number (一行字 háng, 一只 zhī, 万重山 chóng), a verb
// that ends its clause (照我还 huán: the adverb hái never does), and a
// character whose other reading lives only in words of the dictionary (弹
// alone is the verb tán; dàn is the 弹 of 子弹 and 炸弹; 尽 alone is jìn, jǐn
// the 尽 of 尽管 and 尽快; 泊 alone is bó, pō the 泊 of 湖泊).

#include "chinese/WordSegmenter.h"
#include "host/base/Types.h"

#include <string_view>
#include <vector>

class ContextReadings {
public:
    ContextReadings() = delete;

    // Sets the syllable (as WordReadings::ReadIn gives them) of each
    // character of run whose context gives it a reading of its own. words is
    // run's cut; endsClause tells that the run ends its clause (the text ends
    // there, or punctuation or a space follows).
    static void Apply(std::u32string_view run, const std::vector<WordSegmenter::Word>& words,
                      bool endsClause, uint16* syllables);

    // Every reading the rules give is one of the built-in syllables.
    static bool AllReadingsKnown();
};
