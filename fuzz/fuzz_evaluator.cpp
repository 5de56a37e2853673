// Runs the evaluator on arbitrary bytes. Besides crashes, hangs and sanitizer reports it stops
// where the direct route or a public call gives another text than the byte rules, and on a
// result outside the evaluator's promised form (the checks are in EvaluatorRoutes.h, which the
// unit tests also run over the corpus kept here).

#include "support/EvaluatorRoutes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string fault = karovi::test::CheckEvaluatorInput(input);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
