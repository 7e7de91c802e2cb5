// A game of Балда: whole scripted games on the shipped dictionary, the master's pick by level,
// its questions, the player's refusals and the end of the game.
#include "game/Game.h"

#include "app/Pages.h"
#include "app/Settings.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/DateTime.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "results/HitParade.h"
#include "support/FakeHost.h"
#include "support/Golden.h"
#include "support/TempDir.h"
#include "wordstore/ControlList.h"
#include "wordstore/WordTables.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace vermo {
namespace {

using testing::cp;
using testing::cpWord;
using testing::FakeHost;
using testing::Shown;
using testing::TempDir;

// The game page as the tests see it: it records what the game had it paint and the effects.
struct FakeGameUi : GameUi {
    bool busy = false;
    bool timerArmed = false;
    bool clockRunning = false;
    bool reminder = false;
    int seconds = 0;
    bool hitParadeOpened = false;
    bool pageSetUpAgain = false;
    // The view as last painted.
    bool submitEnabled = false;
    bool resetEnabled = false;
    bool stopEnabled = false;
    bool scoreEnabled = false;
    std::string label1, label2, hint;
    std::map<std::pair<int, int>, std::string> scoreCells;
    // The master's newest letter and word path each time a new one was painted; an empty path:
    // the path taken away.
    std::vector<std::pair<int, int>> masterLetters;
    std::vector<std::vector<CellPos>> masterPaths;
    unsigned char chooserAnswer = 0xC0;
    // The clock's state whenever a question was asked or a message shown, in order.
    std::vector<bool> clockAtQuestion;
    std::vector<bool> clockAtMessage;
    // The view as it stood whenever a question was asked.
    std::vector<GameView> viewAtQuestion;

    GameView last; // the view as last painted, whole

    void showGame(const GameView& view) override {
        last = view;
        label1 = view.wordLine;
        label2 = view.turnText;
        submitEnabled = view.submitEnabled;
        resetEnabled = view.resetEnabled;
        stopEnabled = view.stopEnabled;
        scoreEnabled = view.scoreEnabled;
        scoreCells.clear();
        for (int row = 0; row < kScoreRows; ++row)
            for (int column = 0; column < 3; ++column)
                if (const std::string& text =
                        view.score[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                    !text.empty())
                    scoreCells[{row, column}] = text;
        const CellPos newest = view.master.newest;
        if (newest.row != 0 && (masterLetters.empty() ||
                                masterLetters.back() != std::make_pair(newest.row, newest.column)))
            masterLetters.push_back({newest.row, newest.column});
        const std::vector<CellPos>& path = view.master.wordPath;
        if (masterPaths.empty() ? !path.empty() : masterPaths.back() != path)
            masterPaths.push_back(path);
    }
    void enterBusyMode() override { busy = true; }
    void leaveBusyMode() override { busy = false; }
    void armTimerBut() override { timerArmed = true; }
    void setGameClock(bool running) override { clockRunning = running; }
    void setReminder(bool on) override { reminder = on; }
    int gameSeconds() const override { return seconds; }
    void resetGameSeconds() override { seconds = 0; }
    void setGameSeconds(int value) override { seconds = value; }
    void openHitParade() override { hitParadeOpened = true; }
    void showPageBeforeGame() override { pageSetUpAgain = true; }
    unsigned char chooseLetter(int) override { return chooserAnswer; }
    void setHintText(const std::string& text) override { hint = text; }
    void keepForReview(const GameRecord& record) override { kept.push_back(record); }
    std::vector<GameRecord> kept; // every record handed over for the review, in order
};

// A host that also notes the game clock whenever a question or a message comes.
struct GameHost : FakeHost {
    FakeGameUi* ui = nullptr;
    void showMessage(std::string_view caption, std::string_view text) override {
        if (ui)
            ui->clockAtMessage.push_back(ui->clockRunning);
        FakeHost::showMessage(caption, text);
    }
    bool askQuestion(std::string_view caption, std::string_view text) override {
        if (ui) {
            ui->clockAtQuestion.push_back(ui->clockRunning);
            ui->viewAtQuestion.push_back(ui->last);
        }
        return FakeHost::askQuestion(caption, text);
    }
};

struct GameFixture : ::testing::Test {
    TempDir dir;
    GameHost host;
    FixedClock clock{{2026, 3, 14, 15, 9, 26, 535}};
    Random random{1};
    Runtime runtime{host, clock, random, dir.path()};
    WordTables tables;
    MoveFinder finder{tables};
    Settings settings = DefaultSettings();
    HitParadeState hitParade;
    FakeGameUi ui;
    BaldaGame game{runtime, tables, finder, settings, hitParade, ui};
    // The game's own board and trace marks.
    Board& board = game.board;
    TraceMarks& marks = game.marks;

    void SetUp() override {
        host.ui = &ui;
        // The start-up has always written the hit parade file before a game.
        ASSERT_TRUE(WriteHitTable(dir.path(), DefaultHitTable(TodayDayNumber(clock))));
    }

