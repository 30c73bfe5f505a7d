/*
 * Builds a running particle system from its description and, once a frame, updates its emitters,
 * then updates and draws its live streams. All that the emitters and streams receive is first
 * brought into the system's local frame: wind and gravity per 40 ms step, the camera's axes as
 * plain directions. Streams refer to emitters by index, so the emitter list keeps the order of the
 * description. Clock and wind are hooks shared by all systems.
 */
#include "effects/particle_system.h"

#include "base/events/game_clock.h"
#include "render/frontend/render_frontend.h"

namespace EFFECTS {

namespace {

// Null stands for the game clock here, and for still air in the wind hook below.
EFFECT_CLOCK g_clock = nullptr;
EFFECT_WIND g_wind = nullptr;

VECTOR3 Minus(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x - b.x, a.y - b.y, a.z - b.z};
}

// A vector of the world frame in the local frame of the inverse.
VECTOR3 ToLocal(const VECTOR3& v, const MATRIX4& inverse) {
    // Subtracting the image of the origin cancels the inverse's translation, so directions are
    // turned but not shifted. With a translation of 5 along x and no turn, (1,0,0) gives 6 - 5 = 1
    // again.
    return Minus(TransformPoint(v, inverse), TransformPoint(VECTOR3{0, 0, 0}, inverse));
}

}  // namespace

void SetEffectClock(EFFECT_CLOCK clock) {
    g_clock = clock;
}

std::int32_t EffectTime() {
    return static_cast<std::int32_t>(g_clock != nullptr ? g_clock() : GAME::GAME_TIME::Now());
}

void SetEffectWind(EFFECT_WIND wind) {
    g_wind = wind;
}

PARTICLE_SYSTEM_INSTANCE::PARTICLE_SYSTEM_INSTANCE(const VEX_PARTICLE_SYSTEM_PARAM& d, int smokeParameter) {
    // The reader has checked every reference; a description built in code
    // that names a missing record gets a static emitter or no stream.
    for (const EMITTER& emitter : d.emitters) {
        // Pattern numbers count from 1. Each record adds exactly one emitter, even when its
        // pattern is missing, or the streams' emitter numbers would slip.
        const std::size_t pattern = static_cast<std::size_t>(emitter.pattern - 1);
        if (emitter.pattern >= 1 && pattern < d.emitterPatterns.size() &&
            d.emitterPatterns[pattern].type == 1)
            emitters_.push_back(std::make_shared<BOMB_EMITTER>(d.emitterPatterns[pattern]));
        else
            emitters_.push_back(std::make_shared<STATIC_EMITTER>());
    }
    for (const STREAM& stream : d.streams) {
        const std::size_t pattern = static_cast<std::size_t>(stream.pattern - 1);
        const int emitter = stream.emitter - 1;
        // Update indexes the emitters without a check, so a stream with a bad reference is dropped
        // here.
        if (stream.pattern < 1 || pattern >= d.streamPatterns.size() || emitter < 0 ||
            static_cast<std::size_t>(emitter) >= emitters_.size())
            continue;
        const STREAM_PATTERN& p = d.streamPatterns[pattern];
        if (p.localCoordinates == 0)
            hasWorldStreams_ = true;
        if (p.streamType == 1)
            streams_.push_back(std::make_shared<SHOCKWAVE_STREAM>(p, emitter));
        else
            streams_.push_back(std::make_shared<PARTICLES_STREAM>(p, emitter, smokeParameter));
    }
}

void PARTICLE_SYSTEM_INSTANCE::Update(const MATRIX4& world, const MATRIX4& inverse) {
    const VECTOR3 position{world.m[3][0], world.m[3][1], world.m[3][2]};
    const VECTOR3 wind = g_wind != nullptr ? g_wind(position) : VECTOR3{0, 0, 0};
    const VECTOR3 windStep = ToLocal(VECTOR3{wind.x * 0.04f, wind.y * 0.04f, wind.z * 0.04f}, inverse);
    MATRIX4 inverseView;
    MatrixInverse(inverseView, RENDER::GetViewMatrix());
    // Camera space to world, then world to local; the order matters.
    const MATRIX4 camera = MultiplyMatrices(inverseView, inverse);
    const VECTOR3 cameraOrigin{camera.m[3][0], camera.m[3][1], camera.m[3][2]};
    const VECTOR3 up = Minus(TransformPoint(VECTOR3{0, 1, 0}, camera), cameraOrigin);
    const VECTOR3 right = Minus(TransformPoint(VECTOR3{1, 0, 0}, camera), cameraOrigin);
    VECTOR3 gravity = ToLocal(VECTOR3{0, 0, -9.81f}, inverse);
    // 625 is 25 squared: per-second acceleration becomes velocity change in units per step, at 25
    // steps a second.
    gravity = VECTOR3{gravity.x / 625.0f, gravity.y / 625.0f, gravity.z / 625.0f};
    const std::int32_t now = EffectTime();
    MATRIX4 moveAll = MATRIX4::Identity, moveRotation = MATRIX4::Identity;
    if (hasWorldStreams_ && !firstUpdate_) {
        // Out through the old world matrix and back through the new inverse, a particle keeps its
        // world place while the system moves. If the system goes from x = 10 to 13 unturned, local
        // 2 is world 12 and becomes local -1.
        moveAll = MultiplyMatrices(previousWorld_, inverse);
        MATRIX4 turned = previousWorld_;
        // With the new position in the old orientation the translations cancel, leaving only the
        // turn.
        turned.m[3][0] = world.m[3][0], turned.m[3][1] = world.m[3][1], turned.m[3][2] = world.m[3][2];
        moveRotation = MultiplyMatrices(turned, inverse);
    }
    // Emitters go first, so streams read this frame's positions.
    for (const auto& emitter : emitters_) emitter->Update(now, position, windStep, gravity);
    const int fog = RENDER::IsFogEnabled();
    RENDER::EnableFog(0);
    for (const auto& stream : streams_) {
        if (stream->IsAlive() == 0)
            continue;
        const ABSTRACT_EMITTER& emitter = *emitters_[static_cast<std::size_t>(stream->GetEmitterIndex())];
        stream->Update(now, moveAll, moveRotation, emitter.GetPosition(), windStep, gravity);
        stream->Render(up, right);
    }
    RENDER::EnableFog(fog);
    if (hasWorldStreams_) {
        previousWorld_ = world;
        firstUpdate_ = false;
    }
}

int PARTICLE_SYSTEM_INSTANCE::IsAlive() const {
    for (const auto& stream : streams_)
        if (stream->IsAlive() != 0)
            return 1;
    return 0;
}

int PARTICLE_SYSTEM_INSTANCE::LiveParticles() const {
    int count = 0;
    for (const auto& stream : streams_) count += stream->LiveParticles();
    return count;
}

int PARTICLE_SYSTEM_INSTANCE::LastVertexCount() const {
    int count = 0;
    for (const auto& stream : streams_) count += stream->LastVertexCount();
    return count;
}

std::int32_t PARTICLE_SYSTEM_INSTANCE::GetDuration() const {
    std::int32_t longest = 0;
    for (const auto& stream : streams_) {
        const std::int32_t d = stream->GetDuration();
        // One endless stream makes the whole system endless. Otherwise the longest counts: 500 and
        // 1200 give 1200, and no streams give 0.
        if (d < 0)
            return -1;
        longest = std::max(longest, d);
    }
    return longest;
}

}  // namespace EFFECTS
