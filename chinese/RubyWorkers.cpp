/*
 * Puts readings over text as ruby and takes them off, for a selection, a story or the accessible
 * stories of the front document. Adding runs in a fixed order: old ruby is removed, the user's
 * override words are applied, then the pieces still without ruby are filled character by character
 * or in groups. The fill gathers its readings in a vector and sends them as one command. Failure
 * and cancelling both come back as kFailure and end the work at once, with earlier commands
 * already processed, so the caller has to run it in a sequence it can abort.
 */
#include "chinese/RubyWorkers.h"
#include "chinese/Utf32ToWideString.h"

#include "chinese/RubyAttributeUtils.h"
#include "chinese/RubyCharClasses.h"
#include "chinese/RubyData.h"
#include "chinese/WordReadings.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/TextAttributeReaders.h"
#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/ui/Alerts.h"
#include "styles/FindChangeServices.h"

#include <functional>
#include <tuple>
#include <vector>

namespace {

const PMString kProgressTitle("Ruby", PMString::kDontTranslateDuringCall);

bool Kept(char32_t c, const RubyOptions& o) {
    return (o.keepLetters && IsRubyLetter(c)) || (o.keepNumbers && IsRubyNumber(c)) ||
           (o.keepPunctuation && IsRubyPunctuation(c));
}

// A character's item of a reading: its reading in its word, itself when
// kept, else empty.
WideString ItemOf(char32_t c, uint16 syllable, const RubyOptions& options,
                  const RubyOverrides& overrides) {
    // The table is asked first, so the keep options matter only for characters the table does not
    // hold.
    if (RubyData::Contains(c)) return GetCharReadingInWord(c, syllable, options.form, overrides);
    if (Kept(c, options)) return WideString().Append(c);
    return {};
}

// The characters of a text range and the syllable each is read with in its word.
struct ReadText {
    std::u32string chars;
    std::vector<int32> starts; // text index of each character
    std::vector<uint16> syllables;
};

// Splits the range into characters and finds the syllable for each. Only the characters of the
// range are handed to ReadIn, so a word cut by the range's edge is not seen whole.
ReadText ReadRange(ITextModel* model, const TextRange& range) {
    ReadText read;
    const WideString& text = model->GetText();
    int32 n = 1;
    for (int32 i = range.start; i < range.end; i += n) {
        read.chars.push_back(text.CharAt(i, &n));
        // A width of zero or less would stall the loop, so it counts as one unit.
        if (n <= 0) n = 1;
        read.starts.push_back(i);
    }
    // One entry more than there are characters: character k covers starts[k] to starts[k + 1], and
    // the last one ends at the range's end.
    read.starts.push_back(range.end);
    WordReadings::ReadIn(read.chars, read.syllables);
    return read;
}

WideString JoinParts(const K2Vector<WideString>& parts, int32 from, int32 to) {
    WideString out;
    for (int32 i = from; i < to; ++i) {
        if (i > from) out.Append(U' ');
        out.Append(parts[static_cast<size_t>(i)]);
    }
    return out;
}

void ShowWrongSize() {
    CAlert::InformationAlert(PMString("WRONG size", PMString::kDontTranslateDuringCall));
}

// Keeps the readings of the part of a cut group outside the range: before
// the cut (keepBefore) or after it. A group whose reading does not have one
// part per character cannot be cut safely and is refused.
[[nodiscard]] int32 RepairCutGroup(ITextModel* model, ITextModelCmds* cmds, int32 cut,
                                   bool keepBefore) {
    // Example with one-unit characters: a group over 10 to 14 reads "a b c d" and the cut is at
    // 12, so before is 2 and total is 4. With keepBefore, 10 to 12 is given "a b"; otherwise 12 to
    // 14 is given "c d".
    TextRange group;
    WideString ruby;
    if (!GetRubyGroupAt(model, cut, group, ruby)) return kSuccess;
    K2Vector<WideString> parts;
    SplitAtWhitespace(ruby, parts);
    const int32 before = CountCharacters(model, TextRange(group.start, cut));
    const int32 total = CountCharacters(model, group);
    if (parts.Length() != total) {
        ShowWrongSize();
        return kFailure;
    }
    if (keepBefore)
        return ApplyRubyToRange(model, cmds, TextRange(group.start, cut),
                                JoinParts(parts, 0, before));
    return ApplyRubyToRange(model, cmds, TextRange(cut, group.end),
                            JoinParts(parts, before, total));
}

[[nodiscard]] int32 RepairCutGroups(ITextModel* model, ITextModelCmds* cmds,
                                    const TextRange& range) {
    // The start of the range keeps what lies before it, the end what lies after it.
    if (RepairCutGroup(model, cmds, range.start, true) != kSuccess) return kFailure;
    return RepairCutGroup(model, cmds, range.end, false);
}

// The text positions where each character of the range starts.
K2Vector<int32> CharacterStarts(ITextModel* model, const TextRange& range) {
    // Unlike ReadRange, adds no closing entry, so the count equals the number of characters and
    // can be compared with the syllables.
    K2Vector<int32> starts;
    const WideString& text = model->GetText();
    int32 n = 1;
    for (int32 i = range.start; i < range.end; i += n) {
        text.CharAt(i, &n);
        if (n <= 0) n = 1;
        starts.push_back(i);
    }
    return starts;
}

[[nodiscard]] int32 ApplyWordOverridesAsGroups(ITextModel* model, ITextModelCmds* cmds,
                                               const TextRange& range, const RubyOptions& o,
                                               const RubyOverrides& overrides) {
    // The words are searched for first and written afterwards. Each hit becomes one group with the
    // reading as listed, even when its syllables do not match its characters.
    K2Vector<TextRange> hits;
    if (FindOverrideWords(model, range, o.paragraphStyle, o.characterStyle, overrides, hits) !=
        kSuccess)
        return kFailure;
    for (const TextRange& hit : hits)
        if (ApplyRubyToRange(model, cmds, hit, GetWordReading(model, hit, overrides)) != kSuccess)
            return kFailure;
    return kSuccess;
}

// One syllable per character; an occurrence whose reading has another
// number of syllables is left to the table readings.
[[nodiscard]] int32 ApplyWordOverridesPerChar(ITextModel* model, ITextModelCmds* cmds,
                                              const TextRange& range, const RubyOptions& o,
                                              const RubyOverrides& overrides) {
    K2Vector<TextRange> hits;
    if (FindOverrideWords(model, range, o.paragraphStyle, o.characterStyle, overrides, hits) !=
        kSuccess)
        return kFailure;
    for (const TextRange& hit : hits) {
        K2Vector<WideString> parts;
        SplitAtWhitespace(GetWordReading(model, hit, overrides), parts);
        const K2Vector<int32> starts = CharacterStarts(model, hit);
        // Skipping works because the hit gets no ruby here: FillPieces later finds it as a piece
        // without a flag.
        if (parts.Length() != starts.Length()) continue;
        for (int32 j = 0; j < starts.Length(); ++j)
            if (ApplyRubyToChar(model, cmds, starts[static_cast<size_t>(j)],
                                parts[static_cast<size_t>(j)]) != kSuccess)
                return kFailure;
    }
    return kSuccess;
}

// Readings for every piece of the range that has no ruby yet.
[[nodiscard]] int32 FillPieces(ITextModel* model, ITextModelCmds* cmds, const TextRange& range,
                               const std::function<int32(const TextRange&)>& fill,
                               bool showProgress) {
    // CollectRubyPieces cuts the range into pieces and flags those that carry ruby. The callback
    // runs for the unflagged ones in order; it may write or just collect, since the pieces were
    // taken before the loop.
    K2Vector<TextRange> pieces;
    K2Vector<bool16> flags;
    CollectRubyPieces(model, range, pieces, flags);
    std::unique_ptr<RangeProgressBar> progress;
    if (showProgress)
        progress = std::make_unique<RangeProgressBar>(kProgressTitle, 0, pieces.Length());
    for (int32 i = 0; i < pieces.Length(); ++i) {
        if (progress) {
            progress->SetPosition(i);
            // A cancel is reported as failure, so the caller does not send the readings collected
            // so far.
            if (progress->WasCancelled()) return kFailure;
        }
        // Override words placed earlier are flagged here, which is how they win over the table.
        if (flags[static_cast<size_t>(i)]) continue;
        if (fill(pieces[static_cast<size_t>(i)]) != kSuccess) return kFailure;
    }
    if (progress) progress->SetPosition(progress->GetMaximum());
    (void)cmds;
    return kSuccess;
}

// The reading groups of a piece: the stretches between punctuation marks
// that carry no reading (punctuation not kept in the ruby) and spaces. No
// group spans them, so no reading is drawn over them; other characters
// without a reading keep their placeholder item within the group.
void AppendRangeGroups(ITextModel* model, const TextRange& piece, const RubyOptions& o,
                       const RubyOverrides& overrides,
                       std::vector<ITextModelCmds::RubyGroup>& groups) {
    // Example: four one-unit characters from 0, read "a", "b", a comma that is not kept, and "c".
    // At k = 2 flush(2) stores 0 to 2 with "a b" and sets first to 3; the closing flush(4) stores
    // 3 to 4 with "c".
    const ReadText read = ReadRange(model, piece);
    WideString reading;
    size_t first = 0;
    bool readAny = false;
    auto flush = [&](size_t end) {
        // A stretch with no real reading yields no group, so placeholders alone are not sent.
        // Indexing starts[end] is valid for the last flush thanks to the closing entry of
        // ReadRange.
        if (readAny) groups.push_back({TextRange(read.starts[first], read.starts[end]), reading});
        reading = WideString();
        readAny = false;
        first = end + 1;
    };
    for (size_t k = 0; k < read.chars.size(); ++k) {
        const char32_t c = read.chars[k];
        const WideString item = ItemOf(c, read.syllables[k], o, overrides);
        if (item.empty() && (IsRubyPunctuation(c) || IsRubyWhiteSpace(c))) {
            flush(k);
            continue;
        }
        // The space goes between items, not before the first. Items and characters of a group stay
        // in step this way, the two numbers RepairCutGroup compares when a selection cuts it.
        if (k > first) reading.Append(U' ');
        if (item.empty())
            reading.Append(char32_t(0));
        else
            reading.Append(item);
        readAny = readAny || !item.empty();
    }
    flush(read.chars.size());
}

// A reading for every piece still without ruby, group by group, all in one
// command as the readings per character go.
[[nodiscard]] int32 FillPiecesPerRange(ITextModel* model, ITextModelCmds* cmds,
                                       const TextRange& range, const RubyOptions& o,
                                       const RubyOverrides& overrides) {
    std::vector<ITextModelCmds::RubyGroup> groups;
    const int32 result = FillPieces(
        model, cmds, range,
        [&](const TextRange& piece) {
            AppendRangeGroups(model, piece, o, overrides, groups);
            return kSuccess;
        },
        true);
    // The callback only collects, so nothing is written while the pieces are walked. An empty
    // vector means there was nothing to fill, which is success and sends no command.
    if (result != kSuccess || groups.empty()) return result;
    auto cmd = cmds->ApplyRubyGroupsCmd(std::move(groups));
    return cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
}

// A reading for each character of every piece still without ruby. The
// readings of all pieces go in as one command: a command per character would
// have the host keep the whole ruby strand once for each of them.
[[nodiscard]] int32 FillPiecesPerChar(ITextModel* model, ITextModelCmds* cmds,
                                      const TextRange& range, const RubyOptions& o,
                                      const RubyOverrides& overrides, bool showProgress) {
    std::vector<ITextModelCmds::RubyGroup> groups;
    // At most a group per unit: the vector is laid out once for a whole story.
    groups.reserve(static_cast<size_t>(range.Length()));
    const int32 result = FillPieces(
        model, cmds, range,
        [&](const TextRange& piece) {
            // Each character once, read in its word.
            const ReadText read = ReadRange(model, piece);
            // Characters without a reading go in as well, with an empty one, so the vector holds a
            // group for each character of the piece.
            for (size_t k = 0; k < read.chars.size(); ++k)
                groups.push_back({TextRange(read.starts[k], read.starts[k + 1]),
                                  ItemOf(read.chars[k], read.syllables[k], o, overrides)});
            return kSuccess;
        },
        showProgress);
    if (result != kSuccess || groups.empty()) return result;
    auto cmd = cmds->ApplyRubyGroupsCmd(std::move(groups));
    return cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
}

// Makes sure the story has a ruby strand before handing out its commands. A null pointer covers a
// missing model, a failed strand and a missing interface alike, so callers need a single test.
InterfacePtr<ITextModelCmds> PrepareStory(ITextModel* model) {
    if (!model || EnsureRubyStrand(model) != kSuccess) return InterfacePtr<ITextModelCmds>();
    return InterfacePtr<ITextModelCmds>(model, IID_ITEXTMODELCMDS);
}

bool HasStyleFilter(const RubyOptions& o) {
    return o.paragraphStyle.GetUID().IsValid() || o.characterStyle.GetUID().IsValid();
}

// The style runs of the range, by the filters that are set.
void CollectStyleRuns(ITextModel* model, const TextRange& range, const RubyOptions& o,
                      K2Vector<TextRange>& runs) {
    // Expects at least one filter to be set, as HasStyleFilter checks: with neither, the last
    // branch would search with an invalid character style.
    const UID para = o.paragraphStyle.GetUID(), chars = o.characterStyle.GetUID();
    if (para.IsValid() && chars.IsValid())
        CollectCharStyleRunsInParaStyleRange(model, range, chars, para, runs);
    else if (para.IsValid())
        CollectParaStyleParagraphs(model, range, para, runs);
    else
        CollectCharStyleRunsInRange(model, range, chars, runs);
}

// Per character over the style runs of the range; `removeEach` clears each run first.
[[nodiscard]] int32 AddCharRubyInStyleRuns(ITextModel* model, ITextModelCmds* cmds,
                                           const TextRange& range, const RubyOptions& o,
                                           const RubyOverrides& overrides, bool removeEach) {
    K2Vector<TextRange> runs;
    CollectStyleRuns(model, range, o, runs);
    // One step per run; the inner fill shows no bar of its own, as this one already reports
    // progress.
    RangeProgressBar progress(kProgressTitle, 0, runs.Length());
    for (int32 i = 0; i < runs.Length(); ++i) {
        progress.SetPosition(i);
        if (progress.WasCancelled()) return kFailure;
        const TextRange run = runs[static_cast<size_t>(i)];
        // Off when the caller has cleared the range and placed override words already; a removal
        // here would take those away again.
        if (removeEach && RemoveRubyFromRange(model, run) != kSuccess) return kFailure;
        if (ApplyWordOverridesPerChar(model, cmds, run, o, overrides) != kSuccess) return kFailure;
        if (FillPiecesPerChar(model, cmds, run, o, overrides, false) != kSuccess) return kFailure;
    }
    progress.SetPosition(progress.GetMaximum());
    return kSuccess;
}

using StoryWorker = std::function<int32(ITextModel*)>;

[[nodiscard]] int32 ForEachStory(const PMString& title, const StoryWorker& work) {
    IDocument* document = GetFrontDocument();
    InterfacePtr<IStoryList> stories(document, IID_ISTORYLIST);
    if (!document || !stories) return kFailure;
    RangeProgressBar progress(title, 0, stories->GetUserAccessibleStoryCount());
    for (int32 i = 0; i < stories->GetUserAccessibleStoryCount(); ++i) {
        progress.SetPosition(i);
        if (progress.WasCancelled()) return kFailure;
        InterfacePtr<ITextModel> model(stories->GetNthUserAccessibleStoryUID(i), IID_ITEXTMODEL);
        // A story without a text model is passed over rather than counted as failure.
        if (model && work(model) != kSuccess) return kFailure;
    }
    progress.SetPosition(progress.GetMaximum());
    return kSuccess;
}

TextRange WholeStory(ITextModel* model) {
    return TextRange(0, model->TotalLength());
}

} // namespace

