/*
 * Reads ruby by walking the attribute runs of the ruby strand, and writes it with text model
 * commands. Reading rests on RubyRunAt, which tells whether the flag is on and how far the run
 * still goes; the loops step from run to run by that distance, and the ruby text comes from the
 * compose scanner. Writing puts the flag and the string into one attribute list for the character
 * strand. Each command goes through Process, and a failure ends the function without undoing
 * earlier commands, so callers must check the result. Range ends are exclusive.
 */
#include "chinese/RubyAttributeUtils.h"
#include "chinese/RubyCharClasses.h"

#include "frame/document/StoryParagraphUtils.h"
#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"

#include <algorithm>

namespace {

// The result is null both for a null model and for a story without a ruby strand; the readers
// below treat that as text without ruby.
InterfacePtr<IAttributeStrand> QueryRubyStrand(ITextModel* model) {
    return InterfacePtr<IAttributeStrand>(static_cast<IAttributeStrand*>(
        model ? model->QueryStrand(kRubyStrandBoss, IID_IATTRIBUTESTRAND) : nullptr));
}

// What the ruby strand says about the run at an index.
struct RubyRunInfo {
    bool16 on = kFalse;
    int32 start = 0;
    int32 remaining = 0; // from the index to the run's end
};

// For a run from 2 to 6 asked at index 4, start is 2 and remaining is 2. A run that ends before
// the index gives remaining 0, which the loops take as the signal to stop.
RubyRunInfo RubyRunAt(IAttributeStrand& strand, int32 index) {
    const AttributeRun run = strand.GetRunAt(index);
    RubyRunInfo info;
    info.start = run.start;
    info.remaining = std::max(0, run.End() - index);
    // A run without a value keeps the flag off but still carries its extent, so a caller can step
    // over it.
    if (!run.value) return info;
    const bool* on = AttrAs<bool>(run.value->overrides.QueryByClassID(kTextAttrRubyFlagBoss));
    info.on = on && *on ? kTrue : kFalse;
    return info;
}

// The ruby string at the index, through the compose scanner.
bool ReadRubyString(ITextModel* model, int32 index, WideString& out) {
    InterfacePtr<IComposeScanner> scanner(model, IID_ICOMPOSESCANNER);
    if (!scanner) return false;
    const auto value = scanner->QueryAttributeAt(index, kTextAttrRubyStringBoss);
    // A missing value, or one that is not a string, gives an empty text and still counts as read;
    // only a missing scanner is a failure.
    const WideString* text = value ? std::get_if<WideString>(&*value) : nullptr;
    out = text ? *text : WideString();
    return true;
}

// A null command counts as failure, so callers can pass on what a command factory returned without
// testing it.
[[nodiscard]] int32 Process(ITextModelCmds::Cmd cmd) {
    if (!cmd) return kFailure;
    return CmdUtils::ProcessCommand(cmd.get()) == kSuccess ? kSuccess : kFailure;
}

// The flag and the string go into one list so that a single command sets both, and no text is left
// with one but not the other.
AttributeBossListPtr RubyAttributes(const WideString& ruby) {
    auto list = std::make_shared<AttributeBossList>();
    list->ApplyAttribute({kTextAttrRubyFlagBoss, true});
    list->ApplyAttribute({kTextAttrRubyStringBoss, ruby});
    return list;
}

} // namespace

int32 EnsureRubyStrand(ITextModel* model) {
    if (!model) return kFailure;
    // An existing strand is left alone, so calling this again for the same story creates nothing.
    if (model->GetStrandUID(kRubyStrandBoss).IsValid()) return kSuccess;
    InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
    if (!cmds) return kFailure;
    return Process(cmds->CreateStrandCmd(kRubyStrandBoss));
}

int32 ApplyRubyToRange(ITextModel*, ITextModelCmds* cmds, const TextRange& range,
                       const WideString& ruby) {
    if (!cmds) return kFailure;
    return Process(cmds->ApplyAttributesCmd(range, RubyAttributes(ruby), kCharAttrStrandBoss));
}

int32 ApplyRubyToChar(ITextModel*, ITextModelCmds* cmds, int32 index, const WideString& ruby) {
    if (!cmds) return kFailure;
    return Process(cmds->ApplyAttributesCmd(index, 1, RubyAttributes(ruby), kCharAttrStrandBoss));
}

int32 ApplyBoolAttribute(ITextModel* model, int32 start, int32 length, const bool16& value,
                         const ClassID& attribute, const ClassID& strand) {
    if (!model) return kFailure;
    InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
    if (!cmds) return kFailure;
    // The same list serves twice: it names the attribute whose overrides are cleared and carries
    // the value that is set at the end. The ruby flag skips the clearing. A null clear command is
    // passed over, whereas a null apply command is a failure.
    auto list = std::make_shared<AttributeBossList>();
    list->ApplyAttribute({attribute, value != kFalse});
    // The character and paragraph strands' own values would otherwise win
    // over the value set on the ruby strand.
    for (ClassID from : {kCharAttrStrandBoss, kParaAttrStrandBoss})
        if (attribute != kTextAttrRubyFlagBoss)
            if (auto cmd = cmds->ClearOverridesCmd(start, length, list, from))
                if (Process(std::move(cmd)) != kSuccess) return kFailure;
    return Process(cmds->ApplyAttributesCmd(start, length, list, strand));
}

