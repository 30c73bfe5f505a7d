#pragma once

// The foaming wake of a moving ship. SHIP_TRAIL keeps the points dropped
// every 15 units on the water in the wake object's frame (oldest first, the
// last one the head at the stern); each lives, widens with the ship's speed
// against the reference speed, fades and goes. It is drawn as a ribbon five
// vertices wide (24 vertices a segment, at most 32766 in the buffer: past
// that the oldest segments are left out), tinted with the wake tint.
// R_SHIP_TRAIL ("R_SHIPTRAIL") is its render object; SHIP_TRAIL_OWNER keeps
// one wake object in the world's camera-dependent list and places it at a
// ship's stern on the water, a little higher as the camera climbs.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/maths/matrix.h"
#include "render/device/render_interface.h"
#include "scene/objects/render_object.h"

class OBJECT;

namespace EFFECTS {

struct STREAM_DRAWING;

class SHIP_TRAIL {
public:
    static constexpr int kCapacity = 32766;
    static constexpr int kStride = 24;
    static constexpr float kDropDistance = 15.0f;
    static constexpr float kVStep = 0.5f;

    struct PARAMS {
        float width = 0.0f;
        std::int32_t unused = 0;
        std::int32_t life = 0, fade = 0;
        float sternOffset = 0.0f, spread = 0.0f, referenceSpeed = 0.0f;
        // The 28-byte little-endian record of a ship's wake file; false
        // when the size is not 28 or a value is not usable.
        static bool Read(const std::uint8_t* bytes, std::size_t size, PARAMS& out);
    };
    struct TRAIL_DATA {
        VECTOR3 position{0, 0, 0};
        std::int32_t born = 0, fadeStart = 0, death = 0;
        std::uint32_t colour = 0;
        VECTOR3 side{1, 0, 0};
        double spread = 0.0;
        float vBack = 1.0f, vFront = 1.0f;
        int fading = 0;
    };

    // speedMult: the game's ship speed factor; above 1 it shortens the
    // lives and raises the reference speed.
    // capacity: the ribbon's vertices at most.
    SHIP_TRAIL(const PARAMS& p, float speedMult, int capacity = kCapacity);
    SHIP_TRAIL(const SHIP_TRAIL& other);
    SHIP_TRAIL& operator=(const SHIP_TRAIL&) = delete;
    ~SHIP_TRAIL();

    // One frame at the object's world matrix and inverse at game time now:
    // moves, ages and drops the points and builds the ribbon; true when
    // there is something to draw (the render front-end draws it with Draw).
    bool Update(const MATRIX4& world, const MATRIX4& inverse, std::int32_t now);
    void Draw();

    void FadeOut() { fading_ = 1; }
    void Restart() { fading_ = 0, frozen_ = 0; }
    // Collapses the wake to two fading points at the stern and freezes it
    // until Restart.
    void Reset(std::int32_t now);
    void SetMoved() { moved_ = 1; }

    const std::vector<TRAIL_DATA>& Points() const { return points_; }
    const std::vector<RENDER::VERTEX2D>& Vertices() const { return vertices_; }
    std::int32_t Life() const { return life_; }
    std::int32_t Fade() const { return fade_; }
    float ReferenceSpeed() const { return referenceSpeed_; }
    bool Frozen() const { return frozen_ != 0; }
    float Distance() const { return distance_; }

    // The ribbon of the points into vertices (the newest segments first
    // when they do not all fit); the count of vertices.
    int BuildGeometry();

private:
    TRAIL_DATA Head(std::int32_t now) const;
    void Start(std::int32_t now);
    void Advance(const MATRIX4& step, float moved, std::int32_t dt, std::int32_t now);

    int capacity_;
    float width_, halfWidth_;
    std::int32_t life_, fade_;
    float sternOffset_, spread_, referenceSpeed_;
    std::int32_t lastTime_ = 0;
    float spreadRate_ = 0.0f;
    int fresh_ = 1, moved_ = 0;
    MATRIX4 previousWorld_ = MATRIX4::Identity;
    int fading_ = 0, frozen_ = 0;
    std::vector<TRAIL_DATA> points_;
    float distance_ = 0.0f;
    float v_ = 1.0f;
    std::vector<RENDER::VERTEX2D> vertices_;
    std::unique_ptr<STREAM_DRAWING> drawing_;
};

// The colour (0xRRGGBB) the wake is tinted with; white until set.
void SetWakeTint(std::uint32_t (*tint)());
std::uint32_t WakeTint();

class R_SHIP_TRAIL : public ROBJECT {
public:
    explicit R_SHIP_TRAIL(std::unique_ptr<SHIP_TRAIL> trail);
    ~R_SHIP_TRAIL() override;

    void PrepareDraw(int* wantsRender) override { *wantsRender = trail_ ? 1 : 0; }
    void Render() override;
    ROBJECT* Clone() const override;
    const CORE::STRING& GetTypeName() const override;
    SHIP_TRAIL* Trail() const { return trail_.get(); }

private:
    R_SHIP_TRAIL(const R_SHIP_TRAIL& other);
    std::unique_ptr<SHIP_TRAIL> trail_;
};

// The wake's height above the water with the camera at a height.
float WakeLift(float cameraHeight, float waterHeight);
// The wake's local matrix behind a ship at a position heading along a
// forward axis (its +y turned onto the forward axis flattened).
MATRIX4 WakeMatrix(const VECTOR3& position, const VECTOR3& forward, float height);

class SHIP_TRAIL_OWNER {
public:
    SHIP_TRAIL_OWNER(const SHIP_TRAIL::PARAMS& p, float speedMult);
    ~SHIP_TRAIL_OWNER();
    SHIP_TRAIL_OWNER(const SHIP_TRAIL_OWNER&) = delete;
    SHIP_TRAIL_OWNER& operator=(const SHIP_TRAIL_OWNER&) = delete;

    // Puts the wake at the ship's pose (the first call takes the water
    // height there and puts the object into the world).
    void Place(const VECTOR3& position, const VECTOR3& forward);
    SHIP_TRAIL* Trail() const;
    OBJECT* Object() const { return object_; }

private:
    OBJECT* object_ = nullptr;
    bool inScene_ = false;
    bool first_ = true;
    float water_ = 0.0f;
};

}  // namespace EFFECTS
