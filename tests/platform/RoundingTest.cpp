// Tests of the rounding rule.
#include "platform/Rounding.h"

#include <gtest/gtest.h>

#include <utility>

namespace vermo {
namespace {

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; other values simply go to the
// nearest integer.
TEST(Nearest, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, long long> cases[] = {{2.5, 2},   {3.5, 4},   {-2.5, -2}, {-0.5, 0},
                                                  {67.2, 67}, {25.5, 26}, {0.49, 0},  {-1.6, -2}};
    for (auto [x, n] : cases)
        EXPECT_EQ(nearestEven(x), n) << x;
}

} // namespace
} // namespace vermo
