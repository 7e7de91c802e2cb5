// MainWindow: creation, the TimerBut dispatch, the menu and keyboard, the busy mode, the
// options and the resize rules applied to the controls.
#include "forms/MainWindow.h"

#include "app/Layout.h"
#include "forms/CellButton.h"
#include "forms/FixedColours.h"
#include "forms/LetterChooser.h"
#include "forms/ModalShow.h"
#include "forms/PageControls.h"
#include "forms/Perespros.h"
#include "forms/ProgramOptions.h"
#include "forms/QtFonts.h"
#include "forms/TextAdapter.h"
#include "forms/TextPanel.h"
#include "forms/TxtFil.h"
#include "forms/WordListView.h"
#include "platform/DateTime.h"
#include "wordstore/IntegrityCheck.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QStringListModel>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

namespace vermo::forms {

namespace {

// Side of a speed button in pixels, used as width and height in createPanel and as the horizontal
// step in speedButtonDesignLeft.
constexpr int kSpeedButtonSize = 32;
// Has to be nonzero, because endProgram records a status only when it differs from 0.
constexpr int kStartFailedStatus = 1;

// The design places of SpeedButton1..6 in Panel1; pages may move and resize them.
int speedButtonDesignLeft(int number) {
    // Numbers start at 1 and the step is the button plus a gap of 4: button 1 stands at 4, button
    // 2 at 40, button 6 at 184.
    return 4 + (number - 1) * (kSpeedButtonSize + 4);
}

} // namespace

// A clock passed in is used as it is; without one the window makes its own SystemClock, which has
// to exist before m_clock is initialised from it.
MainWindow::MainWindow(const Clock* clock, std::filesystem::path directory)
    : m_systemClock(clock ? nullptr : std::make_unique<SystemClock>()),
      m_clock(clock ? *clock : *m_systemClock), m_random(),
      m_host(*this, m_ui), m_runtime{m_host, m_clock, m_random, std::move(directory)},
      m_exitNow([] { std::_Exit(0); }) {
    setWindowTitle(kInitialCaption);
    // FormCreate at the end works on the controls, the menu actions and the dialogs without
    // checking for null, so all of them are made before it is called.
    createControls();
    createMenu();
    // The dialogs exist before FormCreate runs, so that a failure it reports has its window.
    m_ui.Form2 = new LetterChooser(this);
    m_ui.perespros = new Perespros(this);
    m_ui.txtFil = new TxtFil(this);
    // The resize pass inside FormCreate already looks for the current page's controller, and
    // RestoreMenus judges by the registered pages what the menus offer, so registration precedes
    // both.
    registerPages();
    // The one filter of the window: it sees the events of every control, so no control gets
    // one of its own (an event would run its handler twice).
    qApp->installEventFilter(this);
    // This ends by starting TimerBut; the data files are therefore checked and the words loaded
    // from the event loop, not inside the constructor.
    FormCreate();
}

MainWindow::~MainWindow() {
    // Done first, so that events sent while the controls are being torn down no longer reach
    // handlers that use them.
    qApp->removeEventFilter(this);
    // The pages, whose lists ListBox1 may show, go before the controls do.
    m_ui.ListBox1->showNoList();
}

// --- controls -----------------------------------------------------------------------------

// In this order, which is the order of the controls' stacking on the client.
void MainWindow::createControls() {
    m_ui.client = new QWidget(this);
    // Without tracking, Qt reports moves only while a button is held, and eventFilter needs plain
    // moves to stop Timer1. The cells get the same setting.
    m_ui.client->setMouseTracking(true);
    setCentralWidget(m_ui.client);
    createPanel();
    createCells();
    createPageControls();
    createStatusBar();
    createTimers();
}

// Builds the top panel. All six speed buttons start hidden, and the first four are wired to the
// page; HidePageControls and the busy mode likewise handle just 1 to 4.
void MainWindow::createPanel() {
    m_ui.Panel1 = new TextPanel(m_ui.client);
    for (int n = 1; n <= 6; ++n) {
        auto* button = new QToolButton(m_ui.Panel1);
        button->setGeometry(speedButtonDesignLeft(n), 4, kSpeedButtonSize, kSpeedButtonSize);
        button->setAutoRaise(false);
        // Like the cells, a speed button is worked by the mouse only: a key the window does not
        // use (Space, Enter) must not press a button the user did not aim at.
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        numberSpeedButton(*button, n);
        if (n <= 4)
            connect(button, &QToolButton::clicked, this, [this, n] {
                // Once endProgram has run, a click still on its way must not start page work.
                if (m_ending)
                    return;
                // The page is looked up at the click, not when the button is made, so one
                // connection serves whichever page is current.
                if (PageController* page = pageFor(m_pageState))
                    page->speedButtonClick(n);
            });
        m_ui.SpeedButton[static_cast<std::size_t>(n)] = button;
    }
    // Labels show words and names from files: never read as rich text.
    m_ui.Label1 = new QLabel(m_ui.Panel1);
    m_ui.Label1->setTextFormat(Qt::PlainText);
    m_ui.Label2 = new QLabel(m_ui.Panel1);
    m_ui.Label2->setTextFormat(Qt::PlainText);
}

// Makes the 25 cells at indexes 1 to 25 of BitBtn. Index 0 is not filled, which is why loops and
// searches over the array start at 1. A click goes to the page that is current at that moment,
// with the cell's number.
void MainWindow::createCells() {
    for (int n = 1; n <= 25; ++n) {
        auto* button = new CellButton(m_ui.client);
        button->setMouseTracking(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, n] {
            if (m_ending)
                return;
            if (PageController* page = pageFor(m_pageState))
                page->cellClick(n);
        });
        m_ui.BitBtn[static_cast<std::size_t>(n)] = button;
    }
}

