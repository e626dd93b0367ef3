// Tables across frames: parts broken between rows, header and footer rows
// repeated, rows that fit nowhere overset, the parts as ITableLayout gives
// them (also after save and reopen), and an edit in a cell setting the table
// again only from the part that shows it.

#include "host/io/DocumentFile.h"
#include "host/model/GeometryUtils.h"
#include "host/model/TransformUtils.h"
#include "host/text/footnotes/TextFootnoteOps.h"
#include "host/text/frames/SetTextFrameColumnsCmd.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableLayout.h"
#include "host/text/table/ITableModel.h"
#include "support/TextFixture.h"

#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Built-in font at 12 pt: one line of a cell is 14.4 pt, and rows are at
// least their set height (20 pt here).
class TableFlowTest : public qtest::TextFixture {
protected:
    InterfacePtr<IComposedLineStrand> Wax(const UIDRef& story) {
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
    static std::vector<TablePart> Parts(const UIDRef& table) {
        InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
        return layout ? layout->GetParts() : std::vector<TablePart>{};
    }
    static bool Overset(const UIDRef& table) {
        InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
        return layout && layout->IsOverset();
    }
    // Each part's rows as "row" (body) or "hrow" (header or footer).
    static std::vector<std::vector<std::string>> RowNames(const std::vector<TablePart>& parts) {
        std::vector<std::vector<std::string>> out;
        for (const TablePart& p : parts) {
            out.emplace_back();
            for (const TablePartRow& r : p.rows) {
                std::string name = std::to_string(r.row);
                if (!r.isBodyRow) name.insert(name.begin(), 'h');
                out.back().push_back(name);
            }
        }
        return out;
    }
    // The body rows of all parts, in layout order.
    static std::vector<int32> BodyRows(const std::vector<TablePart>& parts) {
        std::vector<int32> out;
        for (const TablePart& p : parts)
            for (const TablePartRow& r : p.rows)
                if (r.isBodyRow) out.push_back(r.row);
        return out;
    }
    static std::vector<int32> Range(int32 from, int32 to) {
        std::vector<int32> v(static_cast<size_t>(to - from));
        std::iota(v.begin(), v.end(), from);
        return v;
    }
    // A story of one table (a header row and `body` rows of 20 pt, two
    // columns of 50 pt, "r<n>" in each row's first cell) threaded through
    // frames 200 pt wide and `height` high.
    UIDRef LongTable(int32 body, int32 frames, PMReal height, UIDRef* storyOut = nullptr) {
        const UIDRef story = t->Story("");
        const UIDRef table = t->Table(story, 0, body + 1, 2, 1);
        for (int32 r = 0; r <= body; ++r)
            t->CellText(table, r, 0, std::string("r").append(std::to_string(r)));
        frames_ = t->Frames(story, frames, 200, height);
        if (storyOut) *storyOut = story;
        return table;
    }
    std::vector<UIDRef> frames_;
};

TEST_F(TableFlowTest, TwoHundredRowsRunThroughThreeFramesRepeatingTheHeader) {
    UIDRef story;
    const UIDRef table = LongTable(200, 3, 1500, &story);
    // 1500 pt hold the header and 74 body rows.
    const std::vector<TablePart> parts = Parts(table);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(BodyRows(parts), Range(1, 201)); // each body row once, in order
    for (size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(parts[k].index, static_cast<int32>(k));
        ASSERT_FALSE(parts[k].rows.empty());
        EXPECT_EQ(parts[k].rows.front(), (TablePartRow{0, kFalse})) << "part " << k;
        EXPECT_EQ(parts[k].frame, t->FrameObject(frames_[k]).GetUID());
        EXPECT_EQ(parts[k].frameItem, frames_[k].GetUID());
        EXPECT_EQ(parts[k].continues, k + 1 < parts.size() ? kTrue : kFalse);
    }
    EXPECT_EQ(parts[0].rows.size(), 75u);
    EXPECT_EQ(parts[2].rows.size(), 1u + 200 - 2 * 74);
    EXPECT_FALSE(Overset(table));
    EXPECT_FALSE(Wax(story)->IsOverset());
    // The anchor is in the first part's frame, the paragraph end after the
    // table in the last part's; the frame between shows no text of its own.
    EXPECT_EQ(Wax(story)->GetFrameIndexOfTextIndex(0), 0);
    EXPECT_EQ(Wax(story)->GetFrameIndexOfTextIndex(1), 2);
    EXPECT_EQ(Wax(story)->GetFrameTextStart(1), 1);
    EXPECT_EQ(Wax(story)->GetFrameTextSpan(1), 0);
    // The third frame stands 420 pt right of the first; each part from its frame's top.
    EXPECT_NEAR(parts[2].pathBounds.Left() - parts[0].pathBounds.Left(), 420, 1e-9);
    EXPECT_NEAR(parts[2].pathBounds.Top(), parts[0].pathBounds.Top(), 1e-9);
    EXPECT_NEAR(parts[2].pathBounds.Height(), 53 * 20, 1e-9);
    EXPECT_NEAR(parts[2].pathBounds.Width(), 100, 1e-9);
    EXPECT_NEAR(parts[2].outerBounds.Width(), 100.5, 1e-9);

    // The repeated header draws its text in every part; its own cells are
    // those of the first part.
    auto wax = Wax(story);
    std::vector<const ComposedLine*> lines;
    for (int32 i = 0; i < wax->GetLineCount(); ++i)
        if (wax->GetLine(i)->isTable) lines.push_back(wax->GetLine(i));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0]->cells[0].repeated);
    EXPECT_TRUE(lines[1]->cells[0].repeated);
    EXPECT_EQ(lines[1]->cells[0].cell, (GridAddress{0, 0}));
    EXPECT_EQ(lines[1]->cells[0].lines.size(), 1u);
    EXPECT_EQ(lines[2]->cells[2].cell, (GridAddress{149, 0}));
    EXPECT_NEAR(lines[2]->cells[2].bounds.Top(), 20, 1e-9);

    // Save and reopen: the parts are composed again, the same.
    auto loaded = qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr);
    ASSERT_TRUE(loaded.db) << loaded.error;
    const std::vector<TablePart> again = Parts(UIDRef(loaded.db.get(), table.GetUID()));
    ASSERT_EQ(again.size(), 3u);
    for (size_t k = 0; k < again.size(); ++k) {
        EXPECT_EQ(again[k].rows, parts[k].rows);
        EXPECT_EQ(again[k].frame, parts[k].frame);
        EXPECT_EQ(again[k].pathBounds, parts[k].pathBounds);
    }
}

