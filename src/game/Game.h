// Game: a game of Балда between the player and the master — the levels, the start, the
// player's turn and word, the master's move, and the end of the game. The game keeps what its
// page shows and the page paints it; the few effects only a window has go through GameUi, so
// every rule runs in a plain test.
#pragma once

#include "app/Level.h"
#include "game/Board.h"
#include "game/CellLooks.h"
#include "game/Finder.h"
#include "game/FoundMoves.h"
#include "game/GameReview.h"
#include "game/Grandmaster.h"
#include "game/WordTyping.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vermo {

struct Runtime;
struct Settings;
struct HitParadeState;
class Host;
class Random;
class WordTables;

// The level table: what distinguishes the five levels.
struct LevelRules {
    Level level;
    int longestWord;     // the master searches from this length down to 2
    int progressPerCell; // progress steps per empty cell of one search
    // The order (slots 1..5) in which the master considers the first five moves found, when
    // the search found five or more.
    std::array<int, 5> candidateOrder;
};
const LevelRules& levelRules(Level level);

// The order in which the master considers the first five moves found; by level only when the
// search found five or more.
std::array<int, 5> CandidateOrder(Level level, int candidatesRead);

// Reorders the words of lengths 3..9 at random, with seven progress steps.
void ShuffleWordTables(WordTables& tables, Random& random, Host& host);

// The remark on a finished game; r is drawn 1..5 for a win or a draw, 1..7 for a loss.
enum class Verdict { PlayerWon, Draw, MasterWon };
Verdict verdictOf(int playerScore, int masterScore);
const char* VerdictRemark(Verdict verdict, int r);

// The score table's texts: rows 0..13, columns 0..2 (row 0 headings, row 1 the scores).
constexpr int kScoreRows = 14;
using ScoreCells = std::array<std::array<std::string, 3>, kScoreRows>;
// The score sheet before a game: the headings of the two sides ("Игрок" and "Мастер" in the
// game against the master) and "Очки" only.
ScoreCells EmptyScoreSheet(std::string_view first = "Игрок", std::string_view second = "Мастер");

// The headings of the score sheet's two columns: "Игрок" against the master, the players'
// names in a game of two. UTF-8.
std::array<std::string, 2> SideNames(Opponent opponent, const std::array<std::string, 2>& names);

// The end of a game of two players (UTF-8): the winner, or a draw, and each player's score and
// time; `gaveUp` is the side (0, 1) that gave up, or -1 for a full board.
std::string TwoPlayerVerdict(const std::array<std::string, 2>& names,
                             const std::array<int, 2>& scores, const std::array<int, 2>& seconds,
                             int gaveUp);
// Minutes and seconds, "1:05".
std::string ClockText(int seconds);

// One of the 25 cells as the game page shows it. Texts are UTF-8.
struct CellView {
    std::string letter = " "; // its letter, or " " while it holds none
    bool enabled = false;     // it takes a click now
    // The turn's look of the cell; none until the start word is on the board.
    std::optional<CellLook> look;
    std::string accessibleName;  // its row, its column and its letter, or that it is empty
    std::string accessibleState; // what a click on it may do now, its place in the traced word
};

// What the game page shows of a running game; the page only paints it. Texts are UTF-8.
struct GameView {
    std::string wordLine;       // Label1: the traced word
    std::string turnText;       // Label2: "Ваш ход", "Мастер думает..."
    bool resetEnabled = false;  // SpeedButton1 "Написать слово заново"
    bool submitEnabled = false; // SpeedButton2 "Готово"
    bool stopEnabled = false;   // SpeedButton4 "Прекратить игру"
    bool scoreEnabled = false;  // the score table
    // The cells show the turn's looks once the start word is on the board.
    bool cellLooks = false;
    // The "Готово" button and Label2 follow the traced word from the game's first click, take
    // back, word or master's move; before that they keep the places of the page's set-up.
    bool wordLineFollows = false;
    std::array<CellView, 25> cells; // index 0 is cell 1 (BitBtn1)
    MasterMoveMarks master;
    ScoreCells score;
    // What a screen reader is told last: the master's move, the verdict.
    std::string announcement;
};

