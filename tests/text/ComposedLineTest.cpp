// A composed line's parts that few lines have are its own: a copy shares none.

#include "host/text/story/IComposedLineStrand.h"

#include <gtest/gtest.h>

namespace {

// Fills row heights, cells, ruby and inlines, so that a copy has something it could wrongly share
// in each.
ComposedLine TableLineWithRuby() {
    ComposedLine line;
    line.rowHeights.assign(2, 20);
    ComposedCell cell;
    cell.lines.push_back(ComposedLine{});
    line.cells.push_back(cell);
    ComposedRuby ruby;
    ruby.span = 2;
    line.ruby.push_back(ruby);
    line.inlines.push_back({3, UID(7), PMRect(0, 0, 10, 10)});
    return line;
}

TEST(ComposedLineTest, CopiedLineOwnsItsParts) {
    const ComposedLine line = TableLineWithRuby();
    ComposedLine copy = line;
    // Each part is changed in place through the copy; the row height becomes 40 there and must
    // stay 20 in the source.
    copy.rowHeights[1] = 40;
    copy.cells[0].lines.clear();
    copy.ruby.back().span = 5;
    copy.inlines.push_back({4, UID(8), PMRect()});

    EXPECT_EQ(line.rowHeights[1], 20);
    EXPECT_EQ(line.cells[0].lines.size(), 1u);
    EXPECT_EQ(line.ruby.back().span, 2);
    EXPECT_EQ(line.inlines.size(), 1u);

    // Assigning an empty line drops the copy's parts but must leave the source its one cell.
    copy = ComposedLine{};
    EXPECT_TRUE(copy.cells.empty());
    EXPECT_EQ(line.cells.size(), 1u);
}

} // namespace
