// The master's whole move at the hardest level, search included: on boards late in a game
// (the time the player waits between "Готово" and the master's word on the board), and the
// first move of a game with the shuffle of the tables before it, on the shipped dictionary and
// on a made-up one of 400 000 words.
#include "BenchDictionary.h"

#include "app/Settings.h"
#include "game/Game.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "results/HitParade.h"
#include "wordstore/WordTables.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const std::filesystem::path kDictionary = std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0";

// A page that shows nothing.
struct NullGameUi : vermo::GameUi {
    void showGame(const vermo::GameView&) override {}
    void enterBusyMode() override {}
    void leaveBusyMode() override {}
    void armTimerBut() override {}
    void setGameClock(bool) override {}
    void setReminder(bool) override {}
    int gameSeconds() const override { return 0; }
    void resetGameSeconds() override {}
    void setGameSeconds(int) override {}
    void openHitParade() override {}
    void showPageBeforeGame() override {}
    unsigned char chooseLetter(int) override { return 0xC0; }
    void setHintText(const std::string&) override {}
    void keepForReview(const vermo::GameRecord&) override {}
};

// A game at the hardest level on the shipped dictionary (words 0) or a made-up one, with the
// finder's index built, as the program builds it after loading the dictionary.
struct MasterAtPlay {
    vermo::SilentHost host;
    vermo::SystemClock clock;
    vermo::Random random{11};
    vermo::bench::BenchDirectory directory;
    vermo::Runtime runtime{host, clock, random, directory.path()};
    vermo::WordTables tables;
    vermo::MoveFinder finder{tables};
    vermo::Settings settings = vermo::DefaultSettings();
    vermo::HitParadeState hitParade;
    NullGameUi ui;
    vermo::BaldaGame game{runtime, tables, finder, settings, hitParade, ui};
    vermo::Board& board = game.board;
    bool loaded = false;

    explicit MasterAtPlay(int words) {
        const std::filesystem::path file =
            words == 0 ? kDictionary
                       : vermo::bench::writeBenchDictionary(directory.path() / "Bench.vm0", words);
        loaded = vermo::LoadWordTables(tables, file, host);
        finder.refreshIndex();
        game.level = vermo::Level::Hardest;
    }
    void newTurn(const vermo::Board& start, const std::string& usedWord) {
        board = start;
        game.BoardFull = false;
        game.words = {};
        game.words.UsedWords.add(usedWord);
    }
};

// The master played a word: one more used word than the turn began with.
bool checkMoved(benchmark::State& state, const MasterAtPlay& play, std::size_t usedBefore) {
    if (play.game.words.UsedWords.size() > usedBefore)
        return true;
    state.SkipWithError("the master played no word");
    return false;
}

void MasterMoveHardest(benchmark::State& state, const char* boardText) {
    MasterAtPlay play(0);
    if (!play.loaded) {
        state.SkipWithError("the dictionary cannot be read");
        return;
    }
    vermo::ShuffleWordTables(play.tables, play.random, play.host);
    const vermo::Board start = vermo::ParseBoardText(boardText).value();
    for (auto _ : state) {
        state.PauseTiming();
        play.newTurn(start, vermo::utf8ToCp1251Lossy("БАЛДА"));
        state.ResumeTiming();
        play.game.MasterMove();
        if (!checkMoved(state, play, 1))
            break;
    }
}

// A new game: the tables shuffled, the start word on the board, the master to move.
void FirstMasterMove(benchmark::State& state, int words) {
    MasterAtPlay play(words);
    if (!play.loaded) {
        state.SkipWithError("the dictionary cannot be read");
        return;
    }
    vermo::WordTables& tables = play.tables;
    for (auto _ : state) {
        vermo::ShuffleWordTables(tables, play.random, play.host);
        state.PauseTiming();
        const auto fives = static_cast<std::uint32_t>(tables.WordCount(5));
        const std::string word(tables.WordAt(5, 1 + static_cast<int>(play.random.below(fives))));
        vermo::Board start;
        vermo::SetUpGameBoard(start, word);
        play.newTurn(start, word);
        state.ResumeTiming();
        play.game.MasterMove();
        if (!checkMoved(state, play, 1))
            break;
    }
}

BENCHMARK_CAPTURE(FirstMasterMove, shipped, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstMasterMove, words_400000, 400000)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(MasterMoveHardest, late_game, "..С../ТОНАЛ/БАЛДА/ОРЕКА/..ТЫ.")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MasterMoveHardest, later_game, "ПРС../ТОНАЛ/БАЛДА/ОРЕКА/ШТТЫ.")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MasterMoveHardest, mid_game, "...../.ОНА./БАЛДА/.РЕК./..Т..")
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
