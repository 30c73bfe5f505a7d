#pragma once

// The force-feedback state of the joystick device: spring, slow forces and
// vibrations, with what they send to the device.

#include <climits>
#include <cstdint>
#include <list>
#include <vector>

#include "input/force_feedback.h"

namespace PERIPHERALS {

struct DEVICE;

inline constexpr double kNeverTime = 1e32;
inline constexpr double kMinimumForceDuration = 0.001;
inline constexpr double kForceEpsilon = 0.01;

// The device gain: the absolute force gain of the device, at most 1.
double DeviceGain(const DEVICE& device);
// Seconds as the device's microseconds, kept within 0..4294967295.
std::uint32_t Microseconds(double seconds);
// A force in device units (10000 full), truncated, kept within -10000..10000.
int DeviceForce(double force);

class SPRING {
public:
    void Create(DEVICE& device, double stiffnessX, double stiffnessY, double offsetX, double offsetY);
    // Stores the parameters and sends them.
    void Update(double stiffnessX, double stiffnessY, double offsetX, double offsetY);
    // Sends the stored parameters again.
    void Resend() { Update(stiffnessX_, stiffnessY_, offsetX_, offsetY_); }
    void Release();

private:
    void Store(double stiffnessX, double stiffnessY, double offsetX, double offsetY);

    double offsetX_ = 0;
    double offsetY_ = 0;
    double stiffnessX_ = 0;
    double stiffnessY_ = 0;
    DEVICE* owner_ = nullptr;
    int effect_ = -1;
    bool firstUpdate_ = true;
};

class SLOW_FORCES {
public:
    void Create(DEVICE& device, double now);
    void Release();

    // Moves the force by (dx, dy) over `duration` seconds, from now.
    void AddRamp(double dx, double dy, double duration, double now, bool splittingX = false);
    void AddImpulse(const FORCE_POINT* points, int count, int id, double now, bool splittingX = false);
    void StopImpulse(int id, double now);
    void Reset(double x, double y, double duration, double now);
    void MarkBothAxes() { sendX_ = sendY_ = true; }
    // The per-frame step: advance, pass the breakpoints due, send what changed.
    void Step(double now);

private:
    struct SLOPE_END {
        double slopeX;
        double slopeY;
        double endTime;
    };
    struct IMPULSE_POINT {
        double x;
        double y;
        double time;  // when the point is reached
    };
    struct IMPULSE {
        int id;
        std::vector<IMPULSE_POINT> points;
        std::size_t cursor;
    };

    void PassBreakpoints(double now);
    void AdvanceImpulse(IMPULSE& impulse, double now);
    void MarkForRampForm();
    void SendAxis(int axis, double from, double to, double time);
    int CreateAxisEffect(int axis);
    double NextBreakpoint() const;

    double x_ = 0;
    double y_ = 0;
    double slopeX_ = 0;
    double slopeY_ = 0;
    double lastStep_ = 0;
    double nextBreakpoint_ = kNeverTime;
    std::list<SLOPE_END> ends_;
    std::list<IMPULSE> impulses_;
    bool sendX_ = false;
    bool sendY_ = false;
    DEVICE* owner_ = nullptr;
    int effects_[2] = {-1, -1};
    bool ramp_ = false;
    bool twin_ = false;
};

class VIBRATIONS {
public:
    static constexpr int kTypeCount = 5;

    // Makes the slot pools the description asks for ("nSin=1, nSq=4, nSawUp=1").
    void Create(DEVICE& device, const char* description);
    void Release();

    void Start(int type, int id, double magnitude, double offset, double frequency, double phase,
               double direction, double attackTime, double duration, double fadeTime, double now);
    void Stop(int type, int id, double fadeTime, double now);
    // Binds the requests to slots and sends what changed.
    void AssignAll(double now);
    // After activation: every slot with a magnitude starts again from now.
    void Restart(double now);

private:
    struct PARAMETERS {
        int type = 0;
        int id = INT_MIN;  // INT_MIN: a slot bound to no request
        double start = 0;
        double attackTime = 0;
        double duration = 0;
        double fadeTime = 0;
        double offset = 0;
        double attackLevel = 0;
        double magnitude = 0;
        double frequency = 0;
        double phase = 0;
        double direction = 0;
        double halfCycle = 180.0;
    };
    struct SLOT : PARAMETERS {
        int serial = 0;
        int effect = -1;
        bool applied = false;
    };

    void AssignRequest(PARAMETERS& request, double now);
    void Apply(SLOT& slot, double now);

    std::vector<SLOT> slots_[kTypeCount];
    std::vector<PARAMETERS> requests_[kTypeCount];
    DEVICE* owner_ = nullptr;
};

struct FORCE_FEEDBACK_STATE {
    DEVICE* device = nullptr;
    SPRING spring;
    SLOW_FORCES slow;
    VIBRATIONS vibrations;
};

}  // namespace PERIPHERALS
