#pragma once

// The game's host functions (table indexes 0 to 71, all but 39) and what
// they keep: the additive random generator shared with other game draws and
// the ring of 256 target points. Hosts that act on the world go through
// SCRIPT_GAME; the others are answered here.

#include <cstdint>

namespace SCRIPT {

class MSN_SCRIPT;

// A ring of 32 words advanced by additive steps; one instance is shared by
// every random draw of the game that uses it.
class ADDITIVE_RANDOM {
public:
    ADDITIVE_RANDOM();
    // Bits 8 to 23 of the next value.
    std::uint32_t Draw();
    void Reset();

private:
    std::uint32_t words_[32] = {};
    int index_ = 0;
    std::uint32_t last_ = 0;
};
ADDITIVE_RANDOM& SharedRandom();

// Target points: placeholder units at a place, with a size. A handle names
// its ring slot, so it names whichever point was made there last. Their
// handles carry kTargetPointTag; game unit handles stay below it.
inline constexpr std::uint32_t kTargetPointTag = 0xFF000000u;
inline constexpr int kTargetPoints = 256;
struct TARGET_POINT {
    float size = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
// A point at (x, y) height above the ground.
std::uint32_t MakeTargetPoint(float x, float y, float height, float size);
const TARGET_POINT* FindTargetPoint(std::uint32_t handle);

// Fills the host table for the service (which the hosts that start scripts
// or wait for the server use).
void RegisterGameHostFunctions(MSN_SCRIPT& service);

// Text bounds of the game messages the hosts send.
inline constexpr std::size_t kTextToSideLength = 1453;
inline constexpr std::size_t kValueTextLength = 1452;
inline constexpr std::size_t kAskServerLength = 1448;

}  // namespace SCRIPT
