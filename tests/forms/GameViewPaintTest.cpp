// GameViewPaintTest: the game page paints each field of the game's view onto its widget and
// takes it back off again; and while the master thinks, the keys of a turn change nothing.
#include "app/Pages.h"
#include "forms/CellButton.h"
#include "forms/GamePage.h"
#include "forms/MainWindow.h"
#include "support/WindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace vermo::forms {
namespace {

class GameView : public vermo::testing::WindowTest {
  protected:
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        dialogs.yesWhenNoAnswer = true;
        WindowTest::SetUp();
        window = startedWindow();
        window->menuAction(MenuItem::N19)->trigger();
    }
    GamePage& page() { return dynamic_cast<GamePage&>(*window->pageFor(kPageGameEasiest)); }
    CellButton& cell(int n) { return *window->controls().BitBtn[static_cast<std::size_t>(n)]; }
    QToolButton& speed(int n) {
        return *window->controls().SpeedButton[static_cast<std::size_t>(n)];
    }
    static std::string yes(bool on) { return on ? "on" : "off"; }
};

// Each field of the view in both of its states, read back from the widget that shows it: the
// second state painted over the first, and the first over the second again, so that a widget
// that keeps what it showed, or a field painted onto the wrong widget, is caught. (The look
// switch and the master's path are the game's own inputs to the cells' looks.)
TEST_F(GameView, EachFieldIsPaintedAndTakenBackFromItsWidget) {
    using vermo::GameView;
    auto state = [](const QString& text) { return text.toStdString(); };
    const struct Field {
        const char* name;
        std::function<void(GameView&)> set;
        std::function<std::string()> read;
        std::string off, on;
    } fields[] = {
        {"wordLine", [](GameView& v) { v.wordLine = "КОТ"; },
         [&] { return state(window->controls().Label1->text()); }, "", "КОТ"},
        {"wordLine spoken", [](GameView& v) { v.wordLine = "КОТ"; },
         [&] { return state(window->controls().Label1->accessibleName()); }, "Слово хода: пусто",
         "Слово хода: КОТ"},
        {"turnText", [](GameView& v) { v.turnText = "Ваш ход"; },
         [&] { return state(window->controls().Label2->text()); }, "", "Ваш ход"},
        {"announcement", [](GameView& v) { v.announcement = "Игра окончена: Ура"; },
         [&] { return state(window->controls().Label2->accessibleName()); }, "",
         " — Игра окончена: Ура"},
        {"resetEnabled", [](GameView& v) { v.resetEnabled = true; },
         [&] { return yes(speed(1).isEnabled()); }, "off", "on"},
        {"submitEnabled", [](GameView& v) { v.submitEnabled = true; },
         [&] { return yes(speed(2).isEnabled()); }, "off", "on"},
        {"stopEnabled", [](GameView& v) { v.stopEnabled = true; },
         [&] { return yes(speed(4).isEnabled()); }, "off", "on"},
        {"scoreEnabled", [](GameView& v) { v.scoreEnabled = true; },
         [&] { return yes(window->controls().StringGrid1->isEnabled()); }, "off", "on"},
        {"score", [](GameView& v) { v.score[3][1] = "КОТ (3)"; },
         [&] {
             QTableWidgetItem* item = window->controls().StringGrid1->item(3, 1);
             return item ? state(item->text()) : std::string();
         },
         "", "КОТ (3)"},
        {"wordLineFollows",
         [](GameView& v) {
             v.wordLine = "КОТ";
             v.wordLineFollows = true;
         },
         [&] {
             return yes(speed(2).x() ==
                        window->controls().Label1->x() + window->controls().Label1->width() + 3);
         },
         "off", "on"},
        {"master.newest",
         [](GameView& v) {
             v.master.newest = {2, 3};
         },
         [&] { return yes(cell(8).font().underline() != cell(7).font().underline()); }, "off",
         "on"},
        {"cells.letter", [](GameView& v) { v.cells[6].letter = "Ж"; },
         [&] { return state(cell(7).text()); }, " ", "Ж"},
        {"cells.enabled", [](GameView& v) { v.cells[6].enabled = true; },
         [&] { return yes(cell(7).isEnabled()); }, "off", "on"},
        {"cells.look",
         [](GameView& v) { v.cells[6].look = CellLook{.kind = CellLook::Kind::Candidate}; },
         [&] { return yes(cell(7).look().has_value()); }, "off", "on"},
        {"cells.accessibleName", [](GameView& v) { v.cells[6].accessibleName = "Ряд 2"; },
         [&] { return state(cell(7).accessibleName()); }, "", "Ряд 2"},
        {"cells.accessibleState", [](GameView& v) { v.cells[6].accessibleState = "можно выбрать"; },
         [&] { return state(cell(7).accessibleDescription()); }, "", "можно выбрать"},
    };
    const GameView plain;
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        GameView changed;
        field.set(changed);
        page().showGame(plain);
        EXPECT_EQ(field.read(), field.off);
        page().showGame(changed);
        EXPECT_EQ(field.read(), field.on);
        page().showGame(plain);
        EXPECT_EQ(field.read(), field.off);
    }
}

// The keys reach the window while the master's search pumps its events. None of them takes a
// turn's step, moves the frame, presses a button or stops the game: the master's move comes out
// as it would without them.
TEST_F(GameView, KeysWhileTheMasterThinksChangeNothing) {
    BaldaGame& game = page().game();
    ASSERT_TRUE(startGameTheMasterBegins(*window)) << "the player began every game";
    ASSERT_TRUE(window->busy());
    const int frameBefore = page().keyboardCell();
    const std::size_t dialogsBefore = dialogs.shown.size();

    QWidget* target = window->controls().client;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_Down, Qt::NoModifier},   {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_2, Qt::ControlModifier},
        {Qt::Key_4, Qt::ControlModifier}, {Qt::Key_3, Qt::ControlModifier},
        {Qt::Key_F4, Qt::AltModifier},
    };
    for (const auto& k : keys)
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, k.key, k.modifiers));
    // Posted after the keys: once it has come, so have they.
    bool keysCame = false;
    QTimer::singleShot(0, target, [&] { keysCame = true; });

    // The host hands out events at most every 20 ms; the game's start has just done so, and the
    // master's search may be over sooner.
    QTest::qSleep(30);
    window->TimerButTimer(); // the master's move
    EXPECT_TRUE(keysCame) << "the search pumped no events";
    EXPECT_GT(game.MasterScore, 0);
    EXPECT_TRUE(page().gameRunning());
    EXPECT_FALSE(window->ending());
    EXPECT_EQ(dialogs.shown.size(), dialogsBefore);
    EXPECT_FALSE(page().keyboardOnBoard());
    EXPECT_EQ(page().keyboardCell(), frameBefore);
    EXPECT_TRUE(game.input.tracedCells.empty());
    EXPECT_FALSE(game.input.LetterPlaced);
    EXPECT_TRUE(game.PlayerToMove);
}

} // namespace
} // namespace vermo::forms
