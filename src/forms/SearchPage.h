// SearchPage: the three word-search pages "Поиск слов" — for a crossword (12), by a letter
// combination (13) and by anagram (14): 14 letter cells, the length track bar, Edit1 for
// typing, the results in ListBox1 with their number in StaticText1 and the sorting button.
#pragma once

#include "forms/PageController.h"
#include "forms/PageWidgets.h"
#include "tools/WordSearch.h"
#include "wordstore/FullList.h"

#include <QObject>

namespace vermo::forms {

class SearchPage final : public QObject, public PageController {
  public:
    SearchPage(MainWindow& window, const SharedControls& shared);

    void enter(PageState state) override;
    void N12Click() { enter(kPageSearchCrossword); }
    void N13Click() { enter(kPageSearchCombination); }
    void N14Click() { enter(kPageSearchAnagram); }

    // BitBtn1..14: a letter through the chooser (in order on the combination and anagram pages).
    void cellClick(int cell) override;
    // SpeedButton1 "Поставить новые условия", SpeedButton2 "Искать слово".
    void speedButtonClick(int number) override;
    void trackBarChange(int position) override;
    void fontsApplied(bool fieldFont) override;

    void SpeedButton1Click();
    void SpeedButton2Click();
    // The sorting button: by length, or back to the list's own alphabetical order.
    void Button1Click();
    void ShowEntryCells();

    const SearchPattern& pattern() const { return m_pattern; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The shared controls this page shows.
    struct Controls {
        TextPanel* Panel1;
        SpeedButtons SpeedButton;
        CellButtons BitBtn;
        WordListView* ListBox1;
        QSlider* TrackBar1;
        QLabel* StaticText1;
        QPushButton* Button1;
        QLineEdit* Edit1;
        LetterChooser* Form2;
    };
    Controls m_ui;

    bool active();
    // Sets the length to the track bar's position and the search button by the page's rule.
    void RefreshSearchPattern();
    // The edit field's rule on the combination and anagram pages.
    void edit1Changed();
    void setCellsEnabled(bool enabled);
    void fillList(std::vector<Cp1251Word> words);
    std::vector<Cp1251Word> listWords();

    SearchPattern m_pattern;
    SearchPageRules m_rules;
    // What ListBox1 shows, in the page's own order.
    FullList m_found;
    bool m_entering = false;
    bool m_scanning = false;
    bool m_editing = false;
};

} // namespace vermo::forms
