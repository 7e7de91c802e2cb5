// BoardPagesTest: the letter chooser window, the combinations page and a game of Балда played
// through the real main window with a fixed clock and scripted dialogs.
#include "app/Layout.h"
#include "app/Pages.h"
#include "forms/CellButton.h"
#include "forms/GamePage.h"
#include "forms/LetterChooser.h"
#include "forms/MainWindow.h"
#include "forms/Perespros.h"
#include "forms/TextPanel.h"
#include "game/Finder.h"
#include "game/FoundMoves.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Runtime.h"
#include "support/DialogRecorder.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace vermo::forms {
namespace {

using vermo::testing::cp;
using vermo::testing::DialogRecorder;
using vermo::testing::ShownDialog;
using vermo::testing::TempDir;

class BoardPages : public vermo::testing::WindowTest {
  protected:
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        // Questions left unscripted answer "ДА"; the hit parade takes a name.
        dialogs.yesWhenNoAnswer = true;
        dialogs.nameWhenNone = "Тестер";
        WindowTest::SetUp();
        window = makeWindow();
        window->TimerButTimer(); // the start-up: the shipped dictionary, the hit parade page
        ASSERT_EQ(window->pageState(), kPageHitParade);
    }

    // Replaces the loaded dictionary by these words.
    void useWords(std::initializer_list<std::string_view> words) {
        dir.write("Small.bd", vermo::testing::dictionaryBytes(words));
        vermo::testing::FakeHost quiet;
        ASSERT_TRUE(LoadWordTables(window->wordTables(), dir / "Small.bd", quiet));
    }

    CellButton& cell(int n) { return *window->controls().BitBtn[static_cast<std::size_t>(n)]; }
    QToolButton& speed(int n) {
        return *window->controls().SpeedButton[static_cast<std::size_t>(n)];
    }
    QString grid(int row, int column) {
        QTableWidgetItem* item = window->controls().StringGrid1->item(row, column);
        return item ? item->text() : QString();
    }
    // Runs TimerBut's ticks as the event loop would, until none is pending.
    void runTicks() {
        for (int guard = 0; window->controls().TimerBut->isActive() && guard < 10; ++guard)
            window->TimerButTimer();
    }
};

TEST_F(BoardPages, ChooserPreselectsOffersSpaceOnlyAfterALetterAndAnswersKeys) {
    LetterChooser& chooser = *window->controls().Form2;
    EXPECT_EQ(chooser.windowTitle(), "Выбери букву");
    EXPECT_EQ(chooser.Button[1]->text(), "А");
    EXPECT_EQ(chooser.Button[32]->text(), "Я");
    EXPECT_EQ(chooser.Button[33]->text(), "ПРОБЕЛ");
    // Four rows of eight: И starts the second row under А, Ш the fourth.
    EXPECT_EQ(chooser.Button[9]->x(), chooser.Button[1]->x());
    EXPECT_GT(chooser.Button[9]->y(), chooser.Button[1]->y());
    EXPECT_EQ(chooser.Button[25]->x(), chooser.Button[1]->x());
    EXPECT_EQ(chooser.Button[8]->y(), chooser.Button[1]->y());
    EXPECT_GT(chooser.Button[33]->y(), chooser.Button[25]->y());
    EXPECT_EQ(chooser.minimumSize(), chooser.maximumSize());

    dialogs.chooserKey(Qt::Key_Space, " ");
    EXPECT_EQ(chooser.chooseLetter(ChooserTagOfLetter(0xC1)), 0); // "ПРОБЕЛ"
    dialogs.chooserKey(Qt::Key_Escape);
    EXPECT_EQ(chooser.chooseLetter(ChooserTagOfLetter('7')), 0xC0); // Esc: А
    dialogs.chooserKey(Qt::Key_P, "p");                             // the Latin key of З
    EXPECT_EQ(chooser.chooseLetter(1), 0xC7);
    dialogs.chooserKey(Qt::Key_unknown, "ж");
    EXPECT_EQ(chooser.chooseLetter(1), 0xC6);
    // Without a preselected letter the space bar presses the focused button instead.
    dialogs.chooserKey(Qt::Key_Space, " ");
    EXPECT_EQ(chooser.chooseLetter(ChooserTagOfLetter(0xD9)), 0);
    dialogs.chooserKey(Qt::Key_Space, " ");
    EXPECT_EQ(chooser.chooseLetter(3), 0xC2); // В has the focus
    dialogs.pick("Ю");
    EXPECT_EQ(chooser.chooseLetter(1), 0xDE);

    ASSERT_EQ(dialogs.shown.size(), 7u);
    EXPECT_TRUE(dialogs.shown[0].spaceEnabled);
    EXPECT_EQ(dialogs.shown[0].focusedLetter, 2);
    EXPECT_FALSE(dialogs.shown[1].spaceEnabled);
    EXPECT_EQ(dialogs.shown[1].focusedLetter, 1);
    EXPECT_TRUE(dialogs.shown[4].spaceEnabled);
    EXPECT_EQ(dialogs.shown[4].focusedLetter, 26);
    EXPECT_FALSE(dialogs.shown[5].spaceEnabled);
    EXPECT_EQ(dialogs.shown[5].focusedLetter, 3);
}

TEST_F(BoardPages, ClosingTheChooserReseedsTheRandomGenerator) {
    window->FormActivate();
    std::uint32_t first = window->random().below(1000000);
    window->random().below(1000000);
    dialogs.chooserKey(Qt::Key_Escape);
    window->controls().Form2->chooseLetter(1);
    EXPECT_EQ(window->random().below(1000000), first);
}

