/*
 * Carries a ship's wake from its parameter record to drawn vertices. SHIP_TRAIL_OWNER::Place sets
 * the scene object's matrix and opens the trail for stepping; R_SHIP_TRAIL::Render then calls
 * Update with the world matrix and its inverse, and Draw when Update returns true. Points are
 * stored in the object's current frame, so Update re-expresses them after the object has moved,
 * ages them, drops a new one once enough distance has built up, and rebuilds the vertices. The
 * first Update that gets through only sets up two coincident points and draws nothing. One tint
 * callback is shared by all wakes.
 */
#include "effects/ship_trail.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/particle_system.h"
#include "effects/stream_drawing.h"
#include "render/frontend/render_frontend.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"
#include "world/small_map_render.h"
#include "world/world_queries.h"

namespace EFFECTS {

namespace {

constexpr const char* kWave = "objects/effects/ship_trails/wave.bmp";
constexpr const char* kWaveAlpha = "objects/effects/ship_trails/a_wave.bmp";
constexpr int kSegmentVertices = 24;

// Returns a reference to the static pointer, so that SetWakeTint writes the same variable WakeTint
// reads. A null pointer means white.
std::uint32_t (*&Tint())() {
    static std::uint32_t (*tint)() = nullptr;
    return tint;
}

// Assembles the bits from single bytes, so neither the alignment of b nor the byte order of the
// machine matters; memcpy then reinterprets them without breaking the aliasing rules.
float ReadFloat(const std::uint8_t* b) {
    std::uint32_t u = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    float f = 0.0f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

std::int32_t ReadInt(const std::uint8_t* b) {
    const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                            static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return static_cast<std::int32_t>(u);
}

// Game times wrap: sums and differences in unsigned 32 bits, read as signed.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
// The signed result orders two times even across the wrap, as long as they lie less than 2^31
// apart: a now just past the wrap minus a death just before it is a small positive number.
std::int32_t Minus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

VECTOR3 Add(const VECTOR3& a, const VECTOR3& b, float k) {
    return VECTOR3{a.x + b.x * k, a.y + b.y * k, a.z + b.z * k};
}

}  // namespace

void SetWakeTint(std::uint32_t (*tint)()) {
    Tint() = tint;
}

std::uint32_t WakeTint() {
    return Tint() != nullptr ? Tint()() : 0xFFFFFFFFu;
}

// Parses into a local record first, so out keeps its old contents when false is returned.
bool SHIP_TRAIL::PARAMS::Read(const std::uint8_t* bytes, std::size_t size, PARAMS& out) {
    if (bytes == nullptr || size != 28)
        return false;
    PARAMS p;
    p.width = ReadFloat(bytes), p.unused = ReadInt(bytes + 4);
    p.life = ReadInt(bytes + 8), p.fade = ReadInt(bytes + 12);
    p.sternOffset = ReadFloat(bytes + 16), p.spread = ReadFloat(bytes + 20);
    p.referenceSpeed = ReadFloat(bytes + 24);
    // A zero life or a zero fade is accepted, but not both. The sum is taken in 64 bits because
    // two large 32-bit values would overflow. referenceSpeed must be positive because Advance
    // divides by it.
    const bool usable = std::isfinite(p.width) && p.width > 0.0f && p.life >= 0 && p.fade >= 0 &&
                        p.life + static_cast<std::int64_t>(p.fade) > 0 && std::isfinite(p.sternOffset) &&
                        std::isfinite(p.spread) && std::isfinite(p.referenceSpeed) && p.referenceSpeed > 0.0f;
    if (usable)
        out = p;
    return usable;
}

SHIP_TRAIL::SHIP_TRAIL(const PARAMS& p, float speedMult, int capacity)
    : capacity_(std::clamp(capacity, 0, kCapacity)),
      width_(p.width),
      halfWidth_(p.width * 0.5f),
      life_(p.life),
      fade_(p.fade),
      sternOffset_(p.sternOffset),
      spread_(p.spread),
      referenceSpeed_(p.referenceSpeed) {
    // A factor of 2 turns a life of 3000 into 1500 and doubles the reference speed; a factor of 1
    // or less changes nothing. The casts truncate, so a short fade can become 0, which Start and
    // Advance have to cope with.
    if (speedMult > 1.0f) {
        life_ = static_cast<std::int32_t>(static_cast<float>(life_) / speedMult);
        fade_ = static_cast<std::int32_t>(static_cast<float>(fade_) / speedMult);
        referenceSpeed_ *= speedMult;
    }
}

SHIP_TRAIL::SHIP_TRAIL(const SHIP_TRAIL& other)
    : capacity_(other.capacity_),
      width_(other.width_),
      halfWidth_(other.halfWidth_),
      life_(other.life_),
      fade_(other.fade_),
      sternOffset_(other.sternOffset_),
      spread_(other.spread_),
      referenceSpeed_(other.referenceSpeed_),
      lastTime_(other.lastTime_),
      spreadRate_(other.spreadRate_),
      fresh_(other.fresh_),
      moved_(other.moved_),
      previousWorld_(other.previousWorld_),
      fading_(other.fading_),
      frozen_(other.frozen_),
      points_(other.points_),
      distance_(other.distance_),
      v_(other.v_) {}

// Defined here because the header only forward-declares STREAM_DRAWING, and unique_ptr needs the
// complete type to delete it.
SHIP_TRAIL::~SHIP_TRAIL() = default;

// A new point at the stern: +y is forward in the wake's frame, so the stern lies at negative y.
// Side and spread keep their defaults, that is straight across and not widened.
SHIP_TRAIL::TRAIL_DATA SHIP_TRAIL::Head(std::int32_t now) const {
    TRAIL_DATA head;
    head.position = VECTOR3{0.0f, -sternOffset_, 0.0f};
    head.born = now;
    head.fadeStart = Plus(now, life_);
    head.death = Plus(head.fadeStart, fade_);
    head.colour = 0xFF000000u;
    return head;
}

void SHIP_TRAIL::Start(std::int32_t now) {
    lastTime_ = now;
    v_ = 1.0f;
    TRAIL_DATA head = Head(now);
    // Both starting points are marked fading, so BuildGeometry skips the segment between them and
    // the wake's far end begins transparent.
    head.fading = 1;
    points_.assign(2, head);
    distance_ = 0.0f;
    // A point moving at the reference speed for its whole lifetime gains spread_ in total. With
    // spread 4, life 3000 and fade 1000 the rate is 0.001. The lower bound of 1 prevents a
    // division by zero when both times were truncated to 0.
    spreadRate_ = spread_ / std::max(static_cast<float>(life_) + static_cast<float>(fade_), 1.0f);
    // Without a render interface the points are still stepped and the vertices still built; Draw
    // just finds no drawing.
    if (RENDER::GetInterface() != nullptr && drawing_ == nullptr)
        drawing_ = std::make_unique<STREAM_DRAWING>(kWave, kWaveAlpha, std::max(capacity_, 1), 0);
}

void SHIP_TRAIL::Advance(const MATRIX4& step, float moved, std::int32_t dt, std::int32_t now) {
    if (points_.size() >= 2) {
        // With five points of which the first three are dead, alive is 3 and drop is 2: the third
        // stays as the transparent end of the segment to the first living point. With all five
        // dead, drop is cut from 4 to 3.
        std::size_t alive = 0;
        while (alive < points_.size() && Minus(now, points_[alive].death) >= 0) ++alive;
        // The dead points before the first alive one go, but for the last
        // of them; two points always stay.
        std::size_t drop = alive > 0 ? alive - 1 : 0;
        drop = std::min(drop, points_.size() - 2);
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    // A clock that stands still or runs backwards counts as speed 0, which also avoids dividing by
    // zero.
    const float speed = dt > 0 ? 3600.0f / static_cast<float>(dt) * moved : 0.0f;
    const float ratio = speed / referenceSpeed_;
    for (TRAIL_DATA& p : points_) {
        // dt cancels against the one in speed, so widening follows the distance covered: rate
        // 0.001, reference speed 36 and 0.5 units moved add 0.05, whatever the frame time.
        p.spread += static_cast<double>(static_cast<float>(dt) * spreadRate_ * ratio);
        // Death is tested first. With a fade of 0, death equals fadeStart, so one of the first two
        // branches is taken and the division below is not reached.
        if (Minus(now, p.death) >= 0) {
            p.colour = 0;
        } else if (Minus(now, p.fadeStart) <= 0) {
            p.colour = 0xFF000000u;
        } else {
            // Unsigned arithmetic keeps the difference right when the times wrap, provided the
            // remaining time multiplied by 255 fits in 32 bits.
            const std::uint32_t left =
                static_cast<std::uint32_t>(p.death) * 255u - static_cast<std::uint32_t>(now) * 255u;
            // With a fade of 1000 and 500 left, 127500 / 1000 gives alpha 127. Less than the full
            // fade is left here, so alpha stays below 255.
            const auto alpha = static_cast<std::int32_t>(left / static_cast<std::uint32_t>(fade_));
            p.colour = static_cast<std::uint32_t>(alpha) << 24;
        }
    }
    distance_ += moved;
    // The last point is left out: it is the head, which stays fixed at the stern in this frame
    // while the others slide back. The side vector is only rotated, not translated.
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        TRAIL_DATA& p = points_[i];
        VECTOR3 moved3, side;
        TransformPoint(moved3, p.position, step);
        TransformByMatrix3(side, p.side, step);
        p.position = moved3, p.side = side;
    }
    // Update passes steps shorter than 1 unit, so one drop per call is enough and the remainder
    // stays small.
    if (distance_ > kDropDistance) {
        distance_ -= kDropDistance;
        // The old head is set down where the drop distance was reached, not where the frame ended:
        // at a distance of 15.4 it goes 0.4 behind the stern and 0.4 is carried over.
        points_.back().position = VECTOR3{0.0f, -sternOffset_ - distance_, 0.0f};
        TRAIL_DATA head = Head(now);
        // FadeOut therefore affects points created after it; those already dropped live out their
        // time.
        head.fading = fading_;
        // A point holds both texture coordinates of the segment that ends at it: vFront for the
        // older end, vBack for its own. The next segment starts at this vBack, so the pattern runs
        // on.
        head.vFront = v_;
        v_ -= kVStep;
        // Keeps v from growing without limit. At -10.5 both values move up by 11, giving vFront 1
        // and vBack 0.5; a whole-number shift leaves the fractional part as it was.
        if (v_ < -10.0f) {
            v_ += 11.0f;
            head.vFront += 11.0f;
        }
        head.vBack = v_;
        points_.push_back(head);
    }
}

bool SHIP_TRAIL::Update(const MATRIX4& world, const MATRIX4& inverse, std::int32_t now) {
    // The small map's extra render of the frame neither steps nor draws it.
    if (moved_ == 0 || frozen_ != 0 || WORLD_RENDER::SmallMapDrawing())
        return false;
    bool draw = false;
    if (fresh_ != 0) {
        Start(now);
    } else {
        MATRIX4 step;
        // Takes a point from the previous frame's local space through the world into the current
        // local space. Its translation row is how far the object's origin has moved.
        MatrixMultiply(step, previousWorld_, inverse);
        const std::int32_t dt = Minus(now, lastTime_);
        lastTime_ = now;
        const float e = std::sqrt(step.m[3][0] * step.m[3][0] + step.m[3][1] * step.m[3][1] +
                                  step.m[3][2] * step.m[3][2]);
        // A jump of 1 unit or more is not stepped: the points keep their local positions and go
        // along with the object, rather than stretching a segment across the gap. lastTime_ is
        // already updated, so the skipped time is not made up later.
        if (e < 1.0f)
            Advance(step, e, dt, now);
        draw = BuildGeometry() > 0;
    }
    // Stored after the step has been computed, which needs the old matrix.
    previousWorld_ = world;
    fresh_ = 0;
    return draw;
}

int SHIP_TRAIL::BuildGeometry() {
    vertices_.clear();
    const std::uint32_t rgb = WakeTint() & 0x00FFFFFFu;
    // One row of five vertices across the wake. With width 8 and spread 0.5, hw is 6 and the
    // offsets are 6, 3, 0, -3 and -6, while u runs from 0 to 1. A fading point gets alpha 0
    // whatever its age.
    const auto section = [&](const TRAIL_DATA& p, float v, RENDER::VERTEX2D out[5]) {
        const float hw = static_cast<float>(p.spread + 1.0) * halfWidth_;
        const float ks[5] = {hw, hw * 0.5f, 0.0f, -hw * 0.5f, -hw};
        const std::uint32_t colour =
            RENDER::SwapRedBlue(rgb | (p.fading != 0 ? 0u : (p.colour & 0xFF000000u)));
        for (int k = 0; k < 5; ++k) {
            const VECTOR3 at = Add(p.position, p.side, ks[k]);
            out[k] = RENDER::VERTEX2D{at.x, at.y, at.z, colour, 0.25f * static_cast<float>(k), v};
        }
    };
    // Newest segments first, so that a wake past the capacity loses its
    // oldest foam; drawn order does not matter for the blended ribbon.
    constexpr int kOrder[24][2] = {{4, 1}, {3, 1}, {4, 0}, {3, 1}, {3, 0}, {4, 0}, {3, 1}, {2, 1},
                                   {3, 0}, {2, 1}, {2, 0}, {3, 0}, {2, 1}, {1, 0}, {2, 0}, {2, 1},
                                   {1, 1}, {1, 0}, {1, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (std::size_t i = points_.size(); i >= 2; --i) {
        // Room is checked for a whole segment: 32766 vertices hold 1365 segments, 32760 vertices,
        // and a capacity under 24 yields nothing.
        if (vertices_.size() + kSegmentVertices > static_cast<std::size_t>(capacity_))
            break;
        const TRAIL_DATA& p = points_[i - 2];
        const TRAIL_DATA& c = points_[i - 1];
        // A segment with one fading end is still drawn and blends out towards that end.
        if (p.fading != 0 && c.fading != 0)
            continue;
        RENDER::VERTEX2D sections[2][5];
        section(p, c.vFront, sections[0]);
        section(c, c.vBack, sections[1]);
        // In each pair the first number picks one of the five vertices across, the second the
        // older (0) or newer (1) row. Four strips of two triangles make the 24 vertices, with
        // shared corners repeated.
        for (const auto& o : kOrder) vertices_.push_back(sections[o[1]][o[0]]);
    }
    return static_cast<int>(vertices_.size());
}

void SHIP_TRAIL::Draw() {
    if (drawing_ == nullptr || !drawing_->Usable() || vertices_.empty())
        return;
    drawing_->buffer->SetCount(static_cast<int>(vertices_.size()));
    if (void* locked = drawing_->buffer->Lock(1)) {
        // BuildGeometry's capacity check keeps this copy within the buffer Start created. kStride
        // has to equal the size of one VERTEX2D.
        std::memcpy(locked, vertices_.data(), vertices_.size() * kStride);
        drawing_->buffer->Unlock();
    }
    drawing_->geometric->Render(drawing_->shader);
}

void SHIP_TRAIL::Reset(std::int32_t now) {
    // A trail that has not started has no points and stays empty; Start fills it later.
    if (points_.size() > 2)
        points_.resize(2);
    for (TRAIL_DATA& p : points_) {
        p.position = VECTOR3{0.0f, -sternOffset_, 0.0f};
        p.side = VECTOR3{1.0f, 0.0f, 0.0f};
        p.fadeStart = Plus(now, life_);
        p.death = Plus(p.fadeStart, fade_);
        p.fading = 1;
    }
    // Update returns false while this is set, so the vertices left from the last build are not
    // drawn.
    frozen_ = 1;
    distance_ = 0.0f;
}

// ---- R_SHIP_TRAIL ----

R_SHIP_TRAIL::R_SHIP_TRAIL(std::unique_ptr<SHIP_TRAIL> trail)
    : ROBJECT("SHIP_TRAIL"), trail_(std::move(trail)) {}
R_SHIP_TRAIL::~R_SHIP_TRAIL() = default;

// Copies the trail itself, so a clone steps its own points.
R_SHIP_TRAIL::R_SHIP_TRAIL(const R_SHIP_TRAIL& other)
    : ROBJECT(other), trail_(other.trail_ ? std::make_unique<SHIP_TRAIL>(*other.trail_) : nullptr) {}

ROBJECT* R_SHIP_TRAIL::Clone() const {
    return new R_SHIP_TRAIL(*this);
}

const CORE::STRING& R_SHIP_TRAIL::GetTypeName() const {
    static const CORE::STRING name("R_SHIPTRAIL");
    return name;
}

void R_SHIP_TRAIL::Render() {
    if (!trail_)
        return;
    RENDER::SetWorldMatrix(worldMatrix);
    // The inverse is recomputed only when the flag is 0. A changed worldMatrix has to come with a
    // cleared flag, or Update would step the points with an outdated inverse.
    if (secondCacheFlag == 0) {
        MatrixInverse(thirdMatrix, worldMatrix);
        secondCacheFlag = 1;
    }
    if (trail_->Update(worldMatrix, thirdMatrix, EffectTime()))
        trail_->Draw();
}

// ---- placing ----

float WakeLift(float cameraHeight, float waterHeight) {
    // A camera 1000 above the water lifts the wake by 3. Below a height of 100, or under the
    // water, the lift stays at 0.3, and from about 3334 it stays at 10.
    return waterHeight + std::clamp((cameraHeight - waterHeight) * 0.003f, 0.3f, 10.0f);
}

MATRIX4 WakeMatrix(const VECTOR3& position, const VECTOR3& forward, float height) {
    MATRIX4 m = MATRIX4::Identity;
    float dx = forward.x, dy = forward.y;
    const float squared = dx * dx + dy * dy;
    // A forward axis with a horizontal length under 0.1 gives no usable heading, so the rotation
    // stays the identity. For (3, 4, 0) the length is 5, row 1 becomes (0.6, 0.8) and row 0 (0.8,
    // -0.6).
    if (squared >= 0.01f) {
        const float l = std::sqrt(squared);
        dx /= l, dy /= l;
        // Row 1 (the wake's +y) becomes the flattened forward axis, row 0
        // the right hand across it.
        m.m[0][0] = dy, m.m[0][1] = -dx;
        m.m[1][0] = dx, m.m[1][1] = dy;
    }
    m.m[3][0] = position.x, m.m[3][1] = position.y, m.m[3][2] = height;
    return m;
}

SHIP_TRAIL_OWNER::SHIP_TRAIL_OWNER(const SHIP_TRAIL::PARAMS& p, float speedMult) {
    object_ = NewSceneObject(OBJECT());
    object_->SetRenderObject(new R_SHIP_TRAIL(std::make_unique<SHIP_TRAIL>(p, speedMult)));
}

SHIP_TRAIL_OWNER::~SHIP_TRAIL_OWNER() {
    // The object leaves the world's list before it is deleted, so the list keeps no dangling
    // pointer. The world may already be gone.
    if (inScene_)
        if (OBJECT_WORLD* world = OBJECT_WORLD::Current())
            world->DeleteCamDependedObject(object_, false);
    DeleteSceneObject(object_);
}

// Looks the trail up through the render object at each call; null when that is absent or of
// another type.
SHIP_TRAIL* SHIP_TRAIL_OWNER::Trail() const {
    const auto* render = dynamic_cast<const R_SHIP_TRAIL*>(object_->robject);
    return render != nullptr ? render->Trail() : nullptr;
}

void SHIP_TRAIL_OWNER::Place(const VECTOR3& position, const VECTOR3& forward) {
    // The water height is sampled once and reused for all later positions.
    if (first_) {
        water_ = GetGroundHeight(position);
        first_ = false;
    }
    const float h = WakeLift(GetCameraPosition().z, water_);
    object_->SetLocalMatrix(WakeMatrix(position, forward, h));
    // Until this first call Update returns early, so no points are laid from an unplaced matrix.
    if (SHIP_TRAIL* trail = Trail())
        trail->SetMoved();
    // Without a current world the object stays out, and the next Place tries again.
    if (!inScene_)
        if (OBJECT_WORLD* world = OBJECT_WORLD::Current()) {
            world->AddCamDependedObject(object_);
            inScene_ = true;
        }
}

}  // namespace EFFECTS
