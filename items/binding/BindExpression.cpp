/*
 * Evaluates the text of a binding expression as a number by rewriting it into muParser's syntax
 * and running it against an array of doubles. The constructor ties each variable name to the
 * address of its slot in values_, so Set, Get and the assignments inside expressions share one
 * storage. Evaluate passes the text through Rewrite, gives the result to the parser and turns a
 * thrown error into text.
 */
#include "items/binding/BindExpression.h"

#include <muParser.h>

#include <cctype>
#include <cmath>
#include <limits>

namespace {

// The order must match BindVariable, because the enum's value indexes both this table and values_.
constexpr const char* kNames[kBindVariableCount] = {
    "Wp", "Hp", "Lp", "Tp",  "Rp",   "Bp", "ROTp", "SKEWp", "Cxp", "Cyp", "W",  "H",    "L",
    "T",  "R",  "B",  "ROT", "SKEW", "Cx", "Cy",   "N",     "mm",  "cm",  "in", "pica", "cicero"};

// The cast keeps bytes above 127, as in UTF-8 text, from reaching the ctype functions as negative
// values, which is undefined.
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// What the token before the current one was, blanks aside: a value ends
// there, so a number, name or "(" that follows multiplies.
enum class Previous { Nothing, Value, Name, Operator };

// A number with its fraction and exponent, starting at i.
size_t NumberEnd(std::string_view s, size_t i) {
    while (i < s.size() && (IsDigit(s[i]) || s[i] == '.'))
        ++i;
    // An "e" belongs to the number only when a digit follows, with or without a sign: "2e3" is one
    // number, while "2em" ends after the 2 and leaves "em" as a name.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            i = j;
            while (i < s.size() && IsDigit(s[i]))
                ++i;
        }
    }
    return i;
}

double Floor(double v) {
    return std::floor(v);
}
double Ceil(double v) {
    return std::ceil(v);
}
double Round(double v) {
    return std::round(v);
}
double Hypot(double a, double b) {
    return std::hypot(a, b);
}
double Atan2(double y, double x) {
    return std::atan2(y, x);
}
double DegToRad(double v) {
    return v * M_PI / 180.0;
}
// As a function it gets both branches already evaluated, so an assignment in either one takes
// effect; "?:" is muParser's own operator.
double If(double c, double a, double b) {
    return c != 0 ? a : b;
}
// The result takes the sign of the first operand, so -7 % 3 gives -1, and a zero divisor gives NaN
// instead of an error.
double Mod(double a, double b) {
    return std::fmod(a, b);
}

} // namespace

const char* BindVariableName(BindVariable v) {
    const int i = static_cast<int>(v);
    return i >= 0 && i < kBindVariableCount ? kNames[i] : "";
}

// Defined here so that the header needs no muParser include; the destructor must therefore also be
// defined in this source, where the type is complete.
struct BindExpressionEvaluator::Engine {
    mu::Parser parser;
};

BindExpressionEvaluator::BindExpressionEvaluator() : engine_(std::make_unique<Engine>()) {
    Set(BindVariable::mm, kPointsPerMm);
    Set(BindVariable::cm, kPointsPerCm);
    Set(BindVariable::in, kPointsPerInch);
    Set(BindVariable::pica, kPointsPerPica);
    Set(BindVariable::cicero, kPointsPerCicero);
    mu::Parser& p = engine_->parser;
    p.DefineConst("pi", M_PI);
    p.DefineConst("epsilon", std::numeric_limits<double>::epsilon());
    p.DefineConst("inf", std::numeric_limits<double>::infinity());
    for (int i = 0; i < kBindVariableCount; ++i) {
        std::string name = kNames[i];
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // muParser keeps the address, so values_ must stay in place for the parser's lifetime. The
        // names are registered in lower case because Rewrite lowers every name it meets; "Wp"
        // would otherwise never be found.
        p.DefineVar(name, &values_[static_cast<size_t>(i)]);
    }
    p.DefineFun("floor", Floor);
    p.DefineFun("ceil", Ceil);
    p.DefineFun("round", Round);
    p.DefineFun("hypot", Hypot);
    p.DefineFun("atan2", Atan2);
    p.DefineFun("deg2rad", DegToRad);
    p.DefineFun("if", If);
    // Binds as tightly as "*" and groups from the left: "7%4*2" is 3*2 = 6.
    p.DefineOprt("%", Mod, mu::prMUL_DIV, mu::oaLEFT);
}

