#pragma once

// What a plane's per-frame state checks keep between frames: the state
// word at the end of the last check, the loss and hypoxia words, the
// shadow's darkness, and the plane's 17 effect sources with their states
// (0 .. 7 the damage trails, 8 .. 16 the ground effects: 1 shown, -1
// hidden, 0 none). The slots own their sources and release them when
// cleared or destroyed.

#include <cstdint>

class DEBRIS_INTERFACE;
class OBJECT;
class SMOKE_INTERFACE;
struct VECTOR3;

namespace PLANES {

struct PLANE_EFFECT_SLOTS {
    static constexpr int kCount = 17;
    static constexpr int kTrails = 8;
    SMOKE_INTERFACE* sources[kCount] = {};
    int states[kCount] = {};

    PLANE_EFFECT_SLOTS() = default;
    PLANE_EFFECT_SLOTS(const PLANE_EFFECT_SLOTS&) = delete;
    PLANE_EFFECT_SLOTS& operator=(const PLANE_EFFECT_SLOTS&) = delete;
    ~PLANE_EFFECT_SLOTS() { Clear(); }
    // The source of a slot out of the scene and released; its state 0.
    void Drop(int slot);
    void Clear();
};

// The plane's debris: made at its first hit, put into the scene by the
// next state check, released with the plane.
struct DEBRIS_OWNER {
    DEBRIS_INTERFACE* object = nullptr;
    bool inScene = false;

    DEBRIS_OWNER() = default;
    DEBRIS_OWNER(const DEBRIS_OWNER&) = delete;
    DEBRIS_OWNER& operator=(const DEBRIS_OWNER&) = delete;
    ~DEBRIS_OWNER() { Clear(); }
    // A burst at a point of the model's axes; the object made first.
    void AddHit(OBJECT* model, int type, const VECTOR3& point, OBJECT* by);
    void Clear();
};

struct PLANE_CHECKS {
    std::uint32_t previousFlags = 0;
    bool lossReported = false;
    // The plane's group was told it is out of action (task message 4).
    bool groupTold = false;
    bool diedOfHypoxia = false;
    float shadowDarkness = 0.0f;
    // The oxygen rule: the mask worn, the game time hypoxia began (0 none),
    // the warnings given and when the last was.
    bool oxygenMask = false;
    std::uint32_t hypoxiaStart = 0;
    int oxygenWarnings = 0;
    std::uint32_t lastOxygenWarning = 0;
    PLANE_EFFECT_SLOTS effects;
    DEBRIS_OWNER debris;
    // Where the plane is filed for the computer units.
    struct REGISTRATIONS {
        bool airTarget = false, groundTarget = false, obstacle = false;
    };
    REGISTRATIONS registrations;
    // The unit events the plane posted.
    std::int32_t unitEventsPosted = 0;

    void ResetSortie() {
        previousFlags = 0;
        lossReported = false;
        groupTold = false;
        diedOfHypoxia = false;
        hypoxiaStart = 0;
        oxygenWarnings = 0;
        lastOxygenWarning = 0;
    }
};

}  // namespace PLANES
