// The flight model's step: counters, pilot and fire timers, the negative-g
// accumulator, automatic flaps, atmosphere, mass, air data and the sub-step
// of the flight state; the replica's cheaper step and the extrapolation.

#include <cmath>
#include <cstdlib>

#include "flight/data/phys_data.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/atmosphere.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {
constexpr int kFuelFeedKind = 116;
constexpr int kMachFactor = 400;
constexpr int kEmptyMass = 496;
constexpr int kFlapSpeedLimits = 764;
constexpr int kHasAutomaticFlaps = 830;
constexpr int kRefForward = 840;
constexpr int kRefUp = 844;
// Counted in steps, so 120 s corresponds to a step of 0.02 s; another step length would change the
// real time.
constexpr std::uint32_t kFireLimit = 6000;  // 120 s
}  // namespace

// Step calls this on every tenth count only, so density and speed of sound may lag the altitude by
// up to nine steps. UpdateMachNumbers must follow to pick up the new speed of sound.
void PLN_PHYS::UpdateAtmosphere() {
    const float h = static_cast<float>(worldPosition[1]);
    airDensity = FLIGHT::AirDensityAt(h);
    speedOfSound = FLIGHT::SpeedOfSoundAt(h);
}

void PLN_PHYS::UpdateMachNumbers() {
    mach = speedOfSound > 0.0f ? trueAirspeed / speedOfSound : 0.0f;
    effectiveMach = mach * TypeFloat(kMachFactor);
}

// Rebuilds the mass from the empty mass each time, so fuel, ammunition and cargo that have gone
// drop out by themselves. A zero payloadWeight leaves racks and cargo out.
void PLN_PHYS::UpdateStepMass(int burnSteps, bool stopEnginesWhenEmpty) {
    mass = TypeFloat(kEmptyMass);
    if (fuelBurn != 0) {
        // Burning comes first so that the fuel added next is what remains after this step.
        BurnFuel(burnSteps);
        mass += payloadWeight != 0 ? totalFuel : fuelInTanks;
    } else {
        // Without fuel burn the totals are summed again from the tanks, and three quarters of the
        // fuel counts as mass when payloadWeight is set: 400 adds 300.
        fuelInTanks = fuelGroupContent[0] + fuelGroupContent[1] + fuelGroupContent[2] + fuelGroupContent[3];
        totalFuel = fuelInTanks + dropTankFuel[0] + dropTankFuel[1] + dropTankFuel[2];
        if (payloadWeight != 0)
            mass += 0.75f * totalFuel;
    }
    // An empty tank takes precedence over a pending restart. StepReplica passes false, so a
    // replica's engines are not stopped from here.
    if (stopEnginesWhenEmpty && totalFuel == 0.0f)
        StopEngine(0);
    else if (restartPending != 0)
        RestartEngines();
    mass += fullLoad != 0 ? fullPayloadMass : 0.75f * reducedPayloadMass;
    if (payloadWeight != 0) {
        mass += rackLoadMass[0] + rackLoadMass[1] + rackLoadMass[2];
        // Kind 1 is weighed by head count, so ten paratroopers add 900; other nonzero kinds use
        // the three cargo masses.
        if (cargoKind == 1)
            mass += 90.0f * static_cast<float>(paratrooperCount);
        else if (cargoKind != 0)
            mass += cargoMass[0] + cargoMass[1] + cargoMass[2];
    }
    // Weight and inverse mass are derived from the finished sum and must be renewed with it: a
    // mass of 1000 gives a weight of 9810.
    weight = mass * 9.81f;
    inverseMass = FLIGHT::InverseOrZero(mass);
}

// Subtracts an offset given along the model's own axes from its world position. Level and facing
// +z, offsets of 1 forward and 0.5 up turn (0, 100, 0) into (0, 99.5, -1). It must run again after
// a change of position or attitude.
void PLN_PHYS::UpdateReferencePoint() {
    const float f = TypeFloat(kRefForward), u = TypeFloat(kRefUp);
    const FLIGHT::ATTITUDE& a = attitude;
    referencePoint[0] = worldPosition[0] - f * a.forward.x - u * a.up.x;
    referencePoint[1] = worldPosition[1] - f * a.forward.y - u * a.up.y;
    referencePoint[2] = worldPosition[2] - f * a.forward.z - u * a.up.z;
}

