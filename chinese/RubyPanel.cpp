/*
 * Turns the state of the panel's widgets into calls of the ruby workers. For adding, the options
 * are read once, then the scope radios pick the worker for the document, the story or the
 * selection; the latter two take their story from the current text selection. Loading and clearing
 * change the override lists owned by the caller and keep the list field in step with them. Results
 * go back as status codes, which the caller uses to tell a failed step from a finished one.
 */
#include "chinese/RubyPanel.h"
#include "frame/TextFileLines.h"

#include "chinese/RubyAttributeUtils.h"
#include "chinese/RubyOverrideList.h"
#include "chinese/RubyWorkers.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/ITextModel.h"
#include "host/ui/Alerts.h"

#include <string>

namespace {

PMString Plain(const std::string& s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

// An invalid reference stands for no filter: the workers test the UID, so an unticked box or a
// missing document switches the filter off.
UIDRef StyleRef(IPanelControlData* panel, WidgetID check, WidgetID dropDown) {
    IDocument* document = GetFrontDocument();
    if (!document || !IsWidgetSelected(panel, check)) return kInvalidUIDRef;
    return UIDRef(document->GetDocDataBase(), GetStyleDropDownSelection(panel, dropDown));
}

RubyOptions ReadOptions(IPanelControlData* panel) {
    RubyOptions o;
    o.paragraphStyle = StyleRef(panel, kRubyParaStyleCheckWidgetID, kRubyParaStyleWidgetID);
    o.characterStyle = StyleRef(panel, kRubyCharStyleCheckWidgetID, kRubyCharStyleWidgetID);
    o.form = kRubyPinyin;
    // Tries forms 3, 2 and 1 against the radio at the same index and keeps 0 when none is on; the
    // radio array must therefore stay in the order of the enum values.
    for (int32 f = kRubyZhuyin; f > kRubyPinyin; --f)
        if (IsWidgetSelected(panel, kRubyFormRadios[static_cast<size_t>(f)])) {
            o.form = f;
            break;
        }
    o.keepLetters = IsWidgetSelected(panel, kRubyKeepLettersWidgetID);
    o.keepNumbers = IsWidgetSelected(panel, kRubyKeepNumbersWidgetID);
    o.keepPunctuation = IsWidgetSelected(panel, kRubyKeepPunctuationWidgetID);
    return o;
}

int32 ReadScope(IPanelControlData* panel) {
    if (IsWidgetSelected(panel, kRubySelectionRadioWidgetID)) return 2;
    if (IsWidgetSelected(panel, kRubyStoryRadioWidgetID)) return 1;
    return 0;
}

// Runs one of three callables by scope. Document scope is settled before the selection is asked
// for, so it works with no text selected; the others fail when the selection has no text model.
template <class Document, class Story, class Selection>
[[nodiscard]] int32 Dispatch(IPanelControlData* panel, Document document, Story story,
                             Selection selection) {
    const int32 scope = ReadScope(panel);
    if (scope == 0) return document();
    UIDRef storyRef;
    const TextRange range = GetSelectedTextRange(&storyRef);
    InterfacePtr<ITextModel> model(storyRef, IID_ITEXTMODEL);
    if (!model) return kFailure;
    return scope == 1 ? story(model.get()) : selection(model.get(), range);
}

} // namespace

int32 LoadRubyOverrides(IPanelControlData* panel, RubyOverrides& lists) {
    if (!lists.chars) lists.chars = std::make_unique<std::map<uint32, WideString>>();
    if (!lists.words) lists.words = std::make_unique<std::map<WideString, WideString>>();
    if (!panel || !panel->FindWidget(kRubyListFieldWidgetID, 9999)) return kFailure;
    SDKFileOpenChooser chooser;
    AddListFileFilters(chooser);
    chooser.ShowDialog();
    // A cancelled dialog leaves the lists as they were, apart from the empty maps created above.
    if (!chooser.IsChosen()) return kSuccess;
    const RubyOverrideLoad load = MergeRubyOverrides(chooser.GetPathString(), lists);
    if (load.lines == 0) return kSuccess;
    SetWidgetText(panel, kRubyListFieldWidgetID, Plain(RubyOverridesText(lists).ToUTF8()));
    if (!load.unfitting.empty()) {
        std::string text = "Readings that do not give one syllable per character, lines:";
        for (int32 line : load.unfitting)
            text.append(" ").append(std::to_string(line));
        ShowInfoAlert(Plain(text));
    }
    return kSuccess;
}

int32 ClearRubyOverrides(IPanelControlData* panel, RubyOverrides& lists) {
    // Loading creates both maps together, so the character map also tells whether the field may
    // hold text.
    if (lists.chars) {
        lists.chars.reset();
        SetWidgetText(panel, kRubyListFieldWidgetID, Plain(""));
    }
    lists.words.reset();
    return kSuccess;
}

int32 AddRubyPerRange(IPanelControlData* panel, const RubyOverrides& lists) {
    const RubyOptions o = ReadOptions(panel);
    return Dispatch(
        panel, [&] { return AddRangeRubyInDocument(o, lists); },
        [&](ITextModel* m) { return AddRangeRubyInStory(m, o, lists); },
        [&](ITextModel* m, const TextRange& r) { return AddRangeRubyInSelection(m, r, o, lists); });
}

int32 AddRubyPerChar(IPanelControlData* panel, const RubyOverrides& lists) {
    const RubyOptions o = ReadOptions(panel);
    return Dispatch(
        panel, [&] { return AddCharRubyInDocument(o, lists); },
        [&](ITextModel* m) { return AddCharRubyInStory(m, o, lists); },
        [&](ITextModel* m, const TextRange& r) { return AddCharRubyInSelection(m, r, o, lists); });
}

int32 RemoveRuby(IPanelControlData* panel) {
    const int32 scope = ReadScope(panel);
    if (scope == 0) return RemoveRubyInDocument();
    UIDRef storyRef;
    const TextRange range = GetSelectedTextRange(&storyRef);
    InterfacePtr<ITextModel> model(storyRef, IID_ITEXTMODEL);
    // Unlike adding, removing with no story or only a caret counts as done, not as a failure.
    if (!model) return kSuccess;
    if (scope == 1) return RemoveRubyFromRange(model, TextRange(0, model->TotalLength()));
    if (range.end <= range.start) return kSuccess;
    return RemoveRubyInSelection(model, range);
}
