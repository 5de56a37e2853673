// The self-update checks the downloaded program on the user-interface thread before it
// replaces the program file: the SHA-256 of the whole file. This measures that hash over
// program-sized files (read from the page cache), to show what the window waits for.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/http/Sha256.h"

namespace karovi {
namespace {

void HashDownloadedProgram(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0)) * 1048576;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("karovi-bench-update-" + std::to_string(::getpid()));
    {
        std::string data(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            data[i] = static_cast<char>(i * 2654435761u >> 13);
        std::ofstream(file, std::ios::binary) << data;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Sha256HexOfFile(file.string()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
    std::filesystem::remove(file);
}
BENCHMARK(HashDownloadedProgram)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace karovi

BENCHMARK_MAIN();
