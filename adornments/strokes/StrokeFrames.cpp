// The stroke-order tool's full run: the target text, one frame per ideograph
// that its stroke-order font can show, and the stroke-order attributes on
// the frames' text. The source text is only read.

#include "adornments/strokes/StrokeFrames.h"

#include "adornments/AdornmentsIDs.h"
#include "adornments/strokes/StrokeFontTable.h"
#include "adornments/strokes/StrokeTextFunctions.h"
#include "chinese/ChineseServices.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "frame/document/TextAttributeReaders.h"
#include "frame/ui/WidgetUtils.h"
#include "host/compose/ComposedGlyphs.h"
#include "host/compose/FontManager.h"
#include "host/model/ModelIDs.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/frames/TextFrameUtils.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextIterator.h"
#include "host/ui/Alerts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const WideString kRegularFace = WideString::FromUTF8("Regular");
constexpr UTF32TextChar kFirstIdeograph = 0x4E00;
constexpr UTF32TextChar kLastIdeograph = 0x9FA5;

bool HasStrokeFont(UTF32TextChar c) {
    return c >= kFirstIdeograph && c <= kLastIdeograph;
}

PMString Untranslated(const char* text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

UIDRef FrontRef(UID uid) {
    return UIDRef(GetDatabaseOrFront(nullptr), uid);
}

// The stories and ranges the user pointed at: the selected text, else the
// text spans of the selected text frames.
void CollectSelectedTargets(UIDList& stories, K2Vector<TextRange>& ranges) {
    UIDRef story;
    const TextRange selected = GetSelectedTextRange(&story);
    if (story.GetDataBase() && selected.start < selected.end) {
        stories.Append(story);
        ranges.push_back(selected);
        return;
    }
    const UIDList items = GetSelectedItems(IID_ILAYOUTSELECTION);
    for (int32 k = 0; k < items.Length(); ++k) {
        int32 start = 0, end = 0;
        const UIDRef frameStory = GetFrameStory(items.GetRef(k), &start, &end);
        if (!frameStory.GetDataBase()) continue;
        const int32 from = std::max<int32>(start, 0);
        stories.Append(frameStory);
        ranges.push_back(TextRange(from, std::max(from, end)));
    }
}

K2Vector<TextRange> NarrowToStyles(ITextModel* model, const TextRange& range,
                                   const StrokesToolState& state) {
    K2Vector<TextRange> out;
    const bool para = state.paraStyleToFind.GetDataBase() != nullptr;
    const bool chars = state.charStyleToFind.GetDataBase() != nullptr;
    if (para && chars)
        CollectCharStyleRunsInParaStyleRange(model, range, state.charStyleToFind.GetUID(),
                                             state.paraStyleToFind.GetUID(), out);
    else if (chars)
        CollectCharStyleRunsInRange(model, range, state.charStyleToFind.GetUID(), out);
    else if (para)
        CollectParaStyleParagraphs(model, range, state.paraStyleToFind.GetUID(), out);
    else
        out.push_back(range);
    return out;
}

// The new frame's rectangle: S wide and 2S high from the width option's
// anchor (top-left), or 2S wide and S high to the height option's anchor
// (top-right); the fitted frame is cut to S about that anchor later.
PMRect FirstFrameBounds(const PMRect& box, const PMReal& s, const PMReal& dx, const PMReal& dy,
                        bool16 vertical) {
    if (vertical)
        return PMRect(box.Right() + dx - 2 * s, box.Bottom() + dy, box.Right() + dx,
                      box.Bottom() + dy + s);
    return PMRect(box.Right() + dx, box.Top() + dy, box.Right() + dx + s, box.Top() + dy + 2 * s);
}

PMPoint AnchorOf(const PMRect& box, const PMReal& dx, const PMReal& dy, bool16 vertical) {
    return vertical ? PMPoint(box.Right() + dx, box.Bottom() + dy)
                    : PMPoint(box.Right() + dx, box.Top() + dy);
}

int32 MakeOneFrame(ITextModel* model, int32 index, UTF32TextChar c, const WideString& family,
                   const PMReal& s, const PMReal& dx, const PMReal& dy, bool16 vertical,
                   const UIDRef& paraStyle, UIDList& frames, WideString* ideographs,
                   K2Vector<PMRect>* boxes) {
    const int32 strokes = GetStrokeCount(c);
    // An ideograph that is not composed (overset) has no place to stand beside.
    const UIDRef parent = GetSpreadLayerOfTextIndex(model, index);
    if (!parent.GetDataBase()) return 0;
    const PMRect box = GetCharacterBounds(model, index);
    UIDRef frame;
    if (TextFrameUtils::CreateTextFrame(parent, FirstFrameBounds(box, s, dx, dy, vertical),
                                        TextFrameUtils::kPasteboardBounds, 1, vertical ? 1 : 0,
                                        kTrue, kTextFrameItemBoss, &frame) != kSuccess)
        return 1;
    frames.Append(frame);
    if (ideographs) ideographs->Append(c);
    if (boxes) boxes->push_back(box);
    InterfacePtr<ITextModel> target(GetFrameStory(frame, nullptr, nullptr), IID_ITEXTMODEL);
    if (!target) return 1;
    if (paraStyle.GetDataBase() &&
        target->ApplyStyle(0, 1, paraStyle.GetUID(), kParaAttrStrandBoss, kTrue, kTrue) != kSuccess)
        return 1;
    if (InsertStrokeSequence(target.get(), 0, c, family, strokes) != kSuccess) return 1;
    if (FitFrameToContent(frame, kFalse) != kSuccess) return 1;
    const PMPoint anchor = AnchorOf(box, dx, dy, vertical);
    const ErrorCode resized = vertical ? ResizeItem(frame, anchor, GetItemExtent(frame, kFalse), s)
                                       : ResizeItem(frame, anchor, s, GetItemExtent(frame, kTrue));
    return resized == kSuccess ? 0 : 1;
}

void TagFrame(const UIDRef& frame) {
    InterfacePtr<IKeyedItemData> data(frame, IID_IKEYEDITEMDATA);
    if (data) data->SetInt16(kStrokeFrameTagKey, 1);
}

const std::array<ClassID, 4> kBackgroundClasses = {kBGStrokesAttrBoss, kBGStrokesColorAttrBoss,
                                                   kBGStrokesTintAttrBoss, kBGStrokesWSAttrBoss};
const std::array<ClassID, 4> kForegroundClasses = {kFtStrokesAttrBoss, kFtStrokesColorAttrBoss,
                                                   kFtStrokesTintAttrBoss, kFtStrokesWSAttrBoss};

bool ApplySide(const std::array<ClassID, 4>& classes, bool16 on, const UIDRef& color,
               const PMReal& tint, const UIDRef& story, const TextRange& range,
               const WideString& ideograph) {
    if (!on) return SetStrokeAttributeOff(classes[0], story, range);
    return ApplyStrokeAttributes(classes[0], classes[1], classes[2], classes[3], story, range,
                                 color, tint, ideograph);
}

} // namespace

