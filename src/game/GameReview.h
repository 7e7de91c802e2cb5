// GameReview: the record of a game kept in memory move by move, and its review ("Разбор
// партии") — for every move the board before it, the word played and its score, how many moves
// the board offered then, and the longest words that could have been played.
#pragma once

#include "game/Board.h"
#include "game/Finder.h"
#include "game/FoundMoves.h"
#include "game/WordTyping.h"

#include <string>
#include <vector>

namespace vermo {

struct RecordedMove {
    Board before;     // the board before the move
    std::string side; // who played it, as the score table names them (UTF-8)
    MoveRecord move;  // the word (Windows-1251), its new letter and that letter's cell
    CellPath path;    // the cells of the word in letter order
    // The words the game had used before the move (Windows-1251): they could not be played.
    std::vector<std::string> usedBefore;
};

// A game's moves in the order they were played. The game against the master and the game of
// two players fill it alike; it lives until the next game starts.
struct GameRecord {
    std::vector<RecordedMove> moves;

    // Records a move about to be played on `before` with `used` the game's used words then.
    // The path is the one traced, or, when empty, the first path that reads the word.
    void add(const Board& before, std::string side, const MoveRecord& move, CellPath path,
             const WordList& used);
};

// The board after `move` was played on `before`.
Board BoardAfter(const Board& before, const MoveRecord& move);

struct ReviewedMove {
    int number = 0; // 1..
    const RecordedMove* played = nullptr;
    int score = 0;         // the letters of the word played
    int possibleMoves = 0; // every word at every cell and with every letter it fits
    // The longest words that could have been played, all of them when several tie, each at the
    // first place the finder meets it (reading order of the cells), with its path.
    std::vector<MoveRecord> best;
    std::vector<CellPath> bestPaths;
};

// The review of move `index` (0-based) of the record, searched by the finder in memory over
// every length on the dictionary as it is now.
ReviewedMove ReviewMove(MoveFinder& finder, const GameRecord& record, std::size_t index);

} // namespace vermo
