// Pages: page states, the main menu table, status texts and the main window's small rules.
#include "app/Pages.h"

#include "app/Layout.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <stdexcept>

namespace vermo {

namespace {

using M = MenuItem;
// The pages a menu item enters, one row each.
// clang-format off
const std::vector<PageRow> kPages = {
    // state, menu item, kind, status text (and caption);
    //     help file, items disabled at the entry,                           level
    //     (a search page: its kind and its length track bar: lowest, highest, first)
    {kPageSearchCrossword, M::N12, PageKind::Search, "Поиск слов для кроссворда",
         "Po31.txt", {M::N12, M::N4, M::N5, M::N15},                         std::nullopt,
         SearchPageRules{SearchKind::Crossword, 3, 14, 7}},
    {kPageSearchCombination, M::N13, PageKind::Search, "Поиск слов по сочетанию букв",
         "Po32.txt", {M::N13, M::N4, M::N5, M::N15},                         std::nullopt,
         SearchPageRules{SearchKind::Combination, 2, 14, 4}},
    {kPageSearchAnagram, M::N14, PageKind::Search, "Поиск слов по анаграмме",
         "Po33.txt", {M::N14, M::N4, M::N5, M::N15},                         std::nullopt,
         SearchPageRules{SearchKind::Anagram, 4, 14, 9}},
    {kPageGameEasiest, M::N19, PageKind::Game, "Игра в слова 1-й уровень (самый легкий)",
         "Igr1.txt", {M::N23, M::N24, M::N4, M::N5, M::N11},                 Level::Easiest},
    {kPageCombinations, M::N21, PageKind::Combinations, "Комбинации",
         "Kom2.txt", {M::N21, M::N4, M::N5, M::N15},                         std::nullopt},
    {kPageGameEasy, M::N22, PageKind::Game, "Игра в слова 2-й уровень (легкий)",
         "Igr1.txt", {M::N23, M::N24, M::N4, M::N5, M::N11},                 Level::Easy},
    {kPageGrandmaster, M::N25, PageKind::Game, "Игра в слова: Гроссмейстер",
         "Igr1.txt", {M::N23, M::N24, M::N4, M::N5, M::N11},                 std::nullopt,
         std::nullopt, Opponent::Grandmaster},
    {kPageTwoPlayers, M::N26, PageKind::Game, "Игра вдвоём",
         "Igr1.txt", {M::N23, M::N24, M::N4, M::N5, M::N11},                 std::nullopt,
         std::nullopt, Opponent::SecondPlayer},
    {kPageGameMedium, M::N32, PageKind::Game, "Игра в слова 3-й уровень (средний)",
         "Igr1.txt", {M::N23, M::N24, M::N4, M::N5, M::N11},                 Level::Medium},
    {kPageStatistics, M::N41, PageKind::Statistics, "Статистика слов",
         "St4.txt",  {M::N41, M::N4, M::N5, M::N15, M::N18},                 std::nullopt},
    {kPageGameHard, M::N42, PageKind::Game, "Игра в слова 4-й уровень (сложный)",
         "Igr1.txt", {M::N23, M::N24, M::N4, M::N5, M::N11},                 Level::Hard},
    {kPageHitParade, M::N51, PageKind::HitParade, "Хит парад. Лучшая десятка.",
         "Hit5.txt", {M::N51, M::N4, M::N5, M::N15, M::N18},                 std::nullopt},
    {kPageGameHardest, M::N52, PageKind::Game, "Игра в слова 5-й уровень (самый сложный)",
         "Igr1.txt", {M::N23, M::N24, M::N4, M::N5, M::N11},                 Level::Hardest},
    {kPageWordControl, M::N61, PageKind::WordControl, "Контроль за словами",
         "Obr6.txt", {M::N61, M::N4, M::N5, M::N15, M::N18, M::N23, M::N24}, std::nullopt},
};
// clang-format on

bool isKind(PageState ps, PageKind kind) {
    // A state without a row in kPages is of no kind, so the null test comes before the kind is
    // read. The start-up and the long steps 100..105 therefore answer false for every kind.
    const PageRow* row = menuPage(ps);
    return row && row->kind == kind;
}

} // namespace

// Hands out the table itself, not a copy, so pointers from menuPage and pageOfMenuItem point into
// the same rows.
const std::vector<PageRow>& MenuPages() {
    return kPages;
}

// Walks the rows and returns the address of the matching one. The table is constant and lives as
// long as the program, so the caller may keep the pointer but must test it for null.
const PageRow* menuPage(PageState state) {
    for (const PageRow& row : kPages)
        if (row.state == state)
            return &row;
    return nullptr;
}

// Same walk as menuPage, keyed by the menu item. An item stands in one row at most, so the first
// match is the only one; N11 and N31, which only open submenus, give nullptr.
const PageRow* pageOfMenuItem(MenuItem item) {
    for (const PageRow& row : kPages)
        if (row.item == item)
            return &row;
    return nullptr;
}

// Two cases end in nullopt: a state with no row, and a page whose row leaves the search field at
// its default.
std::optional<SearchPageRules> SearchPageRulesOf(PageState ps) {
    const PageRow* row = menuPage(ps);
    return row ? row->search : std::nullopt;
}

bool isGamePage(PageState ps) {
    return isKind(ps, PageKind::Game);
}

bool isSearchPage(PageState ps) {
    return isKind(ps, PageKind::Search);
}

bool isMenuPage(PageState ps) {
    return menuPage(ps) != nullptr;
}

// Nullopt does not mean "not a game page": the grandmaster and two-player pages are of the kind
// Game but carry no level. Ask isGamePage for that.
std::optional<Level> LevelOfPage(PageState ps) {
    const PageRow* row = menuPage(ps);
    return row ? row->level : std::nullopt;
}

// A state without a row, and a page that is no game, also answer Master, so the result means
// something only after isGamePage has said yes.
Opponent OpponentOfPage(PageState ps) {
    const PageRow* row = menuPage(ps);
    return row ? row->opponent : Opponent::Master;
}

// Compares an optional with a plain level; an empty optional equals no level, so rows without one
// are passed over. Level::Medium, for example, stops at the row of page 32. All five levels have a
// row, which leaves the start-up state for a value outside the enum.
PageState PageOfLevel(Level level) {
    for (const PageRow& row : kPages)
        if (row.level == level)
            return row.state;
    return kPageStartUp;
}

// The table is asked first and the switch only sees states without a row. Its bare numbers are
// those of menu commands, not pages: 8 is N8 and 15 is N15. A new page needs only its row in
// kPages to get its text here.
std::string PageStatusText(PageState ps) {
    if (const PageRow* row = menuPage(ps))
        return row->statusText;
    // The entries under the numbers of the commands that are no page.
    switch (ps) {
    case PageState{3}:
    case PageState{5}:
        return "Открыть F3";
    case PageState{4}:
        return "Сохранить Ctrl+S";
    case PageState{6}:
        return "ВЫХОД Alt+F4";
    case PageState{8}:
        return "Звук переключить";
    case PageState{10}:
        return "Что делать на странице: ";
    case PageState{15}:
        return "Определиться с вопросами";
    case PageState{16}:
        return "Несколько слов о программе";
    case PageState{17}:
        return "Изменить общий шрифт";
    case PageState{18}:
        return "Изменить шрифт поля";
    default:
        return "НЕ ЗНАЮ.";
    }
}

// The backslashes only escape the quotes: for "Комбинации" the caption reads "Вермо..Вермо" in
// quotes, two blanks, then {{ Комбинации }}.
std::string PageCaption(const std::string& text) {
    return "\"Вермо..Вермо\"  {{ " + text + " }}";
}

const std::vector<MenuItemInfo>& MainMenuItems() {
    using M = MenuItem;
    // Built on the first call and kept, so the references given out by menuItemInfo stay valid.
    // The order of the rows is the order in the menu, and a parent must stand before its children.
    static const std::vector<MenuItemInfo> items = {
        {M::N1, std::nullopt, "Файл", "", "Ф"},
        {M::N3, M::N1, "Открыть", "F3", "О"},
        {M::N4, M::N1, "Сохранить", "Ctrl+S", "С"},
        {M::N5, M::N1, "Сохранить как ...", "", "к"},
        {M::N23, M::N1, "Ваши новые слова", "", "В"},
        {M::N24, M::N1, "Пополнить список слов из файла", "", "П"},
        {M::N6, M::N1, "ВЫХОД", "Alt+F4", "Х"},
        {M::N2, std::nullopt, "Страница", "", "С"},
        {M::N11, M::N2, "1.  Игра в слова", "", "1"},
        {M::N19, M::N11, "1-й уровень (самый легкий)", "", "1"},
        {M::N22, M::N11, "2-й уровень (легкий)", "", "2"},
        {M::N32, M::N11, "3-й уровень (средний)", "", "3"},
        {M::N42, M::N11, "4-й уровень (сложный)", "", "4"},
        {M::N52, M::N11, "5-й уровень (самый сложный)", "", "5"},
        {M::N25, M::N11, "Гроссмейстер", "", "Г"},
        {M::N26, M::N11, "Игра вдвоём", "", "И"},
        {M::N27, M::N11, "Разбор партии", "F5", "Р"},
        {M::N21, M::N2, "2.  Комбинации", "", "2"},
        {M::N31, M::N2, "3.  Поиск слов", "", "3"},
        {M::N12, M::N31, "для кроссворда", "", "д"},
        {M::N13, M::N31, "по сочетанию букв", "", "с"},
        {M::N14, M::N31, "по анаграмме", "", "а"},
        {M::N41, M::N2, "4.  Статистика слов", "", "4"},
        {M::N51, M::N2, "5.   Хит парад", "", "5"},
        {M::N61, M::N2, "6.   Контроль за словами", "", "6"},
        {M::N7, std::nullopt, "Опции", "", "О"},
        {M::N8, M::N7, "Звук выключить", "", "у"},
        {M::N15, M::N7, "Вопросов не задавать", "", "в"},
        {M::N17, M::N7, "Изменить шрифт", "", "И"},
        {M::N18, M::N7, "Изменить шрифт поля", "", "п"},
        {M::N9, std::nullopt, "Справка", "", "р"},
        {M::N10, M::N9, "Что далать на этой странице ? - F1", "", "Ч"},
        {M::N16, M::N9, "О программе", "", "О"},
        {M::N20, M::N9, "Авторские права", "", "А"},
    };
    return items;
}

// Copies the caption byte by byte and puts the mark in on the way. UTF-8 text can be compared at
// every byte, because a whole letter never matches in the middle of another. The match is
// case-sensitive: "Сохранить как ..." with "к" gives "Сохранить &как ...".
std::string MnemonicCaption(std::string_view caption, std::string_view mnemonic) {
    std::string shown;
    // An empty mnemonic counts as already marked. Without this the empty string would match at the
    // first byte and put a stray "&" in front of the caption.
    bool marked = mnemonic.empty();
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Once marked is set, later occurrences of the letter are copied plainly, so one letter at
        // most is underlined.
        if (!marked && caption.substr(i, mnemonic.size()) == mnemonic) {
            shown += '&';
            marked = true;
        }
        // A literal "&" is doubled so that the menu shows it as a character and does not take it
        // for a mnemonic mark.
        if (caption[i] == '&')
            shown += '&';
        shown += caption[i];
    }
    return shown;
}

