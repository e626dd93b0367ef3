/*
 * Binary search for a frame's first line; it relies on frame indexes never falling along the
 * strand.
 */
#include "host/compose/FrameLines.h"

namespace qhost::compose {

int32 FirstLineOfFrame(const IComposedLineStrand& lines, int32 frameIndex) {
    const int32 count = lines.GetLineCount();
    int32 lo = 0, hi = count;
    while (lo < hi) {
        const int32 mid = lo + (hi - lo) / 2;
        const ComposedLine* line = lines.GetLine(mid);
        if (line && line->frameIndex < frameIndex)
            lo = mid + 1;
        else
            hi = mid;
    }
    const ComposedLine* first = lo < count ? lines.GetLine(lo) : nullptr;
    return first && first->frameIndex == frameIndex ? lo : -1;
}

} // namespace qhost::compose
