// Formula evaluation speed: our text-rewriting evaluator against muparser evaluating the same
// expressions after parsing them once. The expressions are a spread of the shipped formula
// library (every 20th of its 20000 formulas) over a fixed run of five-digit draws.
//
// Prints the time per evaluation of each, their ratio and the heap allocations per evaluation.

#include "FormulaGenerator.h"
#include "engine/CodeRanking.h"
#include "engine/Evaluator.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <array>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

// ---- heap allocation counter ----

namespace {
std::atomic<long long> g_allocations{0};
}

[[gnu::noinline]] void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Not inlined, so that the compiler pairs each delete with its new rather than with malloc.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace karovi;

constexpr std::size_t kLibrarySize = 20000;
constexpr std::size_t kStride = 20;
constexpr int kDraws = 50;

struct Workload {
    std::vector<std::string> formulas;    // library formulas with letters
    std::vector<std::string> draws;       // five-digit draws
    std::vector<std::string> substituted; // formula x draw, letters replaced
};

const Workload& workload()
{
    static const Workload w = [] {
        Workload w;
        const auto library = karovi::data::GenerateFormulaLibrary(kLibrarySize);
        for (std::size_t i = 0; i < library.size(); i += kStride)
            w.formulas.push_back(library[i]);
        std::mt19937 random(20181214);
        std::uniform_int_distribution<int> digit(0, 9);
        for (int d = 0; d < kDraws; ++d) {
            std::string draw;
            for (int k = 0; k < 5; ++k)
                draw.push_back(static_cast<char>('0' + digit(random)));
            w.draws.push_back(draw);
        }
        std::string text;
        for (const std::string& draw : w.draws)
            for (const std::string& formula : w.formulas) {
                PreparedFormula(formula).substitute(draw, text);
                w.substituted.push_back(text);
            }
        return w;
    }();
    return w;
}

