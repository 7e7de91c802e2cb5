// ShellTest: the main window's start-up, dispatch, menus and keys, and the two dialogs' protocols.
#include "app/Pages.h"
#include "app/Settings.h"
#include "forms/CellButton.h"
#include "forms/JpegImage.h"
#include "forms/MainWindow.h"
#include "forms/ModalShow.h"
#include "forms/Perespros.h"
#include "forms/SingleInstance.h"
#include "forms/TextPanel.h"
#include "forms/TxtFil.h"
#include "platform/Clock.h"
#include "support/DialogRecorder.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vermo::forms {
namespace {

using vermo::testing::DialogRecorder;
using vermo::testing::ShownDialog;
using vermo::testing::TempDir;

// A page that only records what the shell hands it.
class ProbePage final : public PageController {
  public:
    using PageController::PageController;
    // Holds the states in the order the ticks arrive, so one comparison of the whole vector checks
    // which states reached the page and how often.
    std::vector<PageState> ticks;
    int escapes = 0;
    int layouts = 0;
    // Entry is handed straight back to the window, so the page state and title seen after a menu
    // choice are the window's work, not the page's.
    void enter(PageState state) override { window().beginPageEntry(state); }
    void afterLayout() override { ++layouts; }
    void tick(PageState state) override { ticks.push_back(state); }
    void escape() override { ++escapes; }
    // One entry for each notice, with the letter total at that moment: the size tells how often
    // the page was told, the value whether the tables were already filled by then.
    std::vector<long long> lettersAtLoad;
    void wordTablesLoaded() override {
        lettersAtLoad.push_back(window().wordTables().totalLetters());
    }
};

// The fixture's makeWindow gives a window that has not yet had its first timer tick and still
// stands on kPageStartUp. Its startedWindow gives one that has gone through the start-up and
// stands on the hit parade. The data folder is dir, and what the dialogs showed is collected in
// dialogs.
class Shell : public vermo::testing::WindowTest {
  protected:
    static bool enabled(MainWindow& window, MenuItem item) { return window.itemEnabled(item); }
};

// The expectations before the tick describe the window as constructed: waiting text, running
// timer, no menu. Those after it describe the finished start-up.
TEST_F(Shell, FirstStartCreatesTheFilesAndEndsOnTheHitParade) {
    // Laid down before the window exists, so that its absence at the end shows that the start-up
    // removes it; without this file that last check would pass for nothing.
    dir.write("NewSpick.kom", Bytes(19, 1));
    auto window = makeWindow();
    EXPECT_EQ(window->windowTitle(), "Вермо ... Вермо 1.2.2.");
    EXPECT_EQ(window->controls().Panel1->text(), "Подождите...");
    EXPECT_TRUE(window->controls().TimerBut->isActive());
    EXPECT_FALSE(enabled(*window, MenuItem::N1));
    EXPECT_EQ(window->pageState(), kPageStartUp);

    // The timer's handler is called directly instead of waiting for the timer. The whole start-up
    // runs inside this one call, so its results can be checked without an event loop.
    window->TimerButTimer();

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(window->controls().TimerBut->isActive());
    EXPECT_FALSE(window->busy());
    EXPECT_EQ(window->pageState(), kPageHitParade);
    EXPECT_EQ(window->windowTitle(), "\"Вермо..Вермо\"  {{ Хит парад. Лучшая десятка. }}");
    EXPECT_EQ(window->controls().Panel1->text(), "Лучшая десятка. 5-й уровень (очень сложный).");
    EXPECT_EQ(window->controls().StringGrid1->item(0, 2)->text(), "Мистер Икс 1");
    // Only the ending is compared, because the figure in front of it is measured on the machine
    // that runs the test.
    EXPECT_TRUE(
        window->statusPanel(2)->text().endsWith(" ед. - cкорость соображалки Вашего компьютера"));
    EXPECT_TRUE(window->speedFigure().has_value());

    Settings expected = DefaultSettings();
    // The files are compared byte for byte: the settings must be the encoded defaults, and the
    // working dictionary an exact copy of Istok.vm0.
    EXPECT_EQ(dir.read("Prop.b01"), encodeSettings(expected));
    EXPECT_EQ(dir.read("HitParad.Rez").size(), 1200u);
    EXPECT_EQ(dir.read("UserSpik.bd"), dir.read("Istok.vm0"));
    EXPECT_FALSE(std::filesystem::exists(dir / "NewSpick.kom"));
    EXPECT_GT(window->wordTables().totalLetters(), 0);
}

// Width 300 becomes 450 and height 200 becomes 350, while the position 33, 44 is kept. No tick is
// run, so both the enlarging and the writing back belong to the window's construction.
TEST_F(Shell, StoredGeometryBelowTheMinimumIsEnlargedAndWrittenBack) {
    Settings small = DefaultSettings();
    small.left = 33;
    small.top = 44;
    small.width = 300;
    small.height = 200;
    dir.write("Prop.b01", encodeSettings(small));
    auto window = makeWindow();
    EXPECT_EQ(window->outerGeometry(), QRect(33, 44, 450, 350));
    Settings stored = *decodeSettings(dir.read("Prop.b01"));
    EXPECT_EQ(stored.width, 450);
    EXPECT_EQ(stored.height, 350);
    EXPECT_EQ(stored.left, 33);
}

// The stored numbers mean the outer size. If the frame were added to them on showing, or the inner
// size were written back, one of the two comparisons with 600 by 400 would fail.
TEST_F(Shell, TheStoredOuterSizeSurvivesTheFrameOfTheShownWindow) {
    auto window = makeWindow(); // the offscreen platform frames its windows too
    window->show();
    // Lets the platform deliver the events of the showing, the frame among them, before the
    // geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->outerGeometry(), QRect(20, 20, 600, 400));
    Settings stored = *decodeSettings(dir.read("Prop.b01"));
    EXPECT_EQ(QRect(stored.left, stored.top, stored.width, stored.height), QRect(20, 20, 600, 400));
}

// One wrong byte in a single help file is enough: the start-up shows one message, marks the
// program as ending and never leaves kPageStartUp.
TEST_F(Shell, DamagedHelpTextStopsTheStartUpWithItsMessage) {
    dir.write("Hit5.txt", Bytes{'x'});
    auto window = makeWindow();
    window->TimerButTimer();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Ну, я так не играю");
    EXPECT_EQ(dialogs.shown[0].button1, "ОК");
    // The program run from its build tree is given its files from the sources' data folder.
    const QString folder =
        QString::fromStdString(std::filesystem::path(VERMO_DATA_DIR).lexically_normal().string());
    // Lines within a message are separated by \r. Only the closing part is compared, since it is
    // the part that depends on the folder.
    EXPECT_TRUE(dialogs.shown[0].text.endsWith("Востановить их можно из папки\r" + folder +
                                               "\rили переустановив программу."))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(window->ending());
    EXPECT_NE(window->exitStatus(), 0);
    EXPECT_EQ(window->pageState(), kPageStartUp);
}

// A tick always uses up the timer and leaves the state alone; whether the page hears of it depends
// on the state.
TEST_F(Shell, TicksRunOnlyTheActionsOfTheirStates) {
    auto window = makeWindow();
    auto probe = std::make_unique<ProbePage>(*window);
    // The window takes ownership of the page on registration, so a plain pointer is kept to look
    // into it afterwards. It is good only as long as the window lives.
    ProbePage* page = probe.get();
    window->registerPage({kPageSearchCrossword, kPageSearchCombination, kPageSearchAnagram,
                          kPageCombinations, kPageStatistics},
                         std::move(probe));
    window->TimerButTimer();

    // The state is set directly, without entering the page, so the one thing that can reach the
    // probe is the tick itself. kPageHitParade is in the list although the probe is not registered
    // for it.
    for (PageState state : {kPageSearchCrossword, kPageSearchCombination, kPageSearchAnagram,
                            kPageStatistics, kPageHitParade, kPageCombinations}) {
        window->setPageState(state);
        window->armTimerBut();
        window->TimerButTimer();
        EXPECT_FALSE(window->controls().TimerBut->isActive()) << number(state);
        EXPECT_EQ(window->pageState(), state);
    }
    // Of the five states the probe is registered for, kPageCombinations alone passes its tick on,
    // and exactly once.
    EXPECT_EQ(page->ticks, std::vector<PageState>{kPageCombinations});
    EXPECT_TRUE(dialogs.shown.empty());
}

// The page has to be registered before the first tick, as the dictionary is read during it.
TEST_F(Shell, PagesHearOnceOfTheDictionaryReadAtStartUp) {
    auto window = makeWindow();
    auto probe = std::make_unique<ProbePage>(*window);
    ProbePage* page = probe.get();
    window->registerPage({kPageStatistics}, std::move(probe));
    EXPECT_TRUE(page->lettersAtLoad.empty());
    window->TimerButTimer();
    ASSERT_GT(window->wordTables().totalLetters(), 0);
    // The single entry equals the final total, so the notice came after the tables were complete
    // and not while they were being filled.
    EXPECT_EQ(page->lettersAtLoad, std::vector<long long>{window->wordTables().totalLetters()});
    window->menuAction(MenuItem::N41)->trigger();
    // Opening the page later brings no second notice; a page cannot count on one at its entry.
    EXPECT_EQ(page->lettersAtLoad.size(), 1u);
}

// The menu is checked on two pages in turn. MenuItem::N51 is disabled on the hit parade and
// enabled on the statistics page, MenuItem::N41 the other way round: the item of the page one is
// on cannot be chosen again.
TEST_F(Shell, MenuItemsFollowThePageAndWhatIsBuilt) {
    auto window = makeWindow();
    // Without a registered page for kPageStatistics, MenuItem::N41 would depend on what else is
    // built, and the second half of the test could not open it.
    window->registerPage({kPageStatistics}, std::make_unique<ProbePage>(*window));
    window->TimerButTimer();

    for (MenuItem item : {MenuItem::N51, MenuItem::N4, MenuItem::N5, MenuItem::N15, MenuItem::N18})
        EXPECT_FALSE(enabled(*window, item)) << int(item);
    // A page item is enabled exactly when its page is built.
    for (int page : {12, 13, 14, 19, 21, 22, 32, 41, 42, 52, 61})
        EXPECT_EQ(enabled(*window, static_cast<MenuItem>(page)),
                  window->hasPage(static_cast<PageState>(page)))
            << int(page);
    // Commands follow the same rule as page items, but ask hasCommand instead of hasPage.
    for (MenuItem command : {MenuItem::N23, MenuItem::N24})
        EXPECT_EQ(enabled(*window, command), window->hasCommand(command)) << int(command);
    for (MenuItem item : {MenuItem::N1, MenuItem::N3, MenuItem::N6, MenuItem::N8, MenuItem::N17,
                          MenuItem::N41, MenuItem::N10, MenuItem::N16, MenuItem::N20})
        EXPECT_TRUE(enabled(*window, item)) << int(item);
    // Visible and enabled are independent: MenuItem::N3 was found enabled just above and is still
    // hidden from the menu.
    for (MenuItem item : {MenuItem::N3, MenuItem::N4, MenuItem::N5})
        EXPECT_FALSE(window->menuAction(item)->isVisible());

    window->menuAction(MenuItem::N41)->trigger();
    EXPECT_EQ(window->pageState(), kPageStatistics);
    EXPECT_EQ(window->windowTitle(), "\"Вермо..Вермо\"  {{ Статистика слов }}");
    for (MenuItem item : {MenuItem::N41, MenuItem::N4, MenuItem::N5, MenuItem::N15, MenuItem::N18})
        EXPECT_FALSE(enabled(*window, item)) << int(item);
    EXPECT_TRUE(enabled(*window, MenuItem::N51));
    EXPECT_TRUE(enabled(*window, MenuItem::N17));
    // The window is never shown here, so isVisible would be false for every child. isVisibleTo
    // tells whether the grid would appear if the window did.
    EXPECT_FALSE(window->controls().StringGrid1->isVisibleTo(window.get()));
}

// The steps build on each other: the sub-state is 0 after the page is opened, F3 changes it, and
// the later keys are judged against the changed value.
TEST_F(Shell, KeysFollowSubStateAndTheMenus) {
    auto window = makeWindow();
    auto probe = std::make_unique<ProbePage>(*window);
    ProbePage* page = probe.get();
    window->registerPage({kPageStatistics}, std::move(probe));
    window->TimerButTimer();
    window->menuAction(MenuItem::N41)->trigger();
    // Keys are sent to the client area, not to the window's handlers, so the way from the widget
    // to the window is tested too.
    QWidget* target = window->controls().client;

    // With the sub-state still 0, Esc is passed on to the page.
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_EQ(page->escapes, 1);

    QTest::keyClick(target, Qt::Key_F3);
    EXPECT_EQ(window->controls().Panel1->text(), "Статистика слов");
    EXPECT_EQ(window->subState(), kSubStateOpen);
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier); // N4 is disabled here
    EXPECT_EQ(window->subState(), kSubStateOpen);

