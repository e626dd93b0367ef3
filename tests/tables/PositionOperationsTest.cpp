// Rows and columns chosen by position, as the table toolbox's position panels
// will run them (no menu action reaches them; these are the functions the
// dialog calls): every count and gap the widgets allow ends its walk, the
// runs each option names, refusals with their messages, and the operations'
// effect undone byte for byte.

#include "tables/PositionOperations.h"
#include "TableToolsFixture.h"
#include "host/model/StyleInterfaces.h"
#include "tables/TableAccess.h"
#include "tables/WholeTableOperations.h"

namespace {

// These tests choose table lines by number instead of by content. CollectPositionRuns turns a
// LinePosition and a line count into runs, or into a PositionFit saying why there are none, and is
// tested first on plain numbers without a table. The later tests pass the same positions to the
// delete, format and style operations, which run through Run on the table holding the caret. Grid
// text, styles, alerts and saved bytes then show what was changed or refused.
class PositionOperationsTest : public qtest::TableToolsFixture {
protected:
    // A table of `rows` rows and `cols` columns whose first column reads 0, 1, 2 ...
    UIDRef Numbered(int32 rows, int32 cols = 1) {
        // Each row's text is its original index, so the grid after a deletion names the rows that
        // survived. Columns after the first stay empty.
        const UIDRef s = t->Story("表");
        t->Frame(s, PMRect(72, 300, 472, 760));
        const UIDRef made = t->Table(s, 1, rows, cols);
        for (int32 r = 0; r < rows; ++r)
            t->CellText(made, r, 0, std::to_string(r));
        return made;
    }
    static std::string Runs(const K2Vector<RowRange>& runs) {
        std::string out;
        for (const RowRange& r : runs) {
            out += '(';
            out += std::to_string(r.start);
            out += ',';
            out += std::to_string(r.count);
            out += ')';
        }
        return out;
    }
    static LinePosition Repeating(int32 start, int32 gap, int32 count, int32 margin) {
        LinePosition p;
        p.kind = LinePosition::kRepeating;
        p.start = start;
        p.gap = gap;
        p.count = count;
        p.endMargin = margin;
        return p;
    }
    // `n` is a number of lines for kFirst and kLast but a one-based position for kNth, so the 4th
    // line is the run (3,1).
    static LinePosition Simple(LinePosition::Kind kind, int32 n) {
        LinePosition p;
        p.kind = kind;
        p.n = n;
        return p;
    }
    ErrorCode Run(const std::function<ErrorCode()>& operation) {
        // Clearing the record here lets the loop over refusals expect exactly one message per
        // case.
        InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->ClearRecord();
        return InAbortableSequence(operation);
    }
    // Being static, this scope and the two position builders can be used by the lambdas in the
    // refusal table without a capture.
    static constexpr TableScope kSelection{kFalse, kFalse, kTrue};
};

TEST_F(PositionOperationsTest, RepeatingRunsEndForEveryCountAndGap) {
    // Every count from 1 and gap from 0 the widgets allow, in a table of up to
    // 10000 lines: the walk ends, its runs lie in the table, ascending and
    // apart, each at least one line long.
    for (int32 lines : {0, 1, 7, 10000})
        for (int32 count : {1, 2, 3, 199, 10000})
            for (int32 gap : {0, 1, 5, 10000})
                for (int32 start : {0, 3})
                    for (int32 margin : {0, 2}) {
                        K2Vector<RowRange> runs;
                        const PositionFit fit =
                            CollectPositionRuns(Repeating(start, gap, count, margin), lines, runs);
                        // One full run must fit between `start` and the end margin, or the table
                        // is skipped. Start 3, count 3 and margin 2 need 8 lines, so a table of 7
                        // is skipped. The gap plays no part in this.
                        if (start + count + margin > lines) {
                            EXPECT_EQ(fit, PositionFit::kSkipTable);
                            continue;
                        }
                        ASSERT_EQ(fit, PositionFit::kRuns);
                        ASSERT_FALSE(runs.empty());
                        // Holds the line where the next run must begin. It advances by the full
                        // `count`, not by r.count, because the last run may be cut short: 7 lines
                        // with count 2 and gap 1 give runs at 0, 3 and 6, the last one line long.
                        int32 next = start;
                        for (const RowRange& r : runs) {
                            EXPECT_EQ(r.start, next);
                            EXPECT_GE(r.count, 1);
                            EXPECT_LE(r.End(), lines);
                            next = r.start + count + gap;
                        }
                        EXPECT_GE(runs.back().start, 0);
                        EXPECT_LT(runs.back().start, lines - margin);
                        // Shows that the walk did not stop early: the run after the last would
                        // have started at or past the margin. In the example of 7 lines with no
                        // margin, `next` ends at 9.
                        EXPECT_GE(next, lines - margin);
                    }
}

TEST_F(PositionOperationsTest, TheRunsEachOptionNames) {
    struct Case {
        const char* name;
        LinePosition position;
        int32 lines;
        PositionFit fit;
        const char* runs;
    } cases[] = {
        {"first 3", Simple(LinePosition::kFirst, 3), 10, PositionFit::kRuns, "(0,3)"},
        {"first 30 of 10", Simple(LinePosition::kFirst, 30), 10, PositionFit::kRuns, "(0,10)"},
        {"last 2", Simple(LinePosition::kLast, 2), 10, PositionFit::kRuns, "(8,2)"},
        {"last 11 of 10", Simple(LinePosition::kLast, 11), 10, PositionFit::kEndOperation, ""},
        {"last 0", Simple(LinePosition::kLast, 0), 10, PositionFit::kEndOperation, ""},
        {"4th", Simple(LinePosition::kNth, 4), 10, PositionFit::kRuns, "(3,1)"},
        {"11th of 10", Simple(LinePosition::kNth, 11), 10, PositionFit::kEndOperation, ""},
        {"every other from 1", Repeating(1, 1, 1, 0), 10, PositionFit::kRuns,
         "(1,1)(3,1)(5,1)(7,1)(9,1)"},
        {"the same, end margin 2", Repeating(1, 1, 1, 2), 10, PositionFit::kRuns,
         "(1,1)(3,1)(5,1)(7,1)"},
        {"runs of 3 cut at the end", Repeating(0, 1, 3, 0), 10, PositionFit::kRuns,
         "(0,3)(4,3)(8,2)"},
        {"count 0", Repeating(0, 1, 0, 0), 10, PositionFit::kEndOperation, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        K2Vector<RowRange> runs;
        EXPECT_EQ(CollectPositionRuns(c.position, c.lines, runs), c.fit);
        // Where the fit is kEndOperation the expected string is empty, so the list must also have
        // been left without runs.
        EXPECT_EQ(Runs(runs), c.runs);
    }
}

TEST_F(PositionOperationsTest, DeletingByPositionFromTheLastRunAndUndone) {
    const UIDRef tb = Numbered(10);
    SelectCaretInCell(tb, 0, 0);
    const std::string before = Saved();
    // The runs are rows 1, 3, 5, 7 and 9 in the original numbering. Deleting row 1 first would
    // move the later rows up, and row 3 would then be the one reading "4"; working from the last
    // run keeps the remaining numbers valid.
    ASSERT_EQ(Run([&] { return DeleteRowsByPosition(kSelection, Repeating(1, 1, 1, 0)); }),
              kSuccess);
    EXPECT_EQ(Grid(tb), "0/2/4/6/8");
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    // The first 10 rows are every body row: the table stays, and says why.
    EXPECT_EQ(
        Run([&] { return DeleteRowsByPosition(kSelection, Simple(LinePosition::kFirst, 10)); }),
        kFailure);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNothingDeletedMessage});
}

