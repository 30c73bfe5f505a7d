#pragma once

// The tank tests' world: every side hostile to the others, the tank task
// factories in their lists, the medium tank type (and the anti-aircraft
// tank) loaded, tanks and kept groups made on flat ground; everything the
// tests leave (groups, alarms, targets) goes at the end.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/framework/alarm.h"
#include "ai/framework/hostility.h"
#include "ai/guns/gun_target.h"
#include "gamedata/unit_files.h"
#include "units/tanks/tank_defence.h"
#include "units/tanks/tank_group.h"
#include "units/tanks/tank_types.h"
#include "units/tanks/tank_unit.h"

namespace AI_TANK_TESTING {

class TANK_FIXTURE : public ::testing::Test {
protected:
    void SetUp() override {
        AI::InitHostility(5, [](int a, int b) { return a != b; });
        AI::RegisterTankTaskFactories();
        AddType("MediumTank", mediumBytes);
        AddType("AntiAircraftTank", aaBytes);
    }
    void TearDown() override {
        AI::DeleteAllTankGroups();
        AI::SetSendAICoordSetting(1);
        AI::ALARMSYSTEM::ClearAll();
        AI::ClearTargetIndexes();
    }
    void AddType(const char* name, const std::string& bytes) {
        ASSERT_TRUE(types.Add(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    // A medium tank at (x, y) facing +y, in the game (side -1: the type's).
    std::unique_ptr<AI::TANK> Tank(float x, float y, int side = -1) {
        auto tank = types.Create("MediumTank", VECTOR3{x, y, 0}, VECTOR3{0, 1, 0}, side);
        tank->Activate();
        return tank;
    }
    // An active kept group of medium tanks led from (x, y).
    AI::TANKGROUP& Group(int count, float x, float y) {
        AI::TANKGROUP& group = AI::KeepTankGroup(
            std::make_unique<AI::TANKGROUP>(count, VECTOR3{x, y, 0}, [this](const VECTOR3& at) {
                return types.Create("MediumTank", at, VECTOR3{0, 1, 0});
            }));
        group.Activate();
        return group;
    }

    std::string mediumBytes = GAMEDATA::WriteTankType(GAMEDATA::MediumTankType(700, 701, 702));
    std::string aaBytes = GAMEDATA::WriteTankType(GAMEDATA::AntiAircraftTankType(710, 711, 712));
    AI::TANK_TYPES types;
};

}  // namespace AI_TANK_TESTING
