// Workers whose tools are not built yet: each fails without touching the document.

#include "items/FrameServices.h"

int32 LinkTextFrames() { return kFailure; }
int32 LinkAllTextFrames() { return kFailure; }
int32 SplitTextFrames() { return kFailure; }
int32 BreakTextFrames() { return kFailure; }
int32 ApplySinglePage() { return kFailure; }
int32 RemoveEmptyFrames() { return kFailure; }
int32 FitOverflowFrames() { return kFailure; }
int32 CreateFramesFromText() { return kFailure; }
int32 FitPageToItem() { return kFailure; }
void CollectStoriesOfItems(const UIDList&, UIDList&) {}
ErrorCode BreakLinesAtLineEnds(const UIDRef&) { return kFailure; }
ErrorCode DeleteCharInRange(ITextModel*, const TextRange&, const UTF32TextChar&) { return kFailure; }
ErrorCode UpdateBoundItems(IObserver*, const UIDList&) { return kFailure; }
