// HitParadePage: the grid is silver until a level's table gives it that level's colour.
#include "forms/HitParadePage.h"

#include "app/Pages.h"
#include "forms/FixedColours.h"
#include "forms/MainWindow.h"
#include "forms/PageControls.h"
#include "forms/QtFonts.h"
#include "forms/TextPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>

namespace vermo::forms {

// Shows one level's results in the shared grid, with the level picked on the shared slider.
// Entering the page prepares both controls and paints the current game level; moving the slider
// paints the level chosen. Either way a view is fetched first, and showView copies it to the
// cells, heading, slider and grid colour. The rows marked as new entries are remembered in
// m_newEntryRows, so that a later font change can restyle the cells without fetching the view
// again.
HitParadePage::HitParadePage(MainWindow& window, const SharedControls& shared)
    : PageController(window), m_ui{.Panel1 = shared.Panel1,
                                   .StringGrid1 = shared.StringGrid1,
                                   .TrackBar1 = shared.TrackBar1} {}

void HitParadePage::enter(PageState state) {
    MainWindow& w = window();
    w.beginPageEntry(state);
    w.LeaveBusyMode();
    m_ui.Panel1->setText(QString());
    m_ui.Panel1->setAlignment(Qt::AlignCenter);

    {
        // Changing the range or value can emit valueChanged as if the user had moved the slider;
        // the blocker keeps this setup silent, and its scope ends before the page is painted.
        QSignalBlocker quiet(m_ui.TrackBar1);
        orientTrackBar(*m_ui.TrackBar1, Qt::Vertical);
        m_ui.TrackBar1->setRange(1, 5);
        m_ui.TrackBar1->setValue(1);
    }
    m_ui.TrackBar1->setAccessibleName("Уровень игры");
    m_ui.TrackBar1->setEnabled(true);
    m_ui.TrackBar1->show();

    QTableWidget* grid = m_ui.StringGrid1;
    grid->setAccessibleName("Хит парад");
    // This removes the items and headings but keeps the table's size, so the row and column counts
    // are set separately.
    grid->clear();
    grid->setColumnCount(5);
    grid->setRowCount(10);
    setFixedBackground(*grid, QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    grid->setShowGrid(false);
    // The fourth column is as wide as the grid and the fifth stays empty: nothing to scroll to.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEnabled(true);
    grid->show();
    grid->setCurrentCell(1, 1);

    // The grid needs its size by now: showView stops at the grid's own row and column counts, and
    // would write no cells into an empty table.
    ShowHitParade(w.gameLevel());

    w.setSubState(kSubStateIdle);
    w.FormResize();
    w.beep();
    w.setStatusText(2, QString());
}

void HitParadePage::trackBarChange(int position) {
    ShowHitParade(TrackBar1ChangeLevel(position));
}

void HitParadePage::fontsApplied(bool fieldFont) {
    if (!fieldFont)
        applyCellFonts();
}

void HitParadePage::applyCellFonts() {
    QTableWidget* grid = m_ui.StringGrid1;
    QFont plain = grid->font();
    QFont marked = plain;
    marked.setBold(true);
    // A cell without an item is skipped. Both fonts derive from the grid's present font, so this
    // must run after that font has changed.
    for (int row = 0; row < kHitPlaces && row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            if (QTableWidgetItem* item = grid->item(row, column))
                item->setFont(m_newEntryRows[static_cast<std::size_t>(row)] ? marked : plain);
}

// The qualified call reaches the free function, which this method's name hides. When it returns no
// view, the page stays as it was: on entry, an empty silver grid.
void HitParadePage::ShowHitParade(Level level) {
    MainWindow& w = window();
    std::optional<HitParadeView> view =
        vermo::ShowHitParade(level, w.runtime(), w.hitParade(), w.gameSeconds());
    if (view)
        showView(*view);
}

void HitParadePage::showView(const HitParadeView& view) {
    QTableWidget* grid = m_ui.StringGrid1;
    for (int row = 0; row < kHitPlaces && row < grid->rowCount(); ++row) {
        const auto& cells = view.cells[static_cast<std::size_t>(row)];
        // The flag is rewritten for each row shown, so bold from the level shown before does not
        // carry over.
        m_newEntryRows[static_cast<std::size_t>(row)] =
            view.rowRoles[static_cast<std::size_t>(row)] == HitCellRole::NewEntry;
        // The table owns its items and deletes the one that setItem replaces. New items carry no
        // font of their own, which is why applyCellFonts follows the loop.
        for (int column = 0; column < 5 && column < grid->columnCount(); ++column)
            grid->setItem(row, column,
                          new QTableWidgetItem(
                              QString::fromStdString(cells[static_cast<std::size_t>(column)])));
    }
    applyCellFonts();
    {
        // The position comes from the view; without the blocker, setting it could request the
        // table again while this one is still being painted.
        QSignalBlocker quiet(m_ui.TrackBar1);
        m_ui.TrackBar1->setValue(view.trackBarPosition);
    }
    grid->setCurrentCell(view.currentRow, view.currentColumn);
    m_ui.Panel1->setText(QString::fromStdString(view.heading));
    setFixedBackground(*grid, QPalette::Base, toQColor(view.gridColour));
}

} // namespace vermo::forms
