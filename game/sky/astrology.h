#pragma once

// The sky's astronomy: sun and moon positions by the low-precision orbital
// element method (mean elements linear in days since 2000 January 0.0 UT,
// Kepler's equation, the Moon's perturbations and topocentric correction),
// the local sidereal time and the rotation that carries catalogue stars onto
// the local sky (east, north, up). Angles in degrees.

#include <cstdint>

namespace ASTROLOGY {

struct OBSERVER {
    double longitude = 0.0;                                              // east positive
    double latitude = 0.0;                                               // north positive
    std::int32_t day = 1, month = 1, year = 2000, hour = 0, minute = 0;  // local time
    std::int32_t timeZone = 0;  // minutes; local = universal + offset
};

struct SKY_TIME {
    double longitude = 0.0, latitude = 0.0;
    double ut = 0.0;  // hours
    double d = 0.0;   // days since 2000 January 0.0 UT
    // Written by the Sun's computation for the Moon's.
    double sunMeanLongitude = 0.0, sunMeanAnomaly = 0.0, obliquity = 0.0, sunLongitude = 0.0;
    double sunX = 0.0, sunY = 0.0, sunDistance = 0.0;
    double siderealTime = 0.0;  // hours, not reduced

    void Set(const OBSERVER& observer);
};

struct ORBIT_ELEMENTS {
    double n0, n1, i0, i1, w0, w1, a, e0, e1, m0, m1, diameter;
};

struct ORBIT_STATE {
    double n = 0, i = 0, w = 0, a = 0, e = 0, m = 0, perihelion = 0, meanLongitude = 0;
    double eccentricAnomaly = 0, trueAnomaly = 0, r = 0;
};

enum BODY { kSun = 0, kMoon = 1 };
const ORBIT_ELEMENTS& Elements(BODY body);
ORBIT_STATE ComputeOrbit(const ORBIT_ELEMENTS& row, double d);
// The angle reduced into [0, 360).
double Rev(double degrees);

struct OBJECT {
    double azimuth = 0.0;   // (-180, 180], 0 north, 90 east
    double altitude = 0.0;  // -90..90
    double diameter = 0.0;  // arc seconds
    double phaseAngle = 0.0;
    double magnitude = 0.0;
    double distance = 0.0;  // AU for the Sun, Earth radii for the Moon
    // The equatorial and ecliptic coordinates of the last computation.
    double rightAscension = 0.0, declination = 0.0;
    double eclipticLongitude = 0.0, eclipticLatitude = 0.0;
};

void ComputeSun(OBJECT& sun, SKY_TIME& t);
// Needs the Sun's values of the same update in t.
void ComputeMoon(OBJECT& moon, const SKY_TIME& t);

// Unit vector towards a body in the sky's frame (x east, y north, z up).
void HorizontalDirection(const OBJECT& body, float out[3]);

}  // namespace ASTROLOGY