    QTest::keyClick(target, Qt::Key_Escape); // SubState is no longer 0
    EXPECT_EQ(page->escapes, 1);
    QTest::keyClick(target, Qt::Key_F1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "viewer");
    EXPECT_EQ(dialogs.shown[0].caption, "Что делать на этой странице ?");
    EXPECT_EQ(dialogs.shown[0].button1, "Закрыть");
    EXPECT_FALSE(dialogs.shown[0].button2Visible);
    // The viewer's file follows the page: F1 on the statistics page opens St4.txt.
    EXPECT_EQ(window->viewerFileName(), "St4.txt");

    // Busy mode disables the top menus, and a key whose menu is disabled has no effect. The same
    // Alt+F4 ends the program once enableTopMenus has been called.
    window->EnterBusyMode();
    QTest::keyClick(target, Qt::Key_F4, Qt::AltModifier); // "Файл" disabled: nothing
    EXPECT_FALSE(window->ending());
    window->enableTopMenus();
    QTest::keyClick(target, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(window->ending());
    // kPageCombinations is a state whose tick does reach a page, yet arming the timer has no
    // effect once the program is ending. No page action can start after that point.
    window->setPageState(kPageCombinations);
    window->armTimerBut();
    EXPECT_FALSE(window->controls().TimerBut->isActive());
}

TEST_F(Shell, HelpOnTheHitParadeShowsItsText) {
    auto window = startedWindow();
    window->N10Click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains("ХИТ ПАРАД"));
    // The help also leaves its mark in the message dialog: this is the text that stays there after
    // the viewer is closed.
    EXPECT_EQ(window->controls().perespros->message(), "Еще не придумал");
}

