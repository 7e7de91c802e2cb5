// SearchPage: the page reads the controls, the core's WordSearch matches and scans.
#include "forms/SearchPage.h"

#include "app/Pages.h"
#include "app/Settings.h"
#include "forms/CellButton.h"
#include "forms/LetterChooser.h"
#include "forms/MainWindow.h"
#include "forms/PageControls.h"
#include "forms/QtFonts.h"
#include "forms/TextAdapter.h"
#include "forms/TextPanel.h"
#include "forms/WordListView.h"
#include "game/LetterChooser.h"
#include "platform/Cp1251.h"
#include "wordstore/WordTables.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace vermo::forms {

namespace {

// The character a key stands for, as the edit field's key rule sees it: a Latin or
// Windows-1251 byte, 0 when the key types none.
unsigned char typedCharacter(const QKeyEvent& event) {
    QString text = event.text();
    // An arrow key has empty text and Backspace a control character; both give 0, and the event
    // filter then leaves the key to the edit field.
    if (text.size() != 1 || !text.at(0).isPrint())
        return 0;
    return cp1251Byte(text.at(0));
}

} // namespace

// The controls are shared with other pages, so their signals and events also arrive while another
// page is shown. For that reason the handlers joined here test active() before they touch
// anything.
SearchPage::SearchPage(MainWindow& window, const SharedControls& shared)
    : PageController(window), m_ui{.Panel1 = shared.Panel1,
                                   .SpeedButton = shared.SpeedButton,
                                   .BitBtn = shared.BitBtn,
                                   .ListBox1 = shared.ListBox1,
                                   .TrackBar1 = shared.TrackBar1,
                                   .StaticText1 = shared.StaticText1,
                                   .Button1 = shared.Button1,
                                   .Edit1 = shared.Edit1,
                                   .Form2 = shared.Form2} {
    // The page orders the words itself in fillList and Button1Click; a list that sorted on its own
    // would undo the order by length.
    m_found.setSorted(false);
    m_ui.Edit1->installEventFilter(this);
    m_ui.ListBox1->installEventFilter(this);
    connect(m_ui.Edit1, &QLineEdit::textChanged, this, [this] { edit1Changed(); });
    connect(m_ui.Button1, &QPushButton::clicked, this, [this] {
        if (active())
            Button1Click();
    });
}

// True only while the window is not ending, this page is the current one and its state is one of
// the search states. Code that resumes after a dialog or a scan asks again, because the answer may
// have changed meanwhile.
bool SearchPage::active() {
    MainWindow& w = window();
    return !w.ending() && w.isCurrentPage(this) && isSearchPage(w.pageState());
}

