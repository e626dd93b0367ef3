// The word cloud: its record as saved with a page item (exact bytes, lists of
// unequal length, damaged counts), the command "WordCloud" and its undo, the
// panel reached from its menu action, and the adornment that draws the
// record over the item.

#include "frame/document/ItemGeometry.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/GraphicsServices.h"
#include "graphics/wordcloud/WordCloudDataCmd.h"
#include "graphics/wordcloud/WordCloudRecord.h"
#include "host/command/CmdUtils.h"
#include "host/compose/FontManager.h"
#include "host/io/DocumentFile.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/IPMStream.h"
#include "host/render/DisplayListPort.h"
#include "host/render/DocumentPages.h"
#include "host/render/IAdornmentShape.h"
#include "host/session/ActionManager.h"
#include "host/session/CreateObject.h"
#include "host/session/ISession.h"
#include "host/session/PanelHandOver.h"
#include "host/ui/Dialogs.h"
#include "host/ui/UIDriver.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks the record from the inside outwards: first as bytes through a memory stream, then on page
// items of a fixture document, then as drawing operations. One ReadWriteWordCloudRecord serves
// both directions, so the stream tests write a record, damage or keep the bytes, and read them
// back with it. The document tests store a record either by pressing the panel's button or by
// building the command directly, and then read it from the item, compare the saved text, or hand
// the item to the adornment and look at the display list. The button needs the panel opened first;
// the command does not.
constexpr int32 kWordCloudDrawOrder = 4096;

// Keeps the order and any empty strings, and reads the texts as UTF-8, so Chinese words can be
// written as plain literals.
K2Vector<WideString> CloudWords(std::initializer_list<const char*> texts) {
    K2Vector<WideString> out;
    for (const char* t : texts)
        out.push_back(WideString::FromUTF8(t));
    return out;
}

// Takes the record by value because the read-write function needs one it may change, even when the
// stream only writes.
std::vector<uint8> WrittenRecord(WordCloudRecord record) {
    IPMStream out;
    ReadWriteWordCloudRecord(&out, record);
    return out.TakeBytes();
}

// Reads the bytes into a record that held something before.
WordCloudRecord ReadRecordBack(std::vector<uint8> bytes, bool* failed = nullptr) {
    // The old word, tint and flag are there to be overwritten. A reader that appended to the
    // lists, or left fields alone after a failure, would let them show through in the comparison.
    WordCloudRecord record =
        MakeWordCloudRecord(CloudWords({"old"}), {}, {}, {0.5}, {}, {}, {}, {}, kTrue);
    IPMStream in(std::move(bytes));
    ReadWriteWordCloudRecord(&in, record);
    // Bytes left over count as a failure too, so a reader that stops early cannot pass for a
    // complete one.
    if (failed) *failed = in.Failed() || !in.AtEnd();
    return record;
}

// Compares field by field with EXPECT, so one run shows each field that differs. The colours are
// compared by their UIDs alone, not by the database a list may belong to.
void ExpectSameRecord(const WordCloudRecord& a, const WordCloudRecord& b) {
    EXPECT_EQ(a.WordList, b.WordList);
    EXPECT_EQ(a.fontnameList, b.fontnameList);
    EXPECT_EQ(a.StylenameList, b.StylenameList);
    EXPECT_EQ(a.TintList, b.TintList);
    EXPECT_EQ(a.RotaList, b.RotaList);
    EXPECT_EQ(a.SizeList, b.SizeList);
    EXPECT_EQ(a.ptlist, b.ptlist);
    EXPECT_EQ(a.Colorlist.UIDs(), b.Colorlist.UIDs());
    EXPECT_EQ(a.WordCloudOpen, b.WordCloudOpen);
}

