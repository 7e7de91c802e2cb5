// BenchDictionary: words from weighted syllables (onset, vowel, optional coda) with common
// endings, drawn by the program's own generator so that a count always gives the same file.
#include "BenchDictionary.h"

#include "platform/Cp1251.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"
#include "wordstore/FullList.h"
#include "wordstore/WordTables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace vermo::bench {

namespace {

// The chance of a part is its weight over the sum of its table, so one weight can be changed
// alone.
struct Weighted {
    const char* text; // UTF-8
    int weight;
};

// Letter and part frequencies roughly those of Russian nouns.
const Weighted kVowels[] = {{"О", 110}, {"А", 80}, {"Е", 80}, {"И", 70}, {"У", 28},
                            {"Я", 20},  {"Ы", 16}, {"Ю", 6},  {"Э", 3}};
const Weighted kOnsets[] = {{"Н", 60}, {"Т", 60}, {"Р", 50},  {"С", 50},  {"В", 45}, {"Л", 45},
                            {"К", 40}, {"М", 35}, {"Д", 32},  {"П", 30},  {"З", 16}, {"Б", 18},
                            {"Г", 18}, {"Ч", 14}, {"Ж", 9},   {"Х", 9},   {"Ш", 8},  {"Ц", 6},
                            {"Щ", 4},  {"Ф", 5},  {"СТ", 12}, {"ПР", 12}, {"ТР", 8}, {"КР", 6},
                            {"ГР", 5}, {"ДР", 3}, {"БР", 4},  {"ВР", 2},  {"СК", 5}, {"СП", 4},
                            {"СЛ", 4}, {"ПЛ", 4}, {"КЛ", 4},  {"ЗВ", 2},  {"СВ", 4}, {"СН", 2},
                            {"СМ", 2}, {"ДВ", 2}, {"ХР", 1},  {"ВЛ", 2},  {"МН", 1}, {"ШТ", 1}};
const Weighted kCodas[] = {{"", 420}, {"Н", 40}, {"Л", 30}, {"Р", 35}, {"С", 30},
                           {"Т", 20}, {"К", 15}, {"Й", 20}, {"М", 10}, {"ЛЬ", 8},
                           {"НЬ", 8}, {"РЬ", 4}, {"СТ", 6}, {"Д", 5}};
const Weighted kEndings[] = {{"", 300},   {"ОСТЬ", 30}, {"НИЕ", 25}, {"ЕНИЕ", 25}, {"АНИЕ", 20},
                             {"НИК", 25}, {"ТЕЛЬ", 20}, {"КА", 45},  {"ОК", 20},   {"ЕЦ", 15},
                             {"ИЯ", 25},  {"ИЗМ", 8},   {"ЩИК", 8},  {"ЧИК", 10},  {"ОВКА", 15},
                             {"ИНА", 15}, {"ОТА", 6},   {"АТОР", 8}, {"ИСТ", 8},   {"ЬЕ", 8},
                             {"ЕНЬ", 6},  {"ИЦА", 12},  {"ЕР", 8},   {"ОН", 8},    {"АЛ", 5},
                             {"УРА", 5},  {"ИК", 10},   {"ЯК", 3},   {"ОЛОГ", 4},  {"ОГРАФ", 3}};
// How many words of each length 3..14 there are per thousand.
constexpr int kLengthShare[] = {5, 20, 50, 85, 120, 140, 140, 125, 105, 85, 70, 55};

// The parts converted once, with their cumulative weights.
struct Table {
    std::vector<std::string> parts;
    // Running sums of the weights, parallel to parts: 110, 190, 270 for the first three vowels.
    std::vector<int> bounds;
    int total = 0;

    template <std::size_t N> explicit Table(const Weighted (&items)[N]) {
        for (const Weighted& item : items) {
            parts.push_back(utf8ToCp1251Lossy(item.text));
            total += item.weight;
            bounds.push_back(total);
        }
    }
    // Draws a number below total and takes the first part whose bound is greater: for the vowels
    // 109 gives О, 110 already А. The reference lives as long as the table.
    const std::string& pick(Random& random) const {
        auto drawn = static_cast<int>(random.below(static_cast<std::uint32_t>(total)));
        auto at = std::upper_bound(bounds.begin(), bounds.end(), drawn) - bounds.begin();
        return parts[static_cast<std::size_t>(at)];
    }
};

bool isVowel(unsigned char c) {
    static const std::string vowels = utf8ToCp1251Lossy("АЕИОУЫЭЮЯ");
    return vowels.find(static_cast<char>(c)) != std::string::npos;
}

// No word starts with Ь, Ы or Й; Ь and Й never follow a vowel or a soft sign, and no more than
// two vowels or three consonants stand together.
bool plausible(const std::string& word) {
    static const auto softSign = static_cast<unsigned char>(utf8ToCp1251Lossy("Ь")[0]);
    static const auto shortI = static_cast<unsigned char>(utf8ToCp1251Lossy("Й")[0]);
    static const auto yery = static_cast<unsigned char>(utf8ToCp1251Lossy("Ы")[0]);
    int vowels = 0, consonants = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        auto c = static_cast<unsigned char>(word[i]);
        if (i == 0 && (c == softSign || c == shortI || c == yery))
            return false;
        if ((c == softSign || c == shortI) && i > 0) {
            auto before = static_cast<unsigned char>(word[i - 1]);
            // One comparison serves both letters: Ь is refused after a vowel, Й after anything but
            // a vowel, so ОЙ passes and НЙ does not. The second test catches a doubled soft sign,
            // as when a stem in НЬ meets the ending ЬЕ.
            if (isVowel(before) == (c == softSign) || before == softSign)
                return false;
        }
        bool vowel = isVowel(c);
        vowels = vowel ? vowels + 1 : 0;
        // Й counts as a consonant; Ь ends both runs without starting one, so ЛЬСТР has a run of
        // three, not four.
        consonants = vowel || c == softSign ? 0 : consonants + 1;
        if (vowels > 2 || consonants > 3)
            return false;
    }
    return true;
}

