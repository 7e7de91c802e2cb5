// Settings: the "Prop.b01" record, its defaults, the beep and the option handlers.
#include "app/Settings.h"

#include "platform/Bytes.h"
#include "platform/RecordFile.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>

namespace vermo {
namespace {

using testing::FakeHost;
using testing::Shown;
using testing::TempDir;

// Numbers in the record are little-endian whatever the machine. The offset is not checked, so the
// size of the buffer must be known first.
std::int32_t at32(const Bytes& b, std::size_t offset) {
    return getInt32LE(b.data() + offset);
}

// A name is stored as a length byte followed by its characters. The result holds the raw stored
// bytes, so a Cyrillic name must be compared in the code page of the file, not in UTF-8.
std::string nameAt(const Bytes& b, std::size_t offset) {
    return std::string(reinterpret_cast<const char*>(b.data() + offset + 1), b[offset]);
}

void expectDefaultRecord(const Bytes& b) {
    // The fatal check guards the fixed offsets below against a short buffer. It leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(b.size(), kSettingsRecordSize);
    EXPECT_EQ(nameAt(b, 0), "DejaVu Sans");
    EXPECT_EQ(nameAt(b, 256), "DejaVu Sans");
    EXPECT_EQ(at32(b, 512), -16);
    EXPECT_EQ(at32(b, 516), -32);
    EXPECT_EQ(at32(b, 520), 12);
    EXPECT_EQ(at32(b, 524), 24);
    // The value is compared unsigned because its top bit is set, which makes it negative as a
    // signed number. The default colours count as system colours, unlike a plain value such as
    // 0x00123456.
    EXPECT_EQ(static_cast<std::uint32_t>(at32(b, 528)), 0x80000008u);
    EXPECT_EQ(static_cast<std::uint32_t>(at32(b, 532)), 0x80000008u);
    // The two style bytes are followed by two bytes without meaning, so the next number starts at
    // 540, a multiple of four; the two flags at 560 are followed by such a gap too.
    EXPECT_EQ(b[536], 0);
    EXPECT_EQ(b[537], 0);
    EXPECT_EQ(at32(b, 540), 20);
    EXPECT_EQ(at32(b, 544), 20);
    EXPECT_EQ(at32(b, 548), 600);
    EXPECT_EQ(at32(b, 552), 400);
    EXPECT_EQ(at32(b, 556), 12345);
    EXPECT_EQ(b[560], 0);
    EXPECT_EQ(b[561], 0);
    const std::int32_t reserved[] = {623, 353, 633, 650, 212};
    // The last number occupies bytes 580 to 583, which ends the record at 584 bytes.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(at32(b, 564 + 4 * i), reserved[i]) << i;
}

class SettingsFile : public ::testing::Test {
  protected:
    // The write fault is global to the process. Clearing it here, and not at the end of a test,
    // also covers a test left early by a fatal check, so later tests can write again.
    void TearDown() override { setWriteFaultForTesting(nullptr); }
    TempDir dir;
    FakeHost host;
};

// Reading has a side effect: without a usable file the defaults are written at once, and the user
// gets no message about it.
TEST_F(SettingsFile, MissingFileGivesDefaultsAndWritesThem) {
    Settings s = ReadSettings(dir.path(), host);
    EXPECT_TRUE(s.sameRecord(DefaultSettings()));
    EXPECT_EQ(s.width, 600);
    EXPECT_EQ(s.height, 400);
    EXPECT_FALSE(s.SoundOn);
    EXPECT_FALSE(s.AskEachWord);
    expectDefaultRecord(dir.read(kSettingsFile));
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(SettingsFile, ShortFileIsTreatedAsMissing) {
    // A file shorter than the record is not read in part: its 100 bytes are dropped and the whole
    // file is replaced by the defaults.
    dir.write(kSettingsFile, Bytes(100, 0x55));
    Settings s = ReadSettings(dir.path(), host);
    EXPECT_EQ(s.left, 20);
    expectDefaultRecord(dir.read(kSettingsFile));
}

TEST_F(SettingsFile, StoredValuesAndMeaninglessBytesSurviveARewrite) {
    Bytes b = encodeSettings(DefaultSettings());
    // The slot is emptied first, otherwise the end of the longer default name would remain behind
    // "Arial".
    std::fill_n(b.begin(), 256, 0);
    b[0] = 5;
    std::copy_n("Arial", 5, b.begin() + 1);
    b[100] = 0x77; // past the name: without meaning
    putInt32LE(b.data() + 520, 17);
    putInt32LE(b.data() + 528, 0x00123456);
    b[536] = kFontBold | kFontUnderline;
    // The bytes at 538, 539 and 562 belong to no field, yet they must come back unchanged, as must
    // the reserved number at 580.
    b[538] = 0xAB;
    b[539] = 0xCD;
    putInt32LE(b.data() + 540, -7);
    putInt32LE(b.data() + 548, 10); // not checked here: the resize rules enlarge it
    putInt32LE(b.data() + 556, 99);
    b[560] = 1;
    b[562] = 0xEF;
    putInt32LE(b.data() + 580, -1);
    Bytes longer = b;
    // Sixteen bytes beyond the record must not disturb the reading. The rewrite ends with the
    // record, which is why it is compared with b and not with this longer copy.
    longer.insert(longer.end(), 16, 0x11);
    dir.write(kSettingsFile, longer);

    Settings s = ReadSettings(dir.path(), host);
    EXPECT_EQ(s.generalFont.name, "Arial");
    EXPECT_EQ(s.generalFont.pointSize, 17);
    EXPECT_EQ(s.generalFont.colour, 0x00123456u);
    EXPECT_FALSE(isSystemColour(s.generalFont.colour));
    EXPECT_TRUE(isSystemColour(s.fieldFont.colour));
    EXPECT_EQ(s.generalFont.style, kFontBold | kFontUnderline);
    EXPECT_EQ(s.left, -7);
    EXPECT_EQ(s.width, 10);
    EXPECT_TRUE(s.SoundOn);
    EXPECT_EQ(dir.read(kSettingsFile), longer) << "reading writes nothing";

    ASSERT_TRUE(WriteSettings(s, dir.path(), host));
    Bytes again = dir.read(kSettingsFile);
    b[100] = 0; // the unused tail of a name is written as zeros
    EXPECT_EQ(again, b);
}

TEST(SettingsRecord, FontNames) {
    Bytes b = encodeSettings(DefaultSettings());
    std::string legacy = kLegacyFontName;
    // The record is built by hand because the replacement happens on decoding: the stored legacy
    // name stays in the bytes, and only the decoded settings carry the default one.
    b[256] = static_cast<unsigned char>(legacy.size());
    std::copy(legacy.begin(), legacy.end(), b.begin() + 257);
    EXPECT_EQ(decodeSettings(b)->fieldFont.name, kDefaultFontName);

    Settings s;
    // The length is kept in one byte and the slot has 256 bytes, so 255 characters are the most
    // that fit; the rest of the 300 is cut off.
    s.generalFont.name = std::string(300, 'x');
    s.fieldFont.name = "Шрифт";
    Bytes out = encodeSettings(s);
    EXPECT_EQ(out[0], 255);
    // The name is converted on the way out and back again on the way in, so the program sees UTF-8
    // while the file keeps its code page.
    EXPECT_EQ(nameAt(out, 256), testing::cp("Шрифт"));
    Settings back = *decodeSettings(out);
    EXPECT_EQ(back.generalFont.name, std::string(255, 'x'));
    EXPECT_EQ(back.fieldFont.name, "Шрифт");

    // One byte less than the record gives no settings at all, so the result must be tested before
    // it is dereferenced.
    EXPECT_FALSE(decodeSettings(Bytes(583, 0)));
}

TEST(SettingsRecord, ValuesNoWindowOrFontCanTakeAreHeld) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    using Field = std::int32_t (*)(const Settings&);
    // Lambdas without captures convert to plain function pointers, which lets a table row name the
    // field it checks.
    const Field left = [](const Settings& s) { return s.left; };
    const Field top = [](const Settings& s) { return s.top; };
    const Field width = [](const Settings& s) { return s.width; };
    const Field height = [](const Settings& s) { return s.height; };
    const Field generalSize = [](const Settings& s) { return s.generalFont.pointSize; };
    const Field fieldSize = [](const Settings& s) { return s.fieldFont.pointSize; };
    const Field generalHeight = [](const Settings& s) { return s.generalFont.height; };
    const Field fieldHeight = [](const Settings& s) { return s.fieldFont.height; };
    // A row stores one raw number at an offset and names the field and the value expected after
    // decoding. The height limits follow from the point limits: 20 points are 20 * 4 / 3, rounded
    // to 27, and 90 points are 120. The sign of a height is kept, so the range is -27 to 27 for
    // the general font and -120 to 120 for the field font.
    struct Case {
        std::size_t offset;
        std::int32_t stored;
        Field field;
        std::int32_t held;
    } cases[] = {
        {540, kMin, left, -kMaxWindowCoordinate},
        {544, kMax, top, kMaxWindowCoordinate},
        {548, 1 << 30, width, kMaxWindowCoordinate},
        {552, -5, height, 0},
        {548, 10, width, 10}, // small sizes are the resize rules' business
        {520, 2000, generalSize, 20},
        {524, 2000, fieldSize, 90},
        {524, 90, fieldSize, 90},
        {520, kMin, generalSize, 0},
        {512, kMin, generalHeight, -27},
        {512, kMax, generalHeight, 27},
        {516, kMin, fieldHeight, -120},
        {516, -50, fieldHeight, -50},
    };
    for (const Case& c : cases) {
        // Starting from the defaults for each row keeps one bad value from hiding the effect of
        // another.
        Bytes b = encodeSettings(DefaultSettings());
        putInt32LE(b.data() + c.offset, c.stored);
        EXPECT_EQ(c.field(*decodeSettings(b)), c.held)
            << "offset " << c.offset << " stored " << c.stored;
    }
}

TEST_F(SettingsFile, OnlyTheRecordIsReadFromAHugeFile) {
    Bytes b = encodeSettings(DefaultSettings());
    b[560] = 1;
    dir.write(kSettingsFile, b);
    // The file grows to 6 GiB behind a valid record. A reader that took the whole file into memory
    // would fail or crawl here.
    std::filesystem::resize_file(dir / kSettingsFile, std::uintmax_t{6} << 30);
    Settings s = ReadSettings(dir.path(), host);
    EXPECT_TRUE(s.SoundOn);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(std::filesystem::file_size(dir / kSettingsFile), std::uintmax_t{6} << 30)
        << "reading writes nothing";
}

TEST_F(SettingsFile, SoundTwiceEndsAsItBeganAndWritesEachTime) {
    Settings s = ReadSettings(dir.path(), host);
    SubState subState = kSubStateIdle;
    // The caption names what a click will do, not the present state: with the sound off it offers
    // to switch it on.
    EXPECT_EQ(SoundMenuCaption(s.SoundOn), std::string("Включить звук   ON"));

    // One click flips the flag, sets the sub-state, writes the file and returns the new caption,
    // so the file never waits for the end of the program.
    EXPECT_EQ(N8Click(s, subState, dir.path(), host), "Звук выключить  OFF");
    EXPECT_EQ(subState, kSubStateSound);
    EXPECT_TRUE(s.SoundOn);
    EXPECT_EQ(dir.read(kSettingsFile)[560], 1);

    EXPECT_EQ(N8Click(s, subState, dir.path(), host), "Включить звук   ON");
    EXPECT_FALSE(s.SoundOn);
    EXPECT_EQ(dir.read(kSettingsFile)[560], 0);
}

TEST_F(SettingsFile, QuestionsToggle) {
    Settings s = ReadSettings(dir.path(), host);
    SubState subState = kSubStateIdle;
    EXPECT_EQ(QuestionMenuCaption(s.AskEachWord), std::string("Переспрашивать каждое слово"));
    EXPECT_EQ(N15Click(s, subState, dir.path(), host), "Вопросов не задавать");
    EXPECT_EQ(subState, kSubStateQuestions);
    // The flag sits next to the sound flag in the record, at 561, and is written with the same
    // click.
    EXPECT_EQ(dir.read(kSettingsFile)[561], 1);
    EXPECT_EQ(N15Click(s, subState, dir.path(), host), "Переспрашивать каждое слово");
    EXPECT_EQ(dir.read(kSettingsFile)[561], 0);
}

TEST_F(SettingsFile, FailedWriteIsReportedOnceAndKeepsTheOldFile) {
    Settings s = ReadSettings(dir.path(), host);
    Bytes before = dir.read(kSettingsFile);
    // The hook answers true for any path, so all writes fail from here until it is cleared.
    setWriteFaultForTesting([](const std::filesystem::path&) { return true; });
    s.width = 777;
    EXPECT_FALSE(WriteSettings(s, dir.path(), host));
    // The second failure in a row returns false again but shows no new message; a full disk would
    // otherwise bring one up at each change.
    EXPECT_FALSE(WriteSettings(s, dir.path(), host));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].kind, Shown::Error);
    EXPECT_NE(host.shown[0].text.find("Prop.b01"), std::string::npos);
    EXPECT_EQ(dir.read(kSettingsFile), before);
    EXPECT_EQ(s.width, 777) << "the value in memory stays";

