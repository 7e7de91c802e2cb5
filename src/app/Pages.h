// Pages: the page states and the table of the pages (menu item, status text, help file,
// disabled items, level), the main menu, the main window's key rules, the speed figure and
// the timer dispatch decision.
#pragma once

#include "app/Level.h"
#include "app/PageState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vermo {

// The level of a game page; nullopt for any other state.
std::optional<Level> LevelOfPage(PageState pageState);
// The game page of a level.
PageState PageOfLevel(Level level);
// Who plays against the player on a game page: the master on the five levels' pages.
Opponent OpponentOfPage(PageState pageState);

bool isGamePage(PageState pageState);   // 19, 22, 25, 26, 32, 42, 52
bool isSearchPage(PageState pageState); // 12, 13, 14
// The pages a menu item enters (12, 13, 14, 19, 21, 22, 25, 26, 32, 41, 42, 51, 52, 61).
bool isMenuPage(PageState pageState);

// The status text by PageState (also the entries under the menu commands' numbers);
// "НЕ ЗНАЮ." for any other value.
std::string PageStatusText(PageState pageState);
// "\"Вермо..Вермо\"  {{ " + text + " }}": the main window's caption of a page.
std::string PageCaption(const std::string& text);
// The caption at the creation of the main window.
inline constexpr const char* kInitialCaption = "Вермо ... Вермо 1.2.2.";
inline constexpr const char* kApplicationTitle = "Вермо";

// The main menu. Each item's value is its number.
enum class MenuItem : int {
    N1 = 1,
    N2,
    N3,
    N4,
    N5,
    N6,
    N7,
    N8,
    N9,
    N10,
    N11,
    N12,
    N13,
    N14,
    N15,
    N16,
    N17,
    N18,
    N19,
    N20,
    N21,
    N22,
    N23,
    N24,
    N25, // "Гроссмейстер"
    N26, // "Игра вдвоём"
    N27, // "Разбор партии": the review of the last finished game
    N31 = 31,
    N32 = 32,
    N41 = 41,
    N42 = 42,
    N51 = 51,
    N52 = 52,
    N61 = 61
};

struct MenuItemInfo {
    MenuItem id;
    std::optional<MenuItem> parent; // empty for the four menus of the bar
    const char* caption;            // exact, blanks included; N8 and N15 are replaced at start-up
    const char* shortcut;           // "F3", "Ctrl+S", "Alt+F4" or ""
    // The letter underlined in the caption (UTF-8): Alt with it, or it alone in an open menu,
    // chooses the item. N8's and N15's is in both of their captions.
    const char* mnemonic;
};

// The caption as a menu shows it, with "&" before the first occurrence of the mnemonic (and any
// "&" of the caption doubled); the caption unchanged when the letter is not in it.
std::string MnemonicCaption(std::string_view caption, std::string_view mnemonic);

// Every item in menu order (a parent before its children).
const std::vector<MenuItemInfo>& MainMenuItems();
const MenuItemInfo& menuItemInfo(MenuItem id);

// The pages a menu item enters, one row each: everything the shell needs to know of a page.
enum class PageKind { Game, Combinations, Search, Statistics, HitParade, WordControl };

enum class SearchKind { Crossword, Combination, Anagram };
// What a search page is: its kind and the range and first position of its length track bar.
struct SearchPageRules {
    SearchKind kind = SearchKind::Crossword;
    int minLength = 3;
    int maxLength = 14;
    int initialLength = 7;
};

struct PageRow {
    PageState state; // PageState
    MenuItem item;   // the menu item that enters the page
    PageKind kind;
    const char* statusText;         // Panel1 and the caption
    const char* helpFile;           // N10's text
    std::vector<MenuItem> disabled; // disabled at the entry, after RestoreMenus
    std::optional<Level> level;     // of a game page
    std::optional<SearchPageRules> search = std::nullopt; // of a search page
    Opponent opponent = Opponent::Master;                 // of a game page
};
// In the order of their PageState.
const std::vector<PageRow>& MenuPages();
// nullptr for a state that is no page.
const PageRow* menuPage(PageState state);
// The rules of page 12, 13 or 14; nullopt for any other state.
std::optional<SearchPageRules> SearchPageRulesOf(PageState pageState);
// The page a menu item enters; nullptr for a command or a submenu.
const PageRow* pageOfMenuItem(MenuItem item);

