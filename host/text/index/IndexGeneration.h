#pragma once
// What the host makes of an index: the pages each reference reaches, and the
// index itself written into a story, one paragraph per topic in index order,
// deeper levels indented by one ideographic space per level, each topic
// followed by its page numbers ("地图　3, 7–9").

#include "host/base/UID.h"
#include "host/base/WideString.h"

#include <vector>

class IDataBase;

namespace qhost::index {

// First and last page number (1-based, document order) that the reference
// reaches; empty when its text is not on a page (overset, deleted story) or
// the reference prints no page number.
struct PageSpan {
    int32 first = 0, last = 0;
    bool IsEmpty() const { return first <= 0; }
};
PageSpan GetReferencePages(IDataBase* db, UID pageEntry);

// The page-number text of a topic's listed references: spans in page order,
// overlapping and touching spans merged, a single page as its number.
WideString FormatPageSpans(std::vector<PageSpan> spans);

// The index text of the topic list, without the story's final paragraph end.
WideString BuildIndexText(const UIDRef& topicList);

// Writes the index of the topic list into the story, as commands inside the
// caller's sequence. The story must be empty or the one the index was last
// generated into, whose text it replaces: a story with other text is refused
// (kInvalidParameterError), so that generating never overwrites the user's text.
[[nodiscard]] ErrorCode GenerateIndex(const UIDRef& topicList, const UIDRef& story);

} // namespace qhost::index
