// Pages: status texts, captions, menus per page, key rules, help files, speed figure, dispatch.
#include "app/Pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

namespace vermo {
namespace {

// The cast lets the tests use plain numbers, including states such as 7 or 255 that have no status
// text of their own.
PageState ps(int n) {
    return static_cast<PageState>(n);
}

TEST(PageStatusText, EveryEntry) {
    // States 3 and 5 share one text on purpose of the table, and the last four rows cover the
    // fallback: a state without an entry gets the same "do not know" text instead of an empty
    // string or a failure.
    const std::pair<int, const char*> cases[] = {
        {3, "Открыть F3"},
        {4, "Сохранить Ctrl+S"},
        {5, "Открыть F3"},
        {6, "ВЫХОД Alt+F4"},
        {8, "Звук переключить"},
        {10, "Что делать на странице: "},
        {12, "Поиск слов для кроссворда"},
        {13, "Поиск слов по сочетанию букв"},
        {14, "Поиск слов по анаграмме"},
        {15, "Определиться с вопросами"},
        {16, "Несколько слов о программе"},
        {17, "Изменить общий шрифт"},
        {18, "Изменить шрифт поля"},
        {19, "Игра в слова 1-й уровень (самый легкий)"},
        {21, "Комбинации"},
        {22, "Игра в слова 2-й уровень (легкий)"},
        {32, "Игра в слова 3-й уровень (средний)"},
        {41, "Статистика слов"},
        {42, "Игра в слова 4-й уровень (сложный)"},
        {51, "Хит парад. Лучшая десятка."},
        {52, "Игра в слова 5-й уровень (самый сложный)"},
        {61, "Контроль за словами"},
        {0, "НЕ ЗНАЮ."},
        {7, "НЕ ЗНАЮ."},
        {100, "НЕ ЗНАЮ."},
        {255, "НЕ ЗНАЮ."},
    };
    for (auto [state, text] : cases)
        EXPECT_EQ(PageStatusText(ps(state)), text) << state;
    // The caption is built from the finished status text, which it puts between double braces
    // after the quoted program name, so a changed status text also changes the window title.
    EXPECT_EQ(PageCaption(PageStatusText(kPageHitParade)),
              "\"Вермо..Вермо\"  {{ Хит парад. Лучшая десятка. }}");
}

TEST(GameLevels, PagesAndLevelsCorrespond) {
    // The game level number runs against the page number: page 52, the hardest, is 1 and page 19,
    // the easiest, is 5. The easiest level breaks the row 22, 32, 42, 52 because 12 is the
    // crossword search page.
    const std::tuple<int, Level, int> cases[] = {{52, Level::Hardest, 1},
                                                 {42, Level::Hard, 2},
                                                 {32, Level::Medium, 3},
                                                 {22, Level::Easy, 4},
                                                 {19, Level::Easiest, 5}};
    for (auto [page, level, gameLevel] : cases) {
        EXPECT_EQ(LevelOfPage(ps(page)), level);
        EXPECT_EQ(PageOfLevel(level), ps(page));
        EXPECT_EQ(GameLevelOf(level), gameLevel);
        EXPECT_TRUE(isGamePage(ps(page)));
    }
    // Page 51 is the hit parade: it lies between two level pages by number, but belongs to no
    // level.
    EXPECT_FALSE(LevelOfPage(ps(51)));
    // The grandmaster and two players: game pages of no level, each with its opponent.
    for (auto [page, opponent] :
         {std::pair{25, Opponent::Grandmaster}, std::pair{26, Opponent::SecondPlayer}}) {
        EXPECT_TRUE(isGamePage(ps(page)));
        // A game page need not have a level, so code that asks for the level must handle an empty
        // result even after isGamePage has said yes.
        EXPECT_FALSE(LevelOfPage(ps(page)));
        EXPECT_EQ(OpponentOfPage(ps(page)), opponent);
        EXPECT_EQ(TimerButAction(ps(page)), TickAction::GameTick);
    }
    // A page with a level is played against the master.
    EXPECT_EQ(OpponentOfPage(ps(19)), Opponent::Master);
    EXPECT_STREQ(menuItemInfo(MenuItem::N25).caption, "Гроссмейстер");
    EXPECT_STREQ(menuItemInfo(MenuItem::N26).caption, "Игра вдвоём");
    EXPECT_EQ(*menuItemInfo(MenuItem::N26).parent, MenuItem::N11);
    EXPECT_EQ(PageStatusText(ps(26)), "Игра вдвоём");
}

TEST(Menus, DisabledItemsOfEachPage) {
    using M = MenuItem;
    using Set = std::set<M>;
    // Comparing sets makes the order of the returned items irrelevant, and a repeated item would
    // go unnoticed.
    auto set = [](PageState page) {
        auto v = DisabledMenuItems(page);
        return Set(v.begin(), v.end());
    };
    // The game pages disable N11, the parent of the game items, rather than the item of their own
    // level, so one list serves all seven of them.
    for (int page : {19, 22, 25, 26, 32, 42, 52})
        EXPECT_EQ(set(ps(page)), (Set{M::N23, M::N24, M::N4, M::N5, M::N11}));
    // Outside the games a page disables its own item, so that it cannot be entered again from
    // itself, together with N4, N5 and N15. The statistics, hit parade and word control pages add
    // N18, and word control also adds N23 and N24.
    EXPECT_EQ(set(ps(21)), (Set{M::N21, M::N4, M::N5, M::N15}));
    EXPECT_EQ(set(ps(12)), (Set{M::N12, M::N4, M::N5, M::N15}));
    EXPECT_EQ(set(ps(13)), (Set{M::N13, M::N4, M::N5, M::N15}));
    EXPECT_EQ(set(ps(14)), (Set{M::N14, M::N4, M::N5, M::N15}));
    EXPECT_EQ(set(ps(41)), (Set{M::N41, M::N4, M::N5, M::N15, M::N18}));
    EXPECT_EQ(set(ps(51)), (Set{M::N51, M::N4, M::N5, M::N15, M::N18}));
    EXPECT_EQ(set(ps(61)), (Set{M::N61, M::N4, M::N5, M::N15, M::N18, M::N23, M::N24}));
    // Start-up and the saving state have no list of their own and disable nothing through this
    // function.
    EXPECT_TRUE(set(ps(0)).empty());
    EXPECT_TRUE(set(ps(100)).empty());
}

TEST(Menus, TreeAndCaptions) {
    const auto& items = MainMenuItems();
    EXPECT_EQ(items.size(), 34u);
    std::set<MenuItem> seen;
    // One pass in table order must be enough to build the menu: a parent has to stand before its
    // children, and no identifier may occur twice. An item without a parent is at the top level.
    for (const MenuItemInfo& item : items) {
        if (item.parent) {
            EXPECT_TRUE(seen.count(*item.parent)) << static_cast<int>(item.id);
        }
        EXPECT_TRUE(seen.insert(item.id).second);
    }
    EXPECT_STREQ(menuItemInfo(MenuItem::N10).caption, "Что далать на этой странице ? - F1");
    EXPECT_STREQ(menuItemInfo(MenuItem::N51).caption, "5.   Хит парад");
    EXPECT_STREQ(menuItemInfo(MenuItem::N4).shortcut, "Ctrl+S");
    EXPECT_STREQ(menuItemInfo(MenuItem::N6).shortcut, "Alt+F4");
    // A missing parent would be dereferenced here, so these items must stay below a submenu.
    EXPECT_EQ(*menuItemInfo(MenuItem::N19).parent, MenuItem::N11);
    EXPECT_EQ(*menuItemInfo(MenuItem::N12).parent, MenuItem::N31);
    // The review of the last game, in the game menu with a key no other item has.
    EXPECT_STREQ(menuItemInfo(MenuItem::N27).caption, "Разбор партии");
    EXPECT_EQ(*menuItemInfo(MenuItem::N27).parent, MenuItem::N11);
    for (const MenuItemInfo& item : items)
        if (item.id != MenuItem::N27) {
            EXPECT_STRNE(item.shortcut, menuItemInfo(MenuItem::N27).shortcut);
        }
}

TEST(FormKeyDown, EscOnlyWhileSubStateIsZeroAndF1OnEveryPage) {
    // Escape acts as SpeedButton1 only in sub-state 0, whatever the page, and is passed on in
    // sub-state 8. F1 still reaches N10 in sub-state 8 on page 51 and sub-state 1 on page 61, but
    // is passed on at page 0 in sub-state 3 and at page 103 in sub-state 2. Other keys are passed
    // on.
    struct Case {
        int subState, page;
        MainKey key;
        KeyAction action;
    } cases[] = {
        {0, 51, MainKey::Escape, KeyAction::SpeedButton1},
        {0, 51, MainKey::F1, KeyAction::N10},
        {8, 51, MainKey::Escape, KeyAction::PassOn},
        {8, 51, MainKey::F1, KeyAction::N10},
        {0, 0, MainKey::Escape, KeyAction::SpeedButton1},
        {0, 0, MainKey::F1, KeyAction::N10},
        {3, 0, MainKey::F1, KeyAction::PassOn},
        {2, 103, MainKey::F1, KeyAction::PassOn},
        {1, 61, MainKey::F1, KeyAction::N10},
        {0, 19, MainKey::Other, KeyAction::PassOn},
        {15, 12, MainKey::Other, KeyAction::PassOn},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormKeyDownAction(static_cast<SubState>(c.subState), ps(c.page), c.key), c.action)
            << c.subState << "/" << c.page;
}

TEST(Help, FileOfEachPage) {
    // The five level pages share one help text; the remaining menu pages below have a file each.
    for (int page : {19, 22, 32, 42, 52})
        EXPECT_EQ(HelpFileOfPage(ps(page)), "Igr1.txt");
    EXPECT_EQ(HelpFileOfPage(ps(21)), "Kom2.txt");
    EXPECT_EQ(HelpFileOfPage(ps(12)), "Po31.txt");
    EXPECT_EQ(HelpFileOfPage(ps(13)), "Po32.txt");
    EXPECT_EQ(HelpFileOfPage(ps(14)), "Po33.txt");
    EXPECT_EQ(HelpFileOfPage(ps(41)), "St4.txt");
    EXPECT_EQ(HelpFileOfPage(ps(51)), "Hit5.txt");
    EXPECT_EQ(HelpFileOfPage(ps(61)), "Obr6.txt");
    // States that are not menu pages have no help file, so the result must be tested before use.
    EXPECT_FALSE(HelpFileOfPage(ps(0)));
    EXPECT_FALSE(HelpFileOfPage(ps(101)));
}

// The rows of the page table: each menu item leads back to its row, and each help file is one
// the program ships.
TEST(PageTable, MenuItemsAndHelpFilesHold) {
    std::set<int> items;
    for (const PageRow& row : MenuPages()) {
        // The addresses are compared, not the contents: both lookups must return the row inside
        // the table itself, and a lookup that handed out a copy would fail.
        EXPECT_EQ(pageOfMenuItem(row.item), &row) << int(row.state);
        EXPECT_EQ(menuPage(row.state), &row) << int(row.state);
        // Two rows with the same item would leave one of them out of reach of the lookup by item.
        EXPECT_TRUE(items.insert(static_cast<int>(row.item)).second) << int(row.state);
        EXPECT_EQ(menuItemInfo(row.item).id, row.item);
        // VERMO_DATA_DIR comes from the build. A row with a misspelt file name fails here, before
        // a user presses F1 on that page.
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::path(VERMO_DATA_DIR) / row.helpFile))
            << row.helpFile;
    }
    EXPECT_EQ(pageOfMenuItem(MenuItem::N11), nullptr) << "a submenu enters no page";
    EXPECT_EQ(pageOfMenuItem(MenuItem::N23), nullptr) << "a command enters no page";
}