// A question returns true and sets Answer to 1 for Enter, false and 0 for Esc. A plain message
// must leave the last Answer alone.
TEST_F(Shell, QuestionAnswersByEscAndEnter) {
    auto window = makeWindow();
    Perespros& dialog = *window->controls().perespros;
    // The dialogs run modally, so their keys are queued beforehand. Each dialog takes one entry,
    // in order: Esc for the first question, Enter for the second.
    dialogs.press(Qt::Key_Escape);
    dialogs.press(Qt::Key_Return);
    EXPECT_FALSE(window->host().askQuestion("Вопрос", "Это слово?"));
    EXPECT_EQ(dialog.Answer, 0);
    EXPECT_TRUE(window->host().askQuestion("Вопрос", "Это слово?"));
    EXPECT_EQ(dialog.Answer, 1);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, "question");
    EXPECT_EQ(dialogs.shown[0].button1, "ДА");
    EXPECT_TRUE(dialogs.shown[0].button2Visible);
    EXPECT_GT(dialog.Button2->x(), dialog.Button1->x()); // "НЕТ" at the right

    // Esc in a message closes it without touching Answer.
    dialogs.press(Qt::Key_Escape);
    window->host().showMessage("Сообщение", "Первая строка сообщения, длиннее кнопки\rВторая "
                                            "строка\rТретья строка");
    // Still the 1 of the second question. Had Esc in the message written a 0, it would show here.
    EXPECT_EQ(dialog.Answer, 1);
    const ShownDialog& message = dialogs.shown.back();
    EXPECT_EQ(message.kind, "message");
    EXPECT_EQ(message.button1, "ОК");
    EXPECT_FALSE(message.button2Visible);
    int lineHeight = dialog.Label1->fontMetrics().height();
    // Two \r make three lines of text. At least three line heights but less than four means that
    // nothing is cut off and no line was wrapped.
    EXPECT_GE(dialog.Label1->height(), 3 * lineHeight);
    EXPECT_LT(dialog.Label1->height(), 4 * lineHeight);
    // The dialog is sized from its label: with a label 60 pixels high it is 60 + 40 + 40 = 140
    // high, and with one 200 wide it is 240 wide.
    EXPECT_EQ(dialog.height(), dialog.Label1->height() + 40 + 40);
    EXPECT_EQ(dialog.width(), dialog.Label1->width() + 40);
}

