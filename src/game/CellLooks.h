// CellLooks: what each of the 25 cells of a running game shows besides its letter — whether the
// new letter may go there, the turn's new letter, the traced path in order, the cells out of
// reach, and the master's last move.
#pragma once

#include "game/Board.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vermo {

struct CellLook {
    enum class Kind {
        Candidate, // empty, and the new letter may go here
        Letter,    // holds a letter and may be clicked
        Out,       // may not be clicked now (empty or lettered)
        Traced,    // on the traced path (never clickable again this turn)
    };
    Kind kind = Kind::Out;
    bool empty = true;
    bool placed = false;       // the new letter of this turn
    int traceOrder = 0;        // 1.. its place in the traced word; 0 when not on the path
    bool masterNewest = false; // the master's newest letter
    bool masterWord = false;   // on the path of the master's last word, while it is shown

    bool operator==(const CellLook&) const = default;
};

// The master's last move as the board shows it: its newest letter (row 0: none yet) and, until
// the player's first click of the next turn, the cells of its word.
struct MasterMoveMarks {
    CellPos newest;
    std::vector<CellPos> wordPath;
};

// Index 0 is cell 1 (BitBtn1).
std::array<CellLook, 25> CellLooks(const Board& board, const TraceMarks& marks,
                                   const TurnInput& input, const MasterMoveMarks& master);

// What a screen reader says of a cell (UTF-8): where it is and what it holds, as
// "Ряд 2, столбец 3: К" or "Ряд 2, столбец 3: пусто"; letter is the cell's caption (UTF-8),
// blank or empty for an empty cell.
std::string CellSpokenName(int row, int column, std::string_view letter);
// What the cell's look means to the player now, as "можно выбрать" or "2-я буква слова, новая
// буква хода".
std::string CellSpokenState(const CellLook& look);

} // namespace vermo
