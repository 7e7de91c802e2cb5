// The word store on the shipped dictionary: similar words (the packed scan against the plain
// word-by-word scan) and loading the whole dictionary into the full list.
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"
#include "platform/Runtime.h"
#include "wordstore/DictionaryEdits.h"
#include "wordstore/FullList.h"
#include "wordstore/Judgement.h"
#include "wordstore/WordTables.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kDictionary = std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0";

// Loaded on first use and shared read-only by the benchmarks that look words up. A failed load
// ends the process, because none of them could measure anything without it.
const vermo::WordTables& shippedTables() {
    static vermo::WordTables tables = [] {
        vermo::SilentHost host;
        vermo::WordTables t;
        if (!vermo::LoadWordTables(t, kDictionary, host)) {
            std::fprintf(stderr, "cannot read %s\n", kDictionary.c_str());
            std::exit(1);
        }
        return t;
    }();
    return tables;
}

// The list built one word at a time through WordAt, with the collapsed word spelled out.
std::string literalSimilarWords(const vermo::WordTables& tables, const std::string& word) {
    std::string list = "<";
    int length = static_cast<int>(word.size());
    // Words are numbered from 1, so the loop includes WordCount itself.
    for (int i = 1; i <= tables.WordCount(length); ++i) {
        std::string v(tables.WordAt(length, i));
        int differences = 0;
        for (int k = 0; k < length; ++k)
            if (v[k] != word[k])
                ++differences;
        // None or one differing letter is enough: "БАЛКА" is listed for "БАЛДА", and so is "БАЛДА"
        // itself if the tables hold it.
        if (differences < 2)
            list += v + ">, <";
    }
    // The tables end at 14 letters, so a word of that length has no longer neighbours to look
    // through.
    if (length < 14) {
        for (int i = 1; i <= tables.WordCount(length + 1); ++i) {
            std::string v(tables.WordAt(length + 1, i));
            // Collapsing keeps the first letter, so a word that begins differently can never
            // match.
            if (v[0] != word[0])
                continue;
            // A word with no equal neighbours would collapse to itself, one letter too long to
            // match, so it is dropped before a string is built. The index runs up to length
            // because v has length + 1 letters.
            bool doubled = false;
            for (int k = 1; k <= length; ++k)
                doubled = doubled || v[k] == v[k - 1];
            if (!doubled)
                continue;
            // Each run of equal letters shrinks to one: "КАССА" becomes "КАСА" and is listed for
            // "КАСА". With two doubled letters the result is too short. A word that has a doubled
            // letter itself matches nothing here, since the collapsed form never has one.
            std::string collapsed(1, v[0]);
            for (int k = 1; k <= length; ++k)
                if (v[k] != v[k - 1])
                    collapsed += v[k];
            if (collapsed == word)
                list += v + ">, <";
        }
    }
    return list;
}

// Unknown words of every length: dictionary words with one letter changed.
std::vector<std::string> probes() {
    const vermo::WordTables& tables = shippedTables();
    std::vector<std::string> out;
    // The fixed seed gives the same probes at each call, so the comparison and both timed scans
    // work on the same words.
    vermo::Random random(7);
    for (int length = 3; length <= 14; ++length) {
        // Up to ten probes for each length, at most 120 in all; a length without words is passed
        // over.
        for (int n = 0; n < 10 && tables.WordCount(length) > 0; ++n) {
            std::string w(
                tables.WordAt(length, 1 + static_cast<int>(random.below(static_cast<std::uint32_t>(
                                              tables.WordCount(length))))));
            // The letter is drawn from the 32 values 0xC0..0xDF, capitals in Windows-1251. It can
            // equal the letter it replaces, so a probe may remain a dictionary word.
            w[random.below(static_cast<std::uint32_t>(length))] =
                static_cast<char>(0xC0 + random.below(32));
            out.push_back(w);
        }
    }
    return out;
}

// Compares the two scans on every probe and stops at the first difference.
bool sameLists() {
    for (const std::string& w : probes())
        if (vermo::FindSimilarWords(shippedTables(), w) != literalSimilarWords(shippedTables(), w))
            return false;
    return true;
}

