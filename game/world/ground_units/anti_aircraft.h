#pragma once

// What an anti-aircraft site adds to the computer units' gun: the per-kind
// gun and gunner records (kinds 1 and 2 light guns, 3 flak), the shot
// sequence with its tracers and clip pauses, the flak gunner's salvo timer,
// lead and elevation test, and the gun's aiming frame. The gun itself and
// its gunner's target search belong to the units above this module; these
// parts hold the numbers and steps they follow.

#include <cstdint>

#include "core/maths/vector.h"

namespace AA {

inline constexpr int kFirstKind = 1;
inline constexpr int kFlakKind = 3;
// Skill levels of the gunners' timing tables; the flak tables have one more.
inline constexpr int kTimingLevels = 7;
inline constexpr int kFlakLevels = 8;

// The gun record of a kind: 34 words read by the gun base and, from word 19
// on, by the shell as its ammunition record.
struct GUN_RECORD {
    float flightTimePerUnit;  // 0: seconds of shell flight per unit, for the flak lead
    float gunWords1To10[10];
    float minDistance;  // 11
    float maxDistance;  // 12
    float gunWords13To15[3];
    std::int32_t gunWord16;
    float gunWords17To18[2];
    std::int32_t ammunition;    // 19
    std::int32_t shellVariant;  // 20: raised by 4 for a tracer shell
    float shellWords21To22[2];
    float fuseTime;  // 23: written before every shot
    float shellWords24To25[2];
    std::int32_t tracerInterval;  // 26: every n-th shot
    float gunParameter;           // 27
    float fuseAdd;                // 28
    float fuseMax;                // 29
    std::int32_t clip;            // 30
    std::int32_t clipPauseMs;     // 31
    const char* muzzleFireModel;  // 32
    std::int32_t gunSound;        // 33
};

// How a kind's gunner searches and how long it waits, by skill level.
struct GUNNER_RECORD {
    float airRange;
    float airTop;
    float airBottom;
    float groundRange;
    float offset[3];
    std::int32_t onTargetMs[kTimingLevels];
    std::int32_t searchWaitMs[kTimingLevels];
    std::int32_t pausedWaitMs[kTimingLevels];
};

// The records of a kind; null for a kind that is no anti-aircraft site.
const GUN_RECORD* GunRecord(int kind);
const GUNNER_RECORD* GunnerRecord(int kind);

// A timing table's entry, the level held to 0..6.
std::int32_t TimingAt(const std::int32_t (&table)[kTimingLevels], int level);

// The site's gun pauses this long after it changes side, r being the next
// output of the game's additive ring.
std::int32_t SidePauseMs(std::uint32_t ringOutput);

// One shell of a site.
struct SHOT {
    float fuse = 0.0f;
    std::int32_t shellVariant = 0;
    bool tracer = false;
    // Non-zero after the shell that overflows the clip: the gun pauses this long.
    std::int32_t pauseMs = 0;
};

// The site's shot and clip counters.
class SHOT_SEQUENCE {
public:
    explicit SHOT_SEQUENCE(const GUN_RECORD& record) : record_(&record) {}
    SHOT Fire(float fuseTime);
    std::uint32_t Shots() const { return shots_; }
    std::uint32_t ClipCount() const { return clip_; }

private:
    const GUN_RECORD* record_;
    std::uint32_t shots_ = 0;
    std::uint32_t clip_ = 0;
};

// The flak gunner's salvo scheme: after each salvo the gunner waits, each
// wait shorter by the level's shrink factor, and starts over after
// level + 4 salvos.
class FLAK_SALVO_TIMER {
public:
    static std::int32_t BaseIntervalMs(int level);
    static float ShrinkFactor(int level);

    void Start(int level);
    // A salvo went off: wait from now on.
    void Fired() { waiting_ = true; }
    // The time since the last step; returns whether the gunner still waits.
    bool Advance(std::uint32_t elapsedMs);
    bool Waiting() const { return waiting_; }
    std::uint32_t CountdownMs() const { return countdown_; }
    std::int32_t Salvos() const { return salvos_; }

private:
    int level_ = 0;
    bool waiting_ = false;
    std::uint32_t countdown_ = 0;
    float factor_ = 0.0f;
    std::int32_t salvos_ = 0;
};

// Where the flak aims, relative to the gun's pivot: the target led by its
// velocity over the countdown and twice over the shell's flight.
VECTOR3 FlakLead(const VECTOR3& targetPosition, const VECTOR3& targetVelocity, const VECTOR3& pivot,
                 std::uint32_t countdownMs, float flightTimePerUnit);

// A target at this point of the gun's space is high enough for flak (above
// about 32.3 degrees over the gun's horizon).
bool FlakCanEngage(const VECTOR3& inGunSpace);

// The gun's forward and up in its own space for a turn t and elevation e
// given as sine and cosine pairs.
VECTOR3 GunForward(float turnSin, float turnCos, float elevationSin, float elevationCos);
VECTOR3 GunUp(float turnSin, float turnCos, float elevationSin, float elevationCos);

// The aiming frame from the world forward and up: rows x, y, z and origin.
struct AIM_FRAME {
    VECTOR3 x, y, z, origin;
};
AIM_FRAME AimFrame(const VECTOR3& forward, const VECTOR3& up, const VECTOR3& pivot);

}  // namespace AA