// N12Click, N13Click, N14Click.
void SearchPage::enter(PageState state) {
    // A state without search rules leaves the page and the shared controls as they were, since
    // nothing has been changed yet.
    std::optional<SearchPageRules> rules = SearchPageRulesOf(state);
    if (!rules)
        return;
    MainWindow& w = window();
    m_rules = *rules;
    bool crossword = m_rules.kind == SearchKind::Crossword;
    // Changing the controls below raises signals, such as textChanged from Edit1->clear(). While
    // this is set, edit1Changed and trackBarChange return at once, so they never work on a
    // half-prepared page.
    m_entering = true;
    w.beginPageEntry(state);

    orientTrackBar(*m_ui.TrackBar1, Qt::Horizontal);
    m_ui.TrackBar1->setRange(m_rules.minLength, m_rules.maxLength);
    m_ui.TrackBar1->setValue(m_rules.initialLength);

    m_ui.Edit1->clear();
    m_ui.Edit1->setToolTip("Пиши здесь");
    m_ui.Edit1->setReadOnly(false);
    m_ui.Edit1->setEnabled(true);
    m_ui.Edit1->setVisible(!crossword);

    m_pattern.clear();
    m_pattern.length = m_rules.initialLength;

    m_ui.ListBox1->showList(m_found);
    m_found.clear();
    m_ui.ListBox1->setEnabled(true);
    m_ui.ListBox1->show();
    for (int i = 1; i <= kPatternCells; ++i) {
        QPushButton& cell = *m_ui.BitBtn[static_cast<std::size_t>(i)];
        cell.setText(QString());
        cell.setEnabled(true);
        cell.show();
    }
    showSpeedButton(*m_ui.SpeedButton[1], "Поставить новые условия", QStyle::SP_BrowserReload,
                    false);
    showSpeedButton(*m_ui.SpeedButton[2], "Искать слово", QStyle::SP_FileDialogContentsView, false);
    m_ui.StaticText1->setText(kStatisticsText);
    m_ui.StaticText1->show();
    m_ui.TrackBar1->setAccessibleName("Букв в слове");
    m_ui.TrackBar1->setEnabled(true);
    m_ui.TrackBar1->show();
    // Each entry starts in alphabetical order, and the caption is derived from the same value. The
    // button stays disabled until a search reports that its result may be sorted.
    w.setListSortedAlphabetically(true);
    m_ui.Button1->setText(qs(SortButtonCaption(true)));
    m_ui.Button1->setEnabled(false);
    m_ui.Button1->setVisible(!crossword);
    m_entering = false;

    w.FormResize();
    m_ui.Panel1->setAlignment(Qt::AlignCenter);
    // The one full refresh, done by hand now that m_entering is off: it shows the cells up to the
    // length, limits Edit1 and sets the search button.
    trackBarChange(m_ui.TrackBar1->value());
    w.setStatusText(2, QString());
    if (!crossword)
        m_ui.Edit1->setFocus();
}

// A cell with a capital letter shows it in the field font; an empty one shows its own number in
// the small font, so empty cell 3 reads "3". All cells are redrawn, hidden ones too, and the
// spoken name is renewed with them.
void SearchPage::ShowEntryCells() {
    MainWindow& w = window();
    const StoredFont small = cellNumberFont();
    for (int i = 1; i <= kPatternCells; ++i) {
        QPushButton& cell = *m_ui.BitBtn[static_cast<std::size_t>(i)];
        unsigned char letter = m_pattern.cell(i);
        bool filled = isCapitalLetter(letter);
        applyStoredFont(cell, filled ? w.settings().fieldFont : small);
        cell.setText(filled ? letterText(letter) : QString::number(i));
        setSpoken(cell, qs(PatternCellSpokenName(i, letter)));
    }
}

void SearchPage::RefreshSearchPattern() {
    m_pattern.length = m_ui.TrackBar1->value();
    m_ui.SpeedButton[2]->setEnabled(SearchReady(m_rules.kind, m_pattern));
}

// TrackBar1Change: the length of the search.
void SearchPage::trackBarChange(int position) {
    // m_scanning matters here because events are still handled during a scan, and the pattern must
    // not change under it.
    if (m_entering || m_scanning || !active())
        return;
    // Seven letters with the length moved to 5 keep the first five. setText raises textChanged, so
    // on the combination and anagram pages edit1Changed passes the shortened text to the pattern
    // before the cells are drawn.
    if (m_ui.Edit1->text().size() > position)
        m_ui.Edit1->setText(m_ui.Edit1->text().left(position));
    ShowEntryCells();
    // Cells past the length are hidden, not cleared. On the crossword page, where edit1Changed
    // does nothing, their letters stay in the pattern and show again when the length grows.
    for (int i = 1; i <= kPatternCells; ++i)
        m_ui.BitBtn[static_cast<std::size_t>(i)]->setVisible(i <= position);
    m_ui.Edit1->setMaxLength(position);
    RefreshSearchPattern();
}

