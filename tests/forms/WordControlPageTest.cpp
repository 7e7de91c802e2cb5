// WordControlPageTest: the word control page in the real main window — settling struck and
// added words, the full-list correction with the pending decisions, typing, deleting, and
// writing the list (a failed write keeps everything) — with scripted dialogs.
#include "forms/WordControlPage.h"
#include "app/Pages.h"
#include "forms/ControlListView.h"
#include "forms/MainWindow.h"
#include "forms/TextPanel.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "support/DialogRecorder.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"
#include "tools/WordControl.h"
#include "wordstore/ControlList.h"
#include "wordstore/WordTables.h"

#include "forms/WordListView.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vermo::forms {
namespace {

using vermo::testing::cp;
using vermo::testing::cpWord;
using vermo::testing::DialogRecorder;
using vermo::testing::TempDir;

// Follows the control list from "Kontrol.bd" to the rewritten dictionary. Struck and added words
// are settled one at a time, decisions wait in the pending file "V1", and loading the full list
// applies them before it can be edited and written. The tests build their files from record(),
// whose last argument tells an added word from a struck one. A button or menu action starts a step
// by changing the page state, and runTicks() then plays the timer that completes it, so the checks
// before and after runTicks() see two different stages.
Bytes record(std::string_view utf8, std::int32_t day, bool added) {
    auto bytes = ControlRecord{cpWord(utf8), day, added}.encode();
    return Bytes(bytes.begin(), bytes.end());
}

class WordControlPageTest : public vermo::testing::WindowTest {
  protected:
    std::unique_ptr<MainWindow> window;
    // Points to the controller without owning it: the window takes ownership in registerPage(), so
    // the address is stored before the move.
    WordControlPage* page = nullptr;

    void SetUp() override {
        WindowTest::SetUp();
        // The dictionary is on disk before the window is made, so start-up and the page work with
        // these four words.
        dir.write(kWorkingDictionary,
                  vermo::testing::dictionaryBytes({"ДОМ", "ЧУШЬ", "КОТ", "ЛЕС"}));
        window = makeWindow();
        auto controller = std::make_unique<WordControlPage>(*window, window->controls());
        page = controller.get();
        // One controller serves seven page states: the page at rest, loading, saving and the four
        // decisions. The steps of a decision therefore stay inside the same object.
        window->registerPage({kPageWordControl, kPageSaveFullList, kPageLoadFullList,
                              kPageSettleButton2Keep, kPageSettleButton2Drop,
                              kPageSettleButton1Drop, kPageSettleButton1Keep},
                             std::move(controller));
        window->TimerButTimer(); // the start-up
        ASSERT_EQ(window->pageState(), kPageHitParade);
    }
    // The write fault outlives the call that sets it, so it is cleared here too: a test that stops
    // at a failed ASSERT must not pass it on to the next one.
    void TearDown() override { setWriteFaultForTesting({}); }

