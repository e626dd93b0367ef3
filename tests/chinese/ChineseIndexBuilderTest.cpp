// The Chinese index as a user builds it: styled text in a document, the
// index dialog set up level by level, OK or the delete button; the host's
// generated index then lists the topics in pinyin order with their pages.

#include "chinese/ChineseIndexBuilder.h"
#include "chinese/ChineseIndexIDs.h"
#include "chinese/ChineseIndexSortKey.h"
#include "frame/document/TextAttributeReaders.h"
#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/model/GeometryUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/session/Application.h"
#include "host/session/ISession.h"
#include "host/text/index/IndexCommands.h"
#include "host/text/index/IndexGeneration.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "support/TextFixture.h"

#include <string>
#include <vector>

namespace {

using namespace qhost::ui;
using namespace chineseindex;
using qtest::W;

// Drives the index dialog over small styled documents and checks the topics, page references,
// alerts and undo steps that come out. The fixture writes stories, applies styles, opens the
// dialog and sets its levels; after OK or delete, its reading helpers fetch the topic list afresh
// from the document. Levels count from 1 while the widget arrays count from 0, so Id subtracts
// one. The dialog must be open before a level is set, and the text styled before OK is pressed.
// Other tests skip the dialog and call the parent search, the sort keys and the page reference
// functions directly.
WidgetID Id(const LevelWidgets& ids, int32 level) {
    return ids[static_cast<size_t>(level - 1)];
}

// The members are public because the case lambdas further down reach them through a
// ChineseIndexTest reference, which protected access would not allow from the derived classes that
// TEST_F makes.
class ChineseIndexTest : public qtest::TextFixture {
public:
    void SetUp() override {
        TextFixture::SetUp();
        chapter = t->ParaStyle("Chapter");
        section = t->ParaStyle("Section");
        term = t->CharStyle("Term");
        detail = t->CharStyle("Detail");
        // Provides the second page, which the helpers address as page 1.
        b->AddSpread(1);
    }
    void TearDown() override {
        // A test may end, or call this itself, with a dialog still open. It is cancelled and its
        // pointer released before the base class takes the document down.
        if (IDialog* d = FrontDialog()) d->PressCancel();
        dialog.reset();
        TextFixture::TearDown();
    }

    // A story on page `page` (0 or 1) whose paragraphs are the lines; the
    // paragraphs listed in `chapters` take the chapter style.
    UIDRef StoryOnPage(int32 page, const std::string& text) {
        const UIDRef story = t->Story(text);
        // The text goes in without styles; callers apply them afterwards with Para and Char.
        t->Frame(story, OnPage(page, 36, 36, 576, 756), page);
        return story;
    }
    // A rectangle given from the page's top-left corner, in pasteboard coordinates.
    PMRect OnPage(int32 page, PMReal left, PMReal top, PMReal right, PMReal bottom) const {
        InterfacePtr<IGeometry> g(b->Page(page), IID_IGEOMETRY);
        // The page box is converted to pasteboard coordinates first, so the same offsets work on
        // either page although the pages lie at different places on the pasteboard.
        const PMRect p = g->GetBoundingBox(InnerToPasteboardMatrix(g.get()));
        return PMRect(p.Left() + left, p.Top() + top, p.Left() + right, p.Top() + bottom);
    }
    // Positions are in UTF-16 units and the first match wins. A missing text gives npos, which
    // becomes -1 in the cast and is caught by the ASSERT_GE in Char and Para.
    int32 Find(const UIDRef& story, const std::string& what) const {
        const std::u16string all = t->Model(story)->GetText().Units();
        const std::u16string needle = W(what).Units();
        return static_cast<int32>(all.find(needle));
    }
    void Char(const UIDRef& story, const std::string& what, UID style) {
        const int32 at = Find(story, what);
        ASSERT_GE(at, 0) << what;
        // The end is exclusive: 长城 in "历史\r长城很长。\r" starts at 3, after two characters and the
        // return, and is styled from 3 to 5.
        t->ApplyCharStyle(story, at, at + W(what).Length(), style);
    }
    void Para(const UIDRef& story, const std::string& what, UID style) {
        const int32 at = Find(story, what);
        ASSERT_GE(at, 0) << what;
        // One character is enough to name the paragraph, since a paragraph style applies to the
        // whole paragraph that contains it.
        t->ApplyParaStyle(story, at, at + 1, style);
    }

