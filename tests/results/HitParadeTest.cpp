// Hit parade: the results file, the default table, entering a result and the page's contents.
#include "results/HitParade.h"

#include "platform/Bytes.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>

namespace vermo {
namespace {

using testing::cp;
using testing::FakeHost;
using testing::Shown;
using testing::TempDir;

// Fixture that gives each test its own folder, a scripted host and a clock stopped on 21 December
// 2005. Tests put a table on disk, drive the real functions through the runtime, then compare the
// file bytes, the dialogs the host recorded and the shared state.
class HitParade : public ::testing::Test {
  protected:
    // The fault hook outlives a test, and the failed-write test leaves it installed. Without this
    // reset, later tests could not store their tables.
    void TearDown() override { setWriteFaultForTesting(nullptr); }

    // A table whose every entry differs and carries bytes past its name, so that a rewrite
    // that is not byte-exact shows.
    HitTable marked() const {
        HitTable t = DefaultHitTable(today);
        for (Level level : kAllLevels)
            for (int p = 1; p <= kHitPlaces; ++p) {
                const int k = GameLevelOf(level);
                HitEntry& e = t.at(level, p);
                // Times rise with the place and differ between levels: Hard, level number 2, runs
                // 102, 202 up to 1002 seconds. The date moves too, so Hard place 2 lies 202 days
                // before today.
                e = HitEntry::make(cp("Игрок") + char('A' + p), today - 100 * k - p, 100 * p + k);
                // The name takes bytes 1 to 6, so bytes 14 and 15 are filler that no reader shows.
                // Marking them exposes code that rebuilds an entry from its fields instead of
                // copying all 24 bytes.
                e.bytes[14] = static_cast<unsigned char>(0xF0 + k);
                e.bytes[15] = static_cast<unsigned char>(p);
            }
        return t;
    }
    void store(const HitTable& t) { dir.write(kHitParadeFile, t.encode()); }
    Bytes file() const { return dir.read(kHitParadeFile); }
    // Needs a file that decodes, because the optional is dereferenced unchecked; tests with short
    // or missing files look at the raw bytes or at the file's existence instead.
    HitTable stored() const { return *HitTable::decode(file()); }

    TempDir dir;
    FakeHost host;
    FixedClock clock{{2005, 12, 21, 12, 0, 0, 0}};
    Random random;
    // Members are built in declaration order, so the host, clock, random source and folder must
    // stay above the runtime that is made from them.
    Runtime rt{host, clock, random, dir.path()};
    // Must name the same date as the clock above, since entries written by the program are
    // compared with this value.
    const std::int32_t today = DayNumber(2005, 12, 21);
    HitParadeState state;
};

TEST_F(HitParade, FirstShowCreatesTheDefaultTable) {
    // The folder is still empty here, so showing the page has to write the file before it can
    // return a view.
    std::optional<HitParadeView> view = ShowHitParade(Level::Hardest, rt, state, 0);
    ASSERT_TRUE(view);
    Bytes b = file();
    ASSERT_EQ(b.size(), 1200u);
    for (int k = 1; k <= 5; ++k)
        for (int j = 1; j <= 10; ++j) {
            // Layout being checked: five level blocks of 240 bytes, each with ten entries of 24.
            // An entry holds a length byte, the name from byte 1, the day number at 16 and the
            // seconds at 20, both little-endian. Level 2, place 3 therefore starts at 240 + 48 =
            // 288.
            const unsigned char* e = b.data() + (k - 1) * 240 + (j - 1) * 24;
            std::string name = cp("Мистер Икс ") + char('0' + k);
            ASSERT_EQ(e[0], 12);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 1), 12), name);
            EXPECT_EQ(e[13], 0);
            EXPECT_EQ(e[14], 0);
            EXPECT_EQ(e[15], 0);
            // Place j is dated j days before today, so the first shows 20 December and the tenth
            // 11 December.
            EXPECT_EQ(getInt32LE(e + 16), today - j) << k << "/" << j;
            EXPECT_EQ(getInt32LE(e + 20), 2000 + 100 * j);
        }
    EXPECT_TRUE(host.shown.empty());

    const auto& rows = view->cells;
    EXPECT_EQ(rows[0][0], "  1");
    EXPECT_EQ(rows[0][1], "2100 с.");
    EXPECT_EQ(rows[0][2], "Мистер Икс 1");
    EXPECT_EQ(rows[0][3], "20 Дек. 2005 г.");
    EXPECT_EQ(rows[9][0], " 10");
    EXPECT_EQ(rows[9][1], "3000 с.");
    EXPECT_EQ(rows[9][3], "11 Дек. 2005 г.");
    EXPECT_EQ(rows[9][4], "");
}

