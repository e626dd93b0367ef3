// The tool table, the session's tool settings and the start-up service.

#include "frame/FeatureMenuTable.h"
#include "frame/FrameIDs.h"
#include "frame/IMenuSetData.h"
#include "frame/MenuFeatures.h"
#include "host/command/ISubject.h"
#include "host/object/Boss.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/session/IStartupShutdownService.h"
#include "support/HostFixture.h"

#include <set>
#include <string>

namespace {

// Checks that a tool's visibility follows from two parallel strings in the session: a list of
// names, each ended by a comma, and a string of flag characters in the same order. A name's
// position in the list picks its flag. The first tests take the fixed tool table and the splitter
// on their own. The fixture's tests then read and change the stored strings, often after Store()
// has put in a short pair that is easy to trace. The last tests hold back the start-up services,
// so that they can prepare the session before start-up runs.
WideString W(const char* utf8) {
    return WideString::FromUTF8(utf8);
}

// Puts a comma after the last name too, since the splitter drops text that no delimiter ends. The
// order is the table's own, which the default flags depend on.
std::string DefaultNames() {
    std::string names;
    for (const auto& e : FeatureMenuTable::Entries())
        (names += e.name) += ",";
    return names;
}

TEST(FeatureMenuTableTest, HoldsTheThirtySixToolsWithTheirIDs) {
    // The order here is not the table's order. Tools are looked up by name, so only the pairs and
    // their number matter.
    const std::pair<const char*, int32> expected[] = {
        {"Clear Space", kClearSpaceToolID},
        {"Link TextFrames", kLinkTextFramesToolID},
        {"Split TextFrames", kSplitTextFramesToolID},
        {"Break TextFrames", kBreakTextFramesToolID},
        {"Single Page", kSinglePageToolID},
        {"Cut & Paste", kCutPasteToolID},
        {"Remove Empty Frames", kRemoveEmptyFramesToolID},
        {"Creat TextFrames From", kCreatTextFramesFromToolID},
        {"fit overflow", kFitOverflowToolID},
        {"remove all emptytframe", kRemoveAllEmptytframeToolID},
        {"move item", kMoveItemToolID},
        {"Export Fonts", kExportFontsToolID},
        {"clear override", kClearOverrideToolID},
        {"data merge", kDataMergeToolID},
        {"add resource", kAddResourceToolID},
        {"copytext", kCopytextToolID},
        {"adjustitem", kAdjustitemToolID},
        {"findtext", kFindChangeToolID},
        {"oncefindtext", kOneFindChangeToolID},
        {"Chineseindex", kChineseindexToolID},
        {"Chinese ruby", kChineseRubyToolID},
        {"FootNotes", kFootNotesToolID},
        {"Table", kTableToolID},
        {"Exportpdf", kExportpdfToolID},
        {"Strokes Tools", kStrokesToolsToolID},
        {"Backgly Tools", kBackglyToolsToolID},
        {"Pie", kPieToolID},
        {"CharPattern", kCharPatternToolID},
        {"Graph", kGraphToolID},
        {"CreatFrames", kCreatFramesToolID},
        {"Export hiden links", kExportHidenLinksToolID},
        {"Bmp Conv", kBmpConvToolID},
        {"Text Transform", kTextTransformToolID},
        {"BindObeject", kBindObejectToolID},
        {"Multitone", kMultitoneToolID},
        {"InputRuby", kInputRubyToolID},
    };
    ASSERT_EQ(FeatureMenuTable::Entries().size(), std::size(expected));
    // A set drops duplicates, so its final size equals the length of the list only if no two tools
    // share an ID.
    std::set<int32> ids;
    for (const auto& [name, n] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(FeatureMenuTable::FindToolID(name).has_value());
        EXPECT_EQ(*FeatureMenuTable::FindToolID(name), n);
        ids.insert(*FeatureMenuTable::FindToolID(name));
    }
    EXPECT_EQ(ids.size(), std::size(expected));
    // The lookup is exact: neither a difference in case nor a trailing space is forgiven.
    EXPECT_FALSE(FeatureMenuTable::FindToolID("clear space").has_value());
    EXPECT_FALSE(FeatureMenuTable::FindToolID("Clear Space ").has_value());
}

TEST(FeatureMenuTableTest, EnumeratesInTheDefaultOrderAndHidesTwoTools) {
    const auto entries = FeatureMenuTable::Entries();
    EXPECT_EQ(entries.front().name, "InputRuby");
    EXPECT_EQ(entries[1].name, "Multitone");
    EXPECT_EQ(entries[11].name, "Clear Space");
    EXPECT_EQ(entries.back().name, "Link TextFrames");
    int hidden = 0;
    // Counts over the whole table, so the two tools named below are proved to be the only hidden
    // ones.
    for (const auto& e : entries)
        hidden += IsDefaultHiddenFeature(e.toolID) ? 1 : 0;
    EXPECT_EQ(hidden, 2);
    EXPECT_TRUE(IsDefaultHiddenFeature(*FeatureMenuTable::FindToolID("Multitone")));
    EXPECT_TRUE(IsDefaultHiddenFeature(*FeatureMenuTable::FindToolID("InputRuby")));
}

TEST(SplitTest, EveryDelimiterEndsOnePiece) {
    struct Case {
        const char* text;
        std::vector<const char*> pieces;
    };
    // There are as many pieces as delimiters. "a,,b," has three commas and gives "a", an empty
    // piece and "b", while "a,b" has one and gives only "a".
    const Case cases[] = {
        {"", {}},
        {",", {""}},
        {"a,,b,", {"a", "", "b"}},
        {"a,b", {"a"}}, // text after the last delimiter is no piece
        {"中文,\xF0\xA0\x80\x80x,", {"中文", "\xF0\xA0\x80\x80x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto wide = SplitToWideStrings(W(c.text), U',');
        // Takes no delimiter argument: it splits at commas, so it must agree with the wide version
        // called with a comma.
        const auto narrow = SplitToPMStrings(W(c.text));
        ASSERT_EQ(wide.size(), c.pieces.size());
        ASSERT_EQ(narrow.size(), c.pieces.size());
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(wide[i], W(c.pieces[i]));
            EXPECT_EQ(narrow[i], PMString(c.pieces[i]));
        }
    }
    // A delimiter beyond the Basic Multilingual Plane is one character too.
    const auto pieces = SplitToWideStrings(W("a\xF0\xA0\x80\x80"
                                             "b\xF0\xA0\x80\x80"),
                                           U'\U00020000');
    // U+20000 needs two units in UTF-16, so matching single units could leave half a character in
    // a piece. The literal above is broken before "b" because "b" is a hex digit and would
    // otherwise be read as part of the escape.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1], W("b"));
}

class MenuSetTest : public qtest::HostFixture {
protected:
    // Looks the interface up again on each call, so the result is null once the interface has been
    // removed from the session.
    InterfacePtr<IMenuSetData> Data() const {
        return InterfacePtr<IMenuSetData>(GetExecutionContextSession(), UseDefaultIID);
    }
    void Store(const char* flags, const char* names) const {
        Data()->SetFlags(W(flags));
        Data()->SetNames(W(names));
    }
};

TEST_F(MenuSetTest, StartUpWritesTheDefaultsIntoAnEmptySession) {
    ASSERT_TRUE(Data());
    EXPECT_EQ(Data()->GetNames(), W(DefaultNames().c_str()));
    // InputRuby and Multitone come first in the default order, so the two hidden tools own the
    // first two characters and the other 34 of the 36 are shown.
    EXPECT_EQ(Data()->GetFlags(), W(("00" + std::string(34, '1')).c_str()));
    EXPECT_FALSE(IsMenuFeatureShown("InputRuby"));
    EXPECT_FALSE(IsMenuFeatureShown("Multitone"));
    EXPECT_TRUE(IsMenuFeatureShown("Clear Space"));
    // The last of 36 positions, counted from zero.
    EXPECT_EQ(FindMenuFeatureIndex("Link TextFrames"), 35);
}

TEST_F(MenuSetTest, DefaultsReplaceOnlyMissingSettings) {
    struct Case {
        const char* flags;
        const char* names;
        bool rebuilt;
    };
    // One empty string is enough to have both rewritten. Replacing only one would pair flags with
    // names they weren't set for. The flag length tells the outcomes apart: 36 after a rebuild, 2
    // if the stored pair was kept.
    const Case cases[] = {
        {"10", "Table,Pie,", false},
        {"", "Table,Pie,", true},
        {"10", "", true},
        {"", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + "|" + c.names);
        Store(c.flags, c.names);
        WriteDefaultMenuSet();
        EXPECT_EQ(Data()->GetNames() == W(DefaultNames().c_str()), c.rebuilt);
        EXPECT_EQ(Data()->GetFlags().Length(), c.rebuilt ? 36 : 2);
    }
}

TEST_F(MenuSetTest, ReadsFlagsByNamePosition) {
    // Four flags for five names: Table gets 0, Pie 2, clear override 0 and Graph 1, while Chinese
    // ruby has no flag and counts as shown.
    Store("0201", "Table,Pie,clear override,Graph,Chinese ruby,");
    EXPECT_FALSE(IsMenuFeatureShown("Table"));
    EXPECT_TRUE(IsMenuFeatureShown("Pie")); // any character but "0" shows
    EXPECT_FALSE(IsMenuFeatureShown("clear override"));
    EXPECT_TRUE(IsMenuFeatureShown("Chinese ruby")); // beyond the short flag string
    EXPECT_EQ(FindMenuFeatureIndex("Graph"), 3);
    EXPECT_EQ(FindMenuFeatureIndex("Clear Override"), -1); // case-sensitive
    EXPECT_EQ(FindMenuFeatureIndex(""), -1);
    EXPECT_TRUE(IsMenuFeatureShown("Link TextFrames")); // not in the list
}

TEST_F(MenuSetTest, SettingFlagsNeverWritesOutsideTheNameList) {
    struct Case {
        const char* flags;
        int32 index;
        bool16 shown;
        const char* expected;
    };
    // Three names allow the indexes 0 to 2. With flags "0" and index 2, the string is first filled
    // up to "01" and then gets its 0, giving "010". An index outside the range leaves the flags as
    // they were, even when they are shorter than the name list.
    const Case cases[] = {
        {"111", 1, kFalse, "101"}, {"000", 2, kTrue, "001"},
        {"0", 2, kFalse, "010"}, // short flags: lengthened with "shown" up to the tool
        {"", 0, kFalse, "0"},      {"01", 3, kFalse, "01"}, // no fourth name: nothing changes
        {"01", -1, kFalse, "01"},                           // not found
        {"01", 1000, kTrue, "01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + " @" + std::to_string(c.index));
        Store(c.flags, "Table,Pie,Graph,");
        SetMenuFeatureFlag(c.index, c.shown);
        EXPECT_EQ(Data()->GetFlags(), W(c.expected));
    }
    Store("1", "Table,Pie,Graph,");
    // A lookup result can be passed on directly, because the -1 for an unknown name changes
    // nothing. Here the index is 2 and "1" becomes "110", so Pie, which had no flag before, stays
    // shown.
    SetMenuFeatureFlag(FindMenuFeatureIndex("Graph"), kFalse);
    EXPECT_FALSE(IsMenuFeatureShown("Graph"));
    EXPECT_TRUE(IsMenuFeatureShown("Pie"));
}

TEST_F(MenuSetTest, MissingInterfaceGivesNeutralAnswers) {
    ISession* session = GetExecutionContextSession();
    session->GetBoss()->RemoveInterface(IID_IMENUSETDATA);
    // InputRuby is hidden by default, so this answer shows that without stored settings a tool
    // counts as shown.
    EXPECT_TRUE(IsMenuFeatureShown("InputRuby"));
    EXPECT_EQ(FindMenuFeatureIndex("InputRuby"), -1);
    // This call and the next return nothing to check. The test requires that they get through
    // without the interface and don't bring it back.
    SetMenuFeatureFlag(0, kFalse);
    WriteDefaultMenuSet();
    EXPECT_FALSE(Data());
}

TEST_F(MenuSetTest, SettersMarkTheSessionDataChanged) {
    IDataBase* sessionDb = app->SessionDataBase();
    // Cleared first, so that the mark tested below can come only from the setter. Writing back the
    // same string must still set it.
    sessionDb->SetModified(false);
    Data()->SetFlags(Data()->GetFlags());
    EXPECT_TRUE(sessionDb->IsModified());
}

// The observer the session carries, counting its attachments.
int gAutoAttachCalls = 0;
class CountingObserver : public CObserver {
public:
    // Counts in a global because the session creates the observer itself and the test holds no
    // pointer to the object.
    void AutoAttach() override { ++gAutoAttachCalls; }
};
constexpr ImplementationID kCountingObserverImpl = 0x7F0201;

TEST(StartupServiceTest, AttachesTheSessionObserverAndWritesDefaults) {
    auto options = qtest::PluginOptions();
    // Start-up is held back so that the observer can be added to the session first. It is then run
    // by the explicit Startup() call.
    options.runStartupServices = false;
    qhost::Application app(options);
    EXPECT_EQ(app.Model().implementations.Register(
                  0x7F0000, qhost::MakeRecord<CountingObserver>(kCountingObserverImpl, false)),
              kSuccess);
    ISession* session = app.GetSession();
    ASSERT_EQ(session->GetBoss()->AddInterface(IID_IOBSERVER, kCountingObserverImpl), kSuccess);
    InterfacePtr<IMenuSetData> data(session, UseDefaultIID);
    ASSERT_TRUE(data);
    // Shows that the names found at the end were written by Startup() and weren't there before.
    EXPECT_TRUE(data->GetNames().empty());

    // The counter is shared by the whole program, so it is reset just before the call being
    // measured.
    gAutoAttachCalls = 0;
    app.Startup();
    EXPECT_EQ(gAutoAttachCalls, 1);
    EXPECT_EQ(data->GetNames(), W(DefaultNames().c_str()));
}

TEST(StartupServiceTest, WritesDefaultsWithoutAnObserverAndShutdownDoesNothing) {
    auto options = qtest::PluginOptions();
    options.runStartupServices = false;
    qhost::Application app(options);
    // Creates the service directly from its boss, so the test can call Startup() and Shutdown()
    // itself on settings it has already stored.
    InterfacePtr<IStartupShutdownService> service(static_cast<IStartupShutdownService*>(
        CreateObject(app.Model(), kZqdStartupBoss, IID_ISTARTUPSHUTDOWN)));
    ASSERT_TRUE(service);
    InterfacePtr<IMenuSetData> data(app.GetSession(), UseDefaultIID);
    data->SetFlags(W("01"));
    data->SetNames(W("Pie,Table,"));
    service->Startup();
    service->Shutdown();
    EXPECT_EQ(data->GetNames(), W("Pie,Table,")); // stored settings are never overwritten
    EXPECT_EQ(data->GetFlags(), W("01"));
}

} // namespace
