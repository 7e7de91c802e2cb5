// WordControlPage: the decisions and the full list's files are the core's; the page shows them
// and hands every step to TimerBut, so the window repaints before the work.
#include "forms/WordControlPage.h"

#include "app/Pages.h"
#include "forms/ControlListView.h"
#include "forms/MainWindow.h"
#include "forms/PageControls.h"
#include "forms/TextAdapter.h"
#include "forms/TextPanel.h"
#include "forms/WordListView.h"
#include "platform/Cp1251.h"
#include "platform/Host.h"
#include "platform/Runtime.h"
#include "wordstore/DictionaryEdits.h"
#include "wordstore/WordTables.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

#include <optional>

namespace vermo::forms {

namespace {

// What a screen reader calls the table.
constexpr const char* kTableName = "Слова под контролем";
// The empty rows under the heading before a list is shown.
constexpr int kBlankRows = 14;
constexpr const char* kLoadHint = "Начать корректировку полного списка";
// Serves both as the save button's tooltip and, quoted in correctionText, as that button's name,
// so the instructions and the button keep the same wording.
constexpr const char* kSaveHint = "Выход с записью всех изменений";
constexpr const char* kDeleteSuffix = "  - Удалить";

} // namespace

// The controls are shared with the window's other pages, so each handler connected here asks
// active() first; without it, a click meant for another page would also act on this page's word
// and list.
WordControlPage::WordControlPage(MainWindow& w, const SharedControls& shared)
    : PageController(w), m_ui{.Panel1 = shared.Panel1,
                              .SpeedButton = shared.SpeedButton,
                              .Label1 = shared.Label1,
                              .StringGrid1 = shared.StringGrid1,
                              .ListBox1 = shared.ListBox1,
                              .StaticText1 = shared.StaticText1,
                              .Button1 = shared.Button1,
                              .Button2 = shared.Button2,
                              .Edit1 = shared.Edit1},
      m_table(new ControlListView(*shared.StringGrid1)) {
    connect(m_ui.Button1, &QPushButton::clicked, this, [this] {
        if (active())
            Button1Click();
    });
    connect(m_ui.Button2, &QPushButton::clicked, this, [this] {
        if (active())
            Button2Click();
    });
    // m_filling holds the handler back while the code itself fills the table, since moving the
    // current cell then raises the same signal as a user's move.
    connect(m_table, &ControlListView::currentCellChanged, this,
            [this](int row, int, int previousRow, int previousColumn) {
                if (active() && !m_filling)
                    tableCellChanged(row, previousRow, previousColumn);
            });
    connect(m_ui.ListBox1, &WordListView::currentRowChanged, this, [this] {
        if (active() && !m_filling && m_phase == Phase::Editing)
            ListBox1Click();
    });
    connect(m_ui.Edit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!active())
            return;
        // A pasted text keeps only its Russian letters, as capitals.
        QString letters;
        // typedLetter also turns Latin keys into Russian letters, which suits typing but not
        // pasting, so characters below 0x80 are dropped here: a pasted "дом1" becomes "ДОМ".
        for (QChar c : text)
            if (unsigned char letter = typedLetter(c); letter && c.unicode() >= 0x80)
                letters += letterText(letter);
        // The text is replaced only when something changed, because setText moves the cursor to
        // the end. It raises textChanged but not textEdited, so this handler does not call itself.
        if (letters != text)
            m_ui.Edit1->setText(letters);
    });
    connect(m_ui.Edit1, &QLineEdit::textChanged, this, [this] {
        if (active())
            Edit1Changed();
    });
    connect(m_ui.Edit1, &QLineEdit::returnPressed, this, [this] {
        if (active())
            Edit1Enter();
    });
    // The filter sees the keys before the two controls do; eventFilter turns typed characters into
    // capitals and lets Delete act on the list.
    m_ui.Edit1->installEventFilter(this);
    m_ui.ListBox1->installEventFilter(this);
}

bool WordControlPage::active() const {
    auto& w = const_cast<WordControlPage*>(this)->window();
    return w.isCurrentPage(this) && !w.ending();
}

