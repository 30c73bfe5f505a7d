// A played film's plane gunners: a plane gun's record aims and fires a gun
// of its film plane, framed by the plane's track; records of a plane the
// film has not, or of another owner kind, get none; the guns go with their
// plane; a gunner's gun sounds at its muzzle while it fires.

#include <gtest/gtest.h>

#include <cmath>

#include "base/events/time_events.h"
#include "film/replay/film_gun.h"
#include "sortie/film/film_plane_guns.h"
#include "sortie/film/film_plane_models.h"
#include "sound/sound_sources.h"
#include "sound/testing/counting_channels.h"

namespace {

TEST(FilmPlaneGuns, AGunnersRecordAimsAndFiresItsPlanesGun) {
    {
        SORTIE::FILM_PLANE_MODELS planes;
        // A type the game has not: the plane has its track but no model.
        planes.Create(12, 999, false, {100, 200, 1000});
        SORTIE::FILM_PLANE_GUNS guns(planes);
        const std::uint16_t gun2 = (12 << 8) | (2 << 3) | 6;
        EXPECT_TRUE(SORTIE::FILM_PLANE_GUNS::IsPlaneGunRecord(173, gun2));
        EXPECT_FALSE(SORTIE::FILM_PLANE_GUNS::IsPlaneGunRecord(170, gun2)) << "a site's opcode";
        EXPECT_FALSE(SORTIE::FILM_PLANE_GUNS::IsPlaneGunRecord(173, (12 << 8) | (2 << 3) | 1));
        EXPECT_EQ(guns.Gun((13 << 8) | 6), nullptr) << "no film plane 13";
        FILM::FILM_GUN* gun = guns.Gun(gun2);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(guns.Gun(gun2), gun) << "one gun a plane's gun index";
        EXPECT_NE(guns.Gun((12 << 8) | (3 << 3) | 6), gun);
        EXPECT_EQ(guns.Count(), 2);

        // Continuous fire begun with its aim, then ended.
        const std::uint8_t start[5] = {173, static_cast<std::uint8_t>(gun2 & 0xFF), 12, 32, 20};
        ASSERT_TRUE(FILM::ApplyGunRecord(*gun, start, 1000, true));
        guns.Update(1020, true);
        EXPECT_TRUE(guns.Active().Contains(gun));
        EXPECT_EQ(guns.FlashesShown(12, 1020), 1);
        EXPECT_EQ(guns.FlashesShown(11, 1020), 0);
        // The muzzle sits on the plane's track.
        const FILM::VEC3 muzzle = gun->MuzzleToWorld({0, 0, 0});
        EXPECT_NEAR(muzzle[0], 100.0f, 1e-3f);
        EXPECT_NEAR(muzzle[1], 200.0f, 1e-3f);
        EXPECT_NEAR(muzzle[2], 1000.0f, 1e-3f);
        const std::uint8_t stop[5] = {174, static_cast<std::uint8_t>(gun2 & 0xFF), 12, 32, 20};
        ASSERT_TRUE(FILM::ApplyGunRecord(*gun, stop, 1200, true));
        guns.Update(1800, true);
        EXPECT_FALSE(guns.Active().Contains(gun)) << "the fire ran out";
        EXPECT_EQ(guns.FlashesShown(12, 1800), 0);

        guns.PlaneGone(12);
        EXPECT_EQ(guns.Count(), 0);
    }
    GAME::TIME_EVENTS::Reset();
}

// A gunner's gun sounds the planes' first gun sound at its muzzle while it
// fires, and falls silent once its fire ran out.
TEST(FilmPlaneGuns, AGunnersGunSoundsAtItsMuzzleWhileItFires) {
    constexpr unsigned char kWave[4] = {};
    GAME::SOUND::DefineSound(20, {50.0f, 2000.0f, 1.0f / 1950.0f, 1, 0, 1.0f}, GAME::SOUND::WAVE{kWave, 4});
    SOUND_TESTING::COUNTING_CHANNELS channels;
    {
        SORTIE::FILM_PLANE_MODELS planes;
        planes.Create(12, 999, false, {100, 200, 1000});
        SORTIE::FILM_PLANE_GUNS guns(planes);
        const std::uint16_t owner = (12 << 8) | (1 << 3) | 6;
        FILM::FILM_GUN* gun = guns.Gun(owner);
        ASSERT_NE(gun, nullptr);
        const std::uint8_t start[5] = {173, static_cast<std::uint8_t>(owner & 0xFF), 12, 32, 20};
        ASSERT_TRUE(FILM::ApplyGunRecord(*gun, start, 1000, true));
        guns.Update(1020, true);
        ASSERT_EQ(GAME::SOUND::ActiveSourceCount(), 1);
        const GAME::SOUND::SOURCE* source = GAME::SOUND::FirstSource();
        EXPECT_EQ(source->definition, GAME::SOUND::Definition(20));
        const FILM::VEC3 muzzle = gun->MuzzleToWorld({0, 0, 0});
        EXPECT_FLOAT_EQ(source->owner->Position()->x, muzzle[0]);
        EXPECT_FLOAT_EQ(source->owner->Position()->z, muzzle[2]);
        const std::uint8_t stop[5] = {174, static_cast<std::uint8_t>(owner & 0xFF), 12, 32, 20};
        ASSERT_TRUE(FILM::ApplyGunRecord(*gun, stop, 1100, true));
        guns.Update(1150, true);
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 1) << "the fire runs out";
        guns.Update(1800, true);
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 0);
        // Firing again, the plane going takes the sound with its gun.
        ASSERT_TRUE(FILM::ApplyGunRecord(*gun, start, 2000, true));
        guns.Update(2020, true);
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 1);
        guns.PlaneGone(12);
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 0);
    }
    GAME::SOUND::ClearSounds();
    GAME::TIME_EVENTS::Reset();
}

}  // namespace
