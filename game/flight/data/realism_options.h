#pragma once

// The realism options under which a flight model runs: a level (0 arcade,
// 1 intermediate, 2 realistic) with its switches and limits, the option files
// that override a level's defaults, and the 16-byte packed form the network,
// the status reports and the films carry.

#include <array>
#include <cstdint>

// Little-endian: two switch words, the version byte 2 and eleven scaled limits.
using PLN_PHYS_OPTIONS_PACKED = std::array<std::uint8_t, 16>;

struct PLN_PHYS_OPTIONS {
    std::int32_t version = 2;
    std::int32_t level = 2;
    std::int32_t fuelUse = 1;
    std::int32_t wind = 1;
    std::int32_t hitMoments = 1;
    std::int32_t payloadWeight = 1;
    std::int32_t payloadDrag = 1;
    std::int32_t payloadMoments = 1;
    std::int32_t flapsOverspeedDamage = 1;
    std::int32_t gearOverspeedDamage = 2;  // 0 off, 1 moderate, 2 full
    std::int32_t gForceHullDamage = 2;
    std::int32_t overspeedHullDamage = 2;
    std::int32_t touchDownSpeedLimit = 1;
    std::int32_t taxiingSpeedLimit = 1;
    std::int32_t engineOverrunDamage = 1;
    std::int32_t trimmers = 1;  // 0 r, 1 m, 2 c, 3 a
    std::int32_t negativeGEngineStall = 1;
    std::int32_t engineHeating = 2;  // 0 none, 1, 2
    std::int32_t randomEngineFailure = 0;
    std::int32_t firingMoments = 1;
    std::int32_t torque = 1;
    std::int32_t compressibility = 1;
    std::int32_t stall = 1;
    std::int32_t ammoMultiplier = 1;  // 0 unlimited, else 1 .. 15
    float gForce = 1.0f;
    float overspeed = 1.0f;
    float softTouchdown = 6.0f;
    float crashTouchdown = 10.0f;
    float taxiing1 = 15.0f;
    float taxiing2 = 35.0f;
    float dragOnAOA = 1.0f;
    float criticalAOA = 1.0f;
    float fuselMomPart = 1.0f;
    float tailMomPart = 1.0f;
    float tailEffIncr = 0.0f;

    // Level 0 and 1 take their own defaults, any other level the realistic ones.
    void SetDefaults(int levelWanted);
    // One level's default values; the level and its version marker stay.
    void SetArcadeDefaults();
    void SetIntermediateDefaults();
    void SetRealisticDefaults();
    // The level's defaults, then its option file ("PLANES\PH_ARCAD.CFG",
    // "PH_INTER" or "PH_REAL"); answers what Read answers.
    int LoadLevelFile(int levelWanted);
    // The "Physics" and "RealisticPhysics" sections of a configuration file
    // of the read file system over the record: 1 when read, 0 when missing.
    int Read(const char* path);

    // Each setter clamps to its range and answers the value stored.
    int SetAmmoMultiplier(int value);
    float SetGForce(float value);
    float SetOverspeed(float value);
    float SetSoftTouchdown(float value);
    float SetCrashTouchdown(float value);
    float SetTaxiing1(float value);
    float SetTaxiing2(float value);
    float SetDragOnAOA(float value);
    float SetCriticalAOA(float value);
    float SetFuselMomPart(float value);
    float SetTailMomPart(float value);
    float SetTailEffIncr(float value);

    PLN_PHYS_OPTIONS_PACKED Pack() const;
    // Every field but the version from a packed record (outside data: the
    // limits pass through their setters, level 3 is taken as realistic).
    void Unpack(const PLN_PHYS_OPTIONS_PACKED& packed);
};
