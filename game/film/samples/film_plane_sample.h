#pragma once

// What the film writer records of a plane: plain values the planes fill in
// each frame, so the film needs nothing of the planes themselves.

#include <array>
#include <cstddef>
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

// The plane type's control-surface limits: A, B, C, the ranges D and E
// (upper minus lower), and the two values M1 and M2 that give the
// deflections' extremes.
struct PLANE_LIMITS {
    float limitA = 0.0f, limitB = 0.0f, limitC = 0.0f;
    float rangeD = 0.0f, rangeE = 0.0f;
    float m1 = 0.0f, m2 = 0.0f;
};

// The nine control-surface deflections by record 128 to 136: the deflection
// (1-9) each records, its limit, the sign of its byte and its mask bit.
struct SURFACE_RECORD {
    int deflection;  // 1-9
    int limit;       // 0 A, 1 B, 2 C, 3 D, 4 E
    int factor;      // +255 or -255
    std::uint16_t bit;
};
inline constexpr std::array<SURFACE_RECORD, 9> kSurfaceRecords{{
    {1, 0, -255, 0x001},
    {2, 0, 255, 0x002},
    {4, 2, 255, 0x008},
    {3, 2, -255, 0x004},
    {5, 1, 255, 0x010},
    {6, 1, 255, 0x020},
    {7, 1, 255, 0x040},
    {8, 3, -255, 0x080},
    {9, 4, 255, 0x100},
}};
// The five limits in the order the records name them (A, B, C, D, E).
inline std::array<float, 5> SurfaceLimits(const PLANE_LIMITS& limits) {
    return {limits.limitA, limits.limitB, limits.limitC, limits.rangeD, limits.rangeE};
}
// The limit of one of them (a range for D and E; E past them).
inline float SurfaceLimit(const PLANE_LIMITS& limits, int limit) {
    return SurfaceLimits(limits)[limit >= 0 && limit < 4 ? static_cast<std::size_t>(limit) : 4];
}
// The extreme of deflection 1-9, where its film copies start.
float SurfaceExtreme(const PLANE_LIMITS& limits, int deflection);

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
    std::array<float, 3> inputs{};  // roll, yaw, pitch, -1..1
    // Control surfaces: the two state masks, the movement mask, the nine
    // deflections (1-9) and the type's limits. (They lie apart from the
    // values from values140 on, which the writer compares as one stretch,
    // as the surfaces move in flight.)
    std::array<std::uint16_t, 2> surfaceMasks{};
    std::uint16_t movementMask = 0;
    std::array<float, 9> deflections{};
    PLANE_LIMITS limits;
    std::array<float, 2> values140{};  // 0..1
    int value142 = 0;                  // 0-15
    int value143 = 0;                  // 0-15
    // Eight hit points relative to the plane.
    std::array<std::array<float, 3>, 8> hitPoints{};
    // The flight model's undercarriage values (-20..100) and its three-point
    // mounting (0..2.55).
    std::array<float, 3> gearValues{};
    std::array<float, 3> mounting{};
    // The status values (the records before the inputs), packed without
    // gaps right after the late values and the engines last: the writer
    // compares the late and status values as one stretch up to the last
    // engine in use.
    int statusCode = 0;  // 0-7
    std::int16_t secondStatus = 0;
    std::uint16_t partBits = 0;
    std::uint32_t stateBits = 0;
    float lever = 0.0f;           // 0..1
    int health = 100;             // percent
    int gearKind = 0;             // undercarriage kind; 0 and 1 are recorded
    std::array<float, 3> gear{};  // leg extensions 0..1
    float flaps = 0.0f;           // 0..1
    float value108 = 0.0f;        // in units of 1/8
    int value114 = 0;             // 0-15
    std::uint32_t bays = 0;       // packed bay and rack state
    std::uint32_t value126 = 0;
    bool statusFlag = false;
    bool flag104 = false;
    bool hidden = false;
    std::uint8_t state116 = 0;
    int engineCount = 0;
    std::array<ENGINE_SAMPLE, 4> engines{};
};

}  // namespace FILM
