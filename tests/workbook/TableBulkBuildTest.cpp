// A table made with its texts and merged cells in one edit: the same story,
// threads and cells as inserting the empty table, merging and filling it
// command by command; undone to the same bytes; refused, with the document
// untouched, for merges or cells out of place.

#include "host/text/table/TableBulkBuild.h"
#include "host/text/story/TextTypes.h"
#include "host/text/table/TableGridEdit.h"
#include "host/text/table/TableUtils.h"
#include "tables/TableFixture.h"

#include <string>
#include <vector>

namespace {

using qhost::text::table::FilledCell;
using qhost::text::table::InsertFilledTable;

class TableBulkBuildTest : public qtest::TableFixture {
protected:
    // The story's text and every thread (kind, cell, span), to compare two stories.
    std::string Layout(const UIDRef& which) const {
        InterfacePtr<ITextModel> m(which, IID_ITEXTMODEL);
        std::string out = m->GetText().ToUTF8();
        for (int32 i = 0; i < m->GetThreadCount(); ++i) {
            const TextThread t = m->GetThread(i);
            // Appended piece by piece: gcc 12 warns falsely on chains of concatenation.
            out.append("|").append(std::to_string(t.kind)).append(":");
            out.append(std::to_string(t.cell.row)).append(",").append(std::to_string(t.cell.col));
            out.append("+").append(std::to_string(t.span));
        }
        return out;
    }
};

TEST_F(TableBulkBuildTest, BuildsWhatInsertingMergingAndFillingBuild) {
    // 4 x 3 with A1:B2 and B4:C4 merged; a bad byte, a character beyond the
    // BMP and an empty cell among the texts.
    const std::vector<CellArea> merges = {{0, 0, 2, 2}, {3, 1, 4, 3}};
    const std::vector<FilledCell> cells = {
        {{0, 0}, "合并"}, {{0, 2}, "x"},    {{1, 2}, "bad\xFFz"}, {{2, 0}, "\xF0\x9F\x98\x80"},
        {{2, 2}, "3.5"},  {{3, 0}, "末行"}, {{3, 1}, "宽"},
    };
    // The new table's text and threads are more than a short story's, which
    // then go around them, and fewer than a long one's, which takes them in;
    // in the middle of a story, before a table already there (`sizeAfter`
    // rows and columns).
    struct Case {
        const char* name;
        std::string text;
        int32 at;
        int32 sizeAfter;
    } cases[] = {
        {"a short story", "甲", 0, 0},
        {"the middle of a short story", "甲乙", 1, 2},
        {"the middle of a long story", std::string(300, 'a') + "\r" + std::string(300, 'b'), 301,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIDRef bulk = t->Story(c.text);
        const UIDRef byCommands = t->Story(c.text);
        for (const UIDRef& story : {bulk, byCommands}) {
            if (c.sizeAfter == 0) continue;
            ASSERT_EQ(InAbortableSequence([&] {
                          return TableUtils::InsertTable(
                              t->Model(story).get(), c.at + 1, 0, c.sizeAfter, c.sizeAfter, 14, 40,
                              kTextCellContentBoss, 0, kInvalidUID, nullptr);
                      }),
                      kSuccess);
        }
        const std::string before = Saved();
        UIDRef made;
        ASSERT_EQ(InAbortableSequence([&] {
                      return InsertFilledTable(t->Model(bulk).get(), c.at, 4, 3, 14, 40, merges,
                                               cells, &made);
                  }),
                  kSuccess);
        EXPECT_EQ(Grid(made), "合并|^|x/^|^|bad\uFFFDz/\U0001F600||3.5/末行|宽|^");
        InterfacePtr<ITableModel> m(made, IID_ITABLEMODEL);
        EXPECT_EQ(m->GetCellArea({1, 1}), (CellArea{0, 0, 2, 2}));
        EXPECT_EQ(m->GetCellArea({3, 2}), (CellArea{3, 1, 4, 3}));
        const std::string built = Saved();

        UIDRef other;
        ASSERT_EQ(InAbortableSequence([&] {
                      auto model = t->Model(byCommands);
                      if (ErrorCode e =
                              TableUtils::InsertTable(model.get(), c.at, 0, 4, 3, 14, 40,
                                                      kTextCellContentBoss, 0, kInvalidUID, &other);
                          e != kSuccess)
                          return e;
                      for (const CellArea& area : merges)
                          if (ErrorCode e = Cmds(other)->MergeCells(area); e != kSuccess) return e;
                      std::vector<std::pair<GridAddress, WideString>> texts;
                      for (const FilledCell& f : cells)
                          texts.emplace_back(f.at, WideString::FromUTF8(f.utf8));
                      auto parts = qhost::text::table::Parts(other);
                      return qhost::text::table::FillEmptyCells(parts, std::move(texts));
                  }),
                  kSuccess);
        EXPECT_EQ(Layout(bulk), Layout(byCommands));
        EXPECT_EQ(Grid(made), Grid(other));

        // Undone step by step, back to the document before the bulk table.
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), built);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(TableBulkBuildTest, RefusesMergesAndCellsOutOfPlace) {
    using Merges = std::vector<CellArea>;
    using Cells = std::vector<FilledCell>;
    const std::string anchor = WideString(std::u16string(1, char16_t(kTextChar_Table))).ToUTF8();
    struct Case {
        const char* name;
        int32 rows, cols;
        Merges merges;
        Cells cells;
        ErrorCode expected;
    } cases[] = {
        {"overlapping merges", 3, 3, {{0, 0, 2, 2}, {1, 1, 3, 3}}, {}, kInvalidParameterError},
        {"a merge past the grid", 3, 3, {{2, 2, 4, 3}}, {}, kInvalidParameterError},
        {"a one-cell merge", 3, 3, {{1, 1, 2, 2}}, {}, kInvalidParameterError},
        {"a cell a merge hides", 3, 3, {{0, 0, 1, 2}}, {{{0, 1}, "x"}}, kInvalidParameterError},
        {"cells out of order", 3, 3, {}, {{{1, 0}, "b"}, {{0, 0}, "a"}}, kInvalidParameterError},
        {"a cell twice", 3, 3, {}, {{{0, 0}, "a"}, {{0, 0}, "b"}}, kInvalidParameterError},
        {"a cell past the grid", 3, 3, {}, {{{0, 3}, "a"}}, kInvalidParameterError},
        {"an anchor character", 3, 3, {}, {{{0, 0}, anchor}}, kInvalidParameterError},
        {"rows past the limit", kMaxTableRows + 1, 1, {}, {}, kTableLimitError},
        {"cells past the limit", kMaxTableRows, 11, {}, {}, kTableLimitError},
        {"no column", 3, 0, {}, {}, kTableBadValueError},
    };
    auto model = t->Model(story);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Saved();
        EXPECT_EQ(InAbortableSequence([&] {
                      return InsertFilledTable(model.get(), 0, c.rows, c.cols, 14, 40, c.merges,
                                               c.cells, nullptr);
                  }),
                  c.expected);
        EXPECT_EQ(Saved(), before);
    }
}

} // namespace
