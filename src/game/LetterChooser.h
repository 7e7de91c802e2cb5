// LetterChooser: the rules of the letter chooser "Выбери букву" — its preselection from a
// cell's letter, what it offers, its default answer А and its keys. The Qt window only draws
// the 33 buttons and forwards clicks and keys here.
#pragma once

namespace vermo {

constexpr unsigned char kChooserSpace = 0; // the answer "ПРОБЕЛ"

// The chooser's Tag for a cell holding letter (a Windows-1251 byte): 1 when it is none of
// А..Я (an empty cell); else 100 + the letter's place (101 = А).
int ChooserTagOfLetter(unsigned char letter);

class LetterChooser {
  public:
    // The chooser as it opens with the given Tag.
    explicit LetterChooser(int tag);

    bool spaceEnabled() const { return m_spaceEnabled; }
    // The letter button (1 = А … 32 = Я) that has the focus when the window opens.
    int focusedLetter() const { return m_focusedLetter; }

    // A letter button (1 … 32) or "ПРОБЕЛ": sets the answer and closes the window.
    void clickLetter(int number);
    void clickSpace();

    enum class Key { Escape, Space, Other };
    // A key the window sees before its buttons: Escape, Space, or Other with its character
    // (a Windows-1251 byte or a Latin one). Returns true when the chooser handled it; false
    // lets the platform act (Enter, or the space bar while "ПРОБЕЛ" is unavailable, press the
    // focused button).
    bool keyPressed(Key key, unsigned char character = 0);

    bool closed() const { return m_closed; }
    // The byte handed back to the main window's Tag: a letter, or 0 for "ПРОБЕЛ". Closing
    // without an answer (Esc, the close box) leaves А.
    unsigned char ChooserResult() const { return m_result; }

  private:
    bool m_spaceEnabled = false;
    int m_focusedLetter = 1;
    bool m_closed = false;
    unsigned char m_result = 0xC0;
};

} // namespace vermo
