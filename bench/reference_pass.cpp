/*
 * Times the two passes that other figures are divided by: counting line feeds in memory, and
 * reading a list of files through one buffer. The register functions only hand them to the
 * benchmark library, so they must be called before the benchmarks are run.
 */
#include "bench/reference_pass.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>

#include "platform/files/file_reader.h"

namespace bench {
namespace {

// What `cat` reads at a time.
constexpr size_t kReadBuffer = size_t{128} << 10;

void BM_Reference(benchmark::State& state, std::string_view bytes) {
    size_t lines = 0;
    for (auto _ : state) {
        lines = countLineFeeds(bytes.data(), bytes.data() + bytes.size());
        // Keeps the compiler from dropping a count that is otherwise read only after the loop.
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_ReadFiles(benchmark::State& state, const std::vector<std::string>& files) {
    std::vector<char> buffer(kReadBuffer);
    uint64_t bytes = 0;
    for (auto _ : state) {
        // Reset on each iteration, so the counter reports one pass over the files and not the sum
        // of all.
        bytes = 0;
        for (const std::string& file : files) {
            platform::FileReader reader(file, UINT64_MAX);
            while (const size_t got = reader.read(buffer.data(), buffer.size())) bytes += got;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

}  // namespace

void registerReference(std::string_view bytes) {
    benchmark::RegisterBenchmark(kReferenceName, BM_Reference, bytes)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
}

void registerFileRead(std::vector<std::string> files) {
    benchmark::RegisterBenchmark(kFileReadName, BM_ReadFiles, std::move(files))
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
