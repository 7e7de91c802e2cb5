// LiteralFinder: the grid word finder written the plain way — a copied visit grid per path
// step, each pattern spelled out and compared with every word of its table — so that the fast
// finder can be checked against it (tests) and measured against it (benchmark).
#pragma once

#include "game/Board.h"
#include "game/FoundMoves.h"
#include "platform/Random.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace vermo::literal {

using Grid = std::array<std::array<unsigned char, 7>, 7>;

// Row and column index a 7x7 Grid: the squares of the 5x5 board are 1 to 5, while 0 and 6 form a
// border.
struct Cell {
    int row;
    int column;
};

class LiteralFinder {
  public:
    // Board and tables are held by reference, so both must outlive the finder, and a board changed
    // between searches is seen by the next one.
    LiteralFinder(const Board& board, const WordTables& tables)
        : m_board(board), m_tables(tables) {}

    // Words recorded since the last clear; run empties this before and after its work, so its
    // results are read from moves.
    std::vector<std::string> foundWords;
    // Words that must not be offered again; the finder only reads this list, so the caller fills
    // it.
    std::vector<std::string> usedWords;
    // Grows with each new word and is not cleared here, so a second run appends to the first.
    std::vector<MoveRecord> moves;
    // Every new fitting word of a pattern instead of the first one.
    bool everyFit = false;

