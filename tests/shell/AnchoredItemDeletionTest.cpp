// Deleting the anchor of an anchored item deletes the item with it, whichever
// tool deletes the anchor: typing over it, deleting the table holding it,
// deleting its table row, splitting or transposing its table. The saved
// document then holds only objects reachable from its root, and undo brings
// the item back, byte for byte.

#include "host/model/ModelIDs.h"
#include "support/ShellScript.h"

#include <gtest/gtest.h>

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
};

// Reads a number after `key` at `at`; 0 when there is none.
uint32_t NumberAfter(const std::string& json, size_t at) {
    while (at < json.size() && (json[at] == ' ' || json[at] == ':'))
        ++at;
    uint64_t n = 0;
    while (at < json.size() && json[at] >= '0' && json[at] <= '9')
        n = n * 10 + static_cast<uint64_t>(json[at++] - '0');
    return static_cast<uint32_t>(n);
}

// The document format writes each object's "class" and "data" before its
// "uid", and the "root" after the objects (docs/document-format.md).
SavedObjects ReadObjects(const std::string& json) {
    SavedObjects saved;
    std::vector<uint8_t> pending;
    uint32_t pendingClass = 0;
    const std::string bytesKey = "\"bytes\": \"", uidKey = "\"uid\"", rootKey = "\"root\"",
                      classKey = "\"class\"";
    size_t at = 0;
    for (;;) {
        const size_t b = json.find(bytesKey, at), u = json.find(uidKey, at),
                     r = json.find(rootKey, at), c = json.find(classKey, at);
        const size_t next = std::min({b, u, r, c});
        if (next == std::string::npos) break;
        if (next == c) {
            pendingClass = NumberAfter(json, c + classKey.size());
            at = c + classKey.size();
        } else if (next == b) {
            size_t i = b + bytesKey.size();
            for (; i + 1 < json.size() && json[i] != '"'; i += 2)
                pending.push_back(static_cast<uint8_t>(std::stoi(json.substr(i, 2), nullptr, 16)));
            at = i;
        } else if (next == u) {
            const uint32_t uid = NumberAfter(json, u + uidKey.size());
            saved.bytes[uid] = std::move(pending);
            saved.classes[uid] = pendingClass;
            pending.clear();
            at = u + uidKey.size();
        } else {
            saved.root = NumberAfter(json, r + rootKey.size());
            at = r + rootKey.size();
        }
    }
    return saved;
}

// The objects reachable from the root, an object reaching every object whose
// UID its bytes hold at any offset: a UID is written as 4 bytes, little-endian,
// wherever the writer's fields put it. An anchored item belongs to the text
// it is anchored in: the spread layer lists its wrapper among its children
// only so that the layout draws it, and reaches it not.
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
constexpr const char* kLabelledTable = "new Doc\n"
                                       "frame A 54 54 300 120 \"表一\"\n"
                                       "frame B 54 300 300 130\n"
                                       "frame C 54 500 300 200\n"
                                       "select items A B C\n"
                                       "action \"Link TextFrames\"\n"
                                       "table A 12 2 0 1 0\n"
                                       "cell A 0 0 名称\ncell A 0 1 数量\n"
                                       "objectstyle 续表框 None\n"
                                       "action \"Quorvane Tools\"\ntool \"Table\"\n"
                                       "widget row kSelectionListWidgetID 0\n"
                                       "widget entry kTableLabelObjectStyleWidgetID 3\n"
                                       "widget click kAddTableLabelsButtonWidgetID\n"
                                       "expect tagged P+0x23 2\n"
                                       "dialog cancel\n";

constexpr const char* kToolbox = "action \"Quorvane Tools\"\ntool \"Table\"\n";

struct DeletionCase {
    const char* name;
    const char* setup; // ends with the anchored items in place
    const char* tool;  // deletes anchors, as one undo step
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
     "select text body 4 5\ntype \"\"\nexpect text body \"第一节\\n春眠\"\n"},
    {"TypingOverTheTable", kLabelledTable,
     "select text A 0 1\ntype \"\"\nexpect text A \"表一\"\n"},
    {"DeletingTheLabelledRows", kLabelledTable,
     "widget row kSelectionListWidgetID 8\n"
     "widget click kRowPositionLastRadioWidgetID\n"
     "widget value kRowPositionLastCountWidgetID 10\n"
     "widget click kDeleteRowsByPositionButtonWidgetID\nexpect step Table\n"
     "expect tagged P+0x23 0\ndialog cancel\n"},
    {"SplittingTheTable", kLabelledTable,
     "widget row kSelectionListWidgetID 1\nselect cells A 6 0\n"
     "widget click kSplitTableButtonWidgetID\nexpect step Table\ndialog cancel\n"},
    {"TransposingTheTable", kLabelledTable,
     "widget row kSelectionListWidgetID 12\nselect cells A 0 0\n"
     "widget click kTransposeTableButtonWidgetID\nexpect step Table\ndialog cancel\n"},
};

class AnchoredItemDeletionTest : public ::testing::TestWithParam<DeletionCase> {};

TEST_P(AnchoredItemDeletionTest, LeavesNoUnreachableObjectAndUndoes) {
    const DeletionCase& c = GetParam();
    const qtest::ScratchDir folder;
    std::string script = std::string(c.setup) + "save before.qvd\n";
    // The table tools run from the toolbox; typing needs no dialog.
    if (std::string(c.tool).find("widget") != std::string::npos) script += kToolbox;
    script += std::string(c.tool) + "save after.qvd\nundo\nsave undone.qvd\n";
    std::string log;
    ASSERT_EQ(qtest::RunShellScript(folder, script, log), 0) << script << log;

    const std::string before = qtest::ReadScratchFile(folder, "before.qvd");
    const SavedObjects start = ReadObjects(before);
    ASSERT_GT(start.bytes.size(), 10u);
    ASSERT_EQ(ReachableCount(start), start.bytes.size()) << "the set-up already leaves some";
    const SavedObjects after = ReadObjects(qtest::ReadScratchFile(folder, "after.qvd"));
    EXPECT_EQ(ReachableCount(after), after.bytes.size());
    EXPECT_EQ(qtest::ReadScratchFile(folder, "undone.qvd"), before);
    // With its only anchor gone, the document holds what it held before the
    // item was anchored.
    if (const std::string plain = qtest::ReadScratchFile(folder, "plain.qvd"); !plain.empty()) {
        EXPECT_EQ(after.bytes.size(), ReadObjects(plain).bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, AnchoredItemDeletionTest, ::testing::ValuesIn(kDeletionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