// Makes the controls that the pages share. They get no place here: placeControls sets their
// geometry from the computed layout, and HidePageControls hides them between pages.
void MainWindow::createPageControls() {
    m_ui.StringGrid1 = new QTableWidget(m_ui.client);
    m_ui.StringGrid1->horizontalHeader()->hide();
    m_ui.StringGrid1->verticalHeader()->hide();
    // Qt otherwise holds rows and columns to a minimum taken from the style and font, which could
    // override the narrow sizes that placeControls sets.
    m_ui.StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
    m_ui.StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    m_ui.StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A text wider than its cell is cut at the edge, not shortened with dots: narrow columns
    // such as "Очки" stay readable.
    m_ui.StringGrid1->setTextElideMode(Qt::ElideNone);
    m_ui.StringGrid1->setWordWrap(false);
    m_ui.ListBox1 = new WordListView(m_ui.client);
    m_ui.ListBox1->setAccessibleName("Список слов");
    m_ui.ProgressBar1 = new QProgressBar(m_ui.client);
    m_ui.ProgressBar1->setTextVisible(false);
    m_ui.ProgressBar1->setAccessibleName("Ход работы");
    m_ui.TrackBar1 = new QSlider(m_ui.client);
    m_ui.TrackBar1->setAccessibleName("Ползунок");
    orientTrackBar(*m_ui.TrackBar1, Qt::Vertical);
    m_ui.TrackBar1->setTickPosition(QSlider::TicksBothSides);
    // A click beside the handle or a page key then moves the slider by one value instead of Qt's
    // default of ten.
    m_ui.TrackBar1->setPageStep(1);
    // The signal also fires when code changes the value, so a page that sets the slider itself
    // gets trackBarChange as well.
    connect(m_ui.TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    m_ui.StaticText1 = new QLabel(m_ui.client);
    m_ui.StaticText1->setTextFormat(Qt::PlainText);
    m_ui.StaticText1->setFrameShape(QFrame::Panel);
    m_ui.StaticText1->setFrameShadow(QFrame::Sunken);
    m_ui.StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ui.StaticText1->setWordWrap(true);
    m_ui.Button1 = new QPushButton(m_ui.client);
    m_ui.Button2 = new QPushButton(m_ui.client);
    m_ui.Edit1 = new QLineEdit(m_ui.client);
    m_ui.Edit1->setAccessibleName("Поле ввода");
    // Its design height; the search pages keep the height it has, the word control page sets
    // its own.
    m_ui.Edit1->resize(m_ui.Edit1->width(), kEdit1DesignHeight);
}

// Builds the status bar out of fixed-width labels. setStatusText writes to them by index, and
// placeControls later replaces the design width with the computed ones.
void MainWindow::createStatusBar() {
    StatusBar1 = new QStatusBar(m_ui.client);
    StatusBar1->setSizeGripEnabled(false);
    for (std::size_t i = 0; i < m_statusPanels.size(); ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setFixedWidth(kStatusPanelDesignWidth);
        // Panel 0 shows the running seconds from Timer2Timer and is centred; the others hold text
        // that starts at the left.
        panel->setAlignment((i == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        // Permanent widgets are not covered by the temporary messages a QStatusBar can show.
        StatusBar1->addPermanentWidget(panel, i == 2 ? 1 : 0);
        m_statusPanels[i] = panel;
    }
}

// Sets up the three timers without starting them. TimerBut is repeating by type but works as a
// single shot, since TimerButTimer stops it on every tick and armTimerBut has to start it again.
void MainWindow::createTimers() {
    m_ui.TimerBut = new QTimer(this);
    m_ui.TimerBut->setInterval(100);
    connect(m_ui.TimerBut, &QTimer::timeout, this, &MainWindow::TimerButTimer);
    m_ui.Timer1 = new QTimer(this);
    m_ui.Timer1->setInterval(500);
    connect(m_ui.Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    m_ui.Timer2 = new QTimer(this);
    m_ui.Timer2->setInterval(1000);
    connect(m_ui.Timer2, &QTimer::timeout, this, &MainWindow::Timer2Timer);
}

// Builds the menu from the MainMenuItems table in two passes: the first finds which items have
// children, the second makes a QMenu for those and a plain action for the rest. The actions are
// kept in m_actions for later changes of state and caption.
void MainWindow::createMenu() {
    std::map<MenuItem, bool> hasChildren;
    for (const MenuItemInfo& info : MainMenuItems())
        if (info.parent)
            hasChildren[*info.parent] = true;

    // The table must list a parent before its children, because m_menus.at throws when the
    // parent's menu has not been made yet.
    for (const MenuItemInfo& info : MainMenuItems()) {
        QString caption = qs(MnemonicCaption(info.caption, info.mnemonic));
        QAction* action = nullptr;
        if (hasChildren[info.id]) {
            QMenu* menu = info.parent ? m_menus.at(*info.parent)->addMenu(caption)
                                      : menuBar()->addMenu(caption);
            m_menus[info.id] = menu;
            action = menu->menuAction();
        } else {
            // An item without children must name a parent, as the optional is read here without a
            // test; a top-level entry therefore needs at least one child.
            action = m_menus.at(*info.parent)->addAction(caption);
            MenuItem id = info.id;
            connect(action, &QAction::triggered, this, [this, id] { menuItemTriggered(id); });
            if (*info.shortcut) {
                // Shown in the menu; the keys themselves are run by the keyboard handler, which
                // also serves the hidden items.
                action->setShortcut(QKeySequence(QString::fromUtf8(info.shortcut)));
                // Qt's own handling of the shortcut is narrowed to the menu widget, so that the
                // key does not run the command a second time beside runShortcut.
                action->setShortcutContext(Qt::WidgetShortcut);
            }
        }
        m_actions[info.id] = action;
    }
}

// Null for an item that is not in the table. The setters below use the result unchecked, so they
// must be given items from the menu table.
QAction* MainWindow::menuAction(MenuItem item) const {
    auto it = m_actions.find(item);
    return it == m_actions.end() ? nullptr : it->second;
}

// Prefers the state last asked for over the action's own: Qt reports an invisible action as
// disabled, which would kill the keys of the hidden items. The action is asked only if
// setItemEnabled was never called for the item.
bool MainWindow::itemEnabled(MenuItem item) const {
    auto it = m_itemEnabled.find(item);
    return it == m_itemEnabled.end() ? menuAction(item)->isEnabled() : it->second;
}

void MainWindow::setItemEnabled(MenuItem item, bool enabled) {
    // Recorded beside the action so that itemEnabled can still answer once the item is hidden.
    m_itemEnabled[item] = enabled;
    menuAction(item)->setEnabled(enabled);
}

// The mnemonic letter comes from the table again, so a caption that changes at run time, such as
// the sound item's, keeps its access key.
void MainWindow::setItemCaption(MenuItem item, std::string_view caption) {
    menuAction(item)->setText(qs(MnemonicCaption(caption, menuItemInfo(item).mnemonic)));
}

std::optional<MenuItem> MainWindow::parentOf(MenuItem item) const {
    return menuItemInfo(item).parent;
}

void MainWindow::setStatusText(int panel, const QString& text) {
    statusPanel(panel)->setText(text);
}

// --- the seam -----------------------------------------------------------------------------

void MainWindow::registerPage(std::initializer_list<PageState> states,
                              std::unique_ptr<PageController> controller) {
    // One controller can serve several states. m_pages holds plain pointers, while m_controllers
    // owns the object.
    for (PageState state : states)
        m_pages[state] = controller.get();
    // Comes after the loop, because the move empties the local pointer. The controller itself
    // stays at its address when the vector grows, so the pointers in m_pages remain valid.
    m_controllers.push_back(std::move(controller));
}

void MainWindow::registerCommand(MenuItem item, std::function<void()> handler,
                                 std::function<bool()> available) {
    // Registering an item again replaces its earlier command. An empty availability function
    // counts as available, as commandAvailable shows.
    m_commands[item] = {std::move(handler), std::move(available)};
}

// Null for a state without a controller, as can happen during start-up; callers test the result
// before using it.
PageController* MainWindow::pageFor(PageState state) const {
    auto it = m_pages.find(state);
    return it == m_pages.end() ? nullptr : it->second;
}

// Brings menus and controls to a neutral state for the given page. RestoreMenus has to come first,
// since it sets the state of all items and would undo the page's disabled ones. TimerBut ends up
// stopped, so a page that needs ticks arms it afterwards.
void MainWindow::resetPage(PageState state) {
    RestoreMenus();
    for (MenuItem item : DisabledMenuItems(state))
        setItemEnabled(item, false);
    HidePageControls();
}

// The common beginning of a page's entry. The reset works from the argument and not from
// m_pageState, which changes only after the old page's controls are hidden.
void MainWindow::beginPageEntry(PageState state) {
    resetPage(state);
    m_subState = kSubStateIdle;
    m_pageState = state;
    setWindowTitle(qs(PageCaption(PageStatusText(state))));
}

// Asks for one tick of the current page, about 100 ms from now. Calling it again before the tick
// starts the wait anew, and after endProgram it does nothing.
void MainWindow::armTimerBut() {
    if (!m_ending)
        m_ui.TimerBut->start();
}

void MainWindow::beep() {
    SoundBeep(m_settings, m_host);
}

void MainWindow::enableTopMenus(bool enabled) {
    for (MenuItem item : TopMenus())
        setItemEnabled(item, enabled);
}

// --- creation and the state machine ---------------------------------------------------------

void MainWindow::FormCreate() {
    // A change that a kill cut short is completed first: the settings may be one of its files.
    m_recovery = recoverFileChanges(directory());
    // If the recovery failed, the stored settings are not read and the defaults apply.
    // storeGeometry tests the same status, so those defaults do not overwrite the file.
    m_settings = m_recovery.status ? ReadSettings(directory(), m_host) : DefaultSettings();
    // Copies first: every size change rewrites the settings with the window's geometry.
    Rect stored{m_settings.left, m_settings.top, m_settings.width, m_settings.height};
    Rect area;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The area covers all screens of the virtual desktop, so a window last left on a second
        // monitor can come back there.
        QRect available = screen->availableVirtualGeometry();
        area = {available.x(), available.y(), available.width(), available.height()};
    }
    Rect fitted = FitOnScreen(stored, area);
    // Kept apart from m_settings, which the resize handler overwrites; settleFrame needs these
    // values again once the window frame is known.
    m_startGeometry = {fitted.left, fitted.top, fitted.width, fitted.height};
    applyStoredGeometry(m_startGeometry[0], m_startGeometry[1], m_startGeometry[2],
                        m_startGeometry[3]);
    // Precedes the busy mode and the waiting text, because it clears the text of Panel1 and stops
    // TimerBut.
    HidePageControls();
    // The busy mode lasts until startUpTick has loaded the words and calls LeaveBusyMode.
    EnterBusyMode();
    ApplyFonts();
    setItemCaption(MenuItem::N8, SoundMenuCaption(m_settings.SoundOn));
    setItemCaption(MenuItem::N15, QuestionMenuCaption(m_settings.AskEachWord));
    m_ui.Panel1->setText("Подождите...");
    // TimerButAction picks the start-up work by this state, so it is set before the timer is
    // started below.
    m_pageState = kPageStartUp;
    m_subState = kSubStateIdle;
    m_gameLevel = Level::Hardest;
    m_hitParade.HitPlace = 0;
    m_ui.Timer1->stop();
    m_ui.Timer2->stop();
    // The last step: the first tick leads to startUpTick once the event loop runs.
    m_ui.TimerBut->start();
}

// Takes the outer size, frame included. On a visible window the resize and move events run the
// layout, so the direct call is for the hidden window at creation.
void MainWindow::applyStoredGeometry(int left, int top, int width, int height) {
    setOuterSize(width, height);
    move(left, top);
    // A hidden window gets no resize events; the handler runs once for the new geometry.
    if (!isVisible())
        FormResize();
}

// Runs whenever the window becomes active and also when the letter chooser closes, so the random
// sequence starts afresh from the clock at these moments.
void MainWindow::FormActivate() {
    m_random.seedFromClock(m_clock);
}

void MainWindow::TimerButTimer() {
    // Stopped before the dispatch: a tick that calls armTimerBut gets its next tick, and a long
    // one is not entered again by the timer.
    m_ui.TimerBut->stop();
    if (m_ending)
        return;
    switch (TimerButAction(m_pageState)) {
    case TickAction::None:
        return;
    case TickAction::StartUp:
        startUpTick();
        return;
    default:
        if (PageController* page = pageFor(m_pageState))
            page->tick(m_pageState);
        return;
    }
}

// The work of the first tick: check the files, load the words, tell the pages, then open the first
// page. Both ways of failing end the program with the failure status.
void MainWindow::startUpTick() {
    // Without its files the program cannot go on: it ends after the message, as a failure.
    if (!CheckDataFiles(directory(), m_host, shippedFilesFolder(), &m_recovery)) {
        endProgram(kStartFailedStatus);
        return;
    }
    // The window may have been closed while the check was showing something, so the state is
    // looked at again before going on; the same test follows the loading.
    if (m_ending)
        return;
    enableTopMenus(false);
    m_ui.Panel1->setText("Подождите...");
    // The two time readings enclose the loading alone, so the speed figure does not include the
    // file check or the pages' preparation.
    std::int32_t t0 = MillisecondsOfDay(m_clock);
    if (!LoadWordTables(m_wordTables, m_runtime.file(kWorkingDictionary), m_host)) {
        endProgram(kStartFailedStatus);
        return;
    }
    if (m_ending)
        return;
    std::int32_t t1 = MillisecondsOfDay(m_clock);
    // All controllers hear of the tables before any page is entered, so that the first page does
    // not meet a controller that still lacks the words.
    for (const auto& page : m_controllers)
        page->wordTablesLoaded();
    enableTopMenus(true);
    LeaveBusyMode();
    // Opens the hit parade page. It comes after the menus are switched on, since a page's entry
    // disables the items it does not offer and enabling them later could undo that.
    N51Click();
    long long letters = m_wordTables.totalLetters();
    m_speedFigure = SpeedFigure(t0, t1, letters);
    // Panel 2 keeps this figure across page changes, because HidePageControls clears just panel 0.
    setStatusText(2, qs(SpeedFigureText(t0, t1, letters)));
}

// Counts one second of the game per tick. The count stands still while the window is minimised, so
// a minimised game loses no time.
void MainWindow::Timer2Timer() {
    if (m_ending || isMinimized())
        return;
    ++m_gameSeconds;
    setStatusText(0, QString::number(m_gameSeconds));
}

// Beeps on each half-second tick once the count has reached 2 and sound is on. A mouse move over
// the client or a cell stops the timer in eventFilter, which silences it.
void MainWindow::Timer1Timer() {
    if (m_ending)
        return;
    if (m_gameSeconds > 1 && m_settings.SoundOn)
        m_host.beep();
}

// Starts the end of the program; calling it again is allowed. The signal goes out once, but a
// nonzero status is recorded even when the end has already begun: endProgram() followed by
// endProgram(1) leaves status 1, and a later endProgram() does not reset it.
void MainWindow::endProgram(int exitStatus) {
    if (exitStatus != 0)
        m_exitStatus = exitStatus;
    if (m_ending)
        return;
    // Set before the signal, so that handlers running because of it already see the window as
    // ending.
    m_ending = true;
    m_ui.TimerBut->stop();
    m_ui.Timer1->stop();
    m_ui.Timer2->stop();
    emit programEnding();
}

// --- pages and menus ----------------------------------------------------------------------

void MainWindow::RestoreMenus() {
    // True if at least one registered page is of this kind. The menus N11 and N31 depend on it, so
    // neither can be opened when it would lead to no page.
    auto anyPageOf = [this](PageKind kind) {
        for (const PageRow& row : MenuPages())
            if (row.kind == kind && hasPage(row.state))
                return true;
        return false;
    };
    for (const MenuItemInfo& info : MainMenuItems()) {
        // Items tied to neither a page nor one of the conditions below stay enabled, among them
        // the window's own commands.
        bool built = true;
        if (const PageRow* row = pageOfMenuItem(info.id))
            built = hasPage(row->state);
        else if (info.id == MenuItem::N23 || info.id == MenuItem::N24 || info.id == MenuItem::N27)
            built = commandAvailable(info.id);
        else if (info.id == MenuItem::N11)
            built = anyPageOf(PageKind::Game);
        else if (info.id == MenuItem::N31)
            built = anyPageOf(PageKind::Search);
        setItemEnabled(info.id, built);
    }
    // Hiding does not touch the state recorded by setItemEnabled, so the shortcut of a hidden item
    // can still work.
    for (MenuItem item : HiddenMenuItems())
        menuAction(item)->setVisible(false);
}

// Hides the shared controls and takes back what a page may have changed in them, such as cell
// looks, hints, scroll bars and the list's view mode, so that none of it shows on the next page.
// Whether a control is enabled is not changed here.
void MainWindow::HidePageControls() {
    for (int n = 1; n <= 25; ++n) {
        CellButton* cell = m_ui.BitBtn[static_cast<std::size_t>(n)];
        cell->hide();
        cell->setLook(std::nullopt);
        cell->setKeyboardFrame(false);
    }
    m_ui.StringGrid1->hide();
    m_ui.StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int n = 1; n <= 4; ++n) {
        QToolButton* button = m_ui.SpeedButton[static_cast<std::size_t>(n)];
        button->hide();
        setSpeedButtonHint(*button, QString());
    }
    m_ui.ListBox1->hide();
    m_ui.ListBox1->setViewMode(QListView::ListMode);
    m_ui.ListBox1->setFlow(QListView::TopToBottom);
    m_ui.ListBox1->setWrapping(false);
    // The list returns to its white background, in case the previous page coloured it.
    setFixedBackground(*m_ui.ListBox1, QPalette::Base, Qt::white);
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_ui.ProgressBar1, m_ui.StaticText1, m_ui.TrackBar1, m_ui.Label1, m_ui.Label2,
             m_ui.Button1, m_ui.Button2, m_ui.Edit1})
        control->hide();
    // The labels' names are their texts again until a page names them.
    for (QLabel* label : {m_ui.Label1, m_ui.Label2})
        setSpoken(*label, QString());
    // Ticks still due belong to the page being left. Timer2 is not stopped here.
    m_ui.Timer1->stop();
    m_ui.TimerBut->stop();
    m_ui.Panel1->setText(QString());
    setStatusText(0, QString());
}

