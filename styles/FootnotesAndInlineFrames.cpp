// Conversions 3, 4 and 5: marked text and footnotes into anchored copies of a
// template frame, and anchored frames of one object style into footnotes.

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/ModelIDs.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/ITextModel.h"
#include "host/ui/Alerts.h"
#include "styles/FindChangeSearch.h"
#include "styles/FootnoteConversionScope.h"
#include "styles/FootnoteConversions.h"
#include "styles/StoryTextOperations.h"
#include "tables/TableServices.h"

#include <algorithm>

namespace {

// Insert takes the text by address, so this one-character string is kept as a constant. The
// character has to stand in the story before AnchorItem ties a frame to its index.
const WideString kAnchorCharacter(std::u16string(1, char16_t(kTextChar_AnchoredObject)));

// An item without the style interface gives kInvalidUID, the same value
// InlineFramesToFootnotesInRange compares with when it is passed no style.
UID AppliedObjectStyle(const UIDRef& item) {
    InterfacePtr<IObjectStyleRef> data(item, IID_IOBJECTSTYLEREF);
    return data ? data->GetAppliedStyle() : kInvalidUID;
}

// The database is tested first because an invalid reference has none to ask for the class.
bool IsTextFrame(const UIDRef& item) {
    return item.GetDataBase() && item.GetDataBase()->GetClass(item.GetUID()) == kTextFrameItemBoss;
}

// Only a successful run deletes the template here. After a failure it stays where it is and goes
// with the caller's roll-back, and whatever error came in leaves as kFailure.
[[nodiscard]] ErrorCode FinishWithTemplate(ErrorCode result, const UIDRef& templateFrame) {
    if (result != kSuccess) return kFailure;
    return DeleteItems(UIDList(templateFrame));
}

// With the box not ticked the drop-down is not read, and the invalid reference goes to the search
// in the place of a style.
UIDRef ReadStyleFilter(IPanelControlData* panel, WidgetID box, WidgetID dropDown, IDataBase* db) {
    if (!IsWidgetSelected(panel, box)) return kInvalidUIDRef;
    return UIDRef(db, GetStyleDropDownSelection(panel, dropDown));
}

} // namespace

// The invalid parent UID is what keeps the frame off every spread. If the style cannot be applied,
// the frame already exists and `frame` is set; removing it is left to the roll-back.
[[nodiscard]] ErrorCode MakeTemplateFrame(IDataBase* db, UID objectStyle, UIDRef* frame) {
    if (!db) return kFailure;
    if (CreateTextFrameItem(UIDRef(db, kInvalidUID), frame, PMRect(0, 0, 100, 100), kTrue, kTrue,
                            kFalse, kTrue) != kSuccess)
        return kFailure;
    return ApplyObjectStyle(UIDList(*frame), objectStyle) == kSuccess ? kSuccess : kFailure;
}

