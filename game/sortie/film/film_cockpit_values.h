#pragma once

// What a film plane's cockpit shows beyond its track, as its records give
// it: the engines (records 109-112: run state, running, smoothed throttle,
// power), the undercarriage legs (106 all, 119 each), the flaps (107) and
// the pilot's roll, yaw and pitch inputs (137-139). The engine records
// carry old values too, so played backwards they step back; the others
// carry the value they set and set it either way.

#include <array>
#include <cstdint>
#include <span>

namespace SORTIE {

struct FILM_COCKPIT_VALUES {
    struct ENGINE {
        int state = 0;
        bool running = false;
        float throttle = 0.0f;  // 0..1
        float power = 0.0f;     // 0..1
    };
    int engineCount = 0;  // as the last engine record gave it
    std::array<ENGINE, 4> engines{};
    std::array<float, 3> gear{1.0f, 1.0f, 1.0f};  // leg extensions, 0 up .. 1 down
    float flaps = 0.0f;                           // 0..1
    float roll = 0.0f, yaw = 0.0f, pitch = 0.0f;  // -1..1
};

// Applies one of the records above (of its full length); false for any
// other record, which leaves the values as they were.
bool ApplyFilmCockpitRecord(FILM_COCKPIT_VALUES& values, std::span<const std::uint8_t> record, bool forward);

}  // namespace SORTIE
