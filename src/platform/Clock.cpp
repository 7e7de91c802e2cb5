// Clock: the system's local time and the fixed clock of the tests.
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace vermo {

namespace {

// The broken-down time with its milliseconds.
LocalDateTime fromTm(const std::tm& tm, int millisecond) {
    LocalDateTime t;
    // std::tm counts years from 1900 and months from 0, so 125 and 0 become January 2025.
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = millisecond;
    return t;
}

} // namespace

LocalDateTime SystemClock::now() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return fromTm(local, static_cast<int>(ms < 0 ? ms + 1000 : ms));
}

LocalDateTime FixedClock::now() const {
    // Copied before the step, so a reading returns the time as it stood and only the next one sees
    // the advance.
    LocalDateTime shown = m_at;
    if (m_stepMs != 0)
        const_cast<FixedClock*>(this)->advanceMs(m_stepMs);
    return shown;
}

void FixedClock::advanceMs(long long ms) {
    std::tm t{};
    t.tm_year = m_at.year - 1900;
    t.tm_mon = m_at.month - 1;
    t.tm_mday = m_at.day;
    t.tm_hour = m_at.hour;
    t.tm_min = m_at.minute;
    t.tm_sec = m_at.second;
    long long totalMs = m_at.millisecond + ms;
    long long carrySeconds = totalMs / 1000;
    long long restMs = totalMs % 1000;
    // Division truncates toward zero, so a step back may leave a negative rest: 200 ms moved by
    // -500 gives -300, which becomes 700 with one second borrowed.
    if (restMs < 0) {
        restMs += 1000;
        carrySeconds -= 1;
    }
    t.tm_sec += static_cast<int>(carrySeconds);
    // timegm accepts a tm_sec outside 0..59 and carries it into minutes, hours and date. Going
    // both ways in UTC keeps time zone and daylight saving out of the result.
    std::time_t normalised = timegm(&t);
    std::tm out{};
    gmtime_r(&normalised, &out);
    m_at = fromTm(out, static_cast<int>(restMs));
}

} // namespace vermo