// Two lower-case digits a byte, high half first: 0xf0 becomes "f0". The bytes stay in stream
// order, so a little-endian count of 1 reads "01000000".
std::string CloudHex(const std::vector<uint8>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8 b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

TEST(WordCloudRecordStream, WritesTheNineFieldsInStoredOrderWithNothingBetween) {
    UIDList colours;
    colours.push_back(UID(7));
    const WordCloudRecord record = MakeWordCloudRecord(CloudWords({"A"}), {}, CloudWords({"B"}), {},
                                                       {}, {1.0}, {PMPoint(2, 3)}, colours, kTrue);
    // Each list is a four-byte count followed by its entries, and an empty list is the count
    // alone. A word is its length and then two bytes a character, so "A" is 01000000 4100. Reals
    // take eight bytes, a point two reals, and the flag two bytes. Saved documents hold these
    // bytes, so a change here means that older files no longer read.
    EXPECT_EQ(CloudHex(WrittenRecord(record)), "01000000"
                                               "010000004100"         // one word "A"
                                               "00000000"             // no family
                                               "01000000010000004200" // one style "B"
                                               "00000000"
                                               "00000000"                 // no tints, no rotations
                                               "01000000000000000000f03f" // one size 1.0
                                               "01000000"                 // one point
                                               "00000000000000400000000000000840" // (2, 3)
                                               "0100000007000000" // one colour, UID 7
                                               "0100");           // shown
}

TEST(WordCloudRecordStream, ListsOfUnequalLengthComeBackAsTheyWere) {
    UIDList colours;
    for (uint32 uid : {31u, 32u})
        colours.push_back(UID(uid));
    // The default record, one with a different length for most lists, and one with an empty string
    // and the flag off. The third word begins with a character beyond U+FFFF, which takes two
    // 16-bit units, so a length counted in characters would come out one short.
    const std::vector<WordCloudRecord> records = {
        WordCloudRecord(),
        MakeWordCloudRecord(CloudWords({"词云", "Word", "𠀀x"}), CloudWords({"宋体"}), {}, {},
                            {0.0, -45.5, 90.0, 180.0}, {12.0}, {PMPoint(1, 2), PMPoint(-3.5, 4e6)},
                            colours, kTrue),
        MakeWordCloudRecord({}, {}, CloudWords({"Bold", ""}), {0.25}, {}, {}, {}, {}, kFalse),
    };
    for (const WordCloudRecord& record : records) {
        // Starts at the wrong answer, so the check below passes only if the helper really set it.
        bool failed = true;
        const WordCloudRecord back = ReadRecordBack(WrittenRecord(record), &failed);
        EXPECT_FALSE(failed);
        ExpectSameRecord(back, record);
    }
}

// A count at byte `at` replaced: larger than the bytes left, negative, or
// the record cut short. Each is refused and leaves an empty, hidden record,
// never a half-read one.
TEST(WordCloudRecordStream, DamagedCountsAreRefusedAndLeaveADefaultRecord) {
    const std::vector<uint8> good = WrittenRecord(
        MakeWordCloudRecord(CloudWords({"A", "B"}), CloudWords({"F"}), CloudWords({"S"}), {1.0},
                            {2.0}, {3.0}, {PMPoint(4, 5)}, {}, kTrue));
    // One-letter words take 4 + 2 = 6 bytes. The word count and two words give 16, and the family
    // and style lists 10 each, so the tint count stands at byte 36.
    const std::size_t tintCount = 4 + 2 * 6 + 4 + 6 + 4 + 6;
    // Tints, rotations and sizes hold one real each, 4 + 8 = 12 bytes a list, which puts the point
    // count at 36 + 36 = 72.
    const std::size_t pointCount = tintCount + 3 * 12;
    // One point is 16 bytes after its count: 72 + 4 + 16 = 92. The empty colour list is its count
    // alone, so the flag begins at byte 96.
    const std::size_t colourCount = pointCount + 4 + 16;
    struct Damage {
        const char* what;
        std::size_t at;
        int32 count; // written over the count at `at`; 0: cut the bytes there
    };
    // The large counts also try the arithmetic of a size check: 0x10000000 points of 16 bytes make
    // 2^32, which is zero in 32 bits, and 0x40000000 characters of two bytes no longer fit a
    // signed 32-bit number. The cut at byte 78 falls two bytes into the first coordinate.
    for (const Damage& d :
         {Damage{"words: more than the bytes left", 0, 0x7fffffff},
          Damage{"words: negative", 0, -1}, Damage{"a word's length", 4, 0x40000000},
          Damage{"tints: one more than there are", tintCount, 200},
          Damage{"points: more than the bytes left", pointCount, 0x10000000},
          Damage{"colours: negative", colourCount, -5},
          Damage{"cut inside the points", pointCount + 6, 0},
          Damage{"cut before the flag", colourCount + 4, 0}}) {
        std::vector<uint8> bytes = good;
        if (d.count == 0) {
            bytes.resize(d.at);
        } else {
            ASSERT_LE(d.at + 4, bytes.size()) << d.what;
            // Lowest byte first, as the stream stores counts: -5 is written as fb ff ff ff. The
            // step through uint32 keeps the shift of a negative count well defined.
            for (int k = 0; k < 4; ++k)
                bytes[d.at + k] = static_cast<uint8>(static_cast<uint32>(d.count) >> (8 * k));
        }
        bool failed = false;
        const WordCloudRecord back = ReadRecordBack(bytes, &failed);
        EXPECT_TRUE(failed) << d.what;
        // The fields before the damage were readable, so this also shows that they are not kept:
        // with the colour count damaged, even the words read earlier must be gone.
        ExpectSameRecord(back, WordCloudRecord());
    }
}

// A fresh document with two rectangles for each test, and helpers that act on it as the panel, the
// command or the drawing code would. Press and Store work on the view that OpenPanel finds, so a
// test calls OpenPanel before them. StoreByCommand, Drawn and Move need no panel.
class WordCloudTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The centre is (150, 130); the drawing test below counts on this after its move.
        left = b->Rect(PMRect(100, 100, 200, 160));
        right = b->Rect(PMRect(300, 100, 420, 200));
    }
    void TearDown() override {
        // The view is only borrowed from the panel manager, so the pointer is dropped before the
        // base fixture takes its session down.
        view = nullptr;
        ModelFixture::TearDown();
    }
    // The menu action shows the panel, as a user's choice of it does.
    void OpenPanel() {
        // The asserts here end only this helper, not the test that called it; a failure is
        // recorded and the caller goes on.
        auto action = qhost::FindActionByName("Word Cloud");
        ASSERT_TRUE(action);
        ASSERT_EQ(qhost::PerformAction(*action), kSuccess);
        IPanelMgr* panels = qhost::ui::PanelManager();
        ASSERT_TRUE(panels && panels->IsPanelWithWidgetIDShown(kWordCloudPanelWidgetID));
        view = panels->GetPanelFromWidgetID(kWordCloudPanelWidgetID);
        ASSERT_TRUE(view);
    }
    void Press(WidgetID id) { ASSERT_TRUE(qhost::ui::Click(view, id)) << id.Get(); }
    // Leaves the items selected afterwards, so a later press acts on them too unless the test
    // selects again.
    void Store(const std::vector<UIDRef>& items) {
        b->Select(items);
        Press(kWordCloudStoreWidgetID);
    }
    // Returns a copy, so a record taken before a later store or undo keeps its values. An item
    // without the interface fails the expectation and gives a default record, which spares the
    // caller a null pointer.
    WordCloudRecord RecordOf(const UIDRef& item) const {
        InterfacePtr<IWordCloudData> data(item, IID_IWORDCLOUDDATA);
        EXPECT_TRUE(data);
        return data ? *data->GetData() : WordCloudRecord();
    }
    // Stores the record on the items through the command, as one step.
    ErrorCode StoreByCommand(const WordCloudRecord& record, const UIDList& items) {
        // The command object carries the same data interface as a page item. The record is put on
        // that interface, and the command is reached from it by asking the same object for its
        // other interface.
        InterfacePtr<IWordCloudData> data(
            static_cast<IWordCloudData*>(CreateObject(kWordCloudDataCmdBoss, IID_IWORDCLOUDDATA)));
        InterfacePtr<WordCloudDataCmd> cmd(data, IID_IWORDCLOUDDATACMD);
        // A code of its own, different from the kFailure that the command gives for an empty item
        // list, so a test expecting that failure cannot be satisfied by an object that was never
        // made.
        if (!data || !cmd) return kInvalidParameterError;
        data->SetData(record);
        cmd->SetItemList(items);
        return CmdUtils::ProcessCommand(cmd.get());
    }
    // What the item's word-cloud adornment draws.
    qhost::DisplayList Drawn(const UIDRef& item) const {
        DisplayListPort port;
        InterfacePtr<IAdornmentShape> shape(static_cast<IAdornmentShape*>(
            CreateObject(kWordCloudAdornmentBoss, IID_IADORNMENTSHAPE)));
        EXPECT_TRUE(shape);
        // Calls a newly made adornment directly, without rendering a page. An empty list therefore
        // means that the adornment itself drew nothing for this item.
        if (shape) shape->DrawAdornment(item, port);
        return port.TakeDisplayList();
    }
    void Move(const UIDRef& item, PMReal dx, PMReal dy) {
        TransformItemsCmd move;
        move.SetItemList(UIDList(item));
        // The matrix has no scale or turn, only the offset, and is applied relative to where the
        // item is now. The move goes through the command processor, as a user's would.
        move.SetData(CoordinateSpace::kPasteboard, PMPoint(0, 0), PMMatrix(1, 0, 0, 1, dx, dy),
                     TransformKind::kRelative, 0);
        ASSERT_EQ(CmdUtils::ProcessCommand(&move), kSuccess);
    }
    // Tests compare this with a count taken earlier, so steps left by the fixture's own setup do
    // not matter.
    size_t Steps() const { return app->Processor().UndoSteps(db).size(); }
    // Needs at least one step, since back() on an empty list is undefined; tests call it after a
    // store has succeeded.
    std::string LastStep() const {
        return app->Processor().UndoSteps(db).back().name.GetPlatformString();
    }
    // The first three colour swatches of the document (not None, Paper or
    // Registration).
    std::vector<UID> ColourSwatches() const {
        InterfacePtr<ISwatchList> list(doc->GetDocWorkSpace(), IID_ISWATCHLIST);
        std::vector<UID> out;
        // Goes in list order and takes no more after the third. A document with fewer colours
        // gives a shorter result, which is why the store test asserts the size.
        for (UID s : list->GetSwatches())
            if (out.size() < 3 && s != list->GetNoneSwatchUID() && s != list->GetPaperSwatchUID() &&
                s != list->GetRegistrationSwatchUID())
                out.push_back(s);
        return out;
    }

    UIDRef left, right;
    IControlView* view = nullptr;
};

