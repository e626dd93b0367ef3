// The frame-creation panel: named frames filled from a table column, fitted
// and widened, the picks, and the refusals that leave the document as it was.

#include "ItemDialogFixture.h"
#include "host/text/editing/TextSelection.h"
#include "items/ItemDialogIDs.h"
#include "items/NamedFrameTexts.h"

namespace {

using qtest::ItemDialogFixture;

// The panel finds its frames by the name typed in SetUp, so a test changes which items are filled
// by naming or renaming them, not by selecting them.
class CreatFramesPanelTest : public ItemDialogFixture {
protected:
    // A table whose second column reads 甲, (empty), 丙 and three frames named
    // "cell": two on the first page, the one made last on top of the page.
    void SetUp() override {
        ItemDialogFixture::SetUp();
        const UIDRef host = t->Story("table:");
        t->Frame(host, {300, 300, 500, 500});
        // The table follows the six characters of its host text and has 3 rows and 2 columns. Row
        // 1 of the second column is left unset, which puts an empty text between two filled ones.
        table = t->Table(host, 6, 3, 2);
        t->CellText(table, 0, 1, "甲");
        t->CellText(table, 2, 1, "丙");
        // The third frame gets the highest place, y 40 against 100 and 150, so order of creation
        // and order of position differ and a test can tell them apart.
        for (const PMRect& r :
             {PMRect(50, 100, 150, 130), PMRect(50, 150, 150, 180), PMRect(50, 40, 150, 70)}) {
            stories.push_back(t->Story("old text"));
            frames.push_back(t->Frame(stories.back(), r));
            b->Name(frames.back(), "cell");
        }
        panel = ShowPluginPanel(kCreatFramesPanelResourceID, kCreatFramesPanelWidgetID);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(qhost::ui::TypeText(panel, kCreatNameWidgetID, "cell"));
        // Alerts raised during the setup are dropped, so a test's first TakeAlerts gives just its
        // own.
        TakeAlerts();
    }
    // Selects a single cell, row 0 of the column, and clicks the pick button. That is enough to
    // pick the column: the insert then uses the texts of its other rows too.
    void PickColumn(int32 col) {
        InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
        ASSERT_TRUE(cells && cells->Select(table.GetUID(), GridArea{0, col, 1, col + 1}));
        ASSERT_TRUE(qhost::ui::Click(panel, kCreatPickColumnWidgetID));
    }
    std::string Text(int32 i) const {
        std::string s = t->Text(stories[static_cast<size_t>(i)]);
        return s.substr(0, s.size() - 1); // the final paragraph end
    }
    std::string WidgetText(WidgetID id) const {
        InterfacePtr<IPanelControlData> data(panel, IID_IPANELCONTROLDATA);
        return GetWidgetText(data, id).GetPlatformString();
    }

    UIDRef table;
    // Parallel lists: stories[i] is the text shown in frames[i].
    std::vector<UIDRef> stories, frames;
    IControlView* panel = nullptr;
};

TEST_F(CreatFramesPanelTest, ColumnTextsFillTheNamedFramesInUIDOrderAsOneStep) {
    ASSERT_TRUE(qhost::ui::Click(panel, kCreatCountWidgetID));
    EXPECT_EQ(WidgetText(kCreatCountTextWidgetID), "3");
    PickColumn(1);
    EXPECT_EQ(WidgetText(kCreatColumnTextWidgetID),
              "TableUID: " + std::to_string(table.GetUID().Get()) + "  Col: 1");
    const size_t steps = Steps();
    // Three rows meet three frames: row 0 fills frames[0], the empty row 1 wipes the old text from
    // frames[1] and row 2 fills frames[2].
    ASSERT_TRUE(qhost::ui::Click(panel, kCreatInsertTextsWidgetID));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStep(), "insertstring");
    // By UID, not by position: the frame on top was made last.
    EXPECT_EQ(Text(0), "甲");
    EXPECT_EQ(Text(1), ""); // the empty middle cell leaves only the final paragraph end
    EXPECT_EQ(Text(2), "丙");
    EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(CreatFramesPanelTest, RefusalsLeaveTheDocumentByteIdentical) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string alert; // empty: a silent roll-back
    };
    // The first case needs a panel on which no column was picked, so it has to stay ahead of the
    // others, which click the pick button. The fourth frame makes 4 names for 3 texts. The
    // rectangle takes over the name of frames[2], so the count is still 3 and the refusal comes
    // from the kind of item.
    const Case cases[] = {
        {"no column picked", [] {}, "No Contents"},
        {"a picked cell outside any table",
         [&] {
             PickColumn(1);
             InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
             cells->Deselect();
             ASSERT_TRUE(qhost::ui::Click(panel, kCreatPickColumnWidgetID));
         },
         "Wrong"},
        {"a fourth named frame",
         [&] {
             PickColumn(1);
             b->Name(t->Frame(t->Story("x"), {0, 0, 9, 9}), "cell");
         },
         "Wrong"},
        {"a named item that is no text frame",
         [&] {
             PickColumn(1);
             b->Name(frames[2], "other");
             b->Name(b->Rect({0, 600, 20, 620}), "cell");
         },
         ""},
        {"a named frame threaded on into another",
         [&] {
             PickColumn(1);
             t->Frame(stories[1], {200, 150, 300, 180});
         },
         "threaded to other frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two counts are kept: built, from before setUp, is where the loop at the end undoes to,
        // and steps, from after it, is what a refused insert must leave as it is.
        const size_t built = Steps();
        c.setUp();
        // Drops what setUp itself may have raised, so that the alert expected below comes from the
        // insert click.
        TakeAlerts();
        const std::string before = Saved();
        const size_t steps = Steps();
        ASSERT_TRUE(qhost::ui::Click(panel, kCreatInsertTextsWidgetID));
        EXPECT_TRUE(Saved() == before);
        EXPECT_EQ(Steps(), steps);
        const auto alerts = TakeAlerts();
        if (c.alert.empty()) {
            EXPECT_TRUE(alerts.empty());
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_NE(alerts[0].find(c.alert), std::string::npos) << alerts[0];
        }
        EXPECT_EQ(Text(1), "old text");
        while (Steps() > built)
            ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    }
}

