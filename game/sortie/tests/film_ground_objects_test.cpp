// A played film's ground objects and craters in the film's world: record 43
// shows an object in ruins read forwards with its bit 15 and whole in every
// other case, record 44 starts and stops its burning sound the same way,
// and record 47 lays a crater of its kind on the ground or takes the one of
// that kind at that place away, the remove bit and the direction turning it
// round. None of it writes the mission's film records; nothing happens
// before the film's world is loaded, and the craters go with the film.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/events/time_events.h"
#include "base/packed_positions.h"
#include "base/testing/scoped_interface.h"
#include "sortie/film/film_world_replay.h"
#include "world/craters/crater3d.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"
#include "world/testing/fake_terrain_worlds.h"
#include "world/testing/fake_world_queries.h"
#include "world/testing/recording_ground_services.h"

namespace {

using TERRAIN_WORLD::TRN_OBJECT;

std::vector<std::uint8_t> ObjectRecord(int opcode, int number, bool on) {
    const int word = number | (on ? 0x8000 : 0);
    return {static_cast<std::uint8_t>(opcode), static_cast<std::uint8_t>(word & 0xFF),
            static_cast<std::uint8_t>(word >> 8)};
}

// The film's kind byte counts the crater kinds from 1.
std::vector<std::uint8_t> CraterRecord(int filmKind, bool removes, float x, float y) {
    std::vector<std::uint8_t> record(9);
    record[0] = 47;
    record[1] = static_cast<std::uint8_t>(filmKind | (removes ? 0x80 : 0));
    const float position[3] = {x, y, 0.0f};
    GAME::PackPositionCoarse(record.data() + 2, position);
    return record;
}

class FilmGroundObjects : public testing::Test {
protected:
    FilmGroundObjects() {
        worlds.terrainExists = [](int) { return true; };
        TERRAIN_WORLD::TRN_OBJECT_RECORD record;
        record.position = VECTOR3{100, 200, 0};
        std::strcpy(house.model, "house.o6");
        std::strcpy(house.destroyedModel, "house_ruin.o6");
        house.strength = 10;
        depot = house;
        depot.objectClass = TRN_OBJECT::kBurns;
        auto& objects = TERRAIN_WORLD::WorldTables().groundObjects;
        objects.push_back(std::make_unique<TRN_OBJECT>(3, record, house, &scene));
        objects.push_back(std::make_unique<TRN_OBJECT>(4, record, depot, &scene));
    }
    ~FilmGroundObjects() override {
        replay.reset();
        TERRAIN_WORLD::WorldTables().groundObjects.clear();
        GAME::TIME_EVENTS::Reset();
    }
    static TRN_OBJECT& Object(int number) { return *TRN_OBJECT::Find(number); }

