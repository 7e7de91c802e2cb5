// The shipped source dictionary: well-formed records, no duplicates, everyday nouns present.
#include "platform/RecordFile.h"
#include "support/TempDir.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace vermo {
namespace {

TEST(ShippedDictionary, WellFormedUniqueSortedAndUseful) {
    ReadResult read = readWholeFile(std::filesystem::path(VERMO_DATA_DIR) / kSourceDictionary);
    ASSERT_TRUE(read.status.ok) << read.status.error;
    ASSERT_EQ(read.bytes.size() % kWordRecordSize, 0u);

    std::set<std::string> words;
    std::string previous;
    std::array<int, kMaxWordLength + 1> perLength{};
    for (std::size_t at = 0; at < read.bytes.size(); at += kWordRecordSize) {
        std::string word = decodeWordRecord(read.bytes.data() + at);
        ASSERT_FALSE(word.empty()) << "record " << at / kWordRecordSize;
        ASSERT_TRUE(words.insert(word).second) << "duplicate at record " << at / kWordRecordSize;
        ASSERT_LT(previous, word) << "out of order at record " << at / kWordRecordSize;
        previous = word;
        ++perLength[word.size()];
    }
    EXPECT_GE(words.size(), 30000u);
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length)
        EXPECT_GT(perLength[static_cast<std::size_t>(length)], 0) << length;

    for (const char* noun :
         {"ДОМ", "КОТ", "ОГОНЬ", "ВЕТЕР", "ДЕНЬ", "ВРЕМЯ", "ДОЧЬ", "РОТ", "УХО", "СОБАКА", "БАЛДА",
          "ДЕРЕВО", "КНИГА", "СЛОВО", "ЛОШАДЬ", "ОКНО", "РЕКА", "ГОРОД"})
        EXPECT_EQ(words.count(testing::cp(noun)), 1u) << noun;
    for (const char* notNoun : {"КРАСНЫЙ", "ИДТИ", "ДОМА", "КНИГИ", "ОКНАМИ"})
        EXPECT_EQ(words.count(testing::cp(notNoun)), 0u) << notNoun;

    // The search pages' help shows what they find with words in «» — each must
    // be a dictionary word, or the help promises a result the page cannot give.
    // «ПРОБЕЛ» names the key of the letter window, and «ОКО» is the combination
    // searched for, not a result.
    for (const char* help : {"Po32.txt", "Po33.txt"}) {
        ReadResult text = readWholeFile(std::filesystem::path(VERMO_DATA_DIR) / help);
        ASSERT_TRUE(text.status.ok) << help;
        const std::string bytes(text.bytes.begin(), text.bytes.end());
        int examples = 0;
        for (std::size_t open = bytes.find('\xAB'); open != std::string::npos;
             open = bytes.find('\xAB', open + 1)) {
            const std::size_t close = bytes.find('\xBB', open);
            ASSERT_NE(close, std::string::npos) << help;
            const std::string quoted = bytes.substr(open + 1, close - open - 1);
            const bool capitals =
                quoted.size() >= 3 && std::all_of(quoted.begin(), quoted.end(), [](char c) {
                    return static_cast<unsigned char>(c) >= 0xC0 &&
                           static_cast<unsigned char>(c) <= 0xDF;
                });
            if (!capitals || quoted == testing::cp("ПРОБЕЛ") || quoted == testing::cp("ОКО"))
                continue;
            ++examples;
            EXPECT_EQ(words.count(quoted), 1u) << help << " at byte " << open;
        }
        EXPECT_GT(examples, 0) << help;
    }
}

} // namespace
} // namespace vermo
