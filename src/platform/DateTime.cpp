// DateTime: day numbers on a calendar where every fourth year is a leap year.
#include "platform/DateTime.h"

#include "platform/Clock.h"
#include "platform/Host.h"

#include <array>
#include <cstdio>

namespace vermo {

namespace {

// Turns dates into a running day count and back, so that dates can be compared and subtracted as
// plain integers. The current date reaches the count by way of its text: the clock is formatted,
// the text is parsed, and the parts are summed. The reverse conversion peels off whole four-year
// blocks, then years, then months, and takes the table's 28 days for February unless the year
// divides by four.
constexpr std::array<int, 12> kMonthLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

std::int32_t twoDigits(const std::string& text, std::size_t first) {
    auto digit = [&](std::size_t i) -> int {
        // Positions past the end read as 0, so a short or empty text still parses.
        if (i >= text.size())
            return 0;
        char c = text[i];
        return c >= '0' && c <= '9' ? c - '0' : 0;
    };
    return digit(first) * 10 + digit(first + 1);
}

} // namespace

std::int32_t MillisecondsOfDay(const Clock& clock) {
    LocalDateTime t = clock.now();
    return t.hour * 3600000 + t.minute * 60000 + t.second * 1000 + t.millisecond;
}

void WaitPumping(std::int32_t ms, const Clock& clock, Host& host) {
    std::int32_t t0 = MillisecondsOfDay(clock);
    // The millisecond count falls back to 0 at midnight, which would make the elapsed time
    // negative and keep the loop running.
    if (t0 > 86300000 - ms)
        return;
    do {
        host.pumpEvents();
    } while (MillisecondsOfDay(clock) - t0 < ms);
}

std::string TodayText(const Clock& clock) {
    LocalDateTime t = clock.now();
    char buffer[16];
    // Remainders keep each field short enough for the buffer; adding 100 makes a negative year's
    // remainder non-negative.
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%02d", t.day % 100, t.month % 100,
                  ((t.year % 100) + 100) % 100);
    return buffer;
}

DateParts ParseDateText(const std::string& text) {
    DateParts d;
    d.day = twoDigits(text, 0);
    d.month = twoDigits(text, 3);
    d.year = twoDigits(text, 6);
    if (d.year < 80)
        d.year += 2000;
    else if (d.year <= 99)
        d.year += 1900;
    return d;
}

std::int32_t DayNumber(std::int32_t year, std::int32_t month, std::int32_t day) {
    // Days of the full years before this one: year 5 starts after 4 * 365 + 1 = 1461 days.
    std::int32_t n = (year - 1) * 365 + (year - 1) / 4;
    if (year == 0)
        n = 0;
    for (std::int32_t m = 1; m < month && m <= 12; ++m)
        n += kMonthLength[static_cast<std::size_t>(m - 1)];
    n += day;
    if (month > 2 && year % 4 == 0)
        n += 1;
    return n;
}

DateParts DayNumberToDate(std::int32_t n) {
    if (n == 0 || !SaneDayNumber(n))
        return {};
    // A four-year block has 1461 days. Subtracting 1 first keeps day 1461, the last of year 4, in
    // block 0.
    std::int32_t q = (n - 1) / 1461;
    std::int32_t r = n - 1461 * q;
    std::int32_t k = 0;
    // Three ordinary years precede the leap year. Day 1156 leaves 1156 - 1095 = 61 in year 4;
    // minus 31 and 29, that is 1 March.
    if (r >= 1096) {
        k = 3;
        r -= 1095;
    } else if (r >= 731) {
        k = 2;
        r -= 730;
    } else if (r >= 366) {
        k = 1;
        r -= 365;
    }
    DateParts d;
    d.year = 4 * q + k + 1;
    std::int32_t month = 1;
    while (month < 12) {
        std::int32_t length = kMonthLength[static_cast<std::size_t>(month - 1)];
        if (month == 2 && d.year % 4 == 0)
            length = 29;
        if (r <= length)
            break;
        r -= length;
        ++month;
    }
    d.month = month;
    d.day = r;
    return d;
}

std::int32_t TodayDayNumber(const Clock& clock) {
    DateParts d = ParseDateText(TodayText(clock));
    return DayNumber(d.year, d.month, d.day);
}

std::string MonthName(bool shortName, std::int32_t month) {
    static const char* const kShort[12] = {"Янв.",  "Фев.", "Март.", "Апр.", "Май.", "Июнь.",
                                           "Июль.", "Авг.", "Сен.",  "Окт.", "Ноя.", "Дек."};
    static const char* const kLong[12] = {"Января",   "Февраля", "Марта",  "Апреля",
                                          "Мая",      "Июня",    "Июля",   "Августа",
                                          "Сентября", "Октября", "Ноября", "Декабря"};
    if (month < 1 || month > 12)
        return "Такого месяца нет" + std::to_string(month);
    return shortName ? kShort[month - 1] : kLong[month - 1];
}

} // namespace vermo
