#pragma once

// The plane's sounds: the plane's SOUND::OBJECT part. It keeps one slot per
// plane sound id and one engine sound per engine, answers the sound system
// (where a sound is, its level offset and pitch factor, its channel set and
// lost) and switches the sounds every step: the engine chain (starting,
// running, over-revving, spinning down, windmilling, by engine kind), the gun
// bursts, gear and flap motion, ground roll and the cockpit warnings.
//
// Ids: engine sounds carry the engine in bits 8 and up (sound + 256 x
// engine); every other id is the sound number itself.

#include <cstdint>

#include "core/maths/vector.h"
#include "sound/sound_sources.h"

namespace PLANES {

class PLANE;

// The audio preferences the plane sounds read; the defaults (buzzer on,
// engine volume 100) hold while none is installed.
struct PLANE_SOUND_SETTINGS {
    static constexpr const char* kInterfaceName = "PLANE_SOUND_SETTINGS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_SOUND_SETTINGS();
    virtual bool StallBuzzer() = 0;
    // Percent, 0..100.
    virtual int EngineVolume() = 0;
};

namespace PLANE_SOUND {
constexpr int kEngineIdStride = 256;
constexpr int kWindmill = 28;
constexpr int kRunning[3] = {33, 29, 37};  // by engine kind 0, 1, 2
constexpr int kStarting[3] = {34, 30, 38};
constexpr int kSpinDown[3] = {35, 31, 39};
constexpr int kOverRev[3] = {36, 32, 40};
constexpr int kTouchdown = 9, kStallBuzzer = 10, kStallWarning = 11, kHighLoad = 12, kNegativeLoad = 13;
constexpr int kStructure = 14, kGroundRoll = 15, kWaterRoll = 45, kDiveSiren = 16, kAirflow = 17;
constexpr int kHardTouchdown = 18, kOxygen = 19, kGunBurst = 24, kGearMotion = 26, kFlapMotion = 27;
constexpr int kGuns[4] = {20, 21, 22, 23};  // gun-sound bits 1, 2, 4, 8
constexpr int kSlots = 20;
constexpr int kSlotIds[kSlots] = {9,  10, 11, 12, 13, 14, 15, 45, 16, 17,
                                  18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
}  // namespace PLANE_SOUND

class PLANE_SOUNDS : public GAME::SOUND::OBJECT {
public:
    // The front point (0, r, 0) and the engines' points of the plane.
    explicit PLANE_SOUNDS(PLANE& plane);
    ~PLANE_SOUNDS() override;

    // SOUND::OBJECT: the local point through the model's matrix; level
    // offset and pitch factor by id; the slot of an id kept and cleared.
    void GetPosition(VECTOR3& out, const VECTOR3& offset) override;
    VECTOR3 GetVelocity() override;
    float GetLevelOffset(GAME::SOUND::SOURCE* source) override;
    float GetFrequencyFactor(GAME::SOUND::SOURCE* source) override;
    void OnSourceAdded(GAME::SOUND::SOURCE* source) override;
    // Clears the slot and, for an engine sound, starts the next one of the chain.
    void OnSourceRemoved(GAME::SOUND::SOURCE* source) override;

    // The per-step switching (the player's plane sounds every engine at its point).
    void UpdateEngineSounds(bool player);
    void UpdateGunSounds(std::uint32_t gunBits);
    void UpdateGearSound(bool gearMoving);
    void UpdateFlapSound();
    // The rules of a frame: the ground roll and the lever's knock on the
    // ground, the cockpit warnings, the dive siren and the airflow.
    void UpdateGroundSounds(bool inWater);
    // The touchdown knocks (1 -> 0), the lever forgotten at take-off, the
    // payload slots emptied on coming to rest (3 or above), the cockpit
    // silent unless flying.
    void OnFlightStateChanged(int previous);
    // The flight state the sounds saw last; a change runs OnFlightStateChanged.
    void FollowFlightState();
    void StopCockpitSounds();
    // The lack-of-oxygen sound (19) plays while on, else it is stopped.
    void HoldOxygenSound(bool on);
    // A motion sound (gear, flaps) starts afresh with each move: the playing
    // one ends, a new one starts when the part moves.
    void RestartMotion(int id, bool moving);
    // A one-off sound of the id at the model point.
    void StartAt(int id, int flags, const VECTOR3& offset) { StartSound(id, flags, &offset); }
    // Every source of the plane ends (leaving the world).
    void StopAll();

    GAME::SOUND::SOURCE* Playing(int id) const;
    GAME::SOUND::SOURCE* EngineSound(int engine) const { return engines_[engine]; }
    const VECTOR3& FrontPoint() const { return front_; }
    const VECTOR3& EnginePoint(int engine) const { return enginePoints_[engine]; }

private:
    int SlotOf(int id) const;
    int EngineKindIndex() const;
    void StartSound(int id, int flags, const VECTOR3* offset);
    void Start(int id, int flags) { StartSound(id, flags, nullptr); }
    void Stop(int id);
    void StartEngineSound(int engine, int sound);
    void ChainEngine(int engine, int sound);
    template <class HOLD>
    void UpdateFlightSounds(const HOLD& hold);
    float EngineLevel(int id, float base) const;
    float EnginePitch(int id) const;

    PLANE& plane_;
    VECTOR3 position_{0.0f, 0.0f, 0.0f};
    VECTOR3 front_{0.0f, 0.0f, 0.0f};
    VECTOR3 enginePoints_[4] = {};
    bool player_ = false;
    bool stopping_ = false;
    int seenFlightState_ = -1;
    float lever_ = 0.0f;
    std::uint32_t previousGunBits_ = 0;
    GAME::SOUND::SOURCE* slots_[PLANE_SOUND::kSlots] = {};
    GAME::SOUND::SOURCE* engines_[4] = {};
};

}  // namespace PLANES
