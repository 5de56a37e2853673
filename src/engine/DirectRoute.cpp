#include "engine/DirectRoute.h"

#include "engine/ByteRules.h"
#include "engine/FormulaFunctions.h"
#include "engine/NumberText.h"

#include <array>
#include <cmath>
#include <cstdint>

// Most formulas are sums of products of powers of plain numbers, with groups and calls that
// take part as operands. The direct route reads such a formula once, and each level keeps its
// running value instead of writing it into the text.
//
// On such a text the byte rules do exactly the operations of an ordinary reading with the usual
// precedence, each on the values its operands' texts read as, as long as:
// - every number is in its canonical form, so that an operation replaces exactly its own bytes;
// - every result has the plain form, so that it reads back as its rounded value and brings no
//   new operator into the text (an exponent form does: "1e+013");
// - no value runs into a neighbouring number (operands stand between operators);
// - no two "-" meet: a "-" before a negative value makes "--", which the byte rules read
//   otherwise (a "-" before a value and the "-" of a negative value stand apart, and the route
//   follows where each of them goes, below);
// - a function's argument holds no "(" and no call, since the functions step runs first and
//   the argument ends at the first ")".
// The route gives up wherever one of these does not hold.
//
// Only the order of the operations differs from the byte rules', which cannot change a value:
// each operation depends only on its operands. It can change which of two failures comes
// first, so a failure is not returned at once: a divisor of magnitude 1e-7 or less or an
// infinite function value is noted, and the reading goes on with 0 in place of the value. A
// noted failure is the byte rules' result as well, since every operation they do before it was
// done here with the same operands.

namespace karovi {
namespace {

using number_text::isDigit;

// The four functions at the whole arguments that digit formulas give, in radians, rounded as
// the route rounds them; NaN where the value is not finite or its text not plain (the route
// then computes it as it does any other argument).
constexpr int kTabulatedArguments = 1024;

using FunctionTable = std::array<std::array<double, kTabulatedArguments>, kFormulaFunctions.size()>;

const FunctionTable& functionTable()
{
    static const FunctionTable table = [] {
        FunctionTable values;
        for (std::size_t function = 0; function < kFormulaFunctions.size(); ++function)
            for (int argument = 0; argument < kTabulatedArguments; ++argument) {
                const double value = FunctionValue(kFormulaFunctions[function], argument, true);
                double rounded = 0.0;
                ThirteenDigits digits;
                if (!std::isfinite(value) || !ReadBackPlain(value, rounded, digits))
                    rounded = std::nan("");
                values[function][static_cast<std::size_t>(argument)] = rounded;
            }
        return values;
    }();
    return table;
}

class DirectRoute {
public:
    DirectRoute(const char* end, bool radians) : m_end(end), m_radians(radians) {}

    // Reads the formula from begin; false: give up.
    bool evaluate(const char* begin, double& value) { return readFlat(begin, value, Context::Top) != nullptr; }

    // A divisor of magnitude 1e-7 or less or an infinite function value was met.
    bool failed() const { return m_failed; }

    // Writes the text of a value of this reading; returns the end.
    char* write(char* out, double value) const
    {
        const double magnitude = std::fabs(value);
        // The digits of the last rounding, when that is where the value comes from.
        if (m_lastRounding.digits != 0 && magnitude == m_lastRounded && !IsPlainWhole(magnitude))
            return WriteNumber(out, std::signbit(value), m_lastRounding);
        return out + FormatNumberTo(value, out);
    }

private:
    enum class Context { Top, Group, Argument };

    static constexpr int kMaxDepth = 32;

    // Each reader takes the position to read at and returns the position after what it read,
    // or nullptr to give up.

    // A group or a call; its value may be negative.
    [[gnu::noinline]] const char* readGroupOrCall(const char* at, double& value, Context context)
    {
        if (at == m_end)
            return nullptr;
        if (*at == '(') {
            if (context == Context::Argument || m_depth == kMaxDepth)
                return nullptr;  // the argument would end inside the group
            ++m_depth;
            at = readFlat(at + 1, value, Context::Group);
            --m_depth;
            return at;
        }
        if (context == Context::Argument)
            return nullptr;  // the argument would end inside the call
        for (std::size_t function = 0; function < kFormulaFunctions.size(); ++function)
            if (const std::string_view name = kFormulaFunctions[function].name; startsWith(at, name))
                return readCall(function, at + name.size(), value);
        return nullptr;
    }

    // Compared byte by byte: most texts differ from a name in the first byte already.
    bool startsWith(const char* at, std::string_view name) const
    {
        if (static_cast<std::size_t>(m_end - at) < name.size())
            return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (at[i] != name[i])
                return false;
        return true;
    }

    const char* readCall(std::size_t function, const char* argumentAt, double& value)
    {
        double argument = 0.0;
        const char* after = readFlat(argumentAt, argument, Context::Argument);
        if (after == nullptr)
            return nullptr;
        if (m_radians && !std::signbit(argument) && argument < kTabulatedArguments) {  // not -0: sin(-0) is -0
            const auto whole = static_cast<std::int64_t>(argument);
            if (static_cast<double>(whole) == argument) {
                value = functionTable()[function][static_cast<std::size_t>(whole)];
                if (!std::isnan(value))
                    return after;
            }
        }
        const double result = FunctionValue(kFormulaFunctions[function], argument, m_radians);
        if (!std::isfinite(result)) {
            m_failed = true;
            value = 0.0;
            return after;
        }
        return roundToText(result, value) ? after : nullptr;
    }

