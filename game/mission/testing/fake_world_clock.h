#pragma once

// Test support: the world's clock, recording its start, the calendar
// seconds it was advanced to and the sky records it handed on; it answers
// the start's date moved on by whole minutes.

#include <cstdint>
#include <vector>

#include "mission/core/mission_world_time.h"

namespace GAME_TESTING {

struct FAKE_WORLD_CLOCK : WORLD_CLOCK {
    std::vector<WORLD_CLOCK_START> starts;
    std::vector<std::uint32_t> updates;
    std::vector<WORLD_CLOCK_NOW> skies;
    double latitude = 0.0, longitude = 0.0;

    void Init(const WORLD_CLOCK_START& start) override { starts.push_back(start); }
    WORLD_CLOCK_NOW Update(std::uint32_t calendarSecond) override {
        updates.push_back(calendarSecond);
        WORLD_CLOCK_NOW now;
        if (!starts.empty()) {
            const WORLD_CLOCK_START& s = starts.back();
            now = {s.year, s.month, s.day, s.hour,
                   s.minute + static_cast<std::int32_t>((calendarSecond - s.startTick) / 60)};
        }
        return now;
    }
    void SetSky(double lat, double lon, const WORLD_CLOCK_NOW& now) override {
        latitude = lat;
        longitude = lon;
        skies.push_back(now);
    }
};

}  // namespace GAME_TESTING
