// Random: the one generator of the program (PCG32), so a fixed seed gives the same game
// with every standard library.
#pragma once

#include <cstdint>

namespace vermo {

class Clock;

class Random {
  public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { reseed(seed); }

    void reseed(std::uint64_t seed);
    // Seeds from the clock's date and time of day.
    void seedFromClock(const Clock& clock);

    std::uint32_t next();
    // A uniform whole number 0..n-1 (0 when n is 0).
    std::uint32_t below(std::uint32_t n);
    unsigned char byte() { return static_cast<unsigned char>(next() >> 24); }

  private:
    std::uint64_t m_state = 0;
    std::uint64_t m_inc = 0;
};

} // namespace vermo