    void useShippedDictionary() {
        std::filesystem::copy_file(std::filesystem::path(VERMO_DATA_DIR) / kSourceDictionary,
                                   dir / kWorkingDictionary,
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(LoadWordTables(tables, dir / kWorkingDictionary, host));
    }
    void useWords(std::initializer_list<std::string_view> list) {
        dir.write(kWorkingDictionary, testing::dictionaryBytes(list));
        ASSERT_TRUE(LoadWordTables(tables, dir / kWorkingDictionary, host));
    }

    // The player's move: the first move the finder lists for the board, played directly.
    bool playFirstFoundMove() {
        FinderWords own;
        for (const std::string& w : game.words.UsedWords.words())
            own.UsedWords.add(w);
        MoveFinder playerFinder(tables);
        playerFinder.setFixedScanOrder(1);
        EXPECT_TRUE(RunFinderSearch(playerFinder, 6, 2, board, own, runtime));
        FoundMoves found = ReadFoundMoves(dir.path());
        removeFile(dir / kFoundMovesFile);
        if (found.moves.empty())
            return false;
        const MoveRecord& m = found.moves.front();
        board.at(m.row, m.column) = {0, m.letter};
        game.input.LetterPlaced = true;
        game.input.PlacedCell = {m.row, m.column};
        game.input.tracedWord = Cp1251Word(m.word);
        game.SubmitWord();
        return true;
    }

    int playerMoves = 0;

    // Runs the ticks of a started game to its end; returns the master's words in order. The
    // player thinks seven seconds a move, counted only while the game clock runs.
    std::vector<std::string> playToTheEnd() {
        std::vector<std::string> masterMoves;
        int guard = 0;
        while (!ui.hitParadeOpened && ++guard < 200) {
            if (ui.timerArmed) {
                ui.timerArmed = false;
                int masterBefore = game.MasterScore;
                game.tick();
                if (game.MasterScore != masterBefore)
                    masterMoves.push_back(cp1251ToUtf8(game.words.UsedWords.words().back()));
                continue;
            }
            if (game.PlayerToMove && !ui.busy) {
                if (ui.clockRunning)
                    ui.seconds += 7;
                if (!playFirstFoundMove())
                    break;
                ++playerMoves;
                continue;
            }
            break;
        }
        return masterMoves;
    }

    std::vector<std::string> captionsShown() const { return host.captions(); }
    int countCaption(const std::string& caption) const {
        int n = 0;
        for (const Shown& s : host.shown)
            n += s.caption == caption;
        return n;
    }
    static int emptyCells(const Board& b) {
        int n = 0;
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                n += b.at(r, c).Free != 0;
        return n;
    }
};

TEST(GameRules, CandidateOrderAndLevels) {
    EXPECT_EQ(CandidateOrder(Level::Easiest, 5), (std::array<int, 5>{5, 4, 3, 2, 1}));
    EXPECT_EQ(CandidateOrder(Level::Easy, 7), (std::array<int, 5>{4, 3, 2, 1, 5}));
    EXPECT_EQ(CandidateOrder(Level::Medium, 5), (std::array<int, 5>{3, 2, 1, 4, 5}));
    EXPECT_EQ(CandidateOrder(Level::Hard, 5), (std::array<int, 5>{2, 1, 3, 4, 5}));
    EXPECT_EQ(CandidateOrder(Level::Hardest, 5), (std::array<int, 5>{1, 2, 3, 4, 5}));
    for (Level level : kAllLevels)
        EXPECT_EQ(CandidateOrder(level, 4), (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(levelRules(Level::Easiest).longestWord, 6);
    EXPECT_EQ(levelRules(Level::Medium).longestWord, 7);
    EXPECT_EQ(levelRules(Level::Hardest).longestWord, 9);
    EXPECT_EQ(levelRules(Level::Hard).progressPerCell, 6);
    EXPECT_FALSE(LevelOfPage(kPageCombinations)) << "the combinations page plays no level";
}

TEST(GameRules, Verdicts) {
    EXPECT_EQ(verdictOf(10, 9), Verdict::PlayerWon);
    EXPECT_EQ(verdictOf(9, 9), Verdict::Draw);
    EXPECT_EQ(verdictOf(8, 9), Verdict::MasterWon);
    EXPECT_STREQ(VerdictRemark(Verdict::Draw, 5), VerdictRemark(Verdict::Draw, 1));
    EXPECT_STREQ(VerdictRemark(Verdict::MasterWon, 7), "Я победил !!!  ХА-ХА (3 раза).");
    EXPECT_STREQ(VerdictRemark(Verdict::PlayerWon, 1), "Увы, признаю свое поражение !!! ");
}

TEST_F(GameFixture, ShuffleReordersOnlyLengthsThreeToNine) {
    useShippedDictionary();
    std::vector<char> nine = tables.letters(9), ten = tables.letters(10);
    std::uint64_t generation = tables.generation();
    ShuffleWordTables(tables, random, host);
    EXPECT_NE(tables.letters(9), nine);
    EXPECT_EQ(tables.letters(10), ten);
    EXPECT_GT(tables.generation(), generation);
    EXPECT_EQ(host.progressMaximum, 7);
    EXPECT_EQ(host.progressPosition, 8);
    std::sort(nine.begin(), nine.end());
    std::vector<char> shuffled = tables.letters(9);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, nine);
}

TEST_F(GameFixture, StartPutsAFiveLetterWordInRowThree) {
    useShippedDictionary();
    game.StartGame(Level::Hardest);
    EXPECT_EQ(game.StartWord.size(), 5u);
    EXPECT_TRUE(ContainsWord(tables, Cp1251Word(game.StartWord)));
    EXPECT_TRUE(game.words.UsedWords.contains(game.StartWord.bytes()));
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(board.at(3, c).Letter, static_cast<unsigned char>(game.StartWord.bytes()[c - 1]));
    EXPECT_EQ(emptyCells(board), 20);
    EXPECT_TRUE(ui.timerArmed);
    EXPECT_TRUE(ui.clockRunning);
    EXPECT_TRUE(game.CleanGame);
    EXPECT_EQ(ui.busy, !game.PlayerToMove);
    EXPECT_EQ(ui.scoreCells[std::make_pair(1, 1)], "   0");
}

// Without a five-letter word there is no start word: the player is told, and no game runs.
TEST_F(GameFixture, NoFiveLetterWordNoGame) {
    useWords({"КОТ", "КОТИКИ"});
    EXPECT_FALSE(game.StartGame(Level::Medium));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "Нет слов");
    EXPECT_EQ(host.shown[0].text, "В словаре нет ни одного слова из пяти букв.");
    EXPECT_FALSE(ui.timerArmed);
    EXPECT_FALSE(ui.clockRunning);
    EXPECT_FALSE(ui.busy);

    useShippedDictionary();
    EXPECT_TRUE(game.StartGame(Level::Medium));
    EXPECT_TRUE(ui.timerArmed);
}

TEST_F(GameFixture, WholeGameFillsTheBoardAndACleanWinEntersTheHitParade) {
    useShippedDictionary();
    game.StartGame(Level::Easiest);
    std::vector<std::string> masterMoves = playToTheEnd();
    EXPECT_TRUE(ui.hitParadeOpened);
    EXPECT_FALSE(game.MasterGaveUp);
    EXPECT_EQ(emptyCells(board), 0);
    EXPECT_EQ(game.PlayerScore + game.MasterScore > 20, true);
    // The verdict carries the seconds of every one of the player's turns, none of the master's.
    EXPECT_GE(playerMoves, 9);
    EXPECT_EQ(countCaption("Результат игры (" + std::to_string(playerMoves * 7) + ") сек."), 1);
    EXPECT_EQ(ui.seconds, 0);
    EXPECT_FALSE(ui.clockRunning);
    ASSERT_GT(game.PlayerScore, game.MasterScore) << "this seed should give the player a win";
    // A good time: the name is asked and the table written.
    EXPECT_EQ(countCaption("Вы вошли в Хит Парад"), 1);
    ASSERT_TRUE(ReadHitTable(dir.path()).table.has_value());
    EXPECT_EQ(hitParade.HitPlace, 1);
}

// The game keeps each move for its review: the board before it, who played it, the word and
// its path; the verdict tells the final score and keeps the game for its review, asking nothing.
TEST_F(GameFixture, EveryMoveIsRecordedAndTheVerdictGivesTheScoreAndKeepsTheGameForItsReview) {
    useShippedDictionary();
    game.StartGame(Level::Medium);
    ASSERT_EQ(ui.kept.size(), 1u);
    EXPECT_TRUE(ui.kept[0].moves.empty()) << "a new game offers no review";
    playToTheEnd();
    ASSERT_TRUE(ui.hitParadeOpened);
    EXPECT_EQ(ui.label2, "Партия окончена");
    EXPECT_EQ(countCaption("Разбор партии"), 0);
    ASSERT_EQ(ui.kept.size(), 2u);
    const GameRecord& record = ui.kept.back();
    ASSERT_EQ(record.moves.size(), 20u);
    int player = 0, master = 0;
    Board expected;
    SetUpGameBoard(expected, game.StartWord.bytes());
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        const RecordedMove& move = record.moves[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(move.before.cells, expected.cells);
        (move.side == "Игрок" ? player : master) += static_cast<int>(move.move.word.size());
        expected = BoardAfter(move.before, move.move);
        std::string read;
        for (CellPos at : move.path)
            read += static_cast<char>(expected.at(at.row, at.column).Letter);
        EXPECT_EQ(read, move.move.word);
        EXPECT_NE(
            std::find(move.path.begin(), move.path.end(), CellPos{move.move.row, move.move.column}),
            move.path.end());
        EXPECT_EQ(std::count(move.usedBefore.begin(), move.usedBefore.end(), move.move.word), 0);
        if (i > 0) {
            EXPECT_EQ(std::count(move.usedBefore.begin(), move.usedBefore.end(),
                                 record.moves[i - 1].move.word),
                      1);
        }
    }
    EXPECT_EQ(expected.cells, board.cells);
    EXPECT_EQ(player, game.PlayerScore);
    EXPECT_EQ(master, game.MasterScore);
    auto verdict = std::find_if(host.shown.begin(), host.shown.end(), [](const Shown& shown) {
        return shown.caption.starts_with("Результат игры (");
    });
    ASSERT_NE(verdict, host.shown.end());
    EXPECT_TRUE(std::none_of(verdict, host.shown.end(), [](const Shown& shown) {
        return shown.kind == Shown::Question;
    })) << "the end of the game asks nothing";
    EXPECT_TRUE(verdict->text.ends_with("\rСчёт: Игрок " + std::to_string(player) + ", Мастер " +
                                        std::to_string(master) + "."))
        << verdict->text;

    // The next game begins a new record, and the last one's review goes with its start.
    game.StartGame(Level::Medium);
    EXPECT_TRUE(game.record.moves.empty());
    ASSERT_EQ(ui.kept.size(), 3u);
    EXPECT_TRUE(ui.kept.back().moves.empty());
}

TEST_F(GameFixture, AnUncleanWinIsNotEntered) {
    useShippedDictionary();
    game.StartGame(Level::Easiest);
    game.CleanGame = false; // as after a remembered or a struck word
    playToTheEnd();
    ASSERT_GT(game.PlayerScore, game.MasterScore);
    EXPECT_EQ(countCaption("Вы вошли в Хит Парад"), 0);
    bool secondMessage = false;
    for (const Shown& s : host.shown)
        secondMessage |= s.text.rfind("У Вас не плохой результат", 0) == 0;
    EXPECT_TRUE(secondMessage);
    EXPECT_EQ(dir.read(kHitParadeFile), DefaultHitTable(TodayDayNumber(clock)).encode());
}

// Each master's move shows the cells of its word, read in letter order through its new letter,
// until the player's first click of the next turn.
TEST_F(GameFixture, TheMastersWordIsShownAlongItsPathUntilThePlayersFirstClick) {
    useShippedDictionary();
    game.StartGame(Level::Medium);
    std::vector<std::string> masterMoves = playToTheEnd();
    ASSERT_FALSE(masterMoves.empty());
    ASSERT_EQ(ui.masterPaths.size(), masterMoves.size());
    ASSERT_EQ(ui.masterLetters.size(), masterMoves.size());
    for (std::size_t i = 0; i < masterMoves.size(); ++i) {
        const std::vector<CellPos>& path = ui.masterPaths[i];
        const CellPos newest{ui.masterLetters[i].first, ui.masterLetters[i].second};
        std::string read;
        for (std::size_t j = 0; j < path.size(); ++j) {
            read += static_cast<char>(board.at(path[j].row, path[j].column).Letter);
            if (j > 0) {
                EXPECT_EQ(std::abs(path[j].row - path[j - 1].row) +
                              std::abs(path[j].column - path[j - 1].column),
                          1)
                    << masterMoves[i];
            }
            EXPECT_EQ(std::count(path.begin(), path.end(), path[j]), 1) << masterMoves[i];
        }
        EXPECT_EQ(cp1251ToUtf8(read), masterMoves[i]);
        EXPECT_NE(std::find(path.begin(), path.end(), newest), path.end()) << masterMoves[i];
    }

    // The master's word stays through the start of the next turn and a take-back, and goes
    // with the first click.
    ui = FakeGameUi{};
    game.StartGame(Level::Hardest);
    game.PlayerToMove = false; // the master begins
    game.tick();               // its move
    game.tick();               // the player's turn
    ASSERT_EQ(ui.masterPaths.size(), 1u);
    EXPECT_FALSE(ui.masterPaths[0].empty());
    game.ResetTrace();
    EXPECT_EQ(ui.masterPaths.size(), 1u);
    int open = 0;
    for (int n = 1; n <= 25 && !open; ++n) {
        const CellPos at = cellOfNumber(n);
        if (marks.at(at.row, at.column).Clickable && board.at(at.row, at.column).Free)
            open = n;
    }
    ASSERT_NE(open, 0);
    game.CellClick(open);
    ASSERT_EQ(ui.masterPaths.size(), 2u);
    EXPECT_TRUE(ui.masterPaths[1].empty());
    game.ResetTrace();
    game.CellClick(open);
    EXPECT_EQ(ui.masterPaths.size(), 2u) << "taken away once";
}

// The master's moves at a fixed seed on the shipped dictionary. To re-record after an intended
// change of the master or of the dictionary, run with VERMO_RECORD_GOLDEN=1.
TEST_F(GameFixture, MasterMovesMatchTheGoldenFile) {
    useShippedDictionary();
    game.StartGame(Level::Hard);
    std::vector<std::string> masterMoves = playToTheEnd();
    std::ostringstream text;
    text << "start " << game.StartWord.utf8() << "\n";
    for (const std::string& m : masterMoves)
        text << m << "\n";
    const std::filesystem::path dictionary =
        std::filesystem::path(VERMO_DATA_DIR) / kSourceDictionary;
    const testing::GoldenFile golden =
        testing::readGolden("game/golden/master-hard-seed1.txt", text.str(), dictionary);
    ASSERT_FALSE(golden.text.empty()) << "missing golden file";
    EXPECT_EQ(golden.fingerprint, testing::fileFingerprint(dictionary))
        << "the dictionary is not the one the golden file was recorded on: check the moves and "
           "record again (VERMO_RECORD_GOLDEN=1)";
    EXPECT_EQ(text.str(), golden.text);
    EXPECT_GE(masterMoves.size(), 9u);
}

// A board on which the tiny dictionary gives the master exactly these moves.
struct PickFixture : GameFixture {
    void prepare(int page, std::initializer_list<std::string_view> list,
                 std::string_view start = "КОТИК") {
        useWords(list);
        game.level = *LevelOfPage(static_cast<PageState>(page));
        board = *ParseBoardText(std::string("...../...../") + std::string(start) + "/...../.....");
        game.PlayerToMove = false;
        game.words.UsedWords.add(cp(start));
    }
    // The words of the hidden hint's list, in order.
    std::vector<std::string> hintWords() const {
        std::vector<std::string> out;
        std::istringstream lines(ui.hint);
        std::string line;
        while (std::getline(lines, line, '\r'))
            out.push_back(line.substr(line.find_last_of(' ') + 1));
        return out;
    }
    std::string played() const { return cp1251ToUtf8(game.words.UsedWords.words().back()); }
};

// Once the master has played, the view holds every cell for the page to paint as it is: its
// letter, whether it takes a click, its look and what a screen reader says of it; and the move
// itself is told in words.
TEST_F(PickFixture, TheViewHoldsEveryCellAndTellsTheMastersMove) {
    prepare(52, {"КОТИКИ"});
    game.view.cellLooks = true;
    game.MasterMove();
    const GameView& view = ui.last;
    const CellPos newest = view.master.newest;
    ASSERT_EQ(newest.column, 5);
    ASSERT_TRUE(newest.row == 2 || newest.row == 4) << newest.row;
    const std::string row = std::to_string(newest.row);
    EXPECT_EQ(view.announcement,
              "Ход мастера: слово КОТИКИ, новая буква И в ряду " + row + ", столбце 5");
    const int other = newest.row == 2 ? 4 : 2; // the empty cell on the other side of the word
    const struct {
        CellPos at;
        const char* letter;
        bool enabled;
        CellLook::Kind kind;
        std::string name, state;
    } cases[] = {
        {{1, 1}, " ", false, CellLook::Kind::Out, "Ряд 1, столбец 1: пусто", "сейчас недоступна"},
        {{other, 1},
         " ",
         true,
         CellLook::Kind::Candidate,
         "Ряд " + std::to_string(other) + ", столбец 1: пусто",
         "можно поставить букву"},
        {{3, 1},
         "К",
         true,
         CellLook::Kind::Letter,
         "Ряд 3, столбец 1: К",
         "можно выбрать, в слове мастера"},
        {newest, "И", true, CellLook::Kind::Letter, "Ряд " + row + ", столбец 5: И",
         "можно выбрать, последняя буква мастера, в слове мастера"},
    };
    for (const auto& c : cases) {
        const CellView& cell =
            view.cells[static_cast<std::size_t>(cellNumber(c.at.row, c.at.column) - 1)];
        EXPECT_EQ(cell.letter, c.letter) << c.name;
        EXPECT_EQ(cell.enabled, c.enabled) << c.name;
        ASSERT_TRUE(cell.look) << c.name;
        EXPECT_EQ(cell.look->kind, c.kind) << c.name;
        EXPECT_EQ(cell.accessibleName, c.name);
        EXPECT_EQ(cell.accessibleState, c.state) << c.name;
    }
    // The player's first click takes the master's word off the board, and its place in the
    // traced word is told.
    game.CellClick(cellNumber(3, 1));
    const CellView& first = ui.last.cells[static_cast<std::size_t>(cellNumber(3, 1) - 1)];
    EXPECT_EQ(first.accessibleState, "1-я буква слова");
    EXPECT_FALSE(first.enabled);
}

TEST_F(PickFixture, FiveOrMoreFoundTheLevelPicks) {
    for (int page : {19, 52}) {
        prepare(page, {"КОТ", "ТОК", "КИТ", "ТИК", "ИКОТА", "КОТИКИ", "СКОТ"});
        game.MasterMove();
        std::vector<std::string> found = hintWords();
        ASSERT_GE(found.size(), 5u) << ui.hint;
        EXPECT_EQ(played(), page == 19 ? found[4] : found[0]);
        EXPECT_EQ(game.MasterScore, static_cast<int>(utf8Length(played())));
        EXPECT_TRUE(ui.timerArmed);
        EXPECT_FALSE(ui.busy);
        EXPECT_EQ(ui.masterLetters.size(), 1u);
        EXPECT_FALSE(fileExists(dir / "NewSpick.kom"));
        ui = FakeGameUi{};
        game.view = {};
        game.MasterScore = 0;
    }
}

TEST_F(PickFixture, FewerThanFiveFoundEveryLevelPlaysTheFirst) {
    // СКОТ through К, О, Т, and the two-letter ЯК and ГО: three moves.
    prepare(19, {"СКОТ"}, "ФКОТФ");
    game.MasterMove();
    std::vector<std::string> found = hintWords();
    ASSERT_EQ(found.size(), 3u) << ui.hint;
    EXPECT_EQ(played(), "СКОТ");
    EXPECT_EQ(found[0], "СКОТ");
}

TEST_F(PickFixture, AskEachWordNoThenYesStrikesAndOffersTheNext) {
    settings.AskEachWord = true;
    prepare(52, {"КОТИКИ", "СКОТ", "КОТ"});
    ui.clockRunning = true;
    host.answers = {false, true, true}; // НЕТ, strike it: ДА; then ДА to the next
    game.MasterMove();
    std::vector<std::string> found = hintWords();
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(countCaption("Как Вам мой ход ?"), 2);
    EXPECT_EQ(countCaption("Не спешите отвергать"), 1);
    EXPECT_FALSE(game.CleanGame);
    EXPECT_EQ(played(), found[1]);
    EXPECT_FALSE(ContainsWord(tables, cpWord(found[0])));
    EXPECT_EQ(dir.read("Kontrol.bd").size(), 24u);
    for (bool running : ui.clockAtQuestion)
        EXPECT_FALSE(running); // the player's clock does not run during the master's move
}

// While the player is asked about a word, it stands on the board along its path in the
// master's marks; a struck word leaves the board as it was.
TEST_F(PickFixture, TheMastersQuestionShowsItsWordOnTheBoard) {
    settings.AskEachWord = true;
    prepare(52, {"КОТИКИ", "СКОТ", "КОТ"});
    game.view.cellLooks = true;
    host.answers = {false, true, true}; // НЕТ, strike it; then ДА to the next
    game.MasterMove();
    const std::vector<std::string> found = hintWords();
    ASSERT_EQ(ui.viewAtQuestion.size(), 3u);
    for (std::size_t q : {0u, 2u}) {
        const GameView& asked = ui.viewAtQuestion[q];
        const std::string word = found[q == 0 ? 0 : 1];
        std::string read;
        for (CellPos at : asked.master.wordPath)
            read += asked.cells[static_cast<std::size_t>(cellNumber(at.row, at.column) - 1)].letter;
        EXPECT_EQ(read, word) << q;
        const CellPos newest = asked.master.newest;
        const auto& look =
            asked.cells[static_cast<std::size_t>(cellNumber(newest.row, newest.column) - 1)].look;
        ASSERT_TRUE(look.has_value());
        EXPECT_TRUE(look->masterNewest);
        EXPECT_TRUE(look->masterWord);
    }
    // The second question, about striking, still shows the word.
    EXPECT_EQ(ui.viewAtQuestion[1].master.wordPath, ui.viewAtQuestion[0].master.wordPath);
    // Only the played word's letter is on the board now.
    EXPECT_EQ(emptyCells(board), 19);
    EXPECT_EQ(played(), found[1]);
}

TEST_F(PickFixture, AskEachWordNoTwicePlaysTheWord) {
    settings.AskEachWord = true;
    prepare(52, {"КОТИКИ", "СКОТ"});
    host.answers = {false, false};
    game.MasterMove();
    EXPECT_EQ(played(), hintWords()[0]);
    EXPECT_TRUE(game.CleanGame);
    EXPECT_FALSE(fileExists(dir / "Kontrol.bd"));
}

TEST_F(PickFixture, AskEachWordEveryCandidateStruckSearchesAgain) {
    settings.AskEachWord = true;
    prepare(52, {"СКОТ"}, "ФКОТФ");
    host.answers = {false, true}; // strike СКОТ; the next search finds only two-letter words
    game.MasterMove();
    EXPECT_FALSE(ContainsWord(tables, cpWord("СКОТ")));
    EXPECT_FALSE(game.MasterGaveUp);
    EXPECT_EQ(utf8Length(played()), 2u); // played unasked
    EXPECT_EQ(countCaption("Как Вам мой ход ?"), 1);
}

struct SubmitFixture : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        useWords({"КОТИК", "КОТ", "ТОК", "РОТ"});
        board = *ParseBoardText("...../...../КОТИК/...../.....");
        game.level = Level::Hardest;
        game.words.UsedWords.add(cp("КОТИК"));
        game.PlayerTurn();
    }
    // Places letter at (row, column) and submits the word as traced.
    void submit(int row, int column, std::string_view letter, std::string_view word) {
        board.at(row, column) = {0, static_cast<unsigned char>(cp(letter)[0])};
        game.input.LetterPlaced = true;
        game.input.PlacedCell = {row, column};
        game.input.tracedWord = cpWord(word);
        game.SubmitWord();
    }
    bool turnKept() const { return !ui.timerArmed && !ui.busy && game.PlayerScore == 0; }
};

TEST_F(SubmitFixture, EachRefusalKeepsTheTurn) {
    struct Case {
        const char* word;
        const char* caption;
        bool letterTakenBack;
    } cases[] = {
        {"ЫОТ", "Русский язык слишком ограничен", true},
        {"ХУЙ", "Фу, какая грубость.", true},
        {"КОТИК", "Повторять нельзя слова", true},
        {"ЯБ", "Что-то новенькое !", true},
    };
    for (const Case& c : cases) {
        host.shown.clear();
        submit(2, 1, "Х", c.word);
        EXPECT_TRUE(turnKept()) << c.word;
        ASSERT_FALSE(host.shown.empty()) << c.word;
        EXPECT_EQ(host.shown[0].caption, c.caption) << c.word;
        EXPECT_EQ(board.at(2, 1).Free, c.letterTakenBack ? 1 : 0) << c.word;
    }
}

// Typing after the letter is placed traces the word as the clicks would; Backspace takes the
// letters back one by one, then the turn; the word typed is played with its path.
TEST_F(SubmitFixture, ATypedWordIsTracedTakenBackAndPlayed) {
    auto letter = [](const char* utf8) { return static_cast<unsigned char>(cp(utf8)[0]); };
    settings.SoundOn = true;
    EXPECT_FALSE(game.TypeLetter(letter("Т")));
    EXPECT_EQ(host.beeps, 1);
    ui.chooserAnswer = letter("Т");
    game.CellClick(cellNumber(2, 2));
    for (const char* typed : {"Т", "О", "К"})
        ASSERT_TRUE(game.TypeLetter(letter(typed))) << typed;
    EXPECT_EQ(ui.label1, "ТОК");
    EXPECT_TRUE(ui.submitEnabled);
    EXPECT_EQ(game.input.tracedCells, (std::vector<CellPos>{{2, 2}, {3, 2}, {3, 1}}));
    EXPECT_FALSE(game.TypeLetter(letter("Ж")));
    EXPECT_EQ(ui.label1, "ТОК");
    EXPECT_FALSE(game.SwitchTypedPath(1)) << "one path only";

    game.TakeBackLetter();
    EXPECT_EQ(ui.label1, "ТО");
    EXPECT_TRUE(ui.submitEnabled);
    game.TakeBackLetter();
    game.TakeBackLetter();
    EXPECT_EQ(ui.label1, "Т") << "the new letter alone, as clicked";
    EXPECT_FALSE(ui.submitEnabled);
    EXPECT_FALSE(game.typing());
    game.TakeBackLetter();
    EXPECT_EQ(board.at(2, 2).Free, 1) << "with nothing typed the turn goes back";
    EXPECT_TRUE(ui.label1.empty());

    game.CellClick(cellNumber(2, 2));
    // A word begun away from the new letter may be submitted only once it gets there.
    for (const char* typed : {"К", "О"})
        ASSERT_TRUE(game.TypeLetter(letter(typed)));
    EXPECT_FALSE(ui.submitEnabled);
    ASSERT_TRUE(game.TypeLetter(letter("Т")));
    EXPECT_TRUE(ui.submitEnabled);
    game.SubmitWord();
    EXPECT_EQ(game.PlayerScore, 3);
    ASSERT_EQ(game.record.moves.size(), 1u);
    EXPECT_EQ(game.record.moves[0].path, (CellPath{{3, 1}, {3, 2}, {2, 2}}));
    EXPECT_EQ(game.record.moves[0].move.word, cp("КОТ"));
    EXPECT_EQ(game.record.moves[0].before.at(2, 2).Free, 1);
}

// A drag enters the cells as clicks would; back over the cell before the last takes the last
// one back, and the new letter stays where it was put.
TEST_F(SubmitFixture, ADragTracesAndTakesBack) {
    ui.chooserAnswer = static_cast<unsigned char>(cp("Т")[0]);
    game.CellClick(cellNumber(3, 1));
    EXPECT_TRUE(game.DragInto(cellNumber(3, 2)));
    EXPECT_FALSE(game.DragInto(cellNumber(2, 1))) << "not a neighbour of the last cell";
    EXPECT_TRUE(game.DragInto(cellNumber(2, 2))); // empty: the letter is chosen
    EXPECT_EQ(ui.label1, "КОТ");
    EXPECT_TRUE(ui.submitEnabled);
    EXPECT_TRUE(game.DragInto(cellNumber(3, 2)));
    EXPECT_EQ(ui.label1, "КО");
    EXPECT_FALSE(ui.submitEnabled);
    EXPECT_EQ(board.at(2, 2).Letter, static_cast<unsigned char>(cp("Т")[0]));
    EXPECT_TRUE(game.DragInto(cellNumber(2, 2)));
    EXPECT_EQ(ui.label1, "КОТ");
    EXPECT_TRUE(ui.submitEnabled);
}

TEST_F(SubmitFixture, AWordRefusedByTheJudgementCountsAsUsed) {
    host.answers = {false}; // "НЕТ" to "Первый раз слышу!!!"
    submit(2, 2, "Р", "РОК");
    EXPECT_TRUE(turnKept());
    host.shown.clear();
    submit(2, 2, "Р", "РОК");
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown[0].caption, "Повторять нельзя слова");
    EXPECT_EQ(host.shown[0].text, "\"РОК\" - Такое слово уже БЫЛО.");
}

