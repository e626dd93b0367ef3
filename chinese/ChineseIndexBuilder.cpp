/*
 * Builds the index of the front document from styled text, and deletes it again. BuildChineseIndex
 * picks the deepest level switched on in the dialog; that level's entries are made for every
 * story, then the function for the level above is called, down to level 1, which alone notifies
 * the host. Each pass reads the panel afresh through Prepare, collects styled ranges, and for each
 * one creates a topic with its page entry, sets the reference options and places it in the text.
 * The build functions return 0 on success and 1 on failure or cancelling, and entries already made
 * are not taken back here.
 */
#include "chinese/ChineseIndexBuilder.h"

#include "chinese/ChineseIndexIDs.h"
#include "chinese/ChineseIndexSortKey.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/TextAttributeReaders.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/text/index/IndexCommands.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/ui/Alerts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using namespace chineseindex;

namespace {

// The index utility's final notification after a build.
constexpr int32 kIndexBuiltNotification = 4;
// Counts beyond this many paragraphs or pages mean nothing in a book.
constexpr int32 kMaxReferenceCount = 9999;

// Wraps wording that is shown as it stands, so the host does not look it up for translation.
PMString Text(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

// A level's options as the dialog holds them; styles not used are 0.
struct LevelOptions {
    UID charStyle, paraStyle;
    int32 referenceType = -1;
    UID referenceCharStyle, referenceParaStyle;
    int32 count = 0;
    // One style is enough. With both set, level 1 takes only text that matches the two together.
    bool HasStyle() const { return charStyle.IsValid() || paraStyle.IsValid(); }
};

// Limits the value before the cast, since converting an out-of-range double to int32 is undefined.
// 12000 becomes 9999, and -2.7 becomes -2 because the fraction is cut towards zero.
int32 ClampCount(PMReal value) {
    const double v = value;
    // NaN passes through std::clamp unchanged, so it has to be caught first.
    if (std::isnan(v)) return 0;
    return static_cast<int32>(
        std::trunc(std::clamp(v, -double(kMaxReferenceCount), double(kMaxReferenceCount))));
}

// Levels count from 1 and the widget tables from 0.
LevelOptions ReadLevel(IPanelControlData* panel, int32 level) {
    const size_t i = static_cast<size_t>(level - 1);
    LevelOptions o;
    // A style counts only while its own check is selected; otherwise the UID stays invalid, even
    // if the list beside it shows a choice. The reference options below are read regardless.
    if (IsWidgetSelected(panel, WidgetID(kByCharStyle[i])))
        o.charStyle = GetStyleDropDownSelection(panel, WidgetID(kCharStyle[i]));
    if (IsWidgetSelected(panel, WidgetID(kByParaStyle[i])))
        o.paraStyle = GetStyleDropDownSelection(panel, WidgetID(kParaStyle[i]));
    o.referenceType = GetDropdownIndex(panel, WidgetID(kReferenceType[i]));
    o.referenceCharStyle = GetStyleDropDownSelection(panel, WidgetID(kReferenceCharStyle[i]));
    o.referenceParaStyle = GetStyleDropDownSelection(panel, WidgetID(kReferenceParaStyle[i]));
    o.count = ClampCount(GetWidgetValue(panel, WidgetID(kCount[i])));
    return o;
}

// What every builder needs: the options of its levels, the topic list and
// the stories of the front document.
struct BuildContext {
    // Indexed by level - 1; entries deeper than the level being built keep their defaults.
    std::array<LevelOptions, 4> levels;
    UIDRef topicList;
    IDataBase* db = nullptr;
    InterfacePtr<IStoryList> stories;
    InterfacePtr<IIndexUtils> utils;
};

// Fills the context, or returns false with nothing built. Only a missing style is told to the
// user; the other failures are silent.
bool Prepare(IPanelControlData* panel, int32 level, BuildContext& ctx) {
    // Checks every level from the deepest up before any topic is created, so a level 4 build with
    // no style for level 2 stops here and not after two finished passes.
    for (int32 l = level; l >= 1; --l) {
        ctx.levels[static_cast<size_t>(l - 1)] = ReadLevel(panel, l);
        if (!ctx.levels[static_cast<size_t>(l - 1)].HasStyle()) {
            ShowInfoAlert(Text("Select a character style or paragraph style and try again"));
            return false;
        }
    }
    IDocument* doc = GetFrontDocument();
    if (!doc) return false;
    const UIDRef workspace = ::GetUIDRef(doc);
    InterfacePtr<ITopicListList> lists(workspace, IID_ITOPICLISTLIST);
    if (!lists) return false;
    // A document without a topic list gets one now, because the reference fetched below must exist
    // in the database.
    if (lists->GetNumTopicLists() == 0 && CreateTopicList(workspace) != kSuccess) return false;
    ctx.utils = InterfacePtr<IIndexUtils>(GetExecutionContextSession(), IID_IINDEXUTILS);
    if (!ctx.utils) return false;
    ctx.topicList = ctx.utils->GetTopicListRef(workspace);
    if (!ctx.topicList.ExistsInDB()) return false;
    ctx.db = workspace.GetDataBase();
    ctx.stories = InterfacePtr<IStoryList>(doc, IID_ISTORYLIST);
    return ctx.stories != nullptr;
}

// Sets the page entry up with the level's reference options and places it.
bool SetUpAndPlace(const UIDRef& pageEntry, const LevelOptions& o, const UIDRef& story,
                   const TextRange& range) {
    // The style, type and count are set on the entry before it is placed. Placing comes before the
    // page entry command, which is not run if placing fails.
    InterfacePtr<IPageEntryData> data(pageEntry, IID_IPAGEENTRYDATA);
    if (!data) return false;
    data->SetStyleUID(o.referenceCharStyle);
    ApplyReferenceType(data, o.referenceType, &o.referenceParaStyle, o.count);
    return PlacePageReference(&pageEntry, &story, &range) == kSuccess &&
           RunPageEntryCommand(&pageEntry) == kSuccess;
}

// Gives "Level2" for 2, as the title of the progress bar.
PMString LevelTitle(int32 level) {
    return Text(("Level" + std::to_string(level)).c_str());
}

WideString SortTextOf(const WideString& text) {
    WideString key;
    BuildIndexSortKey(text, key);
    return key;
}

// Ends the chain of passes: every deeper build arrives here last.
int32 BuildFirstLevel(IPanelControlData* panel) {
    BuildContext ctx;
    if (!Prepare(panel, 1, ctx)) return 1;
    const LevelOptions& o = ctx.levels[0];
    for (int32 s = 0; s < ctx.stories->GetUserAccessibleStoryCount(); ++s) {
        const UIDRef story = ctx.stories->GetNthUserAccessibleStoryUID(s);
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        if (!model) continue;
        K2Vector<TextRange> ranges;
        // With both styles chosen, the character style runs are looked for inside paragraphs of
        // the paragraph style; with one, that style decides alone.
        if (o.charStyle.IsValid() && o.paraStyle.IsValid())
            CollectCharStyleRunsInParaStyle(model, o.charStyle, o.paraStyle, ranges);
        else if (o.charStyle.IsValid())
            CollectCharStyleRuns(model, o.charStyle, ranges);
        else
            CollectParaStyleParagraphsInStory(model, o.paraStyle, ranges);
        RangeProgressBar progress(LevelTitle(1), 0, ranges.Length());
        // Goes from the last range to the first, so that if placing a reference changes the text
        // from its range onwards, the ranges still to come keep their positions.
        for (int32 i = ranges.Length() - 1, done = 0; i >= 0; --i, ++done) {
            progress.SetPosition(done);
            // Cancelling ends the whole build, not just this story, and skips the notification
            // below.
            if (progress.WasCancelled()) return 1;
            const TextRange range = ranges[static_cast<size_t>(i)];
            IndexLevelTexts texts;
            texts.display[0] = GetStoryTextInRange(model, range);
            // A range without text cannot name a topic; it is passed over and is no failure.
            if (texts.display[0].Length() == 0) continue;
            texts.sort[0] = SortTextOf(texts.display[0]);
            const UIDRef entry = CreateTopicAndPageEntry(ctx.topicList, 1, texts);
            if (!entry.ExistsInDB() || !SetUpAndPlace(entry, o, story, range)) return 1;
        }
        // The loop sets the position before each range, so with 5 ranges it stops at 4; this fills
        // the bar.
        progress.SetPosition(progress.GetMaximum());
    }
    // Sent once per build, after all levels and stories are done, since deeper passes end in this
    // function. A build that fails or is cancelled returns before it.
    ctx.utils->NotifyIndexChanged(kIndexBuiltNotification, ctx.topicList, kTrue);
    return 0;
}

// Takes the level of the entry that lacks a parent, which must be 2 to 4: it picks messages 0 to
// 2, and another value would read outside the array.
void ShowMissingParent(int32 level) {
    static const char* const kMessages[] = {
        "There is a secondary index and the parent index cannot be found.",
        "There is a three-level index and the parent index cannot be found.",
        "There is a four-level index and the parent index cannot be found."};
    ShowInfoAlert(Text(kMessages[level - 2]));
}

// Builds the entries of `level` (2 to 4) of every story, then the level above.
int32 BuildDeeperLevel(IPanelControlData* panel, int32 level) {
    BuildContext ctx;
    if (!Prepare(panel, level, ctx)) return 1;
    K2Vector<std::pair<UID, UID>> pairs;
    // Pairs go in level order, paragraph style first and character style second. They include the
    // levels above, whose records are needed to find parents.
    for (int32 l = 0; l < level; ++l)
        pairs.push_back({ctx.levels[static_cast<size_t>(l)].paraStyle,
                         ctx.levels[static_cast<size_t>(l)].charStyle});
    for (int32 s = 0; s < ctx.stories->GetUserAccessibleStoryCount(); ++s) {
        const UIDRef story = ctx.stories->GetNthUserAccessibleStoryUID(s);
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        if (!model) continue;
        K2Vector<StyledRangeRecord> records;
        CollectStyledRangesByLevel(model, pairs, records);
        // FindParentLevelIndex looks only towards the front, so the records must stand in text
        // order. Records with the same start keep the order they were collected in.
        std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
            return a.range.start < b.range.start;
        });
        RangeProgressBar progress(LevelTitle(level), 0, records.Length());
        for (int32 i = records.Length() - 1, done = 0; i >= 0; --i, ++done) {
            progress.SetPosition(done);
            if (progress.WasCancelled()) return 1;
            // Records of other levels serve only as ancestors here; their own entries come from
            // the passes that follow.
            if (records[static_cast<size_t>(i)].level != level) continue;
            // chain[l] is the record of level l + 1: the entry and its ancestors.
            std::array<int32, 4> chain{};
            // Filled from the entry upwards. For a level 3 entry at record 5 whose parent is
            // record 4 and grandparent record 1, the chain becomes 1, 4, 5, and the last slot
            // stays unused.
            chain[static_cast<size_t>(level - 1)] = i;
            for (int32 l = level; l >= 2; --l) {
                const int32 parent =
                    FindParentLevelIndex(records, chain[static_cast<size_t>(l - 1)]);
                // The message names the level whose parent is missing, not the level being built:
                // a level 4 entry with a level 3 parent but no level 2 above it reports the
                // three-level case. The whole build then stops, and the levels above are not
                // built.
                if (parent < 0) {
                    ShowMissingParent(l);
                    return 1;
                }
                chain[static_cast<size_t>(l - 2)] = parent;
            }
            IndexLevelTexts texts;
            bool empty = false;
            // Collects the texts from level 1 downwards. An empty text at any level drops the
            // entry, because its topic path would have a gap.
            for (int32 l = 0; l < level && !empty; ++l) {
                const TextRange r =
                    records[static_cast<size_t>(chain[static_cast<size_t>(l)])].range;
                texts.display[static_cast<size_t>(l)] = GetStoryTextInRange(model, r);
                empty = texts.display[static_cast<size_t>(l)].Length() == 0;
                texts.sort[static_cast<size_t>(l)] =
                    SortTextOf(texts.display[static_cast<size_t>(l)]);
            }
            if (empty) continue;
            // The ancestors lend only their texts. The reference options are those of this level,
            // and the reference is placed at the entry's own range.
            const UIDRef entry = CreateTopicAndPageEntry(ctx.topicList, level, texts);
            if (!entry.ExistsInDB() ||
                !SetUpAndPlace(entry, ctx.levels[static_cast<size_t>(level - 1)], story,
                               records[static_cast<size_t>(i)].range))
                return 1;
        }
        progress.SetPosition(progress.GetMaximum());
    }
    // Reached only when every story went through; the result of the level above becomes the result
    // of this one. The default case is level 2.
    switch (level) {
    case 4:
        return BuildIndexLevel3(panel);
    case 3:
        return BuildIndexLevel2(panel);
    default:
        return BuildIndexLevel1(panel);
    }
}

