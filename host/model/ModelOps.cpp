/*
 * Builds, moves, copies and deletes the objects of the layout tree, and creates the swatches and
 * styles they refer to. Objects are named by UID within a database, and the document's lists are
 * found on its root object. A link in the tree is stored at both ends, as a parent UID in the
 * child and an entry in the parent's child list, so both have to be changed together. Moves and
 * copies take the item's pasteboard matrix before changing the tree and turn it into a
 * parent-relative one afterwards. The hook lists are shared state through which other modules take
 * part.
 */
#include "host/model/ModelOps.h"

#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/IPMStream.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"

#include <algorithm>
#include <tuple>

namespace qhost::model {

// A static inside the function is built on first use, so other source files can add hooks during
// their own static initialization, whatever the order.
std::vector<ItemCopyHook>& ItemCopyHooks() {
    static std::vector<ItemCopyHook> hooks;
    return hooks;
}

std::vector<FitTextFrameHook>& FitTextFrameHooks() {
    static std::vector<FitTextFrameHook> hooks;
    return hooks;
}

// These run in the order they were added, and the first one to return an error stops the delete.
std::vector<ItemDeleteHook>& ItemDeleteHooks() {
    static std::vector<ItemDeleteHook> hooks;
    return hooks;
}

std::vector<ObjectStyleTextHook>& ObjectStyleTextHooks() {
    static std::vector<ObjectStyleTextHook> hooks;
    return hooks;
}

// `closed` supplies the edge from the last corner back to the first, so the top-left point is not
// repeated. A 612 by 792 page at the origin gives (0,0), (612,0), (612,792), (0,792).
PMPathData RectPath(const PMRect& r) {
    PMPathData path;
    path.closed = true;
    for (const PMPoint& p : {r.GetPoint(PMRect::kTopLeft), r.GetPoint(PMRect::kTopRight),
                             r.GetPoint(PMRect::kBottomRight), r.GetPoint(PMRect::kBottomLeft)})
        path.points.push_back(PMPathPoint(p));
    return path;
}

namespace {

// A null database gives an invalid UID, so callers can test the list they looked up instead of the
// database.
UID DocRoot(IDataBase* db) {
    return db ? db->GetRootUID() : kInvalidUID;
}

// Added at the end of the spread's children, thus in front of the layers already there. An invalid
// `docLayer` marks the layer that holds the pages, which belongs to no document layer.
UID NewSpreadLayer(IDataBase* db, UID spread, UID docLayer) {
    const UID layer = db->NewUID(kSpreadLayerBoss);
    InterfacePtr<ISpreadLayer> sl(db, layer, IID_ISPREADLAYER);
    InterfacePtr<IHierarchy> h(db, layer, IID_IHIERARCHY);
    InterfacePtr<IHierarchy> parent(db, spread, IID_IHIERARCHY);
    if (docLayer.IsValid()) sl->SetDocLayerUID(docLayer);
    h->SetParentUID(spread);
    parent->AddChild(layer);
    return layer;
}

// Writes each persistent implementation of `from` to memory and reads it into the one with the
// same ID in `to`. UIDs come across unchanged, so the caller must correct those that should not
// point at the source's objects.
void CopyPersistentData(Boss* from, Boss* to) {
    from->ForEachPersistent([&](IPMUnknown* source, const ImplementationRecord& record) {
        // A copy shares the source's large immutable data (a picture's bytes).
        IPMStream out = IPMStream::SharingBulk();
        record.readWrite(source, &out, record.id);
        to->ForEachPersistent([&](IPMUnknown* target, const ImplementationRecord& r) {
            if (r.id != record.id) return;
            IPMStream in(out.TakeBytes(), out.TakeBulk());
            // Reading goes round the setters, which would have called PreDirty themselves, so it
            // is called here before the state changes.
            target->PreDirty();
            r.readWrite(target, &in, r.id);
        });
    });
}

// A swatch of the other database with the same name, else its None swatch.
UID MapSwatch(IDataBase* from, UID swatch, IDataBase* to) {
    // Within one database the UID still names the same swatch.
    if (!swatch.IsValid() || from == to) return swatch;
    InterfacePtr<ISwatchInfo> info(from, swatch, IID_ISWATCHINFO);
    InterfacePtr<ISwatchList> list(to, DocRoot(to), IID_ISWATCHLIST);
    if (!list) return kInvalidUID;
    UID found = info ? list->FindByName(info->GetName()) : kInvalidUID;
    // An item filled with "Black" gets the target's own "Black", even if its values differ. A name
    // the target lacks ends as None, since the old UID could name some unrelated object there.
    return found.IsValid() ? found : list->GetNoneSwatchUID();
}

// Sets the copy's parent UID but leaves adding it to the parent's children to the caller. Children
// are finished first, so their hooks run before the hooks of the item that holds them.
UID CopyRecursive(IDataBase* from, UID item, IDataBase* to, UID parent) {
    Boss* source = from->GetBoss(item);
    if (!source) return kInvalidUID;
    const UID copy = to->NewUID(source->GetClass());
    Boss* target = to->GetBoss(copy);
    if (!target) return kInvalidUID;
    CopyPersistentData(source, target);
    InterfacePtr<IHierarchy> h(to, copy, IID_IHIERARCHY);
    InterfacePtr<IHierarchy> sourceH(from, item, IID_IHIERARCHY);
    if (h) {
        // Child UIDs that came across with the data name the source's children, not copies. The
        // loop runs over a copy of the list because RemoveChild changes the original.
        for (UID child : K2Vector<UID>(h->GetChildren()))
            h->RemoveChild(child);
        h->SetParentUID(parent);
    }
    if (InterfacePtr<IGraphicFrameData> frame(to, copy, IID_IGRAPHICFRAMEDATA);
        frame && frame->IsTextFrame())
        frame->SetTextContentUID(kInvalidUID); // the text model's copy hook sets its own
    if (InterfacePtr<IGraphicAttributes> gfx(to, copy, IID_IGRAPHICATTRIBUTES); gfx && from != to) {
        GraphicAttributes a = gfx->Get();
        a.fillSwatch = MapSwatch(from, a.fillSwatch, to);
        a.strokeSwatch = MapSwatch(from, a.strokeSwatch, to);
        gfx->Set(a);
    }
    // A style is not matched by name as a swatch is: across databases the reference is dropped.
    if (InterfacePtr<IObjectStyleRef> style(to, copy, IID_IOBJECTSTYLEREF); style && from != to)
        style->SetAppliedStyle(kInvalidUID, false);
    // A child that cannot be copied is left out and the rest go on, in the source's order.
    if (h && sourceH)
        for (UID child : sourceH->GetChildren())
            if (UID c = CopyRecursive(from, child, to, copy); c.IsValid()) h->AddChild(c);
    // The copy and its descendants are in place, but it is not yet in its parent's child list, and
    // the top item still has the source's matrix. A hook must not rely on either.
    for (const auto& hook : ItemCopyHooks())
        hook(UIDRef(from, item), UIDRef(to, copy));
    return copy;
}

} // namespace

namespace {
// Stacks the spreads from the one at `from` on, below those before it, which
// stay where they are: a spread added at the end moves no other.
void StackSpreadsFrom(IDataBase* db, std::size_t from) {
    InterfacePtr<ISpreadList> list(db, DocRoot(db), IID_ISPREADLIST);
    if (!list) return;
    const auto& spreads = list->GetSpreads();
    const auto count = static_cast<std::size_t>(spreads.Length());
    // An index past the end becomes `count`, and the loop below then does nothing.
    from = std::min(from, count);
    PMReal y = 0;
    if (from > 0) {
        InterfacePtr<ISpread> spread(db, spreads[from - 1], IID_ISPREAD);
        InterfacePtr<ITransform> t(db, spreads[from - 1], IID_ITRANSFORM);
        if (spread && t) {
            const PMRect pages = spread->GetPagesBounds();
            // The page size needs no transform because stacked spreads are only shifted, never
            // scaled. With the pages above starting at 0 and 792 high, the next ones start at 0 +
            // 792 + 72 = 864.
            y = t->GetInnerToParentMatrix().Transform(pages.LeftTop()).Y() + pages.Height() +
                kSpreadGap;
        } else {
            // The spread above cannot be measured, so the whole stack is laid out again from 0.
            from = 0;
        }
    }
    for (std::size_t i = from; i < count; ++i) {
        InterfacePtr<ISpread> spread(db, spreads[i], IID_ISPREAD);
        InterfacePtr<ITransform> t(db, spreads[i], IID_ITRANSFORM);
        // A spread that cannot be placed is skipped and takes up no room.
        if (!spread || !t) continue;
        const PMRect pages = spread->GetPagesBounds();
        // It is the top of the pages that lands on `y`, not the spread's own origin: with `y` at
        // 864 and pages starting at -100, the shift is 964.
        const PMMatrix want(1, 0, 0, 1, 0, y - pages.Top());
        // A spread already in place is not written, so it is not marked as changed.
        if (!t->GetInnerToParentMatrix().IsNear(want)) t->SetInnerToParentMatrix(want);
        y += pages.Height() + kSpreadGap;
    }
}
} // namespace

// Works on the ordinary spreads only; masters are in a list of their own.
void StackSpreads(IDataBase* db) {
    StackSpreadsFrom(db, 0);
}

UID CreateSpread(IDataBase* db, int32 index, int32 pages, PMReal width, PMReal height, bool master,
                 const PMString& masterName) {
    InterfacePtr<ISpreadList> list(db, DocRoot(db),
                                   master ? IID_IMASTERSPREADLIST : IID_ISPREADLIST);
    InterfacePtr<ILayerList> layers(db, DocRoot(db), IID_ILAYERLIST);
    // Refused before anything is created, so a failure leaves no stray objects.
    if (!list || !layers || pages < 1) return kInvalidUID;
    const UID spread = db->NewUID(master ? kMasterSpreadBoss : kSpreadBoss);
    if (master)
        if (InterfacePtr<IPageItemName> name(db, spread, IID_IPAGEITEMNAME); name)
            name->SetName(masterName);
    // Made first, so the pages lie behind the layers that hold page items.
    const UID pagesLayer = NewSpreadLayer(db, spread, kInvalidUID);
    InterfacePtr<IHierarchy> pagesH(db, pagesLayer, IID_IHIERARCHY);
    for (int32 i = 0; i < pages; ++i) {
        const UID page = db->NewUID(kPageBoss);
        InterfacePtr<IHierarchy> h(db, page, IID_IHIERARCHY);
        InterfacePtr<ITransform> t(db, page, IID_ITRANSFORM);
        InterfacePtr<IGeometry> g(db, page, IID_IGEOMETRY);
        h->SetParentUID(pagesLayer);
        pagesH->AddChild(page);
        // The page's place is in its matrix, and its geometry starts at 0,0 on each page. The
        // second page of a 612 wide spread is shifted by 612.
        t->SetInnerToParentMatrix(PMMatrix(1, 0, 0, 1, i * width, 0));
        SetRectGeometry(g, PMRect(0, 0, width, height));
    }
    // Together with CreateDocumentLayer this keeps one spread layer per document layer on each
    // spread, whichever is made first.
    for (int32 i = 0; i < layers->GetCount(); ++i)
        NewSpreadLayer(db, spread, layers->GetNthLayerUID(i));
    InterfacePtr<IGeometry> g(db, spread, IID_IGEOMETRY);
    // The pasteboard reaches one page width to each side and half a gap above and below. One 612
    // by 792 page gives -612, -36, 1224, 828, and the next spread, shifted by 864, starts at 864 -
    // 36 = 828, so the two just meet.
    SetRectGeometry(
        g, PMRect(-width, -kSpreadGap / 2, pages * width + width, height + kSpreadGap / 2));
    list->Insert(spread, index);
    if (master) {
        StackSpreads(db);
        return spread;
    }
    // The list is asked where the spread went, as that is what stacking counts by. If it is not
    // found, everything is stacked.
    const int32 at = list->GetSpreadIndex(spread);
    StackSpreadsFrom(db, at > 0 ? static_cast<std::size_t>(at) : 0);
    return spread;
}

UID CreateDocumentLayer(IDataBase* db, const PMString& name) {
    InterfacePtr<ILayerList> layers(db, DocRoot(db), IID_ILAYERLIST);
    if (!layers) return kInvalidUID;
    const UID layer = db->NewUID(kDocumentLayerBoss);
    InterfacePtr<IDocumentLayer> l(db, layer, IID_IDOCUMENTLAYER);
    l->SetName(name);
    layers->Insert(layer);
    for (PMIID listID : {IID_ISPREADLIST, IID_IMASTERSPREADLIST}) {
        InterfacePtr<ISpreadList> list(db, DocRoot(db), listID);
        if (list)
            for (UID spread : list->GetSpreads())
                NewSpreadLayer(db, spread, layer);
    }
    return layer;
}

UID CreatePageItem(IDataBase* db, ClassID cls, UID parent, const std::vector<PMPathData>& paths,
                   const PMMatrix& innerToParent) {
    InterfacePtr<IHierarchy> parentH(db, parent, IID_IHIERARCHY);
    if (!db || !parentH) return kInvalidUID;
    const UID item = db->NewUID(cls);
    InterfacePtr<IHierarchy> h(db, item, IID_IHIERARCHY);
    if (!h) {
        std::ignore = db->DeleteUID(item); // just made, so it is there to delete
        return kInvalidUID;
    }
    h->SetParentUID(parent);
    parentH->AddChild(item);
    // A class without path geometry ignores `paths`; the item is still created.
    if (InterfacePtr<IPathGeometry> path(db, item, IID_IPATHGEOMETRY); path && !paths.empty())
        path->SetPaths(paths);
    if (InterfacePtr<ITransform> t(db, item, IID_ITRANSFORM); t && !innerToParent.IsIdentity())
        t->SetInnerToParentMatrix(innerToParent);
    return item;
}

namespace {
// Whether `item` is `node` or one of its ancestors: an item put under its own
// descendant would leave the page and make every walk up or down a loop.
bool IsSelfOrAncestor(IDataBase* db, UID item, UID node) {
    // Walks up from `node` to the top. Moving a group into its own child starts at the child and
    // meets the group, so the answer is true. The limit ends the walk if the parents already form
    // a loop.
    for (int32 depth = 0; depth < 100000; ++depth) {
        if (node == item) return true;
        InterfacePtr<IHierarchy> h(db, node, IID_IHIERARCHY);
        if (!node.IsValid() || !h) return false;
        node = h->GetParentUID();
    }
    return true; // a chain this long is already broken: refuse rather than add to it
}
} // namespace

[[nodiscard]] ErrorCode Reparent(IDataBase* db, UID item, UID parent, int32 index) {
    InterfacePtr<IHierarchy> h(db, item, IID_IHIERARCHY);
    InterfacePtr<IHierarchy> newParent(db, parent, IID_IHIERARCHY);
    if (!h || !newParent || IsSelfOrAncestor(db, item, parent)) return kInvalidParameterError;
    // Has to be taken while the item is still under its old parent, as the matrix depends on the
    // chain above it.
    const PMMatrix toPasteboard = InnerToPasteboardMatrix(h.get());
    if (InterfacePtr<IHierarchy> old(db, h->GetParentUID(), IID_IHIERARCHY); old)
        old->RemoveChild(item);
    h->SetParentUID(parent);
    // `index` counts the children without the item. Moving the first of three to index 1 under the
    // same parent puts it between the other two.
    newParent->AddChild(item, index);
    // Undoes the new parent's matrix: an item at 100 on the pasteboard under a parent at 30 gets a
    // shift of 70.
    if (InterfacePtr<ITransform> t(db, item, IID_ITRANSFORM); t)
        t->SetInnerToParentMatrix(toPasteboard *
                                  InnerToPasteboardMatrix(newParent.get()).Inverse());
    return kSuccess;
}

[[nodiscard]] ErrorCode ReparentAll(IDataBase* db, const std::vector<UID>& items, UID parent) {
    InterfacePtr<IHierarchy> newParent(db, parent, IID_IHIERARCHY);
    if (!newParent) return kInvalidParameterError;
    std::vector<PMMatrix> toPasteboard;
    toPasteboard.reserve(items.size());
    // The first pass only checks and measures, so one bad item refuses the whole call before
    // anything has moved.
    for (UID item : items) {
        InterfacePtr<IHierarchy> h(db, item, IID_IHIERARCHY);
        if (!h || IsSelfOrAncestor(db, item, parent)) return kInvalidParameterError;
        toPasteboard.push_back(InnerToPasteboardMatrix(h.get()));
    }
    // Front-most first: items made one after another leave their parent from
    // its end, where taking one away moves nothing.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        InterfacePtr<IHierarchy> h(db, *item, IID_IHIERARCHY);
        if (InterfacePtr<IHierarchy> old(db, h->GetParentUID(), IID_IHIERARCHY); old)
            old->RemoveChild(*item);
    }
    // One inverse serves for all the items: the new parent is not below any of them, so moving
    // them does not move it.
    const PMMatrix fromPasteboard = InnerToPasteboardMatrix(newParent.get()).Inverse();
    for (std::size_t i = 0; i < items.size(); ++i) {
        InterfacePtr<IHierarchy> h(db, items[i], IID_IHIERARCHY);
        h->SetParentUID(parent);
        newParent->AddChild(items[i], -1);
        if (InterfacePtr<ITransform> t(db, items[i], IID_ITRANSFORM); t)
            t->SetInnerToParentMatrix(toPasteboard[i] * fromPasteboard);
    }
    return kSuccess;
}

