// Text frames of several columns: the text flows column by column as through
// frames of the columns' size, the columns command and its refusals, vertical
// columns, and the columns in the saved document.

#include "host/io/DocumentFile.h"
#include "host/text/frames/SetTextFrameColumnsCmd.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "support/TextFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Built-in font at 12 pt: Latin letters 6 pt wide, lines 14.4 pt apart.
class FrameColumnsTest : public qtest::TextFixture {
protected:
    InterfacePtr<IComposedLineStrand> Wax(const UIDRef& story) {
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
    ErrorCode SetColumns(const UIDRef& item, int32 count, PMReal gutter) {
        SetTextFrameColumnsCmd cmd;
        cmd.SetItemList(UIDList(item));
        cmd.SetColumns(count, gutter);
        return Process(cmd);
    }
    static std::string Paragraphs(int32 count) {
        std::string text;
        for (int32 p = 0; p < count; ++p)
            text += std::string(45, 'x') + " " + std::string(30, 'y') + "\r";
        return text;
    }
    // The story's text in frames of `columns` columns 60 pt wide, 10 pt apart.
    UIDRef ColumnStory(const std::string& text, int32 frames, int32 columns, PMReal height) {
        const UIDRef story = t->Story(text);
        for (const UIDRef& item : t->Frames(story, frames, 70 * columns - 10, height))
            EXPECT_EQ(SetColumns(item, columns, 10), kSuccess);
        return story;
    }
    std::vector<int32> FrameStarts(const UIDRef& story) {
        auto wax = Wax(story);
        InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
        std::vector<int32> out;
        for (int32 i = 0; i < frames->GetFrameCount(); ++i)
            out.push_back(wax->GetFrameTextStart(i));
        return out;
    }
};

TEST_F(FrameColumnsTest, TextFlowsColumnByColumnAsThroughFramesOfTheColumnsSize) {
    const std::string text = Paragraphs(12);
    const UIDRef story = ColumnStory(text, 3, 2, 150);
    const UIDRef single = t->Story(text);
    t->Frames(single, 6, 60, 150);

    auto wax = Wax(story);
    EXPECT_EQ(wax->GetLineEnds(), Wax(single)->GetLineEnds());
    EXPECT_EQ(wax->IsOverset(), Wax(single)->IsOverset());
    // Column k of frame f stands where single frame 2f + k does, moved into
    // the frame's column.
    ASSERT_EQ(wax->GetLineCount(), Wax(single)->GetLineCount());
    for (int32 i = 0; i < wax->GetLineCount(); ++i) {
        const ComposedLine* a = wax->GetLine(i);
        const ComposedLine* b = Wax(single)->GetLine(i);
        ASSERT_EQ(2 * a->frameIndex + a->column, b->frameIndex) << "line " << i;
        EXPECT_EQ(a->bounds.Left(), 70 * a->column) << "line " << i;
        EXPECT_EQ(a->bounds.Right(), 70 * a->column + 60) << "line " << i;
        EXPECT_EQ(a->bounds.Top(), b->bounds.Top()) << "line " << i;
    }
    // A frame shows the text of both its columns.
    for (int32 f = 0; f < 3; ++f) {
        EXPECT_EQ(wax->GetFrameTextStart(f), Wax(single)->GetFrameTextStart(2 * f));
        EXPECT_EQ(wax->GetFrameTextSpan(f),
                  Wax(single)->GetFrameTextSpan(2 * f) + Wax(single)->GetFrameTextSpan(2 * f + 1));
    }
    EXPECT_TRUE(wax->IsOverset());
    // Ten lines of ten units in each column: the second column of the last frame.
    const int32 late = wax->GetFrameTextStart(2) + 105;
    ASSERT_EQ(wax->GetFrameIndexOfTextIndex(late), 2);
    EXPECT_EQ(wax->GetLine(wax->FindLine(late))->column, 1);
    EXPECT_EQ(wax->GetCharacterBounds(late).Left(),
              Wax(single)->GetCharacterBounds(late).Left() +
                  70 * wax->GetLine(wax->FindLine(late))->column);
}

// Edits in a column, recomposed from their paragraph on, give what a fresh
// composition gives.
TEST_F(FrameColumnsTest, EditsInColumnsMatchAFreshComposition) {
    const UIDRef story = ColumnStory(Paragraphs(40), 5, 2, 600);
    auto wax = Wax(story);
    wax->Recompose();
    const int32 full = wax->GetLastComposedUnits();
    ASSERT_FALSE(wax->IsOverset());
    // In the second column of the last frame used, then early in the first.
    const int32 lastFrame = wax->GetFrameIndexOfTextIndex(full - 1);
    ASSERT_GT(lastFrame, 1);
    const int32 late = wax->GetLine(wax->GetLineCount() - 3)->start + 2;
    ASSERT_EQ(wax->GetLine(wax->FindLine(late))->column, 1);
    for (int32 at : {late, 5}) {
        t->Insert(story, at, "zz");
        wax->Recompose();
        if (at == late) {
            EXPECT_LT(wax->GetLastComposedUnits(), full / 5);
        }
        const UIDRef fresh =
            t->Story(t->Model(story)->CopyText(0, t->Model(story)->TotalLength() - 1).ToUTF8());
        for (const UIDRef& item : t->Frames(fresh, 5, 130, 600))
            ASSERT_EQ(SetColumns(item, 2, 10), kSuccess);
        ASSERT_EQ(wax->GetLineCount(), Wax(fresh)->GetLineCount());
        for (int32 i = 0; i < wax->GetLineCount(); ++i) {
            const ComposedLine* a = wax->GetLine(i);
            const ComposedLine* b = Wax(fresh)->GetLine(i);
            ASSERT_EQ(a->start, b->start) << "line " << i;
            ASSERT_EQ(a->column, b->column) << "line " << i;
            ASSERT_EQ(a->bounds, b->bounds) << "line " << i;
        }
        EXPECT_EQ(FrameStarts(story), FrameStarts(fresh));
    }
}

TEST_F(FrameColumnsTest, TheColumnsCommandUndoesAndRefusesWhatAFrameCannotHold) {
    const UIDRef story = t->Story(Paragraphs(3));
    const UIDRef item = t->Frame(story, PMRect(0, 0, 200, 300));
    SetTextFrameColumnsCmd three;
    three.SetItemList(UIDList(item));
    three.SetColumns(3, 10);
    ASSERT_EQ(ProcessAndUndo(three,
                             [&] {
                                 InterfacePtr<ITextFrameColumn> frame(t->FrameObject(item),
                                                                      IID_ITEXTFRAMECOLUMN);
                                 EXPECT_EQ(frame->GetColumnCount(), 3);
                                 EXPECT_EQ(frame->GetColumnBounds(2), PMRect(140, 0, 200, 300));
                                 EXPECT_EQ(frame->GetColumnBounds(3), PMRect());
                             }),
              kSuccess);

    const UIDRef picture = b->GraphicFrame(PMRect(300, 0, 400, 100), PMRect(300, 0, 400, 100));
    const UIDRef locked = t->Frame(t->Story("x"), PMRect(0, 400, 200, 500));
    b->Lock(locked);
    const std::string before = Saved();
    struct Case {
        const char* name;
        UIDRef target;
        int32 count;
        PMReal gutter;
        ErrorCode error;
    };
    const Case cases[] = {
        {"no columns", item, 0, 10, kInvalidParameterError},
        {"too many columns", item, kMaxFrameColumns + 1, 0, kInvalidParameterError},
        {"a negative gutter", item, 2, -1, kInvalidParameterError},
        {"a gutter of no number", item, 2, std::numeric_limits<double>::quiet_NaN(),
         kInvalidParameterError},
        {"gutters that fill the frame", item, 3, 100, kInvalidParameterError},
        {"a graphic frame", picture, 2, 10, kInvalidParameterError},
        {"a locked frame", locked, 2, 10, kCommandNotAllowed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetColumns(c.target, c.count, c.gutter), c.error) << c.name;
        EXPECT_EQ(Saved(), before) << c.name;
    }
}

// A vertical story's columns stand one under the other.
TEST_F(FrameColumnsTest, AVerticalFramesColumnsStandOneUnderTheOther) {
    const UIDRef story = t->Story(std::string(120, 'a'), 1);
    const UIDRef item = t->Frame(story, PMRect(0, 0, 100, 130));
    ASSERT_EQ(SetColumns(item, 2, 10), kSuccess);
    auto wax = Wax(story);
    ASSERT_GE(wax->GetLineCount(), 2);
    for (int32 i = 0; i < wax->GetLineCount(); ++i) {
        const ComposedLine* line = wax->GetLine(i);
        EXPECT_EQ(line->bounds.Top(), 70 * line->column) << "line " << i;
        EXPECT_EQ(line->bounds.Bottom(), 70 * line->column + 60) << "line " << i;
    }
    // The first column's lines fill it from the right before the second's.
    EXPECT_EQ(wax->GetLine(0)->column, 0);
    EXPECT_EQ(wax->GetLine(wax->GetLineCount() - 1)->column, 1);
    EXPECT_EQ(wax->GetLine(0)->bounds.Right(), 100);
}

// A frame of one column saves as frames always did; columns are kept in
// the file and checked when it is read.
TEST_F(FrameColumnsTest, ColumnsInTheSavedDocument) {
    const UIDRef story = t->Story(Paragraphs(2));
    const UIDRef item = t->Frame(story, PMRect(0, 0, 200, 300));
    const std::string single = Saved();
    ASSERT_EQ(SetColumns(item, 3, 7.5), kSuccess);
    const std::string saved = Saved();
    // The columns follow the frame's own bytes: a count, then the gutter.
    const std::string columns = "03000000"
                                "0000000000001e40";
    const size_t at = saved.find(columns + "\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(std::string(saved).erase(at, columns.size()), single);

    auto loaded = qhost::ParseDataBase(saved, "document", app->Model(), nullptr);
    ASSERT_TRUE(loaded.db) << loaded.error;
    InterfacePtr<ITextFrameColumn> frame(loaded.db.get(), t->FrameObject(item).GetUID(),
                                         IID_ITEXTFRAMECOLUMN);
    EXPECT_EQ(frame->GetColumnCount(), 3);
    EXPECT_EQ(frame->GetColumnGutter(), 7.5);
    EXPECT_EQ(RoundTrip(), saved);

    for (const char* bad : {"00000000", "29000000"}) {
        std::string damaged = saved;
        damaged.replace(at, 8, bad);
        auto refused = qhost::ParseDataBase(damaged, "document", app->Model(), nullptr);
        EXPECT_FALSE(refused.db) << bad;
    }
}

} // namespace
