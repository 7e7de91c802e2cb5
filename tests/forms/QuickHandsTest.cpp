// QuickHandsTest: the word typed and dragged on the real window, the master's question on the
// board, the end of a game with its score, and the review of the last game from the game menu —
// whole games played by typing and by dragging.
#include "app/Pages.h"
#include "forms/CellButton.h"
#include "forms/GamePage.h"
#include "forms/GameReviewDialog.h"
#include "forms/MainWindow.h"
#include "forms/Perespros.h"
#include "game/Finder.h"
#include "platform/Cp1251.h"
#include "support/DialogRecorder.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vermo::forms {
namespace {

using vermo::testing::cp;

// The key a player with a Latin layout presses for a letter: the Russian layout's rule.
Qt::Key latinKeyOf(unsigned char letter) {
    for (const char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ[];',."))
        if (KeyToCyrillic(static_cast<unsigned char>(c)) == letter)
            return static_cast<Qt::Key>(c);
    return Qt::Key_unknown;
}

class QuickHands : public vermo::testing::WindowTest {
  protected:
    std::unique_ptr<MainWindow> window;
    GamePage* page = nullptr;
    int keyPresses = 0;

    void SetUp() override {
        dialogs.nameWhenNone = "Тестер";
        WindowTest::SetUp();
        window = makeWindow();
        window->TimerButTimer();
        window->show();
    }

    CellButton& cell(int n) { return *window->controls().BitBtn[static_cast<std::size_t>(n)]; }
    QToolButton& speed(int n) {
        return *window->controls().SpeedButton[static_cast<std::size_t>(n)];
    }
    QString wordLine() const { return window->controls().Label1->text(); }
    BaldaGame& game() { return page->game(); }

    // A game on the easiest level, run until the player has the turn.
    void startGame() {
        window->menuAction(MenuItem::N19)->trigger();
        page = &dynamic_cast<GamePage&>(*window->pageFor(kPageGameEasiest));
        speed(3).click();
        runTicks();
    }
    void runTicks() {
        for (int guard = 0; window->controls().TimerBut->isActive() && guard < 10; ++guard)
            window->TimerButTimer();
    }
    // A board of our own for the player's turn (text as ParseBoardText reads it).
    void setBoard(const char* text) {
        game().board = *ParseBoardText(text);
        game().PlayerTurn();
    }

    void key(Qt::Key k) {
        ++keyPresses;
        QTest::keyClick(window.get(), k);
    }
    // The letters typed with the Latin keys of the Russian layout.
    void typeWord(std::string_view cp1251) {
        for (char c : cp1251)
            key(latinKeyOf(static_cast<unsigned char>(c)));
    }

    // The mouse as the platform delivers it: the pressed widget gets every event until the
    // button comes up; positions are those of the cells' middles.
    void mouse(QWidget& grab, QEvent::Type type, int over, Qt::MouseButtons buttons) {
        const QPoint global = cell(over).mapToGlobal(cell(over).rect().center());
        QMouseEvent event(type, QPointF(grab.mapFromGlobal(global)), QPointF(global),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&grab, &event);
    }
    // Presses on `from`, moves over `through` in order and releases over the last of them.
    void drag(int from, std::initializer_list<int> through) {
        QWidget& grab = cell(from);
        mouse(grab, QEvent::MouseButtonPress, from, Qt::LeftButton);
        int last = from;
        for (int n : through)
            mouse(grab, QEvent::MouseMove, last = n, Qt::LeftButton);
        mouse(grab, QEvent::MouseButtonRelease, last, Qt::NoButton);
    }

    std::vector<int> tracedCells() {
        std::vector<int> out;
        for (CellPos at : game().input.tracedCells)
            out.push_back(cellNumber(at.row, at.column));
        return out;
    }
    int traceOrder(int n) { return cell(n).look() ? cell(n).look()->traceOrder : -1; }

    // The player's move the finder meets first on the board, with its path.
    bool findMove(MoveRecord& move, CellPath& path) {
        FinderWords words;
        for (const std::string& w : game().words.UsedWords.words())
            words.UsedWords.add(w);
        MoveFinder finder(window->wordTables());
        for (const MoveRecord& m : SearchInMemory(finder, 6, 2, 1, game().board, words)) {
            Board after = game().board;
            after.at(m.row, m.column) = {0, m.letter};
            path = WordPath(after, {m.row, m.column}, m.word);
            if (!path.empty()) {
                move = m;
                return true;
            }
        }
        return false;
    }
    static std::string letterOf(const MoveRecord& move) {
        return cp1251ToUtf8(std::string(1, static_cast<char>(move.letter)));
    }

    // Plays the game to the hit parade, each of the player's moves by `playerMove`.
    void playToTheEnd(const std::function<void(const MoveRecord&, const CellPath&)>& playerMove) {
        for (int guard = 0; window->pageState() != kPageHitParade && guard < 60; ++guard) {
            if (window->controls().TimerBut->isActive()) {
                window->TimerButTimer();
                continue;
            }
            ASSERT_TRUE(game().PlayerToMove);
            MoveRecord move;
            CellPath path;
            ASSERT_TRUE(findMove(move, path)) << "no move for the player";
            const int before = game().PlayerScore;
            playerMove(move, path);
            ASSERT_EQ(game().PlayerScore, before + static_cast<int>(move.word.size()))
                << cp1251ToUtf8(move.word);
        }
        ASSERT_EQ(window->pageState(), kPageHitParade);
    }
};

TEST_F(QuickHands, TypingTracesTheWordSwitchesPathsTakesBackAndSubmits) {
    startGame();
    // Row 3 "ТОКОТ" reads "ТКОТ" two ways from a Т above К.
    setBoard("...../...../ТОКОТ/...../.....");
    // Before the letter is placed, letters type nothing.
    key(latinKeyOf(cp("Т")[0]));
    EXPECT_TRUE(wordLine().isEmpty());

    dialogs.pick("Т");
    cell(8).click();
    typeWord(cp("ТКОТ"));
    EXPECT_EQ(wordLine(), "ТКОТ");
    EXPECT_EQ(tracedCells(), (std::vector<int>{8, 13, 12, 11}));
    EXPECT_EQ(traceOrder(11), 4);
    EXPECT_EQ(traceOrder(15), 0);
    EXPECT_TRUE(speed(2).isEnabled());
    key(Qt::Key_Tab);
    EXPECT_EQ(tracedCells(), (std::vector<int>{8, 13, 14, 15}));
    EXPECT_EQ(traceOrder(15), 4);
    EXPECT_EQ(traceOrder(11), 0);
    key(Qt::Key_Left);
    EXPECT_EQ(tracedCells(), (std::vector<int>{8, 13, 12, 11}));
    key(Qt::Key_Down);
    EXPECT_EQ(tracedCells(), (std::vector<int>{8, 13, 14, 15}));
    // A Cyrillic key types too; a letter no path reads changes nothing.
    QKeyEvent zhe(QEvent::KeyPress, 0x416, Qt::NoModifier, "ж");
    QApplication::sendEvent(window.get(), &zhe);
    EXPECT_EQ(wordLine(), "ТКОТ");
    key(Qt::Key_Backspace);
    EXPECT_EQ(wordLine(), "ТКО");
    EXPECT_EQ(tracedCells(), (std::vector<int>{8, 13, 14}));
    // The cells enabled are those a click could take next.
    for (int n = 1; n <= 25; ++n)
        EXPECT_EQ(cell(n).isEnabled(), n == 15) << n;
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(wordLine(), "Т");
    EXPECT_EQ(cell(8).text(), "Т");
    key(Qt::Key_Backspace);
    EXPECT_EQ(cell(8).text(), " ") << "then the letter goes back, as Esc takes it";
}

TEST_F(QuickHands, DraggingTracesTakesBackAndKeepsClicksAsTheyWere) {
    startGame();
    setBoard("...../...Ж./ТОКОТ/...../.....");
    // A click without a move is one click.
    drag(12, {});
    EXPECT_EQ(wordLine(), "О");
    speed(1).click();

    // О, К, back over О takes К back, К again; into the empty cell the chooser asks.
    dialogs.pick("Т");
    drag(12, {13, 12, 13, 8});
    EXPECT_EQ(wordLine(), "ОКТ");
    EXPECT_EQ(dialogs.ofKind("chooser").size(), 1u);
    EXPECT_TRUE(speed(2).isEnabled());
    // From the end of the trace (a disabled cell) the drag goes on; diagonal cells and empty
    // cells on the way are passed over.
    EXPECT_FALSE(cell(8).isEnabled());
    drag(8, {9, 8, 9, 10, 15, 14});
    EXPECT_EQ(wordLine(), "ОКТЖО");
    EXPECT_EQ(tracedCells(), (std::vector<int>{12, 13, 8, 9, 14}));
    // Back over the new letter's cell keeps the letter but the word no longer passes it.
    drag(14, {9, 8, 13});
    EXPECT_EQ(wordLine(), "ОК");
    EXPECT_EQ(cell(8).text(), "Т");
    EXPECT_FALSE(speed(2).isEnabled());
    drag(13, {8});
    EXPECT_EQ(wordLine(), "ОКТ");
    EXPECT_TRUE(speed(2).isEnabled());
    EXPECT_EQ(dialogs.ofKind("chooser").size(), 1u);
}

// The master's candidate stands on the board in the master's marks while the player is asked.
TEST_F(QuickHands, TheMastersQuestionShowsItsWordOnTheBoard) {
    window->settings().AskEachWord = true;
    startGame();
    MoveRecord move;
    CellPath path;
    ASSERT_TRUE(findMove(move, path));
    dialogs.pick(letterOf(move).c_str());
    cell(cellNumber(move.row, move.column)).click();
    typeWord(move.word);
    std::vector<int> marked;
    QString question, lettersOnPath;
    dialogs.actions.push_back([&](QDialog& dialog) {
        auto& asked = dynamic_cast<Perespros&>(dialog);
        question = asked.message();
        for (int n = 1; n <= 25; ++n)
            if (cell(n).look() && cell(n).look()->masterWord)
                marked.push_back(n);
        for (CellPos at : game().view.master.wordPath)
            lettersOnPath += cell(cellNumber(at.row, at.column)).text();
        asked.Button1->click(); // "ДА"
    });
    key(Qt::Key_Return);
    runTicks();
    ASSERT_TRUE(question.startsWith("<<<")) << question.toStdString();
    EXPECT_EQ("<<<" + lettersOnPath + ">>> - ВЫ согласны ?", question);
    EXPECT_EQ(marked.size(), static_cast<std::size_t>(lettersOnPath.size()));
}

// A whole game from the keyboard alone: the frame to the new letter's cell, Enter, the
// letter, the word typed, Enter. Each move takes fewer keys than moving the frame cell by cell
// along the word would.
TEST_F(QuickHands, AWholeGameFromTheKeyboardTypesEachWord) {
    startGame();
    // Moves the frame with the arrows, rows first; the first arrow only shows it.
    auto frameTo = [&](int n) {
        const CellPos to = cellOfNumber(n);
        for (int step = 0; step < 10 && !(page->keyboardOnBoard() && page->keyboardCell() == n);
             ++step) {
            const CellPos at = cellOfNumber(page->keyboardCell());
            key(at.row != to.row        ? (at.row < to.row ? Qt::Key_Down : Qt::Key_Up)
                : at.column < to.column ? Qt::Key_Right
                                        : Qt::Key_Left);
        }
        return page->keyboardCell() == n;
    };
    int moves = 0, typedKeys = 0, walkedKeys = 0, letters = 0;
    playToTheEnd([&](const MoveRecord& move, const CellPath& path) {
        // The keys of the frame walked along the word, each cell Enter, Tab and Enter.
        const CellPos frame = cellOfNumber(page->keyboardCell());
        int walked = (page->keyboardOnBoard() ? 0 : 1) + 3;
        CellPos at = frame;
        for (CellPos next : path) {
            walked += std::abs(next.row - at.row) + std::abs(next.column - at.column) + 1;
            at = next;
        }
        keyPresses = 0;
        ASSERT_TRUE(frameTo(cellNumber(move.row, move.column)));
        const Qt::Key letter = latinKeyOf(move.letter);
        dialogs.chooserKey(letter, QString(QChar(static_cast<char16_t>(letter))).toLower());
        key(Qt::Key_Return);
        ++keyPresses; // the chooser's letter
        typeWord(move.word);
        ASSERT_EQ(wordLine().toStdString(), cp1251ToUtf8(move.word));
        key(Qt::Key_Return);
        EXPECT_LE(keyPresses, walked) << cp1251ToUtf8(move.word);
        typedKeys += keyPresses;
        walkedKeys += walked;
        letters += static_cast<int>(move.word.size());
        ++moves;
    });
    EXPECT_GE(moves, 5);
    EXPECT_LT(typedKeys, walkedKeys);
    RecordProperty("typedKeys", typedKeys);
    RecordProperty("walkedKeys", walkedKeys);
    RecordProperty("moves", moves);
    RecordProperty("letters", letters);
}

// A whole game with the mouse dragged along each word: the chooser asks when the drag enters
// the empty cell, and the next drag goes on from the end of the trace.
TEST_F(QuickHands, AWholeGameDraggedAlongEachWord) {
    startGame();
    int moves = 0;
    playToTheEnd([&](const MoveRecord& move, const CellPath& path) {
        std::vector<int> cells;
        for (CellPos at : path)
            cells.push_back(cellNumber(at.row, at.column));
        const int placed = cellNumber(move.row, move.column);
        for (int drags = 0; tracedCells().size() < cells.size() && drags < 4; ++drags) {
            const std::size_t done = tracedCells().size();
            const int from = done == 0 ? cells[0] : cells[done - 1];
            std::vector<int> rest(cells.begin() + static_cast<std::ptrdiff_t>(done ? done : 1),
                                  cells.end());
            if (from == placed || std::find(rest.begin(), rest.end(), placed) != rest.end())
                if (game().board.at(move.row, move.column).Free)
                    dialogs.pick(letterOf(move).c_str());
            QWidget& grab = cell(from);
            mouse(grab, QEvent::MouseButtonPress, from, Qt::LeftButton);
            for (int n : rest)
                mouse(grab, QEvent::MouseMove, n, Qt::LeftButton);
            mouse(grab, QEvent::MouseButtonRelease, rest.empty() ? from : rest.back(),
                  Qt::NoButton);
        }
        ASSERT_EQ(tracedCells(), cells);
        ASSERT_EQ(wordLine().toStdString(), cp1251ToUtf8(move.word));
        speed(2).click();
        ++moves;
    });
    EXPECT_GE(moves, 5);
}

// The review's item in the game menu, which is where its key is shown too.
QAction& reviewItem(MainWindow& window) {
    return *window.menuAction(MenuItem::N27);
}

TEST_F(QuickHands, TheVerdictGivesTheScoreAndTheGameMenuOpensItsReview) {
    EXPECT_FALSE(reviewItem(*window).isEnabled()) << "no game has ended yet";
    startGame();
    EXPECT_FALSE(reviewItem(*window).isEnabled());
    QString verdictText, turnTextAtVerdict;
    // The dialogs of the end, in whatever order they come: the seed's messages and the hit
    // parade's name.
    auto atTheEnd = [&](QDialog& dialog) {
        if (auto* message = dynamic_cast<Perespros*>(&dialog)) {
            if (dialog.windowTitle().startsWith("Результат игры (") && verdictText.isEmpty()) {
                verdictText = message->message();
                turnTextAtVerdict = window->controls().Label2->text();
            }
            (message->OneButton == 1 ? message->Button1 : message->Button2)->click();
            return;
        }
        if (auto* input = dynamic_cast<QInputDialog*>(&dialog)) {
            input->setTextValue("Тестер");
            input->accept();
        }
    };
    playToTheEnd([&](const MoveRecord& move, const CellPath& path) {
        dialogs.pick(letterOf(move).c_str());
        for (CellPos at : path)
            cell(cellNumber(at.row, at.column)).click();
        // The last move of the game: the dialogs of its end come next.
        int empty = 0;
        for (int n = 1; n <= 25; ++n)
            empty += cell(n).text() == " ";
        if (empty <= 1)
            for (int i = 0; i < 6; ++i)
                dialogs.actions.push_back(atTheEnd);
        speed(2).click();
    });
    dialogs.actions.clear(); // those the end left over
    ASSERT_FALSE(verdictText.isEmpty());
    EXPECT_TRUE(verdictText.endsWith("Счёт: Игрок " + QString::number(game().PlayerScore) +
                                     ", Мастер " + QString::number(game().MasterScore) + "."))
        << verdictText.toStdString();
    EXPECT_EQ(turnTextAtVerdict, "Партия окончена");
    // Nothing is asked after the verdict, and the review does not open by itself.
    const auto verdict = std::find_if(dialogs.shown.begin(), dialogs.shown.end(), [](auto& shown) {
        return shown.caption.startsWith("Результат игры (");
    });
    ASSERT_NE(verdict, dialogs.shown.end());
    for (auto after = verdict; after != dialogs.shown.end(); ++after)
        EXPECT_NE(after->kind, "question") << after->caption.toStdString();
    EXPECT_EQ(dialogs.count("Разбор партии"), 0);
    ASSERT_EQ(window->pageState(), kPageHitParade);

    // The game menu offers the review now, by name for a screen reader too.
    QAction& item = reviewItem(*window);
    EXPECT_TRUE(item.isEnabled());
    QMenu* gameMenu = window->menuAction(MenuItem::N11)->menu();
    ASSERT_NE(gameMenu, nullptr);
    const int index = static_cast<int>(gameMenu->actions().indexOf(&item));
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(gameMenu);
    ASSERT_TRUE(menu && index >= 0 && menu->child(index));
    EXPECT_EQ(menu->child(index)->text(QAccessible::Name), "Разбор партии");
    EXPECT_EQ(item.shortcut(), QKeySequence(Qt::Key_F5));

    int reviews = 0;
    const std::size_t moves = game().record.moves.size();
    auto stepThroughReview = [&](QDialog& dialog) {
        auto* review = dynamic_cast<GameReviewDialog*>(&dialog);
        ASSERT_NE(review, nullptr) << dialog.metaObject()->className();
        ++reviews;
        ASSERT_EQ(review->moves()->count(), static_cast<int>(moves));
        if (reviews == 1) {
            const GameRecord& record = game().record;
            ASSERT_EQ(review->moves()->count(), static_cast<int>(record.moves.size()));
            EXPECT_EQ(review->heading()->text().toStdString(),
                      "Ход 1 из " + std::to_string(record.moves.size()) + ": " +
                          record.moves[0].side);
            EXPECT_FALSE(review->backButton()->isEnabled());
            QTest::keyClick(review, Qt::Key_Right);
            EXPECT_EQ(review->shownMove(), 1u);
            QTest::keyClick(review, Qt::Key_End);
            EXPECT_EQ(review->shownMove(), record.moves.size() - 1);
            EXPECT_FALSE(review->onButton()->isEnabled());
            QTest::keyClick(review, Qt::Key_Home);
            EXPECT_EQ(review->shownMove(), 0u);
            review->onButton()->click();
            EXPECT_EQ(review->shownMove(), 1u);
            review->moves()->setCurrentRow(5);
            EXPECT_EQ(review->shownMove(), 5u);
            // The played board: the board before the move with its word traced in order.
            const RecordedMove& sixth = record.moves[5];
            const Board after = BoardAfter(sixth.before, sixth.move);
            for (int n = 1; n <= 25; ++n) {
                const CellPos at = cellOfNumber(n);
                EXPECT_EQ(review->playedCell(n)->text().toStdString(),
                          BoardCaption(after, at.row, at.column))
                    << n;
                const auto onPath = std::find(sixth.path.begin(), sixth.path.end(), at);
                EXPECT_EQ(review->playedCell(n)->look()->traceOrder,
                          onPath == sixth.path.end()
                              ? 0
                              : static_cast<int>(onPath - sixth.path.begin()) + 1)
                    << n;
            }
            // A screen reader hears where each cell is, what it holds and its place in the word.
            const CellPos first = sixth.path.front();
            EXPECT_EQ(review->playedCell(cellNumber(first.row, first.column))
                          ->accessibleName()
                          .toStdString(),
                      "Ряд " + std::to_string(first.row) + ", столбец " +
                          std::to_string(first.column) + ": " +
                          BoardCaption(after, first.row, first.column) + ", 1-я буква слова");
            // The best board traces a word at least as long as the one played.
            std::string best;
            for (int order = 1; order <= 25; ++order)
                for (int n = 1; n <= 25; ++n)
                    if (review->bestCell(n)->look()->traceOrder == order)
                        best += review->bestCell(n)->text().toStdString();
            EXPECT_GE(utf8Length(best), sixth.move.word.size());
            EXPECT_TRUE(review->bestWords()->currentItem()->text().startsWith(
                QString::fromStdString(best) + " ("));
        }
        QTest::keyClick(review, Qt::Key_Escape);
    };
    dialogs.actions.push_back(stepThroughReview);
    item.trigger();
    EXPECT_EQ(reviews, 1);

    // On a game page, where the game menu is off, its key opens the same review; the next
    // game's start drops it, and then the key does nothing.
    window->menuAction(MenuItem::N19)->trigger();
    EXPECT_FALSE(window->menuAction(MenuItem::N11)->isEnabled());
    EXPECT_TRUE(item.isEnabled());
    dialogs.actions.push_back(stepThroughReview);
    QTest::keyClick(window->controls().client, Qt::Key_F5);
    EXPECT_EQ(reviews, 2);
    speed(3).click();
    runTicks();
    EXPECT_FALSE(item.isEnabled());
    const std::size_t shown = dialogs.shown.size();
    QTest::keyClick(window->controls().client, Qt::Key_F5);
    EXPECT_EQ(dialogs.shown.size(), shown);
}

} // namespace
} // namespace vermo::forms
