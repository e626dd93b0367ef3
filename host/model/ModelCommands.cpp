/*
 * Carries out the commands that change a document: spreads and layers, page items and groups,
 * transforms and frames, graphic attributes, swatches and styles. A Do method takes its targets
 * from the item list or from its own fields, checks them, then works through the objects'
 * interfaces or the shared model operations. Commands that make objects put the new UIDs in the
 * item list, which is where the caller finds the result. Some checks depend on the single item and
 * run inside the loop, so an error may come after earlier items have changed; the methods here do
 * not restore them.
 */
#include "host/model/ModelCommands.h"

#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelOps.h"
#include "host/model/ObjectStyleUtils.h"
#include "host/model/PageItemUtils.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

using namespace qhost::model;

namespace {

// An object without the lock interface counts as unlocked.
bool IsLocked(IDataBase* db, UID uid) {
    InterfacePtr<ILockPosition> lock(db, uid, IID_ILOCKPOSITION);
    return lock && lock->IsLocked();
}

// Every item exists, has the interface and is not locked (when `unlocked`).
[[nodiscard]] ErrorCode CheckItems(const UIDList& items, PMIID iid, bool unlocked) {
    // After success the database is not null, the list has a first entry and each item has the
    // interface, so callers use the queried interface without testing it again. That holds for
    // `iid` only; other interfaces still need their own test.
    IDataBase* db = items.GetDataBase();
    if (!db || items.IsEmpty()) return kInvalidParameterError;
    for (UID uid : items) {
        Boss* boss = db->GetBoss(uid);
        if (!boss || !boss->Has(iid)) return kInvalidParameterError;
        if (unlocked && IsLocked(db, uid)) return kCommandNotAllowed;
    }
    return kSuccess;
}

// The active layer is a document layer, but items hang below spread layers, so it has to be
// translated into the matching layer of one spread.
UID ActiveSpreadLayer(IDataBase* db, int32 spreadIndex) {
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    if (!spreads || !layers) return kInvalidUID;
    InterfacePtr<ISpread> spread(db, spreads->GetNthSpreadUID(spreadIndex), IID_ISPREAD);
    return spread ? spread->QueryLayer(layers->GetActiveLayerUID()) : kInvalidUID;
}

// A content layer, a group, a frame (its content) or an inline wrapper; not a
// spread, a page or the pages layer.
bool CanHoldItems(const UIDRef& ref) {
    // A reference without a database is refused as well, which lets callers use the database once
    // this returns true.
    Boss* boss = ref.GetDataBase() ? ref.GetDataBase()->GetBoss(ref.GetUID()) : nullptr;
    if (!boss || !boss->Has(IID_IHIERARCHY) || boss->Has(IID_ISPREAD) || boss->Has(IID_IPAGE))
        return false;
    InterfacePtr<ISpreadLayer> layer(ref, IID_ISPREADLAYER);
    // Groups and frames have no spread layer interface and pass; a spread layer without a document
    // layer is the pages layer and is refused.
    return !layer || !layer->IsPagesLayer();
}

// Factors apply from left to right: move p to the origin, apply m, move back, so p itself stays
// put. With p = (10, 0) and a scale of 2, the point (15, 0) goes to (5, 0), then (10, 0), then
// (20, 0).
PMMatrix AboutPoint(const PMMatrix& m, const PMPoint& p) {
    return PMMatrix(1, 0, 0, 1, -p.X(), -p.Y()) * m * PMMatrix(1, 0, 0, 1, p.X(), p.Y());
}

} // namespace

ErrorCode NewSpreadCmd::Do() {
    const UID spread = CreateSpread(db_, index_, pages_, width_, height_);
    if (!spread.IsValid()) return kInvalidParameterError;
    SetItemList(UIDList(UIDRef(db_, spread)));
    return kSuccess;
}

