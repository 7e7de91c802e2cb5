// StatisticsPage: the page "4.  Статистика слов" — the number of words by length and first
// letter in StringGrid1, the two overall counts in StaticText1, and the words of the current
// cell in ListBox1.
#pragma once

#include "forms/PageController.h"
#include "forms/PageWidgets.h"
#include "wordstore/FullList.h"

namespace vermo::forms {

class StatisticsPage final : public PageController {
  public:
    // Connects StringGrid1's current-cell change (the grid's click rule on this page).
    StatisticsPage(MainWindow& window, const SharedControls& shared);

    // N41Click.
    void enter(PageState state) override;
    // A new general font opens the page again.
    void fontsApplied(bool fieldFont) override;

    // The counts into StaticText1 and the table.
    void FillStatistics();
    // ListBox1 gets the words of the table's current cell (nothing for a header cell).
    void ListWordsOfCell();

  private:
    // The shared controls this page shows.
    struct Controls {
        TextPanel* Panel1;
        QTableWidget* StringGrid1;
        WordListView* ListBox1;
        QLabel* StaticText1;
    };
    Controls m_ui;

    void currentCellChanged(int row, int column, int previousRow, int previousColumn);

    bool m_settingUp = false;
    // The words of the current cell, as ListBox1 shows them.
    FullList m_cellWords;
};

} // namespace vermo::forms
