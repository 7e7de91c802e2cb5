// Settings: the 584-byte record of "Prop.b01", read once and rewritten whole on every change.
#include "app/Settings.h"

#include "app/Layout.h"
#include "platform/Bytes.h"
#include "platform/Cp1251.h"
#include "platform/FileChange.h"
#include "platform/Host.h"
#include "platform/Rounding.h"

#include <algorithm>

namespace vermo {

namespace {

// Offsets into the stored record. Each field starts where the one before it ends, and the last
// five values end at 564 + 5 * 4 = 584. Moving or resizing one would misread the files already
// written.
constexpr std::size_t kGeneralNameAt = 0;
constexpr std::size_t kFieldNameAt = 256;
constexpr std::size_t kNameFieldSize = 256;
constexpr std::size_t kGeneralHeightAt = 512;
constexpr std::size_t kFieldHeightAt = 516;
constexpr std::size_t kGeneralSizeAt = 520;
constexpr std::size_t kFieldSizeAt = 524;
constexpr std::size_t kGeneralColourAt = 528;
constexpr std::size_t kFieldColourAt = 532;
constexpr std::size_t kGeneralStyleAt = 536;
constexpr std::size_t kFieldStyleAt = 537;
constexpr std::size_t kPadding538At = 538;
constexpr std::size_t kLeftAt = 540;
constexpr std::size_t kTopAt = 544;
constexpr std::size_t kWidthAt = 548;
constexpr std::size_t kHeightAt = 552;
constexpr std::size_t kReserved556At = 556;
constexpr std::size_t kSoundAt = 560;
constexpr std::size_t kAskAt = 561;
constexpr std::size_t kPadding562At = 562;
constexpr std::size_t kReserved564At = 564; // five values, 564..583

// Writes a name as one length byte followed by its CP1251 text. A name that cannot be converted is
// replaced by the default font. Bytes after the text are left alone, so the caller must hand over
// a zeroed field.
void putName(unsigned char* p, const std::string& utf8) {
    std::string bytes = utf8ToCp1251(utf8).value_or(kDefaultFontName);
    // The cut to 255 bytes serves two limits at once: the length must fit in one byte, and length
    // byte and text together in the 256 of the field.
    if (bytes.size() > kNameFieldSize - 1)
        bytes.resize(kNameFieldSize - 1);
    p[0] = static_cast<unsigned char>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), p + 1);
}

// The length byte is at most 255, so even a damaged record cannot lead the read past its 256-byte
// field. An empty name and the legacy font name both turn into the default font.
std::string getName(const unsigned char* p) {
    std::string bytes(reinterpret_cast<const char*>(p + 1), p[0]);
    std::string name = cp1251ToUtf8(bytes);
    if (name == kLegacyFontName || name.empty())
        return kDefaultFontName;
    return name;
}

// The casts here and in getUInt32LE only change the type and keep all 32 bits, so a colour with
// its top bit set survives the round trip.
void putUInt32LE(unsigned char* p, std::uint32_t v) {
    putInt32LE(p, static_cast<std::int32_t>(v));
}
std::uint32_t getUInt32LE(const unsigned char* p) {
    return static_cast<std::uint32_t>(getInt32LE(p));
}

} // namespace

// Converts points to pixels at 96 per inch and returns them negated: 12 points give 16 and so -16,
// 10 points give 13.33 and so -13.
std::int32_t fontHeightForPoints(int points) {
    return -static_cast<std::int32_t>(nearestEven(points * 96.0 / 72.0));
}

// maxPoints must not be below kFontMinPoints, as std::clamp needs its bounds in order.
int clampFontPoints(int points, int maxPoints) {
    return std::clamp(points, kFontMinPoints, maxPoints);
}

// Compares what would be written, not the fields. writeFailureReported is not part of the record,
// so it makes no difference here.
bool Settings::sameRecord(const Settings& other) const {
    return encodeSettings(*this) == encodeSettings(other);
}

Settings DefaultSettings() {
    return Settings{};
}

