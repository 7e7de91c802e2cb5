// TextAdapter: Windows-1251 words and letters on the screen, the typed-letter rule and the
// line breaks of the program's texts.
#include "forms/TextAdapter.h"

#include <gtest/gtest.h>

namespace vermo::forms {
namespace {

TEST(TextAdapter, WordsAndLettersOfWindows1251) {
    EXPECT_EQ(fromCp1251("\xCA\xCE\xD2"), QString("КОТ"));
    EXPECT_EQ(letterText(0xA8), QString("Ё"));
    EXPECT_EQ(letterText(0xDF), QString("Я"));
    EXPECT_EQ(qs("Готово \xE2\x84\x96"), QString("Готово №"));
}

TEST(TextAdapter, TypedCharacterToLetter) {
    const struct {
        QChar typed;
        unsigned char byte;   // cp1251Byte
        unsigned char letter; // typedLetter
    } cases[] = {
        {QChar('q'), 'q', 0xC9},     // Й on the same key
        {QChar(';'), ';', 0xC6},     // Ж
        {QChar(0x0439), 0xE9, 0xC9}, // й -> Й
        {QChar(0x042F), 0xDF, 0xDF}, // Я stays
        {QChar(0x0451), 0xB8, 0},    // ё has a byte but is no key letter
        {QChar('5'), '5', 0},        // a digit types nothing
        {QChar(0x4E2D), 0, 0},       // no Windows-1251 byte at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1251Byte(c.typed), c.byte) << int(c.typed.unicode());
        EXPECT_EQ(typedLetter(c.typed), c.letter) << int(c.typed.unicode());
    }
}

TEST(TextAdapter, LineBreaksOfTheProgramsTexts) {
    EXPECT_EQ(shownText("Раз\rДва"), QString("Раз\nДва"));
    EXPECT_EQ(shownText("Раз\r\nДва\r\rТри"), QString("Раз\nДва\n\nТри"));
    EXPECT_EQ(shownText("без переноса"), QString("без переноса"));
}

} // namespace
} // namespace vermo::forms