// The same table in one frame of three columns 100 pt wide, 10 pt apart.
TEST_F(TableFlowTest, TwoHundredRowsRunThroughThreeColumnsOfOneFrame) {
    const UIDRef story = t->Story("");
    const UIDRef table = t->Table(story, 0, 201, 2, 1);
    for (int32 r = 0; r <= 200; ++r)
        t->CellText(table, r, 0, std::string("r").append(std::to_string(r)));
    const UIDRef frame = t->Frame(story, PMRect(0, 0, 320, 1500));
    const std::string oneColumn = Saved();
    SetTextFrameColumnsCmd columns;
    columns.SetItemList(UIDList(frame));
    columns.SetColumns(3, 10);
    std::vector<TablePart> parts;
    ASSERT_EQ(ProcessAndUndo(columns, [&] { parts = Parts(table); }), kSuccess);
    // Undone: one part again, which the frame cannot hold whole.
    EXPECT_EQ(Parts(table).size(), 1u);
    EXPECT_TRUE(Overset(table));
    EXPECT_EQ(Saved(), oneColumn);

    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(BodyRows(parts), Range(1, 201));
    const PMRect box = GetPasteboardBounds(frame);
    for (size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(parts[k].rows.front(), (TablePartRow{0, kFalse})) << "part " << k;
        EXPECT_EQ(parts[k].frameItem, frame.GetUID());
        EXPECT_EQ(parts[k].column, static_cast<int32>(k));
        EXPECT_NEAR(parts[k].pathBounds.Left(), box.Left() + 110 * static_cast<PMReal>(k), 1e-9);
        EXPECT_NEAR(parts[k].pathBounds.Top(), box.Top(), 1e-9);
    }
    EXPECT_EQ(parts[0].rows.size(), 75u);

    ASSERT_EQ(Process(columns), kSuccess);
    // The frame shows the whole story, the paragraph end after the table in
    // its last column.
    EXPECT_FALSE(Wax(story)->IsOverset());
    EXPECT_EQ(Wax(story)->GetFrameTextStart(0), 0);
    EXPECT_EQ(Wax(story)->GetFrameTextSpan(0), 2);
    // Saved and reopened: the same columns, the same parts, the same bytes.
    auto loaded = qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr);
    ASSERT_TRUE(loaded.db) << loaded.error;
    const std::vector<TablePart> again = Parts(UIDRef(loaded.db.get(), table.GetUID()));
    ASSERT_EQ(again.size(), 3u);
    for (size_t k = 0; k < again.size(); ++k) {
        EXPECT_EQ(again[k].rows, parts[k].rows);
        EXPECT_EQ(again[k].column, parts[k].column);
        EXPECT_EQ(again[k].pathBounds, parts[k].pathBounds);
    }
    EXPECT_EQ(RoundTrip(), Saved());
}