// Finds all the pieces before changing anything, then gives each one its own copy of the template:
// the text goes into the copy's story, the markers come off there, and the copy is anchored at the
// index where the piece began. A failure or cancel halfway leaves the finished pieces converted
// until the caller rolls back.
[[nodiscard]] ErrorCode MarkedTextToInlineFramesInRange(
    const UIDRef& templateFrame, const UIDRef& story, const TextRange& range,
    const UIDRef& paragraphStyle, const UIDRef& characterStyle, const WideString& openingMarker,
    const WideString& closingMarker, bool16 keepMarkers, bool16 moveText) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
    if (!model || !notes) return kFailure;
    const WideString pattern = MarkedTextPattern(openingMarker, closingMarker);
    // The dialog has already refused two empty markers with an alert; this covers callers that
    // come here directly.
    if (pattern.IsEmpty()) return kFailure;
    if (ResetFindChangeOptions() != kSuccess) return kFailure;
    K2Vector<TextRange> hits;
    if (FindGrepInRange(hits, pattern, model, range, paragraphStyle, characterStyle,
                        kMarkedTextSearchFlags) != 0)
        return kFailure;
    // Tested on the whole list before the first edit, so that a single piece inside a note stops
    // this range while its text is still untouched. Stories converted earlier in a document run
    // depend on the roll-back.
    if (!OutsideFootnotes(model, range, hits)) {
        ShowFootnoteAlert(kMarkedTextInFootnoteAlert);
        return kFailure;
    }
    // Last piece first. With pieces at 10–15 and 40–48, moving the second takes out 8 characters
    // and puts in 1 anchor, which shifts only what stands behind 40; the first piece is still at
    // 10–15. In ascending order the second range would be out of date by the time it was used.
    std::sort(hits.begin(), hits.end(),
              [](const TextRange& a, const TextRange& b) { return a.start > b.start; });
    RangeProgressBar bar(PMString("inlines", PMString::kDontTranslateDuringCall), 0,
                         static_cast<int32>(hits.size()));
    for (size_t i = 0; i < hits.size(); ++i) {
        bar.SetPosition(static_cast<int32>(i));
        if (bar.WasCancelled()) return kFailure;
        const TextRange& hit = hits[i];
        UIDRef copy;
        // The template itself is not filled, so that it is still empty for the next piece and the
        // next story.
        if (CopyItemToDatabase(templateFrame, story.GetDataBase(), &copy) != kSuccess)
            return kFailure;
        const UIDRef frameStory = GetFrameStory(copy, nullptr, nullptr);
        InterfacePtr<ITextModel> frameText(frameStory, IID_ITEXTMODEL);
        if (!frameText) return kFailure;
        const ErrorCode carried =
            moveText ? TransferStoryText(story, frameStory, hit, TextRange(0, 0), kTrue)
                     : CopyStoryText(story, frameStory, hit, TextRange(0, 0), kTrue);
        if (carried != kSuccess) return kFailure;
        if (!keepMarkers) {
            // The closing marker goes first, since taking the opening one out would not disturb
            // position 0 but the end is measured from the current length. For "[[abc]]" and the
            // story's final paragraph end the length is 8, so 8 - 1 - 2 = 5 is where "]]" begins;
            // deleting 2 characters at 0 then leaves "abc".
            const int32 closing = closingMarker.Length(), opening = openingMarker.Length();
            if (closing > 0 &&
                frameText->Delete(frameText->TotalLength() - 1 - closing, closing) != kSuccess)
                return kFailure;
            if (opening > 0 && frameText->Delete(0, opening) != kSuccess) return kFailure;
        }
        // After a move the anchor takes the place of the text; after a copy it stands directly
        // before the text that stayed. The character must go in before AnchorItem, which is given
        // the same index.
        if (model->Insert(hit.start, &kAnchorCharacter) != kSuccess) return kFailure;
        if (notes->AnchorItem(hit.start, copy) != kSuccess) return kFailure;
    }
    bar.SetPosition(bar.GetMaximum());
    return kSuccess;
}

[[nodiscard]] ErrorCode
MarkedTextToInlineFramesInStory(const UIDRef& templateFrame, const UIDRef& story,
                                const UIDRef& paragraphStyle, const UIDRef& characterStyle,
                                const WideString& openingMarker, const WideString& closingMarker,
                                bool16 keepMarkers, bool16 moveText) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    return MarkedTextToInlineFramesInRange(templateFrame, story, WholeStoryRange(model),
                                           paragraphStyle, characterStyle, openingMarker,
                                           closingMarker, keepMarkers, moveText);
}

// Replaces each matching frame by a note at the same index, going through the list backwards so
// that the records still to come keep their indexes. Frames that do not match are passed over and
// do not count as failures.
[[nodiscard]] ErrorCode InlineFramesToFootnotesInRange(const UIDRef& story, const TextRange& range,
                                                       const UID* objectStyle) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
    if (!model || !notes) return kFailure;
    const auto records = notes->ListAnchoredItems(range);
    RangeProgressBar bar(PMString("items", PMString::kDontTranslateDuringCall), 0,
                         static_cast<int32>(records.size()));
    int32 step = 0;
    for (auto r = records.rbegin(); r != records.rend(); ++r, ++step) {
        bar.SetPosition(step);
        if (bar.WasCancelled()) return kFailure;
        const UIDRef item = notes->GetAnchoredItem(r->inlineItem);
        if (!item.IsValid() || !IsTextFrame(item)) continue;
        // The style has to be the very one asked for. A null `objectStyle` does not mean every
        // frame: it matches those for which no style was found.
        if (AppliedObjectStyle(item) != (objectStyle ? *objectStyle : kInvalidUID)) continue;
        const UIDRef frameStory = GetFrameStory(item, nullptr, nullptr);
        InterfacePtr<ITextModel> frameText(frameStory, IID_ITEXTMODEL);
        if (!frameText) continue;
        // The text has to be read now, because the next step deletes the frame that holds it. The
        // last character of the primary thread, its closing paragraph end, is left out: a span of
        // 6 gives 5 characters. Text in other threads, such as table cells, is not read.
        const WideString text =
            GetStoryText(frameText, 0, frameText->GetPrimaryStoryThreadSpan() - 1);
        if (notes->DeleteAnchoredItem(r->index) != kSuccess) return kFailure;
        if (InsertFootnoteWithText(text, r->index, model) != kSuccess) return kFailure;
    }
    bar.SetPosition(bar.GetMaximum());
    return kSuccess;
}

