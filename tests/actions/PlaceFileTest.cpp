// Placing files into frames: image sizes from file headers, other files as
// linked items, the frame's old content replaced, and refusals reported.

#include "frame/placing/PlaceFile.h"
#include "frame/CommandSequenceRunner.h"
#include "frame/document/ItemGeometry.h"
#include "host/model/Place.h"
#include "host/object/InterfacePtr.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Taking int lets values such as 0xFF stand in the braces without a narrowing error where char is
// signed. Zero bytes survive because the string is built byte by byte, not from a terminated
// literal.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// Headers of 40 × 30 pixel images, enough for the size.
std::string Png() {
    // Signature, chunk length and "IHDR" take 16 bytes. Width and height follow as four bytes
    // each, high byte first, so the size is complete after 24 bytes.
    return "\x89PNG\r\n\x1a\n" + Bytes({0, 0, 0, 13}) + "IHDR" + Bytes({0, 0, 0, 40, 0, 0, 0, 30}) +
           Bytes({8, 2, 0, 0, 0});
}
std::string Jpeg() {
    // The reader has to step over the 0xFFE0 segment to reach the 0xFFC0 one. There the height (0,
    // 30) comes before the width (0, 40), and the size ends after byte 17.
    return Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 30, 0, 40, 3});
}
std::string Gif() {
    // Width and height are two bytes each, low byte first, straight after the six-letter
    // signature, so 10 bytes are enough.
    return "GIF89a" + Bytes({40, 0, 30, 0, 0, 0, 0});
}
std::string Tiff() {
    // Little-endian: the directory starts at offset 8 with two entries of 12 bytes, tag 256 for
    // the width and 257 for the height. 8 + 2 + 24 gives the 34 bytes the size test uses.
    return "II*" + Bytes({0, 8, 0, 0, 0, 2, 0}) + Bytes({0, 1, 3, 0, 1, 0, 0, 0, 40, 0, 0, 0}) +
           Bytes({1, 1, 3, 0, 1, 0, 0, 0, 30, 0, 0, 0});
}

class PlaceFileTest : public qtest::ModelFixture {
protected:
    IDFile Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anyone reads it. Binary mode keeps the line-end bytes in the PNG
        // signature unchanged.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return IDFile(dir / name);
    }
    int32 Children(const UIDRef& item) {
        InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
        // -1 marks an item without a hierarchy, so it cannot be mistaken for an empty frame, which
        // gives 0.
        return h ? h->GetChildCount() : -1;
    }
    // Must stay declared before dir, whose initializer reads it; members are initialized in
    // declaration order.
    qtest::ScratchDir scratch;
    fs::path dir = scratch.path();
};

TEST(ImageInfo, SizesFromEveryFormatAndNothingFromDamagedHeaders) {
    struct Case {
        std::string bytes, format;
        std::size_t sizeEnd; // where the last byte of the size lies
    };
    // sizeEnd is the shortest length that may succeed: each prefix from 0 to sizeEnd - 1 bytes has
    // to be refused. For the TIFF this includes the unused upper half of the height's value field.
    for (const auto& [bytes, format, sizeEnd] : std::vector<Case>{
             {Png(), "png", 24}, {Jpeg(), "jpeg", 17}, {Gif(), "gif", 10}, {Tiff(), "tiff", 34}}) {
        auto info = qhost::ReadImageInfoFromBytes(bytes);
        ASSERT_TRUE(info) << format;
        EXPECT_EQ(info->format, format);
        EXPECT_EQ(info->width, 40);
        EXPECT_EQ(info->height, 30);
        // Cut short before its size: not an image, and no read past the end.
        for (std::size_t n = 0; n < sizeEnd; ++n)
            EXPECT_FALSE(qhost::ReadImageInfoFromBytes(bytes.substr(0, n))) << format << n;
    }
    EXPECT_FALSE(qhost::ReadImageInfoFromBytes("plain text"));
    // A TIFF whose directory lies beyond the data.
    EXPECT_FALSE(qhost::ReadImageInfoFromBytes("II*" + Bytes({0, 0xFF, 0xFF, 0, 0})));
}