WideString GetCharReadingInWord(uint32 cp, uint16 syllable, int32 form,
                                const RubyOverrides& overrides) {
    // The user's own list wins over the built-in words.
    if (overrides.chars) {
        // The entry is returned as listed, whatever syllable and form were asked for.
        auto it = overrides.chars->find(cp);
        if (it != overrides.chars->end()) return it->second;
    }
    if (!RubyData::Contains(cp) || !RubyData::HasReading(cp)) return {};
    // The form becomes a field index into the table below, so a value outside 0 to 3 is turned
    // away before the cast; -1 would turn into a very large unsigned index.
    if (form < kRubyPinyin || form > kRubyZhuyin) return {};
    // The forms are the table's first four fields, in the same order.
    return Utf32ToWideString(ReadingInWord(cp, syllable, static_cast<uint32>(form)));
}

WideString GetCharReadingAt(ITextModel* model, int32 index, const RubyOptions& options,
                            const RubyOverrides& overrides) {
    if (!model || index < 0 || index >= model->TotalLength()) return {};
    // The character is read in the word it stands in, within its paragraph.
    const WideString& text = model->GetText();
    // Widens from the index over neighbours that the table holds, at most 8 units back; forward it
    // stops once 8 units are covered. For index 20 in a long run of one-unit characters, start
    // becomes 12 and end 28.
    int32 start = index, end = index;
    constexpr int32 kReach = 8;
    while (start > 0 && index - start < kReach && RubyData::Contains(text.CharAt(start - 1)))
        --start;
    int32 n = 1;
    while (end < model->TotalLength() && end - index < kReach &&
           RubyData::Contains(text.CharAt(end, &n)))
        end += n > 0 ? n : 1;
    // The character at the index is not in the table: the range still has to hold it, so it is
    // taken as one unit.
    if (end == index) end = index + 1;
    const ReadText read = ReadRange(model, TextRange(start, end));
    for (size_t k = 0; k < read.chars.size(); ++k)
        if (read.starts[k] == index)
            return ItemOf(read.chars[k], read.syllables[k], options, overrides);
    return ItemOf(text.CharAt(index), WordReadings::kOwnReading, options, overrides);
}

