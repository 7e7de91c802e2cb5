// DateTime: the clock of the day, day numbers and month names.
#pragma once

#include <cstdint>
#include <string>

namespace vermo {

class Clock;
class Host;

// Milliseconds since local midnight, 0..86399999.
std::int32_t MillisecondsOfDay(const Clock& clock);

// Waits ms milliseconds while the window keeps processing events; returns at once when the
// wait would end later than 100 seconds before midnight.
void WaitPumping(std::int32_t ms, const Clock& clock, Host& host);

// Today's date as "DD.MM.YY".
std::string TodayText(const Clock& clock);

struct DateParts {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    bool operator==(const DateParts&) const = default;
};

// Reads day, month and year from characters 1-2, 4-5 and 7-8 of a date text; a year below
// 80 is taken as 20YY, 80..99 as 19YY. A character that is not a digit counts as 0.
DateParts ParseDateText(const std::string& text);

// Day 1 is 1 January of year 1; every fourth year is a leap year.
std::int32_t DayNumber(std::int32_t year, std::int32_t month, std::int32_t day);
// The last day a file can sensibly hold: 31 December 9999.
constexpr std::int32_t kLastDayNumber = 9999 * 365 + 9999 / 4;
// Day numbers 0..kLastDayNumber; a stored number outside is a damaged entry.
inline bool SaneDayNumber(std::int32_t n) {
    return n >= 0 && n <= kLastDayNumber;
}
// What a table shows in place of the date of a damaged day number.
inline constexpr const char* kDamagedDateText = "дата повреждена";
// The date of day n; 0 and numbers that are not SaneDayNumber give all zeros.
DateParts DayNumberToDate(std::int32_t n);
std::int32_t TodayDayNumber(const Clock& clock);

// "Май." or "Мая"; any other month gives "Такого месяца нет" and the number.
std::string MonthName(bool shortName, std::int32_t month);

} // namespace vermo
