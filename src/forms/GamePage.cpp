// GamePage: the game's rules are BaldaGame's; this file only puts them on the controls.
#include "forms/GamePage.h"

#include "app/Pages.h"
#include "app/Settings.h"
#include "forms/CellButton.h"
#include "forms/CellDrag.h"
#include "forms/GameReviewDialog.h"
#include "forms/LetterChooser.h"
#include "forms/MainWindow.h"
#include "forms/ModalShow.h"
#include "forms/PageControls.h"
#include "forms/Perespros.h"
#include "forms/QtFonts.h"
#include "forms/TextAdapter.h"
#include "forms/TextPanel.h"
#include "game/Board.h"
#include "results/HitParade.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace vermo::forms {

namespace {

// The height of the empty table only: showScore() adds rows when a text arrives below them.
constexpr int kScoreTableRows = 12;

// The decoration of the page before a game: rows 1, 3 and 5 spell the game's name.
constexpr const char* kDecoration[5] = {"Б", "А", "Л", "Д", "А"};

} // namespace

// The game keeps company with the finder it is handed here, so m_finder must be constructed before
// m_game; the order of the members in the class decides that, not the order of this list. The page
// also passes itself as the game's user interface, and the three drag steps call back into it, so
// the drag must not outlive the page.
GamePage::GamePage(MainWindow& window, const SharedControls& shared)
    : PageController(window), m_ui{.Panel1 = shared.Panel1,
                                   .SpeedButton = shared.SpeedButton,
                                   .Label1 = shared.Label1,
                                   .Label2 = shared.Label2,
                                   .BitBtn = shared.BitBtn,
                                   .StringGrid1 = shared.StringGrid1,
                                   .Timer1 = shared.Timer1,
                                   .Timer2 = shared.Timer2,
                                   .Form2 = shared.Form2,
                                   .perespros = shared.perespros},
      m_finder(std::make_unique<MoveFinder>(window.wordTables())),
      m_game(window.runtime(), window.wordTables(), *m_finder, window.settings(),
             window.hitParade(), *this),
      m_drag(std::make_unique<CellDrag>(
          shared.BitBtn, CellDrag::Steps{.live = [this] { return playersTurn(); },
                                         .begin = [this](int cell) { return dragBegin(cell); },
                                         .enter = [this](int cell) { return dragEnter(cell); }})) {}

// Defaulted here, where CellDrag is a complete type, as deleting it through its smart pointer
// requires.
GamePage::~GamePage() = default;

// The index is built beside the hit parade's first paint; a search waits for it.
void GamePage::wordTablesLoaded() {
    m_finder->buildIndexInBackground();
}

// The page state is stored before SetUpGamePage(), which reads it back from the window to choose
// the opponent's name. A page without a level still needs some value for the game level, and gets
// Hardest.
void GamePage::enter(PageState state) {
    window().setSubState(kSubStateIdle);
    window().setPageState(state);
    window().setGameLevel(LevelOfPage(state).value_or(Level::Hardest));
    window().setWindowTitle(qs(PageCaption(PageStatusText(state))));
    SetUpGamePage();
    // The grandmaster and two players have no table in the hit parade.
    if (!LevelOfPage(state))
        return;
    // Without a leaders' text the status panel keeps what it had.
    if (std::optional<std::string> leaders =
            ShowLevelLeaders(window().gameLevel(), window().runtime()))
        window().setStatusText(2, qs(*leaders));
}

