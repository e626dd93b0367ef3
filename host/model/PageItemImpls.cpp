// Page items, pages and spreads: hierarchy, geometry and their persistent data.

#include "host/command/ISubject.h"
#include "host/command/RecordedChange.h"
#include "host/model/GeometryUtils.h"
#include "host/model/GroupBounds.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelStream.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"

#include <algorithm>
#include <memory>

using namespace qhost::model;

// IHierarchy

UID IHierarchy::AncestorWith(PMIID iid) const {
    IDataBase* db = ::GetDataBase(this);
    if (!db) return kInvalidUID;
    UID uid = ::GetUID(this);
    // The walk starts at the item itself, so a spread asked for its spread answers with its own
    // UID. The depth limit ends a parent chain that runs in a circle.
    for (int depth = 0; uid.IsValid() && depth < 4096; ++depth) {
        Boss* boss = db->GetBoss(uid);
        if (!boss) return kInvalidUID;
        if (boss->Has(iid)) return uid;
        InterfacePtr<IHierarchy> h(db, uid, IID_IHIERARCHY);
        if (!h) return kInvalidUID;
        uid = h->GetParentUID();
    }
    return kInvalidUID;
}

UID IHierarchy::GetSpreadLayerUID() const {
    return AncestorWith(IID_ISPREADLAYER);
}

UID IHierarchy::GetSpreadUID() const {
    return AncestorWith(IID_ISPREAD);
}

// Climbs until the parent is a spread layer and returns the UID just below it. For an item in a
// group within another group that is the outer group; an item directly on the layer gives itself.
// Without a spread layer above, the result is kInvalidUID.
UID IHierarchy::GetLayerChildUID() const {
    IDataBase* db = ::GetDataBase(this);
    UID uid = ::GetUID(this);
    for (int depth = 0; db && uid.IsValid() && depth < 4096; ++depth) {
        InterfacePtr<IHierarchy> h(db, uid, IID_IHIERARCHY);
        if (!h) return kInvalidUID;
        UID parent = h->GetParentUID();
        Boss* parentBoss = db->GetBoss(parent);
        if (!parentBoss) return kInvalidUID;
        if (parentBoss->Has(IID_ISPREADLAYER)) return uid;
        uid = parent;
    }
    return kInvalidUID;
}

namespace {
// A layer holds every item on it: an image of it per item made would grow with the layer.
using ChildDelta = ListEntryDelta<IHierarchy, &IHierarchy::AddChild, &IHierarchy::RemoveChild>;
} // namespace

// Changes only this list; the child's parent UID must be set separately. A negative or too large
// index is turned into the end of the list first, so that the recorded change holds the real
// place.
void IHierarchy::AddChild(UID child, int32 index) {
    if (index < 0 || index > children_.Length()) index = children_.Length();
    RunRecordedChange(::GetDataBase(this),
                      std::make_shared<ChildDelta>(::GetUID(this), child, index, true), [&] {
                          // PreDirty runs before the list is touched, the same order as in the
                          // setters further down.
                          PreDirty();
                          children_.Insert(index, child);
                      });
}

void IHierarchy::RemoveChild(UID child) {
    // From the front-most: undo takes items away in the reverse of their making.
    int32 at = children_.Length() - 1;
    // With children {5, 7, 5}, removing 5 finds index 2 and leaves {5, 7}.
    while (at >= 0 && children_[static_cast<size_t>(at)] != child)
        --at;
    // A child that is not in the list leaves no recorded change and does not mark the object
    // dirty.
    if (at < 0) return;
    RunRecordedChange(::GetDataBase(this),
                      std::make_shared<ChildDelta>(::GetUID(this), child, at, false), [&] {
                          PreDirty();
                          children_.Remove(at);
                      });
}

// One function both reads and writes, so the order of the calls is the stored format. The same
// holds for the other ReadWrite methods here.
void IHierarchy::ReadWrite(IPMStream* s, ImplementationID) {
    XferUID(s, parent_);
    XferUIDs(s, children_);
}

// Path geometry

