/*
 * Simulates the rain without drawing it. RAIN_STATE::Update turns wind and player velocity into a
 * fall vector, which NEW_RAIN then uses. Each frame goes Move, Respawn, Vertices: Vertices emits
 * every drop without looking at its dead flag, so the dead ones need their new places first.
 */
#include "sky/rain/rain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/small_utilities.h"

namespace SKY {

namespace {

constexpr float kDropSpeed = 10.0f;
constexpr std::int32_t kWindSampleMs = 1000;  // sampled again after more than this
constexpr float kStepPerMs = 0.0005f;
constexpr float kTwoToThe31 = 2147483648.0f;
constexpr int kSpawnTries = 64;  // a seeded table lands inside about half the time

float Length(const VECTOR3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Uniform in [0, 1) from the game's table random generator.
float Unit() {
    return static_cast<float>(GAME::TABLE_RANDOM::Next() & 0x7FFFFFFFu) / kTwoToThe31;
}

bool OutsideBox(const NEW_RAIN::RAIN_DROP& d) {
    return std::fabs(d.x) > kRainBox || std::fabs(d.y) > kRainBox || std::fabs(d.z) > kRainBox;
}

}  // namespace

void RAIN_STATE::Reset(std::int32_t now, RAIN_INPUTS& inputs) {
    fall_ = VECTOR3{0, 0, -kDropSpeed};
    // Stays set until Update has run, so that Update recomputes the fall even within the same
    // millisecond.
    force_ = true;
    wind_ = VECTOR3{0, 0, 0};
    SampleWind(now, inputs);
}

void RAIN_STATE::SampleWind(std::int32_t now, RAIN_INPUTS& inputs) {
    // The subtraction is done in 64 bits so that distant int32 times cannot overflow. A gap of
    // exactly 1000 keeps the old wind; 1001 samples again.
    if (!force_ && std::abs(static_cast<std::int64_t>(now) - windTime_) <= kWindSampleMs)
        return;
    wind_ = inputs.WindAtCamera();
    windTime_ = now;
}

void RAIN_STATE::Update(std::int32_t now, RAIN_INPUTS& inputs) {
    if (!force_ && now == lastUpdate_)
        return;
    SampleWind(now, inputs);
    fall_ = VECTOR3{wind_.x, wind_.y, wind_.z - kDropSpeed};
    VECTOR3 velocity{0, 0, 0};
    if (inputs.PlayerVelocity(velocity)) {
        // In calm air a plane flying at 100 along x gives (-100, 0, -10), nearly level streaks.
        // One diving at 10 falls with the drops: the result is zero and the rain is hidden.
        fall_ = VECTOR3{fall_.x - velocity.x, fall_.y - velocity.y, fall_.z - velocity.z};
        visible_ = fall_.x * fall_.x + fall_.y * fall_.y + fall_.z * fall_.z > 1.0f;
    }
    lastUpdate_ = now;
    force_ = false;
}

float RainStreakHalfLength(float fallLength) {
    // A fall of 10 gives 2.5, and 120 or more gives 5.
    return (std::min(fallLength, kRainLongestFall) - kDropSpeed) * 0.022727273f + 2.5f;
}

void NEW_RAIN::SetUp(std::int32_t now) {
    drops_.assign(kRainDrops, RAIN_DROP{});
    dead_ = kRainDrops;
    reference_ = now;
}

void NEW_RAIN::Move(const VECTOR3& fall, std::int32_t now) {
    const float length = Length(fall);
    // Shortens long falls to 120 and keeps their direction: a length of 240 gives 0.5.
    const float scale = length > kRainLongestFall ? kRainLongestFall / length : 1.0f;
    const float dt = static_cast<float>(now - reference_);
    reference_ = now;
    // With a fall of 10 and a speed factor of 1, a drop moves 0.1 in 20 ms.
    const float k = scale * dt * kStepPerMs;
    for (RAIN_DROP& d : drops_) {
        if (d.dead)
            continue;
        d.x += fall.x * k * d.speed;
        d.y += fall.y * k * d.speed;
        d.z += fall.z * k * d.speed;
        if (OutsideBox(d)) {
            d.dead = true;
            // dead_ has to match the number of dead flags, since Respawn stops as soon as it
            // reaches zero.
            ++dead_;
        }
    }
}

void NEW_RAIN::Respawn() {
    for (RAIN_DROP& d : drops_) {
        if (dead_ <= 0)
            break;
        if (!d.dead)
            continue;
        int tries = 0;
        do {
            d.x = (Unit() * 2.0f - 1.0f) * kRainBox;
            d.y = (Unit() * 2.0f - 1.0f) * kRainBox;
            d.z = (Unit() * 2.0f - 1.0f) * kRainBox;
        } while (d.x * d.x + d.y * d.y + d.z * d.z >= kRainRadiusSquared && ++tries < kSpawnTries);
        // Reached only when all 64 places were outside; a hit on the last try leaves tries at 63.
        if (tries == kSpawnTries) {
            // A generator stuck outside the sphere (an unseeded table):
            // the drop goes inside along its direction.
            const float r = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            const float k = r > 0.0f ? 0.99f * kRainBox / r : 0.0f;
            d.x *= k, d.y *= k, d.z *= k;
        }
        d.speed = 0.5f + Unit() * 0.5f;
        d.dead = false;
        --dead_;
    }
}

void NEW_RAIN::Vertices(const VECTOR3& fall, std::vector<RAIN_VERTEX>& out) const {
    out.clear();
    const float length = Length(fall);
    if (length <= 1.0f)
        return;
    // Dividing by the length here makes d exactly half a streak long. A fall of (0, 0, -10) gives
    // d = (0, 0, -2.5), so a drop with speed 1 is drawn 5 long.
    const float half = RainStreakHalfLength(length) / length;
    const VECTOR3 d{fall.x * half, fall.y * half, fall.z * half};
    out.reserve(drops_.size() * 2);
    for (const RAIN_DROP& r : drops_) {
        out.push_back({r.x + r.speed * d.x, r.y + r.speed * d.y, r.z + r.speed * d.z, kRainHeadColour});
        out.push_back({r.x - r.speed * d.x, r.y - r.speed * d.y, r.z - r.speed * d.z, kRainTailColour});
    }
}

}  // namespace SKY
