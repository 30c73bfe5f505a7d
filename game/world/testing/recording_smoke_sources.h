#pragma once

// Test support: smoke sources that keep their kind, point, direction and
// scene and visibility state, and a maker that owns every source it made
// (released ones stay, marked) for the test to read.

#include <memory>
#include <vector>

#include "world/smoke_sources.h"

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

struct RECORDING_SMOKE_SOURCES : SMOKE_SOURCES {
    std::vector<std::unique_ptr<RECORDING_SMOKE>> made;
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
