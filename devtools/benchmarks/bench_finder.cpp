// The grid word finder on the shipped dictionary: the program's finder and the plain one side
// by side on the same boards; and the finder's index after a load, a shuffle and a struck word,
// on the shipped dictionary and on a made-up one of 400 000 words.
#include "BenchDictionary.h"

#include "LiteralFinder.h"

#include "game/Board.h"
#include "game/Finder.h"
#include "game/FoundMoves.h"
#include "game/Game.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"
#include "platform/Runtime.h"
#include "wordstore/WordTables.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

// Measures searches on fixed boards and the upkeep of the finder's index. The search benchmarks
// share one set of tables and one temporary directory through shared(), while the index benchmarks
// take theirs from dictionary(), which holds two long-lived dictionaries. The index benchmarks
// that load or shuffle do so on those common tables, so each sets up the state it needs before its
// timed part. Work that is not to be measured stands before the loop or between PauseTiming and
// ResumeTiming.
const std::filesystem::path kDictionary = std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0";

// Boards of play: the middle of a game and late in a game.
const char* const kMidGame = "...../.ОНА./БАЛДА/.РЕК./..Т..";
// Five rows parted by slashes, a dot for an empty cell. This board has 7 empty cells, kMidGame 13.
const char* const kLateGame = "..С../ТОНАЛ/БАЛДА/ОРЕКА/..ТЫ.";
const char* const kPlayedStart = "...../...../БАЛДА/...../.....";

struct Shared {
    vermo::SilentHost host;
    vermo::SystemClock clock;
    vermo::Random random{7};
    vermo::WordTables tables;
    std::filesystem::path directory;

    Shared() {
        vermo::LoadWordTables(tables, kDictionary, host);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vermo-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            directory = pattern;
    }
    // Runs at program exit, as the only instance is a static.
    ~Shared() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
};

// Built on first use, so a run filtered down to the index benchmarks does not load these tables.
Shared& shared() {
    static Shared s;
    return s;
}

// The result is unwrapped without a check, so the text has to be a board that parses.
vermo::Board board(const char* text) {
    return vermo::ParseBoardText(text).value();
}

void Fast(benchmark::State& state, const char* text, int longest,
          vermo::PatternFits fits = vermo::PatternFits::FirstNew) {
    Shared& s = shared();
    vermo::Board b = board(text);
    vermo::Runtime runtime{s.host, s.clock, s.random, s.directory};
    vermo::MoveFinder finder(s.tables);
    finder.setFixedScanOrder(1);
    finder.refreshIndex();
    vermo::FinderWords words;
    words.UsedWords.add(vermo::utf8ToCp1251Lossy("БАЛДА"));
    std::size_t moves = 0;
    for (auto _ : state) {
        vermo::IoStatus searched =
            vermo::RunFinderSearch(finder, longest, 2, b, words, runtime, fits);
        state.PauseTiming();
        moves = vermo::ReadFoundMoves(s.directory).moves.size();
        vermo::removeFile(runtime.file(vermo::kFoundMovesFile));
        state.ResumeTiming();
        if (!searched || moves == 0) {
            state.SkipWithError("the search failed or found no move");
            break;
        }
    }
    state.counters["moves"] = static_cast<double>(moves);
}

void Literal(benchmark::State& state, const char* text, int longest) {
    Shared& s = shared();
    vermo::Board b = board(text);
    std::size_t moves = 0;
    for (auto _ : state) {
        vermo::literal::LiteralFinder plain(b, s.tables);
        plain.usedWords = {vermo::utf8ToCp1251Lossy("БАЛДА")};
        plain.run(longest, 2, s.random, 1);
        moves = plain.moves.size();
        if (moves == 0) {
            state.SkipWithError("the search found no move");
            break;
        }
    }
    state.counters["moves"] = static_cast<double>(moves);
}

// The Fast and Literal lines come in pairs with the same board and the same longest length; change
// both together.
BENCHMARK_CAPTURE(Fast, MidGame_9to2, kMidGame, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Literal, MidGame_9to2, kMidGame, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, MidGame_10to2, kMidGame, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Literal, MidGame_10to2, kMidGame, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, LateGame_9to2, kLateGame, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Literal, LateGame_9to2, kLateGame, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, LateGame_10to2, kLateGame, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Literal, LateGame_10to2, kLateGame, 10)->Unit(benchmark::kMillisecond);

// The combinations page: every new fitting word of each pattern, lengths 10 down to 2. The
// almost empty board (two words crossing) has the most empty start cells to trace from.
const char* const kAlmostEmpty = "...../..К../БАЛДА/..Т../.....";
// The last argument replaces the default FirstNew, so these figures are not comparable with the
// Fast ones above.
BENCHMARK_CAPTURE(Fast, CombinationsAlmostEmpty_10to2, kAlmostEmpty, 10,
                  vermo::PatternFits::EveryNew)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, CombinationsStartWord_10to2, kPlayedStart, 10, vermo::PatternFits::EveryNew)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fast, CombinationsLateGame_10to2, kLateGame, 10, vermo::PatternFits::EveryNew)
    ->Unit(benchmark::kMillisecond);

