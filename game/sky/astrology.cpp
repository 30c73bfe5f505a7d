/*
 * Computes where the Sun and Moon stand in an observer's sky, working in degrees and converting to
 * radians only at the trigonometric calls. SKY_TIME::Set turns local time into a day number,
 * ComputeOrbit solves the orbit for that day, and Horizontal turns equatorial coordinates into
 * azimuth and altitude. ComputeSun must run before ComputeMoon with the same SKY_TIME, because it
 * leaves there the obliquity, sidereal time and solar angles that the Moon's corrections read.
 */
#include "sky/astrology.h"

#include <cmath>

namespace ASTROLOGY {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kDeg = 180.0 / kPi;

// The Sun's node and inclination are zero, which lets ComputeSun take its ecliptic latitude as 0.
// The semi-major axis sets the unit of the resulting distance.
const ORBIT_ELEMENTS kRows[2] = {
    {0.0, 0.0, 0.0, 0.0, 282.9404, 4.70935E-5, 1.0, 0.016709, -1.151E-9, 356.0470, 0.9856002585, 1919.26},
    {125.1228, -0.0529538083, 5.1454, 0.0, 318.0634, 0.1643573223, 60.2666, 0.054900, 0.0, 115.3654,
     13.0649929509, 1873.7},
};

double Sind(double x) {
    return std::sin(x * kRad);
}
double Cosd(double x) {
    return std::cos(x * kRad);
}
double Atan2d(double y, double x) {
    return std::atan2(y, x) * kDeg;
}
// Rounding can push a sine just past 1, where asin would give NaN.
double AsinClamped(double s) {
    return s < -1.0 ? -90.0 : s > 1.0 ? 90.0 : std::asin(s) * kDeg;
}

// One Newton step for Kepler's equation in degrees; kDeg brings the eccentricity term, naturally
// in radians, to the same unit.
double KeplerStep(double e0, double e, double m) {
    return e0 - (e0 - kDeg * e * Sind(e0) - m) / (1.0 - e * Cosd(e0));
}

// Sidereal time must already be set in t. With declination 0 and an hour angle of 90, the azimuth
// is -90 and the altitude 0: setting due west.
void Horizontal(OBJECT& body, double ra, double dec, const SKY_TIME& t) {
    const double ha = Rev(t.siderealTime * 15.0 - ra);
    const double phi = t.latitude;
    body.azimuth = Atan2d(-Cosd(dec) * Sind(ha), Cosd(phi) * Sind(dec) - Sind(phi) * Cosd(dec) * Cosd(ha));
    body.altitude = AsinClamped(Cosd(dec) * Cosd(ha) * Cosd(phi) + Sind(phi) * Sind(dec));
    body.rightAscension = ra;
    body.declination = dec;
}

}  // namespace

// floor rounds downwards, so negative angles wrap too: -30 gives 330, and 725 gives 5.
double Rev(double x) {
    return x - 360.0 * std::floor(x / 360.0);
}

const ORBIT_ELEMENTS& Elements(BODY body) {
    return kRows[body == kMoon ? 1 : 0];
}

void SKY_TIME::Set(const OBSERVER& o) {
    longitude = o.longitude;
    latitude = o.latitude;
    ut = o.hour + o.minute / 60.0 - o.timeZone / 60.0;
    const std::int32_t y = o.year, m = o.month;
    // The divisions must stay integer ones. For 1 January 2000: 734000 - 3500 + 30 + 1 - 730530 =
    // 1.
    std::int32_t dayno = 367 * y - 7 * (y + (m + 9) / 12) / 4 + 275 * m / 9 + o.day - 730530;
    // Local midnight at offset +60 gives ut -1, which becomes 23 on the day before.
    if (ut < 0.0) {
        ut += 24.0;
        dayno -= 1;
    }
    d = dayno + ut / 24.0;
}

ORBIT_STATE ComputeOrbit(const ORBIT_ELEMENTS& row, double d) {
    ORBIT_STATE s;
    s.n = row.n0 + row.n1 * d;
    s.i = row.i0 + row.i1 * d;
    s.w = Rev(row.w0 + row.w1 * d);
    s.a = row.a;
    s.e = row.e0 + row.e1 * d;
    s.m = Rev(row.m0 + row.m1 * d);
    s.perihelion = s.n + s.w;
    s.meanLongitude = Rev(s.n + s.w + s.m);
    double e0 = s.m + kDeg * s.e * Sind(s.m) * (1.0 + s.e * Cosd(s.m));
    double e1 = KeplerStep(e0, s.e, s.m);
    // Stops once two steps agree within 0.001 degrees, and after five rounds at the latest.
    for (int k = 0; k < 5 && std::fabs(e0 - e1) > 0.001; ++k) {
        e0 = e1;
        e1 = KeplerStep(e0, s.e, s.m);
    }
    s.eccentricAnomaly = (e0 + e1) / 2.0;
    // Orbital plane with the focus at the origin and x towards perihelion.
    const double x = s.a * (Cosd(s.eccentricAnomaly) - s.e);
    const double y = s.a * std::sqrt(1.0 - s.e * s.e) * Sind(s.eccentricAnomaly);
    s.trueAnomaly = Atan2d(y, x);
    s.r = std::sqrt(x * x + y * y);
    return s;
}