// Shows the wait cursor and blocks menus, speed buttons, grid and cells while the program works.
// The cursor is set on the controls one by one, because a widget with a cursor of its own does not
// take over the window's.
void MainWindow::EnterBusyMode() {
    m_busy = true;
    setCursor(Qt::WaitCursor);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_ui.Panel1, m_ui.StringGrid1, m_ui.ProgressBar1,
                                         StatusBar1, m_ui.Label1, m_ui.Label2, m_ui.ListBox1})
        control->setCursor(Qt::WaitCursor);
    for (int n = 1; n <= 4; ++n)
        m_ui.SpeedButton[static_cast<std::size_t>(n)]->setCursor(Qt::WaitCursor);
    for (int n = 1; n <= 25; ++n)
        m_ui.BitBtn[static_cast<std::size_t>(n)]->setCursor(Qt::WaitCursor);
    beep();
    enableTopMenus(false);
    for (int n = 1; n <= 4; ++n)
        m_ui.SpeedButton[static_cast<std::size_t>(n)]->setEnabled(false);
    m_ui.StringGrid1->setEnabled(false);
    // No cell takes a click until the page gives them back.
    for (int n = 1; n <= 25; ++n)
        m_ui.BitBtn[static_cast<std::size_t>(n)]->setEnabled(false);
}