TEST_F(WordCloudTest, NewItemsCarryAnEmptyRecordAndTheAdornment) {
    for (const UIDRef& item : {left, right}) {
        const WordCloudRecord record = RecordOf(item);
        ExpectSameRecord(record, WordCloudRecord());
        InterfacePtr<IPageItemAdornmentList> adornments(item, IID_IPAGEITEMADORNMENTLIST);
        ASSERT_TRUE(adornments);
        const K2Vector<ClassID> drawn = adornments->GetAdornments(kWordCloudDrawOrder);
        // Position 0 means that it is the first adornment of this draw order, not merely present.
        EXPECT_EQ(drawn.Location(kWordCloudAdornmentBoss), 0);
        // The adornment is attached from the start, so it is the record, with its flag off and its
        // lists empty, that keeps a new item bare.
        EXPECT_TRUE(Drawn(item).empty());
    }
}

TEST_F(WordCloudTest, StoreGivesBothSelectedItemsThePlaceholderAsOneUndoableStep) {
    OpenPanel();
    // Taken after the panel has opened, so the store is the only thing between this text and the
    // next one.
    const std::string before = Saved();
    const size_t steps = Steps();
    InterfacePtr<ILayoutView> layout(doc, IID_ILAYOUTVIEW);
    ASSERT_TRUE(layout);
    // Clears what was invalid before, so the list read after the store holds only what the store
    // invalidated.
    layout->Validate();
    Store({left, right});
    // Compares order and number as well: each item once, in the order of selection.
    EXPECT_EQ(layout->GetInvalidItems(), (K2Vector<UID>{left.GetUID(), right.GetUID()}));
    // Two items but one step: a single undo must take the record off both.
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStep(), "WordCloud");
    std::vector<UID> colours = ColourSwatches();
    ASSERT_EQ(colours.size(), 3u);
    for (const UIDRef& item : {left, right}) {
        const WordCloudRecord r = RecordOf(item);
        EXPECT_EQ(r.WordList, CloudWords({"WordList1", "WordList2", "WordList3"}));
        EXPECT_EQ(r.fontnameList, CloudWords({"方正大雅宋_GBK", "fontnameList2", "fontnameList3"}));
        EXPECT_EQ(r.StylenameList, CloudWords({"Regular", "StylenameList2", "StylenameList3"}));
        EXPECT_EQ(r.TintList, (K2Vector<PMReal>{1.0, 2.0, 3.0}));
        EXPECT_EQ(r.RotaList, (K2Vector<PMReal>{0.0, 5.0, 6.0}));
        EXPECT_EQ(r.SizeList, (K2Vector<PMReal>{14.0, 15.0, 16.0}));
        EXPECT_EQ(r.ptlist, (K2Vector<PMPoint>{PMPoint(0, 0)}));
        // The colours are the document's own swatches, looked up and not fixed numbers, so their
        // UIDs depend on the document.
        EXPECT_EQ(std::vector<UID>(r.Colorlist.begin(), r.Colorlist.end()), colours);
        EXPECT_EQ(r.WordCloudOpen, kTrue);
    }
    const std::string stored = Saved();
    // Undo and redo are compared by the whole saved text, which also catches a change left
    // anywhere else in the document.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), stored);

    // Saved and opened again, the records are the same.
    qhost::LoadResult loaded = qhost::ParseDataBase(stored, "document", app->Model(), nullptr);
    ASSERT_TRUE(loaded.db) << loaded.error;
    // Writing the loaded database out again compares everything in the document, not only the
    // fields this file knows.
    EXPECT_EQ(qhost::SerializeDataBase(*loaded.db, "document"), stored);
}