TEST_F(HitParade, HeadingColourAndTrackBarOfEachLevel) {
    HitTable t = DefaultHitTable(today);
    // Track bar positions run against the level numbers in the headings: position 1 is the fifth
    // level and position 5 the first. The lowest colour byte drops by 0x0F a step, from FF to C3.
    const std::tuple<Level, int, const char*, std::uint32_t> cases[] = {
        {Level::Hardest, 1, "Лучшая десятка. 5-й уровень (очень сложный).", 0x0039FBFF},
        {Level::Hard, 2, "Лучшая десятка. 4-й уровень (сложный).", 0x0039FBF0},
        {Level::Medium, 3, "Лучшая десятка. 3-й уровень (средний).", 0x0039FBE1},
        {Level::Easy, 4, "Лучшая десятка. 2-й уровень (легкий).", 0x0039FBD2},
        {Level::Easiest, 5, "Лучшая десятка. 1-й уровень (самый легкий).", 0x0039FBC3},
    };
    for (auto [level, position, heading, colour] : cases) {
        HitParadeView v = HitParadeViewOf(t, level, state, 0);
        EXPECT_EQ(v.heading, heading);
        EXPECT_EQ(v.gridColour, colour);
        EXPECT_EQ(v.trackBarPosition, position);
        // The state holds no new entry, so the current column is 1 although 0 was passed in.
        EXPECT_EQ(v.currentColumn, 1);
        EXPECT_EQ(v.cells[0][2], "Мистер Икс " + std::to_string(position));
        EXPECT_EQ(TrackBar1ChangeLevel(position), level);
    }
    // Positions outside 1 to 5 are held to the nearest end.
    EXPECT_EQ(TrackBar1ChangeLevel(9), Level::Easiest);
    EXPECT_EQ(TrackBar1ChangeLevel(0), Level::Hardest);
}

TEST_F(HitParade, TimeEqualToTheTenthDoesNotEnter) {
    HitTable t = marked();
    store(t);
    Bytes before = file();
    // Medium's tenth time is 1003 seconds. A result must be strictly faster than the tenth, so the
    // tie is turned away before any name is asked for, and neither the file nor the state changes.
    EXPECT_EQ(EnterHitParade(Level::Medium, t.at(Level::Medium, 10).seconds(), state, rt),
              HitEntryResult::NotInTopTen);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].kind, Shown::Message);
    EXPECT_EQ(host.shown[0].caption, "Увы, слабенький результат");
    EXPECT_EQ(host.shown[0].text,
              "Ваш результат невысок, так что Вы\rне вошли даже в десятку сильнейших.");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(state.HitPlace, 0);
}

TEST_F(HitParade, OneSecondLessEntersAtTheTenthPlace) {
    HitTable t = marked();
    store(t);
    host.texts.push_back("Вася");
    // 1002 seconds beats the tenth's 1003 but not the ninth's 903, so only the last place is
    // replaced.
    ASSERT_EQ(EnterHitParade(Level::Medium, t.at(Level::Medium, 10).seconds() - 1, state, rt),
              HitEntryResult::Entered);
    HitTable after = stored();
    EXPECT_EQ(after.at(Level::Medium, 10).nameUtf8(), "Вася");
    EXPECT_EQ(after.at(Level::Medium, 10).seconds(), t.at(Level::Medium, 10).seconds() - 1);
    EXPECT_EQ(after.at(Level::Medium, 10).date(), today);
    EXPECT_EQ(after.at(Level::Medium, 9), t.at(Level::Medium, 9));
    EXPECT_EQ(state.HitPlace, 10);
    EXPECT_EQ(state.hitLevel, Level::Medium);
}

