// Lines taken over after an edit before them, from the last pass: what they
// hold at text positions moves with the edit, as a fresh composition would
// set it.

#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/TextIDs.h"
#include "support/TextFixture.h"

namespace {

using qtest::W;

class LinesTakenOverTest : public qtest::TextFixture {
protected:
    InterfacePtr<IComposedLineStrand> Wax(const UIDRef& story) {
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
};

// Found by fuzz/fuzz_story_composition: the ruby of a line taken over stayed
// over the characters the line held before the edit.
TEST_F(LinesTakenOverTest, RubyGroupsMoveWithTheirText) {
    const UIDRef story = t->Story("abc\r汉字汉字");
    t->ApplyAttributes(story, 6, 8,
                       {{kTextAttrRubyFlagBoss, true}, {kTextAttrRubyStringBoss, W("hàn zì")}});
    t->Frame(story, PMRect(0, 0, 200, 200));
    auto wax = Wax(story);
    wax->Recompose();
    t->Insert(story, 1, "xy");
    wax->Recompose();
    // Only the edited paragraph is set again; the second line is taken over.
    EXPECT_EQ(wax->GetLastComposedUnits(), 6); // "axybc" and its end
    const ComposedLine* line = wax->GetLine(wax->FindLine(8));
    ASSERT_TRUE(line);
    ASSERT_EQ(line->ruby.size(), 1u);
    EXPECT_EQ(line->ruby[0].start, 8);
    EXPECT_EQ(line->ruby[0].span, 2);
}

} // namespace
