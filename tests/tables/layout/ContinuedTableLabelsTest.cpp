// Continued-table labels: one label frame at the head of every part after
// the first, numbered 1, 2 … or 一, 二 …, rebuilt after the table reflows
// and removed again, each as the label panel's buttons run them.

#include "TableLayoutFixture.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/render/DocumentPages.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/TextIDs.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "tables/TableItemFunctions.h"
#include "tables/WholeTableOperations.h"
#include "tables/layout/ContinuedTableLabels.h"
#include "tables/layout/TableParts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Drives the add, refresh and remove operations on tables threaded through several frames, and
// checks both the labels and the document's saved state. A test builds a table in the fixture's
// `story`, confirms its part count, then runs an operation through Press, which records the undo
// step in `step`. Labels compares the outcome with the table's current layout and reads `story`
// and `style`, so a test that makes its own story must assign it to that member first. Alerts are
// cleared before a refusal is checked, because the whole alert list is compared.
class ContinuedTableLabelsTest : public qtest::TableLayoutFixture {
protected:
    void SetUp() override {
        TableLayoutFixture::SetUp();
        style = b->Style(StyleKind::kObject, "续表标签");
    }
    // The labels' texts, in text order, each with the row of the cell that holds it.
    std::vector<std::string> Labels(const UIDRef& table) const {
        // Besides returning the texts, this helper raises test failures itself for a wrong style
        // or a misplaced anchor, so a call checks placement even where the caller compares only
        // texts.
        std::vector<std::string> out;
        InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
        InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
        const UIDList frames = CollectTableLabelFrames(table);
        for (int32 i = 0; i < frames.Length(); ++i) {
            const UIDRef frame = frames.GetRef(i);
            const UIDRef labelStory = GetFrameStory(frame, nullptr, nullptr);
            std::string label = t->Text(labelStory);
            // The story's closing return is cut, so "续表1\r" is returned as "续表1". The empty test
            // must come first: back() on an empty string is undefined.
            if (!label.empty() && label.back() == '\r') label.pop_back();
            EXPECT_EQ(GetItemObjectStyle(frame), style);
            out.push_back(label);
        }
        // Each label stands at the start of the first body cell of its part.
        K2Vector<int32> starts;
        GetContinuationTextIndices(table, starts);
        // The range runs to the story's total length so that it takes in the text of the cells,
        // where the labels are anchored.
        const auto anchored = notes->ListAnchoredItems({0, t->Model(story)->TotalLength()});
        std::vector<int32> at;
        // Filtering by UID keeps out other anchored items, such as the user's box in the refresh
        // test, whose position is not the start of a continuation part.
        for (const auto& record : anchored)
            if (frames.Contains(notes->GetAnchoredItem(record.inlineItem).GetUID()))
                at.push_back(record.index);
        // Comparing whole lists checks the number and order of the anchors as well as their
        // positions.
        EXPECT_EQ(at, std::vector<int32>(starts.begin(), starts.end()));
        return out;
    }
    ErrorCode Add(const ContinuedLabelOptions& options) {
        return Press([&] { return AddContinuedTableLabels(kDocumentScope, style, options); });
    }
    static ContinuedLabelOptions Options(bool16 numbered, bool16 chinese) {
        return {qtest::W("续表"), numbered, chinese};
    }
    // The object style made in SetUp: Add passes it on, and Labels expects it on the label frames.
    UID style;
};

