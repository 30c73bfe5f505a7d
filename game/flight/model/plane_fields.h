#pragma once

// The flight model's own plain fields, copied whole with the model, with the
// bits of its state and lost-parts words: what the model's step advances and
// what the elements of its tree read and write through their owner.

#include <cstdint>

#include "core/maths/vector.h"
#include "flight/model/attitude_angles.h"

class PLN_ELEM;
class PLN_FUEL;
class PLN_BAY_OR_RACK;

// The guns' ammunition over the whole plane: masses (kg) and rounds left by
// class and by trigger group; the guns add to them at set-up and take from
// them as they fire.
struct PLN_GUN_TOTALS {
    float fullAmmoMass = 0.0f, inverseFullAmmoMass = 0.0f, ammoMass = 0.0f;
    float groupFullAmmoMass = 0.0f, groupAmmoMass = 0.0f;
    std::int32_t machineGunRounds = 0, cannonRounds = 0;
    std::int32_t groupRounds[2] = {};  // trigger groups 1 and 2
};

// The model's own plain fields (copied whole with the model).
struct PLN_PHYS_FIELDS {
    static constexpr int kEngineSlots = 4;
    static constexpr int kTankSlots = 4;
    static constexpr int kSections = 9;
    static constexpr int kLoadRing = 50;

    // Links (pointers into the model's own tree).
    PLN_ELEM* engines[kEngineSlots] = {};
    std::uint8_t engineCount = 0;
    std::int32_t engineKind = 0;      // 2 jet, else propeller
    std::uint8_t enginesOnWings = 0;  // the data's value; 2 with three engines
    PLN_FUEL* fuelTanks[kTankSlots] = {};
    std::uint8_t fuelTankCount = 0;
    float cargoValue = 100.0f;

    // Modes.
    std::int32_t simMode = 0;
    std::uint8_t realisticModel = 0;
    std::uint8_t fuelBurn = 0;
    std::uint8_t fullLoad = 0;
    bool invulnerable = false;
    std::int32_t flightState = 0;  // 0 rolling, 1 flying, 2 stalled, 3 standing, 4 and above finished

    // Damage.
    int planeClass = 0;  // 0 fighter, 1 to 4 bombers, 5 transport
    float condition = 100.0f;
    float pilotHealth = 100.0f;
    std::int16_t crewAlive = 0;
    std::uint32_t stateFlags = 0;
    std::uint32_t lostPartsMask = 0;
    std::uint32_t fireSteps = 0;
    VECTOR3 effectPositions[8] = {};
    float pendingSectionValues[kSections] = {};
    float sectionValues[kSections] = {};
    std::uint16_t pendingSectionMask = 0;
    std::uint16_t brokenSectionMask = 0;
    std::uint16_t everBrokenSectionMask = 0;

    // Mass.
    float mass = 0.0f;
    float inverseMass = 1.0f;
    float yawInertia = 0.0f, rollInertia = 0.0f, pitchInertia = 0.0f;
    float inverseYawInertia = 0.0f, inverseRollInertia = 0.0f, inversePitchInertia = 0.0f;
    float leftWingArea = 0.0f, rightWingArea = 0.0f;
    float leftAileronArea = 0.0f, rightAileronArea = 0.0f;
    float leftStabilizerArea = 0.0f, rightStabilizerArea = 0.0f;
    float finAreas[3] = {};  // centre, left, right
    float flapEffectiveness = 1.0f;

    // Fuel: groups in the order A, B, D, C.
    float fuelLoad = 0.0f;
    float fuel = 0.0f;
    float fuelGroupCapacity[4] = {};
    float fuelGroupContent[4] = {};
    float fuelInTanks = 0.0f;
    float totalFuel = 0.0f;
    float fuelAndLoadB = 0.0f;
    float fuelCapacityInv = 0.0f;
    std::uint8_t fuelLayout = 0;
    float dropTankFuel[3] = {};
    float initialDropTankFuel[3] = {};

    // Undercarriage.
    std::int16_t gearTimes[3] = {};
    float gearRates[3] = {};