    // Two chapters on two pages, each with terms.
    void BuildBook() {
        // With chapters as level 1 and terms as level 2, this book gives five topics: two chapters
        // and three terms. Tests rely on that number and on geo being on the first page and
        // history on the second.
        geo = StoryOnPage(0, "地理\r地图和河流都在这一章。\r");
        Para(geo, "地理", chapter);
        Char(geo, "地图", term);
        Char(geo, "河流", term);
        history = StoryOnPage(1, "历史\r长城很长。\r");
        Para(history, "历史", chapter);
        Char(history, "长城", term);
    }

    void OpenDialog() {
        // Each call makes a new dialog. The pointer is kept after the dialog closes, so a test can
        // still ask for its outcome.
        dialog.reset(CreateSelectableDialog(kChineseIndexDialogBoss));
        ASSERT_TRUE(dialog);
        dialog->Open(nullptr, kTrue);
    }
    IControlView* Widget(WidgetID id) const { return FindWidget(dialog, id); }
    void ShowPanel(int32 level) { ClickRow(FindWidget(dialog, kSelectionListWidgetID), level - 1); }
    void ChooseStyle(WidgetID id, UID style) {
        InterfacePtr<IStyleDropDown> list(Widget(id), IID_ISTYLEDROPDOWN);
        ASSERT_TRUE(list);
        list->SelectStyle(style, kTrue, kTrue);
    }
    // Level `level` by paragraph style or by character style.
    void SetLevel(int32 level, UID paraStyle, UID charStyle) {
        ShowPanel(level);
        // Only levels above 1 have their switch set here; level 1 is used without one.
        if (level > 1) {
            ASSERT_TRUE(SetCheck(dialog, Id(kLevelSwitch, level), true));
        }
        // Both boxes are set explicitly because a fresh dialog has the character style box
        // checked. Passing two invalid styles leaves the level on with neither box checked, which
        // one failure case needs.
        ASSERT_TRUE(SetCheck(dialog, Id(kByCharStyle, level), charStyle.IsValid()));
        ASSERT_TRUE(SetCheck(dialog, Id(kByParaStyle, level), paraStyle.IsValid()));
        // Styles are chosen after the boxes are set, because a style list is disabled while its
        // box is off.
        if (charStyle.IsValid()) ChooseStyle(Id(kCharStyle, level), charStyle);
        if (paraStyle.IsValid()) ChooseStyle(Id(kParaStyle, level), paraStyle);
    }
    bool Enabled(WidgetID id) const {
        IControlView* v = Widget(id);
        // A widget that is not found counts as disabled.
        return v && v->IsEnabled();
    }
    bool Checked(WidgetID id) const {
        InterfacePtr<ITriStateControlData> box(Widget(id), IID_ITRISTATECONTROLDATA);
        return box && box->IsSelected();
    }
    void PressOK() { ASSERT_TRUE(Click(dialog, kOKButtonWidgetID)); }

    UIDRef TopicList() const {
        InterfacePtr<IIndexUtils> utils(GetExecutionContextSession(), IID_IINDEXUTILS);
        return utils->GetTopicListRef(::GetUIDRef(doc));
    }
    // Every topic as its display texts joined by ">".
    std::vector<std::string> Topics() const {
        std::vector<std::string> out;
        InterfacePtr<ITopicList> list(TopicList(), IID_ITOPICLIST);
        // A document without a topic list reads as having no topics, so tests can call this before
        // the first build and after undo.
        if (!list) return out;
        for (const auto& topic : list->Topics()) {
            std::string name;
            for (int32 l = 0; l < topic.numNodes; ++l)
                name.append(l ? ">" : "")
                    .append(topic.nodes[static_cast<size_t>(l)].displayString.ToUTF8());
            out.push_back(name);
        }
        return out;
    }
    std::string IndexText() const { return qhost::index::BuildIndexText(TopicList()).ToUTF8(); }
    std::vector<std::string> Alerts() const { return qtest::InformationAlerts(); }
    std::string LastStep() const {
        const auto& steps = app->Processor().UndoSteps(db);
        return steps.empty() ? "" : steps.back().name.GetPlatformString();
    }