TEST_F(SubmitFixture, AnAcceptedWordIsScoredAndHandsOver) {
    submit(2, 2, "Р", "РОТ");
    EXPECT_EQ(game.PlayerScore, 3);
    EXPECT_EQ(ui.scoreCells[std::make_pair(2, 1)], "РОТ (3)");
    EXPECT_EQ(ui.scoreCells[std::make_pair(2, 0)], "  1");
    EXPECT_EQ(ui.scoreCells[std::make_pair(1, 1)], "   3");
    EXPECT_TRUE(ui.busy);
    EXPECT_TRUE(ui.timerArmed);
    EXPECT_FALSE(game.PlayerToMove);
    EXPECT_EQ(game.input.PlacedCell, (CellPos{0, 0}));
    EXPECT_TRUE(game.words.UsedWords.contains(cp("РОТ")));
}

// The shipped dictionary in a game: everyday nouns pass without the question, diminutives do not.
struct ShippedSubmitFixture : SubmitFixture {
    void SetUp() override {
        SubmitFixture::SetUp();
        useShippedDictionary();
    }
};

TEST_F(ShippedSubmitFixture, EverydayNounsPassAndDiminutivesAreUnknown) {
    int score = 0;
    for (const char* word :
         {"КРОВЬ",   "ПАМЯТЬ",     "МЕДЬ",    "МОРКОВЬ",  "ОБУВЬ",    "МЕБЕЛЬ",  "ПЫЛЬ",
          "ГРЯЗЬ",   "НЕФТЬ",      "ЛЕНЬ",    "ПОМОЩЬ",   "СОВЕСТЬ",  "ЧЕСТЬ",   "ГРУСТЬ",
          "ЛЕТЧИК",  "ПЕРЕВОДЧИК", "КРОЛИК",  "ЛАСТИК",   "МЕДИК",    "БАБОЧКА", "ПОДУШКА",
          "ИГРУШКА", "КЛАДБИЩЕ",   "ПЕЧКА",   "ЛАМПОЧКА", "ФОРТОЧКА", "КОПЧИК",  "ГУДОК",
          "ВАННАЯ",  "МОРОЖЕНОЕ",  "ПОРТНОЙ", "НОЖНИЦЫ",  "САНИ",     "ЧАСЫ",    "ПАННО",
          "ЖАЛЮЗИ",  "БАНКОМАТ",   "ФЛЕШКА"}) {
        host.shown.clear();
        submit(2, 1, "Х", word);
        EXPECT_EQ(countCaption("Первый раз слышу!!!"), 0) << word;
        score += static_cast<int>(utf8Length(word));
        EXPECT_EQ(game.PlayerScore, score) << word;
        board.at(2, 1).Free = 1; // the same cell serves the next word
        game.PlayerTurn();
    }
    EXPECT_TRUE(game.CleanGame);

    for (const char* word :
         {"ВЕЩИЧКА", "ТАЛОНЧИК", "РОЗОЧКА", "ЯЗЫЧИЩЕ", "ЖИЛЕТИК", "КРЫЛЫШКО", "НОСИК", "ЛОР",
          "ЧАСОК", "НОЖИК", "ДРУЖОК", "КРАСНЫЙ", "БРАТЕЦ", "БАБУЛЯ"}) {
        host.shown.clear();
        host.answers = {false}; // "НЕТ": not a word
        submit(2, 1, "Х", word);
        EXPECT_EQ(countCaption("Первый раз слышу!!!"), 1) << word;
        EXPECT_EQ(game.PlayerScore, score) << word;
    }
}

