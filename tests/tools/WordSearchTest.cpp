// WordSearchTest: the three matching rules, the cell and edit rules, the scans over small word
// tables, the result texts and the order by length.
#include "tools/WordSearch.h"
#include "platform/Cp1251.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "wordstore/WordTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

namespace vermo {
namespace {

using vermo::testing::cp;

// A pattern from a UTF-8 text: one character per cell, "." an empty cell; the length is the
// text's number of cells unless given.
SearchPattern pattern(std::string_view cellsUtf8, int length = -1) {
    SearchPattern p;
    std::string bytes = cp(cellsUtf8);
    // One Windows-1251 byte fills one cell, so the text is converted before it is split. A dot
    // becomes 0, the mark of an empty cell. The text must not be longer than the pattern has
    // cells, as nothing checks it here.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        p.cells[i] = bytes[i] == '.' ? 0 : static_cast<unsigned char>(bytes[i]);
    // A length of its own lets a test put letters beyond the length, or a length beyond the
    // letters.
    p.length = length < 0 ? static_cast<int>(bytes.size()) : length;
    return p;
}

WordTables tables(std::initializer_list<std::string_view> words) {
    WordTables t;
    for (std::string_view w : words)
        t.appendWord(cp(w));
    return t;
}

// Back to UTF-8, so results can be compared with plain literals and a failed comparison prints
// text in the source's encoding.
std::vector<std::string> utf8(const std::vector<Cp1251Word>& words) {
    std::vector<std::string> out;
    for (const Cp1251Word& w : words)
        out.push_back(w.utf8());
    return out;
}

// One row for any of the three rules. The length is separate from the cells because letters past
// it have to be ignored.
struct RuleCase {
    const char* cells;
    int length;
    const char* word;
    bool expected;
};

TEST(WordSearchRules, MatchesPatternTakesOpenCellsAsAnyLetterAndOnlyThatLength) {
    // КИЛА and КАРТАМ fit the given letters К and А as far as these go but have four and six
    // letters, so length alone rejects them. In the last case the Я in cell 6 lies past length 5
    // and КОБРА still matches.
    const RuleCase cases[] = {
        {"К...А", 5, "КОБРА", true},
        {"К...А", 5, "КАРТА", true},
        {"К...А", 5, "КОБРЫ", false},
        {"К...А", 5, "ЛОДКА", false},
        {"К...А", 5, "КАРТАМ", false},
        {"К...А", 5, "КИЛА", false},
        {"....Т", 5, "СОКОТ", true},
        {"ДОМ", 3, "ДОМ", true},
        {"ДОМ", 3, "ДЫМ", false},
        // Cells beyond the length do not take part.
        {"К...АЯ", 5, "КОБРА", true},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(MatchesPattern(pattern(c.cells, c.length), cp(c.word)), c.expected)
            << c.cells << " " << c.word;
}

TEST(WordSearchRules, ContainsCombinationAnywhereInTheWordAsOneRun) {
    // ЯМЯ and КОРОТ hold the right letters but not side by side. "АНЯ" with length 2 searches for
    // АН alone, which is why БАНКА is found. A combination longer than the word cannot match.
    const RuleCase cases[] = {
        {"ЯЯ", 2, "ЗМЕЯЯД", true},   {"ЯЯ", 2, "ЯЯЯ", true},
        {"ЯЯ", 2, "ЯМЯ", false},     {"КОТ", 3, "КОТ", true},
        {"КОТ", 3, "ЭКОТИП", true},  {"КОТ", 3, "СКОТ", true},
        {"КОТ", 3, "КТО", false},    {"КОТ", 3, "КОРОТ", false},
        {"АН", 2, "НАН", true},      {"АНЯ", 2, "БАНКА", true},
        {"ПРОБА", 5, "ПРОБ", false}, {"", 0, "ДОМ", false}, // nothing given finds nothing
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(ContainsCombination(pattern(c.cells, c.length), cp(c.word)), c.expected)
            << c.cells << " " << c.word;
}

TEST(WordSearchRules, FitsLettersUsesEachGivenLetterOnce) {
    // Order is free, but each letter given can be spent once: ОКО needs two О, which КОТЫ lacks
    // and ООКТ has. Letters may be left over, as with ДВА from six.
    const RuleCase cases[] = {
        {"КОТЫ", 4, "КОТ", true},
        {"КОТЫ", 4, "ТОК", true},
        {"КОТЫ", 4, "КОТЫ", true},
        {"КОТЫ", 4, "КТО", true},
        {"КОТЫ", 4, "ОКО", false},
        {"КОТЫ", 4, "КОТЫК", false},
        {"КОТЫ", 4, "КИТ", false},
        {"ООКТ", 4, "ОКО", true},
        {"АБВГДЕ", 6, "ДВА", true},
        // Cells beyond the length (the track bar's position) give nothing.
        {"КОТЫЙ", 4, "ТЫК", true},
        {"КОТЫЙ", 4, "ЙОК", false},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(FitsLetters(pattern(c.cells, c.length), cp(c.word)), c.expected)
            << c.cells << " " << c.word;
}

TEST(WordSearchRules, ReadinessOrderAndEditRules) {
    // The crossword page needs one letter; the other two every cell up to the length.
    EXPECT_FALSE(SearchReady(SearchKind::Crossword, pattern(".....")));
    EXPECT_TRUE(SearchReady(SearchKind::Crossword, pattern("....А")));
    // The one letter stands in cell 6 while the length is 5, so it does not count and the search
    // is not ready.
    EXPECT_FALSE(SearchReady(SearchKind::Crossword, pattern(".....А", 5)));
    EXPECT_TRUE(SearchReady(SearchKind::Combination, pattern("ЯЯ")));
    // The third cell lies within the length and is empty; a gap in the middle or a length of 0
    // blocks the search just the same.
    EXPECT_FALSE(SearchReady(SearchKind::Combination, pattern("ЯЯ", 3)));
    EXPECT_FALSE(SearchReady(SearchKind::Anagram, pattern("КО.Ы")));
    EXPECT_FALSE(SearchReady(SearchKind::Anagram, pattern("", 0)));

    // For a combination or an anagram the cells are filled from the left. With А in cell 1, cell 2
    // may be clicked next but cell 3 may not; with nothing filled, cell 1 is the place to start.
    // The crossword takes letters in any order.
    EXPECT_TRUE(CellClickOutOfOrder(SearchKind::Combination, pattern("А.", 6), 3));
    EXPECT_FALSE(CellClickOutOfOrder(SearchKind::Combination, pattern("А.", 6), 2));
    EXPECT_FALSE(CellClickOutOfOrder(SearchKind::Anagram, pattern("", 6), 1));
    EXPECT_TRUE(CellClickOutOfOrder(SearchKind::Anagram, pattern("", 6), 2));
    EXPECT_FALSE(CellClickOutOfOrder(SearchKind::Crossword, pattern("", 6), 5));

    // The edit field's letters replace the cells from cell 1 and empty the rest.
    SearchPattern p = pattern("АБВГДЕ");
    // The length follows the number of letters typed, here from 6 down to 2, and the old В in cell
    // 3 must be gone. Cells count from 1 in cell().
    ApplyEditLetters(p, cp("ЖЗ"));
    EXPECT_EQ(p.length, 2);
    EXPECT_EQ(cp1251ToUtf8(p.run(14)), "ЖЗ");
    EXPECT_EQ(p.cell(3), 0);
    // A run ends at the first empty cell, so the Г after the gap is left out; the number passed
    // caps it, as the next check shows.
    EXPECT_EQ(cp1251ToUtf8(pattern("АБ.Г").run(14)), "АБ");
    EXPECT_EQ(cp1251ToUtf8(pattern("АБВГ").run(3)), "АБВ");

    // Latin keys of the Russian layout in either case, Cyrillic in either case; the rest dropped.
    EXPECT_EQ(cp1251ToUtf8(EditFieldLetters("q", 14)), "Й");
    // The keys R, j and n carry К, О and Т on the Russian layout, so text typed with the wrong
    // layout switched on still gives the word.
    EXPECT_EQ(cp1251ToUtf8(EditFieldLetters("Rjn", 14)), "КОТ");
    EXPECT_EQ(cp1251ToUtf8(EditFieldLetters("кот", 14)), "КОТ");
    EXPECT_EQ(EditFieldLetters("7 -!", 14), "");
    // Both ж and Ж come out as Ж, while ё, the digit and the euro sign vanish without leaving a
    // gap.
    EXPECT_EQ(cp1251ToUtf8(EditFieldLetters("ё1ж€Ж", 14)), "ЖЖ");
    EXPECT_EQ(cp1251ToUtf8(EditFieldLetters("абвгд", 3)), "АБВ");
}

TEST(WordSearchScans, PatternScanTakesOneLengthInTableOrder) {
    WordTables t = tables({"КОБРА", "КАРТА", "КОБРЫ", "КРА", "КАРТАМ", "КИРКА", "ЛОДКА"});
    vermo::testing::FakeHost host;
    std::vector<Cp1251Word> found = FindByPattern(t, pattern("К...А"), host);
    EXPECT_EQ(utf8(found), (std::vector<std::string>{"КОБРА", "КАРТА", "КИРКА"}));
    // The maximum is the number of five-letter words in the table, not of those found: seven words
    // less КРА and КАРТАМ.
    EXPECT_EQ(host.progressMaximum, 5);
    EXPECT_FALSE(host.progressVisible);
    // No word has eight letters, so the scan meets an empty length and returns nothing.
    EXPECT_TRUE(FindByPattern(t, pattern("К......А"), host).empty());
}

TEST(WordSearchScans, AllLengthScansRunFromLongestToShortest) {
    WordTables t = tables(
        {"ЗМЕЯЯД", "ДОМ", "ЯЯЯ", "ТОК", "КОТ", "КОТЫ", "ОКО", "ПОТОК", "ЗАЯЯКА", "КОЛОКОЛЬНЯЯЯЯЯ"});
    vermo::testing::FakeHost host;
    EXPECT_EQ(utf8(FindByCombination(t, pattern("ЯЯ"), host)),
              (std::vector<std::string>{"КОЛОКОЛЬНЯЯЯЯЯ", "ЗМЕЯЯД", "ЗАЯЯКА", "ЯЯЯ"}));
    // One progress step per length: 14 down to 3 makes 12.
    EXPECT_EQ(host.progressMaximum, 12);
    EXPECT_EQ(host.progressPosition, 12);
    EXPECT_EQ(utf8(FindByAnagram(t, pattern("КОТЫ"), host)),
              (std::vector<std::string>{"КОТЫ", "ТОК", "КОТ"}));
    // Four letters cannot form a longer word, yet the progress still ends at 12 as in a full scan.
    EXPECT_EQ(host.progressPosition, 12);
    EXPECT_TRUE(FindByAnagram(t, pattern("ЪЪЪЪ"), host).empty());
}

TEST(WordSearchScans, TheShippedDictionaryFindsKnownWords) {
    WordTables t;
    vermo::testing::FakeHost host;
    // The scans below would find nothing in tables that failed to load, so a failure ends the test
    // here.
    ASSERT_TRUE(LoadWordTables(t, std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0", host));
    auto has = [](const std::vector<Cp1251Word>& words, const char* word) {
        return std::find(words.begin(), words.end(), Cp1251Word(cp(word))) != words.end();
    };
    std::vector<Cp1251Word> anagram = FindByAnagram(t, pattern("КОТЫ"), host);
    EXPECT_TRUE(has(anagram, "КОТ"));
    EXPECT_TRUE(has(anagram, "ТОК"));
    // The exact list depends on the shipped file, so the test looks for a few known words and
    // checks a rule that every result must obey.
    for (const Cp1251Word& w : anagram)
        EXPECT_LE(w.size(), 4u);
    std::vector<Cp1251Word> crossword = FindByPattern(t, pattern("К...А"), host);
    EXPECT_TRUE(has(crossword, "КОБРА"));
    for (const Cp1251Word& w : crossword)
        EXPECT_TRUE(w.size() == 5 && w.bytes().front() == cp("К")[0] &&
                    w.bytes().back() == cp("А")[0]);
}

TEST(WordSearchReport, TextsAndTheSortingButton) {
    FoundReport some = ReportFound(SearchKind::Combination, 27);
    // The \r is the line break within the shown text, and the space before it belongs to the text.
    EXPECT_EQ(some.text, "Количество найденных \rслов - 27");
    EXPECT_TRUE(some.sortEnabled);
    // Crossword results all have the pattern's length, so ordering them by length would change
    // nothing; the button stays off even with 27 words. With no words found it is off as well.
    EXPECT_FALSE(ReportFound(SearchKind::Crossword, 27).sortEnabled);
    FoundReport none = ReportFound(SearchKind::Anagram, 0);
    EXPECT_EQ(none.text, "Ничего подобного не знаю. \rСпросите еще что - нибуть.");
    EXPECT_FALSE(none.sortEnabled);
    EXPECT_EQ(SortButtonCaption(true), "Сортировать по росту");
    EXPECT_EQ(SortButtonCaption(false), "Сортировать по алфавиту");
}

TEST(WordSearchReport, SortByLengthKeepsTheOrderAmongEqualLengths) {
    std::vector<Cp1251Word> words;
    // The words start in alphabetical order. АБВ, БОР and ДОМ share length 3, so a sort that did
    // not keep equal lengths in order could swap them.
    for (const char* w : {"АБВ", "АБВГДЕЖ", "БОР", "ВОЛНА", "ГОРНИСТ", "ДОМ", "ЯЩИК"})
        words.emplace_back(cp(w));
    SortListByLength(words);
    // Longest first: 7, 7, 5, 4, then three words of 3. The alphabetical sort afterwards brings
    // back the starting order.
    EXPECT_EQ(utf8(words), (std::vector<std::string>{"АБВГДЕЖ", "ГОРНИСТ", "ВОЛНА", "ЯЩИК", "АБВ",
                                                     "БОР", "ДОМ"}));
    SortAlphabetically(words);
    EXPECT_EQ(utf8(words), (std::vector<std::string>{"АБВ", "АБВГДЕЖ", "БОР", "ВОЛНА", "ГОРНИСТ",
                                                     "ДОМ", "ЯЩИК"}));
    // An empty result list must pass through the sort unharmed.
    std::vector<Cp1251Word> empty;
    SortListByLength(empty);
    EXPECT_TRUE(empty.empty());
}

} // namespace
} // namespace vermo
