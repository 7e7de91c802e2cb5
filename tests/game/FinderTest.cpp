// Grid word finder: the order of moves on small boards, the result file, and the fast finder
// against the plain one on boards from play.
#include "game/Finder.h"

#include "LiteralFinder.h"
#include "game/FoundMoves.h"
#include "game/Game.h"
#include "game/LetterChooser.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"
#include "platform/Runtime.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "wordstore/WordTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace vermo {
namespace {

using testing::cp;
using testing::FakeHost;
using testing::TempDir;

struct FinderFixture : ::testing::Test {
    TempDir dir;
    FakeHost host;
    FixedClock clock;
    Random random{42};
    Runtime runtime{host, clock, random, dir.path()};
    WordTables tables;
    FinderWords words;
    MoveFinder finder{tables};

    void addWords(std::initializer_list<std::string_view> list) {
        for (std::string_view w : list)
            tables.appendWord(cp(w));
    }
    void loadShipped() {
        ASSERT_TRUE(
            LoadWordTables(tables, std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0", host));
    }
    static Board board(std::string_view text) {
        auto parsed = ParseBoardText(text);
        EXPECT_TRUE(parsed.has_value()) << text;
        return parsed.value_or(Board{});
    }
    // One search run; the moves read back from the result file (which is then removed).
    std::vector<MoveRecord> run(const Board& b, int longest, int shortest, int order,
                                PatternFits fits = PatternFits::FirstNew) {
        finder.setFixedScanOrder(order);
        EXPECT_TRUE(RunFinderSearch(finder, longest, shortest, b, words, runtime, fits));
        FoundMoves found = ReadFoundMoves(dir.path());
        removeFile(dir / kFoundMovesFile);
        return found.moves;
    }
};

MoveRecord move(int length, int row, int column, std::string_view letter, std::string_view word) {
    return {length, row, column, static_cast<unsigned char>(cp(letter)[0]), cp(word)};
}

// The game's master and the combinations page search alike: the indicator from 0 of the
// caller's maximum, the finder's position back at 0 whatever the last search left, one step per
// empty start cell of each length from 4 up; the moves are those of the plain search run.
TEST_F(FinderFixture, ABoardSearchShowsItsProgressFromZeroAndFindsWhatTheRunFinds) {
    addWords({"СКОТ", "КОТЫ", "КОТИК", "ЭКОТ"});
    const Board b = board("...../...../.КОТ./...../.....");
    const std::vector<MoveRecord> plain = run(b, 5, 3, 2, PatternFits::EveryNew);
    ASSERT_FALSE(plain.empty());
    finder.progressPosition = 1000;
    host.progressPosition = 1000;
    ASSERT_TRUE(SearchBoard(
        finder, {.progressMaximum = 77, .longest = 5, .shortest = 3, .fits = PatternFits::EveryNew},
        b, words, runtime));
    EXPECT_EQ(host.progressMaximum, 77);
    EXPECT_EQ(finder.progressPosition, 22 * 2);
    EXPECT_EQ(host.progressPosition, 22 * 2);
    EXPECT_EQ(ReadFoundMoves(dir.path()).moves, plain);
    EXPECT_EQ(words.FoundWords.size(), 0u);
}

TEST_F(FinderFixture, AWordThatFitsTwiceIsRecordedAtTheFirstPlaceOfTheScanOrder) {
    addWords({"КОТ"});
    Board b = board("...../...../.ОТ../...../.....");
    // (2,2) above О and (4,2) below it both read ".ОТ"; (3,1) would too, but comes later.
    const struct {
        int order;
        int row;
    } cases[] = {{1, 2}, {2, 2}, {3, 4}, {4, 4}};
    for (const auto& c : cases) {
        std::vector<MoveRecord> moves = run(b, 3, 3, c.order);
        EXPECT_EQ(moves, (std::vector<MoveRecord>{move(3, c.row, 2, "К", "КОТ")})) << c.order;
    }
}

TEST_F(FinderFixture, ARepeatedPatternTakesTheNextNewWordAndUsedWordsNeverComeOut) {
    addWords({"КИТ", "КОТ", "ТОК"});
    // The only start cell is between К and Т: (К,Т) gives "К.Т" and its mirror "Т.К", then
    // (Т,К) gives "Т.К" and "К.Т" again.
    Board b = board("ЪЪЪЪЪ/ЪЪЪЪЪ/К.ТЪЪ/ЪЪЪЪЪ/ЪЪЪЪЪ");
    EXPECT_EQ(run(b, 3, 3, 1),
              (std::vector<MoveRecord>{move(3, 3, 2, "И", "КИТ"), move(3, 3, 2, "О", "ТОК"),
                                       move(3, 3, 2, "О", "КОТ")}));
    words.UsedWords.add(cp("КИТ"));
    EXPECT_EQ(run(b, 3, 3, 1),
              (std::vector<MoveRecord>{move(3, 3, 2, "О", "КОТ"), move(3, 3, 2, "О", "ТОК")}));
}

TEST_F(FinderFixture, EveryNewFitOfAPatternComesOutInTableOrderWhenAskedFor) {
    addWords({"КИТ", "КОТ", "ТОК", "КАТ", "ТИК"});
    Board b = board("ЪЪЪЪЪ/ЪЪЪЪЪ/К.ТЪЪ/ЪЪЪЪЪ/ЪЪЪЪЪ");
    // "К.Т" takes all three of its words, then its mirror "Т.К" both of its; the repeats of the
    // two patterns find nothing new.
    EXPECT_EQ(run(b, 3, 3, 1, PatternFits::EveryNew),
              (std::vector<MoveRecord>{move(3, 3, 2, "И", "КИТ"), move(3, 3, 2, "О", "КОТ"),
                                       move(3, 3, 2, "А", "КАТ"), move(3, 3, 2, "О", "ТОК"),
                                       move(3, 3, 2, "И", "ТИК")}));
    // The master's way: one word per occurrence of a pattern, so КАТ stays unfound.
    EXPECT_EQ(run(b, 3, 3, 1),
              (std::vector<MoveRecord>{move(3, 3, 2, "И", "КИТ"), move(3, 3, 2, "О", "ТОК"),
                                       move(3, 3, 2, "И", "ТИК"), move(3, 3, 2, "О", "КОТ")}));
    words.UsedWords.add(cp("КОТ"));
    EXPECT_EQ(run(b, 3, 3, 1, PatternFits::EveryNew),
              (std::vector<MoveRecord>{move(3, 3, 2, "И", "КИТ"), move(3, 3, 2, "А", "КАТ"),
                                       move(3, 3, 2, "О", "ТОК"), move(3, 3, 2, "И", "ТИК")}));
}

TEST_F(FinderFixture, EachPathTriesItsMirrorBeforeTheNextPath) {
    addWords({"ДОТ", "КОМ"});
    // Up the path reads ".ОК" (its mirror "КО." fits КОМ); down it reads ".ОТ" (fits ДОТ).
    Board b = board("ЪКЪЪЪ/ЪОЪЪЪ/Ъ.ЪЪЪ/ЪОЪЪЪ/ЪТЪЪЪ");
    EXPECT_EQ(run(b, 3, 3, 1),
              (std::vector<MoveRecord>{move(3, 3, 2, "М", "КОМ"), move(3, 3, 2, "Д", "ДОТ")}));
}

TEST_F(FinderFixture, ASymmetricPatternIsSearchedTwiceForEachOrderOfThePair) {
    addWords({"ОКО", "ОНО", "ОВО", "ОРО", "ОДО"});
    Board b = board("ЪЪЪЪЪ/ЪОЪЪЪ/Ъ.ЪЪЪ/ЪОЪЪЪ/ЪЪЪЪЪ");
    // "О.О" forward and mirrored for (up, down), then again for (down, up).
    EXPECT_EQ(run(b, 3, 3, 1),
              (std::vector<MoveRecord>{move(3, 3, 2, "К", "ОКО"), move(3, 3, 2, "Н", "ОНО"),
                                       move(3, 3, 2, "В", "ОВО"), move(3, 3, 2, "Р", "ОРО")}));
}

TEST_F(FinderFixture, ArmsNeverPassThroughTheOtherArmsFirstCell) {
    // From (3,3) with A = К (3,2) and B = Т (2,3), the second arm runs Т (2,2) and then could
    // only return to A: "К.ТТК" is no path, while "К.ТТЪ" is.
    addWords({"КОТТК", "КОТТЪ"});
    Board b = board("ЪЪЪЪЪ/ЪТТЪЪ/ЪК.ЪЪ/ЪЪЪЪЪ/ЪЪЪЪЪ");
    std::vector<MoveRecord> moves = run(b, 5, 5, 1);
    EXPECT_EQ(moves, (std::vector<MoveRecord>{move(5, 3, 3, "О", "КОТТЪ")}));
    literal::LiteralFinder plain(b, tables);
    plain.run(5, 5, random, 1);
    EXPECT_EQ(plain.moves, moves);
}

TEST_F(FinderFixture, TwoLetterMovesComeFromTheSeventeenWordsOnly) {
    addWords({"АЛИ", "ЛАД", "БАР"});
    Board b = board("...../...../БАЛДА/...../.....");
    std::vector<MoveRecord> moves = run(b, 2, 2, 1);
    ASSERT_GE(moves.size(), 2u);
    // (2,2) above А: ".А" fits ПА, its mirror "А." fits АД.
    EXPECT_EQ(moves[0], move(2, 2, 2, "П", "ПА"));
    EXPECT_EQ(moves[1], move(2, 2, 2, "Д", "АД"));
    for (const MoveRecord& m : moves)
        EXPECT_TRUE(isTwoLetterWord(m.word)) << cp1251ToUtf8(m.word);
}

TEST_F(FinderFixture, TheStartWordAloneGivesMovesInRowsTwoAndFourOnly) {
    loadShipped();
    std::vector<MoveRecord> moves = run(board("...../...../БАЛДА/...../....."), 10, 2, 0);
    ASSERT_FALSE(moves.empty());
    for (const MoveRecord& m : moves)
        EXPECT_TRUE(m.row == 2 || m.row == 4) << m.row << " " << cp1251ToUtf8(m.word);
}

TEST_F(FinderFixture, NoReachableEmptyCellWritesNoFile) {
    loadShipped();
    for (std::string_view text :
         {"...../...../...../...../.....", "БАЛДА/КОРОВ/БАЛДА/КОРОВ/БАЛДА"}) {
        finder.setFixedScanOrder(1);
        EXPECT_TRUE(RunFinderSearch(finder, 10, 2, board(text), words, runtime));
        EXPECT_FALSE(fileExists(dir / kFoundMovesFile)) << text;
        EXPECT_FALSE(ReadFoundMoves(dir.path()).found);
    }
}

// A result file that cannot be written stops the search; the finder tells why, once.
TEST_F(FinderFixture, AFailedWriteOfTheResultFileIsReportedOnceAndStopsTheSearch) {
    addWords({"КОТ", "ЛОТОК", "КОТИК"});
    finder.setFixedScanOrder(1);
    setWriteFaultForTesting(
        [](const std::filesystem::path& p) { return p.filename() == kFoundMovesFile; });
    IoStatus status =
        RunFinderSearch(finder, 6, 3, board("...../...../.ОТ../...../....."), words, runtime);
    setWriteFaultForTesting(nullptr);
    EXPECT_FALSE(status);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].kind, testing::Shown::Error);
    EXPECT_EQ(host.shown[0].text, status.error);
    EXPECT_NE(status.error.find(kFoundMovesFile), std::string::npos);
    EXPECT_EQ(ReadFoundMoves(dir.path()).moves.size(), 0u) << "the torn first record is skipped";
}

TEST_F(FinderFixture, RecordsAreNineteenBytesAndProgressStepsPerStartCellFromFourLetters) {
    addWords({"КОТ", "ЛОТОК"});
    Board b = board("...../...../.ОТ../...../.....");
    finder.setFixedScanOrder(1);
    finder.progressPosition = 3;
    ASSERT_TRUE(RunFinderSearch(finder, 5, 3, b, words, runtime));
    // 23 empty cells, two passes (5 and 4 letters) that step the indicator.
    EXPECT_EQ(host.progressPosition, 3 + 2 * 23);
    EXPECT_GT(host.pumps, 0);
    EXPECT_EQ(words.FoundWords.size(), 0u);
    Bytes bytes = dir.read(kFoundMovesFile);
    ASSERT_EQ(bytes.size(), kMoveRecordSize);
    std::string kot = cp("КОТ");
    Bytes expected = {3,
                      2,
                      2,
                      static_cast<unsigned char>(kot[0]),
                      3,
                      static_cast<unsigned char>(kot[0]),
                      static_cast<unsigned char>(kot[1]),
                      static_cast<unsigned char>(kot[2]),
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      0};
    EXPECT_EQ(bytes, expected);
}

TEST_F(FinderFixture, IsNewWordForThePlayerAlsoRemembersTheWordForTheGame) {
    EXPECT_TRUE(IsNewWord(words, cp("КОТ"), false));
    EXPECT_FALSE(IsNewWord(words, cp("КОТ"), false));
    words.FoundWords.clear();
    EXPECT_FALSE(IsNewWord(words, cp("КОТ"), true));
    EXPECT_TRUE(IsNewWord(words, cp("ТОК"), true));
    EXPECT_FALSE(words.UsedWords.contains(cp("ТОК")));
    // The lists have no fixed capacity.
    for (int i = 0; i < 800; ++i)
        EXPECT_TRUE(IsNewWord(words, "W" + std::to_string(i), true));
    EXPECT_EQ(words.FoundWords.size(), 801u);
}

// Boards of real play, from the opening to a nearly full board.
const char* const kPlayedBoards[] = {
    "...../...../БАЛДА/...../.....", "...../..Н../БАЛДА/.Р.../.....",
    "...../.ОНА./БАЛДА/.РЕК./..Т..", "..С../ТОНАЛ/БАЛДА/ОРЕКА/..ТЫ.",
    ".ЛСТ./ТОНАЛ/БАЛДА/ОРЕКА/П.ТЫР", "ОЛСТ./ТОНАЛ/БАЛДА/ОРЕКА/ПОТЫР",
};

TEST_F(FinderFixture, FastAndPlainFindersAgreeOnPlayedBoards) {
    loadShipped();
    int order = 0;
    for (const char* text : kPlayedBoards) {
        Board b = board(text);
        order = order % 4 + 1;
        {
            literal::LiteralFinder plain(b, tables);
            plain.usedWords = {cp("БАЛДА")};
            plain.run(9, 2, random, order);
            words.UsedWords.clear();
            words.UsedWords.add(cp("БАЛДА"));
            EXPECT_EQ(run(b, 9, 2, order), plain.moves) << text << " order " << order;
            // The list in memory is the file's, and the search leaves no found word behind.
            EXPECT_EQ(SearchInMemory(finder, 9, 2, order, b, words), plain.moves) << text;
            EXPECT_EQ(words.FoundWords.size(), 0u);
            EXPECT_FALSE(std::filesystem::exists(dir / kFoundMovesFile));
        }
    }
}

TEST_F(FinderFixture, FastAndPlainFindersAgreeOnEveryFitFromTenLettersDown) {
    loadShipped();
    const char* const boards[] = {kPlayedBoards[0], kPlayedBoards[2], kPlayedBoards[3],
                                  kPlayedBoards[5]};
    int order = 0;
    for (const char* text : boards) {
        Board b = board(text);
        order = order % 4 + 1;
        literal::LiteralFinder plain(b, tables);
        plain.everyFit = true;
        plain.usedWords = {cp("БАЛДА")};
        plain.run(10, 2, random, order);
        words.UsedWords.clear();
        words.UsedWords.add(cp("БАЛДА"));
        std::vector<MoveRecord> every = run(b, 10, 2, order, PatternFits::EveryNew);
        EXPECT_EQ(every, plain.moves) << text << " order " << order;
        EXPECT_EQ(SearchInMemory(finder, 10, 2, order, b, words, PatternFits::EveryNew),
                  plain.moves)
            << text;
        // Nothing the master could find is missing, and no word comes twice.
        std::set<std::string> listed;
        for (const MoveRecord& m : every)
            EXPECT_TRUE(listed.insert(m.word).second) << cp1251ToUtf8(m.word);
        for (const MoveRecord& m : run(b, 10, 2, order))
            EXPECT_TRUE(listed.count(m.word)) << cp1251ToUtf8(m.word);
    }
}

// Every placement: each word the board allows through a new letter, at each cell and with each
// letter it can take there, once; checked against placing every letter of every word at every
// empty cell and tracing the word through it.
TEST_F(FinderFixture, EveryPlacementListsEachMoveOfTheBoardOnce) {
    loadShipped();
    using Move = std::tuple<int, int, unsigned char, std::string>;
    for (const char* text : {kPlayedBoards[2], kPlayedBoards[4]}) {
        const Board b = board(text);
        words.UsedWords.clear();
        words.UsedWords.add(cp("БАЛДА"));
        const std::vector<MoveRecord> every =
            SearchInMemory(finder, 10, 2, 1, b, words, PatternFits::EveryPlace);
        std::set<Move> listed;
        for (const MoveRecord& m : every)
            EXPECT_TRUE(listed.insert({m.row, m.column, m.letter, m.word}).second)
                << cp1251ToUtf8(m.word) << " twice";

        std::vector<std::string> dictionary(TwoLetterWords().begin(), TwoLetterWords().end());
        for (int length = 3; length <= 10; ++length)
            for (int i = 1; i <= tables.WordCount(length); ++i)
                dictionary.emplace_back(tables.WordAt(length, i));
        std::set<Move> traced;
        for (int row = 1; row <= kFieldSize; ++row)
            for (int column = 1; column <= kFieldSize; ++column) {
                if (b.at(row, column).Free == 0)
                    continue;
                for (const std::string& word : dictionary)
                    for (char letter : word) {
                        Board placed = b;
                        placed.at(row, column) = {0, static_cast<unsigned char>(letter)};
                        if (word != cp("БАЛДА") && !WordPath(placed, {row, column}, word).empty())
                            traced.insert({row, column, static_cast<unsigned char>(letter), word});
                    }
            }
        EXPECT_EQ(listed, traced) << text;
        EXPECT_GT(listed.size(), 50u) << text;
    }
}

TEST_F(FinderFixture, FastAndPlainFindersAgreeOnShuffledTablesAndRandomOrders) {
    loadShipped();
    Board b = board("..С../ТОНАЛ/БАЛДА/ОРЕКА/..ТЫ.");
    for (int round = 0; round < 2; ++round) {
        // Reorder the tables as the game does; the finder must notice and rebuild its index.
        for (int length = 3; length <= 10; ++length) {
            std::vector<char>& letters = tables.mutableLetters(length);
            int n = tables.WordCount(length);
            for (int i = 0; i < n; ++i) {
                int j = static_cast<int>(random.below(static_cast<std::uint32_t>(n)));
                std::swap_ranges(letters.begin() + i * length, letters.begin() + (i + 1) * length,
                                 letters.begin() + j * length);
            }
        }
        tables.markReordered();
        Random a(1000 + round), c(1000 + round);
        literal::LiteralFinder plain(b, tables);
        plain.run(10, 2, a);
        Runtime drawn{host, clock, c, dir.path()};
        finder.setFixedScanOrder(0);
        ASSERT_TRUE(RunFinderSearch(finder, 10, 2, b, words, drawn));
        FoundMoves found = ReadFoundMoves(dir.path());
        removeFile(dir / kFoundMovesFile);
        EXPECT_EQ(found.moves, plain.moves) << round;
        EXPECT_FALSE(found.moves.empty());
    }
}

// The index follows every way the tables change in the program: the game's shuffle, a word
// struck and the dictionary read again, the whole file read again, an edit in place.
TEST_F(FinderFixture, FastAndPlainFindersAgreeAfterEachChangeOfTheTables) {
    const std::filesystem::path shipped = std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0";
    const Bytes file = readWholeFile(shipped).bytes;
    const Board b = board("...../.ОНА./БАЛДА/.РЕК./..Т..");
    std::vector<MoveRecord> last;
    auto agree = [&](const char* step) {
        literal::LiteralFinder plain(b, tables);
        plain.usedWords = {cp("БАЛДА")};
        plain.run(8, 2, random, 2);
        words.UsedWords.clear();
        words.UsedWords.add(cp("БАЛДА"));
        last = run(b, 8, 2, 2);
        EXPECT_EQ(last, plain.moves) << step;
        EXPECT_FALSE(last.empty()) << step;
    };
    auto loadBytes = [&](const Bytes& bytes) {
        dir.write(kWorkingDictionary, bytes);
        ASSERT_TRUE(LoadWordTables(tables, dir / kWorkingDictionary, host));
    };
    auto mentions = [](const std::vector<MoveRecord>& moves, const std::string& word) {
        return std::any_of(moves.begin(), moves.end(),
                           [&](const MoveRecord& m) { return m.word == word; });
    };

    loadBytes(file);
    agree("load");
    ShuffleWordTables(tables, random, host);
    agree("shuffle");
    ShuffleWordTables(tables, random, host);
    agree("second shuffle");

    // A word found on the board is struck and the file without its record is read again. It
    // is the first in the file of its length's found words, so that the others move up a place.
    std::map<std::size_t, std::vector<std::string>> found;
    for (const MoveRecord& m : last)
        if (m.word.size() >= 3)
            found[m.word.size()].push_back(m.word);
    auto most = std::max_element(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.size() < b.second.size();
    });
    ASSERT_GE(most->second.size(), 3u);
    const std::string struck = *std::min_element(most->second.begin(), most->second.end());
    Bytes without = file;
    for (std::size_t at = 0; at + kWordRecordSize <= without.size(); at += kWordRecordSize)
        if (decodeWordRecord(without.data() + at) == struck) {
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(at),
                          without.begin() + static_cast<std::ptrdiff_t>(at + kWordRecordSize));
            break;
        }
    ASSERT_EQ(without.size() + kWordRecordSize, file.size());
    loadBytes(without);
    agree("struck word");
    EXPECT_FALSE(mentions(last, struck));
    ShuffleWordTables(tables, random, host);
    agree("shuffle after the strike");

    loadBytes(file); // one word more is no removal
    agree("whole file again");
    EXPECT_TRUE(mentions(last, struck));

    // Every five-letter word turned back to front in place.
    std::vector<char>& five = tables.mutableLetters(5);
    std::reverse(five.begin(), five.end());
    tables.markReordered();
    agree("edit in place");
}