TEST_F(PlaceFileTest, AnImageReplacesTheFrameContentCentred) {
    const IDFile file = Write("pic.png", Png());
    // The frame starts with a 50 by 50 item inside, so a child count of 1 after placing shows that
    // the old content was replaced rather than joined.
    UIDRef frame = b->GraphicFrame(PMRect(100, 100, 300, 200), PMRect(100, 100, 150, 150));
    b->Rect(PMRect(0, 0, 10, 10)); // another item on the layer: untouched
    InterfacePtr<IHierarchy> layer(b->SpreadLayer(), IID_IHIERARCHY);
    // Taken before placing, so that an item left behind on the layer would show as a higher count.
    const int32 itemsOnLayer = layer->GetChildCount();

    UIDRef placed;
    ErrorCode e = qtest::InSequence(
        [&] { return PlaceFileIntoFrameFitted(frame, file, &placed, kPlaceNoFit); });
    ASSERT_EQ(e, kSuccess);
    EXPECT_EQ(Children(frame), 1);
    EXPECT_EQ(placed.GetUID(), InterfacePtr<IHierarchy>(frame, IID_IHIERARCHY)->GetChildUID(0));
    EXPECT_EQ(layer->GetChildCount(), itemsOnLayer); // the host's temporary frame is gone
    InterfacePtr<IPlacedContent> content(placed, IID_IPLACEDCONTENT);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->GetPixelWidth(), 40);
    EXPECT_EQ(content->GetPixelHeight(), 30);
    const PMRect bounds = GetItemBounds(placed, 0);
    // One pixel becomes one unit, so the 40 pixel image is 40 wide. The frame runs from 100 to 300
    // and from 100 to 200, which puts the shared centre at (200, 150).
    EXPECT_NEAR(bounds.Width(), 40, 1e-9);
    EXPECT_NEAR(bounds.GetCenter().X(), 200, 1e-9);
    EXPECT_NEAR(bounds.GetCenter().Y(), 150, 1e-9);

    auto links = qhost::CollectLinks(db);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].item, placed);
    // The link holds an absolute, normalized path, so the expected path is brought into the same
    // form before comparing.
    EXPECT_EQ(fs::path(links[0].path), fs::absolute(dir / "pic.png").lexically_normal());
    EXPECT_FALSE(links[0].missing);
    fs::remove(dir / "pic.png");
    // Links are collected again after the file is removed: the missing state has to follow the
    // disk at the time of the call.
    EXPECT_TRUE(qhost::CollectLinks(db)[0].missing);
}

TEST_F(PlaceFileTest, OtherFilesBecomeLinkedItemsOfTheFrameSize) {
    for (const auto& [name, bytes] :
         std::vector<std::pair<std::string, std::string>>{{"notes.txt", "hello"},
                                                          {"pic.jpg", Jpeg()},
                                                          {"pic.gif", Gif()},
                                                          {"pic.tif", Tiff()}}) {
        SCOPED_TRACE(name);
        // The frame is 80 wide and the images 40, so the width check below tells the two rules
        // apart: an image keeps its pixel size, while any other file takes the frame's size.
        UIDRef frame = b->Rect(PMRect(0, 0, 80, 60));
        UIDRef placed;
        const auto file = Write(name, bytes);
        ASSERT_EQ(qtest::InSequence(
                      [&] { return PlaceFileIntoFrameFitted(frame, file, &placed, kPlaceNoFit); }),
                  kSuccess);
        InterfacePtr<IPlacedContent> content(placed, IID_IPLACEDCONTENT);
        ASSERT_TRUE(content);
        EXPECT_TRUE(content->GetLinkPath().ends_with(name));
        const bool image = name != "notes.txt";
        // A file that is not an image has no pixel size and reports 0.
        EXPECT_EQ(content->GetPixelWidth(), image ? 40 : 0);
        EXPECT_NEAR(GetItemBounds(placed, 0).Width(), image ? 40 : 80, 1e-9);
    }
}

TEST_F(PlaceFileTest, RefusedTargetsAndMissingFilesFailAndChangeNothing) {
    const IDFile file = Write("pic.png", Png());
    UIDRef a = b->Rect(PMRect(0, 0, 10, 10));
    UIDRef c = b->Rect(PMRect(20, 0, 30, 10));
    UIDRef group = b->Group({a, c});
    UIDRef frame = b->GraphicFrame(PMRect(100, 100, 300, 200), PMRect(100, 100, 150, 150));
    const std::string before = Saved();
    const auto steps = b->UndoCount();
    UIDRef placed;
    // These three calls run outside any sequence, so nothing would roll back a partial change.
    // Each has to be refused before the document is touched: a group as target, a null database,
    // and no place to return the item.
    EXPECT_NE(PlaceFileIntoFrameFitted(group, file, &placed, kPlaceNoFit), kSuccess);
    EXPECT_NE(PlaceFileIntoFrameFitted(UIDRef(nullptr, group.GetUID()), file, &placed, kPlaceNoFit),
              kSuccess);
    EXPECT_NE(PlaceFileIntoFrameFitted(frame, file, nullptr, kPlaceNoFit), kSuccess);
    EXPECT_FALSE(placed.GetUID().IsValid());
    // A missing file fails after the frame was emptied: the caller's step rolls it back.
    RunInAbortableSequence(
        [&] {
            // The error code returned from the lambda is what makes the sequence abort.
            return PlaceFileIntoFrameFitted(frame, IDFile(dir / "gone.png"), &placed, kPlaceNoFit);
        },
        PMString("Place"));
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(b->UndoCount(), steps);
}

