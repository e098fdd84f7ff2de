#include "bench/reference_pass.h"

#include <benchmark/benchmark.h>

#include <cstdint>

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

void registerReference(std::string_view bytes) {
    benchmark::RegisterBenchmark(kReferenceName, BM_Reference, bytes)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
