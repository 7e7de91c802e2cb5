// CombinationsPage: the page "2.  Комбинации" — the user fills the board through the letter
// chooser, and the grid word finder lists every move the game would allow on it in StringGrid1.
#pragma once

#include "forms/PageController.h"
#include "forms/PageWidgets.h"
#include "game/Board.h"

namespace vermo::forms {

class GamePage;

class CombinationsPage final : public PageController {
  public:
    // The search shares the game's finder and its list of used words (the last game's words
    // are left out of the results).
    CombinationsPage(MainWindow& window, const SharedControls& shared, GamePage& game);

    // N21Click.
    void enter(PageState state) override;
    // Page step 21: the search and its results.
    void tick(PageState state) override;
    // Sets one cell through the letter chooser.
    void cellClick(int cell) override;
    // SpeedButton2 "Начать поиск".
    void speedButtonClick(int number) override;
    void fontsApplied(bool fieldFont) override;

    // Each cell shows its letter in the field font, or its number in the small blue font.
    void ShowEntryCells();

  private:
    // The shared controls this page shows.
    struct Controls {
        TextPanel* Panel1;
        SpeedButtons SpeedButton;
        CellButtons BitBtn;
        QTableWidget* StringGrid1;
        LetterChooser* Form2;
    };
    Controls m_ui;

    // The table back to its headings and one empty row, disabled.
    void dropResults();
    void setHeadings();
    void showSearchButton();
    void setRowHeights();
    // The cells take a click by the trace marks.
    void enableCells();

    GamePage& m_game;
    // The board the user fills, with the marks of the cells that take a click.
    Board m_board;
    TraceMarks m_marks;
    int m_progressMaximum = 0;
};

} // namespace vermo::forms