[[nodiscard]] ErrorCode DeleteItemTree(IDataBase* db, UID item) {
    InterfacePtr<IHierarchy> h(db, item, IID_IHIERARCHY);
    // An object outside the tree is deleted directly, without running the hooks.
    if (!h) return db && db->IsValidUID(item) ? db->DeleteUID(item) : kInvalidParameterError;
    // Each child takes itself off this item's list as it goes, so the loop needs its own copy. An
    // error returns at once, with the children before it already deleted.
    for (UID child : K2Vector<UID>(h->GetChildren()))
        if (ErrorCode e = DeleteItemTree(db, child); e != kSuccess) return e;
    // The hooks see the item with its children gone but still existing and still under its parent.
    for (const auto& hook : ItemDeleteHooks())
        if (ErrorCode e = hook(UIDRef(db, item)); e != kSuccess) return e;
    if (InterfacePtr<IHierarchy> parent(db, h->GetParentUID(), IID_IHIERARCHY); parent)
        parent->RemoveChild(item);
    // The interface is let go before the object it belongs to is deleted.
    h.reset();
    return db->DeleteUID(item);
}

UID CopyItemTree(IDataBase* from, UID item, IDataBase* to, UID parent) {
    InterfacePtr<IHierarchy> parentH(to, parent, IID_IHIERARCHY);
    if (!from || !to || !parentH || !from->IsValidUID(item)) return kInvalidUID;
    const PMMatrix toPasteboard = InnerToPasteboardMatrix(UIDRef(from, item));
    const UID copy = CopyRecursive(from, item, to, parent);
    if (!copy.IsValid()) return kInvalidUID;
    // CopyRecursive has set the parent UID; this adds the other end of the link.
    parentH->AddChild(copy);
    if (InterfacePtr<ITransform> t(to, copy, IID_ITRANSFORM); t)
        t->SetInnerToParentMatrix(toPasteboard * InnerToPasteboardMatrix(parentH.get()).Inverse());
    return copy;
}

