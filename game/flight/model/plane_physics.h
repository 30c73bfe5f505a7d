#pragma once

// The flight model of one plane: the root of its element tree (type 18) and
// its own owner (its second base, PLN_ELEM_OWNER: the realism options it runs
// under and its plain fields, what its elements reach of it), the type's
// physics data, its engines, undercarriage mounting, fuel groups and the
// state the step advances. The plane and the film plane derive from it.

#include <cstdint>
#include <memory>
#include <string>

#include "flight/elements/element.h"
#include "flight/elements/element_arena.h"
#include "flight/elements/element_owner.h"
#include "flight/model/plane_fields.h"

class PLN_MOUNTING;
class PLN_FUEL;
class PLN_ENGINE;
class PLN_BAY_OR_RACK;
class PHYS_ROUND_BODY;
class PHYS_CYLINDRICAL_BODY;
struct CARGO_CONTENTS;

class PLN_PHYS : public PLN_ELEM, public PLN_ELEM_OWNER {
public:
    // Realistic options; no data until Setup (or the data given).
    explicit PLN_PHYS(const PLN_PHYS_DATA* typeData = nullptr);
    PLN_PHYS(const PLN_PHYS& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel);
    ~PLN_PHYS() override;
    PLN_ELEM* Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const override;

    // Builds the model from a type's data: the element tree, the undercarriage
    // times, the fuel groups, the engines and the mounting, then the reset.
    // False with an error code (FLIGHT::PhysicsErrorCode) on failure: -6 no
    // data, -1 data out of its bounds (element or engine counts, a plane class
    // outside 0 .. 5, masses, inertias, areas, speeds not positive), -4 an
    // unknown element type, -5 an unknown mounting type.
    bool Setup(const PLN_PHYS_DATA* typeData);
    // The dynamic state back to a plane just set up.
    void ResetState();
    // Deletes the tree, the mounting and the engine slots.
    void RemoveParts();
    // The fuel on board spread over the groups (and kept within 1 .. capacity).
    void UpdateMassAndFuel();
    // The text of the last set-up error.
    std::string GetErrorText() const;

    // Repair with recomputeMass: the tree, the engines and the mounting, then
    // the model's damage state cleared.
    void Repair(int recomputeMass) override;
    bool IsDamaged() const override;
    PLN_ELEM* FindDescendant(std::int32_t wantedType, std::uint16_t wantedId) override;

    // The element tree of the data's top-level records below this model.
    bool BuildElementTree();
    // Enters an engine in the first empty slot; false when all are taken.
    bool EnterEngine(PLN_ELEM* engine) override;
    // A fuel tank's build: its capacity into its group, the tank into the list.
    void RegisterFuelTank(PLN_FUEL* tank) override;

    PLN_MOUNTING* Mounting() const { return mounting_.get(); }
    // The arena the set-up builds the tree, engines and mounting in; the
    // plane puts what it keeps beside them there too.
    FLIGHT::ARENA_OWNER& ElementArena() { return elementArena_; }
    // The tree's memory queued to be fetched ahead of the step, and the
    // arena's record fetched before that (FLIGHT::ARENA_OWNER).
    void QueueElementFetch(platform::FETCH_TRICKLE& trickle) const { elementArena_.QueueFetch(trickle); }
    void PrefetchElementRecord(int stage) const { elementArena_.PrefetchRecord(stage); }

    // The owner interface of the elements below this model.
    const PLN_PHYS_DATA* TypeData() const override { return data; }
    PLN_ELEM* MakeElement(std::int32_t recordType, PLN_ELEM* parentElement) override;
    void MarkDamaged() override { damaged = 1; }
    PLN_MOUNTING* OwnerMounting() const override { return mounting_.get(); }
    // The ground normal the plane hands over in the world's z-up order,
    // kept y-up and normalised; a zero or non-finite vector keeps the last.
    void SetGroundNormal(const VECTOR3& zUp);
    // On a moving deck standing or rolling; held by its arrester; on its catapult.
    bool IsOnPlatform() const;
    bool IsOnArrester() const;
    bool IsOnCatapult() const;

