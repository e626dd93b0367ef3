/*
 * Decides what a click on a tool button starts. Entries holds one row per tool with its ID, its
 * answer to Alt and its action; the list's row observer asks IsDispatchedTool first and then hands
 * the click to DispatchToolClick. There Alt is settled before the action runs, and the link tool
 * takes a path of its own because Ctrl and Shift matter to it as well. The actions mostly go
 * through small helpers that open a dialog, show a panel or run a worker inside an abortable
 * sequence.
 */
#include "toolpanel/ToolDispatch.h"
#include "chinese/ChineseIDs.h"
#include "frame/FrameIDs.h"
#include "geometry/GeometryIDs.h"
#include "graphics/GraphicsIDs.h"
#include "items/ItemsIDs.h"
#include "styles/StylesIDs.h"

#include "frame/CommandSequenceRunner.h"
#include "frame/IPersistBoolData.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/paragraphs/CopyParagraphsToNewFrames.h"
#include "frame/script/ScriptBridge.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/text/editing/TextSelection.h"
#include "items/FrameServices.h"
#include "styles/StyleServices.h"
#include "tables/ui/TableDialogIDs.h"
#include "toolpanel/StrokeFonts.h"
#include "toolpanel/ToolPanelIDs.h"
#include "toolpanel/ToolPanelSettings.h"
#include "toolpanel/ToolPanelWorkers.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

// What Alt does to a click.
enum class AltUse {
    kVideo,   // opens the help video instead
    kIgnored, // the tool runs whether or not Alt is held
    kNothing, // the click is dropped
};

// An entry whose run is empty must be handled in DispatchToolClick before the general call, since
// calling an empty std::function throws.
struct ToolEntry {
    int32 tool;
    AltUse alt;
    std::function<void()> run;
};

// Takes a plain function pointer, so a lambda passed here must not capture anything; the copy
// entry passes such a lambda.
void Sequence(const char* name, int32 (*worker)()) {
    RunInAbortableSequence(worker, PMString(name, PMString::kDontTranslateDuringCall));
}

void Dialog(RsrcID resource) {
    OpenPluginDialog(resource, 1);
}

void PanelInPlace(RsrcID resource, WidgetID panel) {
    ShowPanelInPlace(kQuorvanePluginID, resource, panel);
}

void Alert(const std::string& text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

void ClearSpace() {
    RunInAbortableSequence(
        [] {
            // The transform is applied inside the sequence, ahead of the worker, so both steps
            // belong to the one named operation and the worker's result stands for the whole.
            ApplyIdentityTransformToFirstPage();
            return ClearSpaceWorker();
        },
        PMString("Clear Space", PMString::kDontTranslateDuringCall));
}

// Alt with Ctrl and Shift links the items tagged for it in the whole document.
void LinkFrames(bool alt) {
    // By the time a click with Alt gets here, DispatchToolClick has already seen Ctrl and Shift
    // held; a click without Alt links only through LinkTextFrames, even with those two keys down.
    const bool wholeDocument = alt && IsCtrlKeyDown() && IsShiftKeyDown();
    Sequence("Link TextFrames", wholeDocument ? &LinkAllTextFrames : &LinkTextFrames);
}

void CutAndPaste() {
    // Both an empty selection and one of several items end in the alert.
    if (GetSelectedItems(IID_ILAYOUTSELECTION).Length() != 1) {
        Alert("Select an object and try");
        return;
    }
    Dialog(5400);
}

void ClearOverride() {
    // The dialog works on what it is told, not on what happens to be selected.
    if (IDocument* doc = GetFrontDocument()) {
        // Each kind of selection is looked up on its own, so a document that lacks one still has
        // the others cleared. Without a front document the dialog opens all the same.
        if (InterfacePtr<ILayoutSelection> layout(doc, IID_ILAYOUTSELECTION); layout)
            layout->DeselectAll();
        if (InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION); text) text->Deselect();
        if (InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION); cells) cells->Deselect();
    }
    OpenSelectableDialogAtPanel(kClearOverRideDialogServiceID, kClearOverRideDialogBoss,
                                kClearOverRidePanelWidgetID, kClearParagraphOverridesPanelWidgetID);
}

