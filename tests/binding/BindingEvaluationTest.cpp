// One bound item brought into line with its key item.

#include "items/binding/BindingEvaluation.h"
#include "BindingFixture.h"

namespace {

// Gives each test a key item and a second item of known size and place. The tests bind the two
// with an expression, evaluate that one binding inside a sequence, and compare the item's box and
// angle with values worked out by hand.
class BindingEvaluationTest : public qtest::BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        key = b->Rect(PMRect(100, 100, 300, 200));  // 200 x 100, centre (200, 150)
        item = b->Rect(PMRect(400, 400, 440, 430)); // 40 x 30, centre (420, 415)
    }
    // A new document for each row of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }
    // Passes on the result of EvaluateBinding: 0 when the binding was applied or there was nothing
    // to do, 1 when a part failed.
    int32 Evaluate() {
        return qtest::InSequence([&] { return EvaluateBinding(key, item); });
    }
    UIDRef key, item;
};

TEST_F(BindingEvaluationTest, SplitHashListEndsEachPartAtAHash) {
    auto parts = [](const char* s) {
        std::vector<std::string> out;
        for (const PMString& p : SplitHashList(WideString::FromUTF8(s)))
            out.push_back(p.GetPlatformString());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(parts("W#H#Cx#Cy#ROT#SKEW#"), (V{"W", "H", "Cx", "Cy", "ROT", "SKEW"}));
    // The text after the last hash is dropped, so "b" is lost, while the empty part between the
    // two hashes counts. Without a hash there is no part at all.
    EXPECT_EQ(parts("a##b"), (V{"a", ""}));
    EXPECT_EQ(parts("#"), (V{""}));
    EXPECT_EQ(parts("no hash"), V{});
    // The second character lies beyond the 16-bit range of Unicode and must come through in one
    // piece.
    EXPECT_EQ(parts("宽#𠀀#"), (V{"宽", "𠀀"}));
}

TEST_F(BindingEvaluationTest, TheDefaultExpressionLeavesTheItemAsItWas) {
    Bind(key, item);
    // Turned after binding, so that width and angle are read from a rotated item. The unrotated
    // width is still 40, while the upright box around the turned item is wider; taking that one
    // would make the item grow.
    ASSERT_EQ(Rotate(item, 30), kSuccess);
    const PMRect before = Box(item);
    EXPECT_EQ(Evaluate(), 0);
    EXPECT_NEAR(Box(item).Left(), before.Left(), 1e-9);
    EXPECT_NEAR(Box(item).Top(), before.Top(), 1e-9);
    EXPECT_NEAR(Box(item).Width(), before.Width(), 1e-9);
    EXPECT_NEAR(Angle(item), 30, 1e-9);
}

TEST_F(BindingEvaluationTest, PartsTakeTheKeyItemsMeasures) {
    struct Row {
        const char* expression;
        PMRect box; // expected unrotated box
        double angle;
    };
    // Row one puts 200 x 100 around the centre (420, 415). In row three ":=" sets W to 100 for
    // later parts, so the height is 100 and Cx is 300 + 50. H has no ":=", so Bp + H/2 still uses
    // the old 30 and gives 215. In row five the new width is 82, yet L + W is 400 + 40, as a plain
    // result does not change W.
    const Row rows[] = {
        {"Wp#Hp#Cx#Cy#ROT#SKEW#", PMRect(320, 365, 520, 465), 0},
        {"W#H#Cxp + 10mm#Cy#ROT#SKEW#", PMRect(208.34645669, 400, 248.34645669, 430), 0},
        {"W := Wp/2#W#Rp + W/2#Bp + H/2#ROT#SKEW#", PMRect(300, 165, 400, 265), 0},
        {"w#h#cx#cy#ROTp + 15#skew#", PMRect(400, 400, 440, 430), 15},
        {"2(W+1)#H#L + W#T#ROT#SKEW#", PMRect(399, 385, 481, 415), 0},
    };
    for (const Row& row : rows) {
        // The parts start from the item's present size and place, so a box left by the row before
        // would change the expected numbers.
        Fresh();
        Bind(key, item, std::string(row.expression));
        EXPECT_EQ(Evaluate(), 0) << row.expression;
        const PMRect got = Box(item);
        EXPECT_NEAR(got.Left(), row.box.Left(), 1e-6) << row.expression;
        EXPECT_NEAR(got.Top(), row.box.Top(), 1e-6) << row.expression;
        EXPECT_NEAR(got.Right(), row.box.Right(), 1e-6) << row.expression;
        EXPECT_NEAR(got.Bottom(), row.box.Bottom(), 1e-6) << row.expression;
        EXPECT_NEAR(Angle(item), row.angle, 1e-9) << row.expression;
    }
}

TEST_F(BindingEvaluationTest, NCountsOnlyBindableItems) {
    const UIDRef second = b->Rect(PMRect(0, 0, 10, 10));
    Bind(key, item, "W#H#Cx#Cyp + N*20#ROT#SKEW#");
    qtest::InSequence([&] {
        // The order of the list matters: item, the stale UID, then second. N starts at 0 and
        // passes over the UID that names no item, so second gets 1 and its centre is 150 + 20.
        // Counting the stale entry would give 190.
        Data(key)->AddBoundItem(b->Ref(UID(9999))); // a stale entry between the two
        return 0;
    });
    Bind(key, second, "W#H#Cx#Cyp + N*20#ROT#SKEW#");
    EXPECT_EQ(Evaluate(), 0);
    EXPECT_NEAR(Box(item).GetCenter().Y(), 150, 1e-9);
    EXPECT_EQ(qtest::InSequence([&] { return EvaluateBinding(key, second); }), 0);
    EXPECT_NEAR(Box(second).GetCenter().Y(), 170, 1e-9);
}

TEST_F(BindingEvaluationTest, NothingToDoLeavesEverything) {
    const std::string before = Saved();
    EXPECT_EQ(Evaluate(), 0); // item follows nothing
    qtest::InSequence([&] {
        Data(item)->SetMaster(UIDRef(db, UID(4444))); // names no item
        // This part cannot compile. If either call below went as far as the expression, it would
        // raise an alert, so silence shows that both stop earlier.
        Data(item)->SetExpression(WideString::FromUTF8("nonsense(#H#Cx#Cy#ROT#SKEW#"));
        return 0;
    });
    const std::string bound = Saved();
    EXPECT_EQ(Evaluate(), 0); // follows another item
    EXPECT_EQ(qtest::InSequence([&] { return EvaluateBinding(UIDRef(db, UID(4444)), item); }), 0);
    EXPECT_TRUE(Saved() == bound); // key item without binding data
    EXPECT_TRUE(Alerts().empty());
    // Shows that the saved text does change with the binding data, without which the equality
    // above would prove nothing.
    EXPECT_TRUE(before != bound);
}

TEST_F(BindingEvaluationTest, FailuresAlertKeepTheStringAndApplyNothing) {
    struct Row {
        const char* expression;
        const char* alertStart;
    };
    // A part that does not compile is reported as "name: ", and a value that cannot be used as
    // "name = expression". Sizes must be above zero: 0 and -W, here -40, are refused. The last
    // part of "ROT##" is present but empty, which is an error, unlike a part that is missing
    // altogether.
    const Row rows[] = {
        {"Wpx#H#Cx#Cy#ROT#SKEW#", "W: "},
        {"W#H#Cx#Cy +#ROT#SKEW#", "Cy: "},
        {"W#H#Cx#Cy#ROT##", "SKEW: Empty expression"},
        {"W#0#Cx#Cy#ROT#SKEW#", "H = 0"},
        {"-W#H#Cx#Cy#ROT#SKEW#", "W = -W"},
        {"W#H#1/0#Cy#ROT#SKEW#", "Cx = 1/0"},
        {"W#H#Cx#sqrt(-1)#ROT#SKEW#", "Cy = sqrt(-1)"},
        {"W#H#Cx#Cy#inf#SKEW#", "ROT = inf"},
        // Finite but beyond what the host's geometry takes: refused the same
        // way, the alert naming the part's expression.
        {"W#H#1e300#Cy#ROT#SKEW#", "Cx = 1e300: the result lies outside"},
        {"W#H#Cx#-1e300#ROT#SKEW#", "Cy = -1e300: the result lies outside"},
        {"W#H#Cx#Cy#ROT#90#", "SKEW = 90: the result lies outside"},
        {"W#H#Cx#Cy#ROT#-90#", "SKEW = -90: the result lies outside"},
        {"1e7#H#Cx#Cy#ROT#SKEW#", "W = 1e7: the result lies outside"},
        {"W#H*1e9#Cx#Cy#ROT#SKEW#", "H = H*1e9: the result lies outside"},
        {"W#H#Cx#Cy#1e20#SKEW#", "ROT = 1e20: the result lies outside"},
    };
    for (const Row& row : rows) {
        Fresh();
        Bind(key, item, row.expression);
        // Taken after Bind, so it already holds the failing expression. Equal text afterwards
        // means the item did not move and its expression was neither reset nor corrected.
        const std::string before = Saved();
        UI()->ClearRecord();
        EXPECT_EQ(Evaluate(), 1) << row.expression;
        EXPECT_TRUE(Saved() == before) << row.expression;
        ASSERT_EQ(Alerts().size(), 1u) << row.expression;
        EXPECT_EQ(Alerts()[0].rfind(row.alertStart, 0), 0u) << Alerts()[0];
        EXPECT_EQ(Data(item)->GetExpression().ToUTF8(), row.expression);
    }
}

TEST_F(BindingEvaluationTest, AShortStringLeavesTheMissingPartsAsTheyAre) {
    // The string has two parts, so the item takes the key item's width of 200, while its centre
    // stays at x = 420 because there is no third part to move it.
    Bind(key, item, "Wp#Hp#");
    EXPECT_EQ(Evaluate(), 0);
    EXPECT_NEAR(Box(item).Width(), 200, 1e-9);
    EXPECT_NEAR(Box(item).GetCenter().X(), 420, 1e-9);
}

} // namespace