// A saved document whose word count says more than its bytes hold is refused
// as a whole, with a reason; the same document undamaged opens.
TEST_F(WordCloudTest, ADocumentWithADamagedCountIsRefused) {
    OpenPanel();
    Store({left});
    const std::string saved = Saved();
    // Three words, the first "WordList1": the record's first bytes.
    const std::string head = "030000000900000057006f0072006400";
    // The record stands in the saved text as hex digits: eight for the count, eight for the first
    // length, then "Word" at four digits a letter. The digits found here are therefore the word
    // count itself.
    const std::size_t at = saved.find(head);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(saved.find(head, at + 1), std::string::npos); // one record stored
    // Too large, negative (-2), and one more than the three there are. With 4, the family count 3
    // is taken for the length of a fourth word, and its six bytes swallow the first family's
    // length and first character. The next count then comes from the middle of that name and is
    // far too large.
    for (const char* count : {"ffffff7f", "feffffff", "04000000"}) {
        std::string damaged = saved;
        // Each turn starts from an undamaged copy and replaces exactly eight digits, so nothing
        // after the count moves.
        damaged.replace(at, 8, count);
        qhost::LoadResult loaded = qhost::ParseDataBase(damaged, "document", app->Model(), nullptr);
        EXPECT_FALSE(loaded.db) << count;
        EXPECT_FALSE(loaded.error.empty()) << count;
    }
    // Shows that the refusals above come from the changed count and not from opening this document
    // a second time.
    EXPECT_TRUE(qhost::ParseDataBase(saved, "document", app->Model(), nullptr).db);
}

