#pragma once

// Test support: a wreck world whose lists hold empty models for the entries
// a test allows, recording the models asked for and the effects started,
// with the object grid a test gives.

#include <string>
#include <vector>

#include "planes/crew/wreck_world.h"
#include "scene/objects/scene_object.h"

namespace GAME_TESTING {

struct RECORDING_WRECK_WORLD : PLANES::WRECK_WORLD {
    struct EFFECT {
        char what;  // 'o' object effect, 'p' point effect, 'h' hit
        // Object effect: number, size; point effect: seconds, number; hit: box, mark.
        int effect, kind;
        VECTOR3 at;
    };
    int listEntries = 5;    // entries 0 .. listEntries - 1 exist
    bool farModel = false;  // what FarWreckModelWanted answers
    std::vector<std::pair<int, int>> listed;
    std::vector<std::string> named;
    std::vector<EFFECT> effects;

    OBJECT* LoadListedModel(int list, int entry) override {
        listed.push_back({list, entry});
        return entry >= 0 && entry < listEntries ? new OBJECT() : nullptr;
    }
    OBJECT* LoadNamedModel(const char* name) override {
        named.push_back(name);
        return new OBJECT();
    }
    void ObjectEffect(int effect, int kind, const VECTOR3& at) override {
        effects.push_back({'o', effect, kind, at});
    }
    void PointEffect(int effect, int kind, const VECTOR3& at) override {
        effects.push_back({'p', effect, kind, at});
    }
    // A hit's effect holds the box, its place the point in the wreck's frame.
    void HitEffect(INTERFACE_OBJECT&, int kind, int box, const VECTOR3& at) override {
        effects.push_back({'h', box, kind, at});
    }
    CELL_TABLE* grid = nullptr;  // what ObjectGrid answers
    CELL_TABLE* ObjectGrid() override { return grid; }
    bool FarWreckModelWanted(const VECTOR3&, bool) override { return farModel; }
};

}  // namespace GAME_TESTING
