// vermo-simulate: whole games between the grandmaster and another computer player, with the
// draws of each game seeded, and the count of their results.
//
//   vermo-simulate [--opponent level5|lookahead] [--games N] [--threads T] [--passes P]
//                  [--words FILE] [--first-seed S] [--verbose]
//
// A game is set up as the program sets one up: the tables shuffled and the start word drawn by
// the game's seed. Game 2i and game 2i + 1 share a seed; the grandmaster begins the first, its
// opponent the second. A side with no move when it is to play gives up and loses; on a full
// board the higher score wins. The opponents: "level5", the master at its hardest level as it
// plays without asking (the first of the longest words found); "lookahead", a player that plays
// the move leaving it most ahead after the opponent's longest reply.
#include "app/Level.h"
#include "game/Board.h"
#include "game/Finder.h"
#include "game/Game.h"
#include "game/Grandmaster.h"
#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace vermo;

constexpr int kBadUsage = 2;
const char* const kUsage = "usage: vermo-simulate [--opponent level5|lookahead] [--games N] "
                           "[--threads T] [--passes P] [--words FILE] [--first-seed S] "
                           "[--verbose]\n";

enum class Rival { Level5, Lookahead };

struct Options {
    Rival opponent = Rival::Level5;
    int games = 200;
    int threads = 4;
    std::int64_t passes = LookaheadBudget{}.passes;
    std::filesystem::path words = std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0";
    std::uint64_t firstSeed = 1;
    bool verbose = false;
};

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "vermo-simulate: " << message << "\n" << kUsage;
    std::exit(kBadUsage);
}

long long number(std::string_view text, long long least) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least)
        fail("not a number of at least " + std::to_string(least) + ": " + std::string(text));
    return value;
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc)
                fail(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--opponent") {
            std::string_view name = value();
            if (name == "level5")
                options.opponent = Rival::Level5;
            else if (name == "lookahead")
                options.opponent = Rival::Lookahead;
            else
                fail("unknown opponent: " + std::string(name));
        } else if (arg == "--games")
            options.games = static_cast<int>(number(value(), 1));
        else if (arg == "--threads")
            options.threads = static_cast<int>(number(value(), 1));
        else if (arg == "--passes")
            options.passes = number(value(), 1);
        else if (arg == "--words")
            options.words = value();
        else if (arg == "--first-seed")
            options.firstSeed = static_cast<std::uint64_t>(number(value(), 0));
        else if (arg == "--verbose")
            options.verbose = true;
        else
            fail("unknown argument: " + std::string(arg));
    }
    return options;
}

// The one-move look-ahead player: the move whose length less the longest reply is greatest;
// of equal ones the longer word, then the first found.
std::optional<MoveRecord> OneMoveLookahead(MoveFinder& finder, const Board& board,
                                           FinderWords& words) {
    std::vector<MoveRecord> moves = EveryMove(finder, board, words);
    std::optional<MoveRecord> best;
    int bestValue = 0;
    Board after = board;
    for (const MoveRecord& move : moves) {
        after.at(move.row, move.column) = {0, move.letter};
        words.UsedWords.add(move.word);
        const int value = move.length - LongestMoveLength(finder, after, words);
        words.UsedWords.removeLast();
        after.at(move.row, move.column) = {1, kBlank};
        if (!best || value > bestValue || (value == bestValue && move.length > best->length)) {
            best = move;
            bestValue = value;
        }
    }
    return best;
}

struct GameResult {
    int grandmaster = 0; // scores
    int opponent = 0;
    bool grandmasterFirst = true;
    int gaveUp = 0; // 0 nobody, 1 the grandmaster, 2 the opponent
    int moves = 0;
    double longestThoughtMs = 0;
    double thoughtMs = 0;
    int grandmasterMoves = 0;
    int deepest = 0;
    int solvedMoves = 0;
    std::string startWord; // UTF-8

    // 1 the grandmaster won, 0 a draw, -1 it lost.
    int outcome() const {
        if (gaveUp != 0)
            return gaveUp == 2 ? 1 : -1;
        return grandmaster > opponent ? 1 : grandmaster == opponent ? 0 : -1;
    }
};

// What one thread keeps: its own tables (read again for every game, so a game does not depend
// on the games before it on the same thread) and the finder over them.
struct Table {
    SilentHost host;
    WordTables tables;
    MoveFinder finder{tables};
};

