#pragma once
// What a search covers: stretches of stories, in the order they are searched.
// The scope builder makes them from a story's range, a story, a text frame or
// a document, with the six scope options (FindChangePrefs.h): footnotes, table
// cells, hidden layers, locked layers, locked stories, master pages.

#include "host/base/UID.h"
#include "host/text/TextTypes.h"

#include <array>
#include <memory>
#include <vector>

class ITextModel;

namespace qhost::find {

struct ScopeSegment {
    UID story;
    TextRange range; // inside one thread of the story
};

struct FindChangeScope {
    IDataBase* db = nullptr;
    std::vector<ScopeSegment> segments;
};
using FindChangeScopePtr = std::shared_ptr<FindChangeScope>;

// ScopeOption1 to ScopeOption6, in that order.
using ScopeOptions = std::array<int16, 6>;

} // namespace qhost::find

// The host's find/change utilities: scope builders. Each answers null when it
// has nothing to build a scope from; a scope with no segments finds nothing.
namespace FindChangeUtils {

// The part of the range inside the story, thread by thread; footnote and cell
// threads only when their options are on. The range is normalised first.
qhost::find::FindChangeScopePtr CreateScope(ITextModel* model, const TextRange& range,
                                            const qhost::find::ScopeOptions& options);
// A story (its whole text), a text frame page item or frame object (its
// story), or a document (every story its options let in, in story-list order).
qhost::find::FindChangeScopePtr CreateScope(const UIDRef& item,
                                            const qhost::find::ScopeOptions& options);

// Whether a document search with these options takes in the story (the
// hidden-layer, locked-layer, locked-story and master-page options).
bool IsStoryInScope(const UIDRef& story, const qhost::find::ScopeOptions& options);

} // namespace FindChangeUtils