    UID chapter, section, term, detail;
    // Set by BuildBook alone; tests that make their own stories leave these empty.
    UIDRef geo, history;
    InterfacePtr<IDialog> dialog;
};

TEST_F(ChineseIndexTest, TwoLevelsBuildTopicsInPinyinOrderWithTheirPages) {
    BuildBook();
    // Counted after BuildBook, so the steps that made the text are not charged to the index build.
    const size_t steps = b->UndoCount();
    OpenDialog();
    SetLevel(1, chapter, kInvalidUID);
    SetLevel(2, kInvalidUID, term);
    PressOK();
    EXPECT_EQ(dialog->GetOutcome(), IDialog::kClosedOK);
    EXPECT_EQ(b->UndoCount(), steps + 1);
    EXPECT_EQ(LastStep(), "Chinese Index");
    EXPECT_TRUE(Alerts().empty());

    // Every term sits under the chapter title before it in its own story.
    EXPECT_EQ(Topics(),
              (std::vector<std::string>{"地理", "地理>地图", "地理>河流", "历史", "历史>长城"}));
    // An ideographic space stands between text and page number, and another one indents the second
    // level. Pages print from 1, so the story on page index 0 shows 1. Returns separate the lines
    // and none follows the last.
    EXPECT_EQ(IndexText(), "地理　1\r　地图　1\r　河流　1\r历史　2\r　长城　2");

    // The sort texts are the index sort keys of each level's text.
    InterfacePtr<ITopicList> list(TopicList(), IID_ITOPICLIST);
    WideString key;
    BuildIndexSortKey(W("长城"), key);
    // Entry 4 is the fifth topic, 历史>长城, and its node 1 is the second level, so the key is that of
    // 长城 alone.
    EXPECT_EQ(list->GetTopicEntry(4).nodes[1].sortString, key);

    // The host generates the index into an empty frame, where it is drawn.
    const UIDRef indexStory = StoryOnPage(1, "");
    const std::string geoText = t->Text(geo);
    qtest::InSequence([&] {
        EXPECT_EQ(qhost::index::GenerateIndex(TopicList(), indexStory), kSuccess);
        EXPECT_EQ(qhost::index::GenerateIndex(TopicList(), geo), kInvalidParameterError)
            << "a story with the user's text is never overwritten";
        // The story now holds text, but text that was generated, so a second run is accepted where
        // the user's own story was refused.
        EXPECT_EQ(qhost::index::GenerateIndex(TopicList(), indexStory), kSuccess);
        return 0;
    });
    EXPECT_EQ(t->Text(geo), geoText);
    // The index appears once after two successful runs, so the second replaced the first. The
    // story text ends with one more return than IndexText gives.
    EXPECT_EQ(t->Text(indexStory), "地理　1\r　地图　1\r　河流　1\r历史　2\r　长城　2\r");

    // Undo takes the generation back, then the whole build.
    const std::string built = Saved();
    // The frame, the generation and the build add several steps, so the loop goes back to the
    // recorded count instead of assuming a number.
    while (b->UndoCount() > steps)
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Topics().empty());
    EXPECT_NE(Saved(), built);
}