void SearchPage::edit1Changed() {
    if (m_entering || m_editing || m_rules.kind == SearchKind::Crossword || !active())
        return;
    QLineEdit& edit = *m_ui.Edit1;
    // Pasted text keeps only what typing would have entered.
    std::string letters = EditFieldLetters(edit.text().toStdString(), m_ui.TrackBar1->value());
    QString shown = fromCp1251(letters);
    if (shown != edit.text()) {
        // setText raises textChanged and would enter this method again; the flag stops that inner
        // call.
        m_editing = true;
        // setText moves the cursor to the end, so its place is saved and limited to the new text:
        // cursor 6 with four letters left becomes 4.
        int cursor = std::min<int>(edit.cursorPosition(), static_cast<int>(shown.size()));
        edit.setText(shown);
        edit.setCursorPosition(cursor);
        m_editing = false;
    }
    ApplyEditLetters(m_pattern, letters);
    ShowEntryCells();
    // While typing, the search opens only when the letters fill the whole length: four letters at
    // length 5 leave it disabled.
    m_ui.SpeedButton[2]->setEnabled(static_cast<int>(letters.size()) == m_ui.TrackBar1->value());
}

void SearchPage::cellClick(int cell) {
    if (cell < 1 || cell > kPatternCells || m_scanning)
        return;
    MainWindow& w = window();
    // Checked before the chooser opens, so a cell out of turn costs the user only a message and
    // the pattern stays unchanged.
    if (CellClickOutOfOrder(m_rules.kind, m_pattern, cell)) {
        w.host().showMessage(kOrderCaption, kOrderText);
        return;
    }
    unsigned char letter = m_ui.Form2->chooseLetter(ChooserTagOfLetter(m_pattern.cell(cell)));
    // The page may have been left or the window may be closing by the time the choice returns; the
    // letter is then dropped.
    if (!active())
        return;
    m_pattern.setCell(cell, letter);

    // On the combination and anagram pages this passes through the edit field's rule, so the
    // letters stay one unbroken run from cell 1.
    m_ui.Edit1->setText(fromCp1251(m_pattern.run(m_ui.TrackBar1->value())));
    // Qt raises no textChanged when the new text equals the old one, so the rule is applied
    // directly here; otherwise the pattern could keep a letter that the field does not show.
    edit1Changed();

    ShowEntryCells();
    RefreshSearchPattern();
    trackBarChange(m_ui.TrackBar1->value());
    if (m_rules.kind != SearchKind::Crossword)
        m_ui.Edit1->setFocus();
}

void SearchPage::speedButtonClick(int number) {
    if (number == 1)
        SpeedButton1Click();
    else if (number == 2)
        SpeedButton2Click();
}

void SearchPage::setCellsEnabled(bool enabled) {
    for (int i = 1; i <= kPatternCells; ++i)
        m_ui.BitBtn[static_cast<std::size_t>(i)]->setEnabled(enabled);
}

// New conditions: back to setting up, the pattern and the length as they were.
void SearchPage::SpeedButton1Click() {
    if (m_scanning || !active())
        return;
    m_found.clear();
    m_ui.StaticText1->setText(kStatisticsText);
    // Nothing is left to reset, so this button stays off until SpeedButton2Click starts the next
    // search.
    m_ui.SpeedButton[1]->setEnabled(false);
    m_ui.Button1->setEnabled(false);
    // The readiness rule still holds: Esc before any search must not open an all-empty search.
    m_ui.SpeedButton[2]->setEnabled(SearchReady(m_rules.kind, m_pattern));
    m_ui.TrackBar1->setEnabled(true);
    m_ui.Edit1->setEnabled(true);
    setCellsEnabled(true);
    if (m_rules.kind != SearchKind::Crossword)
        m_ui.Edit1->setFocus();
}