bool LevelSwitchedOn(IPanelControlData* panel, int32 level) {
    return IsWidgetSelected(panel, WidgetID(kLevelSwitch[static_cast<size_t>(level - 1)]));
}

// Null if there is no document, index utility or topic list; unlike Prepare, it creates nothing.
// The reference is written as soon as the utility has been asked, so it may be set although the
// result is null.
InterfacePtr<ITopicList> FrontTopicList(UIDRef* ref = nullptr) {
    IDocument* doc = GetFrontDocument();
    if (!doc) return {};
    InterfacePtr<IIndexUtils> utils(GetExecutionContextSession(), IID_IINDEXUTILS);
    if (!utils) return {};
    const UIDRef list = utils->GetTopicListRef(::GetUIDRef(doc));
    if (ref) *ref = list;
    return InterfacePtr<ITopicList>(list, IID_ITOPICLIST);
}

} // namespace

// The deepest switch that is on decides, and the shallower ones are not consulted: with only level
// 4 on, levels 3, 2 and 1 are built as well and need styles too.
int32 BuildChineseIndex(IPanelControlData* panel) {
    int32 result;
    if (LevelSwitchedOn(panel, 4))
        result = BuildIndexLevel4(panel);
    else if (LevelSwitchedOn(panel, 3))
        result = BuildIndexLevel3(panel);
    else if (LevelSwitchedOn(panel, 2))
        result = BuildIndexLevel2(panel);
    else
        result = BuildIndexLevel1(panel);
    return result != 0 ? 1 : 0;
}

