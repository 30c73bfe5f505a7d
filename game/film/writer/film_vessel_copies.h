#pragma once

// The film writer's copies of what it last wrote of each recorded ship,
// parachuter and train, by film number, and which ship it records as
// carrying each floating airfield and which the film holds on their own. Only the writer's sources include
// it.

#include <array>
#include <cstdint>

#include "film/writer/film_writer.h"

namespace FILM {

struct WRITER::SHIP_COPIES {
    bool used = false;
    std::array<float, 3> position{-1.0f, -1.0f, -1.0f};
    std::array<float, 3> forward{-1.0f, -1.0f, -1.0f};
    std::array<float, 3> up{-1.0f, -1.0f, -1.0f};
    float speed = 0.0f;
    bool turning = false;
    bool tilted = false;
    std::int32_t poseTime = 0;  // the last turn end or periodic pose, 0 none
    bool flag83 = false;
    bool destroyed = false;
    std::array<std::uint8_t, kShipSections> sections{};
};

struct WRITER::VESSEL_COPIES {
    struct PARACHUTER {
        bool used = false;
        std::array<float, 3> previous{};  // at the last call: moved or not
        std::array<float, 3> written{};   // as the film has it
        std::array<int, 3> velocity{-1, -1, -1};
        int state = 0xFF;
        int strength = 100;
    };
    struct TRAIN {
        bool used = false;
        int motion = -1;
        std::uint32_t segment = 0;
        int updates = 0;
        std::uint32_t damaged = 0;
        std::uint32_t secondValue = 0;
    };
    std::array<SHIP_COPIES, kShipNumbers> ships{};
    std::array<int, kFloatAirfields> airfieldShip;
    std::array<bool, kFloatAirfields> airfieldOwn{};  // held by record 93
    std::array<PARACHUTER, kParachuterNumbers> parachuters{};
    std::array<TRAIN, kTrainNumbers> trains{};
    VESSEL_COPIES() { airfieldShip.fill(-1); }
};

// The plane and parachuter velocity word: a (x 2), b (x 4), c (x 2).
inline std::uint32_t VelocityWord(int a, int b, int c) {
    return (static_cast<std::uint32_t>(a) & 0x3FF) << 21 | (static_cast<std::uint32_t>(b) & 0x7FF) << 10 |
           (static_cast<std::uint32_t>(c) & 0x3FF);
}

}  // namespace FILM
