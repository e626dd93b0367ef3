// The composer: lines and frame spans with the built-in font, overset,
// incremental and lazy recomposition, vertical text, tables, and fonts.

#include "host/command/CmdUtils.h"
#include "host/compose/FontManager.h"
#include "host/model/TransformUtils.h"
#include "host/text/editing/TextOps.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/ITableModel.h"
#include "support/TextFixture.h"

namespace {

using qtest::W;

// Built-in font at 12 pt: Latin letters 6 pt wide, ideographs 12 pt, lines 14.4 pt apart.
class ComposerTest : public qtest::TextFixture {
protected:
    InterfacePtr<IComposedLineStrand> Wax(const UIDRef& story) {
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
    std::vector<int32> Starts(const UIDRef& story) {
        auto wax = Wax(story);
        std::vector<int32> out;
        InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
        for (int32 i = 0; i < frames->GetFrameCount(); ++i)
            out.push_back(wax->GetFrameTextStart(i));
        return out;
    }
};

TEST_F(ComposerTest, LinesFillThreadedFramesAndTheRestIsOverset) {
    const UIDRef story = t->Story(std::string(25, 'a'));
    const UIDRef f0 = t->Frame(story, PMRect(0, 0, 60, 30));
    auto wax = Wax(story);
    EXPECT_EQ(wax->GetLineEnds(), (std::vector<int32>{10, 20}));
    EXPECT_TRUE(wax->IsOverset());
    EXPECT_EQ(wax->GetOversetStart(), 20);
    EXPECT_EQ(wax->FindLine(22), -1);

    const UIDRef f1 = t->Frame(story, PMRect(100, 0, 160, 30));
    EXPECT_FALSE(wax->IsOverset());
    InterfacePtr<ITextFrameColumn> second(t->FrameObject(f1), IID_ITEXTFRAMECOLUMN);
    EXPECT_EQ(second->TextStart(), 20);
    EXPECT_EQ(second->TextSpan(), 6);
    EXPECT_EQ(wax->GetFrameIndexOfTextIndex(25), 1);
    const ComposedLine* line = wax->GetLine(1);
    EXPECT_DOUBLE_EQ(line->bounds.Top(), 14.4);
    EXPECT_DOUBLE_EQ(line->bounds.Right(), 60);
    const PMRect c = wax->GetCharacterBounds(12);
    EXPECT_DOUBLE_EQ(c.Left(), 12);
    EXPECT_DOUBLE_EQ(c.Right(), 18);
    (void)f0;
}

TEST_F(ComposerTest, BreaksAfterSpacesAndBetweenIdeographs) {
    const UIDRef story = t->Story("aaaa bbbb cc\r汉字汉字汉字");
    t->Frame(story, PMRect(0, 0, 60, 200));
    EXPECT_EQ(Wax(story)->GetLineEnds(), (std::vector<int32>{10, 13, 18, 20}));
}

TEST_F(ComposerTest, AnEditInTheLastFrameRecomposesLittleAndMatchesAFullComposition) {
    std::string text;
    for (int32 p = 0; p < 40; ++p)
        text += std::string(45, 'x') + " " + std::string(30, 'y') + "\r";
    const UIDRef story = t->Story(text);
    t->Frames(story, 9, 60, 600);
    auto wax = Wax(story);
    wax->Recompose();
    EXPECT_FALSE(wax->IsOverset());
    const int32 full = wax->GetLastComposedUnits();
    EXPECT_EQ(full, t->Model(story)->GetPrimaryStoryThreadSpan());

    const int32 last = wax->GetFrameIndexOfTextIndex(full - 1);
    ASSERT_GT(last, 5);
    const int32 at = wax->GetFrameTextStart(last) + 3;
    t->Insert(story, at, "zz");
    wax->Recompose();
    // From the edited paragraph to the end at most: the frames before stay as they were.
    const int32 paragraph = at - at % 77;
    EXPECT_LE(wax->GetLastComposedUnits(), full + 2 - paragraph);
    EXPECT_LT(wax->GetLastComposedUnits(), full / 5);
    const auto incremental = wax->GetLineEnds();
    const auto starts = Starts(story);

    const UIDRef fresh =
        t->Story(t->Model(story)->CopyText(0, t->Model(story)->TotalLength() - 1).ToUTF8());
    t->Frames(fresh, 9, 60, 600);
    EXPECT_EQ(Wax(fresh)->GetLineEnds(), incremental);
    EXPECT_EQ(Starts(fresh), starts);
}

// Edits here and there, each recomposed with nothing read in between, leave
// the lines taken over owing their shift until read: reading them then, from
// the far end first, must give what a fresh composition of the text gives.
TEST_F(ComposerTest, EditsAnywhereWithNothingReadMatchAFreshComposition) {
    std::string text;
    for (int32 p = 0; p < 60; ++p)
        text += std::string(45, 'x') + " " + std::string(30, 'y') + "\r";
    const UIDRef story = t->Story(text);
    t->Frames(story, 12, 60, 600);
    auto wax = Wax(story);
    wax->Recompose();
    // Each paragraph is set 10, 10, 10, 10, 6 (five x and the space), 10, 10,
    // 10 and its end: a few more units in its fifth line keep every line
    // after it in place, so that the pass takes the old lines over.
    const auto fifthLine = [&](int32 paragraph) {
        const std::u16string& units = t->Model(story)->GetText().Units();
        size_t start = 0;
        for (int32 p = 0; p < paragraph; ++p)
            start = units.find(u'\r', start) + 1;
        return static_cast<int32>(start) + 42;
    };
    for (int32 paragraph : {1, 58, 30, 2, 20, 0})
        for (int32 i = 0; i < 3; ++i) {
            t->Insert(story, fifthLine(paragraph), "z");
            wax->Recompose();
            EXPECT_LE(wax->GetLastComposedUnits(), 80); // its paragraph alone
        }
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    ASSERT_EQ(t->Model(story)->Delete(fifthLine(3), 2), kSuccess);
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    wax->Recompose();

    const UIDRef fresh =
        t->Story(t->Model(story)->CopyText(0, t->Model(story)->TotalLength() - 1).ToUTF8());
    t->Frames(fresh, 12, 60, 600);
    auto other = Wax(fresh);
    const int32 late = t->Model(story)->GetPrimaryStoryThreadSpan() - 10;
    EXPECT_EQ(wax->FindLine(late), other->FindLine(late));
    EXPECT_EQ(wax->GetCharacterBounds(late), other->GetCharacterBounds(late));
    EXPECT_EQ(Starts(story), Starts(fresh));
    ASSERT_EQ(wax->GetLineCount(), other->GetLineCount());
    for (int32 i = wax->GetLineCount() - 1; i >= 0; --i) {
        const ComposedLine* a = wax->GetLine(i);
        const ComposedLine* b = other->GetLine(i);
        ASSERT_EQ(a->start, b->start) << "line " << i;
        ASSERT_EQ(a->span, b->span) << "line " << i;
        ASSERT_EQ(a->frameIndex, b->frameIndex) << "line " << i;
        ASSERT_EQ(a->runs.size(), b->runs.size()) << "line " << i;
        for (size_t r = 0; r < a->runs.size(); ++r)
            ASSERT_EQ(a->runs[r].start, b->runs[r].start) << "line " << i;
    }
}

TEST_F(ComposerTest, EditsEarlierResyncAndUndoOrResizeRecomposes) {
    std::string text;
    for (int32 p = 0; p < 20; ++p)
        text += std::string(25, 'x') + "\r";
    const UIDRef story = t->Story(text);
    const auto items = t->Frames(story, 4, 60, 100);
    auto wax = Wax(story);
    const auto before = wax->GetLineEnds();
    t->Insert(story, 2, "abc");
    wax->Recompose();
    EXPECT_LT(wax->GetLastComposedUnits(), 40); // one paragraph, then the old lines again
    EXPECT_EQ(wax->GetLineEnds()[3], before[3] + 3);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(wax->GetLineEnds(), before);

    // A wider first frame takes more text.
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    ASSERT_EQ(TransformUtils::ResizeItems(UIDList(items[0]), CoordinateSpace::kPasteboard, 0,
                                          PMPoint(0, 0), 120, 100),
              kSuccess);
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    EXPECT_EQ(wax->GetLineEnds()[0], 20);
}

// Edits of the text alone leave the frames as they were read; a frame
// resized or put back between edits, before or after a pass or in the same
// step, is read again.
TEST_F(ComposerTest, AFrameResizedBetweenEditsIsReadAgain) {
    std::string text;
    for (int32 p = 0; p < 20; ++p)
        text += std::string(25, 'x') + "\r";
    enum Step { kType, kResize, kUndo, kCompose, kBegin, kEnd };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool resized; // the first frame is wider at the end
    } cases[] = {
        {"resized, then typed in", {kResize, kType}, true},
        {"typed in and set, then resized", {kType, kCompose, kResize}, true},
        {"resized and set, put back, typed in", {kResize, kCompose, kUndo, kType}, false},
        {"typed in and resized in one step", {kBegin, kType, kResize, kEnd}, true},
        {"resized and typed in in one step", {kBegin, kResize, kType, kEnd}, true},
    };
    const auto resize = [](const UIDRef& item) {
        return TransformUtils::ResizeItems(UIDList(item), CoordinateSpace::kPasteboard, 0,
                                           PMPoint(0, 0), 120, 100);
    };
    const WideString abc = W("abc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const UIDRef story = t->Story(text);
        const auto items = t->Frames(story, 4, 60, 100);
        auto wax = Wax(story);
        wax->Recompose();
        ICommandSequence* seq = nullptr;
        for (Step step : c.steps) {
            switch (step) {
            case kType:
                ASSERT_EQ(t->Model(story)->Insert(2, &abc), kSuccess);
                break;
            case kResize:
                ASSERT_EQ(resize(items[0]), kSuccess);
                break;
            case kUndo:
                ASSERT_EQ(app->Processor().Undo(db), kSuccess);
                break;
            case kCompose:
                wax->Recompose();
                break;
            case kBegin:
                seq = CmdUtils::BeginCommandSequence();
                break;
            case kEnd:
                ASSERT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
                break;
            }
        }
        // Set before the fresh story's making changes the document.
        const std::vector<int32> ends = wax->GetLineEnds();
        const std::vector<int32> starts = Starts(story);
        const UIDRef fresh =
            t->Story(t->Model(story)->CopyText(0, t->Model(story)->TotalLength() - 1).ToUTF8());
        const auto freshItems = t->Frames(fresh, 4, 60, 100);
        if (c.resized) {
            ASSERT_EQ(resize(freshItems[0]), kSuccess);
        }
        EXPECT_EQ(ends, Wax(fresh)->GetLineEnds());
        EXPECT_EQ(starts, Starts(fresh));
    }
}

// Passes that keep the frames as they were read still give each frame the
// text it shows after the edits, as a fresh composition does.
TEST_F(ComposerTest, EditsSetWithTheFramesAsReadMatchAFreshComposition) {
    std::string text;
    for (int32 p = 0; p < 20; ++p)
        text += std::string(25, 'x') + "\r";
    const UIDRef story = t->Story(text);
    t->Frames(story, 4, 60, 100);
    auto wax = Wax(story);
    wax->Recompose();
    const WideString z = W("z");
    for (int32 paragraph : {1, 7, 3, 0, 12}) {
        ASSERT_EQ(t->Model(story)->Insert(paragraph * 26 + 2, &z), kSuccess);
        wax->Recompose();
    }
    const std::vector<int32> ends = wax->GetLineEnds();
    const std::vector<int32> starts = Starts(story);
    const UIDRef fresh =
        t->Story(t->Model(story)->CopyText(0, t->Model(story)->TotalLength() - 1).ToUTF8());
    t->Frames(fresh, 4, 60, 100);
    EXPECT_EQ(ends, Wax(fresh)->GetLineEnds());
    EXPECT_EQ(starts, Starts(fresh));
}

TEST_F(ComposerTest, VerticalLinesRunDownAndStackRightToLeft) {
    const UIDRef story = t->Story(std::string(15, 'a'), 1);
    t->Frame(story, PMRect(0, 0, 30, 60));
    auto wax = Wax(story);
    EXPECT_EQ(wax->GetLineEnds(), (std::vector<int32>{10, 16}));
    const ComposedLine* first = wax->GetLine(0);
    EXPECT_TRUE(first->vertical);
    EXPECT_DOUBLE_EQ(first->bounds.Right(), 30);
    EXPECT_DOUBLE_EQ(wax->GetLine(1)->bounds.Right(), 30 - 14.4);
}

TEST_F(ComposerTest, ATableStandsOnALineOfItsOwnAsHighAsItsRows) {
    const UIDRef story = t->Story("ab");
    t->Table(story, 1, 2, 2, 0, 0, 25);
    t->Frame(story, PMRect(0, 0, 100, 200));
    auto wax = Wax(story);
    EXPECT_EQ(wax->GetLineEnds(), (std::vector<int32>{1, 2, 4}));
    const ComposedLine* table = wax->GetLine(1);
    EXPECT_TRUE(table->isTable);
    EXPECT_DOUBLE_EQ(table->bounds.Height(), 50);
}

// Cells: each cell's thread set in its cell's width (less 2 pt each side),
// rows grown to fit the tallest cell, and the lines after the table pushed down.
TEST_F(ComposerTest, CellTextIsSetInItsCellAndRowsGrowToFit) {
    const UIDRef story = t->Story("ab");
    const UIDRef table = t->Table(story, 1, 2, 2, 0, 0, 20, 50);
    t->CellText(table, 0, 0, std::string(16, 'a')); // 7 letters to a 46 pt line
    t->CellText(table, 0, 1, "b");
    t->CellText(table, 1, 1, "c");
    t->Frame(story, PMRect(0, 0, 200, 300));
    auto wax = Wax(story);
    const ComposedLine* grid = wax->GetLine(1);
    ASSERT_TRUE(grid && grid->isTable);
    ASSERT_EQ(grid->rowHeights.size(), 2u);
    EXPECT_NEAR(grid->rowHeights[0], 3 * 14.4 + 4, 1e-9);
    EXPECT_NEAR(grid->rowHeights[1], 20, 1e-9); // one line fits the set height
    EXPECT_NEAR(grid->bounds.Height(), 3 * 14.4 + 4 + 20, 1e-9);
    EXPECT_NEAR(wax->GetLine(2)->bounds.Top(), 14.4 + 3 * 14.4 + 4 + 20, 1e-9);

    ASSERT_EQ(grid->cells.size(), 4u);
    const ComposedCell& first = grid->cells[0];
    EXPECT_EQ(first.cell, (GridAddress{0, 0}));
    ASSERT_EQ(first.lines.size(), 3u);
    std::vector<int32> spans;
    for (const ComposedLine& l : first.lines)
        spans.push_back(l.span);
    EXPECT_EQ(spans, (std::vector<int32>{7, 7, 3})); // the last holds the cell's end
    EXPECT_NEAR(first.lines[0].bounds.Left(), 2, 1e-9);
    EXPECT_NEAR(first.lines[0].bounds.Width(), 46, 1e-9);
    EXPECT_NEAR(first.lines[0].bounds.Top(), 2, 1e-9);
    EXPECT_NEAR(grid->cells[1].lines[0].bounds.Left(), 52, 1e-9);
    EXPECT_NEAR(grid->cells[3].lines[0].bounds.Top(), 3 * 14.4 + 4 + 2, 1e-9);

    // Editing a cell sets its table again: the row shrinks back to its height.
    InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
    int32 cellStart = -1;
    cells->GetCellTextSpan({0, 0}, &cellStart);
    ASSERT_EQ(qtest::InSequence([&] { return t->Model(story)->Delete(cellStart, 15); }), kSuccess);
    grid = wax->GetLine(1);
    EXPECT_NEAR(grid->rowHeights[0], 20, 1e-9);
    EXPECT_EQ(grid->cells[0].lines.size(), 1u);
    EXPECT_NEAR(wax->GetLine(2)->bounds.Top(), 14.4 + 40, 1e-9);
    // Text typed before the table moves the cells' lines with their text.
    t->Insert(story, 0, "xy");
    grid = wax->GetLine(1);
    ASSERT_TRUE(grid && grid->isTable);
    cells->GetCellTextSpan({0, 0}, &cellStart);
    EXPECT_EQ(grid->cells[0].lines[0].start, cellStart);
    // So does text typed in a later paragraph, where the table's line is kept.
    t->Append(story, "\r");
    ASSERT_TRUE(wax->GetLine(1)->isTable);
    t->Append(story, "z");
    grid = wax->GetLine(1);
    cells->GetCellTextSpan({0, 0}, &cellStart);
    EXPECT_EQ(grid->cells[0].lines[0].start, cellStart);
    cells->GetCellTextSpan({1, 1}, &cellStart);
    EXPECT_EQ(grid->cells[3].lines[0].start, cellStart);
}

TEST_F(ComposerTest, FontsComeFromRegistrationInstallationOrTheBuiltInFont) {
    auto& fonts = FontManager::Instance();
    FixedFontMetrics wide;
    wide.narrowAdvance = 1.0;
    fonts.RegisterFont(W("Test Wide"), W("Regular"), wide);
    EXPECT_EQ(fonts.QueryFont(W("No Such Family"), W("Regular")), nullptr);
    EXPECT_TRUE(fonts.GetFontOrDefault(W("No Such Family"), W("Bold")).IsBuiltIn());

    const UIDRef story = t->Story(std::string(8, 'a'));
    t->ApplyAttributes(story, 0, 8, {{kTextAttrFontFamilyBoss, W("Test Wide")}});
    t->Frame(story, PMRect(0, 0, 60, 100));
    EXPECT_EQ(Wax(story)->GetLineEnds(), (std::vector<int32>{5, 9}));
    fonts.ClearRegisteredFonts();

    const Font* installed = fonts.QueryFont(W("DejaVu Sans"), W("Book"));
    ASSERT_NE(installed, nullptr)
        << "DejaVu Sans is not installed (fonts-dejavu-core, scripts/setup)";
    EXPECT_FALSE(installed->IsBuiltIn());
    EXPECT_TRUE(installed->HasGlyph(U'A'));
    EXPECT_GT(installed->Advance(U'W'), installed->Advance(U'i'));
}

// A footnote reference is as wide as its raised number (0.55 of the size):
// the text after it follows right behind the number, and a line never begins
// with a reference.
TEST_F(ComposerTest, AFootnoteReferenceTakesItsNumbersWidthAndStaysWithItsText) {
    const UIDRef story = t->Story("汉字");
    t->Frame(story, PMRect(0, 0, 200, 100));
    for (int32 at : {1, 3})
        ASSERT_EQ(
            qtest::InSequence([&] { return qhost::text::InsertFootnote(story, at, W("注")); }),
            kSuccess);
    // 汉 ¹ 字 ² : each number one narrow digit, 6 × 0.55 pt.
    EXPECT_DOUBLE_EQ(Wax(story)->GetCharacterBounds(2).Left(), 12 + 3.3);
    EXPECT_DOUBLE_EQ(Wax(story)->GetCharacterBounds(4).Left(), 12 + 3.3 + 12 + 3.3);

    const UIDRef narrow = t->Story("汉字");
    t->Frame(narrow, PMRect(0, 200, 24, 300));
    ASSERT_EQ(qtest::InSequence([&] { return qhost::text::InsertFootnote(narrow, 2, W("注")); }),
              kSuccess);
    // 字 and its reference do not fit after 汉: they go on together.
    EXPECT_EQ(Wax(narrow)->GetLineEnds(), (std::vector<int32>{1, 4}));
}

} // namespace
