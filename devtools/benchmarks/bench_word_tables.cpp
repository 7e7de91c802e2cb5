// Loading the dictionary into the word tables (the shipped one and a made-up one of 400 000
// words), and lookups in them.
#include "BenchDictionary.h"

#include "platform/Host.h"
#include "platform/RecordFile.h"
#include "wordstore/WordTables.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const std::filesystem::path kDictionary = std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0";

// The start-up's load of the dictionary: the shipped one or a made-up one of 400 000 words.
void LoadDictionary(benchmark::State& state, int words) {
    vermo::bench::BenchDirectory directory;
    const std::filesystem::path file =
        words == 0 ? kDictionary
                   : vermo::bench::writeBenchDictionary(directory.path() / "Bench.vm0", words);
    vermo::SilentHost host;
    vermo::WordTables tables;
    for (auto _ : state) {
        if (!vermo::LoadWordTables(tables, file, host) || tables.WordCount(5) == 0) {
            state.SkipWithError("the dictionary was not loaded");
            break;
        }
    }
    long long loaded = 0;
    for (int length = 3; length <= 14; ++length)
        loaded += tables.WordCount(length);
    state.counters["words"] = static_cast<double>(loaded);
}
BENCHMARK_CAPTURE(LoadDictionary, shipped, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadDictionary, words_400000, 400000)->Unit(benchmark::kMillisecond);

void ContainsWordHitAndMiss(benchmark::State& state) {
    vermo::SilentHost host;
    vermo::WordTables tables;
    if (!vermo::LoadWordTables(tables, kDictionary, host)) {
        state.SkipWithError("the dictionary cannot be read");
        return;
    }
    // The last five-letter word (a hit at the end of the scan) and a miss.
    const vermo::Cp1251Word last{std::string(tables.WordAt(5, tables.WordCount(5)))};
    const vermo::Cp1251Word miss{std::string("\xDF\xDF\xDF\xDF\xDF")};
    for (auto _ : state) {
        const bool hit = vermo::ContainsWord(tables, last);
        const bool missed = !vermo::ContainsWord(tables, miss);
        if (!hit || !missed) {
            state.SkipWithError("a lookup gave the wrong answer");
            break;
        }
    }
}
BENCHMARK(ContainsWordHitAndMiss)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
