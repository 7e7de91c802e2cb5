// Word tables: loading dictionary files, lookups and the copy of the source dictionary.
#include "wordstore/WordTables.h"

#include "support/FakeHost.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vermo {
namespace {

using testing::cp;
using testing::cpWord;
using testing::dictionaryBytes;
using testing::FakeHost;
using testing::TempDir;

// Gives each test its own directory, host and tables. A second load() rewrites the same file and
// loads into the same tables, so a test can check what a reload replaces.
struct Loaded {
    TempDir dir;
    FakeHost host;
    WordTables tables;
    bool load(const Bytes& bytes) {
        dir.write(kWorkingDictionary, bytes);
        return LoadWordTables(tables, dir / kWorkingDictionary, host);
    }
};

TEST(LoadWordTables, RecordsInFileOrderTrailingPieceIgnored) {
    Loaded t;
    Bytes bytes = dictionaryBytes({"КОТ", "СЛОН"});
    bytes.push_back(0x03); // 31 bytes: the last one is no record
    // 31 bytes hold two whole 15-byte records (31 / 15 = 2, one byte over), and the progress
    // maximum below counts those records, not bytes.
    ASSERT_TRUE(t.load(bytes));
    EXPECT_EQ(t.tables.WordCount(3), 1);
    EXPECT_EQ(t.tables.WordCount(4), 1);
    EXPECT_EQ(t.tables.WordAt(3, 1), cp("КОТ"));
    EXPECT_EQ(t.tables.WordAt(4, 1), cp("СЛОН"));
    EXPECT_EQ(t.host.progressMaximum, 2);
    EXPECT_EQ(t.host.progressPosition, 2);
    EXPECT_FALSE(t.host.progressVisible);
    EXPECT_EQ(t.host.progressPlacements, 1);
}

TEST(LoadWordTables, SkipsBadLengthsAndLettersKeepsDuplicates) {
    Loaded t;
    Bytes bytes = dictionaryBytes({"КОТ", "ДОМ", "КОТ"});
    // ЛЁД stays unpatched: its length is fine, but it is skipped for Ё, which lies outside the run
    // from А to Я.
    Bytes bad = dictionaryBytes({"ЛЕС", "ЛУГ", "ЛЁД"});
    bad[0] = 2;   // length byte 2
    bad[15] = 15; // length byte 15
    bytes.insert(bytes.end(), bad.begin(), bad.end());
    Bytes random = dictionaryBytes({"РОГ"});
    random[2] = 0xF0; // decodes past Я
    bytes.insert(bytes.end(), random.begin(), random.end());
    ASSERT_TRUE(t.load(bytes));
    // Seven records go in and three survive: КОТ, ДОМ and the second КОТ, which keeps its own
    // index 3.
    EXPECT_EQ(t.tables.WordCount(3), 3);
    EXPECT_EQ(t.tables.WordAt(3, 3), cp("КОТ"));
    EXPECT_TRUE(ContainsWord(t.tables, cpWord("ДОМ")));
    EXPECT_FALSE(ContainsWord(t.tables, cpWord("РОГ")));
    EXPECT_FALSE(ContainsWord(t.tables, cpWord("ЛЕС")));
    // A skipped record must not turn up under another length either.
    for (int length = 4; length <= 14; ++length)
        EXPECT_EQ(t.tables.WordCount(length), 0);
}

TEST(LoadWordTables, FillerDoesNotMatter) {
    Loaded t;
    WordRecord a = WordRecord::make(cp("РЕКА"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    WordRecord b = WordRecord::make(
        cp("РЕКА"), {255, 254, 253, 252, 251, 250, 249, 248, 247, 246, 245, 244, 243, 242});
    // Both records spell РЕКА and differ only in filler, so they load as two equal words;
    // duplicates are not merged.
    Bytes bytes(2 * kWordRecordSize);
    std::copy(a.bytes.begin(), a.bytes.end(), bytes.begin());
    std::copy(b.bytes.begin(), b.bytes.end(), bytes.begin() + kWordRecordSize);
    ASSERT_TRUE(t.load(bytes));
    EXPECT_EQ(t.tables.WordCount(4), 2);
    EXPECT_EQ(t.tables.WordAt(4, 1), t.tables.WordAt(4, 2));
}

TEST(ContainsWord, LengthsOutsideTheTables) {
    Loaded t;
    ASSERT_TRUE(t.load(dictionaryBytes({"АБВГДЕЖЗИКЛМНО"})));
    // 14 letters is the longest length the tables hold; adding П makes 15, which must give a plain
    // false.
    EXPECT_TRUE(ContainsWord(t.tables, cpWord("АБВГДЕЖЗИКЛМНО")));
    EXPECT_FALSE(ContainsWord(t.tables, cpWord("АБВГДЕЖЗИКЛМНОП")));
    // ЯД is a valid two-letter word, yet ContainsWord denies it: two-letter words have a list of
    // their own, apart from the loaded tables.
    EXPECT_FALSE(ContainsWord(t.tables, cpWord("ЯД")));
    EXPECT_TRUE(isTwoLetterWord(cp("ЯД")));
    EXPECT_FALSE(isTwoLetterWord(cp("ЯБ")));
    EXPECT_EQ(TwoLetterWords().front(), cp("АД"));
    EXPECT_EQ(TwoLetterWords().back(), cp("ЯР"));
}

TEST(LoadWordTables, RandomBytesLoadSafely) {
    Loaded t;
    // 5000 whole records and a 7-byte tail that completes none.
    Bytes bytes(15 * 5000 + 7);
    // The fixed seed makes the same bytes on every run, so a failure can be repeated.
    std::uint32_t x = 12345;
    for (auto& b : bytes) {
        x = x * 1103515245 + 12345;
        // Takes bits 16 to 23, since the low bits of such a generator repeat with short periods.
        b = static_cast<unsigned char>(x >> 16);
    }
    ASSERT_TRUE(t.load(bytes));
    // Whatever was accepted must consist of bytes 0xC0 to 0xDF, А to Я in Windows-1251. The cast
    // matters because a signed char would make these values negative.
    for (int length = 3; length <= 14; ++length)
        for (int i = 1; i <= t.tables.WordCount(length); ++i)
            for (char c : t.tables.WordAt(length, i))
                ASSERT_TRUE(static_cast<unsigned char>(c) >= 0xC0 &&
                            static_cast<unsigned char>(c) <= 0xDF);
}

// A swap moves a word with its loaded place and tells only of a new order; a load, an
// appended word and an edit in place start the places afresh.
TEST(WordTablesPlaces, SwapsCarryTheLoadedPlacesAndContentChangesResetThem) {
    Loaded t;
    ASSERT_TRUE(t.load(dictionaryBytes({"КОТ", "ДОМ", "ЛЕС", "СЛОН"})));
    using Places = std::vector<std::uint32_t>;
    // Places count from 0, while WordAt and swapWords count from 1.
    EXPECT_EQ(t.tables.loadedPlaces(3), (Places{0, 1, 2}));
    const std::uint64_t generation = t.tables.generation();
    const std::uint64_t content = t.tables.contentGeneration();

    // ЛЕС, loaded at place 2, now stands first, so the places read 2, 1, 0.
    t.tables.swapWords(3, 1, 3);
    EXPECT_EQ(t.tables.WordAt(3, 1), cp("ЛЕС"));
    EXPECT_EQ(t.tables.WordAt(3, 3), cp("КОТ"));
    EXPECT_EQ(t.tables.WordAt(3, 2), cp("ДОМ"));
    EXPECT_EQ(t.tables.loadedPlaces(3), (Places{2, 1, 0}));
    // Swapping a word with itself must change nothing in the order.
    t.tables.swapWords(3, 2, 2);
    EXPECT_EQ(t.tables.loadedPlaces(3), (Places{2, 1, 0}));
    EXPECT_GT(t.tables.generation(), generation);
    // Swaps raise generation() only, so contentGeneration() still tells whether the set of words
    // is the same.
    EXPECT_EQ(t.tables.contentGeneration(), content);
    EXPECT_EQ(t.tables.loadedPlaces(4), (Places{0}));

    // The new word takes the next free place, 3, behind the swapped ones, which stay as they are.
    t.tables.appendWord(cp("ЛУГ"));
    EXPECT_EQ(t.tables.loadedPlaces(3), (Places{2, 1, 0, 3}));
    EXPECT_GT(t.tables.contentGeneration(), content);
    // Numbers the places again from the current order, without moving a word.
    t.tables.markReordered();
    EXPECT_EQ(t.tables.loadedPlaces(3), (Places{0, 1, 2, 3}));
    // Disturbs the order first, so that 0, 1 after the reload can only come from a reset.
    t.tables.swapWords(3, 1, 4);
    ASSERT_TRUE(t.load(dictionaryBytes({"КОТ", "ДОМ"})));
    EXPECT_EQ(t.tables.loadedPlaces(3), (Places{0, 1}));
    // СЛОН is absent from the second file, so its length must end up empty too.
    EXPECT_TRUE(t.tables.loadedPlaces(4).empty());
}

TEST(LoadWordTables, UnreadableFileLeavesTheTables) {
    Loaded t;
    ASSERT_TRUE(t.load(dictionaryBytes({"КОТ"})));
    std::uint64_t generation = t.tables.generation();
    std::filesystem::remove(t.dir / kWorkingDictionary);
    EXPECT_FALSE(LoadWordTables(t.tables, t.dir / kWorkingDictionary, t.host));
    // ASSERT stops the test here, before the lines below dereference a null pointer.
    ASSERT_NE(t.host.last(), nullptr);
    EXPECT_EQ(t.host.last()->kind, testing::Shown::Error);
    EXPECT_NE(t.host.last()->text.find("UserSpik.bd"), std::string::npos);
    EXPECT_EQ(t.tables.WordCount(3), 1);
    // An unchanged generation shows that the failed load did not touch the tables, not even to
    // refill them with the same words.
    EXPECT_EQ(t.tables.generation(), generation);
}

TEST(LoadWordTables, EmptyFileGivesEmptyTables) {
    Loaded t;
    // Loads a word first, so the zero count below proves that the old content was cleared. An
    // empty file counts as a successful load.
    ASSERT_TRUE(t.load(dictionaryBytes({"КОТ"})));
    ASSERT_TRUE(t.load({}));
    EXPECT_EQ(t.tables.WordCount(3), 0);
    EXPECT_FALSE(ContainsWord(t.tables, cpWord("КОТ")));
}

TEST(CopySourceDictionary, ByteEqualCopy) {
    TempDir dir;
    Bytes source = dictionaryBytes({"КОТ", "ПЁС"});
    source[14] = 0xAB; // filler is copied too
    // This extra byte completes no record and a load would ignore it, but the copy must keep it:
    // it works on bytes, not on parsed records.
    source.push_back(0x42);
    dir.write(kSourceDictionary, source);
    ASSERT_TRUE(CopySourceDictionary(dir.path()));
    EXPECT_EQ(dir.read(kWorkingDictionary), source);
}

} // namespace
} // namespace vermo
