/*
 * Turns text found between an opening and a closing marker into footnotes, over a selection, one
 * story or the whole document. The dialog handler reads the markers, style filters and scope, and
 * the range function does the work: it builds a GREP pattern, collects the hits, refuses the run
 * when marked text lies in a note, and converts from the last hit to the first so that the indexes
 * of waiting hits stay valid. Notes are made one hit at a time or in one batch call that can fall
 * back to the first route. A failure partway is returned without undoing earlier steps here.
 */
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/ui/Alerts.h"
#include "styles/FindChangeSearch.h"
#include "styles/FootnoteConversionScope.h"
#include "styles/FootnoteConversions.h"
#include "styles/StoryTextOperations.h"

#include <algorithm>
#include <string_view>

namespace {

// Characters that would act as GREP operators inside a marker; EscapedMarker puts a backslash
// before each. The tilde is absent because it is escaped by doubling instead.
constexpr std::u16string_view kGrepSpecials = u"\\^$.|?*+()[]{}";

// The marker as literal GREP text; ~ is the host dialect's own escape.
WideString EscapedMarker(const WideString& marker) {
    // Built unit by unit: a marker of (* comes out as \(\* and one of ~ as ~~. An empty marker
    // gives an empty string.
    std::u16string out;
    for (char16_t u : marker.Units()) {
        if (u == u'~') {
            out += u"~~";
            continue;
        }
        if (kGrepSpecials.find(u) != std::u16string_view::npos) out += u'\\';
        out += u;
    }
    return WideString(std::move(out));
}

// Making a note changes the indexes behind it, not those before it, so working down from the
// highest start keeps the remaining hits usable. Starts of 10, 60 and 140 become 140, 60, 10.
void SortLastFirst(K2Vector<TextRange>& hits) {
    std::sort(hits.begin(), hits.end(),
              [](const TextRange& a, const TextRange& b) { return a.start > b.start; });
}

[[nodiscard]] ErrorCode DeleteUnits(ITextModel* model, int32 at, int32 length) {
    // An empty marker has length 0 and needs no deletion, so it counts as success without a call
    // to the model.
    if (length <= 0) return kSuccess;
    return model->Delete(at, length) == kSuccess ? kSuccess : kFailure;
}

// One note after another: each moves its text into a new note.
[[nodiscard]] ErrorCode ConvertOneByOne(ITextModel* model, const TextRange& hit, int32 opening,
                                        int32 closing, bool16 keepMarkers) {
    // Receives the index just past the note's thread, whose last unit is the closing paragraph
    // end, so the moved text stops at end - 1.
    int32 end = 0;
    if (ConvertRangeToFootnote(model, hit, &end) != kSuccess) return kFailure;
    if (keepMarkers) return kSuccess;
    // The closing marker goes first, so the moved text still starts where
    // it was put: just before the note's closing paragraph end.
    if (DeleteUnits(model, end - 1 - closing, closing) != kSuccess) return kFailure;
    // Here end was measured before any deletion, and removing the closing marker shifts only what
    // follows it. With end 120, a hit of 10 units, opening 1 and closing 2, the text fills 109 to
    // 118: units 117 and 118 go first, then unit 109, which leaves 7 units.
    return DeleteUnits(model, end - 1 - hit.Length(), opening);
}

// The hits (last first) all at once, the markers left out of each note's text
// unless kept: one pass over the story however many notes it gets.
// kInvalidParameterError, with nothing changed, when the story takes them one
// by one only (a hit holding a paragraph end, an anchored item or ruby).
[[nodiscard]] ErrorCode ConvertAllAtOnce(ITextModel* model, const K2Vector<TextRange>& lastFirst,
                                         int32 opening, int32 closing, bool16 keepMarkers) {
    InterfacePtr<IStoryNotes> notes(model, IID_ISTORYNOTES);
    if (!notes) return kInvalidParameterError;
    std::vector<IStoryNotes::NoteFromText> pieces;
    pieces.reserve(lastFirst.size());
    // Counts down through a last-first list, so the pieces are handed over in ascending story
    // order. The test compares before it decrements: the body sees size - 1 down to 0 and is not
    // entered for an empty list.
    for (size_t i = lastFirst.size(); i-- > 0;) {
        const TextRange& hit = lastFirst[i];
        // The note's text is the hit less its markers: a hit of 20 to 30 with markers of 1 and 2
        // units gives 21 to 28.
        const TextRange text =
            keepMarkers ? hit : TextRange(hit.start + opening, hit.end - closing);
        // Markers longer than the hit would give a reversed range; equal ends pass as an empty
        // note text. Nothing has changed at this point, so the caller can still take the hits one
        // by one.
        if (text.end < text.start) return kInvalidParameterError;
        pieces.push_back({hit, text});
    }
    return notes->InsertFootnotesFromText(pieces);
}

UIDRef ReadStyleFilter(IPanelControlData* panel, WidgetID box, WidgetID dropDown, IDataBase* db) {
    // An unticked box yields the invalid reference, whatever the drop-down shows.
    if (!IsWidgetSelected(panel, box)) return kInvalidUIDRef;
    return UIDRef(db, GetStyleDropDownSelection(panel, dropDown));
}

} // namespace