void StrokesTool() {
    const std::string missing = FirstMissingStrokeFont();
    if (!missing.empty()) {
        // Only the fixed phrase is a translation key. It is translated before the font name is
        // appended, so the name stays out of the lookup and shows unchanged, as in ":
        // kai_strokes_1" after the phrase.
        PMString text("Required missing font file", PMString::kTranslateDuringCall);
        text.Translate();
        text.Append(PMString(": " + missing, PMString::kDontTranslateDuringCall));
        ShowInfoAlert(text);
        return;
    }
    Dialog(6700);
}

// A missing flag interface or a flag without a value counts as locked, so the tool opens only on a
// stored true.
bool InnerUseAllowed() {
    InterfacePtr<IPersistBoolData> flag(GetExecutionContextSession(), IID_INNERUSEFLAG);
    return flag && flag->Get() && *flag->Get();
}

// The internal-use tool opens only once its code has been entered, whatever
// reached this point.
void CreatFramesPanel() {
    if (InnerUseAllowed()) PanelInPlace(9400, kCreatFramesPanelWidgetID);
}

const std::vector<ToolEntry>& Entries() {
    using A = AltUse;
    // Built on the first call and kept for the life of the plug-in. A new tool needs an entry here
    // to react to clicks; the search takes the first match, so a second entry with the same ID
    // would have no effect.
    static const std::vector<ToolEntry> entries = {
        {kClearSpaceToolID, A::kVideo, ClearSpace},
        {kLinkTextFramesToolID, A::kVideo, nullptr}, // Link TextFrames: see DispatchToolClick
        {kSplitTextFramesToolID, A::kVideo, [] { Sequence("Split TextFrames", &SplitTextFrames); }},
        {kBreakTextFramesToolID, A::kVideo, [] { Sequence("Break TextFrames", &BreakTextFrames); }},
        {kSinglePageToolID, A::kVideo, [] { Sequence("Single Page", &ApplySinglePage); }},
        {kCutPasteToolID, A::kVideo, CutAndPaste},
        {kRemoveEmptyFramesToolID, A::kVideo, [] { Sequence("Remove empty", &RemoveEmptyFrames); }},
        {kCreatTextFramesFromToolID, A::kVideo,
         [] { Sequence("creat frames", &CreateFramesFromText); }},
        {kExportFontsToolID, A::kVideo, CopyCollectedFiles},
        {kFitOverflowToolID, A::kVideo, [] { Sequence("fit", &FitOverflowFrames); }},
        {kRemoveAllEmptytframeToolID, A::kVideo, [] { Dialog(5300); }},
        {kMoveItemToolID, A::kVideo, [] { Dialog(5200); }},
        {kClearOverrideToolID, A::kVideo, ClearOverride},
        {kDataMergeToolID, A::kVideo, [] { PanelInPlace(5500, kItemNamesPanelWidgetID); }},
        {kAddResourceToolID, A::kVideo, [] { Dialog(5600); }},
        {kCopytextToolID, A::kVideo,
         [] { Sequence("copy", [] { return CopyParagraphsToNewFrames(); }); }},
        {kAdjustitemToolID, A::kVideo, [] { Dialog(5700); }},
        {kFindChangeToolID, A::kVideo, [] { Dialog(5800); }},
        {kOneFindChangeToolID, A::kVideo, [] { Dialog(5900); }},
        {kChineseindexToolID, A::kVideo,
         [] {
             OpenSelectableDialogAtPanel(kChineseIndexDialogServiceID, kChineseIndexDialogBoss,
                                         kChineseIndexPanelWidgetID,
                                         kChineseIndexLevel1PanelWidgetID);
         }},
        {kChineseRubyToolID, A::kVideo, [] { PanelInPlace(6220, kRubyPanelWidgetID); }},
        {kFootNotesToolID, A::kVideo,
         [] {
             OpenSelectableDialogAtPanel(kFootnotesDialogServiceID, kFootnotesDialogBoss,
                                         kFootnotesPanelWidgetID, kMarkedToFootnotesPanelWidgetID);
         }},
        {kTableToolID, A::kVideo,
         [] {
             OpenSelectableDialogAtPanel(kTableDialogServiceID, kTableDialogBoss,
                                         kTablePanelWidgetID, kTablePanel1PanelWidgetID);
         }},
        {kExportpdfToolID, A::kVideo, ExportDocumentToPdf},
        {kStrokesToolsToolID, A::kVideo, StrokesTool},
        {kBackglyToolsToolID, A::kVideo, [] { Dialog(6800); }},
        {kPieToolID, A::kVideo, [] { PanelInPlace(8500, kPiePanelWidgetID); }},
        {kCharPatternToolID, A::kVideo, [] { Dialog(8700); }},
        {kGraphToolID, A::kVideo,
         [] {
             OpenSelectableDialogAtPanel(kDuvuZodDialogServiceID, kDuvuZodDialogBoss,
                                         kDuvuZodPanelWidgetID, kVoronoiPanelWidgetID);
         }},
        {kCreatFramesToolID, A::kNothing, CreatFramesPanel},
        {kExportHidenLinksToolID, A::kIgnored, [] { Dialog(9500); }},
        {kBmpConvToolID, A::kIgnored, [] { PanelInPlace(9900, kBmpConvPanelWidgetID); }},
        {kTextTransformToolID, A::kIgnored,
         [] { PanelInPlace(20100, kTextTransformPanelWidgetID); }},
        {kBindObejectToolID, A::kIgnored,
         [] {
             OpenSelectableDialogAtPanel(kBindObjectDialogServiceID, kBindObjectDialogBoss,
                                         kBindDialogWidgetID, kBindObjectPanel1PanelWidgetID);
         }},
        {kMultitoneToolID, A::kIgnored,
         [] { ShowPanel(kQuorvanePluginID, 31760, kMultitonePanelWidgetID); }},
        {kInputRubyToolID, A::kIgnored,
         [] { ShowPanel(kQuorvanePluginID, 31960, kInputRubyPanelWidgetID); }},
    };
    return entries;
}