    GAME_TESTING::FAKE_TERRAIN_WORLDS worlds;
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> installed{worlds};
    GAME_TESTING::FAKE_WORLD_QUERIES queries;  // the ground the craters lie on
    GAME_TESTING::SCOPED_INTERFACE<WORLD_QUERIES> answering{queries};
    RECORDING_GROUND_SERVICES services;
    TERRAIN_WORLD::SCENE_INSTANCE sceneRecord;
    TERRAIN_WORLD::TRN_SCENE scene{0, sceneRecord, nullptr};
    TERRAIN_WORLD::TRN_OBJECT_TYPE house, depot;
    std::unique_ptr<SORTIE::FILM_WORLD_REPLAY> replay = std::make_unique<SORTIE::FILM_WORLD_REPLAY>();
};

TEST_F(FilmGroundObjects, RuinsAndBurningFollowTheRecordsBothWays) {
    replay->Record(ObjectRecord(43, 3, true), true);
    EXPECT_FALSE(Object(3).IsDestroyed()) << "no film world loaded yet";
    replay->LoadWorld(2);
    struct STEP {
        int opcode;
        bool on;
        bool forward;
        bool shown;  // the ruin (43) or the burning sound (44) after it
    };
    const STEP steps[] = {
        {43, true, true, true},     // destroyed
        {43, true, true, true},     // again: still one ruin
        {43, true, false, false},   // played back over the destruction: whole
        {43, true, true, true},     //
        {43, false, true, false},   // restored
        {43, false, false, false},  // played back over the restoration: backwards always restores
        {44, true, true, true},     // burning
        {44, true, true, true},     // one sound at most
        {44, true, false, false},   // played back over the fire
        {44, true, true, true},     //
        {44, false, true, false},   // put out
    };
    for (const STEP& step : steps) {
        replay->Record(ObjectRecord(step.opcode, step.opcode == 43 ? 3 : 4, step.on), step.forward);
        const std::string what = std::to_string(step.opcode) + (step.on ? " on" : " off") +
                                 (step.forward ? " forwards" : " backwards");
        if (step.opcode == 43) {
            EXPECT_EQ(Object(3).IsDestroyed(), step.shown) << what;
            EXPECT_EQ(Object(3).IsRuinShown(), step.shown) << what;
        } else {
            EXPECT_EQ(Object(4).BurningSoundPlays(), step.shown) << what;
        }
    }
    EXPECT_FALSE(Object(4).IsDestroyed()) << "burning is not ruin";
    EXPECT_EQ(services.calls, (std::vector<std::string>{"burning sound 4 on", "burning sound 4 off",
                                                        "burning sound 4 on", "burning sound 4 off"}))
        << "no film records, no effects: the film only shows";
    // A number of no object and a short record change nothing.
    replay->Record(ObjectRecord(43, 9, true), true);
    replay->Record(std::vector<std::uint8_t>{43, 3}, true);
    EXPECT_FALSE(Object(3).IsDestroyed());
}

TEST_F(FilmGroundObjects, CratersAreLaidAndTakenAwayByKindAndPlace) {
    const int before = CRATER3D::Count();
    replay->Record(CraterRecord(2, false, 500.0f, 600.0f), true);
    EXPECT_EQ(CRATER3D::Count(), before) << "no film world loaded yet";
    replay->LoadWorld(2);
    const auto& craters = replay->GroundObjects().Craters();
    replay->Record(CraterRecord(2, false, 500.0f, 600.0f), true);
    replay->Record(CraterRecord(4, false, -700.0f, 800.0f), true);
    ASSERT_EQ(craters.size(), 2u);
    EXPECT_EQ(CRATER3D::Count(), before + 2) << "in the world's crater list";
    EXPECT_EQ(craters[0]->kind, 1) << "the film counts kinds from 1";
    EXPECT_EQ(craters[1]->kind, 3);
    EXPECT_NEAR(craters[0]->x, 500.0f, 0.05f);
    EXPECT_NEAR(craters[0]->y, 600.0f, 0.05f);

    struct STEP {
        int filmKind;
        bool removes;
        bool forward;
        float x;
        std::size_t after;
    };
    const STEP steps[] = {
        {3, true, true, 500.0f, 2},    // no crater of that kind there
        {2, true, true, 510.0f, 2},    // none of that kind at that place
        {2, true, true, 500.0f, 1},    // removed forwards
        {2, true, false, 500.0f, 2},   // played back over its removal: there again
        {2, false, false, 500.0f, 1},  // played back over its making: gone
        {4, true, true, -700.0f, 0},   //
        {4, true, true, -700.0f, 0},   // nothing left to remove
    };
    for (const STEP& step : steps) {
        replay->Record(CraterRecord(step.filmKind, step.removes, step.x, step.x == -700.0f ? 800.0f : 600.0f),
                       step.forward);
        EXPECT_EQ(craters.size(), step.after) << step.filmKind << " at " << step.x;
    }
    replay->Record(CraterRecord(2, false, 500.0f, 600.0f), true);
    replay->Record(std::vector<std::uint8_t>{47, 2, 0, 0}, true);
    EXPECT_EQ(craters.size(), 1u) << "a short record lays nothing";
    replay->Stopped();
    EXPECT_EQ(CRATER3D::Count(), before) << "the film's craters go with it";
}

}  // namespace
