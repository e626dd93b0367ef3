// A table's rules follow its cells: a title row merged across every column
// and a cell merged down two rows show no rule of the grid inside them, in the
// picture formats and in the PDF read back; a right-to-left table mirrors its
// rules with its columns; a part of a table that starts inside a merged cell
// keeps the cell whole.

#include "RenderTestSupport.h"

#include "host/render/DocumentPages.h"
#include "host/render/TableGridLines.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TextTableOps.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace qhost;

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// A rule drawn from (x0, y0) to (x1, y1), in the table's coordinates.
struct Rule {
    PMReal x0, y0, x1, y1;
    bool operator==(const Rule&) const = default;
};

void PrintTo(const Rule& r, std::ostream* out) {
    *out << "(" << r.x0 << "," << r.y0 << ")-(" << r.x1 << "," << r.y1 << ")";
}

std::vector<Rule> Rules(const ITableModel& table,
                        const std::vector<std::pair<int32, PMReal>>& rows) {
    std::vector<Rule> out;
    for (const GridLine& l : TableGridLines(table, rows))
        out.push_back({l.from.X(), l.from.Y(), l.to.X(), l.to.Y()});
    return out;
}

class TableGridDrawingTest : public qtest::TextFixture {
protected:
    // Four rows of 20 pt and three columns of 60 pt, without text, in a frame
    // at (36, 36): a title merged across the first row and the first column's
    // cells of rows 2 and 3 merged into one.
    UIDRef TitledTable() {
        const UIDRef story = t->Story("");
        const UIDRef table = t->Table(story, 0, 4, 3, 0, 0, 20, 60);
        EXPECT_EQ(qtest::InSequence([&] {
                      return text::MergeCells(table, {0, 0, 1, 3});
                  }),
                  kSuccess);
        EXPECT_EQ(qtest::InSequence([&] {
                      return text::MergeCells(table, {1, 0, 3, 1});
                  }),
                  kSuccess);
        t->Frame(story, PMRect(36, 36, 336, 336));
        return table;
    }
    InterfacePtr<ITableModel> Model(const UIDRef& table) const {
        return InterfacePtr<ITableModel>(table, IID_ITABLEMODEL);
    }
    rtest::ScratchFolder folder;
};

// At 144 pixels per inch: two pixels a point. `ink(x0, y0, x1, y1)` counts
// inked pixels in a box given in points on the page.
template <class Ink> void ExpectMergedCellsHaveNoInnerRules(Ink ink) {
    // The title's interior where the column rules at 96 and 156 would cross it.
    EXPECT_EQ(ink(94, 39, 98, 54), 0) << "column rule inside the merged title";
    EXPECT_EQ(ink(154, 39, 158, 54), 0) << "column rule inside the merged title";
    // Under the title the same rules are drawn.
    EXPECT_GT(ink(94, 60, 98, 74), 10);
    EXPECT_GT(ink(154, 60, 158, 74), 10);
    // The merged first-column cell of rows 2 and 3 has no rule at y 76 ...
    EXPECT_EQ(ink(40, 74, 92, 78), 0) << "row rule inside the merged cell";
    // ... which the other columns have.
    EXPECT_GT(ink(100, 74, 152, 78), 40);
    // The title's own edges: top, bottom, both sides.
    EXPECT_GT(ink(40, 34, 212, 38), 100);
    EXPECT_GT(ink(40, 54, 212, 58), 100);
    EXPECT_GT(ink(34, 40, 38, 54), 10);
    EXPECT_GT(ink(214, 40, 218, 54), 10);
}