const ToolEntry* FindEntry(int32 toolID) {
    const auto& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(),
                           [toolID](const ToolEntry& e) { return e.tool == toolID; });
    // The pointer stays valid after the return because the table is static and constant.
    return it == entries.end() ? nullptr : &*it;
}

} // namespace

// Also true for the link tool, whose entry has no action but must be present for its clicks to be
// let through.
bool IsDispatchedTool(int32 toolID) {
    return FindEntry(toolID) != nullptr;
}

// chineseUI only affects which help video link is chosen; the actions themselves do not receive
// it.
void DispatchToolClick(int32 toolID, bool alt, bool chineseUI) {
    const ToolEntry* entry = FindEntry(toolID);
    if (!entry) return;
    if (entry->tool == kLinkTextFramesToolID) {
        // Alt alone opens the video, while Alt with Ctrl and Shift, or no Alt, goes on to linking.
        // The return below keeps this tool's empty action from being called.
        if (alt && !(IsCtrlKeyDown() && IsShiftKeyDown()))
            OpenUrlInSafari(HelpVideoLink(toolID, chineseUI));
        else
            LinkFrames(alt);
        return;
    }
    // With Alt held, kNothing ends here and kVideo ends in the browser, whereas kIgnored passes
    // both tests and runs the tool as a plain click does.
    if (alt && entry->alt == AltUse::kNothing) return;
    if (alt && entry->alt == AltUse::kVideo) {
        OpenUrlInSafari(HelpVideoLink(toolID, chineseUI));
        return;
    }
    entry->run();
}