// Brings the page to its state before a game. It serves the first entry, a start that failed and a
// stopped game alike, so it must reset everything a game may have changed. m_running goes first:
// from then on clicks and keys do nothing to the game.
void GamePage::SetUpGamePage() {
    m_running = false;
    m_shownNewest = {};
    m_keyboardCell = kCentreCell;
    m_keyboardOnBoard = false;
    // The level menu has entered the page already; a stopped game only sets it up again.
    window().resetPage(window().pageState());

    showSpeedButton(*m_ui.SpeedButton[1], "Написать слово заново", QStyle::SP_BrowserReload, false,
                    100);
    showSpeedButton(*m_ui.SpeedButton[2], "Готово", QStyle::SP_DialogApplyButton, false, 150);
    showSpeedButton(*m_ui.SpeedButton[3], "Начать игру", QStyle::SP_MediaPlay, true, 5);

    setUpScoreTable();

    m_ui.Panel1->setText(QString());
    // Cells are numbered from 1 to 25, and so are their places in BitBtn; that is why loops over
    // the board do not begin at 0.
    for (int n = 1; n <= 25; ++n) {
        QPushButton* cell = m_ui.BitBtn[static_cast<std::size_t>(n)];
        cell->setText(QString());
        cell->setEnabled(false);
        cell->show();
    }
    window().ApplyFonts();
    m_ui.Label1->setText(QString());
    m_ui.Label2->setText(QString());
    setSpoken(*m_ui.Label2, QString());
    m_ui.Label2->show();
    AlignWordLine();
    QToolButton* reset = m_ui.SpeedButton[1];
    QToolButton* submit = m_ui.SpeedButton[2];
    // Both labels stand 3 pixels to the right of their button. Only x changes here, since
    // AlignWordLine() has just set y.
    m_ui.Label1->move(reset->x() + reset->width() + 3, m_ui.Label1->y());
    m_ui.Label2->move(submit->x() + submit->width() + 3, m_ui.Label2->y());

    for (int column = 1; column <= 5; ++column)
        for (int row : {1, 3, 5})
            m_ui.BitBtn[static_cast<std::size_t>(cellNumber(row, column))]->setText(
                kDecoration[column - 1]);
    // The spoken names include the letter on the cell, so they are made after the decoration is
    // written.
    for (int n = 1; n <= 25; ++n) {
        CellButton* cell = m_ui.BitBtn[static_cast<std::size_t>(n)];
        const CellPos at = cellOfNumber(n);
        setSpoken(*cell, qs(CellSpokenName(at.row, at.column, cell->text().toStdString())));
    }

    window().FormResize();
}

// Fills the table and m_shownScore with the same empty sheet. showScore() compares against that
// copy and skips equal texts, so a cell written without updating the copy could stay wrong on the
// screen.
void GamePage::setUpScoreTable() {
    QTableWidget& grid = *m_ui.StringGrid1;
    // The table stays readable while the window waits for the master.
    setUpGrid(grid, {.columns = 3,
                     .rows = kScoreTableRows,
                     .base = QColor(0xC0, 0xC0, 0xC0),
                     .readableWhenDisabled = true,
                     .sideways = Qt::ScrollBarAlwaysOff,
                     .name = "Счет игры"});
    const std::array<std::string, 2> sides =
        SideNames(OpponentOfPage(window().pageState()), m_game.names);
    m_shownScore = EmptyScoreSheet(sides[0], sides[1]);
    // The two top rows and the first column are set with a different flag from the rest;
    // showScore() repeats this test and has to agree with it.
    for (int row = 0; row < kScoreTableRows; ++row)
        for (int column = 0; column < 3; ++column)
            setGridCell(
                grid, row, column,
                qs(m_shownScore[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]),
                row < 2 || column == 0);
    // No cell is current, so none is highlighted in a table that is only read.
    grid.setCurrentCell(-1, -1);
    grid.setEnabled(false);
    grid.show();
}

void GamePage::tick(PageState) {
    m_game.tick();
}

void GamePage::cellClick(int cell) {
    if (!m_running)
        return;
    // The frame follows the mouse, so the arrows go on from the last cell clicked.
    m_keyboardCell = cell;
    // The keyboard cell is stored before this call, because the game may repaint the board during
    // it and showCells() draws the frame from m_keyboardCell.
    m_game.CellClick(cell);
    showKeyboardFrame();
}

