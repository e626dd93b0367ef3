#pragma once
// How the composer sets ruby: the resolved ruby of a stretch of text and the
// measures of a group on its line.

#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/RubyAttributes.h"

#include <vector>

// The ruby in effect over a run of text; group 0: no ruby.
struct RubyStyle {
    int32 group = 0;
    WideString text;
    const Font* font = nullptr;
    PMReal pointSize = 6;
    PMReal xScale = 1, yScale = 1;
    PMReal shift = 0;
    // The whole group's text range, which may run over several lines.
    int32 groupStart = 0, groupEnd = 0;
};

// The group a ruby-strand run shows: 0 when ruby is off there or its text is empty.
int32 RubyGroupOf(const AttributeRun& run);
// A set size, or (negative: auto) half the base size.
PMReal ResolveRubySize(PMReal set, PMReal baseSize);
// A percentage as a factor; a missing or non-positive scale is 100 %.
PMReal ResolveRubyScale(PMReal percent);
// The group over [start, start + span) whose base stands at `offset` over `width`.
ComposedRuby MakeComposedRuby(const RubyStyle& style, int32 start, int32 span, PMReal offset,
                              PMReal width);
// Zhuyin's tone marks ˊ ˇ ˋ: in vertical text they stand to the right of
// the symbols they follow and take no room along the column.
bool IsZhuyinToneMark(char32_t c);
// Zhuyin's neutral-tone dot (˙, or · as readings often write it): above
// the symbols in vertical text.
bool IsZhuyinNeutralDot(char32_t c);
// The length along the line of one character of a reading: in vertical
// text a tone mark takes none (it stands beside the symbols) and the
// neutral-tone dot half an em, centred in it, whatever its own advance.
PMReal RubyCharacterLength(char32_t c, const Font& font, PMReal size, PMReal scale, bool vertical);
// The length of a reading along the line.
PMReal RubyTextLength(const WideString& text, const Font& font, PMReal size, PMReal scale,
                      bool vertical);
// The room the ruby takes across the line.
PMReal RubyDepth(const ComposedRuby& ruby);
// The length along the line a group needs so that neighbouring readings keep
// a little space between them.
PMReal RubySlot(const ComposedRuby& ruby);
// Characters (code points) in [start, start + span) of the text; at least 1.
int32 CountCharacters(const WideString& text, int32 start, int32 span);

// A ruby group's piece on the line being set. A group whose reading gives
// one item per character may end a line anywhere between its characters:
// each line then shows the readings of its own characters, each over its own
// character as far as the piece's width allows. A group read as a whole
// stays on one line, its reading centred over it.
class RubyPiece {
public:
    // Starts a piece at the character at `at`, `x` along the line.
    void Start(const RubyStyle& style, const WideString& text, int32 at, PMReal x, bool vertical);
    bool IsOpen() const { return begin_ >= 0; }
    // Where the piece begins; -1 when none is open.
    int32 Begin() const { return begin_; }
    // The piece as it stands, to go back to (a line may end inside it).
    struct Mark {
        int32 begin = -1;
        PMReal start = 0;
        std::vector<PMReal> advances, shifts;
    };
    Mark GetMark() const { return {begin_, start_, advances_, shifts_}; }
    // Opens the marked piece again (`style`: its group's).
    void Resume(const RubyStyle& style, const WideString& text, const Mark& mark, bool vertical);
    // Whether a line may end inside the group; its characters then stand on
    // runs of their own, each spread as its reading needs.
    bool IsBreakable() const { return perCharacter_; }
    // The length along the line the piece needs with one more character
    // `advance` long: its base, or its readings with a little space between
    // them when they are longer.
    PMReal NeededWith(PMReal advance) const;
    PMReal StartX() const { return start_; }
    // A character joins the piece; `shift`: its own reading's shift along the
    // line (a reading per character moves with its character's setting).
    void Add(PMReal advance, PMReal shift) {
        advances_.push_back(advance);
        shifts_.push_back(shift);
    }
    // Ends the piece before `end`: the base of the line's last run spreads
    // evenly to make room for the readings, and the piece joins the line's
    // ruby. Returns how much longer the line became.
    PMReal Close(const WideString& text, int32 end, ComposedLine& line);
    void Drop() { begin_ = -1; }

private:
    // The room the reading of the piece's k-th character needs (0: none).
    PMReal Slot(size_t k) const;
    // The length the piece takes with these characters.
    PMReal Length(const std::vector<PMReal>& advances) const;
    std::vector<PMReal> ExtraPerCharacter() const;
    void SpreadCharacterRuns(const std::vector<PMReal>& extra, ComposedLine& line) const;
    void PlaceItems(ComposedRuby& ruby, const std::vector<PMReal>& extra) const;

    RubyStyle style_;
    bool perCharacter_ = false;
    bool vertical_ = false;
    std::vector<WideString> items_; // per character of the whole group
    std::vector<PMReal> extents_;   // of items_
    size_t first_ = 0;              // the piece's first character in the group
    std::vector<PMReal> advances_;  // of the piece's characters
    std::vector<PMReal> shifts_;    // of their readings
    int32 begin_ = -1;
    PMReal start_ = 0;
};
