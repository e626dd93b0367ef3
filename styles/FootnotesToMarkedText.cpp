/*
 * Puts the text of footnotes back into the running text at their references, between an opening
 * and a closing marker. The dialog's entry point reads markers, style and scope and hands each
 * story's model and range to the range conversion. That one treats notes referenced in table cells
 * singly, then offers the remaining ones to the story in one call and falls back to single steps
 * if the story refuses. All steps work from one list of anchors read at the start, which is why
 * the notes at the end must go first.
 */
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/ui/Alerts.h"
#include "styles/FootnoteConversionScope.h"
#include "styles/FootnoteConversions.h"
#include "styles/StoryTextOperations.h"

#include <algorithm>

namespace {

// An empty marker counts as inserted, so callers can pass either marker without testing it.
[[nodiscard]] ErrorCode InsertMarker(ITextModel* model, int32 at, const WideString& marker) {
    if (marker.IsEmpty()) return kSuccess;
    return model->Insert(at, &marker) == kSuccess ? kSuccess : kFailure;
}

// The note's own text: after its prefix, before its closing paragraph end.
TextRange NoteText(ITextModel* model, int32 thread) {
    // Used without a test: FootnoteToMarkedText has already obtained this interface from the same
    // model.
    InterfacePtr<IStoryNotes> notes(model, IID_ISTORYNOTES);
    const TextRange r = model->GetThread(thread).Range();
    // A thread at 300–310 with a prefix of 2 gives 302–309. When nothing lies between prefix and
    // paragraph end, the range is empty at `start` and not reversed.
    const int32 start = std::max(r.start + notes->GetFootnotePrefixLength(thread), 0);
    return TextRange(start, std::max(start, r.end - 1));
}

// Writes the markers into the note itself, moves markers and text together to just before the
// reference, then deletes the reference. One move thus carries everything the style has to cover.
[[nodiscard]] ErrorCode FootnoteToMarkedText(ITextModel* model, int32 anchor,
                                             const UID* characterStyle, const WideString& opening,
                                             const WideString& closing) {
    const UIDRef story = ::GetUIDRef(model);
    InterfacePtr<IStoryNotes> notes(model, IID_ISTORYNOTES);
    if (!notes) return kFailure;
    int32 thread = notes->GetFootnoteThread(anchor);
    if (thread < 0) return kFailure;
    if (model->GetThread(thread).span <= notes->GetFootnotePrefixLength(thread)) {
        ShowFootnoteAlert("A footnote has no room for its text after its number: the "
                          "footnotes were left as they were.");
        return kFailure;
    }
    if (InsertMarker(model, NoteText(model, thread).start, opening) != kSuccess) return kFailure;
    // The range is measured again because the opening marker has lengthened the note. Text at
    // 302–309 becomes 302–311 after a marker of two characters, and the closing one belongs at
    // 311.
    if (InsertMarker(model, NoteText(model, thread).end, closing) != kSuccess) return kFailure;
    const TextRange source = NoteText(model, thread);
    const int32 p = std::max(anchor, 0);
    if (TransferStoryText(story, story, source, TextRange(p, p), kTrue) != kSuccess)
        return kFailure;
    // The moved text now stands before the reference.
    const int32 reference = p + source.Length();
    // With the anchor at 50 and 13 characters moved, the reference should now be at 63. If another
    // character stands there, the method fails before it can delete the wrong one.
    if (reference >= model->TotalLength() ||
        model->GetText().UnitAt(reference) != kTextChar_FootnoteMarker)
        return kFailure;
    if (model->Delete(reference, 1) != kSuccess) return kFailure;
    // The reference is gone, so the moved text ends where it stood: 50–63 in the same example. An
    // empty note without markers leaves nothing to style.
    if (characterStyle && characterStyle->IsValid() && !source.IsEmpty())
        return ApplyStyleToRange(model, *characterStyle,
                                 TextRange(reference - source.Length(), reference),
                                 kCharAttrStrandBoss) == kSuccess
                   ? kSuccess
                   : kFailure;
    return kSuccess;
}

} // namespace