void ComputeSun(OBJECT& sun, SKY_TIME& t) {
    const ORBIT_STATE s = ComputeOrbit(kRows[0], t.d);
    sun.distance = t.sunDistance = s.r;
    t.sunMeanAnomaly = s.m;
    t.sunMeanLongitude = s.meanLongitude;
    const double lambda = Rev(s.trueAnomaly + s.w);
    t.sunLongitude = lambda;
    t.sunX = s.r * Cosd(lambda);
    t.sunY = s.r * Sind(lambda);
    t.obliquity = 23.4393 - 3.563E-7 * t.d;
    const double xe = t.sunX, ye = t.sunY * Cosd(t.obliquity), ze = t.sunY * Sind(t.obliquity);
    const double ra = Atan2d(ye, xe);
    const double dec = Atan2d(ze, std::sqrt(xe * xe + ye * ye));
    // Hours, at 15 degrees each. Whole days may remain, since Rev removes them from the hour
    // angle. Must precede the call to Horizontal.
    t.siderealTime = (s.meanLongitude + 180.0) / 15.0 + t.longitude / 15.0 + t.ut;
    sun.eclipticLongitude = lambda;
    sun.eclipticLatitude = 0.0;
    sun.diameter = kRows[0].diameter;
    Horizontal(sun, ra, dec, t);
}

void ComputeMoon(OBJECT& moon, const SKY_TIME& t) {
    const ORBIT_STATE s = ComputeOrbit(kRows[1], t.d);
    const double u = Rev(s.trueAnomaly + s.w);
    const double xh = s.r * (Cosd(s.n) * Cosd(u) - Sind(s.n) * Sind(u) * Cosd(s.i));
    const double yh = s.r * (Sind(s.n) * Cosd(u) + Cosd(s.n) * Sind(u) * Cosd(s.i));
    const double zh = s.r * Sind(u) * Sind(s.i);
    double lon = Atan2d(yh, xh);
    double lat = Atan2d(zh, std::sqrt(xh * xh + yh * yh));
    const double mm = s.m, ms = t.sunMeanAnomaly;
    const double lm = Rev(s.n + s.w + mm);
    // The Moon's mean elongation from the Sun and its mean distance from the node drive the
    // periodic terms below.
    const double dd = lm - t.sunMeanLongitude, f = lm - s.n;
    lon = Rev(lon - 1.274 * Sind(mm - 2 * dd) + 0.658 * Sind(2 * dd) - 0.186 * Sind(ms) -
              0.059 * Sind(2 * mm - 2 * dd) - 0.057 * Sind(mm - 2 * dd + ms) + 0.053 * Sind(mm + 2 * dd) +
              0.046 * Sind(2 * dd - ms) + 0.041 * Sind(mm - ms) - 0.035 * Sind(dd) - 0.031 * Sind(mm + ms) -
              0.015 * Sind(2 * f - 2 * dd) + 0.011 * Sind(mm - 4 * dd));
    lat += -0.173 * Sind(f - 2 * dd) - 0.055 * Sind(mm - f - 2 * dd) - 0.046 * Sind(mm + f - 2 * dd) +
           0.033 * Sind(f + 2 * dd) + 0.017 * Sind(2 * mm + f);
    const double r = s.r - 0.58 * Cosd(mm - 2 * dd) - 0.46 * Cosd(2 * dd);
    moon.distance = r;
    moon.eclipticLongitude = lon;
    moon.eclipticLatitude = lat;
    const double ecl = t.obliquity;
    const double xg = r * Cosd(lon) * Cosd(lat), yg = r * Sind(lon) * Cosd(lat), zg = r * Sind(lat);
    const double xe = xg, ye = yg * Cosd(ecl) - zg * Sind(ecl), ze = yg * Sind(ecl) + zg * Cosd(ecl);
    double ra = Atan2d(ye, xe);
    double dec = Atan2d(ze, std::sqrt(xe * xe + ye * ye));
    // Topocentric correction.
    const double ha = Rev(t.siderealTime * 15.0 - ra);
    // Parallax, with r in Earth radii: at r = 60.27 it is about 0.95 degrees.
    const double p = AsinClamped(1.0 / r);
    const double phi = t.latitude;
    const double gclat = phi - 0.1924 * Sind(2 * phi);
    const double rho = 0.99833 + 0.00167 * Cosd(2 * phi);
    const double g = Atan2d(std::tan(gclat * kRad) / Cosd(ha), 1.0);
    // Near a celestial pole the division would blow up, so the right ascension stays uncorrected.
    const double topRa =
        std::fabs(Cosd(dec)) > 1E-20 ? ra - p * rho * Cosd(gclat) * Sind(ha) / Cosd(dec) : ra;
    const double topDec =
        std::fabs(Sind(g)) > 1E-20 ? dec - p * rho * Sind(gclat) * Sind(g - dec) / Sind(g) : dec;
    ra = topRa;
    dec = topDec;
    // Stores the corrected coordinates; distance and ecliptic values remain those seen from the
    // Earth's centre.
    Horizontal(moon, ra, dec, t);
    moon.diameter = (1.0 / r) * kRows[1].diameter * 60.0;
    const double c = Cosd(t.sunLongitude - lon) * Cosd(lat);
    const double elongation = c < -1.0 ? 180.0 : c > 1.0 ? 0.0 : std::acos(c) * kDeg;
    // acos cannot tell waxing from waning, so the side decides: a Moon 90 degrees ahead of the Sun
    // gives 90, one 90 behind gives 270.
    moon.phaseAngle = Rev(t.sunLongitude - lon) < 180.0 ? 360.0 - elongation : elongation;
}

// Needs azimuth and altitude computed first; azimuth 90 at altitude 0 gives (1, 0, 0).
void HorizontalDirection(const OBJECT& body, float out[3]) {
    const double alt = body.altitude * kRad, az = body.azimuth * kRad;
    out[0] = static_cast<float>(std::cos(alt) * std::sin(az));
    out[1] = static_cast<float>(std::cos(alt) * std::cos(az));
    out[2] = static_cast<float>(std::sin(alt));
}

}  // namespace ASTROLOGY