// The stored mode counts only while the window's sub-state is the one setMode set. Once other code
// changes the sub-state, m_mode is ignored without having to be cleared.
std::optional<ControlMode> WordControlPage::controlMode() const {
    return window().subState() == kSubStatePageMode ? m_mode : std::nullopt;
}

// The two values belong together: with only m_mode set, controlMode() would still answer nullopt.
void WordControlPage::setMode(ControlMode mode) {
    m_mode = mode;
    window().setSubState(kSubStatePageMode);
}

// Puts the shared controls into a neutral state with an empty table. No list is chosen here: that
// waits for the timer armed at the end, whose tick calls ChooseControlList.
void WordControlPage::enter(PageState state) {
    MainWindow& w = window();
    w.beginPageEntry(state);
    m_phase = Phase::Offered;
    m_currentWord = Cp1251Word();
    // The view is attached before the list is cleared, so the clearing reaches it through the
    // list's listener.
    m_ui.ListBox1->showList(m_list);
    m_list.clear();
    m_ui.Panel1->setAlignment(Qt::AlignCenter);

    // The shared grid keeps its place and its three columns' widths for the table; it holds
    // no rows of its own.
    QTableWidget& grid = *m_ui.StringGrid1;
    m_filling = true;
    setUpGrid(grid, {.columns = 3, .rows = 0, .name = kTableName});
    m_table->setAccessibleName(QString::fromUtf8(kTableName));
    m_table->rows().showRows({}, kBlankRows);
    grid.setEnabled(true);
    grid.show();
    m_table->show();
    m_filling = false;

    m_ui.StaticText1->setText(QString());
    m_ui.StaticText1->show();
    m_ui.ListBox1->hide();
    m_ui.Button1->show();
    m_ui.Button2->show();
    m_ui.Label1->setText(QString());
    m_ui.Label1->show();
    placeLabel1();

    w.FormResize();
    w.armTimerBut();
    w.beep();
    w.setStatusText(2, QString());
}

// The window's page state selects the step. The load, save and settle steps each put the state
// back to kPageWordControl before they do their work.
void WordControlPage::tick(PageState state) {
    switch (state) {
    case kPageWordControl:
        ChooseControlList();
        return;
    case kPageSaveFullList:
        saveStep();
        return;
    case kPageLoadFullList:
        loadStep();
        return;
    default:
        if (SettleStepOf(state))
            settleStep(state);
        return;
    }
}

// The core decides which list is due. The full list comes without rows and has its own screen; for
// the other modes the rows go straight into the table. settleStep comes back here when the rows of
// one kind are used up, so the next kind follows.
void WordControlPage::ChooseControlList() {
    MainWindow& w = window();
    w.ApplyFonts();
    ControlListChoice choice = vermo::ChooseControlList(w.runtime());
    if (choice.mode == ControlMode::FullList)
        ShowFullListMode();
    else
        showRows(choice.mode, std::move(choice.rows));
}

// Shows a struck or added list with its first row current. It serves both a freshly read list and
// the rows settleStep has left over.
void WordControlPage::showRows(ControlMode mode, std::vector<ControlRow> rows) {
    const ControlModeTexts& texts = controlModeTexts(mode);
    setMode(mode);
    m_ui.Button1->setText(texts.button1);
    m_ui.Button1->setToolTip(texts.button1Hint);
    m_ui.Button1->setEnabled(true);
    m_ui.Button2->setText(texts.button2);
    m_ui.Button2->setToolTip(texts.button2Hint);
    m_ui.Button2->setEnabled(true);
    m_ui.StaticText1->setText(texts.description);

    // With the signal held back, setCurrentCell does not choose a word, so the first row's word is
    // set explicitly at the end.
    m_filling = true;
    m_table->rows().showRows(std::move(rows));
    m_table->setCurrentCell(ControlListModel::kFirstRow, 1);
    m_table->scrollToTop();
    m_filling = false;
    // The rows were moved into the model, so they are read back from there; the parameter no
    // longer holds them. An empty list gives an empty word.
    const std::vector<ControlRow>& shown = m_table->rows().rows();
    setCurrentWord(shown.empty() ? Cp1251Word() : shown.front().word);
}

