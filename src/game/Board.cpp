// Board: setting up, tracing and the cell rules of the game and combinations pages.
#include "game/Board.h"

#include "game/LetterChooser.h"
#include "platform/Cp1251.h"

namespace vermo {

namespace {

// Each step is a row and a column offset. Their order also decides which of several possible
// readings WordPath finds first.
constexpr int kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}}; // up, left, down, right

// The field runs from 1 to kFieldSize; the cells around it form a border, so a step from a field
// cell still lands inside the array.
bool isField(int row, int column) {
    return row >= 1 && row <= kFieldSize && column >= 1 && column <= kFieldSize;
}

} // namespace

bool holdsLetter(const BoardCell& cell) {
    return isCapitalLetter(cell.Letter);
}

int EmptyCellCount(const Board& board) {
    int count = 0;
    for (int row = 1; row <= kFieldSize; ++row)
        for (int column = 1; column <= kFieldSize; ++column)
            count += board.at(row, column).Free != 0 ? 1 : 0;
    return count;
}

// Border cells are neither free nor hold a letter, so a look at the neighbours of an edge cell
// finds nothing there.
void EmptyGameBoard(Board& board) {
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c)
            board.at(r, c) = {static_cast<unsigned char>(isField(r, c) ? 1 : 0), kBlank};
}

// The word goes into the middle row, its cells no longer free. Letters beyond the field's width
// are left out, and a shorter word leaves the rest of the row free.
void SetUpGameBoard(Board& board, std::string_view word) {
    EmptyGameBoard(board);
    for (int c = 1; c <= kFieldSize && c <= static_cast<int>(word.size()); ++c)
        board.at(3, c) = {0, static_cast<unsigned char>(word[static_cast<std::size_t>(c - 1)])};
}

std::optional<Board> ParseBoardText(std::string_view utf8) {
    auto bytes = utf8ToCp1251(utf8);
    // Five rows of five cells and four separators make 29 bytes; another length is refused, which
    // keeps the indexing below in range.
    if (!bytes || bytes->size() != 5 * kFieldSize + 4)
        return std::nullopt;
    Board board;
    EmptyGameBoard(board);
    for (int r = 1; r <= kFieldSize; ++r) {
        // A row takes its cells plus one separator: row 3 starts at byte 12, and its '/' is byte
        // 11.
        std::size_t rowStart = static_cast<std::size_t>((r - 1) * (kFieldSize + 1));
        if (r > 1 && (*bytes)[rowStart - 1] != '/')
            return std::nullopt;
        for (int c = 1; c <= kFieldSize; ++c) {
            auto ch =
                static_cast<unsigned char>((*bytes)[rowStart + static_cast<std::size_t>(c - 1)]);
            if (isCapitalLetter(ch))
                board.at(r, c) = {0, ch};
            else if (ch != '.')
                return std::nullopt;
        }
    }
    return board;
}

// Marks the cells where a trace may begin, those next to a letter. With a lone five-letter word in
// row 3, these are the 15 cells of rows 2 to 4.
void StartTurnMarks(const Board& board, TraceMarks& marks) {
    for (auto& row : marks.cells)
        for (auto& mark : row)
            mark = {0, 1};
    for (int r = 1; r <= kFieldSize; ++r)
        for (int c = 1; c <= kFieldSize; ++c)
            for (const auto& step : kSteps)
                if (holdsLetter(board.at(r + step[0], c + step[1])))
                    marks.at(r, c).Clickable = 1;
}

