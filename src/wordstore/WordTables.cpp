// WordTables: loading the dictionary file with one block read and one allocation per length.
#include "wordstore/WordTables.h"

#include "platform/Cp1251.h"
#include "platform/FileChange.h"
#include "platform/Host.h"

#include <algorithm>
#include <cstring>

namespace vermo {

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

// Returns the length itself or 0 for a damaged record, so callers can use the result both as a
// test and as a size. The length is checked first, which keeps the letter loop inside the record.
int validRecordLength(const unsigned char* p) {
    int length = p[0];
    if (length < kMinWordLength || length > kMaxWordLength)
        return 0;
    for (int i = 1; i <= length; ++i)
        if (DecodeLetter(p[i]) == 0)
            return 0;
    return length;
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

    // A record counts only when its length is 3..14 and every letter decodes to А..Я.
    auto valid = [&](std::size_t r) { return validRecordLength(recordAt(records, r)); };

    // The first pass only counts, so that each table can be sized once; the second writes through
    // raw pointers into exactly that space. Both must judge records by the same test, or the
    // writes would run past the end.
    std::array<int, kMaxWordLength - kMinWordLength + 1> counts{};
    for (std::size_t r = 0; r < n; ++r)
        if (int length = valid(r))
            ++counts[slot(length)];

    std::array<std::vector<char>, kMaxWordLength - kMinWordLength + 1> letters;
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length)
        letters[slot(length)].resize(static_cast<std::size_t>(counts[slot(length)]) *
                                     static_cast<std::size_t>(length));

    std::array<std::size_t, kMaxWordLength - kMinWordLength + 1> filled{};
    for (std::size_t r = 0; r < n; ++r) {
        // Events are handled while the new tables are still local, so a handler that looks at this
        // object finds the previous words and counts, which agree with each other.
        if (host) {
            host->pumpEvents();
            host->setProgress(static_cast<int>(r + 1));
        }
        int length = valid(r);
        if (length == 0)
            continue;
        // The letters passed the validity test just above, so they are shifted without another
        // check.
        const unsigned char* p = recordAt(records, r) + 1;
        char* out = letters[slot(length)].data() + filled[slot(length)];
        for (int i = 0; i < length; ++i)
            out[i] = static_cast<char>(p[i] + LetterShift);
        filled[slot(length)] += static_cast<std::size_t>(length);
    }

    // The counts must be in place before resetPlaces, which sizes the place lists by them.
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
