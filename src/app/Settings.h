// Settings: the record of "Prop.b01" (window geometry, two fonts, sound, the master's
// questions), its defaults, the beep and the pure parts of the four options.
#pragma once

#include "app/PageState.h"
#include "platform/FileChange.h"
#include "platform/RecordFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vermo {

class Host;

constexpr std::size_t kSettingsRecordSize = 584;

// The one default font of the program: a face with good Cyrillic that Debian always has.
inline constexpr const char* kDefaultFontName = "DejaVu Sans";
// The design font of older settings files; it does not exist here and reads as the default.
inline constexpr const char* kLegacyFontName = "MS Sans Serif";

// A colour with this top byte is a system colour (index in the low byte).
constexpr std::uint32_t kSystemColourFlag = 0x80000000u;
// The system's window-text colour: the palette's window-text colour on the screen.
constexpr std::uint32_t kWindowTextColour = 0x80000008u;

// Style bits of a stored font.
constexpr unsigned char kFontBold = 0x01;
constexpr unsigned char kFontItalic = 0x02;
constexpr unsigned char kFontUnderline = 0x04;
constexpr unsigned char kFontStrikeOut = 0x08;

// The size limits of the two font options (points): the general font, the field font.
constexpr int kFontMinPoints = 0;
constexpr int kGeneralFontMaxPoints = 20;
constexpr int kFieldFontMaxPoints = 90;

struct StoredFont {
    std::string name = kDefaultFontName;      // UTF-8; at most 255 Windows-1251 characters stored
    std::int32_t height = -16;                // pixels; negative: character height without leading
    std::int32_t pointSize = 12;              // points; decides the font's size on the screen
    std::uint32_t colour = kWindowTextColour; // 0x00BBGGRR or a system colour
    unsigned char style = 0;                  // kFontBold | kFontItalic | ...

    bool operator==(const StoredFont&) const = default;
};

// True for a system colour; the form then uses its palette's window-text colour.
inline bool isSystemColour(std::uint32_t colour) {
    return (colour & 0xFF000000u) == kSystemColourFlag;
}
inline std::uint32_t colourFromRgb(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red & 0xFF) | static_cast<std::uint32_t>(green & 0xFF) << 8 |
           static_cast<std::uint32_t>(blue & 0xFF) << 16;
}
inline int colourRed(std::uint32_t c) {
    return static_cast<int>(c & 0xFF);
}
inline int colourGreen(std::uint32_t c) {
    return static_cast<int>(c >> 8 & 0xFF);
}
inline int colourBlue(std::uint32_t c) {
    return static_cast<int>(c >> 16 & 0xFF);
}

// The pixel height (negative, at 96 dots per inch) of a font of this many points: 12 -> -16.
std::int32_t fontHeightForPoints(int points);
// The size kept within an option's limits.
int clampFontPoints(int points, int maxPoints);

struct Settings {
    StoredFont generalFont;                                                // the text controls
    StoredFont fieldFont{kDefaultFontName, -32, 24, kWindowTextColour, 0}; // the board buttons
    std::int32_t left = 20;
    std::int32_t top = 20;
    std::int32_t width = 600;
    std::int32_t height = 400;
    bool SoundOn = false;
    bool AskEachWord = false;

    // Bytes without meaning (padding at 538 and 562, the reserved values at 556 and 564..583):
    // written back exactly as they were read; the defaults hold the reserved values.
    std::array<unsigned char, 2> padding538{};
    std::array<unsigned char, 2> padding562{};
    std::array<std::int32_t, 6> reserved{12345, 623, 353, 633, 650, 212};

    // Not stored: a failed write was already reported and no write has succeeded since.
    bool writeFailureReported = false;

    bool sameRecord(const Settings& other) const;
};

Settings DefaultSettings();

// The 584-byte record. A font name is cut to 255 characters; a character with no
// Windows-1251 byte makes the name the default font's.
Bytes encodeSettings(const Settings& settings);
// nullopt when fewer than 584 bytes are given; a longer buffer is read only that far.
// A stored "MS Sans Serif" reads as kDefaultFontName. The numbers are held to what a window
// and the two font options can be (HoldStoredValues).
std::optional<Settings> decodeSettings(const Bytes& bytes);

// A damaged file must not reach the window with sizes no screen or font can take: font sizes
// are held to the options' limits, pixel heights to those of the largest size, the window's
// place and size to kMaxWindowCoordinate (the window then fits them on the screen).
constexpr std::int32_t kMaxWindowCoordinate = 32767;
void HoldStoredValues(Settings& settings);

// Fills the settings from the first 584 bytes of "Prop.b01" in the directory, or (no file, a short
// file, no access) returns the defaults after writing them. Shows nothing unless that write fails.
Settings ReadSettings(const std::filesystem::path& directory, Host& host);

// Replaces "Prop.b01" atomically with the record. A failure goes to the host's error report
// once (until a write succeeds again, so a resize drag does not bring a storm of reports);
// the values in memory stay as they are.
IoStatus WriteSettings(Settings& settings, const std::filesystem::path& directory, Host& host);

// The one acoustic signal: beeps through the host when SoundOn, otherwise nothing.
void SoundBeep(const Settings& settings, Host& host);

// The captions of N8 and N15: they name what the next click does.
const char* SoundMenuCaption(bool soundOn); // "Звук выключить  OFF" / "Включить звук   ON"
const char* QuestionMenuCaption(bool askEach); // "Вопросов не задавать" / "Переспрашивать ..."

// N8Click: SubState 8, SoundOn switched, the settings written; returns N8's new caption.
std::string N8Click(Settings& settings, SubState& subState, const std::filesystem::path& directory,
                    Host& host);
// N15Click: SubState 15, AskEachWord switched, the settings written; returns N15's caption.
std::string N15Click(Settings& settings, SubState& subState, const std::filesystem::path& directory,
                     Host& host);

// The font that the dialog of N17 (general, at most 20 points) or N18 (field, at most 90)
// returned, stored with its size held to the limit and its height following the size;
// the settings are written. The caller applies the fonts and refreshes the page
// (GeneralFontRefresh / FieldFontRefresh in Pages.h). N18 also sets SubState 18 itself
// before the dialog opens; N17 leaves SubState alone.
void StoreGeneralFont(Settings& settings, StoredFont chosen, const std::filesystem::path& directory,
                      Host& host);
void StoreFieldFont(Settings& settings, StoredFont chosen, const std::filesystem::path& directory,
                    Host& host);

} // namespace vermo