TEST_F(GameFixture, EqualScoresOnAFullBoardGiveADrawAndNoEntry) {
    board = *ParseBoardText("АБВГД/ЕЖЗИК/ЛМНОП/РСТУФ/ХЦЧШЩ");
    game.level = Level::Hardest;
    game.PlayerScore = game.MasterScore = 25;
    ui.seconds = 50;
    EXPECT_TRUE(game.CheckGameEnd());
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "Результат игры (50) сек.");
    const std::string remark = host.shown[0].text;
    bool isDraw = false;
    // The remark, then a line of the final score.
    for (int r = 1; r <= 5; ++r)
        isDraw |=
            remark == std::string(VerdictRemark(Verdict::Draw, r)) + "\rСчёт: Игрок 25, Мастер 25.";
    EXPECT_TRUE(isDraw) << remark;
    // A screen reader hears the remark on one line, told before the message comes.
    std::string spoken = remark.substr(0, remark.find("\rСчёт"));
    std::replace(spoken.begin(), spoken.end(), '\r', ' ');
    EXPECT_EQ(ui.last.announcement, "Игра окончена: " + spoken);
    EXPECT_EQ(dir.read(kHitParadeFile), DefaultHitTable(TodayDayNumber(clock)).encode());
}

TEST_F(GameFixture, TheBoardNotFullIsNoEnd) {
    board = *ParseBoardText("АБВГД/ЕЖЗИК/ЛМНОП/РСТУФ/ХЦЧШ.");
    EXPECT_FALSE(game.CheckGameEnd());
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(GameFixture, StopGameAsksFirst) {
    ui.seconds = 12;
    ui.clockRunning = true;
    host.answers = {false, true};
    EXPECT_FALSE(game.StopGame());
    EXPECT_EQ(ui.seconds, 12);
    EXPECT_TRUE(ui.clockRunning);
    EXPECT_TRUE(game.StopGame());
    EXPECT_EQ(ui.seconds, 0);
    EXPECT_FALSE(ui.clockRunning);
    EXPECT_EQ(countCaption("Ломаешь кайф, в натуре."), 2);
}

// Who begins is drawn anew for every game; the game before must not leak into it.
TEST_F(GameFixture, ANewGameForgetsTheGameBefore) {
    useShippedDictionary();
    // The draw of each start time, as a game object that never played sees it.
    auto drawnPlayerFirst = [&](int second) {
        clock.set({2026, 3, 14, 15, 9, second, 0});
        FakeGameUi freshUi;
        BaldaGame fresh{runtime, tables, finder, settings, hitParade, freshUi};
        fresh.StartGame(Level::Hardest);
        EXPECT_EQ(freshUi.busy, !fresh.PlayerToMove) << second;
        return fresh.PlayerToMove;
    };
    int playerFirst = -1, masterFirst = -1;
    for (int second = 0; second < 30 && (playerFirst < 0 || masterFirst < 0); ++second)
        (drawnPlayerFirst(second) ? playerFirst : masterFirst) = second;
    ASSERT_GE(playerFirst, 0) << "the player never begins";
    ASSERT_GE(masterFirst, 0) << "the master never begins";

    // One game object: a game in which the master begins and plays, a word is struck and the
    // player moved; then games that the player, then the master begin.
    clock.set({2026, 3, 14, 15, 9, masterFirst, 0});
    game.StartGame(Level::Hardest);
    ASSERT_FALSE(game.PlayerToMove);
    ui.timerArmed = false;
    game.tick();
    ASSERT_GT(game.MasterScore, 0);
    ASSERT_TRUE(playFirstFoundMove());
    game.CleanGame = false;
    game.BoardFull = true;
    ASSERT_GT(game.words.UsedWords.words().size(), 2u);

    for (int second : {playerFirst, masterFirst}) {
        const bool playerBegins = second == playerFirst;
        clock.set({2026, 3, 14, 15, 9, second, 0});
        game.StartGame(Level::Hardest);
        EXPECT_EQ(game.PlayerToMove, playerBegins) << second;
        EXPECT_EQ(ui.busy, !playerBegins) << second;
        EXPECT_TRUE(game.CleanGame);
        EXPECT_FALSE(game.BoardFull);
        EXPECT_EQ(game.words.UsedWords.words(), std::vector<std::string>{game.StartWord.bytes()});
        EXPECT_EQ(game.PlayerScore + game.MasterScore, 0);
        EXPECT_EQ(ui.scoreCells[std::make_pair(1, 1)], "   0");
        EXPECT_EQ(ui.scoreCells[std::make_pair(1, 2)], "   0");
        EXPECT_EQ(emptyCells(board), 20);

        ui.timerArmed = false;
        game.tick();
        if (playerBegins) {
            EXPECT_EQ(ui.label2, "Ваш ход");
            EXPECT_EQ(game.MasterScore, 0);
        } else {
            EXPECT_GT(game.MasterScore, 0);
            EXPECT_EQ(emptyCells(board), 19);
        }
        game.BoardFull = true;
        game.CleanGame = false;
        game.PlayerToMove = !playerBegins; // the side that did not begin is to move now
    }
}

// The player's clock runs in the player's turns only; the verdict stops it even when the
// player's own word filled the board.
TEST_F(SubmitFixture, TheLastWordOfThePlayerStopsTheClockAtTheVerdict) {
    board = *ParseBoardText("АБВГД/ЕЖЗИК/ЛМНОП/РСТУФ/ХЦЧШ.");
    game.PlayerTurn();
    EXPECT_TRUE(ui.clockRunning);
    ui.seconds = 42;
    submit(5, 5, "К", "ТОК");
    ASSERT_TRUE(ui.timerArmed);
    ui.timerArmed = false;
    game.tick();
    ASSERT_EQ(countCaption("Результат игры (42) сек."), 1);
    ASSERT_FALSE(ui.clockAtMessage.empty());
    EXPECT_FALSE(ui.clockAtMessage.front()) << "the clock still ran under the verdict";
    EXPECT_FALSE(ui.clockRunning);
    EXPECT_EQ(ui.seconds, 0);
    EXPECT_TRUE(ui.hitParadeOpened);
}

TEST_F(PickFixture, TheMastersMoveStandsTheClockAndThePlayersTurnRestartsIt) {
    prepare(52, {"КОТ", "ТОК"});
    ui.clockRunning = true;
    game.MasterMove();
    EXPECT_FALSE(ui.clockRunning);
    ASSERT_TRUE(ui.timerArmed);
    game.tick();
    EXPECT_TRUE(game.PlayerToMove);
    EXPECT_TRUE(ui.clockRunning);
    EXPECT_EQ(ui.label2, "Ваш ход");
}

// The page's buttons and labels through a master's move and the player's turn: the busy mode
// takes the speed buttons and the table, the master's move gives back "Прекратить игру" and the
// table, a click "Написать слово заново" with the traced word, a take-back takes both away.
TEST_F(PickFixture, TheButtonsAndTheWordLineFollowTheTurn) {
    prepare(52, {"КОТ", "ТОК", "РОТ"});
    game.PlayerToMove = true;
    game.PlayerTurn();
    game.view.stopEnabled = game.view.scoreEnabled = true; // as in a running game
    board.at(2, 2) = {0, 0xD0};                            // Р above the О of КОТИК
    game.input.LetterPlaced = true;
    game.input.PlacedCell = {2, 2};
    game.input.tracedWord = cpWord("РОТ");
    game.view.resetEnabled = game.view.submitEnabled = true;
    game.SubmitWord();
    ASSERT_EQ(game.PlayerScore, 3);
    ASSERT_TRUE(ui.busy);
    EXPECT_EQ(ui.label1, "");
    for (bool enabled : {game.view.resetEnabled, game.view.submitEnabled, game.view.stopEnabled,
                         game.view.scoreEnabled})
        EXPECT_FALSE(enabled);

    game.MasterMove();
    ASSERT_GT(game.MasterScore, 0);
    EXPECT_FALSE(ui.busy);
    EXPECT_TRUE(ui.stopEnabled);
    EXPECT_TRUE(ui.scoreEnabled);
    EXPECT_FALSE(ui.resetEnabled);
    EXPECT_FALSE(ui.submitEnabled);

    game.tick();
    ASSERT_EQ(ui.label2, "Ваш ход");
    int open = 0;
    for (int n = 1; n <= 25 && !open; ++n) {
        const CellPos at = cellOfNumber(n);
        if (marks.at(at.row, at.column).Clickable && board.at(at.row, at.column).Free == 0)
            open = n;
    }
    ASSERT_NE(open, 0);
    game.CellClick(open);
    EXPECT_TRUE(ui.resetEnabled);
    EXPECT_FALSE(ui.label1.empty());
    EXPECT_EQ(ui.label1, game.input.tracedWord.utf8());
    game.ResetTrace();
    EXPECT_FALSE(ui.resetEnabled);
    EXPECT_EQ(ui.label1, "");
    EXPECT_TRUE(ui.stopEnabled);
}

// The five levels on one board where the master can make words of every length 3..9: the
// longest word it searches, its pick among the first five, the progress steps per empty cell,
// and the score rows it writes.
TEST_F(PickFixture, TheFiveLevels) {
    struct LevelCase {
        int page;
        std::size_t longest;
        std::size_t pick; // 1..5 among the first five found
        int steps;
    } levels[] = {{19, 6, 5, 3}, {22, 6, 4, 3}, {32, 7, 3, 4}, {42, 9, 2, 6}, {52, 9, 1, 6}};
    for (const LevelCase& level : levels) {
        SCOPED_TRACE(int(level.page));
        ui = FakeGameUi{};
        game.MasterScore = 0;
        game.words = {};
        game.view.score = {};
        useWords(
            {"ЯАБВГДКИЗ", "ЯАБВГДКИ", "ЯАБВГДК", "ЯАБВГД", "ЯАБВГ", "ЯАБВ", "ЯАБ", "ЮДГВ", "ЮДГ"});
        game.level = *LevelOfPage(static_cast<PageState>(level.page));
        // The snake А..Д, К..Е; Я goes above А, Ю above Д.
        board = *ParseBoardText("...../АБВГД/ЕЖЗИК/...../.....");
        game.PlayerToMove = false;

        game.MasterMove();
        std::vector<std::string> found = hintWords();
        ASSERT_GE(found.size(), 5u) << ui.hint;
        EXPECT_EQ(utf8Length(found[0]), level.longest) << ui.hint;
        for (const std::string& word : found)
            EXPECT_LE(utf8Length(word), level.longest) << word;
        const std::string move = found[level.pick - 1];
        EXPECT_EQ(played(), move);
        EXPECT_EQ(host.progressMaximum, level.steps * 15);

        const std::string length = std::to_string(utf8Length(move));
        EXPECT_EQ(ui.scoreCells[std::make_pair(2, 0)], "    1");
        EXPECT_EQ(ui.scoreCells[std::make_pair(2, 2)], move + " (" + length + ")");
        EXPECT_EQ(ui.scoreCells[std::make_pair(1, 2)], "     " + length);
    }
}

// The master finding nothing gives the player the win and the hit parade's question, however
// the game went.
class MasterGivesUp : public PickFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(MasterGivesUp, EntersTheHitParadeWhateverTheCleanGameFlag) {
    // No two-letter word has Ф, and the dictionary offers nothing.
    prepare(52, {"ЖЖЖ"}, "ФФФФФ");
    game.CleanGame = GetParam();
    game.PlayerScore = 0;
    game.MasterScore = 30; // the master leads, the player still wins
    ui.seconds = 100;
    host.texts = {std::string("Тестер")};
    game.MasterMove();
    EXPECT_TRUE(game.MasterGaveUp);
    EXPECT_TRUE(ui.hitParadeOpened);
    EXPECT_FALSE(ui.timerArmed);
    EXPECT_FALSE(ui.clockRunning);
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown[0].caption, "Не радостное сообщенице");
    EXPECT_EQ(host.shown[0].text,
              "Ничего найти не могу_!!! \rМозгов не хватает.\rНе смотря на счет ВЫ победили."
              "\rСчёт: Игрок 0, Мастер 30.");
    EXPECT_EQ(countCaption("Вы вошли в Хит Парад"), 1);
    EXPECT_NE(dir.read(kHitParadeFile), DefaultHitTable(TodayDayNumber(clock)).encode());
    EXPECT_EQ(ui.seconds, 0);
}