WideString MarkedTextPattern(const WideString& openingMarker, const WideString& closingMarker) {
    // The empty pattern tells the range function to fail; without this test the pattern would be a
    // bare .+ that matches unmarked text.
    if (openingMarker.IsEmpty() && closingMarker.IsEmpty()) return WideString();
    WideString pattern = EscapedMarker(openingMarker);
    pattern.Append(".+");
    if (!closingMarker.IsEmpty()) {
        // The lazy ? ends a hit at the first closing marker: [ and ] give \[.+?\], so [a] and [b]
        // are two hits rather than one. With an opening marker alone the match stays greedy, since
        // a lazy one would stop after a single character.
        pattern.Append("?");
        pattern.Append(EscapedMarker(closingMarker));
    }
    return pattern;
}

[[nodiscard]] ErrorCode MarkedTextToFootnotesInRange(const UIDRef& story, const TextRange& range,
                                                     const UIDRef& paragraphStyle,
                                                     const UIDRef& characterStyle,
                                                     const WideString& openingMarker,
                                                     const WideString& closingMarker,
                                                     bool16 keepMarkers) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    const WideString pattern = MarkedTextPattern(openingMarker, closingMarker);
    if (pattern.IsEmpty()) return kFailure;
    if (ResetFindChangeOptions() != kSuccess) return kFailure;
    K2Vector<TextRange> hits;
    // The hits are collected in full before the first change, so the search does not meet text
    // already moved into notes.
    if (FindGrepInRange(hits, pattern, model, range, paragraphStyle, characterStyle,
                        kMarkedTextSearchFlags) != 0)
        return kFailure;
    // A footnote cannot hold another: marked text inside a note (a selection
    // there) is refused before anything changes.
    if (!OutsideFootnotes(model, range, hits)) {
        ShowFootnoteAlert(kMarkedTextInFootnoteAlert);
        return kFailure;
    }
    SortLastFirst(hits);
    RangeProgressBar bar(PMString("footnotes", PMString::kDontTranslateDuringCall), 0,
                         static_cast<int32>(hits.size()));
    // The lengths come from the raw markers, not the escaped ones: ( is written \( in the pattern
    // but takes one unit in the story.
    const int32 closing = closingMarker.Length();
    const int32 opening = openingMarker.Length();
    // Hits in table cells (after the story's own text) go one by one; those
    // in the story's own text then all at once, or one by one when the story
    // refuses them so.
    const int32 ownText = model->GetPrimaryStoryThreadSpan();
    // Captured by reference in oneByOne, so a second call resumes at the hit where the first
    // stopped.
    size_t i = 0;
    const auto oneByOne = [&](size_t end) {
        for (; i < end; ++i) {
            bar.SetPosition(static_cast<int32>(i));
            // Tested before each conversion, so a cancel falls between two notes; those already
            // made are not undone here.
            if (bar.WasCancelled()) return kFailure;
            if (ConvertOneByOne(model, hits[i], opening, closing, keepMarkers) != kSuccess)
                return kFailure;
        }
        return kSuccess;
    };
    // Cell hits start at or beyond ownText and sort to the front, so the position of the first hit
    // below it is their count. With ownText 100 and starts 140, 120, 60 and 10, inCells is 2.
    const auto inCells = static_cast<size_t>(
        std::find_if(hits.begin(), hits.end(),
                     [&](const TextRange& hit) { return hit.start < ownText; }) -
        hits.begin());
    if (oneByOne(inCells) != kSuccess) return kFailure;
    // Also true when the search found nothing: both sides are 0 and the run ends as a success.
    if (i == hits.size()) {
        bar.SetPosition(bar.GetMaximum());
        return kSuccess;
    }
    bar.SetPosition(static_cast<int32>(i));
    if (bar.WasCancelled()) return kFailure;
    // Still last first, the order that ConvertAllAtOnce expects and reverses.
    K2Vector<TextRange> rest(hits.begin() + static_cast<std::ptrdiff_t>(i), hits.end());
    const ErrorCode atOnce = ConvertAllAtOnce(model, rest, opening, closing, keepMarkers);
    if (atOnce == kSuccess) {
        // A cancel while the notes were made takes them back.
        bar.SetPosition(static_cast<int32>(hits.size()));
        return bar.WasCancelled() ? kFailure : kSuccess;
    }
    // Only kInvalidParameterError promises an unchanged story, in which the same indexes can be
    // tried again one by one. After another error the story may be partly converted, so the run
    // stops.
    if (atOnce != kInvalidParameterError) return kFailure;
    if (oneByOne(hits.size()) != kSuccess) return kFailure;
    bar.SetPosition(bar.GetMaximum());
    return kSuccess;
}

