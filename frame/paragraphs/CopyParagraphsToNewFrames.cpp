/*
 * Copies the paragraphs of a text selection, or the non-empty cells of a table selection when no
 * text range is selected, into new text frames and selects those frames. Both ways first have
 * PlanFrames settle the layer, the centre and the starting size, then call MakeFrame once per
 * piece of text. The shared FramePlan carries these settings and gathers the UIDs of the finished
 * frames for SelectNewFrames. The first failure stops the run, and frames made up to then stay
 * until the caller rolls back.
 */
#include "frame/paragraphs/CopyParagraphsToNewFrames.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "frame/document/StoryParagraphUtils.h"
#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/editing/PasteTextScrapCmd.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/frames/TextFrameUtils.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableModel.h"

namespace {

constexpr int32 kFailed = 1;

// Where the new frames go and how big they start.
struct FramePlan {
    UIDRef spreadLayer;
    PMPoint anchor;
    PMReal width = 0, height = 0;
    // Finished frames in the order they were made. The list needs the spread layer's database, so
    // PlanFrames must run before the first push_back.
    UIDList made;

    // The frame centred on the anchor, shifted by k to the right and down so that the copies do
    // not cover each other exactly. With anchor (300, 400), width 200, height 20 and k = 2 the
    // result is left 202, top 392, right 402, bottom 412.
    PMRect RectFor(int32 k) const {
        return PMRect(anchor.X() - width / 2 + k, anchor.Y() - height / 2 + k,
                      anchor.X() + width / 2 + k, anchor.Y() + height / 2 + k);
    }
};

// Steps 2 and 3 of the layout: the view's centre, and the spread layer of the
// source text's document layer on the spread under that centre.
bool PlanFrames(ITextModel* model, int32 index, const PMRect& line, FramePlan& plan) {
    // All frames start with the size of one source line; MakeFrame fits each to its text later.
    plan.width = line.Right() - line.Left();
    plan.height = line.Bottom() - line.Top();
    plan.anchor = GetFrontViewBounds().GetCenter();
    const UIDRef layer = GetDocumentLayerOfText(model, index);
    InterfacePtr<ISpread> spread(QuerySpreadAtViewCenter());
    // The layer has no database when no frame on an ordinary layer shows the text at the index.
    // There is then no layer to put the copies on.
    if (!spread || !layer.GetDataBase()) return false;
    InterfacePtr<IDocumentLayer> documentLayer(layer, IID_IDOCUMENTLAYER);
    if (!documentLayer) return false;
    // A document layer has its own spread layer on a spread. The one wanted here is on the spread
    // in view, which need not be the spread that holds the source text.
    const UID spreadLayer = spread->QueryLayer(layer.GetUID());
    if (!spreadLayer.IsValid()) return false;
    plan.spreadLayer = UIDRef(::GetDataBase(spread.get()), spreadLayer);
    plan.made = UIDList(plan.spreadLayer.GetDataBase());
    return true;
}

// One frame holding `length` units from `start` of the source, fitted to its text.
[[nodiscard]] int32 MakeFrame(ITextModel* source, int32 start, int32 length, int32 k,
                              FramePlan& plan, const TextScrapPaster& paste) {
    UIDRef frame;
    if (TextFrameUtils::CreateTextFrame(plan.spreadLayer, plan.RectFor(k),
                                        TextFrameUtils::kPasteboardBounds, 1, 0, kTrue,
                                        kTextFrameItemBoss, &frame) != kSuccess)
        return kFailed;
    TextScrap scrap;
    // The range is half-open: start 10 and length 14 copy the units 10 to 23.
    if (scrap.CopyFrom(source, TextRange(start, start + length)) != kSuccess) return kFailed;
    InterfacePtr<ITextModel> target(GetFrameStory(frame, nullptr, nullptr), IID_ITEXTMODEL);
    if (!target) return kFailed;
    // A paste that fails would leave an empty frame behind as if all went well.
    const int32 before = target->GetPrimaryStoryThreadSpan();
    if (paste(target, 0, scrap) != kSuccess ||
        target->GetPrimaryStoryThreadSpan() != before + scrap.GetLength())
        return kFailed;
    // Fitting needs the pasted text, so it comes after the paste. The UID is recorded last, which
    // keeps half-made frames out of the selection.
    if (FitFrameToContent(frame, kTrue) != kSuccess) return kFailed;
    plan.made.push_back(frame.GetUID());
    return kSuccess;
}

[[nodiscard]] int32 CopyParagraphs(const UIDRef& story, const TextRange& selection, FramePlan& plan,
                                   const TextScrapPaster& paste) {
    if (!story.GetDataBase()) return kFailed;
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailed;
    K2Vector<TextRange> paragraphs;
    CollectParagraphRanges(model, selection, paragraphs);
    if (paragraphs.empty()) return kFailed;
    // The first paragraph alone decides the layer and the starting size for all copies, even if it
    // is empty.
    const int32 first = paragraphs[0].start;
    if (!PlanFrames(model, first, GetLineBoundsAt(model, first), plan)) return kFailed;
    for (int32 i = 0; i < static_cast<int32>(paragraphs.size()); ++i) {
        const TextRange& p = paragraphs[static_cast<size_t>(i)];
        // A paragraph's range includes its closing mark, so a span of 1 holds no text. The loop
        // index is the offset: if the second of three paragraphs is empty, the frames get offsets
        // 0 and 2.
        if (p.end - p.start < 2) continue; // an empty paragraph keeps its offset
        // The closing mark is left out, or the copy would end in an extra empty paragraph. A range
        // from 10 to 25 copies 14 units.
        if (MakeFrame(model, p.start, p.end - p.start - 1, i, plan, paste) != kSuccess)
            return kFailed;
    }
    return kSuccess;
}

// The start and span of the area's text: from the first cell's thread to the
// end of the last one's.
int32 AreaTextSpan(ITableTextContainer* cells, const GridArea& area, int32* start) {
    int32 first = -1, span = 0;
    const int32 firstSpan = cells->GetCellTextSpan({area.top, area.left}, &first);
    int32 last = -1;
    const int32 lastSpan = cells->GetCellTextSpan({area.bottom - 1, area.right - 1}, &last);
    // With the first cell's thread at 40 and the last one's at 70 with span 5, the area spans 35.
    // If the last cell has no thread or one that lies earlier, the first cell's span is used;
    // without a first thread the span is 0 and start is negative.
    if (first >= 0 && last >= first)
        span = last + lastSpan - first;
    else if (first >= 0)
        span = firstSpan;
    *start = first;
    return span;
}

[[nodiscard]] int32 CopyCells(FramePlan& plan, const TextScrapPaster& paste, bool* nothing) {
    IDocument* doc = GetFrontDocument();
    InterfacePtr<ITableSelection> selection(doc, IID_ITABLESELECTION);
    // Reached when no text range is selected, so having no table selection either means there is
    // nothing to copy from, which is a failure.
    if (!selection || !selection->HasSelection()) return kFailed;
    IDataBase* db = ::GetDataBase(selection.get());
    const GridArea area = selection->GetArea();
    InterfacePtr<ITableModel> table(db, selection->GetTable(), IID_ITABLEMODEL);
    InterfacePtr<ITableTextContainer> cells(db, selection->GetTable(), IID_ITABLETEXTCONTAINER);
    if (!db || !table || !cells || area.IsEmpty()) return kFailed;
    InterfacePtr<ITextModel> model(cells->GetTextModelRef(), IID_ITEXTMODEL);
    if (!model) return kFailed;

    int32 start = -1;
    // No text in the area is not an error: the flag tells the caller to clear the selection
    // instead of selecting frames.
    if (AreaTextSpan(cells, area, &start) == 0 || start < 0) {
        *nothing = true;
        return kSuccess;
    }
    // A table that is not composed (overset) has no cell lines: the first
    // cell's measure stands in for its first line, and the frame that shows
    // the table for its frame.
    PMRect line = GetLineBoundsAt(model, start);
    if (line.IsEmpty())
        line = PMRect(0, 0, table->GetColWidth(area.left), table->GetRowHeight(area.top));
    // Used only to find the layer. The copying itself still reads from the cells' own positions in
    // the model.
    int32 shownAt = start;
    if (!GetDocumentLayerOfText(model, start).GetDataBase()) {
        InterfacePtr<ITableAnchor> anchor(db, selection->GetTable(), IID_ITABLEANCHOR);
        shownAt = anchor ? anchor->GetAnchorTextIndex() : -1;
    }
    if (!PlanFrames(model, shownAt, line, plan)) return kFailed;

    // Counts the frames made, so skipped cells leave no gap in the stack, unlike empty paragraphs
    // in CopyParagraphs.
    int32 k = 0;
    for (int32 row = area.top; row < area.bottom; ++row)
        for (int32 col = area.left; col < area.right; ++col) {
            // A cell merged over by another is that cell's text again.
            if (table->GetCellAnchor({row, col}) != GridAddress{row, col}) continue;
            int32 cellStart = -1;
            const int32 span = cells->GetCellTextSpan({row, col}, &cellStart);
            // As with paragraphs, a span of 1 is only the closing mark, which the call below
            // leaves out.
            if (span <= 1 || cellStart < 0) continue; // empty: no offset used
            if (MakeFrame(model, cellStart, span - 1, k, plan, paste) != kSuccess) return kFailed;
            ++k;
        }
    return kSuccess;
}

// Clears text, table and layout selections one by one; a kind the document does not offer is
// skipped.
void DeselectEverything(IDocument* doc) {
    if (InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION); text) text->Deselect();
    if (InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION); cells) cells->Deselect();
    if (InterfacePtr<ILayoutSelection> items(doc, IID_ILAYOUTSELECTION); items)
        items->DeselectAll();
}

