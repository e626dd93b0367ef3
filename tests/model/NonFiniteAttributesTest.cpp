// Colours, tints and strokes read from a document must be finite numbers: a
// file holding NaN or an infinity there is refused with a message naming the
// object, as damaged geometry is.

#include "host/io/DocumentFile.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// Comparisons with NaN are false, apart from `!=`, so a range test written as "below the minimum
// or above the maximum" would let it through. That is why it is tried beside the infinities.
constexpr PMReal kNaN = std::numeric_limits<PMReal>::quiet_NaN();
constexpr PMReal kInfinity = std::numeric_limits<PMReal>::infinity();

class NonFiniteAttributesTest : public qtest::ModelFixture {
protected:
    // Writes the live document to text and parses that into a separate database, so the document
    // under test is untouched. A refusal shows as a null `db` with the reason in `error`.
    qhost::LoadResult Reload() const {
        return qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr);
    }
};

TEST_F(NonFiniteAttributesTest, ColourAndStrokeThatAreNotFiniteAreRefusedOnLoad) {
    const UID colour = b->RgbSwatch("Red", 1, 0, 0);
    const UIDRef frame = b->GraphicFrame(PMRect(100, 100, 200, 200), PMRect(100, 100, 200, 200));
    InterfacePtr<IColorData> data(db, colour, IID_ICOLORDATA);
    InterfacePtr<IGraphicAttributes> graphic(frame, IID_IGRAPHICATTRIBUTES);
    ASSERT_TRUE(data && graphic);
    // The good values are read before any damage, because each case is put right from them.
    const K2Vector<PMReal> red = data->GetColorData();
    const GraphicAttributes plain = graphic->Get();
    {
        // The undamaged document has to load first; otherwise the refusals below would prove
        // nothing about the bad numbers.
        const qhost::LoadResult fine = Reload();
        ASSERT_TRUE(fine.db) << fine.error;
    }
    // Changes one field of a copy of the good attributes, so nothing else can be the cause of the
    // refusal.
    const auto withWeight = [&](PMReal weight) {
        GraphicAttributes a = plain;
        a.strokeWeight = weight;
        return a;
    };
    const auto withTint = [&](PMReal tint) {
        GraphicAttributes a = plain;
        a.fillTint = tint;
        return a;
    };
    const struct {
        const char* what;
        // Kept as a function so that the damage is done at the case's turn in the loop, not while
        // the table is being built.
        std::function<void()> damage;
        std::string object, expected;
    } cases[] = {
        {"NaN in a colour",
         [&] {
             data->SetColorData(data->GetColorSpace(), {1, kNaN, 0});
         },
         std::to_string(colour.Get()), "its colour"},
        {"an infinite colour",
         [&] {
             data->SetColorData(data->GetColorSpace(), {kInfinity, 0, 0});
         },
         std::to_string(colour.Get()), "its colour"},
        {"NaN as stroke weight", [&] { graphic->Set(withWeight(kNaN)); },
         std::to_string(frame.GetUID().Get()), "its fill or stroke"},
        {"an infinite fill tint", [&] { graphic->Set(withTint(-kInfinity)); },
         std::to_string(frame.GetUID().Get()), "its fill or stroke"},
    };
    for (const auto& c : cases) {
        qtest::InSequence([&] {
            c.damage();
            return kSuccess;
        });
        const qhost::LoadResult loaded = Reload();
        EXPECT_FALSE(loaded.db) << c.what;
        // The whole message is compared, including the UID: a bad colour must name the swatch, a
        // bad weight or tint the frame.
        EXPECT_EQ(loaded.error,
                  "object " + c.object + ": " + c.expected + " holds a number that is not finite")
            << c.what;
        // Both objects are restored whichever was damaged. Without this, the next case could be
        // refused for the previous case's fault and name the wrong object.
        qtest::InSequence([&] {
            data->SetColorData(data->GetColorSpace(), red);
            graphic->Set(plain);
            return kSuccess;
        });
    }
}

} // namespace