PMRect GetCharacterBounds(ITextModel* model, int32 index) {
    const PMRect none(0, 0, 0, 0);
    if (!model) return none;
    InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    if (!wax) return none;
    const ComposedLine* line = wax->GetLine(wax->FindLine(index));
    const ComposedRun* run = line ? FindComposedRun(*line, index) : nullptr;
    if (!run) return none;
    const WideString& text = model->GetText();
    const std::vector<PMReal> along = GetRunCharacterPositions(text, *run);
    const int32 k = index - run->start;
    if (k < 0 || k >= static_cast<int32>(along.size())) return none;
    int32 units = 1;
    text.CharAt(index, &units);
    const int32 next = k + std::max<int32>(units, 1);
    const PMReal from = along[static_cast<size_t>(k)];
    const PMReal to =
        next < static_cast<int32>(along.size()) ? along[static_cast<size_t>(next)] : run->width;
    // In run coordinates: origin on the baseline (horizontal) or on the
    // centre line at the run's top (vertical).
    // Across a horizontal line: the character's own box in its font (an
    // ideograph's em box as the font sets it), one em above the baseline when
    // the font gives none.
    const PMReal em = run->pointSize;
    const PMRect glyph = run->font ? run->font->GlyphBounds(text.CharAt(index)) : PMRect();
    const bool hasBox = glyph.Bottom() - glyph.Top() > 0;
    const PMReal above = (hasBox ? -glyph.Top() : 1) * em * run->yScale;
    const PMReal below = (hasBox ? glyph.Bottom() : 0) * em * run->yScale;
    const PMRect inRun = line->vertical
                             ? PMRect(-em * run->xScale / 2, from, em * run->xScale / 2, to)
                             : PMRect(from, -above, to, below);
    PMMatrix toPasteboard;
    if (!GetRunToPasteboardMatrix(::GetDataBase(model), *line, *run, &toPasteboard)) return none;
    PMReal left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (PMRect::PointIndex corner :
         {PMRect::kTopLeft, PMRect::kTopRight, PMRect::kBottomLeft, PMRect::kBottomRight}) {
        const PMPoint p = toPasteboard.Transform(inRun.GetPoint(corner));
        left = first ? p.X() : std::min(left, p.X());
        right = first ? p.X() : std::max(right, p.X());
        top = first ? p.Y() : std::min(top, p.Y());
        bottom = first ? p.Y() : std::max(bottom, p.Y());
        first = false;
    }
    return PMRect(left, top, right, bottom);
}