WideString GetWordReading(ITextModel* model, const TextRange& range,
                          const RubyOverrides& overrides) {
    if (!overrides.words) return {};
    // The lookup needs the exact text of the key. FindOverrideWords searches with case and kana
    // told apart, so that a hit's text matches its key.
    auto it = overrides.words->find(GetStoryTextInRange(model, range));
    return it == overrides.words->end() ? WideString() : it->second;
}

int32 FindOverrideWords(ITextModel* model, const TextRange& range, const UIDRef& paragraphStyle,
                        const UIDRef& characterStyle, const RubyOverrides& overrides,
                        K2Vector<TextRange>& out) {
    if (!overrides.words) return kSuccess;
    for (const auto& [key, reading] : *overrides.words) {
        // Options are reset before each key so settings of an earlier search cannot narrow this
        // one, and once more after the loop so none stay behind.
        if (ResetFindChangeOptions() != kSuccess) return kFailure;
        // Fails only without the session's options, which the reset above found.
        std::ignore = FindTextInRange(out, key, model, range, paragraphStyle, characterStyle,
                                      {.includeTableCells = kTrue,
                                       .includeHiddenLayers = kTrue,
                                       .includeLockedStories = kTrue,
                                       .caseSensitive = kTrue,
                                       .kanaSensitive = kTrue});
    }
    return ResetFindChangeOptions();
}