// For each footnote, from the last to the first, moves the note's text into a new copy of the
// template and then exchanges the reference for an anchor character. One character replaces one,
// so the reference's place in the text keeps its index.
[[nodiscard]] ErrorCode FootnotesToInlineFramesInRange(const UIDRef& story,
                                                       const UIDRef& templateFrame,
                                                       const TextRange& range) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    InterfacePtr<IStoryNotes> storyNotes(story, IID_ISTORYNOTES);
    if (!model || !storyNotes) return kFailure;
    const auto notes = storyNotes->ListFootnotes(range);
    const auto count = static_cast<int32>(notes.size());
    if (count == 0) return kSuccess; // no bar for nothing to do: its range would end below 0
    // The last position is count - 1, which the final step reaches by itself, so no closing
    // SetPosition is needed after the loop.
    RangeProgressBar bar(PMString("range", PMString::kDontTranslateDuringCall), 0, count - 1);
    for (int32 k = count - 1, step = 0; k >= 0; --k, ++step) {
        bar.SetPosition(step);
        if (bar.WasCancelled()) return kFailure;
        const int32 p = notes[static_cast<size_t>(k)].anchor;
        // Looked up from the anchor at each step and not kept from the start, because the steps
        // before have already removed notes and their threads.
        const int32 thread = storyNotes->GetFootnoteThread(p);
        if (thread < 0) return kFailure;
        const int32 prefix = storyNotes->GetFootnotePrefixLength(thread);
        // The thread must hold its prefix and at least the closing paragraph end. With a prefix of
        // 2, a span of 2 is refused, while a span of 3 is an empty note and gives an empty frame.
        // Notes converted before this one return only through the caller's roll-back.
        if (model->GetThread(thread).span <= prefix) {
            ShowFootnoteAlert("A footnote has no room for its text after its number: the "
                              "footnotes were left as they were.");
            return kFailure;
        }
        UIDRef copy;
        if (CopyItemToDatabase(templateFrame, story.GetDataBase(), &copy) != kSuccess)
            return kFailure;
        const UIDRef frameStory = GetFrameStory(copy, nullptr, nullptr);
        if (!frameStory.IsValid()) return kFailure;
        // Leaves out the prefix and the closing paragraph end. A thread at 200–212 with a prefix
        // of 2 gives 202–211; one at 200–203 gives the empty range 202–202. The inner max keeps
        // the end from falling before the start.
        const TextRange t = model->GetThread(thread).Range();
        const int32 start = std::max(t.start + prefix, 0);
        const TextRange source(start, std::max(start, t.end - 1));
        // The text must leave the note before the reference is deleted, or it would be lost with
        // it. The lines below go on using `p`, which counts on the note's text standing behind its
        // reference.
        if (TransferStoryText(story, frameStory, source, TextRange(0, 0), kTrue) != kSuccess)
            return kFailure;
        if (model->Delete(p, 1) != kSuccess) return kFailure;
        if (model->Insert(p, &kAnchorCharacter) != kSuccess) return kFailure;
        if (storyNotes->AnchorItem(p, copy) != kSuccess) return kFailure;
    }
    return kSuccess;
}

[[nodiscard]] ErrorCode ConvertMarkedTextToInlineFrames(IPMUnknown*, IPanelControlData* panel) {
    if (ResetFindChangeOptions() != kSuccess) return kFailure;
    FootnoteMarkers markers;
    // Comes before the template is made, so that a refusal leaves nothing in the document to
    // remove.
    if (!ReadFootnoteMarkers(panel, kMarkedToAnchoredOpeningMarkerFieldWidgetID,
                             kMarkedToAnchoredClosingMarkerFieldWidgetID,
                             kMarkedToAnchoredKeepMarkersRadioWidgetID,
                             "Type an opening marker, a closing marker or both: with neither, "
                             "every paragraph would go into a frame.",
                             markers))
        return kFailure;
    const WideString& opening = markers.opening;
    const WideString& closing = markers.closing;
    const bool16 keep = markers.keep;
    IDocument* doc = GetFrontDocument();
    if (!doc) return kFailure;
    IDataBase* db = doc->GetDocDataBase();
    const UID style = GetStyleDropDownSelection(panel, kMarkedToAnchoredObjectStyleListWidgetID);
    const bool16 move = IsWidgetSelected(panel, kMarkedToAnchoredMoveTextCheckBoxWidgetID);
    const UIDRef paragraphStyle =
        ReadStyleFilter(panel, kMarkedToAnchoredParagraphStyleOnlyCheckBoxWidgetID,
                        kMarkedToAnchoredParagraphStyleListWidgetID, db);
    const UIDRef characterStyle =
        ReadStyleFilter(panel, kMarkedToAnchoredCharacterStyleOnlyCheckBoxWidgetID,
                        kMarkedToAnchoredCharacterStyleListWidgetID, db);
    UIDRef templateFrame;
    // One template serves the whole run, whatever the scope. From here on a plain return leaves it
    // in the document for the roll-back; only the last line of the method deletes it.
    if (MakeTemplateFrame(db, style, &templateFrame) != kSuccess) return kFailure;
    const auto inRange = [&](const UIDRef& story, const TextRange& range) {
        return MarkedTextToInlineFramesInRange(templateFrame, story, range, paragraphStyle,
                                               characterStyle, opening, closing, keep, move);
    };
    const FootnoteScope scope = ReadFootnoteScope(panel, kMarkedToAnchoredScope);
    ErrorCode result = kFailure;
    if (scope == FootnoteScope::kDocument) {
        // The template's own story belongs to the same document and is passed over, so that later
        // copies start from it unchanged. The number of stories is read once, although each copy
        // made on the way brings a story of its own.
        result = ForEachDocumentStory(false, [&](const UIDRef& story, ITextModel* model) {
            return story == GetFrameStory(templateFrame, nullptr, nullptr)
                       ? kSuccess
                       : inRange(story, WholeStoryRange(model));
        });
    } else {
        const SelectedText s = GetSelectedText();
        InterfacePtr<ITextModel> model(s.story, IID_ITEXTMODEL);
        if (!model || s.range.end <= s.range.start) return kFailure;
        result =
            inRange(s.story, scope == FootnoteScope::kSelection ? s.range : WholeStoryRange(model));
    }
    return FinishWithTemplate(result, templateFrame);
}