TEST_F(ContinuedTableLabelsTest, EachContinuationPartGetsItsNumberedLabel) {
    // A 100 pt frame holds the 20 pt header and four body rows, so ten body rows split 4 + 4 + 2:
    // three parts, two of them continuations, starting at rows 5 and 9.
    const UIDRef table = FlowTable(10, 3, 100);
    ASSERT_EQ(Parts(table).size(), 3u);
    const std::string before = Saved();
    struct Case {
        bool16 numbered, chinese;
        std::vector<std::string> labels;
    };
    // The last case asks for Chinese numerals without numbering: the numeral choice then has no
    // effect and both labels read the same.
    const Case cases[] = {{kTrue, kFalse, {"续表1", "续表2"}},
                          {kTrue, kTrue, {"续表一", "续表二"}},
                          {kFalse, kTrue, {"续表", "续表"}}};
    // The cases run on one table with no undo between them, so the second and third meet the
    // labels of the case before.
    for (const Case& c : cases) {
        // Adding again replaces the labels: one set, never two.
        ASSERT_EQ(Add(Options(c.numbered, c.chinese)), kSuccess);
        EXPECT_EQ(step, "Table");
        EXPECT_EQ(Labels(table), c.labels);
    }
    // Each run is one step; undone, the document is as it was.
    for (size_t i = 0; i < std::size(cases); ++i)
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    // Comparing inside EXPECT_TRUE keeps two whole saved documents out of the failure output,
    // which EXPECT_EQ would print.
    EXPECT_TRUE(Saved() == before);
}

TEST_F(ContinuedTableLabelsTest, RefreshFollowsTheTableAndRemoveTakesOnlyLabels) {
    // The same three parts as with three frames; the fourth frame stays empty until rows are added
    // below.
    const UIDRef table = FlowTable(10, 4, 100);
    ASSERT_EQ(Parts(table).size(), 3u);
    // Refreshing a table without labels is nothing to do.
    const std::string bare = Saved();
    ClearAlerts();
    EXPECT_EQ(
        Press([&] { return RefreshContinuedTableLabels(kDocumentScope, Options(kTrue, kTrue)); }),
        kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNoContinuedLabelsMessage});
    EXPECT_TRUE(Saved() == bare);

    // The user's own anchored box in the first cell stays through everything.
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    int32 firstCell = -1;
    // Row 1, column 1 lies in the table's first part, where no label belongs, so the box cannot be
    // confused with a label's anchor.
    text->GetCellTextSpan({1, 1}, &firstCell);
    const UIDRef box = b->Rect(PMRect(400, 400, 410, 410));
    ASSERT_EQ(qtest::InSequence(
                  [&] { return AnchorItemAtTextIndex(t->Model(story), firstCell, box, nullptr); }),
              kSuccess);

    ASSERT_EQ(Add(Options(kTrue, kTrue)), kSuccess);
    ASSERT_EQ(CollectTableLabelFrames(table).Length(), 2);
    // Four more rows: the table now runs into the fourth frame.
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    // Inserted after row 10, the last one, these make fourteen body rows, which split 4 + 4 + 4 +
    // 2 over the four frames.
    ASSERT_EQ(qtest::InSequence([&] {
                  return cmds->InsertRows({10, 4}, Tables::eAfter, 20);
              }),
              kSuccess);
    ASSERT_EQ(Parts(table).size(), 4u);
    ASSERT_EQ(
        Press([&] { return RefreshContinuedTableLabels(kDocumentScope, Options(kTrue, kTrue)); }),
        kSuccess);
    // Refresh is given no style, yet Labels expects the one passed to Add on all three frames, the
    // new third one included.
    EXPECT_EQ(Labels(table), (std::vector<std::string>{"续表一", "续表二", "续表三"}));

    // All the labels go in one step, which undoes and redoes to the byte.
    const std::string labelled = Saved();
    // A batch naming a position that anchors nothing deletes none of it.
    InterfacePtr<IStoryNotes> storyNotes(story, IID_ISTORYNOTES);
    const auto anchoredNow = storyNotes->ListAnchoredItems({0, t->Model(story)->TotalLength()});
    ASSERT_FALSE(anchoredNow.empty());
    EXPECT_EQ(qtest::InSequence([&] {
                  // The first position anchors an item; the second is just past the box's anchor
                  // and holds none. The unchanged document shows that the valid half was not
                  // carried out either.
                  return storyNotes->DeleteAnchoredItems({anchoredNow.back().index, firstCell + 1});
              }),
              kInvalidParameterError);
    EXPECT_TRUE(Saved() == labelled);
    ASSERT_EQ(Press([&] { return RemoveContinuedTableLabels(kDocumentScope); }), kSuccess);
    EXPECT_EQ(CollectTableLabelFrames(table).Length(), 0);
    const std::string unlabelled = Saved();
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == labelled);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_TRUE(Saved() == unlabelled);
    InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
    // Only the box may remain: removal has to tell label frames from other items anchored in the
    // same table.
    const auto left = notes->ListAnchoredItems({0, t->Model(story)->TotalLength()});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(notes->GetAnchoredItem(left[0].inlineItem), box);
    ClearAlerts();
    EXPECT_EQ(Press([&] { return RemoveContinuedTableLabels(kDocumentScope); }), kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNoContinuedLabelsMessage});
}

