// The host's fitting operations that move or scale a frame's content, and
// placing a file into a frame with each fit mode.

#include "frame/CommandSequenceRunner.h"
#include "frame/document/ItemGeometry.h"
#include "frame/placing/PlaceFile.h"
#include "host/model/FittingCommands.h"
#include "host/object/InterfacePtr.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The header of a 40 × 30 pixel PNG.
std::string Png() {
    // A length of 13, the chunk name IHDR, then the width 40 and height 30 as big-endian 32-bit
    // numbers, followed by bit depth 8 and colour type 2. No checksum or pixel data follows, so
    // the file serves for reading the image's size but cannot be decoded as a picture.
    const char size[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 40, 0, 0, 0, 30, 8, 2, 0, 0, 0};
    // Both strings are built with explicit lengths because the chunk contains zero bytes, and a
    // plain C string would stop at the first one.
    return std::string("\x89PNG\r\n\x1a\n", 8) + std::string(size, sizeof size);
}

// The tolerance is needed because proportional fitting gives edges such as 133.333…, which have no
// exact binary value.
void ExpectRect(const PMRect& r, PMReal l, PMReal t, PMReal rt, PMReal b) {
    EXPECT_NEAR(r.Left(), l, 1e-9);
    EXPECT_NEAR(r.Top(), t, 1e-9);
    EXPECT_NEAR(r.Right(), rt, 1e-9);
    EXPECT_NEAR(r.Bottom(), b, 1e-9);
}

class PlaceFitTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        file = scratch / "fit.png";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test places it. Binary mode keeps the line-end bytes of the PNG
        // signature from being translated.
        std::ofstream(file, std::ios::binary) << Png();
    }
    // Reads the first child through the frame's hierarchy on every call, so the frame must already
    // hold content.
    UIDRef Content(const UIDRef& frame) {
        InterfacePtr<IHierarchy> h(frame, IID_IHIERARCHY);
        return UIDRef(db, h->GetChildUID(0));
    }
    qtest::ScratchDir scratch;
    fs::path file;
};

TEST_F(PlaceFitTest, EachFitModeAfterPlacing) {
    // A 40 × 30 image into a 200 × 100 frame at (100, 100).
    struct Case {
        int32 mode;
        PMRect content; // pasteboard bounds of the placed content afterwards
        PMRect frame;
    };
    const PMRect frameBounds(100, 100, 300, 200);
    // 133.33 wide at the full height of 100, which is less than the frame's 200, so the content
    // runs from x = 133.33 to 266.67 around the centre at 200.
    const PMReal w = 40 * 100.0 / 30; // proportional: the height limits
    // At its own size of 40 × 30 the image is centred on (200, 150), which gives 180 to 220 and
    // 135 to 165. The bare 4 is expected to give the same rectangles as no fit, and
    // kPlaceFitFrameToContent is the one mode here that changes the frame.
    for (const Case& c : std::vector<Case>{
             {kPlaceNoFit, {180, 135, 220, 165}, frameBounds},
             {kPlaceFitContentToFrame, frameBounds, frameBounds},
             {kPlaceFitContentProportionally, {200 - w / 2, 100, 200 + w / 2, 200}, frameBounds},
             {kPlaceFitFrameToContent, {180, 135, 220, 165}, {180, 135, 220, 165}},
             {kPlaceCenterContent, {180, 135, 220, 165}, frameBounds},
             {4, {180, 135, 220, 165}, frameBounds},
         }) {
        SCOPED_TRACE(c.mode);
        // A new frame for every mode, so that no case starts from the content or shape left by the
        // one before.
        UIDRef frame = b->Rect(frameBounds);
        UIDRef placed;
        ASSERT_EQ(qtest::InSequence([&] {
                      return PlaceFileIntoFrameFitted(frame, IDFile(file), &placed, c.mode);
                  }),
                  kSuccess);
        const PMRect got = GetItemBounds(placed, 0);
        ExpectRect(got, c.content.Left(), c.content.Top(), c.content.Right(), c.content.Bottom());
        const PMRect f = GetItemBounds(frame, 0);
        ExpectRect(f, c.frame.Left(), c.frame.Top(), c.frame.Right(), c.frame.Bottom());
    }
}

TEST_F(PlaceFitTest, CommandsTakeFramesOrTheirContentAndUndo) {
    // Content off-centre and larger than the frame in one direction.
    UIDRef frame = b->GraphicFrame(PMRect(100, 100, 300, 200), PMRect(100, 100, 150, 300));
    // Taken before the first fit, so that the comparison after the undos covers the whole document
    // and not just the two rectangles.
    const std::string before = Saved();
    const auto steps = b->UndoCount();

    ASSERT_EQ(FittingUtils::Fit(UIDList(frame), FittingUtils::kCenterContentInFrame), kSuccess);
    // The 50 × 200 content keeps its size and its centre moves to (200, 150), so it sticks out of
    // the frame by 50 above and below.
    ExpectRect(GetItemBounds(Content(frame), 0), 175, 50, 225, 250);
    // The content itself is passed here instead of its frame. The scale is the smaller of 200 / 50
    // and 100 / 200, so 0.5, which makes 25 × 100.
    ASSERT_EQ(FittingUtils::Fit(UIDList(Content(frame)), FittingUtils::kFitContentProportionally),
              kSuccess);
    ExpectRect(GetItemBounds(Content(frame), 0), 187.5, 100, 212.5, 200); // half size
    ASSERT_EQ(FittingUtils::Fit(UIDList(frame), FittingUtils::kFitContentToFrame), kSuccess);
    ExpectRect(GetItemBounds(Content(frame), 0), 100, 100, 300, 200);
    ExpectRect(GetItemBounds(frame, 0), 100, 100, 300, 200); // the frame keeps its shape

    // One undo step for each of the three fits, which is why three undos bring back the starting
    // state.
    EXPECT_EQ(b->UndoCount(), steps + 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(PlaceFitTest, CommandsRefuseWhatTheyCannotFit) {
    UIDRef empty = b->Rect(PMRect(0, 0, 50, 50));
    UIDRef frame = b->GraphicFrame(PMRect(100, 100, 300, 200), PMRect(100, 100, 150, 150));
    const std::string before = Saved();
    // Each operation is tried on a frame with no content, on a list with no items and on a mixed
    // list.
    for (int32 op : {0, 1, 3}) {
        SCOPED_TRACE(op);
        EXPECT_EQ(FittingUtils::Fit(UIDList(empty), op), kInvalidParameterError);
        EXPECT_EQ(FittingUtils::Fit(UIDList(db), op), kInvalidParameterError);
        // One bad item among good ones changes none of them.
        UIDList both(frame);
        // The good frame comes first and the empty one last, so an implementation that fitted
        // items as it went would already have changed the good one when it met the bad one. The
        // comparison with the saved state after the loop would show that.
        both.push_back(empty.GetUID());
        EXPECT_NE(qtest::InSequence([&] { return FittingUtils::Fit(both, op); }), kSuccess);
    }
    EXPECT_EQ(Saved(), before);
    // The frame does have content, so the refusal can come only from the operation number.
    EXPECT_EQ(FittingUtils::Fit(UIDList(frame), 5), kInvalidParameterError);
    b->Lock(Content(frame));
    // Locking is itself a change to the document, so a new snapshot is taken after it. The refused
    // fit is then compared with the locked state.
    const std::string locked = Saved();
    EXPECT_EQ(FittingUtils::Fit(UIDList(frame), FittingUtils::kFitContentToFrame),
              kCommandNotAllowed);
    EXPECT_EQ(Saved(), locked);
}

} // namespace
