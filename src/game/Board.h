// Board: the 7 × 7 letter board with its border ring, the trace marks of a turn and the rules
// by which the 25 cells are enabled, captioned and clicked on the game and combinations pages.
#pragma once

#include "platform/Cp1251Word.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vermo {

constexpr int kBoardSize = 7; // rows and columns 0..6; the field is 1..5
constexpr int kFieldSize = 5;
constexpr unsigned char kBlank = 0x20;

struct BoardCell {
    unsigned char Free = 0;   // 1: an empty field cell that may receive a letter
    unsigned char Letter = 0; // Windows-1251 letter, or the blank
    bool operator==(const BoardCell&) const = default;
};

struct Board {
    std::array<std::array<BoardCell, kBoardSize>, kBoardSize> cells{};

    BoardCell& at(int row, int column) { return cells[row][column]; }
    const BoardCell& at(int row, int column) const { return cells[row][column]; }
};

struct TraceMark {
    unsigned char Clickable = 0; // the cell's button is enabled
    unsigned char Unvisited = 0; // the cell is not yet part of the traced word
};

struct TraceMarks {
    std::array<std::array<TraceMark, kBoardSize>, kBoardSize> cells{};

    TraceMark& at(int row, int column) { return cells[row][column]; }
    const TraceMark& at(int row, int column) const { return cells[row][column]; }
};

struct CellPos {
    int row = 0;
    int column = 0;
    bool operator==(const CellPos&) const = default;
};

// The player's input in one turn of a game.
struct TurnInput {
    bool LetterPlaced = false;
    CellPos PlacedCell;               // (0, 0): none
    Cp1251Word tracedWord;            // the letters of the clicked cells, in click order
    std::vector<CellPos> tracedCells; // the clicked cells, in click order
};

// Button number 1..25 of field cell (row, column), and back.
inline int cellNumber(int row, int column) {
    return (row - 1) * kFieldSize + column;
}
inline CellPos cellOfNumber(int n) {
    return {(n - 1) / kFieldSize + 1, (n - 1) % kFieldSize + 1};
}

bool holdsLetter(const BoardCell& cell);
// The field cells that may still receive a letter.
int EmptyCellCount(const Board& board);

// Game board: every cell empty, the border ring closed (the first two steps of setting up).
void EmptyGameBoard(Board& board);
// EmptyGameBoard, then the five letters of word (Windows-1251) into row 3.
void SetUpGameBoard(Board& board, std::string_view word);

void StartTurnMarks(const Board& board, TraceMarks& marks);
void MarkAfterClick(const Board& board, TraceMarks& marks, bool letterPlaced, int row, int column);
void MarkAllClickable(TraceMarks& marks);
// Enabled state of BitBtn1..BitBtn25 (index 0 is BitBtn1).
std::array<bool, 25> ApplyTraceMarks(const TraceMarks& marks);

// A game board from a text of five rows of five cells separated by "/", top row first: a
// capital letter А..Я (UTF-8) or "." for an empty cell. nullopt for any other text.
std::optional<Board> ParseBoardText(std::string_view utf8);

// The cells, in letter order, along which word (Windows-1251) is read on the board through the
// cell `through`: orthogonal steps over lettered cells, none twice. Empty when there is none;
// of several such paths the first in reading order of the first cell is given.
std::vector<CellPos> WordPath(const Board& board, CellPos through, std::string_view word);

// The game pages' caption of a cell: its letter as UTF-8, or " " when it holds none.
std::string BoardCaption(const Board& board, int row, int column);

// --- A click on a cell of a game page ------------------------------------------------------

// What the form does first: beep and stop, or show the chooser preset with chooserTag (an
// empty cell), or go straight on (a lettered cell).
struct GameClickPlan {
    enum Kind { Beep, ChooseLetter, Trace } kind = Trace;
    int chooserTag = 1;
};
GameClickPlan PlanGameCellClick(const Board& board, const TurnInput& input, int row, int column);

// What the form shows after the click.
struct GameClickView {
    std::string tracedWord;    // Label1's text (UTF-8)
    bool enableSubmit = false; // enable SpeedButton2 ("Готово"); false leaves it as it is
    // SpeedButton1 is always enabled afterwards; the buttons follow ApplyTraceMarks(marks).
};
// Carries out the click once the plan said ChooseLetter (chosenLetter = the chooser's answer)
// or Trace (chosenLetter is ignored). A chooser answer that is no letter places "А".
GameClickView GameCellClick(Board& board, TraceMarks& marks, TurnInput& input, int row, int column,
                            unsigned char chosenLetter);

// Takes back the letter of this turn and the traced word; the form then disables SpeedButton1
// and SpeedButton2, empties Label1, shows BoardCaption of every cell and applies the marks.
void ResetTrace(Board& board, TraceMarks& marks, TurnInput& input);

// The start of a player's turn: no letter, no word, fresh marks.
void StartTurnInput(const Board& board, TraceMarks& marks, TurnInput& input);

// --- The combinations page -----------------------------------------------------------------

// Opening the page: the 25 field cells empty and free; the border keeps what it holds.
void EmptyCombinationsBoard(Board& board);

// How ShowEntryCells draws a combinations cell: its letter in the letter font, or its number.
struct EntryCaption {
    std::string text; // UTF-8
    bool numberFont = false;
};
EntryCaption CombinationsCellCaption(const Board& board, int row, int column);

// After the chooser answered for cell (row, column): chosenLetter 0 is "ПРОБЕЛ". Returns the
// number of cells holding a letter; "Начать поиск" is enabled when it exceeds 2. The form
// then redraws all cells with CombinationsCellCaption and drops the previous results.
int CombinationsCellClick(Board& board, int row, int column, unsigned char chosenLetter);
constexpr int kCombinationsMinLetters = 3;

// Before the search: cells emptied with "ПРОБЕЛ" get the blank. Returns the progress maximum,
// 7 × the cells whose Free is still set.
int PrepareCombinationsSearch(Board& board);

} // namespace vermo
