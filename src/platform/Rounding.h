// Rounding: the one rounding rule of the program's figures and geometry.
#pragma once

#include <cmath>

namespace vermo {

// x rounded to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline long long nearestEven(double x) {
    double down = std::floor(x);
    double diff = x - down;
    long long n = static_cast<long long>(down);
    if (diff > 0.5)
        return n + 1;
    if (diff < 0.5)
        return n;
    return (n % 2 == 0) ? n : n + 1;
}
inline int nearest(double x) {
    return static_cast<int>(nearestEven(x));
}

} // namespace vermo
