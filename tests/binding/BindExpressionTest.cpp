// The expression language users type into the binding fields.

#include "items/binding/BindExpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Feeds typed formulas to BindExpressionEvaluator and checks values, error texts and the rewritten
// form. The fixture gives the variables distinct values; Eval expects a formula to succeed and
// Error expects it to fail, and both use the same evaluator, so an assignment lasts until the end
// of its test.
struct Case {
    const char* expression;
    double expected;
};

class BindExpressionTest : public ::testing::Test {
protected:
    // The value is 100 plus the variable's index, so Wp reads 100 and W reads 110 in the expected
    // results below.
    BindExpressionTest() {
        // Distinct values, so that a variable read in the place of another shows.
        for (int i = 0; i < 21; ++i)
            e.Set(static_cast<BindVariable>(i), 100 + i);
    }
    double Eval(const char* text) {
        // Starts as NaN, which equals nothing, so an evaluation that reports success without
        // storing a value still fails the caller's check.
        double v = std::nan("");
        std::string error;
        EXPECT_TRUE(e.Evaluate(text, v, error)) << text << ": " << error;
        return v;
    }
    std::string Error(const char* text) {
        double v = 42;
        std::string error;
        EXPECT_FALSE(e.Evaluate(text, v, error)) << text;
        EXPECT_EQ(v, 42) << "a failed evaluation must leave the value";
        return error;
    }
    BindExpressionEvaluator e;
};

TEST_F(BindExpressionTest, EveryVariableAndUnitReadsItsOwnValueInAnyCase) {
    for (int i = 0; i < 21; ++i) {
        const auto v = static_cast<BindVariable>(i);
        std::string name = BindVariableName(v);
        EXPECT_EQ(Eval(name.c_str()), 100 + i) << name;
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(Eval(name.c_str()), 100 + i) << name;
    }
    // Units are factors in points that multiply the number before them: 1in + 6pica is 72 + 6 * 12
    // = 144.
    const Case units[] = {{"mm", 2.834645669},   {"cm", 28.34645669},      {"in", 72},
                          {"pica", 12},          {"cicero", 12.8},         {"IN", 72},
                          {"10mm", 28.34645669}, {"2.5 cm", 70.866141725}, {"1in + 6pica", 144},
                          {"3Cicero", 38.4}};
    for (const Case& c : units)
        EXPECT_NEAR(Eval(c.expression), c.expected, 1e-9) << c.expression;
}

TEST_F(BindExpressionTest, ConstantsFunctionsAndOperators) {
    // Implicit products need a number or a bracket: .5W is 0.5 * 110 = 55. The rounding row adds 2
    // + 3 + 3, so round(2.5) goes up to 3.
    const Case cases[] = {
        {"pi", M_PI},
        {"epsilon", std::numeric_limits<double>::epsilon()},
        {"2(3+1)", 8},
        {"(1+1)(2+2)", 8},
        {"(2)3", 6},
        {".5W", 55},
        {"1e2 + 1E-1", 100.1},
        {"min(3, 1, 2) + max(4, 9)", 10},
        {"abs(-2) + sqrt(16)", 6},
        {"floor(2.7) + ceil(2.1) + round(2.5)", 8},
        {"hypot(3, 4)", 5},
        {"atan2(1, 1)", M_PI / 4},
        {"sin(0) + cos(0)", 1},
        {"deg2rad(180)", M_PI},
        {"if(W > 1, 7, 8)", 7},
        {"W < 1 ? 7 : 8", 8},
        {"17 % 5", 2},
        {"W = 110", 1}, // a lone "=" compares
        {"W == 101", 0},
        {"Wp/2", 50},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Eval(c.expression), c.expected, 1e-12) << c.expression;
    // Kept out of the table because the difference of two infinities is NaN and fits no tolerance.
    EXPECT_TRUE(std::isinf(Eval("inf")));
}

TEST_F(BindExpressionTest, AssignmentIsSeenByLaterExpressions) {
    // An assignment returns the value it stores: 100 / 2 replaces the 110 that W held.
    EXPECT_EQ(Eval("W := Wp/2"), 50);
    EXPECT_EQ(e.Get(BindVariable::W), 50);
    EXPECT_EQ(Eval("w + 1"), 51);
    // With several statements the last one gives the result, and it already sees the new CX.
    EXPECT_EQ(Eval("CX := 10mm; cx * 2"), 2 * 28.34645669);
    // A closing semicolon adds no empty statement that would lose the value.
    EXPECT_EQ(Eval("H := 3;"), 3);
}

TEST_F(BindExpressionTest, ErrorsComeBackAsText) {
    // "W W" fails although "(2)3" is a product: two names side by side are not multiplied. The
    // last entry is not valid UTF-8 and must also end in an error text.
    for (const char* bad : {"", "   ", "W +", "foo", "W W", "(1", "1)", "sqrt(1, 2)", "pi := 3",
                            "unknown(2)", "#", "2 $ 3", "W :=", "\xff\xfe"}) {
        EXPECT_FALSE(Error(bad).empty()) << bad;
    }
    EXPECT_EQ(Error(""), "Empty expression");
}

TEST_F(BindExpressionTest, RewritingKeepsComparisonsAndMakesImplicitProducts) {
    EXPECT_EQ(BindExpressionEvaluator::Rewrite("W:=2(Wp+1)"), "w=2*(wp+1)");
    // The "=" inside a two-character comparison must not be taken for an assignment or a lone "=".
    EXPECT_EQ(BindExpressionEvaluator::Rewrite("a<=b!=c>=d==e"), "a<=b!=c>=d==e");
    EXPECT_EQ(BindExpressionEvaluator::Rewrite("10mm"), "10*mm");
    EXPECT_EQ(BindExpressionEvaluator::Rewrite("MAX(1,2)"), "max(1,2)");
}

} // namespace
