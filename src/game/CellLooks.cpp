// CellLooks: the cell looks from the board, the trace marks and the turn's input.
#include "game/CellLooks.h"

#include <algorithm>

namespace vermo {

// Derives one look per field cell, in button order, from the board, the trace marks, the turn's
// input and the master's last move, and words a cell's position and look in Russian. The looks are
// a snapshot: they must be computed again once any of those inputs changes.
std::array<CellLook, 25> CellLooks(const Board& board, const TraceMarks& marks,
                                   const TurnInput& input, const MasterMoveMarks& master) {
    std::array<CellLook, 25> looks{};
    for (int n = 1; n <= 25; ++n) {
        const CellPos at = cellOfNumber(n);
        CellLook& look = looks[static_cast<std::size_t>(n - 1)];
        look.empty = !holdsLetter(board.at(at.row, at.column));
        const bool clickable = marks.at(at.row, at.column).Clickable != 0;
        auto traced = std::find(input.tracedCells.begin(), input.tracedCells.end(), at);
        // The path is tested before Clickable, so a traced cell keeps its place in the word
        // whatever its mark says; the third clicked cell, at offset 2, gets traceOrder 3.
        if (traced != input.tracedCells.end()) {
            look.kind = CellLook::Kind::Traced;
            look.traceOrder = static_cast<int>(traced - input.tracedCells.begin()) + 1;
        } else if (clickable) {
            look.kind = look.empty ? CellLook::Kind::Candidate : CellLook::Kind::Letter;
        } else {
            look.kind = CellLook::Kind::Out;
        }
        look.placed = input.LetterPlaced && input.PlacedCell == at;
        // Cell numbers 1..25 give rows and columns 1..5, so a newest of (0, 0) matches no cell.
        look.masterNewest = master.newest == at;
        look.masterWord =
            std::find(master.wordPath.begin(), master.wordPath.end(), at) != master.wordPath.end();
    }
    return looks;
}

std::string CellSpokenName(int row, int column, std::string_view letter) {
    std::string name = "Ряд " + std::to_string(row) + ", столбец " + std::to_string(column) + ": ";
    // A caption of no characters and one of spaces alone both give npos here.
    const bool empty = letter.find_first_not_of(' ') == std::string_view::npos;
    return name + (empty ? std::string("пусто") : std::string(letter));
}

std::string CellSpokenState(const CellLook& look) {
    std::string state;
    switch (look.kind) {
    case CellLook::Kind::Candidate:
        state = "можно поставить букву";
        break;
    case CellLook::Kind::Letter:
        state = "можно выбрать";
        break;
    case CellLook::Kind::Out:
        state = "сейчас недоступна";
        break;
    case CellLook::Kind::Traced:
        state = std::to_string(look.traceOrder) + "-я буква слова";
        break;
    }
    // These additions do not depend on the kind or on each other, so one cell may get several, in
    // this order.
    if (look.placed)
        state += ", новая буква хода";
    if (look.masterNewest)
        state += ", последняя буква мастера";
    if (look.masterWord)
        state += ", в слове мастера";
    return state;
}

} // namespace vermo