GameResult playGame(Table& table, const Options& options, int game) {
    GameResult result;
    if (!LoadWordTables(table.tables, options.words, table.host))
        fail("cannot read the words: " + options.words.string());
    Random random(options.firstSeed + static_cast<std::uint64_t>(game / 2));
    ShuffleWordTables(table.tables, random, table.host);
    const int fives = table.tables.WordCount(5);
    if (fives == 0)
        fail("the dictionary has no five-letter word");
    const std::string start(table.tables.WordAt(
        5, 1 + static_cast<int>(random.below(static_cast<std::uint32_t>(fives)))));
    result.startWord = cp1251ToUtf8(start);
    Board board;
    SetUpGameBoard(board, start);
    FinderWords words;
    words.UsedWords.add(start);
    result.grandmasterFirst = game % 2 == 0;

    LookaheadBudget budget;
    budget.passes = options.passes;
    bool grandmasterToMove = result.grandmasterFirst;
    while (EmptyCellCount(board) > 0) {
        std::optional<MoveRecord> move;
        if (grandmasterToMove) {
            const auto began = std::chrono::steady_clock::now();
            GrandmasterChoice choice = GrandmasterMove(
                table.finder, board, words, result.grandmaster - result.opponent, budget);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                    .count();
            result.thoughtMs += ms;
            result.longestThoughtMs = std::max(result.longestThoughtMs, ms);
            ++result.grandmasterMoves;
            result.deepest = std::max(result.deepest, choice.depth);
            result.solvedMoves += choice.solved ? 1 : 0;
            if (!choice.ranked.empty())
                move = choice.ranked.front();
        } else if (options.opponent == Rival::Level5)
            move = MasterPick(table.finder, Level::Hardest, board, words, random);
        else
            move = OneMoveLookahead(table.finder, board, words);
        if (!move) {
            result.gaveUp = grandmasterToMove ? 1 : 2;
            break;
        }
        board.at(move->row, move->column) = {0, move->letter};
        words.UsedWords.add(move->word);
        (grandmasterToMove ? result.grandmaster : result.opponent) += move->length;
        ++result.moves;
        grandmasterToMove = !grandmasterToMove;
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    std::vector<GameResult> results(static_cast<std::size_t>(options.games));
    std::atomic<int> next{0};
    std::mutex printing;
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t)
        threads.emplace_back([&] {
            Table table;
            for (int game = next++; game < options.games; game = next++) {
                GameResult result = playGame(table, options, game);
                if (options.verbose) {
                    std::lock_guard lock(printing);
                    std::printf("game %3d %s, grandmaster %s: %d:%d%s, longest move %.0f ms\n",
                                game, result.startWord.c_str(),
                                result.grandmasterFirst ? "first" : "second", result.grandmaster,
                                result.opponent,
                                result.gaveUp == 1   ? " (grandmaster gave up)"
                                : result.gaveUp == 2 ? " (opponent gave up)"
                                                     : "",
                                result.longestThoughtMs);
                    std::fflush(stdout);
                }
                results[static_cast<std::size_t>(game)] = std::move(result);
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    int won = 0, drawn = 0, lost = 0, opponentGaveUp = 0, grandmasterGaveUp = 0;
    long long grandmasterPoints = 0, opponentPoints = 0;
    double thought = 0, longest = 0;
    int thoughts = 0, deepest = 0, solved = 0;
    for (const GameResult& r : results) {
        const int outcome = r.outcome();
        won += outcome > 0;
        drawn += outcome == 0;
        lost += outcome < 0;
        opponentGaveUp += r.gaveUp == 2;
        grandmasterGaveUp += r.gaveUp == 1;
        grandmasterPoints += r.grandmaster;
        opponentPoints += r.opponent;
        thought += r.thoughtMs;
        thoughts += r.grandmasterMoves;
        longest = std::max(longest, r.longestThoughtMs);
        deepest = std::max(deepest, r.deepest);
        solved += r.solvedMoves;
    }
    const double games = options.games;
    std::printf("grandmaster against %s, %d games (seeds %llu..%llu, each twice), budget %lld "
                "passes\n",
                options.opponent == Rival::Level5 ? "the master's level 5" : "one-move look-ahead",
                options.games, static_cast<unsigned long long>(options.firstSeed),
                static_cast<unsigned long long>(options.firstSeed + (options.games - 1) / 2),
                static_cast<long long>(options.passes));
    std::printf("won %d (%.1f %%), drawn %d, lost %d; the opponent gave up %d times, the "
                "grandmaster %d\n",
                won, 100.0 * won / games, drawn, lost, opponentGaveUp, grandmasterGaveUp);
    std::printf("mean score %.1f : %.1f\n", grandmasterPoints / games, opponentPoints / games);
    std::printf("grandmaster's move: mean %.0f ms, longest %.0f ms, deepest look %d moves, "
                "%d of %d moves looked to the end of the game\n",
                thoughts ? thought / thoughts : 0.0, longest, deepest, solved, thoughts);
    return 0;
}
