/*
 * Turns typed pinyin or ideographs into tone-marked pinyin and writes it at the text selection, as
 * text or as ruby. Typed text passes through Tokens, which cuts it up, Normalise, which reduces
 * each token to lower-case letters and one tone digit, and MarkSyllableTone, which trades the
 * digit for a mark. ReadSelection supplies the range, model and commands, and an edit that lacks
 * them fails before it touches the text. The delimited form skips the typed path and reads the
 * selected ideographs themselves. The panel functions at the end only fetch widget values and pass
 * them on.
 */
#include "chinese/TypedRuby.h"

#include "chinese/RubyAttributeUtils.h"
#include "chinese/RubyCharClasses.h"
#include "chinese/RubyData.h"
#include "chinese/Utf32ToWideString.h"
#include "chinese/WordReadings.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace {

using ToneForms = std::array<char32_t, 4>;

// Each vowel's forms stand in tone order, so tone t is at index t - 1, and the key v holds the
// forms of ü. MarkSyllableTone looks vowels up with at(), so every vowel it searches for must have
// an entry here.
const std::unordered_map<char32_t, ToneForms>& ToneTable() {
    static const std::unordered_map<char32_t, ToneForms> table = {
        {U'a', {0x101, 0xE1, 0x1CE, 0xE0}}, {U'o', {0x14D, 0xF3, 0x1D2, 0xF2}},
        {U'e', {0x113, 0xE9, 0x11B, 0xE8}}, {U'i', {0x12B, 0xED, 0x1D0, 0xEC}},
        {U'u', {0x16B, 0xFA, 0x1D4, 0xF9}}, {U'v', {0x1D6, 0x1D8, 0x1DA, 0x1DC}},
    };
    return table;
}

// Lets Normalise keep a vowel that was typed with its mark already; otherwise it would be dropped
// along with the punctuation.
bool IsMarkedVowel(char32_t c) {
    for (const auto& [vowel, forms] : ToneTable())
        for (char32_t f : forms)
            if (f == c) return true;
    return false;
}

constexpr char32_t kUUmlaut = 0xFC, kCapitalUUmlaut = 0xDC;

char32_t Lower(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

// Cuts the typed text at white space and around ideographs; an ideograph
// stands for its own pinyin.
std::vector<WideString> Tokens(const WideString& typed) {
    std::vector<WideString> tokens;
    WideString pending;
    auto flush = [&] {
        if (!pending.empty()) tokens.push_back(std::exchange(pending, WideString()));
    };
    const std::u32string chars = typed.ToUTF32();
    std::vector<uint16> syllables;
    // The whole typed text is read at once, so that an ideograph gets its reading from the word
    // around it; syllables runs parallel to chars.
    WordReadings::ReadIn(chars, syllables);
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (RubyData::Contains(c)) {
            // Letters typed before the ideograph become a token of their own first, which keeps
            // the order. An ideograph without a reading still cuts the text here but adds no
            // token.
            flush();
            if (RubyData::HasReading(c))
                tokens.push_back(
                    Utf32ToWideString(ReadingInWord(c, syllables[i], RubyData::kNormal)));
        } else if (IsRubyWhiteSpace(c)) {
            flush();
        } else {
            pending.Append(c);
        }
    }
    // The last token has no white space after it to end it.
    flush();
    return tokens;
}

// Letters (ü typed either way is the letter v), then the tone: the digits
// read as one number, any value above 4 being no tone.
WideString Normalise(const WideString& token) {
    WideString letters;
    int64_t tone = 0;
    bool digits = false;
    for (char32_t c : token.ToUTF32()) {
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || IsMarkedVowel(c))
            letters.Append(Lower(c));
        else if (c == kUUmlaut || c == kCapitalUUmlaut)
            letters.Append(U'v');
        else if (c >= U'0' && c <= U'9') {
            digits = true;
            // In "zhong1guo2", typed without a space, the digits make 12, which is no tone, so it
            // comes out as plain "zhongguo". The cap at 1000 keeps a long row of digits from
            // overflowing.
            tone = std::min<int64_t>(tone * 10 + (c - U'0'), 1000);
        }
    }
    if (!digits || tone > 4) tone = 0;
    if (tone > 0) letters.Append(static_cast<char32_t>(U'0' + tone));
    return letters;
}

} // namespace

// The result counts code points, not string units, and is -1 when nothing matches.
// MarkSyllableTone relies on this when it uses the result as an index into its UTF-32 letters.
int32 FindFirstOfChars(const WideString& text, const WideString& chars) {
    const std::u32string t = text.ToUTF32(), set = chars.ToUTF32();
    const size_t at = t.find_first_of(set);
    return at == std::u32string::npos ? -1 : static_cast<int32>(at);
}

int32 FindLastOfChars(const WideString& text, const WideString& chars) {
    const std::u32string t = text.ToUTF32(), set = chars.ToUTF32();
    const size_t at = t.find_last_of(set);
    return at == std::u32string::npos ? -1 : static_cast<int32>(at);
}