// The first index is built on a thread of its own while the tables may change; the first
// search waits for it and finds exactly what the plain finder finds on the tables as they are
// then.
TEST_F(FinderFixture, TheIndexBuiltInTheBackgroundServesTheTablesAsTheyAreAtTheSearch) {
    const Bytes file = readWholeFile(std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0").bytes;
    const Board b = board("..С../ТОНАЛ/БАЛДА/ОРЕКА/..ТЫ.");
    auto plainMoves = [&] {
        literal::LiteralFinder plain(b, tables);
        plain.run(10, 2, random, 3);
        return plain.moves;
    };
    // The longest word the board offers, struck from the file while the index is built.
    tables.loadFromRecords(file, nullptr);
    const std::vector<MoveRecord> before = plainMoves();
    ASSERT_FALSE(before.empty());
    const std::string found = before.front().word;
    Bytes without = file;
    for (std::size_t at = 0; at + kWordRecordSize <= without.size(); at += kWordRecordSize)
        if (decodeWordRecord(without.data() + at) == found) {
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(at),
                          without.begin() + static_cast<std::ptrdiff_t>(at + kWordRecordSize));
            break;
        }
    ASSERT_EQ(without.size() + kWordRecordSize, file.size());

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"a shuffle", [&] { ShuffleWordTables(tables, random, host); }},
        {"a found word struck", [&] { tables.loadFromRecords(without, nullptr); }},
        {"a found word struck and appended again",
         [&] {
             tables.loadFromRecords(without, nullptr);
             ShuffleWordTables(tables, random, host);
             tables.appendWord(found);
         }},
    };
    for (const auto& [change, apply] : changes) {
        tables.loadFromRecords(file, nullptr);
        MoveFinder background(tables);
        background.buildIndexInBackground();
        apply();
        background.setFixedScanOrder(3);
        ASSERT_TRUE(RunFinderSearch(background, 10, 2, b, words, runtime)) << change;
        EXPECT_TRUE(background.indexBuildDone());
        FoundMoves searched = ReadFoundMoves(dir.path());
        removeFile(dir / kFoundMovesFile);
        EXPECT_EQ(searched.moves, plainMoves()) << change;
        EXPECT_FALSE(searched.moves.empty()) << change;
    }
}