TEST_F(ChineseIndexTest, FailuresAndCancelLeaveTheDocumentAsItWas) {
    // Each setUp runs with the dialog already open, since it both writes the text and sets the
    // levels. OK is pressed later, by the loop.
    struct Case {
        const char* what;
        std::function<void(ChineseIndexTest&)> setUp;
        const char* alert; // empty: none
    } cases[] = {
        {"a term before any chapter",
         [](ChineseIndexTest& f) {
             // The term is a level 2 record in the first paragraph. The chapter comes after it,
             // and a parent is only looked for before a record.
             const UIDRef s = f.StoryOnPage(0, "前言\r地理\r");
             f.Char(s, "前言", f.term);
             f.Para(s, "地理", f.chapter);
             f.SetLevel(1, f.chapter, kInvalidUID);
             f.SetLevel(2, kInvalidUID, f.term);
         },
         "There is a secondary index and the parent index cannot be found."},
        {"a level-3 entry whose nearest record is a chapter",
         [](ChineseIndexTest& f) {
             // Level 2 is on but matches nothing here, so the records are levels 1 and 3. The
             // detail needs a level 2 parent and must not fall back to the chapter.
             const UIDRef s = f.StoryOnPage(0, "地理\r地图\r");
             f.Para(s, "地理", f.chapter);
             f.Char(s, "地图", f.detail);
             f.SetLevel(1, f.chapter, kInvalidUID);
             f.SetLevel(2, kInvalidUID, f.term);
             f.SetLevel(3, kInvalidUID, f.detail);
         },
         "There is a three-level index and the parent index cannot be found."},
        {"a switched-on level without a style",
         [](ChineseIndexTest& f) {
             f.BuildBook();
             f.SetLevel(1, f.chapter, kInvalidUID);
             f.SetLevel(2, kInvalidUID, kInvalidUID);
         },
         "Select a character style or paragraph style and try again"},
        {"cancel after two terms of the first story",
         [](ChineseIndexTest& f) {
             f.BuildBook();
             f.SetLevel(1, f.chapter, kInvalidUID);
             f.SetLevel(2, kInvalidUID, f.term);
             InterfacePtr<IUIServices> ui(QueryUIServices());
             // Queued before OK is pressed, so it takes effect during the build. The document must
             // still match its saved state, so topics made up to that point may not remain.
             ui->PushProgressCancel(2);
         },
         ""},
    };
    for (auto& c : cases) {
        // gtest prepares the fixture once per test, so each case renews it by hand. The first
        // TearDown closes gtest's own SetUp, and the last SetUp is left for gtest to close.
        TearDown();
        SetUp();
        OpenDialog();
        c.setUp(*this);
        // Taken after setUp, so the stories and styles of the case belong to the state that a
        // failed build has to leave alone.
        const std::string afterSetUp = Saved();
        InterfacePtr<IUIServices> ui(QueryUIServices());
        ui->ClearRecord();
        PressOK();
        EXPECT_EQ(Saved(), afterSetUp) << c.what;
        EXPECT_TRUE(Topics().empty()) << c.what;
        if (*c.alert)
            EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert}) << c.what;
        else
            EXPECT_TRUE(Alerts().empty()) << c.what;
    }
}

TEST_F(ChineseIndexTest, BuildingTwiceReusesTopicsAndDeleteRemovesThemAll) {
    BuildBook();
    for (int run = 0; run < 2; ++run) {
        OpenDialog();
        SetLevel(1, chapter, kInvalidUID);
        SetLevel(2, kInvalidUID, term);
        PressOK();
    }
    EXPECT_EQ(Topics().size(), 5u) << "an existing topic is reused, not made twice";
    // Index 1 is the second topic, 地理>地图. The topic is shared by both builds, but each build adds
    // a reference, which makes two.
    EXPECT_EQ(CollectPageEntriesByTopic(TopicList())[1].Length(), 2)
        << "each build places its reference";

    const size_t steps = b->UndoCount();
    OpenDialog();
    InterfacePtr<IUIServices> ui(QueryUIServices());
    ui->ClearRecord();
    ASSERT_TRUE(Click(dialog, kChineseIndexDeleteButtonWidgetID));
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(Topics().empty());
    EXPECT_EQ(b->UndoCount(), steps + 1);
    EXPECT_EQ(LastStep(), "Delete Index");
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Deleted 5 index topics."});

    // Nothing left to delete: no step in the user's history.
    OpenDialog();
    ui->ClearRecord();
    ASSERT_TRUE(Click(dialog, kChineseIndexDeleteButtonWidgetID));
    EXPECT_FALSE(dialog->IsOpen());
    // Still one step more than before the first deletion: the empty deletion only shows its
    // message.
    EXPECT_EQ(b->UndoCount(), steps + 1);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"The document has no index topics to delete."});

    // Undo brings the deleted index back.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Topics().size(), 5u);
}

