/*
 * Turns queued bursts into small random triangles, moves them in fixed steps and draws the live
 * ones as one vertex list. Render runs Update and goes on to Draw only while something is alive.
 * Update empties the queue into the ring of slots, adjusts the fragments to the object's change of
 * matrix and then steps them. live_ must equal the number of slots whose alive flag is set,
 * because the idle shortcut in Update and the vertex loop both rely on it. fresh_ stays true until
 * the first Draw, and until then the step clock is held at the present time.
 */
#include "effects/debris_system.h"

#include <cmath>
#include <cstring>

#include "base/small_utilities.h"
#include "effects/particle_system.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/standard_material.h"
#include "scene/objects/scene_object.h"

namespace EFFECTS {

namespace {

// Named so that the unity build keeps them apart from other files' helpers.
namespace DEBRIS_MATHS {

constexpr float kTiny = 0.00001f;
constexpr float kPi = 3.14159265358979f;
// Three corners for each slot, 3072 in all, so a full ring fits the buffer.
constexpr int kVertices = 3 * VEX_DEBRIS_SYSTEM::kSlots;
// One step's gravity: 9.81 times (20 ms) squared.
constexpr float kStepSquared = 0.0004f;

float Uniform() {
    return static_cast<float>(GAME::TABLE_RANDOM::Next()) * (1.0f / 2147483648.0f);
}

VECTOR3 Minus(const VECTOR3& p, const VECTOR3& q) {
    return VECTOR3{p.x - q.x, p.y - q.y, p.z - q.z};
}

VECTOR3 Plus(const VECTOR3& p, const VECTOR3& q) {
    return VECTOR3{p.x + q.x, p.y + q.y, p.z + q.z};
}

float Squared(const VECTOR3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

VECTOR3 Cross(const VECTOR3& p, const VECTOR3& q) {
    return VECTOR3{p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}

// A vector shorter than kTiny comes back unchanged, which avoids a division by zero; the result is
// then not of unit length.
VECTOR3 Normalised(const VECTOR3& v) {
    const float l = std::sqrt(Squared(v));
    return l >= kTiny ? VECTOR3{v.x / l, v.y / l, v.z / l} : v;
}

VECTOR3 Point(const VECTOR3& v, const MATRIX4& m) {
    VECTOR3 out;
    TransformPoint(out, v, m);
    return out;
}

VECTOR3 Turned(const VECTOR3& v, const MATRIX4& m) {
    VECTOR3 out;
    TransformByMatrix3(out, v, m);
    return out;
}

void Move(VEX_DEBRIS_SYSTEM::PARTICLE& p, const MATRIX4& m) {
    p.a = Point(p.a, m);
    p.b = Point(p.b, m);
    p.c = Point(p.c, m);
    p.normal = Turned(p.normal, m);
}

void Shift(VEX_DEBRIS_SYSTEM::PARTICLE& p, const VECTOR3& by) {
    p.a = Plus(p.a, by);
    p.b = Plus(p.b, by);
    p.c = Plus(p.c, by);
}

}  // namespace DEBRIS_MATHS

}  // namespace

// ---- VEX_DEBRIS_SYSTEM ----

VEX_DEBRIS_SYSTEM::VEX_DEBRIS_SYSTEM(const VEX_DEBRIS_SYSTEM& other)
    : particles_(other.particles_),
      live_(other.live_),
      ring_(other.ring_),
      restartClock_(other.restartClock_),
      bursts_(other.bursts_),
      shader_(other.shader_ ? other.shader_->Clone() : nullptr),
      geometric_(other.geometric_),
      buffer_(other.buffer_),
      scratch_(other.scratch_),
      previousWorld_(other.previousWorld_),
      lastStep_(other.lastStep_),
      fresh_(other.fresh_) {}

VEX_DEBRIS_SYSTEM::~VEX_DEBRIS_SYSTEM() = default;

// Only queues, since spawning needs the inverse matrix and the time that Update has. Room grows
// from 16 by doubling, and Update's clear() keeps it for later bursts.
void VEX_DEBRIS_SYSTEM::AddBurst(float size, int count, float speed, float drag, std::int32_t shortestLife,
                                 std::int32_t longestLife, const VECTOR3& origin, int transform) {
    if (bursts_.size() == bursts_.capacity())
        bursts_.reserve(bursts_.empty() ? 16 : 2 * bursts_.size());
    ORG_INFO burst;
    burst.origin = origin;
    burst.transform = transform;
    burst.size = size;
    burst.count = count;
    burst.speed = speed;
    burst.drag = drag;
    burst.shortestLife = shortestLife;
    burst.longestLife = longestLife;
    bursts_.push_back(burst);
}

// The slots keep their old contents and only lose their alive flag. Queued bursts are untouched
// and still spawn at the next Update.
void VEX_DEBRIS_SYSTEM::RemoveAll() {
    for (PARTICLE& p : particles_) p.alive = 0;
    live_ = 0;
    ring_ = 0;
    restartClock_ = true;
}

// Needs particles_ at its full size, as the slot is indexed without a check. A non-zero transform
// brings the origin from the world into the object's frame; otherwise it is used as it is.
void VEX_DEBRIS_SYSTEM::Spawn(const ORG_INFO& burst, const MATRIX4& inverseWorld, std::int32_t now) {
    const float h = burst.size * 0.5f;
    const VECTOR3 offset =
        burst.transform != 0 ? DEBRIS_MATHS::Point(burst.origin, inverseWorld) : burst.origin;
    for (int attempt = 0; attempt < burst.count; ++attempt) {
        float v[9];
        // Each coordinate falls between -h and h, so the corners lie in a cube as wide as the
        // burst's size.
        for (float& value : v) value = -h + DEBRIS_MATHS::Uniform() * 2.0f * h;
        const VECTOR3 a{v[0], v[1], v[2]}, b{v[3], v[4], v[5]}, c{v[6], v[7], v[8]};
        const VECTOR3 ab = DEBRIS_MATHS::Minus(b, a), ac = DEBRIS_MATHS::Minus(c, a);
        // Drops triangles with a very short edge. For size 0.35, h is 0.175 and the squared edge
        // must exceed 0.00175, a length of about 0.042. A dropped attempt is not repeated, so a
        // burst may give fewer fragments than its count.
        if (DEBRIS_MATHS::Squared(ab) <= 0.01f * h || DEBRIS_MATHS::Squared(ac) <= 0.01f * h)
            continue;
        const VECTOR3 cross = DEBRIS_MATHS::Cross(DEBRIS_MATHS::Normalised(ab), DEBRIS_MATHS::Normalised(ac));
        // The cross product of two unit edges is as long as the sine of their angle, so this drops
        // slivers with a sine of 0.01 or less.
        if (DEBRIS_MATHS::Squared(cross) <= 0.0001f)
            continue;
        // The ring position is the slot written longest ago, so when the ring is full a new
        // fragment replaces the oldest one, even if it still lives.
        PARTICLE& slot = particles_[static_cast<std::size_t>(ring_)];
        const bool wasAlive = slot.alive != 0;
        slot.a = DEBRIS_MATHS::Plus(a, offset);
        slot.b = DEBRIS_MATHS::Plus(b, offset);
        slot.c = DEBRIS_MATHS::Plus(c, offset);
        slot.alive = 1;
        slot.deathTime = now + GAME::TABLE_RANDOM::Range(burst.shortestLife, burst.longestLife);
        slot.normal = DEBRIS_MATHS::Normalised(cross);
        const float azimuth = DEBRIS_MATHS::Uniform() * 2.0f * DEBRIS_MATHS::kPi;
        // Runs from straight up to straight down; with the azimuth it covers all directions around
        // the hit.
        const float elevation = DEBRIS_MATHS::kPi / 2.0f - DEBRIS_MATHS::Uniform() * DEBRIS_MATHS::kPi;
        const float speed = DEBRIS_MATHS::Uniform() * burst.speed;
        slot.velocity = VECTOR3{std::cos(elevation) * std::sin(azimuth) * speed,
                                std::cos(elevation) * std::cos(azimuth) * speed, std::sin(elevation) * speed};
        slot.drag = burst.drag;
        // Replacing a living fragment leaves the count as it was.
        live_ += wasAlive ? 0 : 1;
        ring_ = (ring_ + 1) % kSlots;
    }
}

// Keeps the live fragments where they are in the world while the object
// moved from the previous world matrix to this one. Over several steps the
// turn is applied at once and the move spread over the steps (the shift).
void VEX_DEBRIS_SYSTEM::Compensate(const MATRIX4& world, const MATRIX4& inverseWorld, int steps,
                                   VECTOR3& shift) {
    MATRIX4 change;
    // Points are row vectors: the previous world matrix takes a fragment to the world, and the new
    // inverse brings it into the present frame.
    MatrixMultiply(change, previousWorld_, inverseWorld);
    MATRIX4 applied = change;
    if (steps > 1) {
        // The old turn at the new position: its product with the inverse has no translation left,
        // so only the turn is applied here.
        MATRIX4 turned = previousWorld_;
        turned.m[3][0] = world.m[3][0], turned.m[3][1] = world.m[3][1], turned.m[3][2] = world.m[3][2];
        MatrixMultiply(applied, turned, inverseWorld);
        const float n = static_cast<float>(steps);
        // Update adds this once in each step. A change of 6 units over 3 steps gives 2 a step.
        shift = VECTOR3{change.m[3][0] / n, change.m[3][1] / n, change.m[3][2] / n};
    }
    for (PARTICLE& p : particles_)
        if (p.alive != 0)
            DEBRIS_MATHS::Move(p, applied);
}

bool VEX_DEBRIS_SYSTEM::Update(const MATRIX4& world, const MATRIX4& inverseWorld) {
    const std::int32_t now = EffectTime();
    // Must come before Spawn, which writes into the slots.
    if (particles_.size() != static_cast<std::size_t>(kSlots))
        particles_.resize(kSlots);
    // Without this, the first fragments after RemoveAll would be stepped through all the time that
    // passed since the last step.
    if (restartClock_ && !bursts_.empty()) {
        lastStep_ = now;
        restartClock_ = false;
    }
    for (const ORG_INFO& burst : bursts_) Spawn(burst, inverseWorld, now);
    bursts_.clear();
    int steps = 1;
    if (fresh_) {
        // No time is owed yet, so the loop below does not run, and steps stays 1 to enter the
        // block without compensation.
        lastStep_ = now;
    } else {
        steps = (now - lastStep_) / kStepMs;
    }
    if (steps >= 1) {
        VECTOR3 shift{0, 0, 0};
        if (!fresh_)
            Compensate(world, inverseWorld, steps, shift);
        const bool shifting = steps > 1 && !fresh_;
        // The difference of two transformed points cancels the translation and leaves the world's
        // downward pull as a direction in the object's frame.
        const VECTOR3 g = DEBRIS_MATHS::Minus(DEBRIS_MATHS::Point(VECTOR3{0, 0, -9.81f}, inverseWorld),
                                              DEBRIS_MATHS::Point(VECTOR3{0, 0, 0}, inverseWorld));
        const VECTOR3 gravity{g.x * DEBRIS_MATHS::kStepSquared, g.y * DEBRIS_MATHS::kStepSquared,
                              g.z * DEBRIS_MATHS::kStepSquared};
        // With nothing alive the steps only move the clock.
        if (live_ == 0 && now - lastStep_ >= kStepMs)
            lastStep_ += (now - lastStep_) / kStepMs * kStepMs;
        // Only whole steps are taken and the rest is carried over: 50 ms owed gives two steps and
        // leaves 10 ms for a later frame.
        while (now - lastStep_ >= kStepMs) {
            for (PARTICLE& p : particles_) {
                if (p.alive == 0)
                    continue;
                if (shifting)
                    DEBRIS_MATHS::Shift(p, shift);
                // Tested against the frame's time and not the step's, so during a catch-up an
                // expired fragment goes in the first step.
                if (now - p.deathTime >= 0) {
                    p.alive = 0;
                    --live_;
                    continue;
                }
                // Drag comes first, then gravity, then the move. In an unscaled frame gravity adds
                // 0.003924 units a step, so with a drag of 0.94 the fall levels off near 0.003924
                // / 0.06 = 0.0654 units a step.
                p.velocity = VECTOR3{p.velocity.x * p.drag + gravity.x, p.velocity.y * p.drag + gravity.y,
                                     p.velocity.z * p.drag + gravity.z};
                DEBRIS_MATHS::Shift(p, p.velocity);
            }
            lastStep_ += kStepMs;
        }
    }
    previousWorld_ = world;
    return live_ > 0;
}

// With no renderer the pointers stay null, and BuildVertices and Draw check them before use.
void VEX_DEBRIS_SYSTEM::CreateVertexBuffer() {
    if (RENDER::GetInterface() == nullptr)
        return;
    RENDER::VERTEX_FORMAT format;
    format.bytes[0] = kStride;
    format.SetGroup(16, 12, 2);  // the normal: three floats after the position
    geometric_ = new RENDER::GEOMETRIC(nullptr, 1);
    buffer_ = geometric_->CreateVertexBuffer(RENDER::PRIMITIVE_TRIANGLE_LIST, format, DEBRIS_MATHS::kVertices,
                                             1, 0);
    if (buffer_)
        buffer_->SetPrimitiveKind(RENDER::PRIMITIVE_TRIANGLE_LIST);
}

void SetDebrisMaterial(RENDER::SHADER& shader) {
    // A shader of another kind is left as it is.
    auto* standard = dynamic_cast<RENDER::SHADER_STANDARD*>(&shader);
    if (standard == nullptr)
        return;
    RENDER::SHADER_STANDARD::MATERIAL& m = standard->material;
    const float colours[3][4] = {{0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}};
    std::memcpy(m.colors, colours, sizeof colours);
    m.firstLevel = 0.0f;
    m.power = 0.0f;
    // The corners are random, so either face of a triangle may turn to the camera.
    m.twoSided = 1;
    m.transparencyMode = 0;
    m.shadingLetter = 80;
    m.secondShading = 2;
    m.diffuseAlphaMode = 0;
    m.alphaTest = 0;
    m.value1 = 0.0f;
    m.alphaReference = 0.5f;
    // Called last, so that the shader is told of the finished material.
    standard->OnMaterialChanged(m, 1);
}

void VEX_DEBRIS_SYSTEM::CreateShader() {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return;
    shader_ = renderer->CreateShader("STANDARD", nullptr);
    if (shader_)
        SetDebrisMaterial(*shader_);
}

// Packs the live fragments into scratch_ first and copies them to the buffer in one go. The
// scratch memory is sized once for all slots, 3072 * 24 / 4 = 18432 floats.
void VEX_DEBRIS_SYSTEM::BuildVertices() {
    const std::size_t floats = static_cast<std::size_t>(DEBRIS_MATHS::kVertices) * kStride / sizeof(float);
    if (scratch_.size() < floats)
        scratch_.assign(floats, 0.0f);
    float* out = scratch_.data();
    int written = 0;
    for (const PARTICLE& p : particles_) {
        // Once all the live ones are found the remaining slots need no look.
        if (written == live_)
            break;
        if (p.alive == 0)
            continue;
        // All three corners share the one normal, which shades the triangle flat.
        for (const VECTOR3* v : {&p.a, &p.b, &p.c}) {
            const float vertex[6] = {v->x, v->y, v->z, p.normal.x, p.normal.y, p.normal.z};
            std::memcpy(out, vertex, sizeof vertex);
            out += 6;
        }
        ++written;
    }
    verticesDrawn_ = 3 * written;
    if (!buffer_)
        return;
    buffer_->SetCount(verticesDrawn_);
    if (void* locked = buffer_->Lock(1)) {
        // Copies only the part in use: 5 fragments make 15 vertices, or 360 bytes.
        std::memcpy(locked, scratch_.data(), static_cast<std::size_t>(verticesDrawn_) * kStride);
        buffer_->Unlock();
    }
}

void VEX_DEBRIS_SYSTEM::Draw() {
    if (fresh_) {
        CreateVertexBuffer();
        CreateShader();
        // Creation is tried once only; clearing the flag also lets Update start stepping.
        fresh_ = false;
    }
    BuildVertices();
    if (geometric_ && shader_)
        geometric_->Render(shader_.Get());
}

// ---- VEX_R_DEBRIS_SYSTEM ----

VEX_R_DEBRIS_SYSTEM::VEX_R_DEBRIS_SYSTEM() : ROBJECT("Debris") {}
VEX_R_DEBRIS_SYSTEM::~VEX_R_DEBRIS_SYSTEM() = default;

// Each copy owns a system of its own, so stepping one does not move the fragments of the other; a
// missing system stays missing.
VEX_R_DEBRIS_SYSTEM::VEX_R_DEBRIS_SYSTEM(const VEX_R_DEBRIS_SYSTEM& other)
    : ROBJECT(other),
      system_(other.system_ ? std::make_unique<VEX_DEBRIS_SYSTEM>(*other.system_) : nullptr) {}

ROBJECT* VEX_R_DEBRIS_SYSTEM::Clone() const {
    return new VEX_R_DEBRIS_SYSTEM(*this);
}

const CORE::STRING& VEX_R_DEBRIS_SYSTEM::GetTypeName() const {
    static const CORE::STRING name("VEX_R_DS");
    return name;
}

// Simulation runs from here, so bursts wait in the queue and the clock stands still while the
// object is not rendered.
void VEX_R_DEBRIS_SYSTEM::Render() {
    if (!system_)
        return;
    // The inverse is kept until the scene recomputes the world matrix.
    if (secondCacheFlag == 0) {
        MatrixInverse(thirdMatrix, worldMatrix);
        secondCacheFlag = 1;
    }
    if (system_->Update(worldMatrix, thirdMatrix)) {
        // The vertices are in the object's frame, so its matrix must be set before Draw.
        RENDER::SetWorldMatrix(worldMatrix);
        system_->Draw();
    }
}

// The cast gives null both for an object without a render object and for one of another type, so
// callers need a single check.
VEX_DEBRIS_SYSTEM* DebrisSystemOf(const OBJECT& object) {
    const auto* render = dynamic_cast<const VEX_R_DEBRIS_SYSTEM*>(object.robject);
    return render != nullptr ? render->System() : nullptr;
}

}  // namespace EFFECTS
