// MainWindow: the main window (TForm1) with its shared controls, the menu, the page state
// machine driven by TimerBut, the busy mode and the run-wide state of the program. The pages
// plug in through PageController (see PageController.h for the seam).
#pragma once

#include "app/Pages.h"
#include "app/Settings.h"
#include "forms/PageController.h"
#include "forms/PageWidgets.h"
#include "forms/QtHost.h"
#include "platform/Clock.h"
#include "platform/FileChange.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "results/HitParade.h"
#include "wordstore/WordTables.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;

namespace vermo {
struct LayoutInput;
struct MainLayout;
} // namespace vermo

namespace vermo::forms {

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // clock: the clock of the run (nullptr: the system's); directory: the working directory
    // whose files the program keeps. Runs FormCreate; the start-up comes with the first tick.
    explicit MainWindow(const Clock* clock = nullptr,
                        std::filesystem::path directory = std::filesystem::current_path());
    ~MainWindow() override;

    // The controls the pages share. Each page gets the set in its constructor; the window
    // tests read the controls through it.
    const SharedControls& controls() const { return m_ui; }

    // The three status panels (fixed-width labels of StatusBar1).
    QLabel* statusPanel(int index) const {
        return m_statusPanels.at(static_cast<std::size_t>(index));
    }
    void setStatusText(int panel, const QString& text);

    QAction* menuAction(MenuItem item) const;
    // An item's caption, with its underlined letter.
    void setItemCaption(MenuItem item, std::string_view caption);
    // An item's enabled state as the menu rules set it. Qt disables hidden actions, so the
    // hidden N3, N4 and N5 keep theirs here; their shortcuts follow it.
    bool itemEnabled(MenuItem item) const;
    void setItemEnabled(MenuItem item, bool enabled);

    // --- run-wide state ------------------------------------------------------------------
    // The level of the game page last entered (GameLevel).
    Level gameLevel() const { return m_gameLevel; }
    void setGameLevel(Level level) { m_gameLevel = level; }
    // The player's seconds in the running game (GameSeconds), counted by Timer2.
    int gameSeconds() const { return m_gameSeconds; }
    void setGameSeconds(int seconds) { m_gameSeconds = seconds; }
    // ListBox1 keeps itself in alphabetical order unless the order by length was chosen on a
    // search page; that choice holds on every page until switched back or a search page opens.
    bool listSortedAlphabetically() const { return m_listSorted; }
    void setListSortedAlphabetically(bool sorted) { m_listSorted = sorted; }

    Runtime& runtime() { return m_runtime; }
    Host& host() { return m_host; }
    QtHost& qtHost() { return m_host; }
    Settings& settings() { return m_settings; }
    WordTables& wordTables() { return m_wordTables; }
    HitParadeState& hitParade() { return m_hitParade; }
    Random& random() { return m_random; }
    const std::filesystem::path& directory() const { return m_runtime.directory; }

    PageState pageState() const { return m_pageState; }
    void setPageState(PageState state) { m_pageState = state; }
    SubState subState() const { return m_subState; }
    void setSubState(SubState state) { m_subState = state; }
    // The file the viewer shows on F1 (ViewerFileName).
    const std::string& viewerFileName() const { return m_viewerFileName; }
    // SpeedFigure of the start-up; nullopt before it or when no word was loaded.
    std::optional<long long> speedFigure() const { return m_speedFigure; }

    // --- the seam for the pages ----------------------------------------------------------
    void registerPage(std::initializer_list<PageState> states,
                      std::unique_ptr<PageController> controller);
    // A command of the menu that is no page; `available` (when given) tells whether its item
    // may be enabled now, and is asked again at every page entry.
    void registerCommand(MenuItem item, std::function<void()> handler,
                         std::function<bool()> available = {});
    PageController* pageFor(PageState state) const;
    bool isCurrentPage(const PageController* page) const { return pageFor(m_pageState) == page; }
    bool hasPage(PageState state) const { return pageFor(state) != nullptr; }
    bool hasCommand(MenuItem item) const { return m_commands.count(item) != 0; }

    // The common steps of a page entry: RestoreMenus and the page's disabled items,
    // HidePageControls, SubState 0, PageState, the caption.
    void beginPageEntry(PageState state);
    // Only the first two steps (a page set up again without being entered keeps SubState).
    void resetPage(PageState state);
    void armTimerBut();
    void beep();
    // Enables the four menus of the bar (N1, N2, N7, N9).
    void enableTopMenus(bool enabled = true);

