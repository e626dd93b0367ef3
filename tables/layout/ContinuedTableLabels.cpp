#include "tables/layout/ContinuedTableLabels.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "host/command/CmdUtils.h"
#include "host/model/ModelIDs.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/NumberedLists.h"
#include "host/text/table/ITableLayout.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableUtils.h"
#include "tables/TableAccess.h"
#include "tables/TableItemFunctions.h"
#include "tables/TableServices.h"
#include "tables/WholeTableOperations.h"
#include "tables/layout/TableLayoutIDs.h"
#include "tables/layout/TableParts.h"

#include <algorithm>
#include <string>

namespace {

// A label as the table's text holds it: the wrapper anchored in a cell, the
// label frame inside it and where its anchor stands in the story.
struct AnchoredLabel {
    UIDRef wrapper;
    UIDRef frame;
    int32 index = -1;
    bool outOfLine = false; // taking no room in its line
};

// The anchored wrappers carry no keyed data in this host, so the mark and
// the style go on the label frame, which every wrapper holds as its one child.
bool IsLabelFrame(const UIDRef& frame) {
    return ReadItemFlag(frame, kContinuedLabelMarkKey, 0) != 0;
}

std::vector<AnchoredLabel> CollectTableLabels(const UIDRef& table, bool& complete) {
    complete = false;
    std::vector<AnchoredLabel> labels;
    UIDRef story = kInvalidUIDRef;
    const TextRange range = GetTableStoryRange(table, &story);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
    if (!model || !notes) return labels;
    std::vector<TableUtils::OwnedItem> owned;
    TableUtils::CollectOwnedItems(model, range.start, range.Length(), owned);
    for (const TableUtils::OwnedItem& item : owned) {
        if (item.cls != kInlineBoss) continue;
        const UIDRef frame = notes->GetAnchoredItem(item.uid);
        if (IsLabelFrame(frame))
            labels.push_back({UIDRef(story.GetDataBase(), item.uid), frame, item.index,
                              notes->GetAnchorPlacement(item.index).kind ==
                                  IStoryNotes::AnchorPlacement::kCustom});
    }
    complete = true;
    return labels;
}

void MarkLabel(const UIDRef& frame, UID style) {
    const uint16 mark = 1;
    SetItemTaggedValue(frame, kContinuedLabelMarkKey, &mark);
    const uint32 value = style.Get();
    SetItemTaggedValue32(frame, kContinuedLabelStyleKey, &value);
}

// The number format under which the Chinese numerals 一, 二 … are offered.
constexpr const char* kChineseNumeralFormat = "vusk,1,2,3,4";

// Where a label goes: the start of the part's first body cell, and how far
// that cell's row stands below the part's top edge.
struct LabelPlace {
    int32 index = -1;
    PMReal rowOffset = 0;
};

std::vector<LabelPlace> CollectLabelPlaces(const UIDRef& table) {
    std::vector<LabelPlace> places;
    K2Vector<int32> starts;
    GetContinuationTextIndices(table, starts);
    InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!layout || !model) return places;
    size_t next = 0;
    // The parts read once: each lookup of one part reads them all.
    const std::vector<TablePart> parts = layout->GetParts();
    for (size_t n = 1; n < parts.size() && next < starts.size(); ++n) {
        const TablePart& part = parts[n];
        LabelPlace place;
        bool found = false;
        for (const TablePartRow& row : part.rows) {
            if (row.isBodyRow) {
                found = true;
                break;
            }
            place.rowOffset += model->GetRowHeight(row.row);
        }
        if (!found) continue;
        place.index = starts[next++];
        places.push_back(place);
    }
    return places;
}

// The gap between a label and the part's top edge.
constexpr PMReal kLabelGap = 4;