    setWriteFaultForTesting(nullptr);
    // A successful write ends the silence, and it also carries the 777 that had stayed in memory.
    EXPECT_TRUE(WriteSettings(s, dir.path(), host));
    EXPECT_EQ(at32(dir.read(kSettingsFile), 548), 777);
    setWriteFaultForTesting([](const std::filesystem::path&) { return true; });
    EXPECT_FALSE(WriteSettings(s, dir.path(), host));
    EXPECT_EQ(host.shown.size(), 2u) << "a new failure after a success is reported again";
}

TEST(SoundBeep, OnlyWhenSoundIsOn) {
    FakeHost host;
    Settings s;
    SoundBeep(s, host);
    EXPECT_EQ(host.beeps, 0);
    s.SoundOn = true;
    SoundBeep(s, host);
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(SettingsFile, ChosenFontsAreHeldToTheirLimits) {
    Settings s = ReadSettings(dir.path(), host);
    // Both the height and the size exceed the limit of the general font, and both are cut: 60
    // points to 20 and -80 to -27.
    StoredFont big{"Liberation Serif", -80, 60, colourFromRgb(1, 2, 3), kFontItalic};
    StoreGeneralFont(s, big, dir.path(), host);
    EXPECT_EQ(s.generalFont.pointSize, 20);
    EXPECT_EQ(s.generalFont.height, -27);
    // Red lies in the lowest byte and blue in the third, so 1, 2, 3 reads backwards as 0x030201.
    EXPECT_EQ(s.generalFont.colour, 0x00030201u);
    EXPECT_EQ(at32(dir.read(kSettingsFile), 520), 20);

    // The field font has its own higher limit of 90, so the 40 points tried next pass unchanged
    // although the general font would cut them.
    big.pointSize = 120;
    StoreFieldFont(s, big, dir.path(), host);
    EXPECT_EQ(s.fieldFont.pointSize, 90);
    EXPECT_EQ(at32(dir.read(kSettingsFile), 524), 90);
    big.pointSize = 40;
    StoreFieldFont(s, big, dir.path(), host);
    EXPECT_EQ(s.fieldFont.pointSize, 40);
    EXPECT_EQ(s.fieldFont.name, "Liberation Serif");

    // The height is the size times 4 / 3 with a minus sign: 12 gives -16 and 24 gives -32.
    EXPECT_EQ(fontHeightForPoints(12), -16);
    EXPECT_EQ(fontHeightForPoints(24), -32);
    EXPECT_EQ(clampFontPoints(-3, kGeneralFontMaxPoints), 0);
}

} // namespace
} // namespace vermo