// Keeps the file's bytes beside the tables, so a benchmark can load them again from memory without
// touching the disk. Zero words means the shipped dictionary; another number generates one in the
// object's own directory, which goes when the object does.
struct Dictionary {
    vermo::bench::BenchDirectory directory;
    vermo::WordTables tables;
    vermo::Bytes file;
    std::filesystem::path path;
    explicit Dictionary(int words) {
        path = words == 0
                   ? kDictionary
                   : vermo::bench::writeBenchDictionary(directory.path() / "Bench.vm0", words);
        file = vermo::readWholeFile(path).bytes;
        tables.loadFromRecords(file, nullptr);
    }
};

// Whether the finder's index serves a search: the board of the middle of a game has moves.
bool indexServes(vermo::MoveFinder& finder) {
    Shared& s = shared();
    vermo::Runtime runtime{s.host, s.clock, s.random, s.directory};
    vermo::FinderWords words;
    vermo::removeFile(runtime.file(vermo::kFoundMovesFile));
    const bool searched =
        static_cast<bool>(vermo::RunFinderSearch(finder, 6, 3, board(kMidGame), words, runtime));
    const bool found = !vermo::ReadFoundMoves(s.directory).moves.empty();
    vermo::removeFile(runtime.file(vermo::kFoundMovesFile));
    return searched && found;
}

// Each index benchmark ends with a search on the index it kept up to date.
void checkIndex(benchmark::State& state, vermo::MoveFinder& finder) {
    if (!indexServes(finder))
        state.SkipWithError("the index finds no move on a board that has some");
}

// The first call builds both dictionaries whichever is asked for, so callers fetch theirs before
// the timed loop. The argument only tells zero from non-zero: 1000 would also give the 400000-word
// one.
Dictionary& dictionary(int words) {
    static Dictionary shippedSize(0);
    static Dictionary large(400000);
    return words == 0 ? shippedSize : large;
}

// The index built from nothing, as after the start-up's load.
void IndexFirstBuild(benchmark::State& state, int words) {
    Dictionary& d = dictionary(words);
    for (auto _ : state) {
        vermo::MoveFinder finder(d.tables);
        finder.refreshIndex();
        benchmark::ClobberMemory();
    }
    vermo::MoveFinder finder(d.tables);
    finder.refreshIndex();
    checkIndex(state, finder);
}
BENCHMARK_CAPTURE(IndexFirstBuild, shipped, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IndexFirstBuild, words_400000, 400000)->Unit(benchmark::kMillisecond);

// The index after the same dictionary was read again.
void IndexAfterLoad(benchmark::State& state, int words) {
    Dictionary& d = dictionary(words);
    vermo::MoveFinder finder(d.tables);
    finder.refreshIndex();
    for (auto _ : state) {
        state.PauseTiming();
        d.tables.loadFromRecords(d.file, nullptr);
        state.ResumeTiming();
        finder.refreshIndex();
    }
    checkIndex(state, finder);
}
BENCHMARK_CAPTURE(IndexAfterLoad, shipped, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IndexAfterLoad, words_400000, 400000)->Unit(benchmark::kMillisecond);

// A game's shuffle and the index brought up to date after it.
void IndexAfterShuffle(benchmark::State& state, int words) {
    Dictionary& d = dictionary(words);
    vermo::SilentHost host;
    vermo::Random random{5};
    vermo::MoveFinder finder(d.tables);
    finder.refreshIndex();
    for (auto _ : state) {
        vermo::ShuffleWordTables(d.tables, random, host);
        finder.refreshIndex();
    }
    checkIndex(state, finder);
}
BENCHMARK_CAPTURE(IndexAfterShuffle, shipped, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IndexAfterShuffle, words_400000, 400000)->Unit(benchmark::kMillisecond);

// A word struck during a game: the dictionary without it is read again, in file order.
void IndexAfterStrike(benchmark::State& state, int words) {
    Dictionary& d = dictionary(words);
    vermo::SilentHost host;
    vermo::Random random{5};
    vermo::Bytes struck = d.file;
    const std::size_t record = struck.size() / vermo::kWordRecordSize / 2;
    struck.erase(struck.begin() + static_cast<std::ptrdiff_t>(record * vermo::kWordRecordSize),
                 struck.begin() +
                     static_cast<std::ptrdiff_t>((record + 1) * vermo::kWordRecordSize));
    vermo::MoveFinder finder(d.tables);
    for (auto _ : state) {
        state.PauseTiming();
        d.tables.loadFromRecords(d.file, nullptr);
        vermo::ShuffleWordTables(d.tables, random, host);
        finder.refreshIndex();
        d.tables.loadFromRecords(struck, nullptr);
        state.ResumeTiming();
        finder.refreshIndex();
    }
    checkIndex(state, finder);
}
BENCHMARK_CAPTURE(IndexAfterStrike, shipped, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IndexAfterStrike, words_400000, 400000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
