// What text adornments compute with: the matrix decomposition they set parts
// of, the Unicode classes they select characters by, and swatches as port
// colours.

#include "host/base/PMMatrix.h"
#include "host/base/UnicodeClass.h"
#include "host/model/SwatchInterfaces.h"
#include "host/render/DisplayListPort.h"
#include "host/render/SwatchPortColor.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares results of the host's helper functions with tables of worked values. A matrix is split
// into scale, skew and rotation and also rebuilt from them, so both directions must agree;
// characters are tried at the edges of their ranges; and swatches are sent to a port that records
// operations, so the colour can be read back as a list. Only the swatch test needs a document.
struct Parts {
    PMReal sx, sy, skew, rotation;
};

Parts PartsOf(const PMMatrix& m) {
    return {m.GetXScale(), m.GetYScale(), m.GetSkewAngle(), m.GetRotationAngle()};
}

// The tolerance allows for the rounding of sines and roots when the parts are worked out from the
// matrix; the values in the table are exact.
void ExpectParts(const PMMatrix& m, Parts want) {
    const Parts got = PartsOf(m);
    EXPECT_NEAR(got.sx, want.sx, 1e-9);
    EXPECT_NEAR(got.sy, want.sy, 1e-9);
    EXPECT_NEAR(got.skew, want.skew, 1e-9);
    EXPECT_NEAR(got.rotation, want.rotation, 1e-9);
}

TEST(PMMatrixParts, EachToCallReplacesOnePartAndKeepsTheOthers) {
    struct Case {
        PMMatrix start;
        Parts want;
        // A plain function pointer is enough because the lambdas capture nothing, and it lets each
        // row carry its own call.
        PMMatrix (*apply)(PMMatrix);
    };
    const Case cases[] = {
        {PMMatrix(), {12, 6, 0, 0}, [](PMMatrix m) { return m.ScaleTo(12, 6); }},
        {PMMatrix::Compose(2, 3, 10, 30, {5, 7}),
         {2, 3, -20, 30},
         [](PMMatrix m) { return m.SkewTo(-20); }},
        {PMMatrix::Compose(2, 3, 10, 30, {5, 7}),
         {2, 3, 10, -60},
         [](PMMatrix m) { return m.RotateTo(-60); }},
        {PMMatrix::Compose(2, -3, 10, 30, {5, 7}),
         {4, 5, 10, 30},
         [](PMMatrix m) { return m.ScaleTo(4, 5); }},
        // A vertical story's glyph matrix: skew, scale, then a quarter turn.
        {PMMatrix(),
         {20, 10, -15, -105},
         [](PMMatrix m) { return m.SkewTo(-15).ScaleTo(20, 10).RotateTo(-90 - 15); }},
    };
    // Each "want" holds the replaced part along with those that must survive: skewing the matrix
    // made with 2, 3, 10, 30 to -20 gives 2, 3, -20, 30. In the chained row the last call sets the
    // rotation to -90 - 15 = -105.
    for (const Case& c : cases) {
        const PMMatrix m = c.apply(c.start);
        ExpectParts(m, c.want);
        EXPECT_EQ(m.GetTranslation(), c.start.GetTranslation());
        // Equal parts alone could hide an error shared by all the getters, so the whole matrix is
        // also compared with one composed from the wanted parts and the old translation.
        EXPECT_TRUE(m.IsNear(PMMatrix::Compose(c.want.sx, c.want.sy, c.want.skew, c.want.rotation,
                                               c.start.GetTranslation())));
    }
    // Rotation turns clockwise on the page (y grows downwards): (1, 0) to (0, 1).
    const PMPoint p = PMMatrix().RotateTo(90).Transform(PMPoint(1, 0));
    EXPECT_NEAR(p.X(), 0, 1e-12);
    EXPECT_NEAR(p.Y(), 1, 1e-12);
}

TEST(UnicodeClassTest, WhiteSpaceAndUnifiedIdeographs) {
    struct Case {
        char32_t c;
        bool white, ideograph;
    };
    // Mostly pairs on either side of a limit: 0x4DBF is an ideograph and 0x4DC0 is not. Some go
    // against their names: the zero-width space 0x200B is not white space, the ideographic zero
    // 0x3007 is no ideograph, and 0xFA0E is one although it lies among the compatibility
    // characters.
    const Case cases[] = {
        {U' ', true, false},      {U'\t', true, false},   {0x3000, true, false},
        {0xA0, true, false},      {0x2028, true, false},  {0x200B, false, false},
        {U'a', false, false},     {U'。', false, false},  {0x3007, false, false},
        {0x4E00, false, true},    {0x9FA5, false, true},  {0x9FFF, false, true},
        {0x3400, false, true},    {0x4DBF, false, true},  {0x4DC0, false, false},
        {0x20000, false, true},   {0x2A6DF, false, true}, {0x2A6E0, false, false},
        {0xF900, false, false},   {0xFA0E, false, true},  {0x2F800, false, false},
        {0x10FFFF, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnicodeClass::IsWhiteSpace(c.c), c.white) << std::hex << uint32(c.c);
        EXPECT_EQ(UnicodeClass::IsCJKIdeograph(c.c), c.ideograph) << std::hex << uint32(c.c);
    }
}

class SwatchPortColorTest : public qtest::ModelFixture {};

TEST_F(SwatchPortColorTest, ASwatchAndTintBecomeThePortsColour) {
    const UID red = b->RgbSwatch("Red", 1, 0, 0);
    const UID blue = b->RgbSwatch("Blue", 0, 0, 1);
    DisplayListPort port;
    // Two ways to have no swatch: a reference without a database, and a UID that the document does
    // not hold. Both must fail before anything is sent to the port.
    EXPECT_EQ(SwatchUtils::SetPortColor(&port, UIDRef(nullptr, red), 0.5), kInvalidParameterError);
    EXPECT_EQ(SwatchUtils::SetPortColor(&port, UIDRef(db, UID(987654)), 0.5),
              kInvalidParameterError);
    EXPECT_TRUE(port.GetDisplayList().empty()) << "the port is left as it was";

    EXPECT_EQ(SwatchUtils::SetPortColor(&port, UIDRef(db, red), 0.3), kSuccess);
    EXPECT_EQ(SwatchUtils::SetPortColor(&port, UIDRef(db, blue), 1), kSuccess);
    using namespace qhost;
    // Each call sends the colour at full strength and then the tint on its own, in that order; the
    // tint is not multiplied into the colour.
    const DisplayList want{{op::SetColor{PortColor::RGB(1, 0, 0)}, op::SetTint{0.3, kFalse},
                            op::SetColor{PortColor::RGB(0, 0, 1)}, op::SetTint{1, kFalse}}};
    EXPECT_EQ(port.GetDisplayList(), want) << Describe(port.GetDisplayList());

    InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
    DisplayListPort none;
    // The None swatch exists but has no colour to set, so it is refused like a missing one and
    // leaves the port empty.
    EXPECT_EQ(SwatchUtils::SetPortColor(&none, UIDRef(db, swatches->GetNoneSwatchUID()), 1),
              kInvalidParameterError);
    EXPECT_TRUE(none.GetDisplayList().empty());
}

} // namespace
