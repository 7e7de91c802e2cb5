// WordTables: loading the dictionary file with one block read and one allocation per length.
#include "wordstore/WordTables.h"

#include "platform/Cp1251.h"
#include "platform/FileChange.h"
#include "platform/Host.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vermo {

namespace {

// Records between two moves of the load's progress and hand-overs of events.
constexpr std::size_t kLoadPumpEvery = 4096;

// The fourteen letter bytes of a record, eight at a time, so that checking and decoding a word
// takes no branch per letter (the filler past a word is random and would defeat the branch
// predictor). Byte i of the letters is byte i % 8 of word i / 8, the first in the lowest bits.
struct RecordLetters {
    std::uint64_t low = 0;  // letters 1..8
    std::uint64_t high = 0; // letters 9..14, the top two bytes zero

    explicit RecordLetters(const unsigned char* letters) {
        std::memcpy(&low, letters, 8);
        std::memcpy(&high, letters + 8, kMaxWordLength - 8);
    }
    static constexpr std::uint64_t everyByte(unsigned char b) { return 0x0101010101010101ull * b; }
    // Each byte plus b, modulo 256 within the byte.
    static constexpr std::uint64_t addToBytes(std::uint64_t x, unsigned char b) {
        return ((x & everyByte(0x7F)) + everyByte(b)) ^ (x & everyByte(0x80));
    }
    // The bytes 0..n-1 of a word (none for n below 1, all for n above 7).
    static constexpr std::uint64_t firstBytes(int n) {
        return n <= 0 ? 0 : n >= 8 ? ~0ull : (1ull << (8 * n)) - 1;
    }
    // Whether the first `length` letters all decode to А..Я: a stored letter is 0x50..0x6F, so
    // the letter plus 0x30 has 100 in its top three bits.
    bool lettersValid(int length) const {
        constexpr std::uint64_t top = everyByte(0xE0), expected = everyByte(0x80);
        const std::uint64_t badLow =
            ((addToBytes(low, 0x30) & top) ^ expected) & firstBytes(length);
        const std::uint64_t badHigh =
            ((addToBytes(high, 0x30) & top) ^ expected) & firstBytes(length - 8);
        return (badLow | badHigh) == 0;
    }
    // All fourteen decoded into `out`, which has room for them.
    void decodeInto(char* out) const {
        const std::uint64_t decodedLow = addToBytes(low, LetterShift);
        const std::uint64_t decodedHigh = addToBytes(high, LetterShift);
        std::memcpy(out, &decodedLow, 8);
        std::memcpy(out + 8, &decodedHigh, kMaxWordLength - 8);
    }
};
static_assert(kCapitalA - LetterShift == 0x50 && kCapitalYa - LetterShift == 0x6F);

} // namespace

// The filler goes in first and the encoded letters overwrite its beginning: a word of 3 letters
// takes bytes 1..3 and leaves filler in 4..14. A word longer than 14 is cut to its first 14
// letters.
WordRecord WordRecord::make(std::string_view word, const std::array<unsigned char, 14>& filler) {
    WordRecord record;
    std::size_t n = std::min<std::size_t>(word.size(), kMaxWordLength);
    record.bytes[0] = static_cast<unsigned char>(n);
    for (std::size_t i = 0; i < filler.size(); ++i)
        record.bytes[1 + i] = filler[i];
    for (std::size_t i = 0; i < n; ++i)
        record.bytes[1 + i] = EncodeLetter(static_cast<unsigned char>(word[i]));
    return record;
}

int validRecordLength(const unsigned char* p) {
    int length = p[0];
    if (length < kMinWordLength || length > kMaxWordLength)
        return 0;
    return RecordLetters(p + 1).lettersValid(length) ? length : 0;
}

// A damaged record has length 0 here and comes out as an empty string; NewWordsOf and the import
// skip such words by testing for empty.
std::string decodeWordRecord(const unsigned char* p) {
    const int length = validRecordLength(p);
    std::string word(static_cast<std::size_t>(length), '\0');
    for (int i = 0; i < length; ++i)
        word[static_cast<std::size_t>(i)] = static_cast<char>(DecodeLetter(p[1 + i]));
    return word;
}