    // draw 1..4: the scan order of the start cells.
    void FindMoves(int length, int draw) {
        // Set before any tracing, because TraceFromCell and tryPattern both read the length from
        // the member.
        m_length = length;
        // Draw 1 goes down and right, 2 down and left, 3 up and right, 4 up and left. The order
        // matters because a word is recorded once, for the start cell that reaches it first.
        bool rowsDown = draw <= 2;
        bool columnsRight = draw == 1 || draw == 3;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                int r = rowsDown ? 1 + i : 5 - i;
                int c = columnsRight ? 1 + j : 5 - j;
                if (m_board.at(r, c).Letter == ' ')
                    TraceFromCell(r, c);
            }
    }

    // A search run with the draws taken from the generator, one per length.
    void run(int longest, int shortest, Random& random, int fixedDraw = 0) {
        foundWords.clear();
        // foundWords is kept between lengths. A nonzero fixedDraw is used for every length and
        // takes nothing from the generator.
        for (int length = longest; length >= shortest; --length)
            FindMoves(length, fixedDraw ? fixedDraw : 1 + static_cast<int>(random.below(4)));
        foundWords.clear();
    }

  private:
    std::vector<Cell> UsableNeighbours(Cell cell, const Grid& grid) const {
        std::vector<Cell> out;
        const Cell around[4] = {{cell.row - 1, cell.column},
                                {cell.row, cell.column - 1},
                                {cell.row + 1, cell.column},
                                {cell.row, cell.column + 1}};
        // The grid test comes first: border squares stay 0, so the board is not asked about a row
        // or column outside 1 to 5.
        for (Cell n : around)
            if (grid[n.row][n.column] == 1 && m_board.at(n.row, n.column).Letter != ' ')
                out.push_back(n);
        return out;
    }

    char letterOf(Cell c) const { return static_cast<char>(m_board.at(c.row, c.column).Letter); }

    void TraceFromCell(int row, int column) {
        Grid grid{};
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                grid[r][c] = 1;
        grid[row][column] = 0;
        m_start = {row, column};
        // k is the number of letters on the shorter side of the open cell. Stopping at half the
        // length is enough, since a and b are tried in both orders and each pattern is also read
        // backwards. Length 5 gives k = 0, 1 and 2.
        for (int k = 0; k <= (m_length - 1) / 2; ++k) {
            if (k == 0) {
                extend(m_start, grid, m_length - 1, {},
                       [&](const std::vector<Cell>& path, const Grid&) {
                           std::string forward = ".";
                           for (Cell c : path)
                               forward += letterOf(c);
                           tryBoth(forward);
                       });
                continue;
            }
            for (Cell a : UsableNeighbours(m_start, grid))
                for (Cell b : UsableNeighbours(m_start, grid)) {
                    if (a.row == b.row && a.column == b.column)
                        continue;
                    // Both neighbours are marked before either side grows, so the path from a
                    // cannot run through b.
                    Grid marked = grid;
                    marked[a.row][a.column] = 0;
                    marked[b.row][b.column] = 0;
                    extend(a, marked, k - 1, {},
                           [&](const std::vector<Cell>& first, const Grid& afterFirst) {
                               // Starts from afterFirst, so the second side cannot cross the
                               // first. The sides hold k and m_length - k - 1 letters, counting a
                               // and b.
                               extend(b, afterFirst, m_length - k - 2, {},
                                      [&](const std::vector<Cell>& second, const Grid&) {
                                          std::string forward;
                                          // The first side was walked outwards from the open cell,
                                          // so it is reversed to read towards it. With length 5
                                          // and k = 2, first = {C}, a = A, b = L and second = {E}
                                          // give "CA.LE", which fits CABLE.
                                          for (auto it = first.rbegin(); it != first.rend(); ++it)
                                              forward += letterOf(*it);
                                          forward += letterOf(a);
                                          forward += '.';
                                          forward += letterOf(b);
                                          for (Cell c : second)
                                              forward += letterOf(c);
                                          tryBoth(forward);
                                      });
                           });
                }
        }
    }

    // Every path of `cells` further cells from `from`, depth-first, each step on its own copy
    // of the grid.
    template <class Done>
    void extend(Cell from, const Grid& grid, int cells, std::vector<Cell> path, Done done) {
        // The path leaves out the starting cell, so callers add a and b themselves; with 0 cells,
        // done gets an empty path at once.
        if (cells == 0) {
            done(path, grid);
            return;
        }
        for (Cell n : UsableNeighbours(from, grid)) {
            Grid next = grid;
            next[n.row][n.column] = 0;
            std::vector<Cell> longer = path;
            longer.push_back(n);
            extend(n, next, cells - 1, longer, done);
        }
    }

    // A path can be read from either end, and the table is searched for each direction separately.
    void tryBoth(const std::string& forward) {
        tryPattern(forward);
        tryPattern(std::string(forward.rbegin(), forward.rend()));
    }

    // Not a pure test: a word that passes is added to foundWords, so asking twice about the same
    // word gives true, then false.
    bool IsNewWord(const std::string& word) {
        if (std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end() ||
            std::find(usedWords.begin(), usedWords.end(), word) != usedWords.end())
            return false;
        foundWords.push_back(word);
        return true;
    }

    void tryPattern(const std::string& pattern) {
        std::size_t open = pattern.find('.');
        // Two-letter words come from their own list of 17, indexed from 0, while WordAt is called
        // with numbers from 1; hence the i - 1 below.
        int count = m_length == 2 ? 17 : m_tables.WordCount(m_length);
        for (int i = 1; i <= count; ++i) {
            std::string_view word =
                m_length == 2 ? std::string_view(TwoLetterWords()[static_cast<std::size_t>(i - 1)])
                              : m_tables.WordAt(m_length, i);
            bool fits = true;
            // The open position matches any letter, and the loop ends at the first mismatch.
            for (std::size_t p = 0; p < pattern.size() && fits; ++p)
                fits = p == open || pattern[p] == word[p];
            // The fit is tested first so that only fitting words get recorded. A fitting word that
            // is already known does not end the scan, so meeting the same pattern again can yield
            // the next word in the table.
            if (fits && IsNewWord(std::string(word))) {
                // word[open] is the letter to place in the start cell; for "CA.LE" and CABLE, open
                // is 2 and the letter is B.
                moves.push_back({m_length, m_start.row, m_start.column,
                                 static_cast<unsigned char>(word[open]), std::string(word)});
                if (!everyFit)
                    return;
            }
        }
    }

    const Board& m_board;
    const WordTables& m_tables;
    int m_length = 0;
    // The empty cell being traced, kept here so tryPattern can record it without having it passed
    // through every step.
    Cell m_start{0, 0};
};

} // namespace vermo::literal
