// Deleting the anchor of an anchored item deletes the item with it, whichever
// tool deletes the anchor: typing over it, deleting the table holding it,
// deleting its table row, splitting or transposing its table. The saved
// document then holds only objects reachable from its root and no wrapper
// more than the items still anchored, "Remove labels" reaches every label
// left, and undo brings the items back, byte for byte.

#include "host/model/ModelIDs.h"
#include "host/text/story/TextIDs.h"
#include "support/ShellScript.h"
#include "support/TableScripts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// A saved document's objects: each one's class and bytes, all its
// interfaces' together.
struct SavedObjects {
    std::map<uint32_t, std::vector<uint8_t>> bytes;
    std::map<uint32_t, uint32_t> classes;
    uint32_t root = 0;

    size_t CountOf(uint32_t cls) const {
        return static_cast<size_t>(std::count_if(classes.begin(), classes.end(),
                                                 [&](const auto& c) { return c.second == cls; }));
    }
};

// The document's story list names every story, a leftover one too: a story
// is reached through the frames that show it, so the list is left out.
SavedObjects ReadObjects(const std::string& text) {
    SavedObjects saved;
    if (text.empty()) return saved;
    const auto json = nlohmann::json::parse(text);
    saved.root = json.at("root").get<uint32_t>();
    for (const auto& object : json.at("objects")) {
        const auto uid = object.at("uid").get<uint32_t>();
        saved.classes[uid] = object.at("class").get<uint32_t>();
        std::vector<uint8_t>& bytes = saved.bytes[uid];
        for (const auto& data : object.at("data")) {
            if (uid == saved.root && data.at("iid").get<uint32_t>() == IID_ISTORYLIST) continue;
            const std::string hex = data.at("bytes").get<std::string>();
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        }
    }
    return saved;
}

// The objects reachable from the root, an object reaching every object whose
// UID its bytes hold at any offset: a UID is written as 4 bytes, little-endian,
// wherever the writer's fields put it. An anchored item belongs to the text
// it is anchored in: the spread layer lists its wrapper among its children
// only so that the layout draws it, and reaches it not. Bytes that only look
// like a UID (a name, a number) may reach a leftover object: the count of
// wrappers is checked on its own.
size_t ReachableCount(const SavedObjects& saved) {
    const uint32_t layer = kSpreadLayerBoss.Get(), wrapper = kInlineBoss.Get();
    std::set<uint32_t> reached{saved.root};
    std::vector<uint32_t> todo{saved.root};
    while (!todo.empty()) {
        const uint32_t from = todo.back();
        todo.pop_back();
        const auto found = saved.bytes.find(from);
        if (found == saved.bytes.end()) continue;
        const bool fromLayer = saved.classes.at(from) == layer;
        const std::vector<uint8_t>& b = found->second;
        for (size_t i = 0; i + 4 <= b.size(); ++i) {
            const uint32_t v = b[i] | b[i + 1] << 8 | b[i + 2] << 16 | uint32_t(b[i + 3]) << 24;
            if (!saved.bytes.count(v) || (fromLayer && saved.classes.at(v) == wrapper)) continue;
            if (reached.insert(v).second) todo.push_back(v);
        }
    }
    return reached.size();
}

// Twelve rows running through frames A, B and C, labelled where the table
// continues in B and C: two label frames anchored in the first body cells of
// those parts.
const std::string kLabelledTableScript = std::string("new Doc\n") + qtest::kRunningTableScript +
                                         "action \"Quorvane Tools\"\ntool \"Table\"\n"
                                         "widget row kSelectionListWidgetID 0\n"
                                         "widget entry kTableLabelObjectStyleWidgetID 3\n"
                                         "widget click kAddTableLabelsButtonWidgetID\n"
                                         "expect tagged P+0x23 2\n"
                                         "dialog cancel\n";
const char* const kLabelledTable = kLabelledTableScript.c_str();

constexpr const char* kToolbox = "action \"Quorvane Tools\"\ntool \"Table\"\n";

// "Remove labels" over the whole document: every label a tool left behind
// must still be anchored where it reaches it.
constexpr const char* kRemoveAllLabels = "widget row kSelectionListWidgetID 0\n"
                                         "widget click kTableLabelsDocumentScopeWidgetID\n"
                                         "widget click kRemoveTableLabelsButtonWidgetID\n"
                                         "expect tagged P+0x23 0\ndialog cancel\n";

struct DeletionCase {
    const char* name;
    const char* setup; // ends with the anchored items in place
    const char* tool;  // deletes anchors, as one undo step
    size_t itemsLeft;  // the anchored items the document keeps
};

void PrintTo(const DeletionCase& c, std::ostream* out) {
    *out << c.name;
}

