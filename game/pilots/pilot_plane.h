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
namespace TERRAIN_WORLD {
class AIRFIELD;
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
    // What the figures and the ship attacks read besides.
    bool rollDamping = false;              // the roll controllers only damp the roll
    bool torqueOption = false;             // the engine's torque is simulated
    float controlSurfaceAirspeed = 60.0f;  // the airspeed over the control surfaces
    float rollAcceleration = 0.0f;
    float loadValue = 1.0f;  // the load of the airframe, in g
    float negativeLoadLimit = -3.0f;
    float drift = 0.0f;              // the heading offset of the flight path
    bool hasUsableOrdnance = false;  // a rack still carries an intact load
    int surfaceType = 1;             // of the world under the plane; 1 open water
    int torpedoes = 0;               // still carried
    int torpedoKind = 0;             // of the torpedo carried (1 or 2), 0 none

    // Landing, taxiing and the deck.
    float groundSpeed = 0.0f;  // horizontal speed over the ground or the deck
    bool deckContact = false;  // rolling or standing on a moving deck
    bool deckStop = false;     // held on the deck (arrested)
    bool departure3 = false;   // the landing tables' full-throttle entries
    int engineCount = 1;
    std::uint32_t statusFlags = 0;  // the plane's status word
    float cruiseSpeed = 110.0f, approachSpeed = 45.0f, inverseStallSpeed = 0.025f;
    float gearHeight = 1.5f, takeoffPitchLimit = 0.2f, gearSpeedLimit = 80.0f;
    bool noseGear = false, carrierCapable = true;
    int flapStageCount = 2;
    float flapStageLimits[4] = {70.0f, 60.0f, 55.0f, 50.0f};  // by the present stage
    float flapFraction = 0.0f;                                // 0 .. 1 of full flaps
    VECTOR3 wind{0.0f, 0.0f, 0.0f};                           // at the plane
    int torqueFactor = 0;
    float enginePower = 1.0f;  // engine 0's power fraction
    float bodySpeed = 10.0f;   // the flight model's body-axis speed value
    float climbAngle = 0.0f;
    int groupSize = 1, groupPlace = 0;            // planes in the group; members ahead of this one
    int parkingSpot = -1;                         // negative without a spot
    int terrainClass = -1;                        // under the plane; 4 a hard runway
    float groundSpeedLimits[2] = {12.0f, 18.0f};  // ordinary ground, hard runway
    float figureA = 1.0f, figureB = 0.0f;         // the taxi's end test: A < 0.2 B

    // What the plane tasks and their manoeuvres read besides.
    int planeClass = 0;             // the type's class: 0 and 1 fighters
    int engineKind = 0;             // the type's engine kind (2: boost levels)
    bool spinning = false;          // the spin has taken hold
    float fuelMassFraction = 0.0f;  // the tanks' fuel over the total mass
    // Its airfield: one assigned with a parking spot, and whether it floats.
    bool airfieldSpot = false, floatingAirfield = false;

    // What the take-off and the wingmen read besides.
    float brakeLever = 0.0f;             // the wheel brake, 0 .. 1
    float span = 10.0f, length = 9.0f;   // the type's
    float bodyUpSpeed = 0.0f;            // the velocity along the plane's up axis
    int previousMemberFlightState = -1;  // of the member ahead in the group; -1 none
    float nextMemberDistance = 1e9f;     // to the member behind in the group
    float wingIncidence = 0.0f;          // the type's
    float engineThrust = 1000.0f;        // the engines' summed thrust
    bool hasBoost = false;               // the type has an emergency boost level
    float boostLevel = 1.0f;             // its throttle then
    bool fuelUse = false;                // the fuel is used up in flight
    float fuelFraction = 1.0f;           // of a full load
    float positiveLoadLimit = 6.0f;      // the type's g limit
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

    // The figures' further controllers: the loop's pitch through the
    // vertical (loop angle and rate), a roll to a bank at a roll rate, the
    // fine pitch hold on the flight path, the rotation dampers (firm and
    // soft), the trim of all axes once the plane is steady.
    virtual void PitchThroughVertical(float /*loopAngle*/, float /*rate*/) {}
    virtual void RollToBankAtRate(float /*bank*/, float /*rate*/) {}
    virtual void PitchToAngleFine(float /*angle*/) {}
    virtual void DampRotation() {}
    virtual void DampRotationSoft() {}
    virtual void AutoTrimWhenSteady() {}
    // The vertical manoeuvres toward a horizontal flight-frame direction
    // (its x and north): a vertical climb or dive held with the wing axis
    // turned onto it, the roll about the vertical until the wing axis points
    // along it (true once aligned), the swing of the nose over toward it.
    virtual void HoldVertical(const VECTOR3& /*direction*/) {}
    virtual void HoldVerticalDive(const VECTOR3& /*direction*/) {}
    virtual bool PivotVertical(const VECTOR3& /*direction*/) { return false; }
    virtual void HammerheadTurn(const VECTOR3& /*direction*/) {}
    // The ship attacks' releases: the bomb salvo settings, a torpedo
    // launched, the torpedo's arming cleared; the running speed of the
    // carried torpedo's record in hundredths of m/s (-1 without a record).
    virtual void SetBombRelease(int /*salvo*/, int /*spacing*/) {}
    virtual void DropTorpedo() {}
    virtual void ClearTorpedoArmed() {}
    virtual int TorpedoRecordSpeed() const { return -1; }
    // How far ahead a bomb released now strikes; -1 when none can be.
    virtual float BombThrow() const { return -1.0f; }

    // Airfields, landing and taxiing.
    virtual TERRAIN_WORLD::AIRFIELD* Airfield() const { return nullptr; }
    virtual TERRAIN_WORLD::AIRFIELD* SecondAirfield() const { return nullptr; }
    virtual void LowerGear() {}
    virtual void SetLeverPosition(float /*value*/) {}  // the wheel brake, 0 .. 1
    // The throttle of the engine at an index, without boost.
    virtual void SetEngineThrottleAt(float /*value*/, int /*index*/) {}
    virtual bool IsEngineStopped() const { return AreAllEnginesStopped(); }  // engine 0
    virtual void StopEngines() {}
    // The engine-run part animations running, or back at rest with the weapon bay.
    virtual void StartEngineRunParts() {}
    virtual void RestEngineRunParts() {}
    // The pitch input cut into lo .. hi.
    virtual void ClampPitchInput(float /*lo*/, float /*hi*/) {}
    virtual float ComputeManeuverFactor() const { return 1.0f; }
    // The manoeuvre of the next member of the plane's group, or null.
    virtual PLNMNVR* NextMemberManeuver() const { return nullptr; }
};

}  // namespace PILOTS