TEST_F(WordCloudTest, ShowListsTheFirstSelectedItemsRecordInAnAlert) {
    OpenPanel();
    b->Select({right});
    Press(kWordCloudShowWidgetID);
    // Nothing was stored on this item. An empty list adds no line at all, so only the flag is left
    // to report.
    ASSERT_EQ(qtest::InformationAlerts(), std::vector<std::string>{"WordCloudOpen: 0"});

    Store({left});
    // Only the first of the two has a stored record, so the text tells which item was read.
    b->Select({left, right});
    Press(kWordCloudShowWidgetID);
    const std::vector<UID> c = ColourSwatches();
    // The order differs from the stored one: sizes and colours come before rotations and points.
    // Lines are parted by a carriage return with none after the last, and whole numbers show no
    // decimals.
    const std::string expected = "WordList: WordList1\rWordList: WordList2\rWordList: WordList3\r"
                                 "fontnameList: 方正大雅宋_GBK\rfontnameList: fontnameList2\r"
                                 "fontnameList: fontnameList3\r"
                                 "StylenameList: Regular\rStylenameList: StylenameList2\r"
                                 "StylenameList: StylenameList3\r"
                                 "TintList: 1\rTintList: 2\rTintList: 3\r"
                                 "SizeList: 14\rSizeList: 15\rSizeList: 16\r"
                                 "Colorlist: " +
                                 std::to_string(c[0].Get()) +
                                 "\rColorlist: " + std::to_string(c[1].Get()) +
                                 "\rColorlist: " + std::to_string(c[2].Get()) +
                                 "\r"
                                 "RotaList: 0\rRotaList: 5\rRotaList: 6\r"
                                 "ptlist: (0,0)\r"
                                 "WordCloudOpen: 1";
    ASSERT_EQ(qtest::InformationAlerts().size(), 2u);
    EXPECT_EQ(qtest::InformationAlerts().back(), expected);

    // Nothing selected: neither button does anything.
    b->Select({});
    // The alerts are kept as a running list, so the count must stay at the two already shown.
    const size_t steps = Steps();
    Press(kWordCloudShowWidgetID);
    Press(kWordCloudStoreWidgetID);
    EXPECT_EQ(qtest::InformationAlerts().size(), 2u);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(WordCloudTest, TheCommandFailsWithoutItemsAndPassesOverItemsWithoutARecord) {
    const WordCloudRecord record =
        MakeWordCloudRecord(CloudWords({"云"}), CloudWords({"DejaVu Sans"}), CloudWords({"Book"}),
                            {1.0}, {}, {}, {PMPoint(0, 0)}, UIDList(db), kTrue);
    const std::string before = Saved();
    const size_t steps = Steps();
    // With no items the command fails before it changes anything: the saved text stays as it was
    // and no undo step is left behind.
    EXPECT_EQ(StoreByCommand(record, UIDList(db)), kFailure);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Steps(), steps);

    // A group carries no record: it is passed over, the rectangle changes.
    const UIDRef inner = b->Rect(PMRect(0, 0, 10, 10));
    const UIDRef group = b->Group({inner});
    UIDList items(db);
    // The group goes first, so a command that gave up at the first item without a record would
    // never reach the rectangle.
    items.push_back(group.GetUID());
    items.push_back(left.GetUID());
    // Taken after grouping, because undo has to return to this state and not to the one before the
    // group was made.
    const std::string withGroup = Saved();
    ASSERT_EQ(StoreByCommand(record, items), kSuccess);
    EXPECT_EQ(LastStep(), "WordCloud");
    EXPECT_EQ(RecordOf(left).WordList, CloudWords({"云"}));
    // The rectangle inside could hold a record but was not listed itself; the command does not go
    // down into a group.
    EXPECT_EQ(RecordOf(inner).WordList.Length(), 0);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), withGroup);
}

