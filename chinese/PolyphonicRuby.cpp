/*
 * Finds characters that both have ruby and stand in the table of polyphonic characters, reads and
 * replaces the ruby of the selection, and moves the selection between such characters. The walk
 * lays all stories with text end to end as one line of positions and goes round it with modular
 * arithmetic, turning each position back into a story and an index. Whether a character has ruby
 * is asked of FindFirstRubyRun, and new ruby is written by ApplyRubyToRange. Moving the selection
 * changes no text.
 */
#include "chinese/PolyphonicRuby.h"

#include "chinese/RubyAttributeUtils.h"
#include "frame/document/FrontDocumentUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"

#include <vector>

namespace {

// Asks for the first ruby run within this one character. A run whose flag is on but whose text is
// empty counts as no ruby, because FindFirstRubyRun then gives on as kFalse.
bool HasRubyOn(ITextModel* model, int32 index) {
    TextRange run;
    WideString ruby;
    bool16 on = kFalse;
    return FindFirstRubyRun(model, TextRange(index, index + 1), run, ruby, on) == kSuccess && on;
}

bool IsPolyphonic(char32_t c) {
    MutiRubyData::Init();
    const auto* table = MutiRubyData::Table();
    return table && table->count(c) != 0;
}

// A story the walk visits: only stories with text count.
struct WalkStory {
    UIDRef ref;
    InterfacePtr<ITextModel> model;
    int32 first = 0; // its first position on the walk
};

std::vector<WalkStory> StoriesWithText(IDocument* document, int32* total) {
    std::vector<WalkStory> stories;
    *total = 0;
    InterfacePtr<IStoryList> list(document, IID_ISTORYLIST);
    if (!list) return stories;
    for (int32 i = 0; i < list->GetUserAccessibleStoryCount(); ++i) {
        const UIDRef ref = list->GetNthUserAccessibleStoryUID(i);
        InterfacePtr<ITextModel> model(ref, IID_ITEXTMODEL);
        if (!model || model->TotalLength() <= 0) continue;
        // Stories of 5 and 3 units get first 0 and 5, and the total becomes 8. Empty stories are
        // left out, so each first is larger than the one before, which the walk relies on.
        stories.push_back({ref, model, *total});
        *total += model->TotalLength();
    }
    return stories;
}

} // namespace

bool IsPolyphonicRubyChar(ITextModel* model, int32 index) {
    if (!model || index < 0 || index >= model->TotalLength()) return false;
    // The table is asked first, so the ruby strand is read just for characters that have several
    // readings.
    return IsPolyphonic(model->GetText().CharAt(index)) && HasRubyOn(model, index);
}

MutiRubyData::Readings GetSelectedCharReadings() {
    UIDRef story;
    const TextRange range = GetSelectedTextRange(&story);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model || range.Length() != 1 || !HasRubyOn(model, range.start)) return {};
    return MutiRubyData::GetRuby(model->GetText().CharAt(range.start));
}

bool MoveToPolyphonicRubyChar(WalkDirection direction) {
    IDocument* document = GetFrontDocument();
    InterfacePtr<ITextSelection> selection(document, IID_ITEXTSELECTION);
    if (!selection) return false;
    int32 total = 0;
    const std::vector<WalkStory> stories = StoriesWithText(document, &total);
    if (total == 0) return false;

    // The walk's start: the selection's first character, or just before the
    // first character of the document so that it is the first one tested.
    const int32 step = direction == WalkDirection::kForward ? 1 : -1;
    // With no selected story, a forward walk starts at -1 and tests position 0 first; a backward
    // walk starts at 0 and tests the last position first.
    int32 start = direction == WalkDirection::kForward ? -1 : 0;
    UIDRef selected;
    const TextRange range = GetSelectedTextRange(&selected);
    for (const WalkStory& s : stories)
        if (s.ref == selected) start = s.first + range.start;

    // One round: every position once, the start itself last.
    size_t at = 0;
    for (int32 n = 1; n <= total; ++n) {
        // The remainder of a negative number is negative in C++, hence the added total. With total
        // 8, start 0 and step -1, n = 1 gives -1, then 7; n = 8 gives 0, the start.
        const int32 position = ((start + step * n) % total + total) % total;
        // Moves to the story that holds the position. Usually neither loop runs; when the walk
        // wraps round the end or the beginning, one of them crosses the whole list.
        while (at + 1 < stories.size() && stories[at + 1].first <= position)
            ++at;
        while (at > 0 && stories[at].first > position)
            --at;
        const WalkStory& s = stories[at];
        const int32 index = position - s.first;
        if (IsPolyphonicRubyChar(s.model, index))
            return selection->Select(s.ref.GetUID(), TextRange(index, index + 1));
    }
    return false;
}

int32 ApplyReadingToSelection(const WideString& reading) {
    UIDRef story;
    const TextRange range = GetSelectedTextRange(&story);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    // An empty selection is refused, so a reading is never applied to a bare insertion point.
    if (!model || !cmds || range.end <= range.start) return kFailure;
    return ApplyRubyToRange(model, cmds, range, reading);
}