    // Option switching: mode 0..2 (another is 3; bit 0 realistic, bit 1
    // simulated here); without options the realistic or arcade defaults
    // with the fuel switch flagA and the ammunition multiplier valueB.
    void ConfigureOptions(int mode, const PLN_PHYS_OPTIONS* options, int flagA, int valueB);
    void ApplyOptions(const PLN_PHYS_OPTIONS& options, int flagA, int valueB);
    // On the ground: ground-mode bits 0x100 (mode 2) or 0x200 (mode 1); answers groundFlags.
    std::uint16_t SetGroundMode(int mode);
    // A plane on a moving deck; true when it stands on the ground.
    bool SetPlatformMotion(const VECTOR3& velocity, const VECTOR3& axis, bool flagA, bool flagB);
    void ClearPlatformMotion();
    // The inertias (and for the wings the ailerons and condition) after damage.
    void UpdateFuselageDamageEffects() override;
    void UpdateWingDamageEffects() override;
    // Adds n to the step counters (a replica correcting its time); a
    // counter not larger than |n| of a negative n becomes 0.
    void ShiftStepCounters(int n);
    // The load vector, its smoothed length and the ring of 50 (two steps in eight).
    void UpdateLoadFactor();

    // Velocity setters (world, body, forward along the body z axis): the
    // other velocities follow (the wind counts while flying), a density the
    // atmosphere cannot give becomes 1.0, then the air data.
    void SetWorldVelocity(const VECTOR3& v);
    void SetBodyVelocity(const VECTOR3& v);
    void SetForwardSpeed(float speed);
    // The velocity over the ground or the deck, level and in the heading's frame.
    void UpdateAirVelocity();
    // Airspeeds, the airflow with the propeller wash, angle of attack,
    // sideslip and dynamic pressure (kept below 0.001 m/s of airflow).
    void UpdateAirData();
    // The normal (cn, along body y) and axial (ca, backwards along body z)
    // coefficients of a wing at angle of attack a with the flap increment f
    // and the base drag d0, over the whole circle; true while the flow is
    // attached (the linear range and reversed flow).
    bool WingCoefficients(float a, float f, float d0, float& cn, float& ca);
    // The atmosphere, speed of sound and Mach numbers at the plane's altitude.
    void UpdateAtmosphere();
    void UpdateMachNumbers();
    // The mass of the step: empty mass, fuel (burnt for n steps), payload.
    void UpdateStepMass(int burnSteps, bool stopEnginesWhenEmpty);
    // The integration, stall and overspeed checks that end a flying sub-step.
    bool IntegrateFlightStep();
    // Lift and drag of the two wings (one surface below the realistic
    // level), the flap, slat and propeller-wash stall angles, the fin's side
    // force and the drag it adds.
    void ComputeWingForces();
    // The horizontal tail's lift and drag and the rudder's side force (with
    // their drag), from the airflow at the tail, the smoothed elevator and
    // rudder and the tail's damage; nothing in still air or without a tail end.
    void ComputeTailForces();

    // Places the plane: state 1 in the air (level along the given forward
    // axis, the given velocity or the cruise speed), state 0 on the ground
    // at its rest pitch (on the deck it stood on with keepPlatform). 0 without
    // a position, for another state or a model whose set-up failed.
    int PlaceFlightModel(int state, const double* position, const VECTOR3* forward, const VECTOR3* up,
                         const VECTOR3* velocity, bool keepPlatform);

    // One 0.02 s step of a plane simulated here; false when the flight has
    // ended (finished state, FLIGHT_OVER, an empty engine slot, no mounting).
    bool Step();
    // One step of a plane simulated elsewhere: dead reckoning, the full
    // aerodynamics every 10th step; false for a model without a mounting.
    bool StepReplica();
    // Moves a replicated plane n steps on (back for a negative n).
    void Extrapolate(int n);
    // Takes the fuel of n steps, drop tanks first, then the groups in order.
    void BurnFuel(int n);
    // Takes kg of fuel in the burn order.
    void BurnFuelMass(float kg);
    // Between flying (1) and stalled flight (2); answers the state.
    std::int32_t UpdateStallState();
    // The summed fuel flow of the engines (kg/s); id 0 all of them.
    float GetFuelFlow(int id) const;
    // The engines' thrust into thrust; false when a slot within the engine count is empty.
    bool UpdateEngineThrust();
    // position - refForward x forward - refUp x up.
    void UpdateReferencePoint();

