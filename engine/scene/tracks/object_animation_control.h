#pragma once

// CONTROLLABLE_ANIMATION: how game code plays and poses recorded animations
// (object animations, mesh-modifier stacks). Local time here is the raw clock
// of a track, (engine now - base) x speed + offset, before range mapping.
// INTERSECT_VARIABLE_CONTROLLER marks controllers that move or hide their
// object, which the intersection controller then keeps out of static space.

#include <memory>

#include "core/base/engine_clock.h"
#include "core/runtime/period_controller.h"
#include "vfs/streams/streams.h"

class CONTROLLABLE_ANIMATION {
public:
    virtual ~CONTROLLABLE_ANIMATION() = default;
    virtual void SetKeepAlive(int keep) = 0;
    // Freezes at the local time: speed 0, offset = time.
    virtual void SetTime(double time) = 0;
    // Continues from the current local time at the speed.
    virtual void Play(float speed) = 0;
    // Stops at the current local time.
    virtual void Pause() = 0;
    virtual double GetStartTime() = 0;
    virtual double GetEndTime() = 0;
    virtual bool IsAtStart() = 0;
    virtual bool IsAtEnd() = 0;
    virtual double GetTime() = 0;
    virtual bool IsPlaying() = 0;
    virtual void SetEnabled(int enabled) = 0;
};

class INTERSECT_VARIABLE_CONTROLLER {
public:
    virtual ~INTERSECT_VARIABLE_CONTROLLER() = default;
};

// The clock operations on one track.
namespace TRACK_CLOCK {

inline constexpr double kEpsilon = 0.00001;

inline double LocalTime(const PERIOD_CONTROLLER& track) {
    return (g_EngineClock.time - track.startTime) * track.speed + track.offset;
}
inline void SetTime(PERIOD_CONTROLLER& track, double time) {
    track.speed = 0;
    track.offset = time;
}
inline void Play(PERIOD_CONTROLLER& track, float speed) {
    track.offset = LocalTime(track);
    track.startTime = g_EngineClock.time;
    track.speed = speed;
}
inline void Pause(PERIOD_CONTROLLER& track) {
    track.offset = LocalTime(track);
    track.speed = 0;
}
inline bool IsAtStart(const PERIOD_CONTROLLER& track) {
    return LocalTime(track) < track.t0 + kEpsilon;
}
inline bool IsAtEnd(const PERIOD_CONTROLLER& track) {
    return LocalTime(track) > track.t1 - kEpsilon;
}
inline bool IsPlaying(const PERIOD_CONTROLLER& track) {
    return track.speed >= kEpsilon || track.speed <= -kEpsilon;
}

}  // namespace TRACK_CLOCK

// A clone of a key track (its clock restarted), or null.
template <class T>
std::unique_ptr<T> CloneTrack(const T* track) {
    return std::unique_ptr<T>(track ? static_cast<T*>(track->Clone()) : nullptr);
}

// A key track read from the stream (letters, count, keys).
template <class T>
std::unique_ptr<T> ReadTrack(VFS::ISTREAM& stream) {
    auto track = std::make_unique<T>();
    track->ReadKeys(stream);
    return track;
}
