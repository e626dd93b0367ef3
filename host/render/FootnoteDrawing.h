#pragma once
// Footnotes as a reader sees them on a page: each reference drawn as a raised
// number where its reference character stands, and the notes referenced in a
// frame set at the foot of that frame under a short rule, each beginning with
// its number. A vertical frame's references stand beside their column, on its
// right, and its notes in columns at the frame's left end (FootnoteArea.h).

#include "host/base/PMRect.h"

class IComposedLineStrand;
class IGraphicsPort;
class ITextModel;

// In the frame's inner coordinates (`inner`: the frame's inner bounds).
void DrawFrameFootnotes(IGraphicsPort& port, const ITextModel& model, IComposedLineStrand& lines,
                        int32 frameIndex, const PMRect& inner);