// The placeholder names a family that is not installed here: the word is
// drawn in an installed font that has its glyphs (never as missing-glyph
// boxes), at the centre of the item as it is now, 12 points high, once for
// the record's one point.
TEST_F(WordCloudTest, TheAdornmentDrawsTheFirstWordAtTheItemsCentreAfterAMove) {
    // The rest of the test is about falling back to another font, so it means something only while
    // this family is missing.
    ASSERT_FALSE(FontManager::Instance().QueryFont(WideString::FromUTF8("方正大雅宋_GBK"),
                                                   WideString::FromUTF8("Regular")));
    OpenPanel();
    Store({left});
    Move(left, 40, 25);
    const PMPoint centre = GetItemBounds(left, 0).GetCenter();
    // From (150, 130) by (40, 25). The record was stored before the move, so a centre remembered
    // at that time would draw in the wrong place.
    EXPECT_EQ(centre, PMPoint(190, 155));
    const qhost::DisplayList list = Drawn(left);
    // The font is expected as the third operation with at least one more after it; the size is
    // checked first so that the index is valid.
    const auto* font =
        list.ops.size() > 3 ? std::get_if<qhost::op::SelectFont>(&list.ops[2]) : nullptr;
    ASSERT_TRUE(font) << qhost::Describe(list);
    const Font* used = FontManager::Instance().QueryFont(WideString::FromUTF8(font->family),
                                                         WideString::FromUTF8(font->style));
    // A font object alone is not enough: one without a file path does not count as installed here.
    ASSERT_TRUE(used && !used->GetFilePath().empty()) << font->family << " is not installed";
    EXPECT_EQ(font->matrix, PortMatrix::Scale(12, 12));
    std::vector<qhost::op::ShowGlyphs> shown;
    for (const auto& op : list.ops)
        if (const auto* s = std::get_if<qhost::op::ShowGlyphs>(&op)) shown.push_back(*s);
    // One ShowGlyphs for one point, although the record holds three words: the other two are not
    // drawn.
    ASSERT_EQ(shown.size(), 1u) << qhost::Describe(list);
    EXPECT_EQ(shown[0].x, 190);
    EXPECT_EQ(shown[0].y, 155);
    EXPECT_EQ(shown[0].glyphs.size(), 9u); // "WordList1"
    // Glyph 0 is a font's missing-glyph box, so none of the nine may be 0.
    EXPECT_EQ(std::count(shown[0].glyphs.begin(), shown[0].glyphs.end(), 0u), 0)
        << font->family << " has no glyph for some letter";
}

