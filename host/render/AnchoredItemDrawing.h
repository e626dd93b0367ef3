#pragma once
// Items anchored in text as a reader sees them: each drawn where the composer
// placed it in the line that holds its anchored-object character, by the frame
// showing that line. A wrapper drawn on its own draws nothing: an item whose
// character is overset, or whose story has no frame, is not seen.

#include "host/base/UID.h"

class IComposedLineStrand;

namespace qhost {

class ItemDrawContext;

// Draws the items anchored in the lines the frame item shows (pasteboard coordinates).
ErrorCode DrawFrameAnchoredItems(const UIDRef& frameItem, IComposedLineStrand& lines,
                                 int32 frameIndex, const ItemDrawContext& context);

} // namespace qhost
