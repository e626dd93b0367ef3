// An item's keyed data holds 2-byte flags and 4-byte numbers (UIDs beyond
// 65,535) side by side: each comes back whole after undo, redo, save and
// open, and a document holding only flags is written as before.

#include "host/model/PageItemInterfaces.h"
#include "host/object/IPMStream.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

class KeyedItemDataTest : public qtest::ModelFixture {
protected:
    static constexpr uint32 kFlag = 0x7F0023, kStyle = 0x7F002F, kNegative = 0x7F0030;
    // ReadWrite serves both directions. Given a fresh stream it writes, so the result is the
    // item's data in its stored form.
    static std::vector<uint8> Bytes(IKeyedItemData* data) {
        IPMStream out;
        data->ReadWrite(&out, kKeyedItemDataImpl);
        return out.Bytes();
    }
};

TEST_F(KeyedItemDataTest, FourByteValuesKeepEveryBitThroughUndoSaveAndOpen) {
    const UIDRef box = b->Rect(PMRect(10, 10, 20, 20));
    InterfacePtr<IKeyedItemData> data(box, IID_IKEYEDITEMDATA);
    ASSERT_TRUE(data);
    qtest::InSequence([&] {
        data->SetInt16(kFlag, 1);
        return kSuccess;
    });
    // One flag and no numbers make ten bytes. A change here would alter how documents holding only
    // flags are written.
    EXPECT_EQ(Bytes(data.get()).size(), 4u + 6u) << "flags alone: the layout documents had";
    const std::string flagsOnly = Saved();

    qtest::InSequence([&] {
        // Neither value fits in 16 bits. Cut to its low half, -70000 would come back as -4464, so
        // a lost upper half shows at once.
        data->SetInt32(kStyle, 0x12345678);
        data->SetInt32(kNegative, -70000);
        return kSuccess;
    });
    EXPECT_EQ(data->GetInt32(kStyle), 0x12345678);
    EXPECT_EQ(data->GetInt16(kStyle), 0x5678) << "read as a flag: the low half";
    EXPECT_EQ(data->GetInt32(kNegative), -70000);
    EXPECT_EQ(data->GetInt16(kFlag), 1);
    const std::string withNumbers = Saved();
    // Both numbers were set in one sequence, so a single undo removes them together and leaves the
    // earlier flag.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), flagsOnly);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), withNumbers);

    qtest::ScratchDir folder;
    const std::string path = folder.file("keyed.qvd");
    ASSERT_EQ(app->SaveDocument(doc, path), kSuccess);
    IDocument* opened = app->OpenDocument(path);
    ASSERT_TRUE(opened);
    // The opened document has its own database, but the item keeps its UID through the file, so
    // the old number finds it there.
    InterfacePtr<IKeyedItemData> read(opened->GetDocDataBase(), box.GetUID(), IID_IKEYEDITEMDATA);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetInt32(kStyle), 0x12345678);
    EXPECT_EQ(read->GetInt32(kNegative), -70000);
    EXPECT_EQ(read->GetInt16(kFlag), 1);
    // Comparing everything also catches a key that was added or dropped on the way.
    EXPECT_EQ(read->Values(), data->Values());
}

} // namespace
