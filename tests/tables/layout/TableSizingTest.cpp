// Column widths spread over a frame, a frame column or a typed width; row
// heights that fill each part's frame; rows reset to 3 pt; a maximum row
// height. Each run as the panel's button runs it, in its named sequence.

#include "TableLayoutFixture.h"

#include "host/model/GeometryUtils.h"
#include "host/text/frames/SetTextFrameColumnsCmd.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "tables/EmptyTableLines.h"
#include "tables/WholeTableOperations.h"
#include "tables/layout/TableParts.h"
#include "tables/layout/TableSizing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TableSizingTest : public qtest::TableLayoutFixture {
protected:
    // A table of four columns 50, 60, 70 and 80 pt wide in a frame 400 pt wide.
    UIDRef FourColumns(int32 frameCount = 1) {
        story = t->Story("");
        const UIDRef table = t->Table(story, 0, 3, 4);
        frames = t->Frames(story, frameCount, 400, 300);
        InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
        qtest::InSequence([&] {
            for (int32 i = 0; i < 4; ++i)
                EXPECT_EQ(cmds->ResizeCols({i, 1}, 50 + 10 * i), kSuccess);
            return kSuccess;
        });
        return table;
    }
    std::vector<PMReal> Widths(const UIDRef& table) const {
        InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
        std::vector<PMReal> out;
        for (int32 i = 0; i < model->GetTotalCols(); ++i)
            out.push_back(model->GetColWidth(i));
        return out;
    }
    // What the part's box is wider than its grid: the border's weight.
    static PMReal Extra(const UIDRef& table) {
        const TablePartRef first = GetTablePartRef(table, 0);
        return GetPartOuterBounds(first).Width() - GetPartPathBounds(first).Width();
    }
};

