// AccessibilityTest: the game as a screen reader and a keyboard-only player meet it — the names,
// states and focus events of the controls read through QAccessible, the menus opened by key,
// and the speed buttons pressed by their keys.
#include "app/Pages.h"
#include "forms/CellButton.h"
#include "forms/GamePage.h"
#include "forms/MainWindow.h"
#include "forms/PageControls.h"
#include "forms/ScreenReader.h"
#include "forms/TextPanel.h"
#include "platform/Cp1251.h"
#include "support/WindowTest.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace vermo::forms {
namespace {

// The program's own accessibility events as a screen reader's bridge receives them.
struct Heard {
    QObject* object;
    QAccessible::Event type;
};

class ScreenReader : public vermo::testing::WindowTest {
  protected:
    std::unique_ptr<MainWindow> window;
    std::vector<Heard> heard;

    void SetUp() override {
        dialogs.yesWhenNoAnswer = true;
        WindowTest::SetUp();
        listenAsScreenReader([this](const QAccessibleEvent& event) {
            heard.push_back({event.object(), event.type()});
        });
        window = startedWindow();
        window->show();
    }
    void TearDown() override {
        window.reset();
        listenAsScreenReader(nullptr);
    }

    CellButton& cell(int n) { return *window->controls().BitBtn[static_cast<std::size_t>(n)]; }
    QToolButton& speed(int n) {
        return *window->controls().SpeedButton[static_cast<std::size_t>(n)];
    }
    static QAccessibleInterface& of(QObject& object) {
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&object);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    static QString name(QObject& object) { return of(object).text(QAccessible::Name); }
    static QString description(QObject& object) {
        return of(object).text(QAccessible::Description);
    }
    GamePage& gamePage() { return dynamic_cast<GamePage&>(*window->pageFor(kPageGameEasiest)); }
    void runTicks() {
        for (int guard = 0; window->controls().TimerBut->isActive() && guard < 10; ++guard)
            window->TimerButTimer();
    }
    // A game on the easiest level, up to the player's first turn.
    // A game the player begins: no cell is in a master's word yet, whatever the dictionary.
    void startGameToThePlayersTurn() {
        for (int second = 0; second < 60; ++second) {
            clock.set({2024, 3, 14, 10, 0, second, 0});
            window->menuAction(MenuItem::N19)->trigger();
            speed(3).click();
            runTicks();
            const BaldaGame& game = gamePage().game();
            if (game.PlayerToMove && game.MasterScore == 0 && !window->busy())
                return;
        }
        FAIL() << "the master began every game";
    }
    // Every interface under root that is shown on the screen.
    static void shown(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& out) {
        for (int i = 0; i < root->childCount(); ++i) {
            QAccessibleInterface* child = root->child(i);
            if (!child || child->state().invisible)
                continue;
            out.push_back(child);
            shown(child, out);
        }
    }
};

// Read once as a screen reader reads the window: every control it can act on has a name; the
// toolbar buttons are called by their hints, the cells by their place and letter.
TEST_F(ScreenReader, EveryControlOfTheGamePageHasAName) {
    window->menuAction(MenuItem::N19)->trigger();
    std::vector<QAccessibleInterface*> controls;
    shown(&of(*window), controls);
    int buttons = 0;
    for (QAccessibleInterface* control : controls) {
        switch (control->role()) {
        case QAccessible::PushButton:
        case QAccessible::Slider:
        case QAccessible::Table:
        case QAccessible::List:
        case QAccessible::MenuItem:
        case QAccessible::EditableText:
            buttons += control->role() == QAccessible::PushButton;
            EXPECT_FALSE(control->text(QAccessible::Name).trimmed().isEmpty())
                << "a control of role " << int(control->role()) << " has no name";
            break;
        default:
            break;
        }
    }
    EXPECT_GE(buttons, 25 + 3); // the cells, "Начать игру" and the two buttons of a turn

    EXPECT_EQ(name(speed(3)), "Начать игру");
    EXPECT_EQ(name(speed(2)), "Готово");
    EXPECT_EQ(name(speed(1)), "Написать слово заново");
    EXPECT_EQ(name(*window->controls().StringGrid1), "Счет игры");
    for (int n : {5, 6})
        EXPECT_FALSE(name(speed(n)).isEmpty()) << n; // never shown, named all the same
    EXPECT_EQ(name(cell(1)), "Ряд 1, столбец 1: Б");
    EXPECT_EQ(name(cell(6)), "Ряд 2, столбец 1: пусто");
    EXPECT_EQ(name(cell(25)), "Ряд 5, столбец 5: А");

    // The menu bar reads its captions without the mark of the underlined letter.
    QAccessibleInterface& bar = of(*window->menuBar());
    ASSERT_GE(bar.childCount(), 4);
    EXPECT_EQ(bar.child(0)->text(QAccessible::Name), "Файл");
    EXPECT_EQ(bar.child(3)->text(QAccessible::Name), "Справка");

    // The level slider of the hit parade.
    window->menuAction(MenuItem::N51)->trigger();
    EXPECT_EQ(name(*window->controls().TrackBar1), "Уровень игры");
    EXPECT_EQ(of(*window->controls().TrackBar1).role(), QAccessible::Slider);
}

// During the player's turn each cell says what a click on it may do, the traced word's cells
// their place in it; the keyboard's frame is the focus a screen reader follows.
TEST_F(ScreenReader, CellsTellTheirStateAndTheFrameIsTheFocus) {
    startGameToThePlayersTurn();
    if (HasFatalFailure())
        return;
    const BaldaGame& game = gamePage().game();
    // A lettered cell of the start word, beside an empty cell of row 2.
    EXPECT_EQ(name(cell(11)).toStdString(),
              "Ряд 3, столбец 1: " +
                  letterToUtf8(static_cast<unsigned char>(game.StartWord.bytes()[0])));
    EXPECT_EQ(description(cell(11)), "можно выбрать");
    EXPECT_EQ(description(cell(6)), "можно поставить букву");
    EXPECT_EQ(description(cell(1)), "сейчас недоступна");
    EXPECT_TRUE(of(cell(1)).state().disabled);
    EXPECT_FALSE(of(cell(11)).state().checked);

    cell(11).click();
    EXPECT_EQ(description(cell(11)), "1-я буква слова");
    EXPECT_TRUE(of(cell(11)).state().checked);

    // The arrows move the frame; each step is a focus event on the framed cell, which alone
    // is focused, whether or not it takes a click.
    heard.clear();
    ASSERT_TRUE(window->FormKeyDown(Qt::Key_Up, Qt::NoModifier)); // the frame shows on 11
    ASSERT_TRUE(window->FormKeyDown(Qt::Key_Up, Qt::NoModifier)); // to cell 6
    ASSERT_TRUE(window->FormKeyDown(Qt::Key_Up, Qt::NoModifier)); // to cell 1
    std::vector<QObject*> focused;
    for (const Heard& h : heard)
        if (h.type == QAccessible::Focus)
            focused.push_back(h.object);
    EXPECT_EQ(focused, (std::vector<QObject*>{&cell(11), &cell(6), &cell(1)}));
    for (int n = 1; n <= 25; ++n)
        EXPECT_EQ(of(cell(n)).state().focused, n == 1) << n;
}

// The master's word and the cell of its new letter come as text that changes on the line of the
// turn (Qt tells a screen reader of the new name).
TEST_F(ScreenReader, TheMastersMoveIsToldInWords) {
    window->menuAction(MenuItem::N19)->trigger();
    BaldaGame& game = gamePage().game();
    QLabel& turn = *window->controls().Label2;
    ASSERT_TRUE(startGameTheMasterBegins(*window)) << "the player began every game";
    heard.clear();
    runTicks();
    ASSERT_GT(game.MasterScore, 0);
    const CellPos newest = game.view.master.newest;
    const std::string word = cp1251ToUtf8(game.words.UsedWords.words().back());
    EXPECT_EQ(name(turn).toStdString(),
              "Ваш ход — Ход мастера: слово " + word + ", новая буква " +
                  letterToUtf8(game.board.at(newest.row, newest.column).Letter) + " в ряду " +
                  std::to_string(newest.row) + ", столбце " + std::to_string(newest.column));
    EXPECT_EQ(turn.text(), "Ваш ход");
}

// F10 opens the first menu of the bar, as Alt pressed alone does; the underlined letters open
// the menus and choose their items.
TEST_F(ScreenReader, TheMenusOpenFromTheKeyboard) {
    window->activateWindow();
    QMenu* file = window->menuAction(MenuItem::N1)->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(window->FormKeyDown(Qt::Key_F10, Qt::NoModifier));
    EXPECT_EQ(window->menuBar()->activeAction(), window->menuAction(MenuItem::N1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000));
    file->hide();
    window->menuBar()->setActiveAction(nullptr);

    QWidget* target = window->controls().client;
    QTest::keyPress(target, Qt::Key_Alt);
    QTest::keyRelease(target, Qt::Key_Alt);
    EXPECT_EQ(window->menuBar()->activeAction(), window->menuAction(MenuItem::N1));
    file->hide();

    for (MenuItem item : {MenuItem::N2, MenuItem::N19, MenuItem::N8})
        EXPECT_TRUE(window->menuAction(item)->text().contains('&')) << int(item);
    EXPECT_EQ(window->menuAction(MenuItem::N2)->text(), "&Страница");
    EXPECT_EQ(window->menuAction(MenuItem::N19)->text(), "&1-й уровень (самый легкий)");
}

// Ctrl+1 … Ctrl+4 press the speed buttons as the mouse does: the game begins and stops by key,
// and a hidden or disabled button takes none; each hint shows its key.
TEST_F(ScreenReader, TheSpeedButtonsHaveKeys) {
    window->menuAction(MenuItem::N19)->trigger();
    EXPECT_EQ(shownSpeedButtonTip(speed(3)), "Начать игру (Ctrl+3)");
    EXPECT_EQ(speed(3).toolTip(), "Начать игру");
    ASSERT_TRUE(window->FormKeyDown(Qt::Key_4, Qt::ControlModifier)); // "Прекратить" is hidden
    EXPECT_TRUE(speed(4).isHidden());
    ASSERT_TRUE(window->FormKeyDown(Qt::Key_3, Qt::ControlModifier));
    EXPECT_TRUE(gamePage().gameRunning());
    EXPECT_EQ(shownSpeedButtonTip(speed(4)), "Прекратить игру (Ctrl+4)");
    runTicks();
    ASSERT_TRUE(gamePage().game().PlayerToMove);
    ASSERT_FALSE(speed(2).isEnabled());
    ASSERT_TRUE(window->FormKeyDown(Qt::Key_2, Qt::ControlModifier)); // nothing to submit
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_TRUE(window->FormKeyDown(Qt::Key_4, Qt::ControlModifier));
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().caption, "Ломаешь кайф, в натуре.");
    EXPECT_FALSE(gamePage().gameRunning());
}

} // namespace
} // namespace vermo::forms