TEST_F(ChineseIndexTest, LevelSwitchesAndReferenceTypesEnableTheirWidgets) {
    OpenDialog();
    // The defaults: by character style only, levels 2 to 4 off.
    EXPECT_TRUE(Checked(Id(kByCharStyle, 1)));
    EXPECT_FALSE(Checked(Id(kByParaStyle, 1)));
    EXPECT_FALSE(Enabled(Id(kParaStyle, 1)));
    EXPECT_FALSE(Enabled(Id(kCount, 1)));

    // A level needs the levels above it, so switching on level 4 must bring in 2 and 3 as well.
    ShowPanel(4);
    ASSERT_TRUE(SetCheck(dialog, Id(kLevelSwitch, 4), true));
    for (int32 l = 2; l <= 4; ++l) {
        EXPECT_TRUE(Checked(Id(kLevelSwitch, l))) << l;
        EXPECT_TRUE(Enabled(Id(kLevelGroup, l))) << l;
    }
    ShowPanel(3);
    // Switching off works downwards: level 4 depends on level 3 and goes with it, while level 2
    // stays on.
    ASSERT_TRUE(SetCheck(dialog, Id(kLevelSwitch, 3), false));
    EXPECT_TRUE(Checked(Id(kLevelSwitch, 2)));
    EXPECT_FALSE(Checked(Id(kLevelSwitch, 4)));
    EXPECT_FALSE(Enabled(Id(kLevelGroup, 4)));
    ShowPanel(2);
    ASSERT_TRUE(SetCheck(dialog, Id(kLevelSwitch, 2), false));
    for (int32 l = 2; l <= 4; ++l)
        EXPECT_FALSE(Enabled(Id(kLevelGroup, l))) << l;

    ShowPanel(1);
    // The order of the rows matters. Entry 6 follows one that enables the style list, and entry 3
    // follows one that enables the count, so widgets must also be seen to switch off again.
    struct Row {
        int32 entry;
        bool paraStyle, count;
    } rows[] = {
        {2, true, false}, {6, false, true}, {7, false, true}, {3, false, false}, {0, false, false}};
    for (const Row& r : rows) {
        ASSERT_TRUE(ChooseEntry(dialog, Id(kReferenceType, 1), r.entry));
        EXPECT_EQ(Enabled(Id(kReferenceParaStyle, 1)), r.paraStyle) << r.entry;
        EXPECT_EQ(Enabled(Id(kReferenceParaCompanion, 1)), r.paraStyle) << r.entry;
        EXPECT_EQ(Enabled(Id(kCount, 1)), r.count) << r.entry;
        EXPECT_EQ(Enabled(Id(kCountCompanion, 1)), r.count) << r.entry;
    }

    // A second opening shows the defaults again.
    ASSERT_TRUE(SetCheck(dialog, Id(kByParaStyle, 1), true));
    dialog->PressCancel();
    OpenDialog();
    EXPECT_FALSE(Checked(Id(kByParaStyle, 1)));
    InterfacePtr<IDropDownListController> types(Widget(Id(kReferenceType, 1)),
                                                IID_IDROPDOWNLISTCONTROLLER);
    EXPECT_EQ(types->GetSelected(), 0);
}

