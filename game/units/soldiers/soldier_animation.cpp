/*
 * Picks the time and rate of a soldier's walk tracks from his speed, one state change at most in
 * each Step. The tracks' own time decides when a start, a cycle or a stop is complete, so Step
 * must be called repeatedly while they play. Attach comes first; without tracks Step does nothing.
 */
#include "units/soldiers/soldier_animation.h"

#include <algorithm>

#include "ai/framework/ascii_commands.h"

namespace AI {

namespace {

float kkk0 = 0.55f;
float kkk1 = 0.2f;
STATICASCII_VAR<float> kkk0Command("kkk0", &kkk0);
STATICASCII_VAR<float> kkk1Command("kkk1", &kkk1);

constexpr double kStartRate = 0.25;
constexpr float kStartSpeedSquared = 0.04f;
constexpr float kWalkSpeed = 0.15f;

}  // namespace

float WalkRateGain() {
    return kkk0;
}
float WalkRateLeast() {
    return kkk1;
}

// The cycle count is kept when other tracks are attached.
void SOLDIER_ANIMATION::Attach(SOLDIER_ANIMATION_TRACKS* tracks) {
    tracks_ = tracks;
    state_ = kStanding;
    if (tracks_ != nullptr)
        tracks_->SetTime(kStandingTime);
}

void SOLDIER_ANIMATION::Cycle(double time, double rate) {
    ++cycles_;
    tracks_->SetTime(time);
    tracks_->SetRate(rate);
}

void SOLDIER_ANIMATION::Step(float v) {
    if (tracks_ == nullptr)
        return;
    const double c = tracks_->Time();
    // At v = 2 the forward rate is 1.1; at v = 0.2 the product 0.11 is raised to 0.2. Cycle
    // applies a rate only when a cycle begins, so a change of speed shows at the next one.
    const double forwardRate = std::max(static_cast<double>(v * kkk0), static_cast<double>(kkk1));
    const double backwardRate = std::min(static_cast<double>(v * kkk0), static_cast<double>(-kkk1));
    switch (state_) {
        case kStanding:
            if (v * v > kStartSpeedSquared) {
                state_ = v > 0 ? kStartingForward : kStartingBackward;
                tracks_->SetRate(v > 0 ? kStartRate : -kStartRate);
            }
            break;
        case kStartingForward:
            if (c >= 1.5) {
                state_ = kWalkingForward;
                Cycle(0.0, forwardRate);
            }
            break;
        case kStartingBackward:
            if (c <= 1.0) {
                state_ = kWalkingBackward;
                Cycle(1.0, backwardRate);
            }
            break;
        case kWalkingForward:
            // Any speed below 0.15 ends the forward walk, negative ones too, so a reversal passes
            // through standing first.
            if (v < kWalkSpeed && c >= kStandingTime) {
                state_ = kStanding;
                tracks_->SetTime(kStandingTime);
            } else if (v >= kWalkSpeed && c >= 1.0) {
                Cycle(0.0, forwardRate);
            }
            break;
        case kWalkingBackward:
            if (v > -kWalkSpeed && c <= -0.2) {
                state_ = kStanding;
                tracks_->SetTime(kStandingTime);
            } else if (v <= -kWalkSpeed && c <= 0.0) {
                Cycle(1.0, backwardRate);
            }
            break;
        default:
            break;
    }
}

}  // namespace AI
