/*
 * Stands in for a real plane under a manoeuvre: the test writes the state and the answer fields,
 * the manoeuvre reads them through the plane interface, and its control calls land in a log the
 * test then checks. No flight is simulated, so the position and attitude change only when the test
 * changes them. A few controls also write back simple results, such as limited inputs, throttle,
 * flap stage and remaining bombs. A manoeuvre is installed first, then ticked, and is ended when
 * it is replaced, reset or the plane is destroyed.
 */
#pragma once

// A plane for the pilot tests: settable state over a flat world (or one
// ground height function), its own pilot slot, and every control call
// logged with its arguments.

#include <functional>
#include <string>
#include <vector>

#include "pilots/maneuver.h"
#include "pilots/pilot_plane.h"
#include "planes/crew/plane_pilot.h"

namespace PILOTS_TESTING {

// One logged call. Arguments the call does not have stay 0, so a zero alone does not tell whether
// one was passed; whole numbers and flags are stored as floats.
struct CONTROL_CALL {
    std::string name;
    float a = 0.0f, b = 0.0f, c = 0.0f;
};

class RECORDING_PILOT_PLANE : public PILOTS::PILOT_PLANE {
public:
    // Handed out by reference through State(), so a test's change is seen at the manoeuvre's next
    // read.
    PILOTS::PILOT_PLANE_STATE state;
    // Grows in call order and is not emptied by the plane; a test that counts from a certain point
    // clears it there.
    std::vector<CONTROL_CALL> calls;
    // Used only while the ground function below is empty.
    float groundHeight = 0.0f;
    // When set, the ground height under (x, z).
    std::function<float(double, double)> ground;
    VECTOR3 groundNormal{0.0f, 1.0f, 0.0f};
    // While false, PlayerInputs answers null, which is how a manoeuvre sees a plane without a
    // player.
    bool player = false;
    PLANES::PLAYER_CONTROL_VALUES playerInputs;
    // The current pilot when it is not a manoeuvre (a name and whether it
    // may be replaced stand for the idle or the player's pilot).
    const char* idleName = "dummy";
    float throttle = 0.8f;
    // Answers AreAllEnginesStopped, while engine0Stopped answers IsEngineStopped; being separate,
    // they let a test describe a plane with just one engine stopped.
    bool enginesStopped = false;
    int flapStage = 0;
    // Moved only by the test: the gear calls are logged and leave it alone, so a manoeuvre that
    // waits for the gear needs the test to set it.
    float gear = 0.0f;
    float levelFlightPitch = 0.05f;
    std::vector<PILOTS::GROUP_MATE> mates;  // the plane's group, itself left out
    // Gives 0.5 for every radius by default. It is called without a check, so a replacement must
    // not be empty, or the call throws.
    std::function<float(float)> bankForRadius = [](float) { return 0.5f; };
    // Airfields, the engine state and the next group member's manoeuvre.
    TERRAIN_WORLD::AIRFIELD* airfield = nullptr;
    TERRAIN_WORLD::AIRFIELD* secondAirfield = nullptr;
    bool engine0Stopped = false;
    PILOTS::PLNMNVR* nextMemberManeuver = nullptr;
    float lever = 0.0f;
    // Kept apart from throttle: setting one engine does not change the common value.
    float engineThrottles[4] = {};

    ~RECORDING_PILOT_PLANE() override;

    // Calls named so, in order.
    int Count(const std::string& name) const;
    // Null when no call has that name.
    const CONTROL_CALL* Last(const std::string& name) const;
    // Ticks the current manoeuvre n times (fewer when it ends).
    void Tick(int n = 1);

    const PILOTS::PILOT_PLANE_STATE& State() const override { return state; }
    float GroundHeightAt(double x, double z) const override;
    VECTOR3 GroundNormalAt(double, double) const override { return groundNormal; }
    PLANES::PLAYER_CONTROL_VALUES* PlayerInputs() override { return player ? &playerInputs : nullptr; }
    std::size_t GroupMates(std::span<PILOTS::GROUP_MATE> out) const override;

    PILOTS::PLNMNVR* CurrentManeuver() const override { return current_; }
    const char* PilotName() const override;
    bool PilotInterruptible() const override;
    void InstallManeuver(PILOTS::PLNMNVR& maneuver) override;
    void ResetManeuver() override;