bool recordHoldsWord(const unsigned char* p, std::string_view word) {
    // Equal lengths of at most 14 keep the loop within the stored letters. An empty word matches a
    // record whose length byte is 0.
    if (p[0] != word.size() || word.size() > kMaxWordLength)
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (DecodeLetter(p[1 + i]) != static_cast<unsigned char>(word[i]))
            return false;
    return true;
}

std::string WordRecord::word() const {
    return decodeWordRecord(bytes.data());
}

WordTables::WordTables() = default;

int WordTables::WordCount(int length) const {
    if (length < kMinWordLength || length > kMaxWordLength)
        return 0;
    return m_counts[slot(length)];
}

// Nothing is checked here: length must be 3..14 and index 1..WordCount(length). Word 5 of length 4
// starts at offset 16. The view points into the table, so appendWord or a new load can leave it
// dangling, and swapWords can change the letters under it.
std::string_view WordTables::WordAt(int length, int index) const {
    const std::vector<char>& table = m_letters[slot(length)];
    return {table.data() + static_cast<std::size_t>(index - 1) * static_cast<std::size_t>(length),
            static_cast<std::size_t>(length)};
}

void WordTables::loadFromRecords(const Bytes& records, Host* host) {
    std::size_t n = recordCount(records);
    if (host)
        host->showProgress(static_cast<int>(n), 0);

    // A record counts only when its length is 3..14 and every letter decodes to А..Я; each
    // record is checked once, its length (0: none) kept for the copy.
    std::vector<unsigned char> lengths(n);
    std::array<int, kMaxWordLength - kMinWordLength + 1> counts{};
    for (std::size_t r = 0; r < n; ++r)
        if (int length = validRecordLength(recordAt(records, r))) {
            lengths[r] = static_cast<unsigned char>(length);
            ++counts[slot(length)];
        }

    // Each word is decoded as fourteen letters at once; the room past a table's end takes the
    // last word's overhang and goes again afterwards.
    std::array<std::vector<char>, kMaxWordLength - kMinWordLength + 1> letters;
    std::array<char*, kMaxWordLength - kMinWordLength + 1> out{};
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
        letters[slot(length)].resize(static_cast<std::size_t>(counts[slot(length)]) *
                                         static_cast<std::size_t>(length) +
                                     kMaxWordLength);
        out[slot(length)] = letters[slot(length)].data();
    }

    for (std::size_t r = 0; r < n; ++r) {
        // The progress moves and events are handed on in steps, not for every record.
        if (host && (r % kLoadPumpEvery == 0 || r + 1 == n)) {
            host->pumpEvents();
            host->setProgress(static_cast<int>(r + 1));
        }
        const int length = lengths[r];
        if (length == 0)
            continue;
        char*& to = out[slot(length)];
        RecordLetters(recordAt(records, r) + 1).decodeInto(to);
        to += length;
    }
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length)
        letters[slot(length)].resize(letters[slot(length)].size() - kMaxWordLength);

    m_letters = std::move(letters);
    m_counts = counts;
    resetPlaces();
    markContentChanged();
}

// Makes the present order the starting one: the word at zero-based position i gets place i.
void WordTables::resetPlaces() {
    for (std::size_t s = 0; s < m_places.size(); ++s) {
        m_places[s].resize(static_cast<std::size_t>(m_counts[s]));
        for (std::size_t i = 0; i < m_places[s].size(); ++i)
            m_places[s][i] = static_cast<std::uint32_t>(i);
    }
}

// For use after the letters were rearranged directly: the old places no longer fit the words, so
// numbering starts afresh.
void WordTables::markReordered() {
    resetPlaces();
    markContentChanged();
}