// Every value named in MenuItem has a row, so the exception is reached only by a number cast to
// the enum, or by a new item added there but not to MainMenuItems.
const MenuItemInfo& menuItemInfo(MenuItem id) {
    for (const MenuItemInfo& info : MainMenuItems())
        if (info.id == id)
            return info;
    throw std::out_of_range("no such menu item");
}

const std::vector<MenuItem>& TopMenus() {
    static const std::vector<MenuItem> menus = {MenuItem::N1, MenuItem::N2, MenuItem::N7,
                                                MenuItem::N9};
    return menus;
}

const std::vector<MenuItem>& HiddenMenuItems() {
    static const std::vector<MenuItem> items = {MenuItem::N3, MenuItem::N4, MenuItem::N5};
    return items;
}

// Returns a copy that the caller may change without touching the table.
std::vector<MenuItem> DisabledMenuItems(PageState ps) {
    const PageRow* row = menuPage(ps);
    return row ? row->disabled : std::vector<MenuItem>{};
}

// The idle test comes first: then both keys act on whatever state is shown, even one that is no
// page. While a command runs, Esc passes on.
KeyAction FormKeyDownAction(SubState subState, PageState pageState, MainKey key) {
    if (subState == kSubStateIdle) {
        if (key == MainKey::Escape)
            return KeyAction::SpeedButton1;
        if (key == MainKey::F1)
            return KeyAction::N10;
    }
    // Reached by F1 only when the window is not idle. With a command running on page 61 the help
    // still opens, but during step 101, which has no row, the key passes on.
    if (key == MainKey::F1 && isMenuPage(pageState))
        return KeyAction::N10;
    return KeyAction::PassOn;
}

