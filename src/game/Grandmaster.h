// Grandmaster: the strongest opponent, which looks ahead — its own move, the best reply and as
// many moves further as its budget allows, to the end of the game once few cells are empty.
// It keeps the master's rules: a word through its new letter, no word twice in a game, only
// words the dictionary holds; it searches in memory with the finder's index.
#pragma once

#include "app/Level.h"
#include "game/Board.h"
#include "game/Finder.h"
#include "game/FoundMoves.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vermo {

class Clock;
class Host;
class Random;

// Every move of the board that `words` has not used: each word of 2..10 letters at every cell
// and with every new letter it fits, longest words first. FoundWords is left alone.
std::vector<MoveRecord> EveryMove(MoveFinder& finder, const Board& board, FinderWords& words,
                                  Host* host = nullptr);

// The length of the longest move of the board that `words` has not used; 0 when there is none.
int LongestMoveLength(MoveFinder& finder, const Board& board, FinderWords& words,
                      Host* host = nullptr);

// How far the grandmaster may think. Work is counted in the finder's passes over the board
// (a list of every move, or the search for the longest one), so a seeded game is the same on
// every machine; the clock, when given, is a second bound for a loaded machine.
struct LookaheadBudget {
    std::int64_t passes = 15000;
    const Clock* clock = nullptr;
    int milliseconds = 800;
};

struct GrandmasterChoice {
    // Its moves, best first (at most five): the first is the move, the rest are what it would
    // play when the player strikes a word.
    std::vector<MoveRecord> ranked;
    int depth = 0;           // moves looked ahead in the last full look, its own included
    bool solved = false;     // that look reached the end of the game on every line
    std::int64_t passes = 0; // the finder's passes spent
};

// The grandmaster's move on `board`, where `words.UsedWords` holds the words of the game and
// `lead` is its score minus the opponent's. A side that has no move when it is to play loses,
// whatever the score; on a full board the higher score wins. Always looks at least at every
// move of its own and the best reply to each. `ranked` is empty when it has no move.
GrandmasterChoice GrandmasterMove(MoveFinder& finder, const Board& board, const FinderWords& words,
                                  int lead, const LookaheadBudget& budget = {},
                                  Host* host = nullptr);

// The move the master plays at `level` without asking about it — the lengths from its longest
// word down, each pass in a random scan order, its pick among the first five found — searched in
// memory: what the grandmaster is measured against. nullopt when it finds nothing.
std::optional<MoveRecord> MasterPick(MoveFinder& finder, Level level, const Board& board,
                                     FinderWords& words, Random& random);

} // namespace vermo
