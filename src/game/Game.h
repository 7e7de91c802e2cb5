// Game: a game of Балда between the player and the master — the levels, the start, the
// player's turn and word, the master's move, and the end of the game. The page's controls are
// reached through GameUi, so every rule runs in a plain test.
#pragma once

#include "app/Level.h"
#include "game/Board.h"
#include "game/Finder.h"
#include "game/FoundMoves.h"

#include <array>
#include <cstdint>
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

// The controls of the game page as the game drives them. Texts are UTF-8.
class GameUi {
  public:
    virtual ~GameUi() = default;

    virtual void enterBusyMode() = 0;
    virtual void leaveBusyMode() = 0;
    virtual void armTimerBut() = 0;
    virtual void setGameClock(bool running) = 0; // Timer2
    virtual void setReminder(bool on) = 0;       // Timer1
    virtual int gameSeconds() const = 0;
    virtual void setGameSeconds(int seconds) = 0;
    virtual void clearStatusPanel0() = 0;

    virtual void BirthdayNotice() = 0;
    virtual void OccasionalNotice() = 0;
    virtual void SetUpGamePage() = 0;
    virtual void openHitParade() = 0; // the hit parade page, as its menu item opens it

    // Start of a game: "Начать игру" hidden, "Прекратить игру" shown at the left, the page
    // menu and "Открыть" disabled, "Сохранить" and "Сохранить как" enabled.
    virtual void showRunningGameButtons() = 0;
    // All 25 cells enabled and blank.
    virtual void enableAllCells() = 0;
    // The cells' captions from the board (the letter or a blank).
    virtual void ShowBoardLetters() = 0;
    // Enables the cells by the trace marks' Clickable flags.
    virtual void ApplyTraceMarks() = 0;
    virtual void setCellCaption(int cell, const std::string& caption) = 0;
    // The letter chooser with its Tag; returns its answer (a letter, or 0 for "ПРОБЕЛ").
    virtual unsigned char chooseLetter(int tag) = 0;
    // Every cell in the field font's style; the master's newest letter stands out.
    virtual void showMasterLetter(int row, int column) = 0;
    // The cells of the master's word in letter order, shown until the player's first click of
    // the next turn; an empty path takes them away.
    virtual void showMasterWord(const std::vector<CellPos>& path) = 0;

    virtual void setLabel1(const std::string& text) = 0; // the traced word
    virtual void setLabel2(const std::string& text) = 0; // "Ваш ход", "Мастер думает..."
    virtual void PlaceWordLine() = 0;
    virtual void setResetEnabled(bool enabled) = 0; // SpeedButton1 "Написать слово заново"
    virtual void setSubmitEnabled(bool enabled) = 0; // SpeedButton2 "Готово"
    virtual void setStopEnabled(bool enabled) = 0;   // SpeedButton4 "Прекратить игру"

    virtual void setScoreCell(int row, int column, const std::string& text) = 0;
    virtual void setScoreTableEnabled(bool enabled) = 0;
    // After the master's move: "Файл", "Опции", "Справка", "Прекратить игру" and the score
    // table enabled again.
    virtual void enableAfterMasterMove() = 0;
    // The message text that the hidden hint shows.
    virtual void setHintText(const std::string& text) = 0;
};

// The score table's texts: rows 0..13, columns 0..2 (row 0 headings, row 1 the scores).
constexpr int kScoreRows = 14;
using ScoreCells = std::array<std::array<std::string, 3>, kScoreRows>;

class BaldaGame {
  public:
    BaldaGame(const Runtime& runtime, WordTables& tables, MoveFinder& finder, Board& board,
              TraceMarks& marks, const Settings& settings, HitParadeState& hitParade, GameUi& ui);

    // "Начать игру" on the page of the level (after the page was set up).
    void StartGame(Level level);
    // A TimerBut tick on the game page: the end of the game, or the next side's step.
    void tick();
    void PlayerTurn();
    void MasterMove();
    // A click on cell 1..25 during the player's turn.
    void CellClick(int cell);
    // "Готово".
    void SubmitWord();
    // "Написать слово заново".
    void ResetTrace();
    // "Прекратить игру"; true when the player confirmed.
    bool StopGame();
    // True when the board is full: the verdict was shown and the clock stopped.
    bool CheckGameEnd();

    // The state of the running game.
    int PlayerScore = 0;
    int MasterScore = 0;
    bool PlayerToMove = true;
    bool BoardFull = false;
    bool MasterGaveUp = false;
    bool CleanGame = true;
    std::string StartWord; // Windows-1251
    TurnInput input;
    FinderWords words;
    ScoreCells score;
    Level level = Level::Hardest;
    // The moves of the master's last search, as the hidden hint lists them.
    std::string hintText;

  private:
    void resetTraceView();
    void writeScore(int row, int column, const std::string& text);
    // The first row from 2 to lastRow whose word cell in the column (1 the player, 2 the
    // master) is still empty; 0 when the sheet is full.
    int nextScoreRow(int column, int lastRow) const;
    void masterGivesUp();
    // Searches, then plays a candidate; false when the master gave up or the program ends.
    bool searchAndPlay();
    enum class Choice { Played, AllStruck, ProgramEnds };
    // Chooses among the first five moves and plays one.
    Choice ChooseMasterWord(const std::vector<MoveRecord>& moves);
    void PlaceMasterWord(const MoveRecord& move);

    bool m_masterWordShown = false;
    const Runtime& m_runtime;
    WordTables& m_tables;
    MoveFinder& m_finder;
    Board& m_board;
    TraceMarks& m_marks;
    const Settings& m_settings;
    HitParadeState& m_hitParade;
    GameUi& m_ui;
};

} // namespace vermo
