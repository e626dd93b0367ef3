// The string-list views: the adapter lists the tree view's own strings under
// its root, and the row manager writes a row's string into the row's text
// widget, for each of the plug-in's two such lists.

#include "frame/ui/lists/StringListViews.h"
#include "frame/FrameIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/UIDriver.h"
#include "support/HostFixture.h"
#include <ostream>

namespace {

using namespace qhost::ui;

struct StringList {
    const char* name;
    ImplementationID adapter, widgetMgr;
    WidgetID textWidget;
};

// Test names and failures show the list's name, not the struct's bytes.
void PrintTo(const StringList& list, std::ostream* out) {
    *out << list.name;
}

class StringListViewsTest : public qtest::HostFixture,
                            public ::testing::WithParamInterface<StringList> {
protected:
    // A tree view carrying the list's adapter and row manager.
    InterfacePtr<IControlView> MakeList(const StringList& l) {
        const ClassID cls = 0x7F3200 + (l.adapter.Get() & 0xFF); // a test boss for the list
        if (!app->Model().classes.Find(cls)) {
            EXPECT_EQ(app->Model().classes.Define({cls,
                                                   kTreeViewWidgetBoss,
                                                   "",
                                                   {{IID_ITREEVIEWHIERARCHYADAPTER, l.adapter},
                                                    {IID_ITREEVIEWWIDGETMGR, l.widgetMgr}}}),
                      kSuccess);
        }
        return InterfacePtr<IControlView>(
            static_cast<IControlView*>(CreateObject(app->Model(), cls, IID_ICONTROLVIEW)));
    }
    // A row with the list's text widget in it.
    InterfacePtr<IControlView> MakeRow(const StringList& l) {
        InterfacePtr<IControlView> row(static_cast<IControlView*>(
            CreateObject(app->Model(), kPanelWidgetBoss, IID_ICONTROLVIEW)));
        InterfacePtr<IControlView> text(static_cast<IControlView*>(
            CreateObject(app->Model(), kStaticTextWidgetBoss, IID_ICONTROLVIEW)));
        text->SetWidgetID(l.textWidget);
        InterfacePtr<IPanelControlData>(row, IID_IPANELCONTROLDATA)->AddWidget(text);
        return row;
    }
    static std::string TextOf(const NodeID& node) {
        const auto* item = NodeCast<stylistNodeID>(node);
        return item ? item->GetText().GetPlatformString() : "<not a string node>";
    }
};

TEST_P(StringListViewsTest, ListsTheStringsAndWritesEachIntoItsRow) {
    const StringList& l = GetParam();
    InterfacePtr<IControlView> list = MakeList(l);
    ASSERT_TRUE(list);
    InterfacePtr<ITreeViewHierarchyAdapter> adapter(list, IID_ITREEVIEWHIERARCHYADAPTER);
    InterfacePtr<IStringListData> strings(list, IID_ISTRINGLISTDATA);
    ASSERT_TRUE(adapter && strings);

    const NodeID root = adapter->GetRootNode();
    EXPECT_EQ(TextOf(root), "Root");
    EXPECT_EQ(adapter->GetNumChildren(root), 0); // no strings yet
    strings->SetStringList({PMString("甲乙"), PMString("Second")});
    ASSERT_EQ(adapter->GetNumChildren(root), 2);
    EXPECT_TRUE(adapter->ShouldAddNthChild(root, 1));
    EXPECT_EQ(TextOf(adapter->GetNthChild(root, 0)), "甲乙");
    EXPECT_EQ(TextOf(adapter->GetNthChild(root, 1)), "Second");
    EXPECT_EQ(adapter->GetChildIndex(root, adapter->GetNthChild(root, 1)), 1);

    InterfacePtr<ITreeViewWidgetMgr> rows(list, IID_ITREEVIEWWIDGETMGR);
    InterfacePtr<IControlView> row = MakeRow(l);
    InterfacePtr<IPanelControlData> widgets(row, IID_IPANELCONTROLDATA);
    InterfacePtr<ITextControlData> text(widgets->FindWidget(l.textWidget, 9), IID_ITEXTCONTROLDATA);
    ASSERT_TRUE(rows && text);
    EXPECT_TRUE(rows->ApplyDataToWidget(adapter->GetNthChild(root, 0), widgets, 0));
    EXPECT_EQ(text->GetString(), PMString("甲乙"));
    // A node of another kind leaves the row as it is.
    EXPECT_TRUE(rows->ApplyDataToWidget(IntNodeID::Create(1), widgets, 0));
    EXPECT_EQ(text->GetString(), PMString("甲乙"));
}

INSTANTIATE_TEST_SUITE_P(
    BothLists, StringListViewsTest,
    ::testing::Values(StringList{"PageItems", kPageitemTreeViewAdapterImpl,
                                 kPageitemTVWidgetMgrImpl, kPageitemRowTextWidgetID},
                      StringList{"WLBCmp", kWLBCmpTreeViewAdapterImpl, kWLBCmpTVWidgetMgrImpl,
                                 kWLBCmpRowTextWidgetID}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