// Allows only unvisited neighbours as the next click, so a cell is not used twice in one word.
// From the corner (1, 1) that leaves (1, 2) and (2, 1); border cells may be marked too, but
// ApplyTraceMarks does not read them.
void MarkAfterClick(const Board& board, TraceMarks& marks, bool letterPlaced, int row, int column) {
    marks.at(row, column).Unvisited = 0;
    for (int r = 1; r <= kFieldSize; ++r)
        for (int c = 1; c <= kFieldSize; ++c)
            marks.at(r, c).Clickable = 0;
    for (const auto& step : kSteps) {
        TraceMark& next = marks.at(row + step[0], column + step[1]);
        if (next.Unvisited == 1)
            next.Clickable = 1;
    }
    // A turn places one letter, so once it is down the free cells are closed and the trace can go
    // on only over letters.
    if (letterPlaced)
        for (int r = 1; r <= kFieldSize; ++r)
            for (int c = 1; c <= kFieldSize; ++c)
                if (board.at(r, c).Free != 0)
                    marks.at(r, c).Clickable = 0;
}

void MarkAllClickable(TraceMarks& marks) {
    for (int r = 1; r <= kFieldSize; ++r)
        for (int c = 1; c <= kFieldSize; ++c)
            marks.at(r, c).Clickable = 1;
}

std::array<bool, 25> ApplyTraceMarks(const TraceMarks& marks) {
    std::array<bool, 25> enabled{};
    for (int n = 1; n <= 25; ++n) {
        CellPos cell = cellOfNumber(n);
        enabled[static_cast<std::size_t>(n - 1)] = marks.at(cell.row, cell.column).Clickable != 0;
    }
    return enabled;
}

namespace {

bool readsAs(const BoardCell& cell, char letter) {
    // The cast matters: Windows-1251 Russian letters lie above 0x7F, where a signed char is
    // negative and would not equal the unsigned cell value.
    return holdsLetter(cell) && cell.Letter == static_cast<unsigned char>(letter);
}

// Depth first, neighbours up, left, down, right; a complete reading must have passed `through`.
bool extendPath(const Board& board, CellPos through, std::string_view word,
                std::vector<CellPos>& path, bool (&used)[kBoardSize][kBoardSize]) {
    // The path holds one cell for each letter read so far, so its size is also the index of the
    // next letter. It must hold the start cell before the first call.
    const std::size_t next = path.size();
    if (next == word.size())
        return used[through.row][through.column];
    const CellPos at = path.back();
    for (const auto& step : kSteps) {
        CellPos to{at.row + step[0], at.column + step[1]};
        if (!isField(to.row, to.column) || used[to.row][to.column] ||
            !readsAs(board.at(to.row, to.column), word[next]))
            continue;
        used[to.row][to.column] = true;
        path.push_back(to);
        if (extendPath(board, through, word, path, used))
            return true;
        // A dead end gives the cell back, so that another route may use it. After a success the
        // path is left complete for the caller.
        path.pop_back();
        used[to.row][to.column] = false;
    }
    return false;
}

} // namespace

// Tries the field's cells as starting points, row by row, and returns the first reading that
// passes `through`. The result is empty when there is none, or when the word is empty or `through`
// lies outside the field.
std::vector<CellPos> WordPath(const Board& board, CellPos through, std::string_view word) {
    if (word.empty() || !isField(through.row, through.column))
        return {};
    for (int r = 1; r <= kFieldSize; ++r)
        for (int c = 1; c <= kFieldSize; ++c) {
            if (!readsAs(board.at(r, c), word[0]))
                continue;
            bool used[kBoardSize][kBoardSize] = {};
            used[r][c] = true;
            std::vector<CellPos> path{{r, c}};
            if (extendPath(board, through, word, path, used))
                return path;
        }
    return {};
}

std::string BoardCaption(const Board& board, int row, int column) {
    return letterToUtf8(board.at(row, column).Letter);
}

// Only decides what a click leads to, leaving the board unchanged; GameCellClick carries it out. A
// second free cell in one turn gives a beep.
GameClickPlan PlanGameCellClick(const Board& board, const TurnInput& input, int row, int column) {
    if (board.at(row, column).Free == 0)
        return {GameClickPlan::Trace, 1};
    if (input.LetterPlaced)
        return {GameClickPlan::Beep, 1};
    return {GameClickPlan::ChooseLetter, ChooserTagOfLetter(board.at(row, column).Letter)};
}