// A picture to look at, beside the test program: a table of provinces in
// three frames on a page, each continuation part headed by its label.
TEST_F(ContinuedTableLabelsTest, APictureOfTheLabels) {
    story = t->Story("");
    // Rows of 18 pt in frames 220 pt high: twelve fit, the header and eleven body rows, so thirty
    // body rows split 11 + 11 + 8.
    const UIDRef table = t->Table(story, 0, 31, 3, 1, 0, 18, 60);
    const char* head[] = {"序号", "地区", "备注"};
    for (int32 c = 0; c < 3; ++c)
        t->CellText(table, 0, c, head[c]);
    const char* names[] = {"北京", "天津", "河北", "山西", "内蒙古", "辽宁", "吉林", "黑龙江",
                           "上海", "江苏", "浙江", "安徽", "福建",   "江西", "山东", "河南",
                           "湖北", "湖南", "广东", "广西", "海南",   "重庆", "四川", "贵州",
                           "云南", "西藏", "陕西", "甘肃", "青海",   "宁夏"};
    for (int32 r = 1; r <= 30; ++r) {
        t->CellText(table, r, 0, std::to_string(r));
        t->CellText(table, r, 1, names[r - 1]);
    }
    const AttributeBossList font{{kTextAttrFontFamilyBoss, qtest::W("WenQuanYi Micro Hei")}};
    // Applied after the cells are filled, since the range covers only the text present at the time
    // of the call.
    t->ApplyAttributes(story, 0, t->Model(story)->TotalLength(), font);
    t->PointSize(story, 0, t->Model(story)->TotalLength(), 10);
    frames.push_back(t->Frame(story, PMRect(40, 80, 230, 300)));
    frames.push_back(t->Frame(story, PMRect(250, 80, 440, 300)));
    frames.push_back(t->Frame(story, PMRect(40, 360, 230, 580)));
    ASSERT_EQ(Parts(table).size(), 3u);
    ASSERT_EQ(Add(Options(kTrue, kTrue)), kSuccess);
    // The labels' text in the table's font, as the label style's text
    // settings would give it.
    const UIDList labels = CollectTableLabelFrames(table);
    ASSERT_EQ(labels.Length(), 2);
    // Each label has a story of its own, which the attributes set on the table's story do not
    // reach.
    for (int32 i = 0; i < labels.Length(); ++i) {
        const UIDRef labelStory = GetFrameStory(labels.GetRef(i), nullptr, nullptr);
        t->ApplyAttributes(labelStory, 0, t->Model(labelStory)->TotalLength(), font);
        t->PointSize(labelStory, 0, t->Model(labelStory)->TotalLength(), 10);
    }
    // Checked again because labels and their restyled text could have changed how the rows break.
    ASSERT_EQ(Parts(table).size(), 3u);
    EXPECT_EQ(Labels(table), (std::vector<std::string>{"续表一", "续表二"}));
    const std::filesystem::path out = std::filesystem::path(QUORVANE_BINARY_DIR) / "tests" / "out";
    std::filesystem::create_directories(out);
    qhost::RenderOptions options;
    options.resolution = 144;
    ASSERT_EQ(qhost::RenderDocument(doc, options, (out / "table-labels.png").string()), kSuccess);

    // Ten more rows and a fourth frame: refreshed, the table has three labels.
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    ASSERT_EQ(qtest::InSequence([&] {
                  return cmds->InsertRows({30, 10}, Tables::eAfter, 18);
              }),
              kSuccess);
    for (int32 r = 31; r <= 40; ++r)
        t->CellText(table, r, 0, std::to_string(r));
    // The new rows' numbers were typed after the first pass, so font and size are applied again
    // over the longer text.
    t->ApplyAttributes(story, 0, t->Model(story)->TotalLength(), font);
    t->PointSize(story, 0, t->Model(story)->TotalLength(), 10);
    // Forty body rows need this frame: three frames hold thirty-three, and the remaining seven
    // form the fourth part.
    frames.push_back(t->Frame(story, PMRect(250, 360, 440, 580)));
    ASSERT_EQ(Parts(table).size(), 4u);
    ASSERT_EQ(
        Press([&] { return RefreshContinuedTableLabels(kDocumentScope, Options(kTrue, kTrue)); }),
        kSuccess);
    // Collected afresh, since the earlier list has two frames and the refreshed table has three.
    const UIDList refreshed = CollectTableLabelFrames(table);
    for (int32 i = 0; i < refreshed.Length(); ++i) {
        const UIDRef labelStory = GetFrameStory(refreshed.GetRef(i), nullptr, nullptr);
        t->ApplyAttributes(labelStory, 0, t->Model(labelStory)->TotalLength(), font);
        t->PointSize(labelStory, 0, t->Model(labelStory)->TotalLength(), 10);
    }
    EXPECT_EQ(Labels(table), (std::vector<std::string>{"续表一", "续表二", "续表三"}));
    ASSERT_EQ(qhost::RenderDocument(doc, options, (out / "table-labels-refreshed.png").string()),
              kSuccess);
    ASSERT_EQ(Press([&] { return RemoveContinuedTableLabels(kDocumentScope); }), kSuccess);
    ASSERT_EQ(qhost::RenderDocument(doc, options, (out / "table-labels-removed.png").string()),
              kSuccess);
}

