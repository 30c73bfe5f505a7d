#pragma once

// What the film writer records of ships, parachuters and trains: plain
// values the units fill in, as for planes and ground units, so the film
// needs nothing of the units themselves.

#include <array>
#include <cstdint>
#include <string>

namespace FILM {

// Film numbers: ships and parachuters 0-254, trains 0-126.
inline constexpr int kShipNumbers = 255;
inline constexpr int kParachuterNumbers = 255;
inline constexpr int kTrainNumbers = 127;
// The damage sections and burning points a film ship keeps.
inline constexpr int kShipSections = 32;
inline constexpr int kShipBurningPoints = 64;
// Floating airfields are named by a one-byte id.
inline constexpr int kFloatAirfields = 256;

struct BURNING_POINT {
    std::array<float, 3> point{};  // in the ship's frame
    std::array<float, 3> direction{0.0f, 0.0f, 1.0f};
    float strength = 0.0f;
};

struct SHIP_SECTION {
    int state = 0;  // 0-15
    std::array<float, 3> point{};
};

struct SHIP_SAMPLE {
    int typeId = 0;
    int camp = 0;
    float speed = 0.0f;  // per second; the film ship moves speed x 0.02 per 20 ms
    std::array<float, 3> position{};
    std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
    std::array<float, 3> up{0.0f, 0.0f, 1.0f};
    std::int32_t frameTime = 0;  // the game's frame time, ms
    bool flag83 = false;
    bool destroyed = false;
    int sectionCount = 0;
    std::array<SHIP_SECTION, kShipSections> sections{};
    int burningCount = 0;
    std::array<BURNING_POINT, kShipBurningPoints> burning{};
    // The floating airfield it carries (-1 none), and its flag (clear: the
    // death writes the airfield unusable first).
    int airfield = -1;
    bool airfieldFlag = false;
    bool network = false;
};

// A floating airfield recorded on its own (record 93): the carrying ship's
// type, camp, whether usable, its place and its runway's heading by the
// sine and cosine (its runway axis's x and y).
struct FLOAT_AIRFIELD_SAMPLE {
    int id = 0;
    int shipType = 0;
    int camp = 0;
    bool usable = true;
    std::array<float, 2> position{};
    float sine = 0.0f;
    float cosine = 1.0f;
};

struct PARACHUTER_SAMPLE {
    bool playerOwn = false;  // the player's own object or bail-out: numbered from 0
    std::array<float, 3> position{};
    std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
    std::array<float, 3> up{0.0f, 0.0f, 1.0f};
    std::array<float, 3> velocity{};        // falling
    std::array<float, 3> secondVelocity{};  // states 3, 4 and 6
    int state = 0;                          // 0-15
    float strength = 100.0f;
    int camp = 0;  // 0-15
    int kind = 0;  // 0-15
    std::string ownerName;
};

struct TRAIN_RUN {
    int type = 0;
    int count = 0;
};

struct TRAIN_SAMPLE {
    bool placed = true;
    std::uint32_t value = 0;  // kept for the film
    // The lead car's place: rail, segment, direction, distance.
    std::array<std::uint32_t, 4> track{};
    int locomotive = 0;
    // The car types behind the lead car, in order.
    int carCount = 0;
    std::array<std::uint8_t, 64> cars{};
    int motion = 0;  // 0-7
    float speed = 0.0f;
    std::uint32_t damaged = 0;  // bit i: car i
    std::uint32_t secondValue = 0;
};

// The runs of the make-up: consecutive cars of one type, at most six, the
// sixth closed at a seventh change and the rest left out.
std::array<TRAIN_RUN, 6> TrainRuns(const TRAIN_SAMPLE& train);

}  // namespace FILM