void SearchPage::SpeedButton2Click() {
    if (m_scanning || !active())
        return;
    MainWindow& w = window();
    m_pattern.length = m_ui.TrackBar1->value();
    // Asked again because Enter in Edit1 comes straight here, whatever the state of the search
    // button. A refusal returns before any control is changed.
    if (!SearchReady(m_rules.kind, m_pattern))
        return;
    m_ui.SpeedButton[2]->setEnabled(false);
    w.beep();
    m_ui.SpeedButton[1]->setEnabled(true);
    // The conditions stay locked after the scan as well, so that they match the list shown;
    // SpeedButton1Click or a new page entry unlocks them.
    setCellsEnabled(false);
    m_ui.TrackBar1->setEnabled(false);
    m_ui.Edit1->setEnabled(false);
    m_found.clear();

    // The scan keeps the window painted; nothing may start meanwhile, so the menus wait and the
    // page's own handlers ignore input until it ends.
    m_scanning = true;
    w.enableTopMenus(false);
    std::vector<Cp1251Word> found = FindWords(m_rules.kind, w.wordTables(), m_pattern, w.host());
    w.enableTopMenus(true);
    m_scanning = false;
    // Events handled during the scan may have ended the page's turn. The result is then dropped
    // and the shared controls are left to whoever has them now.
    if (!active())
        return;

    // The size must be read before the next line moves the words out of the vector.
    FoundReport report = ReportFound(m_rules.kind, found.size());
    fillList(std::move(found));
    m_ui.StaticText1->setText(shownText(qs(report.text)));
    m_ui.Button1->setEnabled(report.sortEnabled);
}

void SearchPage::fillList(std::vector<Cp1251Word> words) {
    MainWindow& w = window();
    // With the alphabetical order off, the words keep the order the caller gave them, which is how
    // the order by length from Button1Click survives.
    if (w.listSortedAlphabetically())
        SortAlphabetically(words);
    m_found.assign(std::move(words));
}

std::vector<Cp1251Word> SearchPage::listWords() {
    return m_found.items();
}

void SearchPage::Button1Click() {
    if (m_scanning)
        return;
    MainWindow& w = window();
    std::vector<Cp1251Word> words = listWords();
    // The click switches to the other order. If the list is alphabetical, byLength is true, the
    // window's flag turns false, and fillList keeps the order made by SortListByLength. On the
    // next click the flag turns true and fillList sorts alphabetically. The flag must therefore
    // change before fillList runs.
    bool byLength = w.listSortedAlphabetically();
    w.setListSortedAlphabetically(!byLength);
    m_ui.Button1->setText(qs(SortButtonCaption(w.listSortedAlphabetically())));
    if (byLength)
        SortListByLength(words);
    fillList(std::move(words));
}

void SearchPage::fontsApplied(bool fieldFont) {
    // The page state and the kind of font decide how much is redrawn: the cells alone, the full
    // refresh of trackBarChange, or nothing for other values.
    FontRefresh refresh = fieldFont ? FieldFontRefresh(window().pageState())
                                    : GeneralFontRefresh(window().pageState());
    if (refresh == FontRefresh::ShowEntryCells)
        ShowEntryCells();
    else if (refresh == FontRefresh::TrackBarChange)
        trackBarChange(m_ui.TrackBar1->value());
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (!active())
        return false;
    MainWindow& w = window();
    if (watched == m_ui.Edit1 && event->type() == QEvent::KeyPress &&
        m_rules.kind != SearchKind::Crossword) {
        auto& key = *static_cast<QKeyEvent*>(event);
        // Enter searches only when the field is full, otherwise it beeps; in both cases the key is
        // consumed here.
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            if (m_ui.Edit1->text().size() == m_ui.TrackBar1->value())
                SpeedButton2Click();
            else
                w.beep();
            return true;
        }
        // Editing keys and shortcuts (Backspace, arrows, Ctrl+V …) act as usual; pasted text
        // goes through the same letter rule.
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        unsigned char typed = typedCharacter(key);
        if (typed == 0)
            return false;
        // A printable key that gives no Cyrillic letter is swallowed. insert() replaces a
        // selection and raises textChanged, so edit1Changed updates the pattern and the cells.
        if (unsigned char letter = KeyToCyrillic(typed))
            m_ui.Edit1->insert(letterText(letter));
        return true;
    }
    if (watched == m_ui.ListBox1 && event->type() == QEvent::KeyRelease) {
        int key = static_cast<QKeyEvent*>(event)->key();
        // click() does nothing on a disabled button, so these keys have no effect until there is a
        // result that may be sorted.
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
            m_ui.Button1->click();
    }
    return false;
}

} // namespace vermo::forms
