#pragma once

// PARTICLE_SYSTEM_INSTANCE: one running particle system, built from an
// effect description (a static or bomb emitter per emitter, a particle
// stream or shock wave per stream). A copy shares the emitters and streams.
// Each frame it steps the emitters and the live streams to the game time
// and draws them in the system's local frame; world-coordinate streams are
// carried along by the change of the system's world matrix.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/maths/matrix.h"
#include "effects/particle_streams.h"

namespace EFFECTS {

// The game time the effects run on (the film's clock while one plays);
// the program installs its clock, the default is the game clock.
using EFFECT_CLOCK = std::uint32_t (*)();
void SetEffectClock(EFFECT_CLOCK clock);
std::int32_t EffectTime();

// The wind at a world point, per second; none by default.
using EFFECT_WIND = VECTOR3 (*)(const VECTOR3& point);
void SetEffectWind(EFFECT_WIND wind);

class PARTICLE_SYSTEM_INSTANCE {
public:
    PARTICLE_SYSTEM_INSTANCE(const VEX_PARTICLE_SYSTEM_PARAM& description, int smokeParameter);

    // One frame with the world matrix and its inverse; the render front-end's
    // world matrix is the system's.
    void Update(const MATRIX4& world, const MATRIX4& inverseWorld);
    int IsAlive() const;
    // The particles of all its streams, and the vertices their last draws
    // handed to the renderer.
    int LiveParticles() const;
    int LastVertexCount() const;
    // Milliseconds; -1 when some stream is endless.
    std::int32_t GetDuration() const;

    const std::vector<std::shared_ptr<ABSTRACT_STREAM>>& Streams() const { return streams_; }
    const std::vector<std::shared_ptr<ABSTRACT_EMITTER>>& Emitters() const { return emitters_; }
    bool HasWorldStreams() const { return hasWorldStreams_; }
    const MATRIX4& PreviousWorld() const { return previousWorld_; }

private:
    std::vector<std::shared_ptr<ABSTRACT_EMITTER>> emitters_;
    std::vector<std::shared_ptr<ABSTRACT_STREAM>> streams_;
    bool hasWorldStreams_ = false;
    bool firstUpdate_ = true;
    MATRIX4 previousWorld_ = MATRIX4::Identity;
};

}  // namespace EFFECTS