[[nodiscard]] ErrorCode ConvertInlineFramesToFootnotes(IPMUnknown*, IPanelControlData* panel) {
    const UID style = GetStyleDropDownSelection(panel, kAnchoredToFootnotesObjectStyleListWidgetID);
    const FootnoteScope scope = ReadFootnoteScope(panel, kAnchoredToFootnotesScope);
    if (scope == FootnoteScope::kDocument)
        return ForEachDocumentStory(true, [&](const UIDRef& story, ITextModel* model) {
            return InlineFramesToFootnotesInRange(story, WholeStoryRange(model), &style);
        });
    const SelectedText s = GetSelectedText();
    InterfacePtr<ITextModel> model(s.story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    return InlineFramesToFootnotesInRange(
        s.story, scope == FootnoteScope::kSelection ? s.range : WholeStoryRange(model), &style);
}

[[nodiscard]] ErrorCode ConvertFootnotesToInlineFrames(IPMUnknown*, IPanelControlData* panel) {
    const UID style = GetStyleDropDownSelection(panel, kFootnotesToAnchoredObjectStyleListWidgetID);
    IDocument* doc = GetFrontDocument();
    if (!doc) return kFailure;
    UIDRef templateFrame;
    if (MakeTemplateFrame(doc->GetDocDataBase(), style, &templateFrame) != kSuccess)
        return kFailure;
    const FootnoteScope scope = ReadFootnoteScope(panel, kFootnotesToAnchoredScope);
    ErrorCode result = kFailure;
    if (scope == FootnoteScope::kDocument) {
        // The template's story needs no exception here: it holds no footnotes, so the range
        // conversion returns at once with nothing done.
        result = ForEachDocumentStory(false, [&](const UIDRef& story, ITextModel* model) {
            return FootnotesToInlineFramesInRange(story, templateFrame, WholeStoryRange(model));
        });
    } else {
        const SelectedText s = GetSelectedText();
        InterfacePtr<ITextModel> model(s.story, IID_ITEXTMODEL);
        // Without a text selection there is no story to work on, in story scope either, since the
        // story is taken from the selection.
        if (!model) return kFailure;
        result = FootnotesToInlineFramesInRange(
            s.story, templateFrame,
            scope == FootnoteScope::kSelection ? s.range : WholeStoryRange(model));
    }
    return FinishWithTemplate(result, templateFrame);
}

// Runs the conversion whose radio is chosen. With none chosen it reports success and changes
// nothing.
[[nodiscard]] ErrorCode RunFootnoteConversion(IPMUnknown* observer, IPanelControlData* panel) {
    using Conversion = ErrorCode (*)(IPMUnknown*, IPanelControlData*);
    // Shares its index with kFootnoteConversionWidgets, so both lists must keep the same order and
    // length: entry 2 here runs for the radio in entry 2 there.
    constexpr Conversion conversions[] = {
        ConvertMarkedTextToFootnotes, ConvertFootnotesToMarkedText, ConvertMarkedTextToInlineFrames,
        ConvertInlineFramesToFootnotes, ConvertFootnotesToInlineFrames};
    for (size_t i = 0; i < std::size(conversions); ++i)
        if (IsWidgetSelected(panel, kFootnoteConversionWidgets[i].modeRadio))
            return conversions[i](observer, panel);
    return kSuccess;
}