int32 BuildIndexLevel1(IPanelControlData* panel) {
    return BuildFirstLevel(panel);
}
int32 BuildIndexLevel2(IPanelControlData* panel) {
    return BuildDeeperLevel(panel, 2);
}
int32 BuildIndexLevel3(IPanelControlData* panel) {
    return BuildDeeperLevel(panel, 3);
}
int32 BuildIndexLevel4(IPanelControlData* panel) {
    return BuildDeeperLevel(panel, 4);
}

// 0 stands both for an empty topic list and for having none to ask.
int32 CountChineseIndexTopics() {
    auto list = FrontTopicList();
    return list ? list->GetNumTopics() : 0;
}

// Deletes every topic of the front document's list. The count is written only when all are gone,
// so a failure halfway reports 0 although some topics may already be deleted.
int32 DeleteChineseIndex(int32* deleted) {
    if (deleted) *deleted = 0;
    IDocument* doc = GetFrontDocument();
    if (!doc) return 1;
    InterfacePtr<ITopicListList> lists(doc, IID_ITOPICLISTLIST);
    if (!lists) return 1;
    // Without a topic list there is nothing to delete, which counts as success.
    if (lists->GetNumTopicLists() == 0) return 0;
    UIDRef listRef;
    auto list = FrontTopicList(&listRef);
    if (!list) return 1;
    const int32 total = list->GetNumTopics();
    RangeProgressBar progress(Text("Delete Topic"), 0, total, kTrue, kFalse);
    // Every pass deletes at least one topic or ends: a list whose positions
    // hold only entries without levels cannot make the walk go round forever.
    while (list->GetNumTopics() > 0) {
        const int32 before = list->GetNumTopics();
        // k moves on only past a position without a valid entry. After a deletion the same
        // position is read again, as another topic may have moved into it; stepping on would miss
        // that one until the next pass.
        for (int32 k = 0; k < list->GetNumPositions();) {
            const IndexTopicEntry entry = list->GetTopicEntry(k, 0);
            if (!entry.IsValid()) {
                ++k;
                continue;
            }
            DeleteTopicCmd cmd(listRef, entry);
            if (CmdUtils::ProcessCommand(&cmd) != kSuccess) return 1;
            // Worked out from what is left, so a command that removes several topics moves the bar
            // by as many: 10 at the start and 7 left gives 3.
            progress.SetPosition(total - list->GetNumTopics());
        }
        if (list->GetNumTopics() >= before) return 1;
    }
    if (deleted) *deleted = total;
    return 0;
}

