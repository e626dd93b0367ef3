// A text scrap pastes text with its look: the paragraph style and paragraph
// values of each whole paragraph it holds, and the character style and
// local values of every unit, so pasted text reads as the copied text did.

#include "host/command/CmdUtils.h"
#include "host/text/editing/PasteTextScrapCmd.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/StoryInterfaces.h"
#include "support/TextFixture.h"

#include <memory>

namespace {

class TextScrapAttributesTest : public qtest::TextFixture {
protected:
    InterfacePtr<IAttributeStrand> Strand(const UIDRef& story, ClassID cls) const {
        return InterfacePtr<IAttributeStrand>(static_cast<IAttributeStrand*>(
            t->Model(story)->QueryStrand(cls, IID_IATTRIBUTESTRAND)));
    }
    TextAttributes At(const UIDRef& story, ClassID cls, int32 index) const {
        const AttributeRun run = Strand(story, cls)->GetRunAt(index);
        return run.value ? *run.value : TextAttributes{};
    }
};

TEST_F(TextScrapAttributesTest, PastedTextKeepsStylesAndLocalValuesAndUndoes) {
    // "甲乙丙\r丁戊\r": the first paragraph in a heading style with its own
    // leading, "乙" in a character style, "丙丁" at a local size.
    const UIDRef source = t->Story("甲乙丙\r丁戊");
    const UID heading = t->ParaStyle("标题", 18);
    const UID stress = t->CharStyle("着重", 11);
    t->ApplyParaStyle(source, 0, 4, heading);
    t->ApplyAttributes(source, 0, 4, AttributeBossList{{kTextAttrLeadingBoss, PMReal(30)}},
                       kParaAttrStrandBoss);
    t->ApplyCharStyle(source, 1, 2, stress);
    t->PointSize(source, 2, 5, 9);
    const UIDRef target = t->Story("彼此");
    TextScrap scrap;
    ASSERT_EQ(scrap.CopyFrom(t->Model(source), TextRange(0, 6)), kSuccess);
    const std::string before = Saved();

    PasteTextScrapCmd cmd;
    cmd.SetData(target, 0, scrap);
    ASSERT_EQ(CmdUtils::ProcessCommand(&cmd), kSuccess);
    EXPECT_EQ(t->Text(target), "甲乙丙\r丁戊彼此\r");
    for (int32 i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(target, kCharAttrStrandBoss, i), At(source, kCharAttrStrandBoss, i));
    }
    // The whole paragraph keeps its style and values; the unfinished one
    // joins the target's paragraph and takes its look.
    for (int32 i = 0; i < 4; ++i)
        EXPECT_EQ(At(target, kParaAttrStrandBoss, i), At(source, kParaAttrStrandBoss, i));
    EXPECT_EQ(Strand(target, kParaAttrStrandBoss)->GetStyleUID(0), heading);
    EXPECT_NE(Strand(target, kParaAttrStrandBoss)->GetStyleUID(5), heading);
    EXPECT_EQ(Strand(target, kCharAttrStrandBoss)->GetStyleUID(1), stress);
    EXPECT_NE(Strand(target, kCharAttrStrandBoss)->GetStyleUID(6), stress);

    std::string after;
    ASSERT_NO_FATAL_FAILURE(ExpectUndoneAndRedone(before, after));
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

} // namespace
