/*
 * Drives a FILM_GUN through packed and plain aim, its mounting, firing, sound and playback in both
 * directions. The tests pass their own times and a forwards flag, so nothing depends on a clock. A
 * gun that fires enters the shared ACTIVE_GUNS, Update on that set carries it on, and it leaves
 * once its sound has ended or been stopped. The owner supplies the world frame and writes down the
 * sound calls, which lets a test check what was started and stopped as well as the gun's own
 * state.
 */
#include "film/replay/film_gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// An owner at (100, 0, 0), its frame the world's, noting its sounds.
struct NOTING_OWNER : FILM::FILM_GUN_OWNER {
    std::vector<std::string> sounds;
    // Points move by 100 along x while directions pass unchanged, so a result shows whether it
    // went through the point or the direction path.
    FILM::VEC3 PointToWorld(const FILM::VEC3& p) const override { return {p[0] + 100, p[1], p[2]}; }
    FILM::VEC3 DirectionToWorld(const FILM::VEC3& d) const override { return d; }
    bool StartGunSound(int gun, int sound, const FILM::VEC3&) override {
        // Gun index first, then sound number: the fixture's gun gives "start 0 7".
        sounds.push_back("start " + std::to_string(gun) + " " + std::to_string(sound));
        return true;
    }
    void MoveGunSound(int, const FILM::VEC3&) override {}
    void StopGunSound(int gun) override { sounds.push_back("stop " + std::to_string(gun)); }
};

class FilmGunTest : public ::testing::Test {
protected:
    NOTING_OWNER owner_;
    FILM::ACTIVE_GUNS active_;
    // Sound 7 with an interval of 300 ms: a single shot at 1000 is over at 1300. The offset and
    // the two axes differ in every component that matters, so a swapped axis or a forgotten offset
    // shows in the mounting test.
    static FILM::GUN_DESCRIPTION Mounted() {
        FILM::GUN_DESCRIPTION description = FILM::GunSounding(7, 300);
        description.offset = {1, 2, 3};
        description.a = {0, 0, 1};
        description.b = {1, 0, 0};
        return description;
    }
    // Declared after the owner and the set because it is built from both, and members are
    // destroyed in reverse: a gun still firing at the end of a test stops its sound through the
    // owner and leaves the set while both still exist.
    FILM::FILM_GUN gun_{owner_, active_, Mounted()};
};

TEST_F(FilmGunTest, PackedAimBytes) {
    struct CASE {
        std::uint8_t a;
        std::int8_t b;
        float vSin, vCos, hSin, hCos;
    };
    // In the first byte the low six bits are the size of the vertical sine over 63, 0x40 makes it
    // negative and 0x80 puts the horizontal cosine behind. The second byte is signed and scaled by
    // pi / 127: 20 gives a sine of about 0.495 and so a cosine of about 0.869, while 127 would
    // give pi and is held at 1.
    const CASE cases[] = {
        {63 | 0x40, 0, -1.0f, 0.0f, 0.0f, 1.0f},  // straight down
        {63, 0, 1.0f, 0.0f, 0.0f, 1.0f},          // straight up
        {0x80, 0, 0.0f, 1.0f, 0.0f, -1.0f},       // behind: the cosine's sign bit
        {0, 20, 0.0f, 1.0f, 20 * kPi / 127, std::sqrt(1 - std::pow(20 * kPi / 127, 2.0f))},
        // A damaged byte beyond a sine's range keeps a sine.
        {0, 127, 0.0f, 1.0f, 1.0f, 0.0f},
    };
    for (const CASE& c : cases) {
        gun_.SetAimPacked(c.a, static_cast<std::uint8_t>(c.b));
        EXPECT_NEAR(gun_.VerticalSine(), c.vSin, 1e-5f) << int(c.a) << " " << int(c.b);
        EXPECT_NEAR(gun_.VerticalCosine(), c.vCos, 1e-5f) << int(c.a) << " " << int(c.b);
        EXPECT_NEAR(gun_.HorizontalSine(), c.hSin, 1e-5f) << int(c.a) << " " << int(c.b);
        EXPECT_NEAR(gun_.HorizontalCosine(), c.hCos, 1e-5f) << int(c.a) << " " << int(c.b);
    }
}

