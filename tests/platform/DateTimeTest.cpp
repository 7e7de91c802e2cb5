// Date and time helpers: day numbers, date texts, month names, trimming and key mapping.
#include "platform/DateTime.h"

#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace vermo {
namespace {

using testing::cp;

// Each fourth year counts as a leap year, 1900 included: its 1 March is 1899 * 365 + 474 leap days
// + 31 + 29 + 1 = 693670. Each case is checked in both directions, so the two conversions must
// stay inverses.
TEST(DayNumber, KnownDays) {
    struct Case {
        int y, m, d, n;
    } cases[] = {
        {1, 1, 1, 1},    {1, 12, 31, 365},     {2, 1, 1, 366},         {4, 2, 29, 1155},
        {4, 3, 1, 1156}, {2000, 1, 1, 730135}, {2005, 12, 21, 732316}, {1900, 3, 1, 693670},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayNumber(c.y, c.m, c.d), c.n) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(DayNumberToDate(c.n), (DateParts{c.y, c.m, c.d})) << c.n;
    }
    // Zero is the empty date and gives zero parts. 1461 = 4 * 365 + 1 closes the first four-year
    // cycle, so 1462 must open year 5.
    EXPECT_EQ(DayNumberToDate(0), (DateParts{0, 0, 0}));
    EXPECT_EQ(DayNumberToDate(1461), (DateParts{4, 12, 31}));
    EXPECT_EQ(DayNumberToDate(1462), (DateParts{5, 1, 1}));
}

