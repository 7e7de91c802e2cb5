// WordSearch: linear passes over the packed letter arrays of the word tables.
#include "tools/WordSearch.h"

#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "wordstore/FullList.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <cstring>

namespace vermo {

namespace {

// Words examined between two calls of the (throttled) event pump.
constexpr int kPumpEvery = 256;

// An empty cell holds 0, which is no capital, so this test also tells filled cells from empty
// ones.
bool isLetter(unsigned char c) {
    return isCapitalLetter(c);
}

// Runs match over every word of one table, in table order.
template <typename Match>
void scanTable(const WordTables& tables, int length, Host& host, std::vector<Cp1251Word>& found,
               Match match, bool progressPerWord) {
    const std::vector<char>& letters = tables.letters(length);
    int count = tables.WordCount(length);
    const char* p = letters.data();
    // The counter runs over words while the pointer moves by whole words, as the letters lie
    // packed with no separators.
    for (int i = 0; i < count; ++i, p += length) {
        // A view into the table, with no terminating zero. It is good for the match only; a found
        // word is copied into its own string.
        std::string_view word(p, static_cast<std::size_t>(length));
        if (match(word))
            found.emplace_back(std::string(word));
        if ((i + 1) % kPumpEvery == 0) {
            // FindByPattern starts its bar at 1, so the bar shows the number of the word about to
            // be examined: after i = 255 that is word 257. The limit matters when the table ends
            // right there, as with exactly 256 words. scanAllLengths passes false because its bar
            // counts tables, not words.
            if (progressPerWord)
                host.setProgress(std::min(count, i + 2));
            host.pumpEvents();
        }
    }
}

template <typename Match>
std::vector<Cp1251Word> scanAllLengths(const WordTables& tables, Host& host, Match match,
                                       int longestUseful) {
    std::vector<Cp1251Word> found;
    host.showProgress(kMaxWordLength - kMinWordLength + 1, 0);
    int step = 0;
    // Going from 14 down to 3 puts the longest words first in the result, so it is already ordered
    // by length before any sorting.
    for (int length = kMaxWordLength; length >= kMinWordLength; --length) {
        // A skipped length still advances the bar below, so it reaches its full 12 steps whatever
        // longestUseful is.
        if (length <= longestUseful)
            scanTable(tables, length, host, found, match, false);
        host.setProgress(++step);
        host.pumpEvents();
    }
    host.hideProgress();
    return found;
}

} // namespace

std::string SearchPattern::run(int n) const {
    std::string letters;
    // The bound is tested before the cell is read, so cell(i) stays inside the array for any n.
    // With К, О, empty, Т the result is КО: letters after a gap are not taken.
    for (int i = 1; i <= std::min(n, kPatternCells) && isLetter(cell(i)); ++i)
        letters.push_back(static_cast<char>(cell(i)));
    return letters;
}

bool MatchesPattern(const SearchPattern& pattern, std::string_view word) {
    // The equal size also guards the indexing below, since i - 1 never passes the word's end.
    if (static_cast<int>(word.size()) != pattern.length)
        return false;
    for (int i = 1; i <= pattern.length; ++i) {
        unsigned char wanted = pattern.cell(i);
        // An empty cell accepts any letter: К, empty, Т matches КОТ but not КОД.
        if (wanted != 0 &&
            static_cast<unsigned char>(word[static_cast<std::size_t>(i - 1)]) != wanted)
            return false;
    }
    return true;
}

bool ContainsCombination(const SearchPattern& pattern, std::string_view word) {
    // The cells are viewed in place as text, with the length held to 0..14 so the view cannot
    // leave the array. An empty cell inside the range stays in the text as a zero byte, so a
    // combination with a gap matches no word made of letters.
    std::string_view combination(
        reinterpret_cast<const char*>(pattern.cells.data()),
        static_cast<std::size_t>(std::clamp(pattern.length, 0, kPatternCells)));
    // An empty combination names nothing to look for.
    return !combination.empty() && word.find(combination) != std::string_view::npos;
}

bool FitsLetters(const SearchPattern& pattern, std::string_view word) {
    if (static_cast<int>(word.size()) > pattern.length)
        return false;
    // One counter for each of the 32 capitals from А to Я, indexed by the distance from kCapitalA.
    std::array<int, 32> given{};
    for (int i = 1; i <= std::min(pattern.length, kPatternCells); ++i)
        if (isLetter(pattern.cell(i)))
            ++given[pattern.cell(i) - kCapitalA];
    for (char ch : word) {
        auto c = static_cast<unsigned char>(ch);
        // The counter is tested before it drops, so a letter given once passes once and fails the
        // second time: К, О, Т allow КТО but not ОКО. The letter test must come first, as any
        // other byte would index outside the array.
        if (!isLetter(c) || given[c - kCapitalA]-- == 0)
            return false;
    }
    return true;
}

bool SearchReady(SearchKind kind, const SearchPattern& pattern) {
    int filled = 0;
    for (int i = 1; i <= std::min(pattern.length, kPatternCells); ++i)
        filled += isLetter(pattern.cell(i)) ? 1 : 0;
    if (kind == SearchKind::Crossword)
        return filled > 0;
    // The length test is needed because with no cells taking part 0 would equal 0 and an empty
    // search would count as ready.
    return pattern.length > 0 && filled == pattern.length;
}

// The test for cell > 1 comes before the look at the cell to the left, since cell 1 has none. The
// crossword page is exempt because gaps are part of its patterns.
bool CellClickOutOfOrder(SearchKind kind, const SearchPattern& pattern, int cell) {
    return kind != SearchKind::Crossword && cell > 1 && cell <= kPatternCells &&
           !isLetter(pattern.cell(cell - 1));
}

void ApplyEditLetters(SearchPattern& pattern, std::string_view letters) {
    int k = std::min(static_cast<int>(letters.size()), kPatternCells);
    // Clearing first removes what a longer earlier text left behind: going from five letters to
    // three empties cells 4 and 5.
    pattern.clear();
    for (int i = 1; i <= k; ++i)
        pattern.setCell(i, static_cast<unsigned char>(letters[static_cast<std::size_t>(i - 1)]));
    pattern.length = k;
}

std::string EditFieldLetters(std::string_view utf8, int maxLetters) {
    std::string letters;
    std::size_t i = 0;
    // The limit counts letters kept, not characters read, so dropped characters do not use up
    // room.
    while (i < utf8.size() && static_cast<int>(letters.size()) < maxLetters) {
        // One UTF-8 character at a time; a character with no Windows-1251 byte is dropped.
        std::size_t n = utf8SequenceLength(static_cast<unsigned char>(utf8[i]), utf8.size() - i);
        std::string_view character = utf8.substr(i, n);
        i += n;
        std::optional<std::string> byte = utf8ToCp1251(character);
        if (!byte || byte->size() != 1)
            continue;
        // A zero from KeyToCyrillic means that the character stands for no letter, and it is
        // dropped.
        if (unsigned char letter = KeyToCyrillic(static_cast<unsigned char>((*byte)[0])))
            letters.push_back(static_cast<char>(letter));
    }
    return letters;
}

std::vector<Cp1251Word> FindByPattern(const WordTables& tables, const SearchPattern& pattern,
                                      Host& host) {
    std::vector<Cp1251Word> found;
    int length = pattern.length;
    // This stands before showProgress, so a length without a table returns at once and leaves no
    // progress bar open.
    if (length < kMinWordLength || length > kMaxWordLength)
        return found;
    host.showProgress(tables.WordCount(length), 1);
    scanTable(
        tables, length, host, found,
        [&](std::string_view word) { return MatchesPattern(pattern, word); }, true);
    // scanTable reports only after every 256th word, so a table of 300 words would stop at 257;
    // this fills the bar before it is hidden.
    host.setProgress(tables.WordCount(length));
    host.hideProgress();
    return found;
}

std::vector<Cp1251Word> FindByCombination(const WordTables& tables, const SearchPattern& pattern,
                                          Host& host) {
    // Every length is passed as useful. Words shorter than the combination are still examined, and
    // the substring search simply fails on them.
    return scanAllLengths(
        tables, host, [&](std::string_view word) { return ContainsCombination(pattern, word); },
        kMaxWordLength);
}

std::vector<Cp1251Word> FindByAnagram(const WordTables& tables, const SearchPattern& pattern,
                                      Host& host) {
    // A word longer than the given letters never fits: those tables need no pass.
    return scanAllLengths(
        tables, host, [&](std::string_view word) { return FitsLetters(pattern, word); },
        pattern.length);
}

std::vector<Cp1251Word> FindWords(SearchKind kind, const WordTables& tables,
                                  const SearchPattern& pattern, Host& host) {
    switch (kind) {
    case SearchKind::Crossword:
        return FindByPattern(tables, pattern, host);
    case SearchKind::Combination:
        return FindByCombination(tables, pattern, host);
    case SearchKind::Anagram:
        return FindByAnagram(tables, pattern, host);
    }
    // Reached only by a value that is none of the three kinds; it finds nothing and touches no
    // progress bar.
    return {};
}

FoundReport ReportFound(SearchKind kind, std::size_t count) {
    FoundReport report;
    if (count > 0) {
        report.text = "Количество найденных \rслов - " + std::to_string(count);
        // Crossword results all have the pattern's length, so ordering them by length would change
        // nothing. With no words found the flag keeps its default of false.
        report.sortEnabled = kind != SearchKind::Crossword;
    } else {
        report.text = "Ничего подобного не знаю. \rСпросите еще что - нибуть.";
    }
    return report;
}

std::string SortButtonCaption(bool alphabetical) {
    return alphabetical ? "Сортировать по росту" : "Сортировать по алфавиту";
}

void SortListByLength(std::vector<Cp1251Word>& words) {
    // The stable sort keeps the order within one length, so a list sorted alphabetically before
    // stays alphabetical among words of equal length. The comparison must stay strict, as the sort
    // requires a strict order.
    std::stable_sort(words.begin(), words.end(),
                     [](const Cp1251Word& a, const Cp1251Word& b) { return a.size() > b.size(); });
}

void SortAlphabetically(std::vector<Cp1251Word>& words) {
    std::stable_sort(words.begin(), words.end(), [](const Cp1251Word& a, const Cp1251Word& b) {
        return alphabeticallyBefore(a.bytes(), b.bytes());
    });
}

// The number is the cell's place counted from 1, as in SearchPattern::cell. An empty cell's 0
// fails the capital test and is never converted to UTF-8.
std::string PatternCellSpokenName(int i, unsigned char letter) {
    return "Буква " + std::to_string(i) + ": " +
           (isCapitalLetter(letter) ? letterToUtf8(letter) : std::string("пусто"));
}

} // namespace vermo