// Going back to the previous cell raises the signal again, this time with a word row as the new
// row, so the second call takes the other branch and chooses the same word as before.
void WordControlPage::tableCellChanged(int row, int previousRow, int previousColumn) {
    // The heading row is no word: the choice stays where it was.
    if (row == 0 && previousRow >= ControlListModel::kFirstRow)
        m_table->setCurrentCell(previousRow, previousColumn);
    else
        gridRowChosen(row);
}

void WordControlPage::gridRowChosen(int row) {
    MainWindow& w = window();
    const std::optional<ControlMode> mode = controlMode();
    // Once a settle button is pressed the page state differs until the timer's step has run.
    // Ignoring row changes meanwhile keeps m_currentWord the word the button was pressed for.
    if (w.pageState() != kPageWordControl || !mode || *mode == ControlMode::FullList)
        return;
    const std::vector<ControlRow>& shown = m_table->rows().rows();
    const int at = row - ControlListModel::kFirstRow;
    // Rows above the first word or below the last one leave the current word as it is.
    if (at >= 0 && at < static_cast<int>(shown.size()))
        setCurrentWord(shown[static_cast<std::size_t>(at)].word);
}

// Word and label change together here, and the label is placed anew because its size follows its
// text.
void WordControlPage::setCurrentWord(Cp1251Word word) {
    m_currentWord = std::move(word);
    m_ui.Label1->setText(fromCp1251(m_currentWord));
    placeLabel1();
}

// 10 pixels from Panel1's left edge, or from the speed button of the full list; centred in
// height.
void WordControlPage::placeLabel1() {
    QLabel& label = *m_ui.Label1;
    // The label must fit its text before it is centred, as its height enters the sum: a panel 40
    // pixels high and a label of 16 put the top at 12.
    label.adjustSize();
    const QToolButton& button = *m_ui.SpeedButton[3];
    // The button's position is read even while it is hidden, so the label does not jump when the
    // button goes. A button at x 5 and 30 wide puts the label at 45.
    int left = controlMode() == ControlMode::FullList ? button.x() + button.width() + 10 : 10;
    label.move(left, (m_ui.Panel1->height() - label.height()) / 2);
}

// The window lays out the shared grid, not this page's table, so the table takes over the grid's
// place afterwards.
void WordControlPage::afterLayout() {
    m_table->followGrid(*m_ui.StringGrid1);
    placeLabel1();
}

void WordControlPage::showSpeedButton(int number, const char* hint, bool enabled) {
    // The namespace is needed: without it the name would find this member, which hides the free
    // function.
    forms::showSpeedButton(*m_ui.SpeedButton[static_cast<std::size_t>(number)], hint,
                           number == 2 ? QStyle::SP_DialogSaveButton : QStyle::SP_DialogOpenButton,
                           enabled, 0);
}

// Offers the correction without loading any word: list, field and buttons stay disabled until
// SpeedButton3 starts it. loadStep also returns here after a failed load, and clearing m_list then
// drops whatever had been read.
void WordControlPage::ShowFullListMode() {
    MainWindow& w = window();
    setMode(ControlMode::FullList);
    m_phase = Phase::Offered;
    m_currentWord = Cp1251Word();

    m_ui.StringGrid1->hide();
    m_table->rows().showRows({});
    m_list.clear();
    m_ui.ListBox1->setUniformItemSizes(true);
    m_ui.ListBox1->setEnabled(false);
    m_ui.ListBox1->show();
    m_ui.Edit1->clear();
    m_ui.Edit1->setReadOnly(false);
    m_ui.Edit1->setMaxLength(kMaxWordLength);
    m_ui.Edit1->setToolTip(QString());
    m_ui.Edit1->setEnabled(false);
    m_ui.Edit1->show();

    m_ui.Button1->setText("Удалить");
    m_ui.Button1->setToolTip("Вычеркнуть из списка");
    m_ui.Button1->setEnabled(false);
    m_ui.Button2->setText("Записать");
    m_ui.Button2->setToolTip("Записать новое слово");
    m_ui.Button2->setEnabled(false);

    // The total is added up from the counts for each word length, so it can be shown while m_list
    // is still empty.
    long long words = 0;
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length)
        words += w.wordTables().WordCount(length);
    m_ui.StaticText1->setText(qs(fullListDescription(words)));

    m_ui.SpeedButton[2]->hide();
    showSpeedButton(3, kLoadHint, true);
    m_ui.Panel1->setText(QString());
    m_ui.Label1->setText(QString());
    // The mode is the full list by now, so this moves the label to the right of the speed button.
    placeLabel1();
    w.FormResize();
}

