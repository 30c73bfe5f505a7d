#pragma once

// Test support for the road vehicles: car types made from the data writer's
// records (a truck, a trailer type, an anti-aircraft car), registered for
// the test and unregistered after it; a flat ground at height 2 with a
// bridge deck at 7 over x in [100, 120]; a recording damage session and
// event log.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ai/framework/alarm.h"
#include "ai/framework/hostility.h"
#include "ai/framework/task.h"
#include "ai/ground/marker_units.h"
#include "gamedata/roadcar_files.h"
#include "units/roadcars/car_types.h"
#include "units/roadcars/convoy.h"
#include "units/roadcars/road_car.h"
#include "units/tests/recording_unit_services.h"

namespace ROADCAR_TESTING {

inline GAMEDATA::CAR_TYPE_FILE TruckFile() {
    GAMEDATA::CAR_TYPE_FILE t;
    t.objectNumber = 40;
    t.armour = 9.5f;
    t.cost = 20;
    t.hitPoints = 60;
    t.frontLength = 2.0f;
    t.rearLength = 3.0f;
    t.forwardSpeed = 10.0f;
    t.reverseSpeed = 3.0f;
    return t;
}

inline GAMEDATA::CAR_TYPE_FILE TrailerFile() {
    GAMEDATA::CAR_TYPE_FILE t = TruckFile();
    t.engine = false;
    t.objectNumber = 41;
    t.armour = 1.0f;
    t.hitPoints = 40;
    return t;
}

inline GAMEDATA::CAR_TYPE_FILE AaCarFile() {
    GAMEDATA::CAR_TYPE_FILE t = TruckFile();
    t.objectNumber = 42;
    t.gunCount = 1;
    t.gun.barrels = {-0.15f, 0.0f, 0.15f, 0.0f};
    return t;
}

struct FLAT_GROUND final : AI::CAR_GROUND {
    float HeightAt(float, float, VECTOR3& normal) const override {
        normal = VECTOR3{0.0f, 0.0f, 1.0f};
        return 2.0f;
    }
    bool DeckAt(AI::BRIDGE_CURSOR&, float x, float y, float& height) const override {
        if (x < 100.0f || x > 120.0f || y < -50.0f || y > 50.0f)
            return false;
        height = 7.0f;
        return true;
    }
};

inline AI::CARINFO* MakeType(const std::string& name, const GAMEDATA::CAR_TYPE_FILE& file) {
    const std::string bytes = GAMEDATA::WriteCarType(file);
    return AI::AddCarType(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The types made for a test, the flat ground in place; all gone after it.
class ROADCAR_TEST : public ::testing::Test {
protected:
    void SetUp() override {
        AI::InitHostility(5, [](int a, int b) { return a != b; });
        AI::RoadCarServices() = AI::ROADCAR_SERVICES{&ground, nullptr, nullptr};
        truck = MakeType("truck", TruckFile());
        trailer = MakeType("cartrailer", TrailerFile());
        aaCar = MakeType("aacar", AaCarFile());
    }
    void TearDown() override {
        TakeBackCars();
        AI::EndConvoysAndCars();
        AI::RefreshConvoys();
        AI::RoadCarServices() = AI::ROADCAR_SERVICES{};
        while (!AI::CarTypeList().empty()) AI::CarTypeList().front()->Unregister();
        AI::ALARMSYSTEM::ClearAll();
    }
    // A single active car of the type at p.
    AI::ROADCAR* MakeCar(AI::CARINFO* type, const VECTOR3& p = VECTOR3{0, 0, 0}, const char* name = "truck") {
        AI::DUMMYUNIT marker;
        marker.position = p;
        AI::ROADCAR* car = AI::AsRoadCar(type->CreateUnit(&marker, 0, name));
        if (car != nullptr)
            owned.push_back(car);
        return car;
    }
    void TakeBackCars() {
        for (AI::ROADCAR* car : owned) delete car;
        owned.clear();
    }
    ~ROADCAR_TEST() override { TakeBackCars(); }

    FLAT_GROUND ground;
    AI::CARINFO* truck = nullptr;
    AI::CARINFO* trailer = nullptr;
    AI::CARINFO* aaCar = nullptr;
    std::vector<AI::ROADCAR*> owned;
};

}  // namespace ROADCAR_TESTING
