#pragma once
// The binding expression language over muParser: the 26 named values of one
// evaluation (measures of the item and its key item, its index N and the
// units), pi, epsilon and inf, ":=" assignment shared by the parts evaluated
// after it, implicit multiplication ("10mm", "2(W+1)"), names in any letter
// case, min max abs sqrt floor ceil round hypot atan2 sin cos deg2rad, if(,,),
// "?:" and "%". A failure never throws: it comes back as text.

#include <array>
#include <memory>
#include <string>
#include <string_view>

// Points per unit.
inline constexpr double kPointsPerMm = 2.834645669;
inline constexpr double kPointsPerCm = 28.34645669;
inline constexpr double kPointsPerInch = 72;
inline constexpr double kPointsPerPica = 12;
inline constexpr double kPointsPerCicero = 12.8;

// The measured values, in the order they are named to the user.
enum class BindVariable {
    Wp,
    Hp,
    Lp,
    Tp,
    Rp,
    Bp,
    ROTp,
    SKEWp,
    Cxp,
    Cyp,
    W,
    H,
    L,
    T,
    R,
    B,
    ROT,
    SKEW,
    Cx,
    Cy,
    N,
    mm,
    cm,
    in,
    pica,
    cicero,
    Count
};
inline constexpr int kBindVariableCount = static_cast<int>(BindVariable::Count);

// The name the user types for the variable, as listed in the help text.
const char* BindVariableName(BindVariable v);

class BindExpressionEvaluator {
public:
    // Every variable starts at 0 but the units, which hold their value.
    BindExpressionEvaluator();
    ~BindExpressionEvaluator();
    BindExpressionEvaluator(const BindExpressionEvaluator&) = delete;
    BindExpressionEvaluator& operator=(const BindExpressionEvaluator&) = delete;

    void Set(BindVariable v, double value) { values_[static_cast<size_t>(v)] = value; }
    double Get(BindVariable v) const { return values_[static_cast<size_t>(v)]; }

    // Compiles and evaluates one expression; assignments stay for the next
    // call. False with the diagnostic in `error` when it does not compile or
    // cannot be evaluated; the value is then untouched.
    [[nodiscard]] bool Evaluate(std::string_view expression, double& value, std::string& error);

    // The expression in the form muParser reads (exposed for tests).
    static std::string Rewrite(std::string_view expression);

private:
    std::array<double, kBindVariableCount> values_{};
    struct Engine;
    std::unique_ptr<Engine> engine_;
};
