#pragma once
// Cleaning a story's paragraphs (white space at their ends, empty paragraphs)
// and giving tables paragraphs of their own. Edits go to the story's text
// model inside the caller's command sequence; nothing is shown.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/text/story/TextTypes.h"

class ITextModel;
class ITableModel;

// The white space that trimming removes.
bool IsTrimmableWhiteSpace(char32_t c);

void CollectParagraphRanges(ITextModel* model, const TextRange& range, K2Vector<TextRange>& out);
[[nodiscard]] int32 TrimParagraphSpaces(ITextModel* model);
void CollectParagraphTrimRanges(ITextModel* model, const TextRange& paragraph,
                                K2Vector<TextRange>& deletions);
[[nodiscard]] int32 RemoveEmptyParagraphs(ITextModel* model);
[[nodiscard]] int32 PutTablesOnOwnParagraphs(ITextModel* model);
[[nodiscard]] int32 PutTableAnchorOnOwnParagraph(ITextModel* model, ITableModel* table);
[[nodiscard]] int32 PutTableOnOwnParagraph(const UIDRef& table);
