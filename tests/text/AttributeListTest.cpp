// Attribute lists share their values between copies until one changes: a
// change to one copy must never show in another, whichever copy changes.

#include "host/text/story/Attributes.h"
#include "host/text/story/RubyAttributes.h"
#include "host/text/story/TextIDs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The flag and the reading make up the list under test. The size stays out of it, so the cases can
// add or clear a class the list lacks.
const Attribute kFlag{kTextAttrRubyFlagBoss, true};
const Attribute kReading{kTextAttrRubyStringBoss, WideString(std::u32string_view(U"hàn"))};
const Attribute kSize{kTextAttrRubySizeBoss, PMReal(6)};

// Builds a new list on each call, so an expected value never comes from a list that a case has
// changed.
AttributeBossList Original() {
    return AttributeBossList{kFlag, kReading};
}

TEST(AttributeListTest, AChangeToOneCopyNeverShowsInAnother) {
    struct Case {
        const char* what;
        std::function<void(AttributeBossList&)> change;
        // Whether the list differs from Original() afterwards: false for setting the value already
        // held or clearing an absent class.
        bool changes;
    } cases[] = {
        {"a class it lacks", [](AttributeBossList& l) { l.ApplyAttribute(kSize); }, true},
        {"another value",
         [](AttributeBossList& l) {
             l.ApplyAttribute({kTextAttrRubyStringBoss, WideString(std::u32string_view(U"zì"))});
         },
         true},
        {"the value it holds", [](AttributeBossList& l) { l.ApplyAttribute(kReading); }, false},
        {"a class cleared", [](AttributeBossList& l) { l.ClearOverride(kTextAttrRubyFlagBoss); },
         true},
        {"a class it lacks cleared",
         [](AttributeBossList& l) { l.ClearOverride(kTextAttrRubySizeBoss); }, false},
        {"another list applied",
         [](AttributeBossList& l) { l.ApplyAttributes(AttributeBossList{kSize}); }, true},
        {"emptied", [](AttributeBossList& l) { l = {}; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs each change on both sides of the sharing: first the copy changes and the original
        // must hold, then the reverse.
        for (bool changeTheCopy : {true, false}) {
            AttributeBossList original = Original();
            AttributeBossList copy = original;
            c.change(changeTheCopy ? copy : original);
            const AttributeBossList& kept = changeTheCopy ? original : copy;
            const AttributeBossList& changed = changeTheCopy ? copy : original;
            EXPECT_EQ(kept, Original());
            ASSERT_EQ(kept.CountBosses(), 2);
            // In the "another value" case the changed list now reads "zì", while this one must
            // still read "hàn".
            EXPECT_EQ(*kept.QueryByClassID(kTextAttrRubyStringBoss), kReading.value);
            // Checks that the change took effect where one is due; otherwise a change that did
            // nothing would pass the checks above.
            EXPECT_EQ(changed == Original(), !c.changes);
        }
    }
}

TEST(AttributeListTest, EmptyListsEqualWhetherOrNotTheyEverHeldValues) {
    // Clearing both classes one by one leaves a list that once held values, which must still equal
    // one that never did.
    AttributeBossList cleared = Original();
    cleared.ClearOverride(kTextAttrRubyFlagBoss);
    cleared.ClearOverride(kTextAttrRubyStringBoss);
    EXPECT_TRUE(cleared.IsEmpty());
    EXPECT_EQ(cleared, AttributeBossList());
    EXPECT_EQ(cleared.begin(), cleared.end());
    // The opposite direction: an empty list given both values equals one built with them.
    AttributeBossList filled;
    filled.ApplyAttributes(Original());
    EXPECT_EQ(filled, Original());
}

} // namespace
