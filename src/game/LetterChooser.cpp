// LetterChooser: preselection, answers and keys of the letter chooser.
#include "game/LetterChooser.h"

#include "platform/Cp1251.h"

namespace vermo {

int ChooserTagOfLetter(unsigned char letter) {
    // А gives 101 and Я gives 132; a byte that is no capital letter gives 1, which leaves the
    // space answer disabled.
    return isCapitalLetter(letter) ? 100 + letter - kCapitalA + 1 : 1;
}

LetterChooser::LetterChooser(int tag) {
    if (tag > 99) {
        m_spaceEnabled = true;
        m_focusedLetter = tag - 100;
    } else {
        m_focusedLetter = tag;
    }
    // A tag such as 100 or 140 would give letter 0 or 40, so the focus falls back to the first
    // button.
    if (m_focusedLetter < 1 || m_focusedLetter > 32)
        m_focusedLetter = 1;
}

void LetterChooser::clickLetter(int number) {
    if (number < 1 || number > 32)
        return;
    // Button 1 gives kCapitalA itself, button 32 the byte 31 places after it.
    m_result = static_cast<unsigned char>(kCapitalA + number - 1);
    m_closed = true;
}

void LetterChooser::clickSpace() {
    if (!m_spaceEnabled)
        return;
    m_result = kChooserSpace;
    m_closed = true;
}

bool LetterChooser::keyPressed(Key key, unsigned char character) {
    switch (key) {
    case Key::Escape:
        m_closed = true;
        return true;
    case Key::Space:
        if (!m_spaceEnabled)
            return false;
        clickSpace();
        return true;
    case Key::Other:
        // A zero from KeyToCyrillic means the character stands for no letter, and the key is left
        // to the platform.
        if (unsigned char letter = KeyToCyrillic(character)) {
            clickLetter(letter - kCapitalA + 1);
            return true;
        }
        return false;
    }
    return false;
}

} // namespace vermo