INSTANTIATE_TEST_SUITE_P(CleanAndUnclean, MasterGivesUp, ::testing::Bool());

// A word the master asked about is used, even when the player struck it: the player cannot
// bring it back in the same game.
TEST_F(PickFixture, AWordTheMasterAskedAboutIsUsed) {
    settings.AskEachWord = true;
    prepare(52, {"КОТИКИ", "СКОТ", "КОТ"});
    host.answers = {false, true, true}; // НЕТ, strike it; ДА to the next
    game.MasterMove();
    const std::string struck = hintWords()[0];
    ASSERT_FALSE(ContainsWord(tables, cpWord(struck)));
    game.PlayerTurn();
    host.shown.clear();
    board.at(5, 5) = {0, 0xC0};
    game.input.LetterPlaced = true;
    game.input.PlacedCell = {5, 5};
    game.input.tracedWord = cpWord(struck);
    game.SubmitWord();
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown[0].caption, "Повторять нельзя слова");
    EXPECT_EQ(host.shown[0].text, "\"" + struck + "\" - Такое слово уже БЫЛО.");
}

// The verdicts as the player reads them at the end of a game: the caption with the seconds,
// every remark of each verdict (the first one doubled for a draw and for a loss), and after an
// unclean win the message about the hit parade.
TEST_F(GameFixture, EveryRemarkOfEveryVerdictAtTheEndOfAGame) {
    const std::set<std::string> won = {
        "Увы, признаю свое поражение !!! ",
        "Сегодня не мой день. Сыграем лучше завтра.",
        "Вам просто повезло !...  Сыграем еще раз или боитесь",
        "Мои поздравления !",
        "Надеюсь я играл не сам с собой на соседнем компьютере.",
    };
    const std::set<std::string> draw = {
        "Равные интелекты - равная игра !",
        "Я чуть было Вас не победил,\rпросто ВЫ выбрали мою тактику.",
        "Сегодня получше, но до победы\rВам еще далеко, наверное.",
        "Ну что ж Вы достойный соперник. Предлагаю Вам еще партию.",
    };
    const std::set<std::string> lost = {
        "Я победил !!!  ХА-ХА (3 раза).",
        "Мне сегодня везет. Может сыграем на деньги ?",
        "Славная победа ! Жаль,\rмоя бабушка не видит - какой я стал.",
        "Может Вам стоит прочесть орфографический словарь.",
        "Вы, случайно, не Эллочка Людоедочка?",
        "У Вас есть шанс отъиграться, пока я добрый.",
    };
    const std::string unclean = "У Вас не плохой результат, но впустить Вас\r"
                                "в \"ХИТ ПАРАД\" не получится, т. к. для этого\r"
                                "надо сыграть партию чисто. Это значит - без\r"
                                "новых и без отвергнутых слов за всю игру.\r"
                                "\r"
                                "Эта мера предосторожности ХИТ ПАРАДА от ЛЖЕпобед.\r"
                                "А Ваши изменения учтуться после перезагрузки.";
    struct Case {
        int player, master;
        const std::set<std::string>* remarks;
        const char* doubled;
    } cases[] = {
        {31, 30, &won, nullptr},
        {30, 30, &draw, "Равные интелекты - равная игра !"},
        {29, 30, &lost, "Я победил !!!  ХА-ХА (3 раза)."},
    };
    board = *ParseBoardText("АБВГД/ЕЖЗИК/ЛМНОП/РСТУФ/ХЦЧШЩ");
    game.level = Level::Hardest;
    game.CleanGame = false; // a won game then shows the second message and enters nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        std::map<std::string, int> seen;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            random.reseed(seed);
            game.PlayerScore = c.player;
            game.MasterScore = c.master;
            ui.seconds = 50;
            host.shown.clear();
            ui.hitParadeOpened = false;
            game.tick();
            ASSERT_TRUE(ui.hitParadeOpened);
            ASSERT_EQ(host.shown.size(), c.player > c.master ? 2u : 1u);
            EXPECT_EQ(host.shown[0].caption, "Результат игры (50) сек.");
            const std::string& text = host.shown[0].text;
            const std::string score = "\r" + FinalScoreLine("Игрок", c.player, "Мастер", c.master);
            ASSERT_TRUE(text.ends_with(score)) << text;
            ++seen[text.substr(0, text.size() - score.size())];
            if (c.player > c.master) {
                EXPECT_EQ(host.shown[1].caption, "Результат игры (50) сек");
                EXPECT_EQ(host.shown[1].text, unclean);
            }
        }
        std::set<std::string> texts;
        for (const auto& [text, count] : seen)
            texts.insert(text);
        EXPECT_EQ(texts, *c.remarks);
        if (c.doubled) {
            for (const auto& [text, count] : seen) {
                if (text != c.doubled) {
                    EXPECT_GT(seen[c.doubled], count) << text;
                }
            }
        }
    }
    EXPECT_EQ(dir.read(kHitParadeFile), DefaultHitTable(TodayDayNumber(clock)).encode());
}

