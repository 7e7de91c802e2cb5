// Loading the shipped dictionary into the word tables, and lookups in them.
#include "platform/Host.h"
#include "platform/RecordFile.h"
#include "wordstore/WordTables.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const std::filesystem::path kDictionary = std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0";

void LoadShippedDictionary(benchmark::State& state) {
    vermo::SilentHost host;
    vermo::WordTables tables;
    for (auto _ : state) {
        vermo::LoadWordTables(tables, kDictionary, host);
        benchmark::DoNotOptimize(tables.WordCount(5));
    }
    long long words = 0;
    for (int length = 3; length <= 14; ++length)
        words += tables.WordCount(length);
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(LoadShippedDictionary)->Unit(benchmark::kMillisecond);

void ContainsWordHitAndMiss(benchmark::State& state) {
    vermo::SilentHost host;
    vermo::WordTables tables;
    vermo::LoadWordTables(tables, kDictionary, host);
    // The last five-letter word (a hit at the end of the scan) and a miss.
    const vermo::Cp1251Word last{std::string(tables.WordAt(5, tables.WordCount(5)))};
    const vermo::Cp1251Word miss{std::string("\xDF\xDF\xDF\xDF\xDF")};
    for (auto _ : state) {
        benchmark::DoNotOptimize(vermo::ContainsWord(tables, last));
        benchmark::DoNotOptimize(vermo::ContainsWord(tables, miss));
    }
}
BENCHMARK(ContainsWordHitAndMiss)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
