#pragma once

// Ship types of radius 40, 50 and 60 ("boat", "cargo1", "escort"; one
// with side 1) and groups of them made at chosen places, for the ship
// task, group and strategy tests. The groups go before the types.

#include <memory>
#include <vector>

#include "base/events/time_events.h"
#include "units/ships/ship_group.h"
#include "units/tests/ship_fixture.h"

namespace SHIP_TEST {

class GROUPS {
public:
    GROUPS() {
        GAME::TIME_EVENTS::Reset();
        Put("boat", 80.0f, 0);
        Put("cargo1", 100.0f, 0);
        Put("escort", 120.0f, 0);
        Put("cargo2", 100.0f, 1);
    }
    ~GROUPS() {
        groups.clear();
        GAME::TIME_EVENTS::Reset();
    }
    GROUPS(const GROUPS&) = delete;
    GROUPS& operator=(const GROUPS&) = delete;

    AI::SHIPINFO& Type(const char* name) { return *fixture.types.Find(name); }

    // count ships of the type in column, the first at (x, y) heading along
    // (dx, dy), each next 300 behind; the group active.
    AI::SHIPGROUP& Make(const char* type, int count, float x, float y, float dx = 0, float dy = 1) {
        std::vector<std::unique_ptr<AI::SHIP>> ships;
        for (int i = 0; i < count; ++i) {
            const float back = 300.0f * static_cast<float>(i);
            ships.push_back(std::make_unique<AI::SHIP>(Type(type), VECTOR3{x - dx * back, y - dy * back, 0},
                                                       VECTOR3{dx, dy, 0}));
        }
        groups.push_back(std::make_unique<AI::SHIPGROUP>(Type(type), std::move(ships)));
        groups.back()->Activate();
        return *groups.back();
    }

    FIXTURE fixture;
    std::vector<std::unique_ptr<AI::SHIPGROUP>> groups;

private:
    void Put(const char* name, float length, int country) {
        auto set = FIXTURE::Plain();
        set.sections.length = length;
        set.type.country = country;
        if (name[0] == 'c' && name[1] == 'a')  // the cargo ships carry 100 of each kind
            set.type.capacity[0] = set.type.capacity[1] = set.type.capacity[2] = 100;
        fixture.Add(name, set, 100 + 10 * fixture.types.Count());
    }
};

}  // namespace SHIP_TEST
