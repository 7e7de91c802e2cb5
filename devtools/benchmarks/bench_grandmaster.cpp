// The grandmaster's move on the shipped dictionary: the time the player waits for it (at most
// 1 s on the machine the program is made for), with its budget of finder passes and, as in the
// game, the clock's bound. On boards from the opening to the end of a game, and over every move
// of whole games against the hardest level with seeded draws (the longest move of those games
// is the counter longest_ms). The counters give how deep it looked and how many passes it made.
#include "game/Game.h"
#include "game/Grandmaster.h"

#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

namespace {

const std::filesystem::path kDictionary = std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0";

struct Shipped {
    vermo::SilentHost host;
    vermo::SystemClock clock;
    vermo::WordTables tables;
    vermo::MoveFinder finder{tables};
    bool loaded = false;
    vermo::LookaheadBudget budget;

    Shipped() {
        loaded = vermo::LoadWordTables(tables, kDictionary, host);
        finder.refreshIndex();
        budget.clock = &clock;
    }
};

void GrandmasterMoveOn(benchmark::State& state, const char* boardText, bool withClock) {
    Shipped shipped;
    if (!shipped.loaded) {
        state.SkipWithError("the dictionary cannot be read");
        return;
    }
    if (!withClock)
        shipped.budget.clock = nullptr;
    const vermo::Board board = vermo::ParseBoardText(boardText).value();
    vermo::FinderWords words;
    words.UsedWords.add(vermo::utf8ToCp1251Lossy("БАЛДА"));
    vermo::GrandmasterChoice choice;
    for (auto _ : state) {
        choice =
            vermo::GrandmasterMove(shipped.finder, board, words, 0, shipped.budget, &shipped.host);
        if (choice.ranked.empty()) {
            state.SkipWithError("the grandmaster found no move");
            return;
        }
    }
    state.counters["depth"] = choice.depth;
    state.counters["passes"] = static_cast<double>(choice.passes);
    state.counters["solved"] = choice.solved ? 1 : 0;
}

// Whole games, the grandmaster against the hardest level, each set up as the program sets one
// up; one iteration is every move the grandmaster makes in them.
void GrandmasterWholeGames(benchmark::State& state) {
    Shipped shipped;
    if (!shipped.loaded) {
        state.SkipWithError("the dictionary cannot be read");
        return;
    }
    double longestMs = 0;
    int moves = 0;
    for (auto _ : state) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            vermo::Random random(seed);
            vermo::ShuffleWordTables(shipped.tables, random, shipped.host);
            const auto fives = static_cast<std::uint32_t>(shipped.tables.WordCount(5));
            const std::string start(
                shipped.tables.WordAt(5, 1 + static_cast<int>(random.below(fives))));
            vermo::Board board;
            vermo::SetUpGameBoard(board, start);
            vermo::FinderWords words;
            words.UsedWords.add(start);
            int lead = 0;
            for (int move = 0; move < 20; ++move) {
                std::optional<vermo::MoveRecord> played;
                if (move % 2 == 0) {
                    const auto began = std::chrono::steady_clock::now();
                    vermo::GrandmasterChoice choice = vermo::GrandmasterMove(
                        shipped.finder, board, words, lead, shipped.budget, &shipped.host);
                    longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(
                                                        std::chrono::steady_clock::now() - began)
                                                        .count());
                    ++moves;
                    if (!choice.ranked.empty())
                        played = choice.ranked.front();
                } else {
                    played = vermo::MasterPick(shipped.finder, vermo::Level::Hardest, board, words,
                                               random);
                }
                if (!played)
                    break;
                board.at(played->row, played->column) = {0, played->letter};
                words.UsedWords.add(played->word);
                lead += move % 2 == 0 ? played->length : -played->length;
            }
        }
    }
    if (moves == 0)
        state.SkipWithError("the grandmaster made no move");
    state.counters["longest_ms"] = longestMs;
    state.counters["moves"] = moves;
}

BENCHMARK_CAPTURE(GrandmasterMoveOn, opening, "...../...../БАЛДА/...../.....", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandmasterMoveOn, early_game, "...../..Н../БАЛДА/.Р.../.....", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandmasterMoveOn, mid_game, "...../.ОНА./БАЛДА/.РЕК./..Т..", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandmasterMoveOn, late_game, "..С../ТОНАЛ/БАЛДА/ОРЕКА/..ТЫ.", true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrandmasterMoveOn, end_game, ".ЛСТ./ТОНАЛ/БАЛДА/ОРЕКА/П.ТЫР", true)
    ->Unit(benchmark::kMillisecond);
// The budget of passes alone, as the simulated games run it.
BENCHMARK_CAPTURE(GrandmasterMoveOn, mid_game_passes_only, "...../.ОНА./БАЛДА/.РЕК./..Т..", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GrandmasterWholeGames)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
