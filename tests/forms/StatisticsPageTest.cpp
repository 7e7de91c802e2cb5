// StatisticsPageTest: the statistics page, the export N23 and the import N24 in the real main
// window with scripted dialogs.
#include "forms/StatisticsPage.h"
#include "app/Pages.h"
#include "forms/FileCommands.h"
#include "forms/MainWindow.h"
#include "forms/TextPanel.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "support/DialogRecorder.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"
#include "tools/Statistics.h"
#include "wordstore/WordTables.h"

#include "forms/WordListView.h"
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vermo::forms {
namespace {

using vermo::testing::cp;
using vermo::testing::DialogRecorder;
using vermo::testing::ShownDialog;
using vermo::testing::TempDir;

// Each test acts on a fresh MainWindow that SetUp has already taken through start-up to the hit
// parade. Files in dir and scripted replies in dialogs go in first, then choose() triggers a menu
// action, and the results are read from the controls, dialogs.shown and the files on disk. That
// order is needed because the tests look at the results right after the trigger returns. The grid
// tests share one layout: the column is the word length minus one, rows 2 to 30 stand for first
// letters, and the two leading rows and columns are headings.
class StatisticsWindow : public vermo::testing::WindowTest {
  protected:
    std::unique_ptr<MainWindow> window;
    // Counts the calls of the immediate-exit hook. The hook does nothing else, so a test can go on
    // checking the window after the program was asked to end.
    int exits = 0;

    void SetUp() override {
        // The dir, the dialogs and makeWindow() are inherited from WindowTest, so its set-up runs
        // before the window is built.
        WindowTest::SetUp();
        window = makeWindow();
        window->setImmediateExit([this] { ++exits; });
        window->registerPage({kPageStatistics},
                             std::make_unique<StatisticsPage>(*window, window->controls()));
        MainWindow* w = window.get();
        // The commands capture the bare pointer w; this holds because choose() triggers them
        // through the same window, which the fixture owns until the test is over.
        window->registerCommand(MenuItem::N23, [w] { N23Click(*w, w->controls()); });
        window->registerCommand(MenuItem::N24, [w] { N24Click(*w, w->controls()); });
        window->resize(800, 600);
        window->TimerButTimer(); // the start-up, ending on the hit parade
        ASSERT_EQ(window->pageState(), kPageHitParade);
    }

    void choose(MenuItem item) { window->menuAction(item)->trigger(); }
    QString cell(int row, int column) const {
        QTableWidgetItem* item = window->controls().StringGrid1->item(row, column);
        return item ? item->text() : QString("<none>");
    }
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < window->controls().ListBox1->count(); ++i)
            out << window->controls().ListBox1->text(i);
        return out;
    }
    // The words of a length and first letter, alphabetical, from the loaded tables.
    QStringList expectedWords(int length, const char* letter) const {
        std::vector<std::string> words;
        const WordTables& tables = window->wordTables();
        // Word indexes in the tables start at 1, so the loop runs up to and including WordCount().
        for (int i = 1; i <= tables.WordCount(length); ++i) {
            std::string w(tables.WordAt(length, i));
            // In Windows-1251 a letter is one byte, so comparing the first bytes is enough to
            // compare the first letters.
            if (w[0] == cp(letter)[0])
                words.push_back(w);
        }
        // Sorting is done on the Windows-1251 bytes, before the conversion: the capitals А to Я
        // lie there in alphabetical order, 0xC0 to 0xDF.
        std::sort(words.begin(), words.end());
        QStringList out;
        for (const std::string& w : words)
            out << QString::fromStdString(cp1251ToUtf8(w));
        return out;
    }
};