BindExpressionEvaluator::~BindExpressionEvaluator() = default;

std::string BindExpressionEvaluator::Rewrite(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 8);
    Previous previous = Previous::Nothing;
    // Puts in the "*" that was left out before an operand: "(W)(H)" becomes "(w)*(h)". Callers
    // pass false, so a name followed by "(" stays a function call, as in "max(1,2)".
    auto multiplyAfterValue = [&](bool afterName) {
        if (previous == Previous::Value || (afterName && previous == Previous::Name)) out += '*';
    };
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        // Blanks leave previous alone, so "2 W" still multiplies and becomes "2 *w".
        if (std::isspace(static_cast<unsigned char>(c))) {
            out += c;
            ++i;
        } else if (IsDigit(c) || (c == '.' && i + 1 < s.size() && IsDigit(s[i + 1]))) {
            const size_t end = NumberEnd(s, i);
            multiplyAfterValue(false);
            out.append(s.substr(i, end - i));
            i = end;
            previous = Previous::Value;
        } else if (IsNameStart(c)) {
            size_t end = i;
            while (end < s.size() && IsNameChar(s[end]))
                ++end;
            multiplyAfterValue(false);
            for (size_t k = i; k < end; ++k)
                out += static_cast<char>(std::tolower(static_cast<unsigned char>(s[k])));
            i = end;
            previous = Previous::Name;
        } else if (c == '(') {
            multiplyAfterValue(false);
            out += c;
            ++i;
            // Counts as an operator so that the first operand inside the parentheses gets no "*".
            previous = Previous::Operator;
        } else if (c == ')') {
            out += c;
            ++i;
            previous = Previous::Value;
        } else if (c == ':' && i + 1 < s.size() && s[i + 1] == '=') {
            // A single "=" is muParser's assignment, which is why a lone "=" has to be doubled
            // further down.
            out += '=';
            i += 2;
            previous = Previous::Operator;
        } else if ((c == '<' || c == '>' || c == '!' || c == '=') && i + 1 < s.size() &&
                   s[i + 1] == '=') {
            // Pairs must be taken before the lone "=" is looked at, or "<=" would come out as
            // "<==".
            out.append(s.substr(i, 2));
            i += 2;
            previous = Previous::Operator;
        } else if (c == '=') {
            // A lone "=" compares, as in the language users write for bindings.
            out += "==";
            ++i;
            previous = Previous::Operator;
        } else if (c == ';') {
            // Statements run in order and the last gives the value.
            size_t rest = i + 1;
            while (rest < s.size() &&
                   (std::isspace(static_cast<unsigned char>(s[rest])) || s[rest] == ';'))
                ++rest;
            // muParser separates statements with commas and rejects one at the end, so a run of
            // semicolons gives one comma and a trailing run gives none: "W:=2;;H;" becomes
            // "w=2,h".
            if (rest < s.size()) out += ',';
            i = rest;
            previous = Previous::Operator;
        } else {
            // Other characters pass unchanged, and muParser decides whether they are valid.
            out += c;
            ++i;
            previous = Previous::Operator;
        }
    }
    return out;
}

bool BindExpressionEvaluator::Evaluate(std::string_view expression, double& value,
                                       std::string& error) {
    const std::string rewritten = Rewrite(expression);
    // This also catches an expression made only of semicolons, since Rewrite drops them all.
    if (rewritten.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "Empty expression";
        return false;
    }
    try {
        engine_->parser.SetExpr(rewritten);
        // Eval may throw, so the caller's value is assigned only after it has returned.
        const double result = engine_->parser.Eval();
        value = result;
        return true;
    } catch (const mu::Parser::exception_type& e) {
        error = e.GetMsg();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error.empty()) error = "Invalid expression";
    return false;
}
