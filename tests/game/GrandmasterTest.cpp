// The grandmaster: end-game boards whose right move is known and which the hardest level gets
// wrong, and the look it always finishes.
#include "game/Grandmaster.h"

#include "platform/Cp1251.h"
#include "platform/Random.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "wordstore/WordTables.h"

#include <gtest/gtest.h>

namespace vermo {
namespace {

using testing::cp;

// Made-up words on boards filled with Ъ and with letters that begin or end none of the
// two-letter words, so that only the words of the table can be played. The empty cells touch
// no other empty cell.
struct EndGame {
    const char* what;
    const char* board;
    std::vector<const char*> words;
    int lead; // the grandmaster's score less the opponent's
    int row, column;
    const char* letter;
    const char* word;
};

const EndGame kEndGames[] = {
    // ЗТЫФ at (1,1) opens ЧФЫТЗБ at (1,5): 1 + 4 - 6 loses. БХТ leaves only ЦФЫ: 1 + 3 - 3.
    {"the longest word opens a longer reply",
     ".ТЫФ./БЪЪЪШ/ЪЪЪЪЪ/ЪЪЪЪЪ/ЪЪЪЪЪ",
     {"ЗТЫФ", "БХТ", "ЦФЫ", "ЧФЫТЗБ"},
     1,
     1,
     1,
     "Х",
     "БХТ"},
    // Behind by 3, ХШЧЦ (1 ahead) leaves ЗТЫ to the opponent; ЗТЫ at (1,5) leaves the last cell
    // without a word, and the opponent, who cannot move, loses. ЗТЫ at (1,1) loses on points.
    {"leave the opponent without a move",
     ".ТЫТ./БЪЪЪШ/ЪЪЪЪЧ/ЪЪЪЪЦ/ЪЪЪЪЪ",
     {"ЗТЫ", "ХШЧЦ"},
     -3,
     1,
     5,
     "З",
     "ЗТЫ"},
    // Three moves to the end. ЗБВШ scores most now, but after the forced ЭШЧ the last cell has
    // no word for the grandmaster; after ХБВ and the forced ЭШЧ, (1,5) reads ЙФЭТХБ. ЭШЧ first
    // lets the opponent answer ЗБВШ, with the same end.
    {"a short word now for the long last word",
     ".Т.Ф./БВШЧЦ/ЪЪЪЪЪ/ЪЪЪЪЪ/ЪЪЪЪЪ",
     {"ХБВ", "ЗБВШ", "ЭШЧ", "ЙФЭТХБ"},
     -4,
     1,
     1,
     "Х",
     "ХБВ"},
};

struct GrandmasterFixture : ::testing::Test {
    testing::FakeHost host;
    WordTables tables;
    MoveFinder finder{tables};
    FinderWords words;
};

TEST_F(GrandmasterFixture, FindsTheWinningMoveOfEndGamesTheHardestLevelLoses) {
    for (const EndGame& game : kEndGames) {
        SCOPED_TRACE(game.what);
        tables = WordTables();
        for (const char* word : game.words)
            tables.appendWord(cp(word));
        const Board board = ParseBoardText(game.board).value();
        const MoveRecord winning{static_cast<int>(cp(game.word).size()), game.row, game.column,
                                 static_cast<unsigned char>(cp(game.letter)[0]), cp(game.word)};

        GrandmasterChoice choice = GrandmasterMove(finder, board, words, game.lead);
        ASSERT_FALSE(choice.ranked.empty());
        EXPECT_EQ(choice.ranked.front(), winning) << cp1251ToUtf8(choice.ranked.front().word);
        EXPECT_TRUE(choice.solved);

        Random random(7);
        std::optional<MoveRecord> master = MasterPick(finder, Level::Hardest, board, words, random);
        ASSERT_TRUE(master.has_value());
        EXPECT_NE(*master, winning);
        EXPECT_GT(master->length, winning.length);
        EXPECT_EQ(words.FoundWords.size(), 0u);
    }
}

TEST_F(GrandmasterFixture, AlwaysLooksAtTheBestReplyAndHasNothingToPlayOnABoardWithoutMoves) {
    ASSERT_TRUE(LoadWordTables(tables, std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0", host));
    words.UsedWords.add(cp("БАЛДА"));
    const Board board = ParseBoardText("...../.ОНА./БАЛДА/.РЕК./..Т..").value();
    GrandmasterChoice choice = GrandmasterMove(finder, board, words, 0, {.passes = 1});
    EXPECT_EQ(choice.depth, 2);
    EXPECT_FALSE(choice.solved);
    ASSERT_EQ(choice.ranked.size(), 5u);
    for (const MoveRecord& move : choice.ranked)
        EXPECT_FALSE(WordPath(
                         [&] {
                             Board after = board;
                             after.at(move.row, move.column) = {0, move.letter};
                             return after;
                         }(),
                         {move.row, move.column}, move.word)
                         .empty())
            << cp1251ToUtf8(move.word);
    EXPECT_EQ(words.UsedWords.size(), 1u); // the look takes back every word it tried

    const Board closed = ParseBoardText("...../...../ЪЪЪЪЪ/...../.....").value();
    EXPECT_TRUE(GrandmasterMove(finder, closed, words, 0).ranked.empty());
}

} // namespace
} // namespace vermo