TEST_F(StatisticsWindow, PageShowsTheCountsAndTheWordsOfTheCurrentCell) {
    choose(MenuItem::N41);
    MainWindow& w = *window;
    EXPECT_EQ(w.pageState(), kPageStatistics);
    EXPECT_EQ(w.windowTitle(), "\"Вермо..Вермо\"  {{ Статистика слов }}");
    EXPECT_EQ(w.controls().Panel1->text(), "Статистика слов");
    // The page switches off its own command N41 together with four others; the export N23 and the
    // way out by N51 stay available.
    for (MenuItem item : {MenuItem::N41, MenuItem::N4, MenuItem::N5, MenuItem::N15, MenuItem::N18})
        EXPECT_FALSE(w.itemEnabled(item));
    EXPECT_TRUE(w.itemEnabled(MenuItem::N23));
    EXPECT_TRUE(w.itemEnabled(MenuItem::N51));

    QTableWidget& grid = *w.controls().StringGrid1;
    ASSERT_EQ(grid.columnCount(), 14);
    ASSERT_EQ(grid.rowCount(), 31);
    EXPECT_FALSE(grid.isHidden());
    EXPECT_TRUE(grid.isEnabled());
    long long known = 0;
    // The known words are those of 3 to 14 letters. Their sum must match the corner cell (0, 0),
    // while row 0 holds the total of one length per column: column 4 is for five letters.
    for (int length = 3; length <= 14; ++length)
        known += w.wordTables().WordCount(length);
    EXPECT_EQ(cell(0, 0), QString::number(known));
    EXPECT_EQ(cell(0, 4), QString::number(w.wordTables().WordCount(5)));
    EXPECT_EQ(cell(1, 1), "#######");
    EXPECT_EQ(cell(1, 13), "<14>");
    EXPECT_EQ(cell(30, 1), "<Я>");
    EXPECT_EQ(w.controls().StaticText1->text(),
              QString(" \n     Количество играющих  слов: %1\n     Количество известных слов: %2")
                  .arg(known -
                       [&] {
                           // The playing words are the known ones without those of 10 to 14
                           // letters, plus 17. With 1000 known words, 100 of them that long, the
                           // first number would be 1000 - 100 + 17 = 917.
                           long long longer = 0;
                           for (int length = 10; length <= 14; ++length)
                               longer += w.wordTables().WordCount(length);
                           return longer;
                       }() +
                       17)
                  .arg(known));
    EXPECT_FALSE(w.controls().StaticText1->isHidden());
    EXPECT_FALSE(w.controls().ListBox1->isHidden());

    // The page opens on the first cell that is not a heading: row 2 is А and column 2 is three
    // letters.
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.currentColumn(), 2);
    QStringList threeA = expectedWords(3, "А");
    // Without this check two empty lists would compare as equal and the next line would prove
    // nothing.
    ASSERT_FALSE(threeA.isEmpty());
    EXPECT_EQ(listed(), threeA);

    // Five letters, Ж: a click on the cell.
    QRect rect = grid.visualItemRect(grid.item(8, 4));
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the grid itself.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(grid.currentRow(), 8);
    EXPECT_EQ(listed(), expectedWords(5, "Ж"));
    // The number in a cell and the length of the list it opens must agree.
    EXPECT_EQ(cell(8, 4), QString::number(expectedWords(5, "Ж").size()));

    // Header cells never become current, by mouse or by keys.
    QRect header = grid.visualItemRect(grid.item(0, 6));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, header.center());
    EXPECT_EQ(grid.currentRow(), 8);
    EXPECT_EQ(grid.currentColumn(), 4);
    // Column 2 is the leftmost one with words, so the Left key would step into heading column 1
    // and has to be refused.
    grid.setCurrentCell(8, 2);
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.currentColumn(), 2);
    // Row 1 is a heading although column 5 is not. The whole move is undone: the current cell
    // returns to (8, 2) and not to (8, 5), and the list stays that of three letters, Ж.
    grid.setCurrentCell(1, 5);
    EXPECT_EQ(grid.currentRow(), 8);
    EXPECT_EQ(grid.currentColumn(), 2);
    EXPECT_EQ(listed(), expectedWords(3, "Ж"));

    // Leaving the page hides its controls.
    choose(MenuItem::N51);
    EXPECT_TRUE(w.controls().StaticText1->isHidden());
    EXPECT_TRUE(w.controls().ListBox1->isHidden());
}

// A dictionary of these words in place of the loaded one.
void useWords(MainWindow& window, TempDir& dir, std::initializer_list<std::string_view> words) {
    dir.write("Small.bd", vermo::testing::dictionaryBytes(words));
    vermo::testing::FakeHost quiet;
    // The tables are replaced inside the window, so the call has to come before the page is
    // opened. The load reports to a host of its own, not to the window. A failed ASSERT_TRUE
    // leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(LoadWordTables(window.wordTables(), dir / "Small.bd", quiet));
}