[[nodiscard]] ErrorCode
MarkedTextToFootnotesInStory(const UIDRef& story, const UIDRef& paragraphStyle,
                             const UIDRef& characterStyle, const WideString& openingMarker,
                             const WideString& closingMarker, bool16 keepMarkers) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    return MarkedTextToFootnotesInRange(story, WholeStoryRange(model), paragraphStyle,
                                        characterStyle, openingMarker, closingMarker, keepMarkers);
}

[[nodiscard]] ErrorCode ConvertMarkedTextToFootnotes(IPMUnknown*, IPanelControlData* panel) {
    if (ResetFindChangeOptions() != kSuccess) return kFailure;
    FootnoteMarkers markers;
    if (!ReadFootnoteMarkers(panel, kMarkedToFootnotesOpeningMarkerFieldWidgetID,
                             kMarkedToFootnotesClosingMarkerFieldWidgetID,
                             kMarkedToFootnotesKeepMarkersRadioWidgetID,
                             "Type an opening marker, a closing marker or both: with neither, "
                             "every paragraph would become a footnote.",
                             markers))
        return kFailure;
    const WideString& opening = markers.opening;
    const WideString& closing = markers.closing;
    const bool16 keep = markers.keep;
    IDocument* doc = GetFrontDocument();
    if (!doc) return kFailure;
    IDataBase* db = doc->GetDocDataBase();
    const UIDRef paragraphStyle =
        ReadStyleFilter(panel, kMarkedToFootnotesParagraphStyleOnlyCheckBoxWidgetID,
                        kMarkedToFootnotesParagraphStyleListWidgetID, db);
    const UIDRef characterStyle =
        ReadStyleFilter(panel, kMarkedToFootnotesCharacterStyleOnlyCheckBoxWidgetID,
                        kMarkedToFootnotesCharacterStyleListWidgetID, db);
    // The model argument goes unused, which is why the story case below can pass null for it.
    const auto inStory = [&](const UIDRef& story, ITextModel*) {
        return MarkedTextToFootnotesInStory(story, paragraphStyle, characterStyle, opening, closing,
                                            keep);
    };
    switch (ReadFootnoteScope(panel, kMarkedToFootnotesScope)) {
    case FootnoteScope::kSelection: {
        const SelectedText s = GetSelectedText();
        // A bare caret has equal ends and is refused here, while the story case needs only a valid
        // story.
        if (!s.story.IsValid() || s.range.end <= s.range.start) return kFailure;
        return MarkedTextToFootnotesInRange(s.story, s.range, paragraphStyle, characterStyle,
                                            opening, closing, keep);
    }
    case FootnoteScope::kStory: {
        const SelectedText s = GetSelectedText();
        if (!s.story.IsValid()) return kFailure;
        return inStory(s.story, nullptr);
    }
    case FootnoteScope::kDocument:
        return ForEachDocumentStory(true, inStory);
    }
    // Reached only for a scope value outside the three cases, as each of them returns.
    return kFailure;
}
