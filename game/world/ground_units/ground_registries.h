#pragma once

// What the world's ground objects are to the computer units: targets the
// guns aim at (filed in the units' target tree at their position) and
// obstacles for ground movement (filed in the obstacle tree at their grid
// cell). The trees belong to the units above this module, which install
// them as GROUND_REGISTRIES; without them nothing is filed.

#include <vector>

#include "core/maths/vector.h"

// A ground target as the guns see it.
class GROUND_TARGET {
public:
    virtual float TargetRadius() const = 0;
    virtual float TargetArmour() const = 0;
    // The point the guns aim at.
    virtual VECTOR3 AimPoint() const = 0;
    // 1 << camp; 0 without a camp.
    virtual unsigned SideBits() const = 0;
    virtual int Priority() const = 0;

protected:
    ~GROUND_TARGET() = default;
};

// A ground obstacle: a box standing on the ground, turned by its direction.
class GROUND_OBSTACLE {
public:
    // Horizontal, unit length unless too short to normalise.
    virtual VECTOR3 ObstacleDirection() const = 0;
    // The box's centre on the ground.
    virtual VECTOR3 ObstacleCentre() const = 0;
    // Half the box's extents in x and y (z unused).
    virtual VECTOR3 ObstacleHalfExtents() const = 0;

protected:
    ~GROUND_OBSTACLE() = default;
};

// Told that a target it aims at left the target tree or changed side.
class GROUND_TARGET_WATCHER {
public:
    virtual void OnTargetRemoved(const GROUND_TARGET& target) = 0;

protected:
    ~GROUND_TARGET_WATCHER() = default;
};

struct GROUND_REGISTRIES {
    static constexpr const char* kInterfaceName = "GROUND_REGISTRIES";
    static constexpr int kInterfaceVersion = 1;
    virtual ~GROUND_REGISTRIES();

    // Files the target at a position (a second call moves it).
    virtual void RegisterTarget(GROUND_TARGET& target, const VECTOR3& position) = 0;
    // Takes it out and tells every watcher aiming at it; nothing when not filed.
    virtual void UnregisterTarget(GROUND_TARGET& target) = 0;
    virtual bool IsTargetRegistered(const GROUND_TARGET& target) const = 0;
    // Tells every watcher aiming at the target to drop it (it changed side).
    virtual void DropWatchers(const GROUND_TARGET& target) = 0;
    // Files the obstacle at its centre's cell; a filed one is filed afresh
    // (its bounds changed).
    virtual void InsertObstacle(GROUND_OBSTACLE& obstacle) = 0;
    virtual void RemoveObstacle(GROUND_OBSTACLE& obstacle) = 0;
    virtual bool IsObstacleRegistered(const GROUND_OBSTACLE& obstacle) const = 0;
    // Where a new unit's footprint (not filed itself) stands clear of every
    // filed obstacle: its centre pushed out of the ones it overlaps (x, y;
    // z kept).
    virtual VECTOR3 FreePlaceFor(const GROUND_OBSTACLE& footprint) const = 0;
    // The filed targets within range of the centre (horizontal distance) of
    // a side in the mask.
    virtual std::vector<GROUND_TARGET*> FindTargets(const VECTOR3& centre, float range,
                                                    unsigned sideMask) const = 0;
    virtual int TargetCount() const = 0;
    virtual int ObstacleCount() const = 0;
};

// The installed registries, null when none.
GROUND_REGISTRIES* GroundRegistries();
