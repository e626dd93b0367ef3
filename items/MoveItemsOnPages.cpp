/*
 * Shifts the page items of the front document by one offset on pages at even positions and by
 * another on pages at odd ones. MoveItemsOnPages walks the spreads with a running page position,
 * Covers decides whether a group applies there, and MoveItemsOnPage splits the page's items into
 * locked and other ones, which both go through MoveItemsBy. The first error ends the walk as
 * kFailure, with earlier moves left in place.
 */
#include "items/MoveItemsOnPages.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/TransformUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/ui/Alerts.h"

namespace {

// With first 1 and last 4, the even group takes positions 2 and 4, the odd group 1 and 3.
bool Covers(const PageGroupMove& group, int32 position, int32 parity) {
    return group.on && position % 2 == parity && position >= group.first && position <= group.last;
}

[[nodiscard]] ErrorCode MoveItemsOnPage(const ISpread* spread, int32 pageIndex, IDataBase* db,
                                        const PMReal& dx, const PMReal& dy, bool moveLocked) {
    UIDList items(db);
    spread->GetItemsOnPage(pageIndex, &items, kFalse, kFalse, kTrue);
    UIDList others(db);
    const UIDList locked = SplitLockedItems(items, &others);
    // Locked items are unlocked just for the move and locked again after it; with moveLocked off
    // they stay put while the others still move.
    if (moveLocked && !locked.IsEmpty()) {
        if (SetItemsLocked(locked, kFalse) != kSuccess) return kFailure;
        if (MoveItemsBy(locked, dx, dy) != kSuccess) return kFailure;
        if (SetItemsLocked(locked, kTrue) != kSuccess) return kFailure;
    }
    return MoveItemsBy(others, dx, dy);
}

} // namespace

[[nodiscard]] ErrorCode MoveItemsBy(const UIDList& items, const PMReal& dx, const PMReal& dy) {
    // The host refuses to transform no items; a page without items (or with
    // locked ones only) simply has nothing to move.
    if (items.IsEmpty()) return kSuccess;
    // An identity matrix with dx and dy as its translation: the items neither scale nor turn.
    const ErrorCode result =
        TransformUtils::TransformItems(items, CoordinateSpace::kPasteboard, PMPoint(0, 0),
                                       PMMatrix(1, 0, 0, 1, dx, dy), TransformKind::kRelative, 2);
    return result == kSuccess ? kSuccess : kFailure;
}

[[nodiscard]] ErrorCode MoveItemsOnPages(const MoveItemsSettings& settings) {
    IDocument* doc = GetFrontDocument();
    if (!doc) return kFailure;
    InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
    if (!spreads) return kFailure;
    IDataBase* db = doc->GetDocDataBase();
    const int32 count = spreads->GetSpreadCount();
    RangeProgressBar progress(PMString("chuli", PMString::kDontTranslateDuringCall), 0, count,
                              kTrue, kFalse);
    int32 position = 0;
    for (int32 s = 0; s < count; ++s) {
        progress.SetPosition(s);
        InterfacePtr<ISpread> spread(db, spreads->GetNthSpreadUID(s), IID_ISPREAD);
        if (!spread) continue;
        const int32 pages = spread->GetNumPages();
        for (int32 p = 0; p < pages; ++p) {
            const int32 g = position + p;
            if (Covers(settings.even, g, 0) &&
                MoveItemsOnPage(spread, p, db, settings.even.dx, settings.even.dy,
                                settings.moveLocked) != kSuccess)
                return kFailure;
            if (Covers(settings.odd, g, 1) &&
                MoveItemsOnPage(spread, p, db, settings.odd.dx, settings.odd.dy,
                                settings.moveLocked) != kSuccess)
                return kFailure;
        }
        // Positions run on across spreads: after spreads of 1 and 2 pages, the next one starts at
        // position 3.
        position += pages;
    }
    progress.SetPosition(progress.GetMaximum());
    return kSuccess;
}