ErrorCode NewLayerCmd::Do() {
    const UID layer = CreateDocumentLayer(db_, name_);
    InterfacePtr<ILayerList> layers(db_, db_ ? db_->GetRootUID() : kInvalidUID, IID_ILAYERLIST);
    if (!layer.IsValid() || !layers) return kInvalidParameterError;
    // From here on ActiveSpreadLayer looks for the spread layer of this new layer, so a CopyCmd
    // without a parent is directed to it.
    layers->SetActiveLayerUID(layer);
    SetItemList(UIDList(UIDRef(db_, layer)));
    return kSuccess;
}

ErrorCode SetActiveLayerCmd::Do() {
    IDataBase* db = GetItemList().GetDataBase();
    if (!db || GetItemList().IsEmpty()) return kInvalidParameterError;
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    // Only the first entry counts, and it must be in this document's layer list; otherwise the
    // active UID would name something that is no layer.
    if (!layers || layers->GetLayerIndex(GetItemList()[0]) < 0) return kInvalidParameterError;
    layers->SetActiveLayerUID(GetItemList()[0]);
    return kSuccess;
}

ErrorCode NewPageItemCmd::Do() {
    IDataBase* db = parent_.GetDataBase();
    if (!CanHoldItems(parent_)) return kInvalidParameterError;
    const UID item = CreatePageItem(db, cls_, parent_.GetUID(), paths_, matrix_);
    if (!item.IsValid()) return kInvalidParameterError;
    // Optional bounds are applied once the item exists, after the paths and matrix it was created
    // with.
    if (bounds_) {
        InterfacePtr<IGeometry> g(db, item, IID_IGEOMETRY);
        SetRectGeometry(g, *bounds_);
    }
    SetItemList(UIDList(UIDRef(db, item)));
    return kSuccess;
}

ErrorCode DeleteCmd::Do() {
    const UIDList items = GetItemList();
    // The whole list is checked before the first deletion, so a locked entry stops the command
    // while everything is still there. Only the listed items are looked at here, not their
    // descendants.
    if (ErrorCode e = CheckItems(items, IID_IHIERARCHY, true); e != kSuccess) return e;
    for (UID uid : items)
        if (items.GetDataBase()->IsValidUID(uid)) // a descendant of an earlier entry is gone
            if (ErrorCode e = DeleteItemTree(items.GetDataBase(), uid); e != kSuccess) return e;
    return kSuccess;
}

ErrorCode CopyCmd::Do() {
    IDataBase* from = data_.items.GetDataBase();
    IDataBase* to = data_.parent.GetDataBase();
    if (!from || !to || data_.items.IsEmpty()) return kInvalidParameterError;
    // A duplicate stays within one document; a plain copy may cross from one database to another.
    if (duplicate_ && from != to) return kInvalidParameterError;
    UID parent = data_.parent.GetUID();
    // Without a given parent the copies go to the active layer of the first spread. If there is
    // none, the invalid UID is left for CanHoldItems to judge.
    if (!parent.IsValid()) parent = ActiveSpreadLayer(to, 0);
    if (!CanHoldItems(UIDRef(to, parent))) return kInvalidParameterError;
    // The list belongs to the target database, where the copies live, and keeps the order of the
    // source items.
    UIDList copies(to);
    for (UID uid : data_.items) {
        const UID copy = CopyItemTree(from, uid, to, parent);
        if (!copy.IsValid()) return kInvalidParameterError;
        copies.Append(copy);
    }
    SetItemList(copies);
    return kSuccess;
}