TEST_F(TableSizingTest, WidthsToTheFrameOrItsColumnEqualOrInProportion) {
    struct Case {
        const char* name;
        WidthReference reference;
        WidthDistribution distribution;
        PMReal typed;
        // Expected widths, given the table's extra width e.
        std::function<std::vector<PMReal>(PMReal)> expected;
    };
    auto equal = [](PMReal total) { return std::vector<PMReal>(4, total / 4); };
    auto proportional = [](PMReal total) {
        return std::vector<PMReal>{total * 50 / 260, total * 60 / 260, total * 70 / 260,
                                   total * 80 / 260};
    };
    auto increments = [](PMReal total) {
        const PMReal d = (total - 260) / 4;
        return std::vector<PMReal>{50 + d, 60 + d, 70 + d, 80 + d};
    };
    const Case cases[] = {
        {"frame, equal", WidthReference::kTextFrame, WidthDistribution::kEqual, 0,
         [&](PMReal e) { return equal(400 - e); }},
        {"frame, proportional", WidthReference::kTextFrame, WidthDistribution::kProportional, 0,
         [&](PMReal e) { return proportional(400 - e); }},
        {"frame, increments", WidthReference::kTextFrame, WidthDistribution::kIncrements, 0,
         [&](PMReal e) { return increments(400 - e); }},
        {"frame column, equal", WidthReference::kFrameColumn, WidthDistribution::kEqual, 0,
         [&](PMReal e) { return equal(400 - e); }},
        {"frame column, proportional", WidthReference::kFrameColumn,
         WidthDistribution::kProportional, 0, [&](PMReal e) { return proportional(400 - e); }},
        {"typed 300, equal", WidthReference::kTypedWidth, WidthDistribution::kEqual, 300,
         [&](PMReal e) { return equal(300 - e); }},
        {"typed 300, proportional", WidthReference::kTypedWidth, WidthDistribution::kProportional,
         300, [&](PMReal e) { return proportional(300 - e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIDRef table = FourColumns();
        const PMReal extra = Extra(table);
        EXPECT_GT(extra, 0);
        ASSERT_EQ(Press([&] {
                      return SetColumnWidthsOfTables(kDocumentScope,
                                                     {c.reference, c.distribution, c.typed});
                  }),
                  kSuccess);
        EXPECT_EQ(step, "Table");
        const std::vector<PMReal> want = c.expected(extra), got = Widths(table);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-6) << "column " << i;
        // The table now fills its reference exactly.
        const PMReal reference = c.reference == WidthReference::kTypedWidth ? c.typed : 400;
        EXPECT_NEAR(GetPartOuterBounds(GetTablePartRef(table, 0)).Width(), reference, 1e-6);
        // Document scope: the next case's table must be the only one.
        ASSERT_EQ(qtest::InSequence([&] { return DeleteTable(table); }), kSuccess);
    }
}

// A frame of two columns 190 pt wide (20 pt apart): the frame column is the
// column, not the frame.
TEST_F(TableSizingTest, WidthsToARealFrameColumn) {
    const UIDRef table = FourColumns();
    SetTextFrameColumnsCmd columns;
    columns.SetItemList(UIDList(frames[0]));
    columns.SetColumns(2, 20);
    ASSERT_EQ(Process(columns), kSuccess);
    const PMReal extra = Extra(table);
    const PMRect frame = GetPasteboardBounds(frames[0]);
    ASSERT_EQ(Parts(table).size(), 1u);
    EXPECT_EQ(Parts(table)[0].columnBounds,
              PMRect(frame.Left(), frame.Top(), frame.Left() + 190, frame.Bottom()));
    for (auto [reference, width] : {std::pair{WidthReference::kFrameColumn, 190},
                                    std::pair{WidthReference::kTextFrame, 400}}) {
        const WidthReference to = reference;
        ASSERT_EQ(
            Press([&] {
                return SetColumnWidthsOfTables(kDocumentScope, {to, WidthDistribution::kEqual, 0});
            }),
            kSuccess);
        for (PMReal w : Widths(table))
            EXPECT_NEAR(w, (width - extra) / 4, 1e-6) << width;
    }
}

TEST_F(TableSizingTest, AWidthOutOfRangeIsRefusedBeforeAnyColumnChanges) {
    FourColumns();
    const std::string before = Saved();
    // 10 pt over four columns, or proportional widths of which the first
    // would be too narrow: refused whole.
    for (const ColumnWidthOptions& options :
         {ColumnWidthOptions{WidthReference::kTypedWidth, WidthDistribution::kEqual, 10},
          ColumnWidthOptions{WidthReference::kTypedWidth, WidthDistribution::kProportional, 14},
          ColumnWidthOptions{WidthReference::kTypedWidth, WidthDistribution::kIncrements, 60}}) {
        ClearAlerts();
        EXPECT_EQ(Press([&] { return SetColumnWidthsOfTables(kDocumentScope, options); }),
                  kFailure);
        EXPECT_EQ(step, "");
        EXPECT_EQ(qtest::InformationAlerts(),
                  std::vector<std::string>{kColumnWidthOutOfRangeMessage});
        EXPECT_TRUE(Saved() == before);
    }
}

TEST_F(TableSizingTest, ARunThatChangesNothingSaysSo) {
    FourColumns();
    const ColumnWidthOptions equal{WidthReference::kTextFrame, WidthDistribution::kEqual, 0};
    ASSERT_EQ(Press([&] { return SetColumnWidthsOfTables(kDocumentScope, equal); }), kSuccess);
    const std::string fitted = Saved();
    ClearAlerts();
    // Fitted already: equal widths again, or increments below the tolerance.
    for (WidthDistribution d : {WidthDistribution::kEqual, WidthDistribution::kIncrements}) {
        EXPECT_EQ(
            Press([&] {
                return SetColumnWidthsOfTables(kDocumentScope, {WidthReference::kTextFrame, d, 0});
            }),
            kFailure);
    }
    EXPECT_EQ(qtest::InformationAlerts(),
              (std::vector<std::string>{kColumnsAlreadyFitMessage, kColumnsAlreadyFitMessage}));
    EXPECT_TRUE(Saved() == fitted);
    ClearAlerts();
    EXPECT_EQ(Press([&] { return SetColumnWidthsOfTables({}, equal); }), kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNoTableInScopeMessage});
}

TEST_F(TableSizingTest, AnOversetTableAsksWhetherToGoOn) {
    story = t->Story("前文前文前文前文前文前文前文前文前文前文\r");
    t->Table(story, t->Model(story)->GetPrimaryStoryThreadSpan() - 1, 3, 2);
    frames = t->Frames(story, 1, 40, 20);
    const std::string before = Saved();
    const ColumnWidthOptions equal{WidthReference::kTextFrame, WidthDistribution::kEqual, 0};
    for (int16 answer : {1, 2}) {
        ClearAlerts();
        UI()->PushAlertAnswer(answer);
        EXPECT_EQ(Press([&] { return SetColumnWidthsOfTables(kDocumentScope, equal); }), kFailure);
        std::vector<IUIServices::Shown> questions;
        for (const auto& shown : UI()->Record())
            if (shown.kind == IUIServices::kModal) questions.push_back(shown);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].message, kOversetTableQuestion);
        EXPECT_EQ(questions[0].buttons, (std::vector<std::string>{"Go and warn", "undo"}));
        EXPECT_EQ(questions[0].answer, answer);
        // Going on past the only table changes nothing: no further message.
        EXPECT_TRUE(qtest::InformationAlerts().empty());
        EXPECT_TRUE(Saved() == before);
    }
}

