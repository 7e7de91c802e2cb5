/*
 * Turns candidate nouns, already in Windows-1251 capitals, into the bytes of the game's dictionary
 * file. dictionaryWords filters, sorts and removes duplicates; its result then goes to
 * encodeRecords, which trusts the lengths it is given, and to countByLength for the statistics.
 * One byte is one letter throughout, so size() is the word length.
 */
#include "SourceDictionary.hpp"

#include <algorithm>
#include <random>

#include "Text.hpp"

namespace vermo::dictbuild {
namespace {

// A stem with a character that is not a Russian letter would become empty here, and since each
// word starts with the empty string, beginsWithRudeStem would then reject them all.
std::string capitals(std::u32string_view word) {
    return toGameLetters(word).value_or(std::string());
}

// The cast matters where char is signed: 0xC0 would otherwise be negative and fail the range test.
bool isDictionaryLetter(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 0xC0 && code <= 0xDF;
}

} // namespace

bool beginsWithRudeStem(const std::string& word) {
    static const std::vector<std::string> stems = {
        capitals(U"хуй"),    capitals(U"хуи"),    capitals(U"бляд"),
        capitals(U"ебл"),    capitals(U"пизд"),   capitals(U"пидо"),
        capitals(U"гандон"), capitals(U"гондон"), capitals(U"залуп"),
    };
    return std::any_of(stems.begin(), stems.end(),
                       [&](const std::string& stem) { return word.starts_with(stem); });
}

std::vector<std::string> dictionaryWords(const std::vector<std::string>& candidates) {
    // Vulgar words and slurs the lexicon lists as plain nouns; the computer opponent
    // should not play them.
    static const std::vector<std::string> vulgar = {
        capitals(U"жопа"),  capitals(U"шлюха"),  capitals(U"говно"), capitals(U"срака"),
        capitals(U"мудак"), capitals(U"мудила"), capitals(U"манда"), capitals(U"елда"),
        capitals(U"сися"),  capitals(U"жид"),    capitals(U"хер"),   capitals(U"жидовка"),
        capitals(U"хач"),   capitals(U"хачик"),
    };
    std::vector<std::string> words;
    for (const std::string& word : candidates) {
        if (word.size() < kMinWordLength || word.size() > kMaxWordLength)
            continue;
        if (!std::all_of(word.begin(), word.end(), isDictionaryLetter))
            continue;
        if (beginsWithRudeStem(word))
            continue;
        // Whole words only, unlike the stems above: манда is dropped but мандарин stays.
        if (std::find(vulgar.begin(), vulgar.end(), word) != vulgar.end())
            continue;
        words.push_back(word);
    }
    // Byte order of the capitals is the alphabet: А = 0xC0 … Я = 0xDF.
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
    // unique removes only neighbours, so the sort must come first. Duplicates do occur: ёлка and
    // елка share one spelling once ё is folded.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

std::string encodeRecords(const std::vector<std::string>& words, std::uint32_t fillerSeed) {
    // The raw output of mt19937 is fixed by the C++ standard, unlike the
    // distributions, so the filler is the same with every library.
    std::mt19937 filler(fillerSeed);
    std::string out;
    out.reserve(words.size() * kRecordSize);
    for (const std::string& word : words) {
        out.push_back(static_cast<char>(word.size()));
        for (char letter : word) {
            out.push_back(static_cast<char>(static_cast<unsigned char>(letter) - kLetterShift));
        }
        // Pads to 15 bytes: a word of 5 letters draws 9 filler bytes. One generator serves the
        // whole file, so a change of word length shifts the filler of later records. A word above
        // 14 letters would make its record too long.
        for (std::size_t k = word.size(); k < kMaxWordLength; ++k) {
            out.push_back(static_cast<char>(filler() & 0xFF));
        }
    }
    return out;
}

std::array<int, kMaxWordLength + 1> countByLength(const std::vector<std::string>& words) {
    std::array<int, kMaxWordLength + 1> counts{};
    for (const std::string& word : words) {
        // The bound keeps the index inside the array, whose last slot is 14.
        if (word.size() <= kMaxWordLength)
            ++counts[word.size()];
    }
    return counts;
}

} // namespace vermo::dictbuild