QString WordControlPage::correctionText() const {
    return shownText(QString("Процесс обработки полного списка известных машине слов.\r") +
                     "Все Ваши изменения вступят в силу только после нажатия на кнопку " + "<<" +
                     kSaveHint + ">> и перезапуска программы.");
}

void WordControlPage::speedButtonClick(int number) {
    MainWindow& w = window();
    // While a load or save waits for the timer the page state is another one, so further clicks
    // are ignored.
    if (w.pageState() != kPageWordControl || controlMode() != ControlMode::FullList)
        return;
    if (number == 3 && m_phase == Phase::Offered && m_ui.SpeedButton[3]->isEnabled())
        startCorrection();
    else if (number == 2 && m_phase == Phase::Editing)
        writeCorrectedList();
}

// Prepares the screen and leaves the reading to loadStep. The controls enabled here do not delete
// or add words yet, because their handlers wait for Phase::Editing.
void WordControlPage::startCorrection() {
    MainWindow& w = window();
    w.BirthdayNotice();
    if (w.ending())
        return;
    m_phase = Phase::Loading;
    m_ui.SpeedButton[3]->hide();
    m_ui.Label1->setText("Подождите...");
    placeLabel1();
    showSpeedButton(2, kSaveHint, false);
    m_ui.StaticText1->setText(correctionText());
    w.enableTopMenus(false);
    m_ui.ListBox1->setEnabled(true);
    m_ui.Button1->setEnabled(true);
    m_ui.Edit1->setEnabled(true);
    m_ui.Button2->setEnabled(false);
    w.setPageState(kPageLoadFullList);
    w.armTimerBut();
}

void WordControlPage::loadStep() {
    MainWindow& w = window();
    // The normal state comes back first, since speedButtonClick refuses to act in the loading
    // state.
    w.setPageState(kPageWordControl);
    // The order is set while the list is still empty, before the words go in.
    m_list.setSorted(w.listSortedAlphabetically());
    IoStatus loaded = LoadFullList(w.runtime(), m_list);
    if (w.ending())
        return;
    // Without the whole dictionary and every pending decision, writing the list would lose
    // words: the correction is offered again instead.
    if (loaded)
        loaded = ApplyPending(w.runtime(), m_list);
    if (!loaded) {
        w.enableTopMenus(true);
        ShowFullListMode();
        return;
    }
    // The phase must change before a row is chosen: the list's signal handler ignores rows outside
    // Phase::Editing.
    m_phase = Phase::Editing;
    m_ui.Label1->setText(QString());
    if (m_list.count() > 0)
        m_ui.ListBox1->setCurrentRow(0);
    m_ui.ListBox1->scrollToTop();
    m_ui.SpeedButton[2]->setEnabled(true);
    w.enableTopMenus(true);
    m_ui.ListBox1->setFocus();
    // Called directly because an empty list raises no row signal, yet the button caption and the
    // word count still have to be written.
    ListBox1Click();
}

// Locks the screen and leaves the writing to saveStep. The button captions emptied here are put
// back by resumeEditing if the write fails.
void WordControlPage::writeCorrectedList() {
    MainWindow& w = window();
    m_phase = Phase::Saving;
    for (QPushButton* button : {m_ui.Button1, m_ui.Button2}) {
        button->setEnabled(false);
        button->setText(QString());
    }
    m_ui.Edit1->setEnabled(false);
    m_ui.ListBox1->setEnabled(false);
    w.enableTopMenus(false);
    m_ui.SpeedButton[2]->hide();
    m_ui.Label1->setText(QString());
    showSpeedButton(3, kLoadHint, false);
    m_ui.StaticText1->setText("Ваши изменения вступят в силу после перезапуска программы");
    w.setPageState(kPageSaveFullList);
    w.armTimerBut();
}

