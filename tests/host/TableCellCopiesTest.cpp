// Cells copied or written many at a time by one table command give what a
// paste of a one-cell copy (or a cell text command) per cell gives: the same
// saved bytes, grid, text attributes, cell styles, local formatting and kinds;
// undone and redone to the same bytes, with no image of the story kept.

#include "host/command/CommandProcessor.h"
#include "host/text/footnotes/TextFootnoteOps.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/table/TableCellScrap.h"
#include "host/text/table/TableOverrides.h"
#include "host/text/table/TextTableOps.h"
#include "tables/TableFixture.h"

#include <functional>
#include <vector>

namespace {

using qtest::W;

class TableCellCopiesTest : public qtest::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        // Sources with character and paragraph formatting, local formatting
        // and a cell style; row 2 and the cell (4, 1) empty to take copies.
        const UID para = t->ParaStyle("宋体段", 13);
        t->ApplyParaStyle(story, CellStart({1, 1}), CellEnd(table, {1, 1}) + 1, para);
        t->PointSize(story, CellStart({1, 0}), CellStart({1, 0}) + 2, 20);
        SetCellOverrideCmd tint({1, 0, 2, 1}, kCellAttrFillTint, 70);
        tint.SetItemList(UIDList(table));
        const UIDRef shade(db, b->Style(StyleKind::kCell, "底纹"));
        ASSERT_EQ(InAbortableSequence([&] {
                      ErrorCode e = CmdUtils::ProcessCommand(&tint);
                      if (e == kSuccess)
                          e = qhost::text::ApplyCellStyle(table, {1, 2, 2, 3}, shade.GetUID());
                      if (e == kSuccess) e = Cmds()->ClearContent({2, 0, 3, 3});
                      if (e == kSuccess) e = Cmds()->ClearContent({4, 1, 5, 2});
                      return e;
                  }),
                  kSuccess);
    }
    int32 CellStart(CellAddress a) const { return CellStart(table, a); }
    int32 CellStart(const UIDRef& which, CellAddress a) const {
        InterfacePtr<ITableTextContainer> text(which, IID_ITABLETEXTCONTAINER);
        int32 start = -1;
        text->GetCellTextSpan(a, &start);
        return start;
    }
    int32 CellEnd(const UIDRef& which, CellAddress a) const { // the end mark's index
        InterfacePtr<ITableTextContainer> text(which, IID_ITABLETEXTCONTAINER);
        int32 start = -1;
        const int32 span = text->GetCellTextSpan(a, &start);
        return start + span - 1;
    }
    // The cell's units with the style and point size each one carries.
    std::string Looks(CellAddress a) const { return LooksIn(table, a); }
    std::string LooksIn(const UIDRef& which, CellAddress a) const {
        auto model = t->Model(story);
        InterfacePtr<IAttributeStrand> paras(static_cast<IAttributeStrand*>(
            model->QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        InterfacePtr<IAttributeStrand> chars(static_cast<IAttributeStrand*>(
            model->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        std::string out;
        for (int32 i = CellStart(which, a); i <= CellEnd(which, a); ++i) {
            const PMReal* size = AttrAs<PMReal>(chars->GetLocalValue(i, kTextAttrPointSizeBoss));
            // Appended piece by piece: gcc 12 warns falsely (-Wrestrict)
            // on chains of string concatenation.
            out += std::to_string(paras->GetStyleUID(i).Get());
            out += ':';
            out += size ? std::to_string(static_cast<int>(*size)) : std::string("-");
            out += ' ';
        }
        return out;
    }
    // Whether the last undo step keeps an image of the story.
    bool StoryImaged() const {
        for (const auto& record : app->Processor().UndoSteps(db).back().before)
            // A recorded change's entry names the first object it covers.
            if (record.second.uid == story.GetUID() && !record.delta) return true;
        return false;
    }
    // One paste of a one-cell copy per copy, as the toolbox used to fill.
    ErrorCode PasteEach(const K2Vector<CellCopy>& copies) {
        for (const CellCopy& c : copies) {
            const auto scrap =
                Model()->Copy({c.from.row, c.from.col, c.from.row + 1, c.from.col + 1});
            if (!scrap) return kFailure;
            if (ErrorCode e = Model()->Paste(c.to, *scrap, kPasteAllCellParts); e != kSuccess)
                return e;
        }
        return kSuccess;
    }
    // The batched command against the cell-by-cell one: equal bytes, and
    // each undone and redone to its bytes.
    void ExpectSameAsOneByOne(const std::function<ErrorCode()>& oneByOne,
                              const std::function<ErrorCode()>& batched, const char* grid,
                              bool storyRecorded = true) {
        const std::string before = Saved();
        ASSERT_EQ(InAbortableSequence(oneByOne), kSuccess);
        const std::string expected = Saved();
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        ASSERT_EQ(Saved(), before);
        ASSERT_EQ(InAbortableSequence(batched), kSuccess);
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(Saved(), expected);
        if (storyRecorded) {
            EXPECT_FALSE(StoryImaged());
        }
        std::string after;
        ASSERT_NO_FATAL_FAILURE(ExpectUndoneAndRedone(before, after));
        EXPECT_EQ(after, expected);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    }
};

struct CopyCase {
    const char* name;
    K2Vector<CellCopy> copies;
    const char* grid;
};

TEST_F(TableCellCopiesTest, CopiesGiveWhatAPastePerCellGives) {
    const CopyCase cases[] = {
        {"down a row of formatted cells",
         {{{1, 0}, {2, 0}}, {{1, 1}, {2, 1}}, {{1, 2}, {2, 2}}},
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r1c0|r1c1|r1c2/r3c0|r3c1|r3c2/r4c0||r4c2"},
        {"up, from below the destination, and one source twice",
         {{{3, 1}, {2, 1}}, {{3, 1}, {4, 1}}},
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/|r3c1|/r3c0|r3c1|r3c2/r4c0|r3c1|r4c2"},
        {"across, the paragraph style's cell into the last row",
         {{{1, 1}, {4, 1}}, {{1, 0}, {2, 2}}},
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/||r1c0/r3c0|r3c1|r3c2/r4c0|r1c1|r4c2"},
        // As rows moving up: each destination read, as it stood, before it
        // is written over.
        {"a destination that is the source of another copy",
         {{{3, 0}, {2, 0}}, {{1, 0}, {3, 0}}, {{3, 2}, {2, 2}}, {{1, 2}, {3, 2}}},
         "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r3c0||r3c2/r1c0|r3c1|r1c2/r4c0||r4c2"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameAsOneByOne([&] { return PasteEach(c.copies); },
                             [&] { return Cmds()->CopyCells(c.copies); }, c.grid);
    }
}

TEST_F(TableCellCopiesTest, ACopyLooksLikeItsSourceDownToItsEndMark) {
    ASSERT_EQ(InAbortableSequence([&] {
                  return Cmds()->CopyCells({{{1, 1}, {2, 1}}, {{1, 0}, {2, 0}}});
              }),
              kSuccess);
    EXPECT_EQ(Looks({2, 1}), Looks({1, 1}));
    EXPECT_EQ(Looks({2, 0}), Looks({1, 0}));
    // And so does a one-cell paste: the paragraph of an imported cell keeps its style.
    ASSERT_EQ(InAbortableSequence([&] { return PasteEach({{{1, 1}, {4, 1}}}); }), kSuccess);
    EXPECT_EQ(Looks({4, 1}), Looks({1, 1}));
}

TEST_F(TableCellCopiesTest, ASourceWithANoteIsPastedInTheSameCommand) {
    ASSERT_EQ(qtest::InSequence([&] {
                  return qhost::text::InsertFootnote(story, CellStart({3, 0}) + 2, W("注"));
              }),
              kSuccess);
    const std::string before = Saved();
    ASSERT_EQ(InAbortableSequence([&] {
                  return Cmds()->CopyCells({{{3, 0}, {2, 0}}, {{1, 1}, {2, 1}}});
              }),
              kSuccess);
    EXPECT_EQ(Grid(), "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/r3\x04"
                      "c0|r1c1|/r3\x04"
                      "c0|r3c1|r3c2/r4c0||r4c2");
    std::string after;
    ASSERT_NO_FATAL_FAILURE(ExpectUndoneAndRedone(before, after));
}

struct RefusedCopy {
    const char* name;
    std::function<ErrorCode()> prepare;
    K2Vector<CellCopy> copies;
    ErrorCode error;
};

TEST_F(TableCellCopiesTest, RefusedCopiesLeaveTheDocumentAsItWas) {
    const RefusedCopy cases[] = {
        {"outside the grid", {}, {{{1, 0}, {5, 0}}}, kTableOutsideGridError},
        {"into a merged cell",
         [this] {
             return Cmds()->MergeCells({2, 0, 3, 2});
         },
         {{{1, 0}, {2, 0}}},
         kTableMergeOverlapError},
        {"a destination given twice",
         {},
         {{{1, 0}, {2, 0}}, {{1, 1}, {2, 0}}},
         kInvalidParameterError},
        {"over a note",
         [this] {
             return qhost::text::InsertFootnote(story, CellStart({3, 0}) + 2, W("注"));
         },
         {{{1, 0}, {3, 0}}},
         kTableCellNotEmptyError},
    };
    for (const RefusedCopy& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare) {
            ASSERT_EQ(InAbortableSequence(c.prepare), kSuccess);
        }
        const std::string before = Saved();
        EXPECT_EQ(InAbortableSequence([&] { return Cmds()->CopyCells(c.copies); }), c.error);
        EXPECT_EQ(Saved(), before);
        if (c.prepare) {
            ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        }
    }
}

TEST_F(TableCellCopiesTest, TextsWrittenTogetherGiveWhatACommandPerCellGives) {
    const K2Vector<std::pair<CellAddress, WideString>> texts{
        {{2, 0}, W("空")}, {{2, 2}, W("无")}, {{4, 1}, W("缺")}};
    ExpectSameAsOneByOne(
        [&] {
            for (const auto& [cell, text] : texts)
                if (ErrorCode e = Cmds()->SetCellText(text, cell); e != kSuccess) return e;
            return kSuccess;
        },
        [&] { return Cmds()->SetCellTexts(texts); },
        "r0c0|r0c1|r0c2/r1c0|r1c1|r1c2/空||无/r3c0|r3c1|r3c2/r4c0|缺|r4c2");
    const std::string before = Saved();
    EXPECT_EQ(InAbortableSequence([&] {
                  return Cmds()->SetCellTexts({{{2, 1}, W("空")}, {{1, 1}, W("满")}});
              }),
              kTableCellNotEmptyError);
    EXPECT_EQ(Saved(), before);
}

TEST_F(TableCellCopiesTest, MergedCellsComeApartTogetherAsOneByOne) {
    ASSERT_EQ(InAbortableSequence([&] {
                  ErrorCode e = Cmds()->MergeCells({0, 0, 2, 2});
                  return e == kSuccess ? Cmds()->MergeCells({3, 1, 5, 3}) : e;
              }),
              kSuccess);
    ExpectSameAsOneByOne(
        [&] {
            ErrorCode e = Cmds()->UnmergeCell({3, 1});
            return e == kSuccess ? Cmds()->UnmergeCell({0, 0}) : e;
        },
        [&] {
            return Cmds()->UnmergeCells({{0, 0}, {3, 1}});
        },
        "r0c0\rr0c1\rr1c0\rr1c1||r0c2/||r1c2/||/r3c0|r3c1\rr3c2\rr4c2|/r4c0||");
    const std::string before = Saved();
    EXPECT_EQ(InAbortableSequence([&] {
                  return Cmds()->UnmergeCells({{0, 0}, {0, 1}});
              }),
              kTableMergeOverlapError);
    EXPECT_EQ(Saved(), before);
}

// Cells that leave the grid take their text out of the story in one pass:
// the cells that stay keep their formatting, and undo brings all back.
TEST_F(TableCellCopiesTest, ACellsFormattingStaysWithItWhenTheColumnsBeforeItGo) {
    const std::string looks = Looks({1, 1}), lastLooks = Looks({1, 2});
    const std::string before = Saved();
    ASSERT_EQ(InAbortableSequence([&] { return Cmds()->DeleteColumns({0, 1}); }), kSuccess);
    EXPECT_EQ(Grid(), "r0c1|r0c2/r1c1|r1c2/|/r3c1|r3c2/|r4c2");
    EXPECT_EQ(Looks({1, 0}), looks);
    EXPECT_EQ(Looks({1, 1}), lastLooks);
    std::string after;
    ASSERT_NO_FATAL_FAILURE(ExpectUndoneAndRedone(before, after));
}

TEST_F(TableCellCopiesTest, CopiesFromAnotherTableGiveWhatAPastePerCellGives) {
    // A table of the transposed shape before the first one in its story.
    const UIDRef made = t->Table(story, 0, 3, 5);
    K2Vector<CellCopy> copies;
    for (int32 r = 0; r < 5; ++r)
        for (int32 c = 0; c < 3; ++c)
            copies.push_back({{r, c}, {c, r}});
    ExpectSameAsOneByOne(
        [&] {
            for (const CellCopy& c : copies) {
                const auto scrap =
                    Model()->Copy({c.from.row, c.from.col, c.from.row + 1, c.from.col + 1});
                if (!scrap) return kFailure;
                if (ErrorCode e = Model(made)->Paste(c.to, *scrap, kPasteAllCellParts);
                    e != kSuccess)
                    return e;
            }
            return kSuccess;
        },
        [&] { return Cmds(made)->CopyCellsFrom(table, copies); }, Grid().c_str());
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Grid(made), "r0c0|r1c0||r3c0|r4c0/r0c1|r1c1||r3c1|/r0c2|r1c2||r3c2|r4c2");
    EXPECT_EQ(Looks({1, 1}), LooksIn(made, {1, 1}));
}

} // namespace
