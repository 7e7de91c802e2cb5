// PageState and SubState: what the main window shows and what it is doing there, as types of
// their own so that neither passes for the other or for a plain number.
#pragma once

#include <cstdint>

namespace vermo {

// The page shown, or the step of a long command that TimerBut drives (the kPage… values).
enum class PageState : std::uint8_t {};

constexpr PageState kPageStartUp{0};
constexpr PageState kPageSearchCrossword{12};
constexpr PageState kPageSearchCombination{13};
constexpr PageState kPageSearchAnagram{14};
constexpr PageState kPageGameEasiest{19}; // "1-й уровень (самый легкий)", GameLevel 5
constexpr PageState kPageCombinations{21};
constexpr PageState kPageGameEasy{22};    // GameLevel 4
constexpr PageState kPageGrandmaster{25}; // "Гроссмейстер", no level of the hit parade
constexpr PageState kPageTwoPlayers{26};  // "Игра вдвоём"
constexpr PageState kPageGameMedium{32};  // GameLevel 3
constexpr PageState kPageStatistics{41};
constexpr PageState kPageGameHard{42}; // GameLevel 2
constexpr PageState kPageHitParade{51};
constexpr PageState kPageGameHardest{52}; // "5-й уровень (самый сложный)", GameLevel 1
constexpr PageState kPageWordControl{61};
constexpr PageState kPageSaveFullList{100};
constexpr PageState kPageLoadFullList{101};
constexpr PageState kPageSettleButton2Keep{102};
constexpr PageState kPageSettleButton2Drop{103};
constexpr PageState kPageSettleButton1Drop{104};
constexpr PageState kPageSettleButton1Keep{105};

// The window's errand on the page: idle, or the number of the menu command whose step or
// dialog runs; kSubStatePageMode while the page has a mode of its own chosen (the word
// control's list), which keeps Esc and F1 with the page as a command does.
enum class SubState : std::uint8_t {};

constexpr SubState kSubStateIdle{0};
constexpr SubState kSubStateOpen{3};
constexpr SubState kSubStateSave{4};
constexpr SubState kSubStateSaveAs{5};
constexpr SubState kSubStateExit{6};
constexpr SubState kSubStateSound{8};
constexpr SubState kSubStateQuestions{15};
constexpr SubState kSubStateFieldFont{18};
constexpr SubState kSubStatePageMode{61};

// The number behind a state, for messages and tests.
constexpr int number(PageState state) {
    return static_cast<int>(state);
}
constexpr int number(SubState state) {
    return static_cast<int>(state);
}

} // namespace vermo