TEST_F(FinderFixture, ResultsForTheCombinationsPageAndTheHint) {
    addWords({"КИТ", "КОТ", "ТОК"});
    finder.setFixedScanOrder(1);
    Board b = board("ЪЪЪЪЪ/ЪЪЪЪЪ/К.ТЪЪ/ЪЪЪЪЪ/ЪЪЪЪЪ");
    ASSERT_TRUE(RunFinderSearch(finder, 3, 3, b, words, runtime));
    GameSearchResults game = ReadGameSearchResults(runtime);
    ASSERT_TRUE(game.found);
    EXPECT_EQ(game.moves.size(), 3u);
    EXPECT_EQ(game.hintText,
              " 1 - <И>. [12]  3  КИТ\r 2 - <О>. [12]  3  ТОК\r 3 - <О>. [12]  3  КОТ\r");
    EXPECT_TRUE(fileExists(dir / kFoundMovesFile)); // kept for the master's choice

    CombinationsResults page = ReadCombinationsResults(runtime);
    ASSERT_TRUE(page.found);
    ASSERT_EQ(page.rows.size(), 3u);
    EXPECT_EQ(page.rows[2], (std::array<std::string, 5>{"3", "<О>", "[12]", "3", "КОТ"}));
    EXPECT_EQ(page.panelText, "Найдено 3 вариантов.");
    EXPECT_FALSE(fileExists(dir / kFoundMovesFile));
    EXPECT_TRUE(host.shown.empty());

    CombinationsResults none = ReadCombinationsResults(runtime);
    EXPECT_FALSE(none.found);
    ASSERT_NE(host.last(), nullptr);
    EXPECT_EQ(host.last()->caption, "Не радостное сообщенице");
    EXPECT_EQ(host.last()->text,
              "Ничего найти не могу_!!! \rМозгов не хватает.\rСпросите чего-нибуть по проще.");
    EXPECT_FALSE(ReadGameSearchResults(runtime).found);
}