// A missing document, layout selection or frame list still counts as success, since the copies
// exist and merely go unselected. Only a refused key object fails, and that fails the whole run.
[[nodiscard]] int32 SelectNewFrames(const UIDList& frames) {
    IDocument* doc = GetFrontDocument();
    if (!doc) return kSuccess;
    // The text or cell selection the copies came from must go before the frames are selected.
    DeselectEverything(doc);
    InterfacePtr<ILayoutSelection> layout(doc, IID_ILAYOUTSELECTION);
    if (!layout || frames.IsEmpty()) return kSuccess;
    layout->Select(frames);
    // From two frames on, the first becomes the key object of the selection,
    // so that aligning the copies keeps it in place.
    if (frames.Length() < 2) return kSuccess;
    const UIDRef first = frames.GetRef(0);
    if (!layout->CanSetKeyItem(first)) return kSuccess;
    return layout->SetKeyItem(first) == kSuccess ? kSuccess : kFailed;
}

// The composed line of a table cell's text that holds the index; null when
// the index is not in a composed cell.
const ComposedLine* FindCellLine(IComposedLineStrand& lines, int32 index) {
    // Looks through the cells of the table lines in order. Line ranges are half-open, so an index
    // equal to a line's End() belongs to the line after it.
    for (int32 i = 0; i < lines.GetLineCount(); ++i) {
        const ComposedLine* line = lines.GetLine(i);
        if (!line || !line->isTable) continue;
        for (const ComposedCell& cell : line->cells)
            for (const ComposedLine& l : cell.lines)
                if (index >= l.start && index < l.End()) return &l;
    }
    return nullptr;
}

} // namespace