    // The damage commit of the step; the plane overrides it.
    virtual void CommitDamage(int kind, int value);
    // count cargo units lost to a hit; the plane overrides it to report them.
    void OnCargoLost(int count) override;

    // The state sub-steps.
    bool StepOnGround();
    bool StepInFlight();
    bool StepStalled();
    bool StepAtRest();

    // Operations the step runs in order (the airframe limits' and the
    // touchdown's do nothing yet); in stalled flight the spin model's forces
    // and moments.
    void UpdateControlSurfaces();
    // Trims all three axes for the present flight; true when all three were.
    bool AutoTrimAll();
    // Wing and tail forces, the elements' own, thrust and gravity into the
    // body force, each component within its limit (NaN and overflow to 0).
    void AssembleForces();
    // The pitch, yaw and roll moments of the step into moment (within their
    // limits, NaN and overflow to 0); a trimmed plane's small moments are held at 0.
    void ComputeMoments();
    void ComputeStalledForces();
    void ComputeStalledMoments();
    // Body velocity from the force (held within its limits); the rates from
    // the moments (within the rate limits) and their step average into
    // averageRates; the axes turned by averageRates keeping the world
    // velocity and rates (renormalised every tenth step or when asked); the
    // position by the average air velocity with the wind.
    void IntegrateVelocity();
    void IntegrateRates();
    void IntegrateAttitude(int renormalise);
    void IntegratePosition();
    void CheckOverspeed();
    void UpdateNeutralsAndLoads();
    void ComputeGroundForces();
    // The deck's arrester cable: whether it may hold the plane, its pull,
    // the yaw moment of its pull at the hook, and its pull on a hooked
    // plane in the air.
    bool ArresterMayHold() const;
    float ArresterPull() const;
    void AddArresterForce();
    float HookYawMoment() const;
    void HoldOnArrester();
    void ApplyGroundReactions();
    void IntegrateGroundVelocity();
    void IntegrateGroundRotation();
    void IntegrateGroundPosition();
    void FinishGroundStep();
    void HoldOnGroundStep();
    void DampRestPitch();
    void KeepAboveGround();

    // Control inputs: the pilot's filters (a command of any value; the new
    // input), the reset of the axes not held, the received samples of a
    // replicated plane and their smoothing, and each control's stiffness
    // relative to its force limit (0.125 .. 4).
    float FilterPitchInput(float command, int commanded);
    float FilterRollInput(float command, int commanded);
    float FilterYawInput(float command, int commanded);
    void ResetUnheldInputs();
    void PushRollSample(float value);
    void PushPitchSample(float value);
    void PushYawSample(float value);
    void PushSampleTime();
    void SmoothReplicatedInputs();
    float GetRollStickStiffness() const;
    float GetPitchStickStiffness() const;
    float GetYawStickStiffness() const;
    // The type's speed limit: the airframe's indicated dive speed (m/s).
    float GetSpeedLimit() const;
    // The computer pilots' levelling controllers, which also hold a
    // replicated plane whose samples went stale: roll to a bank, hold the
    // present level, keep the turn coordinated (never a pilot's command).
    virtual void AutoRoll(float bank);
    virtual void AutoPitch();
    virtual void AutoRudder();

    // Secondary controls; false (or the unchanged state) when refused.
    std::int16_t ExtendDiveBrakes();
    std::int16_t RetractDiveBrakes();
    bool LowerFlapsOneStage();
    bool RaiseFlapsOneStage();
    bool SetFlapStage(int stage);
    std::int16_t GetFlapStage() const;  // -1 while moving
    std::int16_t GetFlapMotion() const;
    float GetFlapPosition() const;  // in stages
    bool LowerGear();
    bool RaiseGear();
    bool SetGearDown();
    bool SetGearUp();
    float GetGearLegExtension(int leg) const override;  // leg 0 .. 2; 0 .. 1
    float GetGearPosition() const;
    float SetWheelBrake(float value);
    void RestartEngines();