// Both dialogs are placed by their outer size, the frame included.
TEST_F(Shell, DialogsArePlacedByTheirOuterSize) {
    auto window = makeWindow();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::vector<QRect> outer, inner;
    // Runs while a dialog is open. Events are processed first, because the frame and the final
    // position are known only after the platform has handled the showing.
    auto measure = [&](QDialog& dialog) {
        QCoreApplication::processEvents();
        outer.push_back(dialog.frameGeometry());
        inner.push_back(dialog.geometry());
    };
    // One action for each dialog that follows: two messages, then the viewer.
    dialogs.actions = {measure, measure, measure};
    window->host().showMessage("Сообщение", "Одна строка\rи вторая");
    // The second message has another size than the first, so the same dialog has to be laid out
    // and centred anew; a position kept from before would be off.
    window->host().showMessage("Сообщение", "Строка подлиннее, чтобы окно стало шире");
    window->host().showTextFile("Hit5.txt", "Текст", false);
    ASSERT_EQ(outer.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_GT(outer[i].height(), inner[i].height()) << "the platform frames its windows";
    // A message stands 5 pixels above the middle: on a screen 800 high, an outer height of 200
    // gives y = (800 - 200 - 10) / 2 = 295 instead of 300.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(outer[i].x(), (screen.width() - outer[i].width()) / 2) << i;
        EXPECT_EQ(outer[i].y(), (screen.height() - outer[i].height() - 10) / 2) << i;
    }
    // The viewer's size depends on the screen alone, not on its text. On 800 by 600 it is 600 by
    // 360 with the frame, placed at 100, 120.
    const QSize viewer(qRound(screen.width() * 0.75), qRound(screen.height() * 0.6));
    EXPECT_EQ(outer[2].size(), viewer);
    EXPECT_EQ(outer[2].topLeft(), QPoint((screen.width() - viewer.width()) / 2,
                                         (screen.height() - viewer.height()) / 2));
}