TEST_F(PlaceFileTest, FitModes) {
    const IDFile file = Write("pic.png", Png());
    UIDRef frame = b->Rect(PMRect(0, 0, 200, 100));
    UIDRef placed;
    ASSERT_EQ(qtest::InSequence([&] { return PlaceFileIntoFrameFitted(frame, file, &placed, 7); }),
              kSuccess);
    EXPECT_NEAR(GetItemBounds(frame, 0).Width(), 200, 1e-9); // 7 is no fitting
    // Placing again into the same frame replaces the first picture. This mode resizes the frame,
    // not the image: 200 by 100 shrinks to 40 by 30.
    ASSERT_EQ(qtest::InSequence([&] {
                  return PlaceFileIntoFrameFitted(frame, file, &placed, kPlaceFitFrameToContent);
              }),
              kSuccess);
    EXPECT_NEAR(GetItemBounds(frame, 0).Width(), 40, 1e-9);
    EXPECT_NEAR(GetItemBounds(frame, 0).Height(), 30, 1e-9);
}

TEST_F(PlaceFileTest, MoveIntoFrameCenteredMovesByTheCentresDifference) {
    UIDRef item = b->Rect(PMRect(0, 0, 20, 20));
    UIDRef frame = b->Rect(PMRect(60, 10, 160, 110));
    ASSERT_EQ(qtest::InSequence([&] { return MoveIntoFrameCentered(item, frame); }), kSuccess);
    EXPECT_EQ(InterfacePtr<IHierarchy>(item, IID_IHIERARCHY)->GetParentUID(), frame.GetUID());
    // The item's centre is (10, 10) and the frame's (110, 60), so the item moves by (100, 50). The
    // child keeps that position on becoming part of the frame.
    EXPECT_EQ(GetItemBoundsPoint(item, PMRect::kCenter), PMPoint(110, 60));
}

// An item cannot go into its own content: the frame into its child, or a
// group into a frame it holds, is refused and the document stays as it was.
TEST_F(PlaceFileTest, MovingAnItemIntoItsOwnDescendantIsRefused) {
    const UIDRef frame = b->GraphicFrame(PMRect(0, 0, 100, 100), PMRect(10, 10, 50, 50));
    InterfacePtr<IHierarchy> frameH(frame, IID_IHIERARCHY);
    ASSERT_EQ(frameH->GetChildCount(), 1);
    const UIDRef content(db, frameH->GetChildUID(0));
    const UIDRef inner = b->Rect(PMRect(200, 0, 240, 40));
    const UIDRef outer = b->Rect(PMRect(300, 0, 340, 40));
    const UIDRef group = b->Group({inner, outer});
    const std::string before = Saved();
    struct Case {
        UIDRef item, into;
    };
    // The three cases are an item into its child, an item into itself, and a group into one of its
    // members. The document is compared after each one, so a change cannot hide behind a later
    // case.
    for (const Case& c : {Case{frame, content}, Case{frame, frame}, Case{group, inner}}) {
        EXPECT_NE(qtest::InSequence([&] { return MoveIntoFrameCentered(c.item, c.into); }),
                  kSuccess);
        EXPECT_EQ(Saved(), before);
    }
    // The hierarchy is still a tree: walking up from the content ends at the spread.
    int32 steps = 0;
    // The bound of 100 ends the walk if the parents form a loop. In that case steps reaches 100
    // and the check below fails instead of the test hanging.
    for (UID at = content.GetUID(); at.IsValid() && steps < 100; ++steps)
        at = InterfacePtr<IHierarchy>(db, at, IID_IHIERARCHY)->GetParentUID();
    EXPECT_LT(steps, 100);
}

} // namespace
