// StatisticsPage: the counts are the core's (tools/Statistics.h); the page writes them into
// the shared controls. Header cells are disabled items, so neither a click nor a cursor key
// makes one of them the current cell.
#include "forms/StatisticsPage.h"

#include "app/Pages.h"
#include "forms/MainWindow.h"
#include "forms/PageControls.h"
#include "forms/TextAdapter.h"
#include "forms/TextPanel.h"
#include "forms/WordListView.h"
#include "platform/Cp1251.h"
#include "tools/Statistics.h"
#include "tools/WordSearch.h"
#include "wordstore/FullList.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace vermo::forms {

namespace {

// Shows a table of word counts and, for its current cell, the words counted there. Entering the
// page prepares the shared grid and list, fills the table from the core and selects the first
// count cell; from then on each move to another count cell refills the list through
// currentCellChanged. During the set-up m_settingUp holds that handler back, so the list is filled
// once, when the table is ready. This test separates the header rows and columns from the counts,
// both for drawing and for moving.
bool isHeaderCell(int row, int column) {
    return row < kStatisticsFixed || column < kStatisticsFixed;
}

void setCell(QTableWidget& grid, int row, int column, const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    if (isHeaderCell(row, column)) {
        item->setFlags(Qt::NoItemFlags);
        const QPalette& palette = QApplication::palette();
        item->setBackground(palette.color(QPalette::Button));
        item->setForeground(palette.color(QPalette::Active, QPalette::ButtonText));
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    // The grid takes ownership of the item and deletes the one it replaces, so filling the table
    // again leaks nothing.
    grid.setItem(row, column, item);
}

} // namespace

StatisticsPage::StatisticsPage(MainWindow& window, const SharedControls& shared)
    : PageController(window), m_ui{.Panel1 = shared.Panel1,
                                   .StringGrid1 = shared.StringGrid1,
                                   .ListBox1 = shared.ListBox1,
                                   .StaticText1 = shared.StaticText1} {
    // ListWordsOfCell settles the order before it assigns the words.
    m_cellWords.setSorted(false);
    // The lambda holds this page, so the page must outlive the grid's signals. The grid is shared,
    // and the handler itself checks that this page is the current one.
    QObject::connect(m_ui.StringGrid1, &QTableWidget::currentCellChanged, m_ui.StringGrid1,
                     [this](int row, int column, int previousRow, int previousColumn) {
                         currentCellChanged(row, column, previousRow, previousColumn);
                     });
}

void StatisticsPage::enter(PageState state) {
    MainWindow& w = window();
    // Preparing the grid and choosing the cell below can raise currentCellChanged, which would
    // list words for an unfinished table.
    m_settingUp = true;
    w.beginPageEntry(state);
    m_ui.Panel1->setText(QString::fromStdString(PageStatusText(state)));

    QTableWidget& grid = *m_ui.StringGrid1;
    setUpGrid(grid, {.columns = kStatisticsColumns,
                     .rows = kStatisticsRows,
                     .fixedCells = true,
                     .name = "Статистика слов"});
    grid.setEnabled(true);
    grid.show();

    m_ui.StaticText1->show();
    m_ui.ListBox1->showList(m_cellWords);
    m_ui.ListBox1->setEnabled(true);
    m_ui.ListBox1->show();

    w.FormResize();
    FillStatistics();
    grid.setCurrentCell(kStatisticsFixed, kStatisticsFixed);
    grid.scrollToTop();
    m_settingUp = false;
    m_ui.Panel1->setAlignment(Qt::AlignCenter);
    grid.setFocus();
    // Called directly because the handler ignored the change made by setCurrentCell above.
    ListWordsOfCell();
    w.beep();
    w.setStatusText(2, QString());
}

void StatisticsPage::FillStatistics() {
    MainWindow& w = window();
    // The vermo:: prefix is needed: inside the class the plain name means this method, which takes
    // no arguments.
    StatisticsTable table = vermo::FillStatistics(w.wordTables(), w.host());
    m_ui.StaticText1->setText(shownText(qs(table.overallText)));
    QTableWidget& grid = *m_ui.StringGrid1;
    // With updates off the grid is repainted once after the loop, not for every cell.
    grid.setUpdatesEnabled(false);
    for (int row = 0; row < kStatisticsRows; ++row)
        for (int column = 0; column < kStatisticsColumns; ++column)
            setCell(grid, row, column,
                    table.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    grid.setUpdatesEnabled(true);
}

void StatisticsPage::ListWordsOfCell() {
    MainWindow& w = window();
    QTableWidget& grid = *m_ui.StringGrid1;
    // WordsOfCell takes the column first and then the row, the reverse of Qt's order.
    std::vector<Cp1251Word> words =
        WordsOfCell(w.wordTables(), grid.currentColumn(), grid.currentRow());
    // The list keeps itself in alphabetical order unless the order by length was chosen (all
    // the words of a cell have one length: then they stay in table order).
    if (w.listSortedAlphabetically())
        SortAlphabetically(words);
    m_cellWords.assign(std::move(words));
}

void StatisticsPage::currentCellChanged(int row, int column, int previousRow, int previousColumn) {
    MainWindow& w = window();
    // Qt reports -1 for the row and column when there is no current cell.
    if (m_settingUp || w.ending() || !w.isCurrentPage(this) || row < 0 || column < 0)
        return;
    if (isHeaderCell(row, column)) {
        // A header cell is never current: back to the cell before it.
        bool previousValid =
            previousRow >= 0 && previousColumn >= 0 && !isHeaderCell(previousRow, previousColumn);
        // This call raises currentCellChanged again for a count cell, and that inner call fills
        // the list, hence the return without listing. Without a valid previous cell the first
        // count cell is taken.
        m_ui.StringGrid1->setCurrentCell(previousValid ? previousRow : kStatisticsFixed,
                                         previousValid ? previousColumn : kStatisticsFixed);
        return;
    }
    ListWordsOfCell();
}

void StatisticsPage::fontsApplied(bool fieldFont) {
    // Only a change of the general font builds the page anew; the counts are taken again and the
    // current cell returns to the first one.
    if (GeneralFontRefresh(window().pageState()) == FontRefresh::ReenterStatistics && !fieldFont)
        enter(window().pageState());
}

} // namespace vermo::forms
