/*
 * Turns a text frame's composed lines into new inner bounds. Reach gathers the interfaces of the
 * frame and its story, FitTextFrameBounds checks them and picks the measure by option, and the two
 * Fit functions read the lines that lie in this frame. Fitting to content may first enlarge the
 * real frame so that hidden text gets composed; fitting to lines just reads. A registrar also
 * offers the content fit to the layout through a hook.
 */
#include "host/text/frames/TextFrameFitting.h"

#include "host/text/frames/FitTextFrameCmd.h"

#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"

#include <algorithm>

namespace qhost::text {

namespace {

// Far more than any page: room for an overset story's remaining text.
constexpr PMReal kGrowth = 1e6;

struct FrameText {
    InterfacePtr<ITextFrameColumn> column;
    InterfacePtr<ITextModel> model;
    InterfacePtr<IComposedLineStrand> lines;
    InterfacePtr<IPathGeometry> path;
    InterfacePtr<IGeometry> geometry;
    bool vertical = false;
    bool last = false;
};

// Returns early with the remaining pointers empty when a link is absent, so callers must test
// lines, path and geometry before use; a set lines pointer implies column and model.
FrameText Reach(const UIDRef& item) {
    FrameText f;
    InterfacePtr<IGraphicFrameData> data(item, IID_IGRAPHICFRAMEDATA);
    if (!data || !data->IsTextFrame()) return f;
    IDataBase* db = item.GetDataBase();
    f.column = InterfacePtr<ITextFrameColumn>(db, data->GetTextContentUID(), IID_ITEXTFRAMECOLUMN);
    if (!f.column) return f;
    f.model = InterfacePtr<ITextModel>(db, f.column->GetStoryUID(), IID_ITEXTMODEL);
    if (!f.model) return f;
    f.lines = InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
        f.model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    f.path = InterfacePtr<IPathGeometry>(item, IID_IPATHGEOMETRY);
    f.geometry = InterfacePtr<IGeometry>(item, IID_IGEOMETRY);
    InterfacePtr<IStoryOrientation> o(db, f.column->GetStoryUID(), IID_ISTORYORIENTATION);
    f.vertical = o && o->GetOrientation() != 0;
    InterfacePtr<IFrameList> frames(db, f.column->GetStoryUID(), IID_IFRAMELIST);
    // Frame indexes start at 0: in a story of three frames the last has index 2.
    f.last = frames && f.column->GetFrameIndex() == frames->GetFrameCount() - 1;
    return f;
}

// The strand holds the lines of the whole story, so those of other frames in the thread are
// skipped by comparing frame UIDs.
template <class F> void ForEachLineOf(const FrameText& f, F visit) {
    const UID frame = ::GetUID(f.column.get());
    for (int32 i = 0; i < f.lines->GetLineCount(); ++i)
        if (const ComposedLine* line = f.lines->GetLine(i); line && line->frame == frame)
            visit(*line);
}

bool FitToContent(FrameText& f, PMRect* bounds) {
    // Read before any growth, so the sides that don't move keep their original places in the
    // result.
    PMRect inner = f.geometry->GetInnerBounds();
    if (f.last && f.lines->IsOverset()) {
        // Vertical text adds lines leftwards, so that frame grows to the left from its right edge;
        // horizontal text grows down from the top.
        const PMRect grown =
            f.vertical ? PMRect(inner.Right() - kGrowth, inner.Top(), inner.Right(), inner.Bottom())
                       : PMRect(inner.Left(), inner.Top(), inner.Right(), inner.Top() + kGrowth);
        f.path->SetPaths({qhost::model::RectPath(grown)});
        // Asked again because the answer now concerns the grown frame. On false the grown shape
        // stays in place, for the caller's command to deal with.
        if (f.lines->IsOverset()) return false;
    }
    bool any = false;
    PMReal edge = f.vertical ? inner.Right() : inner.Top();
    // Takes the furthest edge rather than the last line's, since lines in separate columns may end
    // at different depths: bottoms at 20, 40 and 35 give 40.
    ForEachLineOf(f, [&](const ComposedLine& line) {
        edge = any ? (f.vertical ? std::min(edge, line.bounds.Left())
                                 : std::max(edge, line.bounds.Bottom()))
                   : (f.vertical ? line.bounds.Left() : line.bounds.Bottom());
        any = true;
    });
    // A frame showing no line has no extent to take, so it fails here, whereas FitToLines keeps
    // the bounds and succeeds.
    if (!any) return false;
    *bounds = f.vertical ? PMRect(edge, inner.Top(), inner.Right(), inner.Bottom())
                         : PMRect(inner.Left(), inner.Top(), inner.Right(), edge);
    return true;
}

bool FitToLines(const FrameText& f, PMRect* bounds) {
    const PMRect inner = f.geometry->GetInnerBounds();
    PMReal longest = 0;
    ForEachLineOf(f,
                  [&](const ComposedLine& line) { longest = std::max(longest, line.textExtent); });
    *bounds = inner;
    // Otherwise the left edge (the top for vertical text) stays put: with left at 10 and a longest
    // line of 80, the right edge lands at 90.
    if (longest <= 0) return true; // nothing to measure: the frame keeps its measure
    *bounds = f.vertical
                  ? PMRect(inner.Left(), inner.Top(), inner.Right(), inner.Top() + longest)
                  : PMRect(inner.Left(), inner.Top(), inner.Left() + longest, inner.Bottom());
    return true;
}

// The static object below runs this constructor during static initialisation, which adds the hook
// without any explicit call.
struct HookRegistrar {
    HookRegistrar() {
        qhost::model::FitTextFrameHooks().push_back([](const UIDRef& frame, PMRect* bounds) {
            return FitTextFrameBounds(frame, FitTextFrameCmd::kFitToContent, bounds);
        });
    }
} registrar;

} // namespace

bool FitTextFrameBounds(const UIDRef& item, int32 option, PMRect* bounds) {
    FrameText f = Reach(item);
    if (!bounds || !f.lines || !f.path || !f.geometry) return false;
    switch (option) {
    case FitTextFrameCmd::kFitToContent:
        return FitToContent(f, bounds);
    case FitTextFrameCmd::kFitToLines:
        return FitToLines(f, bounds);
    default:
        return false;
    }
}

} // namespace qhost::text