    // Payload stations: the racks built from chosenLoad (true when one
    // exists afterwards; the caller clears old racks first) and deleted.
    bool BuildRacks();
    bool ClearRacks();
    // Whether the state and attitude let bombs, torpedoes, drop tanks or
    // cargo leave the plane.
    static bool CanReleaseBombs(const PLN_PHYS& model);
    // Arming and the per-step release of each kind. The caller offers
    // `available` bodies (consecutive entries of `bodies`); a step never
    // starts more, reports how many it started and from which rack, and
    // answers true when it started at least one. The bodies stay the caller's.
    bool ArmRockets();
    bool StepRocketRelease(int available, PHYS_ROUND_BODY* body, int* count, int* rackIndex);
    bool ArmBombs(bool inert);
    bool StepBombRelease(int available, PHYS_CYLINDRICAL_BODY* const* bodies, int* count, int* rackIndices);
    bool ArmDropTanks();
    bool StepDropTankRelease(int available, PHYS_CYLINDRICAL_BODY* const* bodies, int* count,
                             int* rackIndices);
    bool ArmTorpedo();
    bool StepTorpedoRelease(int available, PHYS_CYLINDRICAL_BODY* body, int* count, int* rackIndex);
    // A drop tank the pilot can drop: on a wing rack or an external fuselage rack.
    bool HasDroppableTank() const;
    // How far ahead a bomb released now lands (m), or -1 when none can be
    // released. The bomb kind asked last is kept for the next call, for
    // every plane alike (kind 3 at first).
    float GetBombThrowDistance() const;
    static void ResetBombThrowKind();

    // A loadout of one kind (0 by the plane class, 1 rockets, 2 to 4 bombs
    // by preference, 5 torpedoes, 6 paratroopers, 7 half and 8 a whole
    // cargo load, -1 drop tanks only) fitted into the payload budget and
    // the stations, written into chosenLoad only; false when nothing fits.
    bool ChooseLoadout(int kind, bool fullFuel, bool externalFirst, bool withDelayFuse);
    // A transport's load in the form cargoKind names: emptied (true when
    // something was aboard), to capacity, or from the amounts (kg) offered
    // of cargo sorts 0, 1 and 2 (paratroopers at 20 of sort 1 each); true
    // when cargo is aboard afterwards.
    bool UnloadCargo();
    bool LoadCargo();
    bool LoadCargoAmounts(float sort0, float sort1, float sort2);
    // Drop runs of paratroopers and cargo units (not bulk cargo): a run of
    // up to bombSalvo units opened, then one unit each bombInterval steps
    // (at least 20) described into the record the caller makes its
    // parachute from; the plain drop takes the next unit at once.
    bool StartCargoDrop();
    bool DropNextCargoUnit(CARGO_CONTENTS* contents);
    bool DropCargoUnit(CARGO_CONTENTS* contents);

    // The engines by the id given at set-up (0 centre, 1 left, 2 right, 5
    // left outer, 6 right outer; low 8 bits) or by slot; null when there is none.
    PLN_ENGINE* GetEngineById(int id) const;
    PLN_ENGINE* EngineAt(int slot) const;
    // Starts (id 0: slot 0 now, the others one after another) or stops
    // engines; refused while the pilot cannot, without engines, or with more
    // than 400 of negative load.
    bool StartEngine(int id);
    bool ContinueEngineStart();
    bool StopEngine(int id);
    // The value within idle and the boost throttle (boost asked above
    // 1.001), to one engine or (id 0) as the command to all; answers the
    // throttle applied (the average), -1 for a missing engine.
    float SetThrottle(float value, int id);
    float GetThrottle(int id) const;

