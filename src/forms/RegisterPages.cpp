// RegisterPages: the one place where the pages of the main window join the shell.
#include "forms/CombinationsPage.h"
#include "forms/FileCommands.h"
#include "forms/GamePage.h"
#include "forms/HitParadePage.h"
#include "forms/MainWindow.h"
#include "forms/SearchPage.h"
#include "forms/StatisticsPage.h"
#include "forms/WordControlPage.h"

namespace vermo::forms {

// Builds the page controllers, gives each to the shell together with the page states it serves,
// and binds three menu items to commands. A controller can stand behind several states: one
// GamePage takes seven, and one SearchPage takes the three search states. GamePage is made before
// CombinationsPage because the latter's constructor needs a reference to it.
void MainWindow::registerPages() {
    registerPage({kPageHitParade}, std::make_unique<HitParadePage>(*this, m_ui));
    auto game = std::make_unique<GamePage>(*this, m_ui);
    // Taken before std::move empties the pointer. The object keeps its address when ownership
    // moves, so CombinationsPage and the N27 commands can use it as long as the shell keeps the
    // page.
    GamePage& gamePage = *game;
    registerPage({kPageGameEasiest, kPageGameEasy, kPageGameMedium, kPageGameHard, kPageGameHardest,
                  kPageGrandmaster, kPageTwoPlayers},
                 std::move(game));
    registerPage({kPageCombinations}, std::make_unique<CombinationsPage>(*this, m_ui, gamePage));
    registerPage({kPageSearchCrossword, kPageSearchCombination, kPageSearchAnagram},
                 std::make_unique<SearchPage>(*this, m_ui));
    registerPage({kPageStatistics}, std::make_unique<StatisticsPage>(*this, m_ui));
    registerPage({kPageWordControl, kPageSaveFullList, kPageLoadFullList, kPageSettleButton2Keep,
                  kPageSettleButton2Drop, kPageSettleButton1Drop, kPageSettleButton1Keep},
                 std::make_unique<WordControlPage>(*this, m_ui));
    registerCommand(MenuItem::N23, [this] { N23Click(*this, m_ui); });
    registerCommand(MenuItem::N24, [this] { N24Click(*this, m_ui); });
    registerCommand(
        MenuItem::N27, [&gamePage] { gamePage.showReview(); },
        [&gamePage] { return gamePage.hasReview(); });
}

} // namespace vermo::forms