// Finds the nearest earlier record exactly one level up, or -1. With levels 1, 2, 3, 3 the last
// record skips the other 3 and gets index 1.
int32 FindParentLevelIndex(const K2Vector<StyledRangeRecord>& records, int32 i) {
    if (i <= 0 || i >= records.Length()) return -1;
    const int16 target = static_cast<int16>(records[static_cast<size_t>(i)].level - 1);
    for (int32 j = i - 1; j >= 0; --j) {
        const int16 level = records[static_cast<size_t>(j)].level;
        if (level == target) return j;
        // A shallower record starts a new branch, so a parent before it belongs elsewhere. With
        // levels 2, 1, 3 the last record finds none, although a level 2 stands at the front.
        if (level < target) return -1;
    }
    return -1;
}

// Maps the position in the dialog's list to the host's type code: 1 to 7 become 2 to 8, and 8
// becomes 0. Any other position, such as the default -1, leaves the entry's type, style and count
// as they were.
void ApplyReferenceType(IPageEntryData* data, int32 entry, const UID* referenceStyle, int32 count) {
    if (!data || entry < 1 || entry > 8) return;
    const int32 code = entry == 8 ? 0 : entry + 1;
    data->SetType(static_cast<PageReferenceType>(code),
                  referenceStyle ? *referenceStyle : kInvalidUID, count);
}

