#pragma once

// Test support of the trains: a straight railway line along +y (a point
// every 100 units) with stations placed by hand that record the exchanges
// they are asked for, van types written by the data tool's writer, a world
// that records the trains' sounds and effects, and the timer queue on a
// test clock. The fixture installs all of it and takes it down again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/alarm.h"
#include "gamedata/train_files.h"
#include "gamedata/unit_files.h"
#include "units/roads/road_files.h"
#include "units/roads/road_map.h"
#include "units/trains/train_world.h"
#include "units/trains/van_types.h"

namespace TRAIN_TESTING {

inline std::uint32_t& Clock() {
    static std::uint32_t now = 1000;
    return now;
}

class STATION_PLACE : public AI::ROADMAP::STATION {
public:
    STATION_PLACE(float x, float y, int camp, std::int32_t give = 0)
        : x_(x), y_(y), camp_(camp), give_(give) {}
    void GetPlace(float& x, float& y, float& radius) const override { x = x_, y = y_, radius = 50.0f; }
    int GetCamp() const override { return camp_; }
    void Exchange(const std::int32_t* cargo, const std::int32_t* freeCapacity,
                  std::int32_t supply[3]) override {
        ++exchanges;
        for (int kind = 0; kind < 3; ++kind)
            cargoGiven[kind] = cargo[kind], freeGiven[kind] = freeCapacity[kind];
        supply[0] = supply[1] = supply[2] = give_;
    }
    int exchanges = 0;
    // What the last visitor said it carries and can still take.
    std::int32_t cargoGiven[3] = {0, 0, 0}, freeGiven[3] = {0, 0, 0};

private:
    float x_, y_;
    int camp_;
    std::int32_t give_;
};

class LINES : public AI::ROADMAP::CREATOR {
public:
    std::vector<std::string> files;
    std::vector<AI::ROADMAP::STATION*> stations;
    AI::ROADMAP::STATION* NextStation() override {
        if (nextStation_ >= stations.size()) {
            nextStation_ = 0;
            return nullptr;
        }
        return stations[nextStation_++];
    }
    AI::ROAD::CREATOR* NextRoad() override {
        while (nextFile_ < files.size()) {
            const std::string& bytes = files[nextFile_++];
            if (reader_.Open("rail.rdd", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
                return &reader_;
        }
        return nullptr;
    }

private:
    std::size_t nextFile_ = 0, nextStation_ = 0;
    AI::VEXROADCREATOR reader_;
};

// A railway of `points` points from (0, 0) north, 100 apart.
inline std::string RailLine(int points) {
    GAMEDATA::ROAD_FILE rail;
    rail.kind = 0;
    for (int i = 0; i < points; ++i)
        rail.points.push_back(GAMEDATA::RoadPointAt(0, 100.0f * static_cast<float>(i), 0, 1, 1.5f, 0));
    return GAMEDATA::WriteRoadFile(rail);
}

inline GAMEDATA::VAN_TYPE_FILE Locomotive(float acceleration = 1.0f, float maxSpeed = 20.0f) {
    GAMEDATA::VAN_TYPE_FILE t;
    t.objectNumber = 5;
    t.side = 0;
    t.hitPoints = 400;
    t.capacity = 0;
    t.frontLength = 6, t.rearLength = 5;
    t.maxSpeed = maxSpeed, t.acceleration = acceleration;
    return t;
}

inline GAMEDATA::VAN_TYPE_FILE Wagon(int objectNumber, std::int32_t capacity = 30, int kind = 0) {
    GAMEDATA::VAN_TYPE_FILE t;
    t.objectNumber = objectNumber;
    t.side = -1;
    t.hitPoints = 150;
    t.capacity = capacity;
    t.cargoKind = kind;
    t.frontLength = 6, t.rearLength = 6;
    return t;
}

// What the trains asked of the world.
class RECORDING_WORLD : public AI::TRAIN_WORLD {
public:
    bool StartSound(AI::TRAIN&, int sound) override {
        sounds.push_back(sound);
        return true;
    }
    void StopSound(AI::TRAIN&, int sound) override { stopped.push_back(sound); }
    void StartPlume(AI::RAILCAR&) override { ++plumes; }
    void StopPlume(AI::RAILCAR&) override { --plumes; }
    void StartWreck(AI::RAILCAR&, int effect, int, int smoke) override {
        wrecks.push_back(effect * 100 + smoke);
    }
    void StopWreck(AI::RAILCAR&) override {}
    void CarShown(AI::RAILCAR&) override { ++shown; }
    void CarPlaced(AI::RAILCAR&) override {}
    void CarWrecked(AI::RAILCAR&, bool) override {}
    void CarHidden(AI::RAILCAR&) override { --shown; }
    void TrainGone(AI::TRAIN&) override {}
    int Count(int sound) const {
        int n = 0;
        for (int s : sounds) n += s == sound ? 1 : 0;
        return n;
    }

    std::vector<int> sounds, stopped, wrecks;
    int plumes = 0, shown = 0;
};

// The line, its stations, the types and the world, installed.
class RAIL_FIXTURE {
public:
    explicit RAIL_FIXTURE(int points = 200) { lines_.files.push_back(RailLine(points)); }
    ~RAIL_FIXTURE() {
        AI::ALARMSYSTEM::ClearAll();
        AI::ALARMSYSTEM::SetClock(nullptr);
        AI::InstallTrainWorld(nullptr);
        AI::SetCurrentRoadMap(nullptr);
    }
    RAIL_FIXTURE(const RAIL_FIXTURE&) = delete;
    RAIL_FIXTURE& operator=(const RAIL_FIXTURE&) = delete;

    void AddStation(AI::ROADMAP::STATION* station) { lines_.stations.push_back(station); }
    // Builds the map (after the stations were added) and installs everything.
    void Install() {
        map_ = new AI::ROADMAP(lines_);
        AI::SetCurrentRoadMap(map_);
        Clock() = 1000;
        AI::ALARMSYSTEM::SetClock([] { return Clock(); });
        AI::InstallTrainWorld(&world);
    }
    const AI::VAN_TYPE& Type(const std::string& name, const GAMEDATA::VAN_TYPE_FILE& file) {
        bytes_.push_back(std::make_unique<std::string>(GAMEDATA::WriteVanType(file)));
        const std::string& b = *bytes_.back();
        types.Add(name, reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
        return *types.Find(name);
    }
    // Advances the test clock by ms, firing what falls due.
    static void Pass(std::uint32_t ms) {
        Clock() += ms;
        AI::ALARMSYSTEM::Run();
    }
    const AI::ROADMAP& Map() const { return *map_; }

    RECORDING_WORLD world;
    AI::VAN_TYPES types;

private:
    LINES lines_;
    AI::ROADMAP* map_ = nullptr;
    std::vector<std::unique_ptr<std::string>> bytes_;
};

}  // namespace TRAIN_TESTING
