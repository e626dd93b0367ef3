/*
 * Finds the items anchored in the lines a text frame shows and draws each where its line was
 * composed. The way leads from the frame item to its column, from there to the story and its
 * composed lines, and a missing link gives an empty list. Positions become offsets from each
 * item's present bounds, which drawing applies as a translation, so the items' own geometry is
 * never changed.
 */
#include "host/render/AnchoredItemDrawing.h"

#include "host/compose/FrameLines.h"
#include "host/graphics/PortMatrix.h"
#include "host/model/GeometryUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/render/PageItemDrawers.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"

#include <algorithm>

namespace qhost {

std::vector<PlacedAnchoredItem> PlacedAnchoredItems(const UIDRef& frameItem) {
    std::vector<PlacedAnchoredItem> placed;
    IDataBase* db = frameItem.GetDataBase();
    InterfacePtr<IGraphicFrameData> data(frameItem, IID_IGRAPHICFRAMEDATA);
    if (!data || !data->IsTextFrame()) return placed;
    InterfacePtr<ITextFrameColumn> column(db, data->GetTextContentUID(), IID_ITEXTFRAMECOLUMN);
    InterfacePtr<ITextModel> model(db, column ? column->GetStoryUID() : kInvalidUID,
                                   IID_ITEXTMODEL);
    // Without a column the index is -1, which the next test turns into an empty result.
    const int32 frameIndex = column ? column->GetFrameIndex() : -1;
    if (!model || frameIndex < 0) return placed;
    InterfacePtr<IComposedLineStrand> lines(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    if (!lines) return placed;
    const PMMatrix toPasteboard = InnerToPasteboardMatrix(frameItem);
    const int32 first = compose::FirstLineOfFrame(*lines, frameIndex);
    // A negative first line means there is nothing to show: the loop condition then fails at once,
    // and max only keeps the start index in range.
    for (int32 i = std::max(first, 0); first >= 0 && i < lines->GetLineCount(); ++i) {
        const ComposedLine* line = lines->GetLine(i);
        // Stopping at the first later frame relies on lines standing in frame order.
        if (!line || line->frameIndex > frameIndex) break;
        if (line->frameIndex != frameIndex) continue;
        // Inline bounds are relative to what holds the line, and dx and dy bring them to the
        // frame's inner coordinates. For a table at (100, 200), an inline at (10, 5) in a cell's
        // line lands at (110, 205) before the pasteboard transform.
        auto place = [&](const ComposedLine& l, PMReal dx, PMReal dy) {
            for (const ComposedInline& in : l.inlines) {
                const UIDRef item = qhost::text::AnchoredItemOf(db, in.wrapper);
                if (!item.IsValid()) continue;
                const PMPoint corner =
                    toPasteboard.Transform(PMPoint(in.bounds.Left() + dx, in.bounds.Top() + dy));
                const PMRect now = GetPasteboardBounds(item);
                // The offset is target minus present corner: a corner at x 300 for an item whose
                // left edge is at 120 gives dx 180.
                placed.push_back({item, corner.X() - now.Left(), corner.Y() - now.Top()});
            }
        };
        place(*line, 0, 0);
        // A cell's lines stand from the table's corner.
        for (const ComposedCell& cell : line->cells)
            if (!cell.repeated)
                for (const ComposedLine& l : cell.lines)
                    place(l, line->bounds.Left(), line->bounds.Top());
    }
    return placed;
}

[[nodiscard]] ErrorCode DrawFrameAnchoredItems(const UIDRef& frameItem,
                                               const ItemDrawContext& context) {
    IGraphicsPort& port = context.Port();
    for (const PlacedAnchoredItem& p : PlacedAnchoredItems(frameItem)) {
        port.gsave();
        port.concat(PortMatrix::Translate(p.dx, p.dy));
        const ErrorCode e = context.DrawItem(p.item);
        // Restored before the result is tested, so a failed item does not leave its translation on
        // the port.
        port.grestore();
        if (e != kSuccess) return e;
    }
    return kSuccess;
}

} // namespace qhost
