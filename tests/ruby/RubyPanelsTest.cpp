// The ruby palettes as the user works them: scope buttons follow the text
// selection, the vertical-ruby button opens its panel, the polyphonic list
// follows the selected character and a clicked reading becomes its ruby.

#include "RubyTestSupport.h"
#include "chinese/PolyphonicRuby.h"
#include "chinese/RubyPanel.h"
#include "chinese/RubyWorkers.h"
#include "chinese/VerticalRuby.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/text/editing/TextSelection.h"
#include "host/ui/UIDriver.h"

#include <gtest/gtest.h>

namespace {

using qhost::ui::Click;
using qhost::ui::PanelManager;
using rubytest::RubyAt;

// Panels are opened through the panel manager and worked by clicks, while the text selection is
// changed on the document. The tests then check that the widgets have followed, without asking a
// panel to refresh.
class RubyPanelsTest : public qtest::TextFixture {
protected:
    // The panel has to be shown before it can be looked up. The result may be null, so callers
    // assert it before using it.
    IControlView* Show(RsrcID resource, WidgetID id) {
        ShowPanel(kQuorvanePluginID, resource, id);
        return PanelManager()->GetPanelFromWidgetID(id);
    }
    void Select(const UIDRef& story, int32 start, int32 end) {
        InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION);
        ASSERT_TRUE(text->Select(story.GetUID(), {start, end}));
    }
    // Reads the state from the panel's control data, so the panel passed in must not be null.
    static bool Enabled(IControlView* panel, WidgetID id) {
        InterfacePtr<IPanelControlData> data(panel, IID_IPANELCONTROLDATA);
        return IsWidgetEnabled(data, id);
    }
};

TEST_F(RubyPanelsTest, ScopeButtonsFollowTheTextSelection) {
    const UIDRef story = t->Story("中文");
    IControlView* panel = Show(kRubyPanelResource, kRubyPanelWidgetID);
    ASSERT_TRUE(panel);
    const WidgetID storyScope = kRubyStoryRadioWidgetID;
    const WidgetID selectionScope = kRubySelectionRadioWidgetID;
    // With no text selection there is neither a story nor a range to work on, so both scopes start
    // disabled.
    EXPECT_FALSE(Enabled(panel, storyScope));
    EXPECT_FALSE(Enabled(panel, selectionScope));
    Select(story, 0, 0);
    EXPECT_TRUE(Enabled(panel, storyScope)) << "a caret gives the story";
    EXPECT_FALSE(Enabled(panel, selectionScope));
    Select(story, 0, 2);
    EXPECT_TRUE(Enabled(panel, selectionScope));
    // The order of these selections matters: the first caret left the selection scope disabled,
    // but this one comes after a range.
    Select(story, 1, 1);
    EXPECT_TRUE(Enabled(panel, selectionScope)) << "a caret after a range leaves it enabled";
    InterfacePtr<ITextSelection>(doc, IID_ITEXTSELECTION)->Deselect();
    EXPECT_FALSE(Enabled(panel, storyScope));

    ASSERT_TRUE(Click(panel, kRubyVerticalPanelWidgetID));
    EXPECT_TRUE(PanelManager()->IsPanelWithWidgetIDShown(kVRubyPanelWidgetID));
}

TEST_F(RubyPanelsTest, TheReadingListFollowsTheSelectionAndAppliesAClickedReading) {
    const UIDRef story = t->Story("银行");
    RubyOverrides none;
    auto m = t->Model(story);
    ASSERT_EQ(qtest::InSequence([&] { return AddCharRubyInStory(m, RubyOptions(), none); }),
              kSuccess);
    IControlView* panel = Show(kMultitonePanelResource, kMultitonePanelWidgetID);
    ASSERT_TRUE(panel);
    IControlView* list = qhost::ui::FindWidget(panel, kMultitoneListWidgetID);
    ASSERT_TRUE(list);
    // The panel opens before anything is selected, so the list starts without rows.
    EXPECT_EQ(qhost::ui::TreeRowCount(list), 0);
    Select(story, 1, 2);
    // The expected rows come from the reading table itself, so the test does not fix how many
    // readings 行 has.
    const auto readings = MutiRubyData::GetRuby(U'行');
    ASSERT_GT(readings.size(), 1u);
    ASSERT_EQ(qhost::ui::TreeRowCount(list), static_cast<int32>(readings.size()));
    // The row of the reading háng.
    int32 row = -1;
    // The row is looked up by its text, so the order of the readings in the table does not matter.
    for (size_t i = 0; i < readings.size(); ++i)
        if (readings[i] == U"háng") row = static_cast<int32>(i);
    // Stops here if háng is not among the readings, before -1 is used as a row.
    ASSERT_GE(row, 0);
    ASSERT_TRUE(Click(qhost::ui::TreeRow(list, row), kMultitoneRowTextWidgetID));
    EXPECT_EQ(RubyAt(m, 1), "háng");
    // Two characters have no single list of readings, so the rows must go away again.
    Select(story, 0, 2);
    EXPECT_EQ(qhost::ui::TreeRowCount(list), 0);
}

TEST_F(RubyPanelsTest, VerticalRubyScopeIsTheSelectionOrTheSelectedFramesStories) {
    const UIDRef threaded = t->Story("中文");
    // Two frames hold one story, which lets the last check tell a count of stories from a count of
    // frames.
    const std::vector<UIDRef> frames = t->Frames(threaded, 2, 100, 100);
    const UIDRef other = t->Story("汉字");
    IControlView* view = Show(kVRubyPanelResource, kVRubyPanelWidgetID);
    ASSERT_TRUE(view);
    InterfacePtr<IPanelControlData> panel(view, IID_IPANELCONTROLDATA);
    // The threaded story counts once despite its two frames, and the second story counts although
    // it was given no frame.
    EXPECT_EQ(CollectVerticalRubyStories(panel).Length(), 2) << "all stories by default";
    ASSERT_TRUE(Click(view, kVRubySelectionWidgetID));
    EXPECT_EQ(CollectVerticalRubyStories(panel).Length(), 0) << "nothing selected";
    Select(other, 0, 1);
    UIDList selected = CollectVerticalRubyStories(panel);
    ASSERT_EQ(selected.Length(), 1);
    // The range lies in the second story, so the scope must follow the selection and not simply
    // take the first story.
    EXPECT_EQ(selected.GetRef(0), other);
    // A caret counts as no text: the selected frames' stories, each once.
    Select(other, 1, 1);
    InterfacePtr<ILayoutSelection> layout(doc, IID_ILAYOUTSELECTION);
    UIDList items(frames[0]);
    items.Append(frames[1].GetUID());
    layout->Select(items, frames[0].GetUID());
    // With the text deselected only the two frames are left to set the scope. Both belong to the
    // same story, so the list must have one entry, not two.
    InterfacePtr<ITextSelection>(doc, IID_ITEXTSELECTION)->Deselect();
    selected = CollectVerticalRubyStories(panel);
    ASSERT_EQ(selected.Length(), 1);
    EXPECT_EQ(selected.GetRef(0), threaded);
}

} // namespace