int32 CreateStrokeFramesInRange(ITextModel* model, const TextRange& range, const PMReal& size,
                                const PMReal& dx, const PMReal& dy, bool16 song, UIDList& frames,
                                bool16 vertical, const UIDRef& paraStyle, WideString* ideographs,
                                K2Vector<PMRect>* boxes) {
    for (TextIterator it(model, range.start); !it.IsNull() && it.Position() < range.end; ++it) {
        const UTF32TextChar c = *it;
        if (!HasStrokeFont(c)) continue;
        const WideString family = ChooseStrokeFontFamily(c, song);
        if (!FontHasGlyph(family, kRegularFace, c)) continue;
        if (MakeOneFrame(model, it.Position(), c, family, size, dx, dy, vertical, paraStyle, frames,
                         ideographs, boxes) != 0)
            return 1;
    }
    return 0;
}

int32 CreateStrokeFrames(StrokesToolState& state) {
    IDataBase* db = GetDatabaseOrFront(nullptr);
    state.ForgetCreatedFrames(db);
    UIDList stories(db);
    K2Vector<TextRange> ranges;
    CollectSelectedTargets(stories, ranges);
    if (stories.IsEmpty()) {
        if (!state.paraStyleToFind.GetDataBase() && !state.charStyleToFind.GetDataBase()) {
            ShowInfoAlert(Untranslated("Select the specific text\\ textframe, or text style and "
                                       "try again"));
            return 0;
        }
        CollectDocumentStories(GetFrontDocument(), stories, &ranges);
    }
    for (int32 s = 0; s < stories.Length(); ++s) {
        InterfacePtr<ITextModel> model(stories.GetRef(s), IID_ITEXTMODEL);
        if (!stories.GetDataBase() || !model) continue;
        const K2Vector<TextRange> targets =
            NarrowToStyles(model.get(), ranges[static_cast<size_t>(s)], state);
        bool stopped = false;
        {
            RangeProgressBar bar(Untranslated("Strokes"), 0, static_cast<int32>(targets.size()));
            for (size_t k = 0; k < targets.size() && !stopped; ++k) {
                bar.SetPosition(static_cast<int32>(k));
                stopped = bar.WasCancelled() ||
                          CreateStrokeFramesInRange(model.get(), targets[k], state.size, state.dx,
                                                    state.dy, state.song, state.createdFrames,
                                                    state.vertical, state.paraStyleToApply,
                                                    &state.ideographs, &state.ideographBoxes) != 0;
            }
            if (!stopped) bar.SetPosition(bar.GetMaximum());
        }
        if (stopped) return 1;
    }
    for (int32 i = 0; i < state.createdFrames.Length(); ++i)
        TagFrame(state.createdFrames.GetRef(i));
    return 0;
}

