/*
 * Checks that every route of the evaluator gives the hand-worked texts of the shared case table,
 * that a view into the scratch's own text is read correctly, that each kept fuzz corpus input
 * passes the checker, and that results are unchanged under a locale that writes a decimal comma.
 * expectAllCases drives the plain call, the scratch call and the scratch-text call over every
 * case. CommaLocale changes the process locale for its lifetime, and the locale test reruns the
 * cases inside it.
 */
#include "engine/Evaluator.h"

#include "FormulaCases.h"
#include "support/EvaluatorRoutes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <string>

#include <unistd.h>

namespace karovi {
namespace {

void expectAllCases()
{
    EvaluatorScratch scratch;
    // Two rounds, so the second pass works in a scratch left dirty by the first; no result may
    // depend on that leftover state.
    for (int round = 0; round < 2; ++round)
        for (const test::FormulaCase& c : test::kFormulaCases) {
            EXPECT_EQ(EvaluateFormula(c.formula), c.expected) << "formula: " << c.formula;
            EXPECT_EQ(EvaluateFormula(c.formula, true, scratch), c.expected) << "formula: " << c.formula;
            // EvaluateScratchText takes its formula from scratch.text, so the text is set before
            // each call.
            scratch.text = c.formula;
            EXPECT_EQ(EvaluateScratchText(scratch), c.expected) << "formula: " << c.formula;
        }
}

TEST(EvaluateFormula, GivesTheHandWorkedTextsThroughEveryCall) { expectAllCases(); }

TEST(EvaluateFormula, ReadsAViewIntoItsOwnScratch)
{
    EvaluatorScratch scratch;
    scratch.text = "x(1)(2)x";  // the byte rules' route
    // The view "(1)(2)" points into scratch.text, the same buffer the call works in, and must
    // still give the table's "12".
    EXPECT_EQ(EvaluateFormula(std::string_view(scratch.text).substr(1, 6), true, scratch), "12");
    scratch.text = "x1+2x";  // the direct route's
    // The three bytes "1+2" are read without the surrounding "x" bytes.
    EXPECT_EQ(EvaluateFormula(std::string_view(scratch.text).substr(1, 3), true, scratch), "3");
}

// Every input the fuzz target has kept, through all of its checks.
TEST(EvaluateFormula, PassesTheFuzzCorpus)
{
    const std::filesystem::path corpus = std::filesystem::path(KAROVI_SOURCE_DIR) / "fuzz" / "corpus" / "evaluator";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // An empty message means the input passed every check; any other text is the failure to
        // report.
        EXPECT_EQ(test::CheckEvaluatorInput(input), "") << "corpus file " << entry.path().filename();
        ++inputs;
    }
    // An empty directory would otherwise let the test pass with nothing read.
    EXPECT_GT(inputs, 0) << "no corpus at " << corpus;
}

// Switches the process to a locale that writes a decimal comma, for the life of the object.
// Uses an installed one, or compiles de_DE into a temporary directory when the locale
// sources are there.
class CommaLocale {
public:
    CommaLocale()
    {
        // Candidates are tried in order, and the first one that really writes a comma is kept.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"})
            if (activate(name))
                return;
        // The process id keeps concurrent test runs from sharing or deleting each other's
        // directory.
        m_dir = std::filesystem::temp_directory_path() / ("karovi-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (m_dir / "de_DE.UTF-8").string()
            + "' >/dev/null 2>&1";
        // LOCPATH is set only when localedef succeeded, so setlocale then finds the compiled
        // locale there.
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", m_dir.c_str(), 1);
            activate("de_DE.UTF-8");
        }
    }
    ~CommaLocale()
    {
        // Both the C and the C++ global locale go back to their defaults, so later tests run as
        // usual.
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
        if (!m_dir.empty()) {
            ::unsetenv("LOCPATH");
            std::error_code ignored;
            std::filesystem::remove_all(m_dir, ignored);
        }
    }
    bool active() const { return m_active; }

private:
    bool activate(const char* name)
    {
        // setlocale returns null when the locale is not installed.
        if (!std::setlocale(LC_ALL, name))
            return false;
        char written[16];
        // 1.5 is written "1,5" only when the locale's decimal point is a comma.
        std::snprintf(written, sizeof written, "%.1f", 1.5);
        m_active = std::string(written) == "1,5";
        // The C++ global locale is switched as well, so stream formatting sees the comma too.
        if (m_active)
            std::locale::global(std::locale(name));
        else
            std::setlocale(LC_ALL, "C");
        return m_active;
    }

    std::filesystem::path m_dir;
    bool m_active = false;
};

TEST(EvaluateFormula, IgnoresTheProcessLocale)
{
    CommaLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma is available";
    expectAllCases();
    // Even under the comma locale, numbers are written and read with a point.
    EXPECT_EQ(FormatNumber(2.5), "2.5");
    EXPECT_EQ(ParseNumber("2.5"), 2.5);
}

}  // namespace
}  // namespace karovi