// Takes back only the flag and the cursors. Menus, speed buttons, grid and cells remain disabled
// until the caller or the page enables them, as startUpTick does with the top menus.
void MainWindow::LeaveBusyMode() {
    m_busy = false;
    unsetCursor();
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_ui.Panel1, m_ui.StringGrid1, m_ui.ProgressBar1,
                                         StatusBar1, m_ui.Label1, m_ui.Label2, m_ui.ListBox1})
        control->unsetCursor();
    for (int n = 1; n <= 4; ++n)
        m_ui.SpeedButton[static_cast<std::size_t>(n)]->unsetCursor();
    for (int n = 1; n <= 25; ++n)
        m_ui.BitBtn[static_cast<std::size_t>(n)]->unsetCursor();
}

// Runs a menu item, whether it comes from the mouse or from runShortcut. A page item enters its
// page; otherwise a registered command is tried, then the window's own table. A registered command
// therefore takes precedence over the window's own for the same item, and an item found nowhere
// does nothing.
void MainWindow::menuItemTriggered(MenuItem item) {
    if (m_ending)
        return;
    if (const PageRow* row = pageOfMenuItem(item)) {
        enterPage(row->state);
        return;
    }
    if (auto command = m_commands.find(item); command != m_commands.end()) {
        command->second.run();
        return;
    }
    // The window's own commands.
    using M = MenuItem;
    static const std::map<MenuItem, void (MainWindow::*)()> kOwnCommands = {
        {M::N3, &MainWindow::N3Click},   {M::N4, &MainWindow::N4Click},
        {M::N5, &MainWindow::N5Click},   {M::N6, &MainWindow::N6Click},
        {M::N8, &MainWindow::N8Click},   {M::N10, &MainWindow::N10Click},
        {M::N15, &MainWindow::N15Click}, {M::N16, &MainWindow::N16Click},
        {M::N17, &MainWindow::N17Click}, {M::N18, &MainWindow::N18Click},
        {M::N20, &MainWindow::N20Click},
    };
    if (auto own = kOwnCommands.find(item); own != kOwnCommands.end())
        (this->*own->second)();
}

// A state without a controller is ignored, and the current page stays.
void MainWindow::enterPage(PageState state) {
    if (PageController* page = pageFor(state))
        page->enter(state);
}

// Marks the choice in m_subState, which FormKeyDown later hands to FormKeyDownAction, and puts the
// page's own status text back into the panel. N4Click and N5Click work the same way with their own
// marks.
void MainWindow::N3Click() {
    m_subState = kSubStateOpen;
    m_ui.Panel1->setText(qs(PageStatusText(m_pageState)));
}