// The buffer starts as zeros, which fills the rest of each name field. Equal settings thus give
// equal bytes, and sameRecord relies on that.
Bytes encodeSettings(const Settings& s) {
    Bytes b(kSettingsRecordSize, 0);
    unsigned char* p = b.data();
    putName(p + kGeneralNameAt, s.generalFont.name);
    putName(p + kFieldNameAt, s.fieldFont.name);
    putInt32LE(p + kGeneralHeightAt, s.generalFont.height);
    putInt32LE(p + kFieldHeightAt, s.fieldFont.height);
    putInt32LE(p + kGeneralSizeAt, s.generalFont.pointSize);
    putInt32LE(p + kFieldSizeAt, s.fieldFont.pointSize);
    putUInt32LE(p + kGeneralColourAt, s.generalFont.colour);
    putUInt32LE(p + kFieldColourAt, s.fieldFont.colour);
    p[kGeneralStyleAt] = s.generalFont.style;
    p[kFieldStyleAt] = s.fieldFont.style;
    std::copy(s.padding538.begin(), s.padding538.end(), p + kPadding538At);
    putInt32LE(p + kLeftAt, s.left);
    putInt32LE(p + kTopAt, s.top);
    putInt32LE(p + kWidthAt, s.width);
    putInt32LE(p + kHeightAt, s.height);
    // The first reserved value stands alone at 556, because the sound and question bytes come
    // between it and the other five.
    putInt32LE(p + kReserved556At, s.reserved[0]);
    p[kSoundAt] = s.SoundOn ? 1 : 0;
    p[kAskAt] = s.AskEachWord ? 1 : 0;
    std::copy(s.padding562.begin(), s.padding562.end(), p + kPadding562At);
    // The index runs from 1 while the offsets start at 564, hence i - 1: value 1 goes to 564 and
    // value 5 to 580.
    for (std::size_t i = 1; i < s.reserved.size(); ++i)
        putInt32LE(p + kReserved564At + 4 * (i - 1), s.reserved[i]);
    return b;
}

// A short record is refused before any field is read; bytes beyond the record size are ignored.
// Padding and reserved values are carried along so that the next write puts them back unchanged.
std::optional<Settings> decodeSettings(const Bytes& b) {
    if (b.size() < kSettingsRecordSize)
        return std::nullopt;
    const unsigned char* p = b.data();
    Settings s;
    s.generalFont.name = getName(p + kGeneralNameAt);
    s.fieldFont.name = getName(p + kFieldNameAt);
    s.generalFont.height = getInt32LE(p + kGeneralHeightAt);
    s.fieldFont.height = getInt32LE(p + kFieldHeightAt);
    s.generalFont.pointSize = getInt32LE(p + kGeneralSizeAt);
    s.fieldFont.pointSize = getInt32LE(p + kFieldSizeAt);
    s.generalFont.colour = getUInt32LE(p + kGeneralColourAt);
    s.fieldFont.colour = getUInt32LE(p + kFieldColourAt);
    s.generalFont.style = p[kGeneralStyleAt];
    s.fieldFont.style = p[kFieldStyleAt];
    std::copy(p + kPadding538At, p + kPadding538At + 2, s.padding538.begin());
    s.left = getInt32LE(p + kLeftAt);
    s.top = getInt32LE(p + kTopAt);
    s.width = getInt32LE(p + kWidthAt);
    s.height = getInt32LE(p + kHeightAt);
    s.reserved[0] = getInt32LE(p + kReserved556At);
    // Any non-zero byte counts as on, as a boolean byte always did.
    s.SoundOn = p[kSoundAt] != 0;
    s.AskEachWord = p[kAskAt] != 0;
    std::copy(p + kPadding562At, p + kPadding562At + 2, s.padding562.begin());
    for (std::size_t i = 1; i < s.reserved.size(); ++i)
        s.reserved[i] = getInt32LE(p + kReserved564At + 4 * (i - 1));
    // Done last, when all fields are filled, so that no caller gets sizes or positions outside the
    // limits, whatever the file held.
    HoldStoredValues(s);
    return s;
}

