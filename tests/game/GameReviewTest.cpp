// The review of a recorded game: the longest words of each board are those of the plain finder,
// and the count of possible moves is that of trying every letter in every cell.
#include "game/GameReview.h"

#include "LiteralFinder.h"
#include "platform/Cp1251.h"
#include "platform/Random.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "wordstore/WordTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vermo {
namespace {

using testing::cp;

// Checks the review of recorded games against results worked out separately. recordGame plays a
// scripted game into record, and the tests pass that record to ReviewMove or to a
// GameReviewSession built on the same finder. Two tests instead add moves to the record by hand,
// so that exact paths and texts can be expected. The tables start empty and the finder is built on
// them before any word arrives, so a test that searches must fill the tables first.
struct ReviewFixture : ::testing::Test {
    testing::FakeHost host;
    WordTables tables;
    MoveFinder finder{tables};
    GameRecord record;

    // A game in which each side plays the first move the finder meets, up to seven letters.
    void recordGame(std::string_view startWord, int moves) {
        Board board;
        SetUpGameBoard(board, cp(startWord));
        FinderWords words;
        words.UsedWords.add(cp(startWord));
        for (int n = 0; n < moves; ++n) {
            // The fourth argument runs 1, 2, 3, 4 and then 1 again, so neighbouring moves are not
            // all searched with the same value.
            std::vector<MoveRecord> found = SearchInMemory(finder, 7, 2, 1 + n % 4, board, words);
            if (found.empty())
                break;
            const MoveRecord& move = found.front();
            // The move is recorded before its word is marked as used and before the board is
            // replaced, because the record has to hold the state the move was chosen in. The empty
            // path leaves the tracing to the record.
            record.add(board, n % 2 ? "Мастер" : "Игрок", move, {}, words.UsedWords);
            words.UsedWords.add(move.word);
            board = BoardAfter(board, move);
        }
    }
};

TEST_F(ReviewFixture, TheBestMovesAreThePlainFindersLongestOnARecordedGame) {
    ASSERT_TRUE(LoadWordTables(tables, std::filesystem::path(VERMO_DATA_DIR) / "Istok.vm0", host));
    recordGame("БАЛДА", 20);
    // The game may end early when the finder has nothing left. Fifteen moves guarantee at least
    // five reviews below, at indexes 0, 3, 6, 9 and 12.
    ASSERT_GE(record.moves.size(), 15u);
    Random random(7);
    for (std::size_t i = 0; i < record.moves.size(); i += 3) {
        const RecordedMove& played = record.moves[i];
        ReviewedMove review = ReviewMove(finder, record, i);
        EXPECT_EQ(review.number, static_cast<int>(i) + 1);
        // Words are in cp1251, one byte a letter, so the byte size is the score.
        EXPECT_EQ(review.score, static_cast<int>(played.move.word.size()));

        literal::LiteralFinder plain(played.before, tables);
        plain.everyFit = true;
        plain.usedWords = played.usedBefore;
        plain.run(kMaxFinderLength, kMinFinderLength, random, 1);
        ASSERT_FALSE(plain.moves.empty());
        // The length of the first move stands for the longest, so this relies on the plain finder
        // listing its longest words first. The comparison below also checks the order of the
        // words.
        std::vector<MoveRecord> longest;
        for (const MoveRecord& m : plain.moves)
            if (m.length == plain.moves.front().length)
                longest.push_back(m);
        EXPECT_EQ(review.best, longest) << "move " << i + 1;
        // Only a lower bound here; the next test checks the exact count.
        EXPECT_GE(review.possibleMoves, static_cast<int>(plain.moves.size()));
        // The played word was itself possible on this board, so the best one cannot be shorter.
        EXPECT_GE(review.best.front().length, review.score);

        // Each best word is traced through its new letter.
        ASSERT_EQ(review.bestPaths.size(), review.best.size());
        for (std::size_t b = 0; b < review.best.size(); ++b) {
            const CellPath& path = review.bestPaths[b];
            // The path runs through a cell that is still empty on the board before the move, so
            // the word can be read only once its letter is placed.
            const Board after = BoardAfter(played.before, review.best[b]);
            std::string read;
            for (CellPos at : path)
                read.push_back(static_cast<char>(after.at(at.row, at.column).Letter));
            EXPECT_EQ(read, review.best[b].word);
            EXPECT_NE(std::find(path.begin(), path.end(),
                                CellPos{review.best[b].row, review.best[b].column}),
                      path.end());
        }
    }
}

TEST_F(ReviewFixture, PossibleMovesCountEveryLetterInEveryCellThatMakesAWord) {
    for (const char* w : {"КОТ", "ТОК", "КИТ", "СКОТ", "КОТЫ", "ТОКИ", "ОКО", "КОЛ"})
        tables.appendWord(cp(w));
    // ДОСКА need not be in the tables: recordGame sets it on the board and marks it as used
    // itself.
    recordGame("ДОСКА", 6);
    ASSERT_GE(record.moves.size(), 3u);
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        const RecordedMove& played = record.moves[i];
        int count = 0;
        for (int n = 1; n <= 25; ++n) {
            const CellPos at = cellOfNumber(n);
            if (played.before.at(at.row, at.column).Free == 0)
                continue;
            // The loop ends when the unsigned char wraps from 255 to 0. In cp1251 this takes it
            // from capital А (0xC0) to 0xFF, 64 values; a test for letter <= 255 would never end.
            for (unsigned char letter = kCapitalA; letter != 0; ++letter) {
                Board tried = played.before;
                tried.at(at.row, at.column) = {0, letter};
                // Gives 0 or 1 for a word however many paths it has through the new cell, so a
                // move is counted once for each cell, letter and word. The same word through
                // another cell is another move.
                auto fits = [&](std::string_view word) {
                    const bool used = std::find(played.usedBefore.begin(), played.usedBefore.end(),
                                                word) != played.usedBefore.end();
                    return !used && !WordPath(tried, at, word).empty();
                };
                // Two-letter words come from their own list, so the tables are read from length 3
                // up.
                for (const std::string& word : TwoLetterWords())
                    count += fits(word);
                for (int length = 3; length <= kMaxFinderLength; ++length)
                    for (int w = 1; w <= tables.WordCount(length); ++w)
                        count += fits(tables.WordAt(length, w));
            }
        }
        EXPECT_EQ(ReviewMove(finder, record, i).possibleMoves, count) << "move " << i + 1;
    }
}