[[nodiscard]] ErrorCode FootnotesToMarkedTextInRange(ITextModel* story, const TextRange& range,
                                                     const UID* characterStyle,
                                                     const WideString& openingMarker,
                                                     const WideString& closingMarker) {
    InterfacePtr<IStoryNotes> storyNotes(story, IID_ISTORYNOTES);
    if (!storyNotes) return kFailure;
    const auto notes = storyNotes->ListFootnotes(range);
    const auto count = static_cast<int32>(notes.size());
    if (count == 0) return kSuccess; // no bar for nothing to do: its range would end below 0
    RangeProgressBar bar(PMString("range", PMString::kDontTranslateDuringCall), 0, count - 1);
    // Notes referenced in table cells (listed last) go back one by one; those
    // of the story's own text then all at once, or one by one when the story
    // refuses them so.
    int32 k = count - 1, step = 0;
    // Holds `k` and `step` by reference, so a second call goes on where the first stopped and the
    // bar does not jump back.
    const auto oneByOne = [&](int32 downTo) {
        for (; k >= downTo; --k, ++step) {
            bar.SetPosition(step);
            if (bar.WasCancelled()) return kFailure;
            if (FootnoteToMarkedText(story, notes[static_cast<size_t>(k)].anchor, characterStyle,
                                     openingMarker, closingMarker) != kSuccess)
                return kFailure;
        }
        return kSuccess;
    };
    const int32 ownText = story->GetPrimaryStoryThreadSpan();
    // With an own text of 500 characters and anchors 40, 310, 620 and 700 this stops at 2: notes 3
    // and 2 are done singly and `k` is left at 1.
    int32 firstInCells = count;
    while (firstInCells > 0 && notes[static_cast<size_t>(firstInCells - 1)].anchor >= ownText)
        --firstInCells;
    if (oneByOne(firstInCells) != kSuccess) return kFailure;
    if (k < 0) return kSuccess;
    bar.SetPosition(step);
    if (bar.WasCancelled()) return kFailure;
    std::vector<int32> anchors;
    // These anchors are still right, since the notes done so far were referenced behind the
    // story's own text.
    for (int32 i = 0; i <= k; ++i)
        anchors.push_back(notes[static_cast<size_t>(i)].anchor);
    const UID style = characterStyle ? *characterStyle : kInvalidUID;
    const ErrorCode atOnce =
        storyNotes->ReplaceFootnotesWithText(anchors, openingMarker, closingMarker, style);
    if (atOnce == kSuccess) {
        // A cancel while the notes went back takes them back.
        bar.SetPosition(count - 1);
        return bar.WasCancelled() ? kFailure : kSuccess;
    }
    // Only this error counts as a refusal; any other ends the run. The fallback uses the same
    // anchors and the unchanged `k`, so it relies on a refused call having altered nothing.
    if (atOnce != kInvalidParameterError) return kFailure;
    return oneByOne(0);
}

// Both markers may be empty here, unlike in the conversions that search for them: the note's text
// then goes back bare.
[[nodiscard]] ErrorCode ConvertFootnotesToMarkedText(IPMUnknown*, IPanelControlData* panel) {
    const WideString opening =
        GetWidgetText(panel, kFootnotesToMarkedOpeningMarkerFieldWidgetID).ToWideString();
    const WideString closing =
        GetWidgetText(panel, kFootnotesToMarkedClosingMarkerFieldWidgetID).ToWideString();
    // The invalid UID of an unticked box is passed on by address, and the validity test in
    // FootnoteToMarkedText then leaves the text unstyled.
    const UID style =
        IsWidgetSelected(panel, kFootnotesToMarkedCharacterStyleCheckBoxWidgetID)
            ? GetStyleDropDownSelection(panel, kFootnotesToMarkedCharacterStyleListWidgetID)
            : kInvalidUID;
    const auto inRange = [&](ITextModel* model, const TextRange& range) {
        return FootnotesToMarkedTextInRange(model, range, &style, opening, closing);
    };
    const FootnoteScope scope = ReadFootnoteScope(panel, kFootnotesToMarkedScope);
    if (scope == FootnoteScope::kDocument)
        return ForEachDocumentStory(true, [&](const UIDRef&, ITextModel* model) {
            return inRange(model, WholeStoryRange(model));
        });
    const SelectedText s = GetSelectedText();
    InterfacePtr<ITextModel> model(s.story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    return inRange(model, scope == FootnoteScope::kSelection ? s.range : WholeStoryRange(model));
}