// The four menus of the bar that the busy mode and the start-up disable: N1, N2, N7, N9.
const std::vector<MenuItem>& TopMenus();
// The items RestoreMenus hides (N3, N4, N5); their shortcuts stay live while enabled.
const std::vector<MenuItem>& HiddenMenuItems();
// The items disabled at the entry of a page, after RestoreMenus has enabled them all;
// empty for a state that is no page.
std::vector<MenuItem> DisabledMenuItems(PageState pageState);

// FormKeyDown's rule: Esc runs SpeedButton1's action and F1 N10's while SubState is 0;
// otherwise F1 runs N10 on the menu pages; everything else passes to the focused control.
enum class MainKey { Escape, F1, Other };
enum class KeyAction { PassOn, SpeedButton1, N10 };
KeyAction FormKeyDownAction(SubState subState, PageState pageState, MainKey key);

// The key of SpeedButton 1..4 on every page ("Ctrl+1" …), as its hint shows it; empty for the
// others. The key presses the button as a click would, while it is shown and enabled.
std::string SpeedButtonKey(int number);
// The name a screen reader gives a speed button that the page has given no hint.
std::string SpeedButtonSpokenName(int number);

// N10's help file for the page; nullopt keeps the file last shown.
std::optional<std::string> HelpFileOfPage(PageState pageState);
inline constexpr const char* kHelpCaption = "Что делать на этой странице ?";

// Panel1Click ends the program only over a text longer than 60 characters (the waiting text of
// the export and the import).
bool Panel1ClickEndsProgram(const std::string& panelTextUtf8);

// The hidden hint: exactly the right button with Ctrl and Alt, without Shift.
bool isHiddenHintPress(bool rightButton, bool leftButton, bool middleButton, bool ctrl, bool alt,
                       bool shift);

// SpeedFigure = (t1 - t0 - 15) x 1000 / letters, rounded half to even; nullopt for 0 letters.
std::optional<long long> SpeedFigure(std::int32_t t0, std::int32_t t1, long long letters);
// Status panel 2 after the start-up: the figure and " ед. - cкорость соображалки Вашего
// компьютера" (Latin c); empty when no word was loaded (nothing was measured).
std::string SpeedFigureText(std::int32_t t0, std::int32_t t1, long long letters);

// What a tick of TimerBut runs, by PageState (TimerBut is disarmed first in every case).
enum class TickAction {
    None,              // 12, 13, 14, 41, 51 and any unknown value
    StartUp,           // 0
    GameTick,          // 19, 22, 32, 42, 52
    CombinationSearch, // 21
    ShowControlList,   // 61
    SaveFullList,      // 100
    LoadFullList,      // 101
    SettleControlWord, // 102..105
};
TickAction TimerButAction(PageState pageState);

// For 102..105: whether Button2 (102, 103) or Button1 (104, 105) was pressed, and keepPending
// (true for 102 and 105).
struct SettleStep {
    bool button2 = false;
    bool keepPending = false;
};
std::optional<SettleStep> SettleStepOf(PageState pageState);

// How a page is refreshed after a new general font (N17) or field font (N18).
enum class FontRefresh {
    None,
    ShowEntryCells,    // N17: 12, 13, 14, 21; N18: 21
    WordLine,          // N17 on a game page: AlignWordLine and PlaceWordLine
    ReenterStatistics, // N17 on 41: enter the statistics page again
    TrackBarChange,    // N18 on 12, 13, 14: TrackBar1's change action
};
FontRefresh GeneralFontRefresh(PageState pageState);
FontRefresh FieldFontRefresh(PageState pageState);

} // namespace vermo
