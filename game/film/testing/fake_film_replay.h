#pragma once

// Test support: replayed objects that record every call as a line of text
// ("create 3", "destroy 3", "plane 3 100 fwd", "record 25 back", "world",
// "mode 4", "view 16 0.5 -0.25", "in plane 1 3", "side 7 2", "sound 9",
// "clock 100 200 300", "camera", "unit 0 3 create", "unit 0 3 destroy",
// "unit 0 3 pose turning", "unit 0 3 pose", "unit 0 3 speed 4.5"), with
// film units kept at their last pose, guns a test places by owner field or
// turret, and a host whose time a test sets.

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "film/film_host.h"
#include "film/film_replay.h"

namespace FILM_TESTING {

struct RECORDING_REPLAY : FILM_REPLAY {
    std::vector<std::string> calls;
    std::vector<std::vector<std::uint8_t>> records;  // every record handed on
    std::vector<PLANE_BIRTH> births;

    void CreatePlane(const PLANE_BIRTH& birth) override {
        births.push_back(birth);
        calls.push_back("create " + std::to_string(birth.number));
    }
    void DestroyPlane(int number, bool) override { calls.push_back("destroy " + std::to_string(number)); }
    void PlaneRecord(int number, RECORD record, bool forward) override {
        records.emplace_back(record.begin(), record.end());
        calls.push_back("plane " + std::to_string(number) + " " + std::to_string(record[0]) +
                        (forward ? " fwd" : " back"));
    }
    void Record(RECORD record, bool forward) override {
        records.emplace_back(record.begin(), record.end());
        calls.push_back("record " + std::to_string(record[0]) + (forward ? " fwd" : " back"));
    }
    void Started() override { calls.push_back("started"); }
    void Stopped() override { calls.push_back("stopped"); }

    void WorldHeader(RECORD) override { calls.push_back("world"); }
    void SetViewMode(int mode) override { calls.push_back("mode " + std::to_string(mode)); }
    void SetViewValues(int opcode, float first, float second) override {
        std::ostringstream line;
        line << "view " << opcode << ' ' << first << ' ' << second;
        calls.push_back(line.str());
    }
    void SetPlayerInPlane(bool inPlane, int watched) override {
        calls.push_back(std::string("in plane ") + (inPlane ? "1 " : "0 ") + std::to_string(watched));
    }
    void SetPlacedCamera(const std::array<float, 3>& position,
                         const std::array<std::array<float, 3>, 3>& cameraAxes) override {
        cameraPosition = position;
        axes = cameraAxes;
        calls.push_back("camera");
    }
    void SetSceneSide(int scene, int side) override {
        calls.push_back("side " + std::to_string(scene) + " " + std::to_string(side));
    }
    void PlaySound(int sound) override { calls.push_back("sound " + std::to_string(sound)); }
    void ClockChanged(std::int32_t frameTime, std::uint32_t calendar, int startMinute) override {
        calls.push_back("clock " + std::to_string(frameTime) + " " + std::to_string(calendar) + " " +
                        std::to_string(startMinute));
    }
    FILM::FILM_GUN* Gun(int, std::uint16_t owner) override {
        const auto found = guns.find(owner);
        return found == guns.end() ? nullptr : found->second;
    }
    FILM::FILM_GUN* Turret(int plane, int turret) override {
        const auto found = turrets.find({plane, turret});
        return found == turrets.end() ? nullptr : found->second;
    }

    static std::string UnitName(FILM::UNIT_KIND kind, int number) {
        return "unit " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(number);
    }
    void CreateUnit(const UNIT_BIRTH& birth) override {
        unitBirths.push_back(birth);
        units[{birth.kind, birth.number}] = {};
        calls.push_back(UnitName(birth.kind, birth.number) + " create");
    }
    void DestroyUnit(FILM::UNIT_KIND kind, int number) override {
        units.erase({kind, number});
        calls.push_back(UnitName(kind, number) + " destroy");
    }
    std::array<float, 3> UnitPosition(FILM::UNIT_KIND kind, int number) override {
        return units[{kind, number}].position;
    }
    void SetUnitPose(FILM::UNIT_KIND kind, int number, const std::array<float, 3>& position,
                     const std::array<float, 3>& forward, bool turning, std::int32_t filmTime) override {
        units[{kind, number}] = {position, forward, turning, filmTime};
        calls.push_back(UnitName(kind, number) + (turning ? " pose turning" : " pose"));
    }
    void SetUnitSpeed(FILM::UNIT_KIND kind, int number, float speed) override {
        std::ostringstream line;
        line << UnitName(kind, number) << " speed " << speed;
        calls.push_back(line.str());
    }

    struct UNIT_POSE {
        std::array<float, 3> position{};
        std::array<float, 3> forward{};
        bool turning = false;
        std::int32_t filmTime = 0;
    };
    std::map<std::pair<FILM::UNIT_KIND, int>, UNIT_POSE> units;
    std::vector<UNIT_BIRTH> unitBirths;
    std::map<std::uint16_t, FILM::FILM_GUN*> guns;
    std::map<std::pair<int, int>, FILM::FILM_GUN*> turrets;
    std::array<float, 3> cameraPosition{};
    std::array<std::array<float, 3>, 3> axes{};
};

struct FAKE_FILM_HOST : FILM_HOST {
    std::int64_t now = 0;
    int ended = 0;
    std::int64_t Now() override { return now; }
    void PlaybackEnded() override { ++ended; }
};

}  // namespace FILM_TESTING
