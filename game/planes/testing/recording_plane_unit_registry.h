#pragma once

// Test support: the planes' unit registry keeping what is filed where and
// recording the unit events posted.

#include <map>
#include <utility>
#include <vector>

#include "planes/core/plane_unit_registry.h"

namespace GAME_TESTING {

struct RECORDING_PLANE_UNIT_REGISTRY : PLANES::PLANE_UNIT_REGISTRY {
    using KIND = PLANES::PLANE_REGISTRATION;
    struct EVENT {
        std::uint32_t from, to;
        bool operator==(const EVENT&) const = default;
    };
    std::map<std::pair<KIND, std::uint32_t>, VECTOR3> filed;
    std::vector<EVENT> events;
    int places = 0;

    void Place(KIND kind, std::uint32_t unit, const VECTOR3& position) override {
        filed[{kind, unit}] = position;
        ++places;
    }
    void Remove(KIND kind, std::uint32_t unit) override { filed.erase({kind, unit}); }
    void PostUnitEvent(std::uint32_t from, std::uint32_t to) override { events.push_back({from, to}); }
    bool Filed(KIND kind, std::uint32_t unit) const { return filed.count({kind, unit}) != 0; }
};

}  // namespace GAME_TESTING