void WordTables::swapWords(int length, int i, int j) {
    // swap_ranges needs ranges that do not overlap, and a word swapped with itself would be the
    // same range twice.
    if (i == j)
        return;
    std::vector<char>& table = m_letters[slot(length)];
    const auto step = static_cast<std::size_t>(length);
    std::swap_ranges(table.begin() + static_cast<std::ptrdiff_t>((i - 1) * step),
                     table.begin() + static_cast<std::ptrdiff_t>(i * step),
                     table.begin() + static_cast<std::ptrdiff_t>((j - 1) * step));
    // The places move with their words, so each still tells where its word stood at the last
    // reset, or where it was appended. The numbers i and j count from 1, the places from 0.
    std::vector<std::uint32_t>& places = m_places[slot(length)];
    std::swap(places[static_cast<std::size_t>(i - 1)], places[static_cast<std::size_t>(j - 1)]);
    ++m_generation;
}

// The word is stored as given, with only its length checked: the caller answers for the letters,
// their encoding and duplicates.
void WordTables::appendWord(std::string_view word) {
    int length = static_cast<int>(word.size());
    if (length < kMinWordLength || length > kMaxWordLength)
        return;
    std::vector<char>& table = m_letters[slot(length)];
    table.insert(table.end(), word.begin(), word.end());
    // The place is taken before the count grows: with 5 words already there, the new one gets
    // place 5 and is word number 6.
    m_places[slot(length)].push_back(static_cast<std::uint32_t>(m_counts[slot(length)]));
    ++m_counts[slot(length)];
    markContentChanged();
}

long long WordTables::totalLetters() const {
    long long total = 0;
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length)
        total += static_cast<long long>(length) * WordCount(length);
    return total;
}

bool ContainsWord(const WordTables& tables, const Cp1251Word& cp1251) {
    const std::string& word = cp1251.bytes();
    int length = static_cast<int>(word.size());
    if (length < kMinWordLength || length > kMaxWordLength)
        return false;
    const std::vector<char>& table = tables.letters(length);
    const std::size_t step = static_cast<std::size_t>(length);
    // Stepping by whole words keeps a match from starting in the middle of one word and ending in
    // the next. The tables need not be sorted.
    for (std::size_t at = 0; at < table.size(); at += step)
        if (std::memcmp(table.data() + at, word.data(), step) == 0)
            return true;
    return false;
}

// When the file cannot be read the tables keep their former words. The indicator hidden at the end
// is the one loadFromRecords shows.
bool LoadWordTables(WordTables& tables, const std::filesystem::path& file, Host& host) {
    host.placeProgressForLoad();
    ReadResult read = readWholeFile(file);
    if (!read.status) {
        host.showError(read.status.error);
        return false;
    }
    tables.loadFromRecords(read.bytes, &host);
    host.hideProgress();
    return true;
}

IoStatus CopySourceDictionary(const std::filesystem::path& directory) {
    ReadResult source = readWholeFile(directory / kSourceDictionary);
    // Returning here leaves the working dictionary untouched; otherwise its whole content is
    // replaced, words added by the user included.
    if (!source.status)
        return source.status;
    return changeFiles(directory, {FileEdit::replace(kWorkingDictionary, std::move(source.bytes))});
}

const std::array<std::string, 17>& TwoLetterWords() {
    // Built on the first call and kept, so the returned reference stays valid between calls.
    static const std::array<std::string, 17> words = [] {
        const char* const utf8[17] = {"АД", "АР", "АС", "ГО", "ЕЖ", "ИЛ", "НЮ", "ПА", "УЖ",
                                      "УМ", "УС", "ЩИ", "ЮГ", "ЯД", "ЯК", "ЯЛ", "ЯР"};
        std::array<std::string, 17> out;
        // The literals take two bytes a letter in UTF-8; converted, each word is two bytes and can
        // be compared with Windows-1251 words directly.
        for (std::size_t i = 0; i < 17; ++i)
            out[i] = utf8ToCp1251Lossy(utf8[i]);
        return out;
    }();
    return words;
}

// An exact comparison of bytes: the word must be in Windows-1251 capitals, and one of another
// length is simply not found.
bool isTwoLetterWord(std::string_view word) {
    const auto& words = TwoLetterWords();
    return std::find(words.begin(), words.end(), word) != words.end();
}

} // namespace vermo