int32 IPathGeometry::GetNumPoints(int32 path) const {
    // A path index out of range counts as zero points, which GetPathPoint relies on to refuse a
    // bad path as well as a bad point.
    return path >= 0 && path < GetNumPaths() ? paths_[static_cast<size_t>(path)].points.Length()
                                             : 0;
}

PMPathPoint IPathGeometry::GetPathPoint(int32 path, int32 i) const {
    if (i < 0 || i >= GetNumPoints(path)) return {};
    return paths_[static_cast<size_t>(path)].points[static_cast<size_t>(i)];
}

bool IPathGeometry::IsPathClosed(int32 path) const {
    return path >= 0 && path < GetNumPaths() && paths_[static_cast<size_t>(path)].closed;
}

// Transforms the points and then bounds each segment, instead of transforming a finished box,
// which could come out too large under a rotation. Without points the result is a default PMRect.
PMRect IPathGeometry::GetPathBounds(const PMMatrix& m) const {
    bool any = false;
    PMRect box;
    auto take = [&](const PMRect& r) {
        // The first rectangle replaces the default one, which would otherwise pull the union
        // towards itself.
        box = any ? box.Union(r) : r;
        any = true;
    };
    for (const auto& path : paths_) {
        const int32 n = path.points.Length();
        // A single point on an open path has no segment, so it is taken as a rectangle without
        // size.
        if (n == 1) {
            const PMPoint p = m.Transform(path.points[0].GetAnchor());
            take(PMRect(p, p));
        }
        // A closed path has one more segment, from the last point back to the first. With four
        // points it has 4, and i = 3 joins point 3 to (3 + 1) % 4 = 0; an open one has 3. An open
        // path without points gives -1 and the loop does not run.
        const int32 segments = path.closed ? n : n - 1;
        for (int32 i = 0; i < segments; ++i) {
            PMPathPoint a = path.points[static_cast<size_t>(i)];
            PMPathPoint b = path.points[static_cast<size_t>((i + 1) % n)];
            a.TransformPoints(m); // a Bézier curve is affine-invariant
            b.TransformPoints(m);
            take(PMBezierCurve(a, b).GetBounds());
        }
    }
    return box;
}

PMRect IPathGeometry::GetInnerPathBounds() const {
    // Worked out on first use and kept. Code that replaces the paths has to drop it, as ReadWrite
    // does when reading.
    if (!innerBounds_) innerBounds_ = GetPathBounds(PMMatrix());
    return *innerBounds_;
}

void IPathGeometry::ReadWrite(IPMStream* s, ImplementationID) {
    if (s->IsReading()) innerBounds_.reset();
    int32 n = s->XferCount(GetNumPaths(), 8);
    // When reading, the list gets its size first, so the loop below can fill it in place; when
    // writing, the same loop runs over the existing paths.
    if (s->IsReading()) paths_.assign(static_cast<size_t>(n), PMPathData{});
    for (auto& path : paths_) {
        s->XferBool(path.closed);
        int32 count = s->XferCount(path.points.Length(), 48);
        if (s->IsReading()) path.points.assign(static_cast<size_t>(count), PMPathPoint{});
        for (auto& p : path.points)
            p.ReadWrite(s);
    }
}

// Small persistent facets

void IPageItemName::ReadWrite(IPMStream* s, ImplementationID) {
    XferString(s, name_);
}
void IPageItemTag::ReadWrite(IPMStream* s, ImplementationID) {
    XferString(s, tag_);
}

void IGraphicAttributes::ReadWrite(IPMStream* s, ImplementationID) {
    XferUID(s, attrs_.fillSwatch);
    XferUID(s, attrs_.strokeSwatch);
    s->XferReal(attrs_.fillTint);
    s->XferReal(attrs_.strokeTint);
    s->XferReal(attrs_.strokeWeight);
}

void IObjectStyleRef::ReadWrite(IPMStream* s, ImplementationID) {
    XferUID(s, style_);
    int32 n = s->XferCount(static_cast<int32>(overrides_.size()), 12);
    if (s->IsReading()) {
        // Old overrides are dropped before reading, so nothing is left that the stream does not
        // hold.
        overrides_.clear();
        for (int32 i = 0; i < n; ++i) {
            uint32 key = 0;
            PMReal v = 0;
            s->XferInt32(key);
            s->XferReal(v);
            overrides_[key] = v;
        }
        return;
    }
    for (auto [k, v] : overrides_) {
        // The transfer calls work in both directions and need a variable they can change, so the
        // key is copied out of the map entry.
        uint32 key = k;
        s->XferInt32(key);
        s->XferReal(v);
    }
}

