// Random: PCG32 (XSH RR) with an unbiased bounded draw.
#include "platform/Random.h"

#include "platform/Clock.h"

namespace vermo {

// Advances a 64-bit state by a multiply-and-add step and scrambles the old state into each output;
// the seed sets both the state and the increment, which is kept odd.
void Random::reseed(std::uint64_t seed) {
    m_state = 0;
    m_inc = (seed << 1u) | 1u;
    next();
    m_state += seed ^ 0xda3e39cb94b95bdbULL;
    next();
}

void Random::seedFromClock(const Clock& clock) {
    LocalDateTime t = clock.now();
    // 372 is 12 * 31, so different dates give different day values.
    std::uint64_t days = static_cast<std::uint64_t>(t.year) * 372 +
                         static_cast<std::uint64_t>(t.month) * 31 +
                         static_cast<std::uint64_t>(t.day);
    std::uint64_t ms =
        ((static_cast<std::uint64_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 1000 +
        static_cast<std::uint64_t>(t.millisecond);
    reseed(days * 86400000ULL + ms);
}

std::uint32_t Random::next() {
    std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask avoids an undefined shift by 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Random::below(std::uint32_t n) {
    if (n == 0)
        return 0;
    // This is 2^32 mod n. For n = 6 it is 4: draws 0..3 are rejected, leaving a multiple of 6.
    std::uint32_t threshold = (0u - n) % n;
    for (;;) {
        std::uint32_t r = next();
        if (r >= threshold)
            return r % n;
    }
}

} // namespace vermo