TEST_F(TableGridDrawingTest, MergedCellsShowNoInnerRulesInPngAndPdf) {
    TitledTable();
    RenderOptions options;
    options.resolution = 144;
    const std::string png = folder.File("merged.png");
    ASSERT_EQ(RenderDocument(doc, options, png), kSuccess);
    rtest::PngImage image(png);
    ASSERT_TRUE(image.Ok());
    ExpectMergedCellsHaveNoInnerRules([&](PMReal x0, PMReal y0, PMReal x1, PMReal y1) {
        return image.InkIn(static_cast<int>(2 * x0), static_cast<int>(2 * y0),
                           static_cast<int>(2 * x1), static_cast<int>(2 * y1));
    });

    // The PDF, drawn as a reader draws it.
    ASSERT_EQ(Output("command -v pdftoppm >/dev/null && echo ok"), "ok\n")
        << "pdftoppm (Debian package poppler-utils) is missing";
    const std::string pdf = folder.File("merged.pdf");
    ASSERT_EQ(RenderDocument(doc, options, pdf), kSuccess);
    Output("pdftoppm -r 144 -png -singlefile '" + pdf + "' '" + folder.File("read") + "'");
    rtest::PngImage read(folder.File("read.png"));
    ASSERT_TRUE(read.Ok());
    ExpectMergedCellsHaveNoInnerRules([&](PMReal x0, PMReal y0, PMReal x1, PMReal y1) {
        return read.InkIn(static_cast<int>(2 * x0), static_cast<int>(2 * y0),
                          static_cast<int>(2 * x1), static_cast<int>(2 * y1));
    });
    for (const char* name : {"merged.svg", "merged.eps", "merged.jpg"})
        EXPECT_EQ(RenderDocument(doc, options, folder.File(name)), kSuccess) << name;
}

TEST_F(TableGridDrawingTest, RulesFollowTheCellsWhateverTheRowsShown) {
    const UIDRef table = TitledTable();
    ASSERT_EQ(qtest::InSequence([&] { return text::ResizeColumn(table, 0, 30); }), kSuccess);
    const auto model = Model(table);
    const std::vector<std::pair<int32, PMReal>> all = {{0, 20}, {1, 20}, {2, 20}, {3, 20}};
    // Columns of 30, 60 and 60 pt.
    EXPECT_EQ(Rules(*model, all), (std::vector<Rule>{
                                      {0, 0, 150, 0},
                                      {0, 20, 150, 20},
                                      {30, 40, 150, 40}, // not under the merged first column
                                      {0, 60, 150, 60},
                                      {0, 80, 150, 80},
                                      {0, 0, 0, 80},
                                      {30, 20, 30, 80}, // not through the title
                                      {90, 20, 90, 80},
                                      {150, 0, 150, 80},
                                  }));
    // The title repeated over a later part whose rows do not follow it: the
    // rule between them is whole.
    EXPECT_EQ(Rules(*model, {{0, 20}, {3, 20}}), (std::vector<Rule>{
                                                     {0, 0, 150, 0},
                                                     {0, 20, 150, 20},
                                                     {0, 40, 150, 40},
                                                     {0, 0, 0, 40},
                                                     {30, 20, 30, 40},
                                                     {90, 20, 90, 40},
                                                     {150, 0, 150, 40},
                                                 }));
    // A part that starts inside a merged cell anchored above it (rows 1 to 3
    // of the first two columns; the part shows rows 2 and 3): no rule crosses
    // the cell, the part's top is whole.
    const UIDRef tall = t->Table(t->Story(""), 0, 4, 3, 0, 0, 20, 60);
    ASSERT_EQ(qtest::InSequence([&] { return text::MergeCells(tall, {1, 0, 4, 2}); }), kSuccess);
    EXPECT_EQ(Rules(*Model(tall), {{2, 20}, {3, 20}}), (std::vector<Rule>{
                                                           {0, 0, 180, 0},
                                                           {120, 20, 180, 20},
                                                           {0, 40, 180, 40},
                                                           {0, 0, 0, 40},
                                                           {120, 0, 120, 40},
                                                           {180, 0, 180, 40},
                                                       }));
    // Columns set right to left: the first column (30 pt) stands at the right.
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    ASSERT_EQ(qtest::InSequence([&] { return cmds->SetTableDirection(Tables::eRightToLeft); }),
              kSuccess);
    EXPECT_EQ(Rules(*model, all), (std::vector<Rule>{
                                      {0, 0, 150, 0},
                                      {0, 20, 150, 20},
                                      {0, 40, 120, 40},
                                      {0, 60, 150, 60},
                                      {0, 80, 150, 80},
                                      {150, 0, 150, 80},
                                      {120, 20, 120, 80},
                                      {60, 20, 60, 80},
                                      {0, 0, 0, 80},
                                  }));
}

} // namespace
