#include "toolpanel/ToolDispatch.h"
#include "chinese/ChineseIDs.h"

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
#include "host/text/TextSelection.h"
#include "items/FrameServices.h"
#include "styles/StyleServices.h"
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

struct ToolEntry {
    uint32 n;
    AltUse alt;
    std::function<void()> run;
};

// The tool table below still gives the dialogs' and panels' plug-in IDs as numbers.
constexpr uint32 QuorvaneID(uint32 n) {
    return kQuorvanePrefix + n;
}

void Sequence(const char* name, int32 (*worker)()) {
    RunInAbortableSequence(worker, PMString(name, PMString::kDontTranslateDuringCall));
}

void Dialog(RsrcID resource) {
    OpenPluginDialog(resource, 1);
}

void PanelInPlace(RsrcID resource, uint32 panel) {
    ShowPanelInPlace(kQuorvanePluginID, resource, QuorvaneID(panel));
}

void Selectable(uint32 service, uint32 boss, uint32 dialog, uint32 panel) {
    OpenSelectableDialogAtPanel(QuorvaneID(service), QuorvaneID(boss), QuorvaneID(dialog),
                                QuorvaneID(panel));
}

void Alert(const std::string& text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

void ClearSpace() {
    RunInAbortableSequence(
        [] {
            ApplyIdentityTransformToFirstPage();
            return ClearSpaceWorker();
        },
        PMString("Clear Space", PMString::kDontTranslateDuringCall));
}

// Alt with Ctrl and Shift links the items tagged for it in the whole document.
void LinkFrames(bool alt) {
    const bool wholeDocument = alt && IsCtrlKeyDown() && IsShiftKeyDown();
    Sequence("Link TextFrames", wholeDocument ? &LinkAllTextFrames : &LinkTextFrames);
}

void CutAndPaste() {
    if (GetSelectedItems(IID_ILAYOUTSELECTION).Length() != 1) {
        Alert("Select an object and try");
        return;
    }
    Dialog(5400);
}

void ClearOverride() {
    // The dialog works on what it is told, not on what happens to be selected.
    if (IDocument* doc = GetFrontDocument()) {
        if (InterfacePtr<ILayoutSelection> layout(doc, IID_ILAYOUTSELECTION); layout)
            layout->DeselectAll();
        if (InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION); text) text->Deselect();
        if (InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION); cells) cells->Deselect();
    }
    Selectable(4, 128, 735, 736);
}

void StrokesTool() {
    const std::string missing = FirstMissingStrokeFont();
    if (!missing.empty()) {
        PMString text("Required missing font file", PMString::kTranslateDuringCall);
        text.Translate();
        text.Append(PMString(": " + missing, PMString::kDontTranslateDuringCall));
        ShowInfoAlert(text);
        return;
    }
    Dialog(6700);
}

bool InnerUseAllowed() {
    InterfacePtr<IPersistBoolData> flag(GetExecutionContextSession(), IID_INNERUSEFLAG);
    return flag && flag->Get() && *flag->Get();
}

// The internal-use tool opens only once its code has been entered, whatever
// reached this point.
void CreatFramesPanel() {
    if (InnerUseAllowed()) PanelInPlace(9400, 907);
}

const std::vector<ToolEntry>& Entries() {
    using A = AltUse;
    static const std::vector<ToolEntry> entries = {
        {2, A::kVideo, ClearSpace},
        {4, A::kVideo, nullptr}, // Link TextFrames: see DispatchToolClick
        {5, A::kVideo, [] { Sequence("Split TextFrames", &SplitTextFrames); }},
        {6, A::kVideo, [] { Sequence("Break TextFrames", &BreakTextFrames); }},
        {7, A::kVideo, [] { Sequence("Single Page", &ApplySinglePage); }},
        {8, A::kVideo, CutAndPaste},
        {9, A::kVideo, [] { Sequence("Remove empty", &RemoveEmptyFrames); }},
        {10, A::kVideo, [] { Sequence("creat frames", &CreateFramesFromText); }},
        {11, A::kVideo, CopyCollectedFiles},
        {12, A::kVideo, [] { Sequence("fit", &FitOverflowFrames); }},
        {13, A::kVideo, [] { Dialog(5300); }},
        {16, A::kVideo, [] { Dialog(5200); }},
        {19, A::kVideo, ClearOverride},
        {86, A::kVideo, [] { PanelInPlace(5500, 87); }},
        {110, A::kVideo, [] { Dialog(5600); }},
        {120, A::kVideo, [] { Sequence("copy", [] { return CopyParagraphsToNewFrames(); }); }},
        {121, A::kVideo, [] { Dialog(5700); }},
        {185, A::kVideo, [] { Dialog(5800); }},
        {210, A::kVideo, [] { Dialog(5900); }},
        {232, A::kVideo, [] { Selectable(2, 24, 228, 229); }},
        {292, A::kVideo, [] { PanelInPlace(6220, 297); }},
        {313, A::kVideo, [] { Selectable(5, 31, 314, 765); }},
        {366, A::kVideo, [] { Selectable(3, 32, 367, 368); }},
        {613, A::kVideo, ExportDocumentToPdf},
        {614, A::kVideo, StrokesTool},
        {648, A::kVideo, [] { Dialog(6800); }},
        {770, A::kVideo, [] { PanelInPlace(8500, 771); }},
        {792, A::kVideo, [] { Dialog(8700); }},
        {803, A::kVideo, [] { Selectable(6, 155, 800, 804); }},
        {919, A::kNothing, CreatFramesPanel},
        {942, A::kIgnored, [] { Dialog(9500); }},
        {979, A::kIgnored, [] { PanelInPlace(9900, 980); }},
        {1017, A::kIgnored, [] { PanelInPlace(20100, 1018); }},
        {1111, A::kIgnored, [] { Selectable(8, 186, 20, 21); }},
        {1149, A::kIgnored, [] { ShowPanel(kQuorvanePluginID, 31760, kMultitonePanelWidgetID); }},
        {1157, A::kIgnored, [] { ShowPanel(kQuorvanePluginID, 31960, kInputRubyPanelWidgetID); }},
    };
    return entries;
}

const ToolEntry* FindEntry(int32 toolID) {
    const uint32 n = static_cast<uint32>(toolID) - kQuorvanePrefix;
    const auto& entries = Entries();
    auto it =
        std::find_if(entries.begin(), entries.end(), [n](const ToolEntry& e) { return e.n == n; });
    return it == entries.end() ? nullptr : &*it;
}

} // namespace

bool IsDispatchedTool(int32 toolID) {
    return FindEntry(toolID) != nullptr;
}

void DispatchToolClick(int32 toolID, bool alt, bool chineseUI) {
    const ToolEntry* entry = FindEntry(toolID);
    if (!entry) return;
    if (entry->n == 4) {
        if (alt && !(IsCtrlKeyDown() && IsShiftKeyDown()))
            OpenUrlInSafari(HelpVideoLink(toolID, chineseUI));
        else
            LinkFrames(alt);
        return;
    }
    if (alt && entry->alt == AltUse::kNothing) return;
    if (alt && entry->alt == AltUse::kVideo) {
        OpenUrlInSafari(HelpVideoLink(toolID, chineseUI));
        return;
    }
    entry->run();
}
