#pragma once

// The plane type's fields the plane-arming screen reads from the type's
// flight-model data: masses, fuel, mount load limits and arms, the maximum
// load words of the three mounts, the countries of its stores, its
// paratroopers and mount-sharing switches, and its default gun convergences.

#include <array>
#include <cstdint>

struct PLN_PHYS_DATA;

namespace PLANES {

struct PLN_INFO;

struct PLANE_TYPE_LOADOUT {
    float emptyMass = 0.0f;        // kg
    float maxTakeoffMass = 0.0f;   // kg
    float maxStoresMass = 0.0f;    // kg
    float maxFuel = 0.0f;          // internal fuel, kg
    float defaultFuel = 0.0f;      // kg
    float wingLoadLimit = 0.0f;    // one wing mount, kg
    float centreLoadLimit = 0.0f;  // the centre mount, kg; also the cargo capacity
    float wingBombArm = 0.0f;      // distances of the wing mounts from the centre line
    float wingRocketArm = 0.0f;
    float wingTorpedoArm = 0.0f;  // 0: the bomb arm
    // Rack and bomb words of the left wing, centre and right wing.
    std::array<std::uint32_t, 6> maxima = {};
    int bombCountry = 0, rocketCountry = 0, torpedoCountry = 0;
    int twiceParatroopers = 0;                            // twice the paratroopers the type carries
    bool tanksOnBombMounts = false;                       // drop tanks hang on the bomb mounts
    bool rocketsShareMounts = false;                      // rockets share the wing bomb and torpedo mounts
    int planeClass = 0;                                   // 0 fighter, 1 to 4 bombers, 5 transport
    std::array<std::int16_t, 2> defaultConvergence = {};  // m, primary and secondary guns; 0: none

    // The torpedo arm, the bomb arm where the data gives 0.
    float EffectiveTorpedoArm() const { return wingTorpedoArm != 0.0f ? wingTorpedoArm : wingBombArm; }
};

// Fields past the data's end read 0.
PLANE_TYPE_LOADOUT ReadPlaneTypeLoadout(const PLN_PHYS_DATA& data);
PLANE_TYPE_LOADOUT ReadPlaneTypeLoadout(const PLN_INFO& type);

}  // namespace PLANES