// What the game needs of its page besides the view: the busy mode, the timers and the player's
// seconds, the hit parade, the letter chooser and the hidden hint. Texts are UTF-8.
class GameUi {
  public:
    virtual ~GameUi() = default;

    // Paints the view.
    virtual void showGame(const GameView& view) = 0;

    // The busy mode of the window while the master thinks; leaving it gives back the menus
    // it took, but the page menu that a running game keeps off.
    virtual void enterBusyMode() = 0;
    virtual void leaveBusyMode() = 0;
    virtual void armTimerBut() = 0;
    virtual void setGameClock(bool running) = 0; // Timer2
    virtual void setReminder(bool on) = 0;       // Timer1
    virtual int gameSeconds() const = 0;
    // The player's seconds back to 0, and their status panel empty.
    virtual void resetGameSeconds() = 0;
    // The clock of the player to move set to their seconds so far (in a game of two players
    // each has a clock of their own), shown in its status panel.
    virtual void setGameSeconds(int seconds) = 0;
    virtual void openHitParade() = 0; // the hit parade page, as its menu item opens it
    // After a game whose end opens no hit parade (the grandmaster's, two players'): the page
    // as before a game.
    virtual void showPageBeforeGame() = 0;
    // The letter chooser with its Tag; returns its answer (a letter, or 0 for "ПРОБЕЛ").
    virtual unsigned char chooseLetter(int tag) = 0;
    // The message text that the hidden hint shows.
    virtual void setHintText(const std::string& text) = 0;
    // The finished game whose review the page offers from then on, without asking; a record
    // with no moves (also a new game's) offers none.
    virtual void keepForReview(const GameRecord& record) = 0;
};

// The line a verdict adds to its remark: the final score of both sides.
std::string FinalScoreLine(const std::string& first, int firstScore, const std::string& second,
                           int secondScore);

class BaldaGame {
  public:
    BaldaGame(const Runtime& runtime, WordTables& tables, MoveFinder& finder,
              const Settings& settings, HitParadeState& hitParade, GameUi& ui);

    // "Начать игру" on the page (after the page was set up): against the master at `level`,
    // the grandmaster, or a second player — the two players' names are asked first. False when
    // the names were not given, or the dictionary has no start word, which the host was told.
    bool StartGame(Level level, Opponent against = Opponent::Master);
    // A TimerBut tick on the game page: the end of the game, or the next side's step.
    void tick();
    void PlayerTurn();
    void MasterMove();
    // A click on cell 1..25 during the player's turn.
    void CellClick(int cell);
    // Typing the word once the turn's letter is placed: a letter (Windows-1251) traces the typed
    // letters; false, with a beep, when no path reads them or the letter is not placed yet.
    bool TypeLetter(unsigned char letter);
    // Backspace: the last typed letter back; with none typed, the turn's word and letter back.
    void TakeBackLetter();
    // Another path that reads the typed letters (+1 the next, -1 the previous); false when
    // there is none.
    bool SwitchTypedPath(int step);
    bool typing() const { return m_typing.typing(); }
    // A drag of the mouse entering cell 1..25: a click on it when it may join the word, the
    // last cell taken back when it is the cell before the last; false when it did nothing.
    bool DragInto(int cell);
    // "Готово".
    void SubmitWord();
    // "Написать слово заново".
    void ResetTrace();
    // "Прекратить игру"; true when the player confirmed: the clock stopped and set back. In a
    // game of two players the player to move gives up, and the verdict names the other.
    bool StopGame();
    // True when the board is full: the verdict was shown and the clock stopped.
    bool CheckGameEnd();
    // The side of the player whose turn the cells take: the second of two players when it is
    // not the first one's turn, else the player (the master's moves never come through them).
    int playerSide() const { return opponent == Opponent::SecondPlayer && !PlayerToMove ? 1 : 0; }
    // The next turn is a player's: the player's against the master, either one's of two.
    bool aPlayersTurn() const { return PlayerToMove || opponent == Opponent::SecondPlayer; }