// Stores the values as two counted groups, by the `wide` flag, and sets the flag again on reading
// from the group a value came from. A value thus keeps its width when it is saved again.
void IKeyedItemData::ReadWrite(IPMStream* s, ImplementationID) {
    // The 2-byte values first, as documents from before 4-byte values hold
    // them; the 4-byte values follow only when there are any.
    const auto count = [&](bool wide) {
        return static_cast<int32>(std::count_if(
            values_.begin(), values_.end(), [&](const auto& e) { return e.second.wide == wide; }));
    };
    if (s->IsReading()) {
        values_.clear();
        const int32 narrow = s->XferCount(0, 6);
        for (int32 i = 0; i < narrow; ++i) {
            uint32 key = 0;
            int16 v = 0;
            s->XferInt32(key);
            s->XferInt16(v);
            values_[key] = {v, false};
        }
        // Data that stops after the 2-byte group is complete. This works only because the 4-byte
        // group comes last; anything added after it would need another way to tell whether the
        // group is there.
        if (s->AtEnd()) return;
        const int32 wide = s->XferCount(0, 8);
        for (int32 i = 0; i < wide; ++i) {
            uint32 key = 0;
            int32 v = 0;
            s->XferInt32(key);
            s->XferInt32(v);
            values_[key] = {v, true};
        }
        return;
    }
    // Written even when it is zero, because the reader expects this count first.
    s->XferCount(count(false), 6);
    for (auto [k, v] : values_)
        if (!v.wide) {
            uint32 key = k;
            // Narrowing keeps the value only if entries with `wide` false fit in 16 bits.
            int16 narrow = static_cast<int16>(v.value);
            s->XferInt32(key);
            s->XferInt16(narrow);
        }
    // Without 4-byte values not even a zero count is written, so the data stays in the older form
    // and the reader stops at its AtEnd test.
    if (count(true) == 0) return;
    s->XferCount(count(true), 8);
    for (auto [k, v] : values_)
        if (v.wide) {
            uint32 key = k;
            s->XferInt32(key);
            s->XferInt32(v.value);
        }
}

void IGraphicFrameData::ReadWrite(IPMStream* s, ImplementationID) {
    XferUID(s, textContent_);
}

void IPlacedContent::ReadWrite(IPMStream* s, ImplementationID) {
    XferString(s, path_);
    s->XferInt32(pixelWidth_);
    s->XferInt32(pixelHeight_);
}

// Adornments with the same draw order come out in the order they were added.
K2Vector<ClassID> IPageItemAdornmentList::GetAdornments(int32 drawOrder) const {
    K2Vector<ClassID> out;
    for (const auto& a : adornments_)
        if (a.drawOrder == drawOrder) out.push_back(a.cls);
    return out;
}

bool IPageItemAdornmentList::HasAdornment(ClassID cls) const {
    return std::any_of(adornments_.begin(), adornments_.end(),
                       [cls](const PageItemAdornment& a) { return a.cls == cls; });
}

std::vector<PageItemAdornment> IPageItemAdornmentList::InDrawOrder() const {
    std::vector<PageItemAdornment> out = adornments_;
    // The sort is stable and works on a copy: adornments added as A with order 2, B with 1 and C
    // with 2 give B, A, C, and the stored list keeps its own order.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.drawOrder < b.drawOrder; });
    return out;
}

// A class is held once. Adding it again only changes its draw order and leaves its place in the
// list, which decides between equal draw orders.
void IPageItemAdornmentList::Add(ClassID cls, int32 drawOrder) {
    PreDirty();
    for (auto& a : adornments_)
        if (a.cls == cls) {
            a.drawOrder = drawOrder;
            return;
        }
    adornments_.push_back({cls, drawOrder});
}