TEST_F(TableSizingTest, RowHeightsFillEachPartsFrame) {
    // 115 pt frames: the header and four body rows (100 pt) leave a gap of
    // 15 pt less half the border's weight in each part.
    const UIDRef table = FlowTable(10, 3, 115);
    ASSERT_EQ(Parts(table).size(), 3u);
    const std::string before = Saved();
    // A gap larger than the limit leaves the table as it was.
    ClearAlerts();
    EXPECT_EQ(Press([&] { return SetRowHeightsOfTables(kDocumentScope, {kFalse, 10}); }), kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNoPartToFillMessage});
    EXPECT_TRUE(Saved() == before);

    ASSERT_EQ(Press([&] { return SetRowHeightsOfTables(kDocumentScope, {kFalse, 20}); }), kSuccess);
    EXPECT_EQ(step, "Table");
    const std::vector<TablePart> parts = Parts(table);
    ASSERT_EQ(parts.size(), 3u);
    // The first two parts fill their frames; the last (two body rows, a gap
    // of 55 pt, above the limit) stays as it was.
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(parts[k].outerBounds.Bottom(), GetItemPathBounds(frames[k]).Bottom(), 0.01);
    }
    EXPECT_NEAR(parts[2].pathBounds.Height(), 60, 1e-9);
    // The body rows of a part share its gap; the header keeps its height.
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    EXPECT_EQ(model->GetRowHeight(0), 20);
    EXPECT_EQ(model->GetRowHeight(10), 20);
    const PMReal gap = GetItemPathBounds(frames[0]).Bottom() - 100 - parts[0].pathBounds.Top() -
                       (parts[0].outerBounds.Bottom() - parts[0].pathBounds.Bottom());
    EXPECT_NEAR(model->GetRowHeight(1), 20 + gap / 4, 1e-6);
}

TEST_F(TableSizingTest, OnlyBodyRowsGrowAndAFrameWithoutOneIsPassedOver) {
    // A header and a footer row, six body rows; the middle frame is too short
    // for a body row between the repeated header and footer, so the host
    // lays no part there: the parts stand in the first and third frames.
    story = t->Story("");
    const UIDRef table = t->Table(story, 0, 8, 2, 1, 1);
    frames.push_back(t->Frame(story, PMRect(0, 0, 200, 105)));
    frames.push_back(t->Frame(story, PMRect(210, 0, 410, 45)));
    frames.push_back(t->Frame(story, PMRect(420, 0, 620, 125)));
    std::vector<TablePart> parts = Parts(table);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].frameItem, frames[2].GetUID());
    ASSERT_EQ(Press([&] { return SetRowHeightsOfTables(kDocumentScope, {kFalse, 30}); }), kSuccess);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    for (int32 r : {0, 7})
        EXPECT_EQ(model->GetRowHeight(r), 20) << r;
    parts = Parts(table);
    ASSERT_EQ(parts.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const UIDRef frame(db, parts[k].frameItem);
        EXPECT_NEAR(parts[k].outerBounds.Bottom(), GetItemPathBounds(frame).Bottom(), 0.01);
        // Three body rows share the gap of each part.
        const PMReal share = (GetItemPathBounds(frame).Height() - 100 -
                              (parts[k].outerBounds.Bottom() - parts[k].pathBounds.Bottom())) /
                             3;
        EXPECT_NEAR(model->GetRowHeight(parts[k].rows[1].row), 20 + share, 1e-6);
    }
}

TEST_F(TableSizingTest, ARowTooHighIsRefusedBeforeAnyRowChanges) {
    // One row of 480 pt a part, in frames of 575 pt: the gap would take it
    // past the largest row height.
    story = t->Story("");
    const UIDRef tall = t->Table(story, 0, 3, 2, 0, 0, 480);
    frames = t->Frames(story, 2, 200, 575);
    ASSERT_EQ(Parts(tall).size(), 2u);
    const std::string before = Saved();
    ClearAlerts();
    EXPECT_EQ(Press([&] {
                  return SetRowHeightsOfTables(kDocumentScope, {kFalse, 100});
              }),
              kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kRowHeightOutOfRangeMessage});
    EXPECT_TRUE(Saved() == before);
}