    void runTicks() {
        // Calls the timer handler directly instead of waiting for real time, until the page stops
        // the timer. The limit of 10 ticks ends the loop if a step never finishes.
        for (int guard = 0; window->controls().TimerBut->isActive() && guard < 10; ++guard)
            window->TimerButTimer();
    }
    QString grid(int row, int column) { return page->controlTable().text(row, column); }
    // The heading is counted too: three records make four rows.
    int gridRows() { return page->controlTable().rows().rowCount(); }
    QStringList listItems() {
        QStringList items;
        for (int i = 0; i < window->controls().ListBox1->count(); ++i)
            items << window->controls().ListBox1->text(i);
        return items;
    }
    std::vector<std::string> dictionaryWords() {
        Bytes bytes = dir.read(kWorkingDictionary);
        std::vector<std::string> words;
        // Steps through records of fixed size; the condition lets only whole records be decoded,
        // so nothing is read past the end of the bytes.
        for (std::size_t at = 0; at + kWordRecordSize <= bytes.size(); at += kWordRecordSize)
            words.push_back(cp1251ToUtf8(decodeWordRecord(bytes.data() + at)));
        return words;
    }
    // True means that every top menu is enabled. False means that at least one is disabled, not
    // that all of them are.
    bool topMenusEnabled() {
        for (MenuItem item : TopMenus())
            if (!window->itemEnabled(item))
                return false;
        return true;
    }
    QToolButton& speed(int n) {
        return *window->controls().SpeedButton[static_cast<std::size_t>(n)];
    }
    // Types the characters one key at a time, as the keyboard delivers them.
    void type(QWidget& target, const QString& text) {
        for (QChar c : text) {
            // The character travels only in the event's text, with Key_unknown as the key, so the
            // field has to judge what was typed by the text. sendEvent() delivers at once, and the
            // result can be checked on return.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&target, &release);
        }
    }
};

// The page's list and the window's errand are two things: a menu command numbered like a list
// (F3 is command 3, as the full list is the third) takes the list away instead of changing it.
TEST_F(WordControlPageTest, AMenuCommandIsNoListOfThePage) {
    dir.write(kControlList, record("ЛУНА", 732316, false));
    window->menuAction(MenuItem::N61)->trigger();
    runTicks();
    // The list must be open before F3 is sent; otherwise the empty mode checked below could simply
    // mean that no list was ever shown.
    ASSERT_EQ(page->controlMode(), ControlMode::Struck);
    // The key goes straight to the window's handler, so the result does not depend on which
    // control has the focus.
    window->FormKeyDown(Qt::Key_F3, Qt::NoModifier);
    EXPECT_EQ(window->subState(), kSubStateOpen);
    EXPECT_EQ(page->controlMode(), std::nullopt);
}

// The table is the page's own: a decision takes out only the settled word's row, and the page
// after it finds the shared grid exactly as it would have without the control list.
TEST_F(WordControlPageTest, ADecisionTakesOutItsRowAndTheNextPageFindsTheGridUntouched) {
    // The row and column counts come first and a missing item gives "-", so a changed size or a
    // lost item shows up as well as a changed text.
    auto gridTexts = [&] {
        QTableWidget& grid = *window->controls().StringGrid1;
        QStringList texts{QString::number(grid.rowCount()), QString::number(grid.columnCount())};
        for (int row = 0; row < grid.rowCount(); ++row)
            for (int column = 0; column < grid.columnCount(); ++column)
                texts << (grid.item(row, column) ? grid.item(row, column)->text() : "-");
        return texts;
    };
    const QStringList hitParade = gridTexts();
    Bytes control;
    for (const char* word : {"ЛУНА", "ЗИМА", "ЛЕС"})
        for (std::uint8_t b : record(word, 732316, false))
            control.push_back(b);
    dir.write(kControlList, control);
    window->menuAction(MenuItem::N61)->trigger();
    runTicks();
    ASSERT_EQ(gridRows(), 4);
    // While the control list is open the shared grid has no rows; the page's own table is shown in
    // its place.
    EXPECT_EQ(window->controls().StringGrid1->rowCount(), 0);
    EXPECT_TRUE(page->controlTable().isVisibleTo(window.get()));

    // The spies are attached after the list is filled, so they record only what the decision does
    // to the model.
    QSignalSpy resets(&page->controlTable().rows(), &QAbstractItemModel::modelReset);
    QSignalSpy removals(&page->controlTable().rows(), &QAbstractItemModel::rowsRemoved);
    window->controls().Button1->click(); // "Вернуть" ЛУНА
    runTicks();
    // A reset would mean that the table was rebuilt, even if the texts came out right.
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(removals.count(), 1);
    // The arguments of rowsRemoved are the parent, the first and the last row; the first is 1, the
    // row of ЛУНА just below the heading.
    EXPECT_EQ(removals[0][1].toInt(), 1);
    // The rows are numbered anew: ЗИМА had number 2 and moves up to " 1", and it also becomes the
    // current word.
    EXPECT_EQ(grid(1, 0), " 1");
    EXPECT_EQ(grid(1, 1), "ЗИМА");
    EXPECT_EQ(window->controls().Label1->text(), "ЗИМА");

    window->menuAction(MenuItem::N51)->trigger();
    runTicks();
    EXPECT_EQ(gridTexts(), hitParade);
    EXPECT_FALSE(page->controlTable().isVisibleTo(window.get()));
}

TEST_F(WordControlPageTest, SettlesStruckThenAddedWordsThenCorrectsAndWritesTheFullList) {
    // Day 732316 is 21 December 2005; the record two days later is shown below as "23. Дек. 2005
    // г.".
    const std::int32_t dec21 = 732316;
    Bytes control;
    // The added word stands between the struck ones and ЗИМА is struck twice, so the test can tell
    // whether the page sorts the records by kind and settles repeated words together.
    for (const Bytes& r : {record("ЛУНА", dec21, false), record("ЗИМА", dec21, false),
                           record("ЧУШЬ", dec21 + 1, true), record("ЗИМА", dec21 + 2, false)})
        control.insert(control.end(), r.begin(), r.end());
    dir.write(kControlList, control);

    window->menuAction(MenuItem::N61)->trigger();
    EXPECT_EQ(window->pageState(), kPageWordControl);
    EXPECT_EQ(window->windowTitle(), "\"Вермо..Вермо\"  {{ Контроль за словами }}");
    EXPECT_FALSE(window->itemEnabled(MenuItem::N61));
    EXPECT_EQ(grid(0, 0), "№");
    EXPECT_EQ(grid(0, 2), "Дата");
    runTicks();

    // The struck words first, each row with its number and date.
    EXPECT_EQ(page->controlMode(), ControlMode::Struck);
    EXPECT_EQ(window->controls().Button1->text(), "Вернуть");
    EXPECT_EQ(window->controls().Button2->text(), "Выкинуть");
    EXPECT_EQ(window->controls().Button2->toolTip(),
              "Окончательно забыть это слово (правильно, что вычеркнули).");
    // The heading and three struck records; ЧУШЬ is an added word and waits for its own list.
    EXPECT_EQ(gridRows(), 4);
    EXPECT_EQ(grid(1, 0), " 1");
    EXPECT_EQ(grid(1, 1), "ЛУНА");
    EXPECT_EQ(grid(3, 2), "23. Дек. 2005 г.");
    EXPECT_EQ(window->controls().Label1->text(), "ЛУНА");
    EXPECT_EQ(window->controls().Label1->x(), 10);

    // "Вернуть": the record moves to "V1".
    window->controls().Button1->click();
    EXPECT_FALSE(window->controls().Button1->isEnabled());
    // The click only opens the step. The record is moved during the ticks, and until then the
    // buttons must not start another decision.
    EXPECT_EQ(window->pageState(), kPageSettleButton1Keep);
    window->controls().Button2->click(); // a second decision waits for the first
    EXPECT_EQ(window->pageState(), kPageSettleButton1Keep);
    runTicks();
    EXPECT_EQ(window->pageState(), kPageWordControl);
    EXPECT_TRUE(window->controls().Button1->isEnabled());
    EXPECT_EQ(dir.read(kPendingFile), record("ЛУНА", dec21, false));
    EXPECT_EQ(gridRows(), 3); // ЗИМА, struck twice, in two rows
    EXPECT_EQ(grid(2, 0), " 2");

    // A row chosen in the table becomes the current word; "Выкинуть" settles both rows.
    page->controlTable().setCurrentCell(2, 1);
    EXPECT_EQ(window->controls().Label1->text(), "ЗИМА");
    page->controlTable().setCurrentCell(0, 1); // the heading is no word
    EXPECT_EQ(page->controlTable().currentRow(), 2);
    window->controls().Button2->click();
    runTicks();
    // With no struck word left the page goes over to the added words by itself and changes the
    // meaning of both buttons.
    EXPECT_EQ(page->controlMode(), ControlMode::Added);
    EXPECT_EQ(window->controls().Button1->text(), "Принять");
    EXPECT_EQ(window->controls().Button2->text(), "Отвергнуть");
    EXPECT_EQ(gridRows(), 2);
    EXPECT_EQ(window->controls().Label1->text(), "ЧУШЬ");
    // Only the unsettled record remains in the file, so a decision is already on disk when its
    // ticks are over.
    EXPECT_EQ(dir.read(kControlList), record("ЧУШЬ", dec21 + 1, true));

    // "Отвергнуть" empties "Kontrol.bd": the page deletes it and offers the full list.
    window->controls().Button2->click();
    runTicks();
    EXPECT_FALSE(fileExists(dir / kControlList));
    EXPECT_EQ(page->controlMode(), ControlMode::FullList);
    EXPECT_FALSE(window->controls().StringGrid1->isVisibleTo(window.get()));
    EXPECT_FALSE(page->controlTable().isVisibleTo(window.get()));
    EXPECT_TRUE(window->controls().ListBox1->isVisibleTo(window.get()));
    // The full list is announced but not loaded: the box is visible, empty and disabled until the
    // correction begins.
    EXPECT_FALSE(window->controls().ListBox1->isEnabled());
    EXPECT_EQ(window->controls().ListBox1->count(), 0);
    // The number is that of the dictionary on disk. The decisions in "V1" are not in it yet.
    EXPECT_EQ(window->controls().StaticText1->text(), "Полный список составляет 4 слов.");
    EXPECT_EQ(window->controls().Button1->text(), "Удалить");
    EXPECT_FALSE(window->controls().Button2->isEnabled());
    EXPECT_TRUE(speed(3).isVisibleTo(window.get()));
    EXPECT_EQ(speed(3).toolTip(), "Начать корректировку полного списка");
    // The label stood at x = 10 and now makes room for the speed button beside it.
    EXPECT_EQ(window->controls().Label1->x(), speed(3).x() + speed(3).width() + 10);

    // The correction: the pending decisions are carried out on the loaded list.
    speed(3).click();
    EXPECT_EQ(window->pageState(), kPageLoadFullList);
    EXPECT_EQ(window->controls().Label1->text(), "Подождите...");
    EXPECT_FALSE(topMenusEnabled());
    EXPECT_TRUE(window->controls().StaticText1->text().endsWith(
        "<<Выход с записью всех изменений>> и перезапуска программы."));
    runTicks();
    EXPECT_EQ(window->pageState(), kPageWordControl);
    // From ДОМ, ЧУШЬ, КОТ, ЛЕС the rejected ЧУШЬ is taken out and the returned ЛУНА is put in;
    // ЗИМА, dropped for good, does not come back. The count is 4 again because one word left and
    // one came.
    EXPECT_EQ(listItems(), QStringList({"ДОМ", "КОТ", "ЛЕС", "ЛУНА"}));
    EXPECT_EQ(window->controls().ListBox1->currentRow(), 0);
    EXPECT_EQ(window->controls().Button1->text(), "ДОМ  - Удалить");
    EXPECT_EQ(window->controls().Panel1->text(), "Количество слов : 4");
    EXPECT_TRUE(topMenusEnabled());
    EXPECT_TRUE(speed(2).isEnabled());
    EXPECT_TRUE(window->controls().Label1->text().isEmpty());

    // Typing: Latin keys give the capitals of their Russian places; two letters are not a word.
    QLineEdit& edit = *window->controls().Edit1;
    // The keys f and d give А and В, and the digit 1 gives nothing, so two letters stand in the
    // field.
    type(edit, "fd1");
    EXPECT_EQ(edit.text(), "АВ");
    EXPECT_FALSE(window->controls().Button2->isEnabled());
    // Return obeys the same limit as Button2: with two letters it adds nothing and shows no
    // dialog.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(window->controls().ListBox1->count(), 4);
    EXPECT_TRUE(dialogs.shown.empty());
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);

