// The style and swatch drop-downs set up on the front document's style
// tables and swatch list.

#include "frame/ui/WidgetUtils.h"
#include "host/model/SwatchInterfaces.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Resources.h"
#include "host/ui/UIDriver.h"
#include "support/ModelFixture.h"

#include <nlohmann/json.hpp>

namespace {

using namespace qhost::ui;

// Drives the drop-down helpers against a small panel built from JSON and a model document, and
// compares the result with the document's own style tables and swatch list. The helpers find a
// widget by ID in the panel, take the workspace from the front document, bind the widget to it and
// choose an entry. Init and Fill differ in what they list and in their fallback: Init offers
// styles and falls back to the table's default, while Fill also lists groups and falls back to the
// first entry. Expected values are read from the model at run time, so the tests don't depend on
// which styles or swatches a new document starts with.
constexpr WidgetID kStyles = 0x7F4001, kOtherStyles = 0x7F4002, kSwatches = 0x7F4003,
                   kPlain = 0x7F4004, kMissing = 0x7F4FFF;

class StyleAndSwatchDropDownTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The JSON gives widget IDs in decimal: 8339457 is 0x7F4001, kStyles, and the next three
        // follow in order up to kPlain. Change both together. kStyles sits one panel deeper than
        // the others, so finding it takes a search below the top level. No widget has the ID
        // kMissing.
        const auto views = nlohmann::json::parse(R"({"views": [{"resource": 777101,
          "class": "kPanelWidgetBoss", "widget": 8388610, "children": [
          {"class": "kPanelWidgetBoss", "children": [
            {"class": "kStyleDropDownWidgetBoss", "widget": 8339457}]},
          {"class": "kStyleDropDownWidgetBoss", "widget": 8339458},
          {"class": "kSwatchDropDownWidgetBoss", "widget": 8339459},
          {"class": "kDropDownListWidgetBoss", "widget": 8339460, "items": ["a"]}]}]})");
        std::string why;
        // The view definition has to be registered under its resource number before
        // CreateViewFromResource can find it below.
        ASSERT_TRUE(qhost::ResourceSectionHandlers()["views"](views["views"], why)) << why;
        view = InterfacePtr<IControlView>(CreateViewFromResource(777101, 0x2E4D00));
        ASSERT_TRUE(view);
        panel = InterfacePtr<IPanelControlData>(view, IID_IPANELCONTROLDATA);
    }
    void TearDown() override {
        // The interfaces are released before the base fixture tears down, so no reference to the
        // view is still held at that point.
        panel.reset();
        view.reset();
        ModelFixture::TearDown();
    }
    InterfacePtr<IStyleDropDown> Styles(WidgetID id) const {
        return InterfacePtr<IStyleDropDown>(FindWidget(view, id), IID_ISTYLEDROPDOWN);
    }
    UID DefaultStyle(StyleKind kind) const {
        InterfacePtr<IStyleTable> table(b->StyleTable(kind), IID_ISTYLETABLE);
        return table->GetDefaultStyleUID();
    }
    InterfacePtr<ISwatchList> Swatches() const { return {doc, IID_ISWATCHLIST}; }

    InterfacePtr<IControlView> view;
    InterfacePtr<IPanelControlData> panel;
};