// Number 2 gives "Ctrl+2"; 0, 5 or a negative number gives an empty text, which the caller must
// take as "no key".
std::string SpeedButtonKey(int number) {
    if (number < 1 || number > 4)
        return {};
    return "Ctrl+" + std::to_string(number);
}

std::string SpeedButtonSpokenName(int number) {
    return "Кнопка панели " + std::to_string(number);
}

std::optional<std::string> HelpFileOfPage(PageState ps) {
    if (const PageRow* row = menuPage(ps))
        return row->helpFile;
    return std::nullopt;
}

// The text is UTF-8, so characters are counted, not bytes: continuation bytes have 10 as their top
// two bits and are skipped. Forty Cyrillic letters take 80 bytes but count as 40, which ends
// nothing. Exactly 60 is not enough either; 61 is.
bool Panel1ClickEndsProgram(const std::string& text) {
    std::size_t chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++chars;
    return chars > 60;
}

// All six states must fit exactly, so one more button or Shift held down makes it an ordinary
// press.
bool isHiddenHintPress(bool rightButton, bool leftButton, bool middleButton, bool ctrl, bool alt,
                       bool shift) {
    return rightButton && !leftButton && !middleButton && ctrl && alt && !shift;
}

// Zero letters must be caught before the division. For t0 = 1000, t1 = 1515 and 2000 letters the
// result is (515 - 15) * 1000 / 2000 = 250. A difference below 15 gives a negative figure, or zero
// after rounding.
std::optional<long long> SpeedFigure(std::int32_t t0, std::int32_t t1, long long letters) {
    if (letters == 0)
        return std::nullopt;
    // t1 is widened to double before the subtraction, so two far-apart 32-bit times cannot
    // overflow.
    double figure = (static_cast<double>(t1) - t0 - 15) * 1000.0 / static_cast<double>(letters);
    return nearestEven(figure);
}