struct Maker {
    // The tables all draw from this one seeded generator, so an added, dropped or reordered draw
    // changes the words after it.
    Random random{20240501};
    Table vowels{kVowels}, onsets{kOnsets}, codas{kCodas}, endings{kEndings};

    std::string word(std::size_t length) {
        const std::string& ending = endings.pick(random);
        std::string stem;
        if (random.below(5) == 0)
            stem += vowels.pick(random);
        // An ending stays only if it leaves two letters for the stem. At length 5 НИК leaves 2;
        // ОСТЬ would leave 1, so it is dropped and the stem takes all 5.
        const std::size_t stemLength =
            ending.size() + 2 <= length ? length - ending.size() : length;
        // Each syllable adds at least an onset letter and a vowel, so the loop ends; the resize
        // then cuts what overshoots, even in the middle of a syllable.
        while (stem.size() < stemLength)
            stem += onsets.pick(random) + vowels.pick(random) + codas.pick(random);
        stem.resize(stemLength);
        return stemLength == length ? stem : stem + ending;
    }
};

} // namespace

// The result is shorter than count when the tries of the longest length run out too.
std::vector<std::string> makeBenchWords(int count) {
    Maker maker;
    std::unordered_set<std::string> seen;
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(count));
    long long wanted = 0;
    // wanted is a running total over the lengths: for 1000 words it is 5 after length 3 and 25
    // after length 4, so if length 3 yields only 3, length 4 goes for 22. The last length raises
    // it to count, which also covers what the divisions rounded off.
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
        // What a short length cannot supply passes on to the next one.
        wanted += length == kMaxWordLength ? count - wanted
                                           : static_cast<long long>(count) *
                                                 kLengthShare[length - kMinWordLength] / 1000;
        // Bounds the draws, as a short length may have fewer distinct words than asked for: 5
        // missing words get 1500 tries.
        const long long tries = 100 * (wanted - static_cast<long long>(words.size())) + 1000;
        for (long long t = 0; t < tries && static_cast<long long>(words.size()) < wanted; ++t) {
            std::string w = maker.word(static_cast<std::size_t>(length));
            if (plausible(w) && seen.insert(w).second)
                words.push_back(std::move(w));
        }
    }
    std::sort(words.begin(), words.end(), alphabeticallyBefore);
    return words;
}

std::filesystem::path writeBenchDictionary(const std::filesystem::path& file, int count) {
    Random filler{99};
    Bytes bytes;
    for (const std::string& w : makeBenchWords(count)) {
        std::array<unsigned char, 14> rest{};
        for (unsigned char& b : rest)
            b = filler.byte();
        WordRecord record = WordRecord::make(w, rest);
        bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
    }
    // A failed write ends the process, so a caller that gets the path back has a written file.
    if (!replaceFileAtomically(file, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::exit(1);
    }
    return file;
}

bool seedWorkingDirectory(const std::filesystem::path& directory, int words) {
    std::error_code failed;
    // BenchDirectory gives an empty path when it could not make its directory; joined with a file
    // name it would mean the current directory.
    if (directory.empty())
        return false;
    for (const auto& entry : std::filesystem::directory_iterator(VERMO_DATA_DIR, failed))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), directory / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing, failed);
    if (failed)
        return false;
    if (words > 0) {
        std::filesystem::remove(directory / kSourceDictionary, failed);
        writeBenchDictionary(directory / kSourceDictionary, words);
    }
    // Comes last so that the copy is taken from whichever source dictionary now stands there.
    std::filesystem::copy_file(directory / kSourceDictionary, directory / kWorkingDictionary,
                               std::filesystem::copy_options::overwrite_existing, failed);
    return !failed;
}

BenchDirectory::BenchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vermo-bench-XXXXXX").string();
    // mkdtemp writes the real name over the Xs in the string's own buffer; on failure it returns
    // null and m_path stays empty.
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

BenchDirectory::~BenchDirectory() {
    if (m_path.empty())
        return;
    // With an error_code a failed removal does not throw out of the destructor, which would end
    // the process.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace vermo::bench
