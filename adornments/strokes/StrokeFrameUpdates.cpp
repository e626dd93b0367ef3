// The in-place updates of the stroke-order frames while the dialog's preview
// is on: each changes, on every frame of the last full run, exactly what its
// option names, under a progress bar the user can cancel.

#include "adornments/strokes/StrokeFrames.h"

#include "adornments/strokes/StrokeTextFunctions.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/ui/Alerts.h"

#include <functional>

namespace {

const WideString kRegularStyle = WideString::FromUTF8("Regular");

using FrameStep = std::function<bool(int32 i, const UIDRef& frame, const PMRect& box)>;

// Runs the step on every created frame under a bar; 1 at the first failure or
// cancel. The font-family update is not cancellable and names its bar.
int32 ForEachCreatedFrame(const StrokesToolState& state, const FrameStep& step,
                          bool named = false) {
    const int32 n = state.createdFrames.Length();
    RangeProgressBar bar(PMString(named ? "Strokes" : "", PMString::kDontTranslateDuringCall), 0, n,
                         kTrue, named ? kFalse : kTrue);
    for (int32 i = 0; i < n; ++i) {
        bar.SetPosition(i);
        if (!named && bar.WasCancelled()) return 1;
        if (!step(i, state.createdFrames.GetRef(i), state.ideographBoxes[static_cast<size_t>(i)]))
            return 1;
    }
    bar.SetPosition(bar.GetMaximum());
    return 0;
}

bool FrameExists(const UIDRef& frame) {
    return GetFrameStory(frame, nullptr, nullptr).GetDataBase() != nullptr;
}

PMReal Width(const UIDRef& frame) {
    return GetItemExtent(frame, kFalse);
}
PMReal Height(const UIDRef& frame) {
    return GetItemExtent(frame, kTrue);
}

bool MoveCorner(const UIDRef& frame, PMRect::PointIndex corner, const PMPoint& to) {
    return MoveItemFromTo(frame, GetItemBoundsPoint(frame, corner), to) == kSuccess;
}

bool ResizeAbout(const UIDRef& frame, PMRect::PointIndex corner, const PMReal& w, const PMReal& h) {
    return ResizeItem(frame, GetItemBoundsPoint(frame, corner), w, h) == kSuccess;
}

} // namespace

int32 UpdateStrokeOrientation(const StrokesToolState& state) {
    return ForEachCreatedFrame(state, [&](int32, const UIDRef& frame, const PMRect& box) {
        const UIDRef story = GetFrameStory(frame, nullptr, nullptr);
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        InterfacePtr<IStoryOrientation> orientation(story, IID_ISTORYORIENTATION);
        if (!model || !orientation) return false;
        orientation->SetOrientation(state.vertical ? 1 : 0);
        const PMPoint anchor(box.Right() + state.dx, box.Bottom() + state.dy);
        if (state.vertical) {
            const PMReal h = Height(frame);
            return MoveCorner(frame, PMRect::kTopRight, anchor) &&
                   ResizeItem(frame, anchor, h, state.size) == kSuccess;
        }
        const PMReal w = Width(frame);
        return MoveCorner(frame, PMRect::kBottomLeft, anchor) &&
               ResizeItem(frame, anchor, state.size, w) == kSuccess;
    });
}

int32 UpdateStrokeFontFamily(const StrokesToolState& state) {
    return ForEachCreatedFrame(
        state,
        [&](int32 i, const UIDRef& frame, const PMRect&) {
            InterfacePtr<ITextModel> model(GetFrameStory(frame, nullptr, nullptr), IID_ITEXTMODEL);
            if (!model) return false;
            const int32 length = model->GetPrimaryStoryThreadSpan();
            if (length > 1 && model->Delete(0, length - 1) != kSuccess) return false;
            return ReinsertStrokeSequence(model.get(), state.ideographs.CharAt(i), state.song,
                                          kFalse) == kSuccess;
        },
        true);
}

int32 UpdateStrokeParagraphStyle(const StrokesToolState& state) {
    return ForEachCreatedFrame(state, [&](int32 i, const UIDRef& frame, const PMRect&) {
        int32 start = 0, end = 0;
        InterfacePtr<ITextModel> model(GetFrameStory(frame, &start, &end), IID_ITEXTMODEL);
        if (!model) return false;
        if (model->ApplyStyle(start, end - start, state.paraStyleToApply.GetUID(),
                              kParaAttrStrandBoss, kTrue, kTrue) != kSuccess)
            return false;
        const WideString family = GetStrokeFontName(state.ideographs.CharAt(i), state.song);
        // A frame whose font cannot show its ideograph holds only its paragraph end.
        if (end - start > 1 && ApplyFontToRange(model.get(), start, end - start - 1, family,
                                                kRegularStyle, kCharAttrStrandBoss))
            return false;
        if (FitFrameToContent(frame, kFalse) != kSuccess) return false;
        if (state.vertical) return ResizeAbout(frame, PMRect::kTopRight, Width(frame), state.size);
        return ResizeAbout(frame, PMRect::kTopLeft, state.size, Height(frame));
    });
}

int32 UpdateBackgroundStrokes(const StrokesToolState& state) {
    if (state.createdFrames.IsEmpty()) return 0;
    return ForEachCreatedFrame(state, [&](int32 i, const UIDRef&, const PMRect&) {
        return ApplyStrokeAdornmentsTo(state, i, true, false) == 0;
    });
}

int32 UpdateForegroundStrokes(const StrokesToolState& state) {
    if (state.createdFrames.IsEmpty()) return 0;
    return ForEachCreatedFrame(state, [&](int32 i, const UIDRef&, const PMRect&) {
        return ApplyStrokeAdornmentsTo(state, i, false, true) == 0;
    });
}

int32 UpdateStrokeFrameOffsets(const StrokesToolState& state) {
    if (state.createdFrames.IsEmpty()) return 0;
    return ForEachCreatedFrame(state, [&](int32, const UIDRef& frame, const PMRect& box) {
        if (!FrameExists(frame)) return false;
        if (state.vertical)
            return MoveCorner(frame, PMRect::kTopRight,
                              PMPoint(box.Right() + state.dx, box.Bottom() + state.dy));
        return MoveCorner(frame, PMRect::kTopLeft,
                          PMPoint(box.Right() + state.dx, box.Top() + state.dy));
    });
}

int32 UpdateStrokeFrameSize(const StrokesToolState& state) {
    if (state.createdFrames.IsEmpty()) return 0;
    return ForEachCreatedFrame(state, [&](int32, const UIDRef& frame, const PMRect&) {
        if (!FrameExists(frame)) return false;
        if (state.vertical)
            return ResizeAbout(frame, PMRect::kTopRight, Width(frame), state.size) &&
                   FitFrameToContent(frame, kFalse) == kSuccess &&
                   ResizeAbout(frame, PMRect::kTopRight, Width(frame), state.size);
        return ResizeAbout(frame, PMRect::kTopLeft, state.size, Height(frame)) &&
               FitFrameToContent(frame, kFalse) == kSuccess &&
               ResizeAbout(frame, PMRect::kTopLeft, state.size, Height(frame));
    });
}