// Marks the list dirty even when the class is not in it.
void IPageItemAdornmentList::Remove(ClassID cls) {
    PreDirty();
    std::erase_if(adornments_, [cls](const PageItemAdornment& a) { return a.cls == cls; });
}

void IPageItemAdornmentList::ReadWrite(IPMStream* s, ImplementationID) {
    const int32 n = s->XferCount(GetCount(), 8);
    if (s->IsReading()) adornments_.assign(static_cast<std::size_t>(n), PageItemAdornment{});
    for (auto& a : adornments_) {
        // ClassID passes through a plain integer in both directions; when writing, the assignment
        // below puts the same value back.
        uint32 cls = a.cls.Get();
        s->XferInt32(cls);
        s->XferInt32(a.drawOrder);
        a.cls = ClassID(cls);
    }
}

// The view is found at the database root, and only the child's area is asked for, not the whole
// view. Without a child, database or view nothing happens.
void IItemRedraw::Redraw(const IHierarchy* child) {
    IDataBase* db = child ? ::GetDataBase(child) : nullptr;
    if (!db) return;
    InterfacePtr<ILayoutView> view(db, db->GetRootUID(), IID_ILAYOUTVIEW);
    if (view) view->InvalidateItem(::GetUID(child));
}

void IInlineData::ReadWrite(IPMStream* s, ImplementationID) {
    XferUID(s, story_);
    s->XferInt32(index_);
}