// A board whose only empty cells are the corners 1, 5 and 25; Ъ fills the rest and is in no
// word, so every move puts its letter into a corner.
TEST_F(BoardPages, CombinationsSearchListsTheMovesOfTheBoard) {
    useWords({"ЯАБ", "ГВБ", "ЖДЕ"});
    window->menuAction(MenuItem::N21)->trigger();
    EXPECT_EQ(window->pageState(), kPageCombinations);
    EXPECT_EQ(window->windowTitle(), "\"Вермо..Вермо\"  {{ Комбинации }}");
    EXPECT_EQ(window->controls().Panel1->text(), "Комбинации");
    EXPECT_EQ(cell(7).text(), "7");
    EXPECT_TRUE(cell(7).isEnabled());
    EXPECT_EQ(grid(0, 0), "№");
    EXPECT_EQ(grid(0, 4), "Слово");
    EXPECT_EQ(speed(2).toolTip(), "Начать поиск");
    EXPECT_FALSE(speed(2).isEnabled());

    std::map<int, const char*> letters = {{2, "А"}, {3, "Б"}, {4, "В"}, {23, "Е"}, {24, "Д"}};
    for (int n = 1; n <= 25; ++n)
        if (n != 1 && n != 5 && n != 25 && !letters.count(n))
            letters[n] = "Ъ";

    dialogs.pick("А");
    cell(2).click();
    dialogs.pick("Б");
    cell(3).click();
    EXPECT_FALSE(speed(2).isEnabled()) << "two letters";
    // A lettered cell preselects its letter; "ПРОБЕЛ" empties it, and it shows its number.
    dialogs.pick("");
    cell(3).click();
    EXPECT_TRUE(dialogs.shown.back().spaceEnabled);
    EXPECT_EQ(dialogs.shown.back().focusedLetter, 2);
    EXPECT_EQ(cell(3).text(), "3");
    EXPECT_LT(QFontInfo(cell(3).font()).pixelSize(), QFontInfo(cell(2).font()).pixelSize());
    for (auto [n, letter] : letters) {
        dialogs.pick(letter);
        cell(n).click();
    }
    EXPECT_FALSE(dialogs.shown.back().spaceEnabled); // an empty cell preselects nothing
    EXPECT_EQ(dialogs.shown.back().focusedLetter, 1);
    EXPECT_EQ(cell(2).text(), "А");
    EXPECT_TRUE(speed(2).isEnabled());

    speed(2).click();
    EXPECT_TRUE(window->busy());
    EXPECT_EQ(window->controls().Panel1->text(), "Мастер думает...");
    EXPECT_FALSE(cell(2).isEnabled());
    EXPECT_FALSE(window->itemEnabled(MenuItem::N2));
    EXPECT_TRUE(window->controls().TimerBut->isActive());
    runTicks();

    EXPECT_FALSE(window->busy());
    EXPECT_EQ(window->controls().ProgressBar1->maximum(), 7 * 3); // three free corners
    EXPECT_FALSE(window->controls().ProgressBar1->isVisibleTo(window.get()));
    EXPECT_FALSE(std::filesystem::exists(dir / "NewSpick.kom"));
    QTableWidget& table = *window->controls().StringGrid1;
    int rows = table.rowCount() - 1;
    ASSERT_GE(rows, 3);
    EXPECT_EQ(window->controls().Panel1->text(), QString("Найдено %1 вариантов.").arg(rows));
    std::map<QString, QString> cellOfWord;
    for (int row = 1; row <= rows; ++row) {
        EXPECT_EQ(grid(row, 0), QString::number(row));
        EXPECT_TRUE(grid(row, 2) == "[1]" || grid(row, 2) == "[5]" || grid(row, 2) == "[25]")
            << grid(row, 2).toStdString();
        EXPECT_EQ(grid(row, 3), QString::number(grid(row, 4).size()));
        cellOfWord[grid(row, 4)] = grid(row, 1) + grid(row, 2);
    }
    EXPECT_EQ(cellOfWord["ЯАБ"], "<Я>[1]");
    EXPECT_EQ(cellOfWord["ГВБ"], "<Г>[5]");
    EXPECT_EQ(cellOfWord["ЖДЕ"], "<Ж>[25]");
    EXPECT_EQ(grid(1, 3), "3"); // the longest words come first
    EXPECT_EQ(table.rowHeight(1), tableRowHeight(window->settings().generalFont.pointSize));
    for (int n = 1; n <= 25; ++n)
        EXPECT_TRUE(cell(n).isEnabled()) << n;
    for (MenuItem item : TopMenus())
        EXPECT_TRUE(window->itemEnabled(item));
    EXPECT_FALSE(speed(2).isEnabled());
    EXPECT_TRUE(table.isEnabled());

    // Any change of a cell drops the results.
    dialogs.pick("Ъ");
    cell(7).click();
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(grid(1, 4), "");
    EXPECT_FALSE(table.isEnabled());
    EXPECT_EQ(window->controls().Panel1->text(), "Комбинации");
    EXPECT_TRUE(speed(2).isEnabled());
}

