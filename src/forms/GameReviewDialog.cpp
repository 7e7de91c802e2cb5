// GameReviewDialog: the session decides what each move shows; the dialog paints its view.
#include "forms/GameReviewDialog.h"

#include "forms/CellButton.h"
#include "forms/TextAdapter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vermo::forms {

namespace {

// Builds the modal review window and keeps its widgets in step with a GameReviewSession. Buttons,
// list clicks and keys all end in goTo, stepBy or showBest, which ask the session to move and
// repaint only when it answers true. The repaint, showMove, reads the session's view afresh and
// refills the labels, both boards and the best words. The session is held by reference, so it has
// to outlive the dialog.
constexpr int kCellSide = 44;

// A 5 × 5 board of cells that show and take no clicks.
QWidget* makeBoard(QWidget* parent, CellButtons& cells) {
    auto* board = new QWidget(parent);
    auto* grid = new QGridLayout(board);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    QFont letters = board->font();
    letters.setPixelSize(kCellSide / 2);
    letters.setBold(true);
    // Cells are numbered from 1, row by row, and slot 0 of the array is left alone. Cell 7 lands
    // in row 1, column 1, because (7 - 1) / 5 = 1 and (7 - 1) % 5 = 1.
    for (int n = 1; n <= 25; ++n) {
        auto* cell = new CellButton(board);
        cell->setFixedSize(kCellSide, kCellSide);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->setFont(letters);
        grid->addWidget(cell, (n - 1) / 5, (n - 1) % 5);
        cells[static_cast<std::size_t>(n)] = cell;
    }
    return board;
}

// The buttons count from 1 but the view's arrays from 0, so button 13 takes letters[12] and
// looks[12].
void paintBoard(const CellButtons& cells, const ReviewBoard& board) {
    for (int n = 1; n <= 25; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        CellButton* cell = cells[static_cast<std::size_t>(n)];
        cell->setText(qs(board.letters[i]));
        cell->setLook(board.looks[i]);
        const CellPos at = cellOfNumber(n);
        // The spoken name is rebuilt for each repaint, so a place in the word from an earlier move
        // does not linger. A traceOrder of 3 adds ", 3-я буква слова"; zero adds nothing.
        std::string spoken = CellSpokenName(at.row, at.column, board.letters[i]);
        if (board.looks[i].traceOrder > 0)
            spoken += ", " + std::to_string(board.looks[i].traceOrder) + "-я буква слова";
        cell->setAccessibleName(qs(spoken));
    }
}

} // namespace

GameReviewDialog::GameReviewDialog(GameReviewSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session) {
    setWindowTitle("Разбор партии");
    setModal(true);

    m_heading = new QLabel(this);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_played = new QLabel(this);
    m_possible = new QLabel(this);
    m_bestHeading = new QLabel(this);
    m_bestHeading->setWordWrap(true);

    m_moves = new QListWidget(this);
    // A list with the focus would use the arrows, Home and End itself, and they would not reach
    // keyPressEvent.
    m_moves->setFocusPolicy(Qt::NoFocus);
    m_moves->setMinimumWidth(200);
    m_moves->setAccessibleName("Ходы партии");
    for (const std::string& label : m_session.moveLabels())
        m_moves->addItem(qs(label));
    m_bestWords = new QListWidget(this);
    m_bestWords->setFocusPolicy(Qt::NoFocus);
    m_bestWords->setAccessibleName("Лучшие слова");

    m_back = new QPushButton("< Назад", this);
    m_on = new QPushButton("Вперёд >", this);
    auto* close = new QPushButton("Закрыть", this);
    for (QPushButton* button : {m_back, m_on}) {
        button->setFocusPolicy(Qt::NoFocus);
        // An auto-default button can take over as the one Enter presses; with this off, Enter
        // stays with the closing button.
        button->setAutoDefault(false);
    }
    close->setDefault(true);

    auto* playedSide = new QVBoxLayout;
    playedSide->addWidget(m_played);
    playedSide->addWidget(makeBoard(this, m_playedCells));
    playedSide->addWidget(m_possible);
    playedSide->addStretch();
    auto* bestSide = new QVBoxLayout;
    bestSide->addWidget(m_bestHeading);
    bestSide->addWidget(makeBoard(this, m_bestCells));
    bestSide->addWidget(m_bestWords);
    auto* boards = new QHBoxLayout;
    boards->addWidget(m_moves);
    boards->addLayout(playedSide);
    boards->addSpacing(12);
    boards->addLayout(bestSide);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_on);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(m_heading);
    whole->addLayout(boards);
    whole->addLayout(buttons);

    connect(m_back, &QPushButton::clicked, this, [this] { stepBy(-1); });
    connect(m_on, &QPushButton::clicked, this, [this] { stepBy(1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Qt reports row -1 when a list loses its current row, and the cast would turn that into a
    // huge index. Rows set by showMove itself are ignored through m_showing.
    connect(m_moves, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_showing && row >= 0)
            goTo(static_cast<std::size_t>(row));
    });
    connect(m_bestWords, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_showing && row >= 0)
            showBest(row);
    });
    showMove();
}

void GameReviewDialog::goTo(std::size_t index) {
    if (m_session.goTo(index))
        showMove();
}

void GameReviewDialog::stepBy(int step) {
    if (m_session.step(step))
        showMove();
}

// No range is checked here: Up on row 0 passes -1, which becomes the largest size_t, and the
// session's answer decides whether anything is repainted.
void GameReviewDialog::showBest(int index) {
    if (m_session.showBest(static_cast<std::size_t>(index)))
        showMove();
}

void GameReviewDialog::showMove() {
    // Clearing the lists and setting their rows emits currentRowChanged, which would call goTo or
    // showBest and re-enter this method. The flag must stay up until the last row is set, so an
    // early return in between would leave the lists deaf to clicks.
    m_showing = true;
    const ReviewView view = m_session.view();
    m_heading->setText(qs(view.heading));
    m_played->setText(qs(view.played));
    m_possible->setText(qs(view.possible));
    m_bestHeading->setText(qs(view.bestHeading));
    paintBoard(m_playedCells, view.playedBoard);
    paintBoard(m_bestCells, view.bestBoard);
    m_bestWords->clear();
    for (const std::string& word : view.bestWords)
        m_bestWords->addItem(qs(word));
    if (view.hasBest)
        m_bestWords->setCurrentRow(static_cast<int>(view.bestShown));
    // The move may have come from a key or a button, so the list is brought to the session's move
    // here.
    m_moves->setCurrentRow(static_cast<int>(m_session.current()));
    m_back->setEnabled(view.canGoBack);
    m_on->setEnabled(view.canGoOn);
    m_showing = false;
}

void GameReviewDialog::keyPressEvent(QKeyEvent* event) {
    // The count becomes an int before the subtraction, so a game without moves gives -1 and End
    // does nothing.
    const int last = static_cast<int>(m_session.moveCount()) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        stepBy(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        stepBy(1);
        return;
    case Qt::Key_Home:
        goTo(0);
        return;
    case Qt::Key_End:
        if (last >= 0)
            goTo(static_cast<std::size_t>(last));
        return;
    case Qt::Key_Up:
        showBest(m_bestWords->currentRow() - 1);
        return;
    case Qt::Key_Down:
        showBest(m_bestWords->currentRow() + 1);
        return;
    default:
        // QDialog handles what is left: Esc rejects the dialog and Enter clicks the default
        // button.
        QDialog::keyPressEvent(event);
    }
}

} // namespace vermo::forms
