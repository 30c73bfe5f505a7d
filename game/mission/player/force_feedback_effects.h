#pragma once

// The flight's force-feedback effects on the player's stick: the gun,
// engine, buffet and overspeed vibrations on the device's vibration slots,
// the recoil, hit, gear and flap force envelopes, the crash jolt and the
// centring spring around the trims. With force feedback switched off the
// effects are not played but their flags are still kept, so the game's
// logic does not change.

namespace MISSION_LOOP {

// The device layer: vibration slots (kind 0..4, id) with eight parameters,
// force envelopes of (x, y, time) points under a group key, the spring.
class FORCE_FEEDBACK_DEVICE {
public:
    struct POINT {
        double x, y, time;
    };
    virtual ~FORCE_FEEDBACK_DEVICE() = default;
    // A joystick with force feedback is there to play the effects.
    virtual bool Present() { return true; }
    virtual void StartVibration(int kind, int id, const double (&p)[8]) = 0;
    virtual void StopVibration(int kind, int id, double fade) = 0;
    // Every running vibration to amplitude 0 (its last amplitude starts the fade).
    virtual void SilenceVibrations() = 0;
    virtual void AddForceImpulse(const POINT* points, int count, int group) = 0;
    virtual void StopForceImpulse(int group) = 0;
    virtual void SetCentringSpring(double aileron, double elevator, double aileronCentre,
                                   double elevatorCentre) = 0;
    virtual void ResetForces() = 0;
};

// What the frame's update reads of the player's plane.
struct FORCE_FEEDBACK_PLANE {
    int flightModelTicks = 0;
    bool buffetFlag1 = false;
    bool buffetFlag2 = false;
    float flowAngle1 = 0.0f;  // radians
    float trueAirspeed = 0.0f;
    float speedLimit = 0.0f;
    int flightState = 0;
    float aileronTrim = 0.0f;
    float elevatorTrim = 0.0f;
    float aileronReturnRate = 0.0f;
    float elevatorReturnRate = 0.0f;
};

class FORCE_FEEDBACK_EFFECTS {
public:
    // device may be null (no force-feedback joystick).
    explicit FORCE_FEEDBACK_EFFECTS(FORCE_FEEDBACK_DEVICE* device) : device_(device) {}

    void SetEnabled(bool on) { enabled_ = on; }
    void SetSpringEnabled(bool on) { spring_ = on; }

    void SetGunVibration1(bool on);
    void SetGunVibration2(bool on);
    void SetGunVibration3(bool on);
    void SetEngineVibration(bool on, float value, int mode);
    void SetBuffetVibration(bool on);
    void SetOverspeedVibration(bool on);
    void CrashVibration();
    void GunRecoilImpulse();
    void HitImpulse(float strength, float directionDegrees);
    void GearBumpDown();
    void GearBumpUp();
    void FlapBumpRetract();
    void FlapBumpExtend();
    // The stick pushed forward (plus) or pulled back (minus) and let go:
    // the take-off's lift of the tail or the nose, the flaps' bumps.
    void PitchImpulsePlus();
    void PitchImpulseMinus();
    void SetCentringSpring(double aileron, double elevator, double aileronCentre, double elevatorCentre);
    // The spring without strength round the trims, remembered as sent so
    // that the frame's update tightens it by the return rates.
    void ResetCentringSpring(float aileronTrim, float elevatorTrim);
    void StopAllForceEffects();
    // Once a frame; plane null without a player's plane. The crash zeroes the
    // trims it is handed. 1 when it ran.
    int UpdateForceFeedback(FORCE_FEEDBACK_PLANE* plane);

    bool Buffet() const { return buffet_ != 0; }
    bool Overspeed() const { return overspeed_ != 0; }
    bool EngineVibration() const { return engine_ != 0; }

private:
    FORCE_FEEDBACK_DEVICE* Device() const { return enabled_ ? device_ : nullptr; }
    void SetSlot(int& flag, bool on, int kind, int id, const double (&p)[8], double fade);
    void Envelope(const FORCE_FEEDBACK_DEVICE::POINT* points, int count, int group);

    FORCE_FEEDBACK_DEVICE* device_;
    bool enabled_ = true;
    bool spring_ = true;
    int gun1_ = 0, gun2_ = 0, gun3_ = 0, engine_ = 0, buffet_ = 0, overspeed_ = 0;
    int engineMode_ = 0;
    float engineValue_ = 0.0f;
    int lastBuffet_ = 0, lastOverspeed_ = 0, crashed_ = 0;
    float sentAileronTrim_ = 0.0f, sentElevatorTrim_ = 0.0f;
    float sentAileronRate_ = 0.0f, sentElevatorRate_ = 0.0f;
};

}  // namespace MISSION_LOOP