// Buttons 1 and 2 act on the word of the turn, 3 starts a game and 4 stops it. The keyboard
// presses button 2 through its click() as well, so both ways end in the same case.
void GamePage::speedButtonClick(int number) {
    switch (number) {
    case 1:
        if (m_running)
            m_game.ResetTrace();
        break;
    case 2:
        if (m_running)
            m_game.SubmitWord();
        break;
    case 3:
        // Set before StartGame(), so that whatever the game shows or asks while starting finds the
        // page running. If the start fails, SetUpGamePage() clears it again and brings back the
        // button that starts a game.
        m_running = true;
        window().BirthdayNotice();
        showRunningGameButtons();
        if (!m_game.StartGame(LevelOfPage(window().pageState()).value_or(Level::Hardest),
                              OpponentOfPage(window().pageState())))
            SetUpGamePage();
        break;
    case 4:
        // StopGame() may return false; then the game goes on and the page is left alone.
        if (m_running && m_game.StopGame()) {
            window().OccasionalNotice();
            SetUpGamePage();
        }
        break;
    default:
        break;
    }
}

// While the master thinks the board must not be touched, and before a game there is no turn to
// take back: Esc acts only in the player's turn.
void GamePage::escape() {
    if (m_running && !window().busy() && m_game.aPlayersTurn())
        m_game.ResetTrace();
}

// The drag takes this as its test for being live, and keyDown() asks it before a key may count as
// a typed letter.
bool GamePage::playersTurn() const {
    return m_running && !window().busy() && m_game.aPlayersTurn();
}

// Returns whether the drag goes on from this cell. Pressing on the last traced cell continues the
// trace without another click; any other cell must be enabled and is clicked as by the mouse.
bool GamePage::dragBegin(int cell) {
    const std::vector<CellPos>& traced = m_game.input.tracedCells;
    if (!traced.empty() && traced.back() == cellOfNumber(cell))
        return true;
    if (!m_ui.BitBtn[static_cast<std::size_t>(cell)]->isEnabled())
        return false;
    // An empty cell asks for its letter first, which ends the drag.
    const bool empty = m_game.board.at(cellOfNumber(cell).row, cellOfNumber(cell).column).Free;
    // Whether the cell was empty has to be read before this click, which may put a letter into it.
    cellClick(cell);
    return !empty;
}

// Returns whether the drag goes on after the cell. A cell that was empty and now holds a letter
// ends it; one that held a letter before, or is still empty afterwards, does not.
bool GamePage::dragEnter(int cell) {
    const CellPos at = cellOfNumber(cell);
    const bool wasEmpty = m_game.board.at(at.row, at.column).Free != 0;
    // The game decides what becomes of the trace, so the frame is then put on the last traced
    // cell, which need not be the one entered.
    m_game.DragInto(cell);
    if (!m_game.input.tracedCells.empty())
        m_keyboardCell =
            cellNumber(m_game.input.tracedCells.back().row, m_game.input.tracedCells.back().column);
    showKeyboardFrame();
    // The chooser asked for the letter of the cell entered: that ends the drag.
    return !(wasEmpty && m_game.board.at(at.row, at.column).Free == 0);
}

namespace {

// The letter a key stands for by the letter chooser's rule: a Latin key of the Russian layout
// or a Cyrillic letter, either case; 0 for none.
unsigned char keyLetter(int key) {
    // Qt numbers its special keys, such as the arrows and Enter, above 0xFFFF, so they drop out
    // here and the rest fit into one QChar.
    if (key <= 0 || key > 0xFFFF)
        return 0;
    return typedLetter(QChar(static_cast<char16_t>(key)));
}

} // namespace

// True means the key is used up. A letter is taken at any time and can begin a word; the other
// keys count only while a word is being typed, and otherwise fall through to keyDown(), where the
// arrows move the frame instead.
bool GamePage::typingKey(int key) {
    if (unsigned char letter = keyLetter(key)) {
        m_game.TypeLetter(letter);
        return true;
    }
    if (!m_game.typing())
        return false;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Tab, Right and Down step forward through the paths for the typed letters; Backtab, Left
        // and Up step back.
        m_game.SwitchTypedPath(1);
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        m_game.SwitchTypedPath(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Goes through the button, so a disabled one refuses the word. The key is used up in
        // either case.
        m_ui.SpeedButton[2]->click();
        return true;
    case Qt::Key_Backspace:
        m_game.TakeBackLetter();
        return true;
    default:
        return false;
    }
}