int32 AddRangeRubyInStory(ITextModel* model, const RubyOptions& o, const RubyOverrides& overrides) {
    auto cmds = PrepareStory(model);
    if (!cmds) return kFailure;
    const TextRange all = WholeStory(model);
    // The order matters: the fill skips pieces that carry ruby, so old ruby must go first, and
    // override words must be placed before the fill to keep their text for themselves.
    if (RemoveRubyFromRange(model, all) != kSuccess) return kFailure;
    if (ApplyWordOverridesAsGroups(model, cmds, all, o, overrides) != kSuccess) return kFailure;
    return FillPiecesPerRange(model, cmds, all, o, overrides);
}

int32 AddRangeRubyInSelection(ITextModel* model, const TextRange& range, const RubyOptions& o,
                              const RubyOverrides& overrides) {
    auto cmds = PrepareStory(model);
    if (!cmds || range.IsEmpty()) return kFailure;
    // Comes before the removal: once ruby in the range is gone, a group reaching over the edge
    // could no longer be read whole.
    if (RepairCutGroups(model, cmds, range) != kSuccess) return kFailure;
    if (RemoveRubyFromRange(model, range) != kSuccess) return kFailure;
    if (ApplyWordOverridesAsGroups(model, cmds, range, o, overrides) != kSuccess) return kFailure;
    return FillPiecesPerRange(model, cmds, range, o, overrides);
}

