#pragma once
// What a search covers: stretches of stories, in the order they are searched.
// The scope builders make them from a story's range, a story, a text frame or
// a document. Which stretches they take in is up to the six scope options of
// the find/change options' current mode (FindChangePrefs.h): footnotes, table
// cells, hidden layers, locked layers, locked stories, master pages; a search
// started with those options then covers what its options say.

#include "host/base/UID.h"
#include "host/text/story/TextTypes.h"

#include <memory>
#include <vector>

class IFindChangeOptions;
class ITextModel;

struct FindChangeScopeSegment {
    UID story;
    TextRange range; // inside one thread of the story
};

// A scope as the find service takes it; a scope with no segments finds nothing.
struct FindChangeScope {
    IDataBase* db = nullptr;
    std::vector<FindChangeScopeSegment> segments;
};
using FindChangeScopePtr = std::shared_ptr<FindChangeScope>;

// The host's find/change utilities: scope builders. Each reads the scope
// options of the options' current mode, and answers null without options or
// when it has nothing to build a scope from.
namespace FindChangeUtils {

// The part of the range inside the story, thread by thread; footnote and cell
// threads only when their options are on. The range is normalised first.
FindChangeScopePtr CreateScope(ITextModel* model, const TextRange& range,
                               const IFindChangeOptions* options);
// A story (its whole text), a text frame page item or frame object (its
// story), or a document (every story its options let in, in story-list order).
FindChangeScopePtr CreateScope(const UIDRef& item, const IFindChangeOptions* options);

// Whether a document search with these options takes in the story (the
// hidden-layer, locked-layer, locked-story and master-page options); false
// without options.
bool IsStoryInScope(const UIDRef& story, const IFindChangeOptions* options);

} // namespace FindChangeUtils