namespace {

// Splines: the bounds of their paths.
class SplineGeometry : public IGeometry {
public:
    // Without a matrix the path's kept bounds will do; GetBoundingBox has to go through the points
    // again for its matrix.
    PMRect GetInnerBounds() const override {
        InterfacePtr<IPathGeometry> path(this, IID_IPATHGEOMETRY);
        return path ? path->GetInnerPathBounds() : PMRect();
    }
    PMRect GetBoundingBox(const PMMatrix& m) const override {
        InterfacePtr<IPathGeometry> path(this, IID_IPATHGEOMETRY);
        return path ? path->GetPathBounds(m) : PMRect();
    }
    [[nodiscard]] ErrorCode Resize(const PMPoint& fixed, PMReal sx, PMReal sy) override {
        InterfacePtr<IPathGeometry> path(this, IID_IPATHGEOMETRY);
        if (!path) return kFailure;
        // Moves the fixed point to the origin, scales, and moves it back. With fixed x = 10 and sx
        // = 2, a point at 30 goes to 20, 40 and then 50, while one at 10 stays.
        PMMatrix m(1, 0, 0, 1, -fixed.X(), -fixed.Y());
        m.Scale(sx, sy);
        m.Translate(fixed.X(), fixed.Y());
        // Works on a copy and hands it back through SetPaths, so the stored paths change in one
        // step.
        auto paths = path->GetPaths();
        for (auto& p : paths)
            for (auto& point : p.points)
                point.TransformPoints(m);
        path->SetPaths(std::move(paths));
        return kSuccess;
    }
};

// Pages, spreads and placed content: a stored rectangle.
class RectGeometry : public IGeometry {
public:
    PMRect GetInnerBounds() const override { return bounds_; }
    PMRect GetBoundingBox(const PMMatrix& m) const override { return m.TransformRect(bounds_); }
    [[nodiscard]] ErrorCode Resize(const PMPoint& fixed, PMReal sx, PMReal sy) override {
        PreDirty();
        PMMatrix m(1, 0, 0, 1, -fixed.X(), -fixed.Y());
        m.Scale(sx, sy);
        m.Translate(fixed.X(), fixed.Y());
        // The stored rectangle itself takes the new size; the page's matrix stays as it is.
        // DoResize relies on this when it measures the width again.
        bounds_ = m.TransformRect(bounds_);
        return kSuccess;
    }
    // Sets the rectangle in inner coordinates. Model code reaches it through SetRectGeometry.
    void SetInnerBounds(const PMRect& r) {
        PreDirty();
        bounds_ = r;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override { bounds_.ReadWrite(s); }

private:
    PMRect bounds_;
};

// Counts the children looked at for group bounds, over all groups together; nested groups add
// their own. It only goes up here and is read through GroupBoundsChildVisits.
uint64 groupBoundsVisits = 0;

// Groups: the union of their children under the children's own matrices.
class GroupGeometry : public IGeometry {
public:
    // A group stores no bounds, so each call walks its children, and through nested groups their
    // children too.
    PMRect GetInnerBounds() const override { return GetBoundingBox(PMMatrix()); }
    PMRect GetBoundingBox(const PMMatrix& m) const override {
        InterfacePtr<IHierarchy> h(this, IID_IHIERARCHY);
        IDataBase* db = ::GetDataBase(this);
        if (!h || !db) return {};
        bool any = false;
        PMRect box;
        for (UID child : h->GetChildren()) {
            // Counted before the geometry check, so a child without geometry is counted as well.
            ++groupBoundsVisits;
            InterfacePtr<IGeometry> g(db, child, IID_IGEOMETRY);
            if (!g) continue;
            // The child's own matrix applies first, then m. A child that is a group passes the
            // product on to its children, so each leaf is bounded under its full matrix.
            const PMRect r = g->GetBoundingBox(InnerToParentMatrix(g.get()) * m);
            box = any ? box.Union(r) : r;
            any = true;
        }
        return box;
    }
    // Scales every child about the group's inner point.
    [[nodiscard]] ErrorCode Resize(const PMPoint& fixed, PMReal sx, PMReal sy) override {
        InterfacePtr<IHierarchy> h(this, IID_IHIERARCHY);
        IDataBase* db = ::GetDataBase(this);
        if (!h || !db) return kFailure;
        PMMatrix m(1, 0, 0, 1, -fixed.X(), -fixed.Y());
        m.Scale(sx, sy);
        m.Translate(fixed.X(), fixed.Y());
        // Children are scaled through their matrices; their paths or rectangles stay untouched.
        // The product has m on the right, so it acts in the group's coordinates, after the child's
        // own matrix.
        for (UID child : h->GetChildren()) {
            InterfacePtr<ITransform> t(db, child, IID_ITRANSFORM);
            if (t) t->SetInnerToParentMatrix(t->GetInnerToParentMatrix() * m);
        }
        return kSuccess;
    }
};

} // namespace

// Rect geometry is reachable from the model's own code to set bounds.
namespace qhost::model {
uint64 GroupBoundsChildVisits() {
    return groupBoundsVisits;
}

void SetRectGeometry(IGeometry* g, const PMRect& r) {
    // A null pointer or another kind of geometry fails the cast and is left alone, without an
    // error.
    if (auto* rect = dynamic_cast<RectGeometry*>(g)) rect->SetInnerBounds(r);
}
} // namespace qhost::model

// Matrices

PMMatrix InnerToParentMatrix(const IPMUnknown* item) {
    // An item without a transform counts as not moved, so it gets the identity matrix.
    InterfacePtr<ITransform> t(item, IID_ITRANSFORM);
    return t ? t->GetInnerToParentMatrix() : PMMatrix();
}

namespace {
// Multiplies the matrices from the item outwards. An item at (10, 0) in a group at (5, 0) on a
// spread at (0, 300) gives (15, 0) without the spread and (15, 300) with it. If the chain ends
// early, the product so far is returned.
PMMatrix WalkUp(const IPMUnknown* item, bool includeSpread) {
    PMMatrix m;
    IDataBase* db = ::GetDataBase(item);
    UID uid = ::GetUID(item);
    for (int depth = 0; db && uid.IsValid() && depth < 4096; ++depth) {
        Boss* boss = db->GetBoss(uid);
        if (!boss) break;
        const bool isSpread = boss->Has(IID_ISPREAD);
        // Stops before the spread's matrix is taken in, which leaves the result in spread
        // coordinates.
        if (isSpread && !includeSpread) break;
        InterfacePtr<ITransform> t(db, uid, IID_ITRANSFORM);
        // The parent's matrix goes on the right, since it applies after those below it. A level
        // without a transform adds nothing.
        if (t) m = m * t->GetInnerToParentMatrix();
        // The spread is the last level: its own matrix leads to the pasteboard.
        if (isSpread) break;
        InterfacePtr<IHierarchy> h(db, uid, IID_IHIERARCHY);
        if (!h) break;
        uid = h->GetParentUID();
    }
    return m;
}
} // namespace

PMMatrix InnerToPasteboardMatrix(const IPMUnknown* item) {
    return WalkUp(item, true);
}
PMMatrix InnerToSpreadMatrix(const IPMUnknown* item) {
    return WalkUp(item, false);
}

namespace {
// Turns a UIDRef into an interface pointer for the functions above, which need one only as a way
// to the object. Hierarchy is tried first, then transform; an object that has neither, or does not
// exist, gives the identity matrix.
template <class F> PMMatrix FromRef(const UIDRef& ref, F f) {
    Boss* boss = ref.GetDataBase() ? ref.GetDataBase()->GetBoss(ref.GetUID()) : nullptr;
    if (!boss) return {};
    InterfacePtr<IHierarchy> h(ref, IID_IHIERARCHY);
    InterfacePtr<ITransform> t(ref, IID_ITRANSFORM);
    const IPMUnknown* any = h ? static_cast<const IPMUnknown*>(h.get()) : t.get();
    return any ? f(any) : PMMatrix();
}
} // namespace

PMMatrix InnerToPasteboardMatrix(const UIDRef& item) {
    return FromRef(item, [](const IPMUnknown* i) { return InnerToPasteboardMatrix(i); });
}
PMMatrix InnerToParentMatrix(const UIDRef& item) {
    return FromRef(item, [](const IPMUnknown* i) { return InnerToParentMatrix(i); });
}
PMMatrix InnerToSpreadMatrix(const UIDRef& item) {
    return FromRef(item, [](const IPMUnknown* i) { return InnerToSpreadMatrix(i); });
}

// Without a view the rectangle comes back unchanged.
PMRect TransformInnerRectToPasteboard(const ILayoutView* view, const PMRect& r) {
    return view ? view->GetInnerToPasteboardMatrix().TransformRect(r) : r;
}

// An item without geometry gives a default PMRect, which callers cannot tell from a real empty
// one.
PMRect GetPasteboardBounds(const UIDRef& item) {
    InterfacePtr<IGeometry> g(item, IID_IGEOMETRY);
    return g ? g->GetBoundingBox(InnerToPasteboardMatrix(g.get())) : PMRect();
}

HOST_PERSISTENT_IMPLEMENTATION(IHierarchy, kHierarchyImpl);
HOST_PERSISTENT_IMPLEMENTATION(ITransform, kTransformImpl);
HOST_PERSISTENT_IMPLEMENTATION(IPathGeometry, kPathGeometryImpl);
HOST_PERSISTENT_IMPLEMENTATION(ILockPosition, kLockPositionImpl);
HOST_PERSISTENT_IMPLEMENTATION(IPageItemName, kPageItemNameImpl);
HOST_PERSISTENT_IMPLEMENTATION(IPageItemTag, kPageItemTagImpl);
HOST_PERSISTENT_IMPLEMENTATION(IGraphicAttributes, kGraphicAttributesImpl);
HOST_PERSISTENT_IMPLEMENTATION(IObjectStyleRef, kObjectStyleRefImpl);
HOST_PERSISTENT_IMPLEMENTATION(IKeyedItemData, kKeyedItemDataImpl);
HOST_PERSISTENT_IMPLEMENTATION(IGraphicFrameData, kGraphicFrameDataImpl);
HOST_PERSISTENT_IMPLEMENTATION(IPlacedContent, kPlacedContentImpl);
HOST_PERSISTENT_IMPLEMENTATION(IInlineData, kInlineDataImpl);
HOST_PERSISTENT_IMPLEMENTATION(IPageItemAdornmentList, kPageItemAdornmentListImpl);
// This class and the next two hold no data to store: a spline's shape is saved with its
// IPathGeometry, and a group's bounds come from its children. RectGeometry keeps its own rectangle
// and is therefore persistent.
HOST_IMPLEMENTATION(IItemRedraw, kItemRedrawImpl);
HOST_IMPLEMENTATION(SplineGeometry, kSplineGeometryImpl);
HOST_IMPLEMENTATION(GroupGeometry, kGroupGeometryImpl);
HOST_PERSISTENT_IMPLEMENTATION(RectGeometry, kRectGeometryImpl);