TEST_F(ReviewFixture, AMoveIsRecordedWithItsBoardBeforeItsPathAndTheWordsUsedBefore) {
    Board before;
    SetUpGameBoard(before, cp("БАЛДА"));
    WordList used;
    used.add(cp("БАЛДА"));
    // Length 4, with Н at row 2, column 3, above the Л of БАЛДА. The word then runs left along row
    // 3: Л, А, Б. The tables are empty in this test, so recording needs no dictionary.
    const MoveRecord move{4, 2, 3, static_cast<unsigned char>(cp("Н")[0]), cp("НЛАБ")};
    record.add(before, "Мастер", move, {}, used);
    // A path the player traced is kept as it was.
    const CellPath traced{{2, 3}, {3, 3}};
    // The traced path does not pass through the cell the move names, row 3, column 2, so a path
    // worked out anew could not pass for the one handed in.
    record.add(BoardAfter(before, move), "Игрок", {2, 3, 2, 0, cp("НЛ")}, traced, used);
    ASSERT_EQ(record.moves.size(), 2u);
    EXPECT_EQ(record.moves[0].path, (CellPath{{2, 3}, {3, 3}, {3, 2}, {3, 1}}));
    EXPECT_EQ(record.moves[0].usedBefore, std::vector<std::string>{cp("БАЛДА")});
    // The first record still shows the cell empty, while the second, made from the board after the
    // move, holds Н there.
    EXPECT_EQ(record.moves[0].before.at(2, 3).Free, 1);
    EXPECT_EQ(record.moves[1].before.at(2, 3).Letter, move.letter);
    EXPECT_EQ(record.moves[1].path, traced);
    // Index 2 is one past the last move, and the review then has no played move.
    EXPECT_EQ(ReviewMove(finder, record, 2).played, nullptr);
}

} // namespace
} // namespace vermo

