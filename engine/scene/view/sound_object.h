#pragma once

// RSOUND: a positional sound hung on a scene object. It keeps its 3D source
// at the object's world position and facing, with a velocity from the
// object's motion between frames; it starts the source when shown, stops it
// when hidden, and notices when a source that plays once has finished.
// Before it places its source it puts the sound layer's listener at its
// scene's camera, so it is heard from there. Read from "RSOUND6" records
// (25 bytes).
//
// States: 3 start pending -> (PrepareDraw) 1 playing -> (played out or
// hidden) 0 stopped -> (shown) 3.

#include "core/runtime/referenceable.h"
#include "scene/objects/render_object.h"
#include "setup/sound_objects.h"

class RSOUND : public ROBJECT {
public:
    enum STATE { STOPPED = 0, PLAYING = 1, START_PENDING = 3 };

    // Default fields, last time = engine clock, state start pending.
    RSOUND(const CORE::STRING& objectName, int mode);
    // Stops the source, then releases it.
    ~RSOUND() override;

    void PrepareDraw(int* wantsRender) override;
    ROBJECT* Clone() const override;
    void UpdateHidden() override { SetHidden(IsHiddenItself()); }
    void SetHidden(bool hidden) override;
    const CORE::STRING& GetTypeName() const override;

    void Play(int mode);
    void Stop();
    // Replaces the source by a new one of the path (VFS::OpeningException
    // when it cannot be opened) and hands it the cone, distances and volume.
    void SetSample(const CORE::STRING& path);

    float volume = 1.0f;
    float minDistance = 10.0f;
    float maxDistance = 5000.0f;
    float coneInside = 360.0f;
    float coneOutside = 360.0f;
    int playMode = 0;
    GCPTR<SOUND_3D> source;
    VECTOR3 lastPosition{0, 0, 0};
    double lastTime = 0;
    int state = START_PENDING;

protected:
    RSOUND(const RSOUND& other);

private:
    VECTOR3 WorldPosition() const {
        return VECTOR3{worldMatrix.m[3][0], worldMatrix.m[3][1], worldMatrix.m[3][2]};
    }
    VECTOR3 Facing() const { return VECTOR3{worldMatrix.m[2][0], worldMatrix.m[2][1], worldMatrix.m[2][2]}; }
};
