// The side gains of a positional sound against the listener.

#include "setup/sound_listener.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A gain is the volume times minimum over distance, with the distance held between minimum and
// maximum, and the side turned away from the sound loses kFarSideLoss on top. At 120 the sound is
// 20 away to the right, so the right gets 10 / 20 = 0.5 and the left gets 0.5 * far. At distance
// 1000 with a maximum of 50 the result is 10 / 50 = 0.2.
TEST(SoundListener, GainsFallWithDistanceAndOnTheFarSide) {
    SOUND_LAYER::LISTENER listener;
    listener.position = VECTOR3{100, 0, 0};
    const float far = 1.0f - SOUND_LAYER::kFarSideLoss;
    struct CASE {
        const char* what;
        VECTOR3 at;
        float minimum, maximum, volume;
        float left, right;
    } cases[] = {
        {"at the listener", {100, 0, 0}, 10, 5000, 1, 1, 1},
        {"ahead, inside the minimum", {100, 0, 5}, 10, 5000, 0.5f, 0.5f, 0.5f},
        {"right, twice the minimum", {120, 0, 0}, 10, 5000, 1, 0.5f * far, 0.5f},
        {"left, four times the minimum", {60, 0, 0}, 10, 5000, 1, 0.25f, 0.25f * far},
        {"beyond the maximum, held there", {100, 0, 1000}, 10, 50, 1, 0.2f, 0.2f},
        {"a zero minimum: no fall", {100, 0, 1000}, 0, 50, 1, 1, 1},
        {"a negative volume is silent", {100, 0, 5}, 10, 5000, -1, 0, 0},
        {"a NaN volume is silent", {100, 0, 5}, 10, 5000, std::nanf(""), 0, 0},
    };
    for (const CASE& c : cases) {
        const SOUND_LAYER::SIDE_GAINS gains =
            SOUND_LAYER::PositionalGains(listener, c.at, c.minimum, c.maximum, c.volume);
        EXPECT_NEAR(gains.left, c.left, 1e-5f) << c.what;
        EXPECT_NEAR(gains.right, c.right, 1e-5f) << c.what;
    }
}

TEST(SoundListener, TheSidesFollowTheListenersRight) {
    SOUND_LAYER::LISTENER turned;
    // The sound lies straight along this right vector and exactly at the minimum distance of 10,
    // so distance takes nothing off and only the far-side loss shows, on the left.
    turned.right = VECTOR3{0, 0, -1};
    const SOUND_LAYER::SIDE_GAINS gains =
        SOUND_LAYER::PositionalGains(turned, VECTOR3{0, 0, -10}, 10, 5000, 1);
    EXPECT_FLOAT_EQ(gains.right, 1.0f);
    EXPECT_FLOAT_EQ(gains.left, 1.0f - SOUND_LAYER::kFarSideLoss);
}

}  // namespace