// Advances the model by one step: pilot, flaps and fire first, then air data, mass and thrust,
// then the method for the current flight state. For a locally simulated model false means that the
// flight does not go on; otherwise the state's result is ignored at the end.
bool PLN_PHYS::Step() {
    // A model whose set-up failed has nothing to step.
    if (Mounting() == nullptr)
        return false;
    ++stepCount;
    flightTime = static_cast<float>(stepCount) * stepLength;
    simulatedLocally = (simMode & 2) != 0 ? 1 : 0;
    UpdateAirVelocity();
    if (simulatedLocally != 0) {
        // A wounded pilot under 50 loses 0.001 per step, so bleeding from there to zero takes
        // about 50,000 steps. At 50 or more the wound costs nothing.
        if ((stateFlags & PLN_STATE::kPilotWounded) != 0 && pilotHealth < 50.0f)
            pilotHealth -= 0.001f;
        if (pilotHealth <= 0.0f) {
            condition = 0.0f;
            pilotHealth = 0.0f;
            // Health stays at zero from now on and this block runs again each step; the flag
            // ensures that the crew count drops only once.
            if ((stateFlags & PLN_STATE::kPilotDead) == 0) {
                crewAlive = static_cast<std::int16_t>(crewAlive > 0 ? crewAlive - 1 : 0);
                stateFlags = (stateFlags & ~PLN_STATE::kPilotWounded) | PLN_STATE::kOutOfControl |
                             PLN_STATE::kPilotDead;
            }
        }
        if (negativeGEngineStall == 1) {
            // The turning point is a load of 0.1, and recovery is twice as fast as build-up before
            // scaling. A load of 1 removes 1.8 per step; a load of -0.9 adds 1, or 0.4 * 0.2 =
            // 0.08 with feed kind 1 at level 2.
            const float x = loadFactor - 0.1f;
            if (x > 0.0f) {
                negativeGLoad -= 2.0f * x;
            } else {
                float rise = -x;
                if (TypeInt(kFuelFeedKind) == 1)
                    rise *= 0.4f;
                if (level == 1)
                    rise *= 0.6f;
                else if (level == 2)
                    rise *= 0.2f;
                negativeGLoad += rise;
            }
            negativeGLoad = negativeGLoad < 0.0f ? 0.0f : (negativeGLoad > 800.0f ? 800.0f : negativeGLoad);
        } else {
            negativeGLoad = 0.0f;
        }
        if (TypeByte(kHasAutomaticFlaps) != 0 && autoFlapsEnabled != 0 && flapMotion == 0 &&
            (stateFlags & (PLN_STATE::kAirframeBroken | PLN_STATE::kFlapsJammed)) == 0) {
            const float scale = stallAngles[2];
            const float limit = TypeFloat(kFlapSpeedLimits);
            // Separate thresholds for extending and retracting keep the flaps from cycling around
            // one value: with a limit of 400 they may extend below 300 but retract on speed only
            // above 360. Between the two they stay as they are.
            if (angleOfAttack > 0.4f * scale && flapTargetStage == 0 && indicatedAirspeed < 0.75f * limit) {
                flapTargetStage = 1;
                flapMotion = 1;
            } else if ((angleOfAttack < 0.2f * scale || indicatedAirspeed > 0.9f * limit) &&
                       flapTargetStage > 0) {
                flapTargetStage = 0;
                flapMotion = -1;
            }
        }
        if ((stateFlags & PLN_STATE::kFlightOver) != 0)
            return false;
        if ((stateFlags & PLN_STATE::kFires) != 0)
            ++fireSteps;
        // Reaching the limit ends the flight and the crew, though the pilot's own flag is spared
        // when kBurnOutSparesPilot is set. The next step then returns at the kFlightOver test
        // above.
        if (fireSteps >= kFireLimit && !invulnerable) {
            stateFlags |= PLN_STATE::kFlightOver;
            crewAlive = 0;
            if ((stateFlags & PLN_STATE::kBurnOutSparesPilot) == 0)
                stateFlags |= PLN_STATE::kPilotDead;
            condition = 0.0f;
        } else if (fireSteps > 0) {
            // The ceiling on condition falls from 100 towards 0 as the fire burns: 3000 steps
            // leave 50. Taking the minimum never repairs a model already worse off.
            const float left =
                fireSteps >= kFireLimit ? 0.0f : static_cast<float>(kFireLimit - fireSteps) / 60.0f;
            condition = FLIGHT::MinOf(condition, left);
        }
    }
    if (stepCount % 10 == 0)
        UpdateAtmosphere();
    UpdateMachNumbers();
    UpdateStepMass(1, simulatedLocally != 0);
    UpdateControlSurfaces();
    FLIGHT::UpdateAttitudeAngles(attitude);
    UpdateAirData();
    // UpdateEngineThrust has to stay first in the test, since a replica needs the call too even
    // though its result does not end the step. On the early exit the load factor and reference
    // point are still refreshed.
    if (!UpdateEngineThrust() && simulatedLocally != 0) {
        previousHeightAboveGround = heightAboveGround;
        UpdateLoadFactor();
        UpdateReferencePoint();
        return false;
    }
    bool goesOn = false;
    // The state is read once here, while the called method may change it for the next step. A
    // value outside 0 to 3 returns at once, before the closing updates.
    switch (flightState) {
        case 0:
            goesOn = StepOnGround();
            break;
        case 1:
            goesOn = StepInFlight();
            break;
        case 2:
            goesOn = StepStalled();
            break;
        case 3:
            goesOn = StepAtRest();
            break;
        default:
            return false;
    }
    previousHeightAboveGround = heightAboveGround;
    UpdateReferencePoint();
    if ((stateFlags & (PLN_STATE::kOutOfControl | PLN_STATE::kPilotDead)) != 0) {
        if ((stateFlags & PLN_STATE::kPilotDead) != 0) {
            // Death by fire sets only kPilotDead, so the loss of control is added here.
            stateFlags |= PLN_STATE::kOutOfControl;
            condition = 0.0f;
        }
        FilterPitchInput(1.0f, 0);
        FilterRollInput(1.0f, 0);
        FilterYawInput(1.0f, 0);
    }
    UpdateLoadFactor();
    CommitDamage(0, 0);
    return simulatedLocally == 0 || goesOn;
}

