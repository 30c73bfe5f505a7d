#pragma once

// Test support: the sirens' sound, clock and film as a recording: the clock
// is a cell, every started sound gets the next source number and a line
// "start <sound> scene <index>", every deletion "delete <source>", every
// film record "record <scene> start|end".

#include <string>
#include <vector>

#include "world/ground_units/scene_sirens.h"
#include "world/terrain_world/trn_scene.h"

namespace GAME_TESTING {

struct FAKE_SCENE_SIRENS : SCENE_SIRENS {
    int now = 0;
    bool missionRuns = true;
    int lastSource = 0;
    std::vector<std::string> log;

    void Clear() { *this = FAKE_SCENE_SIRENS(); }

    int Now() override { return now; }
    bool MissionRuns() override { return missionRuns; }
    int StartSound(TERRAIN_WORLD::TRN_SCENE& owner, int sound, const VECTOR3&) override {
        log.push_back("start " + std::to_string(sound) + " scene " + std::to_string(owner.index));
        return ++lastSource;
    }
    void DeleteSound(int source) override { log.push_back("delete " + std::to_string(source)); }
    void RecordSiren(int scene, bool started) override {
        log.push_back("record " + std::to_string(scene) + (started ? " start" : " end"));
    }
};

}  // namespace GAME_TESTING