TEST_F(StatisticsWindow, TheListOfACellFollowsTheOrderChosenOnASearchPage) {
    // The three words on А are deliberately out of alphabetical order, so that the two list orders
    // give different results; КОТ has another length and letter and must not appear.
    useWords(*window, dir, {"АРКА", "КОТ", "АЛОЭ", "АИСТ"});
    choose(MenuItem::N41);
    window->controls().StringGrid1->setCurrentCell(2, 3); // four letters, А
    EXPECT_EQ(listed(), QStringList({"АИСТ", "АЛОЭ", "АРКА"}));

    window->setListSortedAlphabetically(
        false); // the order by length: the words of a cell keep table order
    choose(MenuItem::N51);
    // N41 is disabled while its page is open, so the page is left by N51 and entered again for the
    // new order to show.
    choose(MenuItem::N41);
    window->controls().StringGrid1->setCurrentCell(2, 3);
    EXPECT_EQ(listed(), QStringList({"АРКА", "АЛОЭ", "АИСТ"}));
}

// A word that begins with a sign has no row: the page says so once and shows the rest.
TEST_F(StatisticsWindow, AWordBeginningWithASignIsToldOnceAndThePageCarriesOn) {
    useWords(*window, dir, {"КОТ", "ЫХХ", "ЬЯЯ", "КИТ", "ЪЕЛ"});
    choose(MenuItem::N41);
    // Three of the five words begin with Ы, Ь or Ъ, yet one dialog is expected for the whole page.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Ошибочка 219");
    EXPECT_EQ(dialogs.shown[0].text, "Фигня-с какая-та, а не буквы!");
    EXPECT_FALSE(window->ending());
    EXPECT_EQ(exits, 0);
    // The words on a sign still count in the total of their length, 5, but in no letter row: К has
    // КОТ and КИТ, 2 in its cell and 2 in its row total.
    EXPECT_EQ(cell(0, 2), "5");  // the length's total
    EXPECT_EQ(cell(12, 2), "2"); // К
    EXPECT_EQ(cell(12, 0), "2");
    EXPECT_EQ(listed(), QStringList()); // А, three letters
    window->controls().StringGrid1->setCurrentCell(12, 2);
    EXPECT_EQ(listed(), QStringList({"КИТ", "КОТ"}));
}

TEST_F(StatisticsWindow, ExportWritesTheOwnWordsAndEndsOnTheStatistics) {
    Bytes working = dir.read("Istok.vm0");
    WordRecord own = WordRecord::make(cp("ЯЯЯК"), {});
    // The working dictionary becomes the content of "Istok.vm0" plus one record, so exactly one
    // word is the user's own.
    working.insert(working.end(), own.bytes.begin(), own.bytes.end());
    dir.write("UserSpik.bd", working);

    // The refusal comes first: it must write no file and leave the page as it was, although the
    // window title has already changed.
    dialogs.answers = {false};
    choose(MenuItem::N23);
    EXPECT_EQ(window->windowTitle(), "\"Вермо..Вермо\"  {{ Создание файла новых слов }}");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Выбрать новые слова");
    EXPECT_EQ(dialogs.shown[0].kind, "viewer");
    EXPECT_EQ(dialogs.shown[0].button1, "ДА");
    EXPECT_FALSE(std::filesystem::exists(dir / "New.txt"));
    EXPECT_EQ(window->pageState(), kPageHitParade);

    dialogs.answers = {true};
    choose(MenuItem::N23);
    // The four bytes are ЯЯЯК in Windows-1251, one word to a line, ended by CR and LF.
    EXPECT_EQ(dir.read("New.txt"), (Bytes{0xDF, 0xDF, 0xDF, 0xCA, '\r', '\n'}));
    const ShownDialog& message = dialogs.shown.back();
    EXPECT_EQ(message.kind, "message");
    EXPECT_EQ(message.caption, "Выбрать новые слова");
    EXPECT_EQ(message.text, "Спасибо за большое терпение.\rПрождать 0 секунд не каждый сможет\r"
                            "ради каких-то 1 новых слов.\rФайл \"New.txt\" с новыми словами "
                            "готов.\r" +
                                QString::fromStdString((dir / "New.txt").string()));
    EXPECT_EQ(window->pageState(), kPageStatistics);
    EXPECT_TRUE(window->itemEnabled(MenuItem::N1));
    EXPECT_TRUE(window->itemEnabled(MenuItem::N9));
    EXPECT_TRUE(window->controls().ProgressBar1->isHidden());
}