// Every word that fits a place is a move of its own, not only the first of the table.
TEST_F(BoardPages, CombinationsListEveryWordThatFitsAPlace) {
    useWords({"ЯАБ", "КОТ", "ЮАБ", "ЭАБ"});
    window->menuAction(MenuItem::N21)->trigger();
    for (int n = 2; n <= 25; ++n) {
        dialogs.pick(n == 2 ? "А" : n == 3 ? "Б" : "Ъ");
        cell(n).click();
    }
    speed(2).click();
    runTicks();
    int rows = window->controls().StringGrid1->rowCount() - 1;
    ASSERT_GE(rows, 3);
    const char* expected[][5] = {{"1", "<Я>", "[1]", "3", "ЯАБ"},
                                 {"2", "<Ю>", "[1]", "3", "ЮАБ"},
                                 {"3", "<Э>", "[1]", "3", "ЭАБ"}};
    for (int row = 1; row <= 3; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(grid(row, column), expected[row - 1][column]) << row << "," << column;
    for (int row = 4; row <= rows; ++row) // then the two-letter words with А
        EXPECT_EQ(grid(row, 3), "2") << row;
    EXPECT_EQ(window->controls().Panel1->text(), QString("Найдено %1 вариантов.").arg(rows));
}

TEST_F(BoardPages, CombinationsWithoutAnyMoveSayItAndGiveTheWindowBack) {
    useWords({"ЯАБ"});
    window->menuAction(MenuItem::N21)->trigger();
    for (int n : {7, 8, 9}) {
        dialogs.pick("Ъ");
        cell(n).click();
    }
    speed(2).click();
    runTicks();
    const ShownDialog* message = dialogs.find("Не радостное сообщенице");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "Ничего найти не могу_!!! \rМозгов не хватает.\rСпросите "
                             "чего-нибуть по проще.");
    EXPECT_FALSE(std::filesystem::exists(dir / "NewSpick.kom"));
    EXPECT_FALSE(window->busy());
    EXPECT_EQ(window->controls().StringGrid1->rowCount(), 2);
    EXPECT_EQ(window->controls().Panel1->text(), "Мастер думает...");
    EXPECT_TRUE(cell(1).isEnabled());
    for (MenuItem item : TopMenus())
        EXPECT_TRUE(window->itemEnabled(item));
}

// The cells (in order) along which word is traced with its new letter in cell `placed`.
std::vector<int> tracePath(const Board& board, const MoveRecord& move) {
    std::vector<int> path;
    std::array<bool, 26> used{};
    std::function<bool(int, int, std::size_t)> walk = [&](int r, int c, std::size_t i) -> bool {
        if (r < 1 || r > 5 || c < 1 || c > 5 || used[static_cast<std::size_t>(cellNumber(r, c))])
            return false;
        bool isNew = r == move.row && c == move.column;
        unsigned char letter = isNew ? move.letter : board.at(r, c).Letter;
        if (!isNew && board.at(r, c).Free != 0)
            return false;
        if (letter != static_cast<unsigned char>(move.word[i]))
            return false;
        used[static_cast<std::size_t>(cellNumber(r, c))] = true;
        path.push_back(cellNumber(r, c));
        if (i + 1 == move.word.size()) {
            bool throughNew = used[static_cast<std::size_t>(cellNumber(move.row, move.column))];
            if (throughNew)
                return true;
        } else if (walk(r - 1, c, i + 1) || walk(r + 1, c, i + 1) || walk(r, c - 1, i + 1) ||
                   walk(r, c + 1, i + 1)) {
            return true;
        }
        used[static_cast<std::size_t>(cellNumber(r, c))] = false;
        path.pop_back();
        return false;
    };
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            if (walk(r, c, 0))
                return path;
    return {};
}

class GameThroughTheWindow : public BoardPages {
  protected:
    // The moves a plain search finds for the player on the game's board, five letters down to
    // the shortest; false when the search itself failed.
    bool searchPlayerMoves(GamePage& page, int shortest, FoundMoves& found) {
        vermo::testing::FakeHost quiet;
        Random random(7);
        Runtime runtime{quiet, clock, random, dir.path()};
        FinderWords words;
        for (const std::string& w : page.game().words.UsedWords.words())
            words.UsedWords.add(w);
        MoveFinder finder(window->wordTables());
        finder.setFixedScanOrder(1);
        const bool searched = static_cast<bool>(
            RunFinderSearch(finder, 5, shortest, page.game().board, words, runtime));
        found = ReadFoundMoves(dir.path());
        removeFile(dir / kFoundMovesFile);
        return searched;
    }

    // The player's move: the first move a plain search finds, clicked cell by cell.
    bool playerMove(GamePage& page) {
        FoundMoves found;
        EXPECT_TRUE(searchPlayerMoves(page, 3, found));
        for (const MoveRecord& move : found.moves) {
            std::vector<int> path = tracePath(page.game().board, move);
            if (path.empty())
                continue;
            for (int n : path) {
                if (n == cellNumber(move.row, move.column))
                    dialogs.pick(
                        cp1251ToUtf8(std::string(1, static_cast<char>(move.letter))).c_str());
                EXPECT_TRUE(cell(n).isEnabled()) << n;
                cell(n).click();
            }
            EXPECT_EQ(window->controls().Label1->text().toStdString(), cp1251ToUtf8(move.word));
            EXPECT_TRUE(speed(2).isEnabled());
            lastPlayerWord = cp1251ToUtf8(move.word);
            speed(2).click();
            return true;
        }
        return false;
    }
    std::string lastPlayerWord;
};