    type(edit, "кот");
    EXPECT_EQ(edit.text(), "КОТ");
    // The third letter makes the text long enough for a word.
    EXPECT_TRUE(window->controls().Button2->isEnabled());
    QTest::keyClick(&edit, Qt::Key_Return);
    ASSERT_EQ(dialogs.captions(), QStringList({"Такое слово я знаю"}));
    EXPECT_EQ(dialogs.shown[0].text, "\"КОТ\" - это слово уже есть !!!");
    EXPECT_EQ(window->controls().ListBox1->count(), 4);

    edit.clear();
    // A word beginning with Ь is refused, and the text stays in the field so that it can be
    // corrected.
    type(edit, "ьяга");
    window->controls().Button2->click();
    EXPECT_EQ(dialogs.shown.back().caption, "Русский язык слишком ограничен");
    EXPECT_EQ(edit.text(), "ЬЯГА");

    edit.clear();
    type(edit, "гусь");
    QTest::keyClick(&edit, Qt::Key_Enter);
    EXPECT_EQ(listItems(), QStringList({"ГУСЬ", "ДОМ", "КОТ", "ЛЕС", "ЛУНА"}));
    // The new word is put in its alphabetical place, here the first, and becomes the current one;
    // the field is emptied for the next word.
    EXPECT_EQ(window->controls().ListBox1->currentRow(), 0);
    EXPECT_EQ(window->controls().Button1->text(), "ГУСЬ  - Удалить");
    EXPECT_TRUE(edit.text().isEmpty());

