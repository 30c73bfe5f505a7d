#pragma once

// The rain round the camera: 300 drops in a sphere of radius 50 that fall
// along a fall vector made of the wind at the camera, a downward speed of 10
// and minus the player's own velocity (flying fast slants the streaks).
// RAIN_STATE keeps the fall; NEW_RAIN moves, respawns and lays out the drops
// as a line list of light grey streaks fading out behind.

#include <cstdint>
#include <vector>

#include "core/maths/vector.h"

namespace SKY {

inline constexpr int kRainDrops = 300;
inline constexpr float kRainBox = 50.0f;              // half-size of the box round the camera
inline constexpr float kRainRadiusSquared = 2500.0f;  // drops are born inside this sphere
inline constexpr float kRainLongestFall = 120.0f;
inline constexpr std::uint32_t kRainHeadColour = 0x80C8C8C8u, kRainTailColour = 0x00C8C8C8u;

// What the rain reads of the world: the wind at the camera and the player's
// velocity (false while there is no player).
struct RAIN_INPUTS {
    virtual ~RAIN_INPUTS() = default;
    virtual VECTOR3 WindAtCamera() = 0;
    virtual bool PlayerVelocity(VECTOR3& velocity) = 0;
};

class RAIN_STATE {
public:
    // Fall (0, 0, -10), the wind calm, then forced to sample it again.
    void Reset(std::int32_t now, RAIN_INPUTS& inputs);
    // Recomputes the fall when forced or when now is another millisecond
    // than the last update's.
    void Update(std::int32_t now, RAIN_INPUTS& inputs);

    const VECTOR3& Fall() const { return fall_; }
    bool Visible() const { return visible_; }

private:
    void SampleWind(std::int32_t now, RAIN_INPUTS& inputs);

    VECTOR3 wind_{0, 0, 0};
    std::int32_t windTime_ = 0;
    VECTOR3 fall_{0, 0, -10.0f};
    std::int32_t lastUpdate_ = 0;
    bool force_ = true;
    bool visible_ = false;
};

// One vertex of a streak: position (relative to the camera) and ARGB colour.
struct RAIN_VERTEX {
    float x = 0, y = 0, z = 0;
    std::uint32_t colour = 0;
};
static_assert(sizeof(RAIN_VERTEX) == 16);

class NEW_RAIN {
public:
    struct RAIN_DROP {
        float x = 0, y = 0, z = 0;
        float speed = 0;  // 0.5..1
        bool dead = true;
    };

    // All drops dead; the reference time is now.
    void SetUp(std::int32_t now);
    bool NeedsSetUp() const { return drops_.empty(); }
    // Moves the living drops by the fall (at most 120 long) over the game
    // time since the last move; drops leaving the box die.
    void Move(const VECTOR3& fall, std::int32_t now);
    // Gives every dead drop a new place inside the sphere (from the game's
    // table random generator) and a speed factor.
    void Respawn();
    // Two vertices a drop; none when the fall is no longer than 1.
    void Vertices(const VECTOR3& fall, std::vector<RAIN_VERTEX>& out) const;

    std::vector<RAIN_DROP>& Drops() { return drops_; }
    int DeadCount() const { return dead_; }

private:
    std::vector<RAIN_DROP> drops_;
    int dead_ = 0;
    std::int32_t reference_ = 0;
};

// Half the streak's length for a unit speed factor under that fall.
float RainStreakHalfLength(float fallLength);

}  // namespace SKY
