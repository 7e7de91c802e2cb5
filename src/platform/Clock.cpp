// Clock: the system's local time and the fixed clock of the tests.
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace vermo {

LocalDateTime SystemClock::now() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return t;
}

LocalDateTime FixedClock::now() const {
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
    if (restMs < 0) {
        restMs += 1000;
        carrySeconds -= 1;
    }
    t.tm_sec += static_cast<int>(carrySeconds);
    std::time_t normalised = timegm(&t);
    std::tm out{};
    gmtime_r(&normalised, &out);
    m_at.year = out.tm_year + 1900;
    m_at.month = out.tm_mon + 1;
    m_at.day = out.tm_mday;
    m_at.hour = out.tm_hour;
    m_at.minute = out.tm_min;
    m_at.second = out.tm_sec;
    m_at.millisecond = static_cast<int>(restMs);
}

} // namespace vermo
