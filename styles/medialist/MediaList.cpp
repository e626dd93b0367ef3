/*
 * Loads a list of item names and second files, then pairs the lines of each second file with the
 * items of that name in the front document. Both runs share one path: all rows are collected and
 * their counts compared first, and only then is each pairing handed to a callback that places a
 * file or styles text. Any result but success stops the run at once and leaves the half-done work
 * to the caller's rollback, so these functions need an open command sequence around them.
 */
#include "styles/medialist/MediaList.h"

#include "frame/TextFileLines.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "frame/document/NamedItems.h"
#include "frame/placing/PlaceFile.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/model/FittingCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/Place.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextIDs.h"
#include "host/ui/Alerts.h"

#include <algorithm>
#include <filesystem>

namespace {

// One non-zero value for a refusal, a cancel and a failure alike: callers only compare with
// kSuccess.
constexpr ErrorCode kListStopped = 1;

PMString Plain(const std::string& text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

// One row's entries, the folder their relative names are read from (the
// folder of the file that names them) and its named items.
struct RowWork {
    K2Vector<WideString> entries;
    std::filesystem::path folder;
    UIDList items;
};

// A name a list file gives is read from the list file's own folder, as the
// user who wrote the list sees it: where the program happens to run does
// not change what a list means.
std::filesystem::path InListFolder(const std::filesystem::path& folder, const WideString& name) {
    // With the folder /lists, "a.jpg" becomes /lists/a.jpg, while /media/a.jpg stays as it is.
    const std::filesystem::path named(name.ToUTF8());
    return named.is_absolute() ? named : folder / named;
}

// Reads every row's second file and items; asks once, the first time the
// running counts of items and entries differ, whether to go on with the
// smaller count. False when the user says no, or when a row's file is refused
// (its alert says why): nothing has been placed by then.
bool CollectRows(const K2Vector<MediaListRow>& rows, std::vector<RowWork>& work,
                 int32& totalItems) {
    int32 items = 0, entries = 0;
    bool asked = false;
    for (const MediaListRow& row : rows) {
        const std::filesystem::path file(row.listFile.ToUTF8());
        // The list is bound to the front document's database, from which GetRef later builds full
        // references.
        RowWork w{{}, file.parent_path(), UIDList(GetDatabaseOrFront(nullptr))};
        if (!ReadTextFileLines(file, w.entries)) return false;
        CollectNamedItemsInOrder(row.name, w.items);
        items += w.items.Length();
        entries += w.entries.Length();
        work.push_back(std::move(w));
        // The totals run across rows. With 3 items and 2 entries in the first row the question
        // comes there; a second row of 2 items and 3 entries evens the totals at 5, and nothing
        // more is asked.
        if (asked || items == entries) continue;
        asked = true;
        const int16 answer =
            CAlert::ModalAlert(Plain("资源数量与对象数量不一致，是否按最小数量继续？"),
                               Plain("Yes"), Plain("No"), Plain(""), 1, 2);
        // Buttons count from 1, so 2 is "No".
        if (answer == 2) return false;
    }
    totalItems = items;
    return true;
}

// The index in kListFitModeWidgetIDs is itself the mode number, so the order of that array
// matters. Mode 0 is never tested: it is the answer when none of the other three is selected.
int32 ChosenFitMode(IPanelControlData* panel) {
    for (int32 mode = 1; mode < 4; ++mode)
        if (IsWidgetSelected(panel, kListFitModeWidgetIDs[static_cast<size_t>(mode)])) return mode;
    return 0;
}

// Runs `each` for every pairing of an entry with an item, row by row, under
// the "place" bar; a cancel stops the run with kListStopped.
template <class Each>
[[nodiscard]] ErrorCode ForEveryPairing(const K2Vector<MediaListRow>& rows, Each each) {
    // Without rows the run succeeds before a progress bar is made.
    if (rows.empty()) return kSuccess;
    std::vector<RowWork> work;
    int32 total = 0;
    if (!CollectRows(rows, work, total)) return kListStopped;
    RangeProgressBar bar(Plain("place"), 0, total, kTrue, kTrue);
    int32 handled = 0;
    for (const RowWork& row : work) {
        // The smaller count is taken per row, so a surplus is not carried over: 3 items with 2
        // entries leave the third item untouched, even if the next row has entries to spare.
        const int32 n = std::min(row.entries.Length(), row.items.Length());
        for (int32 j = 0; j < n; ++j) {
            bar.SetPosition(handled + j);
            if (bar.WasCancelled(kTrue)) return kListStopped;
            if (ErrorCode e =
                    each(row.entries[static_cast<size_t>(j)], row.folder, row.items.GetRef(j));
                e != kSuccess)
                return e;
        }
        // Advances by all the row's items, paired or not, because the bar's total counts items.
        // After a row of 3 items and 2 entries the next row starts at 3.
        handled += row.items.Length();
    }
    bar.SetPosition(bar.GetMaximum());
    return kSuccess;
}

UIDList ChildrenOf(const UIDRef& item) {
    UIDList children(item.GetDataBase());
    InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
    // The null test sits in the loop condition, so an item without a hierarchy gives an empty
    // list.
    for (int32 i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i)
        children.push_back(hierarchy->GetChildUID(i));
    return children;
}

// Content hangs below its frame in the hierarchy, so the parent is the frame; an item without a
// hierarchy stands for itself.
UIDRef FrameOf(const UIDRef& placed) {
    InterfacePtr<IHierarchy> hierarchy(placed, IID_IHIERARCHY);
    return hierarchy ? UIDRef(placed.GetDataBase(), hierarchy->GetParentUID()) : placed;
}

} // namespace

K2Vector<MediaListRow> ParseMediaListLines(const K2Vector<WideString>& lines, WideString& summary) {
    K2Vector<MediaListRow> rows;
    const WideString tab = WideString::FromUTF8("\t");
    for (const WideString& line : lines) {
        auto name = line.GetItem(tab, 1);
        auto file = line.GetItem(tab, 2);
        // A line lacking either field is skipped, so rows can be fewer than lines.
        if (!name || !file) continue;
        summary.Append(*name).Append(tab).Append(*file).Append(std::string_view("\r"));
        rows.push_back({*name, *file});
    }
    return rows;
}

void ReadListFile(IPanelControlData* panel, K2Vector<WideString>& lines,
                  K2Vector<MediaListRow>& rows) {
    if (!panel || !panel->FindWidget(kListRowsWidgetID, 9999)) return;
    SetWidgetText(panel, kListRowsWidgetID, Plain(""));
    SDKFileOpenChooser chooser;
    AddListFileFilters(chooser);
    chooser.AddAllFiles();
    chooser.ShowDialog();
    // The field is already blank here, though `lines` and `rows` are still those of the last load.
    if (!chooser.IsChosen()) return;
    lines.clear();
    const std::filesystem::path listFile(chooser.GetPathString());
    ReadTextFileLines(listFile, lines);
    if (lines.empty()) return;
    WideString summary;
    rows = ParseMediaListLines(lines, summary);
    // Done after the summary is built, so the field shows the paths as written while the rows hold
    // the resolved ones.
    for (MediaListRow& row : rows)
        row.listFile =
            WideString::FromUTF8(InListFolder(listFile.parent_path(), row.listFile).string());
    SetWidgetText(panel, kListRowsWidgetID, Plain(summary.ToUTF8()));
}

void CollectNamedItemsInOrder(const WideString& name, UIDList& items) {
    IDataBase* db = GetDatabaseOrFront(nullptr);
    if (!db) return;
    // Appends to what `items` already holds, without clearing it.
    for (const auto& page : CollectNamedItemsByPage(Plain(name.ToUTF8())))
        for (UID uid : page)
            items.Append(UIDRef(db, uid));
}

// The host places the file in a frame of its own; its content is then moved into the target frame
// and the emptied helper frame deleted. Steps already done are not undone here on failure, so the
// caller must roll back.
[[nodiscard]] ErrorCode PlaceFileInFrame(const UIDRef& frame, const IDFile& file, UIDRef* placed,
                                         int32 fitMode, std::string* why) {
    IDataBase* db = frame.GetDataBase();
    InterfacePtr<IHierarchy> hierarchy(frame, IID_IHIERARCHY);
    if (!db || !hierarchy || db->GetClass(frame.GetUID()) == kPlaceRefusedTargetClass)
        return kSuccess;
    // Listed before the new content arrives; taken later, the list would include that content and
    // the deletion below would remove it too.
    const UIDList old = ChildrenOf(frame);
    URI uri;
    if (!URIUtils::IDFileToURI(file, uri)) return kListStopped;
    const PMRect bounds = GetItemBounds(frame, 0);
    PlaceCmd cmd;
    cmd.GetPlaceData() = PlaceData{frame, bounds.LeftTop(), bounds.RightBottom(), kFalse, kTrue};
    cmd.GetImportData() = ImportData{db, uri};
    // A command that succeeds but makes no item counts as a failure as well.
    if (CmdUtils::ProcessCommand(&cmd) != kSuccess || cmd.GetItemList().IsEmpty()) {
        if (why) *why = cmd.GetError();
        return kListStopped;
    }
    const UIDRef madeFrame = cmd.GetItemList().GetRef(0);
    const UIDList content = ChildrenOf(madeFrame);
    if (content.IsEmpty()) return kListStopped;
    const UIDRef newContent = content.GetRef(0);
    if (MoveIntoFrameCentered(newContent, frame) != kSuccess ||
        DeleteItems(UIDList(madeFrame)) != kSuccess)
        return kListStopped;
    // What the frame held goes only now that the new file is in it.
    if (!old.IsEmpty() && DeleteItems(old) != kSuccess) return kListStopped;
    if (placed) *placed = newContent;
    // A mode outside the range is a valid request for no fitting, and the placing still succeeds.
    if (fitMode < kPlaceFitContentToFrame || fitMode > kPlaceCenterContent) return kSuccess;
    return FittingUtils::Fit(UIDList(FrameOf(newContent)), fitMode) == kSuccess ? kSuccess
                                                                                : kListStopped;
}

[[nodiscard]] ErrorCode PlaceMediaFromList(IPanelControlData* panel,
                                           const K2Vector<MediaListRow>& rows) {
    // Read once, so every file of the run is fitted alike.
    const int32 fitMode = ChosenFitMode(panel);
    return ForEveryPairing(rows, [&](const WideString& entry, const std::filesystem::path& folder,
                                     const UIDRef& item) {
        UIDRef placed;
        std::string why;
        const IDFile file(InListFolder(folder, entry).string());
        if (PlaceFileInFrame(item, file, &placed, fitMode, &why) == kSuccess) return kSuccess;
        // `why` stays empty when the failure was not in the place command, and the entry's name is
        // shown instead.
        ShowInfoAlert(Plain(why.empty() ? "Wrong File: " + entry.ToUTF8() : why));
        return kListStopped;
    });
}

[[nodiscard]] ErrorCode ApplyListToObjects(IPanelControlData* panel,
                                           const K2Vector<MediaListRow>& rows) {
    const UID style = GetStyleDropDownSelection(panel, kListCharStyleWidgetID);
    return ForEveryPairing(
        rows, [&](const WideString& entry, const std::filesystem::path&, const UIDRef& item) {
            const UIDRef story = GetFrameStory(item, nullptr, nullptr);
            InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
            // An item without a text story, or a blank line in the list, is passed over and the
            // run goes on.
            if (!model || entry.IsEmpty()) return kSuccess;
            K2Vector<TextRange> found;
            FindTextOccurrences(model.get(), entry, found);
            // A character style leaves the text itself unchanged, so the ranges found beforehand
            // stay valid while earlier ones are styled.
            for (const TextRange& range : found)
                if (ApplyStyleToRange(model.get(), style, range, kCharAttrStrandBoss) != kSuccess) {
                    ShowInfoAlert(Plain("应用样式出错"));
                    return kListStopped;
                }
            return kSuccess;
        });
}
