/*
 * Evaluates a price formula as a double by recursive descent over +, -, *, /, ^, leading signs,
 * trailing % and parentheses, plus calls into a fixed table of spreadsheet-style functions. Each
 * intermediate result is checked to be finite; malformed text, division by zero, unknown names,
 * wrong argument counts and nesting past 64 levels throw FormulaError. The rounding functions work
 * on 15 significant digits, so decimals round as written.
 */
#include "items/formula_eval.h"

#include "platform/text_compare.h"
#include "platform/value.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace items {

namespace {

// x as its 15 significant digits show it, read back (as the C locale's
// "%.15g" writes it, whatever the user's locale).
double significant15(double x)
{
    // Infinities and NaN pass through unchanged, as there is no number to write and read back.
    if (!std::isfinite(x))
        return x;
    char text[32];
    // General format with precision 15: e.g. 100.49999999999999 is written as 100.5.
    const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 15);
    // Only the largest doubles, rounded up, read as no double.
    return platform::numbers::parse(std::string_view(text, static_cast<std::size_t>(written.ptr - text)))
        .value_or(std::copysign(HUGE_VAL, x));
}

// Rounded to `digits` decimals, halves away from zero, on the value as its
// 15 significant digits show it, so 1.005 rounds as the spreadsheet rounds
// it (to 1.01) and not as its binary double would.
double roundTo(double x, double digits, int mode)
{
    // Digits are truncated, so 1.7 means 1; negative digits round left of the point: ROUND(1234,
    // -2) scales to 12.34, rounds to 12 and gives 1200.
    const double scale = std::pow(10.0, std::trunc(digits));
    const double scaled = significant15(x * scale);
    double r = 0;
    // Mode 0 rounds halves away from zero, a positive mode goes up away from zero, a negative one
    // truncates toward zero.
    if (mode == 0)
        r = std::round(scaled);
    else if (mode > 0)
        r = scaled < 0 ? std::floor(scaled) : std::ceil(scaled);  // away from zero
    else
        r = std::trunc(scaled);
    return r / scale;
}

double multipleOf(double x, double significance, bool up)
{
    if (significance == 0)
        throw FormulaError(up ? "zero significance" : "division by zero");
    // E.g. CEILING(7, 5): 7/5 = 1.4 goes up to 2, giving 10; FLOOR(-7, 5): -1.4 truncates to -1,
    // giving -5.
    const double q = roundTo(x / significance, 0, up ? 1 : -1);
    return q * significance;
}

using Args = std::vector<double>;

// One table entry: the accepted argument counts, both inclusive, and the function applied to the
// evaluated arguments.
struct Function {
    std::size_t minArgs;
    std::size_t maxArgs;
    std::function<double(const Args&)> apply;
};

const std::map<std::string, Function>& functions()
{
    // Built once on first use; names are uppercase because call uppercases what it reads.
    static const std::map<std::string, Function> table = {
        {"ROUND", {2, 2, [](const Args& a) { return roundTo(a[0], a[1], 0); }}},
        {"ROUNDUP", {2, 2, [](const Args& a) { return roundTo(a[0], a[1], 1); }}},
        {"ROUNDDOWN", {2, 2, [](const Args& a) { return roundTo(a[0], a[1], -1); }}},
        {"INT", {1, 1, [](const Args& a) { return std::floor(a[0]); }}},
        {"TRUNC", {1, 2, [](const Args& a) { return roundTo(a[0], a.size() > 1 ? a[1] : 0, -1); }}},
        {"ABS", {1, 1, [](const Args& a) { return std::fabs(a[0]); }}},
        {"MIN", {1, 255, [](const Args& a) {
             double m = a[0];
             for (double v : a) m = std::fmin(m, v);
             return m;
         }}},
        {"MAX", {1, 255, [](const Args& a) {
             double m = a[0];
             for (double v : a) m = std::fmax(m, v);
             return m;
         }}},
        {"CEILING", {2, 2, [](const Args& a) { return multipleOf(a[0], a[1], true); }}},
        {"FLOOR", {2, 2, [](const Args& a) { return multipleOf(a[0], a[1], false); }}},
        {"MOD", {2, 2, [](const Args& a) {
             if (a[1] == 0)
                 throw FormulaError("division by zero");
             // The result takes the divisor's sign: MOD(-7, 3) = -7 - 3 * floor(-2.33) = -7 + 9 =
             // 2.
             return a[0] - a[1] * std::floor(a[0] / a[1]);
         }}},
        {"SQRT", {1, 1, [](const Args& a) {
             if (a[0] < 0)
                 throw FormulaError("square root of a negative number");
             return std::sqrt(a[0]);
         }}},
    };
    return table;
}

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    double parse()
    {
        // Precedence runs additive, term, power, unary, primary, lowest first; each level's loop
        // makes its operators left-associative.
        const double v = additive();
        skipBlanks();
        // Text left after a full expression, such as the ')' of '1)', is refused rather than
        // ignored.
        if (pos_ != s_.size())
            throw FormulaError("unexpected text: " + std::string(s_.substr(pos_)));
        return checked(v);
    }

