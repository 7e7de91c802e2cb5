// LetterChooser: the letter chooser window (TForm2) "Выбери букву" — 32 letter buttons in four
// rows of eight and "ПРОБЕЛ" below them. The rules (preselection, answers, keys) are the core's
// LetterChooser; this window draws the buttons and forwards clicks and keys to it.
#pragma once

#include "app/Settings.h"
#include "game/LetterChooser.h"

#include <QDialog>

#include <array>
#include <optional>

class QPushButton;

namespace vermo::forms {

class LetterChooser : public QDialog {
    Q_OBJECT
  public:
    explicit LetterChooser(QWidget* parent = nullptr);

    // Set by the caller before the show: 1..32 no preselection, 101..132 letter Tag - 100
    // preselected and "ПРОБЕЛ" available (PresetChooserLetter gives it from a cell's caption).
    int Tag = 1;
    // The answer: a letter 0xC0..0xDF, or 0 for "ПРОБЕЛ"; А when closed without one.
    unsigned char ChooserResult() const { return m_rules.ChooserResult(); }

    // Button[1..32] the letters А..Я, Button[33] "ПРОБЕЛ" (index 0 unused).
    std::array<QPushButton*, 34> Button{};

    // The buttons' font (the general font of the settings).
    void setButtonFont(const StoredFont& font);
    // Sets Tag, shows the window modally through showModal and returns its answer. The main
    // window's activation handler runs when it closes.
    unsigned char chooseLetter(int tag);

    void FormShow();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void layOut();
    // Keys reach the rules before the buttons; true when the chooser used the key.
    bool FormKeyDown(QKeyEvent& event);
    void closeIfAnswered();

    vermo::LetterChooser m_rules{1};
};

} // namespace vermo::forms