std::string SpeedFigureText(std::int32_t t0, std::int32_t t1, long long letters) {
    std::optional<long long> figure = SpeedFigure(t0, t1, letters);
    if (!figure)
        return {};
    return std::to_string(*figure) + " ед. - cкорость соображалки Вашего компьютера";
}

// The kind of the page decides first, so all game pages share one action and a new one needs no
// case here. Each PageKind returns from the inner switch; a new kind without a case would fall
// through to the second switch and end as None.
TickAction TimerButAction(PageState ps) {
    if (const PageRow* row = menuPage(ps)) {
        switch (row->kind) {
        case PageKind::Game:
            return TickAction::GameTick;
        case PageKind::Combinations:
            return TickAction::CombinationSearch;
        case PageKind::WordControl:
            return TickAction::ShowControlList;
        case PageKind::Search:
        case PageKind::Statistics:
        case PageKind::HitParade:
            return TickAction::None;
        }
    }
    // The start-up and the long steps of the word control are states of no page.
    switch (ps) {
    case kPageStartUp:
        return TickAction::StartUp;
    case kPageSaveFullList:
        return TickAction::SaveFullList;
    case kPageLoadFullList:
        return TickAction::LoadFullList;
    case kPageSettleButton2Keep:
    case kPageSettleButton2Drop:
    case kPageSettleButton1Drop:
    case kPageSettleButton1Keep:
        return TickAction::SettleControlWord;
    default:
        return TickAction::None;
    }
}

// The two flags are independent and each of the four states is one pairing of them. TimerButAction
// sends the same four states to SettleControlWord, so both switches must be changed together.
std::optional<SettleStep> SettleStepOf(PageState ps) {
    switch (ps) {
    case kPageSettleButton2Keep:
        return SettleStep{true, true};
    case kPageSettleButton2Drop:
        return SettleStep{true, false};
    case kPageSettleButton1Drop:
        return SettleStep{false, false};
    case kPageSettleButton1Keep:
        return SettleStep{false, true};
    default:
        return std::nullopt;
    }
}

// The search pages and the combinations page share one refresh here, while FieldFontRefresh tells
// them apart. The tests exclude each other, so their order does not matter.
FontRefresh GeneralFontRefresh(PageState ps) {
    if (isSearchPage(ps) || ps == kPageCombinations)
        return FontRefresh::ShowEntryCells;
    if (isGamePage(ps))
        return FontRefresh::WordLine;
    if (ps == kPageStatistics)
        return FontRefresh::ReenterStatistics;
    return FontRefresh::None;
}

// Game pages and the statistics page get None, as a new field font calls for no refresh there.
FontRefresh FieldFontRefresh(PageState ps) {
    if (isSearchPage(ps))
        return FontRefresh::TrackBarChange;
    if (ps == kPageCombinations)
        return FontRefresh::ShowEntryCells;
    return FontRefresh::None;
}

} // namespace vermo
