// The map screen's airfield keys move the standing player's plane offline
// to the next or previous deck of the world's list, and only in the map
// screen, only on a press and only where the arena allows the change.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "defs/game_def.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/player_plane.h"
#include "planes/crew/plane_pilot.h"
#include "planes/hosts/program_start_airfields.h"
#include "player_plane_fixture.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/world_tables.h"

namespace {

class ProgramStartAirfields : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLAYER_PLANE_FIXTURE::SetUp();
        for (int i = 0; i < 3; ++i) decks_[i] = Deck(1, 1000.0f * static_cast<float>(i), 0);
        plane_->SelectAirfield(decks_[0]->id, -1, 0);
        plane_->PlaceForStart(true, nullptr, nullptr);
        PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    }
    // The fake world holds no ship under the deck: the plane is set standing.
    void Stand() { plane_->flightState = 0; }
    int At() const { return plane_->Airfield() != nullptr ? plane_->Airfield()->id : -1; }

    TERRAIN_WORLD::FLOAT_AF* decks_[3] = {};
};

TEST_F(ProgramStartAirfields, TheMapKeysStepTheStandingPlanesAirfield) {
    ASSERT_EQ(At(), decks_[0]->id);
    const struct {
        int mode, command, event;
        bool handled;
        int deck;  // where the plane stands after
    } keys[] = {
        {2, 1012, 2, true, 1}, {2, 1012, 4, true, 1},   // a release does nothing
        {2, 1012, 2, true, 2}, {2, 1012, 2, true, 0},   // past the list's end to its start
        {2, 1013, 2, true, 2}, {5, 1013, 2, false, 2},  // another screen's command
        {2, 468, 2, false, 2},
    };
    for (const auto& key : keys) {
        Stand();
        EXPECT_EQ(PLANES::RunStartAirfieldMapKey(key.mode, key.command, key.event), key.handled)
            << key.mode << " " << key.command << " " << key.event;
        EXPECT_EQ(At(), decks_[key.deck]->id) << key.mode << " " << key.command << " " << key.event;
    }
}

TEST_F(ProgramStartAirfields, TheMapKeysDoNothingWhereTheArenaForbidsTheChange) {
    Stand();
    CurrentGameDef()->changeAirfield = 0;
    EXPECT_TRUE(PLANES::RunStartAirfieldMapKey(2, 1012, 2));
    EXPECT_EQ(At(), decks_[0]->id);
    CurrentGameDef()->changeAirfield = 1;
    plane_->LeaveWorld();
    EXPECT_TRUE(PLANES::RunStartAirfieldMapKey(2, 1012, 2)) << "the player is in no plane";
    EXPECT_FALSE(plane_->InWorld());
}

// With the world's side relation on, the keys pass over another camp's
// deck and the plane moves only from a deck of its own camp; off, every
// deck is taken.
TEST_F(ProgramStartAirfields, TheSidesRelationKeepsThePlaneOnItsCampsDecks) {
    TERRAIN_WORLD::FLOAT_AF* other = Deck(plane_->Side() + 1, 3000.0f, 0);
    const bool relation = TERRAIN_WORLD::WorldTables().sideRelation;
    for (const bool on : {false, true}) {
        TERRAIN_WORLD::WorldTables().sideRelation = on;
        plane_->LeaveWorld();
        plane_->SelectAirfield(decks_[2]->id, -1, 0);
        plane_->PlaceForStart(true, nullptr, nullptr);
        Stand();
        EXPECT_TRUE(PLANES::RunStartAirfieldMapKey(2, 1012, 2));
        EXPECT_EQ(At(), on ? decks_[0]->id : other->id) << on;
    }
    TERRAIN_WORLD::WorldTables().sideRelation = relation;
}

int Booked(const TERRAIN_WORLD::AIRFIELD& airfield) {
    return static_cast<int>(std::count(airfield.spots.begin(), airfield.spots.end(), 1));
}

// Offline the move takes a spot at the new deck first: with none free the
// plane stays where it stands; moved, its old spot is free again, so
// stepping round the decks books no spot twice, and the player's pilot
// flies the plane placed again.
TEST_F(ProgramStartAirfields, TheOfflineMoveBooksTheNewSpotAndGivesTheOldOneBack) {
    ASSERT_GE(plane_->Spot(), 0);
    EXPECT_EQ(Booked(*decks_[0]), 1);
    while (decks_[1]->AllocateSpots(plane_->SizeClass()) >= 0) {
    }
    Stand();
    EXPECT_TRUE(PLANES::RunStartAirfieldMapKey(2, 1012, 2));
    EXPECT_EQ(At(), decks_[0]->id) << "no free spot on the next deck";
    EXPECT_TRUE(plane_->InWorld());
    EXPECT_EQ(Booked(*decks_[0]), 1);

    decks_[1]->FreeSpots(0, 1);
    PLANES::SetPlaneManeuver(*plane_, PLANES::PlayerPilot());
    for (int deck : {1, 2, 0}) {
        Stand();
        EXPECT_TRUE(PLANES::RunStartAirfieldMapKey(2, 1012, 2));
        EXPECT_EQ(At(), decks_[deck]->id);
        EXPECT_TRUE(plane_->InWorld());
        EXPECT_EQ(&plane_->Pilot(), &PLANES::PlayerPilot()) << "the player's controls fly it again";
    }
    EXPECT_EQ(Booked(*decks_[0]), 1) << "the plane's own spot alone";
    EXPECT_EQ(Booked(*decks_[1]), 3) << "the three booked before, the plane's given back";
    EXPECT_EQ(Booked(*decks_[2]), 0);
}

// The start plane carries its type's two carrier abilities (with arrested
// landings, without), which decide whether a land start may move to a deck.
TEST_F(ProgramStartAirfields, TheStartPlaneHasItsTypesCarrierAbilities) {
    const struct {
        const char* type;
        bool arrested, use;
    } types[] = {{"Fighter One", false, true}, {"Torpedo One", true, true}, {"Bomber One", false, false}};
    for (const auto& t : types) {
        const PLANES::PLN_INFO* info = nullptr;
        for (int i = 0; types_.ByIndex(i) != nullptr; ++i)
            if (types_.ByIndex(i)->record.displayName != nullptr &&
                std::string(types_.ByIndex(i)->record.displayName) == t.type)
                info = types_.ByIndex(i);
        ASSERT_NE(info, nullptr) << t.type;
        const PLANES::PLAYER_PLANE plane(types_, info->record.typeId, 2);
        const MISSION_LOOP::START_PLANE start = PLANES::StartPlaneOf(plane);
        EXPECT_EQ(start.arrestedLanding, t.arrested) << t.type;
        EXPECT_EQ(start.carrierUse, t.use) << t.type;
    }
}

}  // namespace
