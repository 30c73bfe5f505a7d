#pragma once

// A fighter type with either undercarriage mounting, for the ground tests.

#include <string>
#include <utility>

#include "flight_test_support.h"

namespace FLIGHT_TESTING {

// A fighter's undercarriage: main wheels 1.6 m below the reference point
// with 0.25 m of travel, 1.7 m either side, 0.4 m ahead; a tail wheel (or,
// three-point, a nose wheel 2.5 m ahead); 10 m span, 9 m length.
inline GAMEDATA::PHYS_DATA_WRITER FighterType(std::int32_t mountingType) {
    GAMEDATA::PHYS_DATA_WRITER w = BasicType(2700);
    w.Set("length", 9);
    w.Set("noseZ", 3);
    w.Set("wingHeight", -0.5);
    w.Set("dihedral", 0.1);
    w.Set("gearLoadMass", 1800);
    w.Set("gearTime", 150);
    w.Set("groundForceScale", 40000);
    GAMEDATA::PHYS_MOUNTING m;
    m.type = mountingType;
    const std::pair<const char*, double> fields[] = {
        {"contactTolerance", 0.05}, {"standPitch", 0.19}, {"mainHalfTrack", 1.7}, {"mainDrop", 1.6},
        {"thirdLever", 5.5},        {"mainZ", 0.4},       {"mainRolling", 0.02},  {"thirdRolling", 0.05},
        {"noseDownPitch", -0.25},   {"bellyDepth", 0.9},  {"mainTravel", 0.25},   {"thirdTravel", 0.15},
        {"tailStrikePitch", 0.25},  {"noseWheelZ", 2.5},
    };
    for (const auto& [name, value] : fields)
        if (mountingType == 12 ||
            (std::string(name) != "tailStrikePitch" && std::string(name) != "noseWheelZ"))
            m.fields[name] = {value};
    w.SetMounting(m);
    return w;
}

}  // namespace FLIGHT_TESTING