void WordControlPage::saveStep() {
    MainWindow& w = window();
    w.setPageState(kPageWordControl);
    IoStatus saved = SaveCorrectedList(w.runtime(), m_list);
    if (w.ending())
        return;
    // The list is still complete in memory after a failed write, so editing goes on with it; it is
    // cleared only after a successful one.
    if (!saved) {
        resumeEditing();
        return;
    }
    m_ui.SpeedButton[3]->setEnabled(true);
    m_list.clear();
    w.host().showMessage("Принято",
                         "Ваши изменения вступили в силу.\rСейчас произойдет выход из программы.");
    w.endProgram();
}

// After a failed write: the list is as the user left it, and may be written again.
void WordControlPage::resumeEditing() {
    MainWindow& w = window();
    m_phase = Phase::Editing;
    m_ui.SpeedButton[3]->hide();
    showSpeedButton(2, kSaveHint, true);
    m_ui.StaticText1->setText(correctionText());
    m_ui.Button1->setEnabled(true);
    m_ui.Button2->setText("Записать");
    m_ui.Edit1->setEnabled(true);
    m_ui.ListBox1->setEnabled(true);
    // Works out from the field's text whether Button2 may be pressed, which needs the phase
    // already set to Editing.
    Edit1Changed();
    w.enableTopMenus(true);
    // Writes Button1's caption again, which writeCorrectedList had emptied, along with the word
    // count.
    ListBox1Click();
    m_ui.ListBox1->setFocus();
}

void WordControlPage::settleStep(PageState state) {
    MainWindow& w = window();
    w.setPageState(kPageWordControl);
    // tick comes here only for states that SettleStepOf knows, so the optional holds a value.
    SettleStep step = *SettleStepOf(state);
    QPushButton* pressed = step.button2 ? m_ui.Button2 : m_ui.Button1;
    // The click handler disabled the pressed button, and that serves as the mark of a press still
    // waiting. If the button is enabled by now, nothing is settled and the list is chosen afresh.
    const bool settled =
        !pressed->isEnabled() &&
        SettleControlWord(w.runtime(), m_currentWord, step.keepPending) == SettleOutcome::Settled;
    m_ui.Button1->setEnabled(true);
    m_ui.Button2->setEnabled(true);
    // The file lost exactly the word's records: the table loses its rows, and while others
    // of its kind are left the list need not be read again.
    const std::optional<ControlMode> mode = controlMode();
    if (settled && mode) {
        std::vector<ControlRow> left;
        left.reserve(m_table->rows().rows().size());
        // A word can fill several rows, and all of them go: settling the first word of rows ДОМ,
        // КОТ, ДОМ leaves just КОТ.
        for (const ControlRow& row : m_table->rows().rows())
            if (row.word != m_currentWord)
                left.push_back(row);
        if (!left.empty()) {
            showRows(*mode, std::move(left));
            return;
        }
    }
    ChooseControlList();
}

// In the full list the button deletes at once; in the table modes it only records the decision in
// the page state, and settleStep carries it out on the timer's tick.
void WordControlPage::Button1Click() {
    MainWindow& w = window();
    const std::optional<ControlMode> mode = controlMode();
    if (mode == ControlMode::FullList) {
        if (m_phase == Phase::Editing)
            deleteSelected();
        return;
    }
    if (!mode || w.pageState() != kPageWordControl)
        return;
    // settleStep takes the disabled button as proof of the press, so it must stay disabled until
    // then.
    m_ui.Button1->setEnabled(false);
    // The state carries both the button and the keep or drop choice. For struck words Button1
    // keeps and Button2 drops; otherwise it is the other way round.
    w.setPageState(mode == ControlMode::Struck ? kPageSettleButton1Keep : kPageSettleButton1Drop);
    w.armTimerBut();
}