TEST(SearchPages, KindsAndLengthRanges) {
    auto crossword = SearchPageRulesOf(kPageSearchCrossword);
    auto combination = SearchPageRulesOf(kPageSearchCombination);
    auto anagram = SearchPageRulesOf(kPageSearchAnagram);
    // The results are dereferenced below, which is undefined for an empty one, so this check has
    // to be fatal.
    ASSERT_TRUE(crossword && combination && anagram);
    EXPECT_EQ(crossword->kind, SearchKind::Crossword);
    EXPECT_EQ(combination->kind, SearchKind::Combination);
    EXPECT_EQ(anagram->kind, SearchKind::Anagram);
    // The triples hold the shortest, the longest and the initial length. The upper limit of 14
    // agrees with the fourteen letter cells placed on the search pages; raising it alone would
    // leave letters without a cell.
    EXPECT_EQ((std::array{crossword->minLength, crossword->maxLength, crossword->initialLength}),
              (std::array{3, 14, 7}));
    EXPECT_EQ(
        (std::array{combination->minLength, combination->maxLength, combination->initialLength}),
        (std::array{2, 14, 4}));
    EXPECT_EQ((std::array{anagram->minLength, anagram->maxLength, anagram->initialLength}),
              (std::array{4, 14, 9}));
    // These pages place cells or lists too, but they are not searches by length and have no rules.
    EXPECT_FALSE(SearchPageRulesOf(kPageCombinations));
    EXPECT_FALSE(SearchPageRulesOf(kPageStatistics));
}

