// SearchPage: the page reads the controls, the core's WordSearch matches and scans.
#include "forms/SearchPage.h"

#include "app/Pages.h"
#include "app/Settings.h"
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
    if (text.size() != 1 || !text.at(0).isPrint())
        return 0;
    return cp1251Byte(text.at(0));
}

} // namespace

SearchPage::SearchPage(MainWindow& window) : PageController(window) {
    m_found.setSorted(false);
    MainWindow& w = window;
    w.Edit1->installEventFilter(this);
    w.ListBox1->installEventFilter(this);
    connect(w.Edit1, &QLineEdit::textChanged, this, [this] { edit1Changed(); });
    connect(w.Button1, &QPushButton::clicked, this, [this] {
        if (active())
            Button1Click();
    });
}

bool SearchPage::active() {
    MainWindow& w = window();
    return !w.ending() && w.isCurrentPage(this) && isSearchPage(w.pageState());
}

// N12Click, N13Click, N14Click.
void SearchPage::enter(std::uint8_t state) {
    std::optional<SearchPageRules> rules = SearchPageRulesOf(state);
    if (!rules)
        return;
    MainWindow& w = window();
    m_rules = *rules;
    bool crossword = m_rules.kind == SearchKind::Crossword;
    m_entering = true;
    w.beginPageEntry(state);

    orientTrackBar(*w.TrackBar1, Qt::Horizontal);
    w.TrackBar1->setRange(m_rules.minLength, m_rules.maxLength);
    w.TrackBar1->setValue(m_rules.initialLength);

    w.Edit1->clear();
    w.Edit1->setToolTip("Пиши здесь");
    w.Edit1->setReadOnly(false);
    w.Edit1->setEnabled(true);
    w.Edit1->setVisible(!crossword);

    m_pattern.clear();
    m_pattern.length = m_rules.initialLength;

    w.ListBox1->showList(m_found);
    m_found.clear();
    w.ListBox1->setEnabled(true);
    w.ListBox1->show();
    for (int i = 1; i <= kPatternCells; ++i) {
        QPushButton& cell = *w.BitBtn[static_cast<std::size_t>(i)];
        cell.setText(QString());
        cell.setEnabled(true);
        cell.show();
    }
    showSpeedButton(*w.SpeedButton[1], "Поставить новые условия", QStyle::SP_BrowserReload, false);
    showSpeedButton(*w.SpeedButton[2], "Искать слово", QStyle::SP_FileDialogContentsView, false);
    w.StaticText1->setText(kStatisticsText);
    w.StaticText1->show();
    w.TrackBar1->setEnabled(true);
    w.TrackBar1->show();
    w.ListBox1Sorted = true;
    w.Button1->setText(qs(SortButtonCaption(true)));
    w.Button1->setEnabled(false);
    w.Button1->setVisible(!crossword);
    m_entering = false;

    w.FormResize();
    w.Panel1->setAlignment(Qt::AlignCenter);
    trackBarChange(w.TrackBar1->value());
    w.setStatusText(2, QString());
    if (!crossword)
        w.Edit1->setFocus();
}

void SearchPage::ShowEntryCells() {
    MainWindow& w = window();
    const StoredFont small = cellNumberFont();
    for (int i = 1; i <= kPatternCells; ++i) {
        QPushButton& cell = *w.BitBtn[static_cast<std::size_t>(i)];
        unsigned char letter = m_pattern.cell(i);
        bool filled = isCapitalLetter(letter);
        applyStoredFont(cell, filled ? w.settings().fieldFont : small);
        cell.setText(filled ? letterText(letter) : QString::number(i));
    }
}

void SearchPage::RefreshSearchPattern() {
    MainWindow& w = window();
    m_pattern.length = w.TrackBar1->value();
    w.SpeedButton[2]->setEnabled(SearchReady(m_rules.kind, m_pattern));
}

// TrackBar1Change: the length of the search.
void SearchPage::trackBarChange(int position) {
    if (m_entering || m_scanning || !active())
        return;
    MainWindow& w = window();
    if (w.Edit1->text().size() > position)
        w.Edit1->setText(w.Edit1->text().left(position));
    ShowEntryCells();
    for (int i = 1; i <= kPatternCells; ++i)
        w.BitBtn[static_cast<std::size_t>(i)]->setVisible(i <= position);
    w.Edit1->setMaxLength(position);
    RefreshSearchPattern();
}

void SearchPage::edit1Changed() {
    if (m_entering || m_editing || m_rules.kind == SearchKind::Crossword || !active())
        return;
    MainWindow& w = window();
    QLineEdit& edit = *w.Edit1;
    // Pasted text keeps only what typing would have entered.
    std::string letters = EditFieldLetters(edit.text().toStdString(), w.TrackBar1->value());
    QString shown = fromCp1251(letters);
    if (shown != edit.text()) {
        m_editing = true;
        int cursor = std::min<int>(edit.cursorPosition(), static_cast<int>(shown.size()));
        edit.setText(shown);
        edit.setCursorPosition(cursor);
        m_editing = false;
    }
    ApplyEditLetters(m_pattern, letters);
    ShowEntryCells();
    w.SpeedButton[2]->setEnabled(static_cast<int>(letters.size()) == w.TrackBar1->value());
}

