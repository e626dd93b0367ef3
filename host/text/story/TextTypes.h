#pragma once
// Value types of the text model: text ranges, special characters, and the
// addresses of table cells.

#include "host/base/Types.h"

#include <compare>

// A stretch of story text: start, end (exclusive) and a third field kept 0.
struct TextRange {
    int32 start = 0;
    int32 end = 0;
    int32 extra = 0;

    constexpr TextRange() = default;
    constexpr TextRange(int32 s, int32 e, int32 x = 0) : start(s), end(e), extra(x) {}
    constexpr int32 Length() const { return end - start; }
    constexpr bool IsEmpty() const { return end <= start; }
    constexpr bool operator==(const TextRange&) const = default;
};

// Characters with a meaning to the text model. Every thread ends in a paragraph end.
constexpr char32_t kTextChar_CR = 0x000D;
constexpr char32_t kTextChar_LF = 0x000A;
constexpr char32_t kTextChar_Table = 0x0016;          // a table's anchor in the primary thread
constexpr char32_t kTextChar_FootnoteMarker = 0x0004; // a footnote's anchor

// A cell's place in a table grid.
struct GridAddress {
    int32 row = 0;
    int32 col = 0;
    constexpr auto operator<=>(const GridAddress&) const = default;
};

struct GridSpan {
    int32 rows = 1;
    int32 cols = 1;
    constexpr bool operator==(const GridSpan&) const = default;
};

// A rectangle of cells: rows top..bottom-1, columns left..right-1.
struct GridArea {
    int32 top = 0;
    int32 left = 0;
    int32 bottom = 0;
    int32 right = 0;
    constexpr bool IsEmpty() const { return bottom <= top || right <= left; }
    constexpr bool Contains(GridAddress a) const {
        return a.row >= top && a.row < bottom && a.col >= left && a.col < right;
    }
    constexpr bool operator==(const GridArea&) const = default;
};

// The key of a cell's text thread: the table and the cell's anchor address.
struct GridID {
    int32 row = 0;
    int32 col = 0;
    int32 rowSpan = 1;
    int32 colSpan = 1;
    constexpr GridAddress Address() const { return {row, col}; }
    constexpr bool operator==(const GridID&) const = default;
};

// Orientation of a story's text.
enum class StoryOrientation : int32 { kHorizontal = 0, kVertical = 1 };
