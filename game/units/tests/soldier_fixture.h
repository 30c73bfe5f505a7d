#pragma once

// A small world for the soldiers' tests: level ground west of x = 100 and a
// slope rising 0.1 a metre east of it, a road bridge with its deck 7 m up
// from (40, 0) to (60, 0), the rifleman type "soldier" of the program's
// types (made by the data tool's writer), and key tracks that record what
// the walk sets and run at their rate when advanced.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/framework/alarm.h"
#include "ai/framework/hostility.h"
#include "ai/framework/unit_settings.h"
#include "ai/ground/marker_units.h"
#include "ai/guns/gun_scatter.h"
#include "ai/guns/gun_target.h"
#include "gamedata/soldier_files.h"
#include "gamedata/unit_files.h"
#include "units/roads/road_files.h"
#include "units/roads/road_map.h"
#include "units/soldiers/legion.h"
#include "units/soldiers/soldier_tasks.h"
#include "units/soldiers/soldier_types.h"
#include "units/soldiers/soldier_unit.h"

namespace SOLDIER_TESTING {

struct SLOPE_GROUND final : AI::TANK_GROUND {
    float HeightAt(float x, float, VECTOR3& normal) const override {
        normal = x > 100.0f ? VECTOR3{-0.0995037f, 0, 0.9950372f} : VECTOR3{0, 0, 1};
        return x > 100.0f ? 0.1f * (x - 100.0f) : 0.0f;
    }
    bool OnRoad(float, float) const override { return false; }
};

// One line with a bridge from its first point to its second.
class BRIDGE_LINE final : public AI::ROADMAP::CREATOR {
public:
    BRIDGE_LINE() {
        GAMEDATA::ROAD_FILE road;
        road.points = {GAMEDATA::RoadPointAt(40, 0, 1, 0, 3, 7, 1), GAMEDATA::RoadPointAt(60, 0, 1, 0, 3, 7)};
        bytes_ = GAMEDATA::WriteRoadFile(road);
    }
    AI::ROADMAP::STATION* NextStation() override { return nullptr; }
    AI::ROAD::CREATOR* NextRoad() override {
        if (done_)
            return nullptr;
        done_ = true;
        return reader_.Open("bridge.rdd", reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size())
                   ? &reader_
                   : nullptr;
    }

private:
    std::string bytes_;
    bool done_ = false;
    AI::VEXROADCREATOR reader_;
};

struct RECORDING_TRACKS final : AI::SOLDIER_ANIMATION_TRACKS {
    double time = 0, rate = 0;
    std::vector<double> timesSet, ratesSet;
    double Time() const override { return time; }
    void SetTime(double t) override { time = t, rate = 0, timesSet.push_back(t); }
    void SetRate(double r) override { rate = r, ratesSet.push_back(r); }
    void Advance(double seconds) { time += rate * seconds; }
};

inline GAMEDATA::SOLDIER_TYPE_FILE Rifleman() {
    GAMEDATA::SOLDIER_TYPE_FILE type;
    type.typeNumber = 30;
    type.hitPoints = 20;
    type.armour = 2;
    type.side = 0;
    type.forwardSpeed = 0.95f;
    type.turnRate = 1.2f;
    return type;
}

class SOLDIER_WORLD : public ::testing::Test {
protected:
    void SetUp() override {
        AI::InitHostility(5, [](int a, int b) { return a != b; });
        AI::GUN_SCATTER::Reset();
        AI::SetSoldierGround(&ground_);
        AI::RegisterSoldierTasks();
        AddType("soldier", Rifleman());
    }
    void TearDown() override {
        AI::EndSoldierMission();
        AI::SetCurrentRoadMap(nullptr);
        AI::SetSoldierGround(nullptr);
        AI::SetSoldierBodyMaker(nullptr);
        AI::SoldierTypes().Clear();
        AI::UnitSettings().soldierLimit = 50;
        AI::ALARMSYSTEM::ClearAll();
        AI::ClearTargetIndexes();
    }
    AI::SOLDIER_TYPE& AddType(const std::string& name, const GAMEDATA::SOLDIER_TYPE_FILE& file) {
        files_.push_back(std::make_unique<std::string>(GAMEDATA::WriteSoldierType(file)));
        const std::string& bytes = *files_.back();
        EXPECT_TRUE(
            AI::SoldierTypes().Add(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        return *AI::SoldierTypes().Types().back();
    }
    AI::SOLDIER_TYPE& Type() { return *AI::SoldierTypes().Find("soldier"); }
    void AddBridge() { AI::SetCurrentRoadMap(new AI::ROADMAP(bridge_)); }
    // An active legion of count of the named type at (x, y).
    AI::LEGION* Legion(float x, float y, int count, const char* name = "soldier-us") {
        AI::DUMMYUNIT at;
        at.position = VECTOR3{x, y, 0};
        auto* legion = dynamic_cast<AI::LEGION*>(AI::SoldierTypes().Find(name)->CreateUnit(&at, count, name));
        if (legion != nullptr)
            legion->Activate();
        return legion;
    }

    SLOPE_GROUND ground_;
    BRIDGE_LINE bridge_;
    std::vector<std::unique_ptr<std::string>> files_;
};

}  // namespace SOLDIER_TESTING