    // Deck and ground.
    VECTOR3 platformVelocity{0.0f, 0.0f, 0.0f};
    VECTOR3 platformAxis{0.0f, 0.0f, 1.0f};
    float deckHeight = 0.0f;
    std::uint8_t onShipDeck = 0;
    std::uint8_t overWater = 0;  // written by the plane: the ground under it is water
    std::uint16_t groundFlags = 0;
    float groundHeight = 0.0f;
    VECTOR3 groundNormal{0.0f, 1.0f, 0.0f};
    float lowAltitude = 1.0f;
    float groundGrip = 1.0f;
    VECTOR3 surfaceRelVelocityWorld{0.0f, 0.0f, 0.0f};
    VECTOR3 surfaceRelVelocity{0.0f, 0.0f, 0.0f};
    float surfaceSpeed = 0.0f;
    VECTOR3 windVelocity{0.0f, 0.0f, 0.0f};  // world; "wind" is the realism switch

    // Type copies.
    float groundForceScale = 0.0f;
    std::uint8_t flapStageCount = 0;
    float stallSpeed = 0.0f, inverseStallSpeed = 0.0f;
    float cruiseSpeed = 0.0f, inverseCruiseSpeed = 0.0f;
    float inverseSpan = 0.0f;
    float inverseWingArea = 0.0f;
    std::uint8_t hasElevatorTrimmer = 0, hasRudderTrimmer = 0, hasAileronTrimmer = 0, autoTrim = 0;
    float stallAngles[4] = {};
    float inducedDragFactor = 0.0f;
    float fuelUseFactor = 0.0f;
    std::int16_t group1Convergence = 0, group2Convergence = 0;
    float tailPointOffset = 0.0f;

    // Atmosphere, timing and attitude.
    float airDensity = 1.225f;
    float stepLength = 0.02f;
    std::uint32_t stepCount = 0;
    std::uint32_t airSteps = 0;
    std::uint32_t groundSteps = 0;
    float flightTime = 0.0f;
    FLIGHT::ATTITUDE attitude;

    // Velocities and air data (world axes unless body is said).
    VECTOR3 groundVelocity{0.0f, 0.0f, 0.0f};
    VECTOR3 airVelocity{0.0f, 0.0f, 0.0f};
    VECTOR3 bodyVelocity{0.0f, 0.0f, 0.0f};
    float groundSpeed = 0.0f;
    double worldPosition[3] = {};  // the plane's place (the element position is the body one)
    float heightAboveGround = 0.0f;
    VECTOR3 angularVelocity{0.0f, 0.0f, 0.0f};  // body: x pitch, y yaw, z roll rate (rad/s)
    float thrust = 0.0f;
    float engineRpmAverage = 0.0f;
    float trueAirspeed = 0.0f, indicatedAirspeed = 0.0f, rotationRate = 0.0f;
    VECTOR3 airflow{0.0f, 0.0f, 0.0f};  // body; z with the propeller wash
    float airflowSpeed = 0.0f, airflowSpeedSquared = 0.0f;
    float dynamicPressure = 0.0f;
    float angleOfAttack = 0.0f, sideslip = 0.0f;
    float effectiveMach = 0.0f;

    // Wing aerodynamics of the step.
    float stallAnglePos = 0.0f, stallAngleNeg = 0.0f;
    float flapLift = 0.0f;
    float liftCoefficient = 0.0f;
    float stallTime = 0.0f;
    std::uint8_t diveBrakesOut = 0;
    std::uint8_t stalled = 0, buffeting = 0, stallWarning = 0;
    float slatFraction = 0.0f;
    float leftWingAngle = 0.0f, rightWingAngle = 0.0f;
    float lift = 0.0f, leftWingDrag = 0.0f, rightWingDrag = 0.0f, drag = 0.0f;

    // Flaps and undercarriage as the controls leave them.
    float flapDeflection = 0.0f;  // rad
    float flapFraction = 0.0f;    // 0 .. 1 of full flaps
    std::int32_t flapTargetStage = 0;
    // Steps into the move between two stages (+ extending, - retracting);
    // three times the stage steps fit when two-stage flaps move to full.
    std::int16_t flapMotion = 0;
    std::int8_t flapStage = 0;
    std::int16_t gearPosition = 0;
    std::int16_t gearMotion = 0;
    std::int16_t gearLegExtension[3] = {};  // 0 retracted .. the leg's gearTimes
    std::int16_t gearLegMotion[3] = {};     // +1 lowering, -1 raising
    float wheelSpin[3] = {};                // rim speeds: left main, right main, third wheel (m/s)
    float wheelBrake = 0.0f;
    float wheelDragLeft = 0.0f, wheelDragRight = 0.0f;
    float speedOfSound = 340.0f;
    float mach = 0.0f;
    float weight = 0.0f;

