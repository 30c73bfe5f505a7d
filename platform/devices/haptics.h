#pragma once

// The force-feedback service the engine's input module is written against
// (SDL2's haptic API underneath). Effects are described in the units the
// engine computes with: 10000 is full force, times are microseconds,
// directions are hundredths of a degree clockwise from forward (polar) or
// per-axis components (cartesian). The SDL back-end converts to its own units.

#include <cstdint>
#include <memory>

namespace platform {

inline constexpr int kHapticFullForce = 10000;
inline constexpr std::uint32_t kHapticInfinite = 0xFFFFFFFFu;

enum class HAPTIC_KIND { SPRING, CONSTANT, RAMP, SINE, SQUARE, SAWTOOTH_UP, SAWTOOTH_DOWN, TRIANGLE };

struct HAPTIC_ENVELOPE {
    std::uint32_t attackLevel = 0;
    std::uint32_t attackTime = 0;
    std::uint32_t fadeLevel = 0;
    std::uint32_t fadeTime = 0;
};

// One axis of a condition effect (the spring).
struct HAPTIC_CONDITION {
    int offset = 0;
    int positiveCoefficient = 0;
    int negativeCoefficient = 0;
    std::uint32_t positiveSaturation = 0;
    std::uint32_t negativeSaturation = 0;
    int deadBand = 0;
};

struct HAPTIC_EFFECT {
    HAPTIC_KIND kind = HAPTIC_KIND::SINE;
    bool polar = false;    // direction[0] is an angle; else cartesian components
    int axisCount = 2;     // 1: only axes[0] is driven
    int axes[2] = {0, 1};  // 0 X, 1 Y
    int direction[2] = {};
    std::uint32_t duration = kHapticInfinite;
    std::uint32_t samplePeriod = 0;
    std::uint32_t gain = kHapticFullForce;
    bool hasEnvelope = false;
    HAPTIC_ENVELOPE envelope;
    // Type-specific parameters (the ones of the effect's kind count).
    int constantMagnitude = 0;
    int rampStart = 0;
    int rampEnd = 0;
    std::uint32_t periodicMagnitude = 0;
    int periodicOffset = 0;
    std::uint32_t periodicPhase = 0;  // hundredths of a degree
    std::uint32_t period = 0;         // microseconds
    HAPTIC_CONDITION conditions[2];
};

// The parts of an effect a SetEffect call changes.
enum HAPTIC_CHANGE : unsigned {
    HAPTIC_CHANGE_DURATION = 1u << 0,
    HAPTIC_CHANGE_GAIN = 1u << 1,
    HAPTIC_CHANGE_DIRECTION = 1u << 2,
    HAPTIC_CHANGE_ENVELOPE = 1u << 3,
    HAPTIC_CHANGE_TYPE_SPECIFIC = 1u << 4,
    HAPTIC_CHANGE_START = 1u << 5,  // (re)start the effect after the change
};

enum class HAPTIC_STATUS { FAILED, NOT_DOWNLOADED, STOPPED, PLAYING };
enum class SAFETY_SWITCH { UNKNOWN, ON, OFF };

// One force-feedback device, open for effects.
class HAPTIC_DEVICE {
public:
    virtual ~HAPTIC_DEVICE() = default;
    // Takes the device for effects (again); Unacquire pauses what it plays.
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    virtual bool SetAutoCenter(bool on) = 0;
    // The effect's handle, -1 when the device cannot play it.
    virtual int CreateEffect(const HAPTIC_EFFECT& effect) = 0;
    // Changes the parts named by `changes` (HAPTIC_CHANGE bits).
    virtual bool SetEffect(int effect, const HAPTIC_EFFECT& parameters, unsigned changes) = 0;
    virtual HAPTIC_STATUS GetEffectStatus(int effect) = 0;
    virtual void ReleaseEffect(int effect) = 0;
    // The hands-on (dead man's) switch; UNKNOWN when the device has none.
    virtual SAFETY_SWITCH GetSafetySwitch() = 0;
};

// Opens the force-feedback side of the game controllers on the joystick ports
// of input_devices.h.
class HAPTIC_SERVICE {
public:
    virtual ~HAPTIC_SERVICE() = default;
    virtual bool HasForceFeedback(int port) = 0;
    virtual std::unique_ptr<HAPTIC_DEVICE> Open(int port) = 0;
};

// The SDL back-end.
HAPTIC_SERVICE& SdlHapticService();

// The kind SDL actually plays for a kind: SDL2 has no square wave, so square
// vibrations play as sine waves, the nearest periodic effect it has; every
// other kind plays as itself.
HAPTIC_KIND PlayedKind(HAPTIC_KIND kind);

}  // namespace platform