// A Chinese word in a family that is not installed is drawn in an installed
// font with every glyph, and so is a word in the family named, in its face.
TEST_F(WordCloudTest, EveryWordIsDrawnInAnInstalledFontThatHasItsGlyphs) {
    struct Case {
        const char* word;
        const char* family;
        const char* style;
        const char* drawnIn; // empty: any installed covering font
    };
    // A Chinese text with a space, a Latin word in an unknown family, and one in a family that
    // must be kept. The last guards against a fallback that replaces a font which would do.
    for (const Case& c : {Case{"词云 图", "方正大雅宋_GBK", "Regular", ""},
                          Case{"Cloud", "Not A Font Here", "Bold", ""},
                          Case{"Cloud", "DejaVu Serif", "Book", "DejaVu Serif"}}) {
        SCOPED_TRACE(c.word);
        const WordCloudRecord record =
            MakeWordCloudRecord(CloudWords({c.word}), CloudWords({c.family}), CloudWords({c.style}),
                                {1.0}, {}, {}, {PMPoint(0, 0)}, UIDList(db), kTrue);
        ASSERT_EQ(StoreByCommand(record, UIDList(left)), kSuccess);
        const qhost::DisplayList list = Drawn(left);
        const qhost::op::SelectFont* font = nullptr;
        const qhost::op::ShowGlyphs* shown = nullptr;
        // Keeps the last operation of each kind; there is one word and one point, so one of each
        // is enough to judge.
        for (const auto& op : list.ops) {
            if (const auto* f = std::get_if<qhost::op::SelectFont>(&op)) font = f;
            if (const auto* g = std::get_if<qhost::op::ShowGlyphs>(&op)) shown = g;
        }
        ASSERT_TRUE(font && shown) << qhost::Describe(list);
        const Font* used = FontManager::Instance().QueryFont(WideString::FromUTF8(font->family),
                                                             WideString::FromUTF8(font->style));
        ASSERT_TRUE(used && !used->GetFilePath().empty()) << font->family;
        if (*c.drawnIn) {
            EXPECT_EQ(font->family, c.drawnIn);
        }
        // Counted in whole characters and not in 16-bit units, so that index i means the same
        // character in the word and in the glyph list.
        const std::u32string word = WideString::FromUTF8(c.word).ToUTF32();
        ASSERT_EQ(shown->glyphs.size(), word.size());
        for (size_t i = 0; i < word.size(); ++i) {
            // A space has nothing to draw, so it may be glyph 0 without harm.
            if (word[i] != U' ') {
                EXPECT_NE(shown->glyphs[i], 0u) << font->family << " lacks character " << i;
            }
        }
    }
}

// The panel hands itself to the application's panel utility when the last
// document closes, and only then.
TEST_F(WordCloudTest, ThePanelIsHandedOverWhenTheLastDocumentCloses) {
    OpenPanel();
    InterfacePtr<IPanelHandOverUtils> handOver(GetExecutionContextSession(), UseDefaultIID);
    ASSERT_TRUE(handOver);
    // Drops anything recorded earlier, so that the counts below belong to the closings in this
    // test.
    handOver->ClearHandOvers();
    IDocument* second = app->NewDocument("second");
    ASSERT_TRUE(second);
    ASSERT_EQ(app->CloseDocument(second), kSuccess);
    // The fixture's own document is still open here, so closing the second one must not trigger
    // the hand-over.
    EXPECT_TRUE(handOver->HandOvers().empty()) << "a document is still open";
    ASSERT_EQ(app->CloseDocument(doc), kSuccess);
    // The test has closed the fixture's document itself, so the pointers are cleared to keep later
    // code from using it.
    doc = nullptr;
    db = nullptr;
    ASSERT_EQ(handOver->HandOvers().size(), 1u);
    EXPECT_EQ(handOver->HandOvers()[0].occasion,
              qhost::PanelHandOver::Occasion::kLastDocumentClosed);
}