// The caller learns of the failure by the false, the user by a message; no viewer is opened.
TEST_F(Shell, ViewerOfAMissingFileReportsTheError) {
    auto window = makeWindow();
    EXPECT_FALSE(window->host().showTextFile("Нет такого.txt", "Текст", false));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "message");
    EXPECT_EQ(dialogs.shown[0].caption, "Вермо");
}

TEST_F(Shell, FontDialogsKeepTheirLimitsAndCancellingChangesNothing) {
    auto window = startedWindow();
    // The raw bytes are kept, so that any rewriting with different content after a cancelled
    // dialog would be noticed.
    Bytes before = dir.read("Prop.b01");
    window->N17Click(); // closed without a choice
    EXPECT_EQ(dir.read("Prop.b01"), before);

    // 40 points lie above the limit of the general font and below that of the field font, so one
    // choice shows both outcomes. The cast relies on the dialog being a QFontDialog.
    auto chooseBig = [](QDialog& dialog) {
        auto& fonts = static_cast<QFontDialog&>(dialog);
        QFont big("DejaVu Serif");
        big.setPointSize(40);
        big.setBold(true);
        big.setStyleName("Bold");
        fonts.setCurrentFont(big);
        fonts.accept();
    };
    dialogs.actions = {chooseBig, chooseBig};
    window->N17Click();
    window->N18Click();
    // The first of the three is the cancelled one, so the dialogs with a choice have the indexes 1
    // and 2.
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[1].kind, "QFontDialog");
    Settings stored = *decodeSettings(dir.read("Prop.b01"));
    // The same choice of 40 is stored as 20 for the general font and unchanged for the field font.
    EXPECT_EQ(stored.generalFont.pointSize, 20);
    EXPECT_EQ(stored.generalFont.name, "DejaVu Serif");
    EXPECT_EQ(stored.generalFont.style, kFontBold);
    EXPECT_EQ(stored.fieldFont.pointSize, 40);
    EXPECT_EQ(window->subState(), kSubStateFieldFont);
    // Each font reaches its own controls without a restart: the grid takes the general font, the
    // board's cells the field font.
    EXPECT_EQ(window->controls().StringGrid1->font().pointSize(), 20);
    EXPECT_EQ(window->controls().BitBtn[25]->font().pointSize(), 40);
}

