#include "FormulaGenerator.h"

#include <array>
#include <string_view>
#include <unordered_set>

namespace karovi::data {
namespace {

constexpr std::array<std::string_view, 5> kDigits{"A", "B", "C", "D", "E"};
constexpr std::array<std::string_view, 5> kEchoes{"F", "G", "H", "I", "J"};
constexpr std::array<std::string_view, 12> kConstants{"1", "2", "3", "4", "5", "6", "7", "8", "9", "L", "M", "N"};
constexpr std::array<std::string_view, 4> kOps{"+", "*", "-", "/"};
constexpr std::array<std::string_view, 4> kFunctions{"sin(", "cos(", "tg(", "ctg("};

class Library {
public:
    explicit Library(std::size_t limit) : m_limit(limit) {}

    bool full() const { return m_formulas.size() >= m_limit; }
    void add(std::string formula)
    {
        if (!full() && m_seen.insert(formula).second)
            m_formulas.push_back(std::move(formula));
    }
    std::vector<std::string> take() { return std::move(m_formulas); }

private:
    std::size_t m_limit;
    std::unordered_set<std::string> m_seen;
    std::vector<std::string> m_formulas;
};

std::string join(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (auto p : parts)
        out += p;
    return out;
}

}  // namespace

std::vector<std::string> GenerateFormulaLibrary(std::size_t count)
{
    Library lib(count);

    // Two digits of the draw, or a digit and a constant.
    for (auto op : kOps)
        for (auto x : kDigits)
            for (auto y : kDigits)
                lib.add(join({x, op, y}));
    for (auto op : kOps)
        for (auto x : kDigits)
            for (auto c : kConstants)
                lib.add(join({x, op, c}));
    for (auto x : kDigits)
        for (auto y : kDigits)
            lib.add(join({x, "P", y}));

    // Three terms without parentheses.
    for (auto op1 : kOps)
        for (auto op2 : kOps)
            for (auto x : kDigits)
                for (auto y : kDigits)
                    for (auto c : kConstants)
                        lib.add(join({x, op1, y, op2, c}));
    for (auto op1 : kOps)
        for (auto op2 : kOps)
            for (auto x : kDigits)
                for (auto y : kDigits)
                    for (auto z : kDigits)
                        lib.add(join({x, op1, y, op2, z}));

    // Echo letters and powers.
    for (auto op : kOps)
        for (std::size_t i = 0; i < kDigits.size(); ++i)
            for (auto e : kEchoes)
                lib.add(join({kDigits[i], op, e, "*", kConstants[9 + i % 3]}));
    for (auto x : kDigits)
        for (auto y : kDigits)
            for (auto c : kConstants)
                lib.add(join({x, "^2+", y, "*", c}));

    // Parenthesised sums and products.
    for (auto op1 : kOps)
        for (auto op2 : kOps)
            for (auto x : kDigits)
                for (auto y : kDigits)
                    for (auto c : kConstants)
                        lib.add(join({"(", x, op1, y, ")", op2, c}));

    // Trigonometric functions of a sum or product, scaled by a constant.
    for (auto f : kFunctions)
        for (auto op : kOps)
            for (auto x : kDigits)
                for (auto y : kDigits)
                    for (auto c : kConstants)
                        lib.add(join({f, x, op, y, ")*", c}));

    // Longer mixed formulas until the library is full.
    for (std::size_t round = 0; !lib.full() && round < 64; ++round)
        for (auto f : kFunctions)
            for (auto x : kDigits)
                for (auto y : kDigits)
                    for (auto z : kDigits)
                        lib.add(join({"(", x, "+", y, ")*", f, z, "+", kConstants[round % 12], ")+",
                                      kConstants[(round / 12) % 12], "/", kDigits[round % 5]}));

    return lib.take();
}

}  // namespace karovi::data