TEST_F(HitParade, EqualToTheFourthSettlesBelowItAndOtherBlocksStayByteForByte) {
    HitTable t = marked();
    const Level level = Level::Hard;
    ASSERT_LT(t.at(level, 3).seconds(), t.at(level, 4).seconds());
    store(t);
    Bytes before = file();
    host.texts.push_back("Петя");
    // The tie at 402 seconds goes below the existing fourth entry and above the fifth at 502. The
    // old fifth to ninth move down one place and the old tenth drops out.
    ASSERT_EQ(EnterHitParade(level, t.at(level, 4).seconds(), state, rt), HitEntryResult::Entered);
    Bytes b = file();
    ASSERT_EQ(b.size(), 1200u);
    for (std::size_t i = 0; i < 1200; ++i)
        if (i / 240 != static_cast<std::size_t>(GameLevelOf(level) - 1)) {
            ASSERT_EQ(b[i], before[i]) << "byte " << i;
        }

    HitTable after = *HitTable::decode(b);
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(after.at(level, p), t.at(level, p)) << p;
    EXPECT_EQ(after.at(level, 5).nameUtf8(), "Петя");
    EXPECT_EQ(after.at(level, 5).seconds(), t.at(level, 4).seconds());
    for (int p = 6; p <= 10; ++p)
        EXPECT_EQ(after.at(level, p), t.at(level, p - 1)) << p;
    EXPECT_EQ(state.HitPlace, 5);

    HitParadeView v = HitParadeViewOf(after, level, state, 0);
    EXPECT_EQ(v.rowRoles[4], HitCellRole::NewEntry);
    EXPECT_EQ(v.rowRoles[3], HitCellRole::Normal);
    // Rows count from 0 while places count from 1, so place 5 is row 4.
    EXPECT_EQ(v.currentRow, 4);
    EXPECT_EQ(v.currentColumn, 0);
    EXPECT_EQ(HitParadeViewOf(after, level, state, 17).currentColumn, 1) << "never off the grid";
    // The state remembers the level along with the place, so another level's page highlights
    // nothing.
    HitParadeView other = HitParadeViewOf(after, Level::Hardest, state, 0);
    EXPECT_EQ(std::count(other.rowRoles.begin(), other.rowRoles.end(), HitCellRole::NewEntry), 0);
}

TEST_F(HitParade, FastestTimeTakesTheFirstPlace) {
    HitTable t = DefaultHitTable(today);
    const Level level = Level::Hardest;
    // The default times run from 2100 to 3000 in steps of 100. A tie with the first gives place 2,
    // 2999 still beats the tenth, and 3000 gives no place.
    EXPECT_EQ(placeForTime(t, level, 1), 1);
    EXPECT_EQ(placeForTime(t, level, 2100), 2);
    EXPECT_EQ(placeForTime(t, level, 2999), 10);
    EXPECT_FALSE(placeForTime(t, level, 3000));
    EXPECT_EQ(insertResult(t, level, HitEntry::make("ABC", today, 5)), 1);
    EXPECT_EQ(t.at(level, 1).seconds(), 5);
    // The insertion pushed out the 3000-second entry, leaving the former ninth last.
    EXPECT_EQ(t.at(level, 10).seconds(), 2900);
}