TEST_F(PositionOperationsTest, RefusalsComeWithTheirMessagesAndChangeNothing) {
    const UIDRef tb = Numbered(4, 2);
    SelectCaretInCell(tb, 0, 0);
    const std::string before = Saved();
    // Two kinds of refusal are told apart. Numbers that are wrong for any table, such as a zero
    // length or a negative gap, get the value message. Numbers that only miss this table get the
    // no-line message: runs of 2 from row 3 need 5 rows and there are 4.
    struct Case {
        const char* name;
        std::function<ErrorCode()> operation;
        const char* message;
    } cases[] = {
        {"first 0",
         [] { return DeleteRowsByPosition(kSelection, Simple(LinePosition::kFirst, 0)); },
         kPositionValueMessage},
        {"last 0", [] { return DeleteRowsByPosition(kSelection, Simple(LinePosition::kLast, 0)); },
         kPositionValueMessage},
        {"run length 0", [] { return DeleteColumnsByPosition(kSelection, Repeating(0, 0, 0, 0)); },
         kPositionValueMessage},
        {"a negative gap",
         [] { return DeleteColumnsByPosition(kSelection, Repeating(0, -1, 1, 0)); },
         kPositionValueMessage},
        {"5th of 4", [] { return DeleteRowsByPosition(kSelection, Simple(LinePosition::kNth, 5)); },
         kNoLineAtPositionMessage},
        {"runs that do not fit",
         [] { return DeleteRowsByPosition(kSelection, Repeating(3, 0, 2, 0)); },
         kNoLineAtPositionMessage},
        {"no table in scope",
         [] { return DeleteRowsByPosition({}, Simple(LinePosition::kFirst, 1)); },
         kNoTableInScopeMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one table, which works because each refusal must leave the saved bytes
        // as they were.
        EXPECT_EQ(Run(c.operation), kFailure);
        EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{c.message});
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(PositionOperationsTest, FormattingRowsAndStylingColumnsByPosition) {
    const UIDRef tb = Numbered(10, 3);
    const UID shade = b->Style(StyleKind::kCell, "底纹");
    SelectCaretInCell(tb, 0, 0);
    // The style is given together with applyStyle, the flag that makes the format set a cell style
    // at all.
    RowFormat footer;
    footer.footer = kTrue;
    footer.applyStyle = kTrue;
    footer.cellStyle = UIDRef(db, shade);
    ASSERT_EQ(Run([&] {
                  return FormatRowsByPosition(kSelection, Simple(LinePosition::kLast, 2), footer);
              }),
              kSuccess);
    EXPECT_EQ(Model(tb)->GetFooterRowCount(), 2);
    // Rows 8 and 9 are the last two. Column 2 holds no text, so this also shows that the style
    // reaches across the whole row, while row 7 just above stays plain.
    EXPECT_EQ(GetCellStyleUID(Model(tb), {8, 2}), shade);
    EXPECT_EQ(GetCellStyleUID(Model(tb), {7, 2}), kInvalidUID);
    ASSERT_EQ(Run([&] {
                  return StyleColumnsByPosition(kSelection, Simple(LinePosition::kNth, 2),
                                                UIDRef(db, shade));
              }),
              kSuccess);
    EXPECT_EQ(GetCellStyleUID(Model(tb), {0, 1}), shade);
    EXPECT_EQ(GetCellStyleUID(Model(tb), {0, 0}), kInvalidUID);
    // Comes last because it removes columns 0 and 1, which the style checks above read.
    ASSERT_EQ(
        Run([&] { return DeleteColumnsByPosition(kSelection, Simple(LinePosition::kFirst, 2)); }),
        kSuccess);
    EXPECT_EQ(Model(tb)->GetTotalCols(), 1);
}

} // namespace