TEST_F(ContinuedTableLabelsTest, RefusalsLeaveTheDocumentAsItWas) {
    // This table does run on, so the style alone is the reason for the first refusal.
    FlowTable(10, 3, 100);
    const std::string before = Saved();
    InterfacePtr<IStyleTable> styles(
        StyleTableUtils::QueryStyleTable(doc->GetDocWorkSpace(), IID_IOBJECTSTYLETABLE));
    const UID builtIn = styles->GetAllStyles()[0];
    ClearAlerts();
    EXPECT_EQ(Press([&] {
                  return AddContinuedTableLabels(kDocumentScope, builtIn, Options(kTrue, kFalse));
              }),
              kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kDefaultObjectStyleMessage});
    // An empty `step` means that the refused run left no new undo step.
    EXPECT_EQ(step, "");
    EXPECT_TRUE(Saved() == before);

    // A table that does not run on gets no label.
    story = t->Story("");
    // Three rows fit in one 300 pt frame, so there is no continuation part to label.
    const UIDRef shortTable = t->Table(story, 0, 3, 2, 1);
    t->Frames(story, 1, 200, 300);
    InterfacePtr<ITableTextContainer> text(shortTable, IID_ITABLETEXTCONTAINER);
    int32 start = -1;
    text->GetCellTextSpan({1, 0}, &start);
    InterfacePtr<ITextSelection> selection(doc, IID_ITEXTSELECTION);
    // The first table is still in the document and could take labels, so the caret and the
    // selection scope single out the short one.
    ASSERT_TRUE(selection->SelectCaret(story.GetUID(), start));
    // Saved after the second table is built and the caret placed, so that only the refused run
    // could make a difference.
    const std::string single = Saved();
    ClearAlerts();
    EXPECT_EQ(
        Press([&] {
            return AddContinuedTableLabels({kFalse, kFalse, kTrue}, style, Options(kTrue, kFalse));
        }),
        kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNoContinuedPartsMessage});
    EXPECT_TRUE(Saved() == single);
    selection->Deselect();
    ClearAlerts();
    // Without a selection the same scope finds no table, although the document holds two, and the
    // message differs from that for a table in one part.
    EXPECT_EQ(
        Press([&] {
            return AddContinuedTableLabels({kFalse, kFalse, kTrue}, style, Options(kTrue, kFalse));
        }),
        kFailure);
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{kNoTableInScopeMessage});
}

} // namespace
