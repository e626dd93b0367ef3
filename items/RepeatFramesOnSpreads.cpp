// Repeating the selected frames of one story on every later spread of the
// front document, the copies threaded behind each other so that the story's
// text runs on from spread to spread. Any failure or a cancel leaves the
// grouping, the copies and the links to the caller's roll-back.

#include "items/RepeatFramesOnSpreads.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/TransformUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/ITextModel.h"
#include "host/text/threads/LinkTextFramesCmd.h"
#include "host/ui/Alerts.h"
#include "items/FrameServices.h"
#include "items/TextFrameQueries.h"

namespace {

// Where the spread's first page stands on the pasteboard.
PMPoint SpreadOrigin(const ISpread& spread) {
    const UIDRef page(::GetDataBase(&spread), spread.GetNthPageUID(0));
    return GetItemBounds(page, 0).GetPoint(PMRect::kTopLeft);
}

// The host's duplicate keeps the items' place on the pasteboard; on another
// spread the same place is the same distance from that spread's first page.
[[nodiscard]] ErrorCode MoveToSamePlace(const UIDList& duplicates, const ISpread& from,
                                        const ISpread& to) {
    const PMPoint a = SpreadOrigin(from), b = SpreadOrigin(to);
    const PMReal dx = b.X() - a.X(), dy = b.Y() - a.Y();
    if (dx == 0 && dy == 0) return kSuccess;
    return TransformUtils::TransformItems(duplicates, CoordinateSpace::kPasteboard, PMPoint(0, 0),
                                          PMMatrix(1, 0, 0, 1, dx, dy), TransformKind::kRelative,
                                          2);
}

bool SameStory(const UIDList& items) {
    IDataBase* db = items.GetDataBase();
    const UIDRef story = GetFrameStory(items.GetRef(0), nullptr, nullptr);
    if (!story.GetDataBase() || !story.GetUID().IsValid()) return false;
    for (UID uid : items)
        if (GetFrameStory(UIDRef(db, uid), nullptr, nullptr) != story) return false;
    return true;
}

// The text frame through which a copy's story is reached: its first child's.
UID TextFrameOfCopy(const UIDRef& copy) {
    InterfacePtr<IHierarchy> h(copy, IID_IHIERARCHY);
    if (!h || h->GetChildCount() == 0) return kInvalidUID;
    return GetTextFrameOfItem(UIDRef(copy.GetDataBase(), h->GetChildUID(0)));
}

// The host's duplicate gives the copied frames a copy of the story's text;
// the story itself runs on into them, so the copy's own text must go first
// or the story would repeat once for every spread.
[[nodiscard]] ErrorCode EmptyStoryOf(IDataBase* db, UID textFrame) {
    const UIDRef item(db, GetTextFrameParent(textFrame));
    InterfacePtr<ITextModel> model(GetFrameStory(item, nullptr, nullptr), IID_ITEXTMODEL);
    if (!model) return kFailure;
    const int32 length = model->GetPrimaryStoryThreadSpan() - 1;
    return length > 0 ? model->Delete(0, length) : kSuccess;
}

[[nodiscard]] ErrorCode LinkCopies(const UIDList& copies) {
    IDataBase* db = copies.GetDataBase();
    for (int32 k = 0; k + 1 < copies.Length(); ++k) {
        const UID last = GetLastFrameOfStory(db, TextFrameOfCopy(copies.GetRef(k)));
        const UID first = GetFirstFrameOfStory(
            UIDRef(db, GetTextFrameParent(TextFrameOfCopy(copies.GetRef(k + 1)))));
        if (!last.IsValid() || !first.IsValid()) return kFailure;
        if (EmptyStoryOf(db, first) != kSuccess) return kFailure;
        LinkTextFramesCmd link;
        link.SetFrames(UIDRef(db, last), UIDRef(db, first));
        if (ErrorCode e = CmdUtils::ProcessCommand(&link); e != kSuccess) return e;
    }
    return kSuccess;
}

} // namespace

[[nodiscard]] ErrorCode DuplicateItemsToSpread(const UIDList& items, const ISpread& spread,
                                               UIDList& copies) {
    IDataBase* db = items.GetDataBase();
    if (!db || items.IsEmpty()) return kFailure;
    InterfacePtr<IHierarchy> first(items.GetRef(0), IID_IHIERARCHY);
    if (!first) return kFailure;
    InterfacePtr<ISpreadLayer> layer(db, first->GetSpreadLayerUID(), IID_ISPREADLAYER);
    InterfacePtr<IDocumentLayer> documentLayer(db, layer ? layer->GetDocLayerUID() : kInvalidUID,
                                               IID_IDOCUMENTLAYER);
    InterfacePtr<ISpread> from(db, first->GetSpreadUID(), IID_ISPREAD);
    if (!layer || !documentLayer || !from) return kFailure;
    const UID target = spread.QueryLayer(::GetUID(documentLayer.get()));
    if (!target.IsValid()) return kFailure;

    CopyCmd duplicate(true);
    duplicate.Data().items = items;
    duplicate.Data().parent = UIDRef(db, target);
    duplicate.Data().option = 0;
    if (CmdUtils::ProcessCommand(&duplicate) != kSuccess) return kFailure;
    const UIDList duplicates = duplicate.GetItemList();
    if (MoveToSamePlace(duplicates, *from, spread) != kSuccess) return kFailure;
    for (UID uid : duplicates)
        copies.Append(uid);
    return kSuccess;
}

int32 CreateFramesFromText() {
    IDocument* doc = GetFrontDocument();
    if (!doc) return kFailure;
    IDataBase* db = doc->GetDocDataBase();
    const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (selection.IsEmpty() || selection.GetDataBase() != db || !SameStory(selection))
        return kFailure;
    const UIDRef firstItem = selection.GetRef(0);
    InterfacePtr<IGeometry> geometry(firstItem, IID_IGEOMETRY);
    if (!geometry) return kFailure;
    UIDRef group;
    if (GroupItems(selection, &group) != kSuccess) return kFailure;

    InterfacePtr<ISpread> home(QuerySpreadAtRectCenter(GetItemBounds(firstItem, 0)));
    InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
    if (!home || !spreads) return kFailure;
    const int32 index = spreads->GetSpreadIndex(::GetUID(home.get()));
    const int32 count = spreads->GetSpreadCount();
    if (index < 0) return kFailure;

    RangeProgressBar progress(PMString("", PMString::kDontTranslateDuringCall), index + 1, count,
                              kTrue, kTrue);
    UIDList copies(group);
    for (int32 s = index + 1; s < count; ++s) {
        progress.SetPosition(s);
        if (progress.WasCancelled()) return kFailure;
        InterfacePtr<ISpread> spread(db, spreads->GetNthSpreadUID(s), IID_ISPREAD);
        // A spread that cannot be had is left out: its neighbours link directly.
        if (!spread) continue;
        if (ErrorCode e = DuplicateItemsToSpread(UIDList(group), *spread, copies); e != kSuccess)
            return e;
    }
    progress.SetPosition(progress.GetMaximum());
    if (copies.Length() < 2) return kFailure;
    if (ErrorCode e = LinkCopies(copies); e != kSuccess) return e;
    for (int32 k = 0; k < copies.Length(); ++k)
        if (UngroupItem(copies.GetRef(k), nullptr) != kSuccess) return kFailure;
    return kSuccess;
}