// The sizes the general font's dialog offers, after each step the user may take in it.
TEST_F(Shell, TheFontDialogOffersNoSizeAboveTheLimitInAnyState) {
    auto window = startedWindow();
    std::vector<QStringList> offered; // after opening, a style click, a family click
    QString typed;
    // Finds the size list by its content: the first list that has rows and whose rows all read as
    // numbers. toInt writes its success into numbers, which ends the loop at the first other text.
    // Hidden rows are parsed but not collected, as the user cannot choose them.
    auto sizesShown = [](QFontDialog& fonts) {
        for (QListView* list : fonts.findChildren<QListView*>()) {
            bool numbers = list->model()->rowCount() > 0;
            QStringList shown;
            for (int row = 0; row < list->model()->rowCount() && numbers; ++row) {
                QString text = list->model()->index(row, 0).data().toString();
                text.toInt(&numbers);
                if (!list->isRowHidden(row))
                    shown << text;
            }
            if (numbers)
                return shown;
        }
        // Not an empty list but a text: it holds no "20", so the later check fails and prints this
        // as its reason.
        return QStringList{"no size list"};
    };
    // Clicks the first list that has a row with exactly this text, whether of styles or families.
    // Scrolling comes first, since visualRect gives a usable point only for a row in view. The
    // click goes to the viewport, where item views receive their mouse events.
    auto clickRow = [](QFontDialog& fonts, const QString& text) {
        for (QListView* list : fonts.findChildren<QListView*>()) {
            QModelIndexList found = list->model()->match(
                list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
            if (found.isEmpty())
                continue;
            list->scrollTo(found[0]);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualRect(found[0]).center());
            return true;
        }
        return false;
    };
    // The local variables are captured by reference; that holds because the action runs inside
    // N17Click, before this function goes on.
    dialogs.actions = {[&](QDialog& dialog) {
        auto& fonts = static_cast<QFontDialog&>(dialog);
        offered.push_back(sizesShown(fonts));
        // A failed ASSERT leaves only this lambda, not the test. The count of three offers,
        // checked after the dialog, stops the test in that case.
        ASSERT_TRUE(clickRow(fonts, "Bold"));
        offered.push_back(sizesShown(fonts));
        ASSERT_TRUE(clickRow(fonts, "DejaVu Serif"));
        offered.push_back(sizesShown(fonts));
        // The size field is recognised by its validator. Selecting its text first makes the typed
        // digits replace the old size instead of being added to it.
        for (QLineEdit* edit : fonts.findChildren<QLineEdit*>())
            if (edit->validator()) {
                edit->selectAll();
                QTest::keyClicks(edit, "72");
                // Read before the dialog is accepted: "7" is within the limit, "72" is not, so the
                // text must already have been put back to 20.
                typed = edit->text();
            }
        fonts.accept();
    }};
    window->N17Click();
    ASSERT_EQ(offered.size(), 3u);
    // Each offer must reach the limit and not pass it. Asking for "20" as well guards against a
    // list that keeps the rule by offering too little.
    for (const QStringList& sizes : offered) {
        ASSERT_FALSE(sizes.isEmpty());
        EXPECT_TRUE(sizes.contains("20")) << sizes.join(' ').toStdString();
        for (const QString& size : sizes)
            EXPECT_LE(size.toInt(), 20) << sizes.join(' ').toStdString();
    }
    EXPECT_EQ(typed, "20"); // a typed size above the limit shows the limit at once
    EXPECT_EQ(decodeSettings(dir.read("Prop.b01"))->generalFont.pointSize, 20);
}