    // The automatic controllers only log. A test that wants the plane to answer, say by reaching
    // the bank asked for, writes the new attitude into state between ticks.
    void AutoRoll(float bank) override { Log("AutoRoll", bank); }
    void AutoBank(float bank) override { Log("AutoBank", bank); }
    void RollToNearestLevel() override { Log("RollToNearestLevel"); }
    void AutoPitchAngle(float pitch) override { Log("AutoPitchAngle", pitch); }
    void AutoPitchRate(float rate, float pitch) override { Log("AutoPitchRate", rate, pitch); }
    // The flag is logged as 1 or 0 in the second argument, so PullToLoad(4, true) leaves a = 4 and
    // b = 1.
    void PullToLoad(float load, bool useGuard) override { Log("PullToLoad", load, useGuard ? 1.0f : 0.0f); }
    void AutoPitch() override { Log("AutoPitch"); }
    void AutoAltitude(float altitude) override { Log("AutoAltitude", altitude); }
    void AutoSteer(float heading, float yawRate) override { Log("AutoSteer", heading, yawRate); }
    void AutoYaw(float pitch, float heading, float yawRate) override {
        Log("AutoYaw", pitch, heading, yawRate);
    }
    void AutoRudder() override { Log("AutoRudder"); }
    void AutoClimb(float x) override { Log("AutoClimb", x); }
    void AutoYawRate(float rate) override { Log("AutoYawRate", rate); }
    void DampYaw() override { Log("DampYaw"); }
    void YawToHeading(float heading) override { Log("YawToHeading", heading); }
    float GetBankForRadius(float radius) const override { return bankForRadius(radius); }
    float GetLevelFlightPitch() const override { return levelFlightPitch; }
    float FilterRollInput(float value) override;
    float FilterPitchInput(float value) override;
    float FilterYawInput(float value) override;
    void ResetUnheldInputs() override { Log("ResetUnheldInputs"); }
    void SteerPitch(float angle) override { Log("SteerPitch", angle); }
    // Answers true from the first call, so no test has to wait for the trim to settle.
    bool AutoTrim() override {
        Log("AutoTrim");
        return true;
    }

    void SetThrottle(float value) override;
    void SetFullThrottle() override;
    float Throttle() const override { return throttle; }
    bool AreAllEnginesStopped() const override { return enginesStopped; }
    void StartEngines() override;
    void SetFlapStage(int stage) override;
    int FlapStage() const override { return flapStage; }
    // Unlike SetFlapStage, the flap calls here leave flapStage as it is.
    void ExtendFlaps() override { Log("ExtendFlaps"); }
    void RetractFlaps() override { Log("RetractFlaps"); }
    float GearPosition() const override { return gear; }
    void RaiseGear() override { Log("RaiseGear"); }
    void RetractGear() override { Log("RetractGear"); }
    void ExtendDiveBrakes() override { Log("ExtendDiveBrakes"); }
    void RetractDiveBrakes() override { Log("RetractDiveBrakes"); }
    void DropBombs() override;
    void FireRockets() override { Log("FireRockets"); }
    void StopRockets() override { Log("StopRockets"); }
    void ClearWeaponRelease() override { Log("ClearWeaponRelease"); }
    // The figures' controllers and the ship attacks' releases; the bombs
    // and torpedoes count down as they go.
    int torpedoRecordSpeed = -1;
    void PitchThroughVertical(float loopAngle, float rate) override {
        Log("PitchThroughVertical", loopAngle, rate);
    }
    void RollToBankAtRate(float bank, float rate) override { Log("RollToBankAtRate", bank, rate); }
    void PitchToAngleFine(float angle) override { Log("PitchToAngleFine", angle); }
    void DampRotation() override { Log("DampRotation"); }
    void DampRotationSoft() override { Log("DampRotationSoft"); }
    void AutoTrimWhenSteady() override { Log("AutoTrimWhenSteady"); }
    // The vertical controllers log the direction; the pivot answers pivotAligned.
    bool pivotAligned = false;
    void HoldVertical(const VECTOR3& d) override { Log("HoldVertical", d.x, d.y, d.z); }
    void HoldVerticalDive(const VECTOR3& d) override { Log("HoldVerticalDive", d.x, d.y, d.z); }
    bool PivotVertical(const VECTOR3& d) override {
        Log("PivotVertical", d.x, d.y, d.z);
        return pivotAligned;
    }
    void HammerheadTurn(const VECTOR3& d) override { Log("HammerheadTurn", d.x, d.y, d.z); }
    // Both whole numbers are logged as floats: a salvo of 2 with spacing 50 gives a = 2 and b =
    // 50.
    void SetBombRelease(int salvo, int spacing) override {
        Log("SetBombRelease", static_cast<float>(salvo), static_cast<float>(spacing));
    }
    void DropTorpedo() override;
    void ClearTorpedoArmed() override { Log("ClearTorpedoArmed"); }
    int TorpedoRecordSpeed() const override { return torpedoRecordSpeed; }
    float bombThrow = -1.0f;
    float BombThrow() const override { return bombThrow; }

    TERRAIN_WORLD::AIRFIELD* Airfield() const override { return airfield; }
    TERRAIN_WORLD::AIRFIELD* SecondAirfield() const override { return secondAirfield; }
    void LowerGear() override { Log("LowerGear"); }
    void SetLeverPosition(float value) override;
    void SetEngineThrottleAt(float value, int index) override;
    bool IsEngineStopped() const override { return engine0Stopped; }
    void StopEngines() override;
    void StartEngineRunParts() override { Log("StartEngineRunParts"); }
    void RestEngineRunParts() override { Log("RestEngineRunParts"); }
    // Logs the limits only; state.pitchInput is not clamped.
    void ClampPitchInput(float lo, float hi) override { Log("ClampPitchInput", lo, hi); }
    PILOTS::PLNMNVR* NextMemberManeuver() const override { return nextMemberManeuver; }

private:
    void Log(const char* name, float a = 0.0f, float b = 0.0f, float c = 0.0f);
    // Not owned. Null means that no manoeuvre is flying and idleName is the pilot's name. Only
    // InstallManeuver and ResetManeuver change it, which pairs each Begin with an End.
    PILOTS::PLNMNVR* current_ = nullptr;
};

}  // namespace PILOTS_TESTING