    // Deleting the last word selects the new last one; Delete on the list acts as Button1.
    window->controls().ListBox1->setCurrentRow(4);
    window->controls().Button1->click();
    EXPECT_EQ(window->controls().ListBox1->currentRow(), 3);
    EXPECT_EQ(window->controls().Button1->text(), "ЛЕС  - Удалить");
    // Row 1 is ДОМ; the key must remove the selected word just as the button does.
    window->controls().ListBox1->setCurrentRow(1);
    QTest::keyClick(window->controls().ListBox1, Qt::Key_Delete);
    EXPECT_EQ(listItems(), QStringList({"ГУСЬ", "КОТ", "ЛЕС"}));
    EXPECT_EQ(window->controls().Panel1->text(), "Количество слов : 3");

    // A write that fails reports the reason and keeps the old dictionary, "V1" and the list.
    const Bytes oldDictionary = dir.read(kWorkingDictionary);
    const Bytes pending = dir.read(kPendingFile);
    // Only the writing of "UserSpik.bak" is made to fail, so the save breaks off at that file
    // while other files can still be written.
    setWriteFaultForTesting(
        [](const std::filesystem::path& file) { return file.filename() == "UserSpik.bak"; });
    dialogs.shown.clear();
    speed(2).click();
    EXPECT_EQ(window->pageState(), kPageSaveFullList);
    EXPECT_FALSE(window->controls().ListBox1->isEnabled());
    EXPECT_FALSE(topMenusEnabled());
    EXPECT_EQ(window->controls().StaticText1->text(),
              "Ваши изменения вступят в силу после перезапуска программы");
    runTicks();
    // The fault is lifted before the second attempt, which has to succeed with the same list and
    // without loading it again.
    setWriteFaultForTesting({});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains("Input/output error"));
    EXPECT_FALSE(window->ending());
    EXPECT_EQ(dir.read(kWorkingDictionary), oldDictionary);
    EXPECT_EQ(dir.read(kPendingFile), pending);
    EXPECT_EQ(listItems(), QStringList({"ГУСЬ", "КОТ", "ЛЕС"}));
    // The list and the buttons work again, so the user can go on editing or repeat the save.
    EXPECT_TRUE(window->controls().ListBox1->isEnabled());
    EXPECT_TRUE(speed(2).isVisibleTo(window.get()));
    EXPECT_TRUE(speed(2).isEnabled());
    EXPECT_TRUE(topMenusEnabled());

    // Written: "Принято", "V1" gone, the program ends.
    dialogs.shown.clear();
    speed(2).click();
    runTicks();
    ASSERT_EQ(dialogs.captions(), QStringList({"Принято"}));
    EXPECT_EQ(dialogs.shown[0].text,
              "Ваши изменения вступили в силу.\rСейчас произойдет выход из программы.");
    EXPECT_TRUE(window->ending());
    EXPECT_FALSE(fileExists(dir / kPendingFile));
    // The file holds exactly the edited list, which shows that the decisions and the manual
    // changes were written together.
    EXPECT_EQ(dictionaryWords(), (std::vector<std::string>{"ГУСЬ", "КОТ", "ЛЕС"}));
}