void MainWindow::N4Click() {
    m_subState = kSubStateSave;
    m_ui.Panel1->setText(qs(PageStatusText(m_pageState)));
}

void MainWindow::N5Click() {
    m_subState = kSubStateSaveAs;
    m_ui.Panel1->setText(qs(PageStatusText(m_pageState)));
}

void MainWindow::N6Click() {
    m_subState = kSubStateExit;
    m_ui.Panel1->setText(qs(PageStatusText(m_pageState)));
    endProgram();
}

void MainWindow::N51Click() {
    enterPage(kPageHitParade);
}

void MainWindow::TrackBar1Change() {
    if (m_ending)
        return;
    if (PageController* page = pageFor(m_pageState))
        page->trackBarChange(m_ui.TrackBar1->value());
}

// --- keyboard and mouse -------------------------------------------------------------------

bool MainWindow::commandAvailable(MenuItem item) const {
    // The availability function is asked anew on each call, whereas the menu shows the answer
    // RestoreMenus got when it last ran.
    auto command = m_commands.find(item);
    return command != m_commands.end() &&
           (!command->second.available || command->second.available());
}

bool MainWindow::shortcutLive(MenuItem item) const {
    // The review's key works on the game pages too, which keep the game menu off: its own item
    // counts, and the page menu, which is off while a game runs or the window is busy.
    if (item == MenuItem::N27)
        return itemEnabled(MenuItem::N27) && itemEnabled(MenuItem::N2);
    // Climbs from the item to its top menu, and one disabled step is enough to make the key dead.
    // With the top menus off in busy mode, Ctrl+S does nothing although its own item may be
    // enabled.
    std::optional<MenuItem> current = item;
    while (current) {
        if (!itemEnabled(*current))
            return false;
        current = parentOf(*current);
    }
    return true;
}

// Handles the window's fixed keys and returns true if the key is one of them, whether or not its
// command could run. The keys are compared here and are not read from the menu table, so a changed
// shortcut has to be changed in both places.
bool MainWindow::runShortcut(int key, Qt::KeyboardModifiers modifiers) {
    // Other flags, such as the one for the numeric keypad, are dropped. The rest must match
    // exactly: Ctrl+Shift+S is not taken for Ctrl+S.
    Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    std::optional<MenuItem> item;
    if (key == Qt::Key_F3 && held == Qt::NoModifier)
        item = MenuItem::N3;
    else if (key == Qt::Key_S && held == Qt::ControlModifier)
        item = MenuItem::N4;
    else if (key == Qt::Key_F4 && held == Qt::AltModifier)
        item = MenuItem::N6;
    else if (key == Qt::Key_F5 && held == Qt::NoModifier)
        item = MenuItem::N27;
    if (!item)
        return false;
    if (shortcutLive(*item))
        menuItemTriggered(*item);
    // A dead shortcut does nothing at all, and the key goes no further either.
    return true;
}

// Ctrl+1 to Ctrl+4 press the speed buttons of the same number. The key is used up even if the
// button is hidden or disabled, so it does not reach the page as something else.
bool MainWindow::pressSpeedButton(int key, Qt::KeyboardModifiers modifiers) {
    Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::ControlModifier || key < Qt::Key_1 || key > Qt::Key_4)
        return false;
    // As a click would: a hidden or disabled button (the master thinks) does nothing.
    QToolButton* button = m_ui.SpeedButton[static_cast<std::size_t>(key - Qt::Key_1 + 1)];
    // Qt's click() already ignores a disabled button but would work on a hidden one, hence the
    // test.
    if (!button->isHidden())
        button->click();
    return true;
}

// Highlights the first enabled top menu. In busy mode they are all off, so nothing opens.
void MainWindow::openMenuBar() {
    for (MenuItem item : TopMenus())
        if (itemEnabled(item)) {
            menuBar()->setActiveAction(menuAction(item));
            return;
        }
}

// Decides about a key in a fixed order: shortcuts, speed buttons, F10, the Escape and F1 rules,
// then the page. True means the key is used up and eventFilter keeps it from the control that has
// the focus.
bool MainWindow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // While the program is ending, keys are swallowed so that none starts new work.
    if (m_ending)
        return true;
    if (runShortcut(key, modifiers))
        return true;
    if (pressSpeedButton(key, modifiers))
        return true;
    if (key == Qt::Key_F10 && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier |
                                            Qt::AltModifier | Qt::MetaModifier)) == 0) {
        openMenuBar();
        return true;
    }
    MainKey which = key == Qt::Key_Escape ? MainKey::Escape
                    : key == Qt::Key_F1   ? MainKey::F1
                                          : MainKey::Other;
    // Escape and F1 depend on the sub-state and the page. The rule either sends Escape to the
    // page, opens the help or lets the key go on to the page's keyDown.
    switch (FormKeyDownAction(m_subState, m_pageState, which)) {
    case KeyAction::SpeedButton1:
        if (PageController* page = pageFor(m_pageState))
            page->escape();
        return true;
    case KeyAction::N10:
        N10Click();
        return true;
    case KeyAction::PassOn:
        break;
    }
    if (PageController* page = pageFor(m_pageState))
        return page->keyDown(key, modifiers);
    return false;
}

void MainWindow::Label2MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                                 Qt::KeyboardModifiers modifiers) {
    if (m_ending)
        return;
    // Both the button just pressed and those already held count, so a combination is recognised in
    // whichever order its buttons went down.
    bool right = buttons.testFlag(Qt::RightButton) || button == Qt::RightButton;
    bool left = buttons.testFlag(Qt::LeftButton) || button == Qt::LeftButton;
    bool middle = buttons.testFlag(Qt::MiddleButton) || button == Qt::MiddleButton;
    if (!isHiddenHintPress(right, left, middle, modifiers.testFlag(Qt::ControlModifier),
                           modifiers.testFlag(Qt::AltModifier),
                           modifiers.testFlag(Qt::ShiftModifier)))
        return;
    // Shows the message the window holds at this moment, for example the one N10Click has set.
    m_ui.perespros->run("Маленькая подсказка", false, m_ui.perespros->message());
}

// The panel's text decides: the same click ends the program or does nothing, depending on what a
// page has written there.
void MainWindow::Panel1Click() {
    if (Panel1ClickEndsProgram(m_ui.Panel1->text().toStdString()))
        endProgram();
}