PMRect GetLineBoundsAt(ITextModel* model, int32 index) {
    if (!model) return {};
    InterfacePtr<IComposedLineStrand> lines(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    if (!lines) return {};
    const int32 i = lines->FindLine(index);
    // A negative answer from FindLine means that no line of the strand itself holds the index; it
    // may still lie in a table cell, whose lines hang below a table line.
    const ComposedLine* line = i >= 0 ? lines->GetLine(i) : FindCellLine(*lines, index);
    if (!line) return {};
    const PMReal left = line->bounds.Left();
    const PMReal bottom = line->bounds.Bottom();
    // The top is worked out from the bottom and the height: bottom 50 and height 12 give top 38.
    return PMRect(left, bottom - line->bounds.Height(), left + line->bounds.Width(), bottom);
}

// Goes from the text index to the spread layer of the frame showing it, and from there to the
// document layer.
UIDRef GetDocumentLayerOfText(ITextModel* model, int32 index) {
    const UIDRef spreadLayer = GetSpreadLayerOfTextIndex(model, index);
    if (!spreadLayer.GetDataBase()) return kInvalidUIDRef;
    InterfacePtr<ISpreadLayer> layer(spreadLayer, IID_ISPREADLAYER);
    // The pages layer is refused, so text on it counts as having no document layer.
    if (!layer || layer->IsPagesLayer()) return kInvalidUIDRef;
    return UIDRef(spreadLayer.GetDataBase(), layer->GetDocLayerUID());
}

int32 CopyParagraphsToNewFrames() {
    return CopyParagraphsToNewFrames([](ITextModel* model, int32 at, const TextScrap& scrap) {
        PasteTextScrapCmd paste;
        paste.SetData(::GetUIDRef(model), at, scrap);
        return CmdUtils::ProcessCommand(&paste);
    });
}

// An empty text range, such as a bare insertion point, leads to the table selection. Both ways
// fill the same plan, and its frames are selected only after the whole copy has succeeded.
int32 CopyParagraphsToNewFrames(const TextScrapPaster& paste) {
    UIDRef story;
    const TextRange selection = GetSelectedTextRange(&story);
    FramePlan plan;
    bool nothing = false;
    const int32 result = selection.start < selection.end
                             ? CopyParagraphs(story, selection, plan, paste)
                             : CopyCells(plan, paste, &nothing);
    if (result != kSuccess) return result;
    if (nothing) {
        if (IDocument* doc = GetFrontDocument()) DeselectEverything(doc);
        return kSuccess;
    }
    return SelectNewFrames(plan.made);
}
