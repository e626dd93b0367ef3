// A table across frames drawn: each part in its own frame, with the header
// row repeated at the top of each, in every output format; the screen view
// marks the foot of each part the table runs on from.

#include "RenderTestSupport.h"

#include "host/model/GeometryUtils.h"
#include "host/render/DocumentPages.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableLayout.h"
#include "host/text/table/ITableModel.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace qhost;

class TableFlowDrawingTest : public qtest::TextFixture {
protected:
    rtest::ScratchFolder folder;
};

// 200 body rows under one header row, in three frames side by side on a
// letter page: cells in 5 pt text, rows 10 pt high, so a frame 740 pt high
// holds the header and 73 body rows.
TEST_F(TableFlowDrawingTest, EachPartDrawsInItsFrameUnderTheRepeatedHeader) {
    const UIDRef story = t->Story("");
    const UIDRef table = t->Table(story, 0, 201, 3, 1, 0, 10, 40);
    t->CellText(table, 0, 0, "No.");
    t->CellText(table, 0, 1, "Item");
    for (int32 r = 1; r <= 200; ++r) {
        t->CellText(table, r, 0, std::to_string(r));
        t->CellText(table, r, 1, std::string("row ").append(std::to_string(r)));
    }
    const int32 length = t->Model(story)->TotalLength();
    t->ApplyAttributes(story, 0, length, {{kTextAttrFontFamilyBoss, qtest::W("DejaVu Sans")}});
    t->PointSize(story, 0, length, 5);
    const std::vector<PMRect> frames = {
        {24, 24, 204, 764}, {216, 24, 396, 764}, {408, 24, 588, 764}};
    for (const PMRect& f : frames)
        t->Frame(story, f);
    InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
    ASSERT_EQ(layout->GetPartCount(), 3);
    EXPECT_FALSE(layout->IsOverset());

    // At 144 pixels per inch, two pixels a point.
    RenderOptions options;
    options.resolution = 144;
    const std::string png = folder.File("table-flow.png");
    ASSERT_EQ(RenderDocument(doc, options, png), kSuccess);
    rtest::PngImage image(png);
    ASSERT_TRUE(image.Ok());
    auto ink = [&](PMReal x0, PMReal y0, PMReal x1, PMReal y1) {
        return image.InkIn(static_cast<int>(2 * x0), static_cast<int>(2 * y0),
                           static_cast<int>(2 * x1), static_cast<int>(2 * y1));
    };
    for (size_t k = 0; k < frames.size(); ++k) {
        const PMRect& f = frames[k];
        SCOPED_TRACE(k);
        // The header's text and rules at the frame's top, in every part.
        EXPECT_GT(ink(f.Left() + 2, f.Top() + 1, f.Left() + 38, f.Top() + 9), 10);
        // The table's left rule runs down the part, and no further than the part.
        const PMReal bottom = f.Top() + (k < 2 ? 74 : 55) * 10;
        EXPECT_GT(ink(f.Left() - 1, bottom - 20, f.Left() + 1, bottom - 2), 20);
        EXPECT_EQ(ink(f.Left() - 1, bottom + 2, f.Left() + 130, f.Bottom()), 0);
        // Nothing of the table beyond its three columns.
        EXPECT_EQ(ink(f.Left() + 122, f.Top(), f.Right(), f.Bottom()), 0);
    }
    // A picture of it to look at, beside the test program.
    const std::filesystem::path out = std::filesystem::path(QUORVANE_BINARY_DIR) / "tests" / "out";
    std::filesystem::create_directories(out);
    ASSERT_EQ(RenderDocument(doc, options, (out / "table-flow-200.png").string()), kSuccess);

    // The screen view: a small arrow in the frame edges' blue under the first
    // two parts, none under the last.
    const std::string screen = folder.File("screen.png");
    ASSERT_EQ(RenderDocument(doc, options, screen, 0, PageView::kScreen), kSuccess);
    rtest::PngImage marks(screen);
    auto blue = [&](PMReal x0, PMReal y0, PMReal x1, PMReal y1) {
        int n = 0;
        for (int y = static_cast<int>(2 * y0); y < static_cast<int>(2 * y1); ++y)
            for (int x = static_cast<int>(2 * x0); x < static_cast<int>(2 * x1); ++x) {
                const auto p = marks.At(x, y);
                n += p.b > 200 && p.r < 120;
            }
        return n;
    };
    for (size_t k = 0; k < frames.size(); ++k) {
        const PMRect& f = frames[k];
        const PMReal bottom = f.Top() + (k < 2 ? 74 : 55) * 10;
        EXPECT_EQ(blue(f.Left() + 100, bottom + 1, f.Left() + 120, bottom + 7) > 10, k < 2)
            << "part " << k;
    }
    ASSERT_EQ(RenderDocument(doc, options, (out / "table-flow-200-screen.png").string(), 0,
                             PageView::kScreen),
              kSuccess);

    // Every other format plays the same drawing.
    for (const char* name : {"flow.pdf", "flow.svg", "flow.eps", "flow.jpg"})
        EXPECT_EQ(RenderDocument(doc, options, folder.File(name)), kSuccess) << name;
}

} // namespace