    // Engine state, throttles and gauges by id (0 all) or slot; missing
    // engines and bad slots give false, 0, -1 or (heat) 15.
    bool IsEngineRunning(int id) const;
    bool IsEngineBoostOn(int id) const;
    bool IsEngineStopped(int id) const;
    bool AreAllEnginesRunning() const;
    bool AreAllEnginesStopped() const;
    bool IsEngineRunningAt(int index) const;
    bool StartEngineAt(int index);
    bool StopEngineAt(int index);
    float SetFullThrottle(int id);
    float GetSmoothedThrottle(int id) const;
    float SetEngineThrottleAt(float value, int index);
    float SetEngineFullThrottleAt(int index);
    float GetEngineThrottleAt(int index) const;
    float GetEngineSmoothedThrottleAt(int index) const;
    float GetEnginePower(int id) const;
    float GetEnginePowerAt(int index) const;
    float GetCoolingFlapForGauge(int gauge) const;
    float GetEngineHeatAt(int index) const;
    // Fuel flow at full power (kg/s) and the fuel for so many minutes
    // (within the capacity; the default load for 0).
    float GetFullPowerFuelFlow() const;
    float GetFuelForMinutes(float minutes) const;

    // Trims: the setters answer the trim in force (held while jammed or out
    // of control, 0 without a trimmer); the torque corrections of the yaw
    // and roll neutrals; the automatic trims of each axis (true when set)
    // and the computer pilots' one, which trims every axis.
    float SetElevatorTrim(float value);
    float SetRudderTrim(float value);
    float SetAileronTrim(float value);
    float GetRudderTorqueCorrection() const;
    float GetAileronTorqueCorrection() const;
    bool AutoTrimRudder();
    bool AutoTrimAilerons();
    bool AutoTrimElevator();
    bool AutoTrimForAI();

    // The computer pilots' attitude controllers: targets, then roll, pitch
    // and yaw laws, each ending in its axis's filter.
    float GetRequiredAngleOfAttack() const;
    float GetBankForTurnRadius(float radius) const;
    void RollToBank(float bank);
    void LevelWings();
    void RollToBankAtRate(float bank, float rate);
    bool LimitPitch(float pitchCommand);
    void HoldPitchAngle(float target);
    void HoldPitchAngleAndRate(float rate, float angle);
    void HoldClimbAngle(float gamma);
    void HoldLoadFactor(float n, int useLimiter);
    void HoldLevelTurn(float extra);
    void HoldLoopPitch(float angle, float rate);
    void HoldAltitude(float altitude);
    void DampYaw();
    void RudderToHeading(float heading, float rate);
    void RudderToDirection(float pitch, float heading, float rate);
    void HoldYawRate(float rate);
    void PointToHeading(float heading);
    // Vertical manoeuvres toward the world direction v (its x and z).
    void HoldVerticalClimb(const VECTOR3& v);
    void HoldVerticalDive(const VECTOR3& v);
    bool TurnInVerticalClimb(const VECTOR3& v);
    bool TurnInVerticalDive(const VECTOR3& v);
    void FlyHammerheadTurn(const VECTOR3& v);

