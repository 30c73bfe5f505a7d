// A played film's site guns: a gun record naming a site of the world aims
// and fires the site's film gun, which turns the site's own gun and sounds
// the site's gun sound at its muzzle while it fires; a number that is no
// site gets no gun.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "base/events/time_events.h"
#include "film/replay/film_gun.h"
#include "sortie/film/film_site_guns.h"
#include "sound/sound_sources.h"
#include "sound/testing/counting_channels.h"
#include "world/terrain_world/anti_aircraft_site.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace {

using TERRAIN_WORLD::ANTIAIRCRAFT;

TEST(FilmSiteGuns, AGunRecordAimsAndFiresTheSitesGunInTheWorld) {
    TERRAIN_WORLD::SCENE_INSTANCE sceneRecord;
    TERRAIN_WORLD::TRN_SCENE scene(0, sceneRecord, nullptr);
    TERRAIN_WORLD::TRN_OBJECT_TYPE type;
    type.strength = 10;
    type.antiAircraft = 1;
    TERRAIN_WORLD::TRN_OBJECT_RECORD record;
    record.position = VECTOR3{100, 200, 0};
    auto& objects = TERRAIN_WORLD::WorldTables().groundObjects;
    objects.push_back(std::make_unique<ANTIAIRCRAFT>(4, record, type, &scene));
    const auto& site = static_cast<const ANTIAIRCRAFT&>(*objects.back());
    constexpr unsigned char kWave[4] = {};
    GAME::SOUND::DefineSound(site.Gun().gunSound, {50.0f, 3000.0f, 1.0f / 2950.0f, 1, 0, 1.0f},
                             GAME::SOUND::WAVE{kWave, 4});
    SOUND_TESTING::COUNTING_CHANNELS channels;
    {
        SORTIE::FILM_SITE_GUNS guns;
        EXPECT_EQ(guns.Gun(5), nullptr) << "no site of that number";
        FILM::FILM_GUN* gun = guns.Gun(4);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(guns.Gun(4), gun) << "one gun a site";
        // Aim up (sine 32/63), turned by the sine 20 x pi / 127, and start firing.
        const std::uint8_t start[5] = {170, 4, 0, 32, 20};
        ASSERT_TRUE(FILM::ApplyGunRecord(*gun, start, 1000, true));
        guns.Update(1040, true);
        // The site's gun sound at the muzzle while the gun fires.
        ASSERT_EQ(GAME::SOUND::ActiveSourceCount(), 1);
        EXPECT_EQ(GAME::SOUND::FirstSource()->definition, GAME::SOUND::Definition(site.Gun().gunSound));
        EXPECT_FLOAT_EQ(GAME::SOUND::FirstSource()->owner->Position()->x, gun->MuzzleToWorld({0, 0, 0})[0]);
        EXPECT_NEAR(std::sin(site.ElevationAngle()), 32.0 / 63.0, 1e-5);
        EXPECT_NEAR(std::sin(site.TurnAngle()), 20.0 * std::numbers::pi / 127.0, 1e-5);
        EXPECT_TRUE(guns.Active().Contains(gun));
        const std::uint8_t stop[5] = {171, 4, 0, 32, 20};
        ASSERT_TRUE(FILM::ApplyGunRecord(*gun, stop, 1200, true));
        guns.Update(1800, true);
        EXPECT_FALSE(guns.Active().Contains(gun)) << "the fire ran out";
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 0) << "and its sound with it";
    }
    objects.clear();
    GAME::SOUND::ClearSounds();
    GAME::TIME_EVENTS::Reset();
}

}  // namespace
