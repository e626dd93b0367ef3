#pragma once
// Finding text by style: runs of a character style, paragraphs of a paragraph
// style, character-style runs inside paragraphs of a paragraph style. Ranges
// never include a paragraph's end; touching ranges of one search merge.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/text/story/TextTypes.h"

#include <utility>

class ITextModel;

struct StyledRangeRecord {
    int16 level = 0;
    TextRange range;
    bool operator==(const StyledRangeRecord&) const = default;
};

void CollectCharStyleRuns(ITextModel* model, UID charStyle, K2Vector<TextRange>& out);
void CollectCharStyleRunsInRange(ITextModel* model, const TextRange& range, UID charStyle,
                                 K2Vector<TextRange>& out);
void CollectCharStyleRunsInParaStyle(ITextModel* model, UID charStyle, UID paraStyle,
                                     K2Vector<TextRange>& out);
void CollectCharStyleRunsInParaStyleRange(ITextModel* model, const TextRange& range, UID charStyle,
                                          UID paraStyle, K2Vector<TextRange>& out);
void CollectParaStyleParagraphs(ITextModel* model, const TextRange& range, UID paraStyle,
                                K2Vector<TextRange>& out);
void CollectParaStyleParagraphsInStory(ITextModel* model, UID paraStyle, K2Vector<TextRange>& out);
// Pair i (paragraph style, character style) gives records of level i + 1.
void CollectStyledRangesByLevel(ITextModel* model, const K2Vector<std::pair<UID, UID>>& pairs,
                                K2Vector<StyledRangeRecord>& out);