TEST(SpeedFigure, RoundsHalvesToEven) {
    // The expected values fit (end - start - 15) * 1000 / count. Here that is 1000 * 1000 / 400000
    // = 2.5, which goes to the even 2, while the next line has 3.5 and goes to 4. Ordinary
    // rounding would give 3 for the first.
    EXPECT_EQ(SpeedFigure(0, 1015, 400000), 2);
    EXPECT_EQ(SpeedFigure(0, 1415, 400000), 4);    // 3.5
    EXPECT_EQ(SpeedFigure(1000, 1010, 400000), 0); // -0.0125
    EXPECT_EQ(SpeedFigure(1000, 1005, 1000), -10);
    // The times are milliseconds of the day, and the difference is not wrapped at midnight: 500 -
    // 86399000 - 15 = -86398515, which gives about -215996.3.
    EXPECT_EQ(SpeedFigure(86399000, 500, 400000), -215996); // across midnight
    // A count of zero would be a division by zero, so there is no figure, and the text below is
    // empty.
    EXPECT_FALSE(SpeedFigure(0, 1000, 0));
    EXPECT_EQ(SpeedFigureText(0, 1015, 400000), "2 ед. - cкорость соображалки Вашего компьютера");
    // The offset counts bytes: the two Cyrillic letters before it take two bytes each in UTF-8,
    // which puts this letter at 10. A Cyrillic one would need two bytes and could not equal a
    // single one.
    EXPECT_EQ(SpeedFigureText(0, 1015, 400000).substr(10, 1), "c") << "a Latin c";
    EXPECT_EQ(SpeedFigureText(0, 1015, 0), "");
}

