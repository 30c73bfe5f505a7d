/*
 * Replays filmed shots without simulating them: each place and direction is computed from the
 * shot's start and the film time. REPLAYED_SHOTS keeps the shots by number and moves them
 * together, and one global pointer names the set now playing.
 */
#include "mission/weapons/replayed_shots.h"

#include <algorithm>
#include <cmath>

namespace {

REPLAYED_SHOTS* gPlaying = nullptr;

constexpr float kStepMilliseconds = 20.0f;

}  // namespace

REPLAYED_SHOT::REPLAYED_SHOT(int number, const VECTOR3& position, const VECTOR3& velocity, bool straight,
                             int tracerClass, float tracerLength, std::int32_t filmTime)
    : number_(number),
      start_(position),
      velocity_(velocity),
      straight_(straight),
      tracerClass_(tracerClass),
      tracerLength_(tracerLength),
      startTime_(filmTime),
      position_(position) {
    MoveTo(filmTime);
}

// Works from the start, not from the last place, so film time may jump or run backwards. Velocity
// is per 20 ms step: 50 ms after the start is 2.5 steps.
void REPLAYED_SHOT::MoveTo(std::int32_t filmTime) {
    const float steps = static_cast<float>(filmTime - startTime_) / kStepMilliseconds;
    VECTOR3 velocity = velocity_;
    position_ = VECTOR3{start_.x + velocity_.x * steps, start_.y + velocity_.y * steps,
                        start_.z + velocity_.z * steps};
    if (!straight_) {
        position_.z -= 0.5f * kGravityPerStep * steps * steps;
        velocity.z -= kGravityPerStep * steps;
    }
    const float length =
        std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
    // A shot at rest keeps its last direction instead of dividing by zero.
    if (length > 1e-6f)
        direction_ = VECTOR3{velocity.x / length, velocity.y / length, velocity.z / length};
}

REPLAYED_SHOTS::~REPLAYED_SHOTS() {
    // Another set may be playing by now; only this one's pointer is cleared.
    if (gPlaying == this)
        gPlaying = nullptr;
}

void REPLAYED_SHOTS::Add(const REPLAYED_SHOT& shot) {
    // Replaces a shot of the same number, so numbers stay unique.
    Remove(shot.Number());
    shots_.push_back(shot);
}

void REPLAYED_SHOTS::Remove(int number) {
    std::erase_if(shots_, [number](const REPLAYED_SHOT& shot) { return shot.Number() == number; });
}

void REPLAYED_SHOTS::Clear() {
    shots_.clear();
    lastDrawn_ = {};
}

void REPLAYED_SHOTS::MoveTo(std::int32_t filmTime) {
    for (REPLAYED_SHOT& shot : shots_) shot.MoveTo(filmTime);
}

REPLAYED_SHOTS* REPLAYED_SHOTS::Playing() {
    return gPlaying;
}

void REPLAYED_SHOTS::SetPlaying(REPLAYED_SHOTS* shots) {
    gPlaying = shots;
}