// Gives the whole run that holds the first flagged position, which may reach beyond the range:
// with ruby from 2 to 6, the range 4 to 5 yields 2 to 6. Finding nothing is a success with on
// kFalse and an empty run, so callers must test on as well as the result.
int32 FindFirstRubyRun(ITextModel* model, const TextRange& range, TextRange& run, WideString& ruby,
                       bool16& on) {
    run = TextRange{0, 0, 0};
    ruby = WideString();
    on = kFalse;
    auto strand = QueryRubyStrand(model);
    if (!strand || range.end <= range.start) return kSuccess;
    for (int32 i = range.start; i < range.end;) {
        const RubyRunInfo info = RubyRunAt(*strand, i);
        if (info.on) {
            if (!ReadRubyString(model, i, ruby)) return kFailure;
            run.start = std::max(0, info.start);
            run.end = std::max(run.start, i + info.remaining);
            // A flagged run with empty text ends the search and is reported as no ruby, though run
            // still holds its extent.
            on = ruby.empty() ? kFalse : kTrue;
            return kSuccess;
        }
        // Without this, a run with nothing left after the index would keep the loop at the same
        // place forever.
        if (info.remaining < 1) break;
        i += info.remaining;
    }
    return kSuccess;
}

int32 RemoveRubyFromRange(ITextModel* model, const TextRange& range) {
    TextRange run;
    WideString ruby;
    bool16 on = kFalse;
    if (FindFirstRubyRun(model, range, run, ruby, on) != kSuccess) return kFailure;
    // Writes just the flag. The ruby string attribute is not touched, so code that reads the
    // string has to look at the flag first, as FindFirstRubyRun does.
    return ApplyBoolAttribute(model, range.start, range.end - range.start, kFalse,
                              kTextAttrRubyFlagBoss, kCharAttrStrandBoss);
}

// Answers whether a cut at the index would fall inside a ruby group. With a group from 2 to 6,
// index 4 gives that group, while index 2 gives kFalse because a cut there lies at its edge. The
// group and ruby outputs are written only when the result is kTrue.
bool16 GetRubyGroupAt(ITextModel* model, int32 index, TextRange& group, WideString& ruby) {
    if (!model || index >= model->TotalLength()) return kFalse;
    auto strand = QueryRubyStrand(model);
    if (!strand) return kFalse;
    const RubyRunInfo info = RubyRunAt(*strand, index);
    if (!info.on || info.start == index || info.start >= index + info.remaining) return kFalse;
    WideString text;
    if (!ReadRubyString(model, index, text) || text.empty()) return kFalse;
    group.start = std::max(0, info.start);
    group.end = std::max(group.start, index + info.remaining);
    group.extra = 0;
    ruby = text;
    return kTrue;
}

// Cuts the range at run borders and at paragraph ends, adding one flag per piece. Take paragraphs
// 0 to 5, ending in a return, and 5 to 9, ending without one, with ruby from 3 to 8. The range 0
// to 9 gives 0 to 3 off, 3 to 4 on, 5 to 8 on and 8 to 9 off. Pieces are appended, so the caller
// passes empty lists for a fresh result.
int32 CollectRubyPieces(ITextModel* model, const TextRange& range, K2Vector<TextRange>& pieces,
                        K2Vector<bool16>& flags) {
    K2Vector<TextRange> paragraphs;
    CollectParagraphRanges(model, range, paragraphs);
    // A paragraph end has no reading: the pieces stop before it.
    const WideString& text = model ? model->GetText() : WideString();
    for (TextRange& p : paragraphs)
        if (p.end > p.start && p.end <= text.Length() && text.Units()[p.end - 1] == u'\r') --p.end;
    auto strand = QueryRubyStrand(model);
    // A story without a ruby strand yields success and no pieces, so an empty list does not mean
    // that the range is empty.
    if (!strand) return kSuccess;
    for (int32 index = range.start; index < range.end;) {
        const RubyRunInfo info = RubyRunAt(*strand, index);
        // The first run may begin before the range and the last may end after it, so both ends are
        // clipped to the range.
        int32 lo = std::max(info.start, range.start);
        int32 hi = std::min(index + info.remaining, range.end);
        if (lo < hi) {
            lo = std::max(lo, 0);
            hi = std::max(hi, lo);
            for (const TextRange& p : paragraphs) {
                // Ends are exclusive, so a paragraph that merely touches the run at one edge is
                // skipped.
                if (p.start >= hi || p.end <= lo) continue;
                const TextRange piece{std::max(p.start, lo), std::min(hi, p.end), 0};
                if (piece.end <= piece.start) continue;
                pieces.push_back(piece);
                flags.push_back(info.on);
            }
        }
        if (info.remaining < 1) break;
        index += info.remaining;
    }
    return kSuccess;
}

// Several separators in a row, or at either end, produce no empty words: two spaces between "ni"
// and "hao" still give two words.
void SplitAtWhitespace(const WideString& text, K2Vector<WideString>& words) {
    WideString word;
    int32 n = 1;
    for (int32 i = 0; i < text.Length(); i += n) {
        const char32_t c = text.CharAt(i, &n);
        // CharAt reports how many units the character took; at least one is stepped so that the
        // loop always moves on.
        if (n <= 0) n = 1;
        if (IsRubyWhiteSpace(c)) {
            // The exchange hands over the finished word and leaves an empty one to collect the
            // next.
            if (!word.empty()) words.push_back(std::exchange(word, WideString()));
            continue;
        }
        word.Append(c);
    }
    // The last word has no separator after it, so it is added here.
    if (!word.empty()) words.push_back(word);
}

int32 CountCharacters(ITextModel* model, const TextRange& range) {
    if (!model) return 0;
    const WideString& text = model->GetText();
    int32 count = 0, n = 1;
    // The range is clipped to the text at both ends. Each step goes by the units of one character,
    // so one that takes two units counts once, and a paragraph end inside the range counts too.
    for (int32 i = std::max(0, range.start); i < range.end && i < text.Length(); i += n) {
        text.CharAt(i, &n);
        if (n <= 0) n = 1;
        ++count;
    }
    return count;
}