TEST_F(WordCloudTest, NothingIsDrawnWithTheFlagOffOrAFirstEntryMissing) {
    const UIDList items(left);
    // Rotations, sizes and colours are left empty on purpose: the record still draws, so the
    // adornment does not depend on them.
    const auto full = [&](bool16 open) {
        return MakeWordCloudRecord(CloudWords({"词"}), CloudWords({"DejaVu Sans"}),
                                   CloudWords({"Book"}), {1.0}, {}, {},
                                   {PMPoint(0, 0), PMPoint(1, 1)}, UIDList(db), open);
    };
    // The control case: the whole record draws, so each empty result below comes from the one part
    // taken away.
    ASSERT_EQ(StoreByCommand(full(kTrue), items), kSuccess);
    EXPECT_FALSE(Drawn(left).empty());

    WordCloudRecord noWords = full(kTrue);
    noWords.WordList.clear();
    WordCloudRecord noFamily = full(kTrue);
    noFamily.fontnameList.clear();
    WordCloudRecord noStyle = full(kTrue);
    noStyle.StylenameList.clear();
    WordCloudRecord noTint = full(kTrue);
    noTint.TintList.clear();
    // Each record replaces the one before on the same item, so no earlier word can remain to be
    // drawn.
    for (const WordCloudRecord& r : {full(kFalse), noWords, noFamily, noStyle, noTint}) {
        ASSERT_EQ(StoreByCommand(r, items), kSuccess);
        EXPECT_TRUE(Drawn(left).empty()) << qhost::Describe(Drawn(left));
    }

    // No points: the font is chosen, nothing is shown.
    WordCloudRecord noPoints = full(kTrue);
    // The points only say how often and where the word is shown; unlike the other lists, an empty
    // one does not stop the drawing before the font is chosen.
    noPoints.ptlist.clear();
    ASSERT_EQ(StoreByCommand(noPoints, items), kSuccess);
    const qhost::DisplayList list = Drawn(left);
    EXPECT_FALSE(list.empty());
    for (const auto& op : list.ops)
        EXPECT_FALSE(std::holds_alternative<qhost::op::ShowGlyphs>(op)) << qhost::Describe(list);
}

// A picture to look at: a Chinese word in an installed font at the centre of
// a tinted rectangle that was moved after the record was stored.
TEST_F(WordCloudTest, DrawsOnThePageAtTheMovedItemsCentre) {
    const WideString family = WideString::FromUTF8("WenQuanYi Micro Hei");
    const WideString style = WideString::FromUTF8("Regular");
    // Asserted first so that a machine without the font fails with a reason, and not with a
    // picture in some other font.
    ASSERT_TRUE(FontManager::Instance().QueryFont(family, style))
        << "no WenQuanYi Micro Hei installed (fonts-wqy-microhei, scripts/setup)";
    const UIDRef box = b->Rect(PMRect(72, 72, 272, 172));
    GfxApplyAttrCmd fill;
    fill.SetItemList(UIDList(box));
    fill.SetAttribute({GraphicAttribute::kFillSwatch, b->CmykSwatch("Pale", 0.1, 0, 0.3, 0), 0});
    ASSERT_EQ(CmdUtils::ProcessCommand(&fill), kSuccess);
    ASSERT_EQ(StoreByCommand(MakeWordCloudRecord(CloudWords({"词云"}), K2Vector<WideString>{family},
                                                 K2Vector<WideString>{style}, {1.0}, {}, {},
                                                 {PMPoint(0, 0)}, UIDList(db), kTrue),
                             UIDList(box)),
              kSuccess);
    // The centre goes from (172, 122) to (272, 272), and the word should sit there in the picture.
    // The test itself checks only that a file was made.
    Move(box, 100, 150);
    qtest::ScratchDir dir;
    const std::string png = dir.file("word-cloud.png");
    ASSERT_EQ(qhost::RenderDocument(doc, {}, png, 0), kSuccess);
    EXPECT_TRUE(fs::exists(png));
    // Kept beside the tests for a person to look at.
    std::error_code ignored;
    // A copy that fails does not fail the test; the error code only keeps copy_file from throwing.
    fs::copy_file(png, fs::path(QUORVANE_BINARY_DIR) / "word-cloud-moved.png",
                  fs::copy_options::overwrite_existing, ignored);
}

} // namespace