TEST_F(HitParade, NameIsAskedAgainCutAndCancelGivesIMYA) {
    // Each case lists the answers given in turn, the name that ends up stored and how many times
    // the input is shown. Names under three characters are asked for again, spaces count and are
    // kept, and a name over 14 is cut. Cancelling stores the default name, even after a rejected
    // answer.
    struct Case {
        std::vector<std::optional<std::string>> answers;
        std::string stored;
        std::size_t asked;
    } cases[] = {
        {{std::string("АБВГДЕЖЗИКЛМНОПРСТУФ")}, "АБВГДЕЖЗИКЛМНО", 1},
        {{std::nullopt}, "ИМЯ", 1},
        {{std::string("Ян"), std::string(""), std::string(" Я ")}, " Я ", 3},
        {{std::string("ab"), std::nullopt}, "ИМЯ", 2},
    };
    for (const Case& c : cases) {
        store(DefaultHitTable(today));
        host.shown.clear();
        host.texts.assign(c.answers.begin(), c.answers.end());
        ASSERT_EQ(EnterHitParade(Level::Easiest, 100, state, rt), HitEntryResult::Entered);
        EXPECT_EQ(stored().at(Level::Easiest, 1).nameUtf8(), c.stored);
        EXPECT_EQ(host.shown.size(), c.asked);
        for (const Shown& s : host.shown) {
            EXPECT_EQ(s.kind, Shown::TextInput);
            EXPECT_EQ(s.caption, "Вы вошли в Хит Парад");
            EXPECT_EQ(s.text, "Сохраним для истории ВАШЕ ИМЯ");
        }
    }
    EXPECT_EQ(storedHitName("12345678901234567890"), "12345678901234");
    // Length is counted in characters: these four letters take eight bytes in UTF-8.
    EXPECT_EQ(utf8Length("Вася"), 4u);
}

TEST_F(HitParade, MissingFileWhenEnteringEndsTheProgram) {
    // Entering a result, unlike showing the page, does not create a missing table: it reports the
    // trouble and asks the host to end the program.
    EXPECT_EQ(EnterHitParade(Level::Easy, 10, state, rt), HitEntryResult::FileTrouble);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "Беда с файлом");
    EXPECT_EQ(host.shown[0].text, "Файл результатов поврежден.\rНадо перезапустить программу.");
    EXPECT_TRUE(host.ended);
    EXPECT_FALSE(fileExists(dir / kHitParadeFile));
}

TEST_F(HitParade, ShortFileIsReportedAndNeverRepaired) {
    // 500 bytes cannot hold the 1200-byte table. Showing, entering and asking for the leaders each
    // report one error, which makes the three expected below.
    dir.write(kHitParadeFile, Bytes(500, 7));
    EXPECT_FALSE(ShowHitParade(Level::Hardest, rt, state, 0));
    EXPECT_EQ(EnterHitParade(Level::Easy, 10, state, rt), HitEntryResult::ReadFailed);
    EXPECT_FALSE(ShowLevelLeaders(Level::Hardest, rt));
    ASSERT_EQ(host.shown.size(), 3u);
    for (const Shown& s : host.shown)
        EXPECT_EQ(s.kind, Shown::Error);
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(file(), Bytes(500, 7));
}

TEST_F(HitParade, FailedWriteKeepsTheOldTable) {
    HitTable t = marked();
    store(t);
    Bytes before = file();
    // Makes every write fail from here on, including the attempt to create a default table further
    // down.
    setWriteFaultForTesting([](const std::filesystem::path&) { return true; });
    host.texts.push_back("Вася");
    EXPECT_EQ(EnterHitParade(Level::Hardest, 1, state, rt), HitEntryResult::WriteFailed);
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back().kind, Shown::Error);
    EXPECT_NE(host.shown.back().text.find("HitParad.Rez"), std::string::npos);
    EXPECT_EQ(file(), before);
    // The place is not recorded for a result that never reached the disk, so no page would
    // highlight it.
    EXPECT_EQ(state.HitPlace, 0);

    std::filesystem::remove(dir / kHitParadeFile);
    EXPECT_FALSE(ShowHitParade(Level::Hardest, rt, state, 0))
        << "a default table that cannot be written";
    EXPECT_FALSE(fileExists(dir / kHitParadeFile));
}

// Each level's win goes to that level's block and to no other.
TEST_F(HitParade, EachLevelEntersItsOwnBlock) {
    for (Level level : kAllLevels) {
        SCOPED_TRACE(GameLevelOf(level));
        const HitTable before = DefaultHitTable(today);
        store(before);
        // Replaces the queue, so each round has exactly one name to give.
        host.texts.assign({std::string("Вася")});
        ASSERT_EQ(EnterHitParade(level, 10, state, rt), HitEntryResult::Entered);
        const HitTable after = stored();
        for (Level block : kAllLevels)
            EXPECT_EQ(after.at(block, 1).nameUtf8(),
                      block == level ? "Вася" : before.at(block, 1).nameUtf8());
    }
}