    // An operand with an optional "-" in front. In the text a negative value is a "-" and the
    // magnitude: at the start of a flat text the "-" belongs to the number (value is signed);
    // elsewhere it stands apart (negative is set, value is the magnitude). Two in a row (a "-"
    // before a negative value) make the route give up.
    [[gnu::always_inline]] const char* readSignedOperand(const char* at, bool first, double& value, bool& negative,
                                                         Context context)
    {
        if (at < m_end && isDigit(*at)) {  // mostly a digit or two of a draw, read on the spot
            negative = false;
            return ReadPlainNumber(at, m_end, value);
        }
        const bool minus = at < m_end && *at == '-';
        if (minus)
            ++at;
        double read = 0.0;
        at = at < m_end && isDigit(*at) ? ReadPlainNumber(at, m_end, read) : readGroupOrCall(at, read, context);
        if (at == nullptr || (minus && std::signbit(read)))
            return nullptr;
        if (first) {
            negative = false;
            value = minus ? -read : read;
        } else {
            negative = minus || std::signbit(read);
            value = std::fabs(read);
        }
        return at;
    }

    // The value the text of value reads back as; false when that text is not plain. Most
    // values are whole numbers, which read back as they are.
    [[gnu::always_inline]] bool roundToText(double value, double& rounded)
    {
        if (IsPlainWhole(std::fabs(value))) {
            rounded = value;
            return true;
        }
        return roundFraction(value, rounded);
    }

    // Keeps the digits of the rounding for the final text.
    [[gnu::noinline]] bool roundFraction(double value, double& rounded)
    {
        ThirteenDigits digits;
        if (!ReadBackPlain(value, rounded, digits))
            return false;
        m_lastRounding = digits;
        m_lastRounded = std::fabs(rounded);
        return true;
    }

    // A product or quotient of two rounded values, rounded.
    bool multiplyOrDivide(char op, double left, double right, double& result)
    {
        if (op == '*')
            return roundToText(left * right, result);
        if (std::fabs(right) <= kSmallestDivisor) {
            m_failed = true;
            result = 0.0;
            return true;
        }
        return roundToText(std::fabs(left) <= kSmallestDivisor ? 0.0 : left / right, result);
    }

    // A flat text up to its ")" (taken) in a group or an argument, up to the end at the top.
    //
    // A power takes the magnitude of its base when a "-" stands apart before it, and a signed
    // exponent. In the first term a product is signed throughout. In a later term the "-" of a
    // negative product stands apart again: the next operation takes the magnitude, and the sum
    // takes the term with one "-" in front (with two the route gives up).
    const char* readFlat(const char* at, double& value, Context context)
    {
        double power = 0.0;          // the running power
        bool powerNegative = false;  // a "-" stands apart before it
        if ((at = readSignedOperand(at, true, power, powerNegative, context)) == nullptr)
            return nullptr;
        bool firstTerm = true;
        double term = 0.0;      // the running product: signed in the first term, else a magnitude
        int termMinuses = 0;    // "-" standing apart before a later term
        char termOperator = 0;  // 0: no running product yet
        double sum = 0.0;
        char sumOperator = 0;
        for (;;) {
            const char op = at < m_end ? *at : '\0';
            if (op == '^') {
                double exponent = 0.0;
                bool exponentNegative = false;
                if ((at = readSignedOperand(at + 1, false, exponent, exponentNegative, context)) == nullptr
                    || !roundToText(std::pow(power, exponentNegative ? -exponent : exponent), power))
                    return nullptr;
                continue;
            }
            if (termOperator == 0) {
                term = power;
                termMinuses = powerNegative ? 1 : 0;
            } else {
                double product = 0.0;
                if (!multiplyOrDivide(termOperator, term, powerNegative ? -power : power, product))
                    return nullptr;
                if (!firstTerm && std::signbit(product)) {
                    ++termMinuses;
                    product = -product;
                }
                term = product;
            }
            if (op == '*' || op == '/') {
                termOperator = op;
                if ((at = readSignedOperand(at + 1, false, power, powerNegative, context)) == nullptr)
                    return nullptr;
                continue;
            }
            if (termMinuses > 1)
                return nullptr;
            if (firstTerm) {
                sum = term;
            } else {
                const double right = termMinuses > 0 ? -term : term;
                if (!roundToText(sumOperator == '+' ? sum + right : sum - right, sum))
                    return nullptr;
            }
            if (op == '+' || op == '-') {
                sumOperator = op;
                firstTerm = false;
                termOperator = 0;
                if ((at = readSignedOperand(at + 1, false, power, powerNegative, context)) == nullptr)
                    return nullptr;
                continue;
            }
            break;
        }
        value = sum;
        if (context == Context::Top)
            return at == m_end ? at : nullptr;
        return at < m_end && *at == ')' ? at + 1 : nullptr;
    }

    const char* m_end;
    bool m_radians;
    bool m_failed = false;
    int m_depth = 0;
    ThirteenDigits m_lastRounding;  // digits 0: none yet
    double m_lastRounded = 0.0;     // the magnitude it gave
};

}  // namespace

DirectOutcome EvaluateDirectly(std::string_view formula, bool radians, std::string& result)
{
    DirectRoute route(formula.data() + formula.size(), radians);
    double value = 0.0;
    if (!route.evaluate(formula.data(), value))
        return DirectOutcome::GiveUp;
    if (route.failed()) {
        result.clear();
        return DirectOutcome::Failure;
    }
    char text[kNumberTextRoom];
    result.assign(text, route.write(text, value));
    return DirectOutcome::Value;
}

}  // namespace karovi