GameClickView GameCellClick(Board& board, TraceMarks& marks, TurnInput& input, int row, int column,
                            unsigned char chosenLetter) {
    BoardCell& cell = board.at(row, column);
    // The chosen letter matters only for a free cell; a cell that already has a letter is simply
    // traced.
    if (cell.Free != 0) {
        // In a game the chooser offers no "ПРОБЕЛ", so its answer is always a letter.
        cell.Letter = isCapitalLetter(chosenLetter) ? chosenLetter : kCapitalA;
        cell.Free = 0;
        input.LetterPlaced = true;
        input.PlacedCell = {row, column};
    }
    input.tracedWord.push_back(cell.Letter);
    input.tracedCells.push_back({row, column});
    GameClickView view;
    // A word needs two letters and the newly placed one. Placing a letter also traces it, so
    // LetterPlaced means that the word contains it.
    view.enableSubmit = input.tracedWord.size() > 1 && input.LetterPlaced;
    marks.at(row, column).Clickable = 0;
    MarkAfterClick(board, marks, input.LetterPlaced, row, column);
    view.tracedWord = input.tracedWord.utf8();
    return view;
}

void ResetTrace(Board& board, TraceMarks& marks, TurnInput& input) {
    input.tracedWord.clear();
    input.tracedCells.clear();
    input.LetterPlaced = false;
    // Field coordinates start at 1, so a zero means that no letter was placed. The letter must
    // leave the board before StartTurnMarks runs, or its neighbours would be marked clickable.
    if (input.PlacedCell.row != 0 && input.PlacedCell.column != 0)
        board.at(input.PlacedCell.row, input.PlacedCell.column) = {1, kBlank};
    StartTurnMarks(board, marks);
}

// Unlike ResetTrace, this leaves the board as it is, so the letters on it count for the new turn's
// marks.
void StartTurnInput(const Board& board, TraceMarks& marks, TurnInput& input) {
    input.LetterPlaced = false;
    input.tracedWord.clear();
    input.tracedCells.clear();
    StartTurnMarks(board, marks);
}

void EmptyCombinationsBoard(Board& board) {
    for (int r = 1; r <= kFieldSize; ++r)
        for (int c = 1; c <= kFieldSize; ++c)
            board.at(r, c) = {1, kBlank};
}

EntryCaption CombinationsCellCaption(const Board& board, int row, int column) {
    const BoardCell& cell = board.at(row, column);
    // A cell without a letter shows its number instead, and the flag tells the two cases apart.
    if (holdsLetter(cell))
        return {letterToUtf8(cell.Letter), false};
    return {std::to_string(cellNumber(row, column)), true};
}

int CombinationsCellClick(Board& board, int row, int column, unsigned char chosenLetter) {
    // An answer that is no letter is stored as 0, which PrepareCombinationsSearch later turns into
    // kBlank.
    board.at(row, column).Letter = isCapitalLetter(chosenLetter) ? chosenLetter : 0;
    int letters = 0;
    for (int r = 1; r <= kFieldSize; ++r)
        for (int c = 1; c <= kFieldSize; ++c)
            if (holdsLetter(board.at(r, c))) {
                board.at(r, c).Free = 0;
                ++letters;
            }
    return letters;
}

// Brings the letterless cells to one form for the search and returns 7 for each free cell, so 3
// free cells give 21.
int PrepareCombinationsSearch(Board& board) {
    int free = 0;
    for (int r = 1; r <= kFieldSize; ++r)
        for (int c = 1; c <= kFieldSize; ++c) {
            BoardCell& cell = board.at(r, c);
            if (cell.Letter == 0)
                cell.Letter = kBlank;
            if (cell.Free != 0)
                ++free;
        }
    return 7 * free;
}

} // namespace vermo
