/*
 * Answers questions about a page item by querying the interfaces on its boss, keeping no state
 * between calls. The type tests treat a missing interface as a plain no. The page lookup climbs
 * the hierarchy to the spread, then tests its pages against the item's centre.
 */
#include "host/model/PageItemUtils.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"

#include <algorithm>

namespace PageItemUtils {

bool IsTextFrame(const UIDRef& item) {
    InterfacePtr<IGraphicFrameData> frame(item, IID_IGRAPHICFRAMEDATA);
    return frame && frame->IsTextFrame();
}

// Compares the exact class, so a boss derived from kGroupItemBoss does not count as a group.
bool IsGroup(const UIDRef& item) {
    return item.GetDataBase() && item.GetDataBase()->GetClass(item.GetUID()) == kGroupItemBoss;
}

bool IsGraphicFrame(const UIDRef& item) {
    InterfacePtr<IGraphicFrameData> frame(item, IID_IGRAPHICFRAMEDATA);
    InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
    // An empty frame is not a graphic frame, and only the back-most child is examined for placed
    // content.
    if (!frame || frame->IsTextFrame() || !h || h->GetChildCount() == 0) return false;
    InterfacePtr<IPlacedContent> content(item.GetDataBase(), h->GetChildUID(0), IID_IPLACEDCONTENT);
    return content != nullptr;
}

bool IsInlineWrapper(const UIDRef& item) {
    InterfacePtr<IInlineData> wrapper(item, IID_IINLINEDATA);
    return wrapper != nullptr;
}

UID GetPageUnderItem(const UIDRef& item) {
    InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
    IDataBase* db = item.GetDataBase();
    InterfacePtr<ISpread> spread(db, h ? h->GetSpreadUID() : kInvalidUID, IID_ISPREAD);
    if (!spread) return kInvalidUID;
    const PMPoint centre = GetPasteboardBounds(item).GetCenter();
    for (int32 i = 0; i < spread->GetNumPages(); ++i) {
        InterfacePtr<IGeometry> page(db, spread->GetNthPageUID(i), IID_IGEOMETRY);
        // Both the centre and the page box are in pasteboard coordinates. Where pages overlap, the
        // lowest page index wins.
        if (page && page->GetBoundingBox(InnerToPasteboardMatrix(page.get())).PointIn(centre))
            return spread->GetNthPageUID(i);
    }
    return kInvalidUID;
}

} // namespace PageItemUtils
