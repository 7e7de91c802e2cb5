// GamePage: the five game pages of Балда (N19Click … N52Click) — the page before a game, the
// score table, and the controls of a running game painted from BaldaGame's view.
#pragma once

#include "forms/PageController.h"
#include "forms/PageWidgets.h"
#include "game/CellLooks.h"
#include "game/Finder.h"
#include "game/Game.h"

#include <QString>

#include <memory>

namespace vermo::forms {

class CellDrag;

class GamePage final : public PageController, public GameUi {
  public:
    GamePage(MainWindow& window, const SharedControls& shared);
    ~GamePage() override;

    // N19Click … N52Click: the level's page, before a game.
    void enter(PageState state) override;
    // TimerBut in a game state: the end of the game, or the next side's step.
    void tick(PageState state) override;
    void cellClick(int cell) override;
    // 1 "Написать слово заново", 2 "Готово", 3 "Начать игру", 4 "Прекратить игру".
    void speedButtonClick(int number) override;
    // Esc: "Написать слово заново", during the player's turn of a running game.
    void escape() override;
    // The board from the keyboard during a game: the arrows move the keyboard's frame over
    // the cells, Enter and Space click the framed cell, Tab takes the frame off the board and
    // back, Enter off the board presses "Готово", Backspace takes the turn's word back. Once
    // the new letter is placed, a letter key (the letter chooser's layout rule) types the word:
    // then Tab and the arrows switch between its paths, Backspace takes the last letter back
    // and Enter presses "Готово".
    bool keyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void afterLayout() override;
    void fontsApplied(bool fieldFont) override;
    // The finder's index is built now, so that no game waits for it.
    void wordTablesLoaded() override;

    BaldaGame& game() { return m_game; }
    // The grid word finder of the run, shared with the combinations page.
    MoveFinder& finder() { return *m_finder; }
    bool gameRunning() const { return m_running; }
    // The cell of the keyboard's frame (1..25) and whether the frame is on the board.
    int keyboardCell() const { return m_keyboardCell; }
    bool keyboardOnBoard() const { return m_keyboardOnBoard; }

    void AlignWordLine();
    // The page before a game, with the game's name on the board.
    void SetUpGamePage();

    // --- GameUi on the page's controls -----------------------------------------------------
    void showGame(const GameView& view) override;
    void enterBusyMode() override;
    void leaveBusyMode() override;
    void armTimerBut() override;
    void setGameClock(bool running) override;
    void setReminder(bool on) override;
    int gameSeconds() const override;
    void resetGameSeconds() override;
    void setGameSeconds(int seconds) override;
    void openHitParade() override;
    void showPageBeforeGame() override;
    unsigned char chooseLetter(int tag) override;
    void setHintText(const std::string& text) override;
    void keepForReview(const GameRecord& record) override;
    // "Разбор партии": the last finished game is kept, and its review opens modally.
    bool hasReview() const { return !m_finishedGame.moves.empty(); }
    void showReview();

  private:
    // The shared controls this page shows.
    struct Controls {
        TextPanel* Panel1;
        SpeedButtons SpeedButton;
        QLabel* Label1;
        QLabel* Label2;
        CellButtons BitBtn;
        QTableWidget* StringGrid1;
        QTimer* Timer1;
        QTimer* Timer2;
        LetterChooser* Form2;
        Perespros* perespros;
    };
    Controls m_ui;

    // The 25 cells as the view has them.
    void showCells(const std::array<CellView, 25>& cells);
    // The plain cells of the page before a game: no look, no frame.
    void clearCellLooks();
    // The keyboard's frame on its cell while a game runs.
    void showKeyboardFrame();
    // A key while the word is typed; false when it is not one of the typing keys.
    bool typingKey(int key);
    // The player's turn, with the window not busy.
    bool playersTurn() const;
    // A drag leaving its first cell, and entering the next.
    bool dragBegin(int cell);
    bool dragEnter(int cell);
    void moveKeyboardFrame(int rowStep, int columnStep);
    void PlaceWordLine();
    // The score table with its headings, disabled.
    void setUpScoreTable();
    // Start of a game: "Начать игру" hidden, "Прекратить игру" shown at the left, the page
    // menu and "Открыть" disabled, "Сохранить" and "Сохранить как" enabled.
    void showRunningGameButtons();
    // The score table's cells that differ from what it shows.
    void showScore(const ScoreCells& score);
    // Every cell in the field font's style; the master's newest letter stands out.
    void showMasterLetter(CellPos newest);

    std::unique_ptr<MoveFinder> m_finder;
    BaldaGame m_game;
    std::unique_ptr<CellDrag> m_drag;
    GameRecord m_finishedGame;
    bool m_running = false;
    // What the score table and the cells' fonts show now, so that only changes are painted.
    ScoreCells m_shownScore;
    CellPos m_shownNewest;
    int m_keyboardCell = kCentreCell;
    bool m_keyboardOnBoard = false;
    static constexpr int kCentreCell = 13;
};

} // namespace vermo::forms
