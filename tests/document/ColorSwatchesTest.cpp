// Colours and swatches.

#include "frame/document/ColorSwatches.h"
#include "host/model/ModelOps.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "support/ModelFixture.h"

#include <cmath>

namespace {

using qtest::InSequence;

// Checks creating colour swatches, reading their values back, converting them to another colour
// space and applying them as a fill. The swatches are made either by the functions under test or
// by the fixture's builder, then read through the same document database. The create functions
// work on the front document, so the first test clears it last, once its other checks are done.
// Failure cases preload the outputs with marker values, which shows that a refused call leaves
// them alone.
class ColorSwatchesTest : public qtest::ModelFixture {};

TEST_F(ColorSwatchesTest, CreateSwatchesSendTheirSpaceAndValuesInOrder) {
    UID rgb, cmyk;
    ASSERT_EQ(InSequence([&] { return CreateRgbSwatch(0.2, 0.4, 0.6, &rgb); }), kSuccess);
    ASSERT_EQ(InSequence([&] { return CreateCmykSwatch(0.1, 0.2, 0.3, 0.4, &cmyk); }), kSuccess);
    K2Vector<PMReal> values;
    int32 space = 0;
    // One vector and one space serve both reads, so the second read must replace the three RGB
    // values: four are expected, not seven.
    GetColorComponents(UIDRef(db, rgb), values, space);
    EXPECT_EQ(space, kPMCsCalRGB);
    EXPECT_EQ(values, (K2Vector<PMReal>{0.2, 0.4, 0.6}));
    GetColorComponents(UIDRef(db, cmyk), values, space);
    EXPECT_EQ(space, kPMCsCalCMYK);
    EXPECT_EQ(values, (K2Vector<PMReal>{0.1, 0.2, 0.3, 0.4}));
    InterfacePtr<ISwatchList> list(doc, IID_ISWATCHLIST);
    EXPECT_TRUE(list->Contains(rgb) && list->Contains(cmyk));

    app->SetFrontDocument(nullptr);
    UID untouched(77);
    // 77 is only a marker: with no front document the call fails and must not write a UID.
    EXPECT_EQ(CreateRgbSwatch(1, 0, 0, &untouched), kFailure);
    EXPECT_EQ(untouched, UID(77));
}

TEST_F(ColorSwatchesTest, RejectedColourWritesNoUID) {
    UID untouched(77);
    const std::string before = Saved();
    // Not-a-number is refused as a component, and the saved document must show no half-made
    // swatch.
    EXPECT_NE(InSequence([&] { return CreateRgbSwatch(std::nan(""), 0, 0, &untouched); }),
              kSuccess);
    EXPECT_EQ(untouched, UID(77));
    EXPECT_EQ(Saved(), before);
}

TEST_F(ColorSwatchesTest, ValuesInAnotherSpace) {
    const UID red = b->RgbSwatch("Red", 1, 0, 0);
    EXPECT_EQ(GetColorValuesInSpace(UIDRef(db, red), kPMCsCalRGB, 0), (K2Vector<PMReal>{1, 0, 0}));
    // The expected values are the complements of 1, 0, 0: cyan 1 - 1 = 0, magenta and yellow 1 - 0
    // = 1, with no black.
    EXPECT_EQ(GetColorValuesInSpace(UIDRef(db, red), kPMCsCalCMYK, 0),
              (K2Vector<PMReal>{0, 1, 1, 0}));
    const UID tint = b->Tint(red, 50);
    // A 50 percent tint goes half way to white: red stays 1, green and blue rise from 0 to 0.5.
    EXPECT_EQ(GetColorValuesInSpace(UIDRef(db, tint), kPMCsCalRGB, 0),
              (K2Vector<PMReal>{1, 0.5, 0.5}));
    // A colour in a database without a document gives nothing.
    IDataBase loose(app->Model(), nullptr, "loose");
    const UID colour = qhost::model::CreateSwatch(&loose, PMString("x"), SwatchKind::kProcess,
                                                  kPMCsCalRGB, {0, 0, 1});
    EXPECT_TRUE(GetColorValuesInSpace(UIDRef(&loose, colour), kPMCsCalCMYK, 0).empty());
    // Only the conversion needs the document; in the colour's own space its values still come
    // back.
    EXPECT_EQ(GetColorValuesInSpace(UIDRef(&loose, colour), kPMCsCalRGB, 0),
              (K2Vector<PMReal>{0, 0, 1}));
}

TEST_F(ColorSwatchesTest, ComponentsOfSomethingElseStayUntouched) {
    // A page and a reference without a database are no colours, so both markers must survive the
    // two calls.
    K2Vector<PMReal> values{9};
    int32 space = 42;
    GetColorComponents(b->Page(0), values, space);
    GetColorComponents(UIDRef(nullptr, UID(1)), values, space);
    EXPECT_EQ(values, K2Vector<PMReal>{9});
    EXPECT_EQ(space, 42);
}

TEST_F(ColorSwatchesTest, ApplyFillSwatch) {
    const UIDRef frame = b->Rect(PMRect(0, 0, 10, 10));
    const UID red = b->CmykSwatch("Red", 0, 1, 1, 0);
    const auto changes = db->ChangeCount();
    // The invalid UID means nothing to apply: it counts as success, and the unchanged count proves
    // that the database was not written.
    EXPECT_EQ(ApplyFillSwatch(frame, kInvalidUID), kSuccess);
    EXPECT_EQ(db->ChangeCount(), changes);
    ASSERT_EQ(InSequence([&] { return ApplyFillSwatch(frame, red); }), kSuccess);
    InterfacePtr<IGraphicAttributes> gfx(frame, IID_IGRAPHICATTRIBUTES);
    EXPECT_EQ(gfx->Get().fillSwatch, red);
    EXPECT_EQ(ApplyFillSwatch(frame, frame.GetUID()), kFailure); // not a swatch
    // A layer cannot take a stroke weight, and the error comes back as its own code, not as the
    // general kFailure.
    EXPECT_EQ(InSequence([&] {
                  return ApplyGraphicAttribute(b->Layer(0),
                                               {GraphicAttribute::kStrokeWeight, kInvalidUID, 2});
              }),
              kInvalidParameterError);
}

} // namespace