// Clearing airSteps makes each counter measure the time since the last change between air and
// ground. Forces and reactions are settled before velocity, rotation and position are integrated
// from them.
bool PLN_PHYS::StepOnGround() {
    ++groundSteps;
    airSteps = 0;
    if (Mounting() == nullptr)
        return false;
    if (autoTrim != 0 && airflowSpeed > 25.0f)
        AutoTrimAll();
    ComputeGroundForces();
    ApplyGroundReactions();
    IntegrateGroundVelocity();
    IntegrateGroundRotation();
    IntegrateGroundPosition();
    if (simulatedLocally != 0)
        FinishGroundStep();
    else
        Mounting()->SelectContacts();
    UpdateNeutralsAndLoads();
    // The calls above can change flightState, so it is tested again; values above 3 end the step
    // as failed.
    if (flightState > 3)
        return false;
    if (flightState != 0)
        damaged = 1;
    return true;
}

// Common ending of StepInFlight and StepStalled, which must have assembled forces and moments
// first. Velocity and rates are advanced before attitude and position, so the move uses the new
// ones. Stall and overspeed checks run only for a locally simulated model.
bool PLN_PHYS::IntegrateFlightStep() {
    IntegrateVelocity();
    IntegrateRates();
    IntegrateAttitude(0);
    IntegratePosition();
    if (simulatedLocally != 0) {
        UpdateStallState();
        CheckOverspeed();
    }
    UpdateNeutralsAndLoads();
    return flightState <= 3;
}

bool PLN_PHYS::StepInFlight() {
    ++airSteps;
    groundSteps = 0;
    // Without autoTrim, a locally simulated model is still trimmed on steps 5, 10, 15, 20 and 25,
    // so it settles soon after the start.
    if (autoTrim != 0 || ((simMode & 2) != 0 && stepCount <= 25 && stepCount % 5 == 0))
        AutoTrimAll();
    AssembleForces();
    // AssembleForces may have moved the model into the stall, so the state is checked again and
    // the stalled forces and moments are used within the same step.
    if (flightState == 2) {
        ComputeStalledForces();
        ComputeStalledMoments();
    } else {
        ComputeMoments();
    }
    HoldOnArrester();
    return IntegrateFlightStep();
}

// Mirror of StepInFlight: if the stalled forces show that the model has recovered, normal forces
// and moments take over before anything is integrated.
bool PLN_PHYS::StepStalled() {
    ++airSteps;
    groundSteps = 0;
    ComputeStalledForces();
    if (flightState == 1) {
        AssembleForces();
        ComputeMoments();
    } else {
        ComputeStalledMoments();
    }
    return IntegrateFlightStep();
}

// The two rate limits overlap between 0.9 and 1.0, where the stalled flag alone decides: at 0.95 a
// set flag leads to state 2 and a clear one back to 1. Timer and spin direction restart only on a
// real change.
std::int32_t PLN_PHYS::UpdateStallState() {
    if (simulatedLocally == 0 || realisticModel == 0 || stall == 0)
        return flightState;
    const std::int32_t before = flightState;
    if (flightState == 1 && stalled != 0 && rotationRate > 0.9f)
        flightState = 2;
    else if (flightState == 2 && stalled == 0 && rotationRate < 1.0f)
        flightState = 1;
    if (flightState != before) {
        stallTime = 0.0f;
        spinDirection = 0;
    }
    return flightState;
}