int32 ApplyStrokeAdornmentsTo(const StrokesToolState& state, int32 i, bool background,
                              bool foreground) {
    const UIDRef story = GetFrameStory(state.createdFrames.GetRef(i), nullptr, nullptr);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!story.GetDataBase() || !model) return 1;
    WideString ideograph;
    ideograph.Append(state.ideographs.CharAt(i));
    const int32 length = model->GetPrimaryStoryThreadSpan();
    const TextRange range(0, std::max<int32>(length - 1, 0));
    if (background && ApplySide(kBackgroundClasses, state.backgroundOn, state.backgroundColor,
                                state.backgroundTint, story, range, ideograph))
        return 1;
    if (foreground && ApplySide(kForegroundClasses, state.foregroundOn, state.foregroundColor,
                                state.foregroundTint, story, range, ideograph))
        return 1;
    return 0;
}

int32 ApplyStrokeAdornments(const StrokesToolState& state) {
    for (int32 i = 0; i < state.createdFrames.Length(); ++i)
        if (ApplyStrokeAdornmentsTo(state, i, true, true) != 0) return 1;
    return 0;
}

std::string StrokeFrameOptionsProblem(const PMReal& size, const PMReal& dx, const PMReal& dy) {
    constexpr PMReal kSmallestSize = 1, kLargestSize = 1000, kLargestOffset = 1000;
    if (!(size >= kSmallestSize && size <= kLargestSize))
        return "The frame size must be between 1 and 1000 points.";
    if (!(std::fabs(dx) <= kLargestOffset && std::fabs(dy) <= kLargestOffset))
        return "The offsets must be between -1000 and 1000 points.";
    return {};
}

int32 RunStrokesTool(StrokesToolState& state, IPanelControlData* panel) {
    const PMReal size = GetWidgetValue(panel, kStrokesSizeWidgetID);
    const PMReal dx = GetWidgetValue(panel, kStrokesDxWidgetID);
    const PMReal dy = GetWidgetValue(panel, kStrokesDyWidgetID);
    if (const std::string why = StrokeFrameOptionsProblem(size, dx, dy); !why.empty()) {
        ShowInfoAlert(Untranslated(why.c_str()));
        return 1;
    }
    state.vertical = IsWidgetSelected(panel, kStrokesHeightWidgetID);
    state.dx = dx;
    state.dy = dy;
    state.size = size;
    state.song = IsWidgetSelected(panel, kStrokesSongWidgetID);
    state.paraStyleToFind = kInvalidUIDRef;
    state.charStyleToFind = kInvalidUIDRef;
    state.backgroundOn = IsWidgetSelected(panel, kStrokesBgOnWidgetID);
    state.foregroundOn = IsWidgetSelected(panel, kStrokesFtOnWidgetID);
    state.paraStyleToApply =
        FrontRef(GetStyleDropDownSelection(panel, kStrokesApplyParaStyleWidgetID));
    if (IsWidgetSelected(panel, kStrokesFindParaWidgetID))
        state.paraStyleToFind =
            FrontRef(GetStyleDropDownSelection(panel, kStrokesFindParaStyleWidgetID));
    if (IsWidgetSelected(panel, kStrokesFindCharWidgetID))
        state.charStyleToFind =
            FrontRef(GetStyleDropDownSelection(panel, kStrokesFindCharStyleWidgetID));
    if (state.paraStyleToFind.GetDataBase() && state.paraStyleToApply == state.paraStyleToFind) {
        ShowInfoAlert(Untranslated("Applying a paragraph style is not allowed to be the same as "
                                   "finding a paragraph style"));
        return 0;
    }
    if (state.backgroundOn) {
        state.backgroundColor = FrontRef(GetWidgetSwatch(panel, kStrokesBgColorWidgetID));
        state.backgroundTint = GetWidgetValue(panel, kStrokesBgTintWidgetID) / 100;
    }
    if (state.foregroundOn) {
        state.foregroundColor = FrontRef(GetWidgetSwatch(panel, kStrokesFtColorWidgetID));
        state.foregroundTint = GetWidgetValue(panel, kStrokesFtTintWidgetID) / 100;
    }
    if (CreateStrokeFrames(state) != 0) return 1;
    return ApplyStrokeAdornments(state) != 0 ? 1 : 0;
}
