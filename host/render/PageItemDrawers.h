#pragma once
// How page items reach the renderer. The document model registers one drawer
// per page-item boss class (a class without one uses its nearest parent
// class's); a drawer paints its item, in pasteboard coordinates, on a graphics
// port. RenderPages and RenderItems record each page or snapshot into a
// display list through these drawers and write it with RenderToFile.

#include <cstddef> // before UID.h, whose K2Vector uses size_t

#include "host/base/UID.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/render/Renderer.h"

#include <functional>
#include <map>
#include <optional>

class ClassRegistry;

namespace qhost {

class PageItemDrawers;

// A rectangle in pasteboard coordinates (points, y downwards).
struct DrawBox {
    PMReal left = 0, top = 0, right = 0, bottom = 0;
    PMReal Width() const { return right - left; }
    PMReal Height() const { return bottom - top; }
    bool operator==(const DrawBox&) const = default;
};

// What a drawer is given besides its item.
class ItemDrawContext {
public:
    ItemDrawContext(IGraphicsPort& port, const PageItemDrawers& drawers)
        : port_(port), drawers_(drawers) {}
    IGraphicsPort& Port() const { return port_; }
    // Draws another item, a group's child say, with its own class's drawer.
    [[nodiscard]] ErrorCode DrawItem(const UIDRef& item) const;

private:
    IGraphicsPort& port_;
    const PageItemDrawers& drawers_;
};

using PageItemDrawer = std::function<ErrorCode(const UIDRef& item, const ItemDrawContext& context)>;

class PageItemDrawers {
public:
    // Replaces the class's drawer, if any.
    void Register(ClassID cls, PageItemDrawer drawer);
    void Remove(ClassID cls);
    // The drawer of the class or of its nearest parent class that has one; null when none.
    const PageItemDrawer* Find(ClassID cls, const ClassRegistry& classes) const;
    // Draws the item with its class's drawer inside gsave/grestore. kInvalidParameterError
    // for an item that does not exist, kFailure when its class has no drawer, else
    // the drawer's code.
    [[nodiscard]] ErrorCode Draw(const UIDRef& item, IGraphicsPort& port) const;

private:
    std::map<ClassID, PageItemDrawer> drawers_;
};

// What the renderer needs of a document, which its model provides.
class IRenderablePages {
public:
    virtual ~IRenderablePages() = default;
    virtual int32 PageCount() const = 0;
    // The page's bounds in pasteboard coordinates.
    virtual DrawBox PageBounds(int32 page) const = 0;
    // The items drawn on the page, back to front, in the database they live in.
    virtual UIDList PageItems(int32 page) const = 0;
    // Drawn over the page's items (pasteboard coordinates): marks that are
    // not part of the document, as a screen shows them. Nothing by default.
    virtual void DrawOverlay(int32 /*page*/, IGraphicsPort& /*port*/) const {}
};

// Records the page's items, moved so that the page's top-left corner is the
// origin; kFailure when an item cannot be drawn.
[[nodiscard]] ErrorCode RecordPage(const IRenderablePages& pages, int32 page,
                                   const PageItemDrawers& drawers, RenderPage& out);

// Draws the document's pages into one file: every page (a PDF) or only `page`
// (0-based; the one way to a single-page format for a document of several pages).
[[nodiscard]] ErrorCode RenderPages(const IRenderablePages& pages, const PageItemDrawers& drawers,
                                    const RenderOptions& options, const std::string& path,
                                    std::optional<int32> page = std::nullopt);

// A snapshot: the items, in the order given, cut to `area` (pasteboard
// coordinates), which becomes the picture's page. options.width and height are
// not used.
[[nodiscard]] ErrorCode RenderItems(const UIDList& items, const DrawBox& area,
                                    const PageItemDrawers& drawers, const RenderOptions& options,
                                    const std::string& path);

} // namespace qhost
