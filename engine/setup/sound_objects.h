#pragma once

// The sounds a sound manager makes: plain sounds and positional (3D) sounds.
// The classes themselves are the silent kind: every operation does nothing.
// A sound device derives its own.

#include "core/maths/vector.h"
#include "core/runtime/referenceable.h"

class SOUND : public REFERENCEABLE {
public:
    virtual void Play(int loop) { (void)loop; }
    virtual void Stop() {}
    virtual int IsPlaying() const { return 0; }
    virtual void SetVolume(float volume) { (void)volume; }
};

class SOUND_3D : public SOUND {
public:
    // Position and facing (the source's front, not normalised), world units.
    virtual void SetPosition(const VECTOR3& position, const VECTOR3& facing) { (void)position, (void)facing; }
    virtual void SetVelocity(const VECTOR3& velocity) { (void)velocity; }
    // Inside and outside cone angles, degrees.
    virtual void SetConeAngles(float inside, float outside) { (void)inside, (void)outside; }
    virtual void SetDistances(float minimum, float maximum) { (void)minimum, (void)maximum; }
    // The float setting a duplicate takes over from its source (the
    // device's frequency, say); 0 for silent sounds.
    virtual float GetSetting() const { return 0.0f; }
    virtual void SetSetting(float value) { (void)value; }
};
