#include "items/formula_eval.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace items {

namespace {

// Rounded to `digits` decimals, halves away from zero, on the value as its
// 15 significant digits show it, so 1.005 rounds as the spreadsheet rounds
// it (to 1.01) and not as its binary double would.
double roundTo(double x, double digits, int mode)
{
    const double scale = std::pow(10.0, std::trunc(digits));
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", x * scale);
    const double scaled = std::strtod(text, nullptr);
    double r = 0;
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
    const double q = roundTo(x / significance, 0, up ? 1 : -1);
    return q * significance;
}

using Args = std::vector<double>;

struct Function {
    std::size_t minArgs;
    std::size_t maxArgs;
    std::function<double(const Args&)> apply;
};

const std::map<std::string, Function>& functions()
{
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
        const double v = additive();
        skipBlanks();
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
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }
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
        double v = unary();
        while (take('^')) {
            const double e = unary();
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
        while (take('%'))
            v /= 100;
        return negative ? -v : v;
    }

    // A parenthesis or a function's argument list one level deeper; a
    // formula nested deeper than any price needs is refused as invalid
    // before it could exhaust the stack.
    class Nesting {
    public:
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
            const Nesting deeper(depth_);
            const double v = additive();
            if (!take(')'))
                throw FormulaError("a parenthesis is not closed");
            return v;
        }
        const char c = s_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
            return number();
        if (std::isalpha(static_cast<unsigned char>(c)))
            return call();
        throw FormulaError(std::string("unexpected character: ") + c);
    }

    double number()
    {
        const std::size_t start = pos_;
        bool digits = false;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            ++pos_;
            digits = true;
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
                ++pos_;
                digits = true;
            }
        }
        if (!digits)
            throw FormulaError("a number without digits");
        if (pos_ < s_.size() && (s_[pos_] == 'E' || s_[pos_] == 'e')) {
            std::size_t p = pos_ + 1;
            if (p < s_.size() && (s_[p] == '+' || s_[p] == '-'))
                ++p;
            if (p < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p]))) {
                while (p < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p])))
                    ++p;
                pos_ = p;
            }
        }
        return checked(std::strtod(std::string(s_.substr(start, pos_ - start)).c_str(), nullptr));
    }

    double call()
    {
        std::string name;
        while (pos_ < s_.size() && std::isalnum(static_cast<unsigned char>(s_[pos_])))
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_++])));
        const auto found = functions().find(name);
        if (found == functions().end())
            throw FormulaError("unknown name: " + name);
        if (!take('('))
            throw FormulaError(name + " needs its arguments in parentheses");
        const Nesting deeper(depth_);
        Args args;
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

    static constexpr int kMostNesting = 64;

    std::string_view s_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

double evaluateExpression(std::string_view formula) { return Parser(formula).parse(); }

}  // namespace items
