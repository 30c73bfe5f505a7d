#pragma once

// The small numeric routines the manoeuvres share: table-based lengths and
// arctangents that run for every computer plane in every frame, the
// direction angles of a flight-frame vector and angle wrapping.

namespace PILOTS {

// Normalises the 2D vector v in place and returns its former length; a
// vector whose squared length is at most 0.00001 is left alone and gives 0.
float FastLength2D(float v[2]);
// The arctangent by a cubic on [-1, 1] and its complement beyond.
float FastAtan(float x);
// atan2(a, b) as a heading in [0, 2 pi).
float FastHeading(float a, float b);
// Elevation and heading of a flight-frame vector (second component up);
// false (both 0) for a vector shorter than 0.00001.
bool DirectionAngles(const double v[3], float& elevation, float& heading);
// An angle reduced to -pi .. pi (IEEE remainder by 2 pi, twice).
float WrapAngle(float angle);
float Clamp(float x, float lo, float hi);
float Sign(float x);

constexpr float kDegree = 0.017453292f;
constexpr float kPi = 3.1415927f;

}  // namespace PILOTS
