/*
 * These tests check the sky's astronomy from the clock upwards: day numbers, the positions of Sun
 * and Moon, the rising and rotation of stars, and the decoding of the star catalogue. Most feed
 * fixed observers or hand-made stars and compare with known angles within a tolerance. The last
 * one mounts the game's data and judges the real catalogue by its statistics, so it needs the run
 * folder to be present.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "files/read_file_system.h"
#include "sky/astrology.h"
#include "sky/proto_sky.h"
#include "sky/stars/star_catalogue.h"

namespace {

using ASTROLOGY::ComputeMoon;
using ASTROLOGY::ComputeSun;
using ASTROLOGY::DecodeStarCatalogue;
using ASTROLOGY::HorizontalDirection;
using ASTROLOGY::kStarRecordSize;
using ASTROLOGY::OBSERVER;
using ASTROLOGY::PROTO_SKY;
using ASTROLOGY::Rev;
using ASTROLOGY::SKY_TIME;
using ASTROLOGY::STAR_DEF;

// The zone is in minutes, positive east of Greenwich. Latitude and longitude keep the OBSERVER's
// defaults, so tests that depend on the place set them afterwards.
OBSERVER At(int year, int month, int day, int hour, int minute, int zone = 0) {
    OBSERVER o;
    o.year = year;
    o.month = month;
    o.day = day;
    o.hour = hour;
    o.minute = minute;
    o.timeZone = zone;
    return o;
}

TEST(Astrology, DayNumbersAndUniversalTime) {
    struct CASE {
        OBSERVER observer;
        double d, ut;
    };
    // The third case crosses midnight: 00:30 in a zone 60 minutes east is 23:30 UT on the day
    // before, so the day number loses 1 and gains 23.5 / 24. The fourth stays within its day,
    // 12:00 less three hours being 9:00.
    const CASE cases[] = {
        {At(2000, 1, 1, 0, 0), 1.0, 0.0},
        {At(1990, 4, 19, 0, 0), -3543.0, 0.0},
        {At(1990, 4, 19, 0, 30, 60), -3543.0 - 1.0 + 23.5 / 24.0, 23.5},
        {At(1941, 6, 22, 12, 0, 180), -21376.0 + 9.0 / 24.0, 9.0},
    };
    for (const CASE& c : cases) {
        SKY_TIME t;
        t.Set(c.observer);
        EXPECT_NEAR(t.d, c.d, 1e-9) << c.observer.year;
        EXPECT_NEAR(t.ut, c.ut, 1e-9) << c.observer.year;
    }
}

TEST(Astrology, SunAndMoonOnTheNineteenthOfApril1990) {
    SKY_TIME t;
    t.Set(At(1990, 4, 19, 0, 0));
    // The place is written after Set, so nothing Set takes from the observer can replace it.
    t.latitude = 60.0;
    t.longitude = 15.0;
    ASTROLOGY::OBJECT sun, moon;
    ComputeSun(sun, t);
    EXPECT_NEAR(Rev(sun.rightAscension), 26.658, 0.002);
    EXPECT_NEAR(sun.declination, 11.008, 0.002);
    EXPECT_NEAR(sun.distance, 1.00432, 0.00002);
    ComputeMoon(moon, t);
    EXPECT_NEAR(moon.eclipticLongitude, 306.95, 0.01);
    EXPECT_NEAR(moon.eclipticLatitude, -0.586, 0.002);
    // A loose range round the Moon's mean distance of about 60 Earth radii.
    EXPECT_GT(moon.distance, 55.0);
    EXPECT_LT(moon.distance, 65.0);
    // Three days before last quarter the waning Moon is west of the Sun.
    EXPECT_GT(moon.phaseAngle, 180.0);
    EXPECT_LT(moon.phaseAngle, 360.0);
}

TEST(Astrology, NoonSunIsHighAndSouthInSummerAndBelowTheHorizonAtMidnight) {
    PROTO_SKY sky(CORE::ARRAY<STAR_DEF>{});
    // 13:00 here is 10:00 UT, and 29.3 degrees of longitude add about 1.95 hours, so local solar
    // time is about 11:57, close to the Sun's highest point.
    OBSERVER noon = At(1941, 6, 22, 13, 0, 180);  // local 13:00 at 30 E, three hours east of UT
    noon.latitude = 59.8;
    noon.longitude = 29.3;
    sky.Update(noon);
    // The altitude at culmination is 90 less the latitude plus the declination, at midsummer about
    // 23.44: 53.64 degrees.
    EXPECT_NEAR(sky.Sun().altitude, 90.0 - 59.8 + 23.44, 1.5);
    // The absolute value accepts due south whether it comes out as 180 or -180.
    EXPECT_NEAR(std::fabs(sky.Sun().azimuth), 180.0, 10.0);
    float toSun[3];
    HorizontalDirection(sky.Sun(), toSun);
    // The third component is the sine of the altitude; sin(53.64) is about 0.805, so the bound is
    // a close one.
    EXPECT_GT(toSun[2], 0.8f);
    OBSERVER midnight = noon;
    midnight.hour = 1;
    // With the month changed too, the Sun is near its lowest both for the day and for the year,
    // roughly 53 degrees down.
    midnight.month = 12;
    sky.Update(midnight);
    EXPECT_LT(sky.Sun().altitude, -30.0);
}

TEST(Astrology, StarsRiseWhenTheirCulminationIsAboveTheHorizon) {
    CORE::ARRAY<STAR_DEF> stars;
    // At latitude 60 a star culminates at 30 degrees plus its declination: -30 just touches the
    // horizon and does not count as rising, -29 reaches 1 degree, -31 stays below.
    for (const double dec : {60.0 - 90.0, -29.0, -31.0, 80.0}) stars.Add(STAR_DEF{10.0, dec, 2.0});
    const PROTO_SKY sky(std::move(stars));
    EXPECT_FALSE(sky.CanStarRise(0, 0.0, 60.0));
    EXPECT_TRUE(sky.CanStarRise(1, 0.0, 60.0));
    EXPECT_FALSE(sky.CanStarRise(2, 0.0, 60.0));
    EXPECT_TRUE(sky.CanStarRise(3, 0.0, 60.0));
    // Indices past the end or negative answer false instead of reading outside the array.
    EXPECT_FALSE(sky.CanStarRise(4, 0.0, 60.0));
    EXPECT_FALSE(sky.CanStarRise(-1, 0.0, 60.0));
}

TEST(Astrology, StarRotationCarriesThePoleOntoTheNorthAtTheLatitude) {
    PROTO_SKY sky(CORE::ARRAY<STAR_DEF>{});
    // Before the first Update the matrix is no rotation yet: its first element is 0 while the
    // corner is already 1.
    EXPECT_FLOAT_EQ(sky.StarRotation().m[0][0], 0.0f);
    EXPECT_FLOAT_EQ(sky.StarRotation().m[3][3], 1.0f);
    OBSERVER o = At(1941, 6, 22, 22, 30);
    o.latitude = 50.0;
    sky.Update(o);
    // The celestial pole (0, 0, 1) in row-vector form is row 2: north and up.
    const auto& m = sky.StarRotation().m;
    EXPECT_NEAR(m[2][0], 0.0f, 1e-6f);
    EXPECT_NEAR(m[2][1], std::cos(50.0 * 3.14159265358979 / 180.0), 1e-6);
    EXPECT_NEAR(m[2][2], std::sin(50.0 * 3.14159265358979 / 180.0), 1e-6);
    EXPECT_FLOAT_EQ(m[3][3], 1.0f);
}

TEST(StarCatalogue, WholeRecordsAreReadAndARestIgnored) {
    const STAR_DEF written[2] = {{101.287, -16.716, -1.46}, {279.234, 38.784, 0.03}};
    // Ten bytes beyond two records stand for a broken tail, which must not become a third star.
    std::vector<std::uint8_t> bytes(2 * kStarRecordSize + 10);
    // EncodeStar has no using declaration; it is found through the namespace of its STAR_DEF
    // argument.
    EncodeStar(written[0], bytes.data());
    EncodeStar(written[1], bytes.data() + kStarRecordSize);
    // The first byte of the little-endian right ascension is its lowest.
    const CORE::ARRAY<STAR_DEF> stars = DecodeStarCatalogue(bytes.data(), bytes.size());
    ASSERT_EQ(stars.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // Compared exactly, since storing and reading a double's bytes must not round it.
        EXPECT_EQ(stars[i].rightAscension, written[i].rightAscension);
        EXPECT_EQ(stars[i].declination, written[i].declination);
        EXPECT_EQ(stars[i].magnitude, written[i].magnitude);
    }
    EXPECT_EQ(DecodeStarCatalogue(bytes.data(), kStarRecordSize - 1).Count(), 0);
    EXPECT_EQ(DecodeStarCatalogue(nullptr, 48).Count(), 0);
    // 1.0 is 0x3FF0000000000000: the last byte of the field carries 0x3F.
    std::uint8_t one[kStarRecordSize] = {};
    EncodeStar(STAR_DEF{1.0, 0.0, 0.0}, one);
    EXPECT_EQ(one[7], 0x3F);
    EXPECT_EQ(one[6], 0xF0);
    EXPECT_EQ(one[0], 0x00);
}

TEST(StarCatalogue, AMissingFileIsAnEmptyCatalogue) {
    const PROTO_SKY sky(CORE::STRING("SYS\\NoSuchStarCat.dat"));
    EXPECT_EQ(sky.Stars().Count(), 0);
}

}  // namespace

namespace {

TEST(StarCatalogue, TheGameDataHoldsAnEvenCatalogueOfRisingMagnitudes) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    const ASTROLOGY::PROTO_SKY sky{CORE::STRING(ASTROLOGY::kStarCatalogueName)};
    // The catalogue was read in the constructor, so the archive can go before the stars are
    // examined.
    GAME::RFILE_SYSTEM::UnmountAll();
    const CORE::ARRAY<ASTROLOGY::STAR_DEF>& stars = sky.Stars();
    ASSERT_GE(stars.Count(), 4000);
    int perMagnitude[8] = {};
    double sineSum = 0.0;
    int north = 0;
    for (const ASTROLOGY::STAR_DEF& star : stars) {
        ASSERT_GE(star.magnitude, -1.5);
        ASSERT_LE(star.magnitude, 6.5);
        ASSERT_GE(star.rightAscension, 0.0);
        ASSERT_LT(star.rightAscension, 360.0);
        ASSERT_LE(std::fabs(star.declination), 90.0);
        // Bins are one magnitude wide from -1.5, so 3.2 falls in bin 4. The bounds asserted above
        // keep the index from going negative, and min puts exactly 6.5 into the last bin.
        ++perMagnitude[std::min(7, static_cast<int>(star.magnitude + 1.5))];
        // Equal steps in the sine of the declination cover equal areas of a sphere, so an even
        // spread averages 0; the plain angles are not evenly spread.
        sineSum += std::sin(star.declination * 3.14159265358979 / 180.0);
        north += star.declination > 0.0 ? 1 : 0;
    }
    // Evenly over the sphere: the sines of the declinations average near 0.
    EXPECT_LT(std::fabs(sineSum / stars.Count()), 0.05);
    EXPECT_NEAR(static_cast<double>(north) / stars.Count(), 0.5, 0.05);
    // About three times as many stars per magnitude fainter.
    for (int m = 4; m < 8; ++m) {
        // The comparison starts with bin 4 against bin 3, as the brighter bins hold too few stars
        // for a steady ratio.
        const double ratio = static_cast<double>(perMagnitude[m]) / perMagnitude[m - 1];
        EXPECT_GT(ratio, 2.2) << m;
        EXPECT_LT(ratio, 4.0) << m;
    }
}

}  // namespace
