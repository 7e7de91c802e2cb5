// GameReviewDialog: "Разбор партии" — a finished game move by move: the board before the move
// with the word played traced, beside it the same board with one of the longest words that
// could have been played, and what the board offered. Left and Right (Page Up, Page Down, Home,
// End) step through the moves, Up and Down pick another best word; the list of moves, the best
// words and the buttons do the same by mouse. Esc and Enter close it.
#pragma once

#include "forms/PageWidgets.h"
#include "game/GameReview.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace vermo::forms {

class GameReviewDialog final : public QDialog {
  public:
    GameReviewDialog(GameReviewSession& session, QWidget* parent);

    // What the dialog shows, for the tests.
    std::size_t shownMove() const { return m_session.current(); }
    QLabel* heading() const { return m_heading; }
    QLabel* played() const { return m_played; }
    QLabel* possible() const { return m_possible; }
    QListWidget* moves() const { return m_moves; }
    QListWidget* bestWords() const { return m_bestWords; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* onButton() const { return m_on; }
    // Cell 1..25 of the played board and of the best word's board.
    CellButton* playedCell(int n) const { return m_playedCells[static_cast<std::size_t>(n)]; }
    CellButton* bestCell(int n) const { return m_bestCells[static_cast<std::size_t>(n)]; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showMove();
    void goTo(std::size_t index);
    void stepBy(int step);
    void showBest(int index);

    GameReviewSession& m_session;
    QLabel* m_heading = nullptr;
    QLabel* m_played = nullptr;
    QLabel* m_possible = nullptr;
    QLabel* m_bestHeading = nullptr;
    QListWidget* m_moves = nullptr;
    QListWidget* m_bestWords = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_on = nullptr;
    CellButtons m_playedCells{};
    CellButtons m_bestCells{};
    bool m_showing = false;
};

} // namespace vermo::forms
