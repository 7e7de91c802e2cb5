// WordTables: the dictionary in memory, one packed letter array per word length, and the
// format of the dictionary files "UserSpik.bd" and "Istok.vm0".
#pragma once

#include "platform/Cp1251.h"
#include "platform/Cp1251Word.h"
#include "platform/FileChange.h"
#include "platform/RecordFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vermo {

class Host;

constexpr int kMinWordLength = 3;
constexpr int kMaxWordLength = 14;
constexpr std::size_t kWordRecordSize = 15;
// Letters are stored as their Windows-1251 code minus this shift.
constexpr unsigned char LetterShift = 0x70;

inline const char* const kSourceDictionary = "Istok.vm0";

inline unsigned char EncodeLetter(unsigned char letter) {
    return static_cast<unsigned char>(letter - LetterShift);
}
// 0 when the stored byte does not decode to one of А..Я.
inline unsigned char DecodeLetter(unsigned char stored) {
    unsigned value = stored + LetterShift;
    return value >= kCapitalA && value <= kCapitalYa ? static_cast<unsigned char>(value) : 0;
}

// The dictionary record codec: every 15-byte record of "UserSpik.bd" and "Istok.vm0" is made,
// checked and read by the functions below.
// One 15-byte record: length, letters, filler. Filler is taken from the caller.
struct WordRecord {
    std::array<unsigned char, kWordRecordSize> bytes{};

    // The word (3..14 capital letters) with the given filler after it.
    static WordRecord make(std::string_view word, const std::array<unsigned char, 14>& filler);
    int length() const { return bytes[0]; }
    // The decoded word, or an empty string when the length byte is not 3..14 or a letter does
    // not decode.
    std::string word() const;
};

// Decodes the record starting at p (15 bytes); empty when it is not a valid word record.
std::string decodeWordRecord(const unsigned char* p);
// The word length of the record at p when it is a valid word record (length 3..14, every
// letter decoding to А..Я), 0 otherwise.
int validRecordLength(const unsigned char* p);
// Whether the record at p holds exactly this word (Windows-1251 capitals, at most 14).
bool recordHoldsWord(const unsigned char* p, std::string_view word);

// The whole records of a file's bytes (a torn last record is no record) and the r-th of them.
inline std::size_t recordCount(const Bytes& bytes) {
    return bytes.size() / kWordRecordSize;
}
inline const unsigned char* recordAt(const Bytes& bytes, std::size_t r) {
    return bytes.data() + r * kWordRecordSize;
}

class WordTables {
  public:
    WordTables();

    int WordCount(int length) const;
    // The word of the given length stored as number index (1-based), as Windows-1251 letters.
    std::string_view WordAt(int length, int index) const;
    // All words of one length, packed without separators.
    const std::vector<char>& letters(int length) const { return m_letters[slot(length)]; }
    // For edits in place; markReordered must follow them.
    std::vector<char>& mutableLetters(int length) { return m_letters[slot(length)]; }

    // Every word carries the 0-based place it was loaded at; swapWords moves it along with the
    // word, so that an index built on the loaded order survives a reordering.
    const std::vector<std::uint32_t>& loadedPlaces(int length) const {
        return m_places[slot(length)];
    }
    // Swaps the words number i and j (1-based) of one length.
    void swapWords(int length, int i, int j);

    // generation() grows with every change, so that indexes built from the tables know to
    // update; contentGeneration() only when the words or their loaded places may have changed
    // otherwise than by swapWords: a load, an appended word, markReordered.
    std::uint64_t generation() const { return m_generation; }
    std::uint64_t contentGeneration() const { return m_contentGeneration; }
    // After edits through mutableLetters: the words' present places become their loaded ones.
    void markReordered();

    // Replaces all twelve tables at once from the bytes of a dictionary file.
    void loadFromRecords(const Bytes& records, Host* host);
    // Appends one word of 3..14 letters (for tools that build tables from other sources).
    void appendWord(std::string_view word);

    long long totalLetters() const;

  private:
    static std::size_t slot(int length) {
        return static_cast<std::size_t>(length - kMinWordLength);
    }
    std::array<std::vector<char>, kMaxWordLength - kMinWordLength + 1> m_letters;
    std::array<std::vector<std::uint32_t>, kMaxWordLength - kMinWordLength + 1> m_places;
    std::array<int, kMaxWordLength - kMinWordLength + 1> m_counts{};
    std::uint64_t m_generation = 0;
    std::uint64_t m_contentGeneration = 0;

    void resetPlaces();
    void markContentChanged() {
        ++m_generation;
        ++m_contentGeneration;
    }
};

// Linear scan of the words of the word's length; false for lengths outside 3..14.
bool ContainsWord(const WordTables& tables, const Cp1251Word& word);

// Reads the dictionary file into the tables, with progress and events through the host. When
// the file cannot be read the host shows the system's reason, the tables stay as they were and
// the result is false.
bool LoadWordTables(WordTables& tables, const std::filesystem::path& file, Host& host);

// Copies "Istok.vm0" to "UserSpik.bd" in the directory byte for byte.
IoStatus CopySourceDictionary(const std::filesystem::path& directory);

// The only two-letter words, in this order.
const std::array<std::string, 17>& TwoLetterWords();
bool isTwoLetterWord(std::string_view word);

} // namespace vermo
