// The remove-frames dialog: which stories lose their frames for a limit, the
// field's value cut towards zero, cancelling, and the one step "remove".

#include "ItemDialogFixture.h"
#include "frame/ui/WidgetUtils.h"
#include "host/ui/Alerts.h"
#include "items/ItemDialogIDs.h"
#include "items/ItemsServices.h"

#include <vector>

namespace {

using qtest::ItemDialogFixture;

bool Exists(IDataBase* db, const UIDRef& item) {
    return db->GetBoss(item.GetUID()) != nullptr;
}

class RemoveFramesDialogTest : public ItemDialogFixture {
protected:
    // An empty story in one frame, one of total length 12 ("eleven char" and
    // its end) in three threaded frames, one of length 30 in one frame.
    void SetUp() override {
        ItemDialogFixture::SetUp();
        empty = t->Frame(t->Story(""), {0, 0, 100, 50});
        threaded = t->Frames(t->Story("eleven char"), 3, 40, 14);
        longer = t->Frame(t->Story(std::string(29, 'x')), {0, 400, 300, 450});
    }
    int32 Remaining() const {
        int32 n = Exists(db, empty) + Exists(db, longer);
        for (const UIDRef& f : threaded)
            n += Exists(db, f);
        return n;
    }
    // Types the limit and clicks OK.
    void RunDialog(const std::string& limit) {
        IControlView* panel = Open(kRemoveFramesDialogResourceID);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(qhost::ui::TypeText(panel, kRemoveFramesLimitWidgetID, limit));
        ASSERT_TRUE(qhost::ui::Click(panel, kOKButtonWidgetID));
        EXPECT_FALSE(dialog->IsOpen());
    }

    UIDRef empty, longer;
    std::vector<UIDRef> threaded;
};

TEST_F(RemoveFramesDialogTest, StoriesUpToTheLimitLoseEveryFrameOfTheirThread) {
    struct Case {
        const char* limit;
        int32 remaining;
    };
    // 5 frames: 1 of the empty story, 3 of the threaded one, 1 of the long one.
    const Case cases[] = {{"0", 5},  {"-0.5", 5}, {"1", 4}, {"1.9", 4},
                          {"11", 4}, {"12", 1},   {"30", 0}};
    ASSERT_EQ(threaded.size(), 3u);
    const std::string before = Saved();
    const size_t steps = Steps();
    for (const Case& c : cases) {
        RunDialog(c.limit);
        EXPECT_EQ(Remaining(), c.remaining) << "limit " << c.limit;
        EXPECT_EQ(Exists(db, threaded[0]), Exists(db, threaded[2])) << c.limit;
        if (Steps() > steps) {
            EXPECT_EQ(LastStep(), "remove");
            EXPECT_EQ(app->Processor().Undo(db), kSuccess);
        }
        EXPECT_TRUE(Saved() == before) << "limit " << c.limit;
    }
}

TEST_F(RemoveFramesDialogTest, ACancelledProgressBarPutsEveryFrameBack) {
    const std::string before = Saved();
    const size_t steps = Steps();
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    ui->PushProgressCancel(2);
    RunDialog("100");
    EXPECT_EQ(Remaining(), 5);
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(RemoveFramesDialogTest, CancelRemovesNothing) {
    const std::string before = Saved();
    IControlView* panel = Open(kRemoveFramesDialogResourceID);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(qhost::ui::TypeText(panel, kRemoveFramesLimitWidgetID, "100"));
    ASSERT_TRUE(qhost::ui::Click(panel, kCancelButton_WidgetID));
    EXPECT_TRUE(Saved() == before);
}

} // namespace