// 90 is in no size list: the size brought back to it must outlive the keyboard's move to the list.
TEST_F(Shell, ASizeBroughtBackToTheFieldLimitStaysWhenTheSizeListTakesTheFocus) {
    auto window = startedWindow();
    QString typed;
    dialogs.actions = {[&](QDialog& dialog) {
        auto& fonts = static_cast<QFontDialog&>(dialog);
        for (QLineEdit* edit : fonts.findChildren<QLineEdit*>())
            if (edit->validator()) {
                edit->selectAll();
                // The "9" is allowed; the "5" makes it 95, above the field font's limit, and the
                // text becomes 90.
                QTest::keyClicks(edit, "95");
                typed = edit->text();
            }
        // The size list is told from the family and style lists by its first row.
        for (QListView* list : fonts.findChildren<QListView*>())
            if (list->model()->index(0, 0).data().toString() == "6") {
                // The event is sent directly, so the list sees the keyboard arriving whatever
                // window is active.
                QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
                QCoreApplication::sendEvent(list, &tabbedIn);
            }
        fonts.accept();
    }};
    window->N18Click();
    EXPECT_EQ(typed, "90");
    // If the list had put one of its own sizes into the field on taking the focus, that size would
    // be stored instead of 90.
    EXPECT_EQ(decodeSettings(dir.read("Prop.b01"))->fieldFont.pointSize, 90);
}

TEST_F(Shell, TheHitParadeTableTakesANewGeneralFontAtOnce) {
    auto window = startedWindow();
    ASSERT_EQ(window->pageState(), kPageHitParade);
    dialogs.actions = {[](QDialog& dialog) {
        auto& fonts = static_cast<QFontDialog&>(dialog);
        QFont chosen("DejaVu Serif");
        // 17 is below the limit of 20, so it must arrive unchanged.
        chosen.setPointSize(17);
        chosen.setStyleName("Book");
        fonts.setCurrentFont(chosen);
        fonts.accept();
    }};
    window->N17Click();
    QTableWidgetItem* name = window->controls().StringGrid1->item(0, 2);
    ASSERT_NE(name, nullptr);
    // The font of the cell is checked, not that of the table: a cell with a font of its own does
    // not follow the table's font and has to be given the new one.
    EXPECT_EQ(name->font().pointSize(), 17);
    EXPECT_EQ(name->font().family(), "DejaVu Serif");
    EXPECT_EQ(name->text(), "Мистер Икс 1");
}

