// Cp1251: the one converter between Windows-1251 words and files and UTF-8 screen text, and
// the small helpers on Windows-1251 letters and words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vermo {

// Every byte has a fate: the one unassigned byte 0x98 becomes U+FFFD.
std::string cp1251ToUtf8(std::string_view bytes);

// nullopt when the text is not valid UTF-8 or holds a character with no Windows-1251 byte.
std::optional<std::string> utf8ToCp1251(std::string_view utf8);

// For texts known to be convertible (the program's own messages): unconvertible characters
// become '?'.
std::string utf8ToCp1251Lossy(std::string_view utf8);

// Length of the UTF-8 sequence its lead byte announces, at least 1 and at most left.
std::size_t utf8SequenceLength(unsigned char lead, std::size_t left);

// Windows-1251 letter codes: А..Я are 0xC0..0xDF, а..я are 0xE0..0xFF.
constexpr unsigned char kCapitalA = 0xC0;
constexpr unsigned char kCapitalYa = 0xDF;
inline bool isCapitalLetter(unsigned char c) {
    return c >= kCapitalA && c <= kCapitalYa;
}

// The UTF-8 text of one Windows-1251 letter.
std::string letterToUtf8(unsigned char letter);

// Removes trailing blanks but never the last remaining character.
void TrimTrailingSpaces(std::string& text);

// The capital Cyrillic letter (Windows-1251) on the same key of the Russian layout, 0 when the
// key has none.
unsigned char KeyToCyrillic(unsigned char key);

} // namespace vermo