// The object styles of this host carry no anchored-object options, so the
// label is anchored with a custom position of its own: above the part's top
// edge at its left, out of the line, so that it never makes its row taller
// and pushes rows into another part. (Fitting keeps the frame's width, so a
// label set flush right would stand as far left as the frame is wide.)
[[nodiscard]] ErrorCode AnchorLabel(ITextModel* model, const LabelPlace& place,
                                    const UIDRef& label) {
    InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
    InterfacePtr<IStoryNotes> notes(model, IID_ISTORYNOTES);
    if (!cmds || !notes) return kFailure;
    auto insert = cmds->InsertCmd(
        place.index, WideString(std::u16string(1, char16_t(kTextChar_AnchoredObject))));
    if (!insert || CmdUtils::ProcessCommand(insert.get()) != kSuccess) return kFailure;
    const PMRect box = GetItemPathBounds(label);
    IStoryNotes::AnchorPlacement placement;
    placement.kind = IStoryNotes::AnchorPlacement::kCustom;
    placement.x = 0;
    placement.y = -place.rowOffset - box.Height() - kLabelGap;
    return notes->AnchorItem(place.index, label, placement);
}

[[nodiscard]] ErrorCode RefuseLabels(const char* message) {
    ShowInfoAlert(PMString(message, PMString::kDontTranslateDuringCall));
    return kFailure;
}

} // namespace

bool16 ContinuedLabelText(const ContinuedLabelOptions& options, int32 k, WideString& text) {
    text = options.text;
    if (!options.numbered) return kTrue;
    if (options.chineseNumerals) {
        // The plug-in's Chinese numerals are offered to the host as the
        // number converter of numbered lists; the tables reach them there.
        InterfacePtr<INumberConverter> converter(
            NumberedListUtils::QueryNumberConverter(PMString(kChineseNumeralFormat)));
        if (!converter) return kFalse;
        PMString numeral;
        converter->Convert(k, numeral);
        text.Append(std::string_view(numeral.GetPlatformString()));
    } else {
        text.Append(std::string_view(std::to_string(k)));
    }
    return kTrue;
}

UIDList CollectTableLabelFrames(const UIDRef& table) {
    UIDList frames(table.GetDataBase());
    bool complete = false;
    for (const AnchoredLabel& label : CollectTableLabels(table, complete))
        frames.push_back(label.frame.GetUID());
    return frames;
}

namespace {

std::vector<int32> LabelAnchors(const std::vector<AnchoredLabel>& labels) {
    std::vector<int32> anchors;
    for (const AnchoredLabel& label : labels)
        anchors.push_back(label.index);
    return anchors;
}

// All of them in one deletion: one at a time, each would look through the
// whole story for the items it leaves without an anchor.
[[nodiscard]] ErrorCode DeleteLabels(const UIDRef& table, const std::vector<AnchoredLabel>& labels,
                                     int32* removed) {
    if (labels.empty()) return kSuccess;
    UIDRef story = kInvalidUIDRef;
    GetTableStoryRange(table, &story);
    InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
    if (!notes || notes->DeleteAnchoredItems(LabelAnchors(labels)) != kSuccess) return kFailure;
    if (removed) *removed += static_cast<int32>(labels.size());
    return kSuccess;
}

// Where the places stand once the labels (in text order) are gone: each
// moves back by the labels before it.
void MovePastDeletedLabels(std::vector<LabelPlace>& places,
                           const std::vector<AnchoredLabel>& labels) {
    const std::vector<int32> anchors = LabelAnchors(labels);
    for (LabelPlace& place : places)
        place.index -= static_cast<int32>(
            std::lower_bound(anchors.begin(), anchors.end(), place.index) - anchors.begin());
}

} // namespace

ErrorCode RemoveTableLabels(const UIDRef& table, int32* removed) {
    bool complete = false;
    const std::vector<AnchoredLabel> labels = CollectTableLabels(table, complete);
    if (!complete) return kFailure;
    return DeleteLabels(table, labels, removed);
}

UID GetTableLabelObjectStyle(const UIDRef& table) {
    bool complete = false;
    const std::vector<AnchoredLabel> labels = CollectTableLabels(table, complete);
    return labels.empty() ? kInvalidUID : GetItemObjectStyle(labels.front().frame);
}

