// SearchPageTest: the three word-search pages through the real main window, on small word
// lists, with the letter chooser and the messages answered by a hook.
#include "forms/SearchPage.h"
#include "app/Pages.h"
#include "forms/CellButton.h"
#include "forms/MainWindow.h"
#include "platform/Clock.h"
#include "support/DialogRecorder.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

#include "forms/WordListView.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vermo::forms {
namespace {

using vermo::testing::cp;
using vermo::testing::DialogRecorder;

class SearchPages : public vermo::testing::WindowTest {
  protected:
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        WindowTest::SetUp();
        window = makeWindow();
        window->TimerButTimer(); // the start-up
        if (!window->hasPage(kPageSearchCrossword))
            window->registerPage({kPageSearchCrossword, kPageSearchCombination, kPageSearchAnagram},
                                 std::make_unique<SearchPage>(*window, window->controls()));
        window->show();
    }

    void useWords(std::initializer_list<std::string_view> words) {
        dir.write("Small.bd", vermo::testing::dictionaryBytes(words));
        vermo::testing::FakeHost quiet;
        ASSERT_TRUE(LoadWordTables(window->wordTables(), dir / "Small.bd", quiet));
    }

    void open(MenuItem item) {
        window->setItemEnabled(item, true);
        window->menuAction(item)->trigger();
    }
    QPushButton& cell(int n) { return *window->controls().BitBtn[static_cast<std::size_t>(n)]; }
    QToolButton& speed(int n) {
        return *window->controls().SpeedButton[static_cast<std::size_t>(n)];
    }
    void pick(int n, const char* letter) {
        dialogs.pick(letter);
        cell(n).click();
    }
    QStringList results() {
        QStringList items;
        for (int i = 0; i < window->controls().ListBox1->count(); ++i)
            items << window->controls().ListBox1->text(i);
        return items;
    }
    bool shown(QWidget& widget) { return widget.isVisibleTo(window.get()); }
    const SearchPattern& pattern() {
        return dynamic_cast<SearchPage&>(*window->pageFor(window->pageState())).pattern();
    }
    // Types the characters into the widget as key presses carrying their text.
    void type(QWidget* widget, const QString& text) {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(widget, &release);
        }
    }
};

// The search pages lay Edit1 out at the height it has: its design height at first, the word
// control page's after that page.
TEST_F(SearchPages, Edit1KeepsItsPresentHeight) {
    open(MenuItem::N13);
    EXPECT_EQ(window->controls().Edit1->height(), 24);
    open(MenuItem::N61);
    const int afterControl = window->controls().Edit1->height();
    ASSERT_NE(afterControl, 24);
    open(MenuItem::N14);
    EXPECT_EQ(window->controls().Edit1->height(), afterControl);
    window->resize(window->width() + 40, window->height() + 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->controls().Edit1->height(), afterControl);
}