namespace vermo {
namespace {

TEST_F(ReviewFixture, ASessionStepsThroughTheMovesAndTracesThePlayedAndTheBestWord) {
    // КОТ cannot be made on the first board, where no К touches the О. It becomes possible after
    // СОК puts К above the О, but it is shorter than ОСКАЛ.
    for (const char* w : {"СОК", "ОСКАЛ", "ДОСКИ", "КОТ"})
        tables.appendWord(cp(w));
    Board before;
    SetUpGameBoard(before, cp("ДОСКА"));
    WordList used;
    used.add(cp("ДОСКА"));
    // СОК played where ДОСКИ and ОСКАЛ were possible; then ОСКАЛ, one of the longest.
    const MoveRecord sok{3, 2, 2, static_cast<unsigned char>(cp("К")[0]), cp("СОК")};
    record.add(before, "Игрок", sok, {{3, 3}, {3, 2}, {2, 2}}, used);
    // СОК must be marked as used before the second move is recorded, since each record takes the
    // words used up to then.
    used.add(sok.word);
    const MoveRecord oskal{5, 2, 5, static_cast<unsigned char>(cp("Л")[0]), cp("ОСКАЛ")};
    record.add(BoardAfter(before, sok), "Мастер", oskal, {}, used);

    GameReviewSession session(finder, record);
    EXPECT_EQ(session.moveLabels(),
              (std::vector<std::string>{"1. Игрок: СОК (3)", "2. Мастер: ОСКАЛ (5)"}));
    EXPECT_FALSE(session.step(-1));
    ReviewView first = session.view();
    EXPECT_EQ(first.heading, "Ход 1 из 2: Игрок");
    EXPECT_EQ(first.played, "Слово: СОК (3)");
    EXPECT_FALSE(first.canGoBack);
    EXPECT_TRUE(first.canGoOn);
    EXPECT_EQ(first.bestHeading, "Лучшие слова:");
    // Compared as sets, because both words have five letters and their order is not fixed here.
    EXPECT_EQ(std::set<std::string>(first.bestWords.begin(), first.bestWords.end()),
              (std::set<std::string>{"ДОСКИ (5)", "ОСКАЛ (5)"}));
    // The played board: the new letter in its cell and the word's cells numbered in order.
    EXPECT_EQ(first.playedBoard.letters[cellNumber(2, 2) - 1], "К");
    EXPECT_TRUE(first.playedBoard.looks[cellNumber(2, 2) - 1].placed);
    EXPECT_EQ(first.playedBoard.looks[cellNumber(3, 3) - 1].traceOrder, 1);
    EXPECT_EQ(first.playedBoard.looks[cellNumber(2, 2) - 1].traceOrder, 3);
    // А at row 3, column 5 is a letter outside СОК, so it has no place in the trace; the corner
    // cell is empty and touches no letter.
    EXPECT_EQ(first.playedBoard.looks[cellNumber(3, 5) - 1].kind, CellLook::Kind::Letter);
    EXPECT_EQ(first.playedBoard.looks[cellNumber(1, 1) - 1].kind, CellLook::Kind::Out);
    // The best board: the board before with the best word's letter, not the played one.
    EXPECT_EQ(first.bestBoard.letters[cellNumber(2, 2) - 1], " ");
    // The first pass checks the word shown from the start, the second the one chosen with
    // showBest(1). Either may be ДОСКИ, so the expected letter is picked by the word.
    for (std::size_t shown = 0; shown < 2; ++shown) {
        if (shown == 1) {
            ASSERT_TRUE(session.showBest(1));
        }
        ReviewView view = session.view();
        EXPECT_EQ(view.bestShown, shown);
        const MoveRecord& best = session.reviewed().best[shown];
        const auto cell = static_cast<std::size_t>(cellNumber(best.row, best.column) - 1);
        EXPECT_EQ(view.bestBoard.letters[cell], best.word == cp("ДОСКИ") ? "И" : "Л");
        EXPECT_TRUE(view.bestBoard.looks[cell].placed);
        // The new letter ends both words, so it is fifth in either trace.
        EXPECT_EQ(view.bestBoard.looks[cell].traceOrder, 5);
    }
    EXPECT_FALSE(session.showBest(2));

    ASSERT_TRUE(session.step(1));
    ReviewView last = session.view();
    EXPECT_EQ(last.heading, "Ход 2 из 2: Мастер");
    // Word 1 was on show before the step; moving to another move goes back to its first best word.
    EXPECT_EQ(last.bestShown, 0u);
    EXPECT_EQ(last.bestHeading, "Лучшие слова (сыграно одно из самых длинных):");
    // ОСКАЛ was recorded without a path, so this order comes from the path the record traced:
    // along row 3 from О to А, then up to Л.
    EXPECT_EQ(last.playedBoard.looks[cellNumber(2, 5) - 1].traceOrder, 5);
    EXPECT_EQ(last.playedBoard.letters[cellNumber(2, 2) - 1], "К");
    EXPECT_FALSE(last.canGoOn);
    EXPECT_TRUE(last.canGoBack);
    EXPECT_FALSE(session.step(1));
    // goTo counts moves from 0, while the heading counts them from 1.
    ASSERT_TRUE(session.goTo(0));
    EXPECT_EQ(session.view().heading, "Ход 1 из 2: Игрок");
}

} // namespace
} // namespace vermo