ErrorCode AddLabelsToTableParts(const UIDRef& table, UID objectStyle,
                                const ContinuedLabelOptions& options, int32* added,
                                int32* removed) {
    bool complete = false;
    const std::vector<AnchoredLabel> old = CollectTableLabels(table, complete);
    if (!complete) return kFailure;
    // Labels out of the line take no room in it: the parts they stand in are
    // the parts without them, read before they go so that the table is not
    // composed once more in between. A label in the line may have pushed
    // rows into other parts: those go before the parts are read.
    const bool outOfLine = std::all_of(old.begin(), old.end(),
                                       [](const AnchoredLabel& label) { return label.outOfLine; });
    std::vector<LabelPlace> places;
    if (outOfLine) places = CollectLabelPlaces(table);
    if (DeleteLabels(table, old, removed) != kSuccess) return kFailure;
    if (outOfLine)
        MovePastDeletedLabels(places, old);
    else
        places = CollectLabelPlaces(table);
    if (places.empty()) return kSuccess;
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    InterfacePtr<ITextModel> model(text ? text->GetTextModelRef() : kInvalidUIDRef, IID_ITEXTMODEL);
    if (!model) return kFailure;
    IDataBase* db = table.GetDataBase();
    UIDRef templateFrame = kInvalidUIDRef;
    if (CreateTextFrameItem(UIDRef(db, kInvalidUID), &templateFrame, PMRect(0, 0, 200, 200), kTrue,
                            kTrue, kFalse, kTrue) != kSuccess ||
        !templateFrame.IsValid())
        return kFailure;
    if (ApplyObjectStyle(UIDList(templateFrame), objectStyle) != kSuccess) return kFailure;
    // The last part first, so that the earlier positions stay where they are.
    for (auto k = static_cast<int32>(places.size()); k >= 1; --k) {
        WideString label;
        if (!ContinuedLabelText(options, k, label)) return kFailure;
        UIDRef copy = kInvalidUIDRef;
        if (CopyItemToDatabase(templateFrame, db, &copy) != kSuccess || !copy.IsValid())
            return kFailure;
        if (InsertTextInFrame(copy, 0, &label) != kSuccess) return kFailure;
        if (FitFrameToContent(copy, kTrue) != kSuccess) return kFailure;
        if (AnchorLabel(model, places[static_cast<size_t>(k - 1)], copy) != kSuccess)
            return kFailure;
        MarkLabel(copy, objectStyle);
        if (added) ++*added;
    }
    return DeleteItems(UIDList(templateFrame));
}

ErrorCode AddContinuedTableLabels(const TableScope& scope, UID objectStyle,
                                  const ContinuedLabelOptions& options) {
    if (IsDefaultObjectStyle(GetDatabaseOrFront(nullptr), &objectStyle))
        return RefuseLabels(kDefaultObjectStyleMessage);
    const UIDList tables = CollectScopeTables(scope);
    if (tables.IsEmpty()) return RefuseLabels(kNoTableInScopeMessage);
    int32 added = 0, removed = 0;
    if (ForEachScopeTable(
            tables, TableWalk::kLastToFirst, tables.Length() - 1, 0, [&](const UIDRef& table) {
                return AddLabelsToTableParts(table, objectStyle, options, &added, &removed);
            }) != kSuccess)
        return kFailure;
    // Labels taken away from tables that no longer run on are a change too.
    return added + removed > 0 ? kSuccess : RefuseLabels(kNoContinuedPartsMessage);
}

ErrorCode RemoveContinuedTableLabels(const TableScope& scope) {
    const UIDList tables = CollectScopeTables(scope);
    if (tables.IsEmpty()) return RefuseLabels(kNoTableInScopeMessage);
    int32 removed = 0;
    if (ForEachScopeTable(
            tables, TableWalk::kFirstToLast, tables.Length() - 1, 0,
            [&](const UIDRef& table) { return RemoveTableLabels(table, &removed); }) != kSuccess)
        return kFailure;
    return removed > 0 ? kSuccess : RefuseLabels(kNoContinuedLabelsMessage);
}

ErrorCode RefreshContinuedTableLabels(const TableScope& scope,
                                      const ContinuedLabelOptions& options) {
    const UIDList tables = CollectScopeTables(scope);
    if (tables.IsEmpty()) return RefuseLabels(kNoTableInScopeMessage);
    int32 labelled = 0;
    if (ForEachScopeTable(tables, TableWalk::kLastToFirst, tables.Length() - 1, 0,
                          [&](const UIDRef& table) {
                              const UID style = GetTableLabelObjectStyle(table);
                              if (!style.IsValid()) return kSuccess;
                              ++labelled;
                              return AddLabelsToTableParts(table, style, options);
                          }) != kSuccess)
        return kFailure;
    return labelled > 0 ? kSuccess : RefuseLabels(kNoContinuedLabelsMessage);
}