    // --- handlers ------------------------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void FormResize();
    void TimerButTimer();
    void Timer1Timer();
    void Timer2Timer();
    void RestoreMenus();
    void HidePageControls();
    void EnterBusyMode();
    void LeaveBusyMode();
    bool busy() const { return m_busy; }
    void ApplyFonts();
    void N3Click();
    void N4Click();
    void N5Click();
    void N6Click();
    void N8Click();
    void N10Click();
    void N15Click();
    void N16Click();
    void N17Click();
    void N18Click();
    void N20Click();
    void N51Click();
    void TrackBar1Change();
    // The key rules of the main window; true when the key was used.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void Label2MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                         Qt::KeyboardModifiers modifiers);
    void Panel1Click();
    void BirthdayNotice();
    void OccasionalNotice();

    // Where a dictionary load shows its progress (by PageState).
    void placeProgressForLoad();

    // Ends the program once control is back in the event loop; from now on no handler
    // changes any state. A non-zero status (a start-up that cannot go on) is the process's
    // exit status.
    void endProgram(int exitStatus = 0);
    bool ending() const { return m_ending; }
    int exitStatus() const { return m_exitStatus; }
    // What happens when a long step goes on pumping events after the end was asked for: the
    // process ends there and then (tests put a harmless action in its place).
    void setImmediateExit(std::function<void()> exitNow) { m_exitNow = std::move(exitNow); }
    void exitNow() { m_exitNow(); }

    // The outer (frame) geometry as stored in the settings.
    QRect outerGeometry() const;
    void setOuterSize(int width, int height);

  signals:
    // Emitted once by endProgram; the program entry quits the event loop on it.
    void programEnding();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A key event of any control: the window's keys first (true: used up).
    bool keyEvent(QObject* watched, QKeyEvent& key);
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void createControls();
    void createPanel(); // Panel1 with the speed buttons and the word line
    void createCells();
    void createPageControls(); // the table, the list, the slider, the fields and buttons
    void createStatusBar();
    void createTimers();
    void createMenu();
    void registerPages();
    void startUpTick();
    void menuItemTriggered(MenuItem item);
    void enterPage(PageState state);
    void applyStoredGeometry(int left, int top, int width, int height);
    // FormResize's steps: what the layout rules need, the controls put where they say, the
    // window's outer geometry written to the settings.
    LayoutInput layoutInput() const;
    void placeControls(const MainLayout& layout);
    void storeGeometry();
    void settleFrame();
    // The window manager's minimum: the outer 450 × 350 less the frame as far as it is known.
    void hintMinimumSize();
    bool runShortcut(int key, Qt::KeyboardModifiers modifiers);
    // Ctrl+1 … Ctrl+4: SpeedButton1..4; true when the key was one of them.
    bool pressSpeedButton(int key, Qt::KeyboardModifiers modifiers);
    // F10 and Alt alone: the first menu of the bar that is enabled opens.
    void openMenuBar();
    bool shortcutLive(MenuItem item) const;
    // A registered command whose item may be enabled now.
    bool commandAvailable(MenuItem item) const;
    std::optional<MenuItem> parentOf(MenuItem item) const;
    void chooseFont(bool fieldFont);

    SharedControls m_ui;
    Level m_gameLevel = Level::Hardest;
    int m_gameSeconds = 0;
    bool m_listSorted = true;

    std::unique_ptr<SystemClock> m_systemClock;
    const Clock& m_clock;
    Random m_random;
    QtHost m_host;
    Runtime m_runtime;
    Settings m_settings;
    WordTables m_wordTables;
    HitParadeState m_hitParade;

    PageState m_pageState = kPageStartUp;
    SubState m_subState = kSubStateIdle;
    std::string m_viewerFileName;
    std::optional<long long> m_speedFigure;
    bool m_busy = false;
    bool m_altAlone = false; // Alt is down and no other key came since
    bool m_ending = false;
    int m_resizeDepth = 0;
    bool m_frameSettled = false;
    bool m_geometryWritten = false;
    // What the recovery of an interrupted change found, before any file was read; told by
    // the start-up check. Until it succeeds no file is written.
    Recovery m_recovery;
    std::array<int, 4> m_startGeometry{};

    std::function<void()> m_exitNow;
    int m_exitStatus = 0;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> m_statusPanels{};
    std::map<MenuItem, QAction*> m_actions;
    std::map<MenuItem, QMenu*> m_menus;
    std::map<MenuItem, bool> m_itemEnabled;
    std::vector<std::unique_ptr<PageController>> m_controllers;
    std::map<PageState, PageController*> m_pages;
    struct Command {
        std::function<void()> run;
        std::function<bool()> available;
    };
    std::map<MenuItem, Command> m_commands;
};

} // namespace vermo::forms