WideString MarkSyllableTone(const WideString& token) {
    std::u32string letters;
    int32 tone = 0;
    for (char32_t c : token.ToUTF32()) {
        if (c >= U'0' && c <= U'9')
            tone = static_cast<int32>(c - U'0');
        else
            letters.push_back(c);
    }
    if (tone > 4) tone = 0; // only four tones have marks
    if (tone > 0) {
        const WideString word{std::u32string_view(letters)};
        // The first a, o or e takes the mark; without one, the last i, u or v does. So "hao3"
        // marks the a, "gui4" the i and "liu2" the u. A token without a plain vowel stays
        // unmarked.
        int32 at = FindFirstOfChars(word, WideString::FromUTF8("aoe"));
        if (at < 0) at = FindLastOfChars(word, WideString::FromUTF8("iuv"));
        if (at >= 0) {
            auto& c = letters[static_cast<size_t>(at)];
            c = ToneTable().at(c)[static_cast<size_t>(tone - 1)];
        }
    }
    // This must follow the marking, because the tone table knows ü only as v: "lv4" already has
    // its v replaced by ǜ, while "lve4" gets its mark on the e and its v becomes ü here.
    for (char32_t& c : letters)
        if (c == U'v') c = kUUmlaut;
    return WideString(std::u32string_view(letters));
}

WideString ConvertTypedPinyin(const WideString& typed) {
    WideString out;
    for (const WideString& token : Tokens(typed)) {
        const WideString marked = MarkSyllableTone(Normalise(token));
        // A token of punctuation alone normalises to nothing; skipping it avoids a doubled space.
        if (marked.empty()) continue;
        if (!out.empty()) out.Append(U' ');
        out.Append(marked);
    }
    return out;
}

namespace {

struct SelectedText {
    TextRange range;
    InterfacePtr<ITextModel> model;
    InterfacePtr<ITextModelCmds> cmds;
    bool Ok() const { return model && cmds; }
};

SelectedText ReadSelection() {
    UIDRef story;
    SelectedText s;
    s.range = GetSelectedTextRange(&story);
    // Without a selected story the model and commands stay null, which Ok() reports to the
    // callers.
    if (story.GetDataBase() == nullptr) return s;
    s.model = InterfacePtr<ITextModel>(story, IID_ITEXTMODEL);
    s.cmds = InterfacePtr<ITextModelCmds>(story, IID_ITEXTMODELCMDS);
    return s;
}

WideString Text(IPanelControlData* panel, WidgetID id) {
    return WideString::FromUTF8(GetWidgetText(panel, id).GetPlatformString());
}

} // namespace

int32 InsertPinyinAtSelection(const WideString& typed) {
    const SelectedText s = ReadSelection();
    if (!s.Ok()) return kFailure;
    const WideString pinyin = ConvertTypedPinyin(typed);
    // Nothing typed that reads as pinyin: the selected text stays.
    if (pinyin.empty()) return kFailure;
    // With a bare caret the length is 0, so nothing is replaced and the pinyin is inserted there.
    auto cmd = s.cmds->ReplaceCmd(s.range.start, s.range.Length(), pinyin);
    return cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
}

int32 ApplyPinyinRubyToSelection(const WideString& typed) {
    const SelectedText s = ReadSelection();
    // Ruby needs characters to stand on, so a bare caret fails here, unlike in
    // InsertPinyinAtSelection.
    if (s.range.end <= s.range.start || !s.Ok()) return kFailure;
    const WideString pinyin = ConvertTypedPinyin(typed);
    if (pinyin.empty()) return kFailure;
    return ApplyRubyToRange(s.model, s.cmds, s.range, pinyin);
}

int32 InsertDelimitedPinyin(const WideString& open, const WideString& close, PinyinPlace place) {
    const SelectedText s = ReadSelection();
    if (s.range.end <= s.range.start || !s.Ok()) return kFailure;
    const WideString& text = s.model->GetText();
    // Each ideograph is read in its word; the readings are taken before
    // anything is inserted.
    std::u32string chars;
    for (int32 i = s.range.start; i < s.range.end; ++i)
        chars.push_back(text.CharAt(i));
    std::vector<uint16> syllables;
    WordReadings::ReadIn(chars, syllables);
    // From the end, so the indices still to come do not move.
    for (int32 i = s.range.end - 1; i >= s.range.start; --i) {
        const char32_t c = chars[static_cast<size_t>(i - s.range.start)];
        if (!RubyData::HasReading(c)) continue;
        const uint16 syllable = syllables[static_cast<size_t>(i - s.range.start)];
        WideString added = open;
        added.Append(Utf32ToWideString(ReadingInWord(c, syllable, RubyData::kNormal)))
            .Append(close);
        // For the character at index 5, kBefore inserts at 5, kAfter inserts at 6, and kReplace
        // overwrites the one position at 5.
        const int32 at = place == PinyinPlace::kAfter ? i + 1 : i;
        const int32 replaced = place == PinyinPlace::kReplace ? 1 : 0;
        auto cmd = s.cmds->ReplaceCmd(at, replaced, added);
        const int32 result = cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
        if (result != kSuccess) return result;
    }
    return kSuccess;
}

int32 InsertTypedPinyin(IPanelControlData* panel) {
    return InsertPinyinAtSelection(Text(panel, kInputRubyTypedWidgetID));
}

int32 ApplyTypedRuby(IPanelControlData* panel) {
    return ApplyPinyinRubyToSelection(Text(panel, kInputRubyTypedWidgetID));
}

int32 InsertBracketedPinyin(IPanelControlData* panel) {
    // Replacing is the fallback when neither the before nor the after button is selected.
    const PinyinPlace place =
        IsWidgetSelected(panel, kInputRubyBeforeWidgetID)  ? PinyinPlace::kBefore
        : IsWidgetSelected(panel, kInputRubyAfterWidgetID) ? PinyinPlace::kAfter
                                                           : PinyinPlace::kReplace;
    return InsertDelimitedPinyin(Text(panel, kInputRubyOpenWidgetID),
                                 Text(panel, kInputRubyCloseWidgetID), place);
}
