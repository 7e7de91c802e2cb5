// WordSearch: the three word searches of the search pages — the crossword pattern, the letter
// combination and the anagram — with their pattern, cell rules, scans and result texts.
#pragma once

#include "app/Pages.h"
#include "platform/Cp1251Word.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vermo {

class Host;
class WordTables;

constexpr int kPatternCells = 14;

// The 14 letter cells of the search pages and the number of them that take part.
struct SearchPattern {
    std::array<unsigned char, kPatternCells> cells{}; // cell i at [i - 1]: А..Я or 0 (empty)
    int length = 0;                                   // cells 1..length take part

    unsigned char cell(int i) const { return cells[static_cast<std::size_t>(i - 1)]; }
    void setCell(int i, unsigned char letter) { cells[static_cast<std::size_t>(i - 1)] = letter; }
    void clear() { cells.fill(0); }
    // The letters of cells 1..n up to the first empty one.
    std::string run(int n) const;
};

// Every non-empty cell of 1..length holds the word's letter at that place; the word has exactly
// length letters.
bool MatchesPattern(const SearchPattern& pattern, std::string_view word);
// The letters of cells 1..length, as one string, occur contiguously somewhere in the word.
bool ContainsCombination(const SearchPattern& pattern, std::string_view word);
// Each letter of the word takes a different one of the letters of cells 1..length: a letter
// that the word holds k times must be given at least k times. Unused letters do no harm.
bool FitsLetters(const SearchPattern& pattern, std::string_view word);

// Whether the search button may be pressed: on the crossword page at least one of cells
// 1..length holds a letter, on the other two every one of them does.
bool SearchReady(SearchKind kind, const SearchPattern& pattern);

// The combination and anagram pages take the letters in order: a click on cell i > 1 while
// cell i - 1 is empty is refused with this message.
bool CellClickOutOfOrder(SearchKind kind, const SearchPattern& pattern, int cell);
inline constexpr const char* kOrderCaption = "Соблюдай порядок";
inline constexpr const char* kOrderText = "Вставляйте буквы по порядку,\rне далая пропусков.";

// The edit field's rule: cells 1..k take the k letters (Windows-1251 capitals), the cells after
// them are emptied and the length becomes k.
void ApplyEditLetters(SearchPattern& pattern, std::string_view letters);
// The capital letters that a text typed or pasted into the edit field stands for: each
// character through KeyToCyrillic, the others dropped; at most maxLetters of them.
std::string EditFieldLetters(std::string_view utf8, int maxLetters);

// What a screen reader says of letter cell i of the pattern (UTF-8): "Буква 3: К", or
// "Буква 3: пусто" while it holds none.
std::string PatternCellSpokenName(int i, unsigned char letter);

// The scans. Each shows the progress through the host and keeps the window alive; the words
// come in table order (FindByPattern: the table of length pattern.length; the other two: every
// table from length 14 down to 3).
std::vector<Cp1251Word> FindByPattern(const WordTables& tables, const SearchPattern& pattern,
                                      Host& host);
std::vector<Cp1251Word> FindByCombination(const WordTables& tables, const SearchPattern& pattern,
                                          Host& host);
std::vector<Cp1251Word> FindByAnagram(const WordTables& tables, const SearchPattern& pattern,
                                      Host& host);
// The scan of the page's kind.
std::vector<Cp1251Word> FindWords(SearchKind kind, const WordTables& tables,
                                  const SearchPattern& pattern, Host& host);

// ReportFound: the text of StaticText1 ("\r" a line break) and whether the sorting button is
// enabled (never on the crossword page, where it is hidden).
struct FoundReport {
    std::string text;
    bool sortEnabled = false;
};
FoundReport ReportFound(SearchKind kind, std::size_t count);
inline constexpr const char* kStatisticsText = "Статистика";

// The sorting button tells what a click does: "Сортировать по росту" while the list is in
// alphabetical order, "Сортировать по алфавиту" while it is ordered by length.
std::string SortButtonCaption(bool alphabetical);

// Longest words first; words of equal length keep their present order.
void SortListByLength(std::vector<Cp1251Word>& words);
// The list's own alphabetical order (Windows-1251 byte order).
void SortAlphabetically(std::vector<Cp1251Word>& words);

} // namespace vermo
