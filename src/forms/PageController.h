// PageController: the seam through which a page of the main window (the game, the
// combinations, the search, the statistics, the hit parade, the word control) plugs into the
// shell.
//
// How a page joins:
//  - Write a class derived from PageController in its own file of src/forms and add one line
//    to MainWindow::registerPages (RegisterPages.cpp):
//        registerPage({19, 22, 32, 42, 52}, std::make_unique<GamePage>(*this, m_ui));
//    A state with a controller gets its menu item enabled (subject to the per-page table);
//    a menu item whose page has no controller stays disabled. File commands without a page
//    (N23 export, N24 import) register with registerCommand(MenuItem::N23, handler).
//  - enter(state) is the menu item's handler. It starts with window().beginPageEntry(state),
//    the common steps (menus restored and the page's items disabled, HidePageControls,
//    SubState 0, PageState, caption), shows its controls, calls window().FormResize() and ends
//    with window().beep() where the page beeps.
//  - tick(state) runs on a TimerBut tick while PageState is one of the page's states (TimerBut
//    is already disarmed). To get a tick: window().armTimerBut() (set PageState first with
//    window().setPageState when the state is to change).
//  - cellClick(n) for BitBtn[n] (n 1..25); speedButtonClick(n) for SpeedButton1..4; escape()
//    is Esc with SubState 0 (SpeedButton1's action, run even while the button is hidden or
//    disabled); keyDown(key, modifiers) gets every other key the main window sees first
//    (true: the page used it, it goes no further); trackBarChange for TrackBar1; afterLayout once
//    FormResize has placed the page's controls; fontsApplied after N17/N18 with the refresh rule of
//    app/Pages.h; wordTablesLoaded once the start-up has read the dictionary. Other control
//    signals (StringGrid1, ListBox1, Edit1, Button1, Button2) a page connects itself in its
//    constructor, acting only while window().isCurrentPage(this).
//  - The shared controls (forms/PageWidgets.h: BitBtn[1..25], StringGrid1, ListBox1,
//    SpeedButton[1..6], Panel1, Label1, Label2, ProgressBar1, TrackBar1, StaticText1,
//    Button1, Button2, Edit1, the timers, the dialogs) are private to MainWindow, which hands
//    the whole set to the page's constructor. A page copies the ones it shows into a private
//    struct Controls m_ui there, so that its header lists them; the status bar it sets through
//    window().setStatusText. The run-wide state is reached through window().runtime(),
//    settings(), wordTables(), pageState()/subState(), gameLevel(), gameSeconds(),
//    listSortedAlphabetically(), hitParade(); the board, its trace marks and the side to move
//    are the game's (GamePage::game()).
//  - Long steps: window().EnterBusyMode() / LeaveBusyMode(), enableTopMenus(); the host
//    (window().host(), a vermo::Host) shows messages, questions, text files and the progress
//    (placeProgressForLoad, showProgress, setProgress, hideProgress) and pumps events.
//  - window().N51Click() enters the hit parade page (the end of a game).
#pragma once

#include "app/PageState.h"

#include <Qt>

#include <cstdint>

namespace vermo::forms {

class MainWindow;

class PageController {
  public:
    explicit PageController(MainWindow& window) : m_window(window) {}
    virtual ~PageController() = default;
    PageController(const PageController&) = delete;
    PageController& operator=(const PageController&) = delete;

    // The menu item of the page (state is its PageState) was chosen.
    virtual void enter(PageState state) = 0;
    // A TimerBut tick in one of the page's states.
    virtual void tick(PageState state) { (void)state; }
    virtual void cellClick(int cell) { (void)cell; }
    virtual void speedButtonClick(int number) { (void)number; }
    virtual void escape() { speedButtonClick(1); }
    virtual bool keyDown(int key, Qt::KeyboardModifiers modifiers) {
        (void)key;
        (void)modifiers;
        return false;
    }
    virtual void trackBarChange(int position) { (void)position; }
    virtual void afterLayout() {}
    // After ApplyFonts of N17 (general) or N18 (field).
    virtual void fontsApplied(bool fieldFont) { (void)fieldFont; }
    // The start-up has read the dictionary into the word tables.
    virtual void wordTablesLoaded() {}

  protected:
    MainWindow& window() { return m_window; }
    const MainWindow& window() const { return m_window; }

  private:
    MainWindow& m_window;
};

} // namespace vermo::forms
