// The grandmaster's move on the shipped dictionary, from the opening to the end of a game: the
// time the player waits for it (at most 1 s on the machine the program is made for), with its
// budget of finder passes and, as in the game, the clock's bound. The counters give how deep it
// looked and how many passes it made.
#include "game/Grandmaster.h"

#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "wordstore/WordTables.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const std::filesystem::path kDictionary = std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0";

void GrandmasterMoveOn(benchmark::State& state, const char* boardText, bool withClock) {
    vermo::SilentHost host;
    vermo::SystemClock clock;
    vermo::WordTables tables;
    vermo::LoadWordTables(tables, kDictionary, host);
    vermo::MoveFinder finder{tables};
    finder.refreshIndex();
    const vermo::Board board = vermo::ParseBoardText(boardText).value();
    vermo::FinderWords words;
    words.UsedWords.add(vermo::utf8ToCp1251Lossy("БАЛДА"));
    vermo::LookaheadBudget budget;
    if (withClock)
        budget.clock = &clock;
    vermo::GrandmasterChoice choice;
    for (auto _ : state)
        choice = vermo::GrandmasterMove(finder, board, words, 0, budget, &host);
    state.counters["depth"] = choice.depth;
    state.counters["passes"] = static_cast<double>(choice.passes);
    state.counters["solved"] = choice.solved ? 1 : 0;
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

} // namespace

BENCHMARK_MAIN();