    // Forces of the step that the load factor reads (N).
    float tailLift = 0.0f, leftWingLift = 0.0f, rightWingLift = 0.0f;
    float finSideForce = 0.0f, rudderSideForce = 0.0f, groundSideLoad = 0.0f;
    VECTOR3 force{0.0f, 0.0f, 0.0f};
    float wheelDragTotal = 0.0f;
    float rollInput = 0.0f;

    // Tail and controls of the step.
    float tailAngle = 0.0f, finAngle = 0.0f;
    float elevatorAngle = 0.0f, rudderAngle = 0.0f;
    float tailDrag = 0.0f;
    float pitchInput = 0.0f, yawInput = 0.0f;
    float elevatorTrim = 0.0f, rudderTrim = 0.0f, aileronTrim = 0.0f;
    float pitchNeutral = 0.0f, rollNeutral = 0.0f, yawNeutral = 0.0f;
    float pitchStickForce = 0.0f, rollStickForce = 0.0f, yawStickForce = 0.0f;
    std::uint32_t lastCommandStep = 0;
    // Control samples received for a replicated plane, index 31 the newest;
    // a stamp of 0 is an empty entry.
    static constexpr int kSampleRing = 32;
    float rollSamples[kSampleRing] = {};
    float pitchSamples[kSampleRing] = {};
    float yawSamples[kSampleRing] = {};
    std::uint32_t sampleSteps[kSampleRing] = {};
    std::int16_t sampleInterval = 0;
    VECTOR3 angularAcceleration{0.0f, 0.0f, 0.0f};  // body, of the previous step

    // Integration of the step: body acceleration (m/s2), moments (N m:
    // pitch, yaw, roll), the average rates the attitude turns by and the
    // world angular velocity.
    VECTOR3 acceleration{0.0f, 0.0f, 0.0f};
    VECTOR3 moment{0.0f, 0.0f, 0.0f};
    VECTOR3 averageRates{0.0f, 0.0f, 0.0f};
    VECTOR3 worldAngularVelocity{0.0f, 0.0f, 0.0f};

    // Load factor.
    float lateralLoad = 0.0f, loadFactor = 0.0f, longitudinalLoad = 0.0f;
    float smoothedLoad = 1.0f;
    float loadRing[kLoadRing] = {};
    std::int8_t loadRingPos = 0;
    float averageLoadFactor = 1.0f;

    // Stepping.
    std::uint8_t simulatedLocally = 0;
    float previousHeightAboveGround = 0.0f;
    double referencePoint[3] = {};
    std::uint8_t autoFlapsEnabled = 0;
    std::uint8_t noFuelUse = 0;
    // Set by the plane while a tournament's start and shoot delays run: no gun fires.
    std::uint8_t shootingBanned = 0;
    std::uint8_t restartPending = 0;
    std::int8_t spinDirection = 0;  // the sign of the angle of attack when the spin took hold
    float rackLoadMass[3] = {};
    // Payload stations (0 left wing, 1 fuselage, 2 right wing): the load
    // words (A, B) armed with and carried now, the racks built (never
    // copied), the mass carried at their building and the stores carried.
    std::uint32_t chosenLoad[3][2] = {};
    std::uint32_t carriedLoad[3][2] = {};
    PLN_BAY_OR_RACK* racks[3] = {};
    float initialRackLoadMass[3] = {};
    std::uint16_t bombTotal = 0, rocketTotal = 0, torpedoTotal = 0;
    float fullPayloadMass = 0.0f, reducedPayloadMass = 0.0f;
    std::int32_t paratrooperCount = 0;    // the cargo list: units on board, paratroopers or cargo
    std::uint8_t cargoDropRemaining = 0;  // units still to drop in the run
    std::uint8_t cargoDropping = 0;       // a drop run is open
    std::uint32_t cargoDropStep = 0;      // step of the last drop or of the run's start
    float throttleCommand = 0.0f;

