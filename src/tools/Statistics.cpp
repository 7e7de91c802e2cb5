// Statistics: one pass over the first letters of each length's packed table.
#include "tools/Statistics.h"

#include "platform/Host.h"
#include "wordstore/WordTables.h"

namespace vermo {

namespace {

// Ъ (0xDA), Ы (0xDB) and Ь (0xDC) begin no word.
constexpr unsigned char kHardSign = 0xDA;
constexpr unsigned char kSoftSign = 0xDC;

std::string bracketed(const std::string& inner) {
    return "<" + inner + ">";
}

// Holds for bytes 0xC0..0xDF only; FillStatistics passes it what LetterOfRow gives for rows 1 to
// 29. А (0xC0) gives U+0410, whose top bits make 0xD0 and whose low six bits make 0x90.
std::string letterUtf8(unsigned char letter) {
    // А..Я are U+0410..U+042F: two UTF-8 bytes.
    unsigned code = 0x410u + (letter - 0xC0u);
    std::string out;
    out += static_cast<char>(0xC0u | (code >> 6));
    out += static_cast<char>(0x80u | (code & 0x3Fu));
    return out;
}

} // namespace

int FirstLetterRow(unsigned char letter) {
    if (letter < 0xC0 || letter > 0xDF)
        return 0;
    // The first run of letters has no gap, so the row is the distance from А plus one: Щ is 0xD9,
    // and 25 + 1 = 26.
    if (letter < kHardSign)
        return letter - 0xC0 + 1; // А = 1 .. Щ = 26
    if (letter <= kSoftSign)
        return 0;
    return letter - 0xDD + 27; // Э = 27, Ю = 28, Я = 29
}

// The inverse of FirstLetterRow: it steps over the same three signs, so row 26 gives 0xD9 (Щ) and
// row 27 gives 0xDD (Э). The 0 for a row outside is a byte that FirstLetterRow also maps to no
// row.
unsigned char LetterOfRow(int row) {
    if (row < 1 || row > kFirstLetterRows)
        return 0;
    if (row <= 26)
        return static_cast<unsigned char>(0xC0 + row - 1);
    return static_cast<unsigned char>(0xDD + row - 27);
}

StatisticsTable FillStatistics(const WordTables& tables, Host& host) {
    StatisticsTable table;
    bool badLetterShown = false;
    auto& cells = table.cells;
    cells[0][1] = "Сум.";
    cells[1][0] = "Сум.";
    cells[1][1] = "#######";

    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
        table.knownWords += tables.WordCount(length);
        // The two-letter words have no column in the table. They are added to the playable count
        // after the loop and never enter knownWords.
        if (length <= 9)
            table.playableWords += tables.WordCount(length);
    }
    table.playableWords += static_cast<long long>(TwoLetterWords().size());
    table.overallText =
        " \r     Количество играющих  слов: " + std::to_string(table.playableWords) +
        "\r     Количество известных слов: " + std::to_string(table.knownWords);
    cells[0][0] = std::to_string(table.knownWords);

    // Column and length differ by one: column 2 is headed <3> and column 13 is headed <14>.
    for (int column = kStatisticsFixed; column < kStatisticsColumns; ++column)
        cells[1][static_cast<std::size_t>(column)] = bracketed(std::to_string(column + 1));
    // Grid rows run one ahead of letter rows because two header rows come before them: grid row 2
    // shows letter row 1, А.
    for (int row = kStatisticsFixed; row < kStatisticsRows; ++row)
        cells[static_cast<std::size_t>(row)][1] = bracketed(letterUtf8(LetterOfRow(row - 1)));

    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
        const std::vector<char>& letters = tables.letters(length);
        const std::size_t step = static_cast<std::size_t>(length);
        // The table has no separators: each word takes exactly length bytes, so stepping by length
        // lands on first letters only.
        for (std::size_t at = 0; at < letters.size(); at += step) {
            auto first = static_cast<unsigned char>(letters[at]);
            int row = FirstLetterRow(first);
            if (row == 0) {
                // Such a word has no row; it is told once and left out of every row.
                if (!badLetterShown)
                    host.showMessage("Ошибочка " + std::to_string(first),
                                     "Фигня-с какая-та, а не буквы!");
                badLetterShown = true;
                continue;
            }
            // The letter row comes first and the length second. The step equals the length, at
            // most 14, which fits the 15 slots.
            ++table.counts[static_cast<std::size_t>(row)][step];
        }
        auto column = static_cast<std::size_t>(length - 1);
        for (int row = 1; row <= kFirstLetterRows; ++row)
            cells[static_cast<std::size_t>(row + 1)][column] =
                std::to_string(table.counts[static_cast<std::size_t>(row)][step]);
        // This total comes from WordCount and not from the rows, so words skipped above for their
        // first letter are still in it.
        cells[0][column] = std::to_string(tables.WordCount(length));
    }

    // The row sums need the counts of every length, so they wait until the loop over the lengths
    // is done.
    for (int row = 1; row <= kFirstLetterRows; ++row) {
        long long sum = 0;
        for (int length = kMinWordLength; length <= kMaxWordLength; ++length)
            sum += table.counts[static_cast<std::size_t>(row)][static_cast<std::size_t>(length)];
        cells[static_cast<std::size_t>(row + 1)][0] = std::to_string(sum);
    }
    return table;
}

// Undoes the shifts FillStatistics used for the headers: column 2, row 2 gives length 3 and А;
// column 13, row 30 gives length 14 and Я. The range check comes first, so a key always holds a
// length of 3 to 14 and a real letter.
std::optional<CellKey> CellOfStatistics(int column, int row) {
    if (column < kStatisticsFixed || column >= kStatisticsColumns || row < kStatisticsFixed ||
        row >= kStatisticsRows)
        return std::nullopt;
    return CellKey{column + 1, LetterOfRow(row - 1)};
}

std::vector<Cp1251Word> WordsOfCell(const WordTables& tables, int column, int row) {
    std::vector<Cp1251Word> words;
    std::optional<CellKey> key = CellOfStatistics(column, row);
    if (!key)
        return words;
    const std::vector<char>& letters = tables.letters(key->length);
    const std::size_t step = static_cast<std::size_t>(key->length);
    // The same walk as in FillStatistics, so for the same tables the number of words returned
    // equals the count shown in the cell.
    for (std::size_t at = 0; at < letters.size(); at += step)
        if (static_cast<unsigned char>(letters[at]) == key->letter)
            words.emplace_back(std::string(letters.data() + at, step));
    return words;
}

} // namespace vermo