// Record 177: the second field is the horizontal sine x 32767 / pi, bit 15
// of the first the side of its cosine; the turret view's record of a barrel
// (0.6, -0.8) elevated -0.5 gives that barrel back.
TEST_F(FilmGunTest, TurretAimGivesTheHorizontalSineAndTheSideOfItsCosine) {
    // The first field holds the size of the vertical sine over 16383 in its low 14 bits, with
    // 0x4000 as its sign: 0x4000 | 8192 gives about -0.5. For the second, 6258 x pi / 32767 is
    // about 0.6, and bit 15 of the first turns the cosine of 0.8 into -0.8.
    struct CASE {
        std::uint16_t first;
        std::int16_t second;
        float vSin, hSin, hCos;
    } cases[] = {
        {0, 0, 0.0f, 0.0f, 1.0f},
        {0x8000 | 0x4000 | 8192, 6258, -8192.0f / 16383, 6258 * kPi / 32767, -0.8f},
        {16383, -10430, 1.0f, -10430 * kPi / 32767, 0.0f},
        {0x8000, 0, 0.0f, 0.0f, -1.0f},  // straight behind
        // A damaged field beyond a sine's range keeps a sine.
        {0, 32767, 0.0f, 1.0f, 0.0f},
        {0x8000, -32768, 0.0f, -1.0f, 0.0f},
    };
    for (const CASE& c : cases) {
        gun_.SetAimPacked16(c.first, c.second);
        EXPECT_NEAR(gun_.VerticalSine(), c.vSin, 1e-5f) << c.first << " " << c.second;
        EXPECT_NEAR(gun_.HorizontalSine(), c.hSin, 1e-5f) << c.first << " " << c.second;
        // The tolerance is wider here because a cosine taken from a sine near 1 magnifies the
        // rounding: -10430 gives about -0.999994, whose cosine is about 0.0034 and not the 0 in
        // the table.
        EXPECT_NEAR(gun_.HorizontalCosine(), c.hCos, 5e-3f) << c.first << " " << c.second;
        // Unheld, 32767 would decode to pi, and the root of 1 - pi² is not a number.
        EXPECT_FALSE(std::isnan(gun_.HorizontalCosine()));
    }
}

TEST_F(FilmGunTest, AnglesByTheSineTable) {
    gun_.SetAngles(0, 0);
    const float h0 = gun_.HorizontalSine(), hc0 = gun_.HorizontalCosine();
    gun_.SetAngles(2 * kPi, 2 * kPi);
    // Compared exactly: a full turn must land on the same table entry as zero, not merely near it.
    EXPECT_EQ(gun_.HorizontalSine(), h0);
    EXPECT_EQ(gun_.HorizontalCosine(), hc0);
    EXPECT_EQ(gun_.VerticalCosine(), 1.0f);
    // The horizontal angle comes first and the vertical second, hence 1 and -1 below.
    gun_.SetAngles(kPi / 2, -kPi / 2);
    EXPECT_NEAR(gun_.HorizontalSine(), 1.0f, 1e-6f);
    EXPECT_NEAR(gun_.VerticalSine(), -1.0f, 1e-6f);
}

TEST_F(FilmGunTest, AimVector) {
    gun_.SetAimVector({3, 4, 0});
    // The horizontal sine belongs to x and the cosine to y: (3, 4) has length 5, giving 3/5 and
    // 4/5.
    EXPECT_NEAR(gun_.HorizontalSine(), 0.6f, 1e-6f);
    EXPECT_NEAR(gun_.HorizontalCosine(), 0.8f, 1e-6f);
    EXPECT_NEAR(gun_.VerticalCosine(), 1.0f, 1e-6f);
    // Straight up keeps the last horizontal aim.
    gun_.SetAimVector({0, 0, 5});
    EXPECT_NEAR(gun_.VerticalSine(), 1.0f, 1e-6f);
    // A vertical vector has no horizontal part to take a direction from, so the 0.6 of the earlier
    // call stays.
    EXPECT_NEAR(gun_.HorizontalSine(), 0.6f, 1e-6f);
}

TEST_F(FilmGunTest, MountFrameAndOwner) {
    // a = z, b = x: first axis z x x = y, second z x y = -x, third z.
    EXPECT_EQ(gun_.MuzzleToWorld({0, 0, 0}), (FILM::VEC3{101, 2, 3}));
    // Local x is world y, so the offset (1, 2, 3) becomes (1, 3, 3) and the owner adds 100 to x.
    EXPECT_EQ(gun_.MuzzleToWorld({1, 0, 0}), (FILM::VEC3{101, 3, 3}));
    EXPECT_EQ(gun_.DirectionToWorld({0, 1, 0}), (FILM::VEC3{-1, 0, 0}));
    EXPECT_EQ(gun_.DirectionToWorld({0, 0, 1}), (FILM::VEC3{0, 0, 1}));
    // Guns of one owner are numbered in the order they are built.
    FILM::FILM_GUN second(owner_, active_, {});
    EXPECT_EQ(gun_.Index(), 0);
    EXPECT_EQ(second.Index(), 1);
    EXPECT_EQ(owner_.gunCount, 2);
}

