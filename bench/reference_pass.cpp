#include "bench/reference_pass.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

namespace bench {
namespace {

void BM_Reference(benchmark::State& state, std::string_view bytes) {
    size_t lines = 0;
    for (auto _ : state) {
        lines = countLineFeeds(bytes.data(), bytes.data() + bytes.size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

size_t countLineFeeds(const char* p, const char* end) {
    size_t lines = 0;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) !=
           nullptr) {
        ++lines;
        ++p;
    }
    return lines;
}

void registerReference(std::string_view bytes) {
    benchmark::RegisterBenchmark(kReferenceName, BM_Reference, bytes)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
