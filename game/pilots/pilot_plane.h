#pragma once

// The plane as a computer pilot sees it: what it reads of the plane and its
// flight model each frame (PILOT_PLANE_STATE, flight frame: second
// component up), the controls it flies with, and the plane's pilot slot.
// The program's planes answer it through PLANE_PILOT_ADAPTER; tests through
// the recording fake of pilots/testing.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/maths/vector.h"

namespace PLANES {
struct PLAYER_CONTROL_VALUES;
}

namespace PILOTS {

class PLNMNVR;

struct PILOT_PLANE_STATE {
    int flightState = 1;  // 0 on the ground, 1 airborne, 2 and 3 ground or contact states
    bool outOfAction = false;
    int pilotState = 0;  // 0 the most capable .. 5
    double altitude = 1000.0;
    float heightAboveGround = 1000.0f;
    float groundHeight = 0.0f;
    double position[3] = {0.0, 1000.0, 0.0};
    VECTOR3 velocity{0.0f, 0.0f, 100.0f};
    VECTOR3 nose{0.0f, 0.0f, 1.0f};
    VECTOR3 up{0.0f, 1.0f, 0.0f};
    VECTOR3 side{1.0f, 0.0f, 0.0f};
    float pitch = 0.0f, heading = 0.0f, bank = 0.0f;
    float angleOfAttack = 0.0f, criticalAngleOfAttack = 0.26f;
    float leftAngleOfAttack = 0.0f, rightAngleOfAttack = 0.0f;
    float pitchOffset = 0.0f;  // the type's pitch offset angle
    float liftCoefficient = 0.0f, maxLiftCoefficient = 1.0f;
    std::uint32_t stepCount = 0;  // the flight model's steps
    float pitchRate = 0.0f, yawRate = 0.0f, rollRate = 0.0f;
    float pitchAcceleration = 0.0f;
    float normalAcceleration = 0.0f;
    float rotationRate = 0.0f;
    float indicatedAirspeed = 100.0f, trueAirspeed = 100.0f;
    float verticalSpeed = 0.0f;
    float stallSpeed = 40.0f, referenceSpeed = 120.0f;
    float loadLimit = 6.0f;
    float flapSpeedLimit = 60.0f;
    bool hasFlaps = true;
    int torqueDirection = 1;
    bool stallWarning1 = false, stallWarning2 = false;
    bool departure1 = false, departure2 = false;
    float rollInput = 0.0f, pitchInput = 0.0f, yawInput = 0.0f;
    int carriedLoads[2] = {0, 0};
    // The type's two collision sizes: its radius and its half height.
    float collisionRadius = 6.0f, collisionHalfHeight = 2.0f;
    float rollResponse = 0.0f;  // the flight model's roll-response term
    float sideslip = 0.0f, yawAcceleration = 0.0f;
    float zeroLiftAngle = 0.0f;  // the type's
    bool realistic = false;      // flies the realistic flight model
    bool outOfControl = false, stalled = false, nearStall = false;
    int bombs = 0, rockets = 0;  // still carried
    // What the plane tasks and their manoeuvres read besides.
    int planeClass = 0;             // the type's class: 0 and 1 fighters
    int engineKind = 0;             // the type's engine kind (2: boost levels)
    bool spinning = false;          // the spin has taken hold
    bool usableOrdnance = false;    // a rack still carries an intact load
    float fuelMassFraction = 0.0f;  // the tanks' fuel over the total mass
    int groupSize = 0;              // the members of its group (0: none)
    // Its airfield: one assigned with a parking spot, and whether it floats.
    bool airfieldSpot = false, floatingAirfield = false;
    float enginePower = 0.0f;  // the engines' average power fraction
};

// Another plane of this plane's group as its pilot sees it (flight frame).
struct GROUP_MATE {
    double position[3] = {};
    float bank = 0.0f;
};

class PILOT_PLANE {
public:
    virtual ~PILOT_PLANE() = default;

    virtual const PILOT_PLANE_STATE& State() const = 0;
    // The ground height under a flight-frame point (x, z), never below 0.
    virtual float GroundHeightAt(double x, double z) const = 0;
    // The ground's unit normal there (flight frame).
    virtual VECTOR3 GroundNormalAt(double x, double z) const = 0;
    // The player's input state when this is the player's plane, else null.
    virtual PLANES::PLAYER_CONTROL_VALUES* PlayerInputs() = 0;
    // The other planes of this plane's group, at most out.size() of them
    // written; how many were. None for a plane of no group.
    virtual std::size_t GroupMates(std::span<GROUP_MATE> /*out*/) const { return 0; }

    // The pilot slot. The current manoeuvre, or null for the idle or the
    // player's pilot; the current pilot's name and whether it may be replaced.
    virtual PLNMNVR* CurrentManeuver() const = 0;
    virtual const char* PilotName() const = 0;
    virtual bool PilotInterruptible() const = 0;
    // The manoeuvre becomes the pilot (nothing when it already is): the old
    // pilot's Finish, then the new one's Start.
    virtual void InstallManeuver(PLNMNVR& maneuver) = 0;
    // The plane back to its idle pilot, ending the running manoeuvre.
    virtual void ResetManeuver() = 0;

    // The flight model's automatic controllers.
    virtual void AutoRoll(float bank) = 0;
    virtual void AutoBank(float bank) = 0;
    virtual void RollToNearestLevel() = 0;
    virtual void AutoPitchAngle(float pitch) = 0;
    virtual void AutoPitchRate(float rate, float pitch) = 0;
    virtual void PullToLoad(float load, bool useGuard) = 0;
    virtual void AutoPitch() = 0;
    virtual void AutoAltitude(float altitude) = 0;
    virtual void AutoSteer(float heading, float yawRate) = 0;
    virtual void AutoYaw(float pitch, float heading, float yawRate) = 0;
    virtual void AutoRudder() = 0;
    virtual void AutoClimb(float x) = 0;
    virtual void AutoYawRate(float rate) = 0;
    virtual void DampYaw() = 0;
    virtual void YawToHeading(float heading) = 0;
    virtual float GetBankForRadius(float radius) const = 0;
    virtual float GetLevelFlightPitch() const = 0;
    virtual float FilterRollInput(float value) = 0;
    virtual float FilterPitchInput(float value) = 0;
    virtual float FilterYawInput(float value) = 0;
    virtual void ResetUnheldInputs() = 0;
    // Toward a flight-path angle; the trims of all three axes for the
    // present flight (false when not set).
    virtual void SteerPitch(float /*angle*/) {}
    virtual bool AutoTrim() { return false; }

    // Engines, throttle and the secondary controls.
    virtual void SetThrottle(float value) = 0;
    virtual void SetFullThrottle() = 0;
    virtual float Throttle() const = 0;
    virtual bool AreAllEnginesStopped() const = 0;
    virtual void StartEngines() = 0;
    virtual void SetFlapStage(int stage) = 0;
    virtual int FlapStage() const = 0;
    virtual void ExtendFlaps() = 0;
    virtual void RetractFlaps() = 0;
    virtual float GearPosition() const = 0;
    virtual void RaiseGear() = 0;    // the flight model's undercarriage command
    virtual void RetractGear() = 0;  // the plane's gear-up operation
    virtual void ExtendDiveBrakes() = 0;
    virtual void RetractDiveBrakes() = 0;

    // The plane's weapon releases: a bomb salvo, rockets while held, and
    // the end of every release under way.
    virtual void DropBombs() {}
    virtual void FireRockets() {}
    virtual void StopRockets() {}
    virtual void ClearWeaponRelease() {}
};

}  // namespace PILOTS
