// The three word searches on the shipped dictionary: one length for the crossword pattern,
// every length for the combination and the anagram. Each must stay well under 100 ms.
#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "tools/WordSearch.h"
#include "wordstore/WordTables.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const std::filesystem::path kDictionary = std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0";

// Loaded on the first call and shared by all the searches. Search asks for it before its loop, so
// the load stays out of the times.
const vermo::WordTables& tables() {
    static vermo::WordTables t = [] {
        vermo::WordTables loaded;
        vermo::SilentHost host;
        vermo::LoadWordTables(loaded, kDictionary, host);
        return loaded;
    }();
    return t;
}

// A pattern from UTF-8 letters, "." an open cell.
vermo::SearchPattern pattern(const char* cellsUtf8) {
    vermo::SearchPattern p;
    // Converted first so that one byte is one cell: "П.....Т" takes 9 bytes in UTF-8 but gives 7
    // cells. Nothing here checks the length against the size of the cells; the longest pattern
    // below has 14.
    std::string bytes = vermo::utf8ToCp1251(cellsUtf8).value();
    // Zero marks an open cell. "П.....Т" becomes 0xCF, five zeros and 0xD2; the cast keeps letters
    // above 0x7F from turning negative where char is signed.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        p.cells[i] = bytes[i] == '.' ? 0 : static_cast<unsigned char>(bytes[i]);
    p.length = static_cast<int>(bytes.size());
    return p;
}

// Runs one kind of search on one pattern. The tables and the pattern are prepared before the loop,
// so only the search and the handling of its result list are timed.
void Search(benchmark::State& state, vermo::SearchKind kind, const char* cells) {
    const vermo::WordTables& t = tables();
    vermo::SilentHost host;
    vermo::SearchPattern p = pattern(cells);
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<vermo::Cp1251Word> words = vermo::FindWords(kind, t, p, host);
        found = words.size();
        // An empty result would give a flattering time for no useful work, so it ends the run as
        // an error.
        if (found == 0) {
            state.SkipWithError("the search found no word");
            break;
        }
    }
    // The count of the last round; the input is the same in every round.
    state.counters["found"] = static_cast<double>(found);
    long long words = 0;
    // The dictionary's size over all lengths, reported beside the time so that results from
    // different dictionaries can be told apart.
    for (int length = vermo::kMinWordLength; length <= vermo::kMaxWordLength; ++length)
        words += t.WordCount(length);
    state.counters["dictionary"] = static_cast<double>(words);
}

BENCHMARK_CAPTURE(Search, CrosswordSevenLetters, vermo::SearchKind::Crossword, "П.....Т")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, CombinationTwoLetters, vermo::SearchKind::Combination, "АН")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, CombinationFiveLetters, vermo::SearchKind::Combination, "РОВАН")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, AnagramNineLetters, vermo::SearchKind::Anagram, "КОНСТРУКТ")
    ->Unit(benchmark::kMillisecond);
// The longest pattern here, with О occurring three times and Р, И, В and Е twice each.
BENCHMARK_CAPTURE(Search, AnagramFourteenLetters, vermo::SearchKind::Anagram, "ПРОТИВОРЕЧИВОЕ")
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