TEST_F(HitParade, LevelLeaders) {
    HitTable t = DefaultHitTable(today);
    t.at(Level::Easy, 1) = HitEntry::make(cp("Вася"), today, 95);
    store(t);
    // Easy is the fourth block, hence the 4 in the tenth entry's name.
    EXPECT_EQ(ShowLevelLeaders(Level::Easy, rt),
              "1 место: 95 с. [Вася]....10 место:3000 с. [Мистер Икс 4]");
}

TEST_F(HitParade, DamagedEntriesShowAsSuchAndKeepTheirBytes) {
    HitTable t = marked();
    // These are references into the table, so the edits below change what gets stored, and the
    // final comparisons use the same damaged bytes.
    HitEntry& badDate = t.at(Level::Hard, 3);
    putInt32LE(badDate.bytes.data() + 16, std::numeric_limits<std::int32_t>::min());
    HitEntry& longLength = t.at(Level::Hard, 4);
    longLength = HitEntry::make(cp("Оля"), today, 400);
    // The stored length is first held to 14, and the name then ends at the first zero byte, which
    // leaves the three letters.
    longLength.bytes[0] = 200; // reaches the zero filler
    store(t);

    std::optional<HitParadeView> view = ShowHitParade(Level::Hard, rt, state, 0);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->cells[2][3], kDamagedDateText);
    EXPECT_EQ(view->cells[3][2], "Оля");
    EXPECT_EQ(view->cells[1][3], "2 Июнь. 2005 г.") << "a sound entry beside them";
    EXPECT_TRUE(host.shown.empty());

    // A result entered elsewhere rewrites the table; the damaged entries stay byte for byte.
    host.texts.push_back("Петя");
    ASSERT_EQ(EnterHitParade(Level::Hardest, 1, state, rt), HitEntryResult::Entered);
    EXPECT_EQ(stored().at(Level::Hard, 3), badDate);
    EXPECT_EQ(stored().at(Level::Hard, 4), longLength);
}

// The day numbers at both ends of the valid range, and one step beyond each.
TEST_F(HitParade, DayNumbersAtTheEndsOfTheValidRange) {
    // Day 1 is 1 January of year 1. Numbers below the range or past the last day show the
    // damaged-date text, and showing the page leaves the stored bytes as they were.
    const struct {
        std::int32_t day;
        const char* shown;
    } cases[] = {
        {1, "1 Янв. 1 г."},
        {kLastDayNumber, "31 Дек. 9999 г."},
        {kLastDayNumber + 1, kDamagedDateText},
        {-1, kDamagedDateText},
        {std::numeric_limits<std::int32_t>::max(), kDamagedDateText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        HitTable t = marked();
        putInt32LE(t.at(Level::Hard, 5).bytes.data() + 16, c.day);
        store(t);
        std::optional<HitParadeView> view = ShowHitParade(Level::Hard, rt, state, 0);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->cells[4][3], c.shown);
        EXPECT_EQ(stored().at(Level::Hard, 5), t.at(Level::Hard, 5));
    }
}

TEST_F(HitParade, OnlyTheTableIsReadFromAHugeFile) {
    HitTable t = marked();
    store(t);
    // Growing the file appends zeros after the 1200 bytes of the table. The read must take the
    // leading table and ignore the rest, not fail on the size.
    std::filesystem::resize_file(dir / kHitParadeFile, std::uintmax_t{6} << 30);
    HitReadResult read = ReadHitTable(dir.path());
    ASSERT_TRUE(read.table);
    EXPECT_EQ(read.table->encode(), t.encode());
}

TEST(HitEntryBytes, LongStoredLengthIsHeldTo14) {
    // Seventeen letters are cut to the 14 that fit. Overwriting the length byte with 200
    // afterwards must not make the name run on into the bytes behind it.
    HitEntry e = HitEntry::make("ABCDEFGHIJKLMNOPQ", 5, 6);
    EXPECT_EQ(e.bytes[0], 14);
    EXPECT_EQ(e.name(), "ABCDEFGHIJKLMN");
    e.bytes[0] = 200;
    EXPECT_EQ(e.name().size(), 14u);
}

} // namespace
} // namespace vermo