    // The state of the running game.
    Board board;
    TraceMarks marks;
    int PlayerScore = 0;
    int MasterScore = 0;
    bool PlayerToMove = true;
    bool BoardFull = false;
    bool MasterGaveUp = false;
    bool CleanGame = true;
    Cp1251Word StartWord;
    TurnInput input;
    FinderWords words;
    GameView view;
    Level level = Level::Hardest;
    Opponent opponent = Opponent::Master;
    // The two players' names (UTF-8) and each one's seconds when it is not their turn.
    std::array<std::string, 2> names{"Игрок 1", "Игрок 2"};
    std::array<int, 2> sideSeconds{};
    // How far the grandmaster may think; its clock is the runtime's.
    LookaheadBudget grandmasterBudget;
    // The moves of the master's last search, as the hidden hint lists them.
    std::string hintText;
    // Every move of the game so far, for its review.
    GameRecord record;

  private:
    void resetTraceView();
    // The trace set to `path` as its clicks would leave it, and shown.
    void traceAlong(const CellPath& path);
    // The master's word goes with the player's first step of the turn.
    void dropMasterWord();
    // The trace holds two letters or more and passes through the turn's new letter.
    bool traceMayBeSubmitted() const;
    // The verdict's own line: the final score.
    std::string finalScore() const;
    // The cells from the board, the trace marks and the turn, then the view painted.
    void show();
    // A new game's view: the score sheet with its headings and no scores, "Прекратить игру"
    // and the table enabled.
    void freshView();
    // The words shuffled and the start word drawn among the five-letter ones; false, after the
    // message, when there is none.
    bool drawStartWord();
    // Who begins is drawn; the clock starts and the first tick is armed.
    void beginFirstTurn();
    // The busy mode takes the speed buttons and the score table.
    void enterBusy();
    void writeScore(int row, int column, const std::string& text);
    // The first row from 2 to lastRow whose word cell in the column (1 the player, 2 the
    // master) is still empty; 0 when the sheet is full.
    int nextScoreRow(int column, int lastRow) const;
    // Both players' names asked (cancel: false).
    bool askNames();
    // The verdict of a game of two players; `gaveUp` the side that gave up, or -1.
    void showTwoPlayerVerdict(int gaveUp);
    // The admitted word on the side's half of the sheet and in its score.
    void scorePlayerWord(const std::string& word);
    // The turn done: the word line emptied, the busy mode, the other side's tick armed.
    void handOver();
    void masterGivesUp();
    // The hit parade page after a game against the master, else the page as before a game.
    void endOfGame();
    // Searches, then plays a candidate; false when the master gave up or the program ends.
    bool searchAndPlay();
    // The master's moves of one search in the order it considers them (the grandmaster's,
    // best first); nullopt when it found none.
    std::optional<std::vector<MoveRecord>> searchMoves();
    enum class Choice { Played, AllStruck, ProgramEnds };
    // Chooses among the first five moves and plays one.
    Choice ChooseMasterWord(const std::vector<MoveRecord>& moves);
    // The player asked about the candidates in the level's order (slots 1..5): the first one
    // agreed to or kept, a two-letter one unasked; nullptr when the slots ran out or every one
    // was struck.
    const MoveRecord* askAboutCandidates(const std::array<MoveRecord, 6>& slots,
                                         const std::array<int, 5>& order);
    void PlaceMasterWord(const MoveRecord& move);

    const Runtime& m_runtime;
    WordTables& m_tables;
    MoveFinder& m_finder;
    const Settings& m_settings;
    HitParadeState& m_hitParade;
    GameUi& m_ui;
    WordTyping m_typing;
};

} // namespace vermo