TEST(DayNumber, NumbersNoFileCanMeanGiveZerosWithoutOverflow) {
    EXPECT_EQ(DayNumber(9999, 12, 31), kLastDayNumber);
    EXPECT_EQ(DayNumberToDate(kLastDayNumber), (DateParts{9999, 12, 31}));
    // One past the last day, one below zero and both ends of the type must give zero parts instead
    // of a wrapped date.
    for (std::int32_t n : {kLastDayNumber + 1, -1, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_FALSE(SaneDayNumber(n)) << n;
        EXPECT_EQ(DayNumberToDate(n), (DateParts{0, 0, 0})) << n;
    }
    // Zero counts as sane although it names no day, so a sane number may still convert to zero
    // parts.
    EXPECT_TRUE(SaneDayNumber(0));
    EXPECT_TRUE(SaneDayNumber(1));
}

TEST(DayNumber, RoundTripsEveryDayOfFourCenturies) {
    int n = DayNumber(1800, 1, 1);
    // 146100 = 400 * 365 + 100 is four centuries with a leap day in each fourth year, so the loop
    // ends on 31 December 2199.
    for (int i = 0; i < 146100; ++i, ++n) {
        DateParts d = DayNumberToDate(n);
        ASSERT_EQ(DayNumber(d.year, d.month, d.day), n);
    }
}

TEST(DateText, ParseAndToday) {
    EXPECT_EQ(ParseDateText("21.12.05"), (DateParts{2005, 12, 21}));
    // The two-digit year turns over at 80: 80 gives 1980, while 79 gives 2079.
    EXPECT_EQ(ParseDateText("01.01.80").year, 1980);
    EXPECT_EQ(ParseDateText("01.01.79").year, 2079);

    FixedClock clock({2005, 12, 21, 10, 0, 0, 0});
    EXPECT_EQ(TodayText(clock), "21.12.05");
    EXPECT_EQ(TodayDayNumber(clock), 732316);
    clock.set({2026, 7, 5, 0, 0, 0, 0});
    EXPECT_EQ(TodayText(clock), "05.07.26");
}

TEST(Clock, MillisecondsOfDay) {
    FixedClock clock({2020, 1, 1, 1, 2, 3, 4});
    // 1 * 3600000 + 2 * 60000 + 3 * 1000 + 4 = 3723004.
    EXPECT_EQ(MillisecondsOfDay(clock), 3723004);
}

TEST(WaitPumping, WaitsOnlyWhenItEndsBeforeMidnight) {
    testing::FakeHost host;
    // At 23:58:30 the 350 ms wait is skipped altogether, though 90 seconds of the day remain.
    FixedClock late({2020, 1, 1, 23, 58, 30, 0});
    late.setStepPerReadingMs(10);
    WaitPumping(350, late, host);
    EXPECT_EQ(host.pumps, 0);

    FixedClock noon({2020, 1, 1, 12, 0, 0, 0});
    // The clock moves 10 ms at each reading, so the wait ends without real time passing, after
    // about 350 / 10 = 35 readings.
    noon.setStepPerReadingMs(10);
    WaitPumping(350, noon, host);
    EXPECT_GE(host.pumps, 35);
    EXPECT_GE(MillisecondsOfDay(noon), 12 * 3600000 + 350);
}

TEST(MonthName, ShortLongAndComplaint) {
    EXPECT_EQ(MonthName(true, 5), "Май.");
    EXPECT_EQ(MonthName(false, 5), "Мая");
    EXPECT_EQ(MonthName(true, 12), "Дек.");
    EXPECT_EQ(MonthName(false, 1), "Января");
    // A month outside 1 to 12 gives a complaint with the number appended, not an empty text.
    EXPECT_EQ(MonthName(true, 0), "Такого месяца нет0");
    EXPECT_EQ(MonthName(false, 13), "Такого месяца нет13");
}

TEST(TrimTrailingSpaces, KeepsTheLastCharacter) {
    struct Case {
        std::string in, out;
    } cases[] = {{"СЛОВО  ", "СЛОВО"}, {"   ", " "}, {"", ""}, {" А ", " А"}, {"А", "А"}};
    // The case is copied because the trimming changes its argument in place. A text of spaces
    // alone keeps one of them, so only an empty input gives an empty result.
    for (Case c : cases) {
        TrimTrailingSpaces(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(KeyToCyrillic, RussianLayout) {
    auto key = [](std::string_view utf8) { return static_cast<unsigned char>(cp(utf8)[0]); };
    EXPECT_EQ(KeyToCyrillic('q'), key("Й"));
    EXPECT_EQ(KeyToCyrillic('Q'), key("Й"));
    EXPECT_EQ(KeyToCyrillic(key("й")), key("Й"));
    EXPECT_EQ(KeyToCyrillic(';'), key("Ж"));
    EXPECT_EQ(KeyToCyrillic('"'), key("Э"));
    EXPECT_EQ(KeyToCyrillic('<'), key("Б"));
    EXPECT_EQ(KeyToCyrillic('>'), key("Ю"));
    EXPECT_EQ(KeyToCyrillic('}'), key("Ъ"));
    EXPECT_EQ(KeyToCyrillic(key("я")), key("Я"));
    // Zero means that the key stands for no letter, and callers must test for it before using the
    // result.
    EXPECT_EQ(KeyToCyrillic('1'), 0);
    EXPECT_EQ(KeyToCyrillic(' '), 0);
    EXPECT_EQ(KeyToCyrillic('`'), 0);
    EXPECT_EQ(KeyToCyrillic(key("ё")), 0);
    EXPECT_EQ(KeyToCyrillic(key("Ё")), 0);
    // Every letter of the alphabet is reachable from a Latin key.
    std::string latin = "qwertyuiop[]asdfghjkl;'zxcvbnm,.";
    std::set<unsigned char> letters;
    for (char c : latin)
        letters.insert(KeyToCyrillic(static_cast<unsigned char>(c)));
    // There are 32 keys in the string, so 32 distinct results mean that no two keys share a
    // letter. Ё is the alphabet's 33rd letter and has no key here.
    EXPECT_EQ(letters.size(), 32u);
    EXPECT_EQ(letters.count(0), 0u);
}

} // namespace
} // namespace vermo