TEST(GameRules, TheVerdictOfTwoPlayersNamesTheWinnerAndEachOnesScoreAndTime) {
    const std::array<std::string, 2> names{"Аня", "Борис"};
    EXPECT_EQ(TwoPlayerVerdict(names, {45, 38}, {190, 65}, -1),
              "Победитель: Аня.\rСчёт: Аня 45, Борис 38.\rВремя: Аня 3:10, Борис 1:05.");
    EXPECT_EQ(TwoPlayerVerdict(names, {40, 40}, {9, 600}, -1),
              "Ничья.\rСчёт: Аня 40, Борис 40.\rВремя: Аня 0:09, Борис 10:00.");
    // Whoever gives up loses, however far ahead.
    EXPECT_EQ(TwoPlayerVerdict(names, {30, 12}, {0, 0}, 0),
              "Аня сдается.\rПобедитель: Борис.\rСчёт: Аня 30, Борис 12.\rВремя: Аня 0:00, "
              "Борис 0:00.");
}

// Two players at one board: their names head the score sheet, the turns alternate with each
// player's own clock, every word goes through the player's turn, and a full board ends the
// game with the verdict of two players: no master, no hit parade.
TEST_F(GameFixture, TwoPlayersTakeTurnsToAFullBoardAndTheVerdictNamesTheWinner) {
    useShippedDictionary();
    host.texts = {std::string("Аня"), std::string("  Борис ")};
    ASSERT_TRUE(game.StartGame(Level::Hardest, Opponent::SecondPlayer));
    EXPECT_EQ(host.shown[0].caption, "Игра вдвоём");
    EXPECT_EQ(host.shown[0].text, "Имя первого игрока:");
    EXPECT_EQ(host.shown[1].text, "Имя второго игрока:");
    EXPECT_EQ(ui.scoreCells[std::make_pair(0, 1)], "Аня");
    EXPECT_EQ(ui.scoreCells[std::make_pair(0, 2)], "Борис");
    const std::array<int, 2> think{7, 3};
    std::array<int, 2> scores{}, moves{};
    std::string lastTurn;
    for (int guard = 0; !ui.pageSetUpAgain && guard < 200; ++guard) {
        if (ui.timerArmed) {
            ui.timerArmed = false;
            game.tick();
            continue;
        }
        ASSERT_FALSE(ui.busy);
        const int side = ui.label2.starts_with("Ходит Аня") ? 0 : 1;
        ASSERT_EQ(ui.label2, side == 0
                                 ? "Ходит Аня (Борис: " + ClockText(moves[1] * think[1]) + ")"
                                 : "Ходит Борис (Аня: " + ClockText(moves[0] * think[0]) + ")");
        EXPECT_NE(ui.label2, lastTurn) << "the turns alternate";
        lastTurn = ui.label2;
        if (moves[0] + moves[1] > 0) {
            // What the other one played is told.
            const std::string& last = game.record.moves.back().move.word;
            EXPECT_EQ(ui.last.announcement.rfind(std::string(side == 0 ? "Борис" : "Аня") +
                                                     ": слово " + cp1251ToUtf8(last) + ", ",
                                                 0),
                      0u)
                << ui.last.announcement;
        }
        EXPECT_EQ(ui.seconds, moves[side] * think[side]) << "each player's own clock";
        EXPECT_TRUE(ui.stopEnabled);
        EXPECT_TRUE(ui.scoreEnabled);
        ASSERT_TRUE(ui.clockRunning);
        ui.seconds += think[side];
        ASSERT_TRUE(playFirstFoundMove()) << "the seed's game goes to a full board";
        scores[side] += static_cast<int>(game.words.UsedWords.words().back().size());
        ++moves[side];
        EXPECT_EQ(ui.scoreCells[std::make_pair(1, side + 1)], "   " + std::to_string(scores[side]));
    }
    EXPECT_EQ(moves[0] + moves[1], 20);
    EXPECT_EQ(emptyCells(board), 0);
    EXPECT_EQ(game.PlayerScore, scores[0]);
    EXPECT_EQ(game.MasterScore, scores[1]);
    // The verdict is the last thing shown; the game is kept for its review.
    ASSERT_TRUE(host.last());
    EXPECT_EQ(host.last()->caption, "Игра вдвоём");
    EXPECT_EQ(host.last()->text, TwoPlayerVerdict({"Аня", "Борис"}, scores,
                                                  {moves[0] * think[0], moves[1] * think[1]}, -1));
    ASSERT_FALSE(ui.kept.empty());
    EXPECT_EQ(ui.kept.back().moves.size(), 20u);
    EXPECT_EQ(ui.label2, "Партия окончена");
    EXPECT_FALSE(ui.clockRunning);
    EXPECT_FALSE(ui.hitParadeOpened);
    EXPECT_EQ(countCaption("Вы вошли в Хит Парад"), 0);
    EXPECT_EQ(dir.read(kHitParadeFile), DefaultHitTable(TodayDayNumber(clock)).encode());
    EXPECT_TRUE(ui.masterLetters.empty()) << "the master never moved";
}

