#pragma once

// What computer guns shoot at. An AI::GUNTARGET is anything a gun can aim
// at; the watchers aiming at it (gunners, holders) hear AI::REMOVEGUNTGT
// when it goes, newest watcher first. Things on the ground file an
// AI::GRDTARGET element in the ground-target index, things in the air an
// AI::AIRTARGET in the air-target index; each kind also keeps a list of its
// registered targets, newest first, which the target processor walks.
// Searches pick the nearest target a filter accepts in a box.

#include <cstdint>

#include "ai/ground/spatial_index.h"
#include "base/events/receivers.h"
#include "core/maths/vector.h"

namespace AI {

class GUNTARGET;
class UNITI;

struct REMOVEGUNTGT {
    GUNTARGET* target = nullptr;
    std::int32_t zero = 0;
};

class GUNTARGET : public GAME::GENERATOR<REMOVEGUNTGT> {
public:
    GUNTARGET() = default;
    GUNTARGET(const GUNTARGET&) = delete;
    GUNTARGET& operator=(const GUNTARGET&) = delete;

    virtual float GetRadius() const = 0;
    // 0 for planes and parachutists.
    virtual float GetArmour() const = 0;
    virtual float GetHeight() const = 0;
    // The point to aim at, world.
    virtual VECTOR3 GetPosition() const = 0;
    virtual VECTOR3 GetDirection() const = 0;
    virtual VECTOR3 GetVelocity() const = 0;
    // 1 << the target's side.
    virtual std::uint32_t GetSideMask() const = 0;
    virtual int GetValue() const = 0;
    virtual UNITI* AsUnit() const = 0;

    // Tells every watcher, newest first; each watcher unlinks itself.
    void TellRemoved();

protected:
    ~GUNTARGET() = default;
};

enum class TARGET_KIND : int { kGround = 0, kAir = 1 };

class TARGET_ENTRY;

// A kind's index, list, count and sort countdown (program-wide).
struct TARGET_INDEX {
    QUADTREE<TARGET_ENTRY> tree;
    GAME::DOUBLELINKED list;  // newest first
    int count = 0;
    int sortCountdown = 0;
};
TARGET_INDEX& TargetIndex(TARGET_KIND kind);

// An element of a target index.
class TARGET_ENTRY {
public:
    TARGET_ENTRY(const TARGET_ENTRY&) = delete;
    TARGET_ENTRY& operator=(const TARGET_ENTRY&) = delete;

    virtual GUNTARGET& GetGunTarget() = 0;

    // Into the index at the position's cell and at the front of the list.
    void Register(const VECTOR3& position);
    void Move(const VECTOR3& position);
    // Tells the watchers of its gun target, then leaves index and list.
    void Unregister();
    bool IsRegistered() const { return registered_; }
    TARGET_KIND Kind() const { return kind_; }
    // The next registered entry of the kind's list, or null.
    TARGET_ENTRY* NextInList() const;
    static TARGET_ENTRY* FirstInList(TARGET_KIND kind);
    // Sorts the kind's list by GetValue ascending.
    static void SortList(TARGET_KIND kind);

protected:
    explicit TARGET_ENTRY(TARGET_KIND kind) : kind_(kind) { link_.entry = this; }
    // Leaves index and list without telling anyone (the owner is going).
    ~TARGET_ENTRY();

private:
    struct LINK : GAME::DOUBLELINKED {
        TARGET_ENTRY* entry = nullptr;
    };
    TARGET_KIND kind_;
    bool registered_ = false;
    QUADTREE<TARGET_ENTRY>::HANDLE handle_{};
    LINK link_;
};

class GRDTARGET : public TARGET_ENTRY {
protected:
    GRDTARGET() : TARGET_ENTRY(TARGET_KIND::kGround) {}
    ~GRDTARGET() = default;
};

class AIRTARGET : public TARGET_ENTRY {
protected:
    AIRTARGET() : TARGET_ENTRY(TARGET_KIND::kAir) {}
    ~AIRTARGET() = default;
};

// Accepts a target of a side in the mask, armour at most maxArmour and (air)
// height within [minHeight, maxHeight].
struct TARGET_FILTER {
    std::uint32_t sideMask = 0;
    float maxArmour = 0.0f;
    float minHeight = -1e30f, maxHeight = 1e30f;
    const GUNTARGET* exclude = nullptr;

    bool Accepts(GUNTARGET& target) const;
};

// The nearest accepted ground target to start within the box corner1 ..
// corner2 (the cells of corner2 included), or null.
GUNTARGET* FindGroundTarget(std::uint32_t sideMask, float maxArmour, const VECTOR3& start,
                            const VECTOR3& corner1, const VECTOR3& corner2, const GUNTARGET* self = nullptr);
// The same over the air index, heights within [corner1.z, corner2.z]: the
// band's low end no lower than -10000, and a start below -10000 holds its
// high end there.
GUNTARGET* FindAirTarget(std::uint32_t sideMask, float maxArmour, const VECTOR3& start,
                         const VECTOR3& corner1, const VECTOR3& corner2, const GUNTARGET* self = nullptr);
GUNTARGET* FindTarget(TARGET_KIND kind, const TARGET_FILTER& filter, const VECTOR3& start,
                      const VECTOR3& corner1, const VECTOR3& corner2);

// Drops every target of both kinds from index and list (a mission's end, tests).
void ClearTargetIndexes();

}  // namespace AI
