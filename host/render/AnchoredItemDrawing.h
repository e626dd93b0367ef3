#pragma once
// Items anchored in text as a reader sees them: each drawn where the composer
// placed it in the line that holds its anchored-object character, by the frame
// showing that line. A wrapper drawn on its own draws nothing: an item whose
// character is overset, or whose story has no frame, is not seen.

#include "host/base/UID.h"

#include <vector>

namespace qhost {

class ItemDrawContext;

// An item anchored in a line of a frame, and how far (pasteboard points) it is
// drawn from where its own geometry puts it.
struct PlacedAnchoredItem {
    UIDRef item;
    PMReal dx = 0, dy = 0;
};

// The items anchored in the lines the text frame item shows, in text order.
std::vector<PlacedAnchoredItem> PlacedAnchoredItems(const UIDRef& frameItem);

// Draws them (pasteboard coordinates).
[[nodiscard]] ErrorCode DrawFrameAnchoredItems(const UIDRef& frameItem,
                                               const ItemDrawContext& context);

} // namespace qhost
