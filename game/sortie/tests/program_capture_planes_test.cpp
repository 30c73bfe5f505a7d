// Airfields lost in the program: the server closing an airfield, removing
// a deck or handing a scene to another side moves the player's plane that
// was to start there to another airfield of its side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/testing/scoped_interface.h"
#include "mission/network/arming_selection.h"
#include "mission/testing/fake_mission_flight.h"
#include "mission/testing/fake_mission_runtime.h"
#include "planes/core/player_plane.h"
#include "planes/tests/player_plane_fixture.h"
#include "sortie/world/arena_world_messages.h"
#include "sortie/world/program_scene_capture.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace {

// Two land airfields of side 1, each in a scene of its own, and a deck of
// side 1; the player's plane is set to start from the first airfield.
class ProgramCapturePlanes : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLAYER_PLANE_FIXTURE::SetUp();
        airfieldType_.spotCount = 8;
        airfieldType_.spotSpacing = 20;
        airfieldType_.rowDepth = 10;
        std::strcpy(sceneType_.name, "Base");
        for (int i = 0; i < 2; ++i) {
            records_[i].centre = VECTOR3{4000.0f * static_cast<float>(i), 0, 0};
            auto scene = std::make_unique<TERRAIN_WORLD::TRN_SCENE>(i, records_[i], &sceneType_);
            scene->camp = 1;
            MATRIX4 runway{};
            runway.m[0][0] = 1;
            runway.m[1][1] = 1;
            runway.m[2][2] = 1;
            runway.m[3][0] = records_[i].centre.x;
            runway.m[3][3] = 1;
            airfields_[i] = TERRAIN_WORLD::CreateStaticAirfield(scene.get(), &airfieldType_, runway, 40, 600);
            TERRAIN_WORLD::WorldTables().scenes.push_back(std::move(scene));
        }
        deck_ = Deck(1, 9000, 0);
        // Under real carrier landings the fighter may not start from the deck.
        CurrentGameDef()->carrierLandingReal = 1;
        mission_.missionExists = [] { return true; };
        StartFrom(airfields_[0]->id);
        PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    }
    void TearDown() override {
        TERRAIN_WORLD::ClearAirfields();
        TERRAIN_WORLD::WorldTables().scenes.clear();
        PLAYER_PLANE_FIXTURE::TearDown();
    }
    void StartFrom(int airfield) {
        plane_->LeaveWorld();
        plane_->SelectAirfield(airfield, -1, 0);
        plane_->PlaceForStart(true, nullptr, nullptr);
    }
    int At() const { return plane_->Airfield() != nullptr ? plane_->Airfield()->id : -1; }
    static int Taken(const TERRAIN_WORLD::AIRFIELD& airfield) {
        return static_cast<int>(std::count(airfield.spots.begin(), airfield.spots.end(), 1));
    }

    TERRAIN_WORLD::SCENE_TYPE sceneType_;
    TERRAIN_WORLD::AIRFIELD_TYPE airfieldType_;
    TERRAIN_WORLD::SCENE_INSTANCE records_[2];
    TERRAIN_WORLD::STATIC_AF* airfields_[2] = {};
    TERRAIN_WORLD::FLOAT_AF* deck_ = nullptr;
    GAME_TESTING::FAKE_MISSION_RUNTIME mission_;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> missionInstalled_{mission_};
    GAME_TESTING::FAKE_MISSION_FLIGHT flight_;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::MISSION_FLIGHT> flightInstalled_{flight_};
    SORTIE::ARENA_WORLD_MESSAGES messages_;
};

TEST_F(ProgramCapturePlanes, AClosedAirfieldSendsThePlayersPlaneToTheNextOne) {
    ASSERT_EQ(At(), airfields_[0]->id);
    EXPECT_TRUE(messages_.SetAirfieldState(airfields_[0]->id, 0, 0));
    EXPECT_EQ(airfields_[0]->state, 0);
    EXPECT_EQ(At(), airfields_[1]->id);
    EXPECT_FALSE(messages_.SetAirfieldState(200, 0, 0)) << "no such airfield";

    // Closing the last one leaves the player without an airfield, told so.
    EXPECT_TRUE(messages_.SetAirfieldState(airfields_[1]->id, 0, 0));
    EXPECT_EQ(At(), -1);
    ASSERT_EQ(flight_.timedMessages.size(), 1u);
    EXPECT_EQ(flight_.timedMessages[0].second, 5000);
    EXPECT_TRUE(SORTIE::ProgramSceneCapture().NoAirfield());
    // Its scene's next change of hands finds it the reopened airfield.
    EXPECT_TRUE(messages_.SetAirfieldState(airfields_[1]->id, 0, 1));
    messages_.SceneCaptured(1, 1);
    EXPECT_EQ(At(), airfields_[1]->id);
    EXPECT_FALSE(SORTIE::ProgramSceneCapture().NoAirfield());
}

// The HQ's arming screen loses its airfield with it, and keeps another.
TEST_F(ProgramCapturePlanes, AClosedAirfieldIsNoLongerTheArmingScreens) {
    struct ARMING : ARMING_SELECTION {
        int selected = -1;
        int SelectedAirfield() override { return selected; }
        void ClearSelectedAirfield() override { selected = -1; }
        void SelectAirfield(int airfield) override { selected = airfield; }
    } arming;
    GAME_TESTING::SCOPED_INTERFACE<ARMING_SELECTION> armingInstalled{arming};
    arming.selected = airfields_[1]->id;
    EXPECT_TRUE(messages_.SetAirfieldState(airfields_[0]->id, 0, 0));
    EXPECT_EQ(arming.selected, airfields_[1]->id);
    EXPECT_TRUE(messages_.SetAirfieldState(airfields_[1]->id, 0, 0));
    EXPECT_EQ(arming.selected, -1);
}

TEST_F(ProgramCapturePlanes, AClosedAirfieldOutsideAMissionMovesNoPlane) {
    mission_.missionExists = [] { return false; };
    EXPECT_TRUE(messages_.SetAirfieldState(airfields_[0]->id, 0, 0));
    EXPECT_EQ(At(), airfields_[0]->id);
}

TEST_F(ProgramCapturePlanes, ARemovedDeckSendsItsPlaneAshoreAndGoes) {
    StartFrom(deck_->id);
    ASSERT_EQ(At(), deck_->id);
    const int deck = deck_->id;
    messages_.DeleteFloatAirfield(deck);
    EXPECT_EQ(TERRAIN_WORLD::FindAirfieldById(deck), nullptr);
    EXPECT_EQ(At(), airfields_[0]->id);
    messages_.DeleteFloatAirfield(airfields_[1]->id);
    EXPECT_NE(TERRAIN_WORLD::FindAirfieldById(airfields_[1]->id), nullptr) << "a land airfield stays";
}

// A captured scene's airfield changes side: the player's plane gives its
// spot back before it chooses another airfield of its side.
TEST_F(ProgramCapturePlanes, ACapturedScenesAirfieldGivesThePlayersSpotBack) {
    StartFrom(airfields_[1]->id);
    ASSERT_EQ(At(), airfields_[1]->id);
    ASSERT_GT(Taken(*airfields_[1]), 0);
    messages_.SceneCaptured(1, 2);
    EXPECT_EQ(airfields_[1]->camp, 2);
    EXPECT_EQ(Taken(*airfields_[1]), 0);
    EXPECT_EQ(At(), airfields_[0]->id);
}

}  // namespace
