// Board and cell input: enabling of the cells while a word is traced, taking a turn back, the
// combinations page's cells and the letter chooser's rules.
#include "game/Board.h"
#include "game/LetterChooser.h"

#include "platform/Cp1251.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vermo {
namespace {

using testing::cp;

// The enabled cells as five rows of "x" (enabled) and "." (disabled).
std::string enabledRows(const TraceMarks& marks) {
    // Index n - 1 holds cell n, counted from 1 along the rows, so cell 7 is row 2, column 2. A
    // slash follows cells 5, 10, 15 and 20 but not 25, which makes every result 29 characters
    // long.
    std::array<bool, 25> enabled = ApplyTraceMarks(marks);
    std::string out;
    for (int n = 1; n <= 25; ++n) {
        out += enabled[static_cast<std::size_t>(n - 1)] ? 'x' : '.';
        if (n % 5 == 0 && n < 25)
            out += '/';
    }
    return out;
}

// Takes the first byte after conversion, which is enough because CP1251 has one byte per letter.
// The cast keeps codes from 0xC0 up positive where plain char is signed.
unsigned char letter(std::string_view utf8) {
    return static_cast<unsigned char>(cp(utf8)[0]);
}

struct GameTurn : ::testing::Test {
    Board board;
    TraceMarks marks;
    TurnInput input;
    void SetUp() override {
        SetUpGameBoard(board, cp("БАЛДА"));
        input.PlacedCell = {};
        StartTurnInput(board, marks, input);
    }
    // Clicks a cell, answering the chooser with `chosen` when it opens.
    GameClickView click(int row, int column, std::string_view chosen = "К") {
        // The plan has to be asked for before the click, as the click changes the state it judges.
        // `chosen` is passed even when no chooser opens and then has no effect: click(3, 1) hands
        // over К, yet the traced word starts with Б.
        GameClickPlan plan = PlanGameCellClick(board, input, row, column);
        EXPECT_NE(plan.kind, GameClickPlan::Beep);
        return GameCellClick(board, marks, input, row, column, letter(chosen));
    }
};

// Row 3 is open because it holds letters, rows 2 and 4 because each of their cells touches one.
// Rows 1 and 5 touch none.
TEST_F(GameTurn, AtTheStartRowsTwoToFourAreEnabled) {
    EXPECT_EQ(enabledRows(marks), "...../xxxxx/xxxxx/xxxxx/.....");
    // Column 0 is border. It carries kBlank just as an empty cell does, so Free is what tells the
    // two apart.
    EXPECT_EQ(board.at(3, 0).Free, 0);
    EXPECT_EQ(board.at(3, 0).Letter, kBlank);
    EXPECT_EQ(board.at(2, 2).Free, 1);
    EXPECT_EQ(BoardCaption(board, 3, 1), "Б");
    EXPECT_EQ(BoardCaption(board, 2, 1), " ");
}

TEST_F(GameTurn, AnEmptyCellFirstOpensTheChooserThenOnlyLetteredNeighboursContinue) {
    GameClickPlan plan = PlanGameCellClick(board, input, 2, 2);
    EXPECT_EQ(plan.kind, GameClickPlan::ChooseLetter);
    EXPECT_EQ(plan.chooserTag, 1); // an empty cell preselects nothing
    GameClickView view = GameCellClick(board, marks, input, 2, 2, letter("К"));
    EXPECT_EQ(BoardCaption(board, 2, 2), "К");
    EXPECT_EQ(view.tracedWord, "К");
    // The new letter alone is not enough to submit; the second letter of the trace makes the word
    // acceptable.
    EXPECT_FALSE(view.enableSubmit);
    EXPECT_TRUE(input.LetterPlaced);
    EXPECT_EQ(input.PlacedCell, (CellPos{2, 2}));
    EXPECT_EQ(board.at(2, 2).Free, 0);
    // Only the lettered neighbour below; no empty cell, no diagonal.
    EXPECT_EQ(enabledRows(marks), "...../...../.x.../...../.....");
    view = click(3, 2);
    EXPECT_EQ(view.tracedWord, "КА");
    EXPECT_TRUE(view.enableSubmit);
    // (2,2) was visited: never again in this turn.
    EXPECT_EQ(enabledRows(marks), "...../...../x.x../...../.....");
    // A click on an empty cell now only beeps.
    EXPECT_EQ(PlanGameCellClick(board, input, 4, 4).kind, GameClickPlan::Beep);
}

TEST_F(GameTurn, AWordThroughBoardLettersPlacesTheNewLetterInside) {
    GameClickView view = click(3, 1);
    EXPECT_FALSE(view.enableSubmit);
    // Starting on a board letter leaves empty neighbours open, since the new letter is still to
    // come: (2,1) and (4,1) besides the lettered (3,2).
    EXPECT_EQ(enabledRows(marks), "...../x..../.x.../x..../.....");
    view = click(3, 2);
    EXPECT_FALSE(view.enableSubmit); // two letters, but no new letter yet
    EXPECT_EQ(enabledRows(marks), "...../.x.../..x../.x.../.....");
    view = click(4, 2, "Р");
    EXPECT_EQ(view.tracedWord, "БАР");
    EXPECT_TRUE(view.enableSubmit);
    // Р at (4,2) uses up the turn's one new letter, so the empty (4,1), (4,3) and (5,2) close, and
    // (3,2) above was already visited.
    EXPECT_EQ(enabledRows(marks), "...../...../...../...../....."); // no lettered neighbour left
}

TEST_F(GameTurn, ResetTraceTakesTheLetterBackAndRestoresTheStartOfTheTurn) {
    click(2, 3, "О");
    click(3, 3);
    ResetTrace(board, marks, input);
    EXPECT_FALSE(input.LetterPlaced);
    EXPECT_TRUE(input.tracedWord.empty());
    EXPECT_EQ(board.at(2, 3).Free, 1);
    EXPECT_EQ(board.at(2, 3).Letter, kBlank);
    EXPECT_EQ(input.PlacedCell, (CellPos{2, 3})); // kept until the word is accepted
    EXPECT_EQ(enabledRows(marks), "...../xxxxx/xxxxx/xxxxx/.....");
    // With no letter placed (PlacedCell cleared) nothing is taken off the board.
    input.PlacedCell = {};
    click(3, 3);
    ResetTrace(board, marks, input);
    EXPECT_EQ(board.at(3, 3).Letter, letter("Л"));
}

TEST_F(GameTurn, AChooserAnswerThatIsNoLetterPlacesA) {
    // In a game the space answer cannot leave the cell empty and falls back to А; on the
    // combinations page the same answer empties the cell.
    GameCellClick(board, marks, input, 2, 1, kChooserSpace);
    EXPECT_EQ(BoardCaption(board, 2, 1), "А");
}

TEST(Combinations, CellsSearchButtonAndEmptiedCells) {
    Board board;
    EmptyCombinationsBoard(board);
    EXPECT_EQ(CombinationsCellCaption(board, 1, 1).text, "1");
    EXPECT_TRUE(CombinationsCellCaption(board, 5, 5).numberFont);
    EXPECT_EQ(CombinationsCellCaption(board, 5, 5).text, "25");
    // The click returns how many cells hold a letter after it, so the value drops from 3 to 2 when
    // a cell is emptied below.
    EXPECT_EQ(CombinationsCellClick(board, 1, 1, letter("К")), 1);
    EXPECT_EQ(CombinationsCellClick(board, 1, 2, letter("О")), 2);
    EXPECT_LT(2, kCombinationsMinLetters);
    EXPECT_EQ(CombinationsCellClick(board, 1, 3, letter("Т")), 3);
    EXPECT_EQ(CombinationsCellCaption(board, 1, 3).text, "Т");
    EXPECT_FALSE(CombinationsCellCaption(board, 1, 3).numberFont);
    // "ПРОБЕЛ" on a lettered cell: the cell shows its number and joins the search as empty.
    EXPECT_EQ(ChooserTagOfLetter(board.at(1, 3).Letter), 100 + 19);
    EXPECT_EQ(CombinationsCellClick(board, 1, 3, kChooserSpace), 2);
    EXPECT_EQ(CombinationsCellCaption(board, 1, 3).text, "3");
    // An emptied cell holds 0 with Free still 0, which is not yet the state of an empty cell on
    // the board. PrepareCombinationsSearch turns the 0 into kBlank, so it has to run before the
    // finder does.
    EXPECT_EQ(board.at(1, 3).Letter, 0);
    EXPECT_EQ(board.at(1, 3).Free, 0);
    EXPECT_EQ(PrepareCombinationsSearch(board), 7 * 22);
    EXPECT_EQ(board.at(1, 3).Letter, kBlank);
}

TEST(BoardText, RowsCellsAndRefusals) {
    auto board = ParseBoardText("...../...../БАЛДА/...../....Я");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->at(3, 1).Letter, letter("Б"));
    EXPECT_EQ(board->at(5, 5).Letter, letter("Я"));
    EXPECT_EQ(board->at(1, 1).Free, 1);
    EXPECT_EQ(board->at(0, 0).Free, 0);
    // In order: a row missing, small and capital Ё (both outside the range А to Я), rows of six
    // and four cells that still add up to 25, small letters, and a last row one character too
    // long.
    for (std::string_view bad : {"...../...../БАЛДА/.....", "...../...../БАЛДА/...../....ё",
                                 "...../...../БАЛДА/...../....Ё", "....../..../БАЛДА/...../.....",
                                 "...../...../балда/...../.....", "...../...../БАЛДА/...../.....x"})
        EXPECT_FALSE(ParseBoardText(bad)) << bad;
}