TEST_F(GameThroughTheWindow, AGameFromItsStartToTheVerdictAndTheHitParade) {
    window->settings().AskEachWord = true;
    window->menuAction(MenuItem::N19)->trigger();
    auto& page = dynamic_cast<GamePage&>(*window->pageFor(kPageGameEasiest));
    EXPECT_EQ(window->pageState(), kPageGameEasiest);
    EXPECT_EQ(window->gameLevel(), Level::Easiest);
    EXPECT_EQ(window->windowTitle(),
              "\"Вермо..Вермо\"  {{ Игра в слова 1-й уровень (самый легкий) }}");
    EXPECT_TRUE(window->statusPanel(2)->text().startsWith("1 место: "));
    EXPECT_TRUE(speed(3).isVisibleTo(window.get()));
    EXPECT_EQ(speed(3).toolTip(), "Начать игру");
    EXPECT_EQ(speed(3).x(), 5);
    EXPECT_EQ(speed(1).x(), 100);
    EXPECT_EQ(speed(2).x(), 150);
    EXPECT_FALSE(speed(1).isEnabled());
    EXPECT_EQ(window->controls().StringGrid1->columnCount(), 3);
    EXPECT_EQ(window->controls().StringGrid1->rowCount(), 12);
    EXPECT_EQ(grid(0, 1), "Игрок");
    EXPECT_EQ(grid(0, 2), "Мастер");
    EXPECT_EQ(grid(1, 0), "Очки");
    EXPECT_FALSE(window->controls().StringGrid1->isEnabled());
    EXPECT_EQ(cell(1).text() + cell(13).text() + cell(25).text(), "БЛА");
    EXPECT_FALSE(cell(1).isEnabled());
    EXPECT_FALSE(window->itemEnabled(MenuItem::N11));

    speed(3).click();
    EXPECT_FALSE(speed(3).isVisibleTo(window.get()));
    EXPECT_TRUE(speed(4).isVisibleTo(window.get()));
    EXPECT_EQ(speed(4).toolTip(), "Прекратить игру");
    EXPECT_FALSE(window->itemEnabled(MenuItem::N2));
    EXPECT_TRUE(window->controls().Timer2->isActive());
    EXPECT_EQ(grid(1, 1), "   0");
    QString startWord;
    for (int n = 11; n <= 15; ++n)
        startWord += cell(n).text();
    EXPECT_EQ(startWord.toStdString(), page.game().StartWord.utf8());
    EXPECT_EQ(cell(1).text(), " ");

    int playerMoves = 0, masterMoves = 0, guard = 0;
    bool escTried = false;
    while (window->pageState() != kPageHitParade && ++guard < 80) {
        if (window->controls().TimerBut->isActive()) {
            int masterBefore = page.game().MasterScore;
            window->TimerButTimer();
            if (page.game().MasterScore != masterBefore) {
                ++masterMoves;
                EXPECT_FALSE(window->busy());
                EXPECT_FALSE(window->controls().ProgressBar1->isVisibleTo(window.get()));
                EXPECT_FALSE(grid(masterMoves + 1, 2).isEmpty());
                if (window->settings().AskEachWord) {
                    // The question was the dialog's last message; the next moves go unasked.
                    EXPECT_EQ(dialogs.shown.back().caption, "Как Вам мой ход ?");
                    window->settings().AskEachWord = false;
                } else {
                    // The hidden hint lists the master's search.
                    EXPECT_TRUE(window->controls().perespros->message().startsWith(" 1 - <"));
                    EXPECT_EQ(window->controls().perespros->message().toStdString(),
                              page.game().hintText);
                }
                int underlined = 0;
                for (int n = 1; n <= 25; ++n)
                    underlined += cell(n).font().underline();
                EXPECT_EQ(underlined, 1);
            }
            continue;
        }
        ASSERT_FALSE(window->busy());
        ASSERT_TRUE(page.game().PlayerToMove);
        EXPECT_EQ(window->controls().Label2->text(), "Ваш ход");
        if (!escTried) {
            // A letter placed and taken back with Esc.
            escTried = true;
            int free = 0;
            for (int n = 1; n <= 25 && !free; ++n)
                if (cell(n).isEnabled() && cell(n).text() == " ")
                    free = n;
            ASSERT_NE(free, 0);
            dialogs.pick("О");
            cell(free).click();
            EXPECT_EQ(cell(free).text(), "О");
            EXPECT_EQ(window->controls().Label1->text(), "О");
            EXPECT_FALSE(speed(2).isEnabled());
            QTest::keyClick(window->controls().client, Qt::Key_Escape);
            EXPECT_EQ(cell(free).text(), " ");
            EXPECT_EQ(window->controls().Label1->text(), "");
        }
        ASSERT_TRUE(playerMove(page)) << "no move for the player";
        ++playerMoves;
        EXPECT_TRUE(window->busy());
        EXPECT_TRUE(grid(playerMoves + 1, 1).startsWith(QString::fromStdString(lastPlayerWord)));
    }
    EXPECT_EQ(window->pageState(), kPageHitParade);
    EXPECT_GE(playerMoves, 1);
    EXPECT_GE(masterMoves, 1);
    EXPECT_GE(dialogs.count("Как Вам мой ход ?"), 1);
    // A full board after ten moves each ends with the verdict; a master without a word gives up.
    if (dialogs.find("Не радостное сообщенице") == nullptr) {
        EXPECT_EQ(playerMoves + masterMoves, 20);
        bool verdict = false;
        for (const ShownDialog& d : dialogs.shown)
            verdict = verdict || d.caption == "Результат игры (0) сек.";
        EXPECT_TRUE(verdict);
    }
    EXPECT_TRUE(window->controls().Panel1->text().contains("1-й уровень"))
        << window->controls().Panel1->text().toStdString();
    EXPECT_FALSE(window->controls().Timer2->isActive());
}

