// A placed picture's bytes are held once: moving or reparenting it records
// its frame's and content's small data for undo, never the picture, and a
// copy shares the bytes. Undo and redo still give back the document byte for
// byte, and a saved file still holds the whole picture.

#include "host/io/DocumentFile.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StoredGraphics.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::size_t kPictureSize = 4u << 20;

class StoredGraphicUndoTest : public qtest::ModelFixture {
protected:
    // Bytes that no run of zeros or repeated pattern could stand in for.
    static std::string Picture() {
        std::string bytes(kPictureSize, '\0');
        uint32 x = 2463534242u;
        for (char& c : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        return bytes;
    }
    // The bytes the step's images hold of their own (shared data not counted).
    static std::size_t RecordedBytes(const CommandProcessor::Step& step) {
        std::size_t n = 0;
        for (const auto* entries : {&step.before, &step.after})
            for (const auto& entry : *entries)
                for (const PersistentBytes& data : entry.second.data)
                    n += data.bytes.size();
        return n;
    }
    const std::string& StoredBytes(UID content) {
        InterfacePtr<IStoredGraphic> stored(db, content, IID_ISTOREDGRAPHIC);
        return stored->GetBytes();
    }
};

TEST_F(StoredGraphicUndoTest, MovingAndReparentingAPictureRecordsItsBytesByReference) {
    const std::string picture = Picture();
    EmbedGraphicCmd embed(b->SpreadLayer(), PMRect(0, 0, 400, 300), "jpeg", picture);
    ASSERT_EQ(Process(embed), kSuccess);
    const UID frame = embed.GetItemList().GetRef(0).GetUID();
    InterfacePtr<IHierarchy> frameHierarchy(db, frame, IID_IHIERARCHY);
    const UID content = frameHierarchy->GetChildUID(0);
    const UIDRef other = b->Rect(PMRect(500, 0, 900, 300));
    const std::string placed = Saved();
    ASSERT_GT(placed.size(), kPictureSize) << "a saved file holds the picture in full";

    ASSERT_EQ(
        qtest::InSequence([&] { return qhost::model::Reparent(db, content, other.GetUID(), -1); }),
        kSuccess);
    TransformItemsCmd move;
    move.SetItemList(UIDList(UIDRef(db, content)));
    move.SetData(CoordinateSpace::kPasteboard, PMPoint(0, 0), PMMatrix(1, 0, 0, 1, 25, 40),
                 TransformKind::kRelative, 0);
    ASSERT_EQ(Process(move), kSuccess);
    const std::string moved = Saved();
    ASSERT_NE(moved, placed);
    EXPECT_EQ(StoredBytes(content), picture);

    const auto& steps = app->Processor().UndoSteps(db);
    ASSERT_GE(steps.size(), 2u);
    for (std::size_t k = steps.size() - 2; k < steps.size(); ++k)
        EXPECT_LT(RecordedBytes(steps[k]), kPictureSize / 16) << "step " << k;

    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), placed);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), moved);
    for (std::size_t k = steps.size() - 2; k < steps.size(); ++k)
        EXPECT_LT(RecordedBytes(steps[k]), kPictureSize / 16) << "step " << k << " after redo";

    // A copy of the frame shares the picture's bytes with the original.
    UID copy;
    ASSERT_EQ(qtest::InSequence([&] {
                  copy =
                      qhost::model::CopyItemTree(db, other.GetUID(), db, b->SpreadLayer().GetUID());
                  return copy.IsValid() ? kSuccess : kFailure;
              }),
              kSuccess);
    InterfacePtr<IHierarchy> copyHierarchy(db, copy, IID_IHIERARCHY);
    ASSERT_EQ(copyHierarchy->GetChildCount(), 1);
    EXPECT_EQ(StoredBytes(copyHierarchy->GetChildUID(0)).data(), StoredBytes(content).data());
}

// A place measures the document a save would write without copying the
// pictures into it: the measure is the saved size for pictures on either side
// of the size from which an entry goes in the binary part (its bytes, the
// format's name and two counts making 4,096).
TEST_F(StoredGraphicUndoTest, TheMeasuredSizeOfADocumentWithPicturesIsItsSavedSize) {
    const std::string picture = Picture();
    for (const std::size_t size : {std::size_t{100}, std::size_t{4083}, std::size_t{4084},
                                   std::size_t{4085}, kPictureSize}) {
        EmbedGraphicCmd embed(b->SpreadLayer(), PMRect(0, 0, 400, 300), "jpeg",
                              picture.substr(0, size));
        ASSERT_EQ(Process(embed), kSuccess);
        EXPECT_EQ(qhost::DataBaseFileSize(*db, "document"), Saved().size()) << size;
    }
}

TEST_F(StoredGraphicUndoTest, AReferenceThatDoesNotMatchItsSizeFailsTheRead) {
    SharedBulk written = std::make_shared<const std::string>("picture");
    IPMStream out = IPMStream::SharingBulk();
    out.XferShared(written);
    std::vector<uint8> bytes = out.TakeBytes();

    IPMStream shared(bytes, out.TakeBulk());
    SharedBulk read;
    shared.XferShared(read);
    EXPECT_FALSE(shared.Failed());
    EXPECT_EQ(read, written) << "the same buffer, not a copy";

    IPMStream wrongSize(bytes, {std::make_shared<const std::string>("pic")});
    wrongSize.XferShared(read);
    EXPECT_TRUE(wrongSize.Failed());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());

    IPMStream missing(bytes, {});
    missing.XferShared(read);
    EXPECT_TRUE(missing.Failed());
}

} // namespace