namespace {

// These are the keys handled by the switch in keyDown(). A key added there belongs here too, or it
// would be passed on while the master thinks.
bool isBoardKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Backspace:
        return true;
    default:
        return false;
    }
}

} // namespace

// Returns true when the key is used up and false to leave it to others. Combinations with Ctrl,
// Alt or Meta are left alone, so shortcuts keep working; Shift is let through, as Backtab needs
// it.
bool GamePage::keyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (!m_running || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;
    // While the master thinks the board's keys are used up and do nothing, the frame included.
    if (window().busy())
        return isBoardKey(key);
    // Typing has the first claim: arrows, Tab, Enter and Backspace mean something else while a
    // word is being typed, and reach the switch below only when typingKey() declines them.
    if (playersTurn() && typingKey(key))
        return true;
    switch (key) {
    case Qt::Key_Left:
        moveKeyboardFrame(0, -1);
        return true;
    case Qt::Key_Right:
        moveKeyboardFrame(0, 1);
        return true;
    case Qt::Key_Up:
        moveKeyboardFrame(-1, 0);
        return true;
    case Qt::Key_Down:
        moveKeyboardFrame(1, 0);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab moves the keyboard between the board and the panel. Off the board no cell has a
        // frame, and Enter presses button 2 instead of a cell.
        m_keyboardOnBoard = !m_keyboardOnBoard;
        showKeyboardFrame();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A disabled button ignores click(): the keyboard reaches only what the mouse can.
        if (m_keyboardOnBoard)
            m_ui.BitBtn[static_cast<std::size_t>(m_keyboardCell)]->click();
        else if (!m_ui.SpeedButton[2]->isHidden())
            m_ui.SpeedButton[2]->click();
        return true;
    case Qt::Key_Space:
        // Never a button of the panel: the space bar must not stop the game.
        if (m_keyboardOnBoard)
            m_ui.BitBtn[static_cast<std::size_t>(m_keyboardCell)]->click();
        return true;
    case Qt::Key_Backspace:
        // Without a typed word Backspace drops the whole trace, while typingKey() takes back a
        // single letter. escape() checks for itself that it is the player's turn.
        escape();
        return true;
    default:
        return false;
    }
}

void GamePage::moveKeyboardFrame(int rowStep, int columnStep) {
    // The first arrow only brings the frame back where it was.
    if (m_keyboardOnBoard) {
        CellPos at = cellOfNumber(m_keyboardCell);
        // The frame stops at the edge and does not wrap: a step left from column 1 gives 0, which
        // is clamped back to 1.
        at.row = std::clamp(at.row + rowStep, 1, kFieldSize);
        at.column = std::clamp(at.column + columnStep, 1, kFieldSize);
        m_keyboardCell = cellNumber(at.row, at.column);
    }
    m_keyboardOnBoard = true;
    showKeyboardFrame();
}

// The views are counted from 0 and the buttons from 1: cells[0] goes to BitBtn[1], cells[24] to
// BitBtn[25].
void GamePage::showCells(const std::array<CellView, 25>& cells) {
    for (int n = 1; n <= 25; ++n) {
        const CellView& view = cells[static_cast<std::size_t>(n - 1)];
        CellButton* cell = m_ui.BitBtn[static_cast<std::size_t>(n)];
        cell->setText(qs(view.letter));
        cell->setEnabled(view.enabled);
        cell->setLook(view.look);
        setSpoken(*cell, qs(view.accessibleName), qs(view.accessibleState));
    }
    showKeyboardFrame();
}

// The cells are shared with other pages, so the marks and the frame of a game must come off before
// something else is shown on them.
void GamePage::clearCellLooks() {
    for (int n = 1; n <= 25; ++n) {
        CellButton* cell = m_ui.BitBtn[static_cast<std::size_t>(n)];
        cell->setLook(std::nullopt);
        cell->setKeyboardFrame(false);
    }
}