// The player's turn played with keys on the real window: the frame over the cells, Enter and
// Space on a cell, the chooser's letter keys, Backspace, Tab off the board and Enter for
// "Готово"; the cells show each step, and then the master's word.
TEST_F(GameThroughTheWindow, ATurnFromTheKeyboard) {
    window->menuAction(MenuItem::N19)->trigger();
    auto& page = dynamic_cast<GamePage&>(*window->pageFor(kPageGameEasiest));
    speed(3).click();
    runTicks(); // whoever began, the player has the turn now
    ASSERT_FALSE(window->busy());
    ASSERT_TRUE(page.game().PlayerToMove);
    auto press = [&](Qt::Key key) { QTest::keyClick(window.get(), key); };
    // Moves the frame with the arrows, rows first; false when it does not get there.
    auto frameTo = [&](int n) {
        const CellPos to = cellOfNumber(n);
        for (int step = 0; step < 8 && page.keyboardCell() != n; ++step) {
            const CellPos at = cellOfNumber(page.keyboardCell());
            press(at.row != to.row        ? (at.row < to.row ? Qt::Key_Down : Qt::Key_Up)
                  : at.column < to.column ? Qt::Key_Right
                                          : Qt::Key_Left);
        }
        return page.keyboardCell() == n;
    };
    auto looks = [&] {
        std::vector<CellLook> all;
        for (int n = 1; n <= 25; ++n) {
            EXPECT_TRUE(cell(n).look().has_value()) << n;
            all.push_back(cell(n).look().value_or(CellLook{}));
        }
        return all;
    };
    // Only what may be clicked is enabled, and it looks so.
    auto enabledMatchesLooks = [&] {
        std::vector<CellLook> all = looks();
        for (int n = 1; n <= 25; ++n) {
            CellLook::Kind kind = all[static_cast<std::size_t>(n - 1)].kind;
            EXPECT_EQ(cell(n).isEnabled(),
                      kind == CellLook::Kind::Candidate || kind == CellLook::Kind::Letter)
                << n;
        }
    };
    enabledMatchesLooks();

    // The space bar stops nothing, even on a focused "Прекратить игру"; off the board Enter
    // finds "Готово" disabled.
    speed(4).setFocus();
    QTest::keyClick(&speed(4), Qt::Key_Space);
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.count("Ломаешь кайф, в натуре."), 0);
    EXPECT_TRUE(page.gameRunning());
    EXPECT_EQ(window->controls().Label1->text(), "");

    // The first arrow shows the frame in the middle; the frame stops at the edges.
    EXPECT_FALSE(page.keyboardOnBoard());
    press(Qt::Key_Down);
    EXPECT_TRUE(page.keyboardOnBoard());
    EXPECT_EQ(page.keyboardCell(), 13);
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Up);
    EXPECT_EQ(page.keyboardCell(), 3);
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Right);
    EXPECT_EQ(page.keyboardCell(), 5);
    int framed = 0;
    for (int n = 1; n <= 25; ++n)
        framed += cell(n).keyboardFrame() ? n : 0;
    EXPECT_EQ(framed, 5);

    // The player's move as a plain search finds it, clicked with the keys.
    FoundMoves found;
    ASSERT_TRUE(searchPlayerMoves(page, 2, found));
    MoveRecord move;
    std::vector<int> path;
    for (const MoveRecord& m : found.moves)
        if (path = tracePath(page.game().board, m); !path.empty()) {
            move = m;
            break;
        }
    ASSERT_FALSE(path.empty());
    const int placed = cellNumber(move.row, move.column);
    const QString letter =
        QString::fromStdString(cp1251ToUtf8(std::string(1, static_cast<char>(move.letter))));

    auto traceWithKeys = [&] {
        for (std::size_t i = 0; i < path.size(); ++i) {
            ASSERT_TRUE(frameTo(path[i]));
            if (path[i] == placed)
                dialogs.chooserKey(Qt::Key_unknown, letter.toLower()); // the chooser takes the key
            press(i % 2 == 0 ? Qt::Key_Return : Qt::Key_Space);
            CellLook look = cell(path[i]).look().value_or(CellLook{});
            EXPECT_EQ(look.traceOrder, static_cast<int>(i) + 1);
            EXPECT_EQ(look.placed, path[i] == placed);
            enabledMatchesLooks();
        }
    };
    traceWithKeys();
    EXPECT_EQ(window->controls().Label1->text().toStdString(), cp1251ToUtf8(move.word));
    EXPECT_EQ(dialogs.count("Выбери букву"), 1);
    EXPECT_EQ(cell(placed).text(), letter);
    EXPECT_TRUE(speed(2).isEnabled());

    // On the board Enter clicks the framed cell, visited and disabled: nothing happens.
    press(Qt::Key_Return);
    EXPECT_EQ(window->controls().Label1->text().toStdString(), cp1251ToUtf8(move.word));
    EXPECT_FALSE(window->busy());

    // Backspace takes the word and the letter back; the frame stays where it was.
    const int frameBefore = page.keyboardCell();
    press(Qt::Key_Backspace);
    EXPECT_EQ(window->controls().Label1->text(), "");
    EXPECT_EQ(cell(placed).text(), " ");
    EXPECT_EQ(cell(placed).look().value_or(CellLook{}).kind, CellLook::Kind::Candidate);
    EXPECT_EQ(page.keyboardCell(), frameBefore);
    enabledMatchesLooks();

    traceWithKeys();
    press(Qt::Key_Tab); // off the board: no frame, Enter is "Готово"
    EXPECT_FALSE(page.keyboardOnBoard());
    for (int n = 1; n <= 25; ++n)
        EXPECT_FALSE(cell(n).keyboardFrame()) << n;
    press(Qt::Key_Return);
    EXPECT_TRUE(window->busy());
    EXPECT_TRUE(grid(2, 1).startsWith(QString::fromStdString(cp1251ToUtf8(move.word))));
    // While the master thinks no cell can be clicked, and none looks so.
    enabledMatchesLooks();
    for (const CellLook& look : looks())
        EXPECT_EQ(look.kind, CellLook::Kind::Out);

    runTicks();
    ASSERT_FALSE(window->busy());
    ASSERT_TRUE(page.game().PlayerToMove);
    // The master's newest word is the lowest in its column: the row below the
    // player's when the master began.
    QString masterWord;
    for (int row = 2; row <= 13 && !grid(row, 2).isEmpty(); ++row)
        masterWord = grid(row, 2).section(' ', 0, 0);
    ASSERT_FALSE(masterWord.isEmpty());
    int newest = 0, onWord = 0;
    QString wordCells;
    for (int n = 1; n <= 25; ++n) {
        CellLook look = cell(n).look().value_or(CellLook{});
        if (look.masterNewest) {
            newest = n;
            EXPECT_TRUE(cell(n).font().underline());
        }
        onWord += look.masterWord;
        EXPECT_EQ(look.traceOrder, 0) << "a new turn starts with no path";
    }
    ASSERT_NE(newest, 0);
    EXPECT_TRUE(cell(newest).look()->masterWord);
    EXPECT_EQ(onWord, masterWord.size());

    // The first click of the turn takes the master's word away; its newest letter stays.
    const CellPos frame = cellOfNumber(page.keyboardCell());
    int target = 0;
    for (int n = 1; n <= 25 && !target; ++n)
        if (cell(n).isEnabled())
            target = n;
    ASSERT_NE(target, 0);
    press(Qt::Key_Up); // back on the board, where the frame was
    EXPECT_EQ(cellOfNumber(page.keyboardCell()), frame);
    ASSERT_TRUE(frameTo(target));
    dialogs.pick("О");
    press(Qt::Key_Space);
    EXPECT_NE(window->controls().Label1->text(), "");
    for (int n = 1; n <= 25; ++n) {
        EXPECT_FALSE(cell(n).look().value_or(CellLook{}).masterWord) << n;
        EXPECT_EQ(cell(n).look().value_or(CellLook{}).masterNewest, n == newest) << n;
    }

    // A stopped game leaves plain buttons behind.
    dialogs.answers = {true};
    speed(4).click();
    for (int n = 1; n <= 25; ++n) {
        EXPECT_FALSE(cell(n).look().has_value()) << n;
        EXPECT_FALSE(cell(n).keyboardFrame()) << n;
    }
}

