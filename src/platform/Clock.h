// Clock: the local date and time, handed to the core so that tests can fix it.
#pragma once

namespace vermo {

struct LocalDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

class SystemClock final : public Clock {
  public:
    LocalDateTime now() const override;
};

// A clock that shows what it was set to; each reading may move it on by a fixed step, so that
// waiting loops finish in tests.
class FixedClock final : public Clock {
  public:
    explicit FixedClock(LocalDateTime at = {}) : m_at(at) {}
    LocalDateTime now() const override;
    void set(LocalDateTime at) { m_at = at; }
    void advanceMs(long long ms);
    void setStepPerReadingMs(int ms) { m_stepMs = ms; }

  private:
    mutable LocalDateTime m_at;
    int m_stepMs = 0;
};

} // namespace vermo