ErrorCode GroupCmd::Do() {
    IDataBase* db = items_.GetDataBase();
    if (ErrorCode e = CheckItems(items_, IID_IHIERARCHY, true); e != kSuccess) return e;
    // The first item decides which parent receives the group and which spread the other members
    // must share.
    InterfacePtr<IHierarchy> first(db, items_[0], IID_IHIERARCHY);
    const UID parent = first->GetParentUID();
    const UID spread = first->GetSpreadUID();
    InterfacePtr<IHierarchy> parentH(db, parent, IID_IHIERARCHY);
    if (!parentH || !spread.IsValid()) return kInvalidParameterError;
    // Members in stacking order; the group takes the place of the front-most one in parent.
    std::unordered_map<UID, int32> placeInParent;
    const K2Vector<UID>& siblings = parentH->GetChildren();
    // A child's index is its stacking position, with higher indices nearer the front.
    for (std::size_t i = 0; i < siblings.size(); ++i)
        placeInParent.emplace(siblings[i], static_cast<int32>(i));
    std::unordered_set<UID> taken;
    std::vector<std::pair<int32, UID>> members;
    int32 place = -1;
    for (int32 i = 0; i < items_.Length(); ++i) {
        InterfacePtr<IHierarchy> h(db, items_[i], IID_IHIERARCHY);
        // Members may have different parents, but they must be on the same spread and have a
        // transform, so spreads or pages' layers without one cannot be grouped.
        if (h->GetSpreadUID() != spread || !db->GetBoss(items_[i])->Has(IID_ITRANSFORM))
            return kInvalidParameterError;
        // An item listed twice is taken once, at its first position.
        if (!taken.insert(items_[i]).second) continue;
        const auto at = placeInParent.find(items_[i]);
        // -1 marks a member that sits elsewhere, such as inside another group; it has no say in
        // where the group goes.
        const int32 index =
            h->GetParentUID() == parent && at != placeInParent.end() ? at->second : -1;
        place = std::max(place, index);
        // The large key sorts members from elsewhere behind the siblings, in list order. With
        // children A, B, C, D and the items D, X (from elsewhere), B the keys are 3, 1000001 and
        // 1, so the order becomes B, D, X and place is 3.
        members.emplace_back(index < 0 ? 1000000 + i : index, items_[i]);
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Created empty; the members can only be moved in once the group exists.
    const UID group = CreatePageItem(db, kGroupItemBoss, parent, {});
    if (!group.IsValid()) return kInvalidParameterError;
    // In front of the front-most member.
    if (ErrorCode e = Reparent(db, group, parent, place + 1); e != kSuccess) return e;
    // The sorted order becomes the child order of the group, so siblings keep their stacking among
    // themselves. The group had to be placed before this move, because `place` was counted while
    // the members were still children of the parent.
    std::vector<UID> ordered;
    ordered.reserve(members.size());
    for (const auto& m : members)
        ordered.push_back(m.second);
    if (ErrorCode e = ReparentAll(db, ordered, group); e != kSuccess) return e;
    SetItemList(UIDList(UIDRef(db, group)));
    return kSuccess;
}

ErrorCode UngroupCmd::Do() {
    const UIDList groups = GetItemList();
    IDataBase* db = groups.GetDataBase();
    if (ErrorCode e = CheckItems(groups, IID_IHIERARCHY, true); e != kSuccess) return e;
    UIDList children(db);
    for (UID g : groups) {
        // Only true groups are accepted; frames also have children but must not be dissolved.
        if (db->GetClass(g) != kGroupItemBoss) return kInvalidParameterError;
        InterfacePtr<IHierarchy> h(db, g, IID_IHIERARCHY);
        InterfacePtr<IHierarchy> parent(db, h->GetParentUID(), IID_IHIERARCHY);
        if (!parent) return kInvalidParameterError;
        // The children go directly after the group, one index further each time. With a parent
        // holding A, G, B and a group G holding x, y, `at` starts at 1 and x and y go to 2 and 3;
        // once G is deleted A, x, y, B remain, so the stacking is kept.
        int32 at = parent->GetChildIndex(g);
        // Loops over a copy because Reparent takes each child out of the list being read.
        for (UID child : K2Vector<UID>(h->GetChildren())) {
            if (ErrorCode e = Reparent(db, child, h->GetParentUID(), ++at); e != kSuccess) return e;
            children.Append(child);
        }
        // Lets go of the group's interface before the group is deleted. By now its children have
        // moved out, so deleting the tree does not take them along.
        h.reset();
        if (ErrorCode e = DeleteItemTree(db, g); e != kSuccess) return e;
    }
    SetItemList(children);
    return kSuccess;
}

ErrorCode LockPositionCmd::Do() {
    // Locked items are let through, or this command could never unlock one.
    if (ErrorCode e = CheckItems(GetItemList(), IID_ILOCKPOSITION, false); e != kSuccess) return e;
    for (UID uid : GetItemList()) {
        InterfacePtr<ILockPosition> lock(GetItemList().GetDataBase(), uid, IID_ILOCKPOSITION);
        lock->SetLocked(lock_);
    }
    return kSuccess;
}

ErrorCode AddPageItemAdornmentCmd::Do() {
    if (ErrorCode e = CheckItems(GetItemList(), IID_IPAGEITEMADORNMENTLIST, false); e != kSuccess)
        return e;
    IDataBase* db = GetItemList().GetDataBase();
    // The adornment class must be known to the object model, since the list stores just its ID and
    // draw order.
    if (!cls_.IsValid() || !db->Model().classes.Find(cls_)) return kInvalidParameterError;
    for (UID uid : GetItemList()) {
        InterfacePtr<IPageItemAdornmentList> list(db, uid, IID_IPAGEITEMADORNMENTLIST);
        list->Add(cls_, drawOrder_);
    }
    return kSuccess;
}

ErrorCode TransformItemsCmd::Do() {
    // ref_ is read as a pasteboard point below, so no other space is accepted.
    if (space_ != CoordinateSpace::kPasteboard) return kInvalidParameterError;
    if (ErrorCode e = CheckItems(GetItemList(), IID_ITRANSFORM, true); e != kSuccess) return e;
    IDataBase* db = GetItemList().GetDataBase();
    for (UID uid : GetItemList()) {
        InterfacePtr<ITransform> t(db, uid, IID_ITRANSFORM);
        InterfacePtr<IHierarchy> h(db, uid, IID_IHIERARCHY);
        const PMMatrix local = t->GetInnerToParentMatrix();
        // An item's matrix leads to its parent, while the reference point is given on the
        // pasteboard; this matrix links the two. Without a hierarchy the parent space is taken as
        // the pasteboard.
        const PMMatrix parentToPasteboard =
            h ? InnerToPasteboardMatrix(UIDRef(db, h->GetParentUID())) : PMMatrix();
        PMMatrix pasteboardToParent = parentToPasteboard;
        // A parent scaled to nothing has no inverse, and the result could not be brought back into
        // its space.
        if (!pasteboardToParent.Invert()) return kInvalidParameterError;
        if (kind_ == TransformKind::kRelative) {
            // Read from left to right: inner to parent, to pasteboard, the change about the
            // reference point, then back to the parent. The end result is again an inner-to-parent
            // matrix, so the parent is not touched.
            t->SetInnerToParentMatrix(local * parentToPasteboard * AboutPoint(m_, ref_) *
                                      pasteboardToParent);
            continue;
        }
        // Absolute: the new linear part keeps the scales and the other angle.
        const PMReal rotation =
            kind_ == TransformKind::kAbsoluteRotation ? m_.RotationAngle() : local.RotationAngle();
        const PMReal skew =
            kind_ == TransformKind::kAbsoluteSkew ? m_.SkewAngle() : local.SkewAngle();
        // Composed without a translation, which is worked out below. The angles are those of the
        // item's own matrix: an item at 30 degrees given an absolute 45 ends at 45, not 75,
        // measured against its parent.
        PMMatrix next = PMMatrix::Compose(local.XScale(), local.YScale(), skew, rotation, {});
        PMMatrix localInverse = local;
        if (!localInverse.Invert()) return kInvalidParameterError;
        // Keeps the reference point in place: find which inner point lies there now, see where the
        // new matrix sends it, and translate by the difference. For an unscaled, unrotated item at
        // (100, 0) with the reference at (110, 0), the inner point is (10, 0); a rotation of 180
        // degrees sends it to (-10, 0), so the translation becomes (120, 0) and the point lands on
        // (110, 0) again.
        const PMPoint refInParent = pasteboardToParent.Transform(ref_);
        const PMPoint refInner = localInverse.Transform(refInParent);
        const PMPoint moved = next.Transform(refInner);
        next.SetTranslation(refInParent - moved);
        t->SetInnerToParentMatrix(next);
    }
    return kSuccess;
}

ErrorCode ResizeItemsCmd::Do() {
    if (space_ != CoordinateSpace::kPasteboard && space_ != CoordinateSpace::kInner)
        return kInvalidParameterError;
    // The size must be positive and finite because it becomes a scale factor; a zero or infinite
    // one would ruin the geometry for good.
    if (boundsKind_ != 0 || w_ <= 0 || h_ <= 0 || !std::isfinite(w_) || !std::isfinite(h_))
        return kInvalidParameterError;
    if (ErrorCode e = CheckItems(GetItemList(), IID_IGEOMETRY, true); e != kSuccess) return e;
    IDataBase* db = GetItemList().GetDataBase();
    for (UID uid : GetItemList()) {
        InterfacePtr<IGeometry> g(db, uid, IID_IGEOMETRY);
        const PMRect inner = g->GetInnerBounds();
        // An item without width or height, such as a straight horizontal line, has no factor that
        // leads to the wanted size, and the division below would be by zero.
        if (inner.Width() <= 0 || inner.Height() <= 0) return kInvalidParameterError;
        // Holds inner-to-pasteboard until Invert turns it round.
        PMMatrix toInner = InnerToPasteboardMatrix(g.get());
        if (!toInner.Invert()) return kInvalidParameterError;
        // Resize wants factors, not sizes: inner bounds of 100 by 50 with a wanted 200 by 25 give
        // 2 and 0.5. The reference point is passed in inner coordinates.
        if (ErrorCode e =
                g->Resize(toInner.Transform(ref_), w_ / inner.Width(), h_ / inner.Height());
            e != kSuccess)
            return e;
    }
    return kSuccess;
}

ErrorCode FitFrameToContentCmd::Do() {
    if (ErrorCode e = CheckItems(GetItemList(), IID_IPATHGEOMETRY, true); e != kSuccess) return e;
    IDataBase* db = GetItemList().GetDataBase();
    for (UID uid : GetItemList()) {
        const UIDRef ref(db, uid);
        PMRect bounds;
        if (PageItemUtils::IsTextFrame(ref)) {
            bool fitted = false;
            // The text size comes from registered hooks, tried in order; the first that returns
            // true has supplied the bounds. If none does, the command fails without changing this
            // frame.
            for (const auto& hook : FitTextFrameHooks())
                if (hook(ref, &bounds)) {
                    fitted = true;
                    break;
                }
            if (!fitted) return kFailure;
        } else if (PageItemUtils::IsGraphicFrame(ref)) {
            InterfacePtr<IHierarchy> h(ref, IID_IHIERARCHY);
            InterfacePtr<IGeometry> content(db, h->GetChildUID(0), IID_IGEOMETRY);
            if (!content) return kInvalidParameterError;
            // The content's parent is the frame, so its inner-to-parent matrix gives bounds in the
            // frame's inner coordinates, the space the new path is written in.
            bounds = content->GetBoundingBox(InnerToParentMatrix(content.get()));
        } else {
            return kInvalidParameterError;
        }
        if (bounds.IsEmpty()) return kInvalidParameterError;
        InterfacePtr<IPathGeometry> path(ref, IID_IPATHGEOMETRY);
        // All paths are replaced by one rectangle, so a frame of another shape becomes
        // rectangular.
        path->SetPaths({RectPath(bounds)});
    }
    return kSuccess;
}

ErrorCode SetItemAttributeCmd::Do() {
    const UIDList& items = GetItemList();
    IDataBase* db = items.GetDataBase();
    if (!db || items.IsEmpty()) return kInvalidParameterError;
    for (UID uid : items) {
        if (!db->IsValidUID(uid)) return kInvalidParameterError;
        // Each value that was set is applied on its own, so one command can change several of
        // them; those not set stay as they are.
        if (name_) {
            InterfacePtr<IPageItemName> i(db, uid, IID_IPAGEITEMNAME);
            if (!i) return kInvalidParameterError;
            i->SetName(*name_);
        }
        if (tag_) {
            InterfacePtr<IPageItemTag> i(db, uid, IID_IPAGEITEMTAG);
            if (!i) return kInvalidParameterError;
            i->SetTag(*tag_);
        }
        if (keyed_) {
            InterfacePtr<IKeyedItemData> i(db, uid, IID_IKEYEDITEMDATA);
            if (!i) return kInvalidParameterError;
            i->SetInt16(keyed_->first, keyed_->second);
        }
        if (paths_) {
            InterfacePtr<IPathGeometry> i(db, uid, IID_IPATHGEOMETRY);
            if (!i) return kInvalidParameterError;
            // Of the values here only the paths are refused on a locked item; name, tag, keyed
            // data and placed content can still change.
            if (IsLocked(db, uid)) return kCommandNotAllowed;
            i->SetPaths(*paths_);
        }
        if (placed_) {
            InterfacePtr<IPlacedContent> i(db, uid, IID_IPLACEDCONTENT);
            if (!i) return kInvalidParameterError;
            i->Set(placed_->path, placed_->w, placed_->h);
        }
    }
    return kSuccess;
}

namespace {
// A swatch counts as the document's own only when the list on the root object contains it.
bool IsSwatchOf(IDataBase* db, UID swatch) {
    InterfacePtr<ISwatchList> list(db, db->GetRootUID(), IID_ISWATCHLIST);
    return list && list->Contains(swatch);
}
// Reads attr.swatch for the two swatch kinds and attr.value for the rest. A new kind also needs a
// case in StyleKeyOf and an entry in the order table of ApplyObjectStyleCmd.
void ApplyAttribute(GraphicAttributes& a, const GraphicAttribute& attr) {
    switch (attr.which) {
    case GraphicAttribute::kFillSwatch:
        a.fillSwatch = attr.swatch;
        break;
    case GraphicAttribute::kStrokeSwatch:
        a.strokeSwatch = attr.swatch;
        break;
    case GraphicAttribute::kFillTint:
        a.fillTint = attr.value;
        break;
    case GraphicAttribute::kStrokeTint:
        a.strokeTint = attr.value;
        break;
    case GraphicAttribute::kStrokeWeight:
        a.strokeWeight = attr.value;
        break;
    }
}
uint32 StyleKeyOf(GraphicAttribute::Which w) {
    switch (w) {
    case GraphicAttribute::kFillSwatch:
        return kObjAttrFillSwatch;
    case GraphicAttribute::kStrokeSwatch:
        return kObjAttrStrokeSwatch;
    case GraphicAttribute::kFillTint:
        return kObjAttrFillTint;
    case GraphicAttribute::kStrokeTint:
        return kObjAttrStrokeTint;
    case GraphicAttribute::kStrokeWeight:
        return kObjAttrStrokeWeight;
    }
    return 0;
}
} // namespace

ErrorCode GfxApplyAttrCmd::Do() {
    if (!attr_) return kInvalidParameterError;
    if (ErrorCode e = CheckItems(GetItemList(), IID_IGRAPHICATTRIBUTES, false); e != kSuccess)
        return e;
    IDataBase* db = GetItemList().GetDataBase();
    // Overrides are stored as numbers, so for a swatch the number is its UID and for the other
    // kinds the value itself.
    const bool swatch = attr_->which == GraphicAttribute::kFillSwatch ||
                        attr_->which == GraphicAttribute::kStrokeSwatch;
    // Checked once before the loop, so an item never gets a swatch that its document does not
    // list.
    if (swatch && !IsSwatchOf(db, attr_->swatch)) return kInvalidParameterError;
    for (UID uid : GetItemList()) {
        InterfacePtr<IGraphicAttributes> gfx(db, uid, IID_IGRAPHICATTRIBUTES);
        // Read, change one field, write back: the other attributes of the item are kept.
        GraphicAttributes a = gfx->Get();
        ApplyAttribute(a, *attr_);
        gfx->Set(a);
        // A local value that differs from the applied style is an override.
        if (InterfacePtr<IObjectStyleRef> style(db, uid, IID_IOBJECTSTYLEREF);
            style && style->GetAppliedStyle().IsValid())
            style->SetOverride(StyleKeyOf(attr_->which),
                               swatch ? static_cast<PMReal>(attr_->swatch.Get()) : attr_->value);
    }
    return kSuccess;
}

ErrorCode ApplyObjectStyleCmd::Do() {
    IDataBase* db = GetItemList().GetDataBase();
    if (ErrorCode e = CheckItems(GetItemList(), IID_IOBJECTSTYLEREF, false); e != kSuccess)
        return e;
    InterfacePtr<IStyleInfo> info(db, style_, IID_ISTYLEINFO);
    if (!info || info->GetKind() != StyleKind::kObject) return kInvalidParameterError;
    const GraphicAttribute::Which order[] = {
        GraphicAttribute::kFillSwatch, GraphicAttribute::kStrokeSwatch, GraphicAttribute::kFillTint,
        GraphicAttribute::kStrokeTint, GraphicAttribute::kStrokeWeight};
    for (UID uid : GetItemList()) {
        InterfacePtr<IObjectStyleRef> ref(db, uid, IID_IOBJECTSTYLEREF);
        // Must come before the loop below, which asks for the overrides that are left once the
        // style is applied.
        ref->SetAppliedStyle(style_, clear_);
        InterfacePtr<IGraphicAttributes> gfx(db, uid, IID_IGRAPHICATTRIBUTES);
        // An item without graphic attributes gets only the style reference; the text hooks are
        // passed over as well.
        if (!gfx) continue;
        GraphicAttributes a = gfx->Get();
        for (auto which : order) {
            const uint32 key = StyleKeyOf(which);
            // An empty attributes_ means all attributes; otherwise only the named ones are taken
            // from the style.
            if (!attributes_.empty() && attributes_.Location(key) < 0) continue;
            // Unless overrides are being cleared, a local value wins over the style.
            if (!clear_ && ref->GetOverrides().count(key)) continue;
            // An attribute the style does not resolve leaves the item's present value alone.
            auto value = ObjectStyleUtils::ResolveStyleAttribute(db, style_, key);
            if (!value) continue;
            // The style gives one number, which fills both the swatch and the value;
            // ApplyAttribute reads the one that fits the kind.
            GraphicAttribute attr{which, UID(static_cast<uint32>(*value)), *value};
            ApplyAttribute(a, attr);
        }
        gfx->Set(a);
        // The paragraph style is the text part of an object style and is applied by the hooks, so
        // a filter that does not name it ends the work on this item here.
        if (!attributes_.empty() && attributes_.Location(kObjAttrParagraphStyle) < 0) continue;
        for (const auto& hook : qhost::model::ObjectStyleTextHooks())
            if (ErrorCode e = hook(UIDRef(db, uid), style_); e != kSuccess) return e;
    }
    return kSuccess;
}

ErrorCode NewColorCmd::Do() {
    IDataBase* db = list_.GetDataBase();
    InterfacePtr<ISwatchList> list(list_, IID_ISWATCHLIST);
    if (!list || !color_ || !rendering_) return kInvalidParameterError;
    const auto& [space, values] = *color_;
    // Three values for RGB and four for CMYK; zero marks a colour space that is not supported.
    const size_t want = space == kPMCsCalRGB ? 3 : space == kPMCsCalCMYK ? 4 : 0;
    if (want == 0 || values.size() != want) return kInvalidParameterError;
    for (PMReal v : values)
        if (!std::isfinite(v)) return kInvalidParameterError;
    PMString name = name_ ? *name_ : PMString("", PMString::kDontTranslateDuringCall);
    if (name.empty()) { // the host names unnamed colours after their values
        // Values are written as whole percentages: CMYK 0, 0.5, 1, 0 gives "C=0 M=50 Y=100 K=0",
        // and RGB uses the same scale of 100.
        std::string text;
        const char* letters = space == kPMCsCalRGB ? "RGB" : "CMYK";
        for (size_t i = 0; i < values.size(); ++i)
            text += std::string(i ? " " : "") + letters[i] + "=" +
                    std::to_string(static_cast<int>(std::lround(values[i] * 100)));
        name = PMString(text, PMString::kDontTranslateDuringCall);
    }
    // Without a tint this is a process colour at 100 with no base; with one, the base must already
    // be a swatch of the document.
    SwatchKind kind = SwatchKind::kProcess;
    UID base;
    PMReal tint = 100;
    if (tint_) {
        if (!IsSwatchOf(db, tint_->first)) return kInvalidParameterError;
        kind = SwatchKind::kTint;
        base = tint_->first;
        tint = tint_->second;
    }
    const UID color = CreateSwatch(db, name, kind, space, values, base, tint, *rendering_);
    if (!color.IsValid()) return kInvalidParameterError;
    SetItemList(UIDList(UIDRef(db, color)));
    return kSuccess;
}

ErrorCode AddSwatchCmd::Do() {
    IDataBase* db = list_.GetDataBase();
    InterfacePtr<ISwatchList> list(list_, IID_ISWATCHLIST);
    if (!list || GetItemList().GetDataBase() != db) return kInvalidParameterError;
    InterfacePtr<IColorGroup> group(db, group_, IID_ICOLORGROUP);
    // An invalid group UID means no group was asked for; a valid one that is no colour group is an
    // error.
    if (group_.IsValid() && !group) return kInvalidParameterError;
    if (ErrorCode e = CheckItems(GetItemList(), IID_ISWATCHINFO, false); e != kSuccess) return e;
    for (UID uid : GetItemList()) {
        // A swatch already in the list is skipped entirely, so it is not added to the group
        // either. This also covers a swatch given twice.
        if (list->Contains(uid)) continue;
        list->AddSwatch(uid);
        if (group) group->AddMember(uid);
    }
    return kSuccess;
}

ErrorCode NewColorGroupCmd::Do() {
    InterfacePtr<ISwatchList> list(db_, db_ ? db_->GetRootUID() : kInvalidUID, IID_ISWATCHLIST);
    if (!list) return kInvalidParameterError;
    const UID group = db_->NewUID(kColorGroupBoss);
    InterfacePtr<IColorGroup> g(db_, group, IID_ICOLORGROUP);
    g->SetName(name_);
    // The group is registered with the swatch list after it has its name.
    list->AddColorGroup(group);
    SetItemList(UIDList(UIDRef(db_, group)));
    return kSuccess;
}

ErrorCode NewStyleCmd::Do() {
    IDataBase* db = table_.GetDataBase();
    InterfacePtr<IStyleTable> table(table_, IID_ISTYLETABLE);
    if (!table || name_.empty()) return kInvalidParameterError;
    if (parent_.IsValid() && !InterfacePtr<IStyleGroup>(db, parent_, IID_ISTYLEGROUP))
        return kInvalidParameterError;
    UID made;
    if (group_) {
        made = CreateStyleGroup(db, table_.GetUID(), name_, parent_);
    } else {
        // Style names are unique within the table, and a based-on style must come from the same
        // table. Neither test concerns a style group.
        if (table->FindStyleByName(name_).IsValid()) return kInvalidParameterError;
        if (basedOn_.IsValid() && table->GetAllStyles().Location(basedOn_) < 0)
            return kInvalidParameterError;
        made = CreateStyle(db, table_.GetUID(), name_, basedOn_, parent_);
    }
    if (!made.IsValid()) return kInvalidParameterError;
    SetItemList(UIDList(UIDRef(db, made)));
    return kSuccess;
}

ErrorCode SetStyleAttributeCmd::Do() {
    if (ErrorCode e = CheckItems(GetItemList(), IID_ISTYLEATTRIBUTES, false); e != kSuccess)
        return e;
    for (UID uid : GetItemList()) {
        InterfacePtr<IStyleAttributes> a(GetItemList().GetDataBase(), uid, IID_ISTYLEATTRIBUTES);
        // Text goes before a number, and with neither set the attribute is removed from the style.
        if (text_)
            a->SetString(key_, *text_);
        else if (value_)
            a->Set(key_, *value_);
        else
            a->Remove(key_);
    }
    return kSuccess;
}