TEST_F(GameThroughTheWindow, StoppingAGameAsksAndSetsThePageUpAgain) {
    window->menuAction(MenuItem::N52)->trigger();
    EXPECT_EQ(window->gameLevel(), Level::Hardest);
    speed(3).click();
    runTicks(); // whoever began, the player has the turn now
    ASSERT_FALSE(window->busy());
    dialogs.answers = {false, true};
    speed(4).click();
    EXPECT_TRUE(speed(4).isVisibleTo(window.get()));
    speed(4).click();
    EXPECT_EQ(dialogs.count("Ломаешь кайф, в натуре."), 2);
    EXPECT_TRUE(speed(3).isVisibleTo(window.get()));
    EXPECT_FALSE(window->controls().Timer2->isActive());
    EXPECT_EQ(cell(1).text(), "Б");
    EXPECT_EQ(grid(2, 1), "");
}

// A question setting switches Esc off; stopping a game keeps it off, and only the next entry
// by the menu brings it back.
TEST_F(GameThroughTheWindow, EscStaysOffAfterAStoppedGameUntilTheNextPageEntry) {
    window->menuAction(MenuItem::N52)->trigger();
    window->menuAction(MenuItem::N15)->trigger();
    ASSERT_EQ(window->subState(), kSubStateQuestions);
    auto placeLetterAndPressEsc = [&] {
        speed(3).click();
        runTicks();
        int free = 0;
        for (int n = 1; n <= 25 && !free; ++n)
            if (cell(n).isEnabled() && cell(n).text() == " ")
                free = n;
        dialogs.pick("О");
        cell(free).click();
        QTest::keyClick(window->controls().client, Qt::Key_Escape);
        return cell(free).text();
    };
    EXPECT_EQ(placeLetterAndPressEsc(), "О");
    dialogs.answers = {true};
    speed(4).click();
    ASSERT_TRUE(speed(3).isVisibleTo(window.get()));
    EXPECT_EQ(window->subState(), kSubStateQuestions);
    EXPECT_EQ(placeLetterAndPressEsc(), "О");

    dialogs.answers = {true};
    speed(4).click();
    window->menuAction(MenuItem::N52)->trigger();
    EXPECT_EQ(window->subState(), kSubStateIdle);
    EXPECT_EQ(placeLetterAndPressEsc(), " ");
}

// Keys other than the window's own never reach a button the user did not aim at: Tab and
// Space on a running game ask nothing.
TEST_F(GameThroughTheWindow, TabAndSpaceLeaveTheSpeedButtonsAlone) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->menuAction(MenuItem::N52)->trigger();
    speed(3).click();
    runTicks();
    ASSERT_FALSE(window->busy());
    ASSERT_TRUE(speed(4).isVisible());
    for (int press = 0; press < 8; ++press) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, press % 2 ? Qt::Key_Space : Qt::Key_Tab);
    }
    EXPECT_EQ(dialogs.count("Ломаешь кайф, в натуре."), 0);
    EXPECT_TRUE(speed(4).isVisible());
}