// The query interface on the cases a table tool meets.
TEST_F(TableFlowTest, PartsAndOversetStateInEachCase) {
    struct Case {
        const char* name;
        int32 header, body, footer;
        std::vector<PMRect> frames;
        std::vector<std::vector<std::string>> parts;
        bool overset;
        // Each frame's columns, 10 pt apart (none listed: one each).
        std::vector<int32> columns = {};
    };
    const std::vector<Case> cases = {
        {"one frame", 1, 3, 0, {{0, 0, 200, 300}}, {{"h0", "1", "2", "3"}}, false},
        {"a frame too short for the header and a body row", 1, 2, 0, {{0, 0, 200, 30}}, {}, true},
        {"a short frame, then one that holds the table",
         1,
         2,
         0,
         {{0, 0, 200, 30}, {300, 0, 500, 300}},
         {{"h0", "1", "2"}},
         false},
        {"header and footer rows in every part",
         1,
         7,
         1,
         {{0, 0, 200, 100}, {300, 0, 500, 100}, {600, 0, 800, 100}},
         {{"h0", "1", "2", "3", "h8"}, {"h0", "4", "5", "6", "h8"}, {"h0", "7", "h8"}},
         false},
        {"frame columns side by side, the rest overset",
         2,
         10,
         0,
         {{0, 0, 100, 100}, {110, 0, 210, 100}},
         {{"h0", "h1", "2", "3", "4"}, {"h0", "h1", "5", "6", "7"}},
         true},
        {"one frame of two columns, the rest overset",
         2,
         10,
         0,
         {{0, 0, 210, 100}},
         {{"h0", "h1", "2", "3", "4"}, {"h0", "h1", "5", "6", "7"}},
         true,
         {2}},
        {"header and footer rows in each column, then in the next frame",
         1,
         7,
         1,
         {{0, 0, 210, 100}, {300, 0, 500, 100}},
         {{"h0", "1", "2", "3", "h8"}, {"h0", "4", "5", "6", "h8"}, {"h0", "7", "h8"}},
         false,
         {2, 1}},
        {"no header rows",
         0,
         6,
         0,
         {{0, 0, 200, 60}, {300, 0, 500, 60}},
         {{"0", "1", "2"}, {"3", "4", "5"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIDRef story = t->Story("");
        const UIDRef table =
            t->Table(story, 0, c.header + c.body + c.footer, 2, c.header, c.footer);
        std::vector<UIDRef> items;
        // The frame and column of each place the table can stand, in order.
        std::vector<std::pair<size_t, int32>> places;
        for (const PMRect& r : c.frames) {
            items.push_back(t->Frame(story, r));
            const int32 n = c.columns.empty() ? 1 : c.columns[items.size() - 1];
            if (n > 1) {
                SetTextFrameColumnsCmd cmd;
                cmd.SetItemList(UIDList(items.back()));
                cmd.SetColumns(n, 10);
                ASSERT_EQ(Process(cmd), kSuccess);
            }
            for (int32 k = 0; k < n; ++k)
                places.emplace_back(items.size() - 1, k);
        }
        const std::vector<TablePart> parts = Parts(table);
        EXPECT_EQ(RowNames(parts), c.parts);
        EXPECT_EQ(Overset(table), c.overset);
        EXPECT_EQ(Wax(story)->IsOverset(), c.overset);
        InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
        TablePart none;
        none.index = 99;
        EXPECT_FALSE(layout->GetPart(static_cast<int32>(parts.size()), none));
        EXPECT_EQ(none.index, 99);
        // Each part in its own frame column, from the column's top-left
        // corner in pasteboard coordinates; the parts take the last columns.
        for (const TablePart& p : parts) {
            const auto [f, column] = places[places.size() - parts.size() + p.index];
            EXPECT_EQ(p.frameItem, items[f].GetUID());
            EXPECT_EQ(p.column, column);
            const PMRect frame = GetPasteboardBounds(items[f]);
            const PMReal left = frame.Left() + 110 * column;
            EXPECT_EQ(p.columnBounds,
                      PMRect(left, frame.Top(),
                             c.columns.empty() || c.columns[f] == 1 ? frame.Right() : left + 100,
                             frame.Bottom()));
            EXPECT_NEAR(p.pathBounds.Left(), left, 1e-9);
            EXPECT_NEAR(p.pathBounds.Top(), frame.Top(), 1e-9);
            EXPECT_NEAR(p.pathBounds.Width(), 100, 1e-9);
        }
        if (!parts.empty()) {
            EXPECT_EQ(layout->GetPartOfRow(0), 0);
            EXPECT_EQ(layout->GetPartOfRow(c.header + c.body - 1),
                      c.overset ? -1 : static_cast<int32>(parts.size()) - 1);
        }
    }
}

// A row taller than every frame is overset with the rows after it; the rows
// before it keep their parts and no text is cut.
TEST_F(TableFlowTest, ARowTallerThanAnyFrameIsOversetWhole) {
    const UIDRef story = t->Story("");
    const UIDRef table = t->Table(story, 0, 5, 1, 1);
    t->CellText(table, 3, 0, std::string(40, 'a')); // 8 letters a line: 5 lines, 76 pt
    t->Frames(story, 3, 50, 70);
    EXPECT_EQ(RowNames(Parts(table)), (std::vector<std::vector<std::string>>{{"h0", "1", "2"}}));
    EXPECT_TRUE(Overset(table));
    auto wax = Wax(story);
    EXPECT_TRUE(wax->IsOverset());
    EXPECT_EQ(wax->GetOversetStart(), 1); // after the anchor
    // Shortened to two lines, the row finds its place in the next frame; the
    // row after it no longer fits there.
    InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
    int32 start = -1;
    cells->GetCellTextSpan({3, 0}, &start);
    ASSERT_EQ(qtest::InSequence([&] { return t->Model(story)->Delete(start, 30); }), kSuccess);
    EXPECT_EQ(RowNames(Parts(table)),
              (std::vector<std::vector<std::string>>{{"h0", "1", "2"}, {"h0", "3"}, {"h0", "4"}}));
    EXPECT_FALSE(Overset(table));
}

// Rows a merged cell joins are never parted.
TEST_F(TableFlowTest, MergedRowsStayInOnePart) {
    const UIDRef story = t->Story("");
    const UIDRef table = t->Table(story, 0, 5, 2);
    InterfacePtr<ITableCommands> commands(table, IID_ITABLECOMMANDS);
    ASSERT_TRUE(commands);
    ASSERT_EQ(qtest::InSequence([&] {
                  return commands->MergeCells(GridArea{1, 0, 3, 1});
              }),
              kSuccess);
    t->Frames(story, 3, 200, 50); // two rows of 20 pt to a frame
    EXPECT_EQ(RowNames(Parts(table)),
              (std::vector<std::vector<std::string>>{{"0"}, {"1", "2"}, {"3", "4"}}));
}

// An edit in a cell of the last part sets only that part again; after
// edits that move rows between parts the layout is the one a whole pass gives.
TEST_F(TableFlowTest, EditingACellSetsTheTableAgainFromItsPart) {
    UIDRef story;
    const UIDRef table = LongTable(200, 3, 1500, &story);
    auto wax = Wax(story);
    ASSERT_EQ(Parts(table).size(), 3u);
    InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
    auto typeInto = [&](int32 row, const std::string& text) {
        int32 start = -1;
        const int32 span = cells->GetCellTextSpan({row, 1}, &start);
        t->Insert(story, start + span - 1, text);
    };
    // Row 190 is in the last part: the rows above it are not set again.
    typeInto(190, "x");
    EXPECT_EQ(Parts(table).size(), 3u);
    // Rows 190 to 200: "r190" and an end in the first cells, an end in the
    // second ones, and the "x".
    EXPECT_EQ(wax->GetLastComposedUnits(), 11 * 5 + 11 + 1);
    // The first body row of the second part grows and shrinks back: it
    // leaves the first part's foot and comes back to it.
    const auto before = Parts(table);
    const int32 opener = before[1].rows[1].row;
    typeInto(opener - 1, std::string(40, 'w')); // the first part's last row: 6 lines
    auto parts = Parts(table);
    EXPECT_EQ(parts[1].rows[1].row, opener - 1);
    int32 start = -1;
    cells->GetCellTextSpan({opener - 1, 1}, &start);
    ASSERT_EQ(qtest::InSequence([&] { return t->Model(story)->Delete(start, 40); }), kSuccess);
    EXPECT_EQ(RowNames(Parts(table)), RowNames(before));

    // Whatever the edits, the parts are those of a fresh composition.
    typeInto(75, std::string(200, 'y'));
    typeInto(120, "z");
    typeInto(149, std::string(30, 'q'));
    const auto now = Parts(table);
    auto loaded = qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr);
    ASSERT_TRUE(loaded.db) << loaded.error;
    const auto fresh = Parts(UIDRef(loaded.db.get(), table.GetUID()));
    EXPECT_EQ(RowNames(now), RowNames(fresh));
    ASSERT_EQ(now.size(), fresh.size());
    for (size_t k = 0; k < now.size(); ++k)
        EXPECT_EQ(now[k].pathBounds, fresh[k].pathBounds);
}

// The footer rows repeated in the parts kept by an edit follow their text,
// which the edit moved.
TEST_F(TableFlowTest, KeptPartsShowTheFooterTextWhereItNowIs) {
    const UIDRef story = t->Story("");
    const UIDRef table = t->Table(story, 0, 32, 1, 1, 1);
    t->CellText(table, 31, 0, "foot");
    t->Frames(story, 3, 200, 300); // 13 body rows to a part
    ASSERT_EQ(Parts(table).size(), 3u);
    t->CellText(table, 29, 0, "abc");
    auto wax = Wax(story);
    wax->Recompose();
    EXPECT_EQ(wax->GetLastComposedUnits(), 4 + 1 + 5); // rows 29 to 31
    InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
    auto expectLinesOnTheirText = [&] {
        int32 footer = 0;
        for (int32 i = 0; i < wax->GetLineCount(); ++i)
            for (const ComposedCell& cell : wax->GetLine(i)->cells) {
                int32 cellStart = -1;
                cells->GetCellTextSpan(cell.cell, &cellStart);
                ASSERT_FALSE(cell.lines.empty());
                EXPECT_EQ(cell.lines.front().start, cellStart) << "row " << cell.cell.row;
                footer += cell.cell.row == 31;
            }
        EXPECT_EQ(footer, 3);
    };
    expectLinesOnTheirText();
    // Undone, the edit moves the footer's text back.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    wax->Recompose();
    expectLinesOnTheirText();
    EXPECT_EQ(Parts(table).size(), 3u);
}

// Edits in the text before a long table leave the lines after them owing
// their shift; an edit in a cell then sets the table again from its part.
// In frames of two columns, the lines and parts are a fresh composition's.
// The rows of a table that run on past its last frame are overset, and so
// is the text after the table. Typing in that text sets the story again from
// its paragraph: the text stays overset and does not come back below the
// table's last part. (Found by fuzz/fuzz_story_composition.)
TEST_F(TableFlowTest, TextTypedAfterAnOversetTableStaysOverset) {
    const UIDRef story = t->Story("abcd efgh ijk\rlmnop qrs\rtuv wxyz");
    const UIDRef table = t->Table(story, 12, 6, 1, 0, 1, 43, 22);
    t->Frame(story, PMRect(0, 0, 64, 153));
    t->Frame(story, PMRect(100, 0, 146, 114));
    auto wax = Wax(story);
    wax->Recompose();
    // Row 0 in the first frame, row 1 in the second, each with the footer.
    ASSERT_EQ(RowNames(Parts(table)),
              (std::vector<std::vector<std::string>>{{"0", "h5"}, {"1", "h5"}}));
    ASSERT_TRUE(Overset(table));
    const int32 oversetStart = wax->GetOversetStart();
    const std::vector<int32> ends = wax->GetLineEnds();
    ASSERT_TRUE(wax->GetLine(wax->GetLineCount() - 1)->isTable);
    t->Insert(story, t->Model(story)->GetPrimaryStoryThreadSpan() - 3, "x");
    wax->Recompose();
    EXPECT_EQ(wax->GetOversetStart(), oversetStart);
    EXPECT_EQ(wax->GetLineEnds(), ends);
}

TEST_F(TableFlowTest, TextEditsBeforeATableThenACellEditMatchAFreshComposition) {
    std::string text;
    for (int32 p = 0; p < 6; ++p)
        text += std::string(45, 'x') + " " + std::string(30, 'y') + "\r";
    const UIDRef story = t->Story(text + "\r" + text);
    const int32 at = static_cast<int32>(text.size());
    const UIDRef table = t->Table(story, at, 81, 2, 1);
    for (int32 r = 0; r <= 80; ++r)
        t->CellText(table, r, 0, std::string("r").append(std::to_string(r)));
    for (const UIDRef& item : t->Frames(story, 3, 410, 600)) {
        SetTextFrameColumnsCmd cmd;
        cmd.SetItemList(UIDList(item));
        cmd.SetColumns(2, 10);
        ASSERT_EQ(Process(cmd), kSuccess);
    }
    auto wax = Wax(story);
    ASSERT_FALSE(wax->IsOverset());
    ASSERT_GE(Parts(table).size(), 2u);
    // Units more in the third paragraph, then one fewer in the second, each
    // composed alone: the third paragraph's lines, set by the first edit,
    // come to owe the second edit's shift with all that follow.
    t->Insert(story, 170, "zz");
    wax->Recompose();
    EXPECT_LT(wax->GetLastComposedUnits(), 80);
    ASSERT_EQ(qtest::InSequence([&] { return t->Model(story)->Delete(100, 1); }), kSuccess);
    wax->Recompose();
    EXPECT_LT(wax->GetLastComposedUnits(), 80);
    // Then a cell of the table's last part, read only after.
    InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
    int32 start = -1;
    const int32 span = cells->GetCellTextSpan({78, 1}, &start);
    t->Insert(story, start + span - 1, std::string(30, 'w'));

    auto loaded = qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr);
    ASSERT_TRUE(loaded.db) << loaded.error;
    const UIDRef again(loaded.db.get(), story.GetUID());
    InterfacePtr<IComposedLineStrand> fresh(static_cast<IComposedLineStrand*>(
        InterfacePtr<ITextModel>(again, IID_ITEXTMODEL)
            ->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    ASSERT_EQ(wax->GetLineCount(), fresh->GetLineCount());
    for (int32 i = wax->GetLineCount() - 1; i >= 0; --i) {
        const ComposedLine* a = wax->GetLine(i);
        const ComposedLine* b = fresh->GetLine(i);
        ASSERT_EQ(a->start, b->start) << "line " << i;
        ASSERT_EQ(a->frameIndex, b->frameIndex) << "line " << i;
        ASSERT_EQ(a->column, b->column) << "line " << i;
        ASSERT_EQ(a->bounds, b->bounds) << "line " << i;
        ASSERT_EQ(a->cells.size(), b->cells.size()) << "line " << i;
        for (size_t c = 0; c < a->cells.size(); ++c)
            for (size_t l = 0; l < a->cells[c].lines.size() && l < b->cells[c].lines.size(); ++l)
                ASSERT_EQ(a->cells[c].lines[l].start, b->cells[c].lines[l].start)
                    << "line " << i << " cell " << c;
    }
    for (int32 f = 0; f < 3; ++f) {
        EXPECT_EQ(wax->GetFrameTextStart(f), fresh->GetFrameTextStart(f)) << f;
        EXPECT_EQ(wax->GetFrameTextSpan(f), fresh->GetFrameTextSpan(f)) << f;
    }
    const auto now = Parts(table), whole = Parts(UIDRef(loaded.db.get(), table.GetUID()));
    EXPECT_EQ(RowNames(now), RowNames(whole));
}

// What the composition shows of a story's tables: each part's frame, column,
// bounds and rows with their heights, and each cell's bounds and lines.
std::vector<std::string> TableShapes(IComposedLineStrand& wax) {
    std::vector<std::string> out;
    for (int32 i = 0; i < wax.GetLineCount(); ++i) {
        const ComposedLine* l = wax.GetLine(i);
        if (!l->isTable) continue;
        std::ostringstream s;
        s << "part " << l->tablePart << " frame " << l->frameIndex << " col " << l->column << " at "
          << l->bounds.Top() << ".." << l->bounds.Bottom()
          << (l->tableContinues ? " continues" : "") << "\n";
        for (size_t r = 0; r < l->tableRows.size(); ++r)
            s << " row " << l->tableRows[r] << ":" << l->rowHeights[r];
        for (const ComposedCell& c : l->cells) {
            s << "\n cell " << c.cell.row << "," << c.cell.col << " " << c.bounds.Left() << ","
              << c.bounds.Top() << "," << c.bounds.Right() << "," << c.bounds.Bottom();
            for (const ComposedLine& cl : c.lines)
                s << " [" << cl.start << "+" << cl.span << "@" << cl.bounds.Top() << "]";
        }
        out.push_back(s.str());
    }
    return out;
}

// Every cell's lines stand within the cell: its rows grew to fit them.
void ExpectCellsHoldTheirLines(IComposedLineStrand& wax) {
    for (int32 i = 0; i < wax.GetLineCount(); ++i)
        for (const ComposedCell& c : wax.GetLine(i)->cells)
            if (!c.lines.empty()) {
                EXPECT_LE(c.lines.back().bounds.Bottom(), c.bounds.Bottom())
                    << "cell " << c.cell.row << "," << c.cell.col;
            }
}

// A long table that its frames show only the start of is set only as far as
// they show it: the parts shown are those of the whole table set at once
// (the same table when the chain grows to show it all, and a fresh
// composition of the saved document), in linked frames and frame columns,
// with merged rows, multi-line cells and a repeated header and footer.
struct OversetCase {
    int32 frames, columns;
};
class TableFlowOversetTest : public TableFlowTest,
                             public ::testing::WithParamInterface<OversetCase> {};

TEST_P(TableFlowOversetTest, AnOversetTableIsSetOnlyAsFarAsItsFramesShowIt) {
    const OversetCase c = GetParam();
    {
        constexpr int32 kBody = 400;
        const UIDRef story = t->Story("");
        const UIDRef table = t->Table(story, 0, kBody + 2, 2, 1, 1);
        InterfacePtr<ITableCommands> commands(table, IID_ITABLECOMMANDS);
        int32 units = 0;
        auto fill = [&](int32 row, int32 col, const std::string& text) {
            t->CellText(table, row, col, text);
            units += static_cast<int32>(text.size());
        };
        for (int32 r = 0; r <= kBody + 1; ++r) {
            fill(r, 0, std::string("r").append(std::to_string(r)));
            if (r % 7 == 3) fill(r, 1, std::string(30, 'm')); // several lines
        }
        // Three rows joined by a tall merged cell every 40 rows, one of them
        // across the first frame's foot.
        for (int32 r = 11; r + 3 <= kBody; r += 40) {
            ASSERT_EQ(qtest::InSequence([&] {
                          return commands->MergeCells(GridArea{r, 1, r + 3, 2});
                      }),
                      kSuccess);
            fill(r, 1, std::string(60, 'g'));
        }
        int32 made = 0;
        auto addFrames = [&](int32 count) {
            for (int32 k = 0; k < count; ++k, ++made) {
                const PMReal x = (made % 10) * 210, y = (made / 10) * 310;
                const UIDRef item = t->Frame(story, PMRect(x, y, x + 200, y + 300));
                if (c.columns == 1) continue;
                SetTextFrameColumnsCmd cmd;
                cmd.SetItemList(UIDList(item));
                cmd.SetColumns(c.columns, 0);
                ASSERT_EQ(Process(cmd), kSuccess);
            }
        };
        addFrames(c.frames);
        auto wax = Wax(story);
        wax->Recompose();
        ASSERT_TRUE(Overset(table));
        ASSERT_TRUE(wax->IsOverset());
        const auto shown = TableShapes(*wax);
        ASSERT_FALSE(shown.empty());
        // The rows the frames show and the next ones to know what fits: a
        // small share of the table's text.
        wax->TextReset(t->Model(story)->TotalLength());
        wax->Recompose();
        EXPECT_LT(wax->GetLastComposedUnits(), units / 10);
        EXPECT_EQ(TableShapes(*wax), shown);
        auto freshShapes = [&] {
            auto loaded = qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr);
            EXPECT_TRUE(loaded.db) << loaded.error;
            if (!loaded.db) return std::vector<std::string>{};
            InterfacePtr<IComposedLineStrand> fresh(static_cast<IComposedLineStrand*>(
                InterfacePtr<ITextModel>(UIDRef(loaded.db.get(), story.GetUID()), IID_ITEXTMODEL)
                    ->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
            return TableShapes(*fresh);
        };
        // An edit in a shown cell sets the table again from its part, and
        // again only as far as the frames show it.
        InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
        int32 start = -1;
        const int32 span = cells->GetCellTextSpan({5, 0}, &start);
        t->Insert(story, start + span - 1, std::string(20, 'e'));
        units += 20;
        wax->Recompose();
        EXPECT_LT(wax->GetLastComposedUnits(), units / 10);
        const auto edited = TableShapes(*wax);
        EXPECT_NE(edited, shown);
        EXPECT_EQ(edited, freshShapes());

        // The chain grows until the whole table shows: the parts shown
        // before are the first parts now.
        for (int32 k = 0; k < 100 && Overset(table); ++k)
            addFrames(1);
        wax->Recompose();
        ASSERT_FALSE(Overset(table));
        const auto whole = TableShapes(*wax);
        ASSERT_GT(whole.size(), edited.size());
        for (size_t k = 0; k < edited.size(); ++k)
            EXPECT_EQ(whole[k], edited[k]) << "part " << k;
        ExpectCellsHoldTheirLines(*wax);

        EXPECT_EQ(freshShapes(), whole);
    }
}
INSTANTIATE_TEST_SUITE_P(FramesAndColumns, TableFlowOversetTest,
                         ::testing::Values(OversetCase{1, 1}, OversetCase{2, 1}, OversetCase{1, 3}),
                         [](const auto& info) {
                             return std::to_string(info.param.frames) + "frames" +
                                    std::to_string(info.param.columns) + "columns";
                         });

// A merged cell that joins the header rows to the body, or the body to the
// footer rows, grows rows of both: the parts show it whole wherever the
// table is overset.
TEST_F(TableFlowTest, CellsMergedAcrossHeaderOrFooterGrowTheirRowsInAnOversetTable) {
    const UIDRef story = t->Story("");
    const UIDRef table = t->Table(story, 0, 300, 1, 1, 1);
    InterfacePtr<ITableCommands> commands(table, IID_ITABLECOMMANDS);
    for (const GridArea area : {GridArea{0, 0, 2, 1}, GridArea{298, 0, 300, 1}})
        ASSERT_EQ(qtest::InSequence([&] { return commands->MergeCells(area); }), kSuccess);
    t->CellText(table, 0, 0, std::string(60, 'h')); // 8 lines over two rows of 20 pt
    t->CellText(table, 298, 0, std::string(60, 'f'));
    t->Frames(story, 2, 50, 400);
    auto wax = Wax(story);
    wax->Recompose();
    ASSERT_TRUE(Overset(table));
    ExpectCellsHoldTheirLines(*wax);
    // The first part shows the header row and the body row under it grown to
    // hold the header's merged cell; every part shows the footer row grown to
    // hold the merged cell above it.
    const ComposedLine* first = wax->GetLine(0);
    ASSERT_GE(first->rowHeights.size(), 2u);
    EXPECT_EQ(first->tableRows[1], 1);
    EXPECT_GT(first->rowHeights[0] + first->rowHeights[1], 100);
    std::vector<PMReal> footers;
    for (int32 i = 0; i < wax->GetLineCount(); ++i) {
        const ComposedLine* l = wax->GetLine(i);
        for (size_t r = 0; r < l->tableRows.size(); ++r)
            if (l->tableRows[r] == 299) footers.push_back(l->rowHeights[r]);
    }
    ASSERT_EQ(footers.size(), 2u);
    EXPECT_GT(footers[0], 20);
    EXPECT_EQ(footers[0], footers[1]);
}

// A note referenced in a cell, whose thread follows the table's cell
// threads: the table's part leaves room at the frame's foot for it.
TEST_F(TableFlowTest, ANoteInACellTakesItsRoomFromThePart) {
    const UIDRef story = t->Story("");
    const UIDRef table = t->Table(story, 0, 10, 1);
    t->Frames(story, 2, 60, 201); // the ten rows of 20 pt
    ASSERT_EQ(Parts(table).size(), 1u);
    InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
    int32 start = -1;
    cells->GetCellTextSpan({1, 0}, &start);
    ASSERT_EQ(
        qtest::InSequence([&] { return qhost::text::InsertFootnote(story, start, qtest::W("n")); }),
        kSuccess);
    // One note line under its rule takes 14.7 pt: the last row goes on.
    EXPECT_EQ(BodyRows(Parts(table)), Range(0, 10));
    EXPECT_EQ(RowNames(Parts(table)).front().size(), 9u);
}

} // namespace