TEST_F(SearchPages, CrosswordPatternFindsWordsOfThatLengthWithThoseLetters) {
    useWords({"КОБРА", "КАРТА", "КОБРЫ", "КРА", "КАРТАМ", "КИРКА", "ЛОДКА", "КОКА"});
    open(MenuItem::N12);
    EXPECT_EQ(window->pageState(), kPageSearchCrossword);
    EXPECT_EQ(window->windowTitle(), "\"Вермо..Вермо\"  {{ Поиск слов для кроссворда }}");
    EXPECT_FALSE(window->itemEnabled(MenuItem::N12));
    EXPECT_TRUE(window->itemEnabled(MenuItem::N13));
    QSlider& length = *window->controls().TrackBar1;
    EXPECT_EQ(length.orientation(), Qt::Horizontal);
    EXPECT_EQ(length.minimum(), 3);
    EXPECT_EQ(length.maximum(), 14);
    EXPECT_EQ(length.value(), 7);
    EXPECT_FALSE(shown(*window->controls().Edit1));
    EXPECT_FALSE(shown(*window->controls().Button1));
    EXPECT_TRUE(shown(cell(7)));
    EXPECT_FALSE(shown(cell(8)));
    EXPECT_EQ(cell(7).text(), "7");
    EXPECT_EQ(window->controls().StaticText1->text(), "Статистика");
    EXPECT_EQ(speed(1).toolTip(), "Поставить новые условия");
    EXPECT_EQ(speed(2).toolTip(), "Искать слово");
    EXPECT_FALSE(speed(1).isEnabled());
    EXPECT_FALSE(speed(2).isEnabled()) << "an all-open pattern";
    // Esc runs "new conditions", which leaves an all-open pattern unsearchable.
    EXPECT_TRUE(window->FormKeyDown(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(speed(2).isEnabled());

    length.setValue(5);
    EXPECT_FALSE(shown(cell(6)));
    pick(1, "К");
    EXPECT_TRUE(speed(2).isEnabled());
    pick(5, "А");
    EXPECT_EQ(cell(1).text(), "К");
    EXPECT_EQ(cell(3).text(), "3");
    EXPECT_EQ(dialogs.ofKind("chooser").size(), 2u);
    EXPECT_TRUE(dialogs.ofKind("message").empty()) << "the crossword page takes any order";

    speed(2).click();
    EXPECT_EQ(results(), (QStringList{"КАРТА", "КИРКА", "КОБРА"}));
    EXPECT_EQ(window->controls().StaticText1->text(), "Количество найденных \nслов - 3");
    EXPECT_FALSE(window->controls().Button1->isEnabled());
    EXPECT_FALSE(speed(2).isEnabled());
    EXPECT_TRUE(speed(1).isEnabled());
    EXPECT_FALSE(cell(1).isEnabled());
    EXPECT_FALSE(length.isEnabled());
    EXPECT_FALSE(shown(*window->controls().ProgressBar1));

    // New conditions keep the pattern; letters hidden by a shorter length come back.
    speed(1).click();
    EXPECT_EQ(window->controls().ListBox1->count(), 0);
    EXPECT_EQ(window->controls().StaticText1->text(), "Статистика");
    EXPECT_TRUE(cell(1).isEnabled());
    EXPECT_TRUE(speed(2).isEnabled());
    length.setValue(4);
    EXPECT_FALSE(shown(cell(5)));
    length.setValue(5);
    EXPECT_EQ(cell(5).text(), "А");
    // Emptying a cell with "ПРОБЕЛ" opens it again.
    pick(1, "");
    EXPECT_EQ(cell(1).text(), "1");
    speed(2).click();
    EXPECT_EQ(results(), (QStringList{"КАРТА", "КИРКА", "КОБРА", "ЛОДКА"}));
}

TEST_F(SearchPages, CombinationTakesLettersInOrderFromCellsAndKeys) {
    useWords({"ЗМЕЯЯД", "ЯЯЯ", "ДОМ", "ЗАЯЯКА", "БЯЯ", "ЗАЯЦ", "БАЯН"});
    open(MenuItem::N13);
    QSlider& length = *window->controls().TrackBar1;
    QLineEdit& edit = *window->controls().Edit1;
    EXPECT_EQ(length.minimum(), 2);
    EXPECT_EQ(length.value(), 4);
    EXPECT_TRUE(shown(edit));
    EXPECT_EQ(edit.toolTip(), "Пиши здесь");
    EXPECT_TRUE(shown(*window->controls().Button1));
    EXPECT_EQ(window->controls().Button1->text(), "Сортировать по росту");

    pick(3, "Я");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "message");
    EXPECT_EQ(dialogs.shown[0].caption, "Соблюдай порядок");
    EXPECT_EQ(dialogs.shown[0].text, "Вставляйте буквы по порядку,\rне далая пропусков.");
    EXPECT_EQ(cell(3).text(), "3");
    dialogs.chooser.clear();

    // Typed keys: the Latin key of Й, a digit (nothing), a Cyrillic small letter.
    QTest::keyClick(&edit, Qt::Key_Q, Qt::NoModifier);
    QTest::keyClick(&edit, Qt::Key_7, Qt::NoModifier);
    type(&edit, "к");
    EXPECT_EQ(edit.text(), "ЙК");
    EXPECT_EQ(cell(1).text(), "Й");
    EXPECT_EQ(cell(2).text(), "К");
    EXPECT_FALSE(speed(2).isEnabled());
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(window->controls().ListBox1->count(), 0)
        << "Enter needs as many letters as the length";

    // Shrinking the length drops the letters beyond it.
    length.setValue(6);
    type(&edit, "ghjr");
    EXPECT_EQ(edit.text(), "ЙКПРОК");
    length.setValue(4);
    EXPECT_EQ(edit.text(), "ЙКПР");
    EXPECT_EQ(pattern().cell(5), 0);
    length.setValue(6);
    EXPECT_EQ(cell(5).text(), "5");

    // Emptying cell 1 empties every cell after it.
    pick(1, "");
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(cell(2).text(), "2");

    length.setValue(2);
    pick(1, "Я");
    pick(2, "Я");
    EXPECT_EQ(edit.text(), "ЯЯ");
    EXPECT_TRUE(speed(2).isEnabled());
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(results(), (QStringList{"БЯЯ", "ЗАЯЯКА", "ЗМЕЯЯД", "ЯЯЯ"}));
    EXPECT_EQ(window->controls().StaticText1->text(), "Количество найденных \nслов - 4");
    EXPECT_TRUE(window->controls().Button1->isEnabled());

    // By length, then back to the alphabet; the choice outlives new conditions.
    window->controls().Button1->click();
    EXPECT_EQ(window->controls().Button1->text(), "Сортировать по алфавиту");
    EXPECT_FALSE(window->listSortedAlphabetically());
    EXPECT_EQ(results(), (QStringList{"ЗАЯЯКА", "ЗМЕЯЯД", "БЯЯ", "ЯЯЯ"}));
    speed(1).click();
    pick(1, "А");
    speed(2).click();
    EXPECT_EQ(results(), (QStringList{"ЗАЯЯКА", "ЗАЯЦ", "БАЯН"})) << "longest first, table order";
    EXPECT_EQ(window->controls().Button1->text(), "Сортировать по алфавиту");
    // Delete released on the list acts as the sorting button.
    QTest::keyRelease(window->controls().ListBox1, Qt::Key_Delete);
    EXPECT_TRUE(window->listSortedAlphabetically());
    EXPECT_EQ(window->controls().Button1->text(), "Сортировать по росту");
    EXPECT_EQ(results(), (QStringList{"БАЯН", "ЗАЯЦ", "ЗАЯЯКА"}));

    // Nothing found: the text says so and the list cannot be sorted.
    speed(1).click();
    pick(2, "Ъ");
    speed(2).click();
    EXPECT_EQ(window->controls().ListBox1->count(), 0);
    EXPECT_EQ(window->controls().StaticText1->text(),
              "Ничего подобного не знаю. \nСпросите еще что - нибуть.");
    EXPECT_FALSE(window->controls().Button1->isEnabled());
}

TEST_F(SearchPages, AnagramFindsWordsMadeOfTheGivenLetters) {
    useWords({"КОТ", "ТОК", "ОКО", "КОТЫ", "ТЫК", "СОК", "КОТЕНОК", "ТЬМА", "ПОТОК"});
    // Order by length chosen earlier holds until a search page opens again.
    window->setListSortedAlphabetically(false);
    open(MenuItem::N14);
    EXPECT_TRUE(window->listSortedAlphabetically());
    QSlider& length = *window->controls().TrackBar1;
    EXPECT_EQ(length.minimum(), 4);
    EXPECT_EQ(length.value(), 9);
    length.setValue(4);
    type(window->controls().Edit1, "RJNS"); // КОТЫ on the Latin keys
    EXPECT_TRUE(speed(2).isEnabled());
    speed(2).click();
    EXPECT_EQ(results(), (QStringList{"КОТ", "КОТЫ", "ТОК", "ТЫК"}));
    window->controls().Button1->click();
    EXPECT_EQ(results(), (QStringList{"КОТЫ", "КОТ", "ТОК", "ТЫК"}));
    window->controls().Button1->click();
    EXPECT_EQ(results(), (QStringList{"КОТ", "КОТЫ", "ТОК", "ТЫК"}));
}

// ListBox1 is shared: each page shows its own list in it, and a new order starts without a
// chosen row, as the list is filled anew.
TEST_F(SearchPages, EachPageShowsItsOwnListAndAReorderedListHasNoChosenRow) {
    useWords({"КОТ", "ТОК", "КОТЫ", "ТЫК", "АИСТ", "АРКА"});
    open(MenuItem::N14);
    window->controls().TrackBar1->setValue(4);
    type(window->controls().Edit1, "RJNS");
    speed(2).click();
    ASSERT_EQ(results(), (QStringList{"КОТ", "КОТЫ", "ТОК", "ТЫК"}));
    window->controls().ListBox1->setCurrentRow(2);
    EXPECT_EQ(window->controls().ListBox1->currentRow(), 2);
    window->controls().ListBox1->setCurrentRow(9);
    EXPECT_EQ(window->controls().ListBox1->currentRow(), -1);
    window->controls().ListBox1->setCurrentRow(3);
    window->controls().Button1->click();
    EXPECT_EQ(results(), (QStringList{"КОТЫ", "КОТ", "ТОК", "ТЫК"}));
    EXPECT_EQ(window->controls().ListBox1->currentRow(), -1);
    EXPECT_EQ(window->controls().ListBox1->text(4), QString());

    // The statistics page lists its cell (four letters, А), not the search's words.
    open(MenuItem::N41);
    window->controls().StringGrid1->setCurrentCell(2, 3);
    EXPECT_EQ(results(), (QStringList{"АИСТ", "АРКА"}));
    open(MenuItem::N14);
    EXPECT_TRUE(results().isEmpty());
}

} // namespace
} // namespace vermo::forms
