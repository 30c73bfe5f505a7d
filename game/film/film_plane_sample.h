#pragma once

// What the film writer records of a plane: plain values the planes fill in
// each frame, so the film needs nothing of the planes themselves.

#include <array>
#include <cstdint>
#include <string>

namespace FILM {

struct ENGINE_SAMPLE {
    float throttle = 0.0f;  // smoothed, 0..1
    float power = 0.0f;     // fraction, 0..1
    int valueC = 0;         // whole units
    float valueD = 0.0f;    // fraction
    int state = 0;          // run state code 0-7
};

struct PLANE_SAMPLE {
    // Birth and death.
    bool player = false;
    int typeIndex = 0;  // 0-127
    int camp = 0;
    int defaultCamp = 0;
    std::string ownerName;
    std::array<std::uint8_t, 24> flightBlock{};
    std::uint32_t flightStep = 0;  // the flight model's step counter
    // On a carrier deck: the floating airfield's id (-1 none found).
    bool onDeck = false;
    int deckAirfield = -1;

    // State.
    std::array<float, 3> position{};
    std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
    std::array<float, 3> up{0.0f, 0.0f, 1.0f};
    std::array<float, 3> velocity{};
    int statusCode = 0;  // 0-7
    bool statusFlag = false;
    std::int16_t secondStatus = 0;
    std::uint32_t stateBits = 0;
    float lever = 0.0f;  // 0..1
    int health = 100;    // percent
    bool flag104 = false;
    int gearKind = 0;             // undercarriage kind; 0 and 1 are recorded
    std::array<float, 3> gear{};  // leg extensions 0..1
    float flaps = 0.0f;           // 0..1
    float value108 = 0.0f;        // in units of 1/8
    int engineCount = 0;
    std::array<ENGINE_SAMPLE, 4> engines{};
    int value114 = 0;  // 0-15
    std::uint16_t partBits = 0;
    std::uint8_t state116 = 0;
    std::uint32_t bays = 0;  // packed bay and rack state
    bool hidden = false;
    std::uint32_t value126 = 0;
    std::array<float, 3> inputs{};     // roll, yaw, pitch, -1..1
    std::array<float, 2> values140{};  // 0..1
    int value142 = 0;                  // 0-15
    int value143 = 0;                  // 0-15
};

}  // namespace FILM