// The new swatch is in no list yet: the caller has to pass it to AddSwatch.
UID CreateSwatch(IDataBase* db, const PMString& name, SwatchKind kind, int32 space,
                 const K2Vector<PMReal>& values, UID base, PMReal tint, int32 rendering) {
    const UID swatch = db->NewUID(kColorBoss);
    InterfacePtr<ISwatchInfo> info(db, swatch, IID_ISWATCHINFO);
    InterfacePtr<IColorData> color(db, swatch, IID_ICOLORDATA);
    if (!info || !color) return kInvalidUID;
    info->Set(name, kind, base, tint, rendering);
    color->SetColorData(space, values);
    return swatch;
}

UID CreateStyle(IDataBase* db, UID table, const PMString& name, UID basedOn, UID group,
                bool atRoot) {
    InterfacePtr<IStyleTable> t(db, table, IID_ISTYLETABLE);
    if (!t) return kInvalidUID;
    const UID style = db->NewUID(kStyleBoss);
    InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
    info->Set(name, t->GetKind(), basedOn, group);
    // A valid group wins over `atRoot`. With no group and `atRoot` false the style is made but
    // listed nowhere, which leaves that to the caller.
    if (InterfacePtr<IStyleGroup> g(db, group, IID_ISTYLEGROUP); g)
        g->AddEntry(style);
    else if (atRoot)
        t->AddRootEntry(style);
    return style;
}

UID CreateStyleGroup(IDataBase* db, UID table, const PMString& name, UID parentGroup) {
    InterfacePtr<IStyleTable> t(db, table, IID_ISTYLETABLE);
    if (!t) return kInvalidUID;
    const UID group = db->NewUID(kStyleGroupBoss);
    InterfacePtr<IStyleGroup> g(db, group, IID_ISTYLEGROUP);
    g->Set(name, parentGroup);
    // Without a valid parent group, the new group goes to the root of the table.
    if (InterfacePtr<IStyleGroup> parent(db, parentGroup, IID_ISTYLEGROUP); parent)
        parent->AddEntry(group);
    else
        t->AddRootEntry(group);
    return group;
}

} // namespace qhost::model