void SearchPage::cellClick(int cell) {
    if (cell < 1 || cell > kPatternCells || m_scanning)
        return;
    MainWindow& w = window();
    if (CellClickOutOfOrder(m_rules.kind, m_pattern, cell)) {
        w.host().showMessage(kOrderCaption, kOrderText);
        return;
    }
    QString caption = w.BitBtn[static_cast<std::size_t>(cell)]->text();
    if (!caption.isEmpty() && caption.at(0) >= '1' && caption.at(0) <= '9')
        caption = " ";
    unsigned char letter = w.Form2->chooseLetter(PresetChooserLetter(caption.toStdString()));
    if (!active())
        return;
    m_pattern.setCell(cell, letter);

    // On the combination and anagram pages this passes through the edit field's rule, so the
    // letters stay one unbroken run from cell 1.
    w.Edit1->setText(fromCp1251(m_pattern.run(w.TrackBar1->value())));
    edit1Changed();

    ShowEntryCells();
    RefreshSearchPattern();
    trackBarChange(w.TrackBar1->value());
    if (m_rules.kind != SearchKind::Crossword)
        w.Edit1->setFocus();
}

void SearchPage::speedButtonClick(int number) {
    if (number == 1)
        SpeedButton1Click();
    else if (number == 2)
        SpeedButton2Click();
}

void SearchPage::setCellsEnabled(bool enabled) {
    for (int i = 1; i <= kPatternCells; ++i)
        window().BitBtn[static_cast<std::size_t>(i)]->setEnabled(enabled);
}

// New conditions: back to setting up, the pattern and the length as they were.
void SearchPage::SpeedButton1Click() {
    if (m_scanning || !active())
        return;
    MainWindow& w = window();
    m_found.clear();
    w.StaticText1->setText(kStatisticsText);
    w.SpeedButton[1]->setEnabled(false);
    w.Button1->setEnabled(false);
    // The readiness rule still holds: Esc before any search must not open an all-empty search.
    w.SpeedButton[2]->setEnabled(SearchReady(m_rules.kind, m_pattern));
    w.TrackBar1->setEnabled(true);
    w.Edit1->setEnabled(true);
    setCellsEnabled(true);
    if (m_rules.kind != SearchKind::Crossword)
        w.Edit1->setFocus();
}

void SearchPage::SpeedButton2Click() {
    if (m_scanning || !active())
        return;
    MainWindow& w = window();
    m_pattern.length = w.TrackBar1->value();
    if (!SearchReady(m_rules.kind, m_pattern))
        return;
    w.SpeedButton[2]->setEnabled(false);
    w.beep();
    w.SpeedButton[1]->setEnabled(true);
    setCellsEnabled(false);
    w.TrackBar1->setEnabled(false);
    w.Edit1->setEnabled(false);
    m_found.clear();

    // The scan keeps the window painted; nothing may start meanwhile, so the menus wait and the
    // page's own handlers ignore input until it ends.
    m_scanning = true;
    w.enableTopMenus(false);
    std::vector<std::string> found = FindWords(m_rules.kind, w.wordTables(), m_pattern, w.host());
    w.enableTopMenus(true);
    m_scanning = false;
    if (!active())
        return;

    FoundReport report = ReportFound(m_rules.kind, found.size());
    fillList(std::move(found));
    w.StaticText1->setText(shownText(qs(report.text)));
    w.Button1->setEnabled(report.sortEnabled);
}

void SearchPage::fillList(std::vector<std::string> words) {
    MainWindow& w = window();
    if (w.ListBox1Sorted)
        SortAlphabetically(words);
    m_found.assign(std::move(words));
}

std::vector<std::string> SearchPage::listWords() {
    return m_found.items();
}

void SearchPage::Button1Click() {
    if (m_scanning)
        return;
    MainWindow& w = window();
    std::vector<std::string> words = listWords();
    bool byLength = w.ListBox1Sorted;
    w.ListBox1Sorted = !byLength;
    w.Button1->setText(qs(SortButtonCaption(w.ListBox1Sorted)));
    if (byLength)
        SortListByLength(words);
    fillList(std::move(words));
}

void SearchPage::fontsApplied(bool fieldFont) {
    FontRefresh refresh = fieldFont ? FieldFontRefresh(window().pageState())
                                    : GeneralFontRefresh(window().pageState());
    if (refresh == FontRefresh::ShowEntryCells)
        ShowEntryCells();
    else if (refresh == FontRefresh::TrackBarChange)
        trackBarChange(window().TrackBar1->value());
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (!active())
        return false;
    MainWindow& w = window();
    if (watched == w.Edit1 && event->type() == QEvent::KeyPress &&
        m_rules.kind != SearchKind::Crossword) {
        auto& key = *static_cast<QKeyEvent*>(event);
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            if (w.Edit1->text().size() == w.TrackBar1->value())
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
        if (unsigned char letter = KeyToCyrillic(typed))
            w.Edit1->insert(letterText(letter));
        return true;
    }
    if (watched == w.ListBox1 && event->type() == QEvent::KeyRelease) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
            w.Button1->click();
    }
    return false;
}

} // namespace vermo::forms
