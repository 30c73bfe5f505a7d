#pragma once

// The planes' test fixture: the run folder's game data mounted, its plane
// list loaded (the fighter's type first), object models that load nothing,
// a default game definition, and the faked plane scene, physics options and
// plane world installed, the timer queue on the plane world's clock (the
// gunners wake by it; a suite runs the queue itself). Suites derive from it,
// call its SetUp and TearDown from theirs and add what they fake besides.

#include <gtest/gtest.h>

#include <memory>

#include "ai/framework/alarm.h"
#include "ai/framework/unit_factory.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "flight/stores/store_tables.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/crew/wreck_ring.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "scene/objects/scene_object.h"
#include "world/objects/object_models.h"

namespace PLANES_TESTING {

struct CODE_MODELS : OBJECT_MODELS {
    OBJECT* Load(const char*, int) override { return new OBJECT; }
};

// The four store tables of the data (bombs, rockets, drop tanks,
// torpedoes) into the table; ReleaseGameTables lets them go.
inline void LoadStoreTables(PLANES::PLANE_TYPE_TABLE& table) {
    for (const char* path : {BOMB_TABLE_RECORD::kPath, ROCKET_TABLE_RECORD::kPath,
                             DROP_TANK_TABLE_RECORD::kPath, TORPEDO_TABLE_RECORD::kPath})
        table.LoadWeaponTable(path);
}

class PLANE_FIXTURE : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        table_.LoadPlanesList();
        typeId_ = table_.ByIndex(0)->record.typeId;
        OBJECT_MODELS::SetCurrent(&models_);
        SetCurrentGameDef(std::make_unique<GAME_DEF>());
        Clock() = &world_.now;
        AI::ALARMSYSTEM::SetClock([] { return *Clock(); });
    }
    void TearDown() override {
        AI::ALARMSYSTEM::ClearAll();
        AI::ALARMSYSTEM::SetClock(nullptr);
        PLANES::WreckRing().DeleteAllWrecks();
        PLANES::WreckRing().ClearWreckRing();
        SetCurrentGameDef(nullptr);
        OBJECT_MODELS::SetCurrent(nullptr);
        AI::ClearAllUnitTypes();
        ARCHIVES::TearDown();
    }

    static std::uint32_t*& Clock() {
        static std::uint32_t* now = nullptr;
        return now;
    }

    PLANES::PLANE_TYPE_TABLE table_;
    int typeId_ = 0;
    CODE_MODELS models_;
    GAME_TESTING::FAKE_PLANE_SCENE scene_;
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> sceneInstalled_{scene_};
    REALISM_OPTION_SETS options_;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> optionsInstalled_{options_};
    GAME_TESTING::FAKE_PLANE_WORLD world_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> worldInstalled_{world_};
};

}  // namespace PLANES_TESTING