// Every case runs on the same widget, so each starts from the choice of the case before. The zero
// UID follows the nested style, for example, so the default it expects must really be chosen and
// cannot be left over.
TEST_F(StyleAndSwatchDropDownTest, InitChoosesTheStyleOrTheTablesDefault) {
    const UID body = b->Style(StyleKind::kParagraph, "Body");
    const UID group = b->StyleGroup(StyleKind::kParagraph, "Chapter");
    const UID nested = b->Style(StyleKind::kParagraph, "Title", kInvalidUID, group);
    const UID emphasis = b->Style(StyleKind::kCharacter, "Emphasis");
    const UID zero;
    const struct {
        const UID* wanted;
        UID chosen;
    } cases[] = {
        {&body, body},
        {&nested, nested}, // a style inside a group is a style of the table
        {&zero, DefaultStyle(StyleKind::kParagraph)},
        {nullptr, DefaultStyle(StyleKind::kParagraph)},
        {&emphasis, DefaultStyle(StyleKind::kParagraph)}, // a style of another table
        {&group, DefaultStyle(StyleKind::kParagraph)},    // a group is no style
    };
    for (const auto& c : cases) {
        // The style goes in by pointer, which gives two ways to ask for the default: a null
        // pointer and a pointer to a zero UID.
        InitStyleDropDown(panel, kStyles, IID_IPARASTYLETABLE, c.wanted);
        EXPECT_EQ(GetStyleDropDownSelection(panel, kStyles), c.chosen);
    }
    auto styles = Styles(kStyles);
    EXPECT_EQ(styles->GetWorkspace(), doc->GetDocWorkSpace());
    EXPECT_EQ(styles->GetStyleTable(), IID_IPARASTYLETABLE);
    InterfacePtr<IStyleTable> table(b->StyleTable(StyleKind::kParagraph), IID_ISTYLETABLE);
    EXPECT_EQ(styles->CountStyles(), table->GetAllStyles().Length()); // the host lists them all

    // The character style refused above for the paragraph table is accepted here, which shows that
    // the table ID decides and not the style itself.
    InitStyleDropDown(panel, kOtherStyles, IID_ICHARSTYLETABLE, &emphasis);
    EXPECT_EQ(GetStyleDropDownSelection(panel, kOtherStyles), emphasis);
}

// The first rebuild has to drop an entry the table never had. The second runs after a group and a
// nested style were added, and has to pick up the new style while keeping Body selected.
TEST_F(StyleAndSwatchDropDownTest, RebuildListsTheBoundTableAnewAndKeepsTheChoice) {
    const UID body = b->Style(StyleKind::kParagraph, "Body");
    auto styles = Styles(kStyles);
    styles->Bind(doc->GetDocWorkSpace(), IID_IPARASTYLETABLE);
    styles->AddStyle(PMString("stale", PMString::kDontTranslateDuringCall), UID(999999));
    styles->RebuildList();
    styles->SelectStyle(body, kFalse, kFalse);
    const UID group = b->StyleGroup(StyleKind::kParagraph, "Chapter");
    const UID nested = b->Style(StyleKind::kParagraph, "Title", kInvalidUID, group);
    styles->RebuildList();

    InterfacePtr<IStyleTable> table(b->StyleTable(StyleKind::kParagraph), IID_ISTYLETABLE);
    const K2Vector<UID> all = table->GetAllStyles();
    ASSERT_EQ(styles->CountStyles(), all.Length()); // the stale entry is gone
    // Guards the comparison below: if the table itself left out the nested style, matching lists
    // would say nothing about styles inside groups.
    ASSERT_NE(std::find(all.begin(), all.end(), nested), all.end());
    EXPECT_EQ(std::find(all.begin(), all.end(), group), all.end()); // no group entry
    InterfacePtr<IDropDownListController> list(FindWidget(view, kStyles),
                                               IID_IDROPDOWNLISTCONTROLLER);
    EXPECT_EQ(styles->GetSelectedStyle(), body);
    // Selecting by position and reading back the UID checks the order as well as the content:
    // entry k must be the table's k-th style.
    for (int32 k = 0; k < all.Length(); ++k) {
        list->Select(k, kFalse, kFalse);
        EXPECT_EQ(styles->GetSelectedStyle(), all[static_cast<size_t>(k)]) << k;
    }
}

