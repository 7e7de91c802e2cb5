// GameReview: the record of a game kept in memory move by move, and its review ("Разбор
// партии") — for every move the board before it, the word played and its score, how many moves
// the board offered then, and the longest words that could have been played.
#pragma once

#include "game/Board.h"
#include "game/CellLooks.h"
#include "game/Finder.h"
#include "game/FoundMoves.h"
#include "game/WordTyping.h"

#include <array>
#include <map>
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

    // Records a move about to be played on `before`; `used` holds the game's used words, the
    // move's own word left out if it is there already. The path is the one traced, or, when
    // empty, the first path that reads the word.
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

// --- The review as its window shows it ----------------------------------------------------

// One board of the review: the board before the move with one word's new letter in its cell and
// the word's path in order. The looks are those of a running game's cells.
struct ReviewBoard {
    std::array<std::string, 25> letters; // UTF-8, " " for an empty cell; index 0 is cell 1
    std::array<CellLook, 25> looks;
};
ReviewBoard ReviewBoardOf(const Board& before, const MoveRecord& move, const CellPath& path);

// What the review window shows of one move. Texts are UTF-8.
struct ReviewView {
    std::string heading;  // "Ход 3 из 20: Игрок"
    std::string played;   // "Слово: КОТ (3)"
    std::string possible; // "Возможных ходов: 57"
    std::string bestHeading;
    std::vector<std::string> bestWords; // "КОТИК (5)", one line each
    std::size_t bestShown = 0;          // the best word traced on the second board
    ReviewBoard playedBoard;
    ReviewBoard bestBoard; // the board before the move when there is no best word
    bool hasBest = false;
    bool canGoBack = false;
    bool canGoOn = false;
};

// A finished game under review: one move at a time, each searched when it is first shown.
class GameReviewSession {
  public:
    GameReviewSession(MoveFinder& finder, GameRecord record);

    std::size_t moveCount() const { return m_record.moves.size(); }
    std::size_t current() const { return m_current; }
    // The move by `step` from the one shown (-1 back, +1 on), kept within the game; false when
    // it stays where it is.
    bool step(int step);
    bool goTo(std::size_t index);
    // Another of the best words on the second board; false when there is no such word.
    bool showBest(std::size_t index);
    // The labels of the moves for the list of moves: "3. Игрок: КОТ (3)".
    std::vector<std::string> moveLabels() const;

    const ReviewedMove& reviewed();
    ReviewView view();

  private:
    MoveFinder& m_finder;
    GameRecord m_record;
    std::size_t m_current = 0;
    std::size_t m_bestShown = 0;
    std::map<std::size_t, ReviewedMove> m_reviewed;
};

} // namespace vermo
