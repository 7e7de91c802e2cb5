// Text helpers of the dictionary builder: the lexicon is UTF-8, the analysis
// works on whole code points, and the game stores Windows-1251 capitals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vermo::dictbuild {

// Strict UTF-8 decoding; nullopt for malformed input.
std::optional<std::u32string> decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view text);

// Small letters а..я and ё.
bool isSmallRussianLetter(char32_t c);
bool isSmallRussianWord(std::u32string_view word);

// The word as the game writes it: ё becomes е, every letter a capital А..Я as
// a Windows-1251 byte (0xC0..0xDF). nullopt when any character is not a
// Russian letter.
std::optional<std::string> toGameLetters(std::u32string_view word);

} // namespace vermo::dictbuild