// The viewer keeps the last button's answer; closing it with Esc must not count as a new "ДА".
TEST_F(StatisticsWindow, EscOnTheQuestionAfterAnEarlierYesStartsNoExport) {
    dialogs.answers = {true};
    choose(MenuItem::N23);
    ASSERT_TRUE(std::filesystem::exists(dir / "New.txt"));
    std::filesystem::remove(dir / "New.txt");

    // The count is taken before the second run; one more dialog means that the question was shown
    // and no closing message followed it.
    std::size_t shown = dialogs.shown.size();
    dialogs.actions = {[](QDialog& viewer) { QTest::keyClick(&viewer, Qt::Key_Escape); }};
    choose(MenuItem::N23);
    EXPECT_EQ(dialogs.shown.size(), shown + 1) << dialogs.captions().join(" | ").toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir / "New.txt"));
    EXPECT_EQ(window->pageState(), kPageStatistics);
}

TEST_F(StatisticsWindow, ImportAppendsTheNewWordsAndEndsTheProgram) {
    const Bytes before = dir.read("UserSpik.bd");
    // The word is given in small letters and is expected in the dictionary in capitals, so the
    // import has to change the case.
    dir.write("мои слова.txt", Bytes{0xFF, 0xFF, 0xFF, 0xEA, '\r', '\n'}); // яяяк
    dialogs.answers = {true};
    dialogs.names = {"мои слова.txt"};
    choose(MenuItem::N24);

    ASSERT_GE(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].caption, "Пополнение базы данных слов");
    EXPECT_EQ(dialogs.shown[1].kind, "input");
    EXPECT_EQ(dialogs.shown[1].caption, "Напишите имя файла с новыми словами");
    EXPECT_EQ(dialogs.shown[1].text, "XXXX");
    const ShownDialog& done = dialogs.shown.back();
    EXPECT_EQ(done.caption, "Пополнение базы данных слов успешно завершенно.");
    EXPECT_TRUE(done.text.startsWith("Прождать 0 секунд не каждый сможет\rради каких-то 1 новых"));
    EXPECT_TRUE(window->ending());
    Bytes after = dir.read("UserSpik.bd");
    // The new record is appended, so it begins where the old content ended. The size has to be
    // asserted first, or the next line could read past the end of the buffer.
    ASSERT_EQ(after.size(), before.size() + kWordRecordSize);
    EXPECT_EQ(decodeWordRecord(after.data() + before.size()), cp("ЯЯЯК"));
}

TEST_F(StatisticsWindow, ImportWithErrorsAndCancelledNameEndOnTheStatistics) {
    const Bytes before = dir.read("UserSpik.bd");
    dir.write("bad.txt", Bytes{'c', 'a', 't', '\r', '\n'});
    // There are two answers but one name: the second import again gets its "yes" to the question
    // and then finds no name to enter.
    dialogs.answers = {true, true};
    dialogs.names = {"bad.txt"};
    choose(MenuItem::N24);
    EXPECT_EQ(dialogs.shown.back().caption, "Ваш файл еще не назовешь БЕЗУПРЕЧНЫМ");
    EXPECT_TRUE(std::filesystem::exists(dir / "Bad.txt"));
    EXPECT_EQ(window->pageState(), kPageStatistics);
    EXPECT_FALSE(window->ending());

    std::size_t shown = dialogs.shown.size();
    choose(MenuItem::N24); // the name input is cancelled
    // Two more dialogs are the question and the name input; a third would mean that the import
    // went on without a name.
    EXPECT_EQ(dialogs.shown.size(), shown + 2);
    EXPECT_EQ(window->pageState(), kPageStatistics);
    EXPECT_TRUE(window->itemEnabled(MenuItem::N2));
    EXPECT_EQ(dir.read("UserSpik.bd"), before);
}

TEST_F(StatisticsWindow, ClickOnPanel1DuringTheImportEndsItWithNothingAdded) {
    const Bytes before = dir.read("UserSpik.bd");
    dir.write("a.txt", Bytes{0xEA, 0xEE, 0xF2, 0xFF, 0xF0, 0xE0, '\r', '\n'});
    dialogs.answers = {true};
    dialogs.names = {"a.txt"};
    // This runs while the name input is open, so the click on Panel1 arrives in the middle of the
    // command. The name is still supplied afterwards, and the import must stop all the same.
    dialogs.duringInput = [this] {
        EXPECT_EQ(window->controls().Panel1->text(), kFileWaitText);
        window->Panel1Click();
    };
    choose(MenuItem::N24);
    EXPECT_TRUE(window->ending());
    EXPECT_GE(exits, 1);
    EXPECT_EQ(dir.read("UserSpik.bd"), before);
    EXPECT_EQ(dialogs.shown.back().kind, "input"); // no message after the end was asked for
}

} // namespace
} // namespace vermo::forms
