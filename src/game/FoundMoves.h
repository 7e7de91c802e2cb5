// FoundMoves: the finder's result file "NewSpick.kom" of 19-byte move records, its writing
// move by move, its reading, and the texts the combinations page and the hint make of it.
#pragma once

#include "platform/RecordFile.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace vermo {

struct Runtime;

inline const char* const kFoundMovesFile = "NewSpick.kom";
constexpr std::size_t kMoveRecordSize = 19;

struct MoveRecord {
    int length = 0;           // word length 2..10
    int row = 0;              // of the new letter, 1..5
    int column = 0;           // 1..5
    unsigned char letter = 0; // the new letter
    std::string word;         // Windows-1251

    bool operator==(const MoveRecord&) const = default;

    // Bytes 0..3 the fields, 4 the word's length, then its letters; the rest is zero.
    std::array<unsigned char, kMoveRecordSize> encode() const;
    // Empty word when the record is damaged (length, row, column or letters out of range).
    static MoveRecord decode(const unsigned char* p);
};

// Appends records to the result file as they are found: each record is written to the file
// at once; the file is created by the first record only.
class MoveFileWriter {
  public:
    explicit MoveFileWriter(std::filesystem::path file) : m_out(std::move(file)) {}

    IoStatus RecordMove(const MoveRecord& move);
    void close() { m_out.close(); }

  private:
    FileAppender m_out;
};

struct FoundMoves {
    bool found = false;            // false: the file does not exist, or could not be read
    IoStatus status;               // the reason when the file exists but could not be read
    std::vector<MoveRecord> moves; // in file order; damaged records are left out
};
FoundMoves ReadFoundMoves(const std::filesystem::path& directory);

// One row of the combinations page's result table for move n (1-based): "n", "<Б>", "[7]",
// "5", the word (UTF-8).
std::array<std::string, 5> CombinationsRow(int n, const MoveRecord& move);
// One line of the hidden hint's list, ending in "\r".
std::string HintLine(int n, const MoveRecord& move);

// The combinations page after its search: reads the file, shows "Не радостное сообщенице"
// through the host when nothing was found, reports a file that exists but cannot be read or
// erased, and erases the file.
struct CombinationsResults {
    bool found = false;
    std::vector<std::array<std::string, 5>> rows; // result rows 1..n
    std::string panelText;                        // "Найдено n вариантов."
};
CombinationsResults ReadCombinationsResults(const Runtime& runtime);

// A game page after the master's search: the moves and the hint's message text. The file
// stays for the master's choice. A file that exists but cannot be read is reported through the
// host and counts as nothing found.
struct GameSearchResults {
    bool found = false;
    std::vector<MoveRecord> moves;
    std::string hintText;
};
GameSearchResults ReadGameSearchResults(const Runtime& runtime);

} // namespace vermo
