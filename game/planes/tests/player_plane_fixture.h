#pragma once

// The player's fighter of side 1 from the game data's first plane type,
// with fakes of the planes' scene and world, and carrier decks made in the
// world's airfield list, which goes at the end.

#include <gtest/gtest.h>

#include <memory>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/player_plane.h"
#include "planes/crew/wreck_ring.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "scene/objects/scene_object.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/airfields.h"

namespace PLANES_TESTING {

class PLAYER_PLANE_FIXTURE : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        types_.LoadPlanesList();
        PLANES::PLANE_TYPE_TABLE::SetCurrent(&types_);
        OBJECT_MODELS::SetCurrent(&models_);
        auto definition = std::make_unique<GAME_DEF>();
        definition->type = 1;
        SetCurrentGameDef(std::move(definition));
        plane_ = std::make_unique<PLANES::PLAYER_PLANE>(types_, types_.ByIndex(0)->record.typeId, 1);
        plane_->Repair(1);
        TERRAIN_WORLD::ResetAirfieldNumbering();
    }
    void TearDown() override {
        TERRAIN_WORLD::ClearAirfields();
        PLANES::PLAYER_PLANE::SetCurrent(nullptr);
        plane_.reset();
        PLANES::WreckRing().DeleteAllWrecks();
        PLANES::WreckRing().ClearWreckRing();
        SetCurrentGameDef(nullptr);
        OBJECT_MODELS::SetCurrent(nullptr);
        PLANES::PLANE_TYPE_TABLE::SetCurrent(nullptr);
        ARCHIVES::TearDown();
    }
    // A usable deck of four spots, its axis along the heading.
    static TERRAIN_WORLD::FLOAT_AF* Deck(int camp, float x, float y) {
        TERRAIN_WORLD::DECK_DESCRIPTION deck;
        deck.length = 200;
        deck.width = 30;
        deck.spotCount = 4;
        return TERRAIN_WORLD::CreateFloatAirfield(camp, x, y, 64, deck, 0);
    }

    struct CODE_MODELS : OBJECT_MODELS {
        OBJECT* Load(const char*, int) override { return new OBJECT; }
    };
    PLANES::PLANE_TYPE_TABLE types_;
    CODE_MODELS models_;
    GAME_TESTING::FAKE_PLANE_SCENE scene_;
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> sceneInstalled_{scene_};
    REALISM_OPTION_SETS options_;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> optionsInstalled_{options_};
    GAME_TESTING::FAKE_PLANE_WORLD world_;  // sides differing are hostile
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> worldInstalled_{world_};
    std::unique_ptr<PLANES::PLAYER_PLANE> plane_;
};

}  // namespace PLANES_TESTING
