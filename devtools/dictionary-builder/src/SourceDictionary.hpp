// The game's source dictionary file: 15-byte records, no header.
//   byte 0         word length L, 3..14
//   bytes 1..L     the letters, Windows-1251 code minus kLetterShift
//   bytes L+1..14  filler without meaning
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vermo::dictbuild {

constexpr int kRecordSize = 15;
constexpr int kMinWordLength = 3;
constexpr int kMaxWordLength = 14;
constexpr unsigned char kLetterShift = 0x70;
// The filler comes from this fixed seed, so the file is reproducible.
constexpr std::uint32_t kFillerSeed = 20240617;

// Word given as Windows-1251 capitals: does it begin with a rude stem?
bool beginsWithRudeStem(const std::string& word);

// The words that may go into the file (3..14 capitals А..Я, no rude stem, not
// on the short list of vulgar words), each once, in alphabetical order.
std::vector<std::string> dictionaryWords(const std::vector<std::string>& candidates);

// The records of the words, in the given order.
std::string encodeRecords(const std::vector<std::string>& words, std::uint32_t fillerSeed);

// Number of words of each length; index = length.
std::array<int, kMaxWordLength + 1> countByLength(const std::vector<std::string>& words);

} // namespace vermo::dictbuild