    // Coming to rest (state 3): the parts of its step, and the wreck laid
    // down at rest followed by one step.
    void ApplyRestSupport();
    void ApplyRestMoments();
    void FollowSurface();
    void SettleAtRest();

private:
    struct LOADOUT_CHOICE;
    float CargoTotal() const;
    float CargoCapacity() const;
    int ParatrooperSeats() const;
    // The mounting's ground rules read the type's data.
    friend class PLN_MOUNTING;
    // The ground velocity without the wind, when the wind switch is on.
    VECTOR3 GroundVelocityLessWind() const;
    // One input filter (axis 0 roll, 1 pitch, 2 yaw) and its out-of-control value.
    float FilterInput(int axis, float command, int commanded);
    float OutOfControlInput(int axis) const;
    bool AxisHeld(int axis) const;
    void PushSample(int axis, float value);
    float StickStiffness(int axis) const;
    // The flap refusals every flap command shares (stopping the flaps for damage).
    bool FlapCommandRefused();
    void ApplyFlapDeflection();
    float FlapSpeedLimit(int stage) const;
    // The undercarriage commands' refusals; stop stops the legs as well.
    bool GearCommandRefused(bool stop);
    bool StartGear(std::int16_t direction);
    bool PutGear(bool down);
    void MoveGearLegs();
    void MoveFlaps();
    // A float of the type's data; 0 without data.
    float TypeFloat(int offset) const;
    std::uint8_t TypeByte(int offset) const;
    std::int32_t TypeInt(int offset) const;
    float BaseDragCoefficient();
    void StallAnglesOfTheStep();
    bool OneSurfaceForces(float a0);
    bool TwoWingForces(float a0, float uL, float uR);
    void FinForce();
    // The tail-force step's phases (tail_forces.cpp).
    struct TAIL_STEP;
    void TailAirflow(TAIL_STEP& s) const;
    void GentleTailAirflow(TAIL_STEP& s) const;
    void TailPropwash(TAIL_STEP& s) const;
    void TailAngleOfAttack(TAIL_STEP& s);
    void TailGroundEffect(const TAIL_STEP& s);
    void TailControlEffectiveness(TAIL_STEP& s);
    float SmoothedElevator(const TAIL_STEP& s);
    void TailSurfaceForces(TAIL_STEP& s, float de);
    void RudderForces(const TAIL_STEP& s);
    void ReversedTailFlow(const TAIL_STEP& s);
    void LargeAngleForces();
    void TailDamageForces(const TAIL_STEP& s);
    void GentleTailHold(const TAIL_STEP& s);
    // The moment step's phases (flight_moments.cpp).
    struct MOMENT_STEP;
    float PitchMoment(MOMENT_STEP& s);
    float PitchDamping(const MOMENT_STEP& s) const;
    float WingPitchMoment(const MOMENT_STEP& s) const;
    float PayloadPitch(const MOMENT_STEP& s) const;
    void LostStabiliserPitch(MOMENT_STEP& s, float& M) const;
    float YawMoment(MOMENT_STEP& s);
    void YawDampingGains(MOMENT_STEP& s) const;
    float YawDamping(const MOMENT_STEP& s) const;
    void AddThrustAsymmetry(const MOMENT_STEP& s, float& N);
    void AddRudderPower(const MOMENT_STEP& s, float& N) const;
    float AileronCommand(const MOMENT_STEP& s) const;
    float RollMoment(const MOMENT_STEP& s);
    void BrokenWingMoments(const MOMENT_STEP& s);
    void LostTailMoments(const MOMENT_STEP& s);
    void HoldTrimmedMoments(const MOMENT_STEP& s);
    bool CheckData(const PLN_PHYS_DATA& d);
    void SpreadGearTimes();
    void RegroupFourTanks();
    void MatchFuelGroups();
    bool MakeEngines();
    bool MakeMounting();
    void TakeTypeAreas();
    void TakeInertias();
    void SetIntactSections();
    // Every engine's thermal state follows the options.
    void TellEnginesOptionsChanged();
    // The velocities, air data, forces, rates, controls, flaps, gear and
    // stall state of the step back to zero.
    void ClearMotionState();
    // The copy's engine slots and tank list hold its own elements in the
    // source's order.
    void TakeSlotsInSourceOrder(const PLN_ELEM& sourceElement, const PLN_ELEM& copyElement,
                                const PLN_PHYS& source);

    // Trims, controllers, spin and rest helpers.
    float EngineAsymmetry();
    VECTOR3 ElementMoments();
    float AileronEffectiveness() const;
    bool ElevatorTrimRefused() const;
    float RateDampingGain() const;
    float AverageThrottle() const;
    bool RollOnlyDamped(bool warningCounts) const;
    float TurnStillNeeded(const VECTOR3& v) const;
    float RightAxisFacing(const VECTOR3& v) const;
    float ShorterRollSide(float x) const;
    void ApplyVerticalCommands(float pitch, float roll, float yaw);
    float SpinMomentStart() const;
    float SpinDragStart() const;
    float SpinMomentStrength(float t) const;
    void EvaluateSpinRecovery();
    void SpinDrag(float t);
    bool HasSettled() const;
    void LayDownWreck();
    void ClearRestMotion();
    float JetFuelTerm(float w) const;

    // Goes after the tree and the mounting (it stays while a block lives).
    FLIGHT::ARENA_OWNER elementArena_;
    std::unique_ptr<PLN_MOUNTING> mounting_;
};