// The counterpart of Button1Click, adding the typed word in the full list. Edit1Enter calls it
// too, so the Enter key follows the same checks.
void WordControlPage::Button2Click() {
    MainWindow& w = window();
    const std::optional<ControlMode> mode = controlMode();
    if (mode == ControlMode::FullList) {
        if (m_phase == Phase::Editing)
            addTypedWord();
        return;
    }
    if (!mode || w.pageState() != kPageWordControl)
        return;
    m_ui.Button2->setEnabled(false);
    w.setPageState(mode == ControlMode::Struck ? kPageSettleButton2Drop : kPageSettleButton2Keep);
    w.armTimerBut();
}

// Besides answering a row change, this is called after each edit to refresh the caption and count.
// With ДОМ current the button reads "ДОМ  - Удалить"; with no valid row it keeps the plain
// caption.
void WordControlPage::ListBox1Click() {
    int row = m_ui.ListBox1->currentRow();
    m_ui.Button1->setText(row >= 0 && row < m_list.count()
                              ? fromCp1251(m_list.at(row)) + kDeleteSuffix
                              : QString("Удалить"));
    m_ui.Panel1->setText("Количество слов : " + QString::number(m_list.count()));
}

void WordControlPage::deleteSelected() {
    int row = m_ui.ListBox1->currentRow();
    if (row < 0)
        return;
    int next = deleteFromFullList(m_list, row);
    // A negative result means there is no row to go to.
    if (next >= 0)
        m_ui.ListBox1->setCurrentRow(next);
    // The refresh is explicit because the word and the count can change while the current row's
    // number stays the same.
    ListBox1Click();
    m_ui.ListBox1->setFocus();
}

void WordControlPage::addTypedWord() {
    MainWindow& w = window();
    std::optional<Cp1251Word> typed = Cp1251Word::fromUtf8(m_ui.Edit1->text().toStdString());
    // Text that makes no valid word adds nothing and stays in the field.
    if (typed) {
        AddResult result = addToFullList(w.runtime(), m_list, *typed);
        // A rude or an added word empties the field, which disables Button2 through Edit1Changed;
        // after other outcomes the text stays so that it can be corrected.
        if (result.outcome == AddOutcome::Rude)
            m_ui.Edit1->clear();
        if (result.outcome == AddOutcome::Added) {
            m_ui.ListBox1->setCurrentRow(result.index);
            m_ui.ListBox1->setFocus();
            ListBox1Click();
            m_ui.Edit1->clear();
        }
    }
    m_ui.Edit1->setFocus();
}

void WordControlPage::Edit1Changed() {
    // Three letters are the least, the same limit as in Edit1Enter: "ДО" leaves the button off,
    // "ДОМ" turns it on. Change both together.
    if (controlMode() == ControlMode::FullList && m_phase == Phase::Editing)
        m_ui.Button2->setEnabled(m_ui.Edit1->text().size() > 2);
}

void WordControlPage::Edit1Enter() {
    MainWindow& w = window();
    if (controlMode() != ControlMode::FullList || m_phase != Phase::Editing)
        return;
    if (m_ui.Edit1->text().size() >= 3)
        Button2Click();
    else
        w.beep();
}

// Returning true swallows the key, while false passes it on to the control.
bool WordControlPage::eventFilter(QObject* watched, QEvent* event) {
    if (!active() || controlMode() != ControlMode::FullList)
        return false;
    if (watched == m_ui.Edit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty() || text[0].unicode() < 0x20 || text[0] == QChar(0x7F) ||
            key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false; // Backspace, Enter, the arrows and the editing shortcuts
        // The field gets the capital letter in place of the typed character. One that stands for
        // no letter is swallowed without inserting anything.
        if (unsigned char letter = typedLetter(text[0]))
            m_ui.Edit1->insert(letterText(letter));
        return true;
    }
    if (watched == m_ui.ListBox1 && event->type() == QEvent::KeyRelease) {
        int key = static_cast<QKeyEvent*>(event)->key();
        // Delete and Backspace do what Button1 does in this mode: they remove the current word.
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && m_phase == Phase::Editing)
            Button1Click();
    }
    return false;
}

} // namespace vermo::forms
