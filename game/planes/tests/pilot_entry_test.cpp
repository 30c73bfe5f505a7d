// The player's plane set up from the pilot's entry for its type: its racks
// built from the entry's words, fuel within a tenth of the capacity and the
// capacity (kept as built without limited fuel), convergences only for the
// groups the type sets. A type's standard loadout of one kind, read into an
// entry, arms the next plane of the type alike. The entry's bomb delay and
// the record's release settings (salvo, interval, delay) reach the plane.

#include <gtest/gtest.h>

#include <bit>

#include "mission/records/pilot_file.h"
#include "planes/core/pilot_entry.h"
#include "planes/tests/plane_fixture.h"

namespace {

class PilotEntry : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLANE_FIXTURE::SetUp();
        PLANES_TESTING::LoadStoreTables(table_);
    }
    void TearDown() override {
        table_.ReleaseGameTables();
        PLANE_FIXTURE::TearDown();
    }
};

TEST_F(PilotEntry, TheEntrysStoresFuelAndConvergencesReachThePlane) {
    const struct {
        float fuel;
        int limitedFuel;
        float carried;  // < 0: as built
    } cases[] = {
        {150.0f, 1, 150.0f}, {10.0f, 1, 30.0f}, {900.0f, 1, 300.0f}, {150.0f, 0, -1.0f}, {0.0f, 1, -1.0f}};
    for (const auto& c : cases) {
        CurrentGameDef()->limitedFuel = c.limitedFuel;
        PLANES::PLANE plane(table_, typeId_, true, false, 0);
        const float built = plane.fuel;
        PILOT_FILE_ENTRY entry;
        entry.fuel = c.fuel;
        // Four kind-1 rockets under each wing of the data's fighter.
        entry.loadout = {0x80004000u, 0, 0x80000000u, 0, 0x80004000u, 0};
        entry.convergence = {400, 300};
        PLANES::ApplyPilotEntry(plane, entry, CurrentGameDef());
        EXPECT_NE(plane.racks[0], nullptr) << c.fuel;
        EXPECT_NE(plane.racks[2], nullptr) << c.fuel;
        EXPECT_GT(plane.rackLoadMass[0], 0.0f) << c.fuel;
        EXPECT_NEAR(plane.fuel, c.carried < 0.0f ? built : c.carried, 0.01f)
            << c.fuel << " " << c.limitedFuel;
        EXPECT_EQ(plane.group1Convergence, 400);
        EXPECT_EQ(plane.group2Convergence, 0) << "the fighter sets no secondary convergence";
    }
}

TEST_F(PilotEntry, APresetClearsTheLoadRespectsTheRulesAndArmsTheNextPlaneThroughItsEntry) {
    const struct {
        int type;  // list index: 0 the fighter, 1 the bomber, 2 the torpedo bomber
        int kind;
        int bombsFighters;
        bool carried;
        int rockets, bombs, torpedoes;  // > 0: some
    } cases[] = {
        {0, 1, 1, true, 1, 0, 0}, {0, 4, 1, true, 0, 1, 0}, {0, 4, 0, false, 0, 0, 0},
        {1, 4, 1, true, 0, 1, 0}, {2, 5, 1, true, 0, 0, 1}, {0, 5, 1, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
        CurrentGameDef()->bombsFighters = c.bombsFighters;
        const int typeId = table_.ByIndex(c.type)->record.typeId;
        PLANES::PLANE plane(table_, typeId, false, false, 0);
        // Something else on board first: the preset replaces it.
        plane.chosenLoad[0][0] |= 0x3000u;
        plane.chosenLoad[2][0] |= 0x3000u;
        plane.ApplyLoadout();
        EXPECT_EQ(plane.ApplyLoadoutPreset(c.kind), c.carried);
        EXPECT_EQ(plane.rocketTotal > 0, c.rockets > 0);
        EXPECT_EQ(plane.bombTotal > 0, c.bombs > 0);
        EXPECT_EQ(plane.torpedoTotal > 0, c.torpedoes > 0);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(plane.chosenLoad[s][0] & 0xfffu, 0u) << "no tank kept";

        PILOT_FILE_ENTRY entry;
        entry.ReadFromPlane(plane, c.type);
        PLANES::PLANE next(table_, typeId, true, false, 0);
        PLANES::ApplyPilotEntry(next, entry, CurrentGameDef());
        EXPECT_EQ(next.rocketTotal, plane.rocketTotal);
        EXPECT_EQ(next.bombTotal, plane.bombTotal);
        EXPECT_EQ(next.torpedoTotal, plane.torpedoTotal);
        for (int s = 0; s < 3; ++s) EXPECT_FLOAT_EQ(next.rackLoadMass[s], plane.rackLoadMass[s]) << s;
    }
}

TEST_F(PilotEntry, TheBombDelayAndTheRecordsReleaseSettingsReachThePlane) {
    for (const float delay : {5.0f, 0.0f}) {
        SCOPED_TRACE(delay);
        PLANES::PLANE plane(table_, typeId_, true, false, 0);
        plane.bombFuseDelay = 2.0f;  // left from before: replaced
        PILOT_FILE_ENTRY entry;
        entry.bombSetting = delay;
        PLANES::ApplyPilotEntry(plane, entry, CurrentGameDef());
        EXPECT_EQ(plane.bombFuseDelay, delay);
        for (int s = 0; s < 3; ++s) EXPECT_EQ((plane.chosenLoad[s][1] & 0x10000000u) != 0, delay > 0.0f) << s;
        PILOT_FILE_ENTRY back;
        back.ReadFromPlane(plane, 0);
        EXPECT_EQ(back.bombSetting, delay) << "the entry read back keeps it";
    }
    PLANES::PLANE plane(table_, typeId_, true, false, 0);
    PILOT_FILE pilot;
    pilot.setupWords[1] = 0x103;  // the low byte is the salvo
    pilot.setupValue = 0.5f;      // seconds: 25 steps of 20 ms
    pilot.setupFlag = std::bit_cast<std::int32_t>(10.0f);
    PLANES::ApplyPilotReleaseSettings(plane, pilot);
    EXPECT_EQ(plane.bombSalvo, 3);
    EXPECT_EQ(plane.bombInterval, 25);
    EXPECT_EQ(plane.bombFuseDelay, 10.0f);
}

}  // namespace
