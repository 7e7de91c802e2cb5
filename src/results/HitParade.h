// HitParade: the results file "HitParad.Rez" (ten fastest clean wins per game level), the
// entry of a new result, and what the hit parade page and the status bar show.
#pragma once

#include "app/Level.h"
#include "platform/FileChange.h"
#include "platform/RecordFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vermo {

class Host;
struct Runtime;

constexpr std::size_t kHitEntrySize = 24;
constexpr int kHitPlaces = 10;
constexpr int kHitLevels = 5;
constexpr std::size_t kHitBlockSize = kHitEntrySize * kHitPlaces;
constexpr std::size_t kHitTableSize = kHitBlockSize * kHitLevels; // 1200
constexpr int kHitNameMax = 14;

// One result, kept as its 24 stored bytes so that a rewrite leaves every other entry byte for
// byte as it was: name length (0..14), 14 name bytes (Windows-1251), filler, DayNumber,
// seconds (both signed 32-bit little-endian).
struct HitEntry {
    std::array<unsigned char, kHitEntrySize> bytes{};

    // The name cut to 14 bytes, filler 0, the rest of the name bytes 0.
    static HitEntry make(const std::string& nameCp1251, std::int32_t date, std::int32_t seconds);
    // The stored name (a length byte above 14 reads as 14).
    std::string name() const;
    // The name as shown: up to its first zero byte.
    std::string nameUtf8() const;
    std::int32_t date() const;
    std::int32_t seconds() const;
    bool operator==(const HitEntry&) const = default;
};

// The whole file: five blocks in GameLevel order (the hardest first), ten places each.
struct HitTable {
    std::array<HitEntry, kHitPlaces * kHitLevels> entries{};

    // place 1..10.
    HitEntry& at(Level level, int place) { return entries[index(level, place)]; }
    const HitEntry& at(Level level, int place) const { return entries[index(level, place)]; }

    Bytes encode() const;
    // nullopt below 1200 bytes; a longer buffer is read only that far.
    static std::optional<HitTable> decode(const Bytes& bytes);

  private:
    static std::size_t index(Level level, int place) {
        return static_cast<std::size_t>((GameLevelOf(level) - 1) * kHitPlaces + (place - 1));
    }
};

// Block k: ten times "Мистер Икс k", dated today - 1 back to today - 10, 2100..3000 seconds.
HitTable DefaultHitTable(std::int32_t todayDayNumber);

// The properties of a level on the page.
struct HitLevelInfo {
    int displayedLevel;   // 6 - GameLevel
    const char* suffix;   // "очень сложный)." ... "самый легкий)."
    std::uint32_t colour; // the grid's colour, 0x00BBGGRR
};
const HitLevelInfo& hitLevelInfo(Level level);

// Run-wide state of the hit parade.
struct HitParadeState {
    // The place (1..10) of the player's latest entry this run, 0 before the first.
    int HitPlace = 0;
    // The level of that entry, so that only its own table marks it.
    std::optional<Level> hitLevel;
};

// The file's first 1200 bytes read as a table. Fails with the system's reason when it cannot be
// read, and with a reason of its own when it is shorter than 1200 bytes.
struct HitReadResult {
    IoStatus status;
    std::optional<HitTable> table;
    bool missing = false;  // the file does not exist
    bool tooShort = false; // the file opened but holds fewer than 1200 bytes
};
HitReadResult ReadHitTable(const std::filesystem::path& directory);
// Replaces the file atomically: on failure the old file stays whole.
IoStatus WriteHitTable(const std::filesystem::path& directory, const HitTable& table);

// The table the page shows: read from the file, or, when the file does not exist, the
// default table of today, written at once. Any other failure (the file cannot be read, is too
// short, or the default table cannot be written) goes to the host's error report and gives
// nullopt: the grid stays empty. An existing file that cannot be read is never replaced.
std::optional<HitTable> LoadOrCreateHitTable(const Runtime& runtime);

enum class HitCellRole { Normal, NewEntry };

// ShowHitParade's contents for one level: the ten rows of five columns (the fifth empty),
// the heading for Panel1, the grid's colour, the track bar position and the current cell.
struct HitParadeView {
    std::array<std::array<std::string, 5>, kHitPlaces> cells; // UTF-8
    std::array<HitCellRole, kHitPlaces> rowRoles{};           // NewEntry: the player's entry
    std::string heading;
    std::uint32_t gridColour = 0;
    int trackBarPosition = 1;
    int currentRow = 1;
    int currentColumn = 1;
};
// Pure: the view of a level of a table. The player's latest entry, when it is in this
// level, is marked and becomes the current row; its column is GameSeconds while that lies in
// the grid (0..4), otherwise 1.
HitParadeView HitParadeViewOf(const HitTable& table, Level level, const HitParadeState& state,
                              int gameSeconds);
// ShowHitParade(level): LoadOrCreateHitTable, then the view; nullopt leaves the grid empty.
std::optional<HitParadeView> ShowHitParade(Level level, const Runtime& runtime,
                                           const HitParadeState& state, int gameSeconds);

enum class HitEntryResult {
    NotInTopTen, // "Увы, слабенький результат" was shown; nothing written
    Entered,     // the name was asked and the table written; state.HitPlace is set
    WriteFailed, // reported through the host with the system's reason; the old file is whole
    ReadFailed,  // the file is too short or unreadable: reported, nothing written
    FileTrouble, // the file cannot be opened: "Беда с файлом" shown and the program ended
};
// EnterHitParade: a finished clean win of GameSeconds on the level.
HitEntryResult EnterHitParade(Level level, std::int32_t gameSeconds, HitParadeState& state,
                              const Runtime& runtime);

// Pure parts of the entry, for tests and the form.
// The place the new time takes (1..10), or nullopt when it does not beat place 10.
std::optional<int> placeForTime(const HitTable& table, Level level, std::int32_t seconds);
// Overwrites place 10 and moves the entry up past strictly slower entries; returns its place.
int insertResult(HitTable& table, Level level, const HitEntry& entry);
// The name as stored: the first 14 characters of the answer in Windows-1251 (a character
// with no Windows-1251 byte becomes '?').
std::string storedHitName(const std::string& answerUtf8);
// The characters (not bytes) of a UTF-8 text.
std::size_t utf8Length(const std::string& text);

// ShowLevelLeaders: "1 место: " + seconds + " с. [" + name + "]....10 место:" + seconds +
// " с. [" + name + "]" for status panel 2.
std::string LevelLeadersText(const HitTable& table, Level level);
// Reads the file; a failure goes to the host's error report and gives nullopt (the status
// panel stays as it was; the file is not repaired).
std::optional<std::string> ShowLevelLeaders(Level level, const Runtime& runtime);

// TrackBar1Change on the hit parade page: the level to show for the position, which is the
// level's GameLevel (held to 1..5).
Level TrackBar1ChangeLevel(int position);

} // namespace vermo