// The caller sees only success or failure; the command's own error code is not passed on.
[[nodiscard]] ErrorCode CreateTopicList(const UIDRef& workspace) {
    CreateTopicListCmd cmd(workspace);
    return CmdUtils::ProcessCommand(&cmd) == kSuccess ? kSuccess : kFailure;
}

// Returns the new page entry, or an invalid reference that callers detect with ExistsInDB. If the
// second command fails, the topic made by the first is not removed here.
UIDRef CreateTopicAndPageEntry(const UIDRef& topicList, int32 levelCount,
                               const IndexLevelTexts& texts) {
    IndexTopicEntry entry;
    // Keeps the loop below inside the fixed node array, whatever level count is passed.
    entry.numNodes = std::clamp(levelCount, 0, IndexTopicEntry::kMaxLevels);
    for (int32 l = 0; l < entry.numNodes; ++l)
        entry.nodes[static_cast<size_t>(l)] = {texts.display[static_cast<size_t>(l)],
                                               texts.sort[static_cast<size_t>(l)]};
    // The topic comes first, because the page entry is then created for the same path of nodes in
    // the same list.
    CreateTopicCmd topic(topicList, entry);
    if (CmdUtils::ProcessCommand(&topic) != kSuccess) return kInvalidUIDRef;
    CreatePageEntryCmd pageEntry(entry, topicList);
    if (CmdUtils::ProcessCommand(&pageEntry) != kSuccess || pageEntry.GetItemList().Length() == 0)
        return kInvalidUIDRef;
    return pageEntry.GetItemList().GetRef(0);
}

// Any null pointer counts as a failure, and no command is run.
[[nodiscard]] ErrorCode PlacePageReference(const UIDRef* pageEntry, const UIDRef* story,
                                           const TextRange* range) {
    if (!pageEntry || !story || !range) return kFailure;
    PlacePageReferenceCmd cmd(*pageEntry, *story, *range);
    return CmdUtils::ProcessCommand(&cmd) == kSuccess ? kSuccess : kFailure;
}

[[nodiscard]] ErrorCode RunPageEntryCommand(const UIDRef* pageEntry) {
    if (!pageEntry) return kFailure;
    PageEntryCmd cmd;
    // The command has no arguments of its own here; the item list alone tells it which page entry
    // to work on.
    cmd.SetItemList(UIDList(*pageEntry));
    return CmdUtils::ProcessCommand(&cmd) == kSuccess ? kSuccess : kFailure;
}
