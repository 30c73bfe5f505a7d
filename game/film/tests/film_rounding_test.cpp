#include "film/stream/film_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The writers' rounding gives std::lround's result for every value: halves
// away from zero, values next to the halves, whole values past 2^23 and
// values past the fast range alike.
TEST(FilmRounding, IsTheLibrarysHalfAwayRounding) {
    std::vector<float> values;
    for (int k = -4000; k <= 4000; ++k) values.push_back(static_cast<float>(k) / 8.0f);
    for (const float half : {0.5f, 1.5f, 2.5f, 127.5f, 8388607.5f}) {
        for (const float v : {half, -half}) {
            values.push_back(v);
            values.push_back(std::nextafter(v, 0.0f));
            values.push_back(std::nextafter(v, 2.0f * v));
        }
    }
    for (const float big : {8388608.0f, 16777217.0f, 1073741760.0f, 1073741824.0f, 3.0e9f, 1.0e15f,
                            9.2233715e18f, 9.223372e18f, 1.0e30f, std::numeric_limits<float>::infinity()})
        for (const float v : {big, -big}) values.push_back(v);
    values.push_back(std::numeric_limits<float>::quiet_NaN());
    for (const float v : values) EXPECT_EQ(FILM::RoundHalfAway(v), std::lround(v)) << v;
}

}  // namespace