TEST_F(WordControlPageTest, AFailedLoadOffersTheCorrectionAgainAndTheListFollowsTheOrderChoice) {
    // There is no control list here, so the page goes straight to the full list. The record in
    // "V1" is a struck word to be returned.
    dir.write(kPendingFile, record("АИСТ", 1, false));
    window->menuAction(MenuItem::N61)->trigger();
    runTicks();
    ASSERT_EQ(page->controlMode(), ControlMode::FullList);

    // With the dictionary moved away the load cannot succeed, and the message has to name the
    // missing file.
    std::filesystem::rename(dir / kWorkingDictionary, dir / "Away.bd");
    speed(3).click();
    runTicks();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains("UserSpik.bd"));
    EXPECT_EQ(window->controls().ListBox1->count(), 0);
    EXPECT_TRUE(speed(3).isVisibleTo(window.get()));
    EXPECT_FALSE(speed(2).isVisibleTo(window.get()));
    EXPECT_TRUE(topMenusEnabled());
    // click() does not look at whether a button is visible, so the page itself has to refuse a
    // save when no list is loaded.
    speed(2).click(); // hidden and not editing: nothing is written
    EXPECT_EQ(window->pageState(), kPageWordControl);
    EXPECT_FALSE(fileExists(dir / kWorkingDictionary));

    // The order by length, chosen on a search page, holds here too: items stay as added.
    std::filesystem::rename(dir / "Away.bd", dir / kWorkingDictionary);
    window->setListSortedAlphabetically(false);
    speed(3).click();
    runTicks();
    // The four words keep the order of the file and АИСТ from "V1" comes last; in alphabetical
    // order it would be first. ЧУШЬ stays, since no decision rejects it in this test.
    EXPECT_EQ(listItems(), QStringList({"ДОМ", "ЧУШЬ", "КОТ", "ЛЕС", "АИСТ"}));
    EXPECT_EQ(page->fullList().count(), 5);
}

TEST_F(WordControlPageTest, AWordFromTheFileIsShownAsItIsNeverAsMarkUp) {
    const std::string marked = "<b>ЖУК</b>";
    dir.write(kControlList, record(marked, 732316, false));
    window->menuAction(MenuItem::N61)->trigger();
    runTicks();
    ASSERT_EQ(page->controlMode(), ControlMode::Struck);
    EXPECT_EQ(grid(1, 1), QString::fromStdString(marked));
    QLabel& label = *window->controls().Label1;
    // text() returns the source string even when a label draws it as rich text, so this line alone
    // does not settle the matter. The width does: ten characters are drawn as plain text, but only
    // three as mark-up.
    EXPECT_EQ(label.text(), QString::fromStdString(marked));
    // Read as mark-up the label would be as narrow as a bold "ЖУК".
    EXPECT_GE(label.sizeHint().width(),
              QFontMetrics(label.font()).horizontalAdvance(QString::fromStdString(marked)));
}

} // namespace
} // namespace vermo::forms