// The cases share one widget and nothing unbinds it, so the never bound case must stay first.
// After the second case the widget has already been through Bind.
TEST_F(StyleAndSwatchDropDownTest, RebuildLeavesAnUnboundOrMisboundListEmpty) {
    const UID body = b->Style(StyleKind::kParagraph, "Body");
    const struct {
        const char* what;
        UIDRef workspace;
        PMIID table;
    } cases[] = {
        {"never bound", UIDRef(), PMIID()},
        {"bound to no style table", doc->GetDocWorkSpace(), IID_ISWATCHLIST},
        {"bound to no workspace", UIDRef(db, UID(999999)), IID_IPARASTYLETABLE},
    };
    for (const auto& c : cases) {
        auto styles = Styles(kOtherStyles);
        // Puts in an entry and selects it first, so that the empty list and the invalid selection
        // below can only come from the rebuild.
        styles->AddStyle(PMString("Body", PMString::kDontTranslateDuringCall), body);
        styles->SelectStyle(body, kFalse, kFalse);
        // A default UIDRef has no database, which is how the first case skips binding. The last
        // case has a database but a UID that names no workspace, so it does bind.
        if (c.workspace.GetDataBase()) styles->Bind(c.workspace, c.table);
        styles->RebuildList();
        EXPECT_EQ(styles->CountStyles(), 0) << c.what;
        EXPECT_EQ(styles->GetSelectedStyle(), kInvalidUID) << c.what;
    }
}

// Outer holds First, Inner and Last, and Inner holds Deep. Pre-order therefore gives Outer, First,
// Inner, Deep, Last: a nested group is listed in full before the next sibling of that group.
TEST_F(StyleAndSwatchDropDownTest, FillListsGroupsBeforeTheirStylesInPreOrder) {
    const UID plain = b->Style(StyleKind::kObject, "Plain");
    const UID outer = b->StyleGroup(StyleKind::kObject, "Outer");
    const UID first = b->Style(StyleKind::kObject, "First", kInvalidUID, outer);
    const UID inner = b->StyleGroup(StyleKind::kObject, "Inner", outer);
    const UID deep = b->Style(StyleKind::kObject, "Deep", kInvalidUID, inner);
    const UID last = b->Style(StyleKind::kObject, "Last", kInvalidUID, outer);
    const UID zero;
    FillStyleDropDown(panel, kStyles, IID_IOBJECTSTYLETABLE, &zero);

    InterfacePtr<IStyleTable> table(b->StyleTable(StyleKind::kObject), IID_ISTYLETABLE);
    std::vector<UID> expected(table->GetRootEntries().begin(), table->GetRootEntries().end());
    // The root entries: the table's own styles, then ours; Outer holds the rest.
    auto at = std::find(expected.begin(), expected.end(), outer);
    // Must stop the test here, since inserting at at + 1 is undefined when at is the end. The
    // insertion may also move the vector's storage, so at is not used after it.
    ASSERT_NE(at, expected.end());
    expected.insert(at + 1, {first, inner, deep, last});
    auto styles = Styles(kStyles);
    ASSERT_EQ(styles->CountStyles(), static_cast<int32>(expected.size()));
    InterfacePtr<IDropDownListController> list(FindWidget(view, kStyles),
                                               IID_IDROPDOWNLISTCONTROLLER);
    // Group entries can be selected by position and give back the group's own UID, so the UIDs
    // alone don't tell groups from styles. IsEntryGroup does, and it must hold for Outer and Inner
    // alone.
    for (int32 k = 0; k < static_cast<int32>(expected.size()); ++k) {
        list->Select(k, kFalse, kFalse);
        EXPECT_EQ(styles->GetSelectedStyle(), expected[static_cast<size_t>(k)]) << k;
        const UID uid = expected[static_cast<size_t>(k)];
        EXPECT_EQ(list->IsEntryGroup(k), uid == outer || uid == inner) << k;
    }
    EXPECT_NE(std::find(expected.begin(), expected.end(), plain), expected.end());

    // A 0 style chooses the first entry; another, that style.
    FillStyleDropDown(panel, kStyles, IID_IOBJECTSTYLETABLE, &zero);
    EXPECT_EQ(GetDropdownIndex(panel, kStyles), 0);
    FillStyleDropDown(panel, kStyles, IID_IOBJECTSTYLETABLE, &deep);
    EXPECT_EQ(GetStyleDropDownSelection(panel, kStyles), deep);
    EXPECT_EQ(styles->CountStyles(), static_cast<int32>(expected.size())); // filled anew
}