TEST(TimerBut, DispatchByState) {
    EXPECT_EQ(TimerButAction(ps(0)), TickAction::StartUp);
    for (int page : {19, 22, 32, 42, 52})
        EXPECT_EQ(TimerButAction(ps(page)), TickAction::GameTick);
    EXPECT_EQ(TimerButAction(ps(21)), TickAction::CombinationSearch);
    EXPECT_EQ(TimerButAction(ps(61)), TickAction::ShowControlList);
    EXPECT_EQ(TimerButAction(ps(100)), TickAction::SaveFullList);
    EXPECT_EQ(TimerButAction(ps(101)), TickAction::LoadFullList);
    // A state without timed work must give None, also when its number is unknown.
    for (int page : {12, 13, 14, 41, 51, 7, 106})
        EXPECT_EQ(TimerButAction(ps(page)), TickAction::None) << int(page);

    // The columns are the state, button2 and keepPending. The four states cover the four
    // combinations of the two flags, so neither flag alone tells which step is meant.
    const std::tuple<int, bool, bool> steps[] = {
        {102, true, true}, {103, true, false}, {104, false, false}, {105, false, true}};
    for (auto [page, button2, keep] : steps) {
        EXPECT_EQ(TimerButAction(ps(page)), TickAction::SettleControlWord);
        // The step is dereferenced next, so an empty result has to stop the test here.
        ASSERT_TRUE(SettleStepOf(ps(page)));
        EXPECT_EQ(SettleStepOf(ps(page))->button2, button2) << int(page);
        EXPECT_EQ(SettleStepOf(ps(page))->keepPending, keep) << int(page);
    }
    EXPECT_FALSE(SettleStepOf(ps(61)));
}

TEST(SmallRules, Panel1ClickAndHiddenHint) {
    // The decision hangs on the length of the panel text, not on its wording: 60 letters do not
    // end the program and 61 do. A new panel message longer than that would turn a click on it
    // into an exit.
    EXPECT_TRUE(Panel1ClickEndsProgram(
        "Пожалуйста, подождите немного.  Если надоело ждать - кликни здесь."));
    EXPECT_FALSE(Panel1ClickEndsProgram("Мастер думает..."));
    EXPECT_FALSE(Panel1ClickEndsProgram(std::string(60, 'x')));
    EXPECT_TRUE(Panel1ClickEndsProgram(std::string(61, 'x')));

    // This is the one accepted combination. The lines after it change a single flag each, the
    // fifth, the sixth and the second, and each change alone is enough to reject the press.
    EXPECT_TRUE(isHiddenHintPress(true, false, false, true, true, false));
    EXPECT_FALSE(isHiddenHintPress(true, false, false, true, false, false));
    EXPECT_FALSE(isHiddenHintPress(true, false, false, true, true, true));
    EXPECT_FALSE(isHiddenHintPress(true, true, false, true, true, false));
}

TEST(FontRefresh, ByPage) {
    // The two fonts have separate rules. Page 21 redraws the entry cells for both, but a search
    // page does so for the general font and runs the track bar handler for the field font.
    EXPECT_EQ(GeneralFontRefresh(ps(12)), FontRefresh::ShowEntryCells);
    EXPECT_EQ(GeneralFontRefresh(ps(21)), FontRefresh::ShowEntryCells);
    EXPECT_EQ(GeneralFontRefresh(ps(42)), FontRefresh::WordLine);
    // The statistics page is entered anew rather than redrawn in part.
    EXPECT_EQ(GeneralFontRefresh(ps(41)), FontRefresh::ReenterStatistics);
    EXPECT_EQ(GeneralFontRefresh(ps(51)), FontRefresh::None);
    EXPECT_EQ(FieldFontRefresh(ps(14)), FontRefresh::TrackBarChange);
    EXPECT_EQ(FieldFontRefresh(ps(21)), FontRefresh::ShowEntryCells);
    EXPECT_EQ(FieldFontRefresh(ps(19)), FontRefresh::None);
}

} // namespace
} // namespace vermo
