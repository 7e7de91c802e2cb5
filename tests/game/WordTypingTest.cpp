// Typing and dragging a word: the paths a typed word takes, and that they are exactly the
// traces the clicks of a turn can make, with the same trace marks.
#include "game/WordTyping.h"

#include "platform/Cp1251.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vermo {
namespace {

using testing::cp;

Board boardOf(std::string_view text) {
    auto parsed = ParseBoardText(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(Board{});
}

std::vector<int> numbers(const CellPath& path) {
    std::vector<int> out;
    for (CellPos at : path)
        out.push_back(cellNumber(at.row, at.column));
    return out;
}

std::vector<std::vector<int>> numbers(const std::vector<CellPath>& paths) {
    std::vector<std::vector<int>> out;
    for (const CellPath& p : paths)
        out.push_back(numbers(p));
    return out;
}

// Row 3 "ТОКОТ" and the new letter Т at cell 8, above К.
constexpr const char* kTwoWays = "...../..Т../ТОКОТ/...../.....";
// Cell 3 holds М, whose only lettered neighbour is the new letter А at cell 8: no turn's
// clicks can begin there.
constexpr const char* kCutOff = "..М../..А../ТОКОТ/...../.....";

TEST(TypedPaths, ReadTheLettersAsTheClicksOfATurnCould) {
    const struct {
        const char* board;
        int placed;
        const char* letters;
        std::vector<std::vector<int>> paths;
    } cases[] = {
        // Two ways to read the word, in search order.
        {kTwoWays, 8, "ТКОТ", {{8, 13, 12, 11}, {8, 13, 14, 15}}},
        // Not yet at the new letter, but each path can still get there.
        {kTwoWays, 8, "О", {{12}, {14}}},
        {kTwoWays, 8, "ОК", {{12, 13}, {14, 13}}},
        {kTwoWays, 8, "ОКТ", {{12, 13, 8}, {14, 13, 8}}},
        // Paths through the new letter come before those on the way to it.
        {"...../...../ТОКОТ/..Т../.....", 18, "Т", {{18}, {11}, {15}}},
        // Readable, but the new letter is out of reach of the end.
        {kTwoWays, 8, "КО", {}},
        {kTwoWays, 8, "ОТ", {}},
        {kTwoWays, 8, "ТОКОТ", {}},
        // No diagonal step, no cell twice, no letter that is not there.
        {kTwoWays, 8, "ТО", {{11, 12}, {15, 14}}},
        {kTwoWays, 8, "ТКТ", {}},
        {kTwoWays, 8, "ТКЮ", {}},
        // The new letter's neighbour can follow it but cannot begin the turn.
        {kCutOff, 8, "КАМ", {{13, 8, 3}}},
        {kCutOff, 8, "МАК", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbers(TypedPaths(boardOf(c.board), cellOfNumber(c.placed), cp(c.letters))),
                  c.paths)
            << c.board << " " << c.letters;
}

// Every sequence of clicks of a turn that places the letter at `placed`, by its word.
struct ClickedTrace {
    TraceMarks marks;
    TurnInput input;
};
using ClickedTraces = std::map<std::string, std::map<std::vector<int>, ClickedTrace>>;

void clickOn(const Board& board, const TraceMarks& marks, const TurnInput& input, CellPos placed,
             unsigned char letter, ClickedTraces& found) {
    for (int n = 1; n <= 25; ++n) {
        const CellPos at = cellOfNumber(n);
        if (marks.at(at.row, at.column).Clickable == 0)
            continue;
        GameClickPlan plan = PlanGameCellClick(board, input, at.row, at.column);
        if (plan.kind == GameClickPlan::Beep ||
            (plan.kind == GameClickPlan::ChooseLetter && !(at == placed)))
            continue;
        Board b = board;
        TraceMarks m = marks;
        TurnInput in = input;
        GameCellClick(b, m, in, at.row, at.column, letter);
        if (in.LetterPlaced)
            found[in.tracedWord.bytes()][numbers(in.tracedCells)] = {m, in};
        clickOn(b, m, in, placed, letter, found);
    }
}

// The words of every path over the lettered cells through the new letter.
void wordsThrough(const Board& board, CellPos placed, CellPath& path, std::set<std::string>& out) {
    if (std::find(path.begin(), path.end(), placed) != path.end()) {
        std::string word;
        for (CellPos at : path)
            word.push_back(static_cast<char>(board.at(at.row, at.column).Letter));
        out.insert(word);
    }
    const CellPos at = path.back();
    for (CellPos to : {CellPos{at.row - 1, at.column}, CellPos{at.row, at.column - 1},
                       CellPos{at.row + 1, at.column}, CellPos{at.row, at.column + 1}}) {
        if (!holdsLetter(board.at(to.row, to.column)) ||
            std::find(path.begin(), path.end(), to) != path.end())
            continue;
        path.push_back(to);
        wordsThrough(board, placed, path, out);
        path.pop_back();
    }
}

bool sameMarks(const TraceMarks& a, const TraceMarks& b) {
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c)
            if (a.at(r, c).Clickable != b.at(r, c).Clickable ||
                a.at(r, c).Unvisited != b.at(r, c).Unvisited)
                return false;
    return true;
}

TEST(TypedPaths, AreExactlyTheClickedTracesAndLeaveTheirMarks) {
    const struct {
        const char* before; // the board at the start of the turn
        int placed;
        const char* letter;
    } cases[] = {
        {"...../...../ТОКОТ/...../.....", 8, "Т"},
        {"..М../...../КОШКА/...../.....", 8, "А"},
        {".КОТ./.О.О./.ТОК./..К../.....", 8, "К"},
    };
    for (const auto& c : cases) {
        const Board before = boardOf(c.before);
        const CellPos placed = cellOfNumber(c.placed);
        const auto letter = static_cast<unsigned char>(cp(c.letter)[0]);
        TraceMarks marks;
        TurnInput input;
        StartTurnInput(before, marks, input);
        ClickedTraces clicked;
        clickOn(before, marks, input, placed, letter, clicked);
        ASSERT_FALSE(clicked.empty()) << c.before;

        Board after = before;
        after.at(placed.row, placed.column) = {0, letter};
        CellPath start{placed};
        std::set<std::string> words;
        wordsThrough(after, placed, start, words);
        for (int n = 1; n <= 25; ++n)
            if (holdsLetter(before.at(cellOfNumber(n).row, cellOfNumber(n).column))) {
                CellPath from{cellOfNumber(n)};
                wordsThrough(after, placed, from, words);
            }
        for (const std::string& word : words) {
            std::set<std::vector<int>> typed;
            for (const CellPath& path : TypedPaths(after, placed, word)) {
                if (std::find(path.begin(), path.end(), placed) == path.end())
                    continue;
                typed.insert(numbers(path));
                auto same = clicked[word].find(numbers(path));
                ASSERT_TRUE(same != clicked[word].end())
                    << c.before << " " << cp1251ToUtf8(word) << " cannot be clicked that way";
                TraceMarks typedMarks;
                TurnInput typedInput;
                typedInput.LetterPlaced = true;
                typedInput.PlacedCell = placed;
                TraceAlong(after, typedMarks, typedInput, path);
                EXPECT_EQ(typedInput.tracedWord, same->second.input.tracedWord);
                EXPECT_EQ(typedInput.tracedCells, same->second.input.tracedCells);
                EXPECT_TRUE(sameMarks(typedMarks, same->second.marks))
                    << c.before << " " << cp1251ToUtf8(word);
            }
            std::set<std::vector<int>> clickedPaths;
            for (const auto& [path, trace] : clicked[word])
                clickedPaths.insert(path);
            EXPECT_EQ(typed, clickedPaths) << c.before << " " << cp1251ToUtf8(word);
        }
    }
}

TEST(WordTyping, KeepsToThePathTakenAndRefusesLettersThatCannotBeRead) {
    const Board board = boardOf(kTwoWays);
    const CellPos placed = cellOfNumber(8);
    WordTyping typing;
    EXPECT_FALSE(typing.takeBack(board, placed));
    EXPECT_FALSE(typing.switchPath(1));
    for (const char* letter : {"Т", "К", "О"})
        ASSERT_TRUE(typing.type(board, placed, static_cast<unsigned char>(cp(letter)[0])));
    EXPECT_EQ(numbers(typing.path()), (std::vector<int>{8, 13, 12}));
    EXPECT_EQ(typing.pathCount(), 2u);
    ASSERT_TRUE(typing.switchPath(1));
    EXPECT_EQ(numbers(typing.path()), (std::vector<int>{8, 13, 14}));
    // A letter no path reads changes nothing.
    EXPECT_FALSE(typing.type(board, placed, static_cast<unsigned char>(cp("Ж")[0])));
    EXPECT_EQ(typing.letters(), cp("ТКО"));
    EXPECT_EQ(typing.pathIndex(), 1u);
    // The next letter goes on from the path taken, though another path comes first.
    ASSERT_TRUE(typing.type(board, placed, static_cast<unsigned char>(cp("Т")[0])));
    EXPECT_EQ(numbers(typing.path()), (std::vector<int>{8, 13, 14, 15}));
    ASSERT_TRUE(typing.switchPath(-1));
    EXPECT_EQ(numbers(typing.path()), (std::vector<int>{8, 13, 12, 11}));
    ASSERT_TRUE(typing.takeBack(board, placed));
    EXPECT_EQ(numbers(typing.path()), (std::vector<int>{8, 13, 12}));
    ASSERT_TRUE(typing.takeBack(board, placed));
    ASSERT_TRUE(typing.takeBack(board, placed));
    ASSERT_TRUE(typing.takeBack(board, placed));
    EXPECT_FALSE(typing.typing());
    EXPECT_TRUE(typing.path().empty());

    // An empty typed word leaves the new letter alone on the trace.
    TraceMarks marks;
    TurnInput input;
    input.LetterPlaced = true;
    input.PlacedCell = placed;
    TraceAlong(board, marks, input, typing.path());
    EXPECT_EQ(numbers(input.tracedCells), (std::vector<int>{8}));
    EXPECT_EQ(input.tracedWord.bytes(), cp("Т"));
}

TEST(DragStep, BackOverTheCellBeforeTheLastTakesTheLastBack) {
    Board board = boardOf("...../...../ТОКОТ/...../.....");
    TraceMarks marks;
    TurnInput input;
    StartTurnInput(board, marks, input);
    for (int n : {11, 12, 13})
        GameCellClick(board, marks, input, cellOfNumber(n).row, cellOfNumber(n).column, 0);
    const struct {
        int cell;
        DragStep step;
    } cases[] = {{12, DragStep::TakeBack}, {14, DragStep::Extend}, {18, DragStep::Extend},
                 {13, DragStep::Ignore},   {11, DragStep::Ignore}, {7, DragStep::Ignore}};
    for (const auto& c : cases)
        EXPECT_EQ(DragStepInto(marks, input, cellOfNumber(c.cell)), c.step) << c.cell;

    // Taking the last cell back leaves what the clicks up to it left.
    TraceMarks twoMarks;
    TurnInput twoInput;
    StartTurnInput(board, twoMarks, twoInput);
    for (int n : {11, 12})
        GameCellClick(board, twoMarks, twoInput, cellOfNumber(n).row, cellOfNumber(n).column, 0);
    CellPath shorter = input.tracedCells;
    shorter.pop_back();
    TraceAlong(board, marks, input, shorter);
    EXPECT_EQ(input.tracedWord, twoInput.tracedWord);
    EXPECT_TRUE(sameMarks(marks, twoMarks));
}

} // namespace
} // namespace vermo