// Handles key events for the whole application filter; true stops the event. Alt is followed over
// several events: m_altAlone is set by its press, cleared by another key and read at its release.
bool MainWindow::keyEvent(QObject* watched, QKeyEvent& key) {
    // Qt hands a key first to the native window object, which is not a QWidget. The cast leaves
    // that one out, so the key is handled at the widget and not at both.
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter also sees the keys of dialogs. These have a window of their own, so their typing
    // does not trigger the main window's keys.
    const bool ours = widget && widget->window() == this;
    switch (key.type()) {
    case QEvent::KeyPress:
        if (!ours)
            return false;
        m_altAlone = key.key() == Qt::Key_Alt && !key.isAutoRepeat();
        return FormKeyDown(key.key(), key.modifiers());
    // Arrives before the key press, and also for a key that Qt then takes as a shortcut and never
    // delivers as a press. Without this, Alt with a menu letter would still count as Alt alone at
    // its release.
    case QEvent::ShortcutOverride:
        if (key.key() != Qt::Key_Alt)
            m_altAlone = false;
        return false;
    case QEvent::KeyRelease:
        // Alt pressed and let go by itself opens the menu bar, as F10 does, where the style
        // does not do it already.
        if (!ours || key.key() != Qt::Key_Alt || !m_altAlone || m_ending ||
            style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, this))
            return false;
        m_altAlone = false;
        openMenuBar();
        return true;
    default:
        return false;
    }
}

// Sees the events of all objects in the application, so each case checks whom the event is for.
// Apart from used keys and the speed buttons' tips, events are merely observed and travel on to
// their receiver.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
        if (keyEvent(watched, *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::ToolTip:
        // A speed button shows its key after its hint.
        if (auto* button = qobject_cast<QToolButton*>(watched);
            button && button->parentWidget() == m_ui.Panel1 && !button->toolTip().isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               shownSpeedButtonTip(*button), button);
            return true;
        }
        break;
    case QEvent::MouseMove:
        // A move over the client or a cell shows that the player is there, and Timer1 stops
        // beeping.
        if (watched == m_ui.client) {
            m_ui.Timer1->stop();
        } else if (auto* button = qobject_cast<QPushButton*>(watched);
                   button && std::find(m_ui.BitBtn.begin() + 1, m_ui.BitBtn.end(), button) !=
                                 m_ui.BitBtn.end()) {
            m_ui.Timer1->stop();
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_ui.Label2) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            Label2MouseDown(mouse->button(), mouse->buttons(), mouse->modifiers());
        } else if (watched == m_ui.Panel1 &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Panel1Click();
        }
        break;
    case QEvent::Resize:
        // The layout follows the client's size, not the window's, because that is the area left
        // under the menu bar in which the controls stand.
        if (watched == m_ui.client && !m_ending)
            FormResize();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event) {
    // The event comes when activation is gained and when it is lost; only gaining it seeds the
    // generator.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QMainWindow::changeEvent(event);
}

// The close box takes the same road as the exit command. If the end has already begun, the call
// emits nothing more.
void MainWindow::closeEvent(QCloseEvent* event) {
    endProgram();
    event->accept();
}

// --- options ------------------------------------------------------------------------------

void MainWindow::ApplyFonts() {
    // These controls take the general font, while the 25 cells below take the field font, which
    // has its own setting and its own size limit.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_ui.Button1, m_ui.Button2, m_ui.Panel1, m_ui.StringGrid1, m_ui.ListBox1,
             m_ui.StaticText1, m_ui.Label1, m_ui.Label2, m_ui.Edit1, StatusBar1})
        applyStoredFont(*control, m_settings.generalFont);
    for (int n = 1; n <= 25; ++n)
        applyStoredFont(*m_ui.BitBtn[static_cast<std::size_t>(n)], m_settings.fieldFont);
}

void MainWindow::N8Click() {
    // The function of the same name in vermo changes the setting and returns the caption to show.
    // The qualified name is needed, since the plain one would find this method. N15Click follows
    // the same pattern.
    setItemCaption(MenuItem::N8, vermo::N8Click(m_settings, m_subState, directory(), m_host));
}

void MainWindow::N15Click() {
    setItemCaption(MenuItem::N15, vermo::N15Click(m_settings, m_subState, directory(), m_host));
}

namespace {

// The dialog's list of sizes: the one list whose rows are all numbers.
QListView* sizeListOf(QFontDialog& dialog) {
    for (QListView* list : dialog.findChildren<QListView*>()) {
        QAbstractItemModel* model = list->model();
        // An empty list has no row that could fail the number test and would pass as the size
        // list, so it is skipped.
        if (!model || model->rowCount() == 0)
            continue;
        bool numbers = true;
        // toInt writes false into the flag at the first row that is not a number, which also ends
        // the loop.
        for (int row = 0; row < model->rowCount() && numbers; ++row)
            model->data(model->index(row, 0)).toString().toInt(&numbers);
        if (numbers)
            return list;
    }
    return nullptr;
}

// Shows or hides each row by its number: with a limit of 14, the rows 12 and 14 show and 16 is
// hidden. Rows within the limit are set visible explicitly, since a refilled list may hold another
// size at the same position.
void hideLargerSizes(QListView& list, int maxPoints) {
    QAbstractItemModel* model = list.model();
    for (int row = 0; row < model->rowCount(); ++row)
        list.setRowHidden(row, model->data(model->index(row, 0)).toString().toInt() > maxPoints);
}

// The font dialog offers no size above the limit in any of its states: it fills its size list
// anew for every family and style, and each new list loses the larger sizes again; a larger size
// typed into its field (or set from outside) is brought back to the limit at once.
void holdSizes(QFontDialog& dialog, int maxPoints) {
    if (QListView* sizes = sizeListOf(dialog)) {
        hideLargerSizes(*sizes, maxPoints);
        // The list view clears its hidden rows when its model is reset.
        auto hide = [sizes, maxPoints] { hideLargerSizes(*sizes, maxPoints); };
        // The list can be refilled in several ways, so three signals are followed. With the dialog
        // as context object, the connections end together with it.
        QObject::connect(sizes->model(), &QAbstractItemModel::modelReset, &dialog, hide);
        QObject::connect(sizes->model(), &QAbstractItemModel::layoutChanged, &dialog, hide);
        QObject::connect(sizes->model(), &QAbstractItemModel::rowsInserted, &dialog, hide);
    }
    // The size goes back through the dialog's own size field, as if typed: setting the whole font
    // would rebuild the size list without a current row (the limit need not be in it), and the
    // list's first row, the smallest size, would become the size as soon as the list got the
    // keyboard's focus.
    QLineEdit* sizeField = nullptr;
    // The size field is recognised by its validator. If none is found, the pointer stays null and
    // bringBack sets the whole font instead.
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
        if (field->validator())
            sizeField = field;
    // Setting the size below makes the dialog report a changed font, which calls bringBack again
    // from within; the flag ends that inner call. The lambda keeps its own copy, hence mutable.
    bool holding = false;
    auto bringBack = [&dialog, maxPoints, sizeField, holding]() mutable {
        QFont font = dialog.currentFont();
        if (holding || font.pointSize() <= maxPoints)
            return;
        holding = true;
        if (sizeField) {
            // With a limit of 20, a typed 48 becomes 20 here, and the dialog takes over the new
            // size from its field.
            sizeField->setText(QString::number(maxPoints));
        } else {
            font.setPointSize(maxPoints);
            dialog.setCurrentFont(font);
        }
        holding = false;
    };
    // Called once by hand, because the font the dialog opens with may already be above the limit
    // and no change signal comes for it.
    bringBack();
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog, bringBack);
}

