// Statistics: the counts of the statistics page — words by length and first letter, the two
// overall counts, the table's cells and the words of one cell.
#pragma once

#include "platform/Cp1251Word.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vermo {

class Host;
class WordTables;

// The table StringGrid1 of the page: 14 columns, 31 rows; columns 0, 1 and rows 0, 1 are the
// fixed headers.
constexpr int kStatisticsColumns = 14;
constexpr int kStatisticsRows = 31;
constexpr int kStatisticsFixed = 2;
constexpr int kFirstLetterRows = 29;

// The row number 1..29 of a first letter (Windows-1251 capital) in the order
// А Б В Г Д Е Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Э Ю Я; 0 for Ъ, Ы, Ь and any byte
// outside А..Я.
int FirstLetterRow(unsigned char letter);
// The letter of a row number 1..29; 0 outside.
unsigned char LetterOfRow(int row);

struct StatisticsTable {
    // cells[row][column], UTF-8.
    std::array<std::array<std::string, kStatisticsColumns>, kStatisticsRows> cells;
    // counts[row 1..29][length 3..14]; index 0 of each unused.
    std::array<std::array<int, 15>, kFirstLetterRows + 1> counts{};
    long long knownWords = 0;    // all lengths 3..14
    long long playableWords = 0; // lengths 3..9 and the seventeen two-letter words
    // StaticText1: a blank line and the two counts, lines joined with "\r".
    std::string overallText;
};

// Counts every word of the tables. A word whose first letter has no row is counted in no row
// (the length's total in row 0 still holds it); the first such word shows the message
// "Ошибочка " + the byte's value, and the counting goes on.
StatisticsTable FillStatistics(const WordTables& tables, Host& host);

// The length and the first letter of a count cell; nullopt for the header cells (rows 0, 1 and
// columns 0, 1) and anything outside the table.
struct CellKey {
    int length = 0;
    unsigned char letter = 0;
};
std::optional<CellKey> CellOfStatistics(int column, int row);

// The words counted in the cell (Windows-1251), in table order; empty for a header cell.
std::vector<Cp1251Word> WordsOfCell(const WordTables& tables, int column, int row);

} // namespace vermo