int32 AddCharRubyInStory(ITextModel* model, const RubyOptions& o, const RubyOverrides& overrides) {
    auto cmds = PrepareStory(model);
    if (!cmds) return kFailure;
    const TextRange all = WholeStory(model);
    // With a filter the story is not cleared as a whole: each run is cleared just before it is
    // filled, so ruby outside the runs stays.
    if (HasStyleFilter(o)) return AddCharRubyInStyleRuns(model, cmds, all, o, overrides, true);
    if (RemoveRubyFromRange(model, all) != kSuccess) return kFailure;
    if (ApplyWordOverridesPerChar(model, cmds, all, o, overrides) != kSuccess) return kFailure;
    return FillPiecesPerChar(model, cmds, all, o, overrides, true);
}

int32 AddCharRubyInSelection(ITextModel* model, const TextRange& range, const RubyOptions& o,
                             const RubyOverrides& overrides) {
    auto cmds = PrepareStory(model);
    if (!cmds || range.IsEmpty()) return kFailure;
    if (RemoveRubyFromRange(model, range) != kSuccess) return kFailure;
    if (ApplyWordOverridesPerChar(model, cmds, range, o, overrides) != kSuccess) return kFailure;
    if (HasStyleFilter(o)) return AddCharRubyInStyleRuns(model, cmds, range, o, overrides, false);
    return FillPiecesPerChar(model, cmds, range, o, overrides, true);
}

int32 AddRangeRubyInDocument(const RubyOptions& o, const RubyOverrides& overrides) {
    return ForEachStory(kProgressTitle, [&](ITextModel* model) {
        return AddRangeRubyInStory(model, o, overrides);
    });
}

int32 AddCharRubyInDocument(const RubyOptions& o, const RubyOverrides& overrides) {
    return ForEachStory(kProgressTitle,
                        [&](ITextModel* model) { return AddCharRubyInStory(model, o, overrides); });
}

// Whole stories have no cut groups, so this removes without a repair.
int32 RemoveRubyInDocument() {
    return ForEachStory(
        PMString("removeRuby", PMString::kDontTranslateDuringCall),
        [](ITextModel* model) { return RemoveRubyFromRange(model, WholeStory(model)); });
}

int32 RemoveRubyInSelection(ITextModel* model, const TextRange& range) {
    InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
    if (!cmds) return kFailure;
    if (RepairCutGroups(model, cmds, range) != kSuccess) return kFailure;
    return RemoveRubyFromRange(model, range);
}