// In a game of two a word the dictionary lacks is asked about and remembered, with its record
// in the control list, for the player who played it; "Прекратить игру" asks the player to move
// whether they give up, and the other one wins whatever the score.
TEST_F(GameFixture, TwoPlayersRememberAWordAndTheOneWhoGivesUpLoses) {
    clock.setStepPerReadingMs(100); // the pause between the two questions
    useWords({"КОТИК", "КОТ"});
    host.texts = {std::string("Аня"), std::string("")};
    ASSERT_TRUE(game.StartGame(Level::Hardest, Opponent::SecondPlayer));
    ASSERT_EQ(game.names[1], "Игрок 2");
    game.tick();
    const int side = game.PlayerToMove ? 0 : 1;
    EXPECT_EQ(ui.label2, "Ходит " + game.names[static_cast<std::size_t>(side)] + " (" +
                             game.names[static_cast<std::size_t>(1 - side)] + ": 0:00)");

    host.shown.clear();
    host.answers = {true, true}; // it is a word; remember it
    board.at(2, 2) = {0, static_cast<unsigned char>(cp("Ж")[0])};
    game.input.LetterPlaced = true;
    game.input.PlacedCell = {2, 2};
    game.input.tracedWord = cpWord("ЖОТ");
    game.SubmitWord();
    EXPECT_EQ(countCaption("Первый раз слышу!!!"), 1);
    EXPECT_EQ(side == 0 ? game.PlayerScore : game.MasterScore, 3);
    EXPECT_EQ(side == 0 ? game.MasterScore : game.PlayerScore, 0);
    EXPECT_EQ(ui.scoreCells[std::make_pair(2, side + 1)], "ЖОТ (3)");
    auto log = decodeControlRecords(dir.read("Kontrol.bd"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].word, cpWord("ЖОТ"));
    EXPECT_TRUE(log[0].added);

    ui.timerArmed = false;
    game.tick();
    const std::string& loser = game.names[static_cast<std::size_t>(1 - side)];
    EXPECT_TRUE(ui.label2.starts_with("Ходит " + loser + " (")) << ui.label2;
    host.shown.clear();
    host.answers = {false};
    EXPECT_FALSE(game.StopGame());
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "Игра вдвоём");
    EXPECT_EQ(host.shown[0].text, loser + ", Вы сдаетесь ?");
    EXPECT_TRUE(ui.clockRunning);

    host.shown.clear();
    host.answers = {true};
    EXPECT_TRUE(game.StopGame());
    ASSERT_EQ(host.shown.size(), 2u); // the question and the verdict
    ASSERT_FALSE(ui.kept.empty());
    EXPECT_EQ(ui.kept.back().moves.size(), 1u) << "the game is kept for its review";
    EXPECT_EQ(host.shown[1].caption, "Игра вдвоём");
    EXPECT_EQ(host.shown[1].text.rfind(loser + " сдается.\rПобедитель: " +
                                           game.names[static_cast<std::size_t>(side)] + ".",
                                       0),
              0u)
        << host.shown[1].text;
    EXPECT_FALSE(ui.clockRunning);
    EXPECT_FALSE(ui.hitParadeOpened);
}

