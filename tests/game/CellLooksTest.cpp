// The master's word read back from the board, and what each cell of a running game shows.
#include "game/CellLooks.h"
#include "game/Board.h"

#include "platform/Cp1251.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vermo {
namespace {

using testing::cp;

std::string cellsText(const std::vector<CellPos>& path) {
    std::string out;
    for (CellPos at : path)
        out += (out.empty() ? "" : " ") + std::to_string(cellNumber(at.row, at.column));
    return out;
}

TEST(WordPath, ReadsTheWordThroughTheNewLetter) {
    struct Case {
        const char* board;
        CellPos through;
        const char* word;
        const char* path; // cell numbers in letter order; "" for none
    };
    const Case cases[] = {
        // Along the row, and the same word read backwards across it.
        {"...../...../БАЛДА/..Т../.....", {4, 3}, "ТЛА", "18 13 12"},
        {"...../...../БАЛДА/..Т../.....", {4, 3}, "ДЛТ", "14 13 18"},
        // Turning corners, the new letter first or inside.
        {"...../.У.../ТЮНЕР/...../.....", {2, 2}, "УЮТ", "7 12 11"},
        {"...../.Г.../ТЮНЕР/...../.....", {2, 2}, "ЮГ", "12 7"},
        // The same word elsewhere on the board does not count: it must pass the new letter.
        {"..КОТ/...../КОТ../...../.....", {3, 3}, "КОТ", "11 12 13"},
        // A first branch that dead-ends: А after Р is tried upwards first, then the path
        // comes back for the А below.
        {"...../..А../.ДРА./..АМ./.....", {4, 4}, "ДРАМ", "12 13 18 19"},
        // No cell twice, no diagonal, no empty cell.
        {"...../...../.АБА./...../.....", {3, 3}, "АБАБ", ""},
        {"...../.К.../..О../...../.....", {2, 2}, "КО", ""},
        {"...../...../БАЛДА/...../.....", {3, 1}, "БАЛДАЗ", ""},
    };
    for (const Case& c : cases) {
        std::optional<Board> board = ParseBoardText(c.board);
        ASSERT_TRUE(board) << c.board;
        EXPECT_EQ(cellsText(WordPath(*board, c.through, cp(c.word))), c.path)
            << c.board << " " << c.word;
    }
    std::optional<Board> board = ParseBoardText("...../...../БАЛДА/...../.....");
    EXPECT_TRUE(WordPath(*board, {3, 1}, "").empty());
    EXPECT_TRUE(WordPath(*board, {0, 1}, cp("БА")).empty()); // the border is no cell
}

// One letter per cell: C candidate, L a letter that may be clicked, O out of reach, T traced;
// then the marks: * the new letter, 1..9 its place in the word, M the master's newest letter,
// m its word.
std::string looksText(const std::array<CellLook, 25>& looks) {
    std::string out;
    for (int n = 1; n <= 25; ++n) {
        const CellLook& look = looks[static_cast<std::size_t>(n - 1)];
        switch (look.kind) {
        case CellLook::Kind::Candidate:
            out += 'C';
            break;
        case CellLook::Kind::Letter:
            out += 'L';
            break;
        case CellLook::Kind::Out:
            out += 'O';
            break;
        case CellLook::Kind::Traced:
            out += 'T';
            break;
        }
        if (look.placed)
            out += '*';
        if (look.traceOrder > 0)
            out += std::to_string(look.traceOrder);
        if (look.masterNewest)
            out += 'M';
        if (look.masterWord)
            out += 'm';
        out += n % 5 == 0 ? (n < 25 ? " / " : "") : " ";
    }
    return out;
}

struct TurnLooks : ::testing::Test {
    Board board = *ParseBoardText("...../.У.../ТЮНЕР/...../.....");
    TraceMarks marks;
    TurnInput input;
    MasterMoveMarks master{{2, 2}, {{2, 2}, {3, 2}, {3, 1}}};

    void SetUp() override { StartTurnInput(board, marks, input); }
    std::string looks() const { return looksText(CellLooks(board, marks, input, master)); }
    void click(int row, int column, const char* chosen = "К") {
        GameCellClick(board, marks, input, row, column, static_cast<unsigned char>(cp(chosen)[0]));
    }
};

TEST_F(TurnLooks, EachStepOfATurnShowsOnTheCells) {
    // The start of the turn: the new letter may go next to any letter; the master's word
    // stands out over the letters.
    EXPECT_EQ(looks(), "O C O O O / C LMm C C C / Lm Lm L L L / C C C C C / O O O O O");

    // The new letter placed: it is the word's first letter, nothing empty is open any more.
    click(2, 3, "Ж");
    EXPECT_EQ(looks(), "O O O O O / O LMm T*1 O O / Om Om L O O / O O O O O / O O O O O");

    click(3, 3);
    click(3, 4);
    EXPECT_EQ(looks(), "O O O O O / O OMm T*1 O O / Om Om T2 T3 L / O O O O O / O O O O O");

    // Taken back: the placed cell is empty and open again, and no cell is on the path.
    ResetTrace(board, marks, input);
    EXPECT_EQ(looks(), "O C O O O / C LMm C C C / Lm Lm L L L / C C C C C / O O O O O");

    // A word through board letters first, the new letter inside it.
    master.wordPath.clear();
    click(3, 2);
    click(3, 3);
    click(4, 3, "Я");
    EXPECT_EQ(looks(), "O O O O O / O OM O O O / O T1 T2 O O / O O T*3 O O / O O O O O")
        << "an empty cell after the new letter is out, and so is every visited cell";
}

} // namespace
} // namespace vermo