TEST_F(CreatFramesPanelTest, ClearingKeepsTheFinalParagraphEndAndNeverTouchesOtherFrames) {
    // A story made from an empty string still has its paragraph end. Clearing it succeeds and
    // leaves that one character.
    const UIDRef one = t->Story("");
    const UIDRef single = t->Frame(one, {0, 300, 50, 320});
    EXPECT_EQ(qtest::InSequence([&] { return ClearFrameStoryText(single); }), kSuccess);
    EXPECT_EQ(t->Text(one), "\r");
    // A second frame on the same story makes frames[0] part of a thread, so clearing it is refused
    // with an error of its own and the text stays. An item that holds no text gives kFailure
    // instead.
    t->Frame(stories[0], {200, 100, 300, 130});
    EXPECT_EQ(qtest::InSequence([&] { return ClearFrameStoryText(frames[0]); }),
              kThreadedFrameError);
    EXPECT_EQ(Text(0), "old text");
    EXPECT_EQ(qtest::InSequence([&] {
                  return ClearFrameStoryText(b->Rect({0, 0, 5, 5}));
              }),
              kFailure);
}

TEST_F(CreatFramesPanelTest, WidthKeepsTopLeftAndHeightAndFitFollowsTheText) {
    ASSERT_TRUE(qhost::ui::TypeText(panel, kCreatWidthWidgetID, "240"));
    ASSERT_TRUE(qhost::ui::Click(panel, kCreatSetWidthWidgetID));
    EXPECT_EQ(LastStep(), "CreatFrames");
    const PMRect r = GetItemBounds(frames[0], 0);
    // frames[0] was made as 50, 100, 150, 130: its corner and its height of 30 stay, and the width
    // goes from 100 to 240.
    EXPECT_POINT(r.LeftTop(), 50, 100);
    EXPECT_NEAR(r.Width(), 240, 0.01);
    EXPECT_NEAR(r.Height(), 30, 0.01);

    ASSERT_TRUE(qhost::ui::Click(panel, kCreatFitWidgetID));
    EXPECT_EQ(LastStep(), "fit");
    // One line of text: the frames fit it in height, from the same top-left corner.
    for (const UIDRef& f : frames) {
        // The frames were made 30 high, so a height under 29 shows that the fit shrank them.
        EXPECT_LT(GetItemBounds(f, 0).Height(), 29);
        EXPECT_NEAR(GetItemBounds(f, 0).Left(), 50, 0.01);
    }

    // A name nobody carries: nothing to do, and done.
    ASSERT_TRUE(qhost::ui::TypeText(panel, kCreatNameWidgetID, "Cell"));
    // Cell differs from cell only in its capital, and names are matched by case, so the count is 0
    // and setting the width changes nothing.
    ASSERT_TRUE(qhost::ui::Click(panel, kCreatCountWidgetID));
    EXPECT_EQ(WidgetText(kCreatCountTextWidgetID), "0");
    const std::string before = Saved();
    ASSERT_TRUE(qhost::ui::Click(panel, kCreatSetWidthWidgetID));
    EXPECT_TRUE(Saved() == before);
}

TEST_F(CreatFramesPanelTest, TheArrowPickTakesExactlyOneSelectedItem) {
    b->Select({frames[0]});
    ASSERT_TRUE(qhost::ui::Click(panel, kCreatPickArrowWidgetID));
    EXPECT_EQ(WidgetText(kCreatArrowTextWidgetID),
              "Arrow: " + std::to_string(frames[0].GetUID().Get()));
    b->Select({frames[0], frames[1]});
    ASSERT_TRUE(qhost::ui::Click(panel, kCreatPickArrowWidgetID));
    // A pick with two items selected also wipes the text left by the earlier pick.
    EXPECT_EQ(WidgetText(kCreatArrowTextWidgetID), "");
    // No alerts were taken since SetUp, so a single entry also shows that the first pick raised
    // none.
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Wrong"});
}

} // namespace