TEST_F(GameFixture, NoNamesNoGameOfTwo) {
    useShippedDictionary();
    host.texts = {std::string("Аня"), std::nullopt};
    EXPECT_FALSE(game.StartGame(Level::Hardest, Opponent::SecondPlayer));
    EXPECT_TRUE(ui.kept.empty()) << "a game not begun leaves the last one's review";
    EXPECT_FALSE(ui.timerArmed);
    EXPECT_FALSE(ui.clockRunning);
    EXPECT_EQ(host.shown.size(), 2u);
}

// The grandmaster in the game: it plays the move that wins the end of the game where the
// hardest level would take the longest word, says so, and neither a win over it nor its giving
// up enters the hit parade; each game ends on the page as before a game.
TEST_F(GameFixture, TheGrandmasterWinsAnEndTheHardestLevelLosesAndHasNoHitParade) {
    useWords({"ЗТЫФ", "БХТ", "ЦФЫ", "ЧФЫТЗБ"});
    game.opponent = Opponent::Grandmaster;
    board = *ParseBoardText(".ТЫФ./БЪЪЪШ/ЪЪЪЪЪ/ЪЪЪЪЪ/ЪЪЪЪЪ");
    game.PlayerScore = 10;
    game.MasterScore = 11;
    game.PlayerToMove = false;
    game.tick();
    EXPECT_EQ(cp1251ToUtf8(game.words.UsedWords.words().back()), "БХТ");
    EXPECT_EQ(board.at(1, 1).Letter, static_cast<unsigned char>(cp("Х")[0]));
    EXPECT_EQ(game.MasterScore, 14);
    EXPECT_EQ(ui.last.announcement,
              "Ход гроссмейстера: слово БХТ, новая буква Х в ряду 1, столбце 1");
    EXPECT_EQ(ui.hint.rfind(" 1 - <Х>. [1]  3  БХТ\r", 0), 0u) << ui.hint;
    EXPECT_FALSE(fileExists(dir / kFoundMovesFile));

    // The player's reply fills the board: the master's remarks, then the page again.
    board.at(1, 5) = {0, static_cast<unsigned char>(cp("Ц")[0])};
    game.PlayerScore += 3;
    ui.timerArmed = false;
    host.shown.clear();
    game.tick();
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown[0].caption.rfind("Результат игры (", 0), 0u);
    EXPECT_TRUE(ui.pageSetUpAgain);
    EXPECT_FALSE(ui.hitParadeOpened);

    // A clean win over the grandmaster asks for no name; its giving up neither.
    game.PlayerScore = 40;
    game.CleanGame = true;
    host.shown.clear();
    EXPECT_TRUE(game.CheckGameEnd());
    EXPECT_EQ(countCaption("Вы вошли в Хит Парад"), 0);
    EXPECT_EQ(host.shown.size(), 1u); // the verdict alone
    board.at(1, 5) = {1, kBlank};
    board.at(1, 1) = {1, kBlank};
    useWords({"ЖЖЖ"});
    host.shown.clear();
    ui.pageSetUpAgain = false;
    game.PlayerToMove = false;
    game.BoardFull = false;
    game.tick();
    EXPECT_TRUE(game.MasterGaveUp);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "Не радостное сообщенице");
    ASSERT_FALSE(ui.kept.empty());
    EXPECT_EQ(ui.kept.back().moves.size(), 1u) << "the grandmaster's БХТ";
    EXPECT_TRUE(ui.pageSetUpAgain);
    EXPECT_FALSE(ui.hitParadeOpened);
    EXPECT_EQ(dir.read(kHitParadeFile), DefaultHitTable(TodayDayNumber(clock)).encode());
}

} // namespace
} // namespace vermo