void setPerEvaluation(benchmark::State& state, std::size_t perIteration, long long allocations)
{
    const double evaluations = static_cast<double>(state.iterations()) * static_cast<double>(perIteration);
    state.counters["per_eval"] = benchmark::Counter(evaluations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_eval"] = static_cast<double>(allocations) / evaluations;
}

// Our evaluator on the substituted texts, with a warmed-up scratch (the plan and search path).
void BM_Ours(benchmark::State& state)
{
    const Workload& w = workload();
    EvaluatorScratch scratch;
    for (const std::string& text : w.substituted)
        EvaluateFormula(text, true, scratch);
    const long long before = g_allocations.load();
    for (auto _ : state)
        for (const std::string& text : w.substituted)
            benchmark::DoNotOptimize(EvaluateFormula(text, true, scratch).size());
    setPerEvaluation(state, w.substituted.size(), g_allocations.load() - before);
}
BENCHMARK(BM_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

// The std::string interface (thread-local scratch; the result is a new string).
void BM_OursString(benchmark::State& state)
{
    const Workload& w = workload();
    const long long before = g_allocations.load();
    for (auto _ : state)
        for (const std::string& text : w.substituted)
            benchmark::DoNotOptimize(EvaluateFormula(text).size());
    setPerEvaluation(state, w.substituted.size(), g_allocations.load() - before);
}
BENCHMARK(BM_OursString)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

// The byte rules alone, warmed up, as the evaluator applies them to the texts the direct route
// gives up on.
void BM_ByteRules(benchmark::State& state)
{
    const Workload& w = workload();
    ByteRules rules;
    std::string result;
    for (const std::string& text : w.substituted)
        rules.evaluateFormula(result.assign(text), true);
    const long long before = g_allocations.load();
    for (auto _ : state)
        for (const std::string& text : w.substituted) {
            rules.evaluateFormula(result.assign(text), true);
            benchmark::DoNotOptimize(result.size());
        }
    setPerEvaluation(state, w.substituted.size(), g_allocations.load() - before);
}
BENCHMARK(BM_ByteRules)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

// The whole code ranking as a search runs it: substitution, evaluation, ranking.
void BM_RankCodes(benchmark::State& state)
{
    const Workload& w = workload();
    std::vector<PreparedFormula> prepared(w.formulas.begin(), w.formulas.end());
    EvaluatorScratch scratch;
    const long long before = g_allocations.load();
    for (auto _ : state)
        for (const std::string& draw : w.draws)
            for (const PreparedFormula& formula : prepared)
                benchmark::DoNotOptimize(RankCodes(formula, draw, 5, scratch).codeSize);
    setPerEvaluation(state, w.draws.size() * prepared.size(), g_allocations.load() - before);
}
BENCHMARK(BM_RankCodes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

// muparser: each formula parsed once with the draw digits as variables, then evaluated for
// every draw. "tg" and "ctg" are defined as functions, the constants written out as ours are.
double cotangent(double x) { return 1.0 / std::tan(x); }
double tangent(double x) { return std::tan(x); }

struct MuFormulas {
    std::array<double, 5> digits{};
    std::vector<std::unique_ptr<mu::Parser>> parsers;
};

MuFormulas& muFormulas()
{
    static MuFormulas m = [] {
        MuFormulas m;
        for (const std::string& formula : workload().formulas) {
            std::string expression;
            for (const char c : formula) {
                switch (c) {
                case 'L': expression += "314"; break;
                case 'M': expression += "168"; break;
                case 'N': expression += "258"; break;
                case 'P': expression += "*"; break;
                default:
                    if (c >= 'F' && c <= 'J')
                        expression += static_cast<char>(c - 'F' + 'A');
                    else
                        expression += c;
                }
            }
            auto parser = std::make_unique<mu::Parser>();
            parser->DefineFun("tg", tangent);
            parser->DefineFun("ctg", cotangent);
            for (int k = 0; k < 5; ++k)
                parser->DefineVar(std::string(1, static_cast<char>('A' + k)), &m.digits[k]);
            parser->SetExpr(expression);
            parser->Eval();  // parses; later calls run the byte code
            m.parsers.push_back(std::move(parser));
        }
        return m;
    }();
    return m;
}

void BM_Muparser(benchmark::State& state)
{
    const Workload& w = workload();
    MuFormulas& m = muFormulas();
    const long long before = g_allocations.load();
    for (auto _ : state)
        for (const std::string& draw : w.draws) {
            for (int k = 0; k < 5; ++k)
                m.digits[k] = draw[k] - '0';
            for (const auto& parser : m.parsers)
                benchmark::DoNotOptimize(parser->Eval());
        }
    setPerEvaluation(state, w.draws.size() * m.parsers.size(), g_allocations.load() - before);
}
BENCHMARK(BM_Muparser)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

// muparser on exactly our texts: every substituted expression parsed once into its own parser
// (the byte code of a constant expression is folded to its value), then evaluated.
struct MuExpressions {
    std::vector<std::unique_ptr<mu::Parser>> parsers;
};

MuExpressions& muExpressions()
{
    static MuExpressions m = [] {
        MuExpressions m;
        // The first ten draws: one parser per text costs about 6 KB.
        const Workload& w = workload();
        for (std::size_t i = 0; i < 10 * w.formulas.size(); ++i) {
            const std::string& text = w.substituted[i];
            auto parser = std::make_unique<mu::Parser>();
            parser->DefineFun("tg", tangent);
            parser->DefineFun("ctg", cotangent);
            parser->SetExpr(text);
            parser->Eval();
            m.parsers.push_back(std::move(parser));
        }
        return m;
    }();
    return m;
}

void BM_MuparserParsedTexts(benchmark::State& state)
{
    MuExpressions& m = muExpressions();
    const long long before = g_allocations.load();
    for (auto _ : state)
        for (const auto& parser : m.parsers)
            benchmark::DoNotOptimize(parser->Eval());
    setPerEvaluation(state, m.parsers.size(), g_allocations.load() - before);
}
BENCHMARK(BM_MuparserParsedTexts)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

// Keeps the time per evaluation of each benchmark for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The fastest repetition: the machine's other work only ever slows a run down.
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.function_name;
            auto found = run.counters.find("per_eval");
            if (found != run.counters.end()) {
                const double ns = found->second.value * 1e9;
                auto [it, inserted] = nsPerEvaluation.emplace(name, ns);
                if (!inserted)
                    it->second = std::min(it->second, ns);
            }
            auto allocs = run.counters.find("allocs_per_eval");
            if (allocs != run.counters.end())
                allocationsPerEvaluation[name] = std::max(allocationsPerEvaluation[name], allocs->second.value);
        }
    }
    std::map<std::string, double> nsPerEvaluation;
    std::map<std::string, double> allocationsPerEvaluation;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const Workload& w = workload();
    std::printf("\n%zu formulas x %zu draws; fastest of the repetitions\n", w.formulas.size(), w.draws.size());
    for (const auto& [name, ns] : reporter.nsPerEvaluation)
        std::printf("%-16s %8.1f ns per evaluation, %.3f heap allocations per evaluation\n", name.c_str(), ns,
                    reporter.allocationsPerEvaluation[name]);
    auto ratio = [&](const char* ours, const char* theirs) {
        auto a = reporter.nsPerEvaluation.find(ours);
        auto b = reporter.nsPerEvaluation.find(theirs);
        if (a != reporter.nsPerEvaluation.end() && b != reporter.nsPerEvaluation.end() && b->second > 0)
            std::printf("%s / %s: %.2f\n", ours, theirs, a->second / b->second);
    };
    ratio("BM_Ours", "BM_Muparser");
    ratio("BM_Ours", "BM_MuparserParsedTexts");
    benchmark::Shutdown();
    return 0;
}