void FindSimilarWordsPacked(benchmark::State& state) {
    // Checked before the loop, outside the measured time: comparing the speed of the two scans
    // makes sense only if they give the same lists.
    if (!sameLists()) {
        state.SkipWithError("the packed and the plain scan disagree");
        return;
    }
    auto words = probes();
    // The index goes round the probes, so the reported time is an average over short and long
    // words.
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            vermo::FindSimilarWords(shippedTables(), words[i++ % words.size()]));
}
BENCHMARK(FindSimilarWordsPacked)->Unit(benchmark::kMicrosecond);

// The same probes through the plain scan, as the yardstick for the packed one.
void FindSimilarWordsLiteral(benchmark::State& state) {
    auto words = probes();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(literalSimilarWords(shippedTables(), words[i++ % words.size()]));
}
BENCHMARK(FindSimilarWordsLiteral)->Unit(benchmark::kMicrosecond);

// The worst single probe: the longest list of the most common length.
void FindSimilarWordsWorstLength(benchmark::State& state) {
    const vermo::WordTables& tables = shippedTables();
    // A search reads the table of the word's own length and that of the next, so the sum of the
    // two decides. The added comparison keeps the index at 14 for the longest words, and busiest +
    // 1 stays within range because 14 is tried last.
    int busiest = 3;
    for (int length = 3; length <= 14; ++length)
        if (tables.WordCount(length) + tables.WordCount(length + (length < 14)) >
            tables.WordCount(busiest) + tables.WordCount(busiest + 1))
            busiest = length;
    std::string word(tables.WordAt(busiest, 1));
    // The probe is a dictionary word and so at least lists itself; a result under three characters
    // can hold no word, as an empty list is just "<".
    for (auto _ : state)
        if (vermo::FindSimilarWords(tables, word).size() < 3) {
            state.SkipWithError("no similar word listed");
            break;
        }
    state.counters["length"] = busiest;
}
BENCHMARK(FindSimilarWordsWorstLength)->Unit(benchmark::kMicrosecond);

// LoadFullList of the whole shipped dictionary: one block read, decoding, one sort.
void LoadFullListShipped(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "vermo-bench-wordstore";
    std::filesystem::create_directories(dir);
    // The copy gets the working dictionary's name because LoadFullList is given only the runtime
    // with its directory, not a file. Overwriting lets a run succeed when an earlier one left its
    // copy in this fixed place.
    std::filesystem::copy_file(kDictionary, dir / vermo::kWorkingDictionary,
                               std::filesystem::copy_options::overwrite_existing);
    vermo::SilentHost host;
    vermo::FixedClock clock;
    vermo::Random random;
    vermo::Runtime runtime{host, clock, random, dir};
    vermo::FullList list;
    for (auto _ : state) {
        // The same list is filled again in each round; the floor of 30 000 words catches a
        // dictionary that was read only in part.
        if (!vermo::LoadFullList(runtime, list) || list.count() < 30000) {
            state.SkipWithError("the full list was not loaded");
            break;
        }
    }
    state.counters["words"] = list.count();
    std::filesystem::remove_all(dir);
}
BENCHMARK(LoadFullListShipped)->Unit(benchmark::kMillisecond);

// One word added by binary search into the full list of the whole dictionary, then deleted
// again (the word control page's own add and delete).
void AddAndDeleteInFullList(benchmark::State& state) {
    // Collected before the loop, so that the timed part neither reads the tables nor converts
    // words.
    std::vector<vermo::Cp1251Word> words;
    const vermo::WordTables& tables = shippedTables();
    for (int length = 3; length <= 14; ++length)
        for (int i = 1; i <= tables.WordCount(length); ++i)
            words.emplace_back(std::string(tables.WordAt(length, i)));
    vermo::FullList list;
    list.assign(words);
    std::size_t i = 0;
    for (auto _ : state) {
        // The word is already in the list, so this adds a second copy of it. A negative position
        // means it was not added, and the count must be exactly one above the starting size.
        int at = list.add(words[i++ % words.size()]);
        if (at < 0 || list.count() != static_cast<int>(words.size()) + 1) {
            state.SkipWithError("the word was not added");
            break;
        }
        // Deleting at the returned position brings the list back to its starting size; without it
        // the count check would fail in the next round.
        list.removeAt(at);
    }
    state.counters["words"] = list.count();
}
BENCHMARK(AddAndDeleteInFullList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