TEST_F(TableSizingTest, ResetRowsAndMaximumRowHeight) {
    const UIDRef table = FlowTable(3, 1, 400);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    ASSERT_EQ(Press([&] { return SetRowHeightsOfTables(kDocumentScope, {kTrue, 0}); }), kSuccess);
    EXPECT_EQ(step, "Table");
    for (int32 r = 0; r < model->GetTotalRows(); ++r)
        EXPECT_EQ(model->GetRowHeight(r), 3);
    ClearAlerts();
    EXPECT_EQ(Press([&] { return ResetRowHeightsOfTables(kDocumentScope); }), kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kRowsAlreadyResetMessage});

    auto maximum = [&](PMReal h) {
        return Press([&] { return SetMaxRowHeightOfTables(kDocumentScope, h); },
                     kMaxRowHeightSequenceName);
    };
    const std::string before = Saved();
    ClearAlerts();
    EXPECT_EQ(maximum(2), kFailure);
    EXPECT_EQ(maximum(9000), kFailure);
    EXPECT_EQ(
        qtest::InformationAlerts(),
        (std::vector<std::string>{kMaxRowHeightOutOfRangeMessage, kMaxRowHeightOutOfRangeMessage}));
    EXPECT_TRUE(Saved() == before);
    ASSERT_EQ(maximum(100), kSuccess);
    EXPECT_EQ(step, "Max Row Height");
    for (int32 r = 0; r < model->GetTotalRows(); ++r)
        EXPECT_EQ(model->GetMaxRowHeight(r), 100);
    ClearAlerts();
    EXPECT_EQ(maximum(100), kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kMaxRowHeightAlreadySetMessage});
}

} // namespace

namespace {

class TableSizingVerticalTest : public qtest::TableLayoutFixture {};

// A vertical story's table as this host lays it out: upright, its columns
// across the frame, which they share; its rows fill down to the frame's foot.
TEST_F(TableSizingVerticalTest, AnUprightTableInVerticalTextIsMeasuredAcross) {
    story = t->Story("", 1);
    const UIDRef table = t->Table(story, 0, 3, 4);
    frames = t->Frames(story, 1, 300, 400);
    const TablePartRef first = GetTablePartRef(table, 0);
    ASSERT_TRUE(first.IsValid());
    ASSERT_NEAR(GetPartPathBounds(first).Width(), 200, 1e-9); // upright: 4 columns of 50
    const PMReal extra = GetPartOuterBounds(first).Width() - GetPartPathBounds(first).Width();
    ASSERT_EQ(Press([&] {
                  return SetColumnWidthsOfTables(
                      kDocumentScope, {WidthReference::kTextFrame, WidthDistribution::kEqual, 0});
              }),
              kSuccess);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    for (int32 i = 0; i < 4; ++i)
        EXPECT_NEAR(model->GetColWidth(i), (300 - extra) / 4, 1e-6) << i;
    EXPECT_NEAR(GetPartOuterBounds(GetTablePartRef(table, 0)).Width(), 300, 1e-6);
}

// After a column of text the frame has no room for an upright table as wide
// as the frame: fitting its columns to the frame is refused, and the table
// and the text after it stay in the frame.
TEST_F(TableSizingVerticalTest, WidthsThatWouldTakeAVerticalTablePastTheFrameAreRefused) {
    story = t->Story("前文\r后文", 1);
    const UIDRef table = t->Table(story, 3, 3, 4);
    frames = t->Frames(story, 1, 300, 400);
    InterfacePtr<IComposedLineStrand> lines(static_cast<IComposedLineStrand*>(
        t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    ASSERT_FALSE(lines->IsOverset());
    const std::string before = Saved();
    ClearAlerts();
    EXPECT_EQ(Press([&] {
                  return SetColumnWidthsOfTables(
                      kDocumentScope, {WidthReference::kTextFrame, WidthDistribution::kEqual, 0});
              }),
              kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kVerticalTableNoRoomMessage});
    EXPECT_EQ(step, "");
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(lines->IsOverset());
    (void)table;
}

} // namespace
