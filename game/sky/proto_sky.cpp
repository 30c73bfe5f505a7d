/*
 * Keeps the Sun, the Moon and the star rotation for one observer. Update refreshes them all from
 * the time it sets first; until it has run, the rotation's 3x3 part is zero and Updated() is
 * false.
 */
#include "sky/proto_sky.h"

#include <cmath>
#include <utility>

namespace ASTROLOGY {

namespace {
constexpr double kRadian = 3.14159265358979323846 / 180.0;
constexpr double kHorizonMargin = 1e-12;
}  // namespace

PROTO_SKY::PROTO_SKY(const CORE::STRING& catalogue) : PROTO_SKY(ReadStarCatalogue(catalogue)) {}

PROTO_SKY::PROTO_SKY(CORE::ARRAY<STAR_DEF> stars) : stars_(std::move(stars)) {
    starRotation_ = MATRIX4::Zero;
    starRotation_.m[3][3] = 1.0f;
    ResetBodies();
}

void PROTO_SKY::ResetBodies() {
    sun_.diameter = 1919.26;
    sun_.phaseAngle = 180.0;
    sun_.magnitude = -26.72;
    moon_.magnitude = -6.0;
}

void PROTO_SKY::Update(const OBSERVER& observer) {
    time_.Set(observer);
    ComputeSun(sun_, time_);
    ComputeMoon(moon_, time_);
    // Sidereal time is in hours, 15 degrees each: 6 h becomes 90 degrees.
    const double theta = time_.siderealTime * 15.0 * kRadian;
    const double phi = time_.latitude * kRadian;
    const double st = std::sin(theta), ct = std::cos(theta), sp = std::sin(phi), cp = std::cos(phi);
    // The last row is where the celestial pole goes: due north, at a height equal to the latitude.
    // At 50 degrees that is (0, 0.643, 0.766).
    const double rows[3][3] = {{-st, -ct * sp, ct * cp}, {-ct, st * sp, -st * cp}, {0.0, cp, sp}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) starRotation_.m[r][c] = static_cast<float>(rows[r][c]);
    updated_ = true;
}

bool PROTO_SKY::CanStarRise(int star, double, double latitude) const {
    if (star < 0 || star >= stars_.Count())
        return false;
    // sin d sin f + cos d cos f is cos(d - f); the margin keeps a star whose
    // culmination lies on the horizon from rising by rounding.
    const double dec = stars_[star].declination * kRadian, phi = latitude * kRadian;
    // At latitude 50, a declination of -40 gives cos 90 = 0 and fails, while -39 gives about 0.017
    // and passes.
    return std::sin(dec) * std::sin(phi) + std::cos(dec) * std::cos(phi) > kHorizonMargin;
}

}  // namespace ASTROLOGY