// The dialog picks its style by name; a font made from a family and style bits has none, so the
// family's style of the same weight and slant is named, the plainest (shortest) one, so "Book"
// wins over "Condensed" (else the dialog would start on the first style of its list).
QFont withStyleName(QFont font) {
    const QString family = font.family();
    QString best;
    for (const QString& style : QFontDatabase::styles(family)) {
        // The size 12 is arbitrary, as the comparison looks only at weight and slant.
        QFont candidate = QFontDatabase::font(family, style, 12);
        if (candidate.weight() == font.weight() && candidate.italic() == font.italic() &&
            (best.isEmpty() || style.size() < best.size()))
            best = style;
    }
    // Without a matching style the font goes back unchanged, and the dialog picks its starting
    // style itself.
    if (!best.isEmpty())
        font.setStyleName(best);
    return font;
}

} // namespace

// Lets the user choose the font of the cells (true) or of the other controls (false), stores it,
// applies it and tells the current page. Cancelling leaves the settings as they were.
void MainWindow::chooseFont(bool fieldFont) {
    const StoredFont& current = fieldFont ? m_settings.fieldFont : m_settings.generalFont;
    int maxPoints = fieldFont ? kFieldFontMaxPoints : kGeneralFontMaxPoints;
    QFontDialog dialog(withStyleName(toQFont(current)), this);
    // holdSizes and the colour button work on the dialog's child widgets, which exist only in Qt's
    // own dialog and not in the system's.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle("Шрифт");
    // Kept in a local copy: a colour accepted in the inner dialog counts only if the font dialog
    // is accepted as well.
    std::uint32_t colour = current.colour;
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        // A button with the action role does not close the dialog. The handler may capture locals
        // by reference, because the dialog lives and is shown within this call.
        QPushButton* colourButton = buttons->addButton("Цвет...", QDialogButtonBox::ActionRole);
        connect(colourButton, &QPushButton::clicked, &dialog, [&] {
            QColorDialog colours(toQColor(colour), &dialog);
            colours.setWindowTitle("Цвет");
            if (showModal(colours) == QDialog::Accepted)
                colour = fromQColor(colours.currentColor());
        });
    }
    holdSizes(dialog, maxPoints);
    if (showModal(dialog) != QDialog::Accepted)
        return;
    QFont chosen = dialog.currentFont();
    // Limited once more before storing, so the stored size does not depend on holdSizes having
    // found the dialog's size list and field.
    chosen.setPointSize(clampFontPoints(chosen.pointSize(), maxPoints));
    StoredFont stored = fromQFont(chosen, colour);
    if (fieldFont)
        StoreFieldFont(m_settings, stored, directory(), m_host);
    else
        StoreGeneralFont(m_settings, stored, directory(), m_host);
    ApplyFonts();
    if (PageController* page = pageFor(m_pageState))
        page->fontsApplied(fieldFont);
}

void MainWindow::N17Click() {
    chooseFont(false);
}

void MainWindow::N18Click() {
    // Unlike N17Click, this leaves a mark in the sub-state, which then takes part in the Escape
    // and F1 rules.
    m_subState = kSubStateFieldFont;
    chooseFont(true);
}

// --- help texts and notices -----------------------------------------------------------------

void MainWindow::N10Click() {
    beep();
    // This is the text that Label2MouseDown shows later.
    m_ui.perespros->setMessage("Еще не придумал");
    // A page without a help file leaves m_viewerFileName alone, so the viewer opens the name set
    // last.
    if (std::optional<std::string> file = HelpFileOfPage(m_pageState))
        m_viewerFileName = *file;
    m_host.showTextFile(m_viewerFileName, kHelpCaption, false);
}

void MainWindow::N16Click() {
    beep();
    m_viewerFileName = "Read_me.txt";
    m_host.showTextFile(m_viewerFileName, "Несколько слов о программе (Версия 1.2.2)", false);
    beep();
}

void MainWindow::N20Click() {
    beep();
    m_viewerFileName = "Bank.txt";
    m_host.showTextFile(m_viewerFileName, "Несколько слов об авторских правах", false);
    beep();
}

void MainWindow::BirthdayNotice() {
    DateParts today = ParseDateText(TodayText(m_clock));
    // Day and month alone are compared, so the notice comes in any year; on other days the method
    // does nothing.
    if (today.day != 12 || today.month != 7)
        return;
    m_host.showMessage("12 июля - это мой день",
                       "Сегодня у меня день рождения.\rМожете меня поздравить.\rВыразив свою "
                       "благодарность...\r\rДа, от скромности я не умру.");
    N20Click();
}

void MainWindow::OccasionalNotice() {
    // Takes a number from the generator on each call, even when no notice follows, and so shifts
    // the sequence for later draws. Of the possible results only 6 goes on.
    if (m_random.below(10) != 6)
        return;
    m_host.showMessage("Для справки", "Полезная, скорее для меня чем для Вас, информация.\r"
                                      "Считаю своим долгом довести до Вашего сведения "
                                      "следующее...");
    N20Click();
}

// --- geometry -----------------------------------------------------------------------------

QRect MainWindow::outerGeometry() const {
    // pos() is the corner that move() takes, frame included. Joined with the frame's size it gives
    // values that applyStoredGeometry can set again unchanged.
    QRect frame = frameGeometry();
    return QRect(pos(), frame.size());
}

// resize() expects the size without the frame, so the frame is taken off. If the frame adds 16 by
// 39 pixels, an outer size of 1000 by 700 becomes resize(984, 661). Before the frame is known the
// difference is zero, which is why settleFrame calls this again.
void MainWindow::setOuterSize(int width, int height) {
    QSize frameExtra = frameGeometry().size() - size();
    resize(width - frameExtra.width(), height - frameExtra.height());
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    hintMinimumSize();
    settleFrame();
}

// The limits are given for the outer window while Qt wants them without the frame. It is called at
// each show and again from settleFrame, since the frame's size may be known only then.
void MainWindow::hintMinimumSize() {
    const QSize frameExtra = frameGeometry().size() - size();
    setMinimumSize(std::max(0, kMinWindowWidth - frameExtra.width()),
                   std::max(0, kMinWindowHeight - frameExtra.height()));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The layout is not run here, because the client's own resize event does that through
    // eventFilter.
    settleFrame();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    settleFrame();
    // A move changes no client size and brings no resize event, so the handler is called directly;
    // it also stores the new position.
    if (!m_ending)
        FormResize();
}

// The frame is known only once the window is shown (under a window manager often only after
// it has framed the window); the stored outer geometry is then applied again, so the window
// does not grow by its frame from run to run.
void MainWindow::settleFrame() {
    // Equal sizes with and without the frame mean that the frame is not there yet, and a later
    // show, move or resize event tries again.
    if (m_frameSettled || !isVisible() || frameGeometry().size() == size())
        return;
    // Set before the calls below, because they cause move and resize events that lead back into
    // this method.
    m_frameSettled = true;
    hintMinimumSize();
    setOuterSize(m_startGeometry[2], m_startGeometry[3]);
    move(m_startGeometry[0], m_startGeometry[1]);
}