private:
    static double checked(double v)
    {
        if (!std::isfinite(v))
            throw FormulaError("result out of range");
        return v;
    }

    void skipBlanks()
    {
        while (pos_ < s_.size() && platform::isAsciiSpace(s_[pos_]))
            ++pos_;
    }
    // Blanks before the expected character are skipped, so spaces may sit between tokens.
    bool take(char c)
    {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    double additive()
    {
        double v = term();
        for (;;) {
            if (take('+'))
                v = checked(v + term());
            else if (take('-'))
                v = checked(v - term());
            else
                return v;
        }
    }

    double term()
    {
        double v = power();
        for (;;) {
            if (take('*')) {
                v = checked(v * power());
            } else if (take('/')) {
                const double d = power();
                if (d == 0)
                    throw FormulaError("division by zero");
                v = checked(v / d);
            } else {
                return v;
            }
        }
    }

    double power()
    {
        // Signs are taken in unary, below ^, so -2^2 is (-2)^2 = 4, and 2^3^2 is (2^3)^2 = 64.
        double v = unary();
        while (take('^')) {
            const double e = unary();
            // Zero to a negative power would give an infinite pow result; it is reported as
            // division by zero instead.
            if (v == 0 && e < 0)
                throw FormulaError("division by zero");
            v = checked(std::pow(v, e));
        }
        return v;
    }

    double unary()
    {
        // Leading signs are counted, not nested: any number of them costs
        // no depth.
        bool negative = false;
        for (;;) {
            if (take('-'))
                negative = !negative;
            else if (!take('+'))
                break;
        }
        double v = primary();
        // Percent signs apply before the sign: -50% gives -0.5, and 50%% gives 0.005.
        while (take('%'))
            v /= 100;
        return negative ? -v : v;
    }

    // A parenthesis or a function's argument list one level deeper; a
    // formula nested deeper than any price needs is refused as invalid
    // before it could exhaust the stack.
    class Nesting {
    public:
        // The depth is restored before the throw, because the destructor does not run for an
        // object whose constructor threw.
        explicit Nesting(int& depth) : depth_(depth)
        {
            if (++depth_ > kMostNesting) {
                --depth_;
                throw FormulaError("nested too deeply");
            }
        }
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& depth_;
    };

    double primary()
    {
        skipBlanks();
        if (pos_ >= s_.size())
            throw FormulaError("the formula ends too early");
        if (take('(')) {
            // The guard lives until the closing parenthesis is taken, so depth counts the open
            // parentheses and calls around this point.
            const Nesting deeper(depth_);
            const double v = additive();
            if (!take(')'))
                throw FormulaError("a parenthesis is not closed");
            return v;
        }
        const char c = s_[pos_];
        if (platform::isAsciiDigit(c) || c == '.')
            return number();
        if (platform::isAsciiLetter(c))
            return call();
        throw FormulaError(std::string("unexpected character: ") + c);
    }

    double number()
    {
        const std::size_t start = pos_;
        bool digits = false;
        while (pos_ < s_.size() && platform::isAsciiDigit(s_[pos_])) {
            ++pos_;
            digits = true;
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            while (pos_ < s_.size() && platform::isAsciiDigit(s_[pos_])) {
                ++pos_;
                digits = true;
            }
        }
        // A lone '.' has no digits and is refused; '.5' and '5.' are both accepted.
        if (!digits)
            throw FormulaError("a number without digits");
        // The exponent is consumed only when digits follow, so '1e3' reads as 1000, while in '2E'
        // the E is left as the next token and the caller then fails on it.
        if (pos_ < s_.size() && (s_[pos_] == 'E' || s_[pos_] == 'e')) {
            std::size_t p = pos_ + 1;
            if (p < s_.size() && (s_[p] == '+' || s_[p] == '-'))
                ++p;
            if (p < s_.size() && platform::isAsciiDigit(s_[p])) {
                while (p < s_.size() && platform::isAsciiDigit(s_[p]))
                    ++p;
                pos_ = p;
            }
        }
        // Past the range of a double: out of range; below it: zero.
        const auto v = platform::numbers::parse(s_.substr(start, pos_ - start));
        if (!v)
            throw FormulaError("result out of range");
        return checked(*v);
    }

    double call()
    {
        std::string name;
        // Names are letters and digits, uppercased as read, so 'round' finds ROUND.
        while (pos_ < s_.size() && platform::isAsciiLetterOrDigit(s_[pos_]))
            name += platform::upperAscii(s_[pos_++]);
        const auto found = functions().find(name);
        if (found == functions().end())
            throw FormulaError("unknown name: " + name);
        if (!take('('))
            throw FormulaError(name + " needs its arguments in parentheses");
        const Nesting deeper(depth_);
        Args args;
        // An empty list passes the grammar, but every table entry needs at least one argument, so
        // 'ABS()' fails the count check.
        if (!take(')')) {
            do
                args.push_back(additive());
            while (take(','));
            if (!take(')'))
                throw FormulaError("a parenthesis is not closed");
        }
        const Function& f = found->second;
        if (args.size() < f.minArgs || args.size() > f.maxArgs)
            throw FormulaError(name + " takes other arguments");
        return checked(f.apply(args));
    }

    // 64 levels of parentheses or calls are allowed; the 65th throws.
    static constexpr int kMostNesting = 64;

    std::string_view s_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

// A fresh Parser for each call, so no position or depth carries over between formulas.
double evaluateExpression(std::string_view formula) { return Parser(formula).parse(); }

}  // namespace items