// Sets all 25 cells, so the frame leaves its old cell without anyone remembering which it was.
// Before a game, or with the keyboard off the board, no cell has it.
void GamePage::showKeyboardFrame() {
    for (int n = 1; n <= 25; ++n)
        m_ui.BitBtn[static_cast<std::size_t>(n)]->setKeyboardFrame(m_running && m_keyboardOnBoard &&
                                                                   n == m_keyboardCell);
}

void GamePage::afterLayout() {
    AlignWordLine();
}

void GamePage::fontsApplied(bool fieldFont) {
    // The new font changes the width of both labels, so they are resized first; PlaceWordLine()
    // works from those widths.
    if (GeneralFontRefresh(window().pageState()) == FontRefresh::WordLine && !fieldFont) {
        m_ui.Label1->adjustSize();
        m_ui.Label2->adjustSize();
        AlignWordLine();
        PlaceWordLine();
    }
}

// Sets only the height of the two labels on the panel. With a panel 40 pixels high and a font size
// of 14 the top is (40 - 14) / 2 - 2 = 11; a font larger than the panel would give a negative
// value, which becomes 0.
void GamePage::AlignWordLine() {
    int panelHeight = m_ui.Panel1->height();
    int t = std::max(0, (panelHeight - window().settings().generalFont.pointSize) / 2 - 2);
    int top = std::min(panelHeight / 2, t);
    // The label's own height decides where its text stands; centre it on the line's middle.
    m_ui.Label1->move(m_ui.Label1->x(), top);
    m_ui.Label2->move(m_ui.Label2->x(), top);
}

// --- GameUi ------------------------------------------------------------------------------

void GamePage::showGame(const GameView& view) {
    m_ui.Label1->setText(qs(view.wordLine));
    setSpoken(*m_ui.Label1, qs(view.wordLine.empty() ? std::string("Слово хода: пусто")
                                                     : "Слово хода: " + view.wordLine));
    m_ui.Label1->adjustSize();
    m_ui.Label2->setText(qs(view.turnText));
    // The turn's line also tells a screen reader the master's move and the verdict.
    setSpoken(
        *m_ui.Label2,
        qs(view.announcement.empty() ? view.turnText : view.turnText + " — " + view.announcement));
    m_ui.Label2->adjustSize();
    m_ui.Label2->show();
    if (view.wordLineFollows)
        PlaceWordLine();
    m_ui.SpeedButton[1]->setEnabled(view.resetEnabled);
    m_ui.SpeedButton[2]->setEnabled(view.submitEnabled);
    m_ui.SpeedButton[4]->setEnabled(view.stopEnabled);
    showScore(view.score);
    m_ui.StringGrid1->setEnabled(view.scoreEnabled);
    // The fonts of all cells are set again only when the marked cell has changed, not at every
    // view.
    if (!(view.master.newest == m_shownNewest))
        showMasterLetter(view.master.newest);
    showCells(view.cells);
}