TEST(FoundMoves, CellNumbersAndDamagedRecords) {
    EXPECT_EQ(CombinationsRow(1, {5, 1, 1, 0xC0, cp("АБВГД")})[2], "[1]");
    EXPECT_EQ(CombinationsRow(1, {5, 1, 5, 0xC0, cp("АБВГД")})[2], "[5]");
    EXPECT_EQ(CombinationsRow(1, {5, 5, 5, 0xC0, cp("АБВГД")})[2], "[25]");
    TempDir dir;
    MoveRecord good{3, 2, 4, 0xCA, cp("КОТ")};
    auto bytes = good.encode();
    Bytes file(bytes.begin(), bytes.end());
    Bytes damaged = file;
    damaged[1] = 9; // row out of range
    file.insert(file.end(), damaged.begin(), damaged.end());
    file.insert(file.end(), bytes.begin(), bytes.begin() + 7); // a piece of a record
    dir.write(kFoundMovesFile, file);
    FoundMoves read = ReadFoundMoves(dir.path());
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.moves, std::vector<MoveRecord>{good});
}

} // namespace
} // namespace vermo

namespace vermo {
namespace {

TEST_F(FinderFixture, ACombinationsCellEmptiedWithSpaceIsSearchedAsEmpty) {
    addWords({"КОТ"});
    Board b;
    EmptyCombinationsBoard(b);
    auto letter = [](std::string_view l) { return static_cast<unsigned char>(cp(l)[0]); };
    CombinationsCellClick(b, 1, 1, letter("К"));
    CombinationsCellClick(b, 1, 2, letter("О"));
    CombinationsCellClick(b, 1, 3, letter("Т"));
    CombinationsCellClick(b, 1, 3, kChooserSpace);
    PrepareCombinationsSearch(b);
    std::vector<MoveRecord> moves = run(b, 3, 3, 1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], move(3, 1, 3, "Т", "КОТ"));
}

} // namespace
} // namespace vermo
