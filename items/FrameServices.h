#pragma once
// The frame, page-item and binding workers that the menu actions, the tool
// panel and the document observer call. The workers without arguments run
// inside the caller's named command sequence and return 0 on success, anything
// else on failure or cancel.

#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"

class ITextModel;
class IObserver;

[[nodiscard]] int32 LinkTextFrames();
[[nodiscard]] int32 LinkAllTextFrames();
[[nodiscard]] int32 SplitTextFrames();
[[nodiscard]] int32 BreakTextFrames();
[[nodiscard]] int32 ApplySinglePage();
[[nodiscard]] int32 RemoveEmptyFrames();
[[nodiscard]] int32 FitOverflowFrames();
[[nodiscard]] int32 CreateFramesFromText();
[[nodiscard]] int32 FitPageToItem();

// The stories of the text frames among the items and their descendants, each once,
// in order of discovery.
void CollectStoriesOfItems(const UIDList& items, UIDList& stories);
[[nodiscard]] ErrorCode BreakLinesAtLineEnds(const UIDRef& frame);
[[nodiscard]] ErrorCode DeleteCharInRange(ITextModel* model, const TextRange& range,
                                          const UTF32TextChar& ch);

// Re-evaluates the bindings of the items bound to the changed items.
[[nodiscard]] ErrorCode UpdateBoundItems(IObserver* observer, const UIDList& changedItems);
// Whether any of the items has an item with binding data bound to it, that
// is whether a binding run over them could change anything.
bool HasBoundDependants(const UIDList& items);