// Timer2's own ticks, a second lasting two milliseconds here: the clock counts while the
// player thinks, stands through the master's moves, and the verdict after the player's last
// word shows the player's time and stops it.
TEST_F(GameThroughTheWindow, TheGameClockCountsThePlayersTurnsOnly) {
    window->controls().Timer2->setInterval(2);
    window->menuAction(MenuItem::N19)->trigger();
    auto& page = dynamic_cast<GamePage&>(*window->pageFor(kPageGameEasiest));
    // A game that the master begins, so that the player's word fills the board. The player
    // plays the first move found; where that leaves no move later on, the game is stopped
    // and the next one is played.
    int atLastTick = -1;
    for (int second = 0; window->pageState() != kPageHitParade; ++second) {
        ASSERT_LT(second, 30);
        clock.set(LocalDateTime{2024, 3, 14, 10, 0, second, 0});
        speed(3).click();
        if (page.game().PlayerToMove) {
            dialogs.answers = {true};
            speed(4).click();
            continue;
        }
        atLastTick = -1;
        for (int guard = 0; window->pageState() != kPageHitParade && guard < 80; ++guard) {
            if (window->controls().TimerBut->isActive()) {
                const int before = window->gameSeconds();
                const int masterBefore = page.game().MasterScore;
                atLastTick = before;
                window->TimerButTimer();
                if (page.game().MasterScore != masterBefore) {
                    QTest::qWait(12);
                    EXPECT_EQ(window->gameSeconds(), before) << "the clock ran for the master";
                }
                continue;
            }
            ASSERT_TRUE(page.game().PlayerToMove);
            const int before = window->gameSeconds();
            // The player thinks while the clock counts.
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->gameSeconds() >= before + 1; }, 500))
                << "the clock stood in the player's turn";
            EXPECT_EQ(window->statusPanel(0)->text(), QString::number(window->gameSeconds()));
            if (!playerMove(page)) {
                dialogs.answers = {true};
                speed(4).click();
                break;
            }
        }
    }
    ASSERT_EQ(window->pageState(), kPageHitParade);
    if (!dialogs.find("Не радостное сообщенице")) {
        ASSERT_GT(atLastTick, 0);
        EXPECT_EQ(dialogs.count("Результат игры (" + QString::number(atLastTick) + ") сек."), 1);
    }
    EXPECT_FALSE(window->controls().Timer2->isActive());
    QTest::qWait(12);
    EXPECT_EQ(window->gameSeconds(), 0);

    // The next game on this window, after the player's word ended this one: its own draw
    // decides who begins, until one that the player begins.
    window->menuAction(MenuItem::N19)->trigger();
    for (int second = 0; second < 30; ++second) {
        clock.set(LocalDateTime{2024, 3, 14, 10, 0, second, 0});
        speed(3).click();
        ASSERT_EQ(window->busy(), !page.game().PlayerToMove) << second;
        if (page.game().PlayerToMove)
            return;
        runTicks();
        dialogs.answers = {true};
        speed(4).click();
    }
    ADD_FAILURE() << "the player never began";
}

// Games one after another on one window: each begins with a clean table, an empty list of
// used words, its own clock and its own draw of who moves first.
TEST_F(GameThroughTheWindow, EachGameOnTheWindowStartsAfresh) {
    window->menuAction(MenuItem::N19)->trigger();
    auto& page = dynamic_cast<GamePage&>(*window->pageFor(kPageGameEasiest));
    bool playerBegan = false, masterBegan = false;
    for (int second = 0; second < 30 && !(playerBegan && masterBegan); ++second) {
        clock.set(LocalDateTime{2024, 3, 14, 10, 0, second, 0});
        speed(3).click();
        const BaldaGame& game = page.game();
        (game.PlayerToMove ? playerBegan : masterBegan) = true;
        EXPECT_EQ(window->busy(), !game.PlayerToMove);
        EXPECT_TRUE(game.CleanGame);
        EXPECT_EQ(game.words.UsedWords.words(), std::vector<std::string>{game.StartWord.bytes()});
        EXPECT_EQ(grid(1, 1), "   0");
        EXPECT_EQ(grid(1, 2), "   0");
        EXPECT_EQ(grid(2, 1) + grid(2, 2), "");
        EXPECT_EQ(window->gameSeconds(), 0);
        EXPECT_TRUE(window->controls().Timer2->isActive());
        int free = 0;
        for (int n = 1; n <= 25; ++n)
            free += cell(n).text() == " ";
        EXPECT_EQ(free, 20);

        // One move each, a word the next game must not remember, then the game is stopped.
        const bool playerFirst = game.PlayerToMove;
        runTicks();
        ASSERT_TRUE(playerMove(page));
        runTicks();
        // The score rows as the player reads them; a row's number is written by the side that
        // wrote in it last.
        const QString word = QString::fromStdString(lastPlayerWord);
        EXPECT_EQ(grid(2, 1), word + " (" + QString::number(word.size()) + ")");
        EXPECT_EQ(grid(1, 1), "   " + QString::number(word.size()));
        EXPECT_EQ(grid(1, 2), "     " + QString::number(game.MasterScore));
        EXPECT_TRUE(grid(2, 2).endsWith(")"));
        if (playerFirst) {
            EXPECT_EQ(grid(2, 0), "    1");
        } else {
            EXPECT_EQ(grid(2, 0), "  1");
            EXPECT_EQ(grid(3, 0), "    2");
        }
        window->setGameSeconds(17);
        page.game().CleanGame = false; // as after a struck word
        dialogs.answers = {true};
        speed(4).click();
        ASSERT_TRUE(speed(3).isVisibleTo(window.get()));
    }
    EXPECT_TRUE(playerBegan);
    EXPECT_TRUE(masterBegan);
}