TEST(LetterChooser, PreselectionFollowsTheCellsLetter) {
    // A capital from 0xC0 to 0xDF gives 100 plus its place: 0xCA is the 11th, so 111. Anything
    // else gives 1, including 0xBF and 0xE0 just outside the range and Ё at 0xA8.
    const struct {
        unsigned char letter;
        int tag;
    } cases[] = {{0xC0, 101}, {0xDF, 132}, {0xCA, 111}, {kBlank, 1}, {0, 1},
                 {'7', 1},    {0xE0, 1},   {0xA8, 1},   {0xBF, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ChooserTagOfLetter(c.letter), c.tag) << int(c.letter);
}

TEST(LetterChooser, SpaceOnlyWithAPreselectedLetter) {
    LetterChooser game(1);
    EXPECT_FALSE(game.spaceEnabled());
    EXPECT_EQ(game.focusedLetter(), 1);
    game.clickSpace();
    EXPECT_FALSE(game.closed());
    EXPECT_FALSE(game.keyPressed(LetterChooser::Key::Space)); // the platform presses the focus
    EXPECT_FALSE(game.closed());

    // Tag 112 preselects letter 12, which takes the focus and enables space.
    LetterChooser cell(112);
    EXPECT_TRUE(cell.spaceEnabled());
    EXPECT_EQ(cell.focusedLetter(), 12);
    EXPECT_TRUE(cell.keyPressed(LetterChooser::Key::Space));
    EXPECT_TRUE(cell.closed());
    EXPECT_EQ(cell.ChooserResult(), kChooserSpace);
}

TEST(LetterChooser, EscapeGivesAAndKeysChooseLetters) {
    // Tag 120 preselects У, yet Escape answers А: leaving the chooser does not keep the cell's
    // letter.
    LetterChooser esc(120);
    EXPECT_TRUE(esc.keyPressed(LetterChooser::Key::Escape));
    EXPECT_TRUE(esc.closed());
    EXPECT_EQ(esc.ChooserResult(), letter("А"));

    // Latin keys count by their position on the Russian keyboard, in either case. CP1251 letters
    // count as themselves, small ones raised to capitals: 0xEA gives К, 0xCA.
    const struct {
        unsigned char key;
        const char* letter;
    } keys[] = {{'q', "Й"}, {'Q', "Й"},  {'f', "А"},  {';', "Ж"},
                {'.', "Ю"}, {0xEA, "К"}, {0xCA, "К"}, {0xFF, "Я"}};
    for (const auto& k : keys) {
        // A fresh chooser for each key, since an accepted key closes it.
        LetterChooser chooser(1);
        EXPECT_TRUE(chooser.keyPressed(LetterChooser::Key::Other, k.key)) << int(k.key);
        EXPECT_TRUE(chooser.closed());
        EXPECT_EQ(chooser.ChooserResult(), letter(k.letter)) << int(k.key);
    }
    LetterChooser other(1);
    // A key that stands for no letter is reported as unhandled and leaves the chooser open, so a
    // letter can still be clicked.
    EXPECT_FALSE(other.keyPressed(LetterChooser::Key::Other, '1'));
    EXPECT_FALSE(other.closed());
    other.clickLetter(32);
    EXPECT_EQ(other.ChooserResult(), letter("Я"));
}

} // namespace
} // namespace vermo