const DeletionCase kDeletionCases[] = {
    {"TypingOverAnAnchoredItem",
     "new Doc\n"
     "frame body 60 60 420 160 \"第一节\\n※春眠\"\n"
     "polygon diamond \"C=0 M=100 Y=0 K=0\" 500 300 508 308 500 316 492 308\n"
     "save plain.qvd\n"
     "select items diamond\ndialog show 5400\nwidget type P+76 \"※\"\nwidget click P+85\n"
     "dialog close\n"
     "expect text body \"第一节\\n\xEF\xBF\xBC春眠\"\n",
     "select text body 4 5\ntype \"\"\nexpect text body \"第一节\\n春眠\"\n", 0},
    {"TypingOverTheTable", kLabelledTable,
     "select text A 0 1\ntype \"\"\nexpect text A \"表一\"\nexpect tagged P+0x23 0\n", 0},
    {"DeletingTheLabelledRows", kLabelledTable,
     "widget row kSelectionListWidgetID 8\n"
     "widget click kRowPositionLastRadioWidgetID\n"
     "widget value kRowPositionLastCountWidgetID 10\n"
     "widget click kDeleteRowsByPositionButtonWidgetID\nexpect step Table\n"
     "expect tagged P+0x23 0\ndialog cancel\n",
     0},
};

// Tools that copy the labelled cells and delete the old ones. The labels stand
// in rows 6 and 11. The split copies the table, labels and all, then takes
// rows 8 on from the first table and the rows above 8 from the copy: each
// table keeps one label, and the other's goes with its row. The transpose
// copies the cells, labels and all, into a new table and deletes the old one.
const DeletionCase kKeepingCases[] = {
    {"SplittingTheTable", kLabelledTable,
     "widget row kSelectionListWidgetID 1\nselect cells A 8 0\n"
     "widget click kSplitTableButtonWidgetID\nexpect step Table\n"
     "expect tagged P+0x23 2\ndialog cancel\n",
     2},
    {"TransposingTheTable", kLabelledTable,
     "widget row kSelectionListWidgetID 12\nselect cells A 0 0\n"
     "widget click kTransposeTableButtonWidgetID\nexpect step Table\n"
     "expect tagged P+0x23 2\ndialog cancel\n",
     2},
};

// The saved document after the set-up and the tool (and what follows it).
SavedObjects RunAndSave(const qtest::ScratchDir& folder, const DeletionCase& c,
                        const std::string& then) {
    std::string script = std::string(c.setup) + "save before.qvd\n";
    // The table tools run from the toolbox; typing needs no dialog.
    if (std::string(c.tool).find("widget") != std::string::npos) script += kToolbox;
    script += std::string(c.tool) + then;
    std::string log;
    EXPECT_EQ(qtest::RunShellScript(folder, script, log), 0) << script << log;
    const SavedObjects start = ReadObjects(qtest::ReadScratchFile(folder, "before.qvd"));
    EXPECT_GT(start.bytes.size(), 10u);
    EXPECT_EQ(ReachableCount(start), start.bytes.size()) << "the set-up already leaves some";
    return ReadObjects(qtest::ReadScratchFile(folder, "after.qvd"));
}

class AnchoredItemDeletionTest : public ::testing::TestWithParam<DeletionCase> {};

TEST_P(AnchoredItemDeletionTest, LeavesNoUnreachableObjectAndUndoes) {
    const DeletionCase& c = GetParam();
    const qtest::ScratchDir folder;
    const SavedObjects after = RunAndSave(folder, c, "save after.qvd\nundo\nsave undone.qvd\n");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(after.CountOf(kInlineBoss.Get()), c.itemsLeft);
    EXPECT_EQ(ReachableCount(after), after.bytes.size());
    EXPECT_EQ(qtest::ReadScratchFile(folder, "undone.qvd"),
              qtest::ReadScratchFile(folder, "before.qvd"));
    // With its only anchor gone, the document holds what it held before the
    // item was anchored.
    if (const std::string plain = qtest::ReadScratchFile(folder, "plain.qvd"); !plain.empty()) {
        EXPECT_EQ(after.bytes.size(), ReadObjects(plain).bytes.size());
    }
}

// The labels a tool keeps are the ones "Remove labels" reaches: once they are
// removed, no label and no wrapper is left.
class LabelsLeftTest : public AnchoredItemDeletionTest {};

TEST_P(LabelsLeftTest, CanAllBeRemoved) {
    const DeletionCase& c = GetParam();
    const qtest::ScratchDir folder;
    const SavedObjects after =
        RunAndSave(folder, c, std::string(kToolbox) + kRemoveAllLabels + "save after.qvd\n");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(after.CountOf(kInlineBoss.Get()), 0u);
    EXPECT_EQ(ReachableCount(after), after.bytes.size());
}

const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Deleting, AnchoredItemDeletionTest, ::testing::ValuesIn(kDeletionCases),
                         kCaseName);
INSTANTIATE_TEST_SUITE_P(Keeping, AnchoredItemDeletionTest, ::testing::ValuesIn(kKeepingCases),
                         kCaseName);
INSTANTIATE_TEST_SUITE_P(Keeping, LabelsLeftTest, ::testing::ValuesIn(kKeepingCases), kCaseName);

} // namespace
