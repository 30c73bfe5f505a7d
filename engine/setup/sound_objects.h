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
    virtual void SetPosition(const VECTOR3& position) { (void)position; }
    virtual void SetVelocity(const VECTOR3& velocity) { (void)velocity; }
};