    // Crew, cargo and payload release.
    std::uint16_t settleSteps = 0;  // steps counted while coming to rest
    float negativeGLoad = 0.0f;
    float cargoMass[3] = {};
    std::int32_t cargoKind = 0;
    // Release control: armed flags, the salvo (bombs per command, left in
    // the current one), the steps between bomb releases (0: as fast as the
    // racks allow), the fuze delay of released bombs (s) and the step at
    // which each kind's next release is due (0: none).
    std::uint8_t rocketsArmed = 0, bombsArmed = 0, dropTanksArmed = 0, torpedoArmed = 0;
    std::uint16_t bombInterval = 5;
    std::uint8_t inertRelease = 0;
    std::uint8_t bombSalvo = 1;
    std::uint8_t bombsLeftInSalvo = 1;
    float bombFuseDelay = 0.0f;
    std::uint32_t nextBombStep = 0, nextRocketStep = 0, nextTorpedoStep = 0, nextDropTankStep = 0;
    PLN_GUN_TOTALS guns;

    // The spin-recovery aid's rates summed over its window, per model.
    float spinYawRateSum = 0.0f, spinRollRateSum = 0.0f;
    std::int32_t spinSampleCount = 0;
    std::int32_t spinSampleWindow = 40;
};

// The bits of groundFlags.
namespace GROUND_FLAG {
constexpr std::uint16_t kOnBelly = 0x1;          // sliding on the belly
constexpr std::uint16_t kSkidding = 0x2;         // the wheels skid or slide sideways
constexpr std::uint16_t kLiftOffSeen = 0x4;      // off the ground since the last touchdown
constexpr std::uint16_t kOnPlatform = 0x8;       // on a moving deck
constexpr std::uint16_t kOnArrester = 0x10;      // held by the deck's arrester
constexpr std::uint16_t kOnCatapult = 0x20;      // on the deck's catapult
constexpr std::uint16_t kArresterHolds = 0x40;   // the plane lets the arrester hold it
constexpr std::uint16_t kCatapultPushes = 0x80;  // the plane lets the catapult push it
constexpr std::uint16_t kPlacedOnDeck = 0x100;   // ground mode 2, standing on a deck
constexpr std::uint16_t kGroundModeOne = 0x200;
constexpr std::uint16_t kGroundModes = kPlacedOnDeck | kGroundModeOne;
}  // namespace GROUND_FLAG

// The step's state flags.
namespace PLN_STATE {
constexpr std::uint32_t kOutOfControl = 0x1;
constexpr std::uint32_t kPilotWounded = 0x2;
constexpr std::uint32_t kPilotDead = 0x4;
constexpr std::uint32_t kBurnOutSparesPilot = 0x8;
constexpr std::uint32_t kFlightOver = 0x10;
constexpr std::uint32_t kLevelAtRest = 0x40;
constexpr std::uint32_t kAirframeBroken = 0x80;
constexpr std::uint32_t kFires = 0x1f00;
constexpr std::uint32_t kFlapsJammed = 0x10000;
constexpr std::uint32_t kRudderJammed = 0x20000;
constexpr std::uint32_t kRudderLost = 0x40000;
constexpr std::uint32_t kAileronsJammed = 0x80000;
constexpr std::uint32_t kAileron1Lost = 0x100000;
constexpr std::uint32_t kAileron2Lost = 0x200000;
constexpr std::uint32_t kElevatorJammed = 0x400000;
constexpr std::uint32_t kElevatorLost = 0x800000;
constexpr std::uint32_t kGearLeg1Jammed = 0x4000000;  // legs 2 and 3: the next two bits
constexpr std::uint32_t kGearLeg1Lost = 0x20000000;   // legs 2 and 3: the next two bits
constexpr std::uint32_t kGearJammed = 0x1c000000;
constexpr std::uint32_t kGearLost = 0xe0000000;
}  // namespace PLN_STATE

// Bits of lostPartsMask read by the controls.
namespace PLN_LOST {
constexpr std::uint32_t kFinCentre = 0x2000;
constexpr std::uint32_t kFins = 0x7000;
constexpr std::uint32_t kFlap = 0x10000;
}  // namespace PLN_LOST