// Forces stored numbers into their ranges and leaves the rest as it is. Size and height are held
// separately, so they need not match each other afterwards.
void HoldStoredValues(Settings& s) {
    auto holdFont = [](StoredFont& font, int maxPoints) {
        font.pointSize = clampFontPoints(font.pointSize, maxPoints);
        // fontHeightForPoints is negative, so the minus sign gives a positive bound. A height may
        // have either sign: with a maximum of 12 points it would be held to -16..16.
        const std::int32_t maxPixels = -fontHeightForPoints(maxPoints);
        font.height = std::clamp(font.height, -maxPixels, maxPixels);
    };
    holdFont(s.generalFont, kGeneralFontMaxPoints);
    holdFont(s.fieldFont, kFieldFontMaxPoints);
    s.left = std::clamp(s.left, -kMaxWindowCoordinate, kMaxWindowCoordinate);
    s.top = std::clamp(s.top, -kMaxWindowCoordinate, kMaxWindowCoordinate);
    s.width = std::clamp(s.width, 0, kMaxWindowCoordinate);
    s.height = std::clamp(s.height, 0, kMaxWindowCoordinate);
}

// A failed read and a record too short to decode end alike: the defaults are written to the
// directory at once and returned.
Settings ReadSettings(const std::filesystem::path& directory, Host& host) {
    ReadResult read = readFileStart(directory / kSettingsFile, kSettingsRecordSize);
    if (read.status) {
        if (std::optional<Settings> s = decodeSettings(read.bytes))
            return *s;
    }
    Settings defaults = DefaultSettings();
    // Writing may set writeFailureReported in defaults. The flag goes back to the caller with
    // them, so the next failed write does not show the error again.
    WriteSettings(defaults, directory, host);
    return defaults;
}

// Takes the settings by non-const reference only for the flag. In a row of failures just the first
// shows an error; a success clears the flag, so a later failure is shown again.
IoStatus WriteSettings(Settings& settings, const std::filesystem::path& directory, Host& host) {
    IoStatus status =
        changeFiles(directory, {FileEdit::replace(kSettingsFile, encodeSettings(settings))});
    if (status) {
        settings.writeFailureReported = false;
    } else if (!settings.writeFailureReported) {
        settings.writeFailureReported = true;
        host.showError(status.error);
    }
    return status;
}

void SoundBeep(const Settings& settings, Host& host) {
    if (settings.SoundOn)
        host.beep();
}

// The caption names what a click will do, not the present state: with the sound on it offers to
// turn it off.
const char* SoundMenuCaption(bool soundOn) {
    return soundOn ? "Звук выключить  OFF" : "Включить звук   ON";
}

const char* QuestionMenuCaption(bool askEach) {
    return askEach ? "Вопросов не задавать" : "Переспрашивать каждое слово";
}

// Flips the switch, stores the record and returns the caption for the new state. A failed write
// does not undo the change in memory. The SubState stays at kSubStateSound on return, so the
// caller has to set it back to idle.
std::string N8Click(Settings& settings, SubState& subState, const std::filesystem::path& directory,
                    Host& host) {
    subState = kSubStateSound;
    settings.SoundOn = !settings.SoundOn;
    WriteSettings(settings, directory, host);
    return SoundMenuCaption(settings.SoundOn);
}

std::string N15Click(Settings& settings, SubState& subState, const std::filesystem::path& directory,
                     Host& host) {
    subState = kSubStateQuestions;
    settings.AskEachWord = !settings.AskEachWord;
    WriteSettings(settings, directory, host);
    return QuestionMenuCaption(settings.AskEachWord);
}

namespace {

// Unlike HoldStoredValues, this derives the height from the limited size, so the two agree. The
// mask drops style bits other than the four known ones, and an empty name becomes the default
// font.
StoredFont limited(StoredFont font, int maxPoints) {
    font.pointSize = clampFontPoints(font.pointSize, maxPoints);
    font.height = fontHeightForPoints(font.pointSize);
    font.style &= kFontBold | kFontItalic | kFontUnderline | kFontStrikeOut;
    if (font.name.empty())
        font.name = kDefaultFontName;
    return font;
}

} // namespace

// The font is limited before it is stored, so memory and file hold the same values. The general
// and the field font differ only in their largest size.
void StoreGeneralFont(Settings& settings, StoredFont chosen, const std::filesystem::path& directory,
                      Host& host) {
    settings.generalFont = limited(std::move(chosen), kGeneralFontMaxPoints);
    WriteSettings(settings, directory, host);
}

void StoreFieldFont(Settings& settings, StoredFont chosen, const std::filesystem::path& directory,
                    Host& host) {
    settings.fieldFont = limited(std::move(chosen), kFieldFontMaxPoints);
    WriteSettings(settings, directory, host);
}

} // namespace vermo
