// Statistics: first-letter rows, the table's cells and sums, the words of a cell, a bad letter.
#include "tools/Statistics.h"

#include "platform/Cp1251.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "wordstore/WordTables.h"

#include <gtest/gtest.h>

namespace vermo {
namespace {

using testing::cp;

// Cyrillic letters lie above 0x7F in Windows-1251, so where char is signed the byte would come out
// negative: "А" is 0xC0, which is 192 here and -64 as a signed char. The text must hold at least
// one letter, and whatever follows the first is ignored.
unsigned char letter(const char* utf8) {
    return static_cast<unsigned char>(cp(utf8)[0]);
}

// Words go in one by one in the order given and a repeated word is appended again; the counts and
// the table order checked below rest on both.
WordTables tablesOf(std::initializer_list<const char*> words) {
    WordTables tables;
    for (const char* w : words)
        tables.appendWord(cp(w));
    return tables;
}

TEST(FirstLetterRow, TwentyNineRowsWithoutTheSigns) {
    // Rows follow the alphabet from А = 1 to Щ = 26, then Э takes 27 because Ъ, Ы and Ь have no
    // row. In code terms Э is 0xDD, the 30th letter from 0xC0, less the three signs. Й has a row
    // of its own, while Ё and small letters give 0.
    struct Case {
        const char* letter;
        int row;
    } cases[] = {{"А", 1}, {"Б", 2},  {"Й", 10}, {"К", 11}, {"Щ", 26}, {"Ъ", 0}, {"Ы", 0},
                 {"Ь", 0}, {"Э", 27}, {"Ю", 28}, {"Я", 29}, {"а", 0},  {"Ё", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FirstLetterRow(letter(c.letter)), c.row) << c.letter;
    EXPECT_EQ(FirstLetterRow('A'), 0);
    // LetterOfRow must undo FirstLetterRow for every row; 0 and 30, the numbers just outside the
    // range, give the zero byte.
    for (int row = 1; row <= kFirstLetterRows; ++row)
        EXPECT_EQ(FirstLetterRow(LetterOfRow(row)), row);
    EXPECT_EQ(LetterOfRow(0), 0);
    EXPECT_EQ(LetterOfRow(30), 0);
}

TEST(FillStatistics, EmptyDictionaryShowsZerosAndTheTwoLetterWords) {
    WordTables tables;
    testing::FakeHost host;
    std::optional<StatisticsTable> table = FillStatistics(tables, host);
    ASSERT_TRUE(table);
    // Cells are addressed row first. Row 0 and column 0 hold the sums, row 1 and column 1 the
    // headings. A column stands for the word length less one, so column 2 is headed "<3>" and
    // column 13 "<14>"; letters start at row 2.
    const auto& cells = table->cells;
    EXPECT_EQ(cells[0][0], "0");
    EXPECT_EQ(cells[0][1], "Сум.");
    EXPECT_EQ(cells[1][0], "Сум.");
    EXPECT_EQ(cells[1][1], "#######");
    EXPECT_EQ(cells[1][2], "<3>");
    EXPECT_EQ(cells[1][13], "<14>");
    EXPECT_EQ(cells[2][1], "<А>");
    EXPECT_EQ(cells[27][1], "<Щ>");
    EXPECT_EQ(cells[28][1], "<Э>");
    EXPECT_EQ(cells[30][1], "<Я>");
    // Everything outside the heading row and heading column must read "0", the sums included, not
    // an empty string: the later tests pass such cells to std::stoll, which throws on text without
    // a number.
    for (int row = 0; row < kStatisticsRows; ++row)
        for (int column = 0; column < kStatisticsColumns; ++column)
            if (row != 1 && column != 1) {
                EXPECT_EQ(cells[row][column], "0") << row << "," << column;
            }
    EXPECT_EQ(table->playableWords, 17);
    EXPECT_EQ(table->overallText, " \r     Количество играющих  слов: 17\r"
                                  "     Количество известных слов: 0");
    EXPECT_TRUE(host.shown.empty());
}

TEST(FillStatistics, CountsByLengthAndLetterWithSumsThatAgree) {
    WordTables tables = tablesOf({"КОТ", "КИТ", "ЖАБА", "ЖЕЛУДЬ", "ЖАБОТ", "ЖИЛЕТ", "ЖИЛЕТ",
                                  "ЯБЛОКО", "АБВГДЕЖЗИЙКЛМН", "ЭХОЛОТ", "ЩУКА"});
    testing::FakeHost host;
    std::optional<StatisticsTable> table = FillStatistics(tables, host);
    ASSERT_TRUE(table);
    const auto& cells = table->cells;
    // The table row of a letter is its row number + 1.
    EXPECT_EQ(cells[11 + 1][2], "2"); // three letters, К
    EXPECT_EQ(cells[7 + 1][4], "3");  // five letters, Ж: ЖАБОТ and ЖИЛЕТ twice
    EXPECT_EQ(cells[7 + 1][0], "5");  // Ж over all lengths
    EXPECT_EQ(cells[29 + 1][5], "1"); // six letters, Я
    EXPECT_EQ(cells[27 + 1][5], "1"); // six letters, Э
    EXPECT_EQ(cells[26 + 1][3], "1"); // four letters, Щ
    EXPECT_EQ(cells[1 + 1][13], "1"); // fourteen letters, А
    // Eleven words were appended and all are counted, ЖИЛЕТ twice. The playable count takes ten of
    // them and adds the same 17 that an empty dictionary shows.
    EXPECT_EQ(cells[0][0], "11");
    EXPECT_EQ(table->knownWords, 11);
    EXPECT_EQ(table->playableWords, 10 + 17);

    long long columnZero = 0;
    // Both loops start at 2 to pass over the sums and the headings, since "<3>" is no number. Each
    // column is added up over the letters and compared with its sum in row 0.
    for (int column = 2; column < kStatisticsColumns; ++column) {
        long long sum = 0;
        for (int row = 2; row < kStatisticsRows; ++row)
            sum += std::stoll(cells[row][column]);
        EXPECT_EQ(std::to_string(sum), cells[0][column]) << column;
    }
    // The letter sums in column 0 must reach the same corner cell: А 1, Ж 5, К 2, Щ 1, Э 1 and Я 1
    // make 11.
    for (int row = 2; row < kStatisticsRows; ++row)
        columnZero += std::stoll(cells[row][0]);
    EXPECT_EQ(std::to_string(columnZero), cells[0][0]);
}

TEST(FillStatistics, ShippedDictionarySumsAgree) {
    WordTables tables;
    testing::FakeHost host;
    ASSERT_TRUE(LoadWordTables(tables, std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0", host));
    std::optional<StatisticsTable> table = FillStatistics(tables, host);
    ASSERT_TRUE(table);
    long long total = 0;
    // This adds along the rows, the direction the previous test leaves out, so each letter's sum
    // is checked against its lengths.
    for (int row = 2; row < kStatisticsRows; ++row) {
        long long rowSum = 0;
        for (int column = 2; column < kStatisticsColumns; ++column)
            rowSum += std::stoll(table->cells[row][column]);
        EXPECT_EQ(std::to_string(rowSum), table->cells[row][0]);
        total += rowSum;
    }
    // A table of zeros would pass every comparison of sums, so the total must also be large.
    EXPECT_GT(total, 10000);
    EXPECT_EQ(std::to_string(total), table->cells[0][0]);
}

TEST(FillStatistics, WordsBeginningWithASignAreToldOnceAndCountedInNoRow) {
    // Three of the five three-letter words begin with a sign, and they stand between good ones, so
    // the scan has to go on after meeting them.
    WordTables tables = tablesOf({"КОТ", "ЫХХ", "ЖАБА", "ЬЮЮ", "КИТ", "ЪЕЛ"});
    testing::FakeHost host;
    StatisticsTable table = FillStatistics(tables, host);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].kind, testing::Shown::Message);
    EXPECT_EQ(host.shown[0].caption, "Ошибочка 219");
    EXPECT_EQ(host.shown[0].text, "Фигня-с какая-та, а не буквы!");
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(table.cells[11 + 1][2], "2"); // the words after the bad ones are counted
    EXPECT_EQ(table.cells[7 + 1][3], "1");
    long long rows = 0;
    for (int row = 2; row < kStatisticsRows; ++row)
        rows += std::stoll(table.cells[row][2]);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(table.cells[0][2], "5"); // the length's own count still holds every word
}

TEST(WordsOfCell, TheWordsOfOneLengthAndLetterInTableOrder) {
    WordTables tables = tablesOf({"ЖИЛЕТ", "ЖАБА", "ЖАБОТ", "КОБРА", "ЖИЛЕТ", "ЖУК"});
    // The arguments are column, then row, the reverse of the cells' indexing. Column 4 means five
    // letters and row 8 is Ж, so ЖАБА drops out by length and КОБРА by letter.
    auto words = WordsOfCell(tables, 4, 7 + 1); // five letters, Ж
    EXPECT_EQ(words, (std::vector<Cp1251Word>{testing::cpWord("ЖИЛЕТ"), testing::cpWord("ЖАБОТ"),
                                              testing::cpWord("ЖИЛЕТ")}));
    EXPECT_EQ(WordsOfCell(tables, 2, 7 + 1), std::vector<Cp1251Word>{testing::cpWord("ЖУК")});
    // Sums, headings and places past the table hold no words: column 14 would mean fifteen
    // letters, and row 31 would be letter row 30, which has no letter.
    for (auto [column, row] : {std::pair{1, 8}, {0, 8}, {4, 1}, {4, 0}, {14, 8}, {4, 31}})
        EXPECT_TRUE(WordsOfCell(tables, column, row).empty()) << column << "," << row;
}

} // namespace
} // namespace vermo
