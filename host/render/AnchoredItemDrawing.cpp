#include "host/render/AnchoredItemDrawing.h"

#include "host/compose/IComposedLineStrand.h"
#include "host/model/GeometryUtils.h"
#include "host/render/PageItemDrawers.h"
#include "host/render/PortMatrix.h"
#include "host/text/AnchoredItems.h"

namespace qhost {

namespace {

// Draws the item moved from where its geometry puts it to the box's corner.
ErrorCode DrawAt(const UIDRef& item, const PMPoint& corner, const ItemDrawContext& context) {
    const PMRect now = GetPasteboardBounds(item);
    IGraphicsPort& port = context.Port();
    port.gsave();
    port.concat(PortMatrix::Translate(corner.X() - now.Left(), corner.Y() - now.Top()));
    const ErrorCode e = context.DrawItem(item);
    port.grestore();
    return e;
}

} // namespace

ErrorCode DrawFrameAnchoredItems(const UIDRef& frameItem, IComposedLineStrand& lines,
                                 int32 frameIndex, const ItemDrawContext& context) {
    IDataBase* db = frameItem.GetDataBase();
    const PMMatrix toPasteboard = InnerToPasteboardMatrix(frameItem);
    const int32 first = lines.FindLine(lines.GetFrameTextStart(frameIndex));
    for (int32 i = std::max(first, 0); first >= 0 && i < lines.GetLineCount(); ++i) {
        const ComposedLine* line = lines.GetLine(i);
        if (!line || line->frameIndex > frameIndex) break;
        if (line->frameIndex != frameIndex) continue;
        for (const ComposedInline& placed : line->inlines) {
            const UIDRef item = qhost::text::AnchoredItemOf(db, placed.wrapper);
            if (!item.IsValid()) continue;
            const PMPoint corner =
                toPasteboard.Transform(PMPoint(placed.bounds.Left(), placed.bounds.Top()));
            if (ErrorCode e = DrawAt(item, corner, context); e != kSuccess) return e;
        }
    }
    return kSuccess;
}

} // namespace qhost
