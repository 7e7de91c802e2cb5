// WordControlPage: the page "6.   Контроль за словами" — the words struck out of or added to the
// dictionary during games, settled one by one in the control list table (in StringGrid1's
// place), and then the correction of the full word list in ListBox1, written back to
// "UserSpik.bd" before the program ends.
#pragma once

#include "forms/PageController.h"
#include "forms/PageWidgets.h"
#include "tools/WordControl.h"
#include "wordstore/FullList.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

namespace vermo::forms {

class ControlListView;

class WordControlPage final : public QObject, public PageController {
  public:
    WordControlPage(MainWindow& window, const SharedControls& shared);

    // N61Click.
    void enter(PageState state) override;
    // Page step 61 shows the list; 100 writes the corrected list, 101 loads it, 102..105
    // settle the current word.
    void tick(PageState state) override;
    // SpeedButton2 "Выход с записью всех изменений", SpeedButton3 "Начать корректировку
    // полного списка".
    void speedButtonClick(int number) override;
    void afterLayout() override;

    void ChooseControlList();
    void ShowFullListMode();
    // The list the page shows; nullopt before one is chosen, or once the window has taken up
    // another errand (a menu command's).
    std::optional<ControlMode> controlMode() const;

    // The full list behind ListBox1.
    const FullList& fullList() const { return m_list; }
    // The word every decision acts on (Windows-1251); Label1 shows it.
    const Cp1251Word& currentWord() const { return m_currentWord; }
    // The table of the struck or the added words.
    ControlListView& controlTable() { return *m_table; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setMode(ControlMode mode);
    std::optional<ControlMode> m_mode;
    // The shared controls this page shows.
    struct Controls {
        TextPanel* Panel1;
        SpeedButtons SpeedButton;
        QLabel* Label1;
        QTableWidget* StringGrid1;
        WordListView* ListBox1;
        QLabel* StaticText1;
        QPushButton* Button1;
        QPushButton* Button2;
        QLineEdit* Edit1;
    };
    Controls m_ui;

    // Where the full-list correction stands; the list's buttons act only while editing.
    enum class Phase { Offered, Loading, Editing, Saving };

    bool active() const;
    void showRows(ControlMode mode, std::vector<ControlRow> rows);
    void tableCellChanged(int row, int previousRow, int previousColumn);
    void gridRowChosen(int row);
    void setCurrentWord(Cp1251Word word);
    void placeLabel1();
    void showSpeedButton(int number, const char* hint, bool enabled);
    QString correctionText() const;

    void Button1Click();
    void Button2Click();
    void startCorrection();
    void writeCorrectedList();
    void loadStep();
    void saveStep();
    void settleStep(PageState state);
    void resumeEditing();
    void ListBox1Click();
    void deleteSelected();
    void addTypedWord();
    void Edit1Changed();
    void Edit1Enter();

    ControlListView* m_table;
    FullList m_list;
    Cp1251Word m_currentWord;
    Phase m_phase = Phase::Offered;
    bool m_filling = false;
};

} // namespace vermo::forms