void MainWindow::placeProgressForLoad() {
    // A client that is not visible has no dependable size yet, so the area is estimated from the
    // window less the height of the menu bar. layoutInput does the same.
    QSize area = m_ui.client->isVisible()
                     ? m_ui.client->size()
                     : QSize(width(), height() - menuBar()->sizeHint().height());
    Rect r = LoadProgressRect(m_pageState, outerGeometry().width(), area.width(), area.height(),
                              StatusBar1->height());
    m_ui.ProgressBar1->setGeometry(r.left, r.top, r.width, r.height);
    // The bar can overlap other controls, so it is brought to the front, as in placeControls.
    m_ui.ProgressBar1->raise();
}

// Gathers what the layout rules need as plain numbers, so the computation itself touches no
// widget. Some values are design constants and others, such as the height of Edit1 and the places
// of the speed buttons, are read from the controls as the page left them.
LayoutInput MainWindow::layoutInput() const {
    QSize area = m_ui.client->isVisible()
                     ? m_ui.client->size()
                     : QSize(width(), height() - menuBar()->sizeHint().height());
    QRect outer = outerGeometry();
    LayoutInput input;
    input.clientWidth = area.width();
    input.clientHeight = area.height();
    input.outerWidth = outer.width();
    input.outerHeight = outer.height();
    input.pageState = m_pageState;
    input.topBand = kTopBandHeight;
    input.statusHeight = kStatusBarHeight;
    input.statusPanel0Width = kStatusPanelDesignWidth;
    input.stringGridFontPoints = m_settings.generalFont.pointSize;
    input.edit1FontPoints = m_settings.generalFont.pointSize;
    input.edit1Height = m_ui.Edit1->height();
    for (std::size_t i = 0; i < 4; ++i) {
        // The layout counts the speed buttons from 0, the window from 1.
        input.speedButtonLeft[i] = m_ui.SpeedButton[i + 1]->x();
        input.speedButtonWidth[i] = m_ui.SpeedButton[i + 1]->width();
    }
    return input;
}

// Computes the layout, places the controls, lets the page adjust them and stores the geometry. It
// can call itself: if the rules ask for another window size, that size is set first and the layout
// starts again.
void MainWindow::FormResize() {
    // Ends a correction that never settles. The depth rises by one with each correction, so a
    // fourth nested one is still made and the call at depth 4 returns.
    if (m_resizeDepth > 3)
        return;
    MainLayout layout = vermo::FormResize(layoutInput());
    if (layout.correctedWindow) {
        ++m_resizeDepth;
        setOuterSize(layout.correctedWindow->width, layout.correctedWindow->height);
        // Called directly because the new size need not bring a resize event, for instance while
        // the window is hidden.
        FormResize();
        --m_resizeDepth;
        // The nested call has already placed the controls and stored the geometry, and this layout
        // belongs to the old size.
        return;
    }
    placeControls(layout);
    if (layout.beep)
        beep();
    // Comes after the placing, so the page can build on the new positions and its changes are not
    // overwritten.
    if (PageController* page = pageFor(m_pageState))
        page->afterLayout();
    storeGeometry();
}

// Carries the computed layout over to the widgets. An absent optional value means that the page
// does not use the control or places it itself, and the control then stays where it is.
void MainWindow::placeControls(const MainLayout& layout) {
    auto place = [](QWidget* widget, const Rect& r) {
        widget->setGeometry(r.left, r.top, r.width, r.height);
    };
    place(m_ui.Panel1, layout.panel1);
    place(StatusBar1, layout.statusBar1);
    // The first two panels take their computed width, at least 0; the third keeps its old width
    // when the computed one is not positive.
    for (std::size_t i = 0; i < 3; ++i)
        if (i < 2 || layout.statusPanelWidths[i] > 0)
            m_statusPanels[i]->setFixedWidth(std::max(0, layout.statusPanelWidths[i]));
    place(m_ui.ProgressBar1, layout.progressBar1);
    m_ui.ProgressBar1->raise();
    for (std::size_t i = 0; i < layout.cells.size(); ++i)
        if (layout.cells[i])
            place(m_ui.BitBtn[i + 1], *layout.cells[i]);
    if (layout.stringGrid1) {
        const GridLayout& grid = *layout.stringGrid1;
        place(m_ui.StringGrid1, grid.rect);
        // The layout may name more columns than the page has given the grid, so surplus widths are
        // passed over.
        for (std::size_t c = 0; c < grid.columnWidths.size(); ++c)
            if (static_cast<int>(c) < m_ui.StringGrid1->columnCount())
                m_ui.StringGrid1->setColumnWidth(static_cast<int>(c), grid.columnWidths[c]);
        // Precedes the single row heights, because a new default size also resizes the rows that
        // exist.
        if (grid.defaultRowHeight)
            m_ui.StringGrid1->verticalHeader()->setDefaultSectionSize(*grid.defaultRowHeight);
        // Rows from rowHeightRows on keep the default height.
        for (int r = 0; r < grid.rowHeightRows && r < m_ui.StringGrid1->rowCount(); ++r)
            m_ui.StringGrid1->setRowHeight(r, grid.rowHeight);
    }
    if (layout.listBox1)
        place(m_ui.ListBox1, *layout.listBox1);
    if (layout.edit1)
        place(m_ui.Edit1, *layout.edit1);
    if (layout.trackBar1)
        place(m_ui.TrackBar1, *layout.trackBar1);
    if (layout.staticText1)
        place(m_ui.StaticText1, *layout.staticText1);
    if (layout.button1)
        place(m_ui.Button1, *layout.button1);
    if (layout.button2)
        place(m_ui.Button2, *layout.button2);
    // The layout decides only the horizontal place; the height at which the label stands is left
    // as it was. Label2 and the speed buttons are moved in the same way.
    if (layout.label1Left)
        m_ui.Label1->move(*layout.label1Left, m_ui.Label1->y());
    if (layout.label2Left)
        m_ui.Label2->move(*layout.label2Left, m_ui.Label2->y());
    for (std::size_t i = 0; i < 4; ++i)
        if (layout.speedButtonLeft[i])
            m_ui.SpeedButton[i + 1]->move(*layout.speedButtonLeft[i], m_ui.SpeedButton[i + 1]->y());
}

// The file already holding this geometry is not written again (a move fires this often).
void MainWindow::storeGeometry() {
    const QRect outer = outerGeometry();
    // A copy of the whole record, for the comparison that decides below whether anything changed.
    Settings before = m_settings;
    m_settings.left = outer.x();
    m_settings.top = outer.y();
    m_settings.width = outer.width();
    m_settings.height = outer.height();
    // After a failed recovery nothing is written. Otherwise the file is written the first time,
    // after a change, or when an earlier write failure was reported and has to be tried again.
    if (m_recovery.status &&
        (!m_geometryWritten || !m_settings.sameRecord(before) || m_settings.writeFailureReported)) {
        // The flag is set on success alone, so a failed first write is repeated at the next move
        // or resize even if the geometry is the same.
        if (WriteSettings(m_settings, directory(), m_host))
            m_geometryWritten = true;
    }
}

} // namespace vermo::forms