TEST_F(ChineseIndexTest, ReferenceOptionsReachThePageEntries) {
    // count is what is typed and sentCount what must arrive: 2.9 loses its fraction and becomes 2,
    // -1 passes unchanged, and 1e12 is limited to 9999. For the entries without a count the result
    // is 0, whatever the row says.
    struct Row {
        int32 entry;
        const char* count;
        PageReferenceType type;
        int32 sentCount;
    } rows[] = {
        {6, "2.9", PageReferenceType::kForNextNParagraphs, 2},
        {7, "-1", PageReferenceType::kForNextNPages, -1},
        {7, "1e12", PageReferenceType::kForNextNPages, 9999}, // clamped
        {8, "3", PageReferenceType::kCurrentPage, 0},         // the count field is off
        {1, "0", PageReferenceType::kToNextStyleChange, 0},
        {0, "5", PageReferenceType::kCurrentPage, 0}, // nothing sent: the default
    };
    for (const Row& r : rows) {
        TearDown();
        SetUp();
        const UIDRef s = StoryOnPage(0, "地理\r");
        Para(s, "地理", chapter);
        OpenDialog();
        SetLevel(1, chapter, kInvalidUID);
        ASSERT_TRUE(ChooseEntry(dialog, Id(kReferenceType, 1), r.entry));
        // Only these two entries enable the count field, so typing is limited to them; for the
        // other rows the count just appears in the failure message.
        if (r.entry == 6 || r.entry == 7) {
            ASSERT_TRUE(TypeText(dialog, Id(kCount, 1), r.count));
        }
        ChooseStyle(Id(kReferenceCharStyle, 1), term);
        PressOK();
        InterfacePtr<ITopicList> list(TopicList(), IID_ITOPICLIST);
        ASSERT_TRUE(list && list->GetNumTopics() == 1) << r.entry;
        // The document has one topic with one reference, so the first entry of the first group is
        // the one built from this row.
        InterfacePtr<IPageEntryData> data(db, CollectPageEntriesByTopic(TopicList())[0][0],
                                          IID_IPAGEENTRYDATA);
        EXPECT_EQ(data->GetType(), r.type) << r.entry;
        EXPECT_EQ(data->GetTypeCount(), r.sentCount) << r.entry << " " << r.count;
        EXPECT_EQ(data->GetStyleUID(), term);
        // Covers the two characters of 地理 and stops before the return that ends the paragraph.
        EXPECT_EQ(data->GetRange(), TextRange(0, 2));
    }
}

TEST_F(ChineseIndexTest, ReferencesPrintThePagesTheyReach) {
    // One story over two pages: its first paragraph on page 1, the rest on 2.
    const UIDRef s = t->Story("地理\r河流\r山脉\r");
    // This frame is 18 high, from 36 to 54, which holds the first paragraph alone; the remaining
    // two flow into the frame on the second page.
    t->Frame(s, OnPage(0, 36, 36, 200, 54), 0);
    t->Frame(s, OnPage(1, 36, 36, 200, 756), 1);
    Para(s, "地理", chapter);
    // The first and last paragraphs share a style and the middle one differs, so a reference that
    // runs to the next style change ends with the first paragraph, on page 1.
    Para(s, "山脉", chapter);
    // The reference sits on the first paragraph. One paragraph stays on page 1, while two reach 河流
    // on page 2. Five pages are asked for, but the document has two, so the span ends at 2.
    struct Row {
        PageReferenceType type;
        int32 count;
        const char* pages;
    } rows[] = {
        {PageReferenceType::kCurrentPage, 0, "1"},
        {PageReferenceType::kSuppressPageNumbers, 0, ""},
        {PageReferenceType::kToEndOfStory, 0, "1–2"},
        {PageReferenceType::kToEndOfDocument, 0, "1–2"},
        {PageReferenceType::kForNextNPages, 5, "1–2"},
        {PageReferenceType::kForNextNParagraphs, 1, "1"},
        {PageReferenceType::kForNextNParagraphs, 2, "1–2"},
        {PageReferenceType::kToNextStyleChange, 0, "1"},
    };
    qtest::InSequence([&] {
        EXPECT_EQ(CreateTopicList(::GetUIDRef(doc)), kSuccess);
        for (const Row& r : rows) {
            IndexLevelTexts texts;
            texts.display[0] = W("地理");
            // The rows share one topic text, so the pages are read through the UID of this row's
            // entry, which keeps references from earlier rows out of the result.
            const UIDRef entry = CreateTopicAndPageEntry(TopicList(), 1, texts);
            InterfacePtr<IPageEntryData> data(entry, IID_IPAGEENTRYDATA);
            data->SetType(r.type, kInvalidUID, r.count);
            const TextRange range(0, 2);
            EXPECT_EQ(PlacePageReference(&entry, &s, &range), kSuccess);
            EXPECT_EQ(
                qhost::index::FormatPageSpans({qhost::index::GetReferencePages(db, entry.GetUID())})
                    .ToUTF8(),
                r.pages)
                << static_cast<int32>(r.type) << " " << r.count;
        }
        return 0;
    });
    // Spans are sorted and overlapping ones merged: 1 falls into 1–2 and 8 into 7–9. Pages 2 and 3
    // are neighbours but do not overlap, so 3 stays on its own.
    EXPECT_EQ(qhost::index::FormatPageSpans({{3, 3}, {1, 1}, {1, 2}, {7, 9}, {8, 8}}).ToUTF8(),
              "1–2, 3, 7–9");
}

