#pragma once

// Test support: smoke sources that keep their kind, point, direction and
// scene and visibility state, debris that keeps its bursts, scene entries
// and matrix, and a maker that owns everything it made (released ones
// stay, marked) for the test to read.

#include <memory>
#include <vector>

#include "world/objects/smoke_sources.h"

namespace GAME_TESTING {

struct RECORDING_SMOKE : SMOKE_INTERFACE {
    int kind = 0;
    VECTOR3 position{0.0f, 0.0f, 0.0f};
    VECTOR3 direction{0.0f, 0.0f, 0.0f};
    bool inScene = false;
    bool released = false;
    int hidden = 0;
    void AddToScene() override { inScene = true; }
    void RemoveFromScene() override { inScene = false; }
    void Release() override { released = true; }
    void SetPosition(const VECTOR3& point) override { position = point; }
    void SetDirection(const VECTOR3& value) override { direction = value; }
    void SetVisible(int value) override { hidden = value; }
};

struct RECORDING_DEBRIS : DEBRIS_INTERFACE {
    std::vector<int> bursts;  // their types
    int addedToScene = 0;
    MATRIX4 matrix = MATRIX4::Identity;
    bool released = false;
    void AddHit(int type, const VECTOR3&, OBJECT*) override { bursts.push_back(type); }
    void AddToScene() override { ++addedToScene; }
    void SetMatrix(const MATRIX4& value) override { matrix = value; }
    void Release() override { released = true; }
};

struct RECORDING_SMOKE_SOURCES : SMOKE_SOURCES {
    std::vector<std::unique_ptr<RECORDING_SMOKE>> made;
    std::vector<std::unique_ptr<RECORDING_DEBRIS>> debris;
    DEBRIS_INTERFACE* MakeDebris(OBJECT*) override {
        debris.push_back(std::make_unique<RECORDING_DEBRIS>());
        return debris.back().get();
    }
    SMOKE_INTERFACE* AddSmoke(OBJECT*, int kind, const VECTOR3& point) override {
        made.push_back(std::make_unique<RECORDING_SMOKE>());
        made.back()->kind = kind;
        made.back()->position = point;
        return made.back().get();
    }
    // The sources made and not released.
    std::vector<RECORDING_SMOKE*> Live() const {
        std::vector<RECORDING_SMOKE*> live;
        for (const auto& smoke : made)
            if (!smoke->released)
                live.push_back(smoke.get());
        return live;
    }
};

}  // namespace GAME_TESTING
