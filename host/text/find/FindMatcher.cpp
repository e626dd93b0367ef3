#include "host/text/find/FindMatcher.h"

#include "host/base/ReadablePrefix.h"

#include <algorithm>
#include <locale>

namespace qhost::find {

static_assert(sizeof(wchar_t) == 4, "patterns run over UTF-32 code points");

namespace {

// Letters, cases and digits of every script: the UTF-8 C locale's classes.
const std::locale& UnicodeLocale() {
    static const std::locale locale = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::exception&) {
            return std::locale::classic();
        }
    }();
    return locale;
}

char32_t FoldWidth(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFF01 + 0x21;
    if (c == 0x3000) return 0x20;
    return c;
}

char32_t FoldKana(char32_t c) {
    if (c >= 0x30A1 && c <= 0x30F6) return c - 0x60; // katakana read as hiragana
    return c;
}

} // namespace

CharFold MakeFold(const FindChangeModeOptions& options) {
    const bool width = !options.widthSensitive, kana = !options.kanaSensitive;
    if (width && kana) return [](char32_t c) { return FoldKana(FoldWidth(c)); };
    if (width) return FoldWidth;
    if (kana) return FoldKana;
    return {};
}

StoryChars::StoryChars(const std::u16string& units, const CharFold& fold) {
    chars_.reserve(units.size());
    bool pairs = false;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            pairs = true;
            break;
        }
    }
    if (pairs) units_.reserve(units.size() + 1);
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (pairs) units_.push_back(static_cast<int32>(i));
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone surrogate matches nothing a user typed
        }
        chars_.push_back(static_cast<wchar_t>(fold ? fold(c) : c));
    }
    if (pairs) units_.push_back(static_cast<int32>(units.size()));
}

size_t StoryChars::CharOf(int32 unit) const {
    if (unit <= 0) return 0;
    if (units_.empty()) return std::min(static_cast<size_t>(unit), chars_.size());
    return static_cast<size_t>(std::lower_bound(units_.begin(), units_.end(), unit) -
                               units_.begin());
}

std::unique_ptr<FindMatcher> FindMatcher::Create(int32 mode, const FindChangeModeOptions& options,
                                                 std::string* error) {
    auto matcher = std::make_unique<FindMatcher>();
    matcher->fold_ = MakeFold(options);
    const bool grep = mode == kGrepSearch;
    const GrepTranslation t =
        grep ? TranslateGrep(options.findText, matcher->fold_)
             : TranslateLiteral(options.findText, options.wholeWord, matcher->fold_);
    if (!t.Ok()) {
        if (error) *error = t.error;
        return nullptr;
    }
    matcher->change_ = ParseChangeText(options.changeText, grep);
    if (!matcher->change_.Ok()) {
        if (error) *error = matcher->change_.error;
        return nullptr;
    }
    for (const ChangePiece& piece : matcher->change_.pieces)
        matcher->literals_.push_back(WideString(piece.text).Units());
    boost::regex::flag_type flags = boost::regex::perl;
    if (!grep && !options.caseSensitive) flags = flags | boost::regex::icase;
    try {
        matcher->regex_.imbue(UnicodeLocale());
        matcher->regex_.assign(t.pattern, flags);
    } catch (const std::exception& e) {
        if (error) *error = "the GREP pattern is not valid: " + ReadablePrefix(e.what(), 200);
        return nullptr;
    }
    return matcher;
}

SearchOutcome FindMatcher::Search(const StoryChars& text, int32 from, int32 segmentStart, int32 end,
                                  FindHit* hit, std::string* error) const {
    const std::wstring& chars = text.Chars();
    const size_t last = text.CharOf(end);
    size_t pos = text.CharOf(std::max(from, segmentStart));
    const size_t first = text.CharOf(segmentStart);
    boost::wsmatch& m = match_;
    try {
        while (pos < last) {
            auto flags = boost::match_default;
            if (pos > 0) flags = flags | boost::match_prev_avail;
            if (pos > first) flags = flags | boost::match_not_bob;
            if (!boost::regex_search(chars.begin() + static_cast<std::ptrdiff_t>(pos),
                                     chars.begin() + static_cast<std::ptrdiff_t>(last), m, regex_,
                                     flags))
                return SearchOutcome::kNoHit;
            const auto s = static_cast<size_t>(m[0].first - chars.begin());
            const auto e = static_cast<size_t>(m[0].second - chars.begin());
            if (e == s) { // an empty match finds nothing a user can see
                pos = s + 1;
                continue;
            }
            hit->start = text.UnitOf(s);
            hit->end = text.UnitOf(e);
            hit->groups.clear();
            for (size_t g = 0; g < m.size(); ++g) {
                if (!m[g].matched) {
                    hit->groups.emplace_back(-1, -1);
                    continue;
                }
                hit->groups.emplace_back(
                    text.UnitOf(static_cast<size_t>(m[g].first - chars.begin())),
                    text.UnitOf(static_cast<size_t>(m[g].second - chars.begin())));
            }
            return SearchOutcome::kHit;
        }
    } catch (const std::exception& e) {
        if (error) *error = "the GREP search gave up: " + ReadablePrefix(e.what(), 200);
        hit->start = hit->end = -1;
        return SearchOutcome::kGaveUp;
    }
    return SearchOutcome::kNoHit;
}

WideString FindMatcher::Expand(const FindHit& hit, const WideString& storyText) const {
    std::u16string out;
    AppendExpansion(hit, storyText, out);
    return WideString(std::move(out));
}

void FindMatcher::AppendExpansion(const FindHit& hit, const WideString& storyText,
                                  std::u16string& out) const {
    for (size_t i = 0; i < change_.pieces.size(); ++i) {
        const ChangePiece& piece = change_.pieces[i];
        if (piece.group < 0) {
            out += literals_[i];
            continue;
        }
        const auto g = static_cast<size_t>(piece.group);
        if (g >= hit.groups.size() || hit.groups[g].first < 0) continue;
        const auto [s, e] = hit.groups[g];
        out.append(storyText.Units(), static_cast<size_t>(s), static_cast<size_t>(e - s));
    }
}

} // namespace qhost::find
