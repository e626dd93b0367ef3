/*
 * Holds the widget logic that find/change dialogs share, from opening state to finished run
 * settings. SetUpFindChangeDialog prepares the panel, UpdateFindChangeWidgets keeps it consistent
 * as the user clicks, LoadFindChangeListFile fills the list, and ReadFindChangeRunSettings turns
 * the widgets into a FindChangeRunSettings. The style and flag widgets are reached by index
 * through the tables of widget IDs, so the order of those tables must agree with the indexes and
 * member lists used here.
 */
#include "styles/FindChangeDialogSupport.h"
#include "frame/TextFileLines.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/base/ReadablePrefix.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/session/IDocument.h"
#include "host/ui/Alerts.h"
#include "styles/FindChangeDialogIDs.h"
#include "styles/FindChangeSearch.h"

namespace {

WidgetID Flag(int32 i) {
    return kFindChangeFlagWidgetIDs[static_cast<size_t>(i)];
}
// Index 0 is the find paragraph style, 1 the find character style, 2 the change paragraph style
// and 3 the change character style. StyleBox uses the same indexes, so StyleBox(2) governs
// Style(2).
WidgetID Style(int32 i) {
    return kFindChangeStyleWidgetIDs[static_cast<size_t>(i)];
}
WidgetID StyleBox(int32 i) {
    return kFindChangeStyleBoxWidgetIDs[static_cast<size_t>(i)];
}

// Only widgets that UpdateFindChangeWidgets reacts to are listed: the two modes, the three scopes
// and the four style boxes. The flag boxes are missing because nothing else depends on them until
// the settings are read.
const WidgetID kObserved[] = {
    kFindChangeTextModeWidgetID,
    StyleBox(0),
    StyleBox(1),
    StyleBox(2),
    StyleBox(3),
    kFindChangeGrepModeWidgetID,
    kFindChangeDocumentScopeWidgetID,
    kFindChangeStoryScopeWidgetID,
    kFindChangeSelectionScopeWidgetID,
};

// Each array is one radio group, in which selecting a member deselects the rest. A new mode or
// scope button belongs both here and in kObserved.
const WidgetID kModes[] = {kFindChangeTextModeWidgetID, kFindChangeGrepModeWidgetID};
const WidgetID kScopes[] = {kFindChangeDocumentScopeWidgetID, kFindChangeStoryScopeWidgetID,
                            kFindChangeSelectionScopeWidgetID};

PMString Plain(const std::string& text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

} // namespace

// The array is static, so the pointer stays valid and the caller must not free it.
const WidgetID* FindChangeObservedWidgets(int32* count) {
    *count = static_cast<int32>(std::size(kObserved));
    return kObserved;
}

void SetUpFindChangeDialog(IPanelControlData* panel, const WideString& listText) {
    // Flags 4, 7 and 8 are locked stories, width and kana, the same three that
    // FindChangeRunSettings turns on by default.
    for (WidgetID id :
         {kFindChangeTextModeWidgetID, kFindChangeDocumentScopeWidgetID, Flag(4), Flag(7), Flag(8)})
        SelectWidget(panel, id, kFalse);
    for (WidgetID id :
         {kFindChangeStoryScopeWidgetID, kFindChangeSelectionScopeWidgetID,
          kFindChangeGrepModeWidgetID, StyleBox(0), StyleBox(1), StyleBox(2), StyleBox(3)})
        DeselectWidget(panel, id, kFalse);
    // The style lists start disabled to match their cleared boxes. The two narrower scopes start
    // disabled too, and the code below enables them again if the text selection allows it.
    for (WidgetID id : {Style(0), Style(1), Style(2), Style(3), kFindChangeSelectionScopeWidgetID,
                        kFindChangeStoryScopeWidgetID})
        DisableWidget(panel, id);
    // Even indexes hold paragraph styles and odd ones character styles, so 0 and 2 are filled from
    // one table and 1 and 3 from the other.
    InitStyleDropDown(panel, Style(0), IID_IPARASTYLETABLE, nullptr);
    InitStyleDropDown(panel, Style(2), IID_IPARASTYLETABLE, nullptr);
    InitStyleDropDown(panel, Style(1), IID_ICHARSTYLETABLE, nullptr);
    InitStyleDropDown(panel, Style(3), IID_ICHARSTYLETABLE, nullptr);
    SetWidgetText(panel, kFindChangeListFieldWidgetID,
                  PMString(listText.ToUTF8(), PMString::kDontTranslateDuringCall));
    UIDRef story;
    const TextRange selection = GetSelectedTextRange(&story);
    if (selection.end > selection.start) {
        EnableWidget(panel, kFindChangeSelectionScopeWidgetID);
        EnableWidget(panel, kFindChangeStoryScopeWidgetID);
    }
    // A bare insertion point, say start and end both 12, selects no text but still names a story:
    // the story scope becomes available, the selection scope does not.
    if (story.GetDataBase() && story.GetUID().IsValid())
        EnableWidget(panel, kFindChangeStoryScopeWidgetID);
}

// A widget is either a style box, which enables or disables its own list in both directions, or a
// radio button, which matters only when it is turned on.
void UpdateFindChangeWidgets(IPanelControlData* panel, const WidgetID& widget,
                             const ClassID& change) {
    for (int32 i = 0; i < 4; ++i) {
        if (widget != StyleBox(i)) continue;
        if (change == kTrueStateMessage)
            EnableWidget(panel, Style(i));
        else
            DisableWidget(panel, Style(i));
        return;
    }
    // A button being turned off is ignored, so deselecting the others below cannot set off another
    // round.
    if (change != kTrueStateMessage) return;
    // Only the group that contains the widget is touched: choosing the story scope clears the
    // document and selection scopes and leaves the mode alone.
    for (const auto& group :
         {std::span<const WidgetID>(kModes), std::span<const WidgetID>(kScopes)})
        for (WidgetID id : group)
            if (id == widget)
                for (WidgetID other : group)
                    if (other != widget) DeselectWidget(panel, other, kFalse);
}

void LoadFindChangeListFile(IPanelControlData* panel, K2Vector<WideString>& lines,
                            K2Vector<FindChangePair>& pairs) {
    // Checked before the file dialog opens, so the user is not asked for a file that could not be
    // displayed.
    if (!panel || !panel->FindWidget(kFindChangeListFieldWidgetID, 9999)) return;
    SDKFileOpenChooser chooser;
    AddListFileFilters(chooser);
    chooser.AddAllFiles();
    chooser.ShowDialog();
    if (!chooser.IsChosen()) return;
    SetWidgetText(panel, kFindChangeListFieldWidgetID, Plain(""));
    FindChangeListContent content = ReadFindChangeList(chooser.GetPathString(), lines);
    if (lines.empty()) return;
    pairs = std::move(content.pairs);
    SetWidgetText(panel, kFindChangeListFieldWidgetID, Plain(content.summary.ToUTF8()));
    if (content.linesWithoutTab.empty()) return;
    std::string text = "Lines without a tab between the find and the change text were skipped:";
    for (int32 line : content.linesWithoutTab)
        text.append(" ").append(std::to_string(line));
    ShowInfoAlert(Plain(text));
}

// Reads the panel without changing it. Master pages are left at their default here, because no
// widget stands for them.
FindChangeRunSettings ReadFindChangeRunSettings(IPanelControlData* panel) {
    FindChangeRunSettings s;
    s.mode = IsWidgetSelected(panel, kFindChangeGrepModeWidgetID) ? 1 : 0;
    IDocument* doc = GetFrontDocument();
    IDataBase* db = doc ? doc->GetDocDataBase() : nullptr;
    // Pointers to the four members in the index order of Style and StyleBox. A member whose box is
    // off, or all four without a front document, stays kInvalidUIDRef.
    UIDRef* styles[] = {&s.findParaStyle, &s.findCharStyle, &s.changeParaStyle, &s.changeCharStyle};
    for (int32 i = 0; i < 4; ++i)
        if (db && IsWidgetSelected(panel, StyleBox(i)))
            *styles[i] = UIDRef(db, GetStyleDropDownSelection(panel, Style(i)));
    // In the order of the check boxes.
    bool16 FindChangeFlags::*const boxes[] = {
        &FindChangeFlags::includeFootnotes,     &FindChangeFlags::includeTableCells,
        &FindChangeFlags::includeHiddenLayers,  &FindChangeFlags::includeLockedLayers,
        &FindChangeFlags::includeLockedStories, &FindChangeFlags::wholeWord,
        &FindChangeFlags::caseSensitive,        &FindChangeFlags::widthSensitive,
        &FindChangeFlags::kanaSensitive};
    // Box i fills member i, so the list above and kFindChangeFlagWidgetIDs must change together:
    // index 5, for example, is whole word in both.
    for (int32 i = 0; i < 9; ++i)
        s.flags.*boxes[i] = IsWidgetSelected(panel, Flag(i));
    // The selection scope is also the fallback when no scope button is on.
    if (IsWidgetSelected(panel, kFindChangeDocumentScopeWidgetID))
        s.scope = FindChangeRunScope::kDocument;
    else if (IsWidgetSelected(panel, kFindChangeStoryScopeWidgetID))
        s.scope = FindChangeRunScope::kStory;
    else
        s.scope = FindChangeRunScope::kSelection;
    return s;
}

void ReportRefusedPair(const FindChangePair& pair) {
    const PMString why = GetFindChangeError();
    // No message from the host means no alert; the failure itself still reaches the user's run
    // through the caller's return value.
    if (why.IsEmpty()) return;
    std::string text = "\"";
    text.append(ReadablePrefix(pair.find.ToUTF8())).append("\": ").append(why.GetPlatformString());
    ShowInfoAlert(Plain(text));
}