// Cheaper step for models simulated elsewhere; a locally simulated one returns true untouched.
// Nine counts in ten only move the position along the current velocity, and the tenth runs the air
// data, thrust and flight step.
bool PLN_PHYS::StepReplica() {
    if (Mounting() == nullptr)
        return false;
    if ((simMode & 2) != 0)
        return true;
    simulatedLocally = 0;
    ++stepCount;
    flightTime = static_cast<float>(stepCount) * stepLength;
    UpdateAirVelocity();
    if (worldPosition[1] < 0.0) {
        worldPosition[1] = 0.0;
        // Only downward speed is removed, so a climbing model can leave the zero level again.
        if (groundVelocity.y < 0.0f)
            groundVelocity.y = 0.0f;
    }
    if (stepCount % 10 != 0) {
        worldPosition[0] += static_cast<double>(stepLength * groundVelocity.x);
        worldPosition[1] += static_cast<double>(stepLength * groundVelocity.y);
        worldPosition[2] += static_cast<double>(stepLength * groundVelocity.z);
    } else {
        // No straight-line move here, because StepStalled and StepInFlight integrate the position
        // themselves and it would advance twice.
        if (stepCount % 50 == 0) {
            UpdateAtmosphere();
            UpdateMachNumbers();
            UpdateStepMass(25, false);
        }
        FLIGHT::UpdateAttitudeAngles(attitude);
        UpdateAirData();
        UpdateEngineThrust();
        if (flightState == 2)
            StepStalled();
        else if (flightState == 1)
            StepInFlight();
        previousHeightAboveGround = heightAboveGround;
        UpdateLoadFactor();
    }
    UpdateReferencePoint();
    return true;
}

// Carries a model not simulated locally n steps ahead, or back when n is negative, without
// touching stepCount. Going back works by negating stepLength for the duration of the call, so the
// integrators run in reverse.
void PLN_PHYS::Extrapolate(int n) {
    if ((simMode & 2) != 0 || n == 0)
        return;
    const float length = stepLength;
    if (n < 0)
        stepLength = -stepLength;
    const long count = std::labs(static_cast<long>(n));
    if (stepCount % 10 == 0 || count > 5) {
        UpdateAtmosphere();
        UpdateMachNumbers();
    }
    if (flightState == 0) {
        for (long i = 0; i < count; ++i) {
            // Spin fades by 5% per step, also when going back: ten steps leave about 0.6 of it.
            angularVelocity =
                VECTOR3{angularVelocity.x * 0.95f, angularVelocity.y * 0.95f, angularVelocity.z * 0.95f};
            HoldOnGroundStep();
        }
    } else if (flightState == 3) {
        for (long i = 0; i < count; ++i) {
            angularVelocity =
                VECTOR3{angularVelocity.x * 0.96f, angularVelocity.y * 0.96f, angularVelocity.z * 0.96f};
            DampRestPitch();
            KeepAboveGround();
        }
    } else {
        // One full step is integrated, then the other count - 1 are covered at constant velocity.
        // For ten steps of 0.02 at 100 along x, the second part adds 9 * 0.02 * 100 = 18.
        IntegrateRates();
        IntegrateAttitude(0);
        IntegratePosition();
        if (count >= 2) {
            const double more = static_cast<double>(count - 1) * static_cast<double>(stepLength);
            worldPosition[0] += more * static_cast<double>(groundVelocity.x);
            worldPosition[1] += more * static_cast<double>(groundVelocity.y);
            worldPosition[2] += more * static_cast<double>(groundVelocity.z);
            // Long jumps drop the spin instead of integrating it, which limits the loop below to
            // 249 passes.
            if (count >= 251) {
                angularVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
            } else {
                for (long i = 0; i < count - 1; ++i) {
                    angularVelocity = VECTOR3{angularVelocity.x * 0.96f, angularVelocity.y * 0.96f,
                                              angularVelocity.z * 0.96f};
                    IntegrateAttitude(i % 8 == 0 ? 1 : 0);
                }
            }
        }
        if (worldPosition[1] < 0.0) {
            worldPosition[1] = 0.0;
            if (groundVelocity.y < 0.0f)
                groundVelocity.y = 0.0f;
        }
    }
    // Restores the step length after a backward run. The early return comes before the sign
    // change, so this is the only exit that needs it.
    stepLength = length < 0.0f ? -length : length;
    UpdateReferencePoint();
}
