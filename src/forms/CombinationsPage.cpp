// CombinationsPage: the board and the search are the core's; the page shows them.
#include "forms/CombinationsPage.h"

#include "app/Layout.h"
#include "app/Pages.h"
#include "app/Settings.h"
#include "forms/CellButton.h"
#include "forms/GamePage.h"
#include "forms/LetterChooser.h"
#include "forms/MainWindow.h"
#include "forms/PageControls.h"
#include "forms/QtFonts.h"
#include "forms/TextAdapter.h"
#include "forms/TextPanel.h"
#include "game/Board.h"
#include "game/CellLooks.h"
#include "game/FoundMoves.h"
#include "game/LetterChooser.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

namespace vermo::forms {

namespace {

// Runs a page where the user sets letters on a board and gets a table of the moves found for it.
// Cell clicks change the board, clear old results and decide whether the search button is enabled.
// That button only prepares the search and enters busy mode; tick() then searches, fills the table
// and leaves busy mode. Table row 0 holds the headings, so results start at row 1.
constexpr int kResultColumns = 5;
constexpr const char* kHeadings[kResultColumns] = {"№", "Буква", "Поле", "Кол-во", "Слово"};

} // namespace

CombinationsPage::CombinationsPage(MainWindow& window, const SharedControls& shared, GamePage& game)
    : PageController(window), m_ui{.Panel1 = shared.Panel1,
                                   .SpeedButton = shared.SpeedButton,
                                   .BitBtn = shared.BitBtn,
                                   .StringGrid1 = shared.StringGrid1,
                                   .Form2 = shared.Form2},
      m_game(game) {}

// The board is emptied before ShowEntryCells() reads its captions, and the marks are reset before
// enableCells() turns them into button states. The table must be set up before its headings, cells
// and row heights are filled in.
void CombinationsPage::enter(PageState state) {
    MainWindow& w = window();
    EmptyCombinationsBoard(m_board);
    w.beginPageEntry(state);
    m_ui.Panel1->setAlignment(Qt::AlignCenter);
    m_ui.Panel1->setText(QString::fromStdString(PageStatusText(state)));

    MarkAllClickable(m_marks);
    for (int n = 1; n <= 25; ++n)
        m_ui.BitBtn[static_cast<std::size_t>(n)]->show();
    enableCells();
    ShowEntryCells();

    QTableWidget& grid = *m_ui.StringGrid1;
    // The word column runs to the end of the row; there is nothing to scroll to sideways.
    setUpGrid(grid, {.columns = kResultColumns,
                     .rows = 2,
                     .base = QColor(0xC0, 0xC0, 0xC0),
                     .sideways = Qt::ScrollBarAlwaysOff,
                     .name = "Найденные ходы"});
    setHeadings();
    // With no results yet, row 1 stays as one blank line under the headings, the same state
    // dropResults() returns to.
    for (int column = 0; column < kResultColumns; ++column)
        setGridCell(grid, 1, column, QString(), column == 0);
    setRowHeights();
    grid.setEnabled(true);
    grid.show();
    grid.setCurrentCell(1, 1);

    showSearchButton();
    w.FormResize();
    w.beep();
    w.setStatusText(2, QString());
}

// The button starts disabled because the board has just been emptied; cellClick() enables it once
// there are enough letters.
void CombinationsPage::showSearchButton() {
    QToolButton& search = *m_ui.SpeedButton[2];
    search.setIcon(search.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    search.setIconSize(QSize(20, 20));
    search.setText(QString());
    search.move(0, search.y());
    setSpeedButtonHint(search, "Начать поиск");
    search.setEnabled(false);
    search.show();
}

void CombinationsPage::setHeadings() {
    for (int column = 0; column < kResultColumns; ++column)
        setGridCell(*m_ui.StringGrid1, 0, column, kHeadings[column], true);
}

// Redraws all 25 cells from the board, choosing the font cell by cell: a caption flagged
// numberFont takes the small font, any other the field font. A number is not a letter, so the
// spoken name then gets an empty one.
void CombinationsPage::ShowEntryCells() {
    MainWindow& w = window();
    const StoredFont small = cellNumberFont();
    for (int n = 1; n <= 25; ++n) {
        CellPos at = cellOfNumber(n);
        EntryCaption caption = CombinationsCellCaption(m_board, at.row, at.column);
        QPushButton& cell = *m_ui.BitBtn[static_cast<std::size_t>(n)];
        applyStoredFont(cell, caption.numberFont ? small : w.settings().fieldFont);
        cell.setText(QString::fromStdString(caption.text));
        setSpoken(cell, qs(CellSpokenName(at.row, at.column,
                                          caption.numberFont ? std::string_view() : caption.text)));
    }
}

// The marks come as a 0-based array while the buttons count from 1: entry 0 sets button 1, entry
// 24 sets button 25.
void CombinationsPage::enableCells() {
    const std::array<bool, 25> enabled = ApplyTraceMarks(m_marks);
    for (std::size_t i = 0; i < enabled.size(); ++i)
        m_ui.BitBtn[i + 1]->setEnabled(enabled[i]);
}

// Cuts the table back to the headings and one blank row, disables it and restores the page's own
// status text, since the listed moves belong to the board before the click.
void CombinationsPage::dropResults() {
    MainWindow& w = window();
    QTableWidget& grid = *m_ui.StringGrid1;
    grid.setRowCount(2);
    for (int column = 0; column < kResultColumns; ++column)
        setGridCell(grid, 1, column, QString(), column == 0);
    grid.setEnabled(false);
    m_ui.Panel1->setText(QString::fromStdString(PageStatusText(w.pageState())));
}

void CombinationsPage::cellClick(int cell) {
    CellPos at = cellOfNumber(cell);
    // The chooser opens on the cell's letter, as the cell shows it.
    unsigned char letter =
        m_ui.Form2->chooseLetter(ChooserTagOfLetter(m_board.at(at.row, at.column).Letter));
    // The returned letter count is compared with kCombinationsMinLetters at every click, so the
    // search button can go off again as well as on.
    int letters = CombinationsCellClick(m_board, at.row, at.column, letter);
    m_ui.SpeedButton[2]->setEnabled(letters >= kCombinationsMinLetters);
    ShowEntryCells();
    dropResults();
}

// Button 2 is the only one this page answers. The progress maximum is kept in a member because the
// search that needs it runs later, in tick().
void CombinationsPage::speedButtonClick(int number) {
    if (number != 2)
        return;
    MainWindow& w = window();
    m_progressMaximum = PrepareCombinationsSearch(m_board);
    m_ui.StringGrid1->setEnabled(true);
    m_ui.Panel1->setText("Мастер думает...");
    w.EnterBusyMode();
    w.armTimerBut();
}

// Does the search that speedButtonClick() prepared, using the game page's finder and word list but
// this page's own board. The results are read back from the runtime afterwards, so the search has
// to come first.
void CombinationsPage::tick(PageState) {
    MainWindow& w = window();
    Runtime& runtime = w.runtime();
    // Every move the board allows: each new word that fits a pattern, not just the first.
    SearchBoard(m_game.finder(),
                {.progressMaximum = m_progressMaximum, .fits = PatternFits::EveryNew}, m_board,
                m_game.game().words, runtime);

    CombinationsResults results = ReadCombinationsResults(runtime);
    QTableWidget& grid = *m_ui.StringGrid1;
    if (results.found) {
        // Repainting is held back while the rows are filled, so the table is not redrawn cell by
        // cell.
        grid.setUpdatesEnabled(false);
        // One more row than there are results, for the headings: 7 moves make 8 rows, and result 0
        // lands in row 1.
        grid.setRowCount(static_cast<int>(results.rows.size()) + 1);
        for (std::size_t i = 0; i < results.rows.size(); ++i)
            for (int column = 0; column < kResultColumns; ++column)
                setGridCell(
                    grid, static_cast<int>(i) + 1, column,
                    QString::fromStdString(results.rows[i][static_cast<std::size_t>(column)]),
                    column == 0);
        grid.setUpdatesEnabled(true);
        m_ui.Panel1->setText(QString::fromStdString(results.panelText));
    }

    // From here on the steps run whether or not anything was found, so the page always comes out
    // of busy mode with its cells and table usable.
    runtime.host.hideProgress();
    MarkAllClickable(m_marks);
    enableCells();
    w.enableTopMenus();
    w.LeaveBusyMode();
    grid.setEnabled(true);
    // Repeated here because the row count may have changed since enter().
    setRowHeights();
}

// Every row 2.2 × the table font's points high; the page shows its rows so from its opening.
void CombinationsPage::setRowHeights() {
    QTableWidget& grid = *m_ui.StringGrid1;
    int height = tableRowHeight(window().settings().generalFont.pointSize);
    // The default height serves rows added later; the loop sets those already there, the heading
    // row included.
    grid.verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < grid.rowCount(); ++row)
        grid.setRowHeight(row, height);
}

// Fonts are assigned again per cell, so cells showing numbers keep the small font instead of the
// field font.
void CombinationsPage::fontsApplied(bool) {
    ShowEntryCells();
}

} // namespace vermo::forms