// The handler is called directly with each set of modifiers. Ctrl alone is too little, and Ctrl,
// Alt and Shift together are too much: the set has to match exactly.
TEST_F(Shell, HiddenHintNeedsExactlyTheRightButtonWithCtrlAndAlt) {
    auto window = startedWindow();
    // The hint shows the text the message dialog holds at the time, so a known one is set first.
    window->controls().perespros->setMessage("Еще не придумал");
    window->Label2MouseDown(Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    window->Label2MouseDown(Qt::RightButton, Qt::RightButton,
                            Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(dialogs.shown.empty());
    window->Label2MouseDown(Qt::RightButton, Qt::RightButton,
                            Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Маленькая подсказка");
    EXPECT_EQ(dialogs.shown[0].text, "Еще не придумал");
}

// Real events through the application: each reaches the window's handler once.
TEST_F(Shell, EachEventOfAControlRunsItsHandlerOnce) {
    auto window = makeWindow();
    auto probe = std::make_unique<ProbePage>(*window);
    ProbePage* page = probe.get();
    window->registerPage({kPageStatistics}, std::move(probe));
    window->TimerButTimer();
    window->menuAction(MenuItem::N41)->trigger();
    window->controls().perespros->setMessage("Еще не придумал");

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                      Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
    QApplication::sendEvent(window->controls().Label2, &press);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Маленькая подсказка");

    // Earlier steps may have laid the page out already; the count has to start from 0 to show the
    // effect of this one event.
    page->layouts = 0;
    // Old and new size are equal on purpose: the event alone must bring the layout. sendEvent
    // delivers it before it returns.
    QResizeEvent resize(window->controls().client->size(), window->controls().client->size());
    QApplication::sendEvent(window->controls().client, &resize);
    EXPECT_EQ(page->layouts, 1);
}

// The level bar of the hit parade has its minimum, the table of the hardest level, at the
// top: a click above the handle and Up go towards it, Down away from it.
TEST_F(Shell, TheHitParadeLevelBarHasItsMinimumAtTheTop) {
    auto window = startedWindow();
    // The bar needs its real size and place before a click can be aimed at it.
    window->show();
    QCoreApplication::processEvents();
    QSlider& bar = *window->controls().TrackBar1;
    ASSERT_TRUE(bar.isVisible());
    ASSERT_GT(bar.height(), 40);
    // A middle value leaves room on both sides, so neither the click nor the keys are stopped by
    // the end of the range.
    bar.setValue(3);

    // The point lies 3 pixels below the top edge, above the handle; the height check before it
    // keeps the two apart.
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.width() / 2, 3));
    const int afterClick = bar.value();
    // How far a click moves the bar is left open; only the direction matters, and the later steps
    // count from the value reached.
    EXPECT_LT(afterClick, 3);
    // Value and level run against each other: value 1 shows level 5, value 3 shows level 3.
    EXPECT_TRUE(
        window->controls().Panel1->text().contains(QString("%1-й уровень").arg(6 - afterClick)))
        << window->controls().Panel1->text().toStdString();
    // A vertical QSlider as Qt sets it up has its minimum at the bottom and counts upwards on Up.
    // Here both are turned round.
    QTest::keyClick(&bar, Qt::Key_Down);
    EXPECT_EQ(bar.value(), afterClick + 1);
    QTest::keyClick(&bar, Qt::Key_Up);
    EXPECT_EQ(bar.value(), afterClick);
}

TEST(SingleInstanceToken, OnlyTheFirstHolderRunsUntilItEnds) {
    TempDir dir;
    // Held by a pointer so that the first token can be ended in the middle of the test.
    auto first = std::make_unique<SingleInstance>(dir.path());
    EXPECT_EQ(first->outcome(), SingleInstance::Outcome::First);
    // This temporary token ends with the statement. It must not take the lock away from the first
    // holder, nor leave anything behind.
    EXPECT_EQ(SingleInstance(dir.path()).outcome(), SingleInstance::Outcome::AlreadyRunning);
    first.reset();
    // Ending the first token frees the directory at once for the next one.
    EXPECT_EQ(SingleInstance(dir.path()).outcome(), SingleInstance::Outcome::First);
    // A directory that does not exist is a refusal of its own kind, kept apart from a copy already
    // running.
    EXPECT_EQ(SingleInstance(dir / "no such directory").outcome(),
              SingleInstance::Outcome::Refused);
}

// A name of 255 letters without a blank, as a file name in a message can be: the dialog is
// no wider than the screen, and every letter is still there.
TEST(MessageDialog, ALongNameIsWrappedToTheScreen) {
    Perespros dialog;
    const QString name(255, QChar(0x0416)); // Ж, the widest letter
    dialog.OneButton = 1;
    dialog.setMessage("Файл \"" + name + "\" не принят:\rон поврежден.");
    // The dialog is not shown here, so its layout has to be asked for.
    dialog.FormResize();
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    EXPECT_LE(dialog.width(), screenWidth - 16);
    QString shown = dialog.Label1->text();
    // The \r in the text gives one line break by itself; more than two can come only from breaking
    // the name.
    EXPECT_GT(shown.count('\n'), 2) << "the name is broken into lines";
    // A line broken at a blank loses the blank, nothing else.
    EXPECT_EQ(shown.remove('\n').remove(' '), "Файл\"" + name + "\"непринят:онповрежден.");

    // A short message keeps its lines as they are.
    dialog.setMessage("Еще не\rпридумал");
    // setMessage alone turns \r into the label's line break; no layout call is needed for that.
    EXPECT_EQ(dialog.Label1->text(), "Еще не\nпридумал");
}

TEST(DialogBackground, TheEmbeddedPictureDecodesAndATruncatedOneDoesNot) {
    Perespros dialog;
    EXPECT_FALSE(dialog.background().isNull());
    QFile file(":/vermo/dialog-background.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    QImage image = decodeJpeg(data);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    // Half a picture gives a null image, not a partly filled one, so callers need to test only for
    // isNull.
    EXPECT_TRUE(decodeJpeg(data.left(data.size() / 2)).isNull());
    EXPECT_TRUE(decodeJpeg(QByteArray("not a picture")).isNull());
}

} // namespace
} // namespace vermo::forms