TEST_F(FilmGunTest, SingleShotFlashesFortyMillisecondsAndSoundsItsInterval) {
    gun_.FireOnce(1000, true);
    EXPECT_TRUE(active_.Contains(&gun_));
    EXPECT_EQ(owner_.sounds, std::vector<std::string>{"start 0 7"});
    EXPECT_FALSE(gun_.Firing());
    EXPECT_TRUE(gun_.FlashShown(1000));
    EXPECT_TRUE(gun_.FlashShown(1040));
    // The flash window includes its end: 1000 + 40 still shows, one millisecond later does not.
    EXPECT_FALSE(gun_.FlashShown(1041));
    active_.Update(1280, true);
    EXPECT_TRUE(gun_.SoundPlaying());
    active_.Update(1300, true);
    EXPECT_FALSE(active_.Contains(&gun_));
    EXPECT_EQ(owner_.sounds.back(), "stop 0");
    // 1020 lies inside the flash window, but a gun that has left the active set shows no flash.
    EXPECT_FALSE(gun_.FlashShown(1020));
}

TEST_F(FilmGunTest, ContinuousFireKeepsTheFlashUntilStopped) {
    gun_.StartFiring(0, true);
    active_.Update(5000, true);
    EXPECT_TRUE(gun_.FlashShown(5000));
    EXPECT_EQ(owner_.sounds.size(), 1u) << "one sound for the whole burst";
    gun_.StopFiring(true);
    EXPECT_FALSE(gun_.FlashShown(5000));
    EXPECT_TRUE(gun_.SoundPlaying()) << "playing forwards the sound runs out";
    active_.Update(5300, true);
    EXPECT_FALSE(gun_.SoundPlaying());
}

TEST_F(FilmGunTest, PlayingBackBeforeASingleShotStopsIt) {
    gun_.FireOnce(1000, true);
    active_.Update(1010, false);
    EXPECT_TRUE(gun_.SoundPlaying());
    // 990 lies before the shot at 1000, so played backwards the shot has not happened yet and its
    // sound must go.
    active_.Update(990, false);
    EXPECT_FALSE(gun_.SoundPlaying());
    EXPECT_FALSE(active_.Contains(&gun_));
}

TEST_F(FilmGunTest, BackwardsOverAStartOfFireStopsAtOnce) {
    for (const std::uint8_t op : {164, 167, 170, 173}) {
        const std::uint8_t record[5] = {op, 1, 0, 10, 0};
        // The records from 169 on carry two aim bytes after the opcode and two further bytes, so
        // they are five bytes long; the earlier ones are three.
        const std::size_t size = op >= 169 ? 5 : 3;
        ASSERT_TRUE(FILM::ApplyGunRecord(gun_, {record, size}, 2000, true));
        EXPECT_TRUE(gun_.Firing()) << int(op);
        EXPECT_TRUE(gun_.SoundPlaying()) << int(op);
        // The same record applied backwards undoes the start: firing, sound and membership all end
        // without waiting for an Update.
        ASSERT_TRUE(FILM::ApplyGunRecord(gun_, {record, size}, 1990, false));
        EXPECT_FALSE(gun_.Firing()) << int(op);
        EXPECT_FALSE(gun_.SoundPlaying()) << int(op);
        EXPECT_FALSE(active_.Contains(&gun_)) << int(op);
    }
}

TEST_F(FilmGunTest, GunRecordsOfOtherSizesOrOpcodesAreRefused) {
    const std::uint8_t record[5] = {169, 1, 0, 63, 0};
    // Opcode 169 needs five bytes. Given three, it is refused before it changes the gun.
    EXPECT_FALSE(FILM::ApplyGunRecord(gun_, {record, 3}, 0, true));
    EXPECT_FALSE(gun_.Firing());
    const std::uint8_t other[3] = {162, 1, 0};
    EXPECT_FALSE(FILM::ApplyGunRecord(gun_, other, 0, true));
    // Aim-only records aim and do not fire.
    const std::uint8_t aim[5] = {176, 1, 0, 63, 0};
    EXPECT_TRUE(FILM::ApplyGunRecord(gun_, aim, 0, true));
    EXPECT_FALSE(gun_.Firing());
    EXPECT_NEAR(gun_.VerticalSine(), 1.0f, 1e-6f);
}

TEST_F(FilmGunTest, DestroyingAFiringGunStopsItsSoundAndLeaves) {
    {
        FILM::FILM_GUN gun(owner_, active_, FILM::GunSounding(9, 100));
        gun.StartFiring(0, true);
        EXPECT_EQ(active_.Size(), 1u);
    }
    EXPECT_EQ(active_.Size(), 0u);
    // The fixture's gun holds index 0, so this one is number 1.
    EXPECT_EQ(owner_.sounds.back(), "stop 1");
}

}  // namespace