TEST(ChineseIndexParents, NearestRecordOneLevelUpBeforeTheRecord) {
    // Each record gets a one-character range at its own index, so the records are in text order
    // and differ only in level.
    auto records = [](std::vector<int16> levels) {
        K2Vector<StyledRangeRecord> out;
        for (size_t i = 0; i < levels.size(); ++i)
            out.push_back({levels[i], TextRange(int32(i), int32(i) + 1)});
        return out;
    };
    // In {1, 2, 3, 3} record 3 passes over its sibling at 2 and finds level 2 at index 1. In {2,
    // 1, 3} the search stops at the level 1 record and gives -1, although a level 2 stands before
    // it. An index past the end, 5 of 2 records, gives -1 too.
    struct Case {
        std::vector<int16> levels;
        int32 i, parent;
    } cases[] = {
        {{1, 2}, 1, 0},          {{1, 2, 2}, 2, 0},    {{2}, 0, -1},
        {{1, 3}, 1, -1},         {{1, 2, 3, 3}, 3, 1}, {{2, 1, 3}, 2, -1},
        {{1, 2, 3, 4, 4}, 4, 2}, {{1, 2}, 5, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindParentLevelIndex(records(c.levels), c.i), c.parent)
            << "record " << c.i << " of " << c.levels.size();
}

TEST_F(ChineseIndexTest, TopicsFollowPinyinThenToneThenStrokesWithLatinEntriesAmongThem) {
    // Given in a shuffled order; the index orders them as a Chinese reader expects.
    // Polyphonic characters sort by their reading on their own: 长大 under zhǎng,
    // 行动 under xíng.
    const std::vector<std::string> words = {"骂人",  "CPU",  "实在", "安全", "北京", "十分",
                                            "Apple", "麻烦", "阿姨", "石头", "长大", "Beijing",
                                            "行动",  "打开", "成都", "大学", "马上", "妈妈"};
    // No dialog runs these commands, so the test puts the list and its topics into one sequence
    // itself.
    qtest::InSequence([&] {
        EXPECT_EQ(CreateTopicList(::GetUIDRef(doc)), kSuccess);
        for (const std::string& w : words) {
            IndexTopicEntry entry;
            entry.numNodes = 1;
            entry.nodes[0].displayString = W(w);
            BuildIndexSortKey(W(w), entry.nodes[0].sortString);
            CreateTopicCmd cmd(TopicList(), entry);
            EXPECT_EQ(CmdUtils::ProcessCommand(&cmd), kSuccess);
        }
        return 0;
    });
    // 妈妈, 麻烦, 马上 and 骂人 share the syllable ma and follow tones 1 to 4. 十分, 石头 and 实在 share
    // syllable and tone, so the strokes of the first character decide: 2, 5, 8. Latin entries are
    // placed by their letters, so Apple follows 安全 and CPU follows 成都.
    EXPECT_EQ(Topics(),
              (std::vector<std::string>{"阿姨", "安全", "Apple", "北京", "Beijing", "成都", "CPU",
                                        "打开", "大学", "妈妈", "麻烦", "马上", "骂人", "十分",
                                        "石头", "实在", "行动", "长大"}));
}

TEST_F(ChineseIndexTest, TheIndexSurvivesSavingAndLoading) {
    BuildBook();
    OpenDialog();
    SetLevel(1, chapter, kInvalidUID);
    SetLevel(2, kInvalidUID, term);
    PressOK();
    // The topics, sort texts and placed references are in the document by now, so one that was
    // lost or changed in loading would make the two sides differ.
    EXPECT_EQ(RoundTrip(), Saved());
}

} // namespace
