/*
 * Finds the drawing function for a page item by searching its class and then the parents of that
 * class, and runs it between the adornments under and over the item. Drawing is recorded into
 * display lists, one per page, and the finished lists go to RenderToFile together, so an item that
 * fails to draw ends the call before that step. Each drawer gets a context that leads back to
 * Draw, which lets it draw nested items with the same set of drawers.
 */
#include "host/render/PageItemDrawers.h"

#include "host/model/PageItemInterfaces.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/render/DisplayListPort.h"
#include "host/render/IAdornmentShape.h"

namespace qhost {

namespace {

// Guards against a parent chain that loops back on itself.
constexpr int kMaxClassDepth = 64;

// Items are drawn in list order, so later ones paint over earlier ones. The first failure returns
// at once and leaves `out` untouched.
[[nodiscard]] ErrorCode RecordItems(const UIDList& items, const DrawBox& area,
                                    const PageItemDrawers& drawers, RenderPage& out,
                                    const std::function<void(IGraphicsPort&)>& overlay = nullptr) {
    DisplayListPort port;
    // Moves the area's top left corner to the origin: with left 100 and top 50, a point at (130,
    // 70) lands at (30, 20). This must precede the drawing.
    port.concat(PortMatrix::Translate(-area.left, -area.top));
    for (int32 i = 0; i < items.Length(); ++i)
        if (ErrorCode e = drawers.Draw(items.GetRef(i), port); e != kSuccess) return e;
    // Runs last so that it paints over the items, under the same translation and so in the same
    // coordinates.
    if (overlay) overlay(port);
    out.width = area.Width();
    out.height = area.Height();
    out.list = port.TakeDisplayList();
    return kSuccess;
}

// The item's adornments under it (`over` false) or over it, each drawn by a
// fresh object of its class; a class that draws nothing is passed over.
void DrawAdornments(const UIDRef& item, const std::vector<PageItemAdornment>& order,
                    IGraphicsPort& port, bool over) {
    const ObjectModel& model = item.GetDataBase()->Model();
    for (const PageItemAdornment& a : order) {
        // An order equal to kAdornmentDrawOrderItem counts as over the item; only lower values go
        // under it.
        if ((a.drawOrder >= kAdornmentDrawOrderItem) != over) continue;
        InterfacePtr<IAdornmentShape> shape(
            static_cast<IAdornmentShape*>(CreateObject(model, a.cls, IID_IADORNMENTSHAPE)));
        if (!shape) continue;
        port.gsave();
        shape->DrawAdornment(item, port);
        port.grestore();
    }
}

} // namespace

ErrorCode ItemDrawContext::DrawItem(const UIDRef& item) const {
    return drawers_.Draw(item, port_);
}

void PageItemDrawers::Register(ClassID cls, PageItemDrawer drawer) {
    drawers_[cls] = std::move(drawer);
}

void PageItemDrawers::Remove(ClassID cls) {
    drawers_.erase(cls);
}

// The nearest class wins: if only a grandparent is registered, the third pass finds it. The result
// points into `drawers_`, so it must not be used after that class is removed.
const PageItemDrawer* PageItemDrawers::Find(ClassID cls, const ClassRegistry& classes) const {
    for (int depth = 0; cls.IsValid() && depth < kMaxClassDepth; ++depth) {
        if (auto it = drawers_.find(cls); it != drawers_.end()) return &it->second;
        const BossClass* boss = classes.Find(cls);
        if (!boss) break;
        cls = boss->parent;
    }
    return nullptr;
}

ErrorCode PageItemDrawers::Draw(const UIDRef& item, IGraphicsPort& port) const {
    IDataBase* db = item.GetDataBase();
    if (!db || !db->IsValidUID(item.GetUID())) return kInvalidParameterError;
    const PageItemDrawer* drawer = Find(db->GetClass(item.GetUID()), db->Model().classes);
    if (!drawer) return kFailure;
    ItemDrawContext context(port, *this);
    InterfacePtr<IPageItemAdornmentList> adornments(item, IID_IPAGEITEMADORNMENTLIST);
    const std::vector<PageItemAdornment> order =
        adornments ? adornments->InDrawOrder() : std::vector<PageItemAdornment>{};
    port.gsave();
    DrawAdornments(item, order, port, false);
    // The result is held rather than returned at once, so that a failing drawer still gets its
    // upper adornments and the gsave above is matched.
    const ErrorCode result = (*drawer)(item, context);
    DrawAdornments(item, order, port, true);
    port.grestore();
    return result;
}

[[nodiscard]] ErrorCode RecordPage(const IRenderablePages& pages, int32 page,
                                   const PageItemDrawers& drawers, RenderPage& out) {
    if (page < 0 || page >= pages.PageCount()) return kInvalidParameterError;
    return RecordItems(pages.PageItems(page), pages.PageBounds(page), drawers, out,
                       [&pages, page](IGraphicsPort& port) { pages.DrawOverlay(page, port); });
}

[[nodiscard]] ErrorCode RenderPages(const IRenderablePages& pages, const PageItemDrawers& drawers,
                                    const RenderOptions& options, const std::string& path,
                                    std::optional<int32> page) {
    const int32 count = pages.PageCount();
    if (count <= 0 || (page && (*page < 0 || *page >= count))) return kInvalidParameterError;
    const int32 first = page.value_or(0);
    const int32 last = page.value_or(count - 1);
    // Slots count from `first`: page 3 alone gives one slot at index 0, while no page given out of
    // 5 gives slots 0 to 4.
    std::vector<RenderPage> recorded(static_cast<std::size_t>(last - first + 1));
    for (int32 p = first; p <= last; ++p)
        if (ErrorCode e =
                RecordPage(pages, p, drawers, recorded[static_cast<std::size_t>(p - first)]);
            e != kSuccess)
            return e;
    return RenderToFile(recorded, options, path);
}

[[nodiscard]] ErrorCode RenderItems(const UIDList& items, const DrawBox& area,
                                    const PageItemDrawers& drawers, const RenderOptions& options,
                                    const std::string& path) {
    RenderPage recorded;
    if (ErrorCode e = RecordItems(items, area, drawers, recorded); e != kSuccess) return e;
    return RenderToFile({std::move(recorded)}, options, path);
}

} // namespace qhost