// Two players at one board through the window: the names asked, the score sheet under them,
// each one's turns by the mouse with the turn text naming who moves and each one's clock in the
// status panel, to a full board and the verdict of two players; the page as before a game
// again, never the hit parade. A game that leaves the one to move without a word ends with
// their giving up.
TEST_F(GameThroughTheWindow, TwoPlayersPlayAGameToItsVerdict) {
    dialogs.names = {"Аня", "Борис"};
    window->menuAction(MenuItem::N26)->trigger();
    ASSERT_EQ(window->pageState(), kPageTwoPlayers);
    EXPECT_EQ(window->windowTitle(), "\"Вермо..Вермо\"  {{ Игра вдвоём }}");
    auto& page = dynamic_cast<GamePage&>(*window->pageFor(kPageTwoPlayers));
    speed(3).click();
    ASSERT_EQ(dialogs.ofKind("input").size(), 2u);
    EXPECT_EQ(dialogs.ofKind("input")[0].caption, "Игра вдвоём");
    EXPECT_EQ(grid(0, 1), "Аня");
    EXPECT_EQ(grid(0, 2), "Борис");

    std::array<int, 2> moves{};
    std::array<int, 2> seconds{};
    bool gaveUp = false;
    for (int guard = 0; !speed(3).isVisibleTo(window.get()) && guard < 100; ++guard) {
        if (window->controls().TimerBut->isActive()) {
            window->TimerButTimer();
            continue;
        }
        ASSERT_FALSE(window->busy());
        const QString turn = window->controls().Label2->text();
        ASSERT_TRUE(turn.startsWith("Ходит Аня (Борис: ") || turn.startsWith("Ходит Борис (Аня: "))
            << turn.toStdString();
        const std::size_t side = turn.startsWith("Ходит Аня") ? 0 : 1;
        // Each one's clock goes on from where their last turn left it.
        EXPECT_EQ(window->gameSeconds(), seconds[side]);
        window->setGameSeconds(seconds[side] += static_cast<int>(side) + 4);
        if (!playerMove(page)) {
            gaveUp = true;
            speed(4).click(); // "Вы сдаетесь ?" is answered "ДА"
            break;
        }
        ++moves[side];
        EXPECT_TRUE(grid(static_cast<int>(moves[side]) + 1, static_cast<int>(side) + 1)
                        .startsWith(QString::fromStdString(lastPlayerWord)));
        EXPECT_EQ(
            grid(1, static_cast<int>(side) + 1),
            "   " + QString::number(side == 0 ? page.game().PlayerScore : page.game().MasterScore));
    }
    EXPECT_GE(moves[0] + moves[1], 2);
    const ShownDialog* verdict = nullptr;
    for (const ShownDialog& shown : dialogs.shown)
        if (shown.kind == "message" && shown.caption == "Игра вдвоём")
            verdict = &shown;
    ASSERT_NE(verdict, nullptr) << dialogs.captions().join(" | ").toStdString();
    const std::array<std::string, 2> names{"Аня", "Борис"};
    if (gaveUp) {
        EXPECT_TRUE(verdict->text.contains("сдается"));
    } else {
        EXPECT_EQ(moves[0] + moves[1], 20);
        EXPECT_EQ(verdict->text.toStdString(),
                  TwoPlayerVerdict(names, {page.game().PlayerScore, page.game().MasterScore},
                                   seconds, -1));
    }
    EXPECT_TRUE(speed(3).isVisibleTo(window.get()));
    EXPECT_EQ(window->pageState(), kPageTwoPlayers);
    EXPECT_FALSE(window->controls().Timer2->isActive());
    EXPECT_EQ(dialogs.count("Вы вошли в Хит Парад"), 0);
}

// The grandmaster through the window: a sixth strength on a page of its own with its own
// column; it answers the player's move and a game against it ends on its page.
TEST_F(GameThroughTheWindow, TheGrandmasterHasItsPageAndAnswersTheMove) {
    window->menuAction(MenuItem::N25)->trigger();
    ASSERT_EQ(window->pageState(), kPageGrandmaster);
    EXPECT_EQ(grid(0, 2), "Гроссмейстер");
    auto& page = dynamic_cast<GamePage&>(*window->pageFor(kPageGrandmaster));
    page.game().grandmasterBudget.passes = 200; // a short look keeps the test quick
    speed(3).click();
    for (int guard = 0; page.game().MasterScore == 0 && guard < 10; ++guard) {
        if (window->controls().TimerBut->isActive())
            window->TimerButTimer();
        else
            ASSERT_TRUE(playerMove(page));
    }
    ASSERT_GT(page.game().MasterScore, 0);
    runTicks();
    EXPECT_FALSE(window->busy());
    EXPECT_EQ(window->controls().Label2->text(), "Ваш ход");
    EXPECT_TRUE(grid(2, 2).endsWith(")"));
    EXPECT_TRUE(window->controls().perespros->message().startsWith(" 1 - <"));
    dialogs.answers = {true};
    speed(4).click();
    EXPECT_TRUE(speed(3).isVisibleTo(window.get()));
    EXPECT_EQ(window->pageState(), kPageGrandmaster);
}

// The second of two players has the keys of a turn as the first one has: Esc takes back the
// letter placed in their turn.
TEST_F(GameThroughTheWindow, TheSecondPlayerTakesALetterBackWithEsc) {
    dialogs.names = {"Аня", "Борис"};
    window->menuAction(MenuItem::N26)->trigger();
    auto& page = dynamic_cast<GamePage&>(*window->pageFor(kPageTwoPlayers));
    speed(3).click();
    runTicks();
    if (page.game().PlayerToMove) { // the first player's word, then the second one's turn
        ASSERT_TRUE(playerMove(page));
        runTicks();
    }
    ASSERT_FALSE(page.game().PlayerToMove);
    ASSERT_FALSE(window->busy());
    int free = 0;
    for (int n = 1; n <= 25 && !free; ++n)
        if (cell(n).isEnabled() && cell(n).text() == " ")
            free = n;
    ASSERT_NE(free, 0);
    dialogs.pick("О");
    cell(free).click();
    ASSERT_EQ(cell(free).text(), "О");
    QTest::keyClick(window->controls().client, Qt::Key_Escape);
    EXPECT_EQ(cell(free).text(), " ");
    EXPECT_EQ(window->controls().Label1->text(), "");
    EXPECT_TRUE(window->controls().Label2->text().startsWith("Ходит Борис"));
}

} // namespace
} // namespace vermo::forms
