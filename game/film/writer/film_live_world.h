#pragma once

// What a film records of the world alive when the recording starts, besides
// the player: the scenes' sides and guns, ships, the other planes (computer
// and remote ones), parachuters, ground units, trains, the ground objects'
// damage and the craters, as plain values with a key per moving object.
// LIVE_OBJECTS writes their births as the film's opening records, keeps the
// film number of each by its key while the film records, writes the states
// of those that move, the death of one that goes during the recording, and
// at the stop the deaths of every one still recorded.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "film/samples/film_plane_sample.h"
#include "film/samples/film_unit_sample.h"
#include "film/samples/film_vessel_samples.h"

namespace FILM {

class WRITER;

// What a ground object (43 destroyed, 44 burning) or crater (47) record
// does in the played direction ("ground object 12 destroyed", "crater of
// kind 3 added"); empty for any other record or one too short.
std::string DescribeWorldRecord(std::span<const std::uint8_t> record, bool forward);

struct LIVE_SCENE {
    int index = 0;
    int side = 0;
    int initialSide = 0;
    bool firing = false;  // one of its anti-aircraft guns fires
};

struct LIVE_GROUND_OBJECT {
    int number = 0;  // its film number: the object's index in the world
    bool destroyed = false;
    bool burning = false;  // burns now and its type is one that burns
};

// A wreck of the recent-wreck ring in its slot: a plane's whole (record
// 199, by its type and orientation) or a ground unit's (record 120).
struct LIVE_WRECK {
    int slot = 0;
    bool plane = false;
    int kind = 1;  // a ground unit's: 1 standard, 2 tank, 3 road car, 4 soldier
    int type = 0;
    std::array<float, 3> position{};
    std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
    std::array<float, 3> up{0.0f, 0.0f, 1.0f};
};

struct LIVE_CRATER {
    int kind = 0;  // the crater's two-bit kind
    std::array<float, 3> position{};
};

// An object of the world that moves and dies: its key (the live object)
// and its film values now.
template <class SAMPLE>
struct LIVE_ENTRY {
    const void* key = nullptr;
    SAMPLE sample;
};

struct LIVE_UNIT {
    const void* key = nullptr;
    UNIT_KIND kind = UNIT_KIND::TANK;
    UNIT_SAMPLE sample;
};

struct LIVE_WORLD {
    std::vector<LIVE_SCENE> scenes;
    std::vector<LIVE_ENTRY<SHIP_SAMPLE>> ships;
    std::vector<LIVE_ENTRY<PLANE_SAMPLE>> planes;  // every plane but the player's
    std::vector<LIVE_ENTRY<PARACHUTER_SAMPLE>> parachuters;
    std::vector<LIVE_UNIT> units;
    std::vector<LIVE_ENTRY<TRAIN_SAMPLE>> trains;
    std::vector<LIVE_GROUND_OBJECT> groundObjects;
    std::vector<LIVE_CRATER> craters;
    std::vector<LIVE_WRECK> wrecks;
    // With a network session the floating airfields are recorded on their
    // own (93) before the ships carrying them are born.
    bool network = false;
    std::vector<FLOAT_AIRFIELD_SAMPLE> floatAirfields;
};

class LIVE_OBJECTS {
public:
    // The opening records around the player's birth: first the scenes (24
    // for a side changed, 182 for guns firing), online the floating
    // airfields (93) and the ships' births, then
    // the other planes, parachuters, units and trains, then the ground
    // objects' damage (43, 44) and the craters (47); last, after the
    // weapons in flight, the wrecks (199, 120).
    void WriteScenesAndShips(WRITER& writer, const LIVE_WORLD& world);
    void WriteOtherBirths(WRITER& writer, const LIVE_WORLD& world);
    void WriteGround(WRITER& writer, const LIVE_WORLD& world);
    void WriteWrecks(WRITER& writer, const LIVE_WORLD& world);
    // A wreck taken into its slot (present) or leaving it while the film
    // records: its 199 or 120, the removal with the remove flag.
    static void WriteWreck(WRITER& writer, const LIVE_WRECK& wreck, bool present);

    // Once a tick: the states of the recorded moving objects of the world
    // (those it no longer holds wait for their deaths).
    void WriteStates(WRITER& writer, const LIVE_WORLD& world);

    // An object joining or leaving the world while the film records: its
    // birth, or its death with its last state; nothing for a key the film
    // does not hold (or already holds, for a birth).
    void PlaneBorn(WRITER& writer, const void* key, const PLANE_SAMPLE& plane);
    void PlaneGone(WRITER& writer, const void* key, const PLANE_SAMPLE& plane);
    void ParachuterBorn(WRITER& writer, const void* key, const PARACHUTER_SAMPLE& parachuter);
    void ShipBorn(WRITER& writer, const void* key, const SHIP_SAMPLE& ship);
    void ShipGone(WRITER& writer, const void* key, const SHIP_SAMPLE& ship);
    void UnitBorn(WRITER& writer, const LIVE_UNIT& unit);
    void UnitGone(WRITER& writer, const void* key, const UNIT_SAMPLE& unit);
    void ParachuterGone(WRITER& writer, const void* key, const PARACHUTER_SAMPLE& parachuter);
    void TrainBorn(WRITER& writer, const void* key, const TRAIN_SAMPLE& train);
    void TrainGone(WRITER& writer, const void* key, const TRAIN_SAMPLE& train);

    // The stop: the death of every object still recorded, planes,
    // parachuters, units, ships, then trains, each with its values in the
    // world now (or its last ones when the world no longer holds it); the
    // numbers are then forgotten.
    void WriteDeaths(WRITER& writer, const LIVE_WORLD& world);

    bool Holds(const void* key) const;
    // The film number of a recorded object, -1 when it is not recorded.
    int NumberOf(const void* key) const;

private:
    template <class SAMPLE>
    struct RECORDED {
        int number = -1;
        SAMPLE last;
        int order = 0;  // the order of births, which the deaths keep
    };
    struct RECORDED_UNIT {
        int number = -1;
        UNIT_KIND kind = UNIT_KIND::TANK;
        UNIT_SAMPLE last;
        int order = 0;
    };
    template <class SAMPLE>
    using TABLE = std::unordered_map<const void*, RECORDED<SAMPLE>>;

    TABLE<PLANE_SAMPLE> planes_;
    TABLE<SHIP_SAMPLE> ships_;
    TABLE<PARACHUTER_SAMPLE> parachuters_;
    TABLE<TRAIN_SAMPLE> trains_;
    std::unordered_map<const void*, RECORDED_UNIT> units_;
    int births_ = 0;
};

}  // namespace FILM