// Writes only the texts that differ from m_shownScore and updates that copy along with the table.
void GamePage::showScore(const ScoreCells& score) {
    QTableWidget& grid = *m_ui.StringGrid1;
    for (int row = 0; row < kScoreRows; ++row) {
        for (int column = 0; column < 3; ++column) {
            const std::string& text =
                score[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            std::string& shown =
                m_shownScore[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (text == shown)
                continue;
            shown = text;
            // The table grows on demand: the first text for row 12 makes it 13 rows high.
            if (row >= grid.rowCount())
                grid.setRowCount(row + 1);
            setGridCell(grid, row, column, qs(text), row < 2 || column == 0);
        }
    }
}

// Gives all cells the field font and the newest one its marked variant, which also clears the mark
// from the previous cell. m_shownNewest remembers the cell for the comparison in showGame().
void GamePage::showMasterLetter(CellPos newest) {
    m_shownNewest = newest;
    const StoredFont& field = window().settings().fieldFont;
    QFont plain = toQFont(field);
    QFont marked = plain;
    // Underlining alone would not stand out from the others: that letter goes plain instead.
    marked.setUnderline(field.style != kFontUnderline);
    int marks = cellNumber(newest.row, newest.column);
    for (int n = 1; n <= 25; ++n)
        m_ui.BitBtn[static_cast<std::size_t>(n)]->setFont(n == marks ? marked : plain);
}

void GamePage::enterBusyMode() {
    window().EnterBusyMode();
}
void GamePage::leaveBusyMode() {
    window().LeaveBusyMode();
    // Done after the window has left its busy mode, so that these three items end up enabled
    // whatever that call did to them.
    for (MenuItem item : {MenuItem::N1, MenuItem::N7, MenuItem::N9})
        window().setItemEnabled(item, true);
}
void GamePage::armTimerBut() {
    window().armTimerBut();
}

void GamePage::setGameClock(bool running) {
    if (running)
        m_ui.Timer2->start();
    else
        m_ui.Timer2->stop();
}

// Starting a timer that is already running begins its interval anew, so a repeated call puts the
// reminder off.
void GamePage::setReminder(bool on) {
    if (on)
        m_ui.Timer1->start();
    else
        m_ui.Timer1->stop();
}

int GamePage::gameSeconds() const {
    return window().gameSeconds();
}
// Clears the status panel instead of showing 0; setGameSeconds() below writes the number.
void GamePage::resetGameSeconds() {
    window().setGameSeconds(0);
    window().setStatusText(0, QString());
}

// The game is marked as over and its marks are removed while this page still has the cells; only
// then does the window go to the other page.
void GamePage::openHitParade() {
    m_running = false;
    clearCellLooks();
    window().N51Click();
}

void GamePage::setGameSeconds(int seconds) {
    window().setGameSeconds(seconds);
    window().setStatusText(0, QString::number(seconds));
}

void GamePage::showPageBeforeGame() {
    clearCellLooks();
    SetUpGamePage();
}

// Button 4 takes the place of button 3, and the menu items change over with them. Called before
// StartGame(); a failed start is undone by SetUpGamePage().
void GamePage::showRunningGameButtons() {
    m_ui.SpeedButton[3]->hide();
    showSpeedButton(*m_ui.SpeedButton[4], "Прекратить игру", QStyle::SP_MediaStop, true, 5);
    window().setItemEnabled(MenuItem::N2, false);
    window().setItemEnabled(MenuItem::N3, false);
    window().setItemEnabled(MenuItem::N4, true);
    window().setItemEnabled(MenuItem::N5, true);
}

unsigned char GamePage::chooseLetter(int tag) {
    return m_ui.Form2->chooseLetter(tag);
}

// Lines up button 1, the word, button 2 and the turn's text from left to right. Each place is
// computed from the one before, so the order matters and the word must have its final width. A
// word at x = 130 that is 60 wide puts button 2 at 193; with no word it stands directly against
// button 1.
void GamePage::PlaceWordLine() {
    QLabel* word = m_ui.Label1;
    QToolButton* reset = m_ui.SpeedButton[1];
    QToolButton* submit = m_ui.SpeedButton[2];
    word->show();
    if (!word->text().isEmpty())
        submit->move(word->x() + word->width() + 3, submit->y());
    else
        submit->move(reset->x() + reset->width(), submit->y());
    m_ui.Label2->move(submit->x() + submit->width() + 3, m_ui.Label2->y());
}

void GamePage::setHintText(const std::string& text) {
    m_ui.perespros->setMessage(qs(text));
}

// The menu item follows hasReview(), so it is asked only after the record has been stored.
void GamePage::keepForReview(const GameRecord& record) {
    m_finishedGame = record;
    window().setItemEnabled(MenuItem::N27, hasReview());
}

void GamePage::showReview() {
    if (!hasReview())
        return;
    // The dialog works on this session, so the session is declared first and destroyed last. Both
    // live only while the modal dialog is open.
    GameReviewSession session(*m_finder, m_finishedGame);
    GameReviewDialog dialog(session, &window());
    showModal(dialog);
}

} // namespace vermo::forms