// Flag 0 allows a choice of none and flag 1 forbids it. Both are set on the same widget in turn,
// so the second call must also undo what the first one set.
TEST_F(StyleAndSwatchDropDownTest, SwatchDropDownsOfferNoneOnlyWithFlagZero) {
    InitSwatchDropdown(panel, kSwatches, 0);
    InterfacePtr<ISwatchDropDown> swatches(FindWidget(view, kSwatches), IID_ISWATCHDROPDOWN);
    EXPECT_TRUE(swatches->AllowsNone());
    EXPECT_EQ(swatches->GetWorkspace(), doc->GetDocWorkSpace());
    // Although none is allowed here, the initial choice is the document's default fill swatch.
    EXPECT_EQ(GetWidgetSwatch(panel, kSwatches), Swatches()->GetDefaultFillSwatchUID());
    // Every swatch of the document can be chosen.
    for (UID swatch : Swatches()->GetSwatches()) {
        SelectWidgetSwatch(panel, kSwatches, &swatch, kFalse);
        EXPECT_EQ(GetWidgetSwatch(panel, kSwatches), swatch);
    }
    InitSwatchDropdown(panel, kSwatches, 1);
    EXPECT_FALSE(swatches->AllowsNone());
    // Selecting still has to work once none is forbidden, and black is a swatch the list can name
    // directly.
    const UID black = Swatches()->GetBlackSwatchUID();
    SelectWidgetSwatch(panel, kSwatches, &black, kFalse);
    EXPECT_EQ(GetWidgetSwatch(panel, kSwatches), black);

    EXPECT_EQ(GetDocumentDefaultSwatch(), UIDRef(db, Swatches()->GetDefaultFillSwatchUID()));
}

// Two kinds of failure in turn: first wrong widget or table IDs with a document in front, then
// correct IDs with no document. The first part must leave kStyles empty and unbound, so the valid
// call comes only after those checks.
TEST_F(StyleAndSwatchDropDownTest, MissingWidgetsTablesOrDocumentsLeaveWidgetsAlone) {
    const UID body = b->Style(StyleKind::kParagraph, "Body");
    // Widgets that are missing or of another kind, and a table ID of no kind.
    InitStyleDropDown(panel, kMissing, IID_IPARASTYLETABLE, &body);
    InitStyleDropDown(panel, kPlain, IID_IPARASTYLETABLE, &body);
    FillStyleDropDown(panel, kPlain, IID_ITABLESTYLETABLE, &body);
    InitSwatchDropdown(panel, kPlain, 0);
    // Here the widget is right and the table ID is wrong, so the helpers have to reject the ID
    // before they bind or fill anything.
    InitStyleDropDown(panel, kStyles, IID_ISTYLETABLE, &body);
    FillStyleDropDown(panel, kStyles, IID_ISWATCHLIST, &body);
    // The plain list has one item, so -1 means that no call selected it, not that there was
    // nothing to select.
    EXPECT_EQ(GetDropdownIndex(panel, kPlain), -1);
    EXPECT_EQ(Styles(kStyles)->CountStyles(), 0);
    EXPECT_FALSE(Styles(kStyles)->GetWorkspace().GetDataBase());

    // Gives the widget a real binding and choice to lose. With a document, the zero UID used below
    // would move the choice to the default or to the first entry, so Body staying selected shows
    // that both calls did nothing.
    InitStyleDropDown(panel, kStyles, IID_IPARASTYLETABLE, &body);
    app->SetFrontDocument(nullptr);
    const UID zero;
    InitStyleDropDown(panel, kStyles, IID_IPARASTYLETABLE, &zero);
    FillStyleDropDown(panel, kStyles, IID_IPARASTYLETABLE, &zero);
    EXPECT_EQ(GetStyleDropDownSelection(panel, kStyles), body); // as it was
    InitSwatchDropdown(panel, kSwatches, 0);
    // No earlier call in this test initialized kSwatches, so a workspace found here could come
    // only from the call made without a document.
    InterfacePtr<ISwatchDropDown> swatches(FindWidget(view, kSwatches), IID_ISWATCHDROPDOWN);
    EXPECT_FALSE(swatches->GetWorkspace().GetDataBase()); // left unbound
    EXPECT_EQ(GetDocumentDefaultSwatch(), kInvalidUIDRef);
}

} // namespace
