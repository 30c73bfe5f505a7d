#pragma once

// The mission's numbered conditions about the player's plane (ids 1 to 34):
// a mission starts one with an integer argument and polls whether it holds.
// Throttle, speed, altitude, attitude, flaps, the plane's stages, kills since
// the start, and distances to airfields and carriers. Two conditions publish
// their parameters as integer mission variables by name.

#include <array>
#include <cstdint>
#include <optional>

namespace W3 {
class NAMED_VALUES;
}

struct CONDITION_VECTOR {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The player's plane as the conditions read it from its flight model.
struct CONDITION_PLANE {
    std::array<float, 3> deflection = {};  // control deflections 1 to 3, -1..1
    int flapStage = 0;                     // 0 without flaps, -1 while moving
    int topFlapStage = 0;
    float throttle = 0.0f;  // engine 0's applied throttle, 0..1
    bool enginesRunning = false;
    float trueAirspeed = 0.0f;
    float indicatedAirspeed = 0.0f;
    float flowAngle1 = 0.0f;  // radians
    float flowAngle2 = 0.0f;
    bool movingBackwards = false;
    float altitudeAboveGround = 0.0f;
    int flightState = 0;  // 0 on the ground
    std::uint32_t stateFlags = 0;
    int stageWord = 0;
    int movingWord = 0;
    int stageCount = 0;
    float positionValue = 0.0f;  // 0..1
    int camp = 0;
    CONDITION_VECTOR right, forward, up, position;
};

struct CONDITION_AIRFIELD {
    CONDITION_VECTOR reference;
    std::array<CONDITION_VECTOR, 3> corners;
};

// What the conditions ask of the mission: the player's plane, the kills and
// the airfields. The shell installs the planes' answer over the player's
// plane (planes/hosts/program_condition_world.h); tests install
// testing/fake_condition_world.h.
struct CONDITION_WORLD {
    static constexpr const char* kInterfaceName = "CONDITION_WORLD";
    static constexpr int kInterfaceVersion = 1;
    virtual ~CONDITION_WORLD();
    // Null while the player's object is no plane (also on the parachute).
    virtual const CONDITION_PLANE* PlayerPlane() = 0;
    // The speed display option: true airspeed, else indicated.
    virtual bool ShowsTrueAirspeed() = 0;
    virtual std::uint32_t GameTime() = 0;
    virtual std::int32_t PlanesDestroyed() = 0;
    virtual std::int32_t TanksDestroyed() = 0;
    virtual std::int32_t BuildingsDestroyed() = 0;
    virtual std::int32_t CarrierHits() = 0;
    // The nearest airfield of kinds 1, 2 and 4 of any camp.
    virtual std::optional<CONDITION_AIRFIELD> NearestAirfield(const CONDITION_VECTOR& at) = 0;
    // The nearest floating airfield's reference point (camp -1: any camp).
    virtual std::optional<CONDITION_VECTOR> NearestFloatAirfield(const CONDITION_VECTOR& at, int camp) = 0;
};

class MISSION_CONDITIONS {
public:
    static constexpr int kFirstId = 1;
    static constexpr int kLastId = 34;

    // Registers the airfield conditions' parameters in variables (names a
    // table holds already stay as they are).
    MISSION_CONDITIONS(CONDITION_WORLD& world, W3::NAMED_VALUES& variables);
    // Removes the names it registered.
    ~MISSION_CONDITIONS();
    MISSION_CONDITIONS(const MISSION_CONDITIONS&) = delete;
    MISSION_CONDITIONS& operator=(const MISSION_CONDITIONS&) = delete;

    // Ids outside 1..34 are ignored (and never hold).
    void Start(int id, std::int32_t argument);
    bool Check(int id);

    // The speed the speed conditions compare: the shown airspeed along the
    // flow, negative and halved when moving backwards.
    static float ConditionSpeed(const CONDITION_PLANE& plane, bool trueAirspeed);

private:
    struct FLY_TO_AIRFIELD {
        std::int32_t distMin = 0, distMax = 0, speedMin = 0, speedMax = 0, heading = 0;
        std::optional<CONDITION_AIRFIELD> airfield;
        bool looked = false;
        std::uint32_t lookedAt = 0;
    };
    struct NEAR_TO_AIRFIELD {
        std::int32_t edgeMin = 0, edgeMax = 0, altMin = 0, altMax = 0;
        float ax = 0, ay = 0, bx = 0, by = 0;
        CONDITION_VECTOR corner;
        float aa = 0, bb = 0;
        bool valid = false;
    };

    bool Holds(int id, const CONDITION_PLANE& plane);
    bool FlyToAirfield(const CONDITION_PLANE& plane, float speed);
    bool NearToAirfield(const CONDITION_PLANE& plane) const;
    void Register(std::int32_t* field, const char* name);

    CONDITION_WORLD& world_;
    W3::NAMED_VALUES& variables_;
    std::array<std::int32_t, kLastId + 1> value_ = {};  // the start argument or target count
    std::array<float, kLastId + 1> limit_ = {};         // sin, cos or distance from the argument
    bool levelSince_ = false;
    std::uint32_t levelStart_ = 0;
    FLY_TO_AIRFIELD fly_;
    NEAR_TO_AIRFIELD near_;
    std::array<const char*, 9> registered_ = {};
    int registeredCount_ = 0;
};
